/*
 * Connects the detail panel's configure and check buttons and a toolbar offline switch to
 * ConfigurationCommands, and acts as the ConfigurationHost those commands call back into. The host
 * methods read and write the main window's search bar fields, product list and detail panel, and
 * send searches through its search controller. Button clicks go through run, which turns a thrown
 * std::exception into an error box. The offline choice is saved to the session settings only while
 * its toolbar action is visible, and offline() is true only then. A configuration status belongs
 * to the part number shown when it was set, so articleShown resets it once a different article
 * appears.
 */
#include "app/ui/configurationcontroller.h"

#include "app/serviceclients.h"
#include "app/session.h"
#include "app/ui/mainwindow.h"
#include "base/settings.h"
#include "base/settingsstore.h"
#include "base/stringnumbers.h"
#include "base/ui/icons.h"
#include "output/ui/detailpanel.h"
#include "search/datafolderextensions.h"
#include "search/productlist.h"
#include "search/ui/productlistview.h"
#include "search/ui/searchbar.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QToolBar>
#include <QToolButton>

namespace kx {

// m_components is declared before m_commands, so it is already built from the exe folder when the
// commands receive a reference to it.
ConfigurationController::ConfigurationController(MainWindow& window, Session& session,
                                                 ServiceClients& services, QToolBar* toolBar)
    : QObject(&window), m_window(window), m_session(session), m_components(session.folders().exeFolder)
{
    // The commands see the window only through the host interface.
    m_commands.reset(new ConfigurationCommands(*this, services.transport(), services.config(), m_components));
    // Both buttons are looked up by object name and may be null; the status and caption code
    // checks for that.
    m_configure = window.detailPanel()->findChild<QToolButton*>(QStringLiteral("BtnConfigure"));
    m_check = window.detailPanel()->findChild<QToolButton*>(QStringLiteral("BtnCheckConfiguration"));
    connect(m_configure, &QToolButton::clicked, this,
            [this] { run([this] { m_commands->btnConfigureClick(); }); });
    connect(m_check, &QToolButton::clicked, this,
            [this] { run([this] { m_commands->btnCheckConfigurationClick(); }); });

    m_offline = new QToolButton(toolBar);
    m_offline->setObjectName(QStringLiteral("BtnOffline"));
    m_offline->setCheckable(true);
    m_offline->setToolButtonStyle(Qt::ToolButtonTextOnly);
    m_offlineAction = toolBar->addWidget(m_offline);
    // Hidden until applyOfflineAvailability finds the offline configurator installed.
    m_offlineAction->setVisible(false);
    connect(m_offline, &QToolButton::clicked, this, &ConfigurationController::btnOfflineClick);
    // If configurationStatusLook gives a look for state 0, this sets the initial button look and
    // records the part number shown now.
    showConfigurationStatus(0);
}

ConfigurationController::~ConfigurationController() = default;

void ConfigurationController::setWebConfigurator(WebConfiguratorView* view)
{
    m_commands->setWebConfigurator(view);
}

void ConfigurationController::applyOfflineAvailability()
{
    const bool installed = m_components.configuratorInstalled();
    m_offlineAction->setVisible(installed);
    // The stored choice counts only when the configurator is installed; otherwise the switch
    // starts unchecked.
    m_offline->setChecked(installed && m_session.settings().read(settings::UseOfflineConfigurator));
    // Called directly so the caption and colour match the state, and the choice is written back
    // while the switch is visible.
    btnOfflineClick();
}

void ConfigurationController::btnOfflineClick()
{
    const bool down = m_offline->isChecked();
    // Checked means offline: a cross with "Offline" in red. Unchecked shows a tick with "Online"
    // in green.
    m_offline->setText(down ? QStringLiteral("\u2716Offline") : QStringLiteral("\u2714Online"));
    QPalette palette = m_offline->palette();
    palette.setColor(QPalette::ButtonText, down ? QColor(0xD0, 0x00, 0x19) : QColor(0x00, 0x96, 0x3C));
    m_offline->setPalette(palette);
    // While the switch is hidden, the saved choice is left as it is.
    if (m_offlineAction->isVisible())
        m_session.settings().write(settings::UseOfflineConfigurator, down);
}

bool ConfigurationController::offline() const
{
    // A hidden switch means online, even if it is still checked.
    return m_offlineAction->isVisible() && m_offline->isChecked();
}

QString ConfigurationController::queryOfflineMis(const QString& requestXml)
{
    m_components.initOfflineMis();
    return m_components.queryOfflineMis(requestXml);
}

void ConfigurationController::releaseOfflineComponents()
{
    m_components.releaseOfflineComponents();
}

void ConfigurationController::articleShown()
{
    const QString partNo = shownPartNo();
    // Refreshing the same article keeps its status; any other part number falls back to state 0.
    if (partNo != m_statusPartNo)
        showConfigurationStatus(0);
    if (m_configure && !m_configure->isHidden())
        updateConfigureCaption();
}

void ConfigurationController::run(const std::function<void()>& command)
{
    try {
        // Only exceptions derived from std::exception are caught; anything else propagates out of
        // the slot.
        command();
    } catch (const std::exception& e) {
        QMessageBox::critical(&m_window, QStringLiteral("Kestrix"), QString::fromUtf8(e.what()));
    }
}

const ProductNodeData* ConfigurationController::focusedRow() const
{
    const ProductRow* row = m_window.productList()->currentRow();
    // Null when the product list has no current row.
    return row ? &row->data : nullptr;
}

QString ConfigurationController::editId1() const
{
    return m_window.searchBar()->editId1()->text();
}

QString ConfigurationController::editId2() const
{
    return m_window.searchBar()->editId2()->text();
}

bool ConfigurationController::editId2Visible() const
{
    return m_window.searchBar()->secondLineVisible();
}

QString ConfigurationController::lengthText() const
{
    return m_window.searchBar()->editX()->text();
}

void ConfigurationController::setEditIds(const QString& id1, const QString& id2)
{
    m_window.searchBar()->editId1()->setText(id1);
    m_window.searchBar()->editId2()->setText(id2);
}

QString ConfigurationController::shownPartNo() const
{
    return m_window.detailPanel()->shownPartNo();
}

QString ConfigurationController::shownTypeCode() const
{
    const auto* label = m_window.detailPanel()->findChild<QLabel*>(QStringLiteral("LabelTypeCode"));
    return label ? label->text() : QString();
}

bool ConfigurationController::selectProductByQuery(const QString& query, bool keepFilters)
{
    // keepFilters is ignored and both flags are always passed as true. An empty query returns
    // false without searching.
    Q_UNUSED(keepFilters)
    // The codes in the search fields are the ones being configured: the selection leaves them.
    return !query.isEmpty() && m_window.searchController()->selectProductByQuery(query, true, true);
}

bool ConfigurationController::orderingCodeSearch(const QString& text)
{
    return m_window.searchController()->identificationCodeSearch(text);
}

void ConfigurationController::showArticleDetails()
{
    m_window.showArticleDetails();
}

void ConfigurationController::showConfigurationStatus(int state)
{
    const std::optional<ConfigurationStatusLook> look = configurationStatusLook(state);
    // For a state with no look, nothing changes, not even m_statusPartNo.
    if (!look)
        return;
    m_statusPartNo = shownPartNo();
    for (QToolButton* button : {m_configure, m_check}) {
        if (!button)
            continue;
        QPalette palette = button->palette();
        palette.setColor(QPalette::ButtonText, QColor::fromRgb(look->fontColour));
        button->setPalette(palette);
        // The state is also stored on each button as a dynamic property.
        button->setProperty("configurationStatus", state);
    }
    if (m_check) {
        // The look's image index is cast to images::Menu to pick the icon.
        m_check->setIcon(icons::of(images::Menu(look->imageIndex)));
        m_check->setProperty("imageIndex", look->imageIndex);
    }
}

void ConfigurationController::updateConfigureCaption()
{
    if (!m_configure)
        return;
    const QString prefix = u' ' + m_session.programString(strings::Configure);
    const QString caption = configureCaption(prefix, editId1(), editId2Visible(), editId2(), shownTypeCode());
    m_configure->setText(caption);
    // The width is the caption's advance plus one extra 'W' plus 40 pixels. For example, a 100 px
    // caption with a 12 px 'W' gives 152.
    m_configure->setFixedWidth(m_configure->fontMetrics().horizontalAdvance(caption + u'W') + 40);
}

void ConfigurationController::showOrderIdOnAppquay(const QString& orderId)
{
    m_window.detailPanel()->setAppStoreButton(orderId, images::OrderIdentifier);
}

bool ConfigurationController::selectSearchKeyWithCode(const QString& code1)
{
    // Returns false only when the search key panel is hidden or there are no data folder
    // extensions. If no key's id1 matches, the result is true without selecting anything.
    if (!m_window.searchController()->searchKeyPanelVisible() || !m_session.dataFolderExtensions())
        return false;
    // The first key whose id1 equals code1 decides the result, through a product selection by its
    // part number.
    for (const AddSearchKey& key : m_session.dataFolderExtensions()->additionalSearchKeys().keys()) {
        if (key.id1 == code1)
            return m_window.searchController()->selectProductByQuery(key.partNo, true, true);
    }
    return true;
}

void ConfigurationController::showInformation(const QString& title, const QString& text)
{
    QMessageBox::information(&m_window, title, text);
}

void ConfigurationController::showWarning(const QString& title, const QString& text)
{
    QMessageBox::warning(&m_window, title, text);
}

QString ConfigurationController::columnHeader(int column) const
{
    return m_window.productList()->model()->headerData(column, Qt::Horizontal).toString();
}

ConfigurationLanguage ConfigurationController::language() const
{
    const LanguageValues& values = m_session.languageValues();
    // Positional aggregate initialisation, so this order must follow the field order of
    // ConfigurationLanguage.
    return {values.shopBaseUrl, values.shopLocale, values.shopCountryPath, values.defaultSalesOrg};
}

} // namespace kx
