/*
 * Runs searches as the search field runs them, for the search and lookup commands. CliSearch owns
 * a session, a view that only records the focused row, and the offline search steps, and it binds
 * a SearchEngine to all three. Each search clears the view and the fields, puts the upper-cased
 * query in the first field and runs the live search; the focused row is the result. showLine
 * formats a row as six tab-separated columns for show, search and lookup.
 */
#include "app/cli/searchcommands.h"

#include "app/cli/clisession.h"
#include "search/searchengine.h"

namespace kx {

namespace {

// The command line has no window: the focus is all a search leaves behind.
class CliSearchView final : public SearchView
{
public:
    ProductRow* focusedRow() const override { return m_focused; }
    void focusRow(ProductRow* row) override { m_focused = row; }
    void reset() { m_focused = nullptr; }

private:
    ProductRow* m_focused = nullptr;
};

// One search as the search field runs it, from a fresh state; the offline steps only.
class CliSearch
{
public:
    // m_engine is declared last, so m_cli, m_view and m_online already exist when the engine
    // receives references to them. Reordering the members would hand it objects not yet
    // constructed.
    CliSearch(const ResourceSource& resources, const CliOptions& options, bool matchcode)
        : m_cli(resources, options), m_engine(m_cli.session.productList(), m_cli.session.extensions(),
                                              m_cli.session.catalogue(), m_view, m_online)
    {
        SearchOptions searchOptions;
        searchOptions.matchcode = matchcode;
        m_engine.setOptions(searchOptions);
    }

    const ProductRow* search(const QString& query)
    {
        // Clearing the focus first means a search that focuses nothing returns null, not the
        // previous result.
        m_view.reset();
        m_engine.fields() = SearchFields();
        // The search field shows every typed letter in upper case.
        m_engine.fields().id1 = query.toUpper();
        m_engine.runLiveSearch(true);
        return m_view.focusedRow();
    }

private:
    CliSession m_cli;
    CliSearchView m_view;
    OfflineSearchSteps m_online;
    SearchEngine m_engine;
};

// Splits "--matchcode" off the command's own arguments.
bool takeMatchcode(QStringList& args)
{
    // removeAll drops every occurrence, so "--matchcode" may appear anywhere and more than once.
    return args.removeAll(QStringLiteral("--matchcode")) > 0;
}

} // namespace

QString showLine(const ProductNodeData& d)
{
    return QStringList{d.partNo, d.typeCode, d.description, d.packingUnit, d.kindCode, d.starCode}.join(
        u'\t');
}

int searchCommand(const QStringList& arguments, const ResourceSource& resources, const CliOptions& options,
                  QIODevice& out, QTextStream& err)
{
    QStringList args = arguments;
    const bool matchcode = takeMatchcode(args);
    if (args.size() != 1) {
        err << "usage: kestrix-cli search [--matchcode] QUERY\n";
        return CliBadInput;
    }
    CliSearch search(resources, options, matchcode);
    const ProductRow* row = search.search(args.first());
    if (!row) {
        err << "not found\n";
        return CliNotFound;
    }
    out.write((showLine(row->data) + u'\n').toUtf8());
    return CliOk;
}

int lookupCommand(const QStringList& arguments, const ResourceSource& resources, const CliOptions& options,
                  QIODevice& in, QIODevice& out, QTextStream& err)
{
    QStringList args = arguments;
    const bool matchcode = takeMatchcode(args);
    if (!args.isEmpty()) {
        err << "usage: kestrix-cli lookup [--matchcode] < queries\n";
        return CliBadInput;
    }
    // One session serves the whole input, and each line is searched from freshly reset fields.
    CliSearch search(resources, options, matchcode);
    QByteArray result;
    const QByteArray input = in.readAll();
    qsizetype start = 0;
    while (start < input.size()) {
        // Lines split on '\n', and a trailing '\r' is dropped, so CRLF input works. A final
        // newline adds no empty query, but an empty line in the middle is searched as an empty
        // query.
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
        const ProductRow* row = search.search(query);
        // A miss is printed as "NOT FOUND" on that line, and the command still returns CliOk.
        result +=
            (query + u'\t' + (row ? showLine(row->data) : QStringLiteral("NOT FOUND")) + u'\n').toUtf8();
        // The buffer is written out whenever it passes 65536 bytes, so long inputs are not held
        // whole; the rest is written at the end.
        if (result.size() > (1 << 16)) {
            out.write(result);
            result.clear();
        }
    }
    out.write(result);
    return CliOk;
}

} // namespace kx
