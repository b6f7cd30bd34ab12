/*
 * Computes the settings dialog's vertical layout from the heights of its groups, and decides
 * whether the basket-target group is offered.
 */
#include "output/settingslayout.h"

namespace kx {

namespace {
constexpr int kGap = 5;
constexpr int kBelowLastGroup = 230;
} // namespace

bool basketTargetOffered(bool internalMode, bool basketButtonShown)
{
    return internalMode && basketButtonShown;
}

// A group of height 0 still adds the 5-pixel gap. The dialog height is measured from the top of
// the last group, not from its size. An alignment top of 400 gives height 630, OK at 565 and the
// outdated box at 480.
SettingsLayout stackSettingsDialog(const SettingsGroupHeights& h)
{
    SettingsLayout l;
    l.matchCodeTop = h.offlineFilesTop + h.offlineFiles + kGap;
    l.productRangeTop = l.matchCodeTop + h.matchCode + kGap;
    l.languageTop = l.productRangeTop + h.productRange + kGap;
    l.shopLinkTop = l.languageTop + h.language + kGap;
    l.alignmentTop = l.shopLinkTop + h.shopLink + kGap;
    const int height = l.alignmentTop + kBelowLastGroup;
    l.height = height;
    l.okTop = height - 65;
    l.outdatedTop = height - 150;
    l.optionsLineTop = height - 130;
    l.photoWidthTop = l.optionsLineTop + h.historySpin + 2;
    l.buttonsWithTextTop = height - 110;
    l.trsCopyTop = height - 90;
    l.userDomainTop = height - 80;
    l.userIdTop = height - 65;
    l.windowsLanguageTop = height - 50;
    return l;
}

} // namespace kx
