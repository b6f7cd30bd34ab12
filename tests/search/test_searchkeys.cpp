/*
 * Covers reading an AdditionalSearchkey text file from a data folder and how its key rows appear
 * in the product list. The AdditionalSearchKeys tests load a file and check its settings, its
 * defaults and the sorted key lines, and check that missing or misnamed files leave the feature
 * off. The DataFolderExtensions test reads the same kind of file, builds a ProductList over the
 * mini catalogue and checks where key rows appear and which background colours the cells get.
 */
#include "catalogue/additionalsearchkeys.h"
#include "catalogue/catalogue.h"
#include "minicatalogue.h"
#include "qtprinters.h"
#include "search/datafolderextensions.h"
#include "search/productlist.h"
#include "search/productlistmodel.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace kx;

namespace {
// ASSERT_TRUE in a void helper returns only from the helper; the calling test goes on and fails
// later on the missing file.
void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}
} // namespace

TEST(AdditionalSearchKeys, LinesAreSortedAndBrokenLinesReadAsWritten)
{
    QTemporaryDir dir;
    // Holds a settings section with an unparseable width and a past expiry date, plus key lines in
    // unsorted order, one with no "=", one with an empty key, one whose value contains "=" and one
    // with nothing after "=".
    writeFile(dir.filePath("AdditionalSearchkey_customer.TXT"),
              "\xEF\xBB\xBF[Settings]\r\n"
              "AdditionalSearchDescription=Customer no.\r\n"
              "ShowFastType=1\r\n"
              "Color=$000000FF\r\n"
              "ColumnWidth1=abc\r\n"
              "ExpirationDate=01-01-2020\r\n"
              "[Additional_SearchKey]\r\n"
              "K2=1001;AB-K2;L2;http://doc;photo;sym;i1;i2;i3;a|b|c\r\n"
              "K1=1001;AB-K1\r\n"
              "no equals sign here\r\n"
              "=100;EMPTY-KEY;\r\n"
              "K3=12;XYZ=18;;;;;;;;;;extra\r\n"
              "K0=\r\n");
    // The load date is fixed so that the 2020 expiry date always lies in the past and the notice
    // is always produced.
    const AdditionalSearchKeys keys = AdditionalSearchKeys::load(dir.path(), QDate(2024, 5, 1));
    ASSERT_TRUE(keys.loaded());
    EXPECT_EQ(keys.fileName(), "AdditionalSearchkey_customer.TXT");
    EXPECT_EQ(keys.description(), "Customer no.");
    EXPECT_TRUE(keys.showFastType());
    EXPECT_TRUE(keys.showInTree());
    // $000000FF becomes red 0xFF, so the lowest byte is read as red; without a BackColor the row
    // colour takes the default checked next.
    EXPECT_EQ(keys.markerColour(), QColor(0xFF, 0, 0));
    EXPECT_EQ(keys.rowColour(), QColor(0xFF, 0xFF, 0xCE));
    // "abc" is not a number, so width 1 falls back to 150.
    EXPECT_EQ(keys.columnWidth1(), 150);
    EXPECT_EQ(keys.columnWidth2(), 250);
    ASSERT_TRUE(keys.expiryNotice());
    EXPECT_EQ(keys.expiryNotice()->title, "Information");

    QStringList order;
    for (const AddSearchKey& key : keys.keys()) {
        order << key.key + ":" + key.partNo + ":" + key.id1 + ":" + key.id2;
    }
    // The line without "=" is dropped, the empty key sorts first, and K3 is split at its first
    // "=", so its second field keeps "XYZ=18".
    EXPECT_EQ(order, QStringList({":100:EMPTY-KEY:", "K0:::", "K1:1001:AB-K1:", "K2:1001:AB-K2:L2",
                                  "K3:12:XYZ=18:"}));
    // Index 3 after sorting is K2, the only line that fills every field.
    const AddSearchKey& full = keys.keys().at(3);
    EXPECT_EQ(full.docLink, "http://doc");
    EXPECT_EQ(full.photoPath, "photo");
    EXPECT_EQ(full.symbolPath, "sym");
    EXPECT_EQ(full.addInfo3, "i3");
    // The "|" separators in the last field are stored as ";".
    EXPECT_EQ(full.addInfo4, "a;b;c");
    EXPECT_EQ(full.boxItemText(), "K2 | AB-K2 | L2");
    EXPECT_EQ(keys.keys().at(2).boxItemText(), "K1 | AB-K1");
    // boxItemText leaves out empty codes: K1 has no second code and K0 has no codes at all.
    EXPECT_EQ(keys.keys().at(1).boxItemText(), "K0");
    // Only K2 has a second code line, so only its part number, 1001, is listed.
    EXPECT_EQ(keys.twoLineIdCodePartNos(), QStringList({"1001"}));
}

TEST(AdditionalSearchKeys, MissingOrOtherFilesTurnTheFeatureOff)
{
    QTemporaryDir dir;
    // The same settings are also rejected for a .csv name, for a directory named like the file,
    // and for an empty folder path.
    EXPECT_FALSE(AdditionalSearchKeys::load(dir.path(), QDate::currentDate()).loaded());
    writeFile(dir.filePath("AdditionalSearchkeys.csv"), "[Settings]\n");
    QDir(dir.path()).mkdir("AdditionalSearchkeyFolder.txt");
    EXPECT_FALSE(AdditionalSearchKeys::load(dir.path(), QDate::currentDate()).loaded());
    EXPECT_FALSE(AdditionalSearchKeys::load(QString(), QDate::currentDate()).loaded());
    writeFile(dir.filePath("AdditionalSearchkey.txt"), "garbage \xFF\xFE\x00 without sections");
    const AdditionalSearchKeys keys = AdditionalSearchKeys::load(dir.path(), QDate::currentDate());
    // Only the file's presence turns the feature on; unreadable content just gives no keys and no
    // expiry notice.
    EXPECT_TRUE(keys.loaded()) << "an unreadable body still enables the box";
    EXPECT_TRUE(keys.keys().isEmpty());
    EXPECT_FALSE(keys.expiryNotice());
}

TEST(DataFolderExtensions, KeyRowsAndColoursInTheList)
{
    QTemporaryDir dir;
    // BackColor $00010203 is expected to give QColor(3, 2, 1) below, the low byte being red as
    // with Color above.
    writeFile(dir.filePath("AdditionalSearchkey.txt"), "[Settings]\n"
                                                       "BackColor=$00010203\n"
                                                       "ShowFastType=true\n"
                                                       "[Additional_SearchKey]\n"
                                                       "K1=1001;AB-K1;;;ph\n"
                                                       "K2=1001;AB-K2;L2\n"
                                                       "K3=100;ID-OF-ORDINARY\n");
    DataFolderExtensions extensions;
    extensions.read(dir.path(), QDate::currentDate());
    const test::LoadedMiniCatalogue mini;
    const Catalogue& catalogue = *mini.catalogue;
    ProductList list;
    list.build(catalogue, ProductListOptions(), extensions);

    QStringList configurable;
    for (const auto& row : list.rows()) {
        if (row->data.partNo == "1001") {
            configurable << row->data.typeCode + "/" + row->data.kindCode + "/" +
                                partNoCellText(row->data, extensions);
        }
    }
    // The key rows for 1001 follow its own row, with kind code T and the key in the part-number
    // cell. K2's two codes are joined with " | ".
    EXPECT_EQ(configurable, QStringList({"KSC-10-F/F/1001", "AB-K1/T/K1", "AB-K2 | L2/T/K2"}));
    EXPECT_EQ(list.findTopLevelRow("100")->data.typeCode, "KSC-10") << "ordinary articles get no key rows";
    EXPECT_EQ(productCellBackground(list.findTopLevelRow("100")->data, 1, extensions), QColor(3, 2, 1))
        << "but their row takes the key colour";
    EXPECT_EQ(productCellBackground(list.findTopLevelRow("1001")->data, 1, extensions),
              QColor(0xF0, 0xFF, 0xF7))
        << "a configurable article's own row is not a key row";
    // Only K1 and K2 point at 1001; K3 points at the ordinary article 100, which gets no key row.
    EXPECT_EQ(extensions.searchKeysForPartNo("1001").size(), 2);
}
