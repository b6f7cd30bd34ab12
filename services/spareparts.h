#pragma once

#include "search/onlinesearchsteps.h"
#include "services/httptransport.h"
#include "services/serviceconfig.h"

#include <QByteArray>
#include <QString>
#include <optional>
#include <vector>

namespace kx {

QString partsLegacyUrl(const QString& webServerUrl, const QString& productKey);
// Reads the web server's answer; nothing when it names no part number or is not XML.
std::optional<ProductKeyArticle> parsePartsLegacyXml(const QByteArray& answer);
// Asks the web server for a product key; nothing on any failure (the search then shows the
// online-search hint instead).
std::optional<ProductKeyArticle> requestProductKey(HttpTransport& transport, const ServiceConfig& config,
                                                   const QString& productKey);

// One spare part of an identification code, records of the same type and part number merged.
struct SparePartRecord
{
    QString typeCode;
    QString partNo;
    QString description;
    QString quantity;
};

// Keeps - . 0-9 A-Z _ a-z ~ and writes every other UTF-16 unit as % and at least two upper-case
// hexadecimal digits.
QString urlEncodeIdentCode(const QString& text);
QString identCodeSparePartsUrl(const QString& webServerUrl, const QString& id1, const QString& id2);
// The records of an answer (a heading line, then ";"-separated records). Answers of two lines or
// fewer hold none.
std::vector<SparePartRecord> parseIdentCodeSpareParts(const QString& answer);
// Empty on any failure, an answer that is not text included: the row then simply shows no spare
// parts.
std::vector<SparePartRecord> requestIdentCodeSpareParts(HttpTransport& transport, const ServiceConfig& config,
                                                        const QString& id1, const QString& id2);

} // namespace kx
