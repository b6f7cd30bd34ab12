/*
 * Runs two network jobs over a parts-list file. massdownload saves one chosen kind of file for the
 * list's entries into a folder; cadbasket asks a CAD-configuration service through a callback and
 * writes the resulting job file. Both load the list with readListFile, so --list and -o come from
 * the same parser as the exchange options. massdownload plans the files from the entries and the
 * session's sources, then runs them with a pause after each download and prints one tab-separated
 * line per result. cadbasket encodes the job text in the system code page and passes it to
 * writeOutput.
 */
#include "cli/partslistmassdownload.h"

#include "app/partslisttransfers.h"
#include "base/settingsstore.h"
#include "cli/clisession.h"
#include "cli/partslistexchange.h"
#include "integration/partslistcadbasket.h"
#include "partslist/massdownload.h"
#include "partslist/partslistbook.h"
#include "services/httptransport.h"
#include "services/serviceconfig.h"

#include <QDir>
#include <QFileInfo>
#include <QStringEncoder>
#include <algorithm>

namespace kx {

namespace {

// The option names are used both in the declarations and in the parser lookups below.
const QString kTo = QStringLiteral("to");
const QString kWhat = QStringLiteral("what");
const QString kPause = QStringLiteral("pause");
const QString kArchives = QStringLiteral("archives");

// The CAD-configuration answer is a short XML document; anything far larger is not one.
constexpr qint64 kMaxConfigurationAnswerBytes = 4 * 1024 * 1024;

} // namespace

QList<QCommandLineOption> partsListMassDownloadOptions()
{
    return {QCommandLineOption(kTo, QStringLiteral("massdownload: the folder the files are saved in"),
                               QStringLiteral("DIR")),
            QCommandLineOption(kWhat,
                               QStringLiteral("massdownload: datasheet, reldatasheet, photo, drawing, symbol, "
                                              "data+rel or images"),
                               QStringLiteral("KIND")),
            QCommandLineOption(kPause,
                               QStringLiteral("massdownload: pause after every download in ms (default: the "
                                              "setting MassDownloadPauseMs, 1000)"),
                               QStringLiteral("MS")),
            QCommandLineOption(kArchives,
                               QStringLiteral("massdownload: folder of the local archives (default: beside "
                                              "kestrix-cli)"),
                               QStringLiteral("DIR"))};
}

int runPartsListMassDownload(const CliCommand& command, const QStringList& args, const QCommandLineParser& parser,
                             CliContext& context)
{
    // FILE, --to and --what are required; --pause and --archives are optional.
    if (args.size() != 1 || !parser.isSet(kTo) || !parser.isSet(kWhat)) {
        return usageError(command, context.err);
    }
    const std::optional<MassDownloadChoice> choice = MassDownloadChoice::fromName(parser.value(kWhat));
    if (!choice) {
        return usageError(command, context.err,
                          QStringLiteral("--what takes datasheet, reldatasheet, photo, drawing, symbol, data+rel "
                                         "or images"));
    }
    const QString folder = parser.value(kTo);
    // The target folder must already exist; it is checked before any session is opened and is not
    // created.
    if (!QFileInfo(folder).isDir()) {
        context.err << "no such folder: " << folder << "\n";
        return CliBadInput;
    }
    // -1 marks "not given". The stored setting is read only in that case, after the list has
    // loaded.
    int pauseMs = -1;
    if (parser.isSet(kPause)) {
        bool ok = false;
        pauseMs = parser.value(kPause).toInt(&ok);
        // Pauses from 0 to 60000 ms inclusive are accepted; "60001", "-1" and non-numbers are
        // refused.
        if (!ok || pauseMs < 0 || pauseMs > 60000) {
            context.err << "--pause takes milliseconds from 0 to 60000\n";
            return CliBadInput;
        }
    }

    // parser.value gives an empty string when --archives is absent, and CliSession receives that
    // value as it is.
    CliSession cli(context, CliSession::Activation::Full, parser.value(kArchives));
    Session& session = cli.session;
    PartsList list;
    if (!readListFile(args.first(), parser, context, addInfoLookup(session.extensions()), list)) {
        return CliBadInput;
    }
    if (pauseMs < 0) {
        // A negative stored setting is raised to 0.
        pauseMs = std::max(0, context.settings.read(settings::MassDownloadPauseMs));
    }
    const MassDownloadSources sources = massDownloadSourcesFor(session);
    const std::vector<MassDownloadFile> files = planMassDownload(list.entries, *choice, sources);
    NetworkMassDownloadTransfer web(session.clientIdentity(), readServiceConfig(context.settings).timeoutMs);
    MassDownloadRun run(folder, sources, web);
    run.setPause(pauseMs);
    // Each result prints its status and a tab, then the native path when saved; otherwise the
    // path, or the planned file name when there is no path, then a tab and the reason.
    run.setResultSink([&context](const MassDownloadResult& result) {
        QString line = massDownloadStatusName(result.status) + u'\t';
        if (result.status == MassDownloadResult::Status::Saved) {
            line += QDir::toNativeSeparators(result.path);
        } else {
            const QString where = result.path.isEmpty() ? result.file.fileName : QDir::toNativeSeparators(result.path);
            line += where + u'\t' + result.reason;
        }
        context.out.write((line + u'\n').toUtf8());
    });
    const MassDownloadReport report = run.run(files);
    context.err << report.summary() << "\n";
    // Any failed file or any stop reason makes the exit CliServiceError, even if other files were
    // saved. The summary always goes to standard error.
    return report.failed > 0 || !report.stopReason.isEmpty() ? CliServiceError : CliOk;
}

int runPartsListCadBasket(const CliCommand& command, const QStringList& args, const QCommandLineParser& parser,
                          CliContext& context)
{
    if (args.size() != 1) {
        return usageError(command, context.err);
    }
    CliSession cli(context);
    Session& session = cli.session;
    PartsList list;
    if (!readListFile(args.first(), parser, context, addInfoLookup(session.extensions()), list)) {
        return CliBadInput;
    }
    NetworkTransport transport(readServiceConfig(context.settings).timeoutMs);
    // Caps the answer body at kMaxConfigurationAnswerBytes.
    transport.setMaxBodyBytes(kMaxConfigurationAnswerBytes);
    const CadConfigurationAccount account = cadConfigurationAccountFor(session);
    // The callback captures transport and account by reference. It forwards the part number and
    // the two codes it receives, together with the account, to requestCadConfiguration.
    const PartsListCadJob job =
        partsListCadJob(list.entries, session.productList(),
                        [&](const QString& partNo, const QString& id1, const QString& id2) {
                            return requestCadConfiguration(transport, account, partNo, id1, id2);
                        });
    // On a job error nothing is written, so an existing -o file keeps its content.
    if (!job.error.isEmpty()) {
        context.err << job.error << "\n";
        return CliServiceError;
    }
    // The bytes of the job file: the system's code page, CR LF.
    QStringEncoder encoder(QStringConverter::System);
    return writeOutput(encoder.encode(job.text), parser, context);
}

} // namespace kx
