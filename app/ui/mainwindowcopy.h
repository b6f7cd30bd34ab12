#pragma once

#include "app/detailsession.h"
#include "output/ui/copycontroller.h"

#include <memory>

namespace kx {

class MainWindow;
class ServiceClients;
class Session;

// The copy commands' view of the main window: the focused article as the detail area shows it,
// the selected rows, the localised words and the site addresses.
class MainWindowCopySource : public CopySource
{
public:
    MainWindowCopySource(MainWindow& window, Session& session, ServiceClients& services);

    DisplayedArticle displayedArticle() const override;
    int selectedCount() const override;
    QList<TableRow> selectedRows(bool withQuickData) override;
    ReportWords words() const override;
    ReportSite site() const override;
    TableContext tableContext() const override;
    bool trsCopy() const override;
    QString languageText() const override;
    QPair<QString, QString> idSelections() const override;
    QList<QuickDataPair> quickData() override;
    QImage picture(CopyPicture which) override;
    std::optional<QString> symbolDxfName(const QString& partNo) override;
    bool openInBrowser(int target, const QString& url, QString* message) override;

private:
    std::array<AddInfoSlot, 9> slots() const;

    MainWindow& m_window;
    Session& m_session;
    ServiceClients& m_services;
    // Created with the start language, so the campaign of the links stays the start one.
    DetailSessionSource m_detailSource;
};

class ClipboardService;
class CopyMenus;

// The copy commands of the main window: the program's clipboard writes, the copy controller
// with its dialog, the pop-up menus on the detail labels and the copy-all buttons of the detail
// area and the multi-selection panel.
class MainWindowCopy
{
public:
    MainWindowCopy(MainWindow& window, Session& session, ServiceClients& services);
    ~MainWindowCopy();

    ClipboardService* clipboard() const { return m_clipboard.get(); }
    CopyController* controller() const { return m_controller; }
    CopyMenus* menus() const { return m_menus; }

private:
    std::unique_ptr<ClipboardService> m_clipboard;
    std::unique_ptr<MainWindowCopySource> m_source;
    CopyController* m_controller = nullptr;
    CopyMenus* m_menus = nullptr;
};

} // namespace kx
