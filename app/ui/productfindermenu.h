#pragma once

#include <QObject>
#include <QString>

class QMenu;
class QStatusBar;
class QToolButton;

namespace kx {

class MainWindow;
class Session;

// The product finder (PF_DropDown with PopupMenuPF): one item per product category of the web
// shop; PFClick opens the category's page in the current language.
class ProductFinderMenu : public QObject
{
    Q_OBJECT
public:
    // The button sits in the status bar: the top tool bar is full at the window's opening width.
    ProductFinderMenu(MainWindow& window, Session& session, QStatusBar* statusBar);

    QMenu* menu() const { return m_menu; }
    // PFClick: the shop page of the category with this tag.
    void pfClick(const QString& tag);

private:
    MainWindow& m_window;
    Session& m_session;
    QToolButton* m_button = nullptr;
    QMenu* m_menu = nullptr;
};

} // namespace kx
