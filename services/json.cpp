/*
 * Writes text for JSON request bodies and reads parsed answers strictly. parseJsonObject gives the
 * top object; each member reader looks its member up through jsonMember and checks the JSON type,
 * so a gap or a mismatch throws JsonReadError instead of yielding a default. jsonNumberText and
 * quotedAnswer format numbers and raw bodies as text.
 */
#include "services/json.h"

#include <QJsonDocument>
#include <QJsonParseError>
#include <QLocale>
#include <cmath>
#include <limits>

namespace kx {

QString escapeJsonText(const QString& text)
{
    QString out;
    out.reserve(text.size() + 8);
    for (const QChar c : text) {
        switch (c.unicode()) {
        case '\n':
            out += QLatin1String("\\n");
            break;
        case '\r':
            break;
        case '"':
            out += QLatin1String("\\\"");
            break;
        case '\'':
            out += QLatin1String("\\'");
            break;
        case '\\':
            out += QLatin1String("\\\\");
            break;
        default:
            out += c;
        }
    }
    return out;
}

QJsonObject parseJsonObject(const QByteArray& text)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(text, &error);
    // A well-formed array or scalar passes this check and is refused just below.
    if (error.error != QJsonParseError::NoError)
        throw JsonReadError(
            QStringLiteral("Invalid JSON at offset %1: %2").arg(error.offset).arg(error.errorString()));
    if (!document.isObject())
        throw JsonReadError(QStringLiteral("The answer is not a JSON object"));
    return document.object();
}

QJsonValue jsonMember(const QJsonObject& object, const QString& name)
{
    // A member present as null counts as found; the typed readers then reject it.
    const auto it = object.constFind(name);
    if (it == object.constEnd())
        throw JsonReadError(QStringLiteral("Member \"%1\" not found").arg(name));
    return it.value();
}

QJsonObject jsonObjectMember(const QJsonObject& object, const QString& name)
{
    const QJsonValue value = jsonMember(object, name);
    if (!value.isObject())
        throw JsonReadError(QStringLiteral("Member \"%1\" is not an object").arg(name));
    return value.toObject();
}

QJsonArray jsonArrayMember(const QJsonObject& object, const QString& name)
{
    const QJsonValue value = jsonMember(object, name);
    if (!value.isArray())
        throw JsonReadError(QStringLiteral("Member \"%1\" is not an array").arg(name));
    return value.toArray();
}

QJsonObject jsonObjectElement(const QJsonValue& value)
{
    if (!value.isObject())
        throw JsonReadError(QStringLiteral("Array element is not an object"));
    return value.toObject();
}

QString jsonNumberText(double value)
{
    // Finite whole values under the bound are cast to qint64 and printed as digits, so 1e15 reads
    // 1000000000000000; 2.5 or 1e20 take the shortest 'g' form, 1e20 as 1e+20.
    if (std::isfinite(value) && std::fabs(value) < 9007199254740992.0 && value == std::trunc(value))
        return QString::number(static_cast<qint64>(value));
    return QString::number(value, 'g', QLocale::FloatingPointShortest);
}

QString jsonText(const QJsonValue& value, const QString& name)
{
    if (value.isString())
        return value.toString();
    // A number is accepted too and written through jsonNumberText, so 42 gives "42"; bool, null,
    // arrays and objects throw.
    if (value.isDouble())
        return jsonNumberText(value.toDouble());
    throw JsonReadError(QStringLiteral("Member \"%1\" is not a text").arg(name));
}

QString jsonTextMember(const QJsonObject& object, const QString& name)
{
    return jsonText(jsonMember(object, name), name);
}

double jsonNumberMember(const QJsonObject& object, const QString& name)
{
    const QJsonValue value = jsonMember(object, name);
    if (!value.isDouble())
        throw JsonReadError(QStringLiteral("Member \"%1\" is not a number").arg(name));
    return value.toDouble();
}

int jsonIntMember(const QJsonObject& object, const QString& name)
{
    const double value = jsonNumberMember(object, name);
    // 3.0 passes as 3, 3.5 fails the trunc test, and 3e9 is above the int maximum.
    if (value != std::trunc(value) || value < std::numeric_limits<int>::min() ||
        value > std::numeric_limits<int>::max())
        throw JsonReadError(QStringLiteral("Member \"%1\" is not an integer").arg(name));
    return static_cast<int>(value);
}

bool jsonBoolMember(const QJsonObject& object, const QString& name)
{
    const QJsonValue value = jsonMember(object, name);
    if (!value.isBool())
        throw JsonReadError(QStringLiteral("JSONValueToBoolean: Not a valid parameter"));
    return value.toBool();
}

QString quotedAnswer(const QByteArray& body, qsizetype maxChars)
{
    // A character takes at most four UTF-8 bytes, so this slice holds maxChars characters and a
    // huge body is never decoded whole. With maxChars 10, a 20-byte ASCII body is cut to 10
    // characters plus "..."; a 100-byte body is sliced to 44 bytes, then cut the same way.
    QString text = QString::fromUtf8(body.left(maxChars * 4 + 4));
    if (text.size() > maxChars || body.size() > maxChars * 4 + 4) {
        text.truncate(maxChars);
        text += QLatin1String("...");
    }
    return text;
}

} // namespace kx
