#pragma once

namespace kx {

// Whether the settings dialog offers the basket target: only in internal mode and only while the
// add-to-basket button is shown. Otherwise the group takes no room at all.
bool basketTargetOffered(bool internalMode, bool basketButtonShown);

// The heights of the settings dialog's stacked groups; a group that is not offered has height 0.
struct SettingsGroupHeights
{
    int offlineFilesTop = 8;
    int offlineFiles = 0;
    int matchCode = 0;
    int productRange = 0;
    int language = 0;
    int shopLink = 0;
    int alignment = 0;
    // The height of the history spin box, under which the photo-width box sits.
    int historySpin = 0;
};

// Where everything goes, top coordinates in the dialog's client area.
struct SettingsLayout
{
    int matchCodeTop = 0;
    int productRangeTop = 0;
    int languageTop = 0;
    int shopLinkTop = 0;
    int alignmentTop = 0;
    int height = 0;
    int okTop = 0;
    int outdatedTop = 0;
    // The stay-on-top box, the history spin box and the browser list share one line.
    int optionsLineTop = 0;
    int photoWidthTop = 0;
    int buttonsWithTextTop = 0;
    int trsCopyTop = 0;
    int userDomainTop = 0;
    int userIdTop = 0;
    int windowsLanguageTop = 0;
};

// Stacks the groups 5 pixels apart below the offline-files group, in the order match code,
// product range, language, basket target, parts-list alignment; the dialog ends 230 pixels below
// the top of the last group, and the controls of the bottom strip hang from that height.
SettingsLayout stackSettingsDialog(const SettingsGroupHeights& heights);

} // namespace kx
