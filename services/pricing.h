#pragma once

#include "services/httptransport.h"

#include <QByteArray>
#include <QHash>
#include <QLocale>
#include <QSet>
#include <QString>
#include <functional>
#include <vector>

namespace kx {

struct PricingRequestItem
{
    QString material;
    QString iCode1;
    QString iCode2;
    int quantity = 0;
};

struct PricingResponseItem
{
    QString material;
    QString iCode1;
    QString iCode2;
    int quantity = 0;
    QString unit;
    double net = 0;
    QString currency;
    QString priceDate;
    QString messages;
};

struct PricingResponse
{
    std::vector<PricingResponseItem> items;
};

// A net-price request for one customer and sales organisation.
class PricingRequest
{
public:
    PricingRequest(const QString& customer, const QString& language, const QString& salesOrg);
    void addItem(const QString& material, const QString& iCode1, int quantity, const QString& iCode2);

    const QString& customer() const { return m_customer; }
    const QString& salesOrg() const { return m_salesOrg; }
    const std::vector<PricingRequestItem>& items() const { return m_items; }

    // The service address with customer and sales organisation appended (not URL-encoded).
    QString url(const QString& serviceUrl) const;
    QByteArray body() const;
    PricingResponse execute(HttpTransport& transport, const QString& serviceUrl, const QString& key,
                            const QString& userAgent) const;

private:
    QString m_customer;
    QString m_language;
    QString m_salesOrg;
    std::vector<PricingRequestItem> m_items;
};

// Reads a status-200 answer; throws PricingError with the answer text when it cannot.
PricingResponse parsePricingResponse(const QByteArray& answer);

// Who sees prices: internal users listed in PRICEUSERS (upper case) or working in Poland.
bool customerBoxAllowed(bool internalMode, const QString& windowsUser, const QSet<QString>& priceUsers,
                        const QString& country);

// Country code (upper case) to the sales organisation of the first language entry with that
// country in its shop locale.
class SalesOrgTable
{
public:
    // Adds one language entry; later entries for the same country do not replace earlier ones.
    void addLanguageEntry(const QString& shopLocale, const QString& salesOrg);
    QString salesOrgFor(const QString& country) const { return m_byCountry.value(country); }

private:
    QHash<QString, QString> m_byCountry;
};

struct CustomerChoice
{
    QString customer;
    QString salesOrg;
};

// The customer box holds either a bare customer number or a line "name … country number".
CustomerChoice resolveCustomerAndSalesOrg(const QString& customerBoxText, const QString& country,
                                          const SalesOrgTable& salesOrgs);

// Puts a blank between the currency code and the amount when the locale writes them together.
QString separateCurrency(const QString& formatted, const QString& currency);
// The net price as a currency amount of the locale with the service's currency code; empty for
// 0, which means "price on request".
QString formatNetPrice(double net, const QString& currency, const QLocale& locale);

} // namespace kx
