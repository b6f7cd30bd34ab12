/*
 * Exports a parts-list file to one of several text or byte formats, and appends lines pasted from
 * a table on standard input to a parts-list file. Both commands load the list through the readers
 * here. On a read error these write the message to the context's error stream and return false,
 * and the caller exits with CliBadInput. Export builds all of its bytes in memory and hands them
 * to writeOutput, which writes them to standard output or to the -o file. Import looks each table
 * line up in the session's product list, appends one entry per line, saves the file and prints how
 * many entries it added.
 */
#include "cli/partslistexchange.h"

#include "base/textrules.h"
#include "cli/clisession.h"
#include "partslist/exchangeformats.h"
#include "partslist/findproductrow.h"
#include "partslist/partslistbook.h"
#include "partslist/partslistmodel.h"
#include "partslist/tarvelimport.h"
#include "search/productlist.h"
#include "search/productlistextensions.h"

#include <QFileInfo>
#include <QSaveFile>

namespace kx {

namespace {

// The option names are used both to declare the options and to query the parser, so the two places
// always agree.
const QString kFormat = QStringLiteral("format");
const QString kList = QStringLiteral("list");
const QString kOutput = QStringLiteral("output");

// A pasted basket of 199 lines is a few kilobytes; anything near this is not one.
constexpr qint64 kMaxTableBytes = 16 * 1024 * 1024;

// Each accepted --format value with its help text. runPartsListExport has a branch for each name,
// and any known name that no earlier branch takes falls to the final schemix branch, so a new
// entry here needs its own branch there.
const struct
{
    const char* name;
    const char* description;
} kFormats[] = {
    {"csv", "shop CSV list (UTF-8 with mark)"},
    {"sap", "SAP project-system file (Windows-1252)"},
    {"sap-star", "SAP clipboard table with configuration lines"},
    {"sap-quick", "quick SAP clipboard list"},
    {"osp-quick", "quick order-portal clipboard list"},
    {"tarvel", "engineering-suite clipboard table"},
    {"schemix", "Schemix parts list (UTF-8 with mark)"},
};

// Joins the table's names with '|' in table order, for the --format help text, e.g.
// "csv|sap|sap-star|...".
QString formatNames()
{
    QStringList names;
    for (const auto& format : kFormats) {
        names << QLatin1String(format.name);
    }
    return names.join(u'|');
}

// The row an engineering-suite line names: a part number (leading zeros ignored), else a type code.
const ProductRow* findLineRow(const ProductList& list, const QString& partNo)
{
    QString text = partNo.trimmed();
    bool number = false;
    // Only checks that the whole trimmed text parses as a base-10 integer and discards the value.
    // So "00123" is looked up as article "123", while "ABC-1" goes straight to the type-code
    // search.
    text.toLongLong(&number, 10);
    if (number) {
        if (const ProductRow* row = list.findArticleNode(trimLeadingZeros(text))) {
            return row;
        }
    }
    // Reached for text that is not a number and for numbers with no article row, so a purely
    // numeric type code can still match here.
    return findProductRow(list, text);
}

} // namespace

// --format and --list take the values F and NAME, and --output also answers to -o. readListFile
// and writeOutput read --list and --output from any parser these options were added to.
QList<QCommandLineOption> partsListExchangeOptions()
{
    return {QCommandLineOption(kFormat, QStringLiteral("export: the format, one of ") + formatNames(),
                               QStringLiteral("F")),
            QCommandLineOption(kList, QStringLiteral("the list name a format shows (default: the file name)"),
                               QStringLiteral("NAME")),
            QCommandLineOption({kOutput, QStringLiteral("o")},
                               QStringLiteral("write to this file instead of the standard output"),
                               QStringLiteral("OUT"))};
}

bool readListFile(const QString& path, const QCommandLineParser& parser, CliContext& context,
                  const AddInfoLookup& lookup, PartsList& list)
{
    try {
        // Only the entries are kept; stored column widths are dropped here, unlike
        // readListWithWidths, which import uses before it saves back.
        list.entries = loadPartsListFile(path, lookup).entries;
    } catch (const PartsListReadError& e) {
        context.err << e.message() << "\n";
        return false;
    }
    list.name = parser.isSet(kList) ? parser.value(kList) : listNameFromFile(path);
    return true;
}

bool readExistingListFile(const QString& path, const AddInfoLookup& lookup, CliContext& context, PartsList& list)
{
    // A missing file is not an error: the list stays as the caller passed it, so the first import
    // creates the file.
    if (!QFileInfo::exists(path)) {
        return true;
    }
    return readListWithWidths(path, lookup, context, list);
}

bool readListWithWidths(const QString& path, const AddInfoLookup& lookup, CliContext& context, PartsList& list)
{
    try {
        PartsListStreamContent content = loadPartsListFile(path, lookup);
        list.entries = std::move(content.entries);
        if (content.widths) {
            // Copies the loaded widths into list.widths from its first slot; slots past the loaded
            // range keep their previous values.
            std::copy(content.widths->begin(), content.widths->end(), list.widths.begin());
        }
    } catch (const PartsListReadError& e) {
        context.err << e.message() << "\n";
        return false;
    }
    return true;
}

int writeOutput(const QByteArray& bytes, const QCommandLineParser& parser, CliContext& context)
{
    // Without -o the bytes go to standard output unchanged, and the result is always CliOk.
    if (!parser.isSet(kOutput)) {
        context.out.write(bytes);
        return CliOk;
    }
    // Through a temporary beside the target: an interrupted run leaves the old file whole.
    QSaveFile file(parser.value(kOutput));
    // A short write also counts as failure. Without commit, QSaveFile leaves the target as it was,
    // and the error string of the failing step is reported.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        context.err << "cannot write " << parser.value(kOutput) << ": " << file.errorString() << "\n";
        return CliBadInput;
    }
    return CliOk;
}

int runPartsListExport(const CliCommand& command, const QStringList& args, const QCommandLineParser& parser,
                       CliContext& context)
{
    // Exactly one positional argument, the list file, and --format are required; --list and -o are
    // optional.
    if (args.size() != 1 || !parser.isSet(kFormat)) {
        return usageError(command, context.err);
    }
    const QString format = parser.value(kFormat);
    bool known = false;
    // The format is checked against the table before CliSession is created or the file is read.
    for (const auto& f : kFormats) {
        known = known || format == QLatin1String(f.name);
    }
    if (!known) {
        return usageError(command, context.err, QStringLiteral("unknown format: ") + format);
    }
    CliSession cli(context);
    const ProductListExtensions& extensions = cli.session.extensions();
    PartsList list;
    if (!readListFile(args.first(), parser, context, addInfoLookup(extensions), list)) {
        return CliBadInput;
    }
    // Lets localisedCaptions fetch program strings by number. It captures cli by reference, so it
    // must not outlive this function.
    const auto s = [&cli](int n) {
        return cli.session.programString(n);
    };
    const QStringList captions = PartsListModel::localisedCaptions(s, extensions);

    QByteArray bytes;
    if (format == QLatin1String("csv")) {
        bytes = utf8WithMark(shopCsvLines(list, captions));
    } else if (format == QLatin1String("sap")) {
        const AnsiText text = windows1252Text(sapFileLines(list));
        // Characters that Windows-1252 cannot hold only produce a count on standard error; the
        // export still goes on and succeeds.
        if (text.replaced > 0) {
            context.err << text.replaced
                        << " characters cannot be written in Windows-1252 and were written as \"?\"\n";
        }
        bytes = text.bytes;
    } else if (format == QLatin1String("sap-star")) {
        // The product list's part-number header and the quantity field's hint.
        bytes = crLfText(sapStarLines(list, captions.value(1), captions.value(0)));
    } else if (format == QLatin1String("sap-quick")) {
        // Both quick lists share one builder and differ only in the QuickList flavour; all four
        // clipboard-style formats go through crLfText.
        bytes = crLfText(quickListLines(list, QuickList::Sap));
    } else if (format == QLatin1String("osp-quick")) {
        bytes = crLfText(quickListLines(list, QuickList::Osp));
    } else if (format == QLatin1String("tarvel")) {
        bytes = crLfText(tarvelExportLines(list));
    } else {
        // Only schemix reaches this branch. copyable[i] holds addInfoCopyable(i + 1) for
        // information fields 1 to 9, e.g. copyable[0] is field 1.
        std::array<bool, 9> copyable{};
        for (int n = 1; n <= 9; ++n) {
            copyable[size_t(n - 1)] = extensions.addInfoCopyable(n);
        }
        bytes = schemixXmlBytes(schemixXmlLines(list.name, schemixItems(list, captions, copyable)));
    }
    // Every format ends in this one call, which decides the exit code.
    return writeOutput(bytes, parser, context);
}

int runImportTarvel(const CliCommand& command, const QStringList& args, const QCommandLineParser& parser,
                    CliContext& context)
{
    // import-tarvel writes back into FILE and prints only a count, so --format and -o are refused
    // rather than ignored.
    if (args.size() != 1 || parser.isSet(kFormat) || parser.isSet(kOutput)) {
        return usageError(command, context.err);
    }
    // Reading one byte past the limit separates an input of exactly kMaxTableBytes, which is
    // accepted, from a larger one, which is refused, without reading the whole stream.
    const QByteArray input = context.in.read(kMaxTableBytes + 1);
    if (input.size() > kMaxTableBytes) {
        context.err << "the table on the standard input is too large\n";
        return CliBadInput;
    }
    // The input is decoded as UTF-8. parseTarvelTable gives nullopt when the header is missing or
    // the line count is out of range.
    const std::optional<QList<TarvelLine>> lines = parseTarvelTable(QString::fromUtf8(input));
    if (!lines) {
        // kTarvelMaxLines includes the header line, so one fewer data line is allowed.
        context.err << "the table must have a header and 1 to " << (kTarvelMaxLines - 1) << " lines\n";
        return CliBadInput;
    }
    const QString path = args.first();
    CliSession cli(context);
    const ProductListExtensions& extensions = cli.session.extensions();
    PartsList list;
    // Reads the file with its column widths, so the save below keeps the stored widths. A missing
    // file yields an empty list.
    if (!readExistingListFile(path, addInfoLookup(extensions), context, list)) {
        return CliBadInput;
    }
    // before holds the count ahead of this import, so the printed number covers only the added
    // lines.
    const int before = list.count();
    for (const TarvelLine& line : *lines) {
        // index is the position the new entry will take, and the entry builders receive it.
        const int index = list.count();
        const ProductRow* row = findLineRow(cli.session.productList(), line.partNo);
        // Lines with no row, or whose row is a group heading, still become entries, marked
        // unknown, so each table line adds exactly one entry.
        if (!row || row->data.isGroupHeading) {
            list.entries.push_back(tarvelUnknownEntry(line, index));
            continue;
        }
        // As the window shows the article after the search fields took the line's codes: the
        // second search line open, the information columns of the data folder loaded.
        TarvelShown shown;
        shown.editX = tarvelStroke(line.id1);
        shown.editId2Visible = true;
        shown.editId2 = line.id2;
        // Fields 1 and 2 count as shown when their description is non-empty. Fields 3 to 9 take
        // the article's own values at addInfoLabels[n - 3], e.g. field 3 at index 0.
        shown.addInfo1Shown = !extensions.addInfoDescription(1).isEmpty();
        shown.addInfo2Shown = !extensions.addInfoDescription(2).isEmpty();
        for (int n = 3; n <= 9; ++n) {
            shown.addInfoLabels[size_t(n - 3)] = extensions.addInfo(row->data.partNo, n);
        }
        list.entries.push_back(tarvelEntryFromRow(row->data, line, shown, index));
    }
    // The whole list, old and new entries, is rewritten; an empty string from savePartsListFile
    // means success.
    const QString error = savePartsListFile(path, writePartsListStream(list.entries, list.widths));
    if (!error.isEmpty()) {
        context.err << error << "\n";
        return CliBadInput;
    }
    // Prints the number of added entries, e.g. 5 for a five-line table appended to a file of 12
    // entries.
    context.out.write(QByteArray::number(list.count() - before) + '\n');
    return CliOk;
}

} // namespace kx
