/*
 * Wraps an HTML fragment in the clipboard "HTML Format" envelope: a 105-byte header of ten-digit
 * byte offsets, then fixed html/body tags around it, so StartFragment is 150 and EndHTML is 182
 * plus the fragment length.
 */
#include "output/clipboardenvelope.h"

#include <cstdio>

namespace kx {

QByteArray wrapClipboardHtml(const QByteArray& html)
{
    const qsizetype length = html.size();
    char header[128];
    const int written =
        std::snprintf(header, sizeof header,
                      "Version:0.9\r\nStartHTML:%.10d\r\nEndHTML:%.10d\r\nStartFragment:%.10d\r\n"
                      "EndFragment:%.10d\r\n",
                      105, int(length + 182), 150, int(150 + length));
    QByteArray result(header, written);
    result += "<html><head></head><body><!--StartFragment-->";
    result += html;
    result += "<!--EndFragment-->";
    result += "</body></html>";
    return result;
}

} // namespace kx
