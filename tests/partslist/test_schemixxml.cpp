/*
 * Checks the Schemix hand-over: schemixXmlLines builds the XML as separate lines from an optional
 * list name and items, and schemixXmlBytes joins the lines into the bytes written out.
 */
#include "partslist/schemixxml.h"
#include "qtprinters.h"

#include <gtest/gtest.h>

using namespace kx;

// The writer's layout, character by character, for both callers: the parts list (root with a
// name, no symbol) and the main window (symbol attribute, its own optional text).
TEST(SchemixXml, WritesTheLayoutOfBothHandOvers)
{
    SchemixItem plain;
    plain.quantity = "2";
    plain.partNo = "123";
    plain.typeCode = "ABC \"x\" <&>";
    // schemixAttribute yields a leading space and name="value"; schemixQuoted turns a double quote
    // into &quot;, as in id1.
    plain.optionalAttributes =
        schemixAttribute("x-stroke", "100") + schemixAttribute("id1", schemixQuoted("A\"B"));
    plain.attribs = {{"Remarks", "a<b & \"c\""}, {"Info", ""}};
    SchemixItem bare;
    bare.quantity = "1";
    bare.partNo = "7";
    bare.typeCode = "T";

    // Only double quotes in the type become &quot;; angle brackets and ampersands there, and the
    // list name and attribute values, pass through as given. A space always follows the type or
    // symbol, hence two spaces before the first optional attribute and " >" when there are none.
    EXPECT_EQ(
        schemixXmlLines(QString("List <1> \"a\""), {plain, bare}),
        QStringList({"<?xml version=\"1.0\" encoding=\"utf-8\"?>",
                     "<parts-list creator=\"Kestrix\" name=\"List <1> \"a\"\">",
                     "<item quantity=\"2\" part-no=\"123\" type=\"ABC &quot;x&quot; <&>\"  x-stroke=\"100\" "
                     "id1=\"A&quot;B\">",
                     "<attrib name=\"Remarks\" value=\"a<b & \"c\"\"/>", "<attrib name=\"Info\" value=\"\"/>",
                     "</item>", "<item quantity=\"1\" part-no=\"7\" type=\"T\" >", "</item>",
                     "</parts-list>"}));

    SchemixItem shown = bare;
    shown.symbol = QString("SYM-1");
    shown.optionalAttributes = schemixAttribute("id1", "X-1") + u' ';
    EXPECT_EQ(schemixXmlLines(std::nullopt, {shown}),
              QStringList({"<?xml version=\"1.0\" encoding=\"utf-8\"?>", "<parts-list creator=\"Kestrix\">",
                           "<item quantity=\"1\" part-no=\"7\" type=\"T\" symbol=\"SYM-1\"  id1=\"X-1\" >",
                           "</item>", "</parts-list>"}));
}

TEST(SchemixXml, BytesAreUtf8WithMarkAndCrLfAfterEveryLine)
{
    EXPECT_EQ(schemixXmlBytes({"a", QString::fromUtf8("Ø中")}), QByteArray("\xEF\xBB\xBF"
                                                                           "a\r\n") +
                                                                    QString::fromUtf8("Ø中").toUtf8() +
                                                                    "\r\n");
    // An empty line list still gets the byte-order mark.
    EXPECT_EQ(schemixXmlBytes({}), QByteArray("\xEF\xBB\xBF"));
}
