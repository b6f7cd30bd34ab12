#pragma once

#include <QMenu>
#include <QPointer>

class QListWidget;

namespace kx {

// The program's pop-up menu: the platform's menu (style 0), or a list window (style 1) that
// shows many entries at once with tab-aligned columns, as the search history wants. The list
// window lives from its opening until it loses activation.
class ListPopupMenu : public QMenu
{
    Q_OBJECT
public:
    enum Style
    {
        PlatformMenu = 0,
        ListWindow = 1
    };
    static constexpr int kLineHeight = 15;
    static constexpr int kListWidth = 460;

    explicit ListPopupMenu(QWidget* parent = nullptr);

    void setDisplayStyle(Style style) { m_style = style; }
    Style displayStyle() const { return m_style; }
    void setVisibleCount(int count) { m_visibleCount = count; }
    int visibleCount() const { return m_visibleCount; }
    // The window whose title bar stays drawn as active while the list is open.
    void setOwnerWindow(QWidget* owner) { m_owner = owner; }

    // Pops up at a global point in the chosen style.
    void popupAt(const QPoint& globalPos);
    // The open list window (style 1); nullptr when none is open.
    QWidget* listWindow() const { return m_window; }

private:
    Style m_style = PlatformMenu;
    int m_visibleCount = 5;
    QPointer<QWidget> m_owner;
    QPointer<QWidget> m_window;
};

} // namespace kx
