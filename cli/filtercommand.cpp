/*
 * Runs the shared list filter options against a freshly opened session and prints what the list
 * then shows. Options are parsed, checked against the session and applied in that order, and only
 * then is the list read. The first line is visible rows over all rows, e.g. 3/10, followed by the
 * part number of each visible row in list order.
 */
#include "cli/clisession.h"
#include "cli/filteroptions.h"
#include "search/listfilter.h"

#include <memory>

namespace kx {

namespace {

// kestrix-cli filter: focuses a tree node, switches filters on, filters a freshly built list and
// prints the row counter and the part numbers of the visible rows.
class FilterCommand final : public CliCommand
{
public:
    QString name() const override { return QStringLiteral("filter"); }
    QString summary() const override
    {
        return QStringLiteral("filter the list; print the row counter and the visible rows");
    }
    QString synopsis() const override { return {}; }
    QList<QCommandLineOption> options() const override { return ListFilterOptions::options(); }

    int run(const QCommandLineParser& parser, CliContext& context) const override
    {
        // No positional argument is allowed; the first one is named in the usage error.
        if (!parser.positionalArguments().isEmpty()) {
            return usageError(*this, context.err,
                              QStringLiteral("unknown filter argument: ") +
                                  parser.positionalArguments().first());
        }
        int exit = CliOk;
        const std::optional<ListFilterOptions> filters =
            ListFilterOptions::parse(parser, *this, context.err, exit);
        if (!filters) {
            return exit;
        }
        CliSession cli(context);
        Session& session = cli.session;
        // check runs before apply, so a missing node or product-filter file ends the command with
        // its own exit code before the list is filtered.
        if (const int checked = filters->check(session, context.err); checked != CliOk) {
            return checked;
        }
        filters->apply(session);

        const ProductList& list = session.productList();
        QByteArray text = QStringLiteral("%1/%2\n").arg(visibleRowCount(list)).arg(list.rowCount()).toUtf8();
        // Hidden rows are skipped, so the printed part numbers match the first count.
        for (const auto& row : list.rows()) {
            if (!row->hidden) {
                text += row->data.partNo.toUtf8() + '\n';
            }
        }
        context.out.write(text);
        return CliOk;
    }
};

} // namespace

std::unique_ptr<CliCommand> makeFilterCommand()
{
    return std::make_unique<FilterCommand>();
}

} // namespace kx
