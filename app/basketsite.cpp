/*
 * Derives the basket document's site values and the cart target from the current session.
 * basketSiteFor reads translated headers with built-in English fallbacks, the shop roots,
 * language, campaign and user. It asks basketModeFor whether the online shop is checked.
 * cpqServiceRootFor turns the host from the settings, or an override, into the service root.
 */
#include "app/basketsite.h"

#include "app/session.h"
#include "base/settings.h"
#include "base/settingsstore.h"
#include "base/stringnumbers.h"
#include "services/cpqcart.h"

namespace kx {

namespace {
// An empty translation yields the literal fallback; any non-empty text wins.
QString orDefault(const QString& text, const char* fallback)
{
    return text.isEmpty() ? QString::fromUtf8(fallback) : text;
}
} // namespace

BasketSite basketSiteFor(Session& session)
{
    const auto s = [&session](int n) {
        return session.programString(n);
    };
    BasketSite site;
    site.basketWord = orDefault(s(strings::BasketWord), "Add to Online Basket");
    site.quantityWord = orDefault(s(strings::Quantity), "Quantity");
    site.partNoHeader = orDefault(s(strings::PartNo), "Part no.");
    site.typeHeader = orDefault(s(strings::Type), "Type");
    site.designationHeader = orDefault(s(strings::Designation), "Designation");
    site.globalWebRoot = session.globalWebRoot();
    // "ols" is appended directly, so a shop base of ".../shop/" gives ".../shop/ols".
    site.addToBasketRoot = session.languageValues().shopBaseUrl + QStringLiteral("ols");
    site.chinaShopRoot = session.settings().read(settings::ShopBaseUrlChina);
    site.languageEntry = session.languageIndex();
    site.onlineShopChecked = basketModeFor(session) == BasketMode::OnlineShop;
    site.campaignCode = session.campaign().code;
    site.userName = session.userName().toUpper();
    return site;
}

BasketMode basketModeFor(Session& session)
{
    // Both conditions must hold: outside internal mode the UseCpq setting is ignored and the
    // online shop is chosen.
    return session.internalMode() && session.settings().read(settings::UseCpq) ? BasketMode::Cpq
                                                                               : BasketMode::OnlineShop;
}

QString cpqServiceRootFor(Session& session, const QString& hostOverride)
{
    const QString host =
        hostOverride.isEmpty() ? session.settings().read(settings::CpqServiceHost) : hostOverride;
    return cpqServiceRoot(host);
}

} // namespace kx
