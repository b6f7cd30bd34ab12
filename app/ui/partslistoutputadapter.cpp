/*
 * Gives the exports and the quick add their services from the main window, the session and the
 * service clients. The constructor builds two owned helpers. One is a MailOrWord that opens
 * written files through the window's link opener. The other is the gateway quick-add services,
 * whose offline test reads the BtnOffline button on each call. The remaining methods forward to
 * the window or the session.
 */
#include "app/ui/partslistoutputadapter.h"

#include "app/copycontext.h"
#include "app/serviceclients.h"
#include "app/session.h"
#include "app/ui/mainwindow.h"
#include "base/stringnumbers.h"
#include "output/ui/detailpanel.h"
#include "output/ui/linklabel.h"

#include <QToolButton>

namespace kx {

MainWindowPartsListOutput::MainWindowPartsListOutput(MainWindow& window, Session& session,
                                                     ServiceClients& services)
    : m_window(window), m_session(session), m_services(services),
      m_mailOrWord([&window](const QUrl& file, QString* reason) {
          // Through the window's opener, which tests record.
          const bool opened = window.linkOpener()->openWithDesktop(file.toLocalFile());
          // The reason is written only on failure, and only when a pointer is given.
          if (!opened && reason) {
              *reason = QStringLiteral("No program opens ") + file.toLocalFile();
          }
          return opened;
      })
{
    ServiceConfig config = services.config();
    // The lambda holds the window by reference, so the window must outlive these services.
    m_quickAddServices = std::make_unique<GatewayQuickAddServices>(config, services.transport(), [&window] {
        const auto* offline = window.findChild<QToolButton*>(QStringLiteral("BtnOffline"));
        return offline && offline->isChecked();
    });
}

MainWindowPartsListOutput::~MainWindowPartsListOutput() = default;

std::unique_ptr<ExportSource> MainWindowPartsListOutput::exportSource()
{
    Session& session = m_session;
    HttpTransport& transport = m_services.transport();
    // The source's lambda holds the session and the transport by reference, so the source must not
    // outlive them.
    return std::make_unique<SessionExportSource>(session, [&session, &transport](const QString& partNo) {
        return quickDataFor(session, partNo, transport);
    });
}

ClipboardService& MainWindowPartsListOutput::clipboard()
{
    return *m_window.clipboardService();
}

bool MainWindowPartsListOutput::openFile(const QString& path)
{
    return m_window.linkOpener()->openWithDesktop(path);
}

QString MainWindowPartsListOutput::sendToMailOrWord(const QString& subject, const QByteArray& html,
                                                    bool toWord)
{
    return m_mailOrWord.send(subject, html, toWord);
}

QuickAddServices& MainWindowPartsListOutput::quickAddServices()
{
    return *m_quickAddServices;
}

QuickAddContext MainWindowPartsListOutput::quickAddContext()
{
    QString delivery;
    if (const auto* button =
            m_window.detailPanel()->findChild<QToolButton*>(QStringLiteral("BtnDeliveryDate"))) {
        // Without the delivery button, the context gets an empty text.
        delivery = button->text();
    }
    return quickAddContextFor(m_session, delivery);
}

QString MainWindowPartsListOutput::copyAllText() const
{
    const QString text = m_session.programString(strings::Copy);
    // An empty program string falls back to "Copy".
    return text.isEmpty() ? QStringLiteral("Copy") : text;
}

} // namespace kx
