#pragma once

#include <QHash>
#include <QObject>
#include <QString>

class QMenu;

namespace kx {

class CopyController;
class DocumentCommands;
class MainWindow;
class Session;

// The context menus of the document buttons: copy the link, send it (copy, Outlook, the four
// browsers), its QR code drawn and copied as a picture, the datasheet downloads, the PDF viewer
// settings and the archive version items. Links and the commands come from DocumentCommands.
class DocumentMenus : public QObject
{
    Q_OBJECT
public:
    DocumentMenus(MainWindow& window, Session& session, CopyController& copy, DocumentCommands& commands);

    // The menu of a document button by the button's objectName.
    QMenu* menuOf(const QString& button) const;

private:
    struct MenuLayout;
    void buildMenus();
    QMenu* buildMenu(const MenuLayout& layout);
    void refreshQr(QMenu* qrMenu, const QString& link);
    QString menuWord(const QString& which) const;
    void sendFromMenu(const QString& which, int target);

    MainWindow& m_window;
    Session& m_session;
    CopyController& m_copy;
    DocumentCommands& m_commands;
    QHash<QString, QMenu*> m_menus;
    // The caption word of each menu, by the suffix of its item names.
    QHash<QString, int> m_words;
};

} // namespace kx
