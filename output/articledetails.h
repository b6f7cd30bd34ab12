#pragma once

#include "base/images.h"
#include "output/links.h"

#include <QColor>
#include <QHash>
#include <QString>
#include <array>
#include <functional>
#include <vector>

namespace kx {

struct ProductNodeData;

// Fixed colours of the detail panel.
namespace detailcolour {
inline const QColor Neutral{0xF3, 0xF3, 0xF3};
inline const QColor LengthToGive{0xFF, 0xF7, 0xF0};
inline const QColor Configurable{0xF0, 0xFF, 0xF7};
inline const QColor CoreRange{0xF2, 0xF8, 0xFC};
inline const QColor Pink{0xFF, 0xEB, 0xF3}; // no row, and a packing unit other than 1
inline const QColor White{0xFF, 0xFF, 0xFF};
inline const QColor OutdatedMarker{0xD0, 0x00, 0x19};
} // namespace detailcolour

// One additional search key of a customer (the data-folder reader owns the full record).
struct DetailSearchKey
{
    QString partNo;
    QString key;
    QString id1;
    QString id2;
    QString photoPath;
    QString symbolPath;
};

// How one additional-information slot is labelled and coloured.
struct AdditionalInfoSlot
{
    bool active = false;
    QString prefix;
    QString defaultText;
    QColor highlight = detailcolour::White;
    // Column 4 lists alternative articles ("ShowAlternatives").
    bool alternatives = false;
};

// The data-folder list behind a row of kind "A".
struct DataFolderListInfo
{
    QString name;
    QString description;
    QColor firstColour = detailcolour::Neutral;
    QColor secondColour = detailcolour::White;
};

// Localised texts the refresh writes into captions.
struct DetailTexts
{
    QString clipboardWord;    // the copy word
    QString lengthCaption;    // " Stroke length "
    QString outdatedText;     // the phased-out hint
    QString webShopOption;    // caption of the settings dialog's web-shop option
    QString searchForCaption; // caption of LabelSearchFor
    QString id1Hint;          // placeholder text of EditID1
};

// Everything the refresh reads: the focused row, the search fields as they stand, catalogue facts
// about the part number and the data-folder state.
struct DetailInput
{
    const ProductNodeData* row = nullptr;
    bool keepSearchFields = false;

    QString id1;
    QString id2;
    QString x;
    bool id2Visible = false;
    QString appStoreCaption; // BtnAppquay before the refresh
    // A search just put an order identifier on BtnAppquay (image 1) for the row it focuses: it
    // stays, and the links carry it.
    bool keepOrderId = false;

    // Additional search keys (panel shown when the data folder has keys).
    bool keyPanelVisible = false;
    std::vector<DetailSearchKey> keys;
    int selectedKey = -1;
    bool keyMode = false;
    QColor keyLegendColour = QColor(0xFF, 0xFF, 0xCE);

    // Catalogue facts about the row's part number.
    bool twoLineIdCode = false;
    bool reliabilityDatasheet = false;
    bool appStoreArticle = false;
    // The name of the data-folder list that produced a placeholder ("-...") part number.
    QString placeholderName;
    DataFolderListInfo dataFolderList;
    QString filter9Hint;

    bool messagesActive = false;
    std::function<QString(const QString&)> additionalMessage;
    // The link the message label opens: the entry's own, else the file's "DocumentLink".
    std::function<QString(const QString&)> additionalMessageLink;
    std::array<AdditionalInfoSlot, 9> slots;

    bool internalMode = false;
    bool eplanBasketVisible = false;
    // The add-to-basket button exists in the language (not for right-to-left entries).
    bool basketShown = true;
    bool matchcodeOption = false;
    QString titleSuffix;
    DetailTexts texts;
    std::function<QString(const QString&, const QString&)> fillLength;
};

struct WidgetState
{
    bool visible = true;
    bool enabled = true;
    bool operator==(const WidgetState&) const = default;
};

// The complete state of the detail area after a refresh; the panel only applies it.
struct DetailState
{
    bool hasRow = false;
    QString partNo; // the real part number of the row
    QString kind;
    QString partNoLabel;
    QString typeCodeLabel;
    QString description;
    QColor panelColour = detailcolour::Neutral;

    QString id1;
    QString id2;
    QString x;
    bool id2Visible = false;
    QColor id1Colour = detailcolour::White;
    QColor id2Colour = detailcolour::White;
    bool quantityChanged = false;
    QString quantity;
    QColor quantityColour = detailcolour::White;

    int keyIndex = -1;
    QColor keyBoxColour = detailcolour::White;

    QString lengthLabel;
    QString outdatedStrip;
    QColor outdatedBack;
    QColor outdatedFont;
    QString appStoreCaption;
    int appStoreImage = images::AppStoreNone; // an images::AppStore index
    QString additionalMessage;
    QString additionalMessageLink;
    // Label_Add_Info4 lists alternatives: underlined red.
    bool addInfo4Alternatives = false;
    std::array<QString, 9> addInfoValue;
    std::array<QString, 9> addInfoText;
    std::array<QColor, 9> addInfoColour;

    // Hidden link labels by objectName, and the addresses the copy commands use.
    QHash<QString, QString> links;
    QString supportPortalCaption;
    QString productPageLink;
    QString cataloguePageLink;
    // Visible/enabled state by objectName of every control the refresh decides.
    QHash<QString, WidgetState> widgets;

    QString title;
    QString searchDescription;
    // Captions by objectName of the menu items the refresh writes.
    QHash<QString, QString> captions;

    WidgetState widget(const QString& name) const { return widgets.value(name); }
    QString link(const QString& name) const { return links.value(name); }
};

// The fields of LinkFields that the state decides, for commands that rebuild a link later.
LinkFields linkFieldsOf(const DetailState& state, bool matchcodeOption);

// The refresh of the detail area for the focused row (or none), as data.
DetailState computeArticleDetails(const DetailInput& input, const LinkBuilder& links);

// Rebuilds every link target of the state from its fields (after a command changed them).
void rebuildLinks(DetailState& state, const ProductNodeData& row, const LinkBuilder& links,
                  bool matchcodeOption);

// Names of the hidden link labels, in the order the refresh fills them.
QStringList linkLabelNames();

// Zoom of the lists: 6..18, 12 = 100 %.
inline constexpr int kZoomMin = 6;
inline constexpr int kZoomMax = 18;
inline constexpr int kZoomDefault = 12;
QString zoomLabelText(int position);
// Pixels each list column widens when the bar moves from previous to position (0 the first time).
int zoomColumnWidening(int previous, int position);
// Row height for a font whose text height is textHeight: one eighth more, rounded.
int zoomRowHeight(int textHeight);

// The hint of a parts-list button, composed from the focused article and the current tab.
struct PartsListHintInput
{
    QString button; // objectName
    QString actionText;
    QString connectingText;
    QString targetText;
    QString tabName;
    QString article;      // part number, "  ", type code, "  ", description
    QString partsListRow; // the same for the focused parts-list row
    QStringList selected; // the selected articles, one per line
};
QString partsListButtonHint(const PartsListHintInput& input);
QString articleHintLine(const QString& partNo, const QString& typeCode, const QString& description);

} // namespace kx
