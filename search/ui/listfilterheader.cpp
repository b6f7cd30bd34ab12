/*
 * Lays filter controls over the header of the product-list tree view: text-filter panels for the
 * type, designation and nine additional-information columns, plus a core-range button, nine
 * product-filter buttons and a search-key button. Each text filter switches between a closed
 * funnel and an open panel with an edit. User edits emit filterTextChanged, while closing a filter
 * or clicking a toggle button emits treeFilterRequested. configure shows what the extensions
 * offer, state reports what is on, and placeControls repositions everything when the header,
 * scroll position or list changes. The product-filter widths also go to the row delegate, so its
 * marks line up with the buttons.
 */
#include "search/ui/listfilterheader.h"

#include "catalogue/productfilterfile.h"
#include "search/productlistextensions.h"
#include "search/ui/productlistview.h"

#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPainter>
#include <QScrollBar>
#include <QToolButton>
#include <QTreeView>

namespace kx {

namespace {
// Width of a panel that shows only its funnel; the open widths leave room for the edit.
constexpr int kClosedWidth = 22;
constexpr int kOpenTextWidth = 122;
constexpr int kOpenAddInfoWidth = 82;
// A filter text is limited only so that a pasted document cannot stall the list.
constexpr int kMaxFilterText = 5000;

// The funnel pictures of the text filters: filled while the filter is on.
QIcon funnelIcon(bool on)
{
    // Drawn in code: a transparent 16-pixel funnel, outlined when off and filled when on.
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor colour = on ? QColor(0x00, 0x91, 0xDC) : QColor(0x78, 0x82, 0x8B);
    painter.setPen(QPen(colour, 1.2));
    painter.setBrush(on ? QBrush(colour) : QBrush(Qt::NoBrush));
    const QPolygonF funnel({QPointF(1.5, 2.5), QPointF(14.5, 2.5), QPointF(9.5, 8.5), QPointF(9.5, 14),
                            QPointF(6.5, 12.5), QPointF(6.5, 8.5)});
    painter.drawPolygon(funnel);
    return QIcon(pixmap);
}
} // namespace

ListFilterHeader::ListFilterHeader(QTreeView* list, ProductListDelegate* delegate, QObject* parent)
    : QObject(parent), m_list(list), m_delegate(delegate)
{
    m_type =
        makeTextFilter(QStringLiteral("PanelFilterType"), QStringLiteral("ImageFilterTypeON"),
                       QStringLiteral("ImageFilterTypeOFF"), QStringLiteral("FilterByType"), kOpenTextWidth);
    m_designation = makeTextFilter(
        QStringLiteral("PanelFilterDesignation"), QStringLiteral("ImageFilterDesignationON"),
        QStringLiteral("ImageFilterDesignationOFF"), QStringLiteral("FilterByDesignation"), kOpenTextWidth);
    // Slot i - 1 holds filter i; these panels stay hidden until configure offers them.
    for (int i = 1; i <= 9; ++i) {
        TextFilter& filter = m_addInfo[size_t(i - 1)];
        filter = makeTextFilter(QStringLiteral("PanelFilterAddInfo%1").arg(i),
                                QStringLiteral("FilterAddInfoON%1").arg(i),
                                QStringLiteral("FilterAddInfoOFF%1").arg(i),
                                QStringLiteral("EditFilterAddInfo%1").arg(i), kOpenAddInfoWidth);
        filter.panel->hide();
    }
    // Both funnel buttons run the same toggle, and toggle keeps only one of them visible.
    connect(m_type.on, &QToolButton::clicked, this, &ListFilterHeader::toggleTypeFilter);
    connect(m_type.off, &QToolButton::clicked, this, &ListFilterHeader::toggleTypeFilter);
    connect(m_designation.on, &QToolButton::clicked, this, &ListFilterHeader::toggleDesignationFilter);
    connect(m_designation.off, &QToolButton::clicked, this, &ListFilterHeader::toggleDesignationFilter);
    for (int i = 1; i <= 9; ++i) {
        TextFilter& filter = m_addInfo[size_t(i - 1)];
        // The filter number is captured by value, so each lambda keeps its own i.
        connect(filter.on, &QToolButton::clicked, this, [this, i] { toggleAddInfoFilter(i); });
        connect(filter.off, &QToolButton::clicked, this, [this, i] { toggleAddInfoFilter(i); });
    }

    const auto toggleButton = [this](const QString& name, const QString& text) {
        auto* button = new QToolButton(m_list);
        button->setObjectName(name);
        button->setText(text);
        button->setCheckable(true);
        button->setAutoRaise(false);
        button->setFocusPolicy(Qt::NoFocus);
        button->setFont(m_list->font());
        return button;
    };
    // The text stays set although only the icon is shown: placeControls and updateDelegateMarks
    // measure this button by its text.
    m_coreRange = toggleButton(QStringLiteral("BtnFilterCoreRange"), QStringLiteral("⏱"));
    {
        // The stopwatch character is missing from many fonts: the same drawn mark as in the rows.
        QPixmap clock(14, 14);
        clock.fill(Qt::transparent);
        QPainter painter(&clock);
        ProductListDelegate::paintClockMark(&painter, QRect(1, 1, 12, 12));
        m_coreRange->setIcon(QIcon(clock));
        m_coreRange->setToolButtonStyle(Qt::ToolButtonIconOnly);
    }
    // Each product-filter and core-range click asks for a rebuild with true; the search-key button
    // below passes false.
    connect(m_coreRange, &QToolButton::clicked, this, [this] { Q_EMIT treeFilterRequested(true); });
    for (int i = 1; i <= 9; ++i) {
        QToolButton* button = toggleButton(QStringLiteral("BtnFilterProductList%1").arg(i), QString());
        button->hide();
        connect(button, &QToolButton::clicked, this, [this] { Q_EMIT treeFilterRequested(true); });
        m_productFilters[size_t(i - 1)] = button;
    }
    m_searchKeys = toggleButton(QStringLiteral("BtnFilterByAddSearchKey"), QStringLiteral("🔑"));
    m_searchKeys->hide();
    // The search-key filter leaves the search field alone.
    connect(m_searchKeys, &QToolButton::clicked, this, [this] { Q_EMIT treeFilterRequested(false); });

    // The controls are children of the list, so list resizes and shows, header changes and
    // horizontal scrolling all call placeControls.
    m_list->installEventFilter(this);
    connect(m_list->header(), &QHeaderView::sectionResized, this, &ListFilterHeader::placeControls);
    connect(m_list->header(), &QHeaderView::sectionMoved, this, &ListFilterHeader::placeControls);
    connect(m_list->header(), &QHeaderView::geometriesChanged, this, &ListFilterHeader::placeControls);
    connect(m_list->horizontalScrollBar(), &QScrollBar::valueChanged, this, &ListFilterHeader::placeControls);
    // The delegate marks are set before the first placement, and configure sets them again.
    updateDelegateMarks();
    placeControls();
}

ListFilterHeader::TextFilter ListFilterHeader::makeTextFilter(const QString& panelName, const QString& onName,
                                                              const QString& offName, const QString& editName,
                                                              int openWidth)
{
    TextFilter filter;
    filter.openWidth = openWidth;
    // A child of the list so it can sit over the header; it starts closed, with the edit and
    // on-button hidden and the off-button shown.
    filter.panel = new QFrame(m_list);
    filter.panel->setObjectName(panelName);
    filter.panel->setAutoFillBackground(true);
    auto* layout = new QHBoxLayout(filter.panel);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    filter.edit = new QLineEdit(filter.panel);
    filter.edit->setObjectName(editName);
    filter.edit->setMaxLength(kMaxFilterText);
    filter.edit->setFrame(false);
    filter.edit->hide();
    filter.on = new QToolButton(filter.panel);
    filter.on->setObjectName(onName);
    filter.on->setIcon(funnelIcon(true));
    filter.on->setAutoRaise(true);
    filter.on->hide();
    filter.off = new QToolButton(filter.panel);
    filter.off->setObjectName(offName);
    filter.off->setIcon(funnelIcon(false));
    filter.off->setAutoRaise(true);
    layout->addWidget(filter.edit, 1);
    layout->addWidget(filter.on);
    layout->addWidget(filter.off);
    filter.panel->resize(kClosedWidth, filter.panel->height());
    // textEdited fires only for user edits, not for setText, so text set by the program emits
    // nothing.
    connect(filter.edit, &QLineEdit::textEdited, this, [this] { Q_EMIT filterTextChanged(); });
    return filter;
}

void ListFilterHeader::configure(const ProductListExtensions& extensions)
{
    for (int i = 1; i <= 9; ++i) {
        QToolButton* button = m_productFilters[size_t(i - 1)];
        // Filters are numbered from 1; a null filter hides its button, and each button is
        // unchecked so that a reconfigure starts with no product filter on.
        const ProductFilterFile* filter = extensions.productFilter(i);
        button->setChecked(false);
        button->setVisible(filter != nullptr);
        if (filter) {
            button->setText(filter->shortDescription);
            button->setToolTip(filter->hint);
            QPalette palette = button->palette();
            palette.setColor(QPalette::Button, filter->backColour);
            palette.setColor(QPalette::ButtonText, filter->colour);
            button->setPalette(palette);
            button->setAutoFillBackground(true);
            // The style sheet repeats the palette colours and outlines a checked button in its
            // text colour.
            button->setStyleSheet(QStringLiteral("QToolButton { background: %1; color: %2; border: none; }"
                                                 "QToolButton:checked { border: 1px solid %2; }")
                                      .arg(filter->backColour.name(), filter->colour.name()));
        }
        TextFilter& info = m_addInfo[size_t(i - 1)];
        // A panel whose column is not offered is hidden, and state then reports it off even if it
        // is still active.
        info.panel->setVisible(extensions.addInfoFilterOffered(i));
    }
    m_searchKeys->setVisible(extensions.searchKeysShown());
    m_searchKeys->setToolTip(QStringLiteral("Filter by >") + extensions.searchKeyDescription() + u'<');
    updateDelegateMarks();
    placeControls();
}

ListFilterState ListFilterHeader::state() const
{
    ListFilterState state;
    state.typeOn = m_type.active;
    state.typeText = m_type.edit->text();
    state.designationOn = m_designation.active;
    state.designationText = m_designation.edit->text();
    for (size_t i = 0; i < 9; ++i) {
        // Hidden controls count as off whatever their own state; the core-range button has no such
        // check.
        state.addInfoOn[i] = m_addInfo[i].active && !m_addInfo[i].panel->isHidden();
        state.addInfoText[i] = m_addInfo[i].edit->text();
        state.productFilter[i] = !m_productFilters[i]->isHidden() && m_productFilters[i]->isChecked();
    }
    state.coreRange = m_coreRange->isChecked();
    state.searchKeys = !m_searchKeys->isHidden() && m_searchKeys->isChecked();
    return state;
}

void ListFilterHeader::switchAllOff()
{
    // The toggle buttons are released first, then the column filters are closed; neither step
    // emits filterTextChanged or treeFilterRequested.
    releaseToggleButtons();
    switchOffColumnFilters();
}

void ListFilterHeader::releaseToggleButtons()
{
    m_coreRange->setChecked(false);
    for (QToolButton* button : m_productFilters) {
        button->setChecked(false);
    }
}

void ListFilterHeader::switchOffColumnFilters()
{
    // Only released; the button's visibility stays as configure set it.
    m_searchKeys->setChecked(false);
    bool toggled = false;
    for (TextFilter* filter : {&m_type, &m_designation}) {
        if (filter->active) {
            toggle(*filter);
            toggled = true;
        }
    }
    for (TextFilter& filter : m_addInfo) {
        if (filter.active) {
            toggle(filter);
            toggled = true;
        }
    }
    // Every search ends here; the header only moves when a panel changed its width.
    if (toggled) {
        placeControls();
    }
}

void ListFilterHeader::toggle(TextFilter& filter)
{
    // Flips the state and swaps the funnel buttons; the panel's new width takes its place only
    // when placeControls runs.
    filter.active = !filter.active;
    filter.on->setVisible(filter.active);
    filter.off->setVisible(!filter.active);
    filter.edit->setVisible(filter.active);
    filter.panel->resize(filter.active ? filter.openWidth : kClosedWidth, filter.panel->height());
}

void ListFilterHeader::toggleTypeFilter()
{
    toggle(m_type);
    // Opening focuses the edit and emits filterTextChanged with whatever text it still holds;
    // closing asks for the tree to be rebuilt.
    if (m_type.active) {
        m_type.edit->setFocus();
        Q_EMIT filterTextChanged();
    } else {
        Q_EMIT treeFilterRequested(true);
    }
    placeControls();
}

void ListFilterHeader::toggleDesignationFilter()
{
    toggle(m_designation);
    if (m_designation.active) {
        m_designation.edit->setFocus();
        Q_EMIT filterTextChanged();
    } else {
        Q_EMIT treeFilterRequested(true);
    }
    placeControls();
}

void ListFilterHeader::toggleAddInfoFilter(int i)
{
    TextFilter& filter = m_addInfo[size_t(i - 1)];
    toggle(filter);
    if (filter.active) {
        filter.edit->setFocus();
        Q_EMIT filterTextChanged();
    } else {
        Q_EMIT treeFilterRequested(true);
    }
    placeControls();
}

int ListFilterHeader::columnRight(int column) const
{
    // With section 1 at 150 and 120 pixels wide, in a header at x 1, the right edge is 271.
    const QHeaderView* header = m_list->header();
    // The header's own coordinates, shifted to the list's: the header sits inside the frame.
    return header->sectionViewportPosition(column) + header->sectionSize(column) + header->x();
}

void ListFilterHeader::updateDelegateMarks()
{
    const QFontMetrics metrics(m_coreRange->font());
    QStringList captions;
    QList<QColor> colours;
    QList<int> widths;
    for (size_t i = 0; i < 9; ++i) {
        QToolButton* button = m_productFilters[i];
        const bool shown = !button->isHidden();
        captions << (shown ? button->text() : QString());
        colours << button->palette().color(QPalette::ButtonText);
        // A visible caption gets its text width plus 5, the width placeControls gives its button;
        // a hidden one gets 0 and an empty caption.
        widths << (shown ? metrics.horizontalAdvance(button->text()) + 5 : 0);
    }
    m_delegate->setProductFilterMarks(captions, colours);
    // The first slot belongs to the core-range button, measured the same way.
    m_delegate->setMarkSlots(metrics.horizontalAdvance(m_coreRange->text()) + 5, widths);
}

int ListFilterHeader::productFilterCaptionsWidth() const
{
    // This sum leaves out the 5-pixel margin that placeControls adds per button.
    const QFontMetrics metrics(m_coreRange->font());
    int width = 0;
    for (const QToolButton* button : m_productFilters) {
        if (!button->isHidden()) {
            width += metrics.horizontalAdvance(button->text());
        }
    }
    return width;
}

void ListFilterHeader::placeControls()
{
    const QHeaderView* header = m_list->header();
    const int top = m_list->frameWidth();
    // At least 18 pixels high, even when the header is lower.
    const int height = qMax(header->height(), 18);
    const QFontMetrics metrics(m_coreRange->font());

    const int coreWidth = metrics.horizontalAdvance(m_coreRange->text()) + 5;
    // Controls over column 1 are laid out right to left from its right edge: with an edge of 300
    // and a core-range width of 20 the button starts at 279, and a visible product button 30 wide
    // then starts at 249, while a hidden one takes 0 and leaves left unchanged.
    int left = columnRight(1) - coreWidth - 1;
    m_coreRange->setGeometry(left, top, coreWidth, height);
    for (QToolButton* button : m_productFilters) {
        const int width = button->isHidden() ? 0 : metrics.horizontalAdvance(button->text()) + 5;
        left -= width;
        button->setGeometry(left, top, width, height);
    }
    // The type panel ends 2 pixels left of the last product button, so in the example a closed
    // 22-pixel panel starts at 225, and the search-key button sits 24 pixels further left.
    m_type.panel->setGeometry(left - m_type.panel->width() - 2, top, m_type.panel->width(), height);
    m_searchKeys->setGeometry(m_type.panel->x() - 24, top, 22, height);
    // Right-aligned in column 3 with the same 2-pixel gap.
    m_designation.panel->setGeometry(columnRight(3) - m_designation.panel->width() - 2, top,
                                     m_designation.panel->width(), height);
    for (int i = 1; i <= 9; ++i) {
        TextFilter& filter = m_addInfo[size_t(i - 1)];
        if (!filter.panel->isHidden()) {
            // Filter i is placed over column 4 + i, so filter 1 sits over column 5.
            filter.panel->setGeometry(columnRight(4 + i) - filter.panel->width() - 2, top,
                                      filter.panel->width(), height);
        }
    }
    // Raised above the list's other children so the header does not draw over them.
    for (QWidget* control :
         std::initializer_list<QWidget*>{m_type.panel, m_designation.panel, m_coreRange, m_searchKeys}) {
        control->raise();
    }
    for (size_t i = 0; i < 9; ++i) {
        m_productFilters[i]->raise();
        m_addInfo[i].panel->raise();
    }
}

bool ListFilterHeader::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_list && (event->type() == QEvent::Resize || event->type() == QEvent::Show)) {
        placeControls();
    }
    // The event is always passed on, never consumed.
    return QObject::eventFilter(watched, event);
}

} // namespace kx
