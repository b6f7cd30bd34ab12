#pragma once

#include <QMainWindow>
#include <QPointer>
#include <memory>

class QNetworkAccessManager;
#include <memory>

class QComboBox;
class QLabel;
class QSplitter;
class QStackedWidget;
class QToolBar;
class QToolButton;

namespace kx {

class ArticlePictures;
class ColourLegend;
class CustomerNumberBox;
class DeliveryDateController;
class DetailSessionSource;
class LinkOpener;
class NetworkTransport;
class PdhQuickDatasheetSource;
struct SearchFieldValues;
class ClipboardService;
class CopyController;
class CopyMenus;
class MainWindowCopySource;
class DetailPanel;
class ListFilterHeader;
class MultiSelectPanel;
class PartsListCommands;
class ProductListModel;
class ProductListView;
class ProductTreePanel;
class SearchBar;
class SearchController;
class Session;
class SplashScreen;
class TreeFilterController;
struct ProductRow;
struct QuickStartEntry;

// The main window: a shell that composes the search bar, the product list, the detail area
// and the tree, and carries the program through its start-up and close.
class MainWindow : public QMainWindow
{
    Q_OBJECT
public:
    explicit MainWindow(Session& session, QWidget* parent = nullptr);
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
    bool firstActivationPending() const { return m_firstActivationPending; }

    // The refresh of the detail area for the focused row. keepSearchFields: the call follows a
    // fresh search, so the search fields stay as the user typed them.
    void showArticleDetails(bool keepSearchFields = false);
    // Selects an article by part number or type code as the program does (select mode);
    // false when there is none.
    bool selectArticle(const QString& partNo);
    SearchController* searchController() const { return m_search; }

    // The copy commands and the program's clipboard writes with their markers.
    CopyController* copyController() const { return m_copy; }
    CopyMenus* copyMenus() const { return m_copyMenus; }
    ClipboardService* clipboardService() const { return m_clipboard.get(); }

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool event(QEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void formCreate();
    void formClose();
    void buildWidgets();
    void buildQuickStartButtons();
    // LanguageCB_Change: applies the entry selected in the language box.
    void languageCbChange();
    void leaveMultiSelection();
    void applyCaptions();
    void applyBasketTexts();
    void productListClick();
    void restoreLastSearch();
    void updateRowCounter();
    void fillColourLegend();
    void showColourLegend(int globalY);
    void speedButtonAddClick(const QuickStartEntry& entry);
    void updateWindowTitle();
    void applyArchiveAvailability();
    void setAlwaysOnTop(bool onTop);
    void autoFitColumns();
    void showTree();
    void showExpiryNotices();
    void setUpCustomerNumberBox();
    void setUpDeliveryDate();
    void applyArchiveVersions();
    void buttonSearchTreeNodeInFoxClick(int nodeIndex);
    void buildDetailSources();
    void trackBarZoomChange(int position, int widening);
    void buttonGetLocalPicClick();
    SearchFieldValues searchFieldValues() const;
    void buildCopyCommands();

    Session& m_session;
    QPointer<SplashScreen> m_splash;
    bool m_firstActivationPending = true;
    // Set once the interface is fully set up; before that nothing is written at close.
    bool m_interfaceInitialised = false;

    QToolBar* m_toolBar = nullptr;
    QComboBox* m_languageBox = nullptr;
    QToolButton* m_logoButton = nullptr;
    SearchBar* m_searchBar = nullptr;
    QSplitter* m_splitterVertical = nullptr;
    QSplitter* m_splitterTop = nullptr;
    QWidget* m_treePanel = nullptr;
    QStackedWidget* m_detailStack = nullptr;
    DetailPanel* m_detailPanel = nullptr;
    MultiSelectPanel* m_multiSelect = nullptr;
    ProductListView* m_productList = nullptr;
    ProductListModel* m_model = nullptr;
    SearchController* m_search = nullptr;
    ColourLegend* m_legend = nullptr;
    QLabel* m_rowCounter = nullptr;
    ProductTreePanel* m_productTree = nullptr;
    ListFilterHeader* m_filterHeader = nullptr;
    TreeFilterController* m_treeFilter = nullptr;
    CustomerNumberBox* m_custNo = nullptr;
    DeliveryDateController* m_deliveryDate = nullptr;
    QWidget* m_panelPartsList = nullptr;
    PartsListCommands* m_partsList = nullptr;

    std::unique_ptr<DetailSessionSource> m_detailSource;
    QNetworkAccessManager* m_pictureNetwork = nullptr;
    std::unique_ptr<ArticlePictures> m_pictures;
    std::unique_ptr<NetworkTransport> m_serviceTransport;
    std::unique_ptr<PdhQuickDatasheetSource> m_quickDatasheet;
    std::unique_ptr<LinkOpener> m_linkOpener;
    std::unique_ptr<ClipboardService> m_clipboard;
    std::unique_ptr<MainWindowCopySource> m_copySource;
    CopyController* m_copy = nullptr;
    CopyMenus* m_copyMenus = nullptr;
};

} // namespace kx
