/*
 * Tests computeArticleDetails, which turns a DetailInput (the selected row, typed search ids,
 * caption texts and mode flags) plus a LinkBuilder into a DetailState of colours, captions, links
 * and per-widget enabled and visible flags addressed by widget name; it also tests the zoom
 * helpers and the parts-list button hints. The helpers at the top build a predictable row, a fixed
 * link context and fixed texts, and each test changes a few fields and computes again. DetailInput
 * holds the row by pointer, so later edits to the row reach the next computation.
 */
#include "output/articledetails.h"
#include "qtprinters.h"
#include "search/productnodedata.h"
#include "search/searchtext.h"

#include <gtest/gtest.h>

using namespace kx;

namespace {

// Fields derive from the part number so expectations can name them ("100" gives "TYPE-100" and
// "Description 100"); the ordinary star keeps the core-range colour out of play.
ProductNodeData article(const QString& partNo, const QString& kindCode, const QString& packingUnit = "1")
{
    ProductNodeData d;
    d.partNo = partNo;
    d.typeCode = "TYPE-" + partNo;
    d.description = "Description " + partNo;
    d.packingUnit = packingUnit;
    d.kindCode = kindCode;
    d.starCode = star::Ordinary;
    d.pictureName = "pic" + partNo;
    return d;
}

LinkBuilder builder()
{
    LinkContext context;
    context.shopBaseUrl = "https://shop/";
    context.shopLocale = "de_de";
    context.downloadServer = "https://dl";
    return LinkBuilder(context, {});
}

// id1 "TYPED" stands for what the user typed; the texts are chosen so captions can be matched
// literally, including the spaces around the length caption.
DetailInput input(const ProductNodeData* row)
{
    DetailInput in;
    in.row = row;
    in.id1 = "TYPED";
    in.texts.clipboardWord = "Copy";
    in.texts.lengthCaption = " Stroke length ";
    in.texts.outdatedText = "Phased-out";
    in.texts.webShopOption = "Online Shop";
    in.texts.searchForCaption = "Search";
    in.texts.id1Hint = "Search";
    return in;
}

// Reads one widget's enabled flag by its name.
bool enabled(const DetailState& s, const char* name)
{
    return s.widget(name).enabled;
}
// Reads one widget's visible flag by its name.
bool visible(const DetailState& s, const char* name)
{
    return s.widget(name).visible;
}

} // namespace

// Each kind code maps to a panel colour and button set: empty, HGO and T stay neutral; X takes the
// length colour; F also shows the configure button; O shows the outdated strip and hides copying,
// the quick datasheet and the delivery date; A takes the data folder list's first colour and
// disables all buttons.
TEST(ArticleDetails, PanelColourAndButtonsByKind)
{
    const struct
    {
        const char* kind;
        QColor panel;
        bool cad, copyAll, spareParts, quickDatasheet, deliveryDate, configure, outdatedStrip;
    } cases[] = {
        {"", detailcolour::Neutral, true, true, true, true, true, false, false},
        {"HGO", detailcolour::Neutral, true, true, true, true, true, false, false},
        {"T", detailcolour::Neutral, true, true, true, true, true, false, false},
        {"X", detailcolour::LengthToGive, true, true, true, true, true, false, false},
        {"F", detailcolour::Configurable, true, true, true, true, true, true, false},
        {"O", detailcolour::Neutral, true, false, true, false, false, false, true},
        {"A", QColor(1, 2, 3), false, false, false, false, false, false, true},
    };
    for (const auto& c : cases) {
        const ProductNodeData row = article("100", c.kind);
        DetailInput in = input(&row);
        // Set for every kind, but only kind A takes it as the panel colour.
        in.dataFolderList.firstColour = QColor(1, 2, 3);
        in.dataFolderList.description = "Dealer list";
        const DetailState s = computeArticleDetails(in, builder());
        SCOPED_TRACE(c.kind);
        EXPECT_EQ(s.panelColour, c.panel);
        EXPECT_EQ(enabled(s, "BtnCAD"), c.cad);
        EXPECT_EQ(enabled(s, "BtnCopyAll"), c.copyAll);
        EXPECT_EQ(enabled(s, "BtnSpareParts"), c.spareParts);
        EXPECT_EQ(visible(s, "QuickDatasheet"), c.quickDatasheet);
        EXPECT_EQ(visible(s, "BtnDeliveryDate"), c.deliveryDate);
        EXPECT_EQ(visible(s, "BtnConfigure"), c.configure);
        EXPECT_EQ(visible(s, "PanelOutdatedProducts"), c.outdatedStrip);
        EXPECT_TRUE(visible(s, "ToolBarMain"));
        EXPECT_EQ(visible(s, "Panel_XLength"), QString(c.kind) == "X");
        // Kind A is excluded because no link targets are required for it.
        if (QString(c.kind) != "A") {
            for (const char* name :
                 {"LnkLabelDocumentation", "LnkLabelDatasheet", "LnkLabelManual", "LnkLabelAccessories",
                  "LnkLabelSpareParts", "LnkLabelEPLAN", "LabelAdd2OnlineBasket"}) {
                EXPECT_FALSE(s.link(name).isEmpty()) << name;
            }
        }
    }
}

TEST(ArticleDetails, OutdatedAndAdditionalRowsUseTheirOwnTargets)
{
    const ProductNodeData outdated = article("9001", kind::Outdated);
    const DetailState o = computeArticleDetails(input(&outdated), builder());
    // The outdated text is padded with six spaces on each side.
    EXPECT_EQ(o.outdatedStrip, "      Phased-out      ");
    // An outdated row's datasheet comes from the download server by part number, its search goes
    // to the shop's downloads tab, and comparing is disabled.
    EXPECT_EQ(o.link("LnkLabelDatasheet"),
              "https://dl/Public/ZERUREVUR/SOFTWARE_SERVICE/DataSheet/9001.html");
    EXPECT_TRUE(o.link("LabelSearchSP").startsWith("https://shop/de/de/a/9001?tab=DOWNLOADS"));
    EXPECT_FALSE(enabled(o, "BtnCompareMulti"));

    // For an additional product the picture name serves as documentation, search and product page
    // link, docLink as datasheet, and the caption is the part number.
    ProductNodeData additional = article("A-1", kind::AdditionalProduct);
    additional.pictureName = "https://portal/docs/A-1";
    additional.docLink = "https://portal/ds.pdf";
    additional.symbolName.clear();
    DetailInput in = input(&additional);
    in.dataFolderList.description = "Dealer";
    in.dataFolderList.firstColour = Qt::yellow;
    in.dataFolderList.secondColour = Qt::blue;
    DetailState a = computeArticleDetails(in, builder());
    EXPECT_EQ(a.link("LnkLabelDatasheet"), "https://portal/ds.pdf");
    EXPECT_EQ(a.link("LnkLabelDocumentation"), "https://portal/docs/A-1");
    EXPECT_EQ(a.link("LabelSearchSP"), "https://portal/docs/A-1");
    EXPECT_EQ(a.supportPortalCaption, "A-1");
    EXPECT_TRUE(enabled(a, "BtnDataSheet"));
    EXPECT_FALSE(enabled(a, "BtnUserManual")) << "no manual link";
    EXPECT_FALSE(enabled(a, "BtnAdd2Basket")) << "outside internal mode";
    // The outdated background takes the folder list's second colour.
    EXPECT_EQ(a.outdatedBack, QColor(Qt::blue));
    EXPECT_EQ(a.productPageLink, "https://portal/docs/A-1");
    // in.row points at additional, so clearing its picture name reaches this computation; the
    // search link then falls back to a shop search for the typed id1.
    in.internalMode = true;
    additional.pictureName.clear();
    a = computeArticleDetails(in, builder());
    EXPECT_TRUE(enabled(a, "BtnAdd2Basket"));
    EXPECT_EQ(a.link("LabelSearchSP"),
              "https://shop/de/de/search/"
              "?text=TYPED&tab=DOWNLOADS&supportPortalTab=technical_documentation&fwacid=");
}

TEST(ArticleDetails, QuantityCoreRangeAndReliabilityToolbar)
{
    // Packing unit 1 shows white, 10 shows pink, and the quantity text is the unit itself.
    for (const auto& [unit, colour] :
         {std::pair{"1", detailcolour::White}, std::pair{"10", detailcolour::Pink}}) {
        const ProductNodeData row = article("100", "", unit);
        const DetailState s = computeArticleDetails(input(&row), builder());
        EXPECT_EQ(s.quantity, unit);
        EXPECT_EQ(s.quantityColour, colour) << unit;
    }
    // A core-range star gives its own panel colour and three star labels, and the reliability
    // toolbar appears when the flag is set.
    ProductNodeData core = article("100", "");
    core.starCode = star::CoreRange;
    DetailInput in = input(&core);
    in.reliabilityDatasheet = true;
    DetailState s = computeArticleDetails(in, builder());
    EXPECT_EQ(s.panelColour, detailcolour::CoreRange);
    EXPECT_TRUE(visible(s, "LabelStar") && visible(s, "LabelStar2") && visible(s, "LabelStar3"));
    EXPECT_TRUE(visible(s, "ToolBarRelDataSheet"));
    // Changing core through in.row makes it configurable, which hides the third star and the
    // reliability toolbar.
    core.kindCode = kind::Configurable;
    s = computeArticleDetails(in, builder());
    EXPECT_FALSE(visible(s, "LabelStar3")) << "the configure button takes its place";
    EXPECT_FALSE(visible(s, "ToolBarRelDataSheet"));
    in.reliabilityDatasheet = false;
    core.kindCode.clear();
    // Without the flag the toolbar stays hidden for an ordinary kind too.
    EXPECT_FALSE(visible(computeArticleDetails(in, builder()), "ToolBarRelDataSheet"));
}

TEST(ArticleDetails, NoRowIsPinkAndEmpty)
{
    // Without a row the panel and both id fields turn pink, the labels are empty and the document
    // buttons are disabled, while the search label stays visible.
    DetailInput in = input(nullptr);
    in.id2 = "L2";
    in.slots[0].active = true;
    const DetailState s = computeArticleDetails(in, builder());
    EXPECT_FALSE(s.hasRow);
    EXPECT_TRUE(s.partNoLabel.isEmpty() && s.typeCodeLabel.isEmpty() && s.description.isEmpty());
    EXPECT_EQ(s.panelColour, detailcolour::Pink);
    EXPECT_EQ(s.id1Colour, detailcolour::Pink);
    EXPECT_EQ(s.id2Colour, detailcolour::Pink);
    EXPECT_TRUE(s.id2Visible);
    for (const char* name :
         {"BtnDocumentation", "BtnDataSheet", "BtnCAD", "BtnAdd2Basket", "BtnUserManual"}) {
        EXPECT_FALSE(enabled(s, name)) << name;
    }
    EXPECT_TRUE(visible(s, "LabelSearchSP"));
    EXPECT_FALSE(visible(s, "BtnDeliveryDate"));
    EXPECT_EQ(s.supportPortalCaption, "Search >TYPED< Online");
    // Captions join the texts with "\n\r" in that order; id2 is shown once a slot is active.
    EXPECT_EQ(s.searchDescription, "Search (Support Portal):\n\rTYPED\n\rL2");
    EXPECT_EQ(s.captions.value("SearchForOnlineIE"), "Search >TYPED< Online -> Internet Explorer");
    // The quote placement is expected literally as the caption builder produces it.
    EXPECT_EQ(s.captions.value("ID1CopyCode"), "Copy: 'TYPED' L2'");
    // The match-code copy caption exists only in internal mode.
    EXPECT_FALSE(s.captions.contains("CopyID1MatchCode")) << "internal mode only";
}

TEST(ArticleDetails, AdditionalInformationTitleAndCaptions)
{
    ProductNodeData row = article("100", "");
    row.addInfo[0] = "special";
    row.addInfo[1] = "none";
    row.addInfo[5] = "x";
    DetailInput in = input(&row);
    in.titleSuffix = " [Site]";
    in.internalMode = true;
    in.id2 = "L2";
    in.twoLineIdCode = true;
    // Slots 0, 1 and 5 are active with a prefix, default text "none" and a red highlight.
    for (int i : {0, 1, 5}) {
        in.slots[size_t(i)].active = true;
        in.slots[size_t(i)].prefix = QString("Info%1").arg(i + 1);
        in.slots[size_t(i)].defaultText = "none";
        in.slots[size_t(i)].highlight = Qt::red;
    }
    const DetailState s = computeArticleDetails(in, builder());
    // The text is prefix, space and value; highlighting applies only when the value differs from
    // the default, so slot 1 takes the panel colour and inactive slot 6 stays white.
    EXPECT_EQ(s.addInfoText[0], "Info1 special");
    EXPECT_EQ(s.addInfoColour[0], QColor(Qt::red)) << "differs from the default";
    EXPECT_EQ(s.addInfoColour[1], s.panelColour) << "the default text is not highlighted";
    EXPECT_EQ(s.addInfoColour[5], QColor(Qt::red));
    EXPECT_EQ(s.addInfoColour[6], detailcolour::White);
    // The title joins part number, type, description and additional texts with the exact spacing
    // shown, ending with the suffix.
    EXPECT_EQ(s.title, "100 - TYPE-100  Description 100  special  none     [Site]");
    EXPECT_EQ(s.captions.value("CopySearch"), "Search (Online Shop):\n\rTYPED\n\rL2 -> Copy");
    EXPECT_EQ(s.captions.value("EDSearch"), "Search (Online Shop):\n\rTYPED\n\rL2 -> Edge");
    // Internal mode with a two-line id code joins id1 and id2 with '|'.
    EXPECT_EQ(s.captions.value("CopyID1MatchCode"), "Copy: 'TYPED|L2'");
}

TEST(ArticleDetails, SearchKeysAlignTheKeyBox)
{
    const ProductNodeData row = article("100", "");
    DetailInput in = input(&row);
    in.keyPanelVisible = true;
    // Each key starts with a part number; the entry for the row's "100" sits at index 1, and key
    // mode shows its second field.
    in.keys = {{"200", "K0", "", "", "", ""}, {"100", "CUST-100", "ID", "", "", ""}};
    in.keyMode = true;
    DetailState s = computeArticleDetails(in, builder());
    EXPECT_EQ(s.keyIndex, 1);
    EXPECT_EQ(s.keyBoxColour, in.keyLegendColour);
    EXPECT_EQ(s.partNoLabel, "CUST-100") << "key mode shows the customer's number";
    EXPECT_EQ(s.id1, "TYPED");

    // Without a matching key the id fields take the row's type code and id2 and x are cleared.
    in.keys.pop_back();
    in.id2 = "L2";
    in.x = "5";
    s = computeArticleDetails(in, builder());
    EXPECT_EQ(s.id1, "TYPE-100") << "no key: the fields take the row";
    EXPECT_TRUE(s.id2.isEmpty() && s.x.isEmpty());

    // While the user types, the fields stay as typed.
    in.keepSearchFields = true;
    // keepSearchFields keeps all three fields as typed.
    s = computeArticleDetails(in, builder());
    EXPECT_EQ(s.id1, "TYPED");
    EXPECT_EQ(s.id2, "L2");
    EXPECT_EQ(s.x, "5");
}

TEST(ArticleDetails, AppStoreButton)
{
    const ProductNodeData row = article("100", "");
    DetailInput in = input(&row);
    in.appStoreCaption = "CODE123";
    // The caption from the input is ignored unless the row is marked as an app store article,
    // which then gets a fixed caption and image 0.
    DetailState s = computeArticleDetails(in, builder());
    EXPECT_TRUE(s.appStoreCaption.isEmpty());
    EXPECT_FALSE(visible(s, "BtnAppquay"));
    in.appStoreArticle = true;
    s = computeArticleDetails(in, builder());
    EXPECT_EQ(s.appStoreCaption, "Appquay");
    EXPECT_EQ(s.appStoreImage, 0);
    EXPECT_TRUE(visible(s, "BtnAppquay"));
}

TEST(ArticleDetails, AnOrderIdentifierOfTheSearchStaysAndReachesTheLinks)
{
    const ProductNodeData row = article("100", "");
    DetailInput in = input(&row);
    in.appStoreCaption = "C123456";
    in.keepOrderId = true;
    // keepOrderId keeps the caption with image 1 and makes the manual link search for it.
    const DetailState kept = computeArticleDetails(in, builder());
    EXPECT_EQ(kept.appStoreCaption, "C123456");
    EXPECT_EQ(kept.appStoreImage, 1);
    EXPECT_TRUE(visible(kept, "BtnAppquay"));
    EXPECT_TRUE(kept.link("LnkLabelManual").contains("/search/?text=C123456")) << kept.link("LnkLabelManual").toStdString();

    // A later refresh takes it away, links included.
    in.keepOrderId = false;
    const DetailState later = computeArticleDetails(in, builder());
    EXPECT_TRUE(later.appStoreCaption.isEmpty());
    EXPECT_FALSE(later.link("LnkLabelManual").contains("C123456"));
}

TEST(ArticleDetails, BasketButtonFollowsTheLanguageInEveryState)
{
    const ProductNodeData row = article("100", "");
    // Basket visibility follows basketShown both with and without a row.
    for (const bool shown : {true, false}) {
        DetailInput in = input(&row);
        in.basketShown = shown;
        EXPECT_EQ(visible(computeArticleDetails(in, builder()), "BtnAdd2Basket"), shown);
        in.row = nullptr;
        EXPECT_EQ(visible(computeArticleDetails(in, builder()), "BtnAdd2Basket"), shown);
    }
}

TEST(ArticleDetails, LengthArticleRefillsTheLengthFieldFromTheCompletedCode)
{
    const struct
    {
        const char* typeCode;
        const char* typed;
        const char* label;
        const char* field;
    } cases[] = {
        {"DSBC-32-    -PPVA", "250", "DSBC-32-250-PPVA", "250"},
        // Not a length: the template stays and so does what was typed.
        {"DSBC-32-    -PPVA", "abc", "DSBC-32-    -PPVA", "abc"},
        // A length the code carries where the field cannot read it back: kept as typed.
        {"ABC-X", "40", "ABC-X40", "40"},
    };
    // fillLengthTemplate fills the blank run with a typed length; non-digits leave template and
    // field unchanged, and a code with no blank run gets the length appended while the field keeps
    // what was typed.
    for (const auto& c : cases) {
        ProductNodeData row = article("100", "X");
        row.typeCode = c.typeCode;
        DetailInput in = input(&row);
        in.x = c.typed;
        in.fillLength = &fillLengthTemplate;
        const DetailState s = computeArticleDetails(in, builder());
        EXPECT_EQ(s.typeCodeLabel, c.label);
        EXPECT_EQ(s.x, c.field) << c.typeCode;
    }
}

TEST(Zoom, LabelWideningAndRowHeight)
{
    // Size 12 is 100%, so 7 gives 7/12 = 58.3, shown as 58%.
    EXPECT_EQ(zoomLabelText(12), "100%");
    EXPECT_EQ(zoomLabelText(6), "50%");
    EXPECT_EQ(zoomLabelText(18), "150%");
    EXPECT_EQ(zoomLabelText(7), "58%");
    // Widening comes out at 9 per point of change in both cases (12 to 13 gives 9, 14 to 11 gives
    // -27), and an old size of 0 gives no widening.
    EXPECT_EQ(zoomColumnWidening(12, 13), 9);
    EXPECT_EQ(zoomColumnWidening(14, 11), -27);
    EXPECT_EQ(zoomColumnWidening(0, 13), 0) << "nothing on the first change";
    EXPECT_EQ(zoomRowHeight(16), 18);
    EXPECT_EQ(zoomRowHeight(12), 14) << "1.5 rounds up";
}

TEST(PartsListHints, ComposedFromArticleAndTab)
{
    PartsListHintInput in;
    in.actionText = "Add to Parts List";
    in.tabName = "List 1";
    in.article = articleHintLine("100", "KSC-10", "Cylinder");
    in.partsListRow = articleHintLine("200", "ACC-1", "Foot");
    in.connectingText = "with";
    in.targetText = "in parts list";
    in.button = "BtnAddToPartsList";
    // Adding shows action, tab in angle brackets, a blank line and the article; exchanging lists
    // the parts-list row, the connecting text and the article, then the target with the tab.
    EXPECT_EQ(partsListButtonHint(in), "Add to Parts List >List 1<\r\n\r\n100  KSC-10  Cylinder");
    in.button = "BtnExchangeInPartslist";
    in.actionText = "Replace";
    EXPECT_EQ(partsListButtonHint(in),
              "Replace\r\n200  ACC-1  Foot\r\nwith\r\n100  KSC-10  Cylinder\r\n\r\nin parts list >List 1<");
    in.button = "BtnInsertAfterInPartslistMulti";
    // Multi variants give no hint without a selection; with one, the selected lines take the place
    // of the article.
    EXPECT_EQ(partsListButtonHint(in), "") << "multi variants need a selection";
    in.selected = {"1  a  b", "2  c  d"};
    in.actionText = "Insert";
    in.connectingText = "after";
    EXPECT_EQ(partsListButtonHint(in),
              "Insert\r\n1  a  b\r\n2  c  d\r\nafter\r\n200  ACC-1  Foot\r\n\r\nin parts list >List 1<");
}
