/*
 * Maps the window's list filters onto command-line options and reads them back into a
 * ListFilterOptions value. A command calls parse on its parser, then check against an opened
 * session, then apply; parse needs no session, so bad values fail before any data is loaded. given
 * records whether any filter option was set, and node keeps -1 as the mark for no focused node.
 */
#include "cli/filteroptions.h"

#include "app/session.h"
#include "cli/clioptions.h"
#include "cli/command.h"
#include "search/producttree.h"

#include <QCommandLineParser>
#include <QTextStream>

namespace kx {

QList<QCommandLineOption> ListFilterOptions::options()
{
    return {
        QCommandLineOption(QStringLiteral("node"), QStringLiteral("focus this product-tree node"),
                           QStringLiteral("ID")),
        QCommandLineOption(QStringLiteral("type"),
                           QStringLiteral("type filter on (* any run of characters, ? one)"),
                           QStringLiteral("PATTERN")),
        QCommandLineOption(QStringLiteral("designation"),
                           QStringLiteral("designation filter on (* any run of characters, ? one)"),
                           QStringLiteral("PATTERN")),
        QCommandLineOption(QStringLiteral("core-range"), QStringLiteral("core-range filter on")),
        QCommandLineOption(QStringLiteral("product-filter"),
                           QStringLiteral("product filter 1..9 on (repeatable)"), QStringLiteral("I")),
    };
}

std::optional<ListFilterOptions> ListFilterOptions::parse(const QCommandLineParser& parser,
                                                          const CliCommand& command, QTextStream& err,
                                                          int& exit)
{
    ListFilterOptions result;
    if (parser.isSet(QStringLiteral("node"))) {
        bool ok = false;
        result.node = parser.value(QStringLiteral("node")).toInt(&ok);
        // Negative ids are rejected, so -1 can only mean that --node was not given.
        if (!ok || result.node < 0) {
            exit = usageError(command, err, QStringLiteral("--node takes a tree-node id"));
            return std::nullopt;
        }
        result.given = true;
    }
    if (parser.isSet(QStringLiteral("type"))) {
        result.state.typeText = parser.value(QStringLiteral("type"));
        result.state.typeOn = true;
        result.given = true;
    }
    if (parser.isSet(QStringLiteral("designation"))) {
        result.state.designationText = parser.value(QStringLiteral("designation"));
        result.state.designationOn = true;
        result.given = true;
    }
    // core-range is a plain flag; setting it also counts as a given option.
    result.state.coreRange = parser.isSet(QStringLiteral("core-range"));
    result.given = result.given || result.state.coreRange;
    // --product-filter repeats; each value from 1 to 9 sets the flag at that number minus one,
    // e.g. 3 sets productFilter[2], and a repeated value just sets the same flag again.
    for (const QString& text : parser.values(QStringLiteral("product-filter"))) {
        bool ok = false;
        const int index = text.toInt(&ok);
        if (!ok || index < 1 || index > 9) {
            exit = usageError(command, err, QStringLiteral("--product-filter takes a filter from 1 to 9"));
            return std::nullopt;
        }
        result.state.productFilter[size_t(index - 1)] = true;
        result.given = true;
    }
    return result;
}

int ListFilterOptions::check(const Session& session, QTextStream& err) const
{
    // A result below zero from findTreeNode means the id is not in the session's tree.
    if (node >= 0 && session.productTree().findTreeNode(node) < 0) {
        err << "no tree node " << node << "\n";
        return CliNotFound;
    }
    for (int i = 1; i <= 9; ++i) {
        // Each selected product filter needs its file in the data folder; the first one missing is
        // reported and ends the check.
        if (state.productFilter[size_t(i - 1)] && !session.extensions().productFilter(i)) {
            err << "product filter " << i << " has no file in the data folder\n";
            return CliBadInput;
        }
    }
    return CliOk;
}

void ListFilterOptions::apply(Session& session) const
{
    const ProductTree& tree = session.productTree();
    // The node id is turned into the tree's own index, and -1 is passed when no node is given.
    const int focused = node >= 0 ? tree.findTreeNode(node) : -1;
    ProductList& list = session.productList();
    const ListFilter filter(state, session.extensions());
    // The tree filter runs first, then rows that fail the header filters are hidden.
    applyTreeFilter(list, tree, focused, filter, session.extensions());
    hideRowsFailingFilter(list, filter);
}

} // namespace kx
