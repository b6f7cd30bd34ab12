#include "cli/clisession.h"
#include "cli/filteroptions.h"
#include "search/headlesssearchview.h"
#include "search/listfilter.h"
#include "search/searchengine.h"

#include <memory>

namespace kx {

namespace {

// A row as "show" prints it: part number, type code, description, packing unit, kind, star.
QString showLine(const ProductNodeData& d)
{
    return QStringList{d.partNo, d.typeCode, d.description, d.packingUnit, d.kindCode, d.starCode}.join(
        u'\t');
}

// One search as the search field runs it, from a fresh state; the offline steps only.
class CliSearch
{
public:
    CliSearch(const CliContext& context, bool matchcode)
        : m_cli(context), m_view(m_cli.session.productList()),
          m_engine(m_cli.session.productList(), m_cli.session.extensions(), m_cli.session.catalogue(), m_view,
                   m_online)
    {
        SearchOptions searchOptions;
        searchOptions.matchcode = matchcode;
        m_engine.setOptions(searchOptions);
    }

    Session& session() { return m_cli.session; }
    // The filters a user switched on before typing; each search starts from them.
    void setFilters(const ListFilterOptions& filters) { m_filters = filters; }
    bool filtered() const { return m_filters.has_value(); }

    const ProductRow* search(const QString& query)
    {
        m_view.reset();
        if (m_filters) {
            m_filters->apply(m_cli.session);
        }
        m_engine.fields() = SearchFields();
        // The search field shows every typed letter in upper case.
        m_engine.fields().id1 = query.toUpper();
        m_engine.runLiveSearch(true);
        return m_view.focusedRow();
    }

private:
    CliSession m_cli;
    HeadlessSearchView m_view;
    OfflineSearchSteps m_online;
    SearchEngine m_engine;
    std::optional<ListFilterOptions> m_filters;
};

QCommandLineOption matchcodeOption()
{
    return QCommandLineOption(QStringLiteral("matchcode"),
                              QStringLiteral("search as with the Matchcode setting on"));
}

// The search's options: the Matchcode setting and the list filters set before the query.
QList<QCommandLineOption> searchOptions()
{
    return QList<QCommandLineOption>{matchcodeOption()} + ListFilterOptions::options();
}

// A search set up from the command's options: the Matchcode setting and the list filters a user
// switched on before typing, checked against the session. Null after the message when an option is
// bad; exit then holds the code.
std::unique_ptr<CliSearch> startSearch(const QCommandLineParser& parser, const CliCommand& command,
                                       CliContext& context, int& exit)
{
    const std::optional<ListFilterOptions> filters = ListFilterOptions::parse(parser, command, context.err, exit);
    if (!filters) {
        return nullptr;
    }
    auto search = std::make_unique<CliSearch>(context, parser.isSet(QStringLiteral("matchcode")));
    if (filters->given) {
        exit = filters->check(search->session(), context.err);
        if (exit != CliOk) {
            return nullptr;
        }
        search->setFilters(*filters);
    }
    return search;
}

// kestrix-cli show PARTNO
class ShowCommand final : public CliCommand
{
public:
    QString name() const override { return QStringLiteral("show"); }
    QString summary() const override
    {
        return QStringLiteral("print the first product-list row of a part number");
    }
    QString synopsis() const override { return QStringLiteral("PARTNO"); }
    QList<CliArgument> arguments() const override
    {
        return {
            {QStringLiteral("PARTNO"), QStringLiteral("part number; prints PartNo, TypeCode, Description, "
                                                      "PackingUnit, KindCode, StarCode")}};
    }

    int run(const QCommandLineParser& parser, CliContext& context) const override
    {
        const QStringList args = parser.positionalArguments();
        if (args.size() != 1) {
            return usageError(*this, context.err);
        }
        // One article: its row is made on its own instead of building the whole list.
        const CliSession cli(context, CliSession::Activation::ArticleData);
        const std::optional<ProductNodeData> row = cli.session.firstArticleRow(args.first());
        if (!row) {
            context.err << "not found\n";
            return CliNotFound;
        }
        context.out.write((showLine(*row) + u'\n').toUtf8());
        return CliOk;
    }
};

// kestrix-cli search [--matchcode] QUERY: the row the search field focuses for QUERY.
class SearchCommand final : public CliCommand
{
public:
    QString name() const override { return QStringLiteral("search"); }
    QString summary() const override { return QStringLiteral("print the row the search field would focus"); }
    QString synopsis() const override { return QStringLiteral("QUERY"); }
    QList<CliArgument> arguments() const override
    {
        return {{QStringLiteral("QUERY"), QStringLiteral("what is typed into the search field")}};
    }
    QList<QCommandLineOption> options() const override { return searchOptions(); }

    int run(const QCommandLineParser& parser, CliContext& context) const override
    {
        const QStringList args = parser.positionalArguments();
        if (args.size() != 1) {
            return usageError(*this, context.err);
        }
        int exit = CliOk;
        const std::unique_ptr<CliSearch> search = startSearch(parser, *this, context, exit);
        if (!search) {
            return exit;
        }
        const ProductRow* row = search->search(args.first());
        if (!row) {
            context.err << "not found\n";
            return CliNotFound;
        }
        QString text = showLine(row->data) + u'\n';
        if (search->filtered()) {
            // The row counter as the window shows it once the search has switched the filters off.
            const ProductList& list = search->session().productList();
            text += QStringLiteral("%1/%2\n").arg(visibleRowCount(list)).arg(list.rowCount());
        }
        context.out.write(text.toUtf8());
        return CliOk;
    }
};

// kestrix-cli lookup [--matchcode]: one query per input line, each from a fresh list state.
class LookupCommand final : public CliCommand
{
public:
    QString name() const override { return QStringLiteral("lookup"); }
    QString summary() const override
    {
        return QStringLiteral(
            "search every line of stdin, one result line each (query TAB row or NOT FOUND)");
    }
    QString synopsis() const override { return QStringLiteral("< QUERIES"); }
    QList<QCommandLineOption> options() const override { return searchOptions(); }

    int run(const QCommandLineParser& parser, CliContext& context) const override
    {
        if (!parser.positionalArguments().isEmpty()) {
            return usageError(*this, context.err);
        }
        int exit = CliOk;
        const std::unique_ptr<CliSearch> search = startSearch(parser, *this, context, exit);
        if (!search) {
            return exit;
        }
        QByteArray result;
        const QByteArray input = context.in.readAll();
        qsizetype start = 0;
        while (start < input.size()) {
            qsizetype end = input.indexOf('\n', start);
            if (end < 0) {
                end = input.size();
            }
            QByteArray line = input.mid(start, end - start);
            start = end + 1;
            if (line.endsWith('\r')) {
                line.chop(1);
            }
            const QString query = QString::fromUtf8(line);
            const ProductRow* row = search->search(query);
            result +=
                (query + u'\t' + (row ? showLine(row->data) : QStringLiteral("NOT FOUND")) + u'\n').toUtf8();
            if (result.size() > (1 << 16)) {
                context.out.write(result);
                result.clear();
            }
        }
        context.out.write(result);
        return CliOk;
    }
};

} // namespace

std::unique_ptr<CliCommand> makeShowCommand()
{
    return std::make_unique<ShowCommand>();
}

std::unique_ptr<CliCommand> makeSearchCommand()
{
    return std::make_unique<SearchCommand>();
}

std::unique_ptr<CliCommand> makeLookupCommand()
{
    return std::make_unique<LookupCommand>();
}

} // namespace kx
