#pragma once

#include <QObject>
#include <QString>
#include <functional>
#include <memory>
#include <utility>

class QMainWindow;
class QNetworkAccessManager;

namespace kx {

class ArticlePictures;
class DeliveryDateController;
class DetailPanel;
class DetailSessionSource;
class LinkOpener;
class ProductListView;
class SearchBar;
class ServiceClients;
class Session;
struct SearchFieldValues;

// The detail area of the main window: feeds the refresh of the focused row (pictures, quick
// datasheet, links, delivery date) and the product list's pictures, writes what it decided back into the
// search fields and the window title, and carries out the area's own commands (zoom, pictures-archive
// download).
class ArticleDetailsController : public QObject
{
    Q_OBJECT
public:
    ArticleDetailsController(Session& session, ServiceClients& services, QMainWindow* window,
                             SearchBar* searchBar, ProductListView* productList, DetailPanel* panel);
    ~ArticleDetailsController() override;

    // The customer-number box of internal mode: shown, and its text. Asked at every date request.
    void setCustomerBox(std::function<std::pair<bool, QString>()> customerBox);

    // The refresh for the focused row. keepSearchFields: the call follows a fresh search, so the
    // search fields stay as the user typed them. duringSearch: a search moved the focus, so an
    // order identifier it put on the app-store button stays there.
    void showArticleDetails(bool keepSearchFields, bool duringSearch = false);
    void updateWindowTitle();
    // ButtonSearchClick: the web page of what the search fields show (dealerLink: the dealer
    // edition's page with "%1", "%2", "%3"; empty for the maker's own build).
    void buttonSearchClick(const QString& dealerLink);
    // A spare-parts product key was searched: LabelSearchSP and LnkLabelSpareParts search for it.
    void pointLinksAtProductKey(const QString& key);
    // Opens a link through a link label of the window (its browser choice applies).
    void openThroughLinkLabel(const QString& labelName, const QString& link);

    DeliveryDateController* deliveryDate() const { return m_deliveryDate; }
    LinkOpener* linkOpener() const { return m_linkOpener.get(); }

Q_SIGNALS:
    // The zoom changed the product list's font size; the parts lists follow.
    void listFontSizeChanged(int pointSize);

private:
    // The list's thumbnails and hover photos, from the same pictures archive.
    void setUpListPictures();
    void setUpDeliveryDate();
    SearchFieldValues searchFieldValues() const;
    void trackBarZoomChange(int position, int widening);
    void buttonGetLocalPicClick();

    Session& m_session;
    ServiceClients& m_services;
    QMainWindow* m_window;
    SearchBar* m_searchBar;
    ProductListView* m_productList;
    DetailPanel* m_panel;
    std::unique_ptr<DetailSessionSource> m_source;
    std::unique_ptr<ArticlePictures> m_pictures;
    QNetworkAccessManager* m_pictureNetwork = nullptr;
    std::unique_ptr<LinkOpener> m_linkOpener;
    DeliveryDateController* m_deliveryDate = nullptr;
    std::function<std::pair<bool, QString>()> m_customerBox;
};

} // namespace kx
