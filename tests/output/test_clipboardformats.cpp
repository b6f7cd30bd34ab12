/*
 * Tests the clipboard and report formats: the CF_HTML envelope and its byte offsets, the
 * single-article report in HTML and text, and the header identification lines for each row kind.
 * They also cover markup escaping, the link report, mail subjects, the multi-row article table
 * with colour codes and legend, search-link encoding, and the default and stored copy options. The
 * fixtures site(), cylinder(), tableRow() and context() supply fixed inputs. The macros spell out
 * the repeated style strings so the expected output can be compared byte for byte.
 */
#include "output/clipboardformats.h"
#include "qtprinters.h"

#include <gtest/gtest.h>

using namespace kx;

namespace {

// The long style strings of the formats, spelled out once.
#define CELL "white-space:nowrap;padding-left:3px;padding-right:3px;border:1px solid"
// Icon URL prefix the reports are expected to produce; it begins with site().downloadServer.
#define ICON "https://dl.test/Public/ZERUREVUR/SOFTWARE_SERVICE/Pictures/icon/"
// Equals site().shopBaseUrl; photo, symbol and search links all begin with it.
#define SHOP "https://shop.test/"
// Opening of the key/value table of the single-article report, closed later by "</tbody>
// </table>".
#define REPORT_TABLE                                                                                         \
    "<table cellpadding=\"1\" "                                                                              \
    "style=\"white-space:nowrap;border-collapse:collapse;border-color:black;border-bottom:"                  \
    "2px solid; color:#000000;font-family: Arial,Geneva,Helvetica,sans-serif;font-size: 11px;\"><tbody>"
// Opens the report text; the report closes it with "</Font>" just before "</body>".
#define FONT "<font size=\"3\" face=\"Arial,Geneva,Helvetica,sans-serif\">"
// Anchor opening used for every text link; the href value, a closing quote and the caption follow.
#define LINK "<a style=\"color: #0091DC;\" href=\""

// The country path and campaign parameter end up in search links as SHOP + "gb/en/search/?text=" +
// part no. + "&fwacid=C1". logoLink becomes the target of the logo anchor.
ReportSite site()
{
    ReportSite s;
    s.shopBaseUrl = QStringLiteral(SHOP);
    s.shopCountryPath = QStringLiteral("gb/en");
    s.campaignParam = QStringLiteral("&fwacid=C1");
    s.downloadServer = QStringLiteral("https://dl.test");
    s.logoLink = QStringLiteral("https://www.norvane.test");
    return s;
}

// Article 100 of the small catalogue as the detail area shows it: ordinary, core range.
DisplayedArticle cylinder()
{
    // Every link is a distinct short literal, so each expectation shows which link landed in which
    // place. photoName and symbolName turn into SHOP + "media/catalog/" + name + "_378x283-j.jpg".
    DisplayedArticle a;
    a.hasRow = true;
    a.partNo = QStringLiteral("100");
    a.typeCode = QStringLiteral("KSC-10");
    a.description = QStringLiteral("Cylinder");
    a.packingUnit = QStringLiteral("1");
    a.editId1 = QStringLiteral("KSC-10");
    a.editNo = QStringLiteral("1");
    a.coreRange = true;
    a.photoName = QStringLiteral("p100");
    a.symbolName = QStringLiteral("s100");
    a.links.productPage = QStringLiteral("https://shop.test/gb/en/a/100/?fwacid=C1");
    a.links.documentation = QStringLiteral("https://shop.test/gb/en/a/100/?autoShowCatPDF=true&fwacid=C1");
    a.links.manual = QStringLiteral("MAN");
    a.links.datasheet = QStringLiteral("DS");
    a.links.relDatasheet = QStringLiteral("REL");
    a.links.eplan = QStringLiteral("EPL");
    a.links.accessories = QStringLiteral("ACC");
    a.links.cad = QStringLiteral("CAD");
    a.links.spareParts = QStringLiteral("SPC");
    a.links.add2Basket = QStringLiteral("BSK");
    return a;
}

} // namespace

// The header is 105 bytes and the prefix up to the start marker is 45, so StartFragment is 105+45
// = 150. EndFragment is 150+1000 = 1150. The closing "<!--EndFragment--></body></html>" is 32
// bytes, so EndHTML and the total size are 1182. Each number is zero-padded to ten digits.
TEST(ClipboardEnvelope, OffsetsOfAThousandByteBuffer)
{
    const QByteArray html(1000, 'x');
    const QByteArray wrapped = wrapClipboardHtml(html);
    EXPECT_EQ(wrapped.left(105), QByteArray("Version:0.9\r\nStartHTML:0000000105\r\nEndHTML:0000001182\r\n"
                                            "StartFragment:0000000150\r\nEndFragment:0000001150\r\n"));
    EXPECT_EQ(wrapped.size(), 1182);
    // The offsets point where a reader looks for them.
    EXPECT_EQ(wrapped.mid(105, 45), "<html><head></head><body><!--StartFragment-->");
    EXPECT_EQ(wrapped.mid(150, 1000), html);
    EXPECT_EQ(wrapped.mid(1150), "<!--EndFragment--></body></html>");
}

// The string has 17 characters but 20 UTF-8 bytes (ä takes 2, € takes 3). EndFragment must
// therefore be 150+20 = 170, not 167. The total is the fixed 182 bytes of envelope plus the
// fragment.
TEST(ClipboardEnvelope, OffsetsCountUtf8Bytes)
{
    const QByteArray html = QStringLiteral("<b>Ventil ä €</b>").toUtf8();
    const QByteArray wrapped = wrapClipboardHtml(html);
    const int length = int(html.size());
    EXPECT_TRUE(wrapped.contains(
        QByteArray(QByteArray("EndFragment:") + QByteArray::number(150 + length).rightJustified(10, '0'))));
    EXPECT_EQ(wrapped.size(), 182 + length);
    EXPECT_EQ(wrapped.mid(150, length), html);
}

// Fresh options with the non-condensed layout (last argument false). A border-0 table holds the
// linked photo (height 150), the symbol (height 100) and the logo. Then come the description with
// the type code, editId1 linked to the product page, and the part number with the core-range icon.
// The table has only the part-number row, and the documentation link appears both as an icon and
// as text. The text form lists the image URLs, the same lines with " --> " for links, " : "
// between key and value, and a dashed rule before the links.
TEST(ArticleReport, FreshOptionsByteForByte)
{
    ReportBuffers b;
    prepareHtmlAndTxtStrings(b, cylinder(), CopyOptions::freshInstallation(), ReportWords::english(), site(),
                             false);
    EXPECT_EQ(b.html,
              "<body><br><table border=\"0\"><tr>"
              "<td><a href=\"" SHOP
              "media/catalog/p100_378x283-j.jpg\" target=\"_blank\"><img height = \"150\" src=\"" SHOP
              "media/catalog/p100_378x283-j.jpg\"></a></td>"
              "<td valign=\"bottom\"><a href=\"" SHOP
              "media/catalog/s100_378x283-j.jpg\" target=\"_blank\"><img height = \"100\"  src=\"" SHOP
              "media/catalog/s100_378x283-j.jpg\"/></a></td>"
              "<td valign=\"top\"><a href=\"https://www.norvane.test\" align=\"right\" "
              "target=\"_blank\"><img src=\"" ICON "logo.png\"/></a></td>"
              "</tr></table><br><br>" FONT "Cylinder KSC-10<br>"
              "<b>" LINK "https://shop.test/gb/en/a/100/?fwacid=C1\">KSC-10</a><br>"
              "100 <img src=\"" ICON "icon_seg_s_blue.png\"><br>"
              "</b><br>" REPORT_TABLE "<tr><td style=\"" CELL "\">Part no.</td><td style=\"" CELL
              "\">100</td></tr>"
              "</tbody> </table><br>"
              "<table border=\"0\">"
              "<tr><td><a href=\"https://shop.test/gb/en/a/100/?autoShowCatPDF=true&fwacid=C1\" "
              "target=\"_blank\"><img "
              "src=\"" ICON "icon_doc.gif\"/></a></td><td>" LINK
              "https://shop.test/gb/en/a/100/?autoShowCatPDF=true&fwacid=C1\">Documentation</a></td></tr>"
              "</table></Font></body>");
    EXPECT_EQ(b.text, "https://shop.test/media/catalog/p100_378x283-j.jpg\r\n"
                      "https://shop.test/media/catalog/s100_378x283-j.jpg\r\n"
                      "Cylinder KSC-10\r\n"
                      "\r\n"
                      "KSC-10 --> https://shop.test/gb/en/a/100/?fwacid=C1\r\n"
                      "100\r\n"
                      "\r\n"
                      "Part no. : 100\r\n"
                      "------------------------------------\r\n"
                      "Documentation --> https://shop.test/gb/en/a/100/?autoShowCatPDF=true&fwacid=C1\r\n");
    // htmlBytes() is the UTF-8 encoding of the html string.
    EXPECT_EQ(b.htmlBytes(), b.html.toUtf8());
}

// The condensed layout (last argument true) uses full-width currentColor tables. Its photo is 100
// high and unlinked, and its links are text only, without icons. The cleared symbolName drops the
// symbol, and coreRange false drops the segment icon; no logo is shown. Spaces are removed from
// the identifiers ("KSC 10 A" gives "KSC10A"), and the second field appears because id2Visible is
// set. The PU row shows editNo.
TEST(ArticleReport, CondensedLayoutWithEveryOption)
{
    // Two-field code, information slots, a search key, quick data and every link.
    DisplayedArticle a = cylinder();
    a.coreRange = false;
    a.symbolName.clear();
    a.editId1 = QStringLiteral("KSC 10 A");
    a.editId2 = QStringLiteral("B 2");
    a.id2Visible = true;
    a.editNo = QStringLiteral("10");
    // Shown as "Stock : 12"; the next slot has an empty value and the one after has its first
    // field false, and neither appears.
    a.addInfo[0] = {true, QStringLiteral("Stock"), QStringLiteral("12"), true, {}};
    a.addInfo[1] = {true, QStringLiteral("Empty"), QString(), true, {}};
    a.addInfo[2] = {false, QStringLiteral("Off"), QStringLiteral("x"), true, {}};
    a.searchKeyCaption = QStringLiteral("Customer no.");
    a.searchKeyValue = QStringLiteral("K-7");
    // Bore has no value, so only Stroke reaches the table.
    a.quickData = {{QStringLiteral("Stroke"), QStringLiteral("10 mm")}, {QStringLiteral("Bore"), QString()}};
    // Turns off the reliability data sheet link although every option is checked.
    a.relDatasheetShown = false;
    CopyOptions o;
    o.checked.fill(true);
    ReportBuffers b;
    prepareHtmlAndTxtStrings(b, a, o, ReportWords::english(), site(), true);
    EXPECT_EQ(b.html,
              "<body><br><table style=\"border: currentColor\" width=\"100%\"><tr>"
              "<td style=\"border: currentColor\"><img height = \"100\" src=\"" SHOP
              "media/catalog/p100_378x283-j.jpg\"></td>"
              "</tr></table><br><br>" FONT "Cylinder KSC-10<br>"
              "<b>" LINK "https://shop.test/gb/en/a/100/?fwacid=C1\">KSC10A</a><br>" LINK
              "https://shop.test/gb/en/a/100/?fwacid=C1\">B2</a><br>"
              "100<br>"
              "</b><br>" REPORT_TABLE "<tr><td style=\"" CELL "\">Part no.</td><td style=\"" CELL
              "\">100</td></tr>"
              "<tr><td style=\"" CELL "\">PU</td><td style=\"" CELL "\">10</td></tr>"
              "<tr><td style=\"" CELL "\">Stock</td><td style=\"" CELL "\">12</td></tr>"
              "<tr><td style=\"" CELL "\">Customer no.</td><td style=\"" CELL "\">K-7</td></tr>"
              "<tr><td style=\"" CELL "\">Stroke</td><td style=\"" CELL "\">10 mm</td></tr>"
              "</tbody> </table><br>"
              "<table style=\"border: currentColor\" width=\"100%\">"
              "<tr><td style=\"border: currentColor\">" LINK
              "https://shop.test/gb/en/a/100/?autoShowCatPDF=true&fwacid=C1\">Documentation</a></td></tr>"
              "<tr><td style=\"border: currentColor\">" LINK "MAN\">Operating instruct.</a></td></tr>"
              "<tr><td style=\"border: currentColor\">" LINK "DS\">Data sheet</a></td></tr>"
              "<tr><td style=\"border: currentColor\">" LINK "EPL\">EPLAN Data Portal</a></td></tr>"
              "<tr><td style=\"border: currentColor\">" LINK "ACC\">Accessories</a></td></tr>"
              "<tr><td style=\"border: currentColor\">" LINK "CAD\">CAD/Eplan</a></td></tr>"
              "<tr><td style=\"border: currentColor\">" LINK "SPC\">Spare parts</a></td></tr>"
              "<tr><td style=\"border: currentColor\">" LINK "BSK\">Add to Online Basket</a></td></tr>"
              "</table></Font></body>");
    EXPECT_EQ(b.text, "https://shop.test/media/catalog/p100_378x283-j.jpg\r\n"
                      "Cylinder KSC-10\r\n\r\n"
                      "KSC10A --> https://shop.test/gb/en/a/100/?fwacid=C1\r\n"
                      "B2 --> https://shop.test/gb/en/a/100/?fwacid=C1\r\n"
                      "100\r\n\r\n"
                      "Part no. : 100\r\nPU : 10\r\nStock : 12\r\nCustomer no. : K-7\r\nStroke : 10 mm\r\n"
                      "------------------------------------\r\n"
                      "Documentation --> https://shop.test/gb/en/a/100/?autoShowCatPDF=true&fwacid=C1\r\n"
                      "Operating instruct. --> MAN\r\nData sheet --> DS\r\nEPLAN Data Portal --> EPL\r\n"
                      "Accessories --> ACC\r\nCAD/Eplan --> CAD\r\nSpare parts --> SPC\r\n"
                      "Add to Online Basket --> BSK\r\n");
}

// prepareHeaderForClipboard only fills the identification lines; each case checks the text buffer
// alone.
TEST(ArticleReport, HeaderIdentificationLinesByRowKind)
{
    struct Case
    {
        const char* name;
        QString kind;
        QString typeCode;
        QString editId1;
        QString editId2;
        bool id2Visible;
        bool hasRow;
        const char* expected;
    };
    // Expected text per case. Length row X links the type code, not the blank-holding editId1.
    // Kind F links the type code with blanks removed. When editId1 equals the part number, the
    // type code is linked and the first line is the bare description. A hidden editId2 is left
    // out. An empty editId1 links both the first line and an empty caption. Without a row, only
    // the description remains.
    const Case cases[] = {
        {"length row: displayed code",
         "X",
         "XYZ-18-250-A",
         "XYZ-18-    -A",
         {},
         false,
         true,
         "D XYZ-18-250-A\r\n\r\nXYZ-18-250-A --> PP\r\n100\r\n\r\n"},
        {"configurable: type code without blanks",
         "F",
         "KSC-10-F 5",
         "KSC",
         {},
         false,
         true,
         "D KSC-10-F 5\r\n\r\nKSC-10-F5 --> PP\r\n100\r\n\r\n"},
        {"search text equal to the part number: type code",
         "",
         "KSC-10",
         "100",
         {},
         false,
         true,
         "D\r\n\r\nKSC-10 --> PP\r\n100\r\n\r\n"},
        {"hidden second field is left out", "", "KSC-10", "KSC-10-Q", "B", false, true,
         "D KSC-10\r\n\r\nKSC-10-Q --> PP\r\n100\r\n\r\n"},
        {"empty search field: description line linked",
         "",
         "",
         "",
         {},
         false,
         true,
         "D  --> PP\r\n\r\n --> PP\r\n100\r\n\r\n"},
        {"no row: only the description", "", "", "X1", {}, false, false, "D\r\n\r\n"},
    };
    // Every case shares part number 100, description "D" and product page "PP", so the differences
    // come from kind, identifiers and hasRow alone.
    for (const Case& c : cases) {
        DisplayedArticle a;
        a.hasRow = c.hasRow;
        a.partNo = QStringLiteral("100");
        a.description = QStringLiteral("D");
        a.kind = c.kind;
        a.typeCode = c.typeCode;
        a.editId1 = c.editId1;
        a.editId2 = c.editId2;
        a.id2Visible = c.id2Visible;
        a.links.productPage = QStringLiteral("PP");
        ReportBuffers b;
        prepareHeaderForClipboard(b, a, site());
        EXPECT_EQ(b.text, QString::fromUtf8(c.expected)) << c.name;
    }
}

// Description, slot caption and value carry markup characters, and the documentation link tries to
// close the href attribute.
TEST(ArticleReport, ValuesCannotBreakTheMarkup)
{
    DisplayedArticle a = cylinder();
    a.description = QStringLiteral("Clamp <b>&\"x\"\tÄ");
    a.editId1 = QStringLiteral("KSC-10");
    a.addInfo[0] = {true, QStringLiteral("<i>"), QStringLiteral("a&b"), true, {}};
    a.links.documentation = QStringLiteral("https://x.test/?a=\"><script>");
    CopyOptions o = CopyOptions::freshInstallation();
    o.set(CopyOption::AddInfo1, true);
    ReportBuffers b;
    prepareHtmlAndTxtStrings(b, a, o, ReportWords::english(), site(), false);
    // <, >, & and " are entity-escaped in text, while the tab and the umlaut pass through
    // literally.
    EXPECT_TRUE(b.html.contains(QStringLiteral("Clamp &lt;b&gt;&amp;&quot;x&quot;\tÄ KSC-10<br>")));
    EXPECT_TRUE(b.html.contains(QStringLiteral(">&lt;i&gt;</td><td style=\"" CELL "\">a&amp;b</td>")));
    // Inside href the quote and angle brackets are percent-encoded instead of entity-escaped.
    EXPECT_TRUE(b.html.contains(QStringLiteral("href=\"https://x.test/?a=%22%3E%3Cscript%3E\"")));
    EXPECT_FALSE(b.html.contains(QStringLiteral("<script>")));
    // The text form stays as the user sees it, tabs and umlauts included.
    EXPECT_TRUE(b.text.contains(QStringLiteral("Clamp <b>&\"x\"\tÄ KSC-10\r\n")));
    EXPECT_TRUE(b.text.contains(QStringLiteral("<i> : a&b\r\n")));
    // The umlaut reaches the HTML bytes as its two-byte UTF-8 form.
    EXPECT_TRUE(b.htmlBytes().contains("\xC3\x84"));
}

// Arguments: caption, URL, whether to add the article header, an extra line, and the language
// label. Without the header, only the language line and the link are written.
TEST(LinkReport, HeaderLanguageCaptionAndExtraLine)
{
    ReportBuffers b;
    prepareLinkReport(b, QStringLiteral("Data sheet"), QStringLiteral("https://ds.test/1"), false, QString(),
                      QStringLiteral("EN – English GB"), cylinder(), ReportWords::english(), site());
    EXPECT_EQ(b.html, FONT "Language: EN – English GB<br>" LINK "https://ds.test/1\">Data sheet</a><br><br>");
    EXPECT_EQ(b.text, "Language: EN – English GB\r\nData sheet --> https://ds.test/1\r\n\r\n");
    // The buffer from the first call is reused. The following startsWith check shows that the call
    // replaces the content instead of appending to it.
    prepareLinkReport(b, QStringLiteral("CAD"), QStringLiteral("https://cad.test"), true,
                      QStringLiteral("extra"), QStringLiteral("L"), cylinder(), ReportWords::english(),
                      site());
    EXPECT_TRUE(b.text.startsWith(QStringLiteral("Cylinder KSC-10\r\n\r\nKSC-10 --> ")));
    EXPECT_TRUE(b.text.endsWith(QStringLiteral("Language: L\r\nCAD --> https://cad.test\r\nextra\r\n")));
}

// The subject is description, type code and part number, each followed by a space. A non-empty
// prefix adds "CAD: " in front. With the flag set, slots whose fourth field is true are appended
// as caption and value. Slot B is not exportable and drops out, and the expected string joins C
// and D without a space.
TEST(MailSubject, PrefixArticleAndExportableSlots)
{
    DisplayedArticle a = cylinder();
    a.addInfo[0] = {true, QStringLiteral("A"), QStringLiteral("1"), true, {}};
    a.addInfo[1] = {true, QStringLiteral("B"), QStringLiteral("2"), false, {}};
    a.addInfo[2] = {true, QStringLiteral("C"), QStringLiteral("3"), true, {}};
    a.addInfo[3] = {true, QStringLiteral("D"), QStringLiteral("4"), true, {}};
    EXPECT_EQ(mailSubject({}, a, false), "Cylinder KSC-10 100 ");
    EXPECT_EQ(mailSubject(QStringLiteral("CAD"), a, false), "CAD: Cylinder KSC-10 100 ");
    EXPECT_EQ(mailSubject({}, a, true), "Cylinder KSC-10 100 A 1 C 3D 4");
}

namespace {

// Opening of the multi-row table up to the start of the header row.
#define TABLE_OPEN                                                                                           \
    "<table role=\"presentation\" cellspacing=\"0\" cellpadding=\"0\" border=\"0\" "                         \
    "style=\"white-space:nowrap;border-collapse:collapse;border-color:black;border-bottom:2px solid; "       \
    "color:#000000;font-family: Arial,Geneva,Helvetica,sans-serif;font-size: 11px;\"><thead><tr>"
// Header cell with the caption in bold followed by a space.
#define TH(caption)                                                                                          \
    "<th style=\"white-space:nowrap;padding-left:3px;padding-right:3px;text-align: left; border-left:1px "   \
    "solid;border-right:1px solid;border-bottom:2px solid;\" width=\"50%\"><b>" caption "</b> </th>"
// Plain cell with a background colour, used for line numbers, markers and values.
#define TD(colour, value) "<td bgcolor=\"" colour "\" style=\"" CELL "\">" value "</td>"
// Linked cell with no background colour, used for part number and type.
#define TDLINK(link, value) "<td style=\"" CELL "\">" LINK link "\">" value "</a></td>"

// Derives description and links from the part number, so each row's output can be traced back to
// it. Example: for "100" the links are DOC100, CAD100 and REL100.
TableRow tableRow(const char* partNo, const char* type, const char* kind)
{
    TableRow r;
    r.partNo = QString::fromUtf8(partNo);
    r.typeCode = QString::fromUtf8(type);
    r.description = QStringLiteral("Desc ") + r.partNo;
    r.packingUnit = QStringLiteral("1");
    r.kind = QString::fromUtf8(kind);
    r.links.documentation = QStringLiteral("DOC") + r.partNo;
    r.links.cad = QStringLiteral("CAD") + r.partNo;
    r.links.relDatasheet = QStringLiteral("REL") + r.partNo;
    return r;
}

// Slot 0 is captioned Stock; its fourth field is false and its default is "n/a". Slot 1 has its
// fourth field true. listColours[1] and listDescriptions[1] serve the row with listIndex 2, shown
// as "[2]" in #12AB0F with the legend "[2]= Own products".
TableContext context()
{
    TableContext c;
    c.slots[0] = {true, QStringLiteral("Stock"), {}, false, QStringLiteral("n/a")};
    c.slots[1] = {true, QStringLiteral("Hidden"), {}, true, {}};
    c.listColours[1] = QColor(0x12, 0xab, 0x0f);
    c.listDescriptions[1] = QStringLiteral("Own products");
    return c;
}

} // namespace

// Line numbers, star and colour codes add three leading columns, and Drawing adds Photo. Rows:
// core range with a photo gives the blue [S] star. Kind F gives green [C], and kind A gives [2]
// with its own link on part no. and type and no document links. Kind O gives red [X] with no
// links, X gives orange [V] and T gives pink [T]. The REL link appears only for the row in the
// reliability list. The fast-type row is left out, so six rows remain, and the legend lists the
// markers in use.
TEST(ArticleTable, EveryKindWithColourCodesStarsAndLegend)
{
    QList<TableRow> rows;
    rows << tableRow("100", "KSC-10", "");
    rows.back().coreRange = true;
    rows.back().photoName = QStringLiteral("p100");
    rows.back().addInfo[0] = QStringLiteral("12");
    rows.back().inReliabilityList = true;
    rows << tableRow("1001", "KSC-10-F", "F");
    rows << tableRow("A-1", "OWN 1", "A");
    rows.back().listIndex = 2;
    rows.back().ownLink = QStringLiteral("https://support.test/a1");
    rows << tableRow("9001", "OLD-1", "O");
    rows << tableRow("12", "XYZ-18-    -A", "X");
    rows << tableRow("K7", "KSC-10", "T");
    rows << tableRow("FT", "fast", "T");
    rows.back().fastType = true; // never exported
    CopyOptions o;
    o.lineNumbers = o.star = o.colourCodes = true;
    for (CopyOption opt : {CopyOption::Drawing, CopyOption::PartNo, CopyOption::Type, CopyOption::AddInfo1,
                           CopyOption::Doku, CopyOption::RelDataSheet, CopyOption::Cad}) {
        o.set(opt, true);
    }
    ReportBuffers b;
    prepareArticleTable(b, rows, o, ReportWords::english(), site(), context());
// Search link as the table builds it for a part number.
#define SEARCH(pn) SHOP "gb/en/search/?text=" pn "&fwacid=C1"
#define LINKS_OPEN "<td style=\"" CELL "\">"
// Icon link followed by two non-breaking spaces; the links cell concatenates these.
#define ICONLINK(link, icon)                                                                                 \
    "<a href=\"" link "\" target=\"_blank\"><img src=\"" ICON icon "\"/></a>&nbsp;&nbsp;"
// White cell without content for rows that have no photo.
#define EMPTY_PHOTO TD("#FFFFFF", "")
    // Rows with no links, such as the A and O rows, get a links cell of four non-breaking spaces.
    const QString expectedHtml =
        QStringLiteral(TABLE_OPEN TH("") TH("⏱ ") TH("") TH("Photo") TH("Part no.") TH("Type") TH("Stock") TH(
            "Links") "</tr></thead><tbody>"
                     // 1: ordinary core-range article with photo and a reliability datasheet
                     "<tr>" TD("#FFFFFF", "1") TD("#0091DC", "[S]") TD(
                         "#FFFFFF",
                         "") "<td valign=\"center\" style=\"" CELL "\"><a href=\"" SHOP
                             "media/catalog/p100_378x283-j.jpg\" "
                             "target=\"_blank\"><img height=\"30\" src=\"" SHOP
                             "media/catalog/p100_378x283-j.jpg\"/></a></td>" TDLINK(SEARCH("100"), "100")
                                 TDLINK(SEARCH("100"), "KSC-10") TD("#FFFFFF", "12") LINKS_OPEN ICONLINK(
                                     "DOC100", "icon_doc.gif") ICONLINK("REL100", "icon_options.gif")
                                     ICONLINK(
                                         "CAD100",
                                         "icon_cad.gif") "</td></tr>"
                                                         // 2: configurable
                                                         "<tr>" TD("#FFFFFF",
                                                                   "2") TD("#FFFFFF", "")
                                                             TD("#00963C", "[C]")
                                                                 EMPTY_PHOTO TDLINK(
                                                                     SEARCH("1001"),
                                                                     "10"
                                                                     "0"
                                                                     "1") TDLINK(SEARCH("1001"), "KSC-10-F")
                                                                     TD("#FFFFFF",
                                                                        "") LINKS_OPEN ICONLINK("DOC1001", "i"
                                                                                                           "c"
                                                                                                           "o"
                                                                                                           "n"
                                                                                                           "_"
                                                                                                           "d"
                                                                                                           "o"
                                                                                                           "c"
                                                                                                           "."
                                                                                                           "g"
                                                                                                           "i"
                                                                                                           "f")
                                                                         ICONLINK(
                                                                             "CAD1001",
                                                                             "icon_cad.gif") "</td></tr>"
                                                                                             // 3: data-folder
                                                                                             // product of
                                                                                             // list 2: own
                                                                                             // link, no
                                                                                             // document links
                                                                                             "<tr>" TD("#FFFF"
                                                                                                       "FF",
                                                                                                       "3") TD("#"
                                                                                                               "F"
                                                                                                               "F"
                                                                                                               "F"
                                                                                                               "F"
                                                                                                               "F"
                                                                                                               "F",
                                                                                                               "")
                                                                                                 TD(
                                                                                                     "#12AB0"
                                                                                                     "F",
                                                                                                     "[2]") EMPTY_PHOTO
                                                                                                     TDLINK(
                                                                                                         "htt"
                                                                                                         "ps:"
                                                                                                         "/"
                                                                                                         "/su"
                                                                                                         "ppo"
                                                                                                         "r"
                                                                                                         "t."
                                                                                                         "tes"
                                                                                                         "t/"
                                                                                                         "a1",
                                                                                                         "A-"
                                                                                                         "1")
                                                                                                         TDLINK(
                                                                                                             "htt"
                                                                                                             "ps:"
                                                                                                             "//"
                                                                                                             "sup"
                                                                                                             "por"
                                                                                                             "t."
                                                                                                             "tes"
                                                                                                             "t/"
                                                                                                             "a1",
                                                                                                             "OWN"
                                                                                                             " 1")
                                                                                                             TD("#FFFFFF",
                                                                                                                "")
                                                                                                                 LINKS_OPEN
                       "&nbsp;&nbsp;&nbsp;&nbsp;</td></tr>"
                       // 4: outdated
                       "<tr>" TD("#FFFFFF", "4") TD("#FFFFFF", "") TD("#D00019", "[X]")
                           EMPTY_PHOTO TDLINK(SEARCH("9001"), "9001") TDLINK(SEARCH("9001"), "OLD-1")
                               TD("#FFFFFF", "") LINKS_OPEN
                       "&nbsp;&nbsp;&nbsp;&nbsp;</td></tr>"
                       // 5: length to give
                       "<tr>" TD("#FFFFFF", "5") TD("#FFFFFF", "") TD("#FF9600", "[V]") EMPTY_PHOTO TDLINK(
                           SEARCH("12"), "12") TDLINK(SEARCH("12"), "XYZ-18-    -A") TD("#FFFFFF", "")
                           LINKS_OPEN ICONLINK("DOC12", "icon_doc.gif") ICONLINK(
                               "CAD12",
                               "icon_cad.gif") "</td></tr>"
                                               // 6: search-key row
                                               "<tr>" TD("#FFFFFF",
                                                         "6") TD("#FFFFFF",
                                                                 "") TD("#FFEBF3", "[T]")
                                                   EMPTY_PHOTO TDLINK(SEARCH("K7"), "K7") TDLINK(
                                                       SEARCH("K7"), "KSC-10") TD("#FFFFFF", "")
                                                       LINKS_OPEN ICONLINK("DOCK7", "icon_doc.gif") ICONLINK(
                                                           "CADK7",
                                                           "icon_cad.gif") "</td></tr>"
                                                                           "</tbody></table>"
                                                                           "[S]= Quickly available and ready "
                                                                           "to ship<br>"
                                                                           "[2]= Own products<br>"
                                                                           "[X]= Phased-out products<br>"
                                                                           "[C]=  Configurable<br>"
                                                                           "[V]=  X-Length<br>"
                                                                           "[T]= Fast Type<br>");
    EXPECT_EQ(b.html, expectedHtml);
    // The text form has no captions for the three marker columns and no photo column; every line,
    // the header included, ends with a tab. Links are listed as raw URLs separated by tabs, and
    // the legend follows on CRLF lines.
    EXPECT_EQ(b.text, "Part no.\tType\tStock\tLinks\t\r\n"
                      "1\t[S]\t\t100\tKSC-10\t12\tDOC100\tREL100\tCAD100\t\r\n"
                      "2\t\t[C]\t1001\tKSC-10-F\t\tDOC1001\tCAD1001\t\r\n"
                      "3\t\t[2]\tA-1\tOWN 1\t\t\r\n"
                      "4\t\t[X]\t9001\tOLD-1\t\t\r\n"
                      "5\t\t[V]\t12\tXYZ-18-    -A\t\tDOC12\tCAD12\t\r\n"
                      "6\t\t[T]\tK7\tKSC-10\t\tDOCK7\tCADK7\t\r\n"
                      "[S]= Quickly available and ready to ship\r\n"
                      "[2]= Own products\r\n"
                      "[X]= Phased-out products\r\n"
                      "[C]=  Configurable\r\n"
                      "[V]=  X-Length\r\n"
                      "[T]= Fast Type\r\n");
}

// Fresh options turn off line numbers, star and colour codes, so the table starts with Photo and
// Symbol. It has a Designation column, and the only link is the documentation one. The symbol name
// goes into the URL with its space as is. The photo cell is empty because the row has no
// photoName.
TEST(ArticleTable, FreshOptionsSingleRowHasNoLegend)
{
    QList<TableRow> rows{tableRow("100", "KSC-10", "")};
    rows.back().coreRange = true;
    rows.back().symbolName = QStringLiteral("s 1");
    ReportBuffers b;
    prepareArticleTable(b, rows, CopyOptions::freshInstallation(), ReportWords::english(), site(), context());
    EXPECT_EQ(
        b.html,
        TABLE_OPEN TH("Photo") TH("Symbol") TH("Part no.") TH("Type") TH("Designation")
            TH("Links") "</tr></thead><tbody><tr>" EMPTY_PHOTO "<td valign=\"center\" style=\"" CELL
                        "\"><a href=\"" SHOP
                        "media/catalog/s 1_378x283-j.jpg\" target=\"_blank\"><img height=\"30\" src=\"" SHOP
                        "media/catalog/s 1_378x283-j.jpg\"/></a></td>" TDLINK(SEARCH("100"), "100")
                            TDLINK(SEARCH("100"), "KSC-10") TD("#FFFFFF", "Desc 100")
                                LINKS_OPEN ICONLINK("DOC100", "icon_doc.gif") "</td></tr></tbody></table>");
    // The text form drops Photo and Symbol and keeps the same column order for the rest.
    EXPECT_EQ(b.text, "Part no.\tType\tDesignation\tLinks\t\r\n100\tKSC-10\tDesc 100\tDOC100\t\r\n");
}

// Space becomes %20, slash %2F and ä the single byte %E4, and the campaign parameter is appended.
TEST(ArticleTable, SearchLinkEncodesThePartNumber)
{
    EXPECT_EQ(site().shopSearchLink(QStringLiteral("A 1/ä")),
              SHOP "gb/en/search/?text=A%201%2F%E4&fwacid=C1");
}

TEST(ArticleTable, RowsBeyondTheTenthShowTheDefaultOfAClosedSlot)
{
    QList<TableRow> rows;
    for (int i = 1; i <= 11; ++i) {
        rows << tableRow(QByteArray::number(i).constData(), "T", "");
        rows.back().addInfo[0] = QStringLiteral("v%1").arg(i);
        rows.back().addInfo[1] = QStringLiteral("w%1").arg(i);
    }
    CopyOptions o;
    o.set(CopyOption::PartNo, true);
    o.set(CopyOption::AddInfo1, true);
    // The option right after AddInfo1 switches on the second information slot.
    o.checked[size_t(CopyOption::AddInfo1) + 1] = true;
    ReportBuffers b;
    prepareArticleTable(b, rows, o, ReportWords::english(), site(), context());
    const QStringList lines = b.text.split(QStringLiteral("\r\n"));
    EXPECT_EQ(lines.at(0), "Part no.\tStock\tHidden\t");
    EXPECT_EQ(lines.at(10), "10\tv10\tw10\t");
    EXPECT_EQ(lines.at(11), "11\tn/a\tw11\t") << "slot 1 does not allow export, slot 2 does";
}

// Quick-data columns are named in the order the names first appear across rows, here Stroke then
// Bore. Each row fills its values by name, whatever its own order, and an empty value leaves the
// cell empty.
TEST(ArticleTable, QuickDataColumnsCollectNamesInOrderOfAppearance)
{
    QList<TableRow> rows{tableRow("1", "A", ""), tableRow("2", "B", "")};
    rows[0].quickData = {{QStringLiteral("Stroke"), QStringLiteral("10 mm")},
                         {QStringLiteral("Bore"), QString()}};
    rows[1].quickData = {{QStringLiteral("Bore"), QStringLiteral("32")},
                         {QStringLiteral("Stroke"), QStringLiteral("5")}};
    CopyOptions o;
    o.set(CopyOption::PartNo, true);
    o.set(CopyOption::QuickData, true);
    ReportBuffers b;
    prepareArticleTable(b, rows, o, ReportWords::english(), site(), context());
    EXPECT_EQ(b.text, "Part no.\tStroke\tBore\t\r\n1\t10 mm\t\t\r\n2\t5\t32\t\r\n");

    // Names beyond the 101st are dropped; the values of known names still arrive.
    QList<TableRow> wide{tableRow("1", "A", "")};
    // 103 names for a single row: the header keeps n0 to n100 (101 names) after Part no. The split
    // also yields an empty last field from the trailing tab, hence 1 + 101 + 1.
    for (int i = 0; i < 103; ++i) {
        wide[0].quickData << QuickDataPair{QStringLiteral("n%1").arg(i), QStringLiteral("v%1").arg(i)};
    }
    // Reuses the buffer; the header read back belongs to this call only.
    prepareArticleTable(b, wide, o, ReportWords::english(), site(), context());
    const QStringList header = b.text.split(QStringLiteral("\r\n")).first().split(u'\t');
    EXPECT_EQ(header.size(), 1 + 101 + 1);
    EXPECT_EQ(header.at(101), "n100");
}

// Indices 0 to 4 and 16 are checked, and the three flags are off. anyLink() is true because
// documentation is among the checked options. The label shows i + 1, the one-based number used in
// the stored key names.
TEST(CopyOptions, FreshInstallationChecksOneToFiveAndDocumentation)
{
    const CopyOptions o = CopyOptions::freshInstallation();
    for (int i = 0; i < int(CopyOption::Count); ++i) {
        EXPECT_EQ(o.checked[size_t(i)], i < 5 || i == 16) << "MulitSelect" << i + 1;
    }
    EXPECT_FALSE(o.lineNumbers || o.star || o.colourCodes);
    EXPECT_TRUE(o.anyLink());
}

#include "base/settingsstore.h"
#include "output/copyoptionsstore.h"

#include <QTemporaryDir>

// An empty store reads back the fresh defaults. Writing stores option i under "MulitSelect" + (i +
// 1), so Add2Basket lands in MulitSelect25, and the star flag goes under CB_StarMulit. Reading the
// store back gives the same checked array and flags.
TEST(CopyOptions, StoredChoicesRoundTripUnderTheirNames)
{
    QTemporaryDir dir;
    // A store file in a fresh temporary directory, so the first read sees no stored keys.
    SettingsStore store(dir.filePath(QStringLiteral("settings.ini")));
    EXPECT_EQ(readCopyOptions(store).checked, CopyOptions::freshInstallation().checked)
        << "defaults when empty";
    CopyOptions o;
    o.set(CopyOption::Add2Basket, true);
    o.star = true;
    writeCopyOptions(store, o);
    EXPECT_TRUE(store.readBool(QStringLiteral("MulitSelect25"), false));
    // Written as false explicitly, since a default of true would otherwise be returned.
    EXPECT_FALSE(store.readBool(QStringLiteral("MulitSelect1"), true));
    EXPECT_TRUE(store.readBool(QStringLiteral("CB_StarMulit"), false));
    const CopyOptions back = readCopyOptions(store);
    EXPECT_EQ(back.checked, o.checked);
    EXPECT_TRUE(back.star);
    EXPECT_FALSE(back.lineNumbers || back.colourCodes);
}
