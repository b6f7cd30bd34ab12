/*
 * Answers the parts-list checks' questions from the main window and the session: local photos, the
 * offline configurator, web-service access, delivery dates, links, the clipboard and the 3-D
 * comparison. Widgets are found by object name, with fixed fallbacks when they are absent. The
 * configuration and tools controllers may be null. As a QObject child of the window, the adapter
 * is deleted with the window.
 */
#include "app/ui/partslistchecksadapter.h"

#include "app/deliverysource.h"
#include "app/detailsession.h"
#include "app/serviceclients.h"
#include "app/session.h"
#include "app/ui/configurationcontroller.h"
#include "app/ui/mainwindow.h"
#include "app/ui/toolscontroller.h"
#include "catalogue/catalogue.h"
#include "catalogue/localarchives.h"
#include "integration/offlinecallxml.h"
#include "output/links.h"
#include "output/ui/copycontroller.h"
#include "output/ui/deliverydatecontroller.h"
#include "output/ui/detailpanel.h"
#include "output/ui/linklabel.h"

#include <QLineEdit>
#include <QSlider>
#include <QToolButton>

namespace kx {

MainWindowPartsListChecks::MainWindowPartsListChecks(MainWindow& window, Session& session,
                                                     ServiceClients& services)
    : QObject(&window), m_window(window), m_session(session), m_services(services)
{}

QPixmap MainWindowPartsListChecks::articlePicture(const QString& partNo)
{
    QPixmap pixmap;
    if (const std::optional<QByteArray> bytes =
            m_session.archives().localPicture(partNo, PictureKind::Photo)) {
        // The pixmap stays null when no local photo exists or the bytes do not decode as JPEG.
        pixmap.loadFromData(*bytes, "JPG");
    }
    return pixmap;
}

bool MainWindowPartsListChecks::offline() const
{
    // A window without a configuration controller counts as online.
    return m_window.configuration() && m_window.configuration()->offline();
}

EntryCheckAnswer MainWindowPartsListChecks::offlineCheck(const QString& partNo, const QString& id1,
                                                         const QString& id2)
{
    // The configuration controller is dereferenced without a check, so callers must call this only
    // while offline() is true.
    OfflineComponents& components = m_window.configuration()->components();
    const QString callXml =
        buildOfflineCallXml({}, partNo, id2, id1, DetailSessionSource(m_session).linkContext().countryPath());
    // The offline configurator is initialised anew before each check.
    components.initOfflineConfigurator();
    EntryCheckAnswer answer;
    answer.consistent = components.checkOfflineConfiguration(callXml, answer.itemsXml, false, false, false);
    return answer;
}

HttpTransport& MainWindowPartsListChecks::transport()
{
    return m_services.transport();
}

ServiceConfig MainWindowPartsListChecks::serviceConfig() const
{
    return m_services.config();
}

DeliveryContext MainWindowPartsListChecks::deliveryContext() const
{
    // The window's delivery-date controller supplies the context when one exists; otherwise the
    // session's language context is used, with dates in the locale's short format.
    if (const auto* controller = m_window.findChild<DeliveryDateController*>()) {
        return controller->context();
    }
    DeliveryContext context = SessionDeliverySource(m_session).languageContext();
    context.formatDate = [](const QDate& date) {
        return QLocale().toString(date, QLocale::ShortFormat);
    };
    return context;
}

bool MainWindowPartsListChecks::countryFieldVisible() const
{
    const auto* country = m_window.findChild<QLineEdit*>(QStringLiteral("EditCountry"));
    // isVisible is true only when the field and all its ancestors are shown.
    return country && country->isVisible();
}

int MainWindowPartsListChecks::zoomPosition() const
{
    const auto* zoom = m_window.findChild<QSlider*>(QStringLiteral("TrackBarZoom"));
    // A missing slider reports position 10.
    return zoom ? zoom->value() : 10;
}

LinkContext MainWindowPartsListChecks::linkContext() const
{
    return DetailSessionSource(m_session).linkContext();
}

bool MainWindowPartsListChecks::inSparePartsList(const QString& partNo) const
{
    // This is an exact match against the PARTNOIDCODETOOL catalogue list.
    return m_session.catalogue().list(QStringLiteral("PARTNOIDCODETOOL")).contains(partNo);
}

QString MainWindowPartsListChecks::schemixToolCaption() const
{
    const auto* button = m_window.detailPanel()->findChild<QToolButton*>(QStringLiteral("ButtonAdd2Schemix"));
    // Without the button, the caption falls back to a fixed text.
    return button ? button->text() : QStringLiteral("Schemix");
}

void MainWindowPartsListChecks::openLink(const QString& url)
{
    m_window.linkOpener()->open(url);
}

void MainWindowPartsListChecks::copyText(const QString& text)
{
    m_window.copyController()->copyText(text, false);
}

void MainWindowPartsListChecks::sendLink(const QString& caption, const QString& url, int target)
{
    m_window.copyController()->sendLink(caption, url, false, target);
}

bool MainWindowPartsListChecks::cadCompareAvailable() const
{
    // With no tools controller, the comparison reports unavailable and the two run methods below
    // do nothing.
    return m_window.tools() && m_window.tools()->cad().compareAvailable;
}

void MainWindowPartsListChecks::runCadCompare(const QString& first, const QString& second)
{
    if (m_window.tools()) {
        m_window.tools()->runCadCompare(first, second);
    }
}

void MainWindowPartsListChecks::showConfigurableCompareNotice()
{
    if (m_window.tools()) {
        m_window.tools()->showConfigurableCompareNotice();
    }
}

} // namespace kx
