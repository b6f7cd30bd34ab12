/*
 * Gives the delivery-date feature the current language's defaults and the sales-organisation
 * table, both read from the interface strings, plus the service settings.
 */
#include "app/deliverysource.h"

#include "app/session.h"
#include "services/servicelanguage.h"

namespace kx {

DeliveryContext SessionDeliverySource::languageContext() const
{
    const InterfaceStrings strings = m_session.catalogue().interfaceStrings();
    DeliveryContext context;
    context.internalMode = m_session.internalMode();
    // With no language block found, the customer, sales-org and text fields keep their defaults,
    // but the sales-org table below is still filled.
    if (const std::optional<ServiceLanguage> language =
            serviceLanguageFromProgramStrings(strings, m_session.languageIndex(), m_session.internalMode())) {
        context.defaultCustomer = language->defaultCustomer;
        context.defaultSalesOrg = language->salesOrg;
        context.onRequestText = language->onRequestText;
        context.shippingDateText = language->shippingDateText;
        context.countryName = language->countryName;
    }
    context.salesOrgs = salesOrgTableFromProgramStrings(strings);
    return context;
}

ServiceConfig SessionDeliverySource::serviceConfig() const
{
    return readServiceConfig(m_session.settings());
}

} // namespace kx
