#pragma once

// What the test components answer, from the code asked for; the tests rely on the same rules.
//   codes starting with QY- or VY- belong to the configurable article 8800102, others to 8800101;
//   a code holding CANCEL ends the configurator without result, FAIL makes it fail (status 2 with
//   two errors), CRASH throws from inside the call, GARBAGE answers text that is not JSON, STATUS7
//   answers an unknown status;
//   the check finds a segment holding "?" not consistent (corrected: "?" becomes "0") and a code
//   in lower case consistent after correction (upper case).

#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QXmlStreamReader>
#include <map>

namespace kx::sample {

// The text of every element by name (the last one wins); enough for the flat call documents.
inline std::map<QString, QString> readElements(const QString& xml)
{
    std::map<QString, QString> values;
    QStringList open;
    QXmlStreamReader reader(xml);
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::StartElement:
            open.append(reader.name().toString());
            values[open.last()].clear();
            break;
        case QXmlStreamReader::EndElement:
            open.removeLast();
            break;
        case QXmlStreamReader::Characters:
            if (!open.isEmpty())
                values[open.last()] += reader.text().toString();
            break;
        default:
            break;
        }
    }
    return values;
}

inline QString articleOf(const QString& code)
{
    const QString upper = code.trimmed().toUpper();
    return upper.startsWith(QLatin1String("QY-")) || upper.startsWith(QLatin1String("VY-"))
               ? QStringLiteral("8800102")
               : QStringLiteral("8800101");
}

inline bool knownPrefix(const QString& code)
{
    static const QRegularExpression prefix(QStringLiteral("^(QX|QY|QZ|VX|VY)-"));
    return prefix.match(code.trimmed().toUpper()).hasMatch();
}

inline QString escaped(const QString& text)
{
    return text.toHtmlEscaped();
}

inline QString itemsXml(const QString& matNo, const QString& code1, const QString& code2)
{
    return QStringLiteral(
               "<Items><Item_Norvane><MatNo>%1</MatNo><SAP_Configuration><OrderCode_01>%2</OrderCode_01>"
               "<OrderCode_02>%3</OrderCode_02></SAP_Configuration></Item_Norvane></Items>")
        .arg(escaped(matNo), escaped(code1), escaped(code2));
}

} // namespace kx::sample
