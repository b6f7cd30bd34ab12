#pragma once

#include "services/httptransport.h"

#include <QByteArray>
#include <QString>

namespace kx {

// The configuration call document the online consistency check is given.
class CallXmlBuilder
{
public:
    CallXmlBuilder();

    QString templateXml;
    bool typeFinding = false;
    void setCallerId(const QString& value) { m_callerId = value.trimmed(); }
    void setHeadMatNo(const QString& value) { m_headMatNo = value.trimmed(); }
    void setOrderCode1(const QString& value) { m_orderCode1 = value.trimmed(); }
    void setOrderCode2(const QString& value) { m_orderCode2 = value.trimmed(); }
    void setOid(const QString& value) { m_oid = value.trimmed(); }

    // Fills the template; elements without a value are removed. Throws ServiceError
    // ("Invalid call XML", "Invalid call XML, cannot update").
    QString buildCallXml() const;

    static QString defaultTemplate();

private:
    QString m_callerId;
    QString m_headMatNo;
    QString m_orderCode1;
    QString m_orderCode2;
    QString m_oid;
};

struct ConsistencyRequest
{
    bool returnItemsXmlOnError = false;
    bool variantConditions = true;
    bool characteristics = true;
    bool typeFinding = true;
    QString callerId = QStringLiteral("KXP");
    QString oid;
    QString orderCode2;
    QString orderCode1;
    QString headMatNo;
};

// Consistent or not; the corrected configuration; the service's error messages, each ending with
// CR LF. itemsXml and errorText start with what the caller passes in, as the service does not
// always set them.
struct ConsistencyResult
{
    bool consistent = false;
    QString itemsXml;
    QString errorText;
};

QByteArray consistencyBody(const ConsistencyRequest& request, const QString& callXml);
// Reads a status-200 answer into result; throws ConfigCheckError with the answer text.
void parseConsistencyAnswer(const QByteArray& answer, ConsistencyResult& result);
// Status 400 means "not consistent"; other statuses but 200 raise ServiceError.
ConsistencyResult checkConsistency(HttpTransport& transport, const QString& url, const QString& key,
                                   const QString& userAgent, const ConsistencyRequest& request,
                                   ConsistencyResult result = {});

} // namespace kx
