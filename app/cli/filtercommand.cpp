/*
 * Implements the filter command. Arguments are parsed into a node id and a ListFilterState before
 * any session exists, so bad arguments fail without loading the catalogue. The session is then
 * built, the node id is resolved in the tree, and each requested product filter is checked for a
 * file in the extensions. Finally the tree filter and then the list filter are applied to the
 * freshly built list, and the counter and visible part numbers are printed.
 */
#include "app/cli/filtercommand.h"

#include "app/cli/clisession.h"
#include "search/listfilter.h"

namespace kx {

namespace {
const char kFilterUsage[] = "usage: kestrix-cli filter [--node ID] [--type PATTERN] [--designation PATTERN] "
                            "[--core-range] [--product-filter I]...\n";

struct FilterArguments
{
    // Stays -1 when no --node is given, which leaves no tree node focused.
    int node = -1;
    ListFilterState state;
};

// Every argument is a flag with or without a value, so any other word is an error. The type and
// designation filters are switched on only together with their pattern.
bool parseFilterArguments(const QStringList& args, FilterArguments& parsed, QString& error)
{
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& argument = args.at(i);
        const auto value = [&](QString& text) {
            if (i + 1 >= args.size()) {
                error = argument + QStringLiteral(" needs a value");
                return false;
            }
            text = args.at(++i);
            return true;
        };
        QString text;
        if (argument == QLatin1String("--node")) {
            bool ok = false;
            if (!value(text)) {
                return false;
            }
            parsed.node = text.toInt(&ok);
            if (!ok || parsed.node < 0) {
                error = QStringLiteral("--node takes a tree-node id");
                return false;
            }
        } else if (argument == QLatin1String("--type")) {
            if (!value(parsed.state.typeText)) {
                return false;
            }
            parsed.state.typeOn = true;
        } else if (argument == QLatin1String("--designation")) {
            if (!value(parsed.state.designationText)) {
                return false;
            }
            parsed.state.designationOn = true;
        } else if (argument == QLatin1String("--core-range")) {
            parsed.state.coreRange = true;
        } else if (argument == QLatin1String("--product-filter")) {
            bool ok = false;
            if (!value(text)) {
                return false;
            }
            const int index = text.toInt(&ok);
            // Filters are numbered 1 to 9 on the command line and stored at index - 1, so
            // "--product-filter 3" sets productFilter[2]. A repeat sets the same slot again.
            if (!ok || index < 1 || index > 9) {
                error = QStringLiteral("--product-filter takes a filter from 1 to 9");
                return false;
            }
            parsed.state.productFilter[size_t(index - 1)] = true;
        } else {
            error = QStringLiteral("unknown filter argument: ") + argument;
            return false;
        }
    }
    return true;
}
} // namespace

int filterCommand(const QStringList& args, const ResourceSource& resources, const CliOptions& options,
                  QIODevice& out, QTextStream& err)
{
    FilterArguments parsed;
    QString error;
    if (!parseFilterArguments(args, parsed, error)) {
        err << error << "\n" << kFilterUsage;
        return CliBadInput;
    }
    CliSession cli(resources, options);
    Session& session = cli.session;
    const ProductTree& tree = session.productTree();
    int focused = -1;
    if (parsed.node >= 0) {
        // findTreeNode maps the id to a position in the tree; a negative result means the id does
        // not exist.
        focused = tree.findTreeNode(parsed.node);
        if (focused < 0) {
            err << "no tree node " << parsed.node << "\n";
            return CliNotFound;
        }
    }
    for (int i = 1; i <= 9; ++i) {
        if (parsed.state.productFilter[size_t(i - 1)] && !session.extensions().productFilter(i)) {
            err << "product filter " << i << " has no file in the data folder\n";
            return CliBadInput;
        }
    }
    ProductList& list = session.productList();
    const ListFilter filter(parsed.state, session.extensions());
    // focused is -1 when no node was given; the tree filter runs before the list filter hides
    // further rows.
    applyTreeFilter(list, tree, focused, filter, session.extensions());
    hideRowsFailingFilter(list, filter);

    // The first line is visible rows over all rows, for example "12/340", followed by one part
    // number per visible row in list order.
    QByteArray text = QStringLiteral("%1/%2\n").arg(visibleRowCount(list)).arg(list.rowCount()).toUtf8();
    for (const auto& row : list.rows()) {
        if (!row->hidden) {
            text += row->data.partNo.toUtf8() + '\n';
        }
    }
    out.write(text);
    return CliOk;
}

} // namespace kx
