#pragma once

#include "partslist/massdownload.h"

#include <QObject>
#include <QPointer>
#include <functional>
#include <vector>

class QAction;
class QMenu;
class QToolButton;

namespace kx {

class PartsListSession;
class PartsListWindow;

// The main window's CAD and EPLAN controls, whose state the list's controls copy.
struct PartsListCadControls
{
    bool eplanDxfVisible = false;    // MenuItemEPLANDXF
    bool eplanBasketVisible = false; // MenuItemEPLANBasket
    bool cadBasketVisible = false;   // MenuItemCADMulti
    bool cadButtonVisible = false;   // BtnCADMulti
    QString cadButtonCaption;
};

// What the mass download and the CAD basket take from the program around the parts list.
class MassDownloadHost
{
public:
    virtual ~MassDownloadHost() = default;
    // The archives, addresses and shop of the language as they are now.
    virtual MassDownloadSources massDownloadSources() = 0;
    virtual QString clientIdentity() const = 0;
    // A server that sends nothing for this long has stalled.
    virtual int downloadTimeoutMs() const = 0;
    virtual int downloadPauseMs() const = 0;
    // The caption of a control of the main window (CB_Photo, CB_LineDrawing, CB_Symbol).
    virtual QString mainWindowCaption(const QString& objectName) const = 0;
    // Shows a folder in the file manager.
    virtual void exploreFolder(const QString& folder) = 0;
    // The CAD basket of the entries: the job file written and the basket tool started. The
    // message to show (title "Error"), empty when the tool started.
    virtual QString runCadBasket(const std::vector<PartsListEntry>& entries) = 0;
    // The EPLAN Data Portal hand-over with the part numbers, each followed by ";".
    virtual void runEplanPortal(const QString& method, const QString& parts, bool openFolder) = 0;
    virtual PartsListCadControls cadControls() const = 0;
};

// The parts-list window's hand-over of whole lists: the mass download (DownloadAllDatasheets
// with PopupMenuMassDownload), the CAD basket (BtnREVIdezuz, MNUCAD) and the two EPLAN items.
// The download shows its progress in the window's progress panel, where Cancel stops it, and
// tells at the end how many files were saved, skipped and failed.
class MassDownloadController : public QObject
{
    Q_OBJECT
public:
    MassDownloadController(PartsListWindow& window, PartsListSession& session, MassDownloadHost& host);
    ~MassDownloadController() override;

    // Seams for tests: the folder picker (empty: cancelled) and the messages (title, text).
    void setFolderPrompt(std::function<QString(const QString& start)> prompt) { m_folderPrompt = std::move(prompt); }
    void setMessageSink(std::function<void(const QString& title, const QString& text)> sink)
    {
        m_message = std::move(sink);
    }

    // MassDownloadClick: tag 1..7 of the menu items.
    void massDownloadClick(int tag);
    // REVIdezuzClick.
    void revIdezuzClick();
    // MenuItemEPLANBasketPLClick (basket) and MenuItemEPLANDXFPLClick.
    void eplanClick(bool basket);
    // The main window's first activation: the controls copy the main window's CAD state.
    void copyMainWindowState();
    // Captions and hints in the interface language.
    void retranslate();

    bool running() const { return m_running; }
    const MassDownloadReport& lastReport() const { return m_lastReport; }

private:
    void message(const QString& title, const QString& text);
    QString chooseFolder();
    bool wait(int ms);
    QString s(int n, const char* fallback) const;

    PartsListWindow& m_window;
    PartsListSession& m_session;
    MassDownloadHost& m_host;
    QToolButton* m_downloadButton = nullptr;
    QAction* m_downloadAction = nullptr;
    QMenu* m_downloadMenu = nullptr;
    QToolButton* m_cadButton = nullptr;
    QAction* m_cadAction = nullptr;
    QMenu* m_cadMenu = nullptr;
    std::function<QString(const QString&)> m_folderPrompt;
    std::function<void(const QString&, const QString&)> m_message;
    MassDownloadReport m_lastReport;
    bool m_running = false;
};

} // namespace kx
