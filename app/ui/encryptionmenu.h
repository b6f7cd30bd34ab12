#pragma once

#include <QObject>
#include <QString>
#include <memory>
#include <optional>

class QLabel;
class QMenu;
class QToolBar;

namespace kx {

class Session;
enum class EncryptScheme;

// What the encryption commands ask of the person; the window answers with an input box, the
// file-open dialog and a message box, tests answer themselves.
class EncryptionPrompts
{
public:
    virtual ~EncryptionPrompts() = default;
    // The typed number; nullopt when cancelled.
    virtual std::optional<QString> number(const QString& caption, const QString& prompt) = 0;
    // The chosen existing ".txt" file; empty when cancelled.
    virtual QString textFile(const QString& title) = 0;
    virtual void error(const QString& text) = 0;
};

// The dealer picture ImageDealer and its hidden menu PopupMenuEncrypt: Ctrl + right click on the
// picture opens the four commands that encipher a data-folder text file in place.
class EncryptionMenu : public QObject
{
    Q_OBJECT
public:
    EncryptionMenu(QWidget& window, Session& session, QToolBar* toolBar);
    ~EncryptionMenu() override;

    void setPrompts(std::unique_ptr<EncryptionPrompts> prompts);
    QMenu* menu() const { return m_menu; }

    // MenuItemEncodeClick, MenuEncodeTXTClick, EncryptTXTforUserDomainClick,
    // EncryptTXTforEVERYBODYClick.
    void encryptClick(EncryptScheme scheme);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Session& m_session;
    QLabel* m_dealer = nullptr;
    QMenu* m_menu = nullptr;
    std::unique_ptr<EncryptionPrompts> m_prompts;
};

} // namespace kx
