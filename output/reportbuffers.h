#pragma once

#include "output/reportinput.h"

#include <QByteArray>
#include <QString>

namespace kx {

// The framing pieces that the report and the table share, so that both write them alike.
namespace reportstyle {
inline const QString kCrLfText = QStringLiteral("\r\n");
inline const QString kLinkStyle = QStringLiteral("<a style=\"color: #0091DC;\" href=\"");
inline const QString kCellStyle =
    QStringLiteral("white-space:nowrap;padding-left:3px;padding-right:3px;border:1px solid");
} // namespace reportstyle

// Escaping of values that go into HTML text, and of addresses that go into attributes. Plain
// words pass unchanged, so the bytes of an ordinary report are what they always were.
QString htmlText(const QString& value);
QString htmlAttribute(const QString& url);

// The text and HTML buffers of one report.
class ReportBuffers
{
public:
    QString text;
    QString html; // becomes UTF-8

    QByteArray htmlBytes() const { return html.toUtf8(); }
    void clear()
    {
        text.clear();
        html.clear();
    }

    // A line of text with an optional link and an optional icon (a name under the icon base).
    void appendReportLine(const QString& line, const QString& link, const QString& icon,
                          const ReportSite& site);
    // A two-cell table row and "caption : value" in the text.
    void prepareTableLine(const QString& caption, const QString& value);
    // A link row of the report's link table.
    void appendLinkRow(const QString& icon, const QString& caption, const QString& link, bool trsCopy,
                       const ReportSite& site);
};

} // namespace kx
