#include "cli/clisession.h"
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
    QList<QCommandLineOption> options() const override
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

    int run(const QCommandLineParser& parser, CliContext& context) const override
    {
        if (!parser.positionalArguments().isEmpty()) {
            return usageError(*this, context.err,
                              QStringLiteral("unknown filter argument: ") +
                                  parser.positionalArguments().first());
        }
        int node = -1;
        ListFilterState state;
        if (parser.isSet(QStringLiteral("node"))) {
            bool ok = false;
            node = parser.value(QStringLiteral("node")).toInt(&ok);
            if (!ok || node < 0) {
                return usageError(*this, context.err, QStringLiteral("--node takes a tree-node id"));
            }
        }
        if (parser.isSet(QStringLiteral("type"))) {
            state.typeText = parser.value(QStringLiteral("type"));
            state.typeOn = true;
        }
        if (parser.isSet(QStringLiteral("designation"))) {
            state.designationText = parser.value(QStringLiteral("designation"));
            state.designationOn = true;
        }
        state.coreRange = parser.isSet(QStringLiteral("core-range"));
        for (const QString& text : parser.values(QStringLiteral("product-filter"))) {
            bool ok = false;
            const int index = text.toInt(&ok);
            if (!ok || index < 1 || index > 9) {
                return usageError(*this, context.err,
                                  QStringLiteral("--product-filter takes a filter from 1 to 9"));
            }
            state.productFilter[size_t(index - 1)] = true;
        }

        CliSession cli(context);
        Session& session = cli.session;
        const ProductTree& tree = session.productTree();
        int focused = -1;
        if (node >= 0) {
            focused = tree.findTreeNode(node);
            if (focused < 0) {
                context.err << "no tree node " << node << "\n";
                return CliNotFound;
            }
        }
        for (int i = 1; i <= 9; ++i) {
            if (state.productFilter[size_t(i - 1)] && !session.extensions().productFilter(i)) {
                context.err << "product filter " << i << " has no file in the data folder\n";
                return CliBadInput;
            }
        }
        ProductList& list = session.productList();
        const ListFilter filter(state, session.extensions());
        applyTreeFilter(list, tree, focused, filter, session.extensions());
        hideRowsFailingFilter(list, filter);

        QByteArray text = QStringLiteral("%1/%2\n").arg(visibleRowCount(list)).arg(list.rowCount()).toUtf8();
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
