/*
 * Builds the Options dialog with absolute geometry: six group boxes stacked from top to bottom,
 * then loose controls below them. layOut takes their tops from stackSettingsDialog and fixed group
 * heights. The constructor gives every widget a design-time English caption; retranslate replaces
 * each with the language's numbered string, keeping the design text wherever that string is empty.
 * loadOptions and saveOptions move values between the widgets and a SettingsStore, while range,
 * outdated products and override language have their own accessors. layOut must run again whenever
 * internal mode, the basket button or the layout direction changes, because it decides which
 * controls show, sizes the dialog and mirrors positions for right to left.
 */
#include "output/ui/settingsdialog.h"

#include "base/images.h"
#include "base/settings.h"
#include "base/settingsstore.h"
#include "base/textrules.h"
#include "base/ui/icons.h"
#include "catalogue/builddata.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QSpinBox>

namespace kx {

namespace {

constexpr int kWidth = 620;
constexpr int kGroupLeft = 8;
// 620 - 2 * 8 = 604 pixels, the width of every group box.
constexpr int kGroupWidth = kWidth - 2 * kGroupLeft;
constexpr int kLineHeight = 22;

// The fixed heights of the stacked groups.
constexpr int kOfflineFilesHeight = 104;
constexpr int kMatchCodeHeight = 74;
constexpr int kProductRangeHeight = 98;
constexpr int kLanguageHeight = 54;
constexpr int kShopLinkHeight = 48;
constexpr int kAlignmentHeight = 74;

// One product-range radio button: its range, object name, caption and tool-tip hint.
struct RangeButton
{
    ProductRange range;
    const char* name;
    const char* caption;
    const char* hint;
};
// The countries of each region as hint; World lists every country of the catalogue.
const RangeButton kRangeButtons[] = {
    {ProductRange::World, "WW", "World [12345]",
     "AE-AR-AT-AU-BE-BG-BH-BR-BY-CA-CH-CL-CN-CO-CZ-DE-DJ-DK-EE-ES-ET-FI-FR-GB-GR-HK-HR-HU-ID-IE-IL-IN-IR-IT-"
     "JO-"
     "JP-KR-KZ-LT-LV-MX-MY-NG-NL-NO-NZ-PE-PH-PL-PT-RO-RS-RU-SE-SG-SI-SK-TH-TR-TW-UA-US-VN-ZA"},
    {ProductRange::DACH, "PR_DACH", "DACH", "AT-CH-DE"},
    {ProductRange::EMEA, "PR_EMEA", "EMEA",
     "FR-AE-BE-BG-BY-CZ-DK-EE-ES-ET-FI-GB-GR-HR-HU-IE-IL-IR-IT-KZ-LT-LV-NG-NL-NO-PL-PT-RO-RS-RU-SE-SI-SK-TR-"
     "UA-ZA"},
    {ProductRange::GCN, "PR_GCN", "GCN", "CN-HK-TW"},
    {ProductRange::IN, "PR_IN", "IN", "India"},
    {ProductRange::NAM, "PR_NAM", "NAM", "CA-MX-US"},
    {ProductRange::NAS, "PR_NAS", "NAS", "JP-KR"},
    {ProductRange::SAM, "PR_SAM", "SAM", "AR-BR-CL-CO-PE"},
    {ProductRange::SEA, "PR_SEA", "SEA", "AU-ID-MY-NZ-PH-SG-TH-VN"},
    {ProductRange::Limited, "RBLimited", "Limited", ""},
};

// One placement radio button: the stored bool key it maps to, its string number for retranslate,
// its icon and its design caption.
struct PlacementButton
{
    const char* name;
    const settings::Bool* setting;
    int string;
    images::Placement image;
    const char* caption;
};
// In the order of their strings; the order in which a stored choice is looked for is the
// parts-list window's (integrated first).
const PlacementButton kPlacementButtons[] = {
    {"PL_TOP", &settings::PlTop, 187, images::PlacementTop, "Top"},
    {"PL_LEFT", &settings::PlLeft, 188, images::PlacementLeft, "Left"},
    {"PL_RIGHT", &settings::PlRight, 189, images::PlacementRight, "Right"},
    {"PL_BOTTOM", &settings::PlBottom, 190, images::PlacementBottom, "Bottom"},
    {"PL_INTEGRATED", &settings::PlIntegrated, 191, images::PlacementIntegrated, "Integrated"},
    {"PL_NONE", &settings::PlNone, 192, images::PlacementNone, "Undocked"},
};
// Index of PL_INTEGRATED in kPlacementButtons. It is checked by default and whenever no stored key
// is set.
constexpr int kIntegratedPlacement = 4;
// Integrated first, then top, left, right, bottom, undocked. The first stored true wins, so if
// several keys are true, integrated takes precedence.
constexpr int kPlacementLookupOrder[] = {4, 0, 1, 2, 3, 5};

// The index in this list is the stored Browser value; kBrowserImages must list its icons in the
// same order.
const char* const kBrowsers[] = {"SYSTEM", "Firefox", "Chrome", "Int. Explorer", "Edge"};
const images::Menu kBrowserImages[] = {images::SystemBrowser, images::Firefox, images::Chrome,
                                       images::InternetExplorer, images::Edge};

// Sets the object name and returns the widget, so creating and naming fit in one expression.
template <class W> W* named(W* widget, const char* name)
{
    widget->setObjectName(QLatin1String(name));
    return widget;
}

// A caption of the language, or the design-time text where the language has none.
QString orDesign(const QString& text, const QString& design)
{
    // For example, an empty s(n) keeps the widget's current text.
    return text.isEmpty() ? design : text;
}

} // namespace

SettingsDialog::SettingsDialog(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Settings"));
    setWindowTitle(QStringLiteral("Options"));
    setModal(true);

    m_offlineFiles = named(new QGroupBox(QStringLiteral("Offline Files"), this), "GroupBoxOfflineFiles");
    m_offlineUsage = named(new QLabel(m_offlineFiles), "LabelOfflineUsage");
    m_offlineUsage->setWordWrap(true);
    m_offlinePictures =
        named(new QPushButton(QStringLiteral("Photo&&Symbol"), m_offlineFiles), "ButtonOfflinePictures");
    m_offlineDocumentation =
        named(new QPushButton(QStringLiteral("Documentation"), m_offlineFiles), "ButtonOfflineDocumentation");
    m_offlineDatasheets =
        named(new QPushButton(QStringLiteral("Data sheet"), m_offlineFiles), "ButtonOfflineDatasheets");
    m_offlineInstructions = named(new QPushButton(QStringLiteral("Operating instructions"), m_offlineFiles),
                                  "ButtonOfflineOperatingInstructions");
    connect(m_offlinePictures, &QPushButton::clicked, this, &SettingsDialog::offlinePicturesClicked);
    connect(m_offlineDocumentation, &QPushButton::clicked, this,
            &SettingsDialog::offlineDocumentationClicked);
    connect(m_offlineDatasheets, &QPushButton::clicked, this, &SettingsDialog::offlineDatasheetsClicked);
    connect(m_offlineInstructions, &QPushButton::clicked, this,
            &SettingsDialog::offlineOperatingInstructionsClicked);
    // (604 - 20 - 18) / 4 = 141, so the four buttons start at x = 10, 157, 304 and 451 and the
    // last ends at 592, inside the 604-pixel group.
    const int buttonWidth = (kGroupWidth - 20 - 3 * 6) / 4;
    // The init-statement counter advances once per button.
    for (int i = 0; QPushButton * button :
                    {m_offlinePictures, m_offlineDocumentation, m_offlineDatasheets, m_offlineInstructions}) {
        button->setGeometry(10 + i++ * (buttonWidth + 6), 64, buttonWidth, 28);
    }
    m_offlineUsage->setGeometry(10, 20, kGroupWidth - 20, 40);

    m_matchCode = named(new QGroupBox(this), "GroupBoxMatchCode");
    m_matchcodeBox = named(new QCheckBox(m_matchCode), "CheckBoxMatchcode");
    m_matchcodeBox->setToolTip(QStringLiteral("Matchcode=Norvane type code without any special character"));
    m_liveIdSearch =
        named(new QCheckBox(QStringLiteral("Live ID Code Search"), m_matchCode), "CBLiveIDCodeSearch");
    m_liveIdSearch->setToolTip(QStringLiteral("live online check if type code is valid while typing"));
    m_label7 = named(new QLabel(m_matchCode), "Label7");
    m_matchcodeBox->setGeometry(10, 20, kGroupWidth - 20, kLineHeight);
    m_liveIdSearch->setGeometry(10, 44, 250, kLineHeight);
    m_label7->setGeometry(270, 44, kGroupWidth - 280, kLineHeight);

    m_productRange = named(new QGroupBox(QStringLiteral("Product Range"), this), "GroupBoxProductRange");
    // (604 - 20) / 5 = 116. The ten range buttons fill two rows of five; for example, i = 7 lands
    // in column 2 (x = 242) on row 1 (y = 44).
    const int rangeColumn = (kGroupWidth - 20) / 5;
    for (int i = 0; const RangeButton& r : kRangeButtons) {
        auto* button = named(new QRadioButton(QLatin1String(r.caption), m_productRange), r.name);
        button->setToolTip(QLatin1String(r.hint));
        button->setGeometry(10 + (i % 5) * rangeColumn, 20 + (i / 5) * 24, rangeColumn - 4, kLineHeight);
        // WWMouseDown: a range takes effect only at the next start, and the hint says so.
        connect(button, &QRadioButton::pressed, this, [this] { m_labelHint->show(); });
        m_ranges.insert(r.range, button);
        ++i;
    }
    // Limited stays out of sight unless setProductRange selects it.
    m_ranges.value(ProductRange::Limited)->hide();
    m_labelHint =
        named(new QLabel(QStringLiteral("Please restart to apply changes."), m_productRange), "LabelHint");
    m_labelHint->setStyleSheet(QStringLiteral("color: #C00000;"));
    // y = 70 sits just under the second row, which ends at 44 + 22 = 66.
    m_labelHint->setGeometry(10, 70, kGroupWidth - 20, kLineHeight);
    m_labelHint->hide();

    m_language = named(new QGroupBox(QStringLiteral("Language Settings"), this), "GroupBoxLanguageSettings");
    m_overwriteLanguage = named(new QCheckBox(m_language), "OverwriteLanguage");
    m_languageBox = named(new QComboBox(m_language), "LanguageCB_Settings");
    m_languageBox->setMaxVisibleItems(10);
    m_overwriteLanguage->setGeometry(10, 22, 300, kLineHeight);
    m_languageBox->setGeometry(320, 20, kGroupWidth - 330, 24);
    connect(m_overwriteLanguage, &QCheckBox::clicked, this, &SettingsDialog::overwriteLanguageClick);

    m_shopLink = named(new QGroupBox(this), "GroupBox_ShopLink");
    m_ols = named(new QRadioButton(QStringLiteral("Online Shop"), m_shopLink), "RB_OLS");
    m_cpq = named(new QRadioButton(QStringLiteral("CPQ"), m_shopLink), "RB_CPQ");
    m_ols->setGeometry(10, 20, 250, kLineHeight);
    m_cpq->setGeometry(270, 20, 200, kLineHeight);
    // The online shop is checked until loadOptions says otherwise.
    m_ols->setChecked(true);

    m_alignment = named(new QGroupBox(QStringLiteral("Parts List Alignment"), this), "GroupBox_PL_Alignment");
    // (604 - 20) / 3 = 194: the six placements fill two rows of three.
    const int placementColumn = (kGroupWidth - 20) / 3;
    for (int i = 0; const PlacementButton& p : kPlacementButtons) {
        auto* button = named(new QRadioButton(QLatin1String(p.caption), m_alignment), p.name);
        button->setIcon(icons::of(p.image));
        button->setGeometry(10 + (i % 3) * placementColumn, 20 + (i / 3) * 24, placementColumn - 4,
                            kLineHeight);
        m_placements << button;
        ++i;
    }
    // Integrated is the default placement until loadOptions reads a stored one.
    m_placements.at(kIntegratedPlacement)->setChecked(true);

    m_outdated = named(new QCheckBox(this), "CheckBoxOutdatedProducts");
    m_stayOnTop =
        named(new QCheckBox(QStringLiteral("Window always stays on top"), this), "CheckBoxStayOnTop");
    m_stayOnTop->setToolTip(QStringLiteral("Kestrix Windows will stay on top of all other Windows."));
    connect(m_stayOnTop, &QCheckBox::clicked, this, &SettingsDialog::stayOnTopClicked);
    m_maxHistory = named(new QSpinBox(this), "SpinEditMaxHistoryItems");
    // The spin box clamps any value outside 0 to 99, including one read from the store.
    m_maxHistory->setRange(0, 99);
    m_maxHistory->setValue(settings::MaxHistoryItems.defaultValue);
    m_maxHistory->setToolTip(QStringLiteral("Max. no. of history items saved"));
    m_maxPhotoWidth = named(new QSpinBox(this), "SpinEditMaxPhotoWidth");
    // 100 to 750 pixels, the same range as the detail panel's largest photo width.
    m_maxPhotoWidth->setRange(100, 750);
    m_maxPhotoWidth->setValue(settings::MaxPhotoWidth.defaultValue);
    m_browser = named(new QComboBox(this), "CBBrowser");
    // Items are added in kBrowsers order, so the combo index equals the stored browser value.
    for (int i = 0; i < int(std::size(kBrowsers)); ++i) {
        m_browser->addItem(icons::of(kBrowserImages[i]), QLatin1String(kBrowsers[i]));
    }
    m_browser->setToolTip(QStringLiteral("Select prefered browser. SYSTEM = Windows default browser"));
    m_buttonsWithText =
        named(new QCheckBox(QStringLiteral("Buttons with Text"), this), "CheckBoxButtonsWithText");
    m_buttonsWithText->setToolTip(QStringLiteral("Show the tool buttons with extra text line"));
    connect(m_buttonsWithText, &QCheckBox::clicked, this, &SettingsDialog::buttonsWithTextClicked);
    m_trsCopy = named(new QCheckBox(QStringLiteral("TRS Copy"), this), "TRS_Copy");
    m_trsCopy->setToolTip(QStringLiteral("Special setting for TRS users - will copy to clipboard in a more "
                                         "condensed way (e.g. no Norvane logo)"));
    m_checkForNewVersion =
        named(new QPushButton(QStringLiteral("Check for New Version now"), this), "ButtonCheckforNewVersion");
    connect(m_checkForNewVersion, &QPushButton::clicked, this, &SettingsDialog::checkForNewVersionClicked);
    m_userDomain = named(new QLabel(this), "LabelUserDomain");
    m_userId = named(new QLabel(this), "LabelUserID");
    m_windowsLanguage = named(new QLabel(this), "LabelWindowsLanguageID");
    for (QLabel* label : {m_userDomain, m_userId, m_windowsLanguage}) {
        label->setStyleSheet(QStringLiteral("color: gray;"));
    }
    m_ok = named(new QPushButton(QStringLiteral("OK"), this), "ButtonOK");
    m_ok->setDefault(true);
    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);

    // A first layout as external mode, without the basket button, left to right; callers run
    // layOut again with the real values.
    layOut(false, false, Qt::LeftToRight);
}

// Keeps the current index across a refill, clamped to the new list. For example, index 7 with five
// names becomes 4, and an empty box's -1 becomes 0.
void SettingsDialog::setLanguages(const QStringList& names)
{
    const int current = m_languageBox->currentIndex();
    m_languageBox->clear();
    m_languageBox->addItems(names);
    m_languageBox->setCurrentIndex(std::clamp(current, 0, int(names.size()) - 1));
}

// s maps a string number to the language's text.
void SettingsDialog::retranslate(const std::function<QString(int)>& s, bool internalMode)
{
    // Picks the caption setter for buttons, labels and group boxes; a widget of any other type is
    // left as it is.
    const auto text = [&](QWidget* widget, int n) {
        if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
            button->setText(orDesign(s(n), button->text()));
        } else if (auto* label = qobject_cast<QLabel*>(widget)) {
            label->setText(orDesign(s(n), label->text()));
        } else if (auto* group = qobject_cast<QGroupBox*>(widget)) {
            group->setTitle(orDesign(s(n), group->title()));
        }
    };
    // The tool tip repeats the caption just set. Callers pass only buttons and labels, which the
    // second cast needs.
    const auto textAndHint = [&](QWidget* widget, int n) {
        text(widget, n);
        widget->setToolTip(qobject_cast<QAbstractButton*>(widget)
                               ? qobject_cast<QAbstractButton*>(widget)->text()
                               : qobject_cast<QLabel*>(widget)->text());
    };
    setWindowTitle(orDesign(s(49), windowTitle()));
    text(m_stayOnTop, 16);
    textAndHint(m_offlineDocumentation, 17);
    textAndHint(m_offlineDatasheets, 18);
    textAndHint(m_offlinePictures, 21);
    textAndHint(m_offlineInstructions, 29);
    text(m_label7, 33);
    text(m_checkForNewVersion, 39);
    text(m_ok, 42);
    text(m_productRange, 54);
    text(m_ranges.value(ProductRange::World), 55);
    text(m_language, 58);
    text(m_overwriteLanguage, 59);
    // The group's title: the basket-target words in internal mode, else what the shop option said
    // before it takes the language's word.
    m_shopLink->setTitle(internalMode ? orDesign(s(73), m_shopLink->title()) : m_ols->text());
    text(m_ols, 74);
    text(m_liveIdSearch, 155);
    text(m_labelHint, 165);
    text(m_buttonsWithText, 168);
    text(m_outdated, 175);
    text(m_alignment, 186);
    // m_placements was filled in kPlacementButtons order, so index i also picks that button's
    // string number.
    for (int i = 0; i < m_placements.size(); ++i) {
        text(m_placements.at(i), kPlacementButtons[i].string);
    }
    m_maxPhotoWidth->setToolTip(orDesign(s(259), QStringLiteral("Max. width of product photo")));
    text(m_offlineFiles, 269);
    textAndHint(m_offlineUsage, 270);
    // The group title is the s(34) text padded with one space on each side, with no design
    // fallback.
    m_matchCode->setTitle(u' ' + s(34) + u' ');
    // The caption shows the build's default type code and its matchcode side by side, as
    // "Matchcode (code  ->  matchcode)".
    const QString example = QLatin1String(builddata::kDefaultArticleTypeCode);
    m_matchcodeBox->setText(orDesign(s(35), QStringLiteral("Matchcode")) + QStringLiteral(" (") + example +
                            QStringLiteral("  ->  ") + matchcode(example) + u')');
}

// Limited becomes visible only when it is the range being set. Checking one radio button clears
// the others in the same group.
void SettingsDialog::setProductRange(ProductRange range)
{
    m_ranges.value(ProductRange::Limited)->setVisible(range == ProductRange::Limited);
    m_ranges.value(range)->setChecked(true);
}

void SettingsDialog::loadOptions(const SettingsStore& store, bool internalMode)
{
    m_stayOnTop->setChecked(store.read(settings::StayOnTop));
    // CPQ can only be chosen in internal mode; otherwise the online shop is checked whatever the
    // store says.
    const bool cpq = internalMode && store.read(settings::UseCpq);
    (cpq ? m_cpq : m_ols)->setChecked(true);
    m_overwriteLanguage->setChecked(store.read(settings::OverwriteLanguage));
    const int language = store.read(settings::OverwriteLanguageIndex);
    // A stored index outside the current list is ignored, so setLanguages has to run before this
    // for the stored language to apply.
    if (language >= 0 && language < m_languageBox->count()) {
        m_languageBox->setCurrentIndex(language);
    }
    m_matchcodeBox->setChecked(store.read(settings::Matchcode));
    m_liveIdSearch->setChecked(store.read(settings::LiveIdSearch));
    // If no placement key is true, the integrated placement stays chosen.
    int placement = kIntegratedPlacement;
    for (int i : kPlacementLookupOrder) {
        const settings::Bool& key = *kPlacementButtons[i].setting;
        if (store.read(key)) {
            placement = i;
            break;
        }
    }
    m_placements.at(placement)->setChecked(true);
    m_maxHistory->setValue(store.read(settings::MaxHistoryItems));
    m_maxPhotoWidth->setValue(store.read(settings::MaxPhotoWidth));
    const int browser = store.read(settings::Browser);
    // A stored browser index outside the list falls back to 0, the system browser.
    m_browser->setCurrentIndex(browser >= 0 && browser < m_browser->count() ? browser : 0);
    m_buttonsWithText->setChecked(store.read(settings::ButtonsWithText));
    m_trsCopy->setChecked(store.read(settings::Otrs));
}

void SettingsDialog::saveOptions(SettingsStore& store, bool internalMode) const
{
    store.write(settings::StayOnTop, m_stayOnTop->isChecked());
    // Outside internal mode the basket always goes to the online shop.
    const bool cpq = internalMode && m_cpq->isChecked();
    // UseOls and UseCpq are always written as opposites.
    store.write(settings::UseOls, !cpq);
    store.write(settings::UseCpq, cpq);
    store.write(settings::OverwriteLanguage, m_overwriteLanguage->isChecked());
    store.write(settings::OverwriteLanguageIndex, m_languageBox->currentIndex());
    store.write(settings::Matchcode, m_matchcodeBox->isChecked());
    store.write(settings::LiveIdSearch, m_liveIdSearch->isChecked());
    // Each placement key is written: true for the checked button, false for the rest.
    for (int i = 0; i < m_placements.size(); ++i) {
        store.write(*kPlacementButtons[i].setting, m_placements.at(i)->isChecked());
    }
    store.write(settings::MaxHistoryItems, m_maxHistory->value());
    store.write(settings::MaxPhotoWidth, m_maxPhotoWidth->value());
    store.write(settings::Browser, m_browser->currentIndex());
    store.write(settings::ButtonsWithText, m_buttonsWithText->isChecked());
    store.write(settings::Otrs, m_trsCopy->isChecked());
}

// Returns the first checked button in table order, or World if none is checked.
ProductRange SettingsDialog::productRange() const
{
    for (const RangeButton& r : kRangeButtons) {
        if (m_ranges.value(r.range)->isChecked()) {
            return r.range;
        }
    }
    return ProductRange::World;
}

bool SettingsDialog::outdatedProducts() const
{
    return m_outdated->isChecked();
}

void SettingsDialog::setOutdatedProducts(bool on)
{
    m_outdated->setChecked(on);
}

bool SettingsDialog::overwriteLanguage() const
{
    return m_overwriteLanguage->isChecked();
}

int SettingsDialog::overwriteLanguageIndex() const
{
    return m_languageBox->currentIndex();
}

void SettingsDialog::place(QWidget* widget, int x, int y, int w, int h)
{
    // Right to left: the design is mirrored, as the window's own layouts mirror themselves.
    const int left = m_direction == Qt::RightToLeft ? width() - x - w : x;
    widget->setGeometry(left, y, w, h);
}

void SettingsDialog::layOut(bool internalMode, bool basketButtonShown, Qt::LayoutDirection direction)
{
    m_direction = direction;
    setLayoutDirection(direction);
    m_trsCopy->setVisible(internalMode);
    // With the shop-link group hidden its height is 0, so the groups below it move up.
    const bool shopLink = basketTargetOffered(internalMode, basketButtonShown);
    m_shopLink->setVisible(shopLink);

    SettingsGroupHeights heights;
    heights.offlineFiles = kOfflineFilesHeight;
    heights.matchCode = kMatchCodeHeight;
    heights.productRange = kProductRangeHeight;
    heights.language = kLanguageHeight;
    heights.shopLink = shopLink ? kShopLinkHeight : 0;
    heights.alignment = kAlignmentHeight;
    heights.historySpin = 22;
    // stackSettingsDialog turns the group heights into the tops of the groups and lines and into
    // the dialog's total height.
    m_layout = stackSettingsDialog(heights);
    // The width has to be fixed before any place call, because place mirrors positions against
    // width().
    setFixedSize(kWidth, m_layout.height);

    place(m_offlineFiles, kGroupLeft, heights.offlineFilesTop, kGroupWidth, heights.offlineFiles);
    place(m_matchCode, kGroupLeft, m_layout.matchCodeTop, kGroupWidth, heights.matchCode);
    place(m_productRange, kGroupLeft, m_layout.productRangeTop, kGroupWidth, heights.productRange);
    place(m_language, kGroupLeft, m_layout.languageTop, kGroupWidth, heights.language);
    place(m_shopLink, kGroupLeft, m_layout.shopLinkTop, kGroupWidth, heights.shopLink);
    place(m_alignment, kGroupLeft, m_layout.alignmentTop, kGroupWidth, heights.alignment);

    // The loose controls go below the groups, at the tops from m_layout.
    place(m_outdated, 10, m_layout.outdatedTop, kWidth - 20, kLineHeight);
    place(m_stayOnTop, 10, m_layout.optionsLineTop, 270, kLineHeight);
    place(m_maxHistory, 290, m_layout.optionsLineTop, 70, heights.historySpin);
    place(m_maxPhotoWidth, 290, m_layout.photoWidthTop, 70, heights.historySpin);
    place(m_browser, 420, m_layout.optionsLineTop, 190, 24);
    place(m_buttonsWithText, 10, m_layout.buttonsWithTextTop, 270, kLineHeight);
    place(m_trsCopy, 10, m_layout.trsCopyTop, 270, kLineHeight);
    place(m_checkForNewVersion, 10, m_layout.okTop, 270, 30);
    place(m_userDomain, 380, m_layout.userDomainTop, 110, 16);
    place(m_userId, 380, m_layout.userIdTop, 110, 16);
    place(m_windowsLanguage, 380, m_layout.windowsLanguageTop, 110, 16);
    place(m_ok, 510, m_layout.okTop, 100, 30);
}

void SettingsDialog::setIdentity(const QString& domainNumber, const QString& userNumber,
                                 const QString& windowsLanguage)
{
    // The domain number is shown with a "D-" prefix.
    m_userDomain->setText(QStringLiteral("D-") + domainNumber);
    m_userId->setText(userNumber);
    m_windowsLanguage->setText(windowsLanguage);
}

void SettingsDialog::overwriteLanguageClick()
{
    // The language list can only be changed while the override box is checked.
    m_languageBox->setEnabled(m_overwriteLanguage->isChecked());
}

void SettingsDialog::showEvent(QShowEvent* event)
{
    // setChecked in loadOptions does not emit clicked, so the combo's enabled state is brought in
    // line each time the dialog shows.
    overwriteLanguageClick();
    QDialog::showEvent(event);
}

} // namespace kx
