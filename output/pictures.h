#pragma once

#include "catalogue/localarchives.h"
#include "services/pdhdatasheet.h"

#include <QImage>
#include <QString>
#include <QStringList>
#include <vector>

namespace kx {

class HttpTransport;
struct ProductNodeData;

// Fetches a picture from the web; empty bytes for anything but a complete 200 answer.
class PictureDownloader
{
public:
    virtual ~PictureDownloader() = default;
    virtual QByteArray download(const QString& url) = 0;
};

// A GET with the client identity as user agent over the given transport.
class HttpPictureDownloader final : public PictureDownloader
{
public:
    HttpPictureDownloader(HttpTransport& transport, QString userAgent);
    QByteArray download(const QString& url) override;

private:
    HttpTransport& m_transport;
    QString m_userAgent;
};

// JPEG (or any format Qt reads) into an image; a null image for broken data.
QImage decodePicture(const QByteArray& bytes);

// The built-in picture shown when there is no article to show.
QImage noConnectionPicture();

// What the photo and symbol of the detail panel depend on besides the row.
struct PictureContext
{
    QString shopBaseUrl;
    QString dataFolder; // with or without trailing separator
    bool keyPanelVisible = false;
    // Picture files of the selected additional search key (empty: none selected).
    QString keyPhotoFile;
    QString keySymbolFile;
};

// Loads the article pictures: the local archive first, the web when it lacks one, the data
// folder for additional products. Failures give a null image, never an error.
class ArticlePictures
{
public:
    ArticlePictures(const LocalArchives* archives, PictureDownloader* web);

    QImage loadLocalPicture(PictureKind kind, const QString& partNo) const;
    QImage downloadPicture(const QString& url) const;

    // nullptr: the no-connection picture. With webUrl given, nothing is fetched: a picture the
    // web would have to give is left to the caller through that address (for a fetch that does
    // not block the window).
    QImage photo(const ProductNodeData* row, const PictureContext& context, QString* webUrl = nullptr) const;
    QImage symbol(const ProductNodeData& row, const PictureContext& context, QString* webUrl = nullptr) const;
    QImage largeSymbol(const ProductNodeData& row, const PictureContext& context) const;
    // The large photo of the high-resolution panel (additional products from the data folder).
    QImage largePhoto(const ProductNodeData& row, const PictureContext& context) const;

    // The address a photo comes from when the archive lacks it.
    static QString mediumPhotoUrl(const QString& shopBaseUrl, const QString& pictureName);
    static QString smallSymbolUrl(const QString& shopBaseUrl, const QString& symbolName);
    static QString largeSymbolUrl(const QString& shopBaseUrl, const QString& symbolName);

private:
    QImage fromArchiveOrWeb(PictureKind kind, const QString& partNo, const QString& url,
                            QString* webUrl) const;
    QImage fromDataFolder(const PictureContext& context, const QString& stem) const;

    const LocalArchives* m_archives;
    PictureDownloader* m_web;
};

// One row of the quick datasheet: a feature name and its values.
struct QuickDatasheetRow
{
    QString name;
    QStringList values;
};

// Where the quick datasheet comes from; the grid stays empty when it gives nothing.
class QuickDatasheetSource
{
public:
    virtual ~QuickDatasheetSource() = default;
    virtual std::vector<QuickDatasheetRow> fetch(const QString& partNo) = 0;
};

// The product-data hub's top-feature datasheet; any failure gives no rows.
class PdhQuickDatasheetSource final : public QuickDatasheetSource
{
public:
    PdhQuickDatasheetSource(HttpTransport& transport, PdhEndpoint endpoint, QString language,
                            PdhUnitCache& units = PdhUnitCache::shared());
    void setLanguage(const QString& language) { m_language = language; }
    std::vector<QuickDatasheetRow> fetch(const QString& partNo) override;

private:
    HttpTransport& m_transport;
    PdhEndpoint m_endpoint;
    QString m_language;
    PdhUnitCache& m_units;
};

// The datasheet's features as grid rows, in order.
std::vector<QuickDatasheetRow> quickDatasheetRows(const PdhDatasheet& datasheet);

} // namespace kx
