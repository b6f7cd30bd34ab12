/*
 * Serves the parts list's transfers from the main window: mass downloads, captions of copy
 * options, the CAD basket job and its tool, and the visibility of the CAD menu items. The
 * constructor creates a MassDownloadController on the parts-list window, with this object as its
 * host. The session's settings and the service configuration supply the timeouts and pauses.
 */
#include "app/ui/partslisttransfersadapter.h"

#include "app/partslisttransfers.h"
#include "app/serviceclients.h"
#include "app/session.h"
#include "app/ui/captions.h"
#include "app/ui/mainwindow.h"
#include "app/ui/toolscontroller.h"
#include "base/settings.h"
#include "base/settingsstore.h"
#include "integration/cadbasket.h"
#include "integration/partslistcadbasket.h"
#include "output/ui/linklabel.h"
#include "partslist/ui/partslistcommands.h"
#include "partslist/ui/partslistwindow.h"
#include "services/httptransport.h"

#include <QAbstractButton>
#include <QAction>
#include <algorithm>

namespace kx {

namespace {

// The CAD-configuration answer is a short XML document; anything far larger is not one.
constexpr qint64 kMaxConfigurationAnswerBytes = 4 * 1024 * 1024;

} // namespace

MainWindowPartsListTransfers::MainWindowPartsListTransfers(MainWindow& window, Session& session,
                                                           ServiceClients& services, PartsListSession& partsListSession,
                                                           ToolsController& tools)
    : QObject(&window), m_window(window), m_session(session), m_services(services), m_tools(tools)
{
    m_controller = new MassDownloadController(*window.partsList()->window(), partsListSession, *this);
}

MassDownloadSources MainWindowPartsListTransfers::massDownloadSources()
{
    return massDownloadSourcesFor(m_session);
}

QString MainWindowPartsListTransfers::clientIdentity() const
{
    return m_session.clientIdentity();
}

int MainWindowPartsListTransfers::downloadTimeoutMs() const
{
    return m_services.config().timeoutMs;
}

int MainWindowPartsListTransfers::downloadPauseMs() const
{
    // A negative setting becomes 0; for example, -5 gives no pause.
    return std::max(0, m_session.settings().read(settings::MassDownloadPauseMs));
}

QString MainWindowPartsListTransfers::mainWindowCaption(const QString& objectName) const
{
    // A button with that object name is tried first, then an action, and only then the caption
    // table.
    if (const auto* button = m_window.findChild<QAbstractButton*>(objectName)) {
        return button->text();
    }
    if (const auto* action = m_window.findChild<QAction*>(objectName)) {
        return action->text();
    }
    // A copy option this window does not show: its caption as the caption table composes it.
    class Strings final : public CaptionSource
    {
    public:
        explicit Strings(const Session& session) : m_session(session) {}
        QString s(int n) const override { return m_session.programString(n); }
        // The hint and captionOf return empty text, so a composed caption built here lacks
        // whatever those would add.
        QString rightClickHint() const override { return {}; }
        QString programVersion() const override { return Session::programVersion(); }
        QString captionOf(const QString&) const override { return {}; }

    private:
        const Session& m_session;
    };
    const Strings strings(m_session);
    for (const CaptionRule& rule : mainWindowCaptionRules()) {
        // Only rules of the Caption role match, and the first matching rule wins.
        if (rule.role == CaptionRole::Caption && QLatin1String(rule.objectName) == objectName) {
            return rule.compose ? rule.compose(strings) : strings.s(rule.string);
        }
    }
    // An unknown name gives an empty caption.
    return {};
}

void MainWindowPartsListTransfers::exploreFolder(const QString& folder)
{
    m_window.linkOpener()->openFile(folder);
}

QString MainWindowPartsListTransfers::runCadBasket(const std::vector<PartsListEntry>& entries)
{
    // Each run gets a fresh transport that uses the service timeout and caps answer bodies at 4
    // MiB, which is 4,194,304 bytes.
    NetworkTransport transport(m_services.config().timeoutMs);
    transport.setMaxBodyBytes(kMaxConfigurationAnswerBytes);
    const CadConfigurationAccount account = cadConfigurationAccountFor(m_session);
    const PartsListCadJob job = partsListCadJob(
        entries, m_session.productList(), [&](const QString& partNo, const QString& id1, const QString& id2) {
            return requestCadConfiguration(transport, account, partNo, id1, id2);
        });
    // A job error is returned as it is, and no tool is started.
    if (!job.error.isEmpty()) {
        return job.error;
    }
    const QString tool = m_tools.cad().revIdezuzPath;
    // No tool, no job file: it would only be left behind in the temporary folder.
    const QString file = tool.isEmpty() ? QString() : writeCadBasketJobFile(job.text);
    // A missing tool, an unwritten file or a failed start all return cadBasketStartFailure(tool);
    // an empty string means the tool was started.
    if (file.isEmpty() || !m_tools.processStarter().start({tool, cadBasketArguments(file), {}, {}})) {
        return cadBasketStartFailure(tool);
    }
    return {};
}

void MainWindowPartsListTransfers::runEplanPortal(const QString& method, const QString& parts, bool openFolder)
{
    m_tools.runEplanPortal(method, parts, openFolder);
}

PartsListCadControls MainWindowPartsListTransfers::cadControls() const
{
    PartsListCadControls controls;
    // A missing action counts as hidden.
    const auto visible = [this](const char* name) {
        const auto* action = m_window.findChild<QAction*>(QLatin1String(name));
        return action && action->isVisible();
    };
    controls.eplanDxfVisible = visible("MenuItemEPLANDXF");
    controls.eplanBasketVisible = visible("MenuItemEPLANBasket");
    controls.cadBasketVisible = visible("MenuItemCADMulti");
    controls.cadButtonVisible = visible("BtnCADMulti");
    // The button caption stays empty when no action named BtnCADMulti exists.
    if (const auto* button = m_window.findChild<QAction*>(QStringLiteral("BtnCADMulti"))) {
        controls.cadButtonCaption = button->text();
    }
    return controls;
}

} // namespace kx
