/*
 * Puts a dealer picture on the tool bar, with a hidden menu that opens on Ctrl + right click of
 * the picture; each of its items calls encryptClick with its scheme. encryptClick asks through the
 * replaceable EncryptionPrompts for an ID (only for two schemes) and then for a text file, and
 * passes both with the session's cipher keys to encryptDataFile, showing its error on failure.
 * DialogPrompts, which answers with Qt dialogs on the window, is the default until setPrompts
 * swaps it.
 */
#include "app/ui/encryptionmenu.h"

#include "app/session.h"
#include "app/ui/brand.h"
#include "catalogue/builddata.h"
#include "integration/datafileencryption.h"

#include <QAction>
#include <QDir>
#include <QFileDialog>
#include <QInputDialog>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QMouseEvent>
#include <QToolBar>

namespace kx {

namespace {

// Answers each prompt with a modal Qt dialog parented to the window.
class DialogPrompts final : public EncryptionPrompts
{
public:
    explicit DialogPrompts(QWidget& parent) : m_parent(parent) {}

    std::optional<QString> number(const QString& caption, const QString& prompt) override
    {
        bool ok = false;
        const QString text =
            QInputDialog::getText(&m_parent, caption, prompt, QLineEdit::Normal, QString(), &ok);
        // Cancel gives nullopt; OK with an empty box gives an empty string, which encryptClick
        // passes on as the ID.
        return ok ? std::optional<QString>(text) : std::nullopt;
    }
    QString textFile(const QString& title) override
    {
        // Cancel gives an empty path, which encryptClick treats as stopping.
        return QFileDialog::getOpenFileName(&m_parent, title, QDir::currentPath(),
                                            QStringLiteral("TXT files (*.txt)"));
    }
    void error(const QString& text) override
    {
        QMessageBox::critical(&m_parent, QStringLiteral("Error"), text);
    }

private:
    QWidget& m_parent;
};

} // namespace

EncryptionMenu::EncryptionMenu(QWidget& window, Session& session, QToolBar* toolBar)
    : QObject(&window), m_session(session), m_prompts(std::make_unique<DialogPrompts>(window))
{
    m_dealer = new QLabel(toolBar);
    m_dealer->setObjectName(QStringLiteral("ImageDealer"));
    m_dealer->setPixmap(brand::logo(32));
    m_dealer->setToolTip(QString::fromUtf8(builddata::kDealerPictureHint));
    m_dealer->installEventFilter(this);
    QAction* place = toolBar->addWidget(m_dealer);
    place->setObjectName(QStringLiteral("ImageDealerAction"));
    // The picture belongs to a dealer edition; the maker's own build does not show it.
    place->setVisible(Session::dealerEdition());

    m_menu = new QMenu(m_dealer);
    m_menu->setObjectName(QStringLiteral("PopupMenuEncrypt"));
    const QString dealerName = QString::fromUtf8(builddata::kDealerName);
    // Menu order follows this list. Each caption comes from encryptCommandCaption with the dealer
    // name from the build data.
    for (const auto& [name, scheme] : {std::pair{"MenuItemEncode", EncryptScheme::SingleUser},
                                       std::pair{"MenuEncodeTXT", EncryptScheme::Internal},
                                       std::pair{"EncryptTXTforUserDomain", EncryptScheme::Domain},
                                       std::pair{"EncryptTXTforEVERYBODY", EncryptScheme::Everybody}}) {
        QAction* item = m_menu->addAction(encryptCommandCaption(scheme, dealerName));
        item->setObjectName(QLatin1String(name));
        const EncryptScheme chosen = scheme;
        connect(item, &QAction::triggered, this, [this, chosen] { encryptClick(chosen); });
    }
}

EncryptionMenu::~EncryptionMenu() = default;

void EncryptionMenu::setPrompts(std::unique_ptr<EncryptionPrompts> prompts)
{
    // Every later encryptClick uses the new prompts; the previous ones are destroyed here.
    m_prompts = std::move(prompts);
}

bool EncryptionMenu::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_dealer && event->type() == QEvent::MouseButtonPress) {
        const auto* press = static_cast<QMouseEvent*>(event);
        // Only a right press with Ctrl held opens the menu, centred on the picture. Returning true
        // consumes that press; every other event goes on to the base filter.
        if (press->button() == Qt::RightButton && press->modifiers().testFlag(Qt::ControlModifier)) {
            m_menu->popup(m_dealer->mapToGlobal(m_dealer->rect().center()));
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

void EncryptionMenu::encryptClick(EncryptScheme scheme)
{
    QString typed;
    QString title;
    // Only these two schemes ask for an ID. The others go straight to the file prompt with an
    // empty title and an empty ID.
    if (scheme == EncryptScheme::SingleUser || scheme == EncryptScheme::Domain) {
        const bool user = scheme == EncryptScheme::SingleUser;
        title = encryptCommandCaption(scheme);
        const std::optional<QString> number = m_prompts->number(
            title, user ? QStringLiteral("Enter User ID as shown in Settings (4 digits):")
                        : QStringLiteral("Enter User Domain ID as shown in Settings D-(only the 4 digits):"));
        if (!number) {
            return;
        }
        typed = *number;
    }
    const QString path = m_prompts->textFile(title);
    // Cancelling the file dialog ends the command with no message.
    if (path.isEmpty()) {
        return;
    }
    const EncryptFileResult result = encryptDataFile(path, scheme, typed, m_session.cipherKeys());
    if (!result.ok) {
        // Nothing was written: the file is as it was.
        m_prompts->error(result.error);
    }
}

} // namespace kx
