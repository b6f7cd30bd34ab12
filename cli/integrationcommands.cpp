/*
 * Four command-line commands that reproduce integrations of the main window: the CAD basket job
 * text, the browser programs found, the address or program a tool command opens, and the Schemix
 * hand-over XML. Each run method checks its positional arguments, resolves part numbers through
 * the CliSession's product list, and writes its result to context.out, returning one of the Cli
 * exit codes. A missing article stops the command before any output. The factory functions at the
 * end return each command as a fresh CliCommand.
 */
#include "app/toollinkinput.h"
#include "cli/clisession.h"
#include "integration/browsers.h"
#include "integration/cadbasket.h"
#include "integration/schemix.h"
#include "integration/toollinks.h"
#include "cli/servicecommands.h"
#include "search/productlist.h"
#include "services/httptransport.h"
#include "services/pdhdatasheet.h"
#include "services/serviceconfig.h"

#include <QFile>
#include <QSaveFile>
#include <QStringEncoder>

namespace kx {

namespace {

// kestrix-cli cad-job PARTNO...: the job text of the main window's CAD basket for those rows.
class CadJobCommand final : public CliCommand
{
public:
    QString name() const override { return QStringLiteral("cad-job"); }
    QString summary() const override
    {
        return QStringLiteral("print the CAD basket job text the window writes for the articles");
    }
    QString synopsis() const override { return QStringLiteral("PARTNO..."); }
    QList<CliArgument> arguments() const override
    {
        return {{QStringLiteral("PARTNO"),
                 QStringLiteral("part numbers; configurable, additional and outdated articles are left out "
                                "as the window leaves them out")}};
    }

    int run(const QCommandLineParser& parser, CliContext& context) const override
    {
        const QStringList partNos = parser.positionalArguments();
        if (partNos.isEmpty()) {
            return usageError(*this, context.err, QStringLiteral("no part number given"));
        }
        CliSession cli(context);
        std::vector<CadBasketArticle> articles;
        // Part numbers are resolved in the order given. The first unknown one ends the run with
        // CliNotFound, and no job text is written at all.
        for (const QString& partNo : partNos) {
            const ProductRow* row = cli.session.productList().findArticleNode(partNo);
            if (!row) {
                context.err << "not found: " << partNo << "\n";
                return CliNotFound;
            }
            // A found row that the basket does not take is skipped silently. So with three part
            // numbers, one of them refused by cadBasketTakesRow, the job holds two articles.
            if (cadBasketTakesRow(row->data.kindCode, row->data.isGroupHeading)) {
                // Only part number and type code are filled in; the other four members are
                // value-initialised.
                articles.push_back({row->data.partNo, row->data.typeCode, {}, {}, {}, {}});
            }
        }
        // The bytes of the job file: the system's code page, CR LF.
        QStringEncoder encoder(QStringConverter::System);
        // The job text is written as the encoder's bytes, not as UTF-8 like the other commands'
        // output.
        context.out.write(encoder.encode(cadBasketJobText(articles)));
        return CliOk;
    }
};

// kestrix-cli browsers: each browser choice and the program found for it.
class BrowsersCommand final : public CliCommand
{
public:
    QString name() const override { return QStringLiteral("browsers"); }
    QString summary() const override
    {
        return QStringLiteral("print each browser choice, TAB, the program found or \"not found\"");
    }
    QString synopsis() const override { return QString(); }

    int run(const QCommandLineParser& parser, CliContext& context) const override
    {
        // The command takes no positional argument; the first surplus one is named in the usage
        // error.
        if (!parser.positionalArguments().isEmpty()) {
            return usageError(*this, context.err,
                              QStringLiteral("unexpected argument: ") + parser.positionalArguments().first());
        }
        BrowserFinder finder;
        QString text;
        // One line per entry of kBrowserChoices, in that order. A choice with no program still
        // gets its line, with "not found" in place of the path.
        for (BrowserChoice choice : kBrowserChoices) {
            // The system choice hands links to the desktop's opener.
            const QString path = choice == BrowserChoice::System ? desktopOpener() : finder.path(choice);
            text += browserChoiceName(choice) + u'\t' + (path.isEmpty() ? QStringLiteral("not found") : path) + u'\n';
        }
        context.out.write(text.toUtf8());
        return CliOk;
    }

private:
    // Walks the search-place folders in order and returns the first xdg-open that
    // isRunnableProgram accepts. If no folder has one it returns an empty string, which run prints
    // as "not found".
    static QString desktopOpener()
    {
        for (const QString& folder : systemBrowserSearchPlaces().pathFolders) {
            const QString candidate = folder + QStringLiteral("/xdg-open");
            if (isRunnableProgram(candidate)) {
                return candidate;
            }
        }
        return {};
    }
};

// kestrix-cli tool-link NAME PARTNO: the address a tool command opens for the article.
class ToolLinkCommand final : public CliCommand
{
public:
    QString name() const override { return QStringLiteral("tool-link"); }
    QString summary() const override
    {
        return QStringLiteral("print the address a tool command opens for the article (empty: not configured)");
    }
    QString synopsis() const override { return QStringLiteral("NAME PARTNO"); }
    QList<CliArgument> arguments() const override
    {
        return {{QStringLiteral("NAME"), QStringLiteral("the command: ") + toolNames().join(QStringLiteral(", "))},
                {QStringLiteral("PARTNO"), QStringLiteral("part number of the article")}};
    }

    int run(const QCommandLineParser& parser, CliContext& context) const override
    {
        const QStringList args = parser.positionalArguments();
        // Exactly two arguments are needed. The tool name is checked against toolNames before a
        // CliSession is made, so an unknown name fails with CliBadInput without any article
        // look-up.
        if (args.size() != 2) {
            return usageError(*this, context.err);
        }
        if (!toolNames().contains(args.at(0))) {
            context.err << "unknown tool command: " << args.at(0) << "\n";
            return CliBadInput;
        }
        CliSession cli(context);
        const ProductRow* row = cli.session.productList().findArticleNode(args.at(1));
        if (!row) {
            context.err << "not found: " << args.at(1) << "\n";
            return CliNotFound;
        }
        ToolLinkInput in = toolLinkInput(cli.session, &row->data);
        // The input derived from the session is used as is, except internalMode, which follows the
        // run's context.
        in.internalMode = context.internalMode;
        // The tool sites are read from the run's settings, so the same NAME and PARTNO can give
        // different targets under different settings.
        const ToolTarget target = toolTarget(args.at(0), in, readToolSites(context.settings));
        // A locally installed tool is started instead of its page; the command names the program.
        context.out.write((target.program.isEmpty() ? target.address : target.program).toUtf8() + '\n');
        return CliOk;
    }
};

// kestrix-cli schemix PARTNO... [-o FILE]: the hand-over document of the window's Schemix command
// for those rows selected together.
class SchemixCommand final : public CliCommand
{
public:
    QString name() const override { return QStringLiteral("schemix"); }
    QString summary() const override
    {
        return QStringLiteral("print the Schemix hand-over XML for the articles selected together");
    }
    QString synopsis() const override { return QStringLiteral("PARTNO..."); }
    QList<CliArgument> arguments() const override
    {
        return {{QStringLiteral("PARTNO"), QStringLiteral("part numbers; outdated articles are left out")}};
    }
    QList<QCommandLineOption> options() const override
    {
        return {QCommandLineOption({QStringLiteral("o"), QStringLiteral("output")},
                                   QStringLiteral("write the document to FILE instead of the output"),
                                   QStringLiteral("FILE"))};
    }

    int run(const QCommandLineParser& parser, CliContext& context) const override
    {
        const QStringList partNos = parser.positionalArguments();
        if (partNos.isEmpty()) {
            return usageError(*this, context.err, QStringLiteral("no part number given"));
        }
        CliSession cli(context);
        // The symbol texts come from the datasheet service; an article it does not answer for
        // gets an empty symbol, as in the window.
        const ServiceCommandEnvironment env = serviceEnvironment(context);
        // One transport with the configured timeout serves every datasheet request of this run.
        NetworkTransport transport(env.config.timeoutMs);
        QList<SchemixRow> rows;
        for (const QString& partNo : partNos) {
            const ProductRow* found = cli.session.productList().findArticleNode(partNo);
            if (!found) {
                context.err << "not found: " << partNo << "\n";
                return CliNotFound;
            }
            // As a multi-selection hands them over: the selections rule of the additional
            // products, and the information columns that may leave the program.
            SchemixRow row = schemixRowOf(found->data, cli.session.extensions());
            // A withheld row goes into the document without a symbol request.
            if (row.withheld) {
                rows << row;
                continue;
            }
            // An empty optional and any std::exception from the request both leave the symbol
            // empty, and the row is still handed over.
            try {
                row.symbol = getAttributeText(transport, PdhUnitCache::shared(), pdhEndpoint(env.config), row.partNo)
                                 .value_or(QString());
            } catch (const std::exception&) {
            }
            rows << row;
        }
        // The document is built only after every part number was found.
        const QByteArray document = schemixXmlBytes(schemixXmlLines(std::nullopt, schemixMultiItems(rows, false, {})));
        const QString file = parser.value(QStringLiteral("output"));
        if (file.isEmpty()) {
            context.out.write(document);
            return CliOk;
        }
        // QSaveFile writes to a temporary file and replaces FILE only on commit. So a failed open,
        // a short write or a failed commit leaves an existing FILE as it was and ends with
        // CliBadInput.
        QSaveFile out(file);
        if (!out.open(QIODevice::WriteOnly) || out.write(document) != document.size() || !out.commit()) {
            context.err << "cannot write " << file << ": " << out.errorString() << "\n";
            return CliBadInput;
        }
        return CliOk;
    }
};

} // namespace

// Each factory returns a new command owned by the caller. The commands have no members, so any
// instance serves.
std::unique_ptr<CliCommand> makeSchemixCommand()
{
    return std::make_unique<SchemixCommand>();
}

std::unique_ptr<CliCommand> makeCadJobCommand()
{
    return std::make_unique<CadJobCommand>();
}

std::unique_ptr<CliCommand> makeBrowsersCommand()
{
    return std::make_unique<BrowsersCommand>();
}

std::unique_ptr<CliCommand> makeToolLinkCommand()
{
    return std::make_unique<ToolLinkCommand>();
}

} // namespace kx
