/*
 * Checks the binary parts-list stream and its file wrappers. writePartsListStream turns entries
 * and twenty column widths into counted, little-endian bytes. readPartsListStream rebuilds entries
 * from those bytes, fills the additional-info columns through a lookup callback and renumbers the
 * rows. Damaged or foreign input throws PartsListReadError instead of giving a shorter list.
 * savePartsListFile returns an empty string on success and a message otherwise, and
 * loadPartsListFile names the file in its errors.
 */
#include "partslist/partslistfile.h"
#include "qtprinters.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace kx;

namespace {

// Encodes a 32-bit value as four little-endian bytes, lowest byte first, so le(1) is 01 00 00 00
// and le(-1), through the unsigned cast, is FF FF FF FF.
QByteArray le(qint32 value)
{
    QByteArray bytes(4, '\0');
    for (int i = 0; i < 4; ++i) {
        bytes[i] = char((quint32(value) >> (8 * i)) & 0xFF);
    }
    return bytes;
}

// Gives distinct widths 10 to 29, so a read that shifts or drops a width shows up; the last one,
// index 19, is 29.
ColumnWidths widths()
{
    ColumnWidths w{};
    for (int i = 0; i < kPartsListColumns; ++i) {
        w[size_t(i)] = 10 + i;
    }
    return w;
}

// Two entries that use every stored field, including text outside ASCII and both colour forms.
std::vector<PartsListEntry> sampleEntries()
{
    PartsListEntry a;
    a.quantity = "3";
    a.subItems = {"100",    "KSC-10",    "Zylinder Ø 10",
                  "KSC-10", "",          "",
                  "remark", "in 3 days", "i1",
                  "i2",     "CUST-1",    "1",
                  "i3",     "",          "",
                  "",       "",          "",
                  "i9",     "7"};
    a.links = {"", 0, rowcolour::White};
    PartsListEntry b;
    b.quantity = "";
    b.subItems[0] = "12";
    b.subItems[1] = "XYZ-18-    -A";
    b.subItems[3] = "XYZ-18-250-A";
    b.subItems[5] = "250";
    b.subItems[11] = "10";
    b.links = {"https://example.invalid/a", 1, rowcolour::LengthToGive};
    return {a, b};
}

// Answers additional-info lookups with part number and index joined by a slash, so part "100",
// field 3 gives "100/3".
QString lookupText(const QString& partNo, int i)
{
    return QStringLiteral("%1/%2").arg(partNo).arg(i);
}

} // namespace

TEST(PartsListStream, LayoutIsByteCountedUtf8AndLittleEndian)
{
    PartsListEntry entry;
    entry.quantity = "2";
    entry.subItems[0] = "Ø";
    entry.subItems[10] = "C";
    entry.links = {"L", 1, rowcolour::LengthToGive};
    // Layout traced: entry count 1; quantity as length 1 plus "2"; sub-item count 20; the first
    // sub-item as length 2 plus the two UTF-8 bytes of Ø, so lengths count bytes, not characters.
    QByteArray expected = le(1) + le(1) + "2" + le(20) + le(2) + "\xC3\x98";
    // Sub-items 1 to 6 are stored as empty strings, each only a zero length.
    for (int i = 1; i < 7; ++i) {
        expected += le(0);
    }
    // Then "C" and one more empty string, and no further sub-items; the link text "L", the
    // use-link flag as a single byte and the colour as length-prefixed text follow.
    expected += le(1) + "C" + le(0) + le(1) + "L" + QByteArray(1, '\x01') + le(9) + "$00F0F7FF";
    for (int i = 0; i < 20; ++i) {
        expected += le(10 + i);
    }
    EXPECT_EQ(writePartsListStream({entry}, widths()), expected);
}

TEST(PartsListStream, EmptyListIsCountAndTwentyWidths)
{
    const QByteArray bytes = writePartsListStream({}, widths());
    ASSERT_EQ(bytes.size(), 4 + 20 * 4);
    const PartsListStreamContent content = readPartsListStream(bytes, lookupText);
    EXPECT_TRUE(content.entries.empty());
    EXPECT_FALSE(content.widths.has_value()) << "an empty list leaves the widths as they were";
}

TEST(PartsListStream, ReadRebuildsTheColumnsThatAreNotStored)
{
    std::vector<PartsListEntry> entries = sampleEntries();
    const QByteArray bytes = writePartsListStream(entries, widths());
    const PartsListStreamContent content = readPartsListStream(bytes, lookupText);
    ASSERT_EQ(content.entries.size(), 2u);
    const PartsListEntry& a = content.entries[0];
    EXPECT_EQ(a.quantity, "3");
    EXPECT_EQ(a.at(sub::Designation), "Zylinder Ø 10");
    EXPECT_EQ(a.at(sub::Remarks), "remark");
    EXPECT_EQ(a.at(sub::DeliveryTime), "") << "delivery times are not kept";
    // AddInfo fields are not taken from the stream; the lookup rebuilds them from the read part
    // number "100" and the field index.
    EXPECT_EQ(a.at(sub::AddInfo1), "100/1");
    EXPECT_EQ(a.at(sub::AddInfo2), "100/2");
    EXPECT_EQ(a.at(addInfoSubItem(3)), "100/3");
    EXPECT_EQ(a.at(addInfoSubItem(9)), "100/9");
    EXPECT_EQ(a.at(sub::CustPartNo), "CUST-1");
    EXPECT_EQ(a.at(sub::RunningNo), "1") << "renumbered in file order, whatever was saved";
    EXPECT_EQ(content.entries[1].at(sub::RunningNo), "2");
    EXPECT_EQ(content.entries[1].links, entries[1].links);
    ASSERT_TRUE(content.widths.has_value());
    EXPECT_EQ((*content.widths)[19], 29);
    for (const PartsListEntry& entry : content.entries) {
        EXPECT_EQ(entry.subItems.size(), size_t(sub::Count));
    }
    // The columns the reader rebuilds (lookups, running numbers) must not change what is written,
    // or this comparison fails.
    EXPECT_EQ(writePartsListStream(content.entries, widths()), bytes)
        << "what is stored round-trips byte for byte";
}

TEST(PartsListStream, ColourTextForms)
{
    EXPECT_EQ(colorToText(rowcolour::White), "clWhite");
    EXPECT_EQ(colorToText(rowcolour::LengthToGive), "$00F0F7FF");
    EXPECT_EQ(colorToText(0x0000FF), "clRed");
    struct Case
    {
        const char* text;
        std::optional<quint32> value;
    };
    const Case cases[] = {
        {"clWhite", 0xFFFFFF},        {"$00FFFFFF", 0xFFFFFF},  {"clwhite", 0xFFFFFF},
        {"$00F0F7FF", 0xF0F7FF},      {"16777215", 0xFFFFFF},   {"clNone", 0x1FFFFFFF},
        {"$1FFFFFFFF", std::nullopt}, {"clPink", std::nullopt}, {"", std::nullopt},
        {"$", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(colorFromText(QString::fromUtf8(c.text)), c.value) << c.text;
    }
    EXPECT_EQ(fromColorValue(rowcolour::Configurable), QColor(0xF0, 0xFF, 0xF7)) << "blue-green-red order";
}

TEST(PartsListStream, StringLengthThatDoesNotFitReadsEmpty)
{
    // One entry whose quantity claims more bytes than follow: the quantity is empty and the
    // stream then runs out while reading the column count.
    const QByteArray bytes = le(1) + le(1000) + "12";
    EXPECT_THROW(readPartsListStream(bytes, {}), PartsListReadError);
}

TEST(PartsListStream, DamagedStreamsAreRefusedWhole)
{
    const QByteArray good = writePartsListStream(sampleEntries(), widths());
    // Every cut of a good stream loses at least the widths: never a silently shorter list.
    for (qsizetype cut = 0; cut < good.size(); ++cut) {
        EXPECT_THROW(readPartsListStream(good.left(cut), {}), PartsListReadError) << "cut at " << cut;
    }
    QByteArray badColour = good;
    // The first entry's colour is stored as the text clWhite, so replacing it gives a name
    // colorFromText does not know.
    badColour.replace("clWhite", "clBogus");
    struct Case
    {
        const char* what;
        QByteArray bytes;
    };
    static const char kPngStart[] = "\x89PNG\r\n\x1A\n\0\0\0\rIHDR\0\0\0\x10\0\0\0\x10\x08\x06\0\0\0";
    // Each case breaks one rule: a negative count, trailing bytes, an unknown colour name, a count
    // far beyond the data, or the start of a file of another format.
    const Case cases[] = {
        {"negative count", le(-1) + good.mid(4)},
        {"bytes after the widths", good + "x"},
        {"unreadable colour", badColour},
        {"huge count, few bytes", le(0x7FFFFFFF) + good.mid(4)},
        {"foreign file", QByteArray(kPngStart, sizeof kPngStart - 1)},
    };
    for (const Case& c : cases) {
        EXPECT_THROW(readPartsListStream(c.bytes, {}), PartsListReadError) << c.what;
    }
}

TEST(PartsListFile, SaveReplacesAndLoadReads)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("list.KX+");
    const QByteArray big = writePartsListStream(sampleEntries(), widths());
    ASSERT_EQ(savePartsListFile(path, big), "");
    const QByteArray small = writePartsListStream({}, widths());
    // Saving the shorter stream over the longer must replace the whole file, not overwrite its
    // start.
    ASSERT_EQ(savePartsListFile(path, small), "");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), small) << "a shorter list leaves nothing of the longer one behind";
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"list.KX+"}) << "no temporary left over";

    // The target's folder does not exist, so the save returns a non-empty message.
    EXPECT_NE(savePartsListFile(dir.filePath("missing/list.KX+"), small), "");
    EXPECT_TRUE(loadPartsListFile(path, {}).entries.empty());
}

TEST(PartsListFile, LoadErrorsNameTheFile)
{
    QTemporaryDir dir;
    const QString damaged = dir.filePath("damaged.KX+");
    QFile file(damaged);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Only a count of 5 and no entries, so the read runs out of data.
    file.write(le(5));
    file.close();
    try {
        loadPartsListFile(damaged, {});
        FAIL() << "a truncated file loads";
    } catch (const PartsListReadError& e) {
        EXPECT_TRUE(e.message().contains("damaged.KX+")) << e.message().toStdString();
    }
    // A path that does not exist also throws the read error rather than returning an empty list.
    EXPECT_THROW(loadPartsListFile(dir.filePath("none.KX+"), {}), PartsListReadError);

    const QString huge = dir.filePath("huge.KX+");
    QFile hugeFile(huge);
    ASSERT_TRUE(hugeFile.open(QIODevice::WriteOnly));
    ASSERT_TRUE(hugeFile.resize(kMaxPartsListFileSize + 1));
    hugeFile.close();
    EXPECT_THROW(loadPartsListFile(huge, {}), PartsListReadError);
}

TEST(PartsListFile, NamesOfDroppedFiles)
{
    // Only an exact "KX+" suffix counts; listNameFromFile drops just the last extension, so inner
    // dots stay in the name.
    EXPECT_TRUE(isPartsListFileName("/tmp/list.KX+"));
    EXPECT_FALSE(isPartsListFileName("/tmp/list.kx+")) << "the extension is compared with its letter case";
    EXPECT_FALSE(isPartsListFileName("/tmp/list.KX+.txt"));
    EXPECT_EQ(listNameFromFile("/tmp/a/list.KX+"), "list");
    EXPECT_EQ(listNameFromFile("/tmp/a/my.list.KX+"), "my.list");
}
