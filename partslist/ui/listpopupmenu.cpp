/*
 * Shows a menu's actions either as the ordinary platform menu or, in the other style, as a
 * frameless popup window listing the visible, non-separator actions one per line. PopupForm maps
 * the current row to the action at the same index. A mouse release on the list, or Return/Enter,
 * closes the window and triggers that action; Escape closes it without triggering anything.
 * TabbedLineDelegate draws every line at the fixed kLineHeight, so the list's height is the number
 * of shown lines times that height. popupAt closes a window it opened earlier before opening
 * another.
 */
#include "partslist/ui/listpopupmenu.h"

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

namespace kx {

namespace {

// Draws a line's caption with its tabs expanded to stops of ten average characters.
class TabbedLineDelegate final : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // Selected lines get the highlight fill, highlighted text colour and a focus frame. Tab stops
    // fall every ten average character widths: with a 7 px average, that is every 70 px.
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        painter->save();
        const bool selected = option.state & QStyle::State_Selected;
        if (selected) {
            painter->fillRect(option.rect, option.palette.highlight());
            painter->setPen(option.palette.highlightedText().color());
        }
        QTextOption text;
        text.setTabStopDistance(option.fontMetrics.averageCharWidth() * 10.0);
        text.setWrapMode(QTextOption::NoWrap);
        painter->drawText(QRectF(option.rect.adjusted(2, 0, -2, 0)), index.data().toString(), text);
        if (selected) {
            QStyleOptionFocusRect focus;
            focus.rect = option.rect;
            focus.palette = option.palette;
            QApplication::style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, painter);
        }
        painter->restore();
    }
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        // The height is fixed so that every row matches the list height computed in PopupForm.
        return QSize(QStyledItemDelegate::sizeHint(option, index).width(), ListPopupMenu::kLineHeight);
    }
};

// The borderless, shadowed, topmost list window (TPopupForm).
class PopupForm final : public QWidget
{
public:
    // Ampersands are stripped from the action texts. With more actions than visibleCount, the list
    // is visibleCount lines high, always shows a scroll bar and is widened by the scroll bar width
    // plus 16: 12 actions with visibleCount 8 give 8 lines and a scroll bar. With no actions it is
    // still one line high.
    PopupForm(const QList<QAction*>& actions, int visibleCount, QWidget* owner)
        : QWidget(owner, Qt::Popup | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                             Qt::NoDropShadowWindowHint),
          m_actions(actions)
    {
        setObjectName(QStringLiteral("PopupForm"));
        // The form deletes itself when closed, so nothing else needs to own it.
        setAttribute(Qt::WA_DeleteOnClose);
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(2, 2, 2, 2);
        m_list = new QListWidget(this);
        layout->addWidget(m_list);
        m_list->setObjectName(QStringLiteral("PopupList"));
        m_list->setFrameShape(QFrame::NoFrame);
        m_list->setItemDelegate(new TabbedLineDelegate(m_list));
        // Mouse tracking lets itemEntered fire on hover, which makes the hovered row current; that
        // row is the one runSelected uses.
        m_list->setMouseTracking(true);
        m_list->setUniformItemSizes(true);
        for (QAction* action : actions) {
            m_list->addItem(QString(action->text()).remove(u'&'));
        }
        const bool scrolls = int(actions.size()) > visibleCount;
        const int width = ListPopupMenu::kListWidth +
                          (scrolls ? m_list->style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 16 : 0);
        const int lines = std::min<int>(visibleCount, int(actions.size()));
        m_list->setFixedSize(width, std::max(1, lines) * ListPopupMenu::kLineHeight);
        m_list->setVerticalScrollBarPolicy(scrolls ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
        m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        // The viewport gets the mouse releases and the list gets the key presses, so the filter is
        // installed on both.
        m_list->viewport()->installEventFilter(this);
        m_list->installEventFilter(this);
        connect(m_list, &QListWidget::itemEntered, this,
                [this](QListWidgetItem* item) { m_list->setCurrentItem(item); });
        adjustSize();
    }

    QListWidget* list() const { return m_list; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        // The 2 px layout margin leaves room for a light grey one-pixel border around the list.
        painter.fillRect(rect(), palette().window());
        painter.setPen(QColor(0xC0, 0xC0, 0xC0));
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == m_list->viewport() && event->type() == QEvent::MouseButtonRelease) {
            runSelected();
            // Swallowing the release keeps the list from handling it on a form that is already
            // closing.
            return true;
        }
        if (watched == m_list && event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                runSelected();
                return true;
            }
            if (key == Qt::Key_Escape) {
                close();
                return true;
            }
        }
        return QWidget::eventFilter(watched, event);
    }

private:
    void runSelected()
    {
        // A row outside the actions, such as -1 when none is current, closes the window without
        // triggering anything.
        const int row = m_list->currentRow();
        QAction* action = row >= 0 && row < m_actions.size() ? m_actions.at(row) : nullptr;
        // The action pointer is read before close(), since the form is set to delete itself on
        // close; the action is then triggered with the popup already hidden.
        close();
        if (action) {
            action->trigger();
        }
    }

    // Holds the actions in the same order as the list rows, which is the index runSelected relies
    // on.
    QList<QAction*> m_actions;
    QListWidget* m_list = nullptr;
};

} // namespace

ListPopupMenu::ListPopupMenu(QWidget* parent) : QMenu(parent) {}

void ListPopupMenu::popupAt(const QPoint& globalPos)
{
    // The platform style simply uses the QMenu popup.
    if (m_style == PlatformMenu) {
        popup(globalPos);
        return;
    }
    if (m_window) {
        m_window->close();
    }
    // Separators and hidden actions are left out, so a row number matches an index into items
    // rather than into actions().
    QList<QAction*> items;
    for (QAction* action : actions()) {
        if (!action->isSeparator() && action->isVisible()) {
            items << action;
        }
    }
    // A popup window closes itself when it loses activation, and the owner keeps its active look.
    auto* form = new PopupForm(items, m_visibleCount, m_owner ? m_owner.data() : parentWidget());
    // The window's top-left corner is placed at the given point.
    form->move(globalPos);
    form->show();
    // Focus goes to the list so that its key presses reach the form's event filter.
    form->list()->setFocus();
    m_window = form;
}

} // namespace kx
