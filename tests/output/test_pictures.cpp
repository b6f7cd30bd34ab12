/*
 * Tests ArticlePictures, which gets a product row's photo and symbol images in one of two ways. It
 * downloads them from the shop's media catalog through HttpPictureDownloader, or, for additional
 * products, it loads files from an AdditionalPictures folder under the data folder.
 * ScriptedTransport returns one preset answer and records each request, so the tests can check the
 * URL, the method, the User-Agent header and the call count. A picture is returned only when a
 * good answer decodes as an image. The last two tests cover decodePicture and quickDatasheetRows.
 */
#include "output/pictures.h"
#include "qtprinters.h"
#include "search/productnodedata.h"
#include "services/httptransport.h"

#include <QBuffer>
#include <QDir>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace kx;

namespace {

// Encodes a single-colour image to JPEG in memory, so the tests have real picture bytes to serve
// or to write to disk.
QByteArray jpeg(QColor colour, QSize size = {20, 10})
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPG");
    return bytes;
}

// Answers every request the same way and remembers the last one.
class ScriptedTransport : public HttpTransport
{
public:
    HttpResponse answer;
    HttpRequest last;
    // Counts requests, so a test can prove that a path made no network call.
    int calls = 0;
    HttpResponse send(const HttpRequest& request) override
    {
        ++calls;
        last = request;
        return answer;
    }
};

} // namespace

TEST(Pictures, WebAnswersOtherThanAGoodPictureGiveNothing)
{
    ScriptedTransport transport;
    // The second argument is sent as the User-Agent header, as checked below.
    HttpPictureDownloader downloader(transport, "Kestrix2026.12[ENG];guid");
    const ArticlePictures pictures(nullptr, &downloader);
    const struct
    {
        const char* name;
        HttpResponse answer;
        bool picture;
    } cases[] = {
        {"200 with a JPEG", {200, "OK", jpeg(Qt::red)}, true},
        {"404", {404, "Not Found", jpeg(Qt::red)}, false},
        {"500", {500, "Server Error", {}}, false},
        {"garbage", {200, "OK", "<html>not a picture</html>"}, false},
        {"truncated JPEG", {200, "OK", jpeg(Qt::red).left(40)}, false},
        {"no answer (time-out)", {0, "timed out", {}}, false},
    };
    ProductNodeData row;
    row.partNo = "100";
    row.pictureName = "5001";
    PictureContext context;
    context.shopBaseUrl = "https://shop/";
    // Every case asks for the same row, so transport.last holds that request's URL and headers
    // after the loop.
    for (const auto& c : cases) {
        transport.answer = c.answer;
        EXPECT_EQ(!pictures.photo(&row, context).isNull(), c.picture) << c.name;
    }
    EXPECT_EQ(transport.last.method, "GET");
    // The photo address is the shop base URL, then media/catalog/, then the picture name, then
    // _168x126-j.jpg.
    EXPECT_EQ(transport.last.url, "https://shop/media/catalog/5001_168x126-j.jpg");
    ASSERT_EQ(transport.last.headers.size(), 1);
    EXPECT_EQ(transport.last.headers.first(),
              qMakePair(QByteArray("User-Agent"), QByteArray("Kestrix2026.12[ENG];guid")));

    transport.answer = {200, "OK", jpeg(Qt::red)};
    QString webUrl;
    const int calls = transport.calls;
    // When a URL out-parameter is given, photo only fills in the address and returns a null image,
    // so the call count stays unchanged.
    EXPECT_TRUE(pictures.photo(&row, context, &webUrl).isNull()) << "the window fetches it itself";
    EXPECT_EQ(webUrl, "https://shop/media/catalog/5001_168x126-j.jpg");
    EXPECT_EQ(transport.calls, calls);

    // With no picture name there is no address, so no request is made.
    row.pictureName.clear();
    const int before = transport.calls;
    EXPECT_TRUE(pictures.photo(&row, context).isNull()) << "no picture name";
    EXPECT_EQ(transport.calls, before) << "nothing to fetch";
    row.symbolName = "7001";
    // A symbol uses the 90x67 size and a large symbol uses 378x283, both built from symbolName.
    EXPECT_FALSE(pictures.symbol(row, context).isNull());
    EXPECT_EQ(transport.last.url, "https://shop/media/catalog/7001_90x67-j.jpg");
    EXPECT_FALSE(pictures.largeSymbol(row, context).isNull());
    EXPECT_EQ(transport.last.url, "https://shop/media/catalog/7001_378x283-j.jpg");
}

TEST(Pictures, NoRowShowsTheNoConnectionPicture)
{
    const ArticlePictures pictures(nullptr, nullptr);
    // With no row, a non-null fallback image is returned, even without a downloader.
    EXPECT_FALSE(pictures.photo(nullptr, {}).isNull());
    EXPECT_TRUE(decodePicture("garbage").isNull());
    EXPECT_TRUE(decodePicture({}).isNull());
}

TEST(Pictures, AdditionalProductsFromTheDataFolder)
{
    QTemporaryDir dir;
    ScriptedTransport transport;
    transport.answer = {200, "OK", jpeg(Qt::red)};
    HttpPictureDownloader downloader(transport, "ua");
    const ArticlePictures pictures(nullptr, &downloader);
    ProductNodeData row;
    row.partNo = "A-1";
    // For an additional product the file name is the part number, and the picture name is not used
    // as an address.
    row.kindCode = kind::AdditionalProduct;
    row.pictureName = "https://portal/doc"; // a link, never fetched as a picture
    PictureContext context;
    context.dataFolder = dir.path();

    // Until the folder exists there is nothing to load.
    EXPECT_TRUE(pictures.photo(&row, context).isNull()) << "no AdditionalPictures folder";
    ASSERT_TRUE(QDir(dir.path()).mkdir("AdditionalPictures"));
    const QString folder = dir.path() + "/AdditionalPictures/";
    QImage png(8, 8, QImage::Format_RGB32);
    png.fill(Qt::blue);
    ASSERT_TRUE(png.save(folder + "A-1.png"));
    EXPECT_EQ(pictures.photo(&row, context).pixelColor(4, 4), QColor(Qt::blue));
    QFile jpg(folder + "A-1.jpg");
    ASSERT_TRUE(jpg.open(QIODevice::WriteOnly));
    jpg.write(jpeg(Qt::green, {8, 8}));
    jpg.close();
    // When both files exist the JPEG is used. JPEG is lossy, so the colour is checked against
    // limits rather than for an exact match.
    const QColor both = pictures.photo(&row, context).pixelColor(4, 4);
    EXPECT_GT(both.green(), 200) << "the JPEG wins";
    EXPECT_LT(both.blue(), 60);

    // The symbol file is the part number plus _SYM.jpg. A file that does not decode gives a null
    // image, with no fallback to the network (calls stays 0).
    QFile broken(folder + "A-1_SYM.jpg");
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("\xFF\xD8\xFF broken");
    broken.close();
    EXPECT_TRUE(pictures.symbol(row, context).isNull()) << "a broken file stays empty";
    EXPECT_EQ(transport.calls, 0);

    // A part number that contains ../ must not reach a file outside AdditionalPictures.
    row.partNo = "../A-1";
    EXPECT_TRUE(pictures.photo(&row, context).isNull()) << "no path out of the folder";
}

TEST(Pictures, QuickDatasheetRowsFromFeatures)
{
    // Each feature becomes one row. Its name is the caption when one is set and the feature name
    // otherwise, and all of its values are kept in order.
    PdhDatasheet datasheet;
    PdhDatasheetFeature stroke;
    stroke.caption = "Stroke";
    stroke.values = {{"10 mm"}, {"20 mm"}};
    PdhDatasheetFeature material;
    material.name = "MATERIAL";
    material.values = {{"Steel"}};
    datasheet.features = {stroke, material};
    const std::vector<QuickDatasheetRow> rows = quickDatasheetRows(datasheet);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].name, "Stroke");
    EXPECT_EQ(rows[0].values, QStringList({"10 mm", "20 mm"}));
    EXPECT_EQ(rows[1].name, "MATERIAL");
}
