/*
 * Runs the command-line tool without the process around it. runCli strips the common options from
 * anywhere in the argument list through parseCommonOptions. It takes the first remaining word as
 * the command and hands the rest to that command's handler. Handlers that need the catalogue build
 * their own CliSession, so "--version" and "resource" run without one. Each handler writes results
 * to out and messages to err, and returns CliOk, CliNotFound or CliBadInput as the exit code. Any
 * std::exception thrown inside a handler becomes a message and CliBadInput.
 */
#include "app/cli/clirunner.h"

#include "app/cli/clisession.h"
#include "app/cli/copycommands.h"
#include "app/cli/filtercommand.h"
#include "app/cli/linkscommand.h"
#include "app/cli/searchcommands.h"
#include "app/session.h"
#include "catalogue/resourcesource.h"
#include "partslist/cli/partslistcommand.h"
#include "services/clicommands.h"

#include <QFile>

namespace kx {

namespace {

// Printed after an option error, when no command is given, and for an unknown command.
const char kUsage[] =
    "usage: kestrix-cli [options] COMMAND [arguments]\n"
    "commands:\n"
    "  --version             print the program version\n"
    "  resource NAME         write an embedded catalogue resource to stdout\n"
    "  show PARTNO           print the first product-list row of a part number\n"
    "  report PARTNO [--trs] [--id1 TEXT] [--id2 TEXT] [--x LENGTH] (--text|--html|--envelope)\n"
    "                        the single-article report as the copy command makes it\n"
    "  table PARTNO... (--text|--html)   the multi-article table line of those rows\n"
    "  datasheet PARTNO [--language INDEX]            top features of the article\n"
    "  delivery PARTNO [--quantity Q] [--language INDEX]   delivery date caption\n"
    "  orderid ORDERID       the configured article of an order identifier\n"
    "  check PARTNO ID1 [ID2]  consistency check of an ordering code\n"
    "  filter [--node ID] [--type PATTERN] [--designation PATTERN] [--core-range]\n"
    "         [--product-filter I]...  filter the list; print the row counter and the visible rows\n"
    "  partslist read FILE   print every entry of a parts-list file\n"
    "  partslist add FILE [--quantity Q] QUERY...  append articles to a parts-list file\n"
    "  links PARTNO [--id1 TEXT] [--id2 TEXT] [--x LENGTH] [--quantity Q]\n"
    "                        print the article's document addresses, name TAB address\n"
    "  search [--matchcode] QUERY   print the row the search field would focus\n"
    "  lookup [--matchcode]  search every line of stdin, one result line each\n"
    "options (before or after the command):\n"
    "  --range WW|DACH|EMEA|GCN|IN|NAM|NAS|SAM|SEA   product range (default WW)\n"
    "  --language INDEX      interface language entry 0..66 (default 10)\n"
    "  --outdated            include outdated articles\n"
    "  --data-folder DIR     data folder with additional files\n"
    "  --gateway URL         API gateway base address\n"
    "  --key KEY             API gateway key\n";

// Encodes the text as UTF-8 and writes the bytes straight to the device.
void writeText(QIODevice& out, const QString& text)
{
    out.write(text.toUtf8());
}

// Builds a full session, looks the part number up in the product list and prints the row's
// showLine. Exactly one argument is accepted.
int showCommand(const QStringList& args, const ResourceSource& resources, const CliOptions& options,
                QIODevice& out, QTextStream& err)
{
    if (args.size() != 1) {
        err << "usage: kestrix-cli show PARTNO\n";
        return CliBadInput;
    }
    CliSession cli(resources, options);
    const ProductRow* row = cli.session.productList().findArticleNode(args.first());
    if (!row) {
        err << "not found\n";
        return CliNotFound;
    }
    writeText(out, showLine(row->data) + u'\n');
    return CliOk;
}

// Needs no session. The resource bytes are written unchanged, and an unknown name counts as bad
// input rather than not found.
int resourceCommand(const QStringList& args, const ResourceSource& resources, QIODevice& out,
                    QTextStream& err)
{
    if (args.size() != 1) {
        err << "usage: kestrix-cli resource NAME\n";
        return CliBadInput;
    }
    const std::optional<QByteArray> bytes = resources.read(args.first());
    if (!bytes) {
        err << "unknown resource: " << args.first() << "\n";
        return CliBadInput;
    }
    out.write(*bytes);
    return CliOk;
}

} // namespace

// Options are recognized at any position, before or after the command. Every other word goes to
// rest in its original order, including the command and its own "--" flags. A repeated option
// overwrites the earlier value.
bool parseCommonOptions(const QStringList& arguments, CliOptions& options, QStringList& rest, QString* error)
{
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments.at(i);
        // Takes the next argument as the value by advancing the loop index, so "--key --range"
        // takes "--range" as the key.
        const auto takeValue = [&](QString& value) {
            if (i + 1 >= arguments.size()) {
                *error = argument + QStringLiteral(" needs a value");
                return false;
            }
            value = arguments.at(++i);
            return true;
        };
        QString value;
        if (argument == QLatin1String("--range")) {
            if (!takeValue(value)) {
                return false;
            }
            const std::optional<ProductRange> range = productRangeFromCode(value);
            // Limited is a range code the parser knows but the command line refuses.
            if (!range || *range == ProductRange::Limited) {
                *error = QStringLiteral("unknown range: ") + value;
                return false;
            }
            options.range = *range;
        } else if (argument == QLatin1String("--language")) {
            if (!takeValue(value)) {
                return false;
            }
            bool ok = false;
            options.language = value.toInt(&ok);
            // A failed conversion and an out-of-range entry share one message, so "--language 67"
            // and "--language x" both fail.
            if (!ok || options.language < 0 || options.language > 66) {
                *error = QStringLiteral("--language takes an entry from 0 to 66");
                return false;
            }
        } else if (argument == QLatin1String("--outdated")) {
            options.outdated = true;
        } else if (argument == QLatin1String("--data-folder")) {
            if (!takeValue(options.dataFolder)) {
                return false;
            }
        } else if (argument == QLatin1String("--gateway")) {
            if (!takeValue(options.gateway)) {
                return false;
            }
        } else if (argument == QLatin1String("--key")) {
            if (!takeValue(options.key)) {
                return false;
            }
        } else {
            rest << argument;
        }
    }
    return true;
}

int runCli(const QStringList& arguments, const ResourceSource& resources, QIODevice& out, QTextStream& err,
           QIODevice* in)
{
    CliOptions options;
    QStringList rest;
    QString error;
    if (!parseCommonOptions(arguments, options, rest, &error)) {
        err << error << "\n" << kUsage;
        return CliBadInput;
    }
    if (rest.isEmpty()) {
        err << kUsage;
        return CliBadInput;
    }
    // Everything after the command, with common options already removed, becomes its arguments.
    const QString command = rest.takeFirst();
    try {
        // "--version" is a command word here, not a common option, so it must be the first word
        // left after the options are removed.
        if (command == QLatin1String("--version")) {
            writeText(out, QStringLiteral("kestrix-cli ") + Session::programVersion() + u'\n');
            return CliOk;
        }
        if (command == QLatin1String("resource")) {
            return resourceCommand(rest, resources, out, err);
        }
        if (command == QLatin1String("show")) {
            return showCommand(rest, resources, options, out, err);
        }
        if (command == QLatin1String("partslist")) {
            return partsListCommand(rest, resources, options, out, err);
        }
        if (command == QLatin1String("report") || command == QLatin1String("table")) {
            // report and table share one session built here, and their handlers receive the
            // session instead of the resources.
            CliSession cli(resources, options);
            return command == QLatin1String("report") ? reportCommand(rest, cli.session, out, err)
                                                      : tableCommand(rest, cli.session, out, err);
        }
        if (isServiceCommand(command)) {
            // Service commands write through a text stream over out. The stream is flushed before
            // the code is returned, so all their text is on out when the caller reads it.
            QTextStream text(&out);
            const int code = runServiceCommand(command, rest, options, text, err);
            text.flush();
            return code;
        }
        if (command == QLatin1String("filter")) {
            return filterCommand(rest, resources, options, out, err);
        }
        if (command == QLatin1String("links")) {
            // The empty argument list is rejected before any session is built.
            if (rest.isEmpty()) {
                err << "usage: kestrix-cli links PARTNO [--id1 TEXT] [--id2 TEXT] [--x LENGTH] [--quantity "
                       "Q]\n";
                return CliBadInput;
            }
            CliSession cli(resources, options);
            return linksCommand(rest, cli.session, out, err);
        }
        if (command == QLatin1String("search")) {
            return searchCommand(rest, resources, options, out, err);
        }
        if (command == QLatin1String("lookup")) {
            // Tests pass their own input device; otherwise stdin is wrapped in a QFile opened
            // read-only.
            if (in) {
                return lookupCommand(rest, resources, options, *in, out, err);
            }
            QFile input;
            input.open(stdin, QIODevice::ReadOnly);
            return lookupCommand(rest, resources, options, input, out, err);
        }
    } catch (const std::exception& e) {
        err << e.what() << "\n";
        return CliBadInput;
    }
    // Reached for any command word that no branch matched.
    err << "unknown command: " << command << "\n" << kUsage;
    return CliBadInput;
}

} // namespace kx
