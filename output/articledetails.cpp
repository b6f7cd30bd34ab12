/*
 * Computes, as one plain DetailState value, everything the article detail panel shows for the
 * focused search row: which named buttons and panels are visible or enabled, the panel and field
 * colours, the search fields, the captions, the title and the link of every link label.
 * computeArticleDetails runs numbered steps in a fixed order because later steps read what earlier
 * ones wrote. Without a row it hands over to noRowState, which keeps the typed fields and disables
 * the document controls. rebuildLinks turns a snapshot of the state, taken by linkFieldsOf, into
 * links through LinkBuilder. The remaining functions work out zoom sizes and hint texts.
 */
#include "output/articledetails.h"

#include "output/shortcopies.h"
#include "search/productnodedata.h"
#include "search/searchtext.h"

namespace kx {

namespace {

// Pads the description in the outdated strip on both sides.
const QString kSixSpaces = QStringLiteral("      ");
const QString kLfCr = QStringLiteral("\n\r"); // the search copies use LF CR, in this order
const QString kCrLf = QStringLiteral("\r\n");

// Every document button and toolbar the refresh decides, in a fixed order.
const char* const kDocumentControls[] = {"BtnDocumentation", "BtnDataSheet",      "BtnCAD",
                                         "BtnCopyAll",       "ButtonAdd2Schemix", "BtnAdd2Basket",
                                         "BtnSpareParts",    "BtnUserManual",     "BtnAccessories",
                                         "BtnCompareMulti",  "BtnCADCompare",     "MenuItemCADOnline"};

// Sets only the enabled flag of the listed document controls and leaves their visibility alone.
// Controls outside the list, such as BtnDeliveryDate, are always set one by one.
void setAll(DetailState& state, bool enabled)
{
    for (const char* name : kDocumentControls) {
        state.widgets[QLatin1String(name)].enabled = enabled;
    }
}

void show(DetailState& state, const char* name, bool visible)
{
    state.widgets[QLatin1String(name)].visible = visible;
}

void enable(DetailState& state, const char* name, bool enabled)
{
    state.widgets[QLatin1String(name)].enabled = enabled;
}

// Step 3: the additional-search-key box follows the row.
void alignKeyBox(const DetailInput& in, const ProductNodeData& row, DetailState& state)
{
    // Only a refresh that does not keep the search fields resets the selected key and the box
    // colour; a kept search leaves both as they were unless a key matches.
    if (!in.keepSearchFields) {
        state.keyIndex = -1;
        state.keyBoxColour = detailcolour::White;
    }
    bool matched = false;
    for (size_t i = 0; i < in.keys.size(); ++i) {
        const DetailSearchKey& key = in.keys[i];
        // Keys are matched to the row by part number, ignoring case. The first match wins because
        // the loop breaks after it.
        if (key.partNo.compare(row.partNo, Qt::CaseInsensitive) != 0) {
            continue;
        }
        matched = true;
        if (!in.keepSearchFields) {
            state.keyIndex = int(i);
        }
        state.keyBoxColour = in.keyLegendColour;
        // The part-number label shows the key itself only in key mode, and only for rows with no
        // kind code or kind "HGO".
        if ((row.kindCode.isEmpty() || row.kindCode == QLatin1String("HGO")) && in.keyMode) {
            state.partNoLabel = key.key;
        }
        break;
    }
    // A fresh search leaves the fields as the user typed them (typing must not be overwritten
    // by the row each keystroke focuses); any other refresh puts the row into them.
    if (!matched && !in.keepSearchFields) {
        state.id1 = row.typeCode;
        state.id2.clear();
        state.x.clear();
    }
}

void searchCaptions(const DetailInput& in, DetailState& state, const QString& optionCaption)
{
    // Lines are joined with LF CR. With hint "ID", option "Support Portal" and id1 "A", the text
    // is "ID (Support Portal):", LF CR, "A". The second id is added only when its field is
    // visible.
    QString description =
        in.texts.id1Hint + QStringLiteral(" (") + optionCaption + QStringLiteral("):") + kLfCr + state.id1;
    if (state.id2Visible) {
        description += kLfCr + state.id2;
    }
    state.searchDescription = description;
}

// Steps 17 and 18 of both states.
void copyCodeCaptions(const DetailInput& in, DetailState& state)
{
    const QString& word = in.texts.clipboardWord;
    // The match-code caption exists only in internal mode. With id1 "A" and id2 "B" visible it
    // reads "<word>: 'A|B'"; with id2 hidden, the bar and B are left out.
    if (in.internalMode) {
        state.captions[QStringLiteral("CopyID1MatchCode")] =
            word + QStringLiteral(": '") + state.id1 +
            (state.id2Visible ? QStringLiteral("|") + state.id2 : QString()) + QStringLiteral("'");
    }
    state.captions[QStringLiteral("ID1CopyCode")] =
        word + QStringLiteral(": '") + state.id1 + QStringLiteral("' ") + state.id2 + QStringLiteral("'");
    show(state, "ImageRIZED", in.internalMode);
}

DetailState noRowState(const DetailInput& in, const LinkBuilder& links)
{
    DetailState state;
    // Without a row, the fields keep what the user typed; no row value replaces them.
    state.id1 = in.id1;
    state.id2 = in.id2;
    state.x = in.x;
    state.keyIndex = -1;
    state.keyBoxColour = detailcolour::White;
    // Every document control is disabled, but the basket button's visibility still follows the
    // input setting.
    setAll(state, false);
    show(state, "BtnAdd2Basket", in.basketShown);
    show(state, "BtnDeliveryDate", false);
    show(state, "LabelSearchSP", true);
    // With id1 "ABC", the caption reads "<search caption> >ABC< Online", and the same id builds
    // the support-portal search link.
    state.supportPortalCaption =
        in.texts.searchForCaption + QStringLiteral(" >") + in.id1 + QStringLiteral("< Online");
    state.links[QStringLiteral("LabelSearchSP")] = links.supportPortalSearchLink(in.id1);
    for (const char* name :
         {"BtnConfigure", "BtnAppquay", "BtnCheckConfiguration", "LabelStar", "LabelStar2", "LabelStar3",
          "Panel_XLength", "PanelOutdatedProducts", "ToolBarRelDataSheet", "LnkLabelFilter9"}) {
        show(state, name, false);
    }
    state.appStoreImage = images::AppStoreNone;
    state.panelColour = detailcolour::Pink;
    state.id1Colour = detailcolour::Pink;
    state.id2Colour = detailcolour::Pink;
    state.id2Visible = true;
    // The first four slot backgrounds take the panel colour, here pink, and the others are white.
    // Only active slots are cleared; inactive slots keep whatever DetailState starts with.
    for (size_t i = 0; i < 9; ++i) {
        const AdditionalInfoSlot& slot = in.slots[i];
        state.addInfoColour[i] = i < 4 ? state.panelColour : detailcolour::White;
        if (slot.active) {
            state.addInfoText[i].clear();
            state.addInfoValue[i].clear();
        }
    }
    const QString& word = in.texts.clipboardWord;
    const QString& caption = state.supportPortalCaption;
    state.captions[QStringLiteral("SearchForOnlineCopy")] = caption + QStringLiteral(" -> ") + word;
    state.captions[QStringLiteral("SearchForOnlineOutlook")] = caption + QStringLiteral(" -> Outlook");
    state.captions[QStringLiteral("SearchForOnlineFF")] = caption + QStringLiteral(" -> Firefox");
    state.captions[QStringLiteral("SearchForOnlineCH")] = caption + QStringLiteral(" -> Chrome");
    state.captions[QStringLiteral("SearchForOnlineIE")] = caption + QStringLiteral(" -> Internet Explorer");
    searchCaptions(in, state, QStringLiteral("Support Portal"));
    copyCodeCaptions(in, state);
    return state;
}

} // namespace

QStringList linkLabelNames()
{
    // The 13 link labels that rebuildLinks fills, each one of them exactly once.
    return {QStringLiteral("LnkLabelDocumentation"),
            QStringLiteral("LnkLabelDatasheet"),
            QStringLiteral("LnkLabelRelDatasheet"),
            QStringLiteral("LnkLabelManual"),
            QStringLiteral("LnkLabelEPLAN"),
            QStringLiteral("LnkLabelAccessories"),
            QStringLiteral("LabelPhoto"),
            QStringLiteral("LabelDrawing"),
            QStringLiteral("LabelSymbol"),
            QStringLiteral("LnkLabelSpareParts"),
            QStringLiteral("LnkLabelCAD"),
            QStringLiteral("LabelAdd2OnlineBasket"),
            QStringLiteral("LabelSearchSP")};
}

// A snapshot of the state as it is at call time, so the link builder sees the id fields, length
// panel and app-store code of that moment. Any image index of 0 or more counts as a shown
// app-store button.
LinkFields linkFieldsOf(const DetailState& state, bool matchcodeOption)
{
    LinkFields fields;
    fields.id1 = state.id1;
    fields.id2 = state.id2;
    fields.id2Visible = state.id2Visible;
    fields.x = state.x;
    fields.xPanelVisible = state.widget(QStringLiteral("Panel_XLength")).visible;
    fields.quantity = state.quantity;
    fields.appStoreCode = state.appStoreCaption;
    fields.appStoreVisible = state.appStoreImage >= 0;
    fields.displayedPartNo = state.partNoLabel;
    fields.displayedTypeCode = state.typeCodeLabel;
    fields.searchKeySelected = state.keyIndex >= 0;
    fields.matchcodeOption = matchcodeOption;
    return fields;
}

void rebuildLinks(DetailState& state, const ProductNodeData& row, const LinkBuilder& links,
                  bool matchcodeOption)
{
    // The snapshot is taken before any link is written, so no link depends on another link except
    // the product page link.
    const LinkFields fields = linkFieldsOf(state, matchcodeOption);
    const QString& k = row.kindCode;
    const bool outdated = k == kind::Outdated;
    auto& l = state.links;
    if (k == kind::AdditionalProduct) {
        // An additional product brings its own links: documentation (also its support-portal
        // page) in the picture field, the datasheet in the link field, the manual in the symbol
        // field; they are used as they are.
        l[QStringLiteral("LnkLabelDocumentation")] = row.pictureName;
        l[QStringLiteral("LnkLabelDatasheet")] = row.docLink;
        l[QStringLiteral("LnkLabelManual")] = row.symbolName;
        // When the additional product has no documentation link of its own, the support-portal
        // search for id1 takes its place.
        l[QStringLiteral("LabelSearchSP")] =
            row.pictureName.isEmpty() ? links.supportPortalSearchLink(state.id1) : row.pictureName;
    } else {
        l[QStringLiteral("LnkLabelDocumentation")] = links.documentationLink(row.partNo, outdated);
        l[QStringLiteral("LnkLabelDatasheet")] = links.datasheetLink(row.partNo, outdated);
        l[QStringLiteral("LnkLabelManual")] = links.manualLink(state.partNoLabel, fields);
        // Only outdated rows get a support-portal article link; the others clear the field.
        l[QStringLiteral("LabelSearchSP")] =
            outdated ? links.supportPortalArticleLink(row.partNo) : QString();
    }
    l[QStringLiteral("LnkLabelRelDatasheet")] = links.relDatasheetLink(row.partNo, state.id1, false);
    l[QStringLiteral("LnkLabelEPLAN")] = links.eplanLink(row.partNo);
    l[QStringLiteral("LnkLabelAccessories")] = links.accessoriesLink(row.partNo);
    l[QStringLiteral("LabelPhoto")] = links.photoLink(row.partNo);
    l[QStringLiteral("LabelDrawing")] = links.drawingLink(row.partNo);
    l[QStringLiteral("LabelSymbol")] = links.symbolLink(row.partNo);
    l[QStringLiteral("LnkLabelSpareParts")] = links.sparePartsLink(state.partNoLabel, fields);
    l[QStringLiteral("LnkLabelCAD")] = links.cadLink(state.partNoLabel, fields);
    l[QStringLiteral("LabelAdd2OnlineBasket")] = links.add2BasketLink(state.partNoLabel, fields);
    state.cataloguePageLink = links.cataloguePageLink(row.partNo);
    // The product page link is given the support-portal link set just above, so it has to stay the
    // last link built.
    state.productPageLink = links.productPageLink(&row, fields, l.value(QStringLiteral("LabelSearchSP")));
}

DetailState computeArticleDetails(const DetailInput& in, const LinkBuilder& links)
{
    // A missing row gives the no-row state; every later step relies on the row being there.
    if (!in.row) {
        return noRowState(in, links);
    }
    const ProductNodeData& row = *in.row;
    const QString& k = row.kindCode;
    const bool outdated = k == kind::Outdated;
    const bool additional = k == kind::AdditionalProduct;

    DetailState state;
    state.hasRow = true;
    state.partNo = row.partNo;
    state.kind = k;
    state.id1 = in.id1;
    state.id2 = in.id2;
    state.x = in.x;

    // 1, 2
    enable(state, "BtnAccessories", false);
    if (in.messagesActive && in.additionalMessage) {
        state.additionalMessage = in.additionalMessage(row.partNo);
        if (in.additionalMessageLink) {
            state.additionalMessageLink = in.additionalMessageLink(row.partNo);
        }
    }
    // Part numbers that begin with "-" are shown as the placeholder name instead.
    state.partNoLabel = row.partNo.startsWith(u'-') ? in.placeholderName : row.partNo;
    // 3
    if (in.keyPanelVisible) {
        alignKeyBox(in, row, state);
    } else {
        // With the key panel hidden, the selected key comes straight from the input and the search
        // fields are left as given.
        state.keyIndex = in.selectedKey;
    }
    // 4
    state.quantityChanged = true;
    state.quantity = row.packingUnit;
    // White only for a packing unit of exactly "1"; any other text, including an empty one, turns
    // the quantity pink.
    state.quantityColour = row.packingUnit == QLatin1String("1") ? detailcolour::White : detailcolour::Pink;
    enable(state, "BtnAccessories", !row.accessoryLinks.isEmpty());
    // 5
    state.typeCodeLabel = row.typeCode;
    state.description = row.description;
    state.panelColour = detailcolour::Neutral;
    state.id2Visible = in.twoLineIdCode;
    for (const char* name : {"BtnConfigure", "BtnCheckConfiguration", "Panel_XLength", "LabelStar",
                             "LabelStar2", "LabelStar3", "LnkLabelFilter9", "PanelOutdatedProducts"}) {
        show(state, name, false);
    }
    // 9 comes before the links here: the manual link reads the app-store code.
    state.appStoreCaption = in.appStoreCaption == QLatin1String("Appquay") ? in.appStoreCaption : QString();
    state.appStoreImage = state.appStoreCaption.isEmpty() ? images::AppStoreNone : state.appStoreImage;
    // Keeping the order id with any non-empty caption overrides both caption and image. Otherwise
    // an app-store article forces the code image and the "Appquay" caption.
    if (in.keepOrderId && !in.appStoreCaption.isEmpty()) {
        state.appStoreCaption = in.appStoreCaption;
        state.appStoreImage = images::OrderIdentifier;
    } else if (in.appStoreArticle) {
        state.appStoreImage = images::AppStoreCode;
        state.appStoreCaption = QStringLiteral("Appquay");
    }
    show(state, "BtnAppquay", state.appStoreImage >= 0);

    // 7
    const bool ordinary = !additional && !outdated && k != kind::Configurable && k != kind::LengthToGive;
    show(state, "BtnAdd2Basket", in.basketShown);
    if (ordinary || k == kind::LengthToGive || k == kind::Configurable) {
        // Every document control is enabled first, and the kind branches below then switch single
        // ones off or on again.
        setAll(state, true);
        enable(state, "BtnAccessories", !row.accessoryLinks.isEmpty());
        show(state, "BtnDeliveryDate", true);
        show(state, "BtnFiori", in.internalMode);
        show(state, "LabelSearchSP", false);
        show(state, "ToolBarRelDataSheet", in.reliabilityDatasheet);
        show(state, "ToolBarMain", true);
        show(state, "QuickDatasheet", true);
    }
    if (k == kind::LengthToGive) {
        state.panelColour = detailcolour::LengthToGive;
        state.lengthLabel = in.texts.lengthCaption;
        show(state, "Panel_XLength", true);
        if (in.fillLength) {
            // The type code is completed with the typed length, so the label and the title show
            // the completed code.
            state.typeCodeLabel = in.fillLength(row.typeCode, state.x);
            // The length field takes the length as the completed code carries it; a length the
            // template did not take leaves the field as typed.
            if (state.typeCodeLabel != row.typeCode) {
                const QString length = lengthFromIdLine(state.typeCodeLabel);
                if (!length.isEmpty()) {
                    state.x = length;
                }
            }
        }
        // The toolbars follow the documentation button as it stands after the enabling above.
        const bool documentation = state.widget(QStringLiteral("BtnDocumentation")).enabled;
        show(state, "ToolBarMain", documentation);
        show(state, "QuickDatasheet", documentation);
    } else if (k == kind::Configurable) {
        state.panelColour = detailcolour::Configurable;
        show(state, "BtnConfigure", true);
        show(state, "BtnCheckConfiguration", true);
        show(state, "ToolBarRelDataSheet", false);
    } else if (additional) {
        const DataFolderListInfo& list = in.dataFolderList;
        // The data-folder list supplies the colours: the first is used for the panel and the
        // strip's font, the second for the strip's background.
        state.panelColour = list.firstColour;
        show(state, "QuickDatasheet", false);
        show(state, "PanelOutdatedProducts", true);
        state.outdatedStrip = kSixSpaces + list.description + kSixSpaces;
        state.outdatedBack = list.secondColour;
        state.outdatedFont = list.firstColour;
        // The additional product's own links: documentation in the picture field, datasheet in
        // the link field, manual in the symbol field.
        const QString& documentation = row.pictureName;
        enable(state, "BtnDataSheet", !row.docLink.isEmpty());
        enable(state, "BtnDocumentation", !documentation.isEmpty());
        enable(state, "BtnUserManual", !row.symbolName.isEmpty());
        if (!documentation.isEmpty()) {
            // The caption becomes the last non-empty path segment of the documentation link, so
            // "a/b/doc.pdf/" gives "doc.pdf".
            state.supportPortalCaption = documentation.section(u'/', -1, -1, QString::SectionSkipEmpty);
        }
        for (const char* name : {"BtnDeliveryDate", "BtnFiori", "LabelSearchSP", "ToolBarRelDataSheet"}) {
            show(state, name, false);
        }
        enable(state, "BtnAccessories", false);
        enable(state, "BtnCAD", false);
        enable(state, "BtnCopyAll", false);
        enable(state, "ButtonAdd2Schemix", true);
        // In both the additional and outdated branches, the basket button is enabled only in
        // internal mode.
        enable(state, "BtnAdd2Basket", in.internalMode);
        enable(state, "BtnSpareParts", false);
        enable(state, "BtnCompareMulti", true);
        enable(state, "BtnCADCompare", true);
        enable(state, "MenuItemCADOnline", true);
        show(state, "ToolBarMain", true);
    } else if (outdated) {
        show(state, "PanelOutdatedProducts", true);
        state.outdatedStrip = kSixSpaces + in.texts.outdatedText + kSixSpaces;
        state.outdatedBack = detailcolour::OutdatedMarker;
        state.outdatedFont = detailcolour::Pink;
        show(state, "QuickDatasheet", false);
        show(state, "BtnDeliveryDate", false);
        show(state, "BtnFiori", false);
        show(state, "ToolBarRelDataSheet", false);
        show(state, "LabelSearchSP", false);
        show(state, "ToolBarMain", true);
        enable(state, "BtnDocumentation", true);
        enable(state, "BtnDataSheet", true);
        enable(state, "BtnCAD", true);
        enable(state, "BtnCopyAll", false);
        enable(state, "ButtonAdd2Schemix", true);
        enable(state, "BtnAdd2Basket", in.internalMode);
        enable(state, "BtnSpareParts", true);
        enable(state, "BtnUserManual", true);
        // For outdated rows the online CAD menu item follows the EPLAN basket setting.
        enable(state, "MenuItemCADOnline", in.eplanBasketVisible);
        enable(state, "BtnCompareMulti", false);
        enable(state, "BtnCADCompare", false);
    }

    // 8
    if (row.starCode == star::CoreRange) {
        // Core-range rows override the colour that the kind branches set, which is why this step
        // comes after them.
        state.panelColour = detailcolour::CoreRange;
        show(state, "LabelStar", true);
    }
    const bool star = state.widget(QStringLiteral("LabelStar")).visible;
    show(state, "LabelStar2", star);
    // The third star shows only when there is no configure button, which step 7 decided.
    show(state, "LabelStar3", star && !state.widget(QStringLiteral("BtnConfigure")).visible);
    // Index 8 is the ninth product filter; its link shows only when the row is in that filter and
    // a hint text exists.
    show(state, "LnkLabelFilter9", row.inProductFilter[8] && !in.filter9Hint.isEmpty());

    // 6 and 11
    rebuildLinks(state, row, links, in.matchcodeOption);

    // 13: slots 1 to 4 lie on the article panel, 5 to 9 on the top panel.
    for (size_t i = 0; i < 9; ++i) {
        const AdditionalInfoSlot& slot = in.slots[i];
        // Background uses the final panel colour, so this loop must follow step 8.
        const QColor background = i < 4 ? state.panelColour : detailcolour::White;
        state.addInfoColour[i] = background;
        if (!slot.active) {
            continue;
        }
        const QString& value = row.addInfo[i];
        state.addInfoValue[i] = value;
        state.addInfoText[i] = slot.prefix + u' ' + value;
        // A highlighted slot is coloured only when its value differs from the slot's default text.
        if (slot.highlight != detailcolour::White && value != slot.defaultText) {
            state.addInfoColour[i] = slot.highlight;
        }
        if (i == 3 && slot.alternatives) {
            // The alternatives of the article, their types completed with the length when one is asked.
            std::function<QString(const QString&)> fill;
            // The completion applies only to kind "X" rows with a fill function and a typed
            // length. It reads the length as typed in the input, not the field after step 7.
            if (row.kindCode == QLatin1String("X") && in.fillLength && !in.x.isEmpty()) {
                fill = [&in](const QString& type) {
                    return in.fillLength(type, in.x);
                };
            }
            state.addInfoText[i] = alternativesLabelText(slot.prefix, alternativePairs(value, fill));
            // The flag tells whether any alternatives text resulted.
            state.addInfo4Alternatives = !state.addInfoText[i].isEmpty();
        }
    }

    // 14
    state.title = state.partNoLabel + QStringLiteral(" - ") + state.typeCodeLabel + QStringLiteral("  ") +
                  state.description;
    // The first four additional values follow the description, each after two blanks, even when
    // they are empty.
    for (size_t i = 0; i < 4; ++i) {
        state.title += QStringLiteral("  ") + row.addInfo[i];
    }
    state.title += in.titleSuffix;

    // 16
    searchCaptions(in, state, in.texts.webShopOption);
    const QString& description = state.searchDescription;
    // The search captions all share the description built just above and differ only in their
    // target.
    state.captions[QStringLiteral("CopySearch")] =
        description + QStringLiteral(" -> ") + in.texts.clipboardWord;
    state.captions[QStringLiteral("OutlookSearch")] = description + QStringLiteral(" -> Outlook");
    state.captions[QStringLiteral("IESearch")] = description + QStringLiteral(" -> Internet Explorer");
    state.captions[QStringLiteral("FFSearch")] = description + QStringLiteral(" -> Firefox");
    state.captions[QStringLiteral("CHSearch")] = description + QStringLiteral(" -> Chrome");
    state.captions[QStringLiteral("EDSearch")] = description + QStringLiteral(" -> Edge");
    // 17, 18
    copyCodeCaptions(in, state);
    return state;
}

QString zoomLabelText(int position)
{
    // Integer division against a base of 12: position 12 gives "100%", 6 gives "50%", and 7 gives
    // "58%".
    return QString::number(position * 100 / 12) + u'%';
}

int zoomColumnWidening(int previous, int position)
{
    // Zero on the first zoom, when there is no earlier position; otherwise 9 per step, so going
    // from 12 to 14 widens by 18 and going back narrows by 18.
    return previous <= 0 ? 0 : (position - previous) * 9;
}

int zoomRowHeight(int textHeight)
{
    // Adds an eighth of the text height, rounded, so 16 gives 18, 12 gives 14 and 20 gives 23.
    return textHeight + int(textHeight / 8.0 + 0.5);
}

QString articleHintLine(const QString& partNo, const QString& typeCode, const QString& description)
{
    return partNo + QStringLiteral("  ") + typeCode + QStringLiteral("  ") + description;
}

QString partsListButtonHint(const PartsListHintInput& in)
{
    const QString target = in.targetText + QStringLiteral(" >") + in.tabName + u'<';
    const QString selected = in.selected.join(kCrLf);
    // The two add buttons show action, tab and article(s) without the connecting text or the
    // target line.
    if (in.button == QLatin1String("BtnAddToPartsList")) {
        return in.actionText + QStringLiteral(" >") + in.tabName + u'<' + kCrLf + kCrLf + in.article;
    }
    if (in.button == QLatin1String("BtnAddToPartsListMulti")) {
        return in.actionText + QStringLiteral(" >") + in.tabName + u'<' + kCrLf + kCrLf + selected;
    }
    const bool multi = in.button.endsWith(QLatin1String("Multi"));
    // Any other multi button with nothing selected gets no hint.
    if (multi && in.selected.isEmpty()) {
        return {};
    }
    const QString article = multi ? selected : in.article;
    const bool exchange = in.button.startsWith(QLatin1String("BtnExchange"));
    // Exchange buttons name the parts-list row first and the article second; the other buttons use
    // the reverse order.
    const QString& first = exchange ? in.partsListRow : article;
    const QString& second = exchange ? article : in.partsListRow;
    return in.actionText + kCrLf + first + kCrLf + in.connectingText + kCrLf + second + kCrLf + kCrLf +
           target;
}

} // namespace kx
