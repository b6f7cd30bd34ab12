/*
 * Provides the "basket" command. It turns a parts-list file or a set of articles into basket lines
 * and fills a BasketDocument in online-shop or configure-price-quote mode. It then either writes
 * the HTML page or the cart text as output, or posts the cart text to the service. --send rules
 * out --output and exits with a service error unless the answer status is kCpqCreated. Nothing
 * else in the file is reachable except through makeBasketCommand.
 */
#include "app/basketsite.h"
#include "app/languagetable.h"
#include "base/stringnumbers.h"
#include "base/textrules.h"
#include "cli/clisession.h"
#include "cli/partslistexchange.h"
#include "output/basketdocument.h"
#include "partslist/exchangeformats.h"
#include "partslist/findproductrow.h"
#include "partslist/partslistbook.h"
#include "search/productlist.h"
#include "services/cpqcart.h"
#include "services/serviceconfig.h"

#include <QFileInfo>
#include <memory>

namespace kx {

namespace {

const QString kHtml = QStringLiteral("html");
const QString kJson = QStringLiteral("json");
const QString kSend = QStringLiteral("send");
const QString kRoundUp = QStringLiteral("round-up");

// kestrix-cli basket FILE (--html | --json | --send) [--round-up] | basket PARTNO... (…)
class BasketCommand final : public CliCommand
{
public:
    QString name() const override { return QStringLiteral("basket"); }
    QString summary() const override
    {
        return QStringLiteral(
            "the online-basket document of a parts-list file or of articles, or its upload to "
            "the configure-price-quote cart");
    }
    QString synopsis() const override
    {
        return QStringLiteral("(FILE | PARTNO...) (--html | --json | --send)");
    }
    QList<CliArgument> arguments() const override
    {
        return {{QStringLiteral("FILE"), QStringLiteral("a \".KX+\" parts-list file: one line per entry")},
                {QStringLiteral("PARTNO..."),
                 QStringLiteral("articles as a multi-selection adds them: quantity = packing unit")}};
    }
    QList<QCommandLineOption> options() const override
    {
        QList<QCommandLineOption> options{
            QCommandLineOption(kHtml,
                               QStringLiteral("the online-shop page \"Export.html\" (UTF-8 with mark)")),
            QCommandLineOption(kJson, QStringLiteral("the configure-price-quote cart document")),
            QCommandLineOption(kSend,
                               QStringLiteral("post the cart document to the configure-price-quote service "
                                              "(setting CpqServiceHost, or --gateway); exit 3 on failure")),
            QCommandLineOption(kRoundUp, QStringLiteral("raise quantities to whole packing units"))};
        // The parts-list exchange options are reused for reading the file and writing the output.
        // Any option whose names include "format" is filtered out.
        for (const QCommandLineOption& option : partsListExchangeOptions()) {
            // The format choice belongs to partslist export.
            if (!option.names().contains(QStringLiteral("format"))) {
                options << option;
            }
        }
        return options;
    }

    int run(const QCommandLineParser& parser, CliContext& context) const override
    {
        const QStringList args = parser.positionalArguments();
        // A missing argument and any count of mode options other than one both lead to the same
        // usage error.
        if (args.isEmpty() || countGiven(parser, {kHtml, kJson, kSend}) != 1) {
            return usageError(*this, context.err, QStringLiteral("give one of --html, --json and --send"));
        }
        const bool send = parser.isSet(kSend);
        if (send && parser.isSet(QStringLiteral("output"))) {
            return usageError(*this, context.err, QStringLiteral("--send writes no file"));
        }
        CliSession cli(context);
        Session& session = cli.session;
        const auto s = [&session](int n) {
            return session.programString(n);
        };

        QString title;
        QList<BasketLine> lines;
        // One argument that looks like a parts-list file name, or names an existing file, is read
        // as a file. Otherwise every argument is an article query, so two file names are looked up
        // as articles.
        const bool fromFile =
            args.size() == 1 && (isPartsListFileName(args.first()) || QFileInfo(args.first()).isFile());
        if (fromFile) {
            PartsList list;
            if (!readListFile(args.first(), parser, context, addInfoLookup(session.extensions()), list)) {
                return CliBadInput;
            }
            // The tab caption, as the parts-list window titles its basket.
            title = list.name + u'[' + QString::number(list.count()) + u']';
            lines = basketLinesOfList(list);
        } else {
            std::vector<const ProductNodeData*> rows;
            for (const QString& query : args) {
                const ProductRow* row = findRow(session.productList(), query);
                // The first query that is not found ends the command, and no document is made for
                // the other queries.
                if (!row) {
                    context.err << "not found: " << query << "\n";
                    return CliNotFound;
                }
                rows.push_back(&row->data);
            }
            // Two articles give "2 " followed by the program string for selected products.
            title = QString::number(args.size()) + u' ' + s(strings::ProductsSelected);
            lines = basketLinesOfRows(rows, session.extensions());
        }

        BasketSite site = basketSiteFor(session);
        site.userName = context.userName.toUpper();
        // Only --html selects the online-shop mode and writes htmlFile(). --json and --send both
        // use the cart mode and its text().
        BasketDocument document(parser.isSet(kHtml) ? BasketMode::OnlineShop : BasketMode::Cpq, site);
        document.setRoundUpToPackingUnit(parser.isSet(kRoundUp));
        fillBasket(document, title, lines);
        if (!send) {
            return writeOutput(parser.isSet(kHtml) ? document.htmlFile() : document.text(), parser, context);
        }

        const ServiceConfig config = readServiceConfig(context.settings);
        const QString root = cpqServiceRootFor(session, context.options.gateway);
        NetworkTransport transport(config.timeoutMs);
        const CpqCartAnswer answer = postCpqCart(
            transport, root, clientIdentity(context.settings, languageAbbreviation(QLocale::system())),
            document.text());
        // The message is built for every answer, so success and failure texts come from one place.
        const BasketMessage message = cpqTransferMessage(answer.status, answer.text, root, int(lines.size()),
                                                         QLatin1String(kCpqCaption), site.userName);
        if (answer.status != kCpqCreated) {
            // CR LF in the message text becomes LF for the terminal.
            context.err << message.title << "\n"
                        << QString(message.text).replace(QStringLiteral("\r\n"), "\n") << "\n";
            return CliServiceError;
        }
        context.out.write((message.title + u'\n' + message.text + u'\n').toUtf8());
        return CliOk;
    }

private:
    // A part number (leading zeros ignored; additional products have their own), else a type code.
    static const ProductRow* findRow(const ProductList& list, const QString& query)
    {
        // toLongLong only tests whether the trimmed query is a base-10 number; if so, leading
        // zeros are trimmed, so "0042" looks up "42". When that article lookup finds nothing,
        // findProductRow gets the trimmed query, zeros included.
        QString text = query.trimmed();
        bool number = false;
        text.toLongLong(&number, 10);
        if (const ProductRow* row = list.findArticleNode(number ? trimLeadingZeros(text) : text)) {
            return row;
        }
        return findProductRow(list, text);
    }
};

} // namespace

std::unique_ptr<CliCommand> makeBasketCommand()
{
    return std::make_unique<BasketCommand>();
}

} // namespace kx
