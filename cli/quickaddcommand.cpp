/*
 * Runs the quickadd command: reads a pasted block from standard input, lets QuickAddReader turn
 * each line into parts-list entries with the product data and gateway services, appends them to a
 * parts-list file and saves it. run first checks --layout and --accessories, then reads and
 * size-checks the input and settles the separator and columns from flags, else by detecting them
 * in the block. It then loads any existing file with its widths and only then opens the network
 * services. Each made entry becomes one tab-separated line, and these lines are printed only after
 * the file is saved.
 */
#include "app/partslistexport.h"
#include "cli/clisession.h"
#include "cli/partslistexchange.h"
#include "cli/servicecommands.h"
#include "partslist/partslistfile.h"
#include "partslist/quickadd.h"
#include "services/httptransport.h"

#include <QFileInfo>
#include <memory>

namespace kx {

namespace {

// Pasted blocks beyond this size are refused before they are read line by line.
constexpr qint64 kMaxPastedBytes = 256 * 1024 * 1024;

// kestrix-cli quickadd FILE: the quick add of the parts-list window on a pasted block from stdin.
class QuickAddCommand final : public CliCommand
{
public:
    QString name() const override { return QStringLiteral("quickadd"); }
    QString summary() const override
    {
        return QStringLiteral("append a pasted block (stdin, one article per line) to a parts-list file");
    }
    QString synopsis() const override { return QStringLiteral("FILE"); }
    QList<CliArgument> arguments() const override
    {
        return {{QStringLiteral("FILE"),
                 QStringLiteral("the parts-list file (.KX+) to append to; made when missing")}};
    }
    // The values of --layout, --separator, --columns and --accessories are checked in run, not by
    // the parser.
    QList<QCommandLineOption> options() const override
    {
        return {
            QCommandLineOption(QStringLiteral("layout"),
                               QStringLiteral("1: quantity, part number, code (default); 2: part number, "
                                              "quantity, code; customer: quantity, customer part number"),
                               QStringLiteral("1|2|customer")),
            QCommandLineOption(QStringLiteral("separator"),
                               QStringLiteral("field separator (default: as the block shows, else tab)"),
                               QStringLiteral("tab|semicolon")),
            QCommandLineOption(QStringLiteral("columns"),
                               QStringLiteral("the columns read: q quantity, p part number, c code (default: "
                                              "as the block's first line shows)"),
                               QStringLiteral("q,p,c")),
            QCommandLineOption(QStringLiteral("accessories"),
                               QStringLiteral("also add the accessories of each article"),
                               QStringLiteral("recommended|all"))};
    }

    int run(const QCommandLineParser& parser, CliContext& context) const override
    {
        const QStringList args = parser.positionalArguments();
        if (args.size() != 1) {
            return usageError(*this, context.err);
        }
        QuickAddOptions options;
        // An unset --layout reads as empty and keeps the default layout; "1" is accepted
        // explicitly, and a value such as "3" is refused.
        const QString layout = parser.value(QStringLiteral("layout"));
        if (layout == QLatin1String("2")) {
            options.layout = QuickAddLayout::PartNoFirst;
        } else if (layout == QLatin1String("customer")) {
            options.layout = QuickAddLayout::CustomerNumber;
        } else if (parser.isSet(QStringLiteral("layout")) && layout != QLatin1String("1")) {
            return usageError(*this, context.err, QStringLiteral("--layout takes 1, 2 or customer"));
        }
        // An unset --accessories leaves both accessory flags at their defaults; "all" sets both.
        const QString accessories = parser.value(QStringLiteral("accessories"));
        if (accessories == QLatin1String("recommended")) {
            options.recommendedAccessories = true;
        } else if (accessories == QLatin1String("all")) {
            // As both boxes of the dialog: every group.
            options.recommendedAccessories = true;
            options.allAccessories = true;
        } else if (parser.isSet(QStringLiteral("accessories"))) {
            return usageError(*this, context.err, QStringLiteral("--accessories takes recommended or all"));
        }

        // Reading one byte past the limit detects an oversize block without reading all of it; the
        // message gives the limit in MB, 256.
        const QByteArray input = context.in.read(kMaxPastedBytes + 1);
        if (input.size() > kMaxPastedBytes) {
            context.err << "the pasted block is larger than " << kMaxPastedBytes / (1024 * 1024) << " MB\n";
            return CliBadInput;
        }
        // The text is decoded once as UTF-8; the same text serves detection and reading.
        const QString text = QString::fromUtf8(input);

        if (parser.isSet(QStringLiteral("separator"))) {
            const QString separator = parser.value(QStringLiteral("separator"));
            if (separator == QLatin1String("tab")) {
                options.separator = QStringLiteral("\t");
            } else if (separator == QLatin1String("semicolon")) {
                options.separator = QStringLiteral(";");
            } else {
                return usageError(*this, context.err, QStringLiteral("--separator takes tab or semicolon"));
            }
        } else {
            // Without --separator, detection chooses the separator and receives the default
            // separator. Column detection below then uses the result.
            options.separator = detectQuickAddColumns(text, options.separator).separator;
        }
        if (parser.isSet(QStringLiteral("columns"))) {
            // Naming columns first clears all four flags, so only the named ones are read. q sets
            // both quantity flags, so "p,c" reads no quantity.
            options.quantity = options.partNo = options.code = options.customerQuantity = false;
            for (const QString& column :
                 parser.value(QStringLiteral("columns")).split(u',', Qt::SkipEmptyParts)) {
                const QString c = column.trimmed();
                if (c == QLatin1String("q")) {
                    options.quantity = options.customerQuantity = true;
                } else if (c == QLatin1String("p")) {
                    options.partNo = true;
                } else if (c == QLatin1String("c")) {
                    options.code = true;
                } else {
                    return usageError(*this, context.err, QStringLiteral("--columns takes q, p and c"));
                }
            }
        } else {
            // Detection runs again with the settled separator and can only clear flags, never set
            // them.
            const QuickAddDetection detection = detectQuickAddColumns(text, options.separator);
            if (detection.partNumbersOnly) {
                options.quantity = options.code = false;
            } else if (detection.codesOnly) {
                options.quantity = options.partNo = false;
            }
        }
        // The customer layout needs neither flag; every other layout needs a part-number or a code
        // column.
        if (options.layout != QuickAddLayout::CustomerNumber && !options.partNo && !options.code) {
            context.err << "nothing to read: neither part numbers nor codes are chosen\n";
            return CliBadInput;
        }

        const QString path = args.first();
        CliSession cli(context);
        const AddInfoLookup lookup = addInfoLookup(cli.session.extensions());
        PartsList list;
        // A missing file gives an empty list, so quickadd creates it; a damaged file stops the run
        // before any network use.
        if (!readExistingListFile(path, lookup, context, list)) {
            return CliBadInput;
        }

        // Non-empty --gateway and --key override the stored service settings, as in the datasheet
        // fetch of the exports.
        ServiceCommandEnvironment env = serviceEnvironment(context);
        if (!context.options.gateway.isEmpty()) {
            env.config.gatewayUrl = context.options.gateway;
        }
        if (!context.options.key.isEmpty()) {
            env.config.apiKey = context.options.key;
        }
        NetworkTransport transport(env.config.timeoutMs);
        GatewayQuickAddServices services(env.config, transport);
        QuickAddReader reader(quickAddContextFor(cli.session, QString()), services);

        QByteArray printed;
        int exit = CliOk;
        qsizetype start = 0;
        // The <= also reads a last line that has no newline. A block ending in "\n", or an empty
        // block, passes one final empty line to addLine.
        while (start <= text.size()) {
            qsizetype end = text.indexOf(u'\n', start);
            if (end < 0) {
                end = text.size();
            }
            QStringView line = QStringView(text).mid(start, end - start);
            // CR LF line ends are cut to bare lines.
            if (line.endsWith(u'\r')) {
                line.chop(1);
            }
            start = end + 1;
            try {
                // addLine returns the entries it made for this line, none or several, and each is
                // read back from list by its index.
                for (const QuickAddMade& made : reader.addLine(list, line, options)) {
                    const PartsListEntry& entry = list.entries[size_t(made.index)];
                    // The printed columns are quantity, part number, type code, ID1, ID2, then
                    // "found" or "grey".
                    printed += QStringList{entry.quantity,
                                           entry.at(sub::PartNo),
                                           entry.at(sub::TypeCode),
                                           entry.at(sub::Id1),
                                           entry.at(sub::Id2),
                                           made.found ? QStringLiteral("found") : QStringLiteral("grey")}
                                   .join(u'\t')
                                   .toUtf8() +
                               '\n';
                }
            } catch (const std::exception& e) {
                // The entries made so far stay, as in the window.
                context.err << QString::fromUtf8(e.what()) << "\n";
                // Stops at the first failing line, so later lines are not read, but the file is
                // still saved below.
                exit = CliServiceError;
                break;
            }
        }
        // The file is saved even after a service error, so the entries made before it are kept. A
        // save error returns CliBadInput and prints none of the made lines.
        const QString error = savePartsListFile(path, writePartsListStream(list.entries, list.widths));
        if (!error.isEmpty()) {
            context.err << error << "\n";
            return CliBadInput;
        }
        context.out.write(printed);
        // CliServiceError when a line failed, otherwise CliOk.
        return exit;
    }
};

} // namespace

// The only way the class leaves this file; callers receive it as a CliCommand.
std::unique_ptr<CliCommand> makeQuickAddCommand()
{
    return std::make_unique<QuickAddCommand>();
}

} // namespace kx
