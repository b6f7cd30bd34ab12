/*
 * Runs the clipboard monitor's search without a window and prints the row it would show. The
 * copied text becomes a query, and a full session is built the way the window builds it. A
 * SearchEngine then drives a headless view over the session's product list, and that view's
 * focused row is the answer. The gateway address and key come from the settings store unless
 * --gateway or --key replace them. A text that yields no query, or a search that focuses no row,
 * exits with CliNotFound.
 */
#include "base/settingsstore.h"
#include "cli/clisession.h"
#include "search/clipboardsearch.h"
#include "search/headlesssearchview.h"
#include "search/searchengine.h"
#include "services/httptransport.h"
#include "services/serviceconfig.h"
#include "services/servicesearchsteps.h"

#include <memory>

namespace kx {

namespace {

// Of the online steps only the order identifier goes to the gateway, as the command's options
// promise; identification codes and product keys stay offline, as in "search".
class OrderIdOnlySteps final : public OnlineSearchSteps
{
public:
    // The transport's timeout is taken from the same config the service receives.
    explicit OrderIdOnlySteps(ServiceConfig config)
        : m_service(config, std::make_unique<NetworkTransport>(config.timeoutMs))
    {}

    std::optional<ItemsXmlArticle> resolveOrderId(const QString& orderId) override
    {
        return m_service.resolveOrderId(orderId);
    }
    // Answers the fixed string "ERROR" for every identification code, with no network call.
    QString decodeIdCode(const QString&, const QString&) override { return QStringLiteral("ERROR"); }
    // Product keys are never resolved; every key comes back as no article.
    std::optional<ProductKeyArticle> resolveProductKey(const QString&) override { return std::nullopt; }

private:
    ServiceSearchSteps m_service;
};

// The row as "show" prints it.
QString showLine(const ProductNodeData& d)
{
    // Six tab-separated fields in a fixed order. An empty field keeps its tab, so each column
    // stays at the same position.
    return QStringList{d.partNo, d.typeCode, d.description, d.packingUnit, d.kindCode, d.starCode}.join(
        u'\t');
}

// kestrix-cli clipboard TEXT: what the clipboard monitor shows when TEXT is copied.
class ClipboardCommand final : public CliCommand
{
public:
    QString name() const override { return QStringLiteral("clipboard"); }
    QString summary() const override
    {
        return QStringLiteral("print the row the clipboard monitor shows when a text is copied");
    }
    QString synopsis() const override { return QStringLiteral("TEXT"); }
    QList<CliArgument> arguments() const override
    {
        return {
            {QStringLiteral("TEXT"),
             QStringLiteral("the copied text (1 to 398 UTF-16 code units, as the monitor reads it); order "
                            "identifiers are asked of the gateway (--gateway, --key); no action runs")}};
    }

    int run(const QCommandLineParser& parser, CliContext& context) const override
    {
        const QStringList args = parser.positionalArguments();
        // Exactly one positional argument is required, so a text with spaces must be quoted as one
        // argument.
        if (args.size() != 1) {
            return usageError(*this, context.err);
        }
        // Text that gives no query is reported as not found rather than as bad input.
        const std::optional<ClipboardQuery> query = clipboardQuery(args.first());
        if (!query) {
            context.err << "not found\n";
            return CliNotFound;
        }
        // Each option overrides its stored setting on its own; an empty option leaves the stored
        // value in place.
        ServiceConfig config = readServiceConfig(context.settings);
        if (!context.options.gateway.isEmpty()) {
            config.gatewayUrl = context.options.gateway;
        }
        if (!context.options.key.isEmpty()) {
            config.apiKey = context.options.key;
        }
        CliSession cli(context);
        // The user agent must be set before the OrderIdOnlySteps below, which takes the config by
        // value and so keeps only what is set by then.
        config.userAgent = cli.session.clientIdentity();
        ProductList& list = cli.session.productList();
        HeadlessSearchView view(list);
        OrderIdOnlySteps online(config);
        // The engine, the search, the view and the steps all refer to the same list and view, so
        // these locals must outlive the search call.
        SearchEngine engine(list, cli.session.extensions(), cli.session.catalogue(), view, online);
        ClipboardSearch search(engine, view, online, list);
        const ClipboardHit hit = search.search(*query);
        const ProductRow* row = view.focusedRow();
        // No hit, or a hit that leaves no focused row, both count as not found.
        if (hit == ClipboardHit::None || !row) {
            context.err << "not found\n";
            return CliNotFound;
        }
        // Written as UTF-8 bytes straight to the output device, followed by one newline.
        context.out.write((showLine(row->data) + u'\n').toUtf8());
        return CliOk;
    }
};

} // namespace

// These factories are the only way to reach the command classes, which live in an anonymous
// namespace.
std::unique_ptr<CliCommand> makeClipboardCommand()
{
    return std::make_unique<ClipboardCommand>();
}

} // namespace kx
