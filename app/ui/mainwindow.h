#pragma once

#include "search/ui/searchcontroller.h"

#include <QMainWindow>
#include <QPointer>
#include <memory>

class QComboBox;
class QLabel;
class QLineEdit;
class QSplitter;
class QStackedWidget;
class QToolBar;
class QToolButton;

namespace kx {

class ArticleDetailsController;
class ClipboardMonitor;
class ClipboardService;
class ColourLegend;
class ConfigurationController;
class CopyController;
class CopyMenus;
class CustomerNumberBox;
class DetailPanel;
class LinkLabel;
class DetailsMenu;
class DocumentCommands;
class LinkOpener;
class ListFilterHeader;
class MainWindowCopy;
class MainWindowExchange;
class MainWindowPartsList;
class MainToolBar;
class MainWindowTexts;
class MultiSelectPanel;
class PartsListCommands;
class PartsListOutput;
class MainWindowPartsListOutput;
class ProductListModel;
class ProductListView;
class ProductTreePanel;
class SearchBar;
class SearchKeyDialog;
class ServiceClients;
class Session;
class SessionPartsList;
class SettingsDialog;
class SplashScreen;
class ToolsController;
class TreeFilterController;
class VersionCheckController;
struct QuickStartValues;

// The main window: a shell that composes the search bar, the product list, the detail area,
// the tree and the parts list, carries the program through its start-up and close, and tells
// the search what a search does to the window around the list.
class MainWindow : public QMainWindow, private SearchHost
{
    Q_OBJECT
public:
    // services: the program's web-service clients, built once at start.
    MainWindow(Session& session, ServiceClients& services, QWidget* parent = nullptr);
    ~MainWindow() override;

    // The splash screen closes when the first activation has built the list.
    void setSplashScreen(SplashScreen* splash);
    // Runs the first activation now if it has not run yet (start-up and tests).
    void formActivate();

    ProductListView* productList() const { return m_productList; }
    SearchBar* searchBar() const { return m_searchBar; }
    DetailPanel* detailPanel() const { return m_detailPanel; }
    ProductTreePanel* productTree() const { return m_productTree; }
    ListFilterHeader* filterHeader() const { return m_filterHeader; }
    TreeFilterController* treeFilter() const { return m_treeFilter; }
    PartsListCommands* partsList() const { return m_partsList; }
    PartsListOutput* partsListOutput() const { return m_partsListOutput; }
    bool firstActivationPending() const { return m_firstActivationPending; }

    // The buttons-with-text layout (ButtonsWithText) of the tool bars: captions below the icons,
    // or icons only with the captions as tool tips. Read from the settings at start.
    void applyButtonsWithText(bool withText);
    bool buttonsWithText() const { return m_buttonsWithText; }

    // The refresh of the detail area for the focused row. keepSearchFields: the call follows a
    // fresh search, so the search fields stay as the user typed them.
    void showArticleDetails(bool keepSearchFields = false) override;
    // Selects an article by part number or type code as the program does (select mode);
    // false when there is none.
    bool selectArticle(const QString& partNo);
    SearchController* searchController() const { return m_search; }
    // The single-article panels replace the multi-selection list (a search, a parts-list entry).
    void leaveMultiSelection() override;

    // Opens the window's links with the browser choice of the settings.
    LinkOpener* linkOpener() const;

    // The copy commands and the program's clipboard writes with their markers.
    CopyController* copyController() const;
    CopyMenus* copyMenus() const;
    ClipboardService* clipboardService() const;
    // The additional-search-key dialog of BtnAddToAddSearchKey.
    SearchKeyDialog* searchKeyDialog() const { return m_searchKeyDialog; }
    // The commands that start browsers, tools, CAD and the EPLAN and Schemix hand-overs.
    ToolsController* tools() const { return m_tools; }
    // The document buttons, their menus, downloads and the archive version checks (also for the
    // settings dialog's offline-archive buttons: documentCommands()->checkArchiveVersion(kind)).
    DocumentCommands* documentCommands() const { return m_documents; }

    // SettingsClick (BtnSettings): lays out, shows and applies the settings dialog.
    void settingsClick();
    SettingsDialog* settingsDialog() const { return m_settingsDialog; }
    // The version check and the self-update with their dialog.
    VersionCheckController* versionCheck() const { return m_versionCheck; }
    // ButtonsWithTextClick (ButtonsWithText1..): toggles the buttons-with-text layout.
    void buttonsWithTextClick();

    // The configure and check commands with the offline switch.
    ConfigurationController* configuration() const { return m_configuration; }
    // The detail area's commands (the delivery date) and the online basket.
    ArticleDetailsController* articleDetails() const { return m_details; }
    MainWindowExchange* exchange() const { return m_exchange; }
    // The clipboard monitor with its switch and action menu.
    ClipboardMonitor* clipboardMonitor() const { return m_clipboardMonitor; }

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool event(QEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void keepDetailPanelWhole();
    // SearchHost: what a search does around the list.
    bool toolBarVisible() const override;
    void resetFilters() override;
    void switchOffColumnFilters() override;
    void updateTreeForFocus() override;
    void restartHistoryTimer() override;
    void hideAppquay() override;
    void showAppquay(const QString& orderId) override;
    void clearAppquay() override;
    void showLengthTypeCode(const QString& typeCode) override;
    void pointLinksAtProductKey(const QString& key) override;

    void formCreate();
    void formClose();
    // The settings dialog, the version check and the buttons-with-text items (mainwindowsettings.cpp).
    void buildSettings();
    void retranslateSettings();
    // After the settings dialog closes: the options that act on the window.
    void applyOptions();
    // CheckBoxStayOnTopClick: the main window and a free parts-list window.
    void applyStayOnTop(bool onTop);
    void buildWidgets();
    void buildProductList(QWidget* parent);
    void connectProductList();
    // LanguageCB_Change: applies the entry selected in the language box.
    void languageCbChange();
    // Language switch: only the focused row stays selected, the single-article panels show.
    void returnToSingleSelection();
    void productListClick();
    void restoreLastSearch();
    void updateRowCounter();
    QuickStartValues quickStartValues() const;
    void applyArchiveAvailability();
    // The versions of the document archives in the logo menu, their icons on the document
    // buttons and the messages about unreadable versions.
    void showDocumentArchives();
    // TrackBarZoomChange, the window's part: tree font, row heights, filter controls, column 14.
    void trackBarZoomChange(int position);
    void setAlwaysOnTop(bool onTop);
    void showTree();
    void showExpiryNotices();
    // Shows, names, sizes and places the information columns whose files are loaded.
    void applyInformationColumns();
    void setUpCustomerNumberBox();
    void buttonSearchTreeNodeInFoxClick(int nodeIndex);
    // ButtonNewProducts2Click: the shop's new products, titled with this version.
    void buttonNewProducts2Click();

    Session& m_session;
    ServiceClients& m_services;
    QPointer<SplashScreen> m_splash;
    bool m_firstActivationPending = true;
    bool m_buttonsWithText = false;
    int m_detailMinimum = 0;
    // The height the detail panel asked for last; the splitter follows it while it sits there.
    int m_detailNeeded = 0;
    // Set once the interface is fully set up; before that nothing is written at close.
    bool m_interfaceInitialised = false;

    MainToolBar* m_toolBar = nullptr;
    QComboBox* m_languageBox = nullptr;
    SearchBar* m_searchBar = nullptr;
    QSplitter* m_splitterVertical = nullptr;
    QSplitter* m_splitterTop = nullptr;
    QWidget* m_treePanel = nullptr;
    QStackedWidget* m_detailStack = nullptr;
    DetailPanel* m_detailPanel = nullptr;
    MultiSelectPanel* m_multiSelect = nullptr;
    ProductListView* m_productList = nullptr;
    ProductListModel* m_model = nullptr;
    SearchKeyDialog* m_searchKeyDialog = nullptr;
    SearchController* m_search = nullptr;
    ColourLegend* m_legend = nullptr;
    QLabel* m_rowCounter = nullptr;
    ProductTreePanel* m_productTree = nullptr;
    ListFilterHeader* m_filterHeader = nullptr;
    TreeFilterController* m_treeFilter = nullptr;
    CustomerNumberBox* m_custNo = nullptr;
    QLineEdit* m_editCountry = nullptr;
    LinkLabel* m_labelNewProducts = nullptr;
    int m_rowHeight = 19;
    QWidget* m_panelPartsList = nullptr;
    ArticleDetailsController* m_details = nullptr;
    std::unique_ptr<MainWindowTexts> m_texts;

    std::unique_ptr<SessionPartsList> m_partsListSession;
    std::unique_ptr<MainWindowPartsList> m_partsListHost;
    PartsListCommands* m_partsList = nullptr;
    std::unique_ptr<MainWindowPartsListOutput> m_partsListOutputHost;
    PartsListOutput* m_partsListOutput = nullptr;

    std::unique_ptr<MainWindowCopy> m_copy;
    MainWindowExchange* m_exchange = nullptr;
    DetailsMenu* m_detailsMenu = nullptr;
    ToolsController* m_tools = nullptr;

    SettingsDialog* m_settingsDialog = nullptr;
    VersionCheckController* m_versionCheck = nullptr;
    DocumentCommands* m_documents = nullptr;
    ConfigurationController* m_configuration = nullptr;
    ClipboardMonitor* m_clipboardMonitor = nullptr;
};

} // namespace kx
