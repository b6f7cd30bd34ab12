#pragma once

#include "services/httptransport.h"
#include "services/serviceconfig.h"

#include <QString>
#include <functional>

namespace kx {

// The material-information request document (shared with the offline component).
class MisRequestXmlBuilder
{
public:
    MisRequestXmlBuilder();

    QString templateXml;
    QString requested;
    QString part1;
    QString part2;

    // Fills the template; empty values remove their element. Throws ServiceError
    // ("Invalid MIS request XML", "Invalid call XML, cannot update").
    QString buildMisRequestXml() const;

    static QString defaultTemplate();
};

// The answer XML, or empty text on any failure: material information is a hint, never an error.
QString requestMaterialInfo(HttpTransport& transport, const QString& url, const QString& key,
                            const QString& requestXml, const QString& userAgent = {});

// Re-serialises XML indented and without declaration; blank input gives empty text. Throws
// ServiceError for text that is not XML.
QString formatXmlIndented(const QString& xml);

// The offline material-information component: request XML in, answer XML out.
using OfflineMaterialInfo = std::function<QString(const QString& requestXml)>;

// The indented answer for a requested material and ordering code, or "ERROR" when the request
// cannot be built or the answer cannot be read.
QString queryMaterialInfo(HttpTransport& transport, const ServiceConfig& config, const QString& requested,
                          const QString& part1, const QString& part2, bool offline,
                          const OfflineMaterialInfo& offlineComponent = {});

} // namespace kx
