/*
 * Holds the export choices in an ExportOptions value, loads them from a SettingsStore and saves
 * them back key by key, and supplies the fixed list of link languages and the naming of
 * worksheets. readExportOptions starts from a default-constructed value, so any column order it
 * rejects leaves the identity order. It ticks a column only when both the store and the caller's
 * enabled flags allow it, and writeExportOptions writes back the same keys. chosenColumns and
 * chosenLinks turn the flag arrays into index lists for the exporters. worksheetName builds a
 * sheet name from a list's name and entry count, and distinctWorksheetName adds a numbered suffix
 * when that name is already taken.
 */
#include "partslist/exportoptions.h"

#include "base/settingsstore.h"

#include <algorithm>
#include <numeric>

namespace kx {

ExportOptions::ExportOptions()
{
    // Position p starts out showing export column p, so a store with no valid order still yields
    // the natural order.
    std::iota(order.begin(), order.end(), 0);
    for (int i = 0; i < ColumnCount; ++i) {
        // Ticks start from each column setting's declared default, indexed by position, which
        // equals the column while order is still the identity.
        ticked[size_t(i)] = settings::exportColumn(i).defaultValue;
    }
}

// Walks positions, not columns, so the result follows the check list: with order {2, 0, 1} and
// ticked {true, false, true} it returns {2, 1}.
std::vector<int> ExportOptions::chosenColumns() const
{
    std::vector<int> columns;
    for (int p = 0; p < ColumnCount; ++p) {
        if (ticked[size_t(p)]) {
            columns.push_back(order[size_t(p)]);
        }
    }
    return columns;
}

// The index of each set flag is itself the link kind, so kinds come out ascending and without
// duplicates.
std::vector<int> ExportOptions::chosenLinks() const
{
    std::vector<int> kinds;
    for (int k = 0; k < LinkCount; ++k) {
        if (links[size_t(k)]) {
            kinds.push_back(k);
        }
    }
    return kinds;
}

ExportOptions readExportOptions(const SettingsStore& store,
                                const std::array<bool, ExportOptions::ColumnCount>& enabled)
{
    ExportOptions o;
    o.photo = store.read(settings::ExpPhoto);
    o.smallPicture = store.read(settings::ExpDrw);
    o.symbol = store.read(settings::ExpSym);
    o.asLinks = store.read(settings::AsLinks);
    o.typeLink = store.read(settings::TypeLink);
    o.qrLinks = store.read(settings::QrCode);
    o.qrType = store.read(settings::QrCodeType);
    o.qrPartNo = store.read(settings::QrCodePartNo);
    o.multiLine = store.read(settings::MultiLine);
    o.datasheet = store.read(settings::QuickData);
    o.datasheetCell = store.read(settings::QuickDataSingleCell);
    o.tableHeader = store.read(settings::WithTableHeader);
    o.basketLink = store.read(settings::BasketLink);
    o.lineNumbers = store.read(settings::WithLineNumbers);
    o.colourCodes = store.read(settings::ColourCodes);
    // Language slots are numbered from 1 in the settings keys but stored from 0 in the arrays.
    for (int n = 1; n <= ExportOptions::LanguageCount; ++n) {
        o.extraLanguage[size_t(n - 1)] = store.read(settings::addLinkLanguage(n));
        // A stored index outside the language table, say 30 with 24 entries, is replaced by that
        // slot's default, so later lookups into linkLanguages stay in range.
        const int index = store.read(settings::addLinkLanguageItemIndex(n));
        o.extraLanguageIndex[size_t(n - 1)] = index >= 0 && index < int(linkLanguages().size())
                                                  ? index
                                                  : settings::addLinkLanguageItemIndex(n).defaultValue;
    }
    // The order is collected in a scratch array and copied in only after every position passes, so
    // a bad value midway cannot leave a half-replaced order.
    std::array<int, ExportOptions::ColumnCount> order{};
    std::array<bool, ExportOptions::ColumnCount> seen{};
    bool permutation = true;
    for (int p = 0; p < ExportOptions::ColumnCount; ++p) {
        const int column = store.read(settings::exportSortPosition(p));
        // An out-of-range or repeated column ends the check: a stored order {0, 2, 2, ...} fails
        // at the second 2, and the default order stays.
        if (column < 0 || column >= ExportOptions::ColumnCount || seen[size_t(column)]) {
            permutation = false;
            break;
        }
        seen[size_t(column)] = true;
        order[size_t(p)] = column;
    }
    if (permutation) {
        o.order = order;
    }
    for (int p = 0; p < ExportOptions::ColumnCount; ++p) {
        // enabled is indexed by the column shown at position p, not by p itself, because which
        // column sits at a position depends on the order just read.
        o.ticked[size_t(p)] = store.read(settings::exportColumn(p)) && enabled[size_t(o.order[size_t(p)])];
    }
    for (int k = 0; k < ExportOptions::LinkCount; ++k) {
        o.links[size_t(k)] = store.read(settings::exportLink(k));
    }
    return o;
}

// Writes the same keys that readExportOptions reads; placement and selectedOnly are not among
// them.
void writeExportOptions(SettingsStore& store, const ExportOptions& o)
{
    store.write(settings::ExpPhoto, o.photo);
    store.write(settings::ExpDrw, o.smallPicture);
    store.write(settings::ExpSym, o.symbol);
    store.write(settings::AsLinks, o.asLinks);
    store.write(settings::TypeLink, o.typeLink);
    store.write(settings::QrCode, o.qrLinks);
    store.write(settings::QrCodeType, o.qrType);
    store.write(settings::QrCodePartNo, o.qrPartNo);
    store.write(settings::MultiLine, o.multiLine);
    store.write(settings::QuickData, o.datasheet);
    store.write(settings::QuickDataSingleCell, o.datasheetCell);
    store.write(settings::WithTableHeader, o.tableHeader);
    store.write(settings::BasketLink, o.basketLink);
    store.write(settings::WithLineNumbers, o.lineNumbers);
    store.write(settings::ColourCodes, o.colourCodes);
    for (int n = 1; n <= ExportOptions::LanguageCount; ++n) {
        store.write(settings::addLinkLanguage(n), o.extraLanguage[size_t(n - 1)]);
        store.write(settings::addLinkLanguageItemIndex(n), o.extraLanguageIndex[size_t(n - 1)]);
    }
    for (int p = 0; p < ExportOptions::ColumnCount; ++p) {
        store.write(settings::exportColumn(p), o.ticked[size_t(p)]);
        // Order is saved per position, so reading it back rebuilds the same check-list
        // arrangement.
        store.write(settings::exportSortPosition(p), o.order[size_t(p)]);
    }
    for (int k = 0; k < ExportOptions::LinkCount; ++k) {
        store.write(settings::exportLink(k), o.links[size_t(k)]);
    }
}

const std::array<LinkLanguage, 24>& linkLanguages()
{
    // The table is built once, on the first call, and the same array is returned afterwards.
    static const std::array<LinkLanguage, 24> languages = [] {
        const char* const table[24][2] = {
            {"BG – българин", "bg/bg"},    {"CS – Ceština", "cz/cs"},     {"DE – Deutsch", "de/de"},
            {"EN – English GB", "gb/en"},  {"EN – English US", "us/en"},  {"ES – Español", "es/es"},
            {"FR – Français", "fr/fr"},    {"HR – Hrvatski", "hr/hr"},    {"HU – Magyar", "hu/hu"},
            {"IT – Italiano", "it/it"},    {"JP – 日本語", "jp/ja"},      {"KO – 한국어", "kr/ko"},
            {"LT – Lietuviškai", "lt/lt"}, {"LV – Latviešu", "lv/lv"},    {"NL – Nederlands", "nl/nl"},
            {"PL – Polski", "pl/pl"},      {"PT – Português", "pt/pt"},   {"RO – Românã", "ro/ro"},
            {"RU – Русский", "ru/ru"},     {"SK – Slovensky", "sk/sk"},   {"SL – Slovenščina", "si/sl"},
            {"TR – Türkçe", "tr/tr"},      {"ZH – 简体中文 CN", "cn/zh"}, {"ZH – 繁體中文 TW", "tw/zh"}};
        std::array<LinkLanguage, 24> result;
        for (size_t i = 0; i < result.size(); ++i) {
            // The names hold non-ASCII text and are read as UTF-8, while the country paths are
            // plain ASCII and are read as Latin-1.
            result[i] = {QString::fromUtf8(table[i][0]) + u'\t', QString::fromLatin1(table[i][1])};
        }
        return result;
    }();
    return languages;
}

// Swaps the two slash-separated parts around an underscore, so "gb/en" gives "en_gb"; a path
// without a slash, such as "abc", gives "_abc".
QString shopLocaleForCountryPath(const QString& countryPath)
{
    const QString country = countryPath.section(u'/', 0, 0);
    const QString language = countryPath.section(u'/', 1, 1);
    return language + u'_' + country;
}

namespace {
// The cut applied to the list's own name before the entry count is appended.
constexpr int kNameLength = 23;
// A spreadsheet program refuses longer sheet names.
constexpr int kSheetNameLimit = 31;

QString cleanedName(const QString& name)
{
    static const QString removed = QStringLiteral("\\/:*?\"<>|&#$[]");
    QString clean;
    clean.reserve(name.size());
    for (const QChar c : name) {
        // Control characters cannot be typed into a sheet name either.
        if (!removed.contains(c) && c.unicode() >= 0x20) {
            clean += c;
        }
    }
    // Apostrophes are stripped only at the ends, after the other characters are removed, so "'a|'"
    // loses its '|' and then both apostrophes, giving "a".
    while (clean.startsWith(u'\'')) {
        clean.remove(0, 1);
    }
    while (clean.endsWith(u'\'')) {
        clean.chop(1);
    }
    return clean;
}
} // namespace

QString worksheetName(const QString& listName, int entries, const QString& partsListLabel, int tabNumber)
{
    QString name = cleanedName(listName);
    // trimmed makes a name of spaces alone count as empty too, although spaces are otherwise kept
    // in the name.
    if (name.trimmed().isEmpty()) {
        name = cleanedName(partsListLabel + u' ' + QString::number(tabNumber));
    }
    const QString count = QStringLiteral(" (%1)").arg(entries);
    // The name is cut so that name plus count never exceeds the limit: 150 entries give " (150)",
    // six characters, so min(23, 25) keeps 23; a thirteen-character count such as " (1234567890)"
    // cuts the name to 18.
    return name.left(std::min<qsizetype>(kNameLength, kSheetNameLimit - count.size())) + count;
}

QString distinctWorksheetName(const QString& name, const QStringList& used)
{
    const auto taken = [&used](const QString& candidate) {
        return std::any_of(used.begin(), used.end(), [&candidate](const QString& u) {
            return u.compare(candidate, Qt::CaseInsensitive) == 0;
        });
    };
    // Case is ignored because two sheet names that differ only in case clash as well.
    if (!taken(name)) {
        return name;
    }
    // Tries " ~2", " ~3" and so on, first cutting a 29-character name to 28 so that name plus "
    // ~2" stays within 31; since used is finite, some number is always free.
    for (int n = 2;; ++n) {
        const QString suffix = QStringLiteral(" ~%1").arg(n);
        const QString candidate = name.left(kSheetNameLimit - suffix.size()) + suffix;
        if (!taken(candidate)) {
            return candidate;
        }
    }
}

} // namespace kx
