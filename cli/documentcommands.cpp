/*
 * Commands that reach documents and archives without a window: one resolves what a detail-panel
 * document button opens or extracts, one compares a local archive's date with the download
 * server's copy, and one renders a QR code to a PNG file. Each run checks its arguments first, and
 * the two that need data only then open a CliSession, so usage errors never load the data folder.
 * Network access goes through a NetworkTransport sized from serviceConfigOf, which merges the
 * stored service settings with the command-line gateway and key. Output goes to standard output
 * one UTF-8 line at a time, with online addresses after an "online" TAB prefix.
 */
#include "app/archiveversions.h"
#include "app/copycontext.h"
#include "app/documentactions.h"
#include "cli/clisession.h"
#include "integration/operatinginstructions.h"
#include "output/articledetails.h"
#include "output/links.h"
#include "output/qrcode.h"
#include "search/productnodedata.h"
#include "services/httptransport.h"
#include "services/serviceconfig.h"

#include <QDir>
#include <QFileInfo>

namespace kx {

namespace {

// Shared by document and archive-version; when unset its value is empty and is handed to
// CliSession as it is.
QCommandLineOption archivesOption()
{
    return QCommandLineOption(QStringLiteral("archives"),
                              QStringLiteral("folder of the local archives (default: beside kestrix-cli)"),
                              QStringLiteral("DIR"));
}

// Starts from readServiceConfig and overrides the gateway URL and API key only when the matching
// common option is non-empty, e.g. --gateway alone replaces the stored URL while the stored key
// stays; the user agent is always the session's client identity.
ServiceConfig serviceConfigOf(const CliContext& context, const Session& session)
{
    ServiceConfig config = readServiceConfig(context.settings);
    config.userAgent = session.clientIdentity();
    if (!context.options.gateway.isEmpty()) {
        config.gatewayUrl = context.options.gateway;
    }
    if (!context.options.key.isEmpty()) {
        config.apiKey = context.options.key;
    }
    return config;
}

// Appends the newline and writes UTF-8, the form every printed line of these commands takes.
void printLine(CliContext& context, const QString& line)
{
    context.out.write((line + u'\n').toUtf8());
}

// kestrix-cli document PARTNO --kind KIND [--out DIR] [--id1 TEXT] [--doc N] [--archives DIR]: what a
// document button of the detail panel opens, without a window.
class DocumentCommand final : public CliCommand
{
public:
    QString name() const override { return QStringLiteral("document"); }
    QString summary() const override
    {
        return QStringLiteral(
            "extract the article's local PDF, or print the address a document button opens");
    }
    QString synopsis() const override { return QStringLiteral("PARTNO --kind KIND"); }
    QList<CliArgument> arguments() const override
    {
        return {{QStringLiteral("PARTNO"), QStringLiteral("part number of the article")}};
    }
    QList<QCommandLineOption> options() const override
    {
        return {
            QCommandLineOption(QStringLiteral("kind"),
                               QStringLiteral("datasheet, documentation, manual or reldatasheet"),
                               QStringLiteral("KIND")),
            QCommandLineOption(
                QStringLiteral("out"),
                QStringLiteral("folder the PDFs are extracted to (default: the temporary folder)"),
                QStringLiteral("DIR")),
            QCommandLineOption(QStringLiteral("id1"),
                               QStringLiteral("first search field (default: type code)"),
                               QStringLiteral("TEXT")),
            QCommandLineOption(QStringLiteral("doc"),
                               QStringLiteral("manual: extract row N of the document list (from 1)"),
                               QStringLiteral("N")),
            archivesOption(),
        };
    }

    int run(const QCommandLineParser& parser, CliContext& context) const override
    {
        const QStringList args = parser.positionalArguments();
        // A second positional argument is named in the message; with none at all the plain usage
        // error is shown.
        if (args.size() != 1) {
            return usageError(*this, context.err,
                              args.size() > 1 ? QStringLiteral("unexpected argument: ") + args.at(1)
                                              : QString());
        }
        const QString kind = parser.value(QStringLiteral("kind"));
        static const QStringList kKinds = {QStringLiteral("datasheet"), QStringLiteral("documentation"),
                                           QStringLiteral("manual"), QStringLiteral("reldatasheet")};
        // The kind is checked against the four names before anything is loaded; a missing --kind
        // gives an empty value and fails here too.
        if (!kKinds.contains(kind)) {
            return usageError(*this, context.err,
                              QStringLiteral("--kind takes one of: ") + kKinds.join(u' '));
        }
        // 0 stands for no --doc: the manual path then lists the rows instead of extracting one.
        int doc = 0;
        if (parser.isSet(QStringLiteral("doc"))) {
            bool ok = false;
            doc = parser.value(QStringLiteral("doc")).toInt(&ok);
            // --doc needs a whole number from 1 and only goes with --kind manual, so --doc 0 and
            // --doc 2 --kind datasheet are both rejected.
            if (!ok || doc < 1 || kind != QLatin1String("manual")) {
                return usageError(*this, context.err,
                                  QStringLiteral("--doc takes a row number from 1, with --kind manual"));
            }
        }
        const QString out =
            parser.isSet(QStringLiteral("out")) ? parser.value(QStringLiteral("out")) : QDir::tempPath();
        // The output folder must already exist; the command does not create it.
        if (!QFileInfo(out).isDir()) {
            context.err << "no such folder: " << out << "\n";
            return CliBadInput;
        }

        CliSession cli(context, CliSession::Activation::Full, parser.value(QStringLiteral("archives")));
        Session& session = cli.session;
        const ProductRow* row = session.productList().findArticleNode(args.first());
        if (!row) {
            context.err << "not found\n";
            return CliNotFound;
        }
        // Without --id1 nullopt is passed, so detailStateFor gets no first search field from the
        // command line.
        const std::optional<QString> id1 = parser.isSet(QStringLiteral("id1"))
                                               ? std::optional<QString>(parser.value(QStringLiteral("id1")))
                                               : std::nullopt;
        const DetailState state = detailStateFor(session, *row, id1, std::nullopt, std::nullopt);
        DocumentActions actions(session, out);
        // The transport takes its timeout from the merged config, and the media source is built
        // from the same config, so --gateway and --key reach the document lookups.
        NetworkTransport transport(serviceConfigOf(context, session).timeoutMs);
        actions.setMediaSource(
            DocumentActions::networkMediaSource(transport, serviceConfigOf(context, session)));

        // manual and reldatasheet take their own paths; only datasheet and documentation go
        // through a DocumentPlan.
        if (kind == QLatin1String("manual")) {
            return manual(context, session, actions, row->data, state, doc);
        }
        if (kind == QLatin1String("reldatasheet")) {
            return relDatasheet(context, row->data, state);
        }
        const DocumentPlan plan = kind == QLatin1String("datasheet")
                                      ? actions.datasheet(row->data, state)
                                      : actions.documentation(row->data, state);
        // A notice is only reported and the command goes on; an error ends it with CliServiceError
        // before anything reaches standard output.
        if (!plan.notice.isEmpty()) {
            context.err << plan.notice << "\n";
        }
        if (!plan.error.isEmpty()) {
            context.err << plan.error << "\n";
            return CliServiceError;
        }
        // Local files come first in native separators, then online addresses, then the media asset
        // addresses from last to first.
        for (const QString& file : plan.files) {
            printLine(context, QDir::toNativeSeparators(file));
        }
        for (const QString& url : plan.urls) {
            printLine(context, QStringLiteral("online\t") + url);
        }
        for (auto asset = plan.mediaAssets.rbegin(); asset != plan.mediaAssets.rend(); ++asset) {
            printLine(context, QStringLiteral("online\t") + asset->url);
        }
        return CliOk;
    }

private:
    static int manual(CliContext& context, Session& session, const DocumentActions& actions,
                      const ProductNodeData& row, const DetailState& state, int doc)
    {
        // This online link is the fallback printed whenever no local PDF can be offered, and the
        // exit stays CliOk in that case.
        const QString online = state.link(QStringLiteral("LnkLabelManual"));
        const LocalArchives& archives = session.archives();
        if (!archives.operatingInstructionsAvailable()) {
            printLine(context, QStringLiteral("online\t") + online);
            return CliOk;
        }
        const OperatingInstructions instructions(archives.instructionDocIds(), archives.instructionFiles());
        // The document ids for the part number come from the local archives' instruction lists; an
        // empty list means the archive holds nothing for this article.
        const QStringList ids = instructions.documentIds(row.partNo);
        if (ids.isEmpty()) {
            context.err << "No local PDF found.\n";
            printLine(context, QStringLiteral("online\t") + online);
            return CliOk;
        }
        const QStringList entries = instructions.languageEntries(ids);
        // The language entry is preselected from the session's shop country path; entries.value
        // gives an empty string when that index is out of range, and the rows are then taken for
        // that entry's language code.
        const int entry =
            OperatingInstructions::preselectedEntry(entries, session.languageValues().shopCountryPath);
        const auto rows = instructions.rows(ids, OperatingInstructions::languageCodeOf(entries.value(entry)));
        if (doc == 0) {
            for (const OperatingInstructions::Row& r : rows) {
                printLine(context, r.text);
            }
            return CliOk;
        }
        // Rows count from 1 for the user: with 3 rows, --doc 3 picks rows[2] and --doc 4 ends here
        // with CliNotFound.
        if (doc > int(rows.size())) {
            context.err << "no document " << doc << ": the list has " << rows.size() << "\n";
            return CliNotFound;
        }
        const QString path = actions.extractInstruction(rows[size_t(doc - 1)].entryName);
        // An empty path means the entry could not be extracted into the output folder.
        if (path.isEmpty()) {
            context.err << "cannot extract " << rows[size_t(doc - 1)].entryName << "\n";
            return CliServiceError;
        }
        printLine(context, QDir::toNativeSeparators(path));
        return CliOk;
    }

    static int relDatasheet(CliContext& context, const ProductNodeData& row, const DetailState& state)
    {
        const QString link = state.link(QStringLiteral("LnkLabelRelDatasheet"));
        // The reference line is printed for every part number except the reliability family's own,
        // and before the link check, so it can reach standard output even when the command then
        // ends with CliNotFound.
        if (row.partNo != QLatin1String(kReliabilityFamilyPartNo)) {
            const ReferenceType reference = referenceTypeFor(row.partNo, state.id1);
            if (!reference.isEmpty()) {
                printLine(context,
                          QStringLiteral("reference\t") + reference.typeCode + u'\t' + reference.description);
            }
        }
        if (link.isEmpty()) {
            context.err << "There is no reliability datasheet available for " << state.id1 << "\n";
            return CliNotFound;
        }
        printLine(context, QStringLiteral("online\t") + link);
        return CliOk;
    }
};

// kestrix-cli archive-version PIC|DAT|CAT|OPINST [--download-server URL] [--archives DIR]
class ArchiveVersionCommand final : public CliCommand
{
public:
    QString name() const override { return QStringLiteral("archive-version"); }
    QString summary() const override
    {
        return QStringLiteral("compare a local archive's date with the download server's copy");
    }
    QString synopsis() const override { return QStringLiteral("PIC|DAT|CAT|OPINST"); }
    QList<CliArgument> arguments() const override
    {
        return {
            {QStringLiteral("ARCHIVE"),
             QStringLiteral("PIC pictures, DAT datasheets, CAT catalogue, OPINST operating instructions")}};
    }
    QList<QCommandLineOption> options() const override
    {
        return {
            QCommandLineOption(QStringLiteral("download-server"),
                               QStringLiteral("the download server (default: the DownloadServer setting)"),
                               QStringLiteral("URL")),
            archivesOption()};
    }

    int run(const QCommandLineParser& parser, CliContext& context) const override
    {
        const QStringList args = parser.positionalArguments();
        // Anything but exactly one argument, or a name archiveKindFromName does not map, leaves
        // the kind empty and gives the usage error.
        const std::optional<ArchiveKind> kind =
            args.size() == 1 ? archiveKindFromName(args.first()) : std::nullopt;
        if (!kind) {
            return usageError(*this, context.err);
        }
        CliSession cli(context, CliSession::Activation::Full, parser.value(QStringLiteral("archives")));
        NetworkTransport transport(serviceConfigOf(context, cli.session).timeoutMs);
        // An unset --download-server passes an empty value to checkArchiveVersion.
        const ArchiveVersionReport report = checkArchiveVersion(
            cli.session, transport, *kind, parser.value(QStringLiteral("download-server")));
        // The local date, the online date and the verdict are printed for every outcome; only
        // afterwards does the outcome choose the exit code.
        printLine(context, QStringLiteral("local\t") + archiveDateText(report.localDate));
        printLine(context, QStringLiteral("online\t") + archiveDateText(report.onlineDate));
        printLine(context, report.verdict());
        // Newer and Current count as success, Missing as not found, and every other outcome as a
        // service error.
        switch (report.outcome) {
        case ArchiveVersionReport::Outcome::Newer:
        case ArchiveVersionReport::Outcome::Current:
            return CliOk;
        case ArchiveVersionReport::Outcome::Missing:
            return CliNotFound;
        default:
            return CliServiceError;
        }
    }
};

// kestrix-cli qr TEXT OUT.png [--module N]
class QrCommand final : public CliCommand
{
public:
    QString name() const override { return QStringLiteral("qr"); }
    QString summary() const override { return QStringLiteral("write the QR code the document menus draw"); }
    QString synopsis() const override { return QStringLiteral("TEXT OUT.png"); }
    QList<CliArgument> arguments() const override
    {
        return {{QStringLiteral("TEXT"), QStringLiteral("the text to encode, usually an address")},
                {QStringLiteral("OUT.png"), QStringLiteral("the picture file to write")}};
    }
    QList<QCommandLineOption> options() const override
    {
        return {QCommandLineOption(QStringLiteral("module"), QStringLiteral("pixels per module (default 3)"),
                                   QStringLiteral("N"))};
    }

    int run(const QCommandLineParser& parser, CliContext& context) const override
    {
        const QStringList args = parser.positionalArguments();
        if (args.size() != 2) {
            return usageError(*this, context.err);
        }
        // Pixels per QR module; 3 unless --module gives a whole number from 1 to 40, e.g. --module
        // 41 or --module x is a usage error.
        int module = 3;
        if (parser.isSet(QStringLiteral("module"))) {
            bool ok = false;
            module = parser.value(QStringLiteral("module")).toInt(&ok);
            if (!ok || module < 1 || module > 40) {
                return usageError(*this, context.err, QStringLiteral("--module takes 1 to 40"));
            }
        }
        // A null image means the text could not be encoded as a QR code.
        const QImage image = qrCodeImage(args.at(0), module);
        if (image.isNull()) {
            context.err << "cannot encode the text as a QR code\n";
            return CliBadInput;
        }
        if (!image.save(args.at(1), "PNG")) {
            context.err << "cannot write " << args.at(1) << "\n";
            return CliBadInput;
        }
        // Prints the written picture's size in pixels as width x height, read from the image
        // itself.
        printLine(context, QStringLiteral("%1x%2").arg(image.width()).arg(image.height()));
        return CliOk;
    }
};

} // namespace

std::unique_ptr<CliCommand> makeDocumentCommand()
{
    return std::make_unique<DocumentCommand>();
}

std::unique_ptr<CliCommand> makeArchiveVersionCommand()
{
    return std::make_unique<ArchiveVersionCommand>();
}

std::unique_ptr<CliCommand> makeQrCommand()
{
    return std::make_unique<QrCommand>();
}

} // namespace kx
