/*
 * Implements the report and table commands. Both parse their arguments into part numbers and
 * exactly one output form, then look the rows up in the session's product list. They derive the
 * detail state a focused row would have and fill ReportBuffers with the copy command's preparation
 * functions and fresh-installation options. write then emits the text, the HTML, or the HTML
 * inside the clipboard envelope.
 */
#include "app/cli/copycommands.h"

#include "app/clioptions.h"
#include "app/copycontext.h"
#include "app/session.h"
#include "base/settings.h"
#include "base/settingsstore.h"
#include "output/articledetails.h"
#include "output/detailsession.h"
#include "output/links.h"
#include "search/productlist.h"
#include "search/productlistmodel.h"

namespace kx {

namespace {

enum class Form
{
    // Marks that no form flag has been seen yet; a run that ends with None is a usage error.
    None,
    Text,
    Html,
    Envelope
};

const char kReportUsage[] = "usage: kestrix-cli report PARTNO [--trs] [--id1 TEXT] [--id2 TEXT] [--x LENGTH] "
                            "(--text | --html | --envelope)\n";
const char kTableUsage[] = "usage: kestrix-cli table PARTNO... (--text | --html)\n";

// Returns false for an unknown "--" word, for "--envelope" when it is not allowed, as in table,
// and for any second form flag, even a repeat of the same one.
bool takeForm(const QString& argument, Form& form, bool envelopeAllowed)
{
    Form next = Form::None;
    if (argument == QLatin1String("--text")) {
        next = Form::Text;
    } else if (argument == QLatin1String("--html")) {
        next = Form::Html;
    } else if (argument == QLatin1String("--envelope") && envelopeAllowed) {
        next = Form::Envelope;
    } else {
        return false;
    }
    // One form per run: a second one is a usage error.
    if (form != Form::None) {
        return false;
    }
    form = next;
    return true;
}

// Text goes out as UTF-8 and HTML as the buffers' own bytes; the envelope wraps those same HTML
// bytes.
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

} // namespace

int reportCommand(const QStringList& args, Session& session, QIODevice& out, QTextStream& err)
{
    QString partNo;
    Form form = Form::None;
    bool trs = false;
    std::optional<QString> id1, id2, x;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& a = args.at(i);
        // A value option at the end with nothing after it makes ok false and ends in the usage
        // text.
        const auto value = [&](std::optional<QString>& target) {
            if (i + 1 >= args.size()) {
                return false;
            }
            target = args.at(++i);
            return true;
        };
        bool ok = true;
        if (a == QLatin1String("--trs")) {
            trs = true;
        } else if (a == QLatin1String("--id1")) {
            ok = value(id1);
        } else if (a == QLatin1String("--id2")) {
            ok = value(id2);
        } else if (a == QLatin1String("--x")) {
            ok = value(x);
        } else if (a.startsWith(QLatin1String("--"))) {
            ok = takeForm(a, form, true);
        } else if (partNo.isEmpty()) {
            partNo = a;
        } else {
            // A second bare word is a usage error, so only one part number is accepted.
            ok = false;
        }
        if (!ok) {
            err << kReportUsage;
            return CliBadInput;
        }
    }
    if (partNo.isEmpty() || form == Form::None) {
        err << kReportUsage;
        return CliBadInput;
    }
    const ProductRow* row = session.productList().findArticleNode(partNo);
    if (!row) {
        err << "not found\n";
        return CliNotFound;
    }
    // The row is focused: the detail refresh fills the fields; the options replace them.
    const DetailState state = detailStateFor(session, *row, id1, id2, x);
    const DisplayedArticle article = displayedArticleFromState(session, state, &row->data);
    // Fast types and the kinds "A" and "O" get no report, and the command answers with not found.
    if (article.fastType || article.kind == QLatin1String("A") || article.kind == QLatin1String("O")) {
        err << "no report for an article of kind " << article.kind << "\n";
        return CliNotFound;
    }
    ReportBuffers buffers;
    prepareHtmlAndTxtStrings(buffers, article, CopyOptions::freshInstallation(), reportWordsFor(session),
                             reportSiteFor(session), trs);
    write(out, buffers, form);
    return CliOk;
}

int tableCommand(const QStringList& args, Session& session, QIODevice& out, QTextStream& err)
{
    Form form = Form::None;
    QStringList partNos;
    for (const QString& a : args) {
        if (a.startsWith(QLatin1String("--"))) {
            if (!takeForm(a, form, false)) {
                err << kTableUsage;
                return CliBadInput;
            }
        } else {
            partNos << a;
        }
    }
    if (partNos.isEmpty() || form == Form::None) {
        err << kTableUsage;
        return CliBadInput;
    }
    // The links of every row are built with the search fields that the first row's refresh
    // leaves, as the window builds them with the fields of the focused row.
    QList<const ProductRow*> found;
    // Every part number is resolved before anything is written, so the first missing one ends the
    // run with empty output.
    for (const QString& partNo : partNos) {
        const ProductRow* row = session.productList().findArticleNode(partNo);
        if (!row) {
            err << "not found: " << partNo << "\n";
            return CliNotFound;
        }
        found << row;
    }
    const DetailState state = detailStateFor(session, *found.first(), {}, {}, {});
    const DetailSessionSource source(session);
    // The matchcode setting, or its default, decides how the link fields are taken from the state.
    const LinkFields fields =
        linkFieldsOf(state, session.settings().readBool(QLatin1String(settings::Matchcode.name),
                                                        settings::Matchcode.defaultValue));
    const LinkBuilder links = source.linkBuilder();
    QList<TableRow> rows;
    for (const ProductRow* row : found) {
        rows << tableRowFor(session, *row, fields, links);
    }
    ReportBuffers buffers;
    prepareArticleTable(buffers, rows, CopyOptions::freshInstallation(), reportWordsFor(session),
                        reportSiteFor(session), tableContextFor(session));
    write(out, buffers, form);
    return CliOk;
}

} // namespace kx
