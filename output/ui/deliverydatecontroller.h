#pragma once

#include "output/deliverysource.h"
#include "services/deliverydate.h"

#include <QObject>
#include <functional>
#include <memory>

class QToolButton;

namespace kx {

// The delivery-date button of the detail panel: asks the order simulation for the focused
// article's shipping date (and, for entitled users, the price) and shows it as the caption.
class DeliveryDateController : public QObject
{
    Q_OBJECT
public:
    struct Sources
    {
        std::function<DeliveryButtonInput()> input;
        // Customer-number box: visible, and its text.
        std::function<std::pair<bool, QString>()> customerBox;
        // Puts the length into a cut-to-length type code.
        std::function<QString(const QString& typeCode, const QString& length)> fillLength;
        // Shows a service failure; a warning box when not set.
        std::function<void(const QString& message)> showError;
    };

    DeliveryDateController(std::unique_ptr<DeliverySource> source, QToolButton* button, Sources sources,
                           QObject* parent = nullptr);

    // BtnDeliveryDateClick
    void btnDeliveryDateClick();
    // ShowDeliveryDateIdleCaption
    void showIdleCaption();

    DeliveryContext context() const;
    // For tests: the transport to use instead of the network.
    void setTransport(HttpTransport* transport) { m_transport = transport; }

private:
    void setCaption(const QString& caption, bool answer);

    std::unique_ptr<DeliverySource> m_source;
    QToolButton* m_button;
    Sources m_sources;
    HttpTransport* m_transport = nullptr;
};

} // namespace kx
