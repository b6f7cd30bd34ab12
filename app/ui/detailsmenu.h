#pragma once

#include <QObject>

class QAction;
class QMenu;

namespace kx {

class CopyController;
class MainWindow;

// PopupMenuDetails, the product list's context menu: the commands of the detail area's buttons
// for the selected rows, each offered while its button allows it, and the ten parts lists.
class DetailsMenu : public QObject
{
    Q_OBJECT
public:
    // addToLists: the menu of the add-to-parts-list items, shared with the add button.
    DetailsMenu(MainWindow& window, CopyController& copy, QMenu* addToLists, bool dealerEdition);

    QMenu* menu() const { return m_menu; }
    // PopupMenuDetailsPopup: which items the moment offers.
    void refresh();

private:
    QAction* addButtonItem(const char* name, const QString& caption, const char* button);

    MainWindow& m_window;
    QMenu* m_menu = nullptr;
    QAction* m_addToLists = nullptr;
    bool m_dealerEdition = false;
};

} // namespace kx
