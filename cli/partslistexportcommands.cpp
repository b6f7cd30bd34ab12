/*
 * Runs the xlsx and richcopy subcommands of partslist. Both turn the command-line flags into an
 * ExportOptions through optionsFrom, load the parts-list files, and pass the entries together with
 * a SessionExportSource to the workbook writer or to the rich-copy builder. indexList parses every
 * comma-separated index flag: it refuses values out of range and drops repeats. When datasheet
 * output is chosen, quickDataFetch builds a network fetcher for the leading datasheet features.
 * The transport it creates lives in the caller's shared_ptr, because the returned function keeps
 * only a raw pointer to it. xlsx writes to the -o file; richcopy prints HTML or text to standard
 * output.
 */
#include "cli/partslistexportcommands.h"

#include "app/partslistexport.h"
#include "base/stringnumbers.h"
#include "cli/clisession.h"
#include "cli/servicecommands.h"
#include "partslist/partslistfile.h"
#include "partslist/richcopy.h"
#include "partslist/workbookexport.h"
#include "services/httptransport.h"
#include "services/pdhdatasheet.h"
#include "services/serviceerrors.h"

#include <QFileInfo>

namespace kx {

namespace {

// The names built here must match those declared in partsListExportOptions, and for "output" the
// one in partsListExchangeOptions.
QString opt(const char* name)
{
    return QString::fromLatin1(name);
}

// "0,2,5" within 0..limit-1; nullopt with a message for anything else.
std::optional<std::vector<int>> indexList(const QString& text, int limit, const QString& option,
                                          QTextStream& err)
{
    std::vector<int> values;
    // Empty pieces are skipped, so "0,,2," reads as 0 and 2, and an empty text gives an empty list
    // rather than an error.
    for (const QString& part : text.split(u',', Qt::SkipEmptyParts)) {
        bool ok = false;
        const int value = part.trimmed().toInt(&ok);
        // One bad piece fails the whole list: not an int, negative, or at least limit. With limit
        // 5, "1,5" is refused.
        if (!ok || value < 0 || value >= limit) {
            err << "--" << option << " takes numbers from 0 to " << limit - 1 << ", separated by commas\n";
            return std::nullopt;
        }
        // A repeat keeps only its first place: "3,1,3" gives 3, 1.
        if (std::find(values.begin(), values.end(), value) == values.end()) {
            values.push_back(value);
        }
    }
    return values;
}

// The options as the dialog would hold them, from the command line on top of the defaults.
std::optional<ExportOptions> optionsFrom(const QCommandLineParser& parser, QTextStream& err)
{
    // Starts from the defaults of ExportOptions. Valued and grouped flags change it only when set,
    // but the plain boolean flags below are always overwritten by whether they are set.
    ExportOptions o;
    if (parser.isSet(opt("columns"))) {
        const auto columns =
            indexList(parser.value(opt("columns")), ExportOptions::ColumnCount, opt("columns"), err);
        if (!columns) {
            return std::nullopt;
        }
        // The named columns first, in the order given and ticked; the others after them.
        std::vector<int> order = *columns;
        for (int c = 0; c < ExportOptions::ColumnCount; ++c) {
            if (std::find(order.begin(), order.end(), c) == order.end()) {
                order.push_back(c);
            }
        }
        // For example, --columns 4,0 gives the order 4, 0, 1, 2, 3, 5, … and ticks only positions
        // 0 and 1.
        for (int p = 0; p < ExportOptions::ColumnCount; ++p) {
            o.order[size_t(p)] = order[size_t(p)];
            o.ticked[size_t(p)] = p < int(columns->size());
        }
    }
    if (parser.isSet(opt("links"))) {
        const auto links = indexList(parser.value(opt("links")), ExportOptions::LinkCount, opt("links"), err);
        if (!links) {
            return std::nullopt;
        }
        // Each named link kind is switched on; unnamed kinds keep their default, so this can only
        // add links.
        for (const int k : *links) {
            o.links[size_t(k)] = true;
        }
    }
    // Naming any picture chooses the pictures; naming none keeps the stored defaults.
    if (parser.isSet(opt("photo")) || parser.isSet(opt("small")) || parser.isSet(opt("symbol"))) {
        o.photo = parser.isSet(opt("photo"));
        o.smallPicture = parser.isSet(opt("small"));
        o.symbol = parser.isSet(opt("symbol"));
    }
    o.asLinks = parser.isSet(opt("as-links"));
    o.qrLinks = parser.isSet(opt("qr-links"));
    o.qrType = parser.isSet(opt("qr-type"));
    o.qrPartNo = parser.isSet(opt("qr-partno"));
    o.multiLine = parser.isSet(opt("multi-line"));
    // The two datasheet layouts exclude each other. xlsx builds a datasheet fetcher for either
    // one, richcopy only for --datasheet.
    if (parser.isSet(opt("datasheet")) && parser.isSet(opt("datasheet-cell"))) {
        err << "--datasheet and --datasheet-cell exclude each other\n";
        return std::nullopt;
    }
    o.datasheet = parser.isSet(opt("datasheet"));
    o.datasheetCell = parser.isSet(opt("datasheet-cell"));
    o.lineNumbers = parser.isSet(opt("line-numbers"));
    o.colourCodes = parser.isSet(opt("colour-codes"));
    // Without --all-in-one the placement keeps its default; any value other than column or row is
    // an error.
    if (parser.isSet(opt("all-in-one"))) {
        const QString placement = parser.value(opt("all-in-one"));
        if (placement == QLatin1String("column")) {
            o.placement = ExportOptions::Placement::Column;
        } else if (placement == QLatin1String("row")) {
            o.placement = ExportOptions::Placement::Row;
        } else {
            err << "--all-in-one takes column or row\n";
            return std::nullopt;
        }
    }
    if (parser.isSet(opt("language-links"))) {
        const auto languages = indexList(parser.value(opt("language-links")), int(linkLanguages().size()),
                                         opt("language-links"), err);
        if (!languages) {
            return std::nullopt;
        }
        // indexList has already bounded each index by linkLanguages().size(); this check bounds
        // how many are given.
        if (languages->size() > size_t(ExportOptions::LanguageCount)) {
            err << "--language-links takes up to " << ExportOptions::LanguageCount << " languages\n";
            return std::nullopt;
        }
        // The n-th chosen language fills extra slot n in the order given; later slots keep their
        // defaults.
        for (size_t n = 0; n < languages->size(); ++n) {
            o.extraLanguage[n] = true;
            o.extraLanguageIndex[n] = (*languages)[n];
        }
    }
    return o;
}

// Datasheet values from the product-data hub the run's settings (and --gateway, --key) name.
SessionExportSource::QuickDataFetch quickDataFetch(const CliContext& context, const Session& session,
                                                   std::shared_ptr<HttpTransport>& transport)
{
    // Starts from the run's service settings. Non-empty --gateway and --key replace the URL and
    // the key.
    ServiceCommandEnvironment env = serviceEnvironment(context);
    if (!context.options.gateway.isEmpty()) {
        env.config.gatewayUrl = context.options.gateway;
    }
    if (!context.options.key.isEmpty()) {
        env.config.apiKey = context.options.key;
    }
    // The caller's shared_ptr owns the transport, while the closure keeps only the raw pointer, so
    // the caller must keep transport alive as long as the fetch may run.
    transport = std::make_shared<NetworkTransport>(env.config.timeoutMs);
    const QString language = session.programString(strings::LanguageCode);
    const ServiceConfig config = env.config;
    HttpTransport* network = transport.get();
    // config and language are captured by value, network only as a pointer.
    return [config, language, network](const QString& partNo) {
        QList<QuickDataPair> pairs;
        try {
            const PdhDatasheet sheet = getTopFeatureDatasheet(*network, PdhUnitCache::shared(),
                                                              pdhEndpoint(config), language, partNo);
            for (const PdhDatasheetFeature& feature : sheet.features) {
                // Keeps at most five features in datasheet order. Each uses its caption, or its
                // name when the caption is empty, with its values joined by CR LF.
                if (pairs.size() >= 5) {
                    break;
                }
                pairs << QuickDataPair{feature.caption.isEmpty() ? feature.name : feature.caption,
                                       feature.valueTexts().join(QStringLiteral("\r\n"))};
            }
        } catch (const ServiceError&) {
            return QList<QuickDataPair>();
        }
        return pairs;
    };
}

} // namespace

// The parser does not check the indices of --columns, --links, --language-links and --selected;
// indexList checks them at run time.
QList<QCommandLineOption> partsListExportOptions()
{
    // -o OUT (--output) is declared by the exchange formats and names the workbook here.
    return {
        QCommandLineOption(
            QStringLiteral("columns"),
            QStringLiteral("xlsx, richcopy: export columns in order (0 quantity .. 19 information 9; "
                           "default 0,1,2,3,4)"),
            QStringLiteral("I,...")),
        QCommandLineOption(
            QStringLiteral("links"),
            QStringLiteral("xlsx, richcopy: link kinds (0 documentation .. 11 reliability datasheet)"),
            QStringLiteral("K,...")),
        QCommandLineOption(QStringLiteral("photo"), QStringLiteral("xlsx, richcopy: photo column")),
        QCommandLineOption(QStringLiteral("small"), QStringLiteral("xlsx, richcopy: small picture column")),
        QCommandLineOption(QStringLiteral("symbol"),
                           QStringLiteral("xlsx, richcopy: symbol column (without any picture option: small "
                                          "picture and symbol)")),
        QCommandLineOption(QStringLiteral("as-links"), QStringLiteral("xlsx: pictures as addresses")),
        QCommandLineOption(QStringLiteral("qr-links"), QStringLiteral("xlsx: links as QR codes")),
        QCommandLineOption(QStringLiteral("qr-type"), QStringLiteral("xlsx: QR code of ID1")),
        QCommandLineOption(QStringLiteral("qr-partno"), QStringLiteral("xlsx: QR code of the part number")),
        QCommandLineOption(QStringLiteral("multi-line"), QStringLiteral("xlsx: the columns in one cell")),
        QCommandLineOption(QStringLiteral("datasheet"),
                           QStringLiteral("xlsx, richcopy: one column per datasheet attribute")),
        QCommandLineOption(QStringLiteral("datasheet-cell"),
                           QStringLiteral("xlsx: the datasheet in one cell")),
        QCommandLineOption(
            QStringLiteral("all-in-one"),
            QStringLiteral("xlsx: all lists on one sheet, the list's name in a column or a row"),
            QStringLiteral("column|row")),
        QCommandLineOption(QStringLiteral("line-numbers"), QStringLiteral("xlsx, richcopy: running numbers")),
        QCommandLineOption(QStringLiteral("colour-codes"), QStringLiteral("xlsx, richcopy: colour codes")),
        QCommandLineOption(
            QStringLiteral("language-links"),
            QStringLiteral("xlsx, richcopy: up to four extra link languages (0 BG .. 23 ZH TW)"),
            QStringLiteral("I,...")),
        QCommandLineOption(QStringLiteral("html"), QStringLiteral("richcopy: print the HTML")),
        QCommandLineOption(QStringLiteral("text"), QStringLiteral("richcopy: print the text")),
        QCommandLineOption(QStringLiteral("selected"),
                           QStringLiteral("richcopy, compare: only these entries (0-based)"), QStringLiteral("I,...")),
    };
}

int runPartsListXlsx(const CliCommand& command, const QStringList& files, const QCommandLineParser& parser,
                     CliContext& context)
{
    // -o is looked up by its long name "output". Each FILE given becomes one list.
    if (files.isEmpty() || !parser.isSet(opt("output"))) {
        return usageError(command, context.err,
                          QStringLiteral("partslist xlsx needs FILE... and -o OUT.xlsx"));
    }
    const std::optional<ExportOptions> options = optionsFrom(parser, context.err);
    if (!options) {
        return CliBadInput;
    }
    CliSession cli(context);
    const AddInfoLookup lookup = addInfoLookup(cli.session.extensions());
    std::vector<std::vector<PartsListEntry>> entries;
    // lists stores pointers into entries, so entries must not reallocate after those pointers are
    // taken; the reserve and the separate loops keep it stable.
    entries.reserve(size_t(files.size()));
    std::vector<WorkbookList> lists;
    for (const QString& file : files) {
        // One unreadable file stops the whole export before anything is written.
        try {
            entries.push_back(loadPartsListFile(file, lookup).entries);
        } catch (const PartsListReadError& e) {
            context.err << e.message() << "\n";
            return CliBadInput;
        }
    }
    for (qsizetype i = 0; i < files.size(); ++i) {
        // Each list takes its name from its file and is numbered from 1 in command-line order,
        // e.g. the second FILE gets 2.
        lists.push_back({listNameFromFile(files.at(i)), int(i + 1), &entries[size_t(i)]});
    }
    std::shared_ptr<HttpTransport> transport;
    SessionExportSource::QuickDataFetch fetch;
    // fetch stays empty, and no transport is made, unless a datasheet layout is chosen. transport
    // must outlive the write below.
    if (options->datasheet || options->datasheetCell) {
        fetch = quickDataFetch(context, cli.session, transport);
    }
    SessionExportSource source(cli.session, fetch);
    const QString out = parser.value(opt("output"));
    const WorkbookResult result = WorkbookExport(*options, source).write(out, lists);
    if (!result.written) {
        context.err << result.error << "\n";
        return CliBadInput;
    }
    // Entries that did not fit only raise a warning; the run still returns CliOk.
    if (result.entriesLeftOut > 0) {
        context.err << result.entriesLeftOut << " entries did not fit into the workbook's rows\n";
    }
    // Prints e.g. "2 sheets in out.xlsx: A, B".
    context.out.write(QStringLiteral("%1 sheets in %2: %3\n")
                          .arg(result.sheets.size())
                          .arg(out, result.sheets.join(QStringLiteral(", ")))
                          .toUtf8());
    return CliOk;
}

int runPartsListRichCopy(const CliCommand& command, const QStringList& args, const QCommandLineParser& parser,
                         CliContext& context)
{
    const bool html = parser.isSet(opt("html"));
    // html == text is true when both flags or neither flag is set, so exactly one of --html and
    // --text is required.
    if (args.size() != 1 || html == parser.isSet(opt("text"))) {
        return usageError(command, context.err,
                          QStringLiteral("partslist richcopy needs FILE and one of --html, --text"));
    }
    std::optional<ExportOptions> options = optionsFrom(parser, context.err);
    if (!options) {
        return CliBadInput;
    }
    CliSession cli(context);
    std::vector<PartsListEntry> entries;
    try {
        entries = loadPartsListFile(args.first(), addInfoLookup(cli.session.extensions())).entries;
    } catch (const PartsListReadError& e) {
        context.err << e.message() << "\n";
        return CliBadInput;
    }
    // An empty list exits with CliNotFound, not CliBadInput.
    if (entries.empty()) {
        context.err << "the parts list is empty\n";
        return CliNotFound;
    }
    std::vector<int> selected;
    if (parser.isSet(opt("selected"))) {
        // The bound is the loaded entry count, so the indices are checked only after the file is
        // read. They are deduplicated, then sorted, so "4,1,4" selects entries 1 and 4.
        const auto chosen =
            indexList(parser.value(opt("selected")), int(entries.size()), opt("selected"), context.err);
        if (!chosen) {
            return CliBadInput;
        }
        selected = *chosen;
        std::sort(selected.begin(), selected.end());
        options->selectedOnly = true;
    }
    std::shared_ptr<HttpTransport> transport;
    SessionExportSource::QuickDataFetch fetch;
    // Only --datasheet starts a fetcher here, unlike xlsx, which also starts one for
    // --datasheet-cell.
    if (options->datasheet) {
        fetch = quickDataFetch(context, cli.session, transport);
    }
    SessionExportSource source(cli.session, fetch);
    const RichCopy copy = buildRichCopy(entries, selected, *options, source);
    // HTML output gets a trailing newline; the text is written exactly as built.
    context.out.write((html ? copy.html : copy.text).toUtf8());
    if (html) {
        context.out.write("\n");
    }
    return CliOk;
}

} // namespace kx
