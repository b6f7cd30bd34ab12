#pragma once

#include "services/httptransport.h"
#include "services/pricing.h"
#include "services/serviceconfig.h"

#include <QByteArray>
#include <QDate>
#include <QLocale>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

namespace kx {

struct DeliveryDateRequestItem
{
    QString material;
    QString identCode1;
    QString identCode2;
    int xLength = 0;
    double quantity = 0;
};

struct DeliveryDateResponseItem
{
    QString material;
    QString identCode1;
    QString identCode2;
    int xLength = 0;
    double reqQty = 0;
    QString sapDlvDate; // YYYY-MM-DD
    QString sapDlvPlant;
    QString sapMessage;
    int sapRetCode = 0; // 0: a date was determined
};

struct DeliveryDateResponseMsg
{
    QString messageId;
    int messageNumber = 0;
    QString messageText;
    QString messageType;
    QString sapSystem;
};

struct DeliveryDateResponse
{
    std::vector<DeliveryDateResponseItem> items;
    std::vector<DeliveryDateResponseMsg> messages;
};

// An order simulation for one customer: when could these quantities ship?
class DeliveryDateRequest
{
public:
    DeliveryDateRequest(const QString& customer, const QString& language, const QString& salesOrg);
    void addItem(const QString& material, const QString& identCode1, double quantity, int xLength,
                 const QString& identCode2);

    const std::vector<DeliveryDateRequestItem>& items() const { return m_items; }
    QByteArray body() const;
    DeliveryDateResponse execute(HttpTransport& transport, const QString& url, const QString& key,
                                 const QString& userAgent) const;

private:
    QString m_customer;
    QString m_language;
    QString m_salesOrg;
    std::vector<DeliveryDateRequestItem> m_items;
};

// Reads a status-200 answer; throws DeliveryDateError with the answer text when it cannot.
DeliveryDateResponse parseDeliveryDateResponse(const QByteArray& answer);

// What the delivery-date and price flows need to know about the user and the window, taken at
// the moment of the call. The window fills it; tests build it by hand.
struct DeliveryContext
{
    bool internalMode = false;
    bool customerBoxVisible = false; // CBCustNo
    QString customerBoxText;
    QString country; // EditCountry
    QString defaultCustomer;
    QString defaultSalesOrg;
    QString onRequestText;    // program string 116
    QString shippingDateText; // program string 117
    QString countryName;      // program string 202
    SalesOrgTable salesOrgs;
    // The user's short date format.
    std::function<QString(const QDate&)> formatDate;
    // Number and currency format of the price.
    QLocale priceLocale = QLocale::system();
};

// The price text for one article: the formatted net price, or the on-request text for 0; empty
// without a part number.
QString fetchNetPrice(HttpTransport& transport, const ServiceConfig& config, const DeliveryContext& context,
                      const QString& partNo, const QString& code1, const QString& code2,
                      const QString& quantityText);

// The delivery-date caption: the date in the user's format, a blank and the price (when the user
// may see prices and it is not suppressed); the on-request text when no date was found. Sends
// nothing when there is no customer to ask for.
QString queryDeliveryDateText(HttpTransport& transport, const ServiceConfig& config,
                              const DeliveryContext& context, const QString& quantityText,
                              const QString& partNo, bool suppressPrice, const QString& lengthText,
                              const QString& code2, const QString& code1);

// The delivery-date button's view of the focused product-list row.
struct DeliveryButtonInput
{
    bool hasFocusedRow = false;
    bool isHeading = false;
    QString kindCode;
    QString partNo;
    QString typeCode;
    QString editId1;
    QString editId2;
    QString editX;
    QString quantityText; // EditNo
};

// The new caption of the delivery-date button, or nothing for no row or a heading row.
// fillLengthTemplate puts the length into a cut-to-length type code.
std::optional<QString>
deliveryButtonCaption(HttpTransport& transport, const ServiceConfig& config, const DeliveryContext& context,
                      const DeliveryButtonInput& input,
                      const std::function<QString(const QString&, const QString&)>& fillLengthTemplate);

// The caption shown before a date was asked for.
QString deliveryIdleCaption(const DeliveryContext& context);

// Colours of the button caption: after an answer, and idle.
inline constexpr unsigned kDeliveryAnswerColour = 0x0091DC;
inline constexpr unsigned kDeliveryIdleColour = 0x373737;

} // namespace kx
