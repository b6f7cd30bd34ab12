/*
 * Turns an article row into a picture for the detail panel, and a part number into quick-datasheet
 * rows. ArticlePictures picks the source in a fixed order. A null row gives the drawn
 * no-connection picture. Additional products read the data folder, and a visible key panel may
 * supply its own file. Otherwise the local archive is tried before the web, and both go through
 * decodePicture. The two HTTP wrappers turn a thrown std::exception, and for pictures any status
 * but 200, into empty results, so callers only test for emptiness.
 */
#include "output/pictures.h"

#include "search/productnodedata.h"
#include "services/httptransport.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QPainter>

namespace kx {

HttpPictureDownloader::HttpPictureDownloader(HttpTransport& transport, QString userAgent)
    : m_transport(transport), m_userAgent(std::move(userAgent))
{}

// An empty address returns at once without touching the transport. Any other status, redirects
// included, and any std::exception from send give empty bytes too, so an absent picture and a
// failed fetch look the same.
QByteArray HttpPictureDownloader::download(const QString& url)
{
    if (url.isEmpty()) {
        return {};
    }
    HttpRequest request;
    request.method = "GET";
    request.url = url;
    request.headers.append({"User-Agent", m_userAgent.toUtf8()});
    try {
        const HttpResponse response = m_transport.send(request);
        return response.status == 200 ? response.body : QByteArray();
    } catch (const std::exception&) {
        return {};
    }
}

QImage decodePicture(const QByteArray& bytes)
{
    if (bytes.isEmpty()) {
        return {};
    }
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    // A picture claiming absurd dimensions is damaged, not worth the memory.
    const QSize size = reader.size();
    // reader.size() reads only the header, so an oversized picture is refused before its pixels
    // are allocated. The product is taken in qint64 because 50000 by 50000 would overflow int.
    // 8000 by 6000 (48 million) is refused and 6000 by 6000 passes. When the header gives no size,
    // the read decides.
    if (size.isValid() && qint64(size.width()) * size.height() > 40'000'000) {
        return {};
    }
    QImage image;
    if (!reader.read(&image)) {
        return {};
    }
    return image;
}

// A 168 by 126 picture, the size of the medium photos, so it fits where a photo goes.
QImage noConnectionPicture()
{
    QImage image(168, 126, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    QPen pen(QColor(0xB0, 0xB0, 0xB0), 6, Qt::SolidLine, Qt::RoundCap);
    painter.setPen(pen);
    // A plug and a socket that do not meet, crossed out.
    painter.drawLine(30, 63, 70, 63);
    painter.drawRect(70, 48, 18, 30);
    painter.drawRect(100, 48, 18, 30);
    painter.drawLine(118, 63, 140, 63);
    pen.setColor(QColor(0xD0, 0x00, 0x19));
    painter.setPen(pen);
    painter.drawLine(64, 30, 104, 96);
    return image;
}

ArticlePictures::ArticlePictures(const LocalArchives* archives, PictureDownloader* web)
    : m_archives(archives), m_web(web)
{}

// No separator is inserted, so the base must end with "/". Base "B/" and name "x" give
// "B/media/catalog/x_168x126-j.jpg".
QString ArticlePictures::mediumPhotoUrl(const QString& shopBaseUrl, const QString& pictureName)
{
    return shopBaseUrl + QStringLiteral("media/catalog/") + pictureName + QStringLiteral("_168x126-j.jpg");
}

QString ArticlePictures::smallSymbolUrl(const QString& shopBaseUrl, const QString& symbolName)
{
    return shopBaseUrl + QStringLiteral("media/catalog/") + symbolName + QStringLiteral("_90x67-j.jpg");
}

QString ArticlePictures::largeSymbolUrl(const QString& shopBaseUrl, const QString& symbolName)
{
    return shopBaseUrl + QStringLiteral("media/catalog/") + symbolName + QStringLiteral("_378x283-j.jpg");
}

QImage ArticlePictures::loadLocalPicture(PictureKind kind, const QString& partNo) const
{
    if (!m_archives || !m_archives->picturesAvailable()) {
        return {};
    }
    const std::optional<QByteArray> bytes = m_archives->localPicture(partNo, kind);
    return bytes ? decodePicture(*bytes) : QImage();
}

QImage ArticlePictures::downloadPicture(const QString& url) const
{
    return m_web ? decodePicture(m_web->download(url)) : QImage();
}

// A null local image falls through to the web. With webUrl given, the address is handed back and
// nothing is downloaded. Without it, the download runs here and blocks.
QImage ArticlePictures::fromArchiveOrWeb(PictureKind kind, const QString& partNo, const QString& url,
                                         QString* webUrl) const
{
    if (m_archives && m_archives->picturesAvailable()) {
        const QImage local = loadLocalPicture(kind, partNo);
        if (!local.isNull()) {
            return local;
        }
    }
    if (webUrl) {
        *webUrl = url;
        return {};
    }
    return downloadPicture(url);
}

// The PNG is tried before the JPEG, and each readable file overwrites the result. When both exist,
// the JPEG is returned; when neither does, the image is null.
QImage ArticlePictures::fromDataFolder(const PictureContext& context, const QString& stem) const
{
    // The part number names the file; one that would leave the folder is not a picture of ours.
    if (stem.contains(u'/') || stem.contains(u'\\') || stem.contains(QLatin1String(".."))) {
        return {};
    }
    const QDir folder(QDir(context.dataFolder).filePath(QStringLiteral("AdditionalPictures")));
    QImage result;
    for (const char* suffix : {".png", ".jpg"}) {
        const QString file = folder.filePath(stem + QLatin1String(suffix));
        if (QFileInfo::exists(file)) {
            QImage image(file);
            if (!image.isNull()) {
                result = image; // the JPEG, read last, wins
            }
        }
    }
    return result;
}

// The order of the checks sets precedence. The key-panel photo applies only to non-configurable
// rows whose file exists. An empty picture name gives a null image, not the no-connection picture.
QImage ArticlePictures::photo(const ProductNodeData* row, const PictureContext& context,
                              QString* webUrl) const
{
    if (!row) {
        return noConnectionPicture();
    }
    if (row->kindCode == kind::AdditionalProduct) {
        return fromDataFolder(context, row->partNo);
    }
    if (context.keyPanelVisible && row->kindCode != kind::Configurable && !context.keyPhotoFile.isEmpty() &&
        QFileInfo::exists(context.keyPhotoFile)) {
        return QImage(context.keyPhotoFile);
    }
    if (row->pictureName.isEmpty()) {
        return {};
    }
    return fromArchiveOrWeb(PictureKind::Photo, row->partNo,
                            mediumPhotoUrl(context.shopBaseUrl, row->pictureName), webUrl);
}

// No webUrl is passed, so a picture missing from the archive is downloaded synchronously.
QImage ArticlePictures::largePhoto(const ProductNodeData& row, const PictureContext& context) const
{
    return photo(&row, context);
}

// Same precedence as photo, but the data-folder name gets the suffix _SYM: part 123 reads
// 123_SYM.png or 123_SYM.jpg.
QImage ArticlePictures::symbol(const ProductNodeData& row, const PictureContext& context,
                               QString* webUrl) const
{
    if (row.kindCode == kind::AdditionalProduct) {
        return fromDataFolder(context, row.partNo + QStringLiteral("_SYM"));
    }
    if (context.keyPanelVisible && row.kindCode != kind::Configurable && !context.keySymbolFile.isEmpty() &&
        QFileInfo::exists(context.keySymbolFile)) {
        return QImage(context.keySymbolFile);
    }
    if (row.symbolName.isEmpty()) {
        return {};
    }
    return fromArchiveOrWeb(PictureKind::SmallSymbol, row.partNo,
                            smallSymbolUrl(context.shopBaseUrl, row.symbolName), webUrl);
}

QImage ArticlePictures::largeSymbol(const ProductNodeData& row, const PictureContext& context) const
{
    if (row.kindCode == kind::AdditionalProduct || row.symbolName.isEmpty()) {
        return {};
    }
    return fromArchiveOrWeb(PictureKind::Symbol, row.partNo,
                            largeSymbolUrl(context.shopBaseUrl, row.symbolName), nullptr);
}

PdhQuickDatasheetSource::PdhQuickDatasheetSource(HttpTransport& transport, PdhEndpoint endpoint,
                                                 QString language, PdhUnitCache& units)
    : m_transport(transport), m_endpoint(std::move(endpoint)), m_language(std::move(language)), m_units(units)
{}

// A std::exception from the request or its parsing gives no rows.
std::vector<QuickDatasheetRow> PdhQuickDatasheetSource::fetch(const QString& partNo)
{
    try {
        return quickDatasheetRows(
            getTopFeatureDatasheet(m_transport, m_units, m_endpoint, m_language, partNo));
    } catch (const std::exception&) {
        return {};
    }
}

std::vector<QuickDatasheetRow> quickDatasheetRows(const PdhDatasheet& datasheet)
{
    std::vector<QuickDatasheetRow> rows;
    rows.reserve(datasheet.features.size());
    for (const PdhDatasheetFeature& feature : datasheet.features) {
        rows.push_back({feature.caption.isEmpty() ? feature.name : feature.caption, feature.valueTexts()});
    }
    return rows;
}

} // namespace kx
