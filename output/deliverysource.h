#pragma once

#include "services/deliverydate.h"
#include "services/serviceconfig.h"

namespace kx {

// What the delivery-date button needs of the program around it. Asked at every use, because the
// language and the settings may have changed since the last one. The program's session provides
// it (app/deliverysource.h).
class DeliverySource
{
public:
    virtual ~DeliverySource() = default;
    // The language's and the mode's part of the order simulation's context: the mode, the default
    // customer and sales organisation, the on-request, shipping-date and country texts and the
    // sales organisations. The window adds the customer-number box and the date format.
    virtual DeliveryContext languageContext() const = 0;
    virtual ServiceConfig serviceConfig() const = 0;
};

} // namespace kx
