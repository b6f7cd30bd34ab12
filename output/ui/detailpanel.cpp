/*
 * Builds and fills the product detail area. It holds the part-number, type-code and description
 * texts, up to nine additional-information labels, the quick datasheet grid, the photo and symbol
 * pictures with their large overlays, the wrapping row of document buttons and the zoom slider.
 * applyState takes a computed DetailState for a row: it sets texts, colours, visibility and link
 * targets, loads pictures locally, then fetches them from the web, and starts the 50 ms timer that
 * fills the quick datasheet. Widgets are registered by object name in m_controls, so state,
 * captions and icons are applied by name. A generation counter discards web pictures that arrive
 * after another row was applied.
 */
#include "output/ui/detailpanel.h"

#include "base/busyindicator.h"
#include "base/ui/flowlayout.h"
#include "base/ui/icons.h"
#include "output/ui/linklabel.h"
#include "search/productnodedata.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMouseEvent>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPixmap>
#include <QSlider>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <tuple>

namespace kx {

namespace {

constexpr int kPhotoWidth = 168;
// Captions below the icons in a slightly smaller type, as tool bars usually show them.
constexpr qreal kCaptionFontScale = 0.85;
// The delivery date keeps its own bold face.
constexpr char kCaptionFontKept[] = "kxCaptionFontKept";
constexpr int kPhotoHeight = 126;

// Labels start mouse-selectable. The font size is multiplied by `scale`, for example 1.6 for the
// part number, and boldness is set explicitly.
QLabel* makeLabel(const QString& name, QWidget* parent, qreal scale = 1.0, bool bold = false)
{
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    QFont font = label->font();
    font.setPointSizeF(font.pointSizeF() * scale);
    font.setBold(bold);
    label->setFont(font);
    return label;
}

// Clicks on a picture label run an action.
class ClickFilter : public QObject
{
public:
    ClickFilter(QObject* parent, std::function<void()> action) : QObject(parent), m_action(std::move(action))
    {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Only a left-button release triggers the action, and it is consumed so the watched widget
        // does not also handle it.
        if (event->type() == QEvent::MouseButtonRelease &&
            static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
            m_action();
            return true;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> m_action;
};

void onClick(QWidget* widget, std::function<void()> action)
{
    // The filter is parented to the widget, so it is deleted with it.
    widget->installEventFilter(new ClickFilter(widget, std::move(action)));
}

} // namespace

DetailPanel::DetailPanel(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("PanelSubTop"));
    buildWidgets();
    // Single-shot, 50 ms. Each applyState restarts it, so only a row that keeps the focus gets its
    // datasheet fetched.
    m_quickTimer = new QTimer(this);
    m_quickTimer->setObjectName(QStringLiteral("TimerQuickDataSheet"));
    m_quickTimer->setSingleShot(true);
    m_quickTimer->setInterval(50);
    connect(m_quickTimer, &QTimer::timeout, this, &DetailPanel::timerQuickDataSheetTimer);
    DetailInput none;
    // Applies an empty input first, so the panel starts in its no-article state and shows the
    // no-connection picture.
    applyState(computeArticleDetails(none, LinkBuilder({}, {})), nullptr, {});
}

DetailPanel::~DetailPanel() = default;

QToolButton* DetailPanel::addDocumentButton(QWidget* bar, const QString& name, const QString& text)
{
    auto* button = new QToolButton(bar);
    button->setObjectName(name);
    button->setText(text);
    button->setAutoRaise(true);
    button->setIconSize(QSize(24, 24));
    const QString icon = icons::fileForButton(name);
    button->setIcon(icons::named(icon, palette()));
    if (name == QLatin1String("BtnDeliveryDate")) {
        // The delivery-date button is marked so that setButtonsWithText leaves its font size
        // alone.
        icons::keepCaption(button);
        button->setProperty(kCaptionFontKept, true);
    }
    icons::applyButtonsWithText(button, false);
    m_controls.insert(name, button);
    return button;
}

void DetailPanel::buildWidgets()
{
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(4, 2, 4, 2);
    outer->setSpacing(2);

    // Additional information 5 to 9 and the message lie on the top strip.
    auto* strip = new QHBoxLayout;
    // The message opens its link when clicked.
    auto* message = new LinkLabel(QStringLiteral("Label_Add_Message"), this);
    m_controls.insert(message->objectName(), message);
    m_message = message;
    strip->addWidget(m_message);
    // Indices 4..8 are additional information 5..9. The labels start hidden and appear once
    // applyState gives them text.
    for (int i = 4; i < 9; ++i) {
        m_addInfo[size_t(i)] = makeLabel(QStringLiteral("Label_Add_Info%1").arg(i + 1), this);
        m_addInfo[size_t(i)]->setAutoFillBackground(true);
        m_addInfo[size_t(i)]->hide();
        strip->addWidget(m_addInfo[size_t(i)]);
    }
    strip->addStretch(1);
    outer->addLayout(strip);

    auto* main = new QHBoxLayout;
    m_single = new QFrame(this);
    m_single->setObjectName(QStringLiteral("PanelSingleSelect"));
    m_single->setAutoFillBackground(true);
    auto* texts = new QVBoxLayout(m_single);
    texts->setContentsMargins(8, 4, 8, 4);
    texts->setSpacing(2);
    m_partNo = makeLabel(QStringLiteral("LabelPartNo"), m_single, 1.6, true);
    m_typeCode = makeLabel(QStringLiteral("LabelTypeCode"), m_single, 1.3, true);
    m_description = makeLabel(QStringLiteral("LabelDESCRIPTION"), m_single, 1.1, true);
    m_description->setWordWrap(true);
    texts->addWidget(m_partNo);
    texts->addWidget(m_typeCode);
    texts->addWidget(m_description);

    auto* marks = new QHBoxLayout;
    for (const auto& [name, text] : {std::pair{"LabelStar", "\u2605"}, std::pair{"LabelStar2", "\u2605"},
                                     std::pair{"LabelStar3", "\u2605 Standard"}}) {
        // The stars link to the quick-delivery page where the language advertises it.
        auto* star = new LinkLabel(QLatin1String(name), m_single);
        star->setCursor(Qt::ArrowCursor);
        star->setText(QString::fromUtf8(text));
        star->setStyleSheet(QStringLiteral("color: #E0A000;"));
        marks->addWidget(star);
        m_controls.insert(QLatin1String(name), star);
    }
    m_appStore = new QToolButton(m_single);
    m_appStore->setObjectName(QStringLiteral("BtnAppquay"));
    marks->addWidget(m_appStore);
    m_controls.insert(m_appStore->objectName(), m_appStore);
    auto* filter9 = new LinkLabel(QStringLiteral("LnkLabelFilter9"), m_single);
    marks->addWidget(filter9);
    m_controls.insert(filter9->objectName(), filter9);
    // The configure button's width follows its caption; it starts right of the check button.
    for (const char* name : {"BtnCheckConfiguration", "BtnConfigure"}) {
        auto* button = new QToolButton(m_single);
        button->setObjectName(QLatin1String(name));
        button->setText(QLatin1String(name) == QLatin1String("BtnConfigure") ? QStringLiteral("Configure")
                                                                             : QStringLiteral("Check"));
        marks->addWidget(button);
        m_controls.insert(button->objectName(), button);
    }
    marks->addStretch(1);
    texts->addLayout(marks);

    m_outdated = makeLabel(QStringLiteral("PanelOutdatedProducts"), m_single);
    m_outdated->setAutoFillBackground(true);
    texts->addWidget(m_outdated, 0, Qt::AlignLeft);
    m_controls.insert(m_outdated->objectName(), m_outdated);

    auto* xPanel = new QFrame(m_single);
    xPanel->setObjectName(QStringLiteral("Panel_XLength"));
    auto* xLayout = new QHBoxLayout(xPanel);
    xLayout->setContentsMargins(0, 0, 0, 0);
    m_lengthLabel = makeLabel(QStringLiteral("Label_X"), xPanel);
    xLayout->addWidget(m_lengthLabel);
    xLayout->addStretch(1);
    texts->addWidget(xPanel);
    m_controls.insert(xPanel->objectName(), xPanel);

    // Indices 0..3 are additional information 1..4, under the texts of the single-select panel.
    for (int i = 0; i < 4; ++i) {
        m_addInfo[size_t(i)] = makeLabel(QStringLiteral("Label_Add_Info%1").arg(i + 1), m_single);
        m_addInfo[size_t(i)]->setAutoFillBackground(true);
        m_addInfo[size_t(i)]->hide();
        texts->addWidget(m_addInfo[size_t(i)]);
    }
    // The helper labels stay hidden and carry each additional-information value as applyState sets
    // it.
    for (int i = 0; i < 9; ++i) {
        m_addInfoHelper[size_t(i)] = new QLabel(this);
        m_addInfoHelper[size_t(i)]->setObjectName(QStringLiteral("Label_Add_Info%1_Helper").arg(i + 1));
        m_addInfoHelper[size_t(i)]->hide();
    }
    texts->addStretch(1);

    // The hidden link labels hold the current article's document targets; the support-portal
    // label is the one that can be seen.
    for (const QString& name : linkLabelNames()) {
        // Only LabelSearchSP lives in the visible text column and is registered in m_controls. The
        // other link labels are hidden children of the panel itself.
        QWidget* owner = name == QLatin1String("LabelSearchSP") ? static_cast<QWidget*>(m_single) : this;
        auto* label = new LinkLabel(name, owner);
        m_linkLabels.insert(name, label);
        if (name == QLatin1String("LabelSearchSP")) {
            label->setStyleSheet(QStringLiteral("color: #0050A0;"));
            texts->addWidget(label);
            m_controls.insert(name, label);
        } else {
            label->hide();
        }
    }
    main->addWidget(m_single, 1);

    m_quick = new QTableWidget(0, 2, this);
    m_quick->setObjectName(QStringLiteral("QuickDatasheet"));
    m_quick->horizontalHeader()->hide();
    m_quick->verticalHeader()->hide();
    m_quick->horizontalHeader()->setStretchLastSection(true);
    m_quick->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_quick->setWordWrap(true);
    m_quick->setMinimumWidth(220);
    m_quick->setMaximumWidth(320);
    // In a narrow panel the datasheet gives way before the pictures do.
    m_quick->setMinimumWidth(1);
    // A double click on any cell only emits a signal; the grid is read-only.
    connect(m_quick, &QTableWidget::cellDoubleClicked, this,
            [this] { Q_EMIT quickDatasheetDoubleClicked(); });
    main->addWidget(m_quick);
    m_controls.insert(m_quick->objectName(), m_quick);

    auto* pictures = new QHBoxLayout;
    m_photoLabel = new QLabel(this);
    m_photoLabel->setObjectName(QStringLiteral("Image_SI0"));
    // The pictures may lose height to the texts and the document buttons, never the other way.
    m_photoLabel->setMinimumWidth(kPhotoWidth / 2);
    m_photoLabel->setMaximumSize(kPhotoWidth, kPhotoHeight);
    // The Ignored vertical policy lets the layout give the pictures less height than their
    // pixmaps.
    m_photoLabel->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Ignored);
    m_photoLabel->setAlignment(Qt::AlignCenter);
    m_symbolLabel = new QLabel(this);
    m_symbolLabel->setObjectName(QStringLiteral("Image_Sym"));
    m_symbolLabel->setAlignment(Qt::AlignCenter);
    m_symbolLabel->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Ignored);
    pictures->addWidget(m_symbolLabel, 0, Qt::AlignTop);
    pictures->addWidget(m_photoLabel, 0, Qt::AlignTop);
    main->addLayout(pictures);
    outer->addLayout(main, 1);

    // The document buttons wrap into a second row rather than hide behind an extension arrow:
    // a command the user cannot see is one they never find.
    auto* toolBar = new QFrame(this);
    toolBar->setObjectName(QStringLiteral("ToolBarMain"));
    auto* flow = new FlowLayout(toolBar, 1);
    m_controls.insert(toolBar->objectName(), toolBar);
    // The reliability datasheet sits a little apart from the datasheet row.
    auto* relBar = new QFrame(toolBar);
    relBar->setObjectName(QStringLiteral("ToolBarRelDataSheet"));
    m_controls.insert(relBar->objectName(), relBar);
    auto* relLayout = new QHBoxLayout(relBar);
    relLayout->setContentsMargins(10, 0, 0, 0);
    relLayout->addWidget(addDocumentButton(relBar, QStringLiteral("BtnRelDataSheet"),
                                           QStringLiteral("Datasheet Product Reliability")));
    for (const auto& [name, text] :
         {std::pair{"BtnDocumentation", "Documentation"}, std::pair{"BtnDataSheet", "Data sheet"},
          std::pair{"BtnUserManual", "Operating instruct."}, std::pair{"BtnAccessories", "Accessories"},
          std::pair{"BtnCAD", "CAD"}, std::pair{"BtnSpareParts", "Spare parts"},
          std::pair{"BtnAdd2Basket", "Basket"}, std::pair{"BtnCopyAll", "Copy"},
          std::pair{"ButtonAdd2Schemix", "Schemix"}, std::pair{"BtnCompareMulti", "Compare"},
          std::pair{"BtnCADCompare", "CAD compare"}, std::pair{"BtnFiori", "Fiori"},
          std::pair{"BtnDeliveryDate", "Delivery"}}) {
        if (QLatin1String(name) == QLatin1String("BtnDeliveryDate")) {
            // The delivery date's caption is long; it comes last, after the icons.
            flow->addWidget(relBar);
        }
        flow->addWidget(addDocumentButton(toolBar, QLatin1String(name), QLatin1String(text)));
    }
    outer->addWidget(toolBar);
    m_toolStrip = toolBar;

    // The archive offer and the zoom share the top strip, away from the document buttons.
    // ImageFotoClick and ImageDrawClick: the large photo and the drawing of the article in the
    // browser, from the targets the refresh left in LabelPhoto and LabelDrawing.
    for (const auto& [name, glyph, target] : {std::tuple{"ImageFoto", "\u25A3", "LabelPhoto"},
                                              std::tuple{"ImageDraw", "\u25FB", "LabelDrawing"}}) {
        auto* button = new QToolButton(this);
        button->setObjectName(QLatin1String(name));
        button->setText(QString::fromUtf8(glyph));
        button->setAutoRaise(true);
        m_controls.insert(button->objectName(), button);
        const QString label = QLatin1String(target);
        // The label is looked up at click time, so the target is whatever applyState or setLinks
        // left in it. The busy scope lasts while the link opens.
        connect(button, &QToolButton::clicked, this, [this, label] {
            if (LinkLabel* link = m_linkLabels.value(label)) {
                const BusyScope busy;
                link->openLink();
            }
        });
        strip->addWidget(button);
    }

    m_getLocalPictures = new QToolButton(this);
    m_getLocalPictures->setObjectName(QStringLiteral("ButtonGetLocalPIC"));
    m_getLocalPictures->setText(QStringLiteral("Download local Pictures NOW"));
    m_getLocalPictures->setIcon(icons::named(QStringLiteral("download"), palette()));
    m_getLocalPictures->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    m_getLocalPictures->setAutoRaise(true);
    m_getLocalPictures->hide();
    connect(m_getLocalPictures, &QToolButton::clicked, this, [this] { Q_EMIT localPicturesRequested(); });
    strip->addWidget(m_getLocalPictures);

    auto* minus = new QToolButton(this);
    minus->setObjectName(QStringLiteral("ButtonZoomMinus"));
    minus->setText(QStringLiteral("-"));
    m_zoom = new QSlider(Qt::Horizontal, this);
    m_zoom->setObjectName(QStringLiteral("TrackBarZoom"));
    m_zoom->setRange(kZoomMin, kZoomMax);
    m_zoom->setValue(kZoomDefault);
    m_zoom->setFixedWidth(90);
    auto* plus = new QToolButton(this);
    plus->setObjectName(QStringLiteral("ButtonZoomPlus"));
    plus->setText(QStringLiteral("+"));
    m_zoomLabel = new QLabel(zoomLabelText(kZoomDefault), this);
    m_zoomLabel->setObjectName(QStringLiteral("LabelZoom"));
    // Steps of one. The slider clamps to kZoomMin..kZoomMax, and each change runs
    // trackBarZoomChange.
    connect(minus, &QToolButton::clicked, this, [this] { m_zoom->setValue(m_zoom->value() - 1); });
    connect(plus, &QToolButton::clicked, this, [this] { m_zoom->setValue(m_zoom->value() + 1); });
    connect(m_zoom, &QSlider::valueChanged, this, &DetailPanel::trackBarZoomChange);
    strip->addWidget(minus);
    strip->addWidget(m_zoom);
    strip->addWidget(plus);
    strip->addWidget(m_zoomLabel);

    // Large photo with the datasheet label pairs, and the large symbol, over the panel.
    m_photoHiRes = new QFrame(this);
    m_photoHiRes->setObjectName(QStringLiteral("PanelPhotoHiRes"));
    m_photoHiRes->setFrameShape(QFrame::Box);
    m_photoHiRes->setAutoFillBackground(true);
    auto* hiResLayout = new QHBoxLayout(m_photoHiRes);
    m_photoHiResImage = new QLabel(m_photoHiRes);
    hiResLayout->addWidget(m_photoHiResImage);
    auto* pairs = new QVBoxLayout;
    // Ten labels form five name/value pairs. Odd indices are the values and are indented by 5
    // pixels.
    for (int i = 0; i < 10; ++i) {
        m_quickLabels[size_t(i)] = new QLabel(m_photoHiRes);
        m_quickLabels[size_t(i)]->setObjectName(QStringLiteral("Label%1").arg(i + 1));
        m_quickLabels[size_t(i)]->setIndent(i % 2 ? 5 : 0);
        pairs->addWidget(m_quickLabels[size_t(i)]);
    }
    pairs->addStretch(1);
    hiResLayout->addLayout(pairs);
    m_photoHiRes->hide();
    m_symbolHiRes = new QFrame(this);
    m_symbolHiRes->setObjectName(QStringLiteral("PanelSymHiRes"));
    m_symbolHiRes->setFrameShape(QFrame::Box);
    m_symbolHiRes->setAutoFillBackground(true);
    auto* symLayout = new QHBoxLayout(m_symbolHiRes);
    m_symbolHiResImage = new QLabel(m_symbolHiRes);
    m_symbolHiResImage->setObjectName(QStringLiteral("ImageSymHiRes"));
    symLayout->addWidget(m_symbolHiResImage);
    m_symbolHiRes->hide();

    // A click on the small photo opens or closes the large one. A click on the large symbol only
    // closes it.
    onClick(m_photoLabel, [this] { togglePhotoHiRes(); });
    onClick(m_symbolLabel, [this] { toggleSymbolHiRes(); });
    onClick(m_photoHiRes, [this] { togglePhotoHiRes(); });
    onClick(m_symbolHiRes, [this] { m_symbolHiRes->hide(); });
}

void DetailPanel::setLinkOpener(LinkOpener* opener)
{
    // Both the hidden document link labels and the visible link labels registered by name get the
    // opener. A name not registered as a LinkLabel is skipped.
    for (LinkLabel* label : std::as_const(m_linkLabels)) {
        label->setOpener(opener);
    }
    for (const char* name :
         {"LnkLabelFilter9", "LabelStar", "LabelStar2", "LabelStar3", "Label_Add_Message"}) {
        if (auto* label = qobject_cast<LinkLabel*>(m_controls.value(QLatin1String(name)))) {
            label->setOpener(opener);
        }
    }
}

void DetailPanel::setMaxPhotoWidth(int width)
{
    // Clamped to 100..750 pixels: 50 becomes 100, 900 becomes 750.
    m_maxPhotoWidth = qBound(100, width, 750);
}

void DetailPanel::setLocalPicturesMissing(bool missing)
{
    m_getLocalPictures->setVisible(missing);
}

void DetailPanel::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    keepToolStripWhole();
}

int DetailPanel::neededHeight() const
{
    // The texts and the document buttons must show whole; the pictures scale down with the panel.
    const QMargins margins = layout()->contentsMargins();
    const int spacing = layout()->spacing();
    auto* outer = layout();
    return margins.top() + outer->itemAt(0)->minimumSize().height() + spacing +
           std::max(outer->itemAt(1)->minimumSize().height(), m_single->sizeHint().height()) + spacing +
           m_toolStrip->minimumHeight() + margins.bottom();
}

void DetailPanel::keepToolStripWhole()
{
    // However many rows the buttons wrap into, the panel keeps room for all of them.
    const int flowRows = static_cast<FlowLayout*>(m_toolStrip->layout())->rowsHeight(m_toolStrip->width());
    // One row is never lower than the document tool bar of the buttons-with-text switch: 57
    // pixels with captions under the icons, 40 with the icons alone.
    const int rows = flowRows > 0 ? std::max(flowRows, m_buttonsWithText ? 57 : 40) : 0;
    if (rows > 0 && rows != m_toolStrip->minimumHeight()) {
        m_toolStrip->setMinimumHeight(rows);
    }
    // Also when the panel was squeezed below it from outside (a taller tool bar above).
    if (const int needed = neededHeight();
        needed != m_lastNeededHeight || (isVisible() && height() < needed)) {
        m_lastNeededHeight = needed;
        Q_EMIT neededHeightChanged();
    }
}

void DetailPanel::setButtonsWithText(bool withText)
{
    m_buttonsWithText = withText;
    // With captions the icons shrink to the small size, so that wrapped rows stay low.
    for (QToolButton* button : m_toolStrip->findChildren<QToolButton*>()) {
        button->setIconSize(withText ? QSize(16, 16) : QSize(24, 24));
        if (!button->property(kCaptionFontKept).toBool()) {
            QFont font = button->font();
            // The factor only shrinks when switching to captions and only grows back when
            // switching off, for example 10 to 8.5 and back to 10. A repeated call with the same
            // setting does not apply it, so sizes never compound.
            font.setPointSizeF(font.pointSizeF() * (withText ? kCaptionFontScale : 1.0 / kCaptionFontScale));
            if (withText != m_captionFontSmall) {
                button->setFont(font);
            }
        }
    }
    m_captionFontSmall = withText;
    icons::applyButtonsWithText(m_toolStrip, withText);
    keepToolStripWhole();
}

void DetailPanel::setDocumentIcon(const QString& button, images::Document image)
{
    // Names that are not tool buttons are ignored. The buttons-with-text state is reapplied to the
    // new icon.
    if (auto* b = qobject_cast<QToolButton*>(m_controls.value(button))) {
        b->setIcon(icons::named(icons::fileFor(image), palette()));
        icons::applyButtonsWithText(b, m_buttonsWithText);
    }
}

void DetailPanel::setCaptions(const QHash<QString, QString>& captions)
{
    // Each name is set on a tool button or a label registered under it. Names matching neither are
    // dropped, apart from ButtonGetLocalPIC.
    for (auto it = captions.begin(); it != captions.end(); ++it) {
        QWidget* widget = m_controls.value(it.key());
        if (auto* button = qobject_cast<QToolButton*>(widget)) {
            button->setText(it.value());
        } else if (auto* label = qobject_cast<QLabel*>(widget)) {
            label->setText(it.value());
        } else if (it.key() == QLatin1String("ButtonGetLocalPIC")) {
            m_getLocalPictures->setText(it.value());
        }
    }
    // Icon-only buttons say their new caption in the tool tip.
    setButtonsWithText(m_buttonsWithText);
}

void DetailPanel::setCoreRangeWording(const CoreRangeWording& wording)
{
    for (const char* name : {"LabelStar", "LabelStar2", "LabelStar3"}) {
        // Each star shares the same link and cursor. The cursor signals whether the link applies.
        auto* star = qobject_cast<LinkLabel*>(m_controls.value(QLatin1String(name)));
        if (!star) {
            continue;
        }
        star->setLink(wording.link);
        // setLink shows the address as hint; the stars show the wording instead.
        star->setToolTip(wording.starHint);
        star->setCursor(wording.linked ? Qt::PointingHandCursor : Qt::ArrowCursor);
    }
    if (auto* star3 = qobject_cast<QLabel*>(m_controls.value(QStringLiteral("LabelStar3")))) {
        star3->setText(wording.star3Caption);
    }
}

void DetailPanel::colour(QWidget* widget, const QColor& background, const QColor& text)
{
    // An invalid text colour, the default, changes only the background.
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, background);
    if (text.isValid()) {
        palette.setColor(QPalette::WindowText, text);
    }
    widget->setPalette(palette);
}

void DetailPanel::setAppStoreButton(const QString& caption, int image)
{
    // The stored state is updated together with the widget, so a later read of the state agrees
    // with what the button shows. A negative image hides the button and clears its icon.
    m_state.appStoreCaption = caption;
    m_state.appStoreImage = image;
    m_state.widgets[m_appStore->objectName()].visible = image >= 0;
    m_appStore->setText(caption);
    showAppStoreImage(image);
    m_appStore->setVisible(image >= 0);
}

void DetailPanel::showAppStoreImage(int image)
{
    m_appStore->setIcon(image >= 0 ? icons::named(icons::fileFor(images::AppStore(image)), palette())
                                   : QIcon());
    m_appStore->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
}

void DetailPanel::showTypeCode(const QString& typeCode)
{
    // Keeps the stored state in step with the label, so the copy menus read the type code that is
    // shown.
    m_state.typeCodeLabel = typeCode;
    m_typeCode->setText(typeCode);
}

void DetailPanel::setLinks(const QHash<QString, QString>& links)
{
    for (auto it = links.begin(); it != links.end(); ++it) {
        // Every target is stored in the state, even for a name that has no link label.
        m_state.links[it.key()] = it.value();
        if (LinkLabel* label = m_linkLabels.value(it.key())) {
            label->setLink(it.value());
        }
    }
}

void DetailPanel::setSupportPortalCaption(const QString& caption)
{
    // The online-search items read the label's caption followed by their target.
    const QString previous = m_state.supportPortalCaption;
    // Only SearchForOnline captions that start with the old caption get their prefix replaced. For
    // example, with previous "Portal" and caption "Support", "Portal: X" becomes "Support: X".
    // Other captions stay as they are.
    for (auto it = m_state.captions.begin(); it != m_state.captions.end(); ++it) {
        if (it.key().startsWith(QLatin1String("SearchForOnline")) && it.value().startsWith(previous)) {
            it.value() = caption + it.value().mid(previous.size());
        }
    }
    m_state.supportPortalCaption = caption;
    // Relies on LabelSearchSP having been created among the link labels.
    m_linkLabels.value(QStringLiteral("LabelSearchSP"))->setText(caption);
}

QString DetailPanel::linkTarget(const QString& name) const
{
    const LinkLabel* label = m_linkLabels.value(name);
    // An unknown name gives an empty target.
    return label ? label->link() : QString();
}

QString DetailPanel::shownPartNo() const
{
    return m_partNo->text();
}

void DetailPanel::applyState(const DetailState& state, const ProductNodeData* row,
                             const PictureContext& pictures)
{
    // A null row always counts as new, so the datasheet clears and the large pictures close.
    const bool newRow = row != m_row || !row;
    m_state = state;
    m_row = row;
    m_pictureContext = pictures;

    m_partNo->setText(state.partNoLabel);
    m_typeCode->setText(state.typeCodeLabel);
    m_description->setText(state.description);
    m_message->setText(state.additionalMessage);
    if (auto* message = qobject_cast<LinkLabel*>(m_message)) {
        message->setLink(state.additionalMessageLink);
    }
    m_message->setVisible(!state.additionalMessage.isEmpty());
    colour(m_single, state.panelColour);
    m_lengthLabel->setText(state.lengthLabel);
    m_outdated->setText(state.outdatedStrip);
    // The outdated strip is only recoloured when the state carries a valid background.
    if (state.outdatedBack.isValid()) {
        colour(m_outdated, state.outdatedBack, state.outdatedFont);
    }
    m_appStore->setText(state.appStoreCaption);
    showAppStoreImage(state.appStoreImage);
    keepToolStripWhole();
    // Visibility and enabled flags apply only to names registered in m_controls; unknown names are
    // ignored.
    for (auto it = state.widgets.begin(); it != state.widgets.end(); ++it) {
        if (QWidget* widget = m_controls.value(it.key())) {
            widget->setVisible(it.value().visible);
            widget->setEnabled(it.value().enabled);
        }
    }
    for (const QString& name : linkLabelNames()) {
        m_linkLabels.value(name)->setLink(state.link(name));
    }
    m_linkLabels.value(QStringLiteral("LabelSearchSP"))->setText(state.supportPortalCaption);
    for (const auto& [button, target] :
         {std::pair{"ImageFoto", "LabelPhoto"}, std::pair{"ImageDraw", "LabelDrawing"}}) {
        QWidget* widget = m_controls.value(QLatin1String(button));
        const QString link = state.link(QLatin1String(target));
        // The photo and drawing buttons are enabled only when their target label has a link, and
        // they show that link as their tool tip.
        widget->setEnabled(!link.isEmpty());
        widget->setToolTip(link);
    }
    for (size_t i = 0; i < 9; ++i) {
        m_addInfoHelper[i]->setText(state.addInfoValue[i]);
        m_addInfo[i]->setText(state.addInfoText[i]);
        m_addInfo[i]->setVisible(!state.addInfoText[i].isEmpty());
        colour(m_addInfo[i], state.addInfoColour[i]);
        // Additional information 4 is underlined and red when it lists alternatives. Otherwise it
        // is drawn in the palette's window text colour over its background.
        if (i == 3) {
            // Alternatives read as a red link.
            QFont font = m_addInfo[i]->font();
            font.setUnderline(state.addInfo4Alternatives);
            m_addInfo[i]->setFont(font);
            colour(m_addInfo[i], state.addInfoColour[i],
                   state.addInfo4Alternatives ? QColor(0xD0, 0x00, 0x19)
                                              : palette().color(QPalette::WindowText));
        }
    }

    // Pictures: the photo, then the symbol; nothing here ever reports an error.
    ++m_generation;
    QString photoUrl;
    QString symbolUrl;
    m_photo =
        m_pictures ? m_pictures->photo(row, pictures, &photoUrl) : (row ? QImage() : noConnectionPicture());
    showPhoto(m_photo);
    showSymbol(row && m_pictures ? m_pictures->symbol(*row, pictures, &symbolUrl) : QImage());
    // The local pictures show first. A web picture, if a URL was given, replaces them when it
    // arrives.
    fetchPicture(photoUrl, true);
    fetchPicture(symbolUrl, false);
    if (!row) {
        m_photoHiRes->hide();
        m_symbolHiRes->hide();
    } else if (m_photoHiRes->isVisible() && newRow) {
        m_photoHiRes->hide();
        togglePhotoHiRes();
    }

    // The quick datasheet waits until the focus stays on a row for 50 ms. The window repaints
    // while the datasheet is fetched, so the grid must not go on showing the article before.
    m_quickTimer->stop();
    if (newRow) {
        clearQuickDatasheet();
    }
    // The timer carries the part number as its tag. With the large photo open, the datasheet is
    // filled at once, since the overlay shows its label pairs.
    if (row && state.widget(QStringLiteral("QuickDatasheet")).visible) {
        m_quickTimer->setProperty("tag", row->partNo);
        if (m_photoHiRes->isVisible()) {
            fillQuickDatasheet(row->partNo);
        } else {
            m_quickTimer->start();
        }
    } else {
        m_quick->setRowCount(0);
    }
}

void DetailPanel::setWebPictures(QNetworkAccessManager* network, const QString& userAgent, int timeoutMs)
{
    m_network = network;
    m_userAgent = userAgent;
    m_pictureTimeoutMs = timeoutMs;
}

void DetailPanel::fetchPicture(const QString& url, bool photo)
{
    // Nothing is fetched without a URL or a network manager set through setWebPictures.
    if (url.isEmpty() || !m_network) {
        return;
    }
    QNetworkRequest request{QUrl(url)};
    request.setHeader(QNetworkRequest::UserAgentHeader, m_userAgent);
    request.setTransferTimeout(m_pictureTimeoutMs);
    QNetworkReply* reply = m_network->get(request);
    const quint64 generation = m_generation;
    connect(reply, &QNetworkReply::finished, this, [this, reply, generation, photo] {
        reply->deleteLater();
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        // The reply is dropped if another row was applied meanwhile, if the request failed, or if
        // the status is not exactly 200.
        if (generation != m_generation || reply->error() != QNetworkReply::NoError || status != 200) {
            return;
        }
        // Pictures are small; anything beyond this is not one of ours.
        const QImage image = decodePicture(reply->read(8 * 1024 * 1024));
        if (image.isNull()) {
            return;
        }
        if (photo) {
            m_photo = image;
            showPhoto(image);
        } else {
            showSymbol(image);
        }
    });
}

void DetailPanel::showPhoto(const QImage& image)
{
    if (image.isNull()) {
        m_photoLabel->clear();
        return;
    }
    QPixmap pixmap = QPixmap::fromImage(image);
    // Only pictures larger than 168 by 126 are scaled, keeping their aspect ratio. For example,
    // 336 by 126 becomes 168 by 63, and smaller pictures keep their size.
    if (pixmap.width() > kPhotoWidth || pixmap.height() > kPhotoHeight) {
        pixmap = pixmap.scaled(kPhotoWidth, kPhotoHeight, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    }
    m_photoLabel->setPixmap(pixmap);
}

void DetailPanel::showSymbol(const QImage& image)
{
    m_symbolLabel->clear();
    // The fixed width of zero resets both width limits before the new ones are set. A null image
    // leaves the label empty and closes the large symbol.
    m_symbolLabel->setFixedWidth(0);
    if (image.isNull()) {
        m_symbolHiRes->hide();
        return;
    }
    // The label may shrink to half the image's width but never grows beyond the image. An open
    // large symbol is reopened with the new picture.
    m_symbolLabel->setMinimumWidth(image.width() / 2);
    m_symbolLabel->setMaximumSize(image.size());
    m_symbolLabel->setPixmap(QPixmap::fromImage(image));
    if (m_symbolHiRes->isVisible()) {
        m_symbolHiRes->hide();
        toggleSymbolHiRes();
    }
}

void DetailPanel::closeLargePictures()
{
    if (m_photoHiRes->isVisible()) {
        togglePhotoHiRes();
    }
    m_symbolHiRes->hide();
}

void DetailPanel::togglePhotoHiRes()
{
    // Closing also clears the datasheet label pairs.
    if (m_photoHiRes->isVisible()) {
        m_photoHiRes->hide();
        for (QLabel* label : m_quickLabels) {
            label->clear();
        }
        return;
    }
    // Opens only for a row with a photo and without its ninth product-filter flag set. It falls
    // back to the small photo when no large one comes back.
    if (!m_row || m_photo.isNull() || m_row->inProductFilter[8]) {
        return;
    }
    QImage large = m_pictures ? m_pictures->largePhoto(*m_row, m_pictureContext) : m_photo;
    if (large.isNull()) {
        large = m_photo;
    }
    if (large.width() > m_maxPhotoWidth) {
        large = large.scaledToWidth(m_maxPhotoWidth, Qt::SmoothTransformation);
    }
    m_photoHiResImage->setPixmap(QPixmap::fromImage(large));
    m_photoHiRes->adjustSize();
    // The overlay's width is capped at the panel width less 5, and it sits 5 pixels from the right
    // edge at the top. For example, a 500-pixel frame in a 400-pixel panel becomes 395 wide at x
    // 0. Its height is the picture's height plus 15.
    const int width = std::min(m_photoHiRes->width(), this->width() - 5);
    m_photoHiRes->setGeometry(this->width() - width - 5, 0, width, large.height() + 10 + 5);
    m_photoHiRes->raise();
    m_photoHiRes->show();
    fillQuickDatasheet(m_row->partNo);
}

void DetailPanel::toggleSymbolHiRes()
{
    if (m_symbolHiRes->isVisible()) {
        m_symbolHiRes->hide();
        return;
    }
    // Additional products, rows with the ninth product-filter flag set, and panels without a
    // picture source get no large symbol.
    if (!m_row || m_row->kindCode == kind::AdditionalProduct || m_row->inProductFilter[8] || !m_pictures) {
        return;
    }
    // With the key panel visible, a non-configurable article shows its normal symbol, and every
    // other case shows the large one.
    const QImage large = m_pictureContext.keyPanelVisible && m_row->kindCode != kind::Configurable
                             ? m_pictures->symbol(*m_row, m_pictureContext)
                             : m_pictures->largeSymbol(*m_row, m_pictureContext);
    if (large.isNull()) {
        return;
    }
    m_symbolHiResImage->setPixmap(QPixmap::fromImage(large));
    m_symbolHiRes->adjustSize();
    m_symbolHiRes->move(std::max(0, width() - m_symbolHiRes->width() - 5), 0);
    m_symbolHiRes->raise();
    m_symbolHiRes->show();
}

void DetailPanel::timerQuickDataSheetTimer()
{
    m_quickTimer->stop();
    // Fills the datasheet for the part number stored when the timer was started.
    fillQuickDatasheet(m_quickTimer->property("tag").toString());
}

void DetailPanel::clearQuickDatasheet()
{
    for (QLabel* label : m_quickLabels) {
        label->clear();
        label->hide();
    }
    m_quick->setRowCount(0);
}

void DetailPanel::fillQuickDatasheet(const QString& partNo)
{
    for (QLabel* label : m_quickLabels) {
        label->clear();
        label->hide();
    }
    // An online check that reports offline stops the fill after the label pairs are cleared.
    if (m_online && !m_online()) {
        return;
    }
    if (!m_quickSource || partNo.isEmpty()) {
        return;
    }
    // Events keep being handled during the fetch; one of them (the clipboard monitor's search)
    // may show another article, whose own datasheet then is the one the grid must keep.
    const ProductNodeData* asked = m_row;
    const std::vector<QuickDatasheetRow> rows = m_quickSource->fetch(partNo);
    if (m_row != asked) {
        return;
    }
    m_quick->setRowCount(0);
    // Clearing first drops the items of the previous article before the new rows are set.
    m_quick->setRowCount(int(rows.size()));
    for (size_t k = 0; k < rows.size(); ++k) {
        // A row's values show one per line in a single cell.
        const QString values = rows[k].values.join(QStringLiteral("\r\n"));
        m_quick->setItem(int(k), 0, new QTableWidgetItem(rows[k].name));
        m_quick->setItem(int(k), 1, new QTableWidgetItem(values));
        // Only the first five rows also fill the label pairs. Row 4 uses labels 8 and 9, and row 5
        // would need label 11.
        if (2 * k + 1 < m_quickLabels.size()) {
            m_quickLabels[2 * k]->setText(rows[k].name);
            m_quickLabels[2 * k + 1]->setText(values);
            m_quickLabels[2 * k]->show();
            m_quickLabels[2 * k + 1]->show();
        }
    }
    m_quick->resizeRowsToContents();
    for (int r = 0; r < m_quick->rowCount(); ++r) {
        // Each row gets one pixel more than its content height.
        m_quick->setRowHeight(r, m_quick->rowHeight(r) + 1);
    }
}

int DetailPanel::zoom() const
{
    return m_zoom->value();
}

void DetailPanel::setZoom(int position)
{
    // An unchanged value emits no valueChanged, so the handler is called directly to reapply the
    // label, font and signal.
    if (position == m_zoom->value()) {
        trackBarZoomChange(position);
    } else {
        m_zoom->setValue(position);
    }
}

void DetailPanel::trackBarZoomChange(int position)
{
    m_zoomLabel->setText(zoomLabelText(position));
    // The widening is computed from the previous position before it is replaced. The slider
    // position is used directly as the grid's point size.
    const int widening = zoomColumnWidening(m_previousZoom, position);
    m_previousZoom = position;
    QFont font = m_quick->font();
    font.setPointSize(position);
    m_quick->setFont(font);
    m_quick->resizeRowsToContents();
    Q_EMIT zoomChanged(position, widening);
}

} // namespace kx
