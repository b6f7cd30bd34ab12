/*
 * Builds the main window's top tool bar and runs its quick-start buttons. The constructor adds the
 * logo button with one hidden version item per archive, and the auto-fit action. The window then
 * calls addQuickStarts and addLanguageBox, which append after anything added to the bar in the
 * meantime. Each quick-start click asks the values callback for the current state, hands the
 * command to the launcher, warns if the start fails and may request closing.
 */
#include "app/ui/maintoolbar.h"

#include "app/quickstartlauncher.h"
#include "app/ui/brand.h"
#include "app/ui/languagebox.h"

#include <QAction>
#include <QFileInfo>
#include <QMenu>
#include <QMessageBox>
#include <QToolButton>

namespace kx {

MainToolBar::MainToolBar(QWidget* parent)
    : QToolBar(QStringLiteral("Main"), parent),
      m_launcher(std::make_unique<QuickStartLauncher>(QuickStartLauncher::systemEnvironment()))
{
    setObjectName(QStringLiteral("ToolBarTop"));
    setMovable(false);
    setIconSize(QSize(24, 24));
    m_logoButton = new QToolButton(this);
    m_logoButton->setObjectName(QStringLiteral("ToolButtonLogo"));
    m_logoButton->setIcon(QIcon(brand::logo(48)));
    m_logoButton->setIconSize(QSize(28, 28));
    m_logoButton->setAutoRaise(true);
    // The versions of the local archives in use, one item each while the archive is there.
    auto* versions = new QMenu(m_logoButton);
    for (const char* name : {"MNUVersionPIC", "MNUVersionDAT", "MNUVersionCAT", "MNUVersionOPINST"}) {
        QAction* item = versions->addAction(QString());
        item->setObjectName(QLatin1String(name));
        // The items stay hidden and without captions here; they are found again later by these
        // object names.
        item->setVisible(false);
    }
    m_logoButton->setMenu(versions);
    // With MenuButtonPopup, only the button's arrow opens the versions menu, not a click on the
    // button itself.
    m_logoButton->setPopupMode(QToolButton::MenuButtonPopup);
    addWidget(m_logoButton);
    m_languageBox = new LanguageBox(this);
    // The box is created now so the window can reach it through languageBox(), but addLanguageBox
    // places it on the bar only later.
    m_languageBox->setSizeAdjustPolicy(QComboBox::AdjustToContents);

    QAction* autoFit = addAction(QStringLiteral("↔"));
    autoFit->setObjectName(QStringLiteral("ButtonAutoFitProductList"));
    autoFit->setToolTip(QStringLiteral("Auto-fit column widths"));
    connect(autoFit, &QAction::triggered, this, &MainToolBar::autoFitRequested);
}

MainToolBar::~MainToolBar() = default;

void MainToolBar::setSiteLogo(const QString& path)
{
    if (QFileInfo::exists(path)) {
        const QPixmap pixmap(path);
        if (!pixmap.isNull()) {
            m_logoButton->setIcon(QIcon(pixmap));
        }
    }
}

void MainToolBar::addQuickStarts(const std::vector<QuickStartEntry>& entries,
                                 std::function<QuickStartValues()> values)
{
    m_values = std::move(values);
    for (const QuickStartEntry& entry : entries) {
        auto* button = new QToolButton(this);
        // Object names carry the entry's number, e.g. SpeedButtonAdd3. The text holds the command,
        // but the icon-only style shows just the picture.
        button->setObjectName(QStringLiteral("SpeedButtonAdd%1").arg(entry.number));
        button->setIcon(QIcon(entry.picturePath));
        button->setToolTip(entry.description);
        button->setText(entry.command);
        button->setToolButtonStyle(Qt::ToolButtonIconOnly);
        // The entry is captured by value, so each button's lambda keeps its own copy after the
        // vector is gone.
        connect(button, &QToolButton::clicked, this, [this, entry] { speedButtonAddClick(entry); });
        addWidget(button);
    }
}

void MainToolBar::setWebLinkOpener(std::function<bool(const QString&)> open)
{
    // Replaces the launcher with one built from the system environment, default-constructed
    // start-process and URL parts, and open as the last argument.
    m_launcher = std::make_unique<QuickStartLauncher>(QuickStartLauncher::systemEnvironment(),
                                                      QuickStartLauncher::StartProcess(),
                                                      QuickStartLauncher::OpenUrl(), std::move(open));
}

void MainToolBar::addLanguageBox(const QStringList& languages, int current)
{
    addSeparator();
    // The expanding spacer pushes the language box to the right end of the bar.
    auto* spacer = new QWidget(this);
    spacer->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    addWidget(spacer);
    addWidget(m_languageBox);
    // Blocked so that filling the box and setting its index emit no currentIndexChanged.
    const QSignalBlocker blocker(m_languageBox);
    m_languageBox->addItems(languages);
    m_languageBox->setCurrentIndex(current);
}

void MainToolBar::speedButtonAddClick(const QuickStartEntry& entry)
{
    const QuickStartLauncher::Outcome outcome =
        m_launcher->launch(entry.command, m_values ? m_values() : QuickStartValues());
    if (!outcome.started) {
        QMessageBox::warning(window(), QStringLiteral("Kestrix"),
                             QStringLiteral("Could not start: ") + outcome.command);
    }
    // The entry asks to close after its start whether or not the start worked.
    if (entry.closeOnStart) {
        Q_EMIT closeRequested();
    }
}

} // namespace kx
