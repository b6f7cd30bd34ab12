/*
 * Tests the free functions behind parts list checks. These cover packing-unit rounding and remark
 * texts for alternative products, and the configuration check that turns a checker's answer into
 * remarks and corrected codes. They also cover price suppression and column width for delivery
 * dates, comparison links built from a LinkContext, and the compressed object list for the
 * customer portal link. The functions work on plain strings and PartsListEntry values, so results
 * are compared directly. The configuration checker is passed in as a callback, which lets one test
 * supply answers, bad XML and a thrown ServiceError.
 */
#include "output/links.h"
#include "partslist/partslistchecks.h"
#include "qtprinters.h"
#include "services/serviceerrors.h"

#include <gtest/gtest.h>

namespace kx {
namespace {

// Sets only the fields these checks read: quantity, part number, type code and the two identifier
// codes.
PartsListEntry entry(const QString& quantity, const QString& partNo, const QString& type, const QString& id1,
                     const QString& id2 = {})
{
    PartsListEntry e;
    e.quantity = quantity;
    e.at(sub::PartNo) = partNo;
    e.at(sub::TypeCode) = type;
    e.at(sub::Id1) = id1;
    e.at(sub::Id2) = id2;
    return e;
}

// Builds the XML a configuration answer carries: one item with a material number and two order
// codes inside a configuration element.
QString itemsXml(const QString& matNo, const QString& code1, const QString& code2)
{
    return QStringLiteral("<Items><Item_Norvane><MatNo>%1</MatNo><SAP_Configuration><OrderCode_01>%2"
                          "</OrderCode_01><OrderCode_02>%3</OrderCode_02></SAP_Configuration></Item_Norvane>"
                          "</Items>")
        .arg(matNo, code1, code2);
}

TEST(AlternativesWalk, ProposedQuantityRoundsUpToWholePackingUnits)
{
    const struct
    {
        const char* quantity;
        const char* unit;
        const char* expected;
    } cases[] = {{"7", "5", "10"},    {"10", "5", "10"},     {"1", "1", "1"}, {"3", "0", "error"},
                 {"x", "5", "error"}, {"3", "2,5", "error"}, {"0", "4", "0"}};
    // The quantity rounds up to the next multiple of the unit, so 7 with unit 5 gives 10 while 10
    // stays 10. A zero unit, a non-number quantity or a unit with a decimal comma gives "error",
    // and quantity 0 stays 0.
    for (const auto& c : cases) {
        EXPECT_EQ(proposedAlternativeQuantity(QLatin1String(c.quantity), QLatin1String(c.unit)),
                  QLatin1String(c.expected))
            << c.quantity << " " << c.unit;
    }
    // Only the first alternative turns an unusable unit into 1.
    EXPECT_EQ(alternativePackingUnit(QStringLiteral("n/a"), true), QStringLiteral("1"));
    EXPECT_EQ(alternativePackingUnit(QStringLiteral("n/a"), false), QStringLiteral("n/a"));
}

TEST(AlternativesWalk, TextGivesThreePairsAndRemarks)
{
    // Fields alternate part number and type, separated by semicolons. The two empty fields make
    // the third pair empty, and the pair after it is beyond the three that are read.
    const auto alternatives = walkAlternatives(QStringLiteral("100;A-1;200;B-2;;;400;D-4"));
    EXPECT_EQ(alternatives[0].partNo, QStringLiteral("100"));
    EXPECT_EQ(alternatives[1].type, QStringLiteral("B-2"));
    EXPECT_TRUE(alternatives[2].type.isEmpty());
    // Quantity with "x", part number, type, then the comment in brackets, all joined by single
    // spaces.
    EXPECT_EQ(alternativeRemarkField("4", "543210", "KSC-32", "longer"),
              QStringLiteral("4x 543210 KSC-32 (longer)"));
    // Replaced remarks get one marker character and two spaces in front. Inserted remarks get
    // another marker, with the detail appended in brackets only when it is not empty.
    EXPECT_EQ(replacedRemarks("x"), QStringLiteral("\u2194  x"));
    EXPECT_EQ(insertedRemarks("Alternative", {}), QStringLiteral("\u21B3  Alternative"));
    EXPECT_EQ(insertedRemarks("Alternative", "diff"), QStringLiteral("\u21B3  Alternative (diff)"));
    using namespace alternativeresult;
    // These map a result code to the alternative number 1 to 3, with 0 for none. The test pins
    // only these pairs and says nothing about other codes.
    EXPECT_EQ(replacedAlternative(6), 1);
    EXPECT_EQ(replacedAlternative(12), 3);
    EXPECT_EQ(insertedAlternative(13), 1);
    EXPECT_EQ(insertedAlternative(5), 3);
    EXPECT_EQ(insertedAlternative(3), 0);
}

TEST(ConfigurationCheck, AnswersBecomeRemarksAndCorrections)
{
    struct Case
    {
        const char* name;
        EntryConfigChecker checker;
        const char* remarks;
        const char* partNo;
        const char* id1;
        const char* id2;
    };
    // Builds a checker that ignores its three arguments and always returns the given consistency
    // flag and XML.
    const auto answer = [](bool consistent, QString xml) {
        return [consistent, xml](const QString&, const QString&, const QString&) {
            return EntryCheckAnswer{consistent, xml};
        };
    };
    // When the material number differs, the part number is replaced and the remark names it, but
    // Id2 stays "Y1". Only when the first order code also changes are both codes taken, and the
    // code remark overwrites the part number remark. An answer that is not XML, has no material
    // number, or has its material number only in a DTD entity, which is not expanded, gives
    // "Server Error" and leaves the entry as it was.
    const Case cases[] = {
        {"unchanged", answer(true, itemsXml("8800101", "QX-40", "Y1")), "Config. OK ", "8800101", "QX-40",
         "Y1"},
        {"new part number", answer(true, itemsXml("8800202", "QX-40", "Z")),
         "Config. OK - new Part no./Type 8800202 / QX-40", "8800202", "QX-40", "Y1"},
        // The second correction overwrites the first remark.
        {"new part number and code", answer(true, itemsXml("8800202", "QX-50", "Z")),
         "Config. OK - new Code: QX-50", "8800202", "QX-50", "Z"},
        {"not consistent", answer(false, {}), "Config. NOT OK", "8800101", "QX-40", "Y1"},
        {"not xml", answer(true, "this is not XML"), "Server Error", "8800101", "QX-40", "Y1"},
        {"no material number", answer(true, itemsXml("", "QX-40", "")), "Server Error", "8800101", "QX-40",
         "Y1"},
        {"entity never expanded",
         answer(true, "<!DOCTYPE Items [<!ENTITY a \"8800999\">]><Items><Item_Norvane><MatNo>&a;</MatNo>"
                      "</Item_Norvane></Items>"),
         "Server Error", "8800101", "QX-40", "Y1"},
        {"service failure",
         [](const QString&, const QString&, const QString&) -> EntryCheckAnswer {
             // A failing checker throws. checkEntryConfiguration returns "Server Error" instead of
             // letting the exception through.
             throw ServiceError(QStringLiteral("Config check error: 500"));
         },
         "Server Error", "8800101", "QX-40", "Y1"},
    };
    for (const Case& c : cases) {
        // Id1 is padded with spaces in every case but the first, and the expectations compare it
        // trimmed.
        PartsListEntry e = entry("1", "8800101", "T", " QX-40 ", "Y1");
        if (QLatin1String(c.name) == QLatin1String("unchanged")) {
            e.at(sub::Id1) = QStringLiteral("QX-40");
        }
        EXPECT_EQ(checkEntryConfiguration(e, c.checker), QString::fromUtf8(c.remarks)) << c.name;
        EXPECT_EQ(e.at(sub::Remarks), QString::fromUtf8(c.remarks)) << c.name;
        EXPECT_EQ(e.at(sub::PartNo), QLatin1String(c.partNo)) << c.name;
        EXPECT_EQ(e.at(sub::Id1).trimmed(), QLatin1String(c.id1)) << c.name;
        EXPECT_EQ(e.at(sub::Id2), QLatin1String(c.id2)) << c.name;
    }
}

TEST(DeliveryDates, PriceSuppressionAndColumnWidth)
{
    // With the first flag set, nothing is suppressed even at 100. Otherwise the limit is 25 when
    // the third flag is set and 10 when it is not, and suppression starts one above the limit.
    EXPECT_FALSE(deliveryPriceSuppressed(100, true, true));
    EXPECT_FALSE(deliveryPriceSuppressed(25, false, true));
    EXPECT_TRUE(deliveryPriceSuppressed(26, false, true));
    EXPECT_FALSE(deliveryPriceSuppressed(10, false, false));
    EXPECT_TRUE(deliveryPriceSuppressed(11, false, false));
    // With 10 as the first argument, the flag chooses a width of 150 or 90.
    EXPECT_EQ(deliveryColumnWidth(10, true), 150);
    EXPECT_EQ(deliveryColumnWidth(10, false), 90);
}

TEST(Comparisons, LinksOfSelectedEntries)
{
    LinkContext context;
    context.shopBaseUrl = QStringLiteral("https://shop.example/");
    context.shopLocale = QStringLiteral("en-gb_gb");
    context.campaignId = QStringLiteral("ABC");
    const PartsListEntry a = entry("1", "543210", "KSC-32", "KSC-32");
    const PartsListEntry noType = entry("1", "543211", "", "");
    const PartsListEntry text = entry("1", "P-12", "X", "X");
    const PartsListEntry b = entry("1", "8800101", "QX", "QX-40 A", "Y/1");
    // An entry with an empty type code, or with a part number that is not a number such as "P-12",
    // is dropped. The others keep their order.
    EXPECT_EQ(comparablePartNumbers({&a, &noType, &text, &b}), (QStringList{"543210", "8800101"}));
    EXPECT_TRUE(comparablePartNumbers({&noType, &text}).isEmpty());
    // The locale "en-gb_gb" becomes the path "gb/en", and the campaign id is appended as the
    // fwacid parameter.
    EXPECT_EQ(articleComparisonLink(context, {"543210"}),
              QStringLiteral("https://shop.example/gb/en/article-comparison/?articles=543210&fwacid=ABC"));

    // The first entry passed is the target. The search holds its Id1 and Id2, percent-encoded
    // (space to %20, slash to %2F), then the other entry's Id1 and its empty Id2, each followed by
    // "|". The locale becomes "en_gb" in this path. The text repeats the encoded codes under the
    // two labels, separated by four spaces.
    const SparePartsComparison spc = sparePartsComparison(context, b, a, "Target Product", "Schemix");
    EXPECT_EQ(spc.link, QStringLiteral("https://shop.example/spc/en_gb/SparePartsCatalogue/"
                                       "?search=QX-40%20A|Y%2F1|KSC-32|&fwacid=ABC"));
    EXPECT_EQ(spc.text, QStringLiteral("<br>Target Product: QX-40%20A    Y%2F1<br>Schemix: KSC-32    "));
    // A LinkContext without base URL or locale gives an empty link and an empty text.
    LinkContext broken;
    EXPECT_TRUE(sparePartsComparison(broken, a, b, "T", "S").link.isEmpty());
    EXPECT_TRUE(sparePartsComparison(broken, a, b, "T", "S").text.isEmpty());

    // The pair takes the first two comparable part numbers in list order and skips "P-12" and the
    // entry without a type. With only one comparable entry, the pair is not valid.
    const CadComparisonPair pair = cadComparisonPair({&text, &a, &noType, &b});
    EXPECT_EQ(pair.first, QStringLiteral("543210"));
    EXPECT_EQ(pair.second, QStringLiteral("8800101"));
    EXPECT_FALSE(cadComparisonPair({&text, &a}).valid());
}

TEST(CustomerPortal, ObjectsWithoutBracketsCompressedUrlSafe)
{
    std::vector<PartsListEntry> entries{entry("2", "543210", "KSC", "KSC-32"), entry("2", "", "", "ignored"),
                                        entry("2", "8800101", "QX", "QX-40", "Y1"),
                                        entry("1", "543211", "K[1]", "K\"[1]")};
    entries[2].quantity = QStringLiteral("2");
    // Each entry becomes a JSON object with quantity, partNumber and orderCode1 taken from Id1.
    // orderCode2 appears only when Id2 is not empty. An entry without a part number is skipped,
    // and the objects are joined by commas with no enclosing array brackets.
    const QByteArray text = portalObjects({entries[0], entries[1]});
    EXPECT_EQ(text, QByteArray(R"({"quantity":"2","partNumber":"543210","orderCode1":"KSC-32"})"));
    const QByteArray all = portalObjects(entries);
    EXPECT_EQ(all,
              QByteArray(R"({"quantity":"2","partNumber":"543210","orderCode1":"KSC-32"},)"
                         R"({"quantity":"2","partNumber":"8800101","orderCode1":"QX-40","orderCode2":"Y1"},)"
                         R"({"quantity":"1","partNumber":"543211","orderCode1":"K\"1"})"));

    // The object text is gzip-compressed and then base64url-encoded, with no '+', '/', '=' or line
    // breaks, so it can go straight into a URL path.
    const QString encoded = portalEncode(all);
    EXPECT_FALSE(encoded.isEmpty());
    for (QChar c : QStringLiteral("+/=\r\n")) {
        EXPECT_FALSE(encoded.contains(c)) << int(c.unicode());
    }
    const QByteArray raw = QByteArray::fromBase64(encoded.toLatin1(), QByteArray::Base64UrlEncoding);
    ASSERT_GE(raw.size(), 2);
    EXPECT_EQ(quint8(raw[0]), 0x1f); // gzip magic
    EXPECT_EQ(quint8(raw[1]), 0x8b);
    // Decoding reverses the encoding exactly, and text that is not valid base64 decodes to an
    // empty array.
    EXPECT_EQ(portalDecode(encoded), all);
    EXPECT_TRUE(portalDecode(QStringLiteral("not*base64")).isEmpty());
    // The link is the shop base URL, a fixed import path, and the encoded text.
    EXPECT_EQ(portalLink("https://shop.example/", entries),
              "https://shop.example/my-account/kestrix-import/" + encoded);
}

} // namespace
} // namespace kx
