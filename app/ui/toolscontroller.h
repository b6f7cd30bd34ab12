#pragma once

#include "integration/browsers.h"
#include "integration/cadinstall.h"
#include "integration/processstarter.h"
#include "integration/schemix.h"
#include "integration/toollinks.h"
#include "integration/ui/cadpreviewwindow.h"
#include "integration/ui/pdmnotfoundform.h"

#include <QObject>
#include <QPointer>
#include <functional>
#include <memory>
#include <optional>

class QAction;
class QMenu;
class QToolBar;
class QToolButton;

namespace kx {

class LinkLabel;
class MainWindow;
class PartDataManagerLoader;
class ServiceClients;
struct ProductNodeData;
class Session;

// The main window's commands that reach outside the program: the browsers, the engineering menu
// and the other tool commands, local and online CAD with the CAD basket, the comparison and the
// 3-D preview, and the EPLAN Data Portal hand-over. The window only composes it; every start of
// another program goes through one ProcessStarter, and every message and question through the
// hooks below, which tests replace.
class ToolsController : public QObject
{
    Q_OBJECT
public:
    ToolsController(MainWindow& window, Session& session, ServiceClients& services, QToolBar* toolBar);
    ~ToolsController() override;

    // First activation: finds the CAD installation and shows what it offers.
    void formActivate();
    // Close: the EPLAN token goes to the settings, enciphered.
    void formClose();
    // After every refresh of the detail area: hides what the installation does not offer.
    void detailsRefreshed();

    // Replacements for tests: the process starter, where browsers are looked for, the messages
    // (title, text) and the questions.
    void setProcessStarter(ProcessStarter* starter) { m_starter = starter; }
    void setBrowserSearchPlaces(const BrowserSearchPlaces& places);
    void setCadSearchPlaces(const CadSearchPlaces& places) { m_cadPlaces = places; }
    using MessageSink = std::function<void(const QString& title, const QString& text)>;
    void setMessageSink(MessageSink sink) { m_message = std::move(sink); }
    // The token dialog: nothing when cancelled.
    void setTokenPrompt(std::function<std::optional<QString>(const QString& preset)> prompt)
    {
        m_tokenPrompt = std::move(prompt);
    }
    // The folder picker of the not-found dialog: empty when cancelled.
    void setFolderPrompt(std::function<QString()> prompt) { m_folderPrompt = std::move(prompt); }
    // The drilling-template dialog: false unless OK; chosen tells whether CBDrillTemplate is checked.
    void setDrillTemplatePrompt(std::function<bool(bool& chosen)> prompt) { m_drillPrompt = std::move(prompt); }
    void setPreviewBrowserFactory(PreviewBrowserFactory factory) { m_previewFactory = std::move(factory); }
    // A press of Shift on the CAD button; tests set it.
    void setShiftHeld(std::function<bool()> shiftHeld) { m_shiftHeld = std::move(shiftHeld); }

    const CadInstallation& cad() const { return m_cad; }
    BrowserFinder& browsers() { return *m_browsers; }
    CadPreviewWindow* previewWindow() const { return m_preview; }
    PdmNotFoundForm* notFoundForm() const { return m_notFound; }
    QString eplanToken() const { return m_eplanToken; }

    // StartBrowser for a SendLink target or the browser choice of the settings.
    bool startBrowser(int target, const QString& address);
    // BtnLocalCADClick; buttonCall: a push button (or Shift) started it.
    void btnLocalCadClick(bool buttonCall);
    // The automatic calls (clipboard action, hot key, action on Return): the command, then the
    // window comes to the front after two seconds.
    void localCadAutomatic();
    void btnCadClick();
    void btnCadSelectMenuItem();
    void btnCadMultiClick();
    void btnCadCompareClick();
    // RunCADCompare of two part numbers, and the notice shown instead for configurable products.
    void runCadCompare(const QString& first, const QString& second);
    void showConfigurableCompareNotice();
    // Engineering_Click and the other tool commands by name (see toolTarget).
    void engineeringClick(int tag);
    void openTool(const QString& name);
    // RunEplanPortal with the part numbers ended by ";".
    void runEplanPortal(const QString& method, const QString& parts, bool openFolder);
    void btnEplanClick(const QString& method, bool openFolder);
    void buttonCadPreviewClick();
    // ButtonAdd2SchemixClick (one row) and its multi-selection twin; the edition items set
    // SchemixPath first.
    void buttonAdd2SchemixClick(bool multi);
    void schemixEditionClick(bool professional, bool multi);
    QString schemixPath() const { return m_schemixPath; }
    void setSchemixSearchPlaces(const SchemixSearchPlaces& places);
    // What start-up found of the sibling programs; the parts list's exchange commands use it too.
    const SchemixEditions& schemixEditions() const { return m_schemix; }
    const EngineeringSuite& engineeringSuite() const { return m_suite; }

Q_SIGNALS:
    // The Schemix editions were looked for again (tests point the search elsewhere).
    void siblingProgramsFound();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    class WindowBrowserLauncher;
    class WindowCadHost;

    void buildToolBar(QToolBar* toolBar);
    void buildCadMenus();
    void connectDetailPanel();
    void message(const QString& title, const QString& text);
    bool start(const ProcessStarter::Request& request);
    LinkLabel* label(const QString& name);
    bool openInLabel(const QString& labelName, const QString& address);
    ToolLinkInput toolInput() const;
    void updateToolVisibility();
    void updateCadVisibility();
    void showNotFound();
    void chooseCadFolder();
    QUrl previewUrl(QString* caption) const;
    void placePreview();
    void updatePreviewButton();
    void buildSchemixMenus();
    SchemixRow schemixRow(const ProductNodeData& data);

    MainWindow& m_window;
    Session& m_session;
    ServiceClients& m_services;
    ProcessStarter* m_starter;
    std::unique_ptr<BrowserFinder> m_browsers;
    std::unique_ptr<WindowBrowserLauncher> m_launcher;
    std::unique_ptr<WindowCadHost> m_cadHost;
    std::unique_ptr<PartDataManagerLoader> m_loader;
    CadSearchPlaces m_cadPlaces;
    CadInstallation m_cad;
    ToolSites m_sites;
    MessageSink m_message;
    std::function<std::optional<QString>(const QString&)> m_tokenPrompt;
    std::function<QString()> m_folderPrompt;
    std::function<bool(bool&)> m_drillPrompt;
    std::function<bool()> m_shiftHeld;
    PreviewBrowserFactory m_previewFactory;
    QString m_eplanToken;
    SchemixEditions m_schemix;
    EngineeringSuite m_suite;
    QString m_schemixPath;
    bool m_eplanTokenChanged = false;

    QHash<QString, LinkLabel*> m_labels;
    QMenu* m_engineeringMenu = nullptr;
    QMenu* m_toolsMenu = nullptr;
    QMenu* m_cadMenu = nullptr;
    QMenu* m_cadMultiMenu = nullptr;
    QToolButton* m_imageRized = nullptr;
    QToolButton* m_previewButton = nullptr;
    QPointer<CadPreviewWindow> m_preview;
    QPointer<PdmNotFoundForm> m_notFound;
};

} // namespace kx
