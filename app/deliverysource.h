#pragma once

#include "output/deliverysource.h"

namespace kx {

class Session;

// The delivery-date button's view of the program's session: the current language's block of the
// interface strings, the internal mode and the service settings of the settings store.
class SessionDeliverySource final : public DeliverySource
{
public:
    explicit SessionDeliverySource(Session& session) : m_session(session) {}

    DeliveryContext languageContext() const override;
    ServiceConfig serviceConfig() const override;

private:
    Session& m_session;
};

} // namespace kx
