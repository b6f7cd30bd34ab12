/*
 * Runs the partslist subcommands check, delivery, compare and portal. Each one reads a parts-list
 * file through readList, using the additional-info lookup of the session's extensions. Check and
 * delivery ask gateway services through a CliServices, which applies --gateway and --key and owns
 * a network transport when the environment has none. Check writes the remarks back to the file
 * before printing them. Delivery only prints. Compare and portal print one link built from the
 * session's link context. Each run first rejects options that do not belong to it.
 */
#include "cli/partslistchecks.h"

#include "app/detailsession.h"
#include "cli/clisession.h"
#include "cli/partslistexchange.h"
#include "cli/servicecommands.h"
#include "output/links.h"
#include "partslist/partslistbook.h"
#include "partslist/partslistchecks.h"
#include "partslist/partslistfile.h"
#include "services/configcheck.h"
#include "services/deliverydate.h"
#include "services/serviceerrors.h"

#include <memory>

namespace kx {

namespace {

// These option names are also tested by each run function to reject flags that do not belong to
// its subcommand.
const QString kQuantityFromList = QStringLiteral("quantity-from-list");
const QString kSelected = QStringLiteral("selected");
// What the main window's quantity box holds at start: the quantity a delivery date is asked for.
const QString kDefaultQuantity = QStringLiteral("500");

// The run's service settings with --gateway and --key applied, and the transport to use.
struct CliServices
{
    ServiceCommandEnvironment env;
    std::unique_ptr<HttpTransport> network;

    // --gateway and --key replace the configured values only when they are non-empty. A
    // NetworkTransport is built only when the environment supplies no transport of its own.
    explicit CliServices(const CliContext& context) : env(serviceEnvironment(context))
    {
        if (!context.options.gateway.isEmpty()) {
            env.config.gatewayUrl = context.options.gateway;
        }
        if (!context.options.key.isEmpty()) {
            env.config.apiKey = context.options.key;
        }
        if (!env.transport) {
            network = std::make_unique<NetworkTransport>(env.config.timeoutMs);
        }
    }
    // Prefers the environment's transport. network is set exactly when that one is absent, so the
    // pointer dereferenced here is never empty.
    HttpTransport& transport() { return env.transport ? *env.transport : *network; }
};

// Reads the file with the additional-info lookup of the session's extensions; the context goes
// along to readListWithWidths.
bool readList(const QString& path, CliContext& context, const CliSession& cli, PartsList& list)
{
    return readListWithWidths(path, addInfoLookup(cli.session.extensions()), context, list);
}

// Writes entries and column widths back. A non-empty error text from savePartsListFile is printed
// and turns into false.
bool writeList(const QString& path, const PartsList& list, CliContext& context)
{
    const QString error = savePartsListFile(path, writePartsListStream(list.entries, list.widths));
    if (!error.isEmpty()) {
        context.err << error << "\n";
        return false;
    }
    return true;
}

void print(CliContext& context, const QString& line)
{
    context.out.write((line + u'\n').toUtf8());
}

} // namespace

// --selected (richcopy, compare) is among the export options.
QList<QCommandLineOption> partsListCheckOptions()
{
    return {QCommandLineOption(
        kQuantityFromList,
        QStringLiteral("delivery: ask for each entry's own quantity (default: 500 each, as "
                       "the main window's quantity box starts)"))};
}

int runPartsListCheck(const CliCommand& command, const QStringList& args, const QCommandLineParser& parser,
                      CliContext& context)
{
    // check takes one file and neither --selected nor --quantity-from-list.
    if (args.size() != 1 || parser.isSet(kSelected) || parser.isSet(kQuantityFromList)) {
        return usageError(command, context.err);
    }
    CliSession cli(context);
    PartsList list;
    if (!readList(args.first(), context, cli, list)) {
        return CliBadInput;
    }
    CliServices services(context);
    const ServiceConfig& config = services.env.config;
    // Each call sends one consistency request for the entry's part number and two ordering codes.
    // It goes through the shared transport to the gateway's consistency-check address.
    const EntryConfigChecker checker = [&](const QString& partNo, const QString& id1, const QString& id2) {
        ConsistencyRequest request;
        request.headMatNo = partNo;
        request.orderCode1 = id1;
        request.orderCode2 = id2;
        const ConsistencyResult result =
            checkConsistency(services.transport(), gatewayUrl(config, GatewayService::ConsistencyCheck),
                             config.apiKey, config.userAgent, request);
        return EntryCheckAnswer{result.consistent, result.itemsXml};
    };
    bool serverError = false;
    for (PartsListEntry& entry : list.entries) {
        // Remarks are cleared for every entry first. So entries that need no check end up with an
        // empty remark in the written file and the output.
        entry.at(sub::Remarks).clear();
        if (entryNeedsConfigCheck(cli.session.productList(), entry)) {
            // Only a kConfigServerError result marks the run. Checking goes on for the remaining
            // entries either way.
            serverError |= checkEntryConfiguration(entry, checker) == kConfigServerError;
        }
    }
    // The file is written before anything is printed. If writing fails, nothing goes to the output
    // and the run ends with CliBadInput.
    if (!writeList(args.first(), list, context)) {
        return CliBadInput;
    }
    for (const PartsListEntry& entry : list.entries) {
        print(context, entry.at(sub::PartNo) + u'\t' + entry.at(sub::Remarks));
    }
    // After a server error the remarks are still saved and printed; only the exit code reports it.
    return serverError ? CliServiceError : CliOk;
}

int runPartsListDelivery(const CliCommand& command, const QStringList& args, const QCommandLineParser& parser,
                         CliContext& context)
{
    if (args.size() != 1 || parser.isSet(kSelected)) {
        return usageError(command, context.err);
    }
    CliSession cli(context);
    PartsList list;
    if (!readList(args.first(), context, cli, list)) {
        return CliBadInput;
    }
    CliServices services(context);
    // The language named by the options must exist in the service environment, or no request is
    // made.
    const std::optional<ServiceLanguage> language = services.env.language(context.options.language);
    if (!language) {
        context.err << "no language entry " << context.options.language << "\n";
        return CliBadInput;
    }
    const DeliveryContext delivery = commandLineDeliveryContext(*language, services.env);
    const bool fromList = parser.isSet(kQuantityFromList);
    bool failed = false;
    // Without --quantity-from-list every entry is asked for "500". For example, an entry of
    // quantity 3 is still asked for 500. With the flag, the entry's own quantity text is sent.
    for (size_t i = 0; i < list.entries.size(); ++i) {
        PartsListEntry& entry = list.entries[i];
        // Cleared before the request, so an entry whose request throws prints an empty delivery
        // time.
        entry.at(sub::DeliveryTime).clear();
        try {
            entry.at(sub::DeliveryTime) =
                queryDeliveryDateText(services.transport(), services.env.config, delivery,
                                      fromList ? entry.quantity : kDefaultQuantity, entry.at(sub::PartNo),
                                      deliveryPriceSuppressed(int(i), false, false), entry.at(sub::Stroke),
                                      entry.at(sub::Id2), entry.at(sub::Id1));
        } catch (const ServiceError& e) {
            // One entry the service cannot answer does not stop the others; the message is cut,
            // as some carry the whole answer.
            failed = true;
            context.err << entry.at(sub::PartNo) << ": " << e.message().left(300) << "\n";
        }
    }
    // The ".KX+" format has no place for delivery times (they are asked afresh), so the file
    // stays as it is and the times go to the output only.
    for (const PartsListEntry& entry : list.entries) {
        print(context, entry.at(sub::PartNo) + u'\t' + entry.at(sub::DeliveryTime));
    }
    return failed ? CliServiceError : CliOk;
}

int runPartsListCompare(const CliCommand& command, const QStringList& args, const QCommandLineParser& parser,
                        CliContext& context)
{
    // compare accepts --selected but not --quantity-from-list.
    if (args.size() != 1 || parser.isSet(kQuantityFromList)) {
        return usageError(command, context.err);
    }
    CliSession cli(context);
    PartsList list;
    if (!readList(args.first(), context, cli, list)) {
        return CliBadInput;
    }
    std::vector<const PartsListEntry*> selected;
    if (parser.isSet(kSelected)) {
        for (const QString& part : parser.value(kSelected).split(u',')) {
            // Each comma-separated part is trimmed and must be a whole number from 0 to the entry
            // count minus one. With 4 entries, "1, 3" is taken, while "4" or "-1" stops the run
            // with CliBadInput.
            const std::optional<qint64> index = wholeNumber(part.trimmed());
            if (!index || *index < 0 || size_t(*index) >= list.entries.size()) {
                context.err << "--selected: no entry " << part << " (the list has " << list.entries.size()
                            << " entries, counted from 0)\n";
                return CliBadInput;
            }
            selected.push_back(&list.entries[size_t(*index)]);
        }
        // As rows are selected: in list order, each once.
        std::sort(selected.begin(), selected.end());
        // For example, "2,0,2" leaves entries 0 and 2, each once.
        selected.erase(std::unique(selected.begin(), selected.end()), selected.end());
    } else {
        for (const PartsListEntry& entry : list.entries) {
            selected.push_back(&entry);
        }
    }
    const QStringList partNos = comparablePartNumbers(selected);
    // When comparablePartNumbers yields nothing, the window's hint is printed and the run ends
    // with CliNotFound.
    if (partNos.isEmpty()) {
        context.err << "Please select multiple lines with CTRL click or SHIFT click.\n";
        return CliNotFound;
    }
    print(context, articleComparisonLink(DetailSessionSource(cli.session).linkContext(), partNos));
    return CliOk;
}

int runPartsListPortal(const CliCommand& command, const QStringList& args, const QCommandLineParser& parser,
                       CliContext& context)
{
    if (args.size() != 1 || parser.isSet(kSelected) || parser.isSet(kQuantityFromList)) {
        return usageError(command, context.err);
    }
    CliSession cli(context);
    PartsList list;
    if (!readList(args.first(), context, cli, list)) {
        return CliBadInput;
    }
    // The portal link always covers every entry of the list; this subcommand has no selection.
    print(context, portalLink(DetailSessionSource(cli.session).linkContext().shopBaseUrl, list.entries));
    return CliOk;
}

} // namespace kx
