/*
 * Implements the parts-list command-line verbs: one reads a parts-list file and prints each entry
 * as a tab-separated line, the other adds the articles named by queries to a file and saves it.
 * partsListCommand dispatches on the first argument and hands the rest to readCommand or
 * addCommand. Both open a CliSession, whose extensions supply the additional-information lookup
 * used when a file is loaded. Results go to the out device, messages go to err, and each path
 * returns one of the Cli* codes.
 */
#include "partslist/cli/partslistcommand.h"

#include "app/cli/clisession.h"
#include "partslist/findproductrow.h"
#include "partslist/partslistbook.h"
#include "partslist/partslistedit.h"
#include "partslist/partslistfile.h"

#include <QFileInfo>

namespace kx {

namespace {

const char kReadUsage[] = "usage: kestrix-cli partslist read FILE\n";
const char kAddUsage[] = "usage: kestrix-cli partslist add FILE [--quantity Q] QUERY...\n";

// Builds one output line: the quantity, then every sub-item in stored order, joined by tabs and
// ended by a newline; reserve covers the quantity plus the sub-item count.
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

// Expects exactly the file path; anything else prints the read usage and fails with CliBadInput.
int readCommand(const QStringList& args, const ResourceSource& resources, const CliOptions& options,
                QIODevice& out, QTextStream& err)
{
    if (args.size() != 1) {
        err << kReadUsage;
        return CliBadInput;
    }
    CliSession cli(resources, options);
    PartsListStreamContent content;
    // A file that cannot be read reports the loader's message and returns before anything is
    // written to out.
    try {
        content = loadPartsListFile(args.first(), addInfoLookup(cli.session.extensions()));
    } catch (const PartsListReadError& e) {
        err << e.message() << "\n";
        return CliBadInput;
    }
    // All lines are collected first and written in one call, so out receives either the whole
    // listing or nothing.
    QByteArray text;
    for (const PartsListEntry& entry : content.entries) {
        text += entryLine(entry).toUtf8();
    }
    out.write(text);
    return CliOk;
}

int addCommand(QStringList args, const ResourceSource& resources, const CliOptions& options, QIODevice& out,
               QTextStream& err)
{
    QString quantity = QStringLiteral("1");
    // The option may stand anywhere, and only its first occurrence is taken. It is removed
    // together with its value before the positional arguments are read, so "f 123 --quantity 3
    // abc" leaves quantity "3" and args "f 123 abc"; the validated text is kept as the quantity.
    const qsizetype at = args.indexOf(QStringLiteral("--quantity"));
    if (at >= 0) {
        if (at + 1 >= args.size()) {
            err << "--quantity needs a value\n" << kAddUsage;
            return CliBadInput;
        }
        quantity = args.at(at + 1);
        args.remove(at, 2);
        const std::optional<qint64> number = wholeNumber(quantity);
        if (!number || *number <= 0) {
            err << "--quantity takes a whole number above 0\n";
            return CliBadInput;
        }
    }
    // With the option gone, the path and at least one query must remain.
    if (args.size() < 2) {
        err << kAddUsage;
        return CliBadInput;
    }
    const QString path = args.takeFirst();
    CliSession cli(resources, options);
    const AddInfoLookup lookup = addInfoLookup(cli.session.extensions());

    PartsList list;
    // A path that does not exist yet starts an empty list, so add can create a file; an existing
    // file keeps its entries and its stored column widths.
    if (QFileInfo::exists(path)) {
        try {
            PartsListStreamContent content = loadPartsListFile(path, lookup);
            list.entries = std::move(content.entries);
            if (content.widths) {
                std::copy(content.widths->begin(), content.widths->end(), list.widths.begin());
            }
        } catch (const PartsListReadError& e) {
            err << e.message() << "\n";
            return CliBadInput;
        }
    }

    // Every query must name an article before the file is touched.
    std::vector<const ProductRow*> rows;
    // All queries are resolved before any row is added, so one unknown query leaves the file as it
    // was.
    for (const QString& query : args) {
        const ProductRow* row = findQueryRow(cli.session.productList(), query);
        if (!row) {
            err << "not found: " << query << "\n";
            return CliNotFound;
        }
        rows.push_back(row);
    }
    const ProductListExtensions& extensions = cli.session.extensions();
    for (const ProductRow* row : rows) {
        // As after a search that found the row: the search fields hold its type code.
        AddContext context;
        context.quantity = quantity;
        // The two halves of the type code around "|" fill the two search fields: "ABC-12 | K"
        // gives "ABC-12" and "K", while a code without "|" leaves the second field empty.
        context.editId1 = row->data.typeCode.section(u'|', 0, 0).trimmed();
        context.editId2 = row->data.typeCode.section(u'|', 1, 1).trimmed();
        context.searchKeyPanelVisible = extensions.searchKeysShown();
        context.searchKeys = extensions.searchKeys();
        context.fastType = extensions.fastTypeMode();
        context.customerNumberColour = extensions.searchKeyColour();
        context.addInfoLoaded.fill(true);
        addRows(list, {&row->data}, -1, false, false, context);
    }
    // The whole list, old and new entries together, is written back; a save error fails with
    // CliBadInput.
    const QString error = savePartsListFile(path, writePartsListStream(list.entries, list.widths));
    if (!error.isEmpty()) {
        err << error << "\n";
        return CliBadInput;
    }
    out.write(QStringLiteral("%1 entries in %2\n").arg(list.count()).arg(path).toUtf8());
    return CliOk;
}

} // namespace

const ProductRow* findQueryRow(const ProductList& list, const QString& query)
{
    QString text = query.trimmed();
    bool number = false;
    // A query that parses as a base-10 integer is tried first as a part number, after leading
    // zeros are dropped down to one digit: "00042" becomes "42" and "000" becomes "0".
    text.toLongLong(&number, 10);
    if (number) {
        // Part numbers are written without leading zeros.
        while (text.size() > 1 && text.startsWith(u'0')) {
            text.remove(0, 1);
        }
        if (const ProductRow* row = list.findArticleNode(text)) {
            return row;
        }
    }
    // When no article matches, or the query is not numeric, the row is looked up by type code; a
    // numeric query reaches this search with its zeros already dropped.
    return findProductRow(list, text);
}

int partsListCommand(const QStringList& args, const ResourceSource& resources, const CliOptions& options,
                     QIODevice& out, QTextStream& err)
{
    if (args.isEmpty()) {
        // Without a verb, both usage lines are printed.
        err << kReadUsage << kAddUsage;
        return CliBadInput;
    }
    const QString command = args.first();
    if (command == QLatin1String("read")) {
        return readCommand(args.mid(1), resources, options, out, err);
    }
    if (command == QLatin1String("add")) {
        return addCommand(args.mid(1), resources, options, out, err);
    }
    err << "unknown partslist command: " << command << "\n" << kReadUsage << kAddUsage;
    return CliBadInput;
}

} // namespace kx
