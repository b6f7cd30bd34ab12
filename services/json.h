#pragma once

#include <QByteArray>
#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <stdexcept>

namespace kx {

// The escaping for a value written between double quotes in a request body: LF becomes \n, CR is
// dropped, " \ and ' get a backslash; everything else (tabs, other control characters,
// non-ASCII) is copied unchanged. The services expect exactly this, \' included.
QString escapeJsonText(const QString& text);

// A reading failure inside an answer. Each client turns it into its own error class.
class JsonReadError : public std::runtime_error
{
public:
    explicit JsonReadError(const QString& message)
        : std::runtime_error(message.toStdString()), m_message(message)
    {}
    const QString& message() const { return m_message; }

private:
    QString m_message;
};

// Strict readers: a missing member or a member of another JSON type throws JsonReadError.
QJsonObject parseJsonObject(const QByteArray& text);
QJsonValue jsonMember(const QJsonObject& object, const QString& name);
QJsonObject jsonObjectMember(const QJsonObject& object, const QString& name);
QJsonArray jsonArrayMember(const QJsonObject& object, const QString& name);
QJsonObject jsonObjectElement(const QJsonValue& value);
// The plain text of a member: a string's content, or a number's own text.
QString jsonTextMember(const QJsonObject& object, const QString& name);
QString jsonText(const QJsonValue& value, const QString& name);
double jsonNumberMember(const QJsonObject& object, const QString& name);
// A JSON number that is a whole 32-bit value.
int jsonIntMember(const QJsonObject& object, const QString& name);
// The literals true and false only.
bool jsonBoolMember(const QJsonObject& object, const QString& name);

// The decimal text of a JSON number, as short as it can be written without losing the value.
QString jsonNumberText(double value);

// The answer as it is quoted in an error message. Answers longer than maxChars are cut and end
// with "..." so a huge body cannot flood the message box.
QString quotedAnswer(const QByteArray& body, qsizetype maxChars);

} // namespace kx
