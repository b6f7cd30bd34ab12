/*
 * Implements the partslist command and handles two of its subcommands itself. read prints each
 * entry of a parts-list file as a TAB-separated line. add resolves queries to product rows and
 * appends them to a file, then saves it. The other subcommands are dispatched to the export,
 * exchange and check functions, each getting the arguments left after the subcommand name. Both
 * read and add load the file with the additional-info lookup of the session's extensions, so
 * entries come out as the window would show them.
 */
#include "base/textrules.h"
#include "cli/clisession.h"
#include "cli/partslistchecks.h"
#include "cli/partslistexchange.h"
#include "cli/partslistexportcommands.h"
#include "partslist/findproductrow.h"
#include "partslist/partslistbook.h"
#include "partslist/partslistedit.h"
#include "partslist/partslistfile.h"

#include <QFileInfo>
#include <memory>

namespace kx {

namespace {

// One TAB-separated line: the quantity, then every sub-item in stored order, then a newline. For
// example, quantity "2" with sub-items "A" and "B" gives "2\tA\tB\n". The reserve makes room for
// the quantity plus sub::Count columns.
QString entryLine(const PartsListEntry& entry)
{
    QStringList cells;
    cells.reserve(1 + sub::Count);
    cells << entry.quantity;
    for (const QString& cell : entry.subItems) {
        cells << cell;
    }
    return cells.join(u'\t') + u'\n';
}

// The row a query of the command line names: a part number (leading zeros ignored), else a type
// code; nullptr when neither is in the list.
const ProductRow* findQueryRow(const ProductList& list, const QString& query)
{
    // For example, " 00123 " is trimmed, parses as a number and is looked up as article "123". If
    // no article has that number, findProductRow is asked for "123". Text that does not parse,
    // including a number too large for a long long, goes to findProductRow only trimmed.
    QString text = query.trimmed();
    bool number = false;
    text.toLongLong(&number, 10);
    if (number) {
        text = trimLeadingZeros(text);
        if (const ProductRow* row = list.findArticleNode(text)) {
            return row;
        }
    }
    return findProductRow(list, text);
}

// kestrix-cli partslist read FILE | partslist add FILE [--quantity Q] QUERY...
class PartsListCommand final : public CliCommand
{
public:
    QString name() const override { return QStringLiteral("partslist"); }
    QString summary() const override
    {
        return QStringLiteral("read: print every entry of a parts-list file; add: append articles to one; "
                              "export: write it in an exchange format; import-tarvel: append an "
                              "engineering-suite table; xlsx: write lists into a workbook; richcopy: print "
                              "the rich copy of a list; check: the configuration check; delivery: delivery times; compare, portal: the "
                              "comparison and customer-portal links");
    }
    QString synopsis() const override
    {
        return QStringLiteral(
            "(read FILE | add FILE QUERY... | export FILE --format F | import-tarvel FILE | "
            "xlsx FILE... -o OUT.xlsx | richcopy FILE (--html | --text) | check FILE | delivery FILE | "
            "compare FILE | portal FILE)");
    }
    QList<CliArgument> arguments() const override
    {
        return {{QStringLiteral("read FILE"),
                 QStringLiteral("print every entry of the file: quantity and columns, TAB-separated")},
                {QStringLiteral("add FILE QUERY..."),
                 QStringLiteral("append the articles (part number or type code) to the file, creating it")},
                {QStringLiteral("export FILE"),
                 QStringLiteral(
                     "the exact bytes of the list in the --format (to -o OUT, else the standard output)")},
                {QStringLiteral("import-tarvel FILE"),
                 QStringLiteral(
                     "append the engineering-suite table on the standard input to the file; prints the "
                     "number of entries added")},
                {QStringLiteral("xlsx FILE..."),
                 QStringLiteral("write the lists into an .xlsx workbook (-o), one sheet each, named by the files")},
                {QStringLiteral("richcopy FILE"), QStringLiteral("print the rich copy of the list: HTML or text")},
                {QStringLiteral("check FILE"),
                 QStringLiteral("check the ordering codes of the configurable entries; writes the remarks into "
                                "the file and prints part number and remark of each entry")},
                {QStringLiteral("delivery FILE"),
                 QStringLiteral("print part number and delivery time of each entry (the file format keeps no "
                                "delivery times, so the file is not changed)")},
                {QStringLiteral("compare FILE"), QStringLiteral("print the product-comparison link of the entries")},
                {QStringLiteral("portal FILE"), QStringLiteral("print the customer-portal link of the list")}};
    }
    QList<QCommandLineOption> options() const override
    {
        return QList<QCommandLineOption>{QCommandLineOption(
                   QStringLiteral("quantity"), QStringLiteral("add: quantity of each new entry (default 1)"),
                   QStringLiteral("Q"))} +
               partsListExchangeOptions() + partsListExportOptions() + partsListCheckOptions();
    }

    int run(const QCommandLineParser& parser, CliContext& context) const override
    {
        QStringList args = parser.positionalArguments();
        if (args.isEmpty()) {
            return usageError(*this, context.err);
        }
        // The subcommand name is taken off, so each handler sees only its own operands. For "add
        // L.kx 123" that is [L.kx, 123].
        const QString command = args.takeFirst();
        if (command == QLatin1String("read")) {
            // read takes exactly one file and refuses --quantity, which only add uses.
            if (args.size() != 1 || parser.isSet(QStringLiteral("quantity"))) {
                return usageError(*this, context.err);
            }
            return read(args.first(), context);
        }
        if (command == QLatin1String("add")) {
            return add(args, parser, context);
        }
        if (command == QLatin1String("export")) {
            return runPartsListExport(*this, args, parser, context);
        }
        if (command == QLatin1String("import-tarvel")) {
            return runImportTarvel(*this, args, parser, context);
        }
        if (command == QLatin1String("xlsx")) {
            return runPartsListXlsx(*this, args, parser, context);
        }
        if (command == QLatin1String("richcopy")) {
            return runPartsListRichCopy(*this, args, parser, context);
        }
        if (command == QLatin1String("check")) {
            return runPartsListCheck(*this, args, parser, context);
        }
        if (command == QLatin1String("delivery")) {
            return runPartsListDelivery(*this, args, parser, context);
        }
        if (command == QLatin1String("compare")) {
            return runPartsListCompare(*this, args, parser, context);
        }
        if (command == QLatin1String("portal")) {
            return runPartsListPortal(*this, args, parser, context);
        }
        // Any other first word is a usage error that names it.
        return usageError(*this, context.err, QStringLiteral("unknown partslist command: ") + command);
    }

private:
    // A PartsListReadError is printed and gives CliBadInput. Otherwise the lines are gathered in
    // one buffer and written only after the whole file was read.
    int read(const QString& path, CliContext& context) const
    {
        CliSession cli(context);
        PartsListStreamContent content;
        try {
            content = loadPartsListFile(path, addInfoLookup(cli.session.extensions()));
        } catch (const PartsListReadError& e) {
            context.err << e.message() << "\n";
            return CliBadInput;
        }
        QByteArray text;
        for (const PartsListEntry& entry : content.entries) {
            text += entryLine(entry).toUtf8();
        }
        context.out.write(text);
        return CliOk;
    }

    int add(QStringList args, const QCommandLineParser& parser, CliContext& context) const
    {
        // --quantity is checked before the argument count. The text is stored as given, not as the
        // parsed number.
        QString quantity = QStringLiteral("1");
        if (parser.isSet(QStringLiteral("quantity"))) {
            quantity = parser.value(QStringLiteral("quantity"));
            const std::optional<qint64> number = wholeNumber(quantity);
            if (!number || *number <= 0) {
                context.err << "--quantity takes a whole number above 0\n";
                return CliBadInput;
            }
        }
        // add needs the file and at least one query.
        if (args.size() < 2) {
            return usageError(*this, context.err);
        }
        const QString path = args.takeFirst();
        CliSession cli(context);
        const AddInfoLookup lookup = addInfoLookup(cli.session.extensions());

        PartsList list;
        // A read failure stops the run before any query is looked up.
        if (!readExistingListFile(path, lookup, context, list)) {
            return CliBadInput;
        }

        // Every query must name an article before the file is touched.
        std::vector<const ProductRow*> rows;
        // Every query must name an article before the file is touched. If one is not found, the
        // run ends with CliNotFound and the file stays as it was.
        for (const QString& query : args) {
            const ProductRow* row = findQueryRow(cli.session.productList(), query);
            if (!row) {
                context.err << "not found: " << query << "\n";
                return CliNotFound;
            }
            rows.push_back(row);
        }
        const ProductListExtensions& extensions = cli.session.extensions();
        for (const ProductRow* row : rows) {
            // As after a search that found the row: the search fields hold its type code.
            AddContext addContext;
            addContext.quantity = quantity;
            // For example, a type code "ABC-12 | X" puts "ABC-12" into the first field and "X"
            // into the second. Without a '|' the second field is empty.
            addContext.editId1 = row->data.typeCode.section(u'|', 0, 0).trimmed();
            addContext.editId2 = row->data.typeCode.section(u'|', 1, 1).trimmed();
            addContext.searchKeyPanelVisible = extensions.searchKeysShown();
            addContext.searchKeys = extensions.searchKeys();
            addContext.fastType = extensions.fastTypeMode();
            addContext.customerNumberColour = extensions.searchKeyColour();
            // Every add-info flag is set, as if all additional information were already loaded.
            addContext.addInfoLoaded.fill(true);
            // Rows are added one call at a time, each with a fresh AddContext, in the order the
            // queries were given.
            addRows(list, {&row->data}, -1, false, false, addContext);
        }
        // The list is saved once, after all rows are added, together with the widths read from the
        // file.
        const QString error = savePartsListFile(path, writePartsListStream(list.entries, list.widths));
        if (!error.isEmpty()) {
            context.err << error << "\n";
            return CliBadInput;
        }
        // Prints list.count() after adding, the list's total rather than the number of queries.
        // For example, a file of 5 entries plus one added row prints 6.
        context.out.write(QStringLiteral("%1 entries in %2\n").arg(list.count()).arg(path).toUtf8());
        return CliOk;
    }
};

} // namespace

// Returns a new partslist command owned by the caller.
std::unique_ptr<CliCommand> makePartsListCommand()
{
    return std::make_unique<PartsListCommand>();
}

} // namespace kx
