// Reading the data-folder files of information columns, messages, additional products and the
// limited range, including enciphered files and hostile input.
#include "base/textcipher.h"
#include "catalogue/additionalinformation.h"
#include "catalogue/additionalproducts.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace kx;

namespace {

// Splits on LF only; every text given here uses bare LF, so no line that IniFile::parse receives
// carries a CR.
IniFile iniOf(const QString& text)
{
    return IniFile::parse(text.split(u'\n'));
}

// A failed open ends only this helper, because a gtest fatal assertion returns from the function
// it sits in, so the calling test goes on with the file absent.
void writeFile(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes)
{
    QFile file(dir.filePath(name));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// Fixed keys shared by every case, so a line enciphered by hand below with 5839 or 7264 matches
// what the reader is given.
CipherKeys keys()
{
    CipherKeys k;
    k.everybody = 5839;
    k.internal = 7264;
    k.user = 1017;
    k.domain = 1077;
    return k;
}

TEST(AdditionalInfoFile, SettingsKeysAndDefaults)
{
    // Column 2 is read from a section that holds part number 100 twice and a line without '=',
    // neither of which may disturb the other entries.
    const AdditionalInfoFile file = AdditionalInfoFile::fromIni(
        iniOf("[Settings]\nAdditionalInformationDescription=Stock\nEmptyValueAdditionalInformation=n/a\n"
              "ForceColumnPosition=2\nColor=$000000FF\nAllowEdit=1\nColumnAlignmentLeft=true\n"
              "NotShowOnClipboard=1\nShowFilter=1\nShowAlternatives=1\n"
              "[Additional_Information]\n100=12 pcs\nab-7=3\n100=later duplicate\nno equals sign\n"),
        2, "AdditionalInformation2.txt", keys());
    EXPECT_EQ(file.description, "Stock");
    EXPECT_EQ(file.forcedPosition, 2);
    // The colour value is read with its lowest byte as red, so $000000FF gives pure red.
    EXPECT_EQ(file.colour, QColor(0xFF, 0, 0));
    EXPECT_TRUE(file.allowEdit);
    EXPECT_TRUE(file.alignLeft);
    EXPECT_TRUE(file.showFilter);
    // ShowAlternatives=1 is present, yet the flag stays off for column 2.
    EXPECT_FALSE(file.showAlternatives) << "only files 4 and 5 list alternatives";
    // NotShowOnClipboard=1 turns the clipboard off here; the file below without that key returns
    // true.
    EXPECT_FALSE(file.onClipboard());
    EXPECT_EQ(file.value("100"), "12 pcs") << "the first line of a part number wins";
    EXPECT_EQ(file.value("AB-7"), "3") << "part numbers without regard to case";
    // A part number with no line falls back to the EmptyValueAdditionalInformation text "n/a".
    EXPECT_EQ(file.value("999"), "n/a");
    // A cell whose value equals the empty-value text takes the file colour; any other value, such
    // as "3", gets none.
    EXPECT_EQ(file.emptyValueColour("n/a"), QColor(0xFF, 0, 0));
    EXPECT_FALSE(file.emptyValueColour("3").has_value());

    // Both settings are malformed and there is no value section: the colour falls back to white
    // and the forced position to 0.
    const AdditionalInfoFile bare = AdditionalInfoFile::fromIni(
        iniOf("[Settings]\nColor=notacolour\nForceColumnPosition=x\n"), 4, "a", keys());
    EXPECT_EQ(bare.colour, QColor(0xFF, 0xFF, 0xFF));
    EXPECT_EQ(bare.forcedPosition, 0);
    EXPECT_FALSE(bare.showFilter) << "no filter panel without the key";
    EXPECT_FALSE(bare.emptyValueColour("").has_value()) << "white never colours a cell";
    EXPECT_TRUE(bare.onClipboard());
}

TEST(AdditionalInfoFile, EncipheredValuesAreReadWithThePerLineKeyAndStayOffTheClipboard)
{
    // The optional result is dereferenced at once; the value is enciphered with 18 added to the
    // everybody key from keys(), and the reader must arrive at the same sum for the line of part
    // 20 to give the plain text back.
    const QString stored = *encryptDataText(QStringLiteral("secret 20"), quint16(18 + 5839));
    // ECryptedX=1 marks the file as enciphered, and a plain "ABC" line sits beside the enciphered
    // one.
    const AdditionalInfoFile file = AdditionalInfoFile::fromIni(
        iniOf("[Settings]\nECryptedX=1\n[Additional_Information]\n20=" + stored + "\nABC=plain\n"), 3, "x",
        keys());
    EXPECT_EQ(file.value("20"), "secret 20");
    EXPECT_EQ(file.value("ABC"), "plain") << "a number that is not an integer leaves the value as stored";
    // An enciphered file keeps its column off the clipboard even without a NotShowOnClipboard key.
    EXPECT_FALSE(file.onClipboard());
}

TEST(AdditionalInfoFile, DiscoveryAndTheSwitchesOfColumnOne)
{
    QTemporaryDir dir;
    // Column 1 uses the unnumbered name and CR LF line ends; its ExpirationDate in 2020 lies
    // before the today passed below.
    writeFile(dir, "AdditionalInformation.txt",
              "[Settings]\r\nAdditionalInformationDescription=One\r\nExpirationDate=01-01-2020\r\n");
    // Text after the number and an upper-case extension are still accepted for column 3.
    writeFile(dir, "AdditionalInformation3_extra.TXT",
              "[Settings]\nAdditionalInformationDescription=Three\n");
    // Wrong extension, so column 5 finds nothing.
    writeFile(dir, "AdditionalInformation5.doc", "[Settings]\n");
    // A folder that carries a valid file name for column 6.
    QDir(dir.path()).mkdir("AdditionalInformation6.txt");

    // A fixed today keeps the 2020 expiration date in the past whenever the suite runs.
    const QDate today(2024, 5, 1);
    const std::optional<AdditionalInfoFile> one = AdditionalInfoFile::read(dir.path(), 1, keys(), today);
    ASSERT_TRUE(one.has_value());
    EXPECT_EQ(one->description, "One");
    ASSERT_TRUE(one->expiry.has_value());
    // The expired file yields an expiry entry titled "Information".
    EXPECT_EQ(one->expiry->title, "Information");
    ASSERT_TRUE(AdditionalInfoFile::read(dir.path(), 3, keys(), today).has_value());
    EXPECT_FALSE(AdditionalInfoFile::read(dir.path(), 2, keys(), today).has_value())
        << "the unnumbered name is column 1 only";
    EXPECT_FALSE(AdditionalInfoFile::read(dir.path(), 5, keys(), today).has_value());
    EXPECT_FALSE(AdditionalInfoFile::read(dir.path(), 6, keys(), today).has_value()) << "a folder is no file";
}

TEST(AdditionalMessages, LinksDefaultToTheDocumentLink)
{
    // Each message line is "value;link"; the Settings DocumentLink stands in for any line that
    // gives no link.
    const AdditionalMessages messages = AdditionalMessages::fromIni(
        iniOf("[Settings]\nDocumentLink=https://example.invalid/doc\n[Additional_Information]\n"
              "100=Replaced soon;https://example.invalid/100\n200=See note\n"),
        "AdditionalMessage.txt");
    ASSERT_TRUE(messages.find("100").has_value());
    EXPECT_EQ(messages.find("100")->value, "Replaced soon");
    EXPECT_EQ(messages.find("100")->link, "https://example.invalid/100");
    // "See note" has no ';', so its link is the document link.
    EXPECT_EQ(messages.find("200")->link, "https://example.invalid/doc");
    // No line for 300: find returns no value rather than an empty message.
    EXPECT_FALSE(messages.find("300").has_value());
}

TEST(AdditionalProducts, GroupsLinesAndOrder)
{
    // Settings set descriptions and colours per group by their number suffix; the checks below
    // read product field 1 as part number, field 5 as group and fields 6 to 9 as datasheet link,
    // manual link, accessory list and kind code.
    const AdditionalProducts file = AdditionalProducts::fromIni(
        iniOf("[Settings]\nSortOnTop=1\nShowInTree=0\nDescription2=Our valves\nColorBack2=$000000FF\n"
              "ColorFont3=clRed\n[Additional_Products]\n"
              "X-1;XT-1;Valve;https://d.invalid;2;https://ds.invalid;https://m.invalid;100,200;K\n"
              "-5;Note;;;\n"
              "Y-2;YT\n"),
        "AdditionalProducts.txt", keys());
    EXPECT_TRUE(file.sortOnTop());
    EXPECT_FALSE(file.showInTree());
    // Group 1 has no Description1 and reads "!!Description Missing", while group 3, also without
    // one, reads empty.
    EXPECT_EQ(file.groupDescription(1), "!!Description Missing");
    EXPECT_EQ(file.groupDescription(2), "Our valves");
    EXPECT_EQ(file.groupDescription(3), "");
    EXPECT_EQ(file.groupBackColour(2), QColor(0xFF, 0, 0));
    // Group 5 has no ColorBack5 and falls back to 0x00A8A8.
    EXPECT_EQ(file.groupBackColour(5), QColor(0x00, 0xA8, 0xA8));
    // Font colours accept the named form clRed as well as the $ hex form.
    EXPECT_EQ(file.groupFontColour(3), QColor(0xFF, 0, 0));
    EXPECT_EQ(file.groupFontColour(1), QColor(0x44, 0xFF, 0xFF));
    // The "-5;Note;;;" line also counts as a product, giving three.
    ASSERT_EQ(file.products().size(), 3);
    const AdditionalProduct& first = file.products()[0];
    EXPECT_EQ(first.partNo, "X-1");
    EXPECT_EQ(first.group, 2);
    EXPECT_EQ(first.datasheetLink, "https://ds.invalid");
    EXPECT_EQ(first.manualLink, "https://m.invalid");
    EXPECT_EQ(first.accessoryList, "100,200");
    EXPECT_EQ(first.kindCode, "K");
    // Fewer fields: empty fields, group 1 (tree node 9000), kind "A".
    EXPECT_EQ(file.products()[2].group, 1);
    EXPECT_EQ(file.products()[2].kindCode, "A");
    EXPECT_EQ(file.products()[2].description, "");
}

TEST(AdditionalProducts, EncipheredLinesFollowTheProductReadingOrder)
{
    const QString line = QStringLiteral("X-1;XT-1;Secret valve;;1");
    // The whole product line is enciphered with the internal key 7264 from keys(), and the file is
    // marked FCryptedX.
    const QString forInternal = *encryptDataText(line, 7264);
    const QString text = "[Settings]\nFCryptedX=1\n[Additional_Products]\n" + forInternal + "\n";
    CipherKeys outside = keys();
    // value(0) yields a default product when the line was dropped, so this check holds whether the
    // line stays enciphered or is left out.
    EXPECT_NE(AdditionalProducts::fromIni(iniOf(text), "a", outside).products().value(0).description,
              "Secret valve")
        << "outside internal mode the internal marker does not decipher";
    CipherKeys inside = keys();
    inside.internalMode = true;
    EXPECT_EQ(AdditionalProducts::fromIni(iniOf(text), "a", inside).products().value(0).description,
              "Secret valve");
}

TEST(AdditionalProducts, PerUserDomainAndStaffFilesRestrictSelections)
{
    // Each row gives the marker key written into Settings, whether internal mode is on, and
    // whether the loaded file must restrict selections.
    const struct
    {
        const char* marker;
        bool internalMode;
        bool restricts;
    } cases[] = {
        {"", false, false},          {"CryptedX", false, true},   {"DCryptedX", false, true},
        {"ECryptedX", false, false}, {"FCryptedX", false, false}, {"FCryptedX", true, true},
        {"Crypted", false, false},
    };
    // "Crypted" without the trailing X is no marker; ECryptedX never restricts; FCryptedX
    // restricts only in internal mode; CryptedX and DCryptedX restrict either way.
    for (const auto& c : cases) {
        CipherKeys k = keys();
        k.internalMode = c.internalMode;
        // An empty marker writes no settings line, so the Settings section stays empty.
        const QString marker = *c.marker ? QString::fromLatin1(c.marker) + QStringLiteral("=1\n") : QString();
        const AdditionalProducts file = AdditionalProducts::fromIni(
            iniOf("[Settings]\n" + marker + "[Additional_Products]\nX-1;XT-1\n"), "a", k);
        EXPECT_EQ(file.restrictsSelections(), c.restricts) << c.marker << " internal " << c.internalMode;
    }
}

TEST(LimitedRange, OnlyPartNumbersTxtWithItsSection)
{
    QTemporaryDir dir;
    // With no file at all the result has no value, which differs from an empty set.
    EXPECT_FALSE(readLimitedPartNumbers(dir.path()).has_value());
    writeFile(dir, "PartNumbers_old.txt", "[VisiblePartNumbers]\n1\n");
    EXPECT_FALSE(readLimitedPartNumbers(dir.path()).has_value()) << "exactly this name";
    // Lines are trimmed and upper-cased and the blank line is skipped, so " 100 " and "ab" give
    // "100" and "AB".
    writeFile(dir, "PartNumbers.txt", "[VisiblePartNumbers]\r\n 100 \r\nab\r\n\r\n");
    const std::optional<QSet<QString>> limited = readLimitedPartNumbers(dir.path());
    ASSERT_TRUE(limited.has_value());
    EXPECT_EQ(*limited, (QSet<QString>{"100", "AB"}));
}

TEST(DataFolderFiles, HostileFilesStartWithoutTheirFeature)
{
    QTemporaryDir dir;
    // UTF-8 with a second byte-order mark in the middle (two files joined), broken lines and
    // control bytes.
    const char info[] = "[Settings]\nAdditionalInformationDescription=Pr\xc3\xa4zis\n\xEF\xBB\xBF[Additional_"
                        "Information]\n100=ok\n=\n==\n\x00\x01\x02=x\n[\n]\n";
    // The info lines include an empty key, a doubled '=', a key of NUL and control bytes, and lone
    // brackets; sizeof minus one keeps the embedded NUL bytes, which a C-string conversion would
    // cut at the first NUL, and drops only the terminator.
    writeFile(dir, "AdditionalInformation1.txt", QByteArray(info, sizeof(info) - 1));
    writeFile(dir, "AdditionalInformation2.txt",
              "[Settings]\nAdditionalInformationDescription=Co\xfbt \x80\n[Additional_Information]\n1=2\n");
    // 4096 bytes of 0xFF with no section at all.
    writeFile(dir, "AdditionalProducts.txt", QByteArray(4096, '\xff'));
    // The one data line has no '=', and the other line starts with ';'.
    writeFile(dir, "AdditionalMessage.txt", "[Additional_Information]\n;comment\n100\n");
    const std::optional<AdditionalInfoFile> first =
        AdditionalInfoFile::read(dir.path(), 1, keys(), QDate(2024, 1, 1));
    ASSERT_TRUE(first.has_value());
    // The text before the stray mark still decodes as UTF-8, and value 100 after it shows the mark
    // did not hide the section header.
    EXPECT_EQ(first->description, QStringLiteral("Pr\u00e4zis"));
    EXPECT_EQ(first->value("100"), "ok");
    const std::optional<AdditionalInfoFile> second =
        AdditionalInfoFile::read(dir.path(), 2, keys(), QDate(2024, 1, 1));
    ASSERT_TRUE(second.has_value());
    EXPECT_EQ(second->description, QStringLiteral("Co\u00fbt \u20ac")) << "not UTF-8: the Windows code page";
    EXPECT_TRUE(AdditionalProducts::read(dir.path(), keys(), QDate(2024, 1, 1)).products().isEmpty());
    const AdditionalMessages messages = AdditionalMessages::read(dir.path(), QDate(2024, 1, 1));
    // The message file counts as loaded even though it yields no entries.
    EXPECT_TRUE(messages.loaded());
    EXPECT_FALSE(messages.find("100").has_value());
}

} // namespace
