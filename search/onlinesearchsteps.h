#pragma once

#include <QString>
#include <optional>

namespace kx {

// What the search needs of the maker's services, as an interface and plain values: the engine
// sees nothing of transports, hosts or answer formats. The service clients fill these values and
// services/servicesearchsteps.h adapts them to the interface.

// The configured article an order identifier stands for (the order-identifier service's items XML).
struct ItemsXmlArticle
{
    QString matNo;
    QString orderCode1;
    QString orderCode2;
    QString stroke; // the HUB attribute
};

// The article a spare-parts product key stands for: its part number and the two search texts
// (a part number or an identification code) the search continues with.
struct ProductKeyArticle
{
    QString partNo;
    QString id1;
    QString id2;
};

// The steps of a search that ask the maker's services. Each one reports failure as "nothing":
// an empty answer, or "ERROR" for a code that could not be decoded.
class OnlineSearchSteps
{
public:
    virtual ~OnlineSearchSteps() = default;
    virtual std::optional<ItemsXmlArticle> resolveOrderId(const QString& orderId) = 0;
    // The decoding answer with its tagged values (read with tagText of search/searchtext.h), or a
    // text containing "ERROR".
    virtual QString decodeIdCode(const QString& line1, const QString& line2) = 0;
    virtual std::optional<ProductKeyArticle> resolveProductKey(const QString& productKey) = 0;
};

// No services at all: every online step finds nothing.
class OfflineSearchSteps final : public OnlineSearchSteps
{
public:
    std::optional<ItemsXmlArticle> resolveOrderId(const QString&) override { return std::nullopt; }
    QString decodeIdCode(const QString&, const QString&) override { return QStringLiteral("ERROR"); }
    std::optional<ProductKeyArticle> resolveProductKey(const QString&) override { return std::nullopt; }
};

} // namespace kx
