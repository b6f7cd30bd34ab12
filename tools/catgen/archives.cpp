/*
 * Writes the encrypted zip archives of a sample catalogue from a built Catalogue: pictures,
 * operating instructions, and data sheets and catalogue chapters once per entry of
 * kArchiveLanguages. Each writer picks a repeatable subset of article rows with spread, builds
 * line-based index entries and renders JPEG or PDF payloads from hashes of their stems or from
 * article texts. It then hands every payload to ZipWriter, which keeps the buffers alive until
 * close. Entries share one fixed modification time and the build's archive password, and PDF
 * creation stamps are pinned, so entry contents do not follow the clock. writeArchives spreads the
 * four writers over two threads.
 */
#include "tools/catgen/archives.h"

#include "catalogue/builddata.h"
#include "tools/catgen/random.h"
#include "tools/catgen/vocabulary.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLinearGradient>
#include <QPageSize>
#include <QPainter>
#include <QPainterPath>
#include <QPdfWriter>
#include <algorithm>
#include <cmath>
#include <deque>
#include <exception>
#include <map>
#include <numbers>
#include <set>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>
#include <zip.h>

namespace kx::catgen {

namespace {

using Strings = std::vector<std::string>;

// 2026-02-16 08:00 UTC: entries carry the archive's version date instead of the build time.
constexpr time_t kEntryTime = 1771228800;

// Owns one libzip archive being built; an archive is only written by close, and destroying the
// object without a successful close discards it.
class ZipWriter
{
public:
    explicit ZipWriter(const QString& path) : m_path(path)
    {
        // The old file goes first, so a failed run leaves no archive rather than a stale one.
        QFile::remove(path);
        int error = 0;
        m_zip = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
        if (m_zip == nullptr) {
            throw std::runtime_error("cannot create " + path.toStdString());
        }
    }
    // Reached with a live handle only when close was not called or zip_close failed; zip_discard
    // then drops every added entry without writing.
    ~ZipWriter()
    {
        if (m_zip != nullptr) {
            zip_discard(m_zip);
        }
    }
    ZipWriter(const ZipWriter&) = delete;
    ZipWriter& operator=(const ZipWriter&) = delete;

    // Adds an entry compressed with deflate or stored, always AES-256 encrypted with the build's
    // password and stamped with kEntryTime; any libzip failure throws through fail.
    void add(const std::string& name, QByteArray data, bool compress = true)
    {
        // libzip reads the buffers only when the archive is closed.
        m_buffers.push_back(std::move(data));
        // A deque never moves its elements on push_back, so the pointer handed to libzip for this
        // buffer stays valid while later entries are added.
        const QByteArray& kept = m_buffers.back();
        // The last argument 0 tells libzip not to free the data; m_buffers owns it.
        zip_source_t* source = zip_source_buffer(m_zip, kept.constData(), zip_uint64_t(kept.size()), 0);
        if (source == nullptr) {
            fail(name);
        }
        const zip_int64_t index = zip_file_add(m_zip, name.c_str(), source, ZIP_FL_ENC_UTF_8);
        if (index < 0) {
            // zip_file_add did not take the source, so it is freed here before throwing.
            zip_source_free(source);
            fail(name);
        }
        const auto entry = zip_uint64_t(index);
        if (zip_set_file_compression(m_zip, entry, compress ? ZIP_CM_DEFLATE : ZIP_CM_STORE, 0) != 0 ||
            zip_file_set_encryption(m_zip, entry, ZIP_EM_AES_256, builddata::kDefaultArchivePassword) != 0 ||
            zip_file_set_mtime(m_zip, entry, kEntryTime, 0) != 0) {
            fail(name);
        }
    }

    void close()
    {
        // All buffered data is read, compressed and encrypted here; on failure m_zip stays set so
        // the destructor discards the archive.
        if (zip_close(m_zip) != 0) {
            const std::string message = zip_strerror(m_zip);
            throw std::runtime_error("cannot write " + m_path.toStdString() + ": " + message);
        }
        // Cleared only after success, so the destructor does not touch the closed handle and the
        // buffers can go.
        m_zip = nullptr;
        m_buffers.clear();
    }

private:
    [[noreturn]] void fail(const std::string& entry)
    {
        throw std::runtime_error(m_path.toStdString() + ": cannot add " + entry + ": " + zip_strerror(m_zip));
    }

    QString m_path;
    zip_t* m_zip = nullptr;
    std::deque<QByteArray> m_buffers;
};

// Joins lines with CRLF after each one, including the last; withMark puts the three mark bytes in
// front. Empty input gives an empty entry, or only the mark.
QByteArray textEntry(const Strings& lines, bool withMark = false)
{
    QByteArray bytes = withMark ? QByteArray("\xEF\xBB\xBF") : QByteArray();
    for (const std::string& line : lines) {
        bytes.append(line.data(), qsizetype(line.size()));
        bytes.append("\r\n");
    }
    return bytes;
}

QByteArray versionEntry()
{
    return QByteArray(kArchiveVersion) + "\r\n";
}

// Byte-wise xor-then-multiply hash; the same stem always gives the same value, so each picture and
// symbol looks the same on every run.
std::uint64_t hashOf(const std::string& text)
{
    std::uint64_t h = 1469598103934665603ULL;
    for (unsigned char c : text) {
        h = (h ^ c) * 1099511628211ULL;
    }
    return h;
}

// Quality 80; save fails when no JPEG image writer is available, which is reported as an exception
// rather than an empty entry.
QByteArray jpeg(const QImage& image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "JPG", 80)) {
        throw std::runtime_error("cannot encode a JPEG (is the Qt JPEG plugin installed?)");
    }
    return bytes;
}

enum class Shape
{
    Barrel,
    Block,
    Round
};

// Maps a series noun to one of three drawings; any noun not listed is drawn round.
Shape shapeOf(int noun)
{
    switch (noun) {
    case TCylinder:
    case TShockAbsorber:
    case TGripper:
        return Shape::Barrel;
    case TValve:
    case TValveTerminal:
    case TPressureRegulator:
    case TFilter:
    case TVacuumGenerator:
        return Shape::Block;
    default:
        return Shape::Round;
    }
}

// A product photo stand-in: a metal-coloured body, shaped after the kind of product, whose tone
// follows the stem.
QImage photo(const std::string& stem, Shape shape)
{
    // Different bit ranges of one hash choose hue, saturation and value, so stems that differ
    // anywhere tend to get different tones.
    const std::uint64_t h = hashOf(stem);
    QImage image(378, 283, QImage::Format_RGB32);
    image.fill(QColor(246, 247, 249));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor body = QColor::fromHsv(int(h % 360), 30 + int(h >> 12) % 50, 150 + int(h >> 20) % 70);
    // The vertical gradient spans the drawing area, lighter above and darker below, to suggest a
    // rounded metal surface.
    QLinearGradient shade(0, 70, 0, 215);
    shade.setColorAt(0, body.lighter(150));
    shade.setColorAt(0.5, body);
    shade.setColorAt(1, body.darker(160));
    p.setPen(QPen(body.darker(200), 2));
    p.setBrush(shade);
    switch (shape) {
    case Shape::Barrel: // cylinder with piston rod
        p.drawRoundedRect(QRectF(50, 95, 210, 90), 10, 10);
        // Light grey rod to the right of the body, then two darker end caps overlapping its left
        // and right ends.
        p.setBrush(QColor(200, 200, 205));
        p.drawRect(QRectF(260, 128, 80, 24));
        p.setBrush(body.darker(130));
        p.drawRect(QRectF(40, 88, 24, 104));
        p.drawRect(QRectF(246, 88, 24, 104));
        break;
    case Shape::Block: // valve block with coil
        p.drawRect(QRectF(95, 120, 190, 80));
        p.setBrush(QColor(40, 40, 45));
        // Dark coil on top of the block, then three round ports along its lower edge.
        p.drawRoundedRect(QRectF(150, 60, 80, 62), 6, 6);
        p.setBrush(QColor(90, 90, 95));
        for (int x : {125, 190, 255}) {
            p.drawEllipse(QPointF(x, 205), 11, 11);
        }
        break;
    case Shape::Round: // round part with hexagon
        p.drawEllipse(QPointF(189, 140), 85, 85);
        QPainterPath hexagon;
        for (int i = 0; i < 6; ++i) {
            // Six corners at 60-degree steps on a radius of 45 around the circle's centre,
            // starting at angle 0 to the right.
            const QPointF corner(189 + 45 * std::cos(i * std::numbers::pi / 3),
                                 140 + 45 * std::sin(i * std::numbers::pi / 3));
            i == 0 ? hexagon.moveTo(corner) : hexagon.lineTo(corner);
        }
        hexagon.closeSubpath();
        p.setBrush(body.darker(120));
        p.drawPath(hexagon);
        break;
    }
    return image;
}

// A circuit-symbol stand-in: switching positions with flow arrows, a spring and exhaust marks.
QImage symbol(const std::string& stem)
{
    const std::uint64_t h = hashOf(stem);
    QImage image(378, 283, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::black, 3));
    // Two or three switching positions, each an 80-pixel square, centred across the 378-pixel
    // width: two give left = 109, three give left = 69.
    const int boxes = 2 + int(h % 2);
    const double size = 80;
    const double left = (378 - boxes * size) / 2;
    for (int b = 0; b < boxes; ++b) {
        const QRectF box(left + b * size, 90, size, size);
        p.drawRect(box);
        // One hash bit per box chooses whether its flow arrow rises or falls diagonally.
        const bool up = ((h >> (8 + b)) & 1) != 0;
        const QPointF from(box.left() + 20, up ? box.bottom() - 12 : box.top() + 12);
        const QPointF to(box.right() - 20, up ? box.top() + 12 : box.bottom() - 12);
        p.drawLine(from, to);
        const QPointF tip = to;
        // back points from the tip toward the line's start; the head's two strokes run 14 pixels
        // along it and 7 to either side on its normal.
        const QPointF back = from - to;
        const double length = std::hypot(back.x(), back.y());
        const QPointF unit(back.x() / length, back.y() / length);
        const QPointF normal(-unit.y(), unit.x());
        p.drawLine(tip, tip + unit * 14 + normal * 7);
        p.drawLine(tip, tip + unit * 14 - normal * 7);
    }
    const double right = left + boxes * size;
    QPainterPath spring;
    // The spring starts at the middle height of the last box's right edge and zigzags six times
    // between y 118 and 142 before ending 48 pixels further right.
    spring.moveTo(right, 130);
    for (int i = 0; i < 6; ++i) {
        spring.lineTo(right + 6 + i * 7, i % 2 == 0 ? 118 : 142);
    }
    spring.lineTo(right + 48, 130);
    p.drawPath(spring);
    // Exhaust mark: a stem from the bottom of the first box at its middle (y 170) down to a short
    // crossbar at y 215.
    p.drawLine(QPointF(left + size * 0.5, 170), QPointF(left + size * 0.5, 215));
    p.drawLine(QPointF(left + size * 0.5 - 12, 215), QPointF(left + size * 0.5 + 12, 215));
    return image;
}

// Scales to fit inside width by height with the aspect ratio kept and centres the result on white;
// 378x283 to 90x67 nearly fills the canvas, while 30x30 leaves white bands above and below.
QImage fitted(const QImage& image, int width, int height)
{
    QImage canvas(width, height, QImage::Format_RGB32);
    canvas.fill(Qt::white);
    const QImage scaled = image.scaled(width, height, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    QPainter p(&canvas);
    p.drawImage((width - scaled.width()) / 2, (height - scaled.height()) / 2, scaled);
    return canvas;
}

// QPdfWriter stamps the creation time into every file; the archives should not change with the
// clock, so the stamp is overwritten in place (same length, the cross-reference stays valid).
void pinCreationDate(QByteArray& pdf)
{
    static const QByteArray marker = "/CreationDate (D:";
    // Only the first occurrence is rewritten; a missing marker, or too few bytes after it, leaves
    // the PDF as it is.
    const qsizetype at = pdf.indexOf(marker);
    static const QByteArray fixed = "20260216080000";
    if (at >= 0 && pdf.size() >= at + marker.size() + fixed.size()) {
        pdf.replace(at + marker.size(), fixed.size(), fixed);
    }
}

QByteArray pdf(const QString& title, const QStringList& lines)
{
    QByteArray bytes;
    {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter writer(&buffer);
        writer.setPageSize(QPageSize(QPageSize::A5));
        // At 72 dots per inch the painter's units are points, so the fixed coordinates below place
        // text on the A5 page.
        writer.setResolution(72);
        writer.setTitle(title);
        writer.setCreator(QStringLiteral("Kestrix sample catalogue"));
        QPainter p(&writer);
        QFont heading(QStringLiteral("DejaVu Sans"));
        heading.setPixelSize(18);
        heading.setBold(true);
        p.setFont(heading);
        p.drawText(QPointF(30, 50), title);
        p.setPen(QPen(QColor(0, 145, 220), 2));
        p.drawLine(QPointF(30, 60), QPointF(380, 60));
        QFont body(QStringLiteral("DejaVu Sans"));
        body.setPixelSize(11);
        p.setFont(body);
        p.setPen(Qt::black);
        // Lines run 18 units apart from y 90; the grey box is placed 10 units below the last line,
        // so longer content pushes it down.
        double y = 90;
        for (const QString& line : lines) {
            p.drawText(QPointF(30, y), line);
            y += 18;
        }
        p.setPen(QPen(QColor(120, 130, 140), 1));
        p.setBrush(QColor(229, 233, 236));
        p.drawRect(QRectF(30, y + 10, 200, 120));
    }
    pinCreationDate(bytes);
    return bytes;
}

QString q(const std::string& text)
{
    return QString::fromStdString(text);
}

// Evenly spread article rows, always including the default article.
std::vector<int> spread(const Catalogue& cat, int count, int offset)
{
    std::set<int> rows;
    const int n = int(cat.articles.size());
    for (int k = 0; k < count; ++k) {
        rows.insert((int((long long)k * n / count) + offset) % n);
    }
    rows.insert(cat.find(builddata::kDefaultArticlePartNo));
    return std::vector<int>(rows.begin(), rows.end());
}

void writePictures(const Catalogue& cat, const QString& dir)
{
    // Rows get accessory rows appended below, so they are sorted and deduplicated again
    // afterwards.
    std::vector<int> rows = spread(cat, 220, 11);
    // The default article's accessories, so its expanded rows show thumbnails too.
    const Article& standard = cat.articles[std::size_t(cat.find(builddata::kDefaultArticlePartNo))];
    for (int link : standard.links) {
        for (const std::string& partNo : cat.links[std::size_t(link)].partNos) {
            const int row = cat.find(partNo);
            // Accessory part numbers not found in the catalogue are skipped.
            if (row >= 0) {
                rows.push_back(row);
            }
        }
    }
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());

    // Rows are in text order of their part numbers already; digits have no letter case.
    Strings partNos;
    Strings pictures;
    Strings symbols;
    // Ordered containers give each image entry a sorted name, and each stem is drawn once; if two
    // series share a picture stem, the first row's shape is kept.
    std::map<std::string, Shape> pictureStems;
    std::set<std::string> symbolStems;
    for (int row : rows) {
        const Article& a = cat.articles[std::size_t(row)];
        partNos.push_back(a.partNo);
        pictures.push_back(a.picture);
        symbols.push_back(a.symbol);
        if (!a.picture.empty()) {
            pictureStems.emplace(a.picture, shapeOf(cat.series[std::size_t(a.series)].noun));
        }
        if (!a.symbol.empty()) {
            symbolStems.insert(a.symbol);
        }
    }
    ZipWriter zip(QDir(dir).filePath(QStringLiteral("Pictures.PIC")));
    // The three index entries run in parallel: line i of each belongs to the same article, and an
    // empty line means no picture or symbol.
    zip.add("PARTNO_.TXT", textEntry(partNos));
    zip.add("PIC_.TXT", textEntry(pictures));
    zip.add("SYM_.TXT", textEntry(symbols));
    zip.add("Version.txt", versionEntry());
    for (const auto& [stem, shape] : pictureStems) {
        const QImage image = photo(stem, shape);
        // JPEGs are stored uncompressed, as deflate would gain little on them; each stem gives a
        // full-size image and a small thumbnail.
        zip.add("pic/" + stem + "_378x283-j.jpg", jpeg(image), false);
        zip.add("si0/" + stem + "_30x30-j.jpg", jpeg(fitted(image, 30, 30)), false);
    }
    for (const std::string& stem : symbolStems) {
        const QImage image = symbol(stem);
        zip.add("sy1/" + stem + "_90x67-j.jpg", jpeg(fitted(image, 90, 67)), false);
        zip.add("sym/" + stem + "_378x283-j.jpg", jpeg(image), false);
    }
    zip.close();
}

struct DocumentLanguage
{
    const char* code;
    int productLanguage;
};

// Pairs a document language code with the product language used for its titles; the table's order
// matters, as the writer below uses its first two entries and entry 5 by position.
const std::vector<DocumentLanguage> kDocumentLanguages = {{"de", 4},  {"en", 6},     {"fr", 9},  {"es", 8},
                                                          {"it", 12}, {"zh-CN", 30}, {"ko", 14}, {"ru", 22},
                                                          {"sv", 6},  {"pt", 19},    {"tr", 27}};

// Returns an English name for a document kind number; any other kind, such as 95 below, is called
// "Document".
const char* englishKindName(int kind)
{
    switch (kind) {
    case 87:
        return "Addendum document";
    case 88:
        return "Operating instructions";
    case 89:
        return "Brief instruction";
    case 91:
        return "Assembly instructions";
    case 93:
        return "Manual";
    case 99:
        return "Online help";
    default:
        return "Document";
    }
}

void writeOperatingInstructions(const Catalogue& cat, const QString& dir)
{
    // A fixed seed makes the chosen document sets the same on every run.
    Random rng(0x4F50494E53545231ULL);
    std::vector<int> rows = spread(cat, 30, 503);
    // A part number that begins another one, so that a lookup by prefix would find the wrong line.
    for (std::size_t i = 0; i + 1 < cat.articles.size(); ++i) {
        const std::string& p = cat.articles[i].partNo;
        if (cat.articles[i + 1].partNo.compare(0, p.size(), p) == 0) {
            rows.push_back(int(i));
            rows.push_back(int(i + 1));
            break;
        }
    }
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());

    struct Document
    {
        std::string id;
        std::string language;
        int productLanguage;
        int kind;
    };
    // One document set per series, built for the first chosen row of that series; later rows of
    // the series reuse it. Ids count up from 600001 in row order, so the map order and id order
    // can differ.
    std::map<int, std::vector<Document>> bySeries;
    int nextId = 600001;
    for (int row : rows) {
        const int series = cat.articles[std::size_t(row)].series;
        if (bySeries.count(series) != 0) {
            continue;
        }
        std::vector<Document>& docs = bySeries[series];
        const auto add = [&](int kind, const DocumentLanguage& language) {
            docs.push_back({std::to_string(nextId++), language.code, language.productLanguage, kind});
        };
        // Each series always has this kind of document in the first two languages; the others each
        // depend on one chance draw.
        add(88, kDocumentLanguages[0]);
        add(88, kDocumentLanguages[1]);
        for (std::size_t l = 2; l < kDocumentLanguages.size(); ++l) {
            if (rng.chance(120)) {
                add(88, kDocumentLanguages[l]);
            }
        }
        if (rng.chance(500)) {
            add(91, kDocumentLanguages[0]);
            add(91, kDocumentLanguages[1]);
        }
        if (rng.chance(300)) {
            add(89, kDocumentLanguages[5]);
        }
        if (rng.chance(200)) {
            // The inner draw chooses between kinds 87 and 93 for the one English document.
            add(rng.chance(500) ? 87 : 93, kDocumentLanguages[1]);
        }
        if (rng.chance(150)) {
            add(95, kDocumentLanguages[1]); // a kind without a name of its own
        }
    }

    Strings docIds;
    for (int row : rows) {
        const Article& a = cat.articles[std::size_t(row)];
        // One line per row: the part number, a semicolon, then the comma-separated ids of its
        // series' documents; bySeries holds every row's series from the loop above.
        std::string line = a.partNo + ";";
        const std::vector<Document>& docs = bySeries[a.series];
        for (std::size_t i = 0; i < docs.size(); ++i) {
            line += (i > 0 ? "," : "") + docs[i].id;
        }
        docIds.push_back(line);
    }
    Strings files{"DocumentId;FileName;Language;Title;Edition;Kind"};
    ZipWriter zip(QDir(dir).filePath(QStringLiteral("OperatingInstructions.CAT")));
    // PDFs are rendered first and added after the three text entries, so the index entries come
    // first in the archive.
    std::vector<std::pair<std::string, QByteArray>> pdfs;
    for (const auto& [series, docs] : bySeries) {
        const Series& s = cat.series[std::size_t(series)];
        for (const Document& d : docs) {
            const std::string file = d.id + "_" + d.language + ".pdf";
            const std::string title = std::string(term(s.noun, d.productLanguage)) + " " + s.code;
            // The edition's last digit is 1 plus the id modulo 9, always 1 to 9; id 600001 gives
            // 8.
            files.push_back(d.id + ";" + file + ";" + d.language + ";" + title + ";2025-0" +
                            std::to_string(1 + std::stoi(d.id) % 9) + ";" + std::to_string(d.kind));
            pdfs.emplace_back(
                file,
                pdf(QStringLiteral("%1 %2").arg(q(s.code), QString::fromLatin1(englishKindName(d.kind))),
                    {QStringLiteral("Document %1, language %2").arg(q(d.id), q(d.language)),
                     QStringLiteral("Series %1").arg(q(s.code))}));
        }
    }
    zip.add("Version.txt", versionEntry());
    zip.add("OPINSTRDOCIDS.TXT", textEntry(docIds));
    zip.add("OPINSTRFILES.TXT", textEntry(files, true));
    for (auto& [name, bytes] : pdfs) {
        zip.add(name, std::move(bytes));
    }
    zip.close();
}

struct ArchiveLanguage
{
    const char* code;    // in the archive's file name
    const char* suffix;  // of catalogue PDF names
    int productLanguage; // of the texts inside
    const char* partNoWord;
    const char* packWord;
    const char* datasheetWord;
};

const ArchiveLanguage kArchiveLanguages[] = {
    {"EN", "en", kEnglishProductLanguage, "Part no.", "Packaging unit", "Data sheet"},
    {"DE", "de", kGermanProductLanguage, "Teilenummer", "Verpackungseinheit", "Datenblatt"},
};

std::string descriptionOf(const Article& a, int productLanguage)
{
    // Designation numbers not below kDesignationCount get the literal text "XXX".
    return a.designation < kDesignationCount ? designationText(a.designation, productLanguage)
                                             : std::string("XXX");
}

void writeDatasheets(const Catalogue& cat, const QString& dir)
{
    // Both language archives list the same rows, each with a PDF named after its part number.
    const std::vector<int> rows = spread(cat, 80, 97);
    for (const ArchiveLanguage& language : kArchiveLanguages) {
        ZipWriter zip(
            QDir(dir).filePath(QStringLiteral("Datasheets.%1.DAT").arg(QLatin1String(language.code))));
        Strings partNos;
        for (int row : rows) {
            partNos.push_back(cat.articles[std::size_t(row)].partNo);
        }
        zip.add("Version.txt", versionEntry());
        zip.add("PARTNO_.TXT", textEntry(partNos));
        for (int row : rows) {
            const Article& a = cat.articles[std::size_t(row)];
            zip.add(a.partNo + ".pdf",
                    pdf(QStringLiteral("%1 %2").arg(QLatin1String(language.datasheetWord), q(a.typeCode)),
                        {QStringLiteral("%1: %2").arg(QLatin1String(language.partNoWord), q(a.partNo)),
                         q(descriptionOf(a, language.productLanguage)),
                         QStringLiteral("%1: %2").arg(QLatin1String(language.packWord), q(a.packingUnit))}));
        }
        zip.close();
    }
}

// Writes one chapter archive per language, mapping part numbers to chapter PDF names, with the
// default article's series first and eleven ordinary series after it.
void writeCatalogues(const Catalogue& cat, const QString& dir)
{
    // A dozen ordinary series, the default article's among them, with their first articles.
    std::vector<int> chosen;
    std::vector<int> ordinary;
    for (std::size_t s = 0; s < cat.series.size(); ++s) {
        // The default article's series is taken even when its mode is ordinary, and is then kept
        // out of the ordinary pool, so it is not picked twice this way.
        if (cat.series[s].role == BuildRole::DefaultArticle) {
            chosen.push_back(int(s));
        } else if (cat.series[s].mode == SeriesMode::Ordinary) {
            ordinary.push_back(int(s));
        }
    }
    for (int k = 0; k < 11; ++k) {
        // Evenly spaced picks: with 220 ordinary series, k selects series 0, 20, 40 and so on up
        // to 200.
        chosen.push_back(ordinary[std::size_t(k) * ordinary.size() / 11]);
    }
    for (const ArchiveLanguage& language : kArchiveLanguages) {
        std::vector<std::pair<std::string, std::string>> index; // part number, PDF line
        std::vector<std::pair<std::string, QByteArray>> pdfs;
        for (std::size_t c = 0; c < chosen.size(); ++c) {
            const Series& s = cat.series[std::size_t(chosen[c])];
            const std::string main = s.code + "_" + language.suffix;
            const std::string extra = s.code + "_acc_" + language.suffix;
            // Every other series has a second chapter; the blank after ";" is as delivered.
            const std::string line = c % 2 == 1 ? main + "; " + extra : main;
            std::vector<int> members(s.articles.begin(),
                                     s.articles.begin() +
                                         std::ptrdiff_t(std::min<std::size_t>(15, s.articles.size())));
            // Only the default article's series gets the default article appended when it is not
            // among its first 15 articles.
            const int standard = cat.find(builddata::kDefaultArticlePartNo);
            if (s.role == BuildRole::DefaultArticle &&
                std::find(members.begin(), members.end(), standard) == members.end()) {
                members.push_back(standard);
            }
            QStringList contents;
            for (int member : members) {
                const Article& a = cat.articles[std::size_t(member)];
                index.emplace_back(a.partNo, line);
                contents << QStringLiteral("%1  %2").arg(q(a.partNo), q(a.typeCode));
            }
            const QString title = QStringLiteral("%1 %2").arg(
                QString::fromUtf8(term(s.noun, language.productLanguage)), q(s.code));
            pdfs.emplace_back(main + ".pdf", pdf(title, contents));
            // The second chapter's PDF repeats only the first three content lines under an
            // accessories heading.
            if (c % 2 == 1) {
                pdfs.emplace_back(extra + ".pdf",
                                  pdf(title + QStringLiteral(" – ") +
                                          QString::fromUtf8(term(TAccessories, language.productLanguage)),
                                      contents.mid(0, 3)));
            }
        }
        // Pairs sort by part number, then by line, so PARTNO_.TXT and PDF.TXT stay line-aligned
        // and in part-number order.
        std::sort(index.begin(), index.end());
        Strings partNos;
        Strings lines;
        for (const auto& [partNo, line] : index) {
            partNos.push_back(partNo);
            lines.push_back(line);
        }
        ZipWriter zip(QDir(dir).filePath(QStringLiteral("Catalog.%1.CAT").arg(QLatin1String(language.code))));
        zip.add("Version.txt", versionEntry());
        zip.add("PARTNO_.TXT", textEntry(partNos));
        zip.add("PDF.TXT", textEntry(lines));
        for (auto& [name, bytes] : pdfs) {
            zip.add(name, std::move(bytes));
        }
        zip.close();
    }
}

} // namespace

void writeArchives(const Catalogue& cat, const QString& dir)
{
    // Checked before any thread starts, so an unsupported libzip fails at once without creating
    // any archive.
    if (zip_encryption_method_supported(ZIP_EM_AES_256, 1) == 0) {
        throw std::runtime_error("this libzip cannot write AES-encrypted entries");
    }
    // Encrypting an entry costs a key derivation each, which dominates the run; the archives are
    // independent, so two threads share them.
    std::exception_ptr failure;
    // The worker writes datasheets, then catalogues; the calling thread writes pictures, then
    // operating instructions. The catalogue is only read by both.
    std::thread worker([&] {
        try {
            writeDatasheets(cat, dir);
            writeCatalogues(cat, dir);
        } catch (...) {
            // failure is read only after join, which orders this write before that read.
            failure = std::current_exception();
        }
    });
    try {
        writePictures(cat, dir);
        writeOperatingInstructions(cat, dir);
    } catch (...) {
        // A joinable std::thread being destroyed would end the program, so the worker is joined
        // before the main thread's exception is rethrown; a worker error is then dropped in favour
        // of that exception.
        worker.join();
        throw;
    }
    worker.join();
    if (failure) {
        std::rethrow_exception(failure);
    }
}

} // namespace kx::catgen
