/*
 * Connects the article detail panel with the search bar and the product list. The constructor
 * builds the picture sources, the delivery-date controller and the link opener, and hands them to
 * the panel. showArticleDetails sends the focused row and the search fields through the session
 * source into computeArticleDetails. It then writes the resulting state back into the fields and
 * the panel. buttonSearchClick and updateWindowTitle read the state the panel holds.
 */
#include "app/ui/articledetailscontroller.h"

#include "app/deliverysource.h"
#include "app/detailsession.h"
#include "app/picturesdownload.h"
#include "app/serviceclients.h"
#include "app/session.h"
#include "base/images.h"
#include "base/settings.h"
#include "base/settingsstore.h"
#include "base/stringnumbers.h"
#include "output/links.h"
#include "output/pictures.h"
#include "output/ui/deliverydatecontroller.h"
#include "output/ui/detailpanel.h"
#include "output/ui/linklabel.h"
#include "services/httptransport.h"
#include "services/ui/downloadprogress.h"
#include "search/productlistmodel.h"
#include "search/searchtext.h"
#include "search/ui/productlistview.h"
#include "search/ui/searchbar.h"

#include <QApplication>
#include <QCache>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMessageBox>
#include <QNetworkAccessManager>
#include <QNetworkInformation>
#include <QSpinBox>
#include <QStatusBar>
#include <QToolButton>

namespace kx {

ArticleDetailsController::ArticleDetailsController(Session& session, ServiceClients& services,
                                                   QMainWindow* window, SearchBar* searchBar,
                                                   ProductListView* productList, DetailPanel* panel)
    : QObject(window), m_session(session), m_services(services), m_window(window), m_searchBar(searchBar),
      m_productList(productList), m_panel(panel)
{
    m_source = std::make_unique<DetailSessionSource>(m_session);
    setUpListPictures();
    setUpDeliveryDate();
    const SettingsStore& settings = m_session.settings();
    // Pictures wait only briefly; they arrive without blocking the window.
    const int pictureSeconds = qBound(1, settings.read(settings::PictureTimeoutSeconds), 60);
    // Without the pictures archive the large symbol comes from the web when it is asked for.
    m_pictureTransport = std::make_unique<NetworkTransport>(pictureSeconds * 1000);
    m_webPictures = std::make_unique<HttpPictureDownloader>(*m_pictureTransport, m_session.clientIdentity());
    m_pictures = std::make_unique<ArticlePictures>(&m_session.archives(), m_webPictures.get());
    m_pictureNetwork = new QNetworkAccessManager(this);
    m_panel->setWebPictures(m_pictureNetwork, m_session.clientIdentity(), pictureSeconds * 1000);
    m_panel->setPictures(m_pictures.get());
    m_panel->setQuickDatasheetSource(&m_services.quickDatasheet());
    // Only a definite Disconnected counts as offline; with no network information instance, or an
    // unknown reachability, the panel is told it is online.
    m_panel->setOnlineCheck([] {
        const QNetworkInformation* info = QNetworkInformation::instance();
        return !info || info->reachability() != QNetworkInformation::Reachability::Disconnected;
    });

    m_linkOpener = std::make_unique<LinkOpener>(m_session.folders().exeFolder);
    m_linkOpener->setBrowserChoice(settings.read(settings::Browser));
    // Notices from the link opener appear as a message box on the main window.
    m_linkOpener->setNotice(
        [this](const QString& text) { QMessageBox::information(m_window, QStringLiteral("Kestrix"), text); });
    m_panel->setLinkOpener(m_linkOpener.get());

    connect(m_panel, &DetailPanel::zoomChanged, this, &ArticleDetailsController::trackBarZoomChange);
    // With no label of that name on the panel, the double click does nothing.
    connect(m_panel, &DetailPanel::quickDatasheetDoubleClicked, this, [this] {
        if (LinkLabel* datasheet = m_panel->linkLabel(QStringLiteral("LnkLabelDatasheet"))) {
            datasheet->openLink();
        }
    });
    connect(m_panel, &DetailPanel::localPicturesRequested, this,
            &ArticleDetailsController::buttonGetLocalPicClick);
}

ArticleDetailsController::~ArticleDetailsController() = default;

void ArticleDetailsController::setCustomerBox(std::function<std::pair<bool, QString>()> customerBox)
{
    // Until a callback is set, the delivery-date source below answers with false and an empty
    // text.
    m_customerBox = std::move(customerBox);
}

void ArticleDetailsController::setUpListPictures()
{
    // Thumbnails and hover photos come from the pictures archive; decoded pictures are cached
    // because painting asks for the same few dozen thumbnails on every scroll step.
    auto thumbnails = std::make_shared<QCache<QString, QPixmap>>(2000);
    const auto picture = [this](const QString& partNo, PictureKind kind) {
        QPixmap pixmap;
        if (const std::optional<QByteArray> bytes = m_session.archives().localPicture(partNo, kind)) {
            // The bytes are decoded as JPEG; missing or undecodable data gives a null pixmap.
            pixmap.loadFromData(*bytes, "JPG");
        }
        return pixmap;
    };
    m_productList->productDelegate()->setThumbnailSource([thumbnails, picture](const QString& partNo) {
        if (QPixmap* cached = thumbnails->object(partNo)) {
            return *cached;
        }
        const QPixmap pixmap = picture(partNo, PictureKind::Thumbnail);
        // A null pixmap is cached as well, so a part without a thumbnail is looked up in the
        // archive only once until it falls out of the cache.
        thumbnails->insert(partNo, new QPixmap(pixmap));
        return pixmap;
    });
    // Hover photos are not cached; each request reads and decodes the archive entry again.
    m_productList->setPhotoSource(
        [picture](const QString& partNo) { return picture(partNo, PictureKind::Photo); });
}

void ArticleDetailsController::setUpDeliveryDate()
{
    auto* button = m_panel->findChild<QToolButton*>(QStringLiteral("BtnDeliveryDate"));
    // Without the button no delivery-date controller is created, and showArticleDetails checks for
    // it before use.
    if (!button) {
        return;
    }
    DeliveryDateController::Sources sources;
    // The input is read when the controller asks, so it reflects the focused row and the field
    // texts at that moment, not at setup.
    sources.input = [this] {
        DeliveryButtonInput input;
        const ProductRow* row = m_productList->currentRow();
        input.hasFocusedRow = row != nullptr;
        if (row) {
            input.isHeading = row->data.isGroupHeading;
            input.kindCode = row->data.kindCode;
            input.partNo = row->data.partNo;
            input.typeCode = row->data.typeCode;
        }
        input.editId1 = m_searchBar->editId1()->text();
        input.editId2 = m_searchBar->editId2()->text();
        input.editX = m_searchBar->editX()->text();
        input.quantityText = QString::number(m_searchBar->quantity()->value());
        return input;
    };
    sources.customerBox = [this] {
        return m_customerBox ? m_customerBox() : std::pair<bool, QString>(false, QString());
    };
    // Without a country callback the country is an empty text.
    sources.country = [this] { return m_country ? m_country() : QString(); };
    sources.fillLength = &fillLengthTemplate;
    m_deliveryDate =
        new DeliveryDateController(std::make_unique<SessionDeliverySource>(m_session), button, sources, this);
    m_deliveryDate->setTransport(&m_services.transport());
}

SearchFieldValues ArticleDetailsController::searchFieldValues() const
{
    SearchFieldValues fields;
    fields.id1 = m_searchBar->editId1()->text();
    fields.id2 = m_searchBar->editId2()->text();
    fields.x = m_searchBar->editX()->text();
    fields.id2Visible = m_searchBar->secondLineVisible();
    fields.appStoreCaption = m_panel->state().appStoreCaption;
    const QComboBox* keyBox = m_searchBar->custNoBox();
    // isVisibleTo asks about the box relative to the search bar, so the answer does not depend on
    // whether the window itself is shown; a hidden box reports -1 as "no key".
    fields.selectedKey = keyBox->isVisibleTo(m_searchBar) ? keyBox->currentIndex() : -1;
    return fields;
}

void ArticleDetailsController::showArticleDetails(bool keepSearchFields, bool duringSearch)
{
    const ProductRow* row = m_productList->currentRow();
    const ProductNodeData* data = row ? &row->data : nullptr;
    DetailInput input = m_source->input(data, keepSearchFields, searchFieldValues());
    // Rows whose part number starts with "-" get the cell text of the list as their name.
    if (row && row->data.partNo.startsWith(u'-')) {
        input.placeholderName = partNoCellText(row->data, m_session.extensions());
    }
    input.texts.id1Hint = m_searchBar->editId1()->placeholderText();
    // An order identifier a search just put on the app-store button belongs to the row that
    // search focuses, and so do the links built with it; only a later refresh takes it away.
    input.keepOrderId = duringSearch && m_panel->state().appStoreImage == images::OrderIdentifier;
    const LinkBuilder links = m_source->linkBuilder();
    const DetailState state = computeArticleDetails(input, links);

    // The search fields take what the refresh decided.
    {
        // The blockers keep the write-back from emitting change signals. Setting a text only when
        // it differs leaves an unchanged field's cursor and undo history as the user had them.
        const QSignalBlocker b1(m_searchBar->editId1());
        const QSignalBlocker b2(m_searchBar->editId2());
        const QSignalBlocker b3(m_searchBar->editX());
        if (m_searchBar->editId1()->text() != state.id1) {
            m_searchBar->editId1()->setText(state.id1);
        }
        if (m_searchBar->editId2()->text() != state.id2) {
            m_searchBar->editId2()->setText(state.id2);
        }
        if (m_searchBar->editX()->text() != state.x) {
            m_searchBar->editX()->setText(state.x);
        }
    }
    m_searchBar->setSecondLineVisible(state.id2Visible);
    const auto paint = [](QWidget* widget, const QColor& colour) {
        QPalette palette = widget->palette();
        palette.setColor(QPalette::Base, colour);
        widget->setPalette(palette);
    };
    paint(m_searchBar->editId1(), state.id1Colour);
    paint(m_searchBar->editId2(), state.id2Colour);
    if (state.quantityChanged) {
        bool ok = false;
        // A quantity that is not a number or is not positive shows as 1: "0" and "abc" both give
        // 1, "5" gives 5. The field's colour changes only together with the value.
        const int quantity = state.quantity.toInt(&ok);
        const QSignalBlocker blocker(m_searchBar->quantity());
        m_searchBar->quantity()->setValue(ok && quantity > 0 ? quantity : 1);
        paint(m_searchBar->quantity(), state.quantityColour);
    }
    // The key box follows the row; without a key it shows its neutral text (no item).
    if (QComboBox* keyBox = m_searchBar->custNoBox(); keyBox->isVisibleTo(m_searchBar)) {
        // When the search fields are kept, the user's key choice stays, but the box still takes
        // the colour of the refresh.
        if (!keepSearchFields) {
            const QSignalBlocker blocker(keyBox);
            keyBox->setCurrentIndex(state.keyIndex);
        }
        paint(keyBox, state.keyBoxColour);
    }
    // From here on the panel holds the new state, which updateWindowTitle below and the button
    // handlers read.
    m_panel->applyState(state, data, m_source->pictureContext(state.keyIndex));
    // The length field belongs to the length panel: it is there exactly for articles whose
    // length is to be given.
    m_searchBar->editX()->setVisible(state.widget(QStringLiteral("Panel_XLength")).visible);
    if (m_deliveryDate) {
        m_deliveryDate->showIdleCaption();
    }
    updateWindowTitle();
}

void ArticleDetailsController::buttonSearchClick(const QString& dealerLink)
{
    const ProductRow* row = m_productList->currentRow();
    const DetailState& state = m_panel->state();
    // With no focused row the button opens the support-portal link as it stands on the panel.
    if (!row) {
        m_linkOpener->open(state.link(QStringLiteral("LabelSearchSP")));
        return;
    }
    const bool lengthShown = state.widget(QStringLiteral("Panel_XLength")).visible;
    if (!dealerLink.isEmpty()) {
        // The length is passed to the dealer link only while the length panel is shown; otherwise
        // it is an empty text.
        m_linkOpener->open(dealerArticleLink(dealerLink, row->data.partNo,
                                             lengthShown ? m_searchBar->editX()->text() : QString(),
                                             state.typeCodeLabel));
        return;
    }
    // The fields as they stand now: the user may have typed since the last refresh.
    LinkFields fields = linkFieldsOf(state, m_session.settings().read(settings::Matchcode));
    fields.id1 = m_searchBar->editId1()->text();
    fields.id2 = m_searchBar->editId2()->text();
    fields.id2Visible = m_searchBar->secondLineVisible();
    fields.x = m_searchBar->editX()->text();
    const LinkBuilder links = m_source->linkBuilder();
    m_linkOpener->open(
        links.productPageLink(&row->data, fields, state.link(QStringLiteral("LabelSearchSP"))));
}

void ArticleDetailsController::pointLinksAtProductKey(const QString& key)
{
    const LinkBuilder links = m_source->linkBuilder();
    // The caption takes the search label's current text, followed by the key between ">" and "<".
    m_panel->setSupportPortalCaption(m_searchBar->searchLabel()->text() + QStringLiteral(" Product Key >") +
                                     key + QStringLiteral("< Online"));
    m_panel->setLinks({{QStringLiteral("LabelSearchSP"), links.supportPortalSearchLink(key)},
                       {QStringLiteral("LnkLabelSpareParts"), links.sparePartsSearchLink(key)}});
}

void ArticleDetailsController::openThroughLinkLabel(const QString& labelName, const QString& link)
{
    // The label is found by object name anywhere under the window. One made here is a hidden child
    // of the window, so a later call with the same name reuses it instead of creating another.
    LinkLabel* label = m_window->findChild<LinkLabel*>(labelName);
    if (!label) {
        label = new LinkLabel(labelName, m_window);
        label->setOpener(m_linkOpener.get());
        label->hide();
    }
    label->setLink(link);
    label->openLink();
}

void ArticleDetailsController::updateWindowTitle()
{
    const DetailState& state = m_panel->state();
    if (state.hasRow) {
        // With a row the title comes from the refresh; without one it is the program name with its
        // version and the session's suffix.
        m_window->setWindowTitle(state.title);
    } else {
        m_window->setWindowTitle(QStringLiteral("Kestrix ") + Session::programVersion() +
                                 m_session.titleSuffix());
    }
    // An empty display name stops Qt from appending the application's name to the window title on
    // platforms that do so.
    QApplication::setApplicationDisplayName(QString());
}

void ArticleDetailsController::trackBarZoomChange(int position, int widening)
{
    QFont font = m_productList->font();
    // The zoom position is used directly as the list's font size in points.
    font.setPointSize(position);
    m_productList->setFont(font);
    QHeaderView* header = m_productList->header();
    if (widening != 0) {
        // Column 0 is never resized. Columns 1 to 4 always take the widening; 5 to 13 only while
        // shown. A section never goes below 10 pixels: 80 with a widening of -75 gives 10, not 5.
        for (int column = 1; column <= 13; ++column) {
            if (column <= 4 || !m_productList->isColumnHidden(column)) {
                header->resizeSection(column, qMax(10, header->sectionSize(column) + widening));
            }
        }
    }
    // The font change moves rows, so the focused row is scrolled back into view.
    if (const QModelIndex current = m_productList->currentIndex(); current.isValid()) {
        m_productList->scrollTo(current);
    }
    Q_EMIT listFontSizeChanged(position);
}

void ArticleDetailsController::buttonGetLocalPicClick()
{
    // The archive is fetched from the configured download host into the local data folder.
    PicturesArchiveDownload archive(readLinkHosts(m_session.settings()).downloadServer,
                                    m_session.folders().localDataFolder);
    // Streamed to disk behind a progress window: the archive is large, and a server that stops
    // sending or never stops ends by the services' time-out or by Cancel.
    FileDownload file(m_session.clientIdentity(), m_services.config().timeoutMs);
    const DownloadOutcome outcome =
        downloadWithProgress(m_window, file, QStringLiteral("Pictures.PIC"), m_session.programString(strings::Cancel),
                             [&] { return archive.run(file); });
    // Only a failure shows its error. Other outcomes that saved nothing, such as a cancel, end
    // here silently.
    if (outcome.status == DownloadOutcome::Status::Failed) {
        QMessageBox::warning(m_window, QStringLiteral("Kestrix"), outcome.error);
    }
    if (!outcome.saved()) {
        return;
    }
    // The archive is read at start only.
    QMessageBox::information(m_window, m_session.programString(strings::DownloadSuccessful),
                             m_session.programString(strings::RestartNow));
    PicturesArchiveDownload::restartProgram();
}

} // namespace kx
