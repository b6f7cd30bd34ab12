/*
 * Builds the web shop's new-products address: a fixed product query under the shop root and
 * country path, then the caption and program version as a fully percent-encoded title, then the
 * campaign parameter exactly as given.
 */
#include "app/newproductslink.h"

namespace kx {

QString percentEncodeEveryByte(const QString& text)
{
    QString encoded;
    const QByteArray bytes = text.toUtf8();
    encoded.reserve(bytes.size() * 3);
    for (const char byte : bytes) {
        // Each UTF-8 byte becomes two zero-padded upper-case hex digits, e.g. "Ab" gives "%41%62".
        encoded += QStringLiteral("%%1").arg(uint(uchar(byte)), 2, 16, QLatin1Char('0')).toUpper();
    }
    return encoded;
}

QString newProductsLink(const QString& shopRoot, const QString& countryPath, const QString& caption,
                        const QString& programVersion, const QString& campaignParam)
{
    QString title = caption;
    title.remove(u'&');
    title += u' ' + programVersion;
    return shopRoot + countryPath +
           QStringLiteral("/search/specific/?product=%7E%3AnorvaneSortOrder%7E%3AY02_MKZ_C_FP_GLOBAL"
                          "%7E%3AY02_MKZ.CHA99") +
           QStringLiteral("&title=") + percentEncodeEveryByte(title) + campaignParam;
}

} // namespace kx
