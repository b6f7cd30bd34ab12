/*
 * Writes parts lists into a spreadsheet workbook using libxlsxwriter, with QR codes drawn through
 * libqrencode. WorkbookExport::write drops empty lists, settles the options with effectiveOptions
 * and gives each list a sheet, or one shared sheet when lists are placed together. For each sheet,
 * planColumns fixes the column order once and a SheetWriter writes every cell, caching formats.
 * DatasheetTable collects each entry's quick-data pairs first, when either datasheet option is on.
 * Every entry reports progress through m_progress, which can stop the export, and the finished
 * workbook replaces the target only after it has closed without error.
 */
#include "partslist/workbookexport.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QTemporaryFile>
#include <algorithm>
#include <cstdio>
#include <memory>
#include <optional>
#include <qrencode.h>
#include <xlsxwriter.h>

namespace kx {

// Draws text as a black-on-white greyscale QR code with 3-pixel modules and a 2-module white
// margin; empty text gives a null image.
QImage qrCodePicture(const QString& text)
{
    if (text.isEmpty()) {
        return {};
    }
    const QByteArray bytes = text.toUtf8();
    // Version 0 lets the library choose the smallest symbol that fits; QR_ECLEVEL_L is its lowest
    // error-correction level, which leaves the most room for data.
    QRcode* code = QRcode_encodeData(
        int(bytes.size()), reinterpret_cast<const unsigned char*>(bytes.constData()), 0, QR_ECLEVEL_L);
    if (!code) {
        // Longer than the largest QR code holds: the cell stays empty.
        return {};
    }
    constexpr int kModule = 3;
    constexpr int kQuiet = 2;
    // A symbol 21 modules wide gives (21 + 2 * 2) * 3 = 75 pixels per side.
    const int side = (code->width + 2 * kQuiet) * kModule;
    QImage image(side, side, QImage::Format_Grayscale8);
    image.fill(Qt::white);
    for (int y = 0; y < code->width; ++y) {
        for (int x = 0; x < code->width; ++x) {
            // The lowest bit of each module byte marks a dark module; each one fills a 3 x 3 block
            // offset by the margin.
            if (code->data[y * code->width + x] & 1) {
                for (int dy = 0; dy < kModule; ++dy) {
                    uchar* line = image.scanLine((y + kQuiet) * kModule + dy);
                    std::fill_n(line + (x + kQuiet) * kModule, kModule, uchar(0));
                }
            }
        }
    }
    QRcode_free(code);
    return image;
}

namespace {

// The spreadsheet program keeps cell texts up to this length and addresses up to this one.
constexpr int kMaxCellText = 32767;
constexpr int kMaxUrl = 2079;
// Row heights are in points: the default row, rows holding pictures, and the step added per chosen
// column in multi-line mode.
constexpr double kDefaultRowHeight = 15;
constexpr double kPictureRowHeight = 44;
constexpr double kMultiLineStep = 19;
// Photos and small pictures are scaled to this height; symbols and QR codes keep their own size.
constexpr double kPictureHeightPoints = 40;
// Widths in characters: the multi-line column, and the cap on any width fitted to the contents.
constexpr int kMultiLineWidth = 25;
constexpr int kMaxFittedWidth = 80;

// Kinds of export column; each one fills its cells differently in write().
enum class Col
{
    Colour,
    LineNo,
    Photo,
    Small,
    Symbol,
    Value,
    MultiLine,
    QrType,
    QrPartNo,
    DatasheetCell,
    Link,
    ListName,
    Attribute
};

struct Column
{
    Col kind;
    int index = 0;     // export column, link kind or attribute number
    int language = -1; // extra link language (index into linkLanguages()), -1 the current one
    QString heading;
    double width = -1; // characters; -1 fits the contents, 0 the QR width
    // Longest line written so far, header included, in characters; it drives the width of fitted
    // columns.
    int fitted = 0;
};

// Link kinds that get one extra column per chosen extra language; every other kind gets only the
// current-language column.
bool languageKind(int kind)
{
    return kind == 0 || kind == 1 || kind == 2 || kind == 3 || kind == 8 || kind == 11;
}

// Swaps the outer bytes of a 0x00BBGGRR colour to 0x00RRGGBB, so 0x123456 becomes 0x563412.
quint32 rgbOf(quint32 bgr)
{
    return ((bgr & 0xFF) << 16) | (bgr & 0xFF00) | ((bgr >> 16) & 0xFF);
}

// Export column that is always written as text, even when it looks like a number.
constexpr int kDeliveryTimeColumn = 8;

// Digits without a leading zero, few enough to stay exact as a number.
bool plainNumber(const QString& text)
{
    // "0" passes, but "007" and anything over 15 digits fail; up to 15 decimal digits survive the
    // conversion to a double unchanged.
    if (text.isEmpty() || text.size() > 15 || (text.size() > 1 && text.front() == u'0')) {
        return false;
    }
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

// Maps export columns 9 and 10 to 1 and 2, and 13 to 19 to 3 to 9; every other column gives 0,
// meaning it is never hidden.
int addInfoOfColumn(int column)
{
    if (column == 9 || column == 10) {
        return column - 8;
    }
    if (column >= 13 && column <= 19) {
        return column - 10;
    }
    return 0;
}

QByteArray cellBytes(const QString& text)
{
    // Truncates in UTF-16 units before encoding, so a long cell holds no more than the
    // spreadsheet's text limit.
    return text.left(kMaxCellText).toUtf8();
}

// Width in characters of the widest line; empty text counts as one empty line and gives 0.
int longestLine(const QString& text)
{
    int longest = 0;
    for (const QStringView line : QStringView(text).split(u'\n')) {
        longest = std::max(longest, int(line.size()));
    }
    return longest;
}

// The sheet being written, with the formats it needs.
class SheetWriter
{
public:
    SheetWriter(lxw_workbook* book, lxw_worksheet* sheet) : m_book(book), m_sheet(sheet)
    {
        // Two plain formats shared by every cell without a colour or link: top-aligned, and
        // top-aligned with wrapping.
        m_top = workbook_add_format(book);
        format_set_align(m_top, LXW_ALIGN_VERTICAL_TOP);
        m_wrap = workbook_add_format(book);
        format_set_align(m_wrap, LXW_ALIGN_VERTICAL_TOP);
        format_set_text_wrap(m_wrap);
    }

    lxw_worksheet* sheet() const { return m_sheet; }
    lxw_format* top() const { return m_top; }
    lxw_format* wrap() const { return m_wrap; }

    // The format of a value cell: top-aligned, with a background when colour codes are on,
    // wrapped for multi-line text, blue and underlined for links.
    lxw_format* format(std::optional<quint32> rgb, bool wrap, bool link)
    {
        const quint32 colour = rgb.value_or(0);
        // The colour takes the low 24 bits, bit 24 marks that a colour is present at all (so black
        // differs from no colour), bit 32 is wrapping and bit 33 is the link style; each
        // combination creates one format per workbook.
        const quint64 key =
            (rgb ? (quint64(colour) | (1ULL << 24)) : 0) | (wrap ? 1ULL << 32 : 0) | (link ? 1ULL << 33 : 0);
        if (lxw_format* known = m_formats.value(key)) {
            return known;
        }
        lxw_format* f = workbook_add_format(m_book);
        format_set_align(f, LXW_ALIGN_VERTICAL_TOP);
        if (wrap) {
            format_set_text_wrap(f);
        }
        if (rgb) {
            // 0 means "no colour" to the writer; black has its own value.
            format_set_bg_color(f, colour == 0 ? lxw_color_t(LXW_COLOR_BLACK) : lxw_color_t(colour));
            format_set_pattern(f, LXW_PATTERN_SOLID);
        }
        if (link) {
            format_set_underline(f, LXW_UNDERLINE_SINGLE);
            format_set_font_color(f, 0x0563C1);
        }
        m_formats.insert(key, f);
        return f;
    }

    // Grey 20-point title format for list-name rows, made on first use.
    lxw_format* title()
    {
        if (!m_title) {
            m_title = workbook_add_format(m_book);
            format_set_bg_color(m_title, 0x808080);
            format_set_pattern(m_title, LXW_PATTERN_SOLID);
            format_set_font_color(m_title, 0xFFFFFF);
            format_set_font_size(m_title, 20);
            format_set_align(m_title, LXW_ALIGN_VERTICAL_TOP);
        }
        return m_title;
    }

    void text(int row, Column& column, int col, const QString& text, lxw_format* format)
    {
        // An empty cell is written as a blank only when its format carries something visible, such
        // as a colour or link style; with a plain format nothing is written.
        if (text.isEmpty()) {
            if (format != m_top && format != m_wrap) {
                worksheet_write_blank(m_sheet, lxw_row_t(row), lxw_col_t(col), format);
            }
            return;
        }
        worksheet_write_string(m_sheet, lxw_row_t(row), lxw_col_t(col), cellBytes(text).constData(), format);
        column.fitted = std::max(column.fitted, longestLine(text));
    }

    void link(int row, Column& column, int col, const QString& url, const QString& shown, lxw_format* plain,
              lxw_format* linked)
    {
        // Only http, https, ftp and mailto addresses within the length limit become links, and
        // only while the sheet is below libxlsxwriter's per-sheet link count.
        const bool usable =
            !url.isEmpty() && url.size() <= kMaxUrl && m_urls < LXW_MAX_NUMBER_URLS &&
            (url.startsWith(QLatin1String("http://")) || url.startsWith(QLatin1String("https://")) ||
             url.startsWith(QLatin1String("ftp://")) || url.startsWith(QLatin1String("mailto:")));
        if (usable) {
            const QByteArray address = url.toUtf8();
            // With no caption the address itself is shown.
            const QByteArray text = cellBytes(shown.isEmpty() ? url : shown);
            if (worksheet_write_url_opt(m_sheet, lxw_row_t(row), lxw_col_t(col), address.constData(), linked,
                                        text.constData(), nullptr) == LXW_NO_ERROR) {
                ++m_urls;
                column.fitted = std::max(column.fitted, longestLine(shown.isEmpty() ? url : shown));
                return;
            }
        }
        // An address the format cannot hold still shows what it would have led to.
        this->text(row, column, col, shown, plain);
    }

    // Inserts a picture at the cell (1 pixel in from its left and top); heightPoints 0 keeps
    // the picture's own size. Returns the picture's width in pixels as placed, 0 for none.
    double picture(int row, int col, const QImage& image, double heightPoints)
    {
        // Returns 0 for a null image or one that cannot be encoded or inserted, so callers that
        // grow the row height from the result leave it unchanged.
        if (image.isNull() || image.height() <= 0) {
            return 0;
        }
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        if (!image.save(&buffer, "PNG")) {
            return 0;
        }
        lxw_image_options options{};
        options.x_offset = 1;
        options.y_offset = 1;
        double scale = 1;
        if (heightPoints > 0) {
            // 96 pixels to the inch, 72 points.
            scale = heightPoints * 96.0 / 72.0 / image.height();
        }
        options.x_scale = scale;
        options.y_scale = scale;
        if (worksheet_insert_image_buffer_opt(m_sheet, lxw_row_t(row), lxw_col_t(col),
                                              reinterpret_cast<const unsigned char*>(png.constData()),
                                              size_t(png.size()), &options) != LXW_NO_ERROR) {
            return 0;
        }
        return image.width() * scale;
    }

private:
    lxw_workbook* m_book;
    lxw_worksheet* m_sheet;
    lxw_format* m_top = nullptr;
    lxw_format* m_wrap = nullptr;
    lxw_format* m_title = nullptr;
    QHash<quint64, lxw_format*> m_formats;
    int m_urls = 0;
};

// Lays out the columns from left to right: colour code, line number, the three picture kinds, the
// value columns (or one multi-line column), the two QR columns, the datasheet cell, the links, the
// list name and then one column per datasheet attribute. Widths follow Column::width: picture
// columns get fixed widths unless pictures are exported as links.
std::vector<Column> planColumns(const ExportOptions& o, const ExportCaptions& c,
                                const QStringList& attributes)
{
    std::vector<Column> plan;
    if (o.colourCodes) {
        plan.push_back({Col::Colour, 0, -1, QString(), 1});
    }
    if (o.lineNumbers) {
        plan.push_back({Col::LineNo, 0, -1, QString(), -1});
    }
    if (o.photo) {
        plan.push_back({Col::Photo, 0, -1, c.photo, o.asLinks ? -1.0 : 16.0});
    }
    if (o.smallPicture) {
        plan.push_back({Col::Small, 0, -1, c.smallPicture, o.asLinks ? -1.0 : 10.0});
    }
    if (o.symbol) {
        plan.push_back({Col::Symbol, 0, -1, c.symbol, o.asLinks ? -1.0 : 18.0});
    }
    const std::vector<int> chosen = o.chosenColumns();
    if (o.multiLine) {
        // With no chosen columns there is no multi-line column at all; its heading stacks the
        // column captions one per line.
        if (!chosen.empty()) {
            QStringList headings;
            for (const int column : chosen) {
                headings << c.columns[size_t(column)];
            }
            plan.push_back({Col::MultiLine, 0, -1, headings.join(u'\n'), kMultiLineWidth});
        }
    } else {
        for (const int column : chosen) {
            plan.push_back({Col::Value, column, -1, c.columns[size_t(column)], -1});
        }
    }
    if (o.qrType) {
        plan.push_back({Col::QrType, 0, -1, c.typeColumn, 0});
    }
    if (o.qrPartNo) {
        plan.push_back({Col::QrPartNo, 0, -1, c.partNoColumn, 0});
    }
    if (o.datasheetCell) {
        plan.push_back({Col::DatasheetCell, 0, -1, c.datasheet, -1});
    }
    // Each chosen link kind gets a column for the current language, followed by one column per
    // enabled extra language; QR links use the QR width.
    for (const int kind : o.chosenLinks()) {
        const QString caption = c.links[size_t(kind)];
        plan.push_back({Col::Link, kind, -1, caption + QStringLiteral(" [") + c.currentLanguage + u']',
                        o.qrLinks ? 0.0 : -1.0});
        if (!languageKind(kind)) {
            continue;
        }
        for (int n = 0; n < ExportOptions::LanguageCount; ++n) {
            if (!o.extraLanguage[size_t(n)]) {
                continue;
            }
            const int language = o.extraLanguageIndex[size_t(n)];
            plan.push_back({Col::Link, kind, language,
                            caption + QStringLiteral(" [") + linkLanguages()[size_t(language)].entry + u']',
                            o.qrLinks ? 0.0 : -1.0});
        }
    }
    // The list-name column exists only when lists are placed together by column, so that each row
    // shows which list it came from.
    if (o.placement == ExportOptions::Placement::Column) {
        plan.push_back({Col::ListName, 0, -1, QStringLiteral("Name"), -1});
    }
    for (int a = 0; a < attributes.size(); ++a) {
        plan.push_back({Col::Attribute, a, -1, attributes.at(a), -1});
    }
    return plan;
}

} // namespace

// Maps four row colours to stronger colours for the colour-code column; any other colour is used
// as it is.
quint32 strongColourCode(quint32 rowColour)
{
    switch (rowColour) {
    case 0x00FCF8F2:
        return 0x00DC9100;
    case 0x00F0F7FF:
        return 0x000096FF;
    case 0x00F7FFF0:
        return 0x003C9600;
    case 0x00F3EBFF:
        return 0x001900D0;
    default:
        return rowColour;
    }
}

void DatasheetTable::add(int entry, const QList<QuickDataPair>& pairs)
{
    // Entries at MaxEntries and beyond are ignored, and rows up to the entry are created empty as
    // needed.
    if (entry < 0 || entry >= MaxEntries) {
        return;
    }
    if (m_values.size() <= size_t(entry)) {
        m_values.resize(size_t(entry) + 1);
        m_pairs.resize(size_t(entry) + 1);
    }
    // The raw pairs are kept as given, empty ones included; only the name/value grid skips them.
    m_pairs[size_t(entry)] = pairs;
    for (const QuickDataPair& pair : pairs) {
        if (pair.name.isEmpty() || pair.value.isEmpty()) {
            continue;
        }
        // A name keeps the index it got when first seen, across all entries, and that index is its
        // attribute column. New names beyond MaxNames are dropped, and a repeated name within one
        // entry keeps the last value.
        qsizetype n = m_names.indexOf(pair.name);
        if (n < 0) {
            if (m_names.size() >= MaxNames) {
                continue;
            }
            m_names << pair.name;
            n = m_names.size() - 1;
        }
        std::vector<QString>& row = m_values[size_t(entry)];
        if (row.size() <= size_t(n)) {
            row.resize(size_t(n) + 1);
        }
        row[size_t(n)] = pair.value;
    }
}

QString DatasheetTable::value(int entry, int name) const
{
    // Any entry or name outside the grid, including a name the entry never had, reads as an empty
    // string.
    if (entry < 0 || size_t(entry) >= m_values.size() || name < 0 ||
        size_t(name) >= m_values[size_t(entry)].size()) {
        return {};
    }
    return m_values[size_t(entry)][size_t(name)];
}

QList<QuickDataPair> DatasheetTable::pairs(int entry) const
{
    if (entry < 0 || size_t(entry) >= m_pairs.size()) {
        return {};
    }
    return m_pairs[size_t(entry)];
}

WorkbookExport::WorkbookExport(const ExportOptions& options, ExportSource& source)
    : m_options(options), m_source(source)
{}

ExportOptions WorkbookExport::effectiveOptions(ExportOptions options, int listCount)
{
    // A single list always gets its own sheet.
    if (listCount < 2) {
        options.placement = ExportOptions::Placement::Separate;
    }
    // Attribute columns come from one list's datasheet names, and a shared sheet is planned once
    // from its first list, so they are only offered with separate sheets.
    if (options.placement != ExportOptions::Placement::Separate) {
        options.datasheet = false;
    }
    return options;
}

WorkbookResult WorkbookExport::write(const QString& path, const std::vector<WorkbookList>& allLists)
{
    WorkbookResult result;
    std::vector<WorkbookList> lists;
    // A list with a null entries pointer is dropped along with empty ones.
    for (const WorkbookList& list : allLists) {
        // Empty lists give no sheet.
        if (list.entries && !list.entries->empty()) {
            lists.push_back(list);
        }
    }
    if (lists.empty()) {
        result.error = QStringLiteral("The chosen parts lists are empty: there is nothing to export.");
        return result;
    }
    const ExportOptions o = effectiveOptions(m_options, int(lists.size()));
    const bool allInOne = o.placement != ExportOptions::Placement::Separate;
    const ExportCaptions captions = m_source.captions();

    // The workbook is written beside the target under a name of its own and only then takes
    // the target's place, so that a failed or stopped export leaves no half-written file.
    const QFileInfo target(path);
    // The temporary name sits in the target's own folder, so the later rename stays on the same
    // file system.
    QTemporaryFile temporary(
        target.absoluteDir().filePath(QStringLiteral(".%1.XXXXXX").arg(target.fileName())));
    if (!temporary.open()) {
        result.error = QStringLiteral("Cannot write \"%1\": %2")
                           .arg(QDir::toNativeSeparators(path), temporary.errorString());
        return result;
    }
    // The handle is closed so libxlsxwriter can create the file by name; the QTemporaryFile object
    // still owns the name and removes it when it goes out of scope.
    temporary.close();
    const QByteArray temporaryName = QFile::encodeName(temporary.fileName());

    lxw_workbook* book = workbook_new(temporaryName.constData());
    if (!book) {
        result.error = QStringLiteral("Cannot write \"%1\".").arg(QDir::toNativeSeparators(path));
        return result;
    }

    // The datasheet pass counts each entry a second time: for example, two lists of 10 entries
    // with datasheets give a total of 40 steps.
    int total = 0;
    for (const WorkbookList& list : lists) {
        total += int(list.entries->size()) * ((o.datasheet || o.datasheetCell) ? 2 : 1);
    }
    int done = 0;
    // A false return from the progress callback stops the export.
    const auto step = [&]() {
        ++done;
        return !m_progress || m_progress(done, total);
    };

    // Each sheet keeps its writer (and formats) until the workbook is closed.
    std::vector<std::unique_ptr<SheetWriter>> writers;
    SheetWriter* shared = nullptr;
    std::vector<Column> sharedPlan;
    int row = 0;
    bool cancelled = false;

    for (const WorkbookList& list : lists) {
        const std::vector<PartsListEntry>& entries = *list.entries;
        DatasheetTable datasheet;
        if (o.datasheet || o.datasheetCell) {
            for (int e = 0; e < int(entries.size()); ++e) {
                // Entries beyond the table's limit still count a step, so that the progress total
                // holds.
                if (e < DatasheetTable::MaxEntries) {
                    datasheet.add(e, m_source.quickData(entries[size_t(e)]));
                }
                if (!step()) {
                    cancelled = true;
                    break;
                }
            }
        }
        if (cancelled) {
            break;
        }

        // On a shared sheet only the first list creates the writer and plan; later lists continue
        // on the same sheet at the current row.
        SheetWriter* writer = allInOne ? shared : nullptr;
        std::vector<Column> localPlan;
        std::vector<Column>* plan = &localPlan;
        if (allInOne) {
            plan = &sharedPlan;
        }
        if (!writer) {
            QString name;
            if (allInOne) {
                name = QStringLiteral("Kestrix");
            } else {
                // Sheet names are made distinct against those already created in this workbook.
                name = distinctWorksheetName(
                    worksheetName(list.name, int(entries.size()), captions.partsListLabel, list.tabNumber),
                    result.sheets);
            }
            lxw_worksheet* sheet = workbook_add_worksheet(book, name.toUtf8().constData());
            if (!sheet) {
                result.error = QStringLiteral("The sheet \"%1\" could not be made.").arg(name);
                // The workbook is closed before its file is removed, and the error is returned.
                workbook_close(book);
                QFile::remove(temporary.fileName());
                return result;
            }
            result.sheets << name;
            auto made = std::make_unique<SheetWriter>(book, sheet);
            writer = made.get();
            *plan = planColumns(o, captions, o.datasheet ? datasheet.names() : QStringList());
            // Row 0 holds the headings; in multi-line mode they wrap like the cells below them.
            for (int c = 0; c < int(plan->size()); ++c) {
                Column& column = (*plan)[size_t(c)];
                writer->text(0, column, c, column.heading, o.multiLine ? writer->wrap() : writer->top());
            }
            if (allInOne) {
                shared = writer;
            }
            writers.push_back(std::move(made));
            row = 1;
        }
        lxw_worksheet* sheet = writer->sheet();

        // For example, pictures placed as images with three chosen columns in multi-line mode give
        // 44 + 3 * 19 = 101 points, and the header row gets 101 - 19 = 82.
        double h = kDefaultRowHeight;
        if (o.anyPicture() && !o.asLinks) {
            h = kPictureRowHeight;
        }
        if (o.multiLine) {
            h += kMultiLineStep * double(o.chosenColumns().size());
        }
        if (o.multiLine) {
            worksheet_set_row(sheet, 0, std::max(kDefaultRowHeight, h - kMultiLineStep), writer->wrap());
        }

        // With row placement, each list starts with a 30-point title row showing its name in the
        // first column.
        if (o.placement == ExportOptions::Placement::Row && row < LXW_ROW_MAX) {
            worksheet_set_row(sheet, lxw_row_t(row), 30, writer->title());
            Column dummy{Col::ListName};
            writer->text(row, dummy, 0, list.name, writer->title());
            ++row;
        }

        const std::vector<int> chosen = o.chosenColumns();
        for (int e = 0; e < int(entries.size()); ++e) {
            // Rows past the sheet's limit are counted as left out rather than written.
            if (row >= int(LXW_ROW_MAX)) {
                result.entriesLeftOut += int(entries.size()) - e;
                break;
            }
            const PartsListEntry& entry = entries[size_t(e)];
            const std::optional<quint32> colour =
                o.colourCodes ? std::optional<quint32>(rgbOf(entry.links.color)) : std::nullopt;
            // Formats for this entry's colour, or plain ones when colour codes are off.
            lxw_format* plain = writer->format(colour, false, false);
            lxw_format* linked = writer->format(colour, false, true);
            double rowHeight = h;
            const auto valueOf = [&](int column) {
                const int info = addInfoOfColumn(column);
                // From row kUncopyableRows on, columns with additional information that the source
                // does not allow to be copied are left empty.
                if (info > 0 && e >= kUncopyableRows && !m_source.addInfoCopyable(info)) {
                    return QString();
                }
                return entry.column(column);
            };
            for (int c = 0; c < int(plan->size()); ++c) {
                Column& column = (*plan)[size_t(c)];
                switch (column.kind) {
                case Col::Colour:
                    // The colour-code cell holds no value, only the stronger form of the entry's
                    // row colour.
                    worksheet_write_blank(
                        sheet, lxw_row_t(row), lxw_col_t(c),
                        writer->format(rgbOf(strongColourCode(entry.links.color)), false, false));
                    break;
                case Col::LineNo:
                    // Line numbers restart at 1 for each list, even on a shared sheet.
                    worksheet_write_number(sheet, lxw_row_t(row), lxw_col_t(c), e + 1, writer->top());
                    column.fitted = std::max(column.fitted, int(QString::number(e + 1).size()));
                    break;
                case Col::Photo:
                case Col::Small:
                case Col::Symbol: {
                    const ExportPicture which = column.kind == Col::Photo   ? ExportPicture::Photo
                                                : column.kind == Col::Small ? ExportPicture::SmallPicture
                                                                            : ExportPicture::Symbol;
                    if (o.asLinks) {
                        writer->text(row, column, c, m_source.pictureLink(which, entry, false),
                                     writer->top());
                    } else {
                        writer->picture(row, c, m_source.picture(which, entry),
                                        which == ExportPicture::Symbol ? 0 : kPictureHeightPoints);
                    }
                    break;
                }
                case Col::Value:
                    // With the type link on, export column 4 links to the product page and shows
                    // its own value; if the link is unusable, the value alone is written.
                    if (column.index == 4 && o.typeLink) {
                        writer->link(row, column, c, m_source.productPageLink(entry), valueOf(4), plain,
                                     linked);
                    } else if (column.index != kDeliveryTimeColumn && plainNumber(valueOf(column.index))) {
                        // A spreadsheet program reads such a value as a number, so that it adds up;
                        // the delivery time stays text even when it looks like one.
                        worksheet_write_number(sheet, lxw_row_t(row), lxw_col_t(c),
                                               valueOf(column.index).toDouble(), plain);
                        column.fitted = std::max(column.fitted, int(valueOf(column.index).size()));
                    } else {
                        writer->text(row, column, c, valueOf(column.index), plain);
                    }
                    break;
                case Col::MultiLine: {
                    QStringList values;
                    for (const int i : chosen) {
                        values << valueOf(i);
                    }
                    writer->text(row, column, c, values.join(u'\n'), writer->format(colour, true, false));
                    break;
                }
                case Col::QrType:
                case Col::QrPartNo: {
                    const QString text =
                        column.kind == Col::QrType ? entry.at(sub::Id1) : entry.at(sub::PartNo);
                    const double width = writer->picture(row, c, qrCodePicture(text), 0);
                    // Pixels are turned into points at 0.75; a 75-pixel QR code raises the row to
                    // at least 58.25 points.
                    rowHeight = std::max(rowHeight, width * 0.75 + 2);
                    break;
                }
                case Col::DatasheetCell: {
                    QStringList lines;
                    for (const QuickDataPair& pair : datasheet.pairs(e)) {
                        if (!pair.name.isEmpty() && !pair.value.isEmpty()) {
                            lines << pair.name + QStringLiteral(" : ") + pair.value;
                        }
                    }
                    writer->text(row, column, c, lines.join(u'\n'), writer->wrap());
                    break;
                }
                case Col::Link: {
                    const QString countryPath = column.language >= 0
                                                    ? linkLanguages()[size_t(column.language)].countryPath
                                                    : QString();
                    const QString url = m_source.link(column.index, entry, countryPath);
                    if (o.qrLinks) {
                        const double width = writer->picture(row, c, qrCodePicture(url), 0);
                        rowHeight = std::max(rowHeight, width * 0.75 + 2);
                    } else {
                        // The link is shown by its caption, plus the language for extra-language
                        // columns. A missing address gives no caption, so the cell stays blank.
                        QString shown = captions.linkTexts[size_t(column.index)];
                        if (column.language >= 0) {
                            shown +=
                                QStringLiteral(" [") + linkLanguages()[size_t(column.language)].entry + u']';
                        }
                        writer->link(row, column, c, url, url.isEmpty() ? QString() : shown, writer->top(),
                                     writer->format(std::nullopt, false, true));
                    }
                    break;
                }
                case Col::ListName:
                    writer->text(row, column, c, list.name, writer->top());
                    break;
                case Col::Attribute:
                    writer->text(row, column, c, datasheet.value(e, column.index), writer->top());
                    break;
                }
            }
            // Set after all the columns are written, because QR pictures may have raised rowHeight
            // above h.
            worksheet_set_row(sheet, lxw_row_t(row), rowHeight, writer->top());
            ++row;
            if (!step()) {
                cancelled = true;
                break;
            }
        }
        if (cancelled) {
            break;
        }

        // Column widths and the filter once the sheet's last list is in.
        const bool lastOnSheet = !allInOne || &list == &lists.back();
        if (lastOnSheet) {
            const double qrWidth = h / 5;
            for (int c = 0; c < int(plan->size()); ++c) {
                const Column& column = (*plan)[size_t(c)];
                double width = column.width;
                // QR columns get a fifth of the row height in characters, and never less than 12.
                if (width == 0) {
                    width = std::max(qrWidth, 12.0);
                } else if (width < 0) {
                    const int heading = column.kind == Col::Link || column.kind == Col::Value ||
                                                column.kind == Col::Attribute || column.kind == Col::ListName
                                            ? longestLine(column.heading)
                                            : 0;
                    // For example, a longest value of 10 and a heading of 25 give 27 characters;
                    // every fitted width lies between 4 and 80.
                    width = std::min(kMaxFittedWidth, std::max({column.fitted, heading, 2}) + 2);
                }
                worksheet_set_column(sheet, lxw_col_t(c), lxw_col_t(c), width, writer->top());
            }
            if (!plan->empty()) {
                // The filter spans the header and every row written, title rows included.
                worksheet_autofilter(sheet, 0, 0, lxw_row_t(std::max(row - 1, 0)),
                                     lxw_col_t(plan->size() - 1));
            }
        }
    }

    // The workbook is closed even when cancelled, so that libxlsxwriter frees it; only then is the
    // file removed.
    const lxw_error closed = workbook_close(book);
    if (cancelled) {
        QFile::remove(temporary.fileName());
        result.cancelled = true;
        return result;
    }
    if (closed != LXW_NO_ERROR) {
        QFile::remove(temporary.fileName());
        result.error = QStringLiteral("Cannot write \"%1\": %2")
                           .arg(QDir::toNativeSeparators(path), QString::fromUtf8(lxw_strerror(closed)));
        return result;
    }
    // The temporary file is created readable only by its owner; the finished workbook becomes
    // readable by group and others.
    QFile::setPermissions(temporary.fileName(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                    QFileDevice::ReadGroup | QFileDevice::ReadOther);
    // rename() replaces an existing file in one step.
    if (std::rename(temporaryName.constData(), QFile::encodeName(path).constData()) != 0) {
        QFile::remove(temporary.fileName());
        result.error = QStringLiteral("Cannot write \"%1\": the file cannot be replaced.")
                           .arg(QDir::toNativeSeparators(path));
        return result;
    }
    // QTemporaryFile would remove the name it made, which now is the workbook.
    temporary.setAutoRemove(false);
    result.written = true;
    return result;
}

} // namespace kx
