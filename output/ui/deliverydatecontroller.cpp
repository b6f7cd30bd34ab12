/*
 * Drives the delivery-date button. A click reads the focused row through the supplied sources and
 * asks the delivery service for a caption over a transport, and a returned caption shows in bold
 * in the answer colour. Without a click, the button and the two same-named menu actions show the
 * idle caption built from the same language context. Service failures go to the error callback or
 * to a warning box.
 */
#include "output/ui/deliverydatecontroller.h"

#include "services/serviceconfig.h"
#include "services/serviceerrors.h"

#include <QAction>
#include <QApplication>
#include <QLocale>
#include <QMessageBox>
#include <QToolButton>

namespace kx {

namespace {
// Pixels added to the caption's text width, so the button's minimum width leaves room beyond the
// text.
constexpr int kCaptionPadding = 100;
} // namespace

DeliveryDateController::DeliveryDateController(std::unique_ptr<DeliverySource> source, QToolButton* button,
                                               Sources sources, QObject* parent)
    : QObject(parent), m_source(std::move(source)), m_button(button), m_sources(std::move(sources))
{
    connect(m_button, &QToolButton::clicked, this, &DeliveryDateController::btnDeliveryDateClick);
}

// Starts from the source's language context and overlays the customer box and the country only
// when those callbacks are set. Dates are formatted in the current locale's short format.
DeliveryContext DeliveryDateController::context() const
{
    DeliveryContext context = m_source->languageContext();
    if (m_sources.customerBox) {
        const auto [visible, text] = m_sources.customerBox();
        context.customerBoxVisible = visible;
        context.customerBoxText = text;
    }
    if (m_sources.country) {
        context.country = m_sources.country();
    }
    context.formatDate = [](const QDate& date) { return QLocale().toString(date, QLocale::ShortFormat); };
    return context;
}

void DeliveryDateController::setCaption(const QString& caption, bool answer)
{
    m_button->setText(caption);
    QFont font = m_button->font();
    font.setBold(answer);
    m_button->setFont(font);
    const QColor colour = QColor::fromRgb(answer ? kDeliveryAnswerColour : kDeliveryIdleColour);
    m_button->setStyleSheet(QStringLiteral("color: %1;").arg(colour.name()));
    // Uses the bold or plain font just set, so a long answer caption never gets clipped.
    m_button->setMinimumWidth(QFontMetrics(font).horizontalAdvance(caption) + kCaptionPadding);
}

void DeliveryDateController::showIdleCaption()
{
    const QString caption = deliveryIdleCaption(context());
    setCaption(caption, false);
    // The Return and clipboard action menus name the command as the button does.
    for (const char* name : {"RET_ShippingDate", "AT_ShippingDate"}) {
        // An action that is not found under either name is skipped.
        if (auto* item = m_button->window()->findChild<QAction*>(QLatin1String(name))) {
            item->setText(caption);
        }
    }
}

void DeliveryDateController::btnDeliveryDateClick()
{
    // Without an input source, or without a focused row, or on a heading row, a click does
    // nothing.
    if (!m_sources.input) {
        return;
    }
    const DeliveryButtonInput input = m_sources.input();
    if (!input.hasFocusedRow || input.isHeading) {
        return;
    }
    ServiceConfig config = m_source->serviceConfig();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        std::unique_ptr<HttpTransport> network;
        // A transport set for tests takes precedence. Otherwise a network transport is built per
        // click with the configured timeout and lives only for this call.
        HttpTransport* transport = m_transport;
        if (!transport) {
            network = std::make_unique<NetworkTransport>(config.timeoutMs);
            transport = network.get();
        }
        const auto fill = [this](const QString& typeCode, const QString& length) {
            // Without a fillLength callback the type code is passed on unchanged.
            return m_sources.fillLength ? m_sources.fillLength(typeCode, length) : typeCode;
        };
        const std::optional<QString> caption = deliveryButtonCaption(*transport, config, context(), input, fill);
        QApplication::restoreOverrideCursor();
        // No caption means the button keeps whatever it showed before.
        if (caption) {
            setCaption(*caption, true);
        }
    } catch (const ServiceError& e) {
        // The wait cursor is restored on this path too, before any message box opens.
        QApplication::restoreOverrideCursor();
        if (m_sources.showError) {
            m_sources.showError(e.message());
        } else {
            QMessageBox::warning(m_button->window(), QStringLiteral("Kestrix"), e.message());
        }
    }
}

} // namespace kx
