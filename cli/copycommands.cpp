/*
 * Prints the window's two copy outputs for part numbers given on the command line: the
 * single-article report and the multi-article table line. Each command builds a full CliSession
 * and looks each part number up as an article node. It then derives the detail state that focusing
 * the row would produce and fills ReportBuffers using the options of a fresh installation. Finally
 * it writes those buffers in the one output form chosen by takeForm. Giving no form flag, or more
 * than one, is a usage error; a part number with no article row exits with CliNotFound.
 */
#include "app/copycontext.h"
#include "app/detailsession.h"
#include "base/settings.h"
#include "base/settingsstore.h"
#include "cli/clisession.h"
#include "output/articledetails.h"
#include "output/links.h"
#include "search/productlist.h"
#include "search/productlistmodel.h"

#include <memory>
#include <optional>

namespace kx {

namespace {

enum class Form
{
    None,
    Text,
    Html,
    Envelope
};

// Builds a plain flag that takes no value; the output form depends only on which flag is set.
QCommandLineOption formOption(const QString& name, const QString& description)
{
    return QCommandLineOption(name, description);
}

// The one output form of a run; None when none or more than one was given (a usage error).
Form takeForm(const QCommandLineParser& parser, bool envelopeAllowed)
{
    // "envelope" is counted only where the command offers it, so the table command accepts exactly
    // one of "text" and "html".
    QStringList forms{QStringLiteral("text"), QStringLiteral("html")};
    if (envelopeAllowed) {
        forms << QStringLiteral("envelope");
    }
    // The flags are counted before any is tested, so "--text --html" is rejected instead of the
    // first test winning.
    if (countGiven(parser, forms) != 1) {
        return Form::None;
    }
    if (parser.isSet(QStringLiteral("text"))) {
        return Form::Text;
    }
    // This line is reached only when exactly one form was given, so neither text nor html means
    // the envelope.
    return parser.isSet(QStringLiteral("html")) ? Form::Html : Form::Envelope;
}

// Separates an option that was not given (nullopt) from one given with a value, even an empty
// value.
std::optional<QString> given(const QCommandLineParser& parser, const QString& name)
{
    return parser.isSet(name) ? std::optional<QString>(parser.value(name)) : std::nullopt;
}

// Text is encoded as UTF-8. HTML uses the buffers' own bytes, and the envelope wraps those same
// bytes with wrapClipboardHtml. None writes nothing, and both callers reject it before this point.
void write(QIODevice& out, const ReportBuffers& buffers, Form form)
{
    switch (form) {
    case Form::Text:
        out.write(buffers.text.toUtf8());
        break;
    case Form::Html:
        out.write(buffers.htmlBytes());
        break;
    case Form::Envelope:
        out.write(wrapClipboardHtml(buffers.htmlBytes()));
        break;
    case Form::None:
        break;
    }
}

// kestrix-cli report PARTNO [--trs] [--id1 TEXT] [--id2 TEXT] [--x LENGTH] (--text|--html|--envelope):
// the single-article report exactly as the copy command puts it on the clipboard with the options
// of a fresh installation.
class ReportCommand final : public CliCommand
{
public:
    QString name() const override { return QStringLiteral("report"); }
    QString summary() const override
    {
        return QStringLiteral("the single-article report as the copy command makes it");
    }
    QString synopsis() const override { return QStringLiteral("PARTNO (--text | --html | --envelope)"); }
    QList<CliArgument> arguments() const override
    {
        return {{QStringLiteral("PARTNO"), QStringLiteral("part number of the article")}};
    }
    QList<QCommandLineOption> options() const override
    {
        return {
            formOption(QStringLiteral("text"), QStringLiteral("print the plain text")),
            formOption(QStringLiteral("html"), QStringLiteral("print the HTML (UTF-8)")),
            formOption(QStringLiteral("envelope"),
                       QStringLiteral("print the \"HTML Format\" clipboard envelope with its offsets")),
            QCommandLineOption(QStringLiteral("trs"),
                               QStringLiteral("the condensed layout of the settings option \"TRS Copy\"")),
            QCommandLineOption(QStringLiteral("id1"),
                               QStringLiteral("first search field (default: type code)"),
                               QStringLiteral("TEXT")),
            QCommandLineOption(QStringLiteral("id2"), QStringLiteral("second search field"),
                               QStringLiteral("TEXT")),
            QCommandLineOption(QStringLiteral("x"), QStringLiteral("length field"), QStringLiteral("LENGTH")),
        };
    }

    int run(const QCommandLineParser& parser, CliContext& context) const override
    {
        const QStringList args = parser.positionalArguments();
        // The form is checked together with the argument count, so a missing or doubled form gives
        // the same usage message as a wrong argument count.
        const Form form = takeForm(parser, true);
        if (args.size() != 1 || form == Form::None) {
            return usageError(*this, context.err);
        }
        CliSession cli(context);
        Session& session = cli.session;
        // Only article nodes are searched, so a part number that names no article row is not
        // found.
        const ProductRow* row = session.productList().findArticleNode(args.first());
        if (!row) {
            context.err << "not found\n";
            return CliNotFound;
        }
        // The row is focused: the detail refresh fills the fields; the options replace them.
        const DetailState state =
            detailStateFor(session, *row, given(parser, QStringLiteral("id1")),
                           given(parser, QStringLiteral("id2")), given(parser, QStringLiteral("x")));
        const DisplayedArticle article = displayedArticleFromState(session, state, &row->data);
        // Fast types and articles of kind "A" or "O" get no single-article report. This case exits
        // as not found, not as bad input.
        if (article.fastType || article.kind == QLatin1String("A") || article.kind == QLatin1String("O")) {
            context.err << "no report for an article of kind " << article.kind << "\n";
            return CliNotFound;
        }
        ReportBuffers buffers;
        // Uses fresh-installation copy options, not the run's stored ones. The final flag switches
        // to the condensed layout when --trs is given.
        prepareHtmlAndTxtStrings(buffers, article, CopyOptions::freshInstallation(), reportWordsFor(session),
                                 reportSiteFor(session), parser.isSet(QStringLiteral("trs")));
        write(context.out, buffers, form);
        return CliOk;
    }
};

// kestrix-cli table PARTNO... (--text|--html): the multi-article table line of those rows, in that
// order, as the table-line copy makes it with the options of a fresh installation.
class TableCommand final : public CliCommand
{
public:
    QString name() const override { return QStringLiteral("table"); }
    QString summary() const override { return QStringLiteral("the multi-article table line of those rows"); }
    QString synopsis() const override { return QStringLiteral("PARTNO... (--text | --html)"); }
    QList<CliArgument> arguments() const override
    {
        return {{QStringLiteral("PARTNO..."), QStringLiteral("part numbers of the rows, in table order")}};
    }
    QList<QCommandLineOption> options() const override
    {
        return {formOption(QStringLiteral("text"), QStringLiteral("print the plain text")),
                formOption(QStringLiteral("html"), QStringLiteral("print the HTML (UTF-8)"))};
    }

    int run(const QCommandLineParser& parser, CliContext& context) const override
    {
        const QStringList partNos = parser.positionalArguments();
        const Form form = takeForm(parser, false);
        // Requires at least one part number and exactly one of --text and --html.
        if (partNos.isEmpty() || form == Form::None) {
            return usageError(*this, context.err);
        }
        CliSession cli(context);
        Session& session = cli.session;
        // The links of every row are built with the search fields that the first row's refresh
        // leaves, as the window builds them with the fields of the focused row.
        QList<const ProductRow*> found;
        // Every part number is looked up before anything is built. The first one that is missing
        // ends the run, so no partial table is printed.
        for (const QString& partNo : partNos) {
            const ProductRow* row = session.productList().findArticleNode(partNo);
            if (!row) {
                context.err << "not found: " << partNo << "\n";
                return CliNotFound;
            }
            found << row;
        }
        // Only the first row is refreshed, with no overrides, to supply the fields used for every
        // row's links.
        const DetailState state = detailStateFor(session, *found.first(), {}, {}, {});
        const DetailSessionSource source(session);
        // The link fields combine that state with the Matchcode setting read from the run's
        // settings store.
        const LinkFields fields = linkFieldsOf(state, session.settings().read(settings::Matchcode));
        const LinkBuilder links = source.linkBuilder();
        QList<TableRow> rows;
        for (const ProductRow* row : found) {
            // Rows follow the command-line order, and a part number given twice gives two rows.
            rows << tableRowFor(session, *row, fields, links);
        }
        ReportBuffers buffers;
        prepareArticleTable(buffers, rows, CopyOptions::freshInstallation(), reportWordsFor(session),
                            reportSiteFor(session), tableContextFor(session));
        write(context.out, buffers, form);
        return CliOk;
    }
};

} // namespace

// Factories for report and table, the only way to reach these anonymous-namespace classes.
std::unique_ptr<CliCommand> makeReportCommand()
{
    return std::make_unique<ReportCommand>();
}

std::unique_ptr<CliCommand> makeTableCommand()
{
    return std::make_unique<TableCommand>();
}

} // namespace kx
