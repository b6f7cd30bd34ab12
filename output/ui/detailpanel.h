#pragma once

#include "base/images.h"
#include "output/articledetails.h"
#include "output/localisation.h"
#include "output/pictures.h"

#include <QHash>
#include <QImage>
#include <QWidget>
#include <functional>

class QAction;
class QFrame;
class QLabel;
class QNetworkAccessManager;
class QSlider;
class QTableWidget;
class QTimer;
class QToolButton;

namespace kx {

class LinkLabel;
class LinkOpener;

// The focused article: texts, pictures, quick datasheet, document buttons and the hidden link
// labels. It shows a DetailState computed elsewhere and loads the pictures for it.
class DetailPanel : public QWidget
{
    Q_OBJECT
public:
    explicit DetailPanel(QWidget* parent = nullptr);
    ~DetailPanel() override;

    void setPictures(const ArticlePictures* pictures) { m_pictures = pictures; }
    void setQuickDatasheetSource(QuickDatasheetSource* source) { m_quickSource = source; }
    // Whether the system reports a connection; without one the quick datasheet stays empty.
    void setOnlineCheck(std::function<bool()> online) { m_online = std::move(online); }
    void setLinkOpener(LinkOpener* opener);
    // Pictures the archive lacks come from the web without blocking the window: a GET with the
    // client identity as user agent, given up after timeoutMs. Without it they stay empty.
    void setWebPictures(QNetworkAccessManager* network, const QString& userAgent, int timeoutMs);
    // The local picture archive is missing: offer its download.
    void setLocalPicturesMissing(bool missing);

    // Applies a refresh; row is the focused row (nullptr for none).
    void applyState(const DetailState& state, const ProductNodeData* row, const PictureContext& pictures);
    const DetailState& state() const { return m_state; }

    // The app-store button between refreshes: a caption with its image (0 the app-store code,
    // 1 an order identifier; -1 none). The button shows while it has an image.
    void setAppStoreButton(const QString& caption, int image);

    // Escape in the main window: the large photo and the large symbol close.
    void closeLargePictures();

    // LabelTypeCode between refreshes: the length field filled a new length into the type code.
    void showTypeCode(const QString& typeCode);
    // Points link labels at new targets between refreshes (a product key stands for the article).
    void setLinks(const QHash<QString, QString>& links);
    // LabelSearchSP's caption between refreshes.
    void setSupportPortalCaption(const QString& caption);

    LinkLabel* linkLabel(const QString& name) const { return m_linkLabels.value(name); }
    QString linkTarget(const QString& name) const;
    QString shownPartNo() const;

    // Zoom 6..18.
    int zoom() const;
    void setZoom(int position);

    // Fills the quick datasheet for a part number now (the timer calls it).
    void fillQuickDatasheet(const QString& partNo);
    // Empties the grid and the photo panel's feature labels.
    void clearQuickDatasheet();
    QTimer* quickDatasheetTimer() const { return m_quickTimer; }

    // The buttons-with-text layout of the document buttons: captions below the icons, or icons
    // only with the captions as tool tips.
    void setButtonsWithText(bool withText);
    // The core-range wording of the language on the star labels, with its link where it has one.
    void setCoreRangeWording(const CoreRangeWording& wording);
    // The widest the large photo is shown (100 to 750 pixels).
    void setMaxPhotoWidth(int width);
    int maxPhotoWidth() const { return m_maxPhotoWidth; }
    bool buttonsWithText() const { return m_buttonsWithText; }
    // The height at which the texts and every row of document buttons show whole.
    int neededHeight() const;
    // The picture of a document button: online or served from a local archive.
    void setDocumentIcon(const QString& button, images::Document image);

    // Captions of the labels the language switch writes.
    void setCaptions(const QHash<QString, QString>& captions);

Q_SIGNALS:
    // The bar moved; widening is the pixels per column (0 on the first change).
    void zoomChanged(int position, int widening);
    void quickDatasheetDoubleClicked();
    void localPicturesRequested();
    // The texts grew or the document buttons wrapped into more or fewer rows.
    void neededHeightChanged();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void buildWidgets();
    void keepToolStripWhole();
    QToolButton* addDocumentButton(QWidget* bar, const QString& name, const QString& text);
    void showAppStoreImage(int image);
    void fetchPicture(const QString& url, bool photo);
    void showPhoto(const QImage& image);
    void showSymbol(const QImage& image);
    void togglePhotoHiRes();
    void toggleSymbolHiRes();
    void trackBarZoomChange(int position);
    void timerQuickDataSheetTimer();
    void colour(QWidget* widget, const QColor& background, const QColor& text = QColor());

    const ArticlePictures* m_pictures = nullptr;
    QNetworkAccessManager* m_network = nullptr;
    QString m_userAgent;
    int m_pictureTimeoutMs = 4000;
    // Counts refreshes, so that a late answer for an earlier row is dropped.
    quint64 m_generation = 0;
    QuickDatasheetSource* m_quickSource = nullptr;
    std::function<bool()> m_online;
    DetailState m_state;
    const ProductNodeData* m_row = nullptr;
    const ProductNodeData* m_hiResRow = nullptr;
    PictureContext m_pictureContext;
    QImage m_photo;
    int m_previousZoom = 0;
    bool m_buttonsWithText = false;
    int m_maxPhotoWidth = 300;
    bool m_captionFontSmall = false;
    int m_lastNeededHeight = 0;

    QFrame* m_single = nullptr;
    QFrame* m_toolStrip = nullptr;
    QLabel* m_partNo = nullptr;
    QLabel* m_typeCode = nullptr;
    QLabel* m_description = nullptr;
    QLabel* m_message = nullptr;
    QLabel* m_outdated = nullptr;
    QLabel* m_lengthLabel = nullptr;
    QLabel* m_photoLabel = nullptr;
    QLabel* m_symbolLabel = nullptr;
    QFrame* m_photoHiRes = nullptr;
    QLabel* m_photoHiResImage = nullptr;
    QFrame* m_symbolHiRes = nullptr;
    QLabel* m_symbolHiResImage = nullptr;
    QTableWidget* m_quick = nullptr;
    QTimer* m_quickTimer = nullptr;
    QSlider* m_zoom = nullptr;
    QLabel* m_zoomLabel = nullptr;
    QToolButton* m_appStore = nullptr;
    QToolButton* m_getLocalPictures = nullptr;
    std::array<QLabel*, 9> m_addInfo{};
    std::array<QLabel*, 9> m_addInfoHelper{};
    std::array<QLabel*, 10> m_quickLabels{};
    QHash<QString, QWidget*> m_controls;
    QHash<QString, LinkLabel*> m_linkLabels;
};

} // namespace kx
