/*
 * Builds a small in-memory catalogue of named text resources for tests. Each is UTF-8 with a
 * byte-order mark and CRLF line ends, except one in UTF-16LE. The article resources are parallel
 * columns: a header line, then one value per article in the same order. The program strings repeat
 * a 279-line language block 67 times. LoadedMiniCatalogue hands the resources to a Catalogue and
 * loads everything when it is made.
 */
#include "minicatalogue.h"

#include <QStringEncoder>

namespace kx::test {

QByteArray utf8Resource(const QStringList& lines)
{
    // EF BB BF is the UTF-8 byte-order mark, and every line, the last included, ends in CRLF.
    QByteArray bytes("\xEF\xBB\xBF");
    for (const QString& line : lines) {
        bytes += line.toUtf8() + "\r\n";
    }
    return bytes;
}

QByteArray utf16Resource(const QStringList& lines)
{
    QStringEncoder encoder(QStringEncoder::Utf16LE);
    // FF FE is the UTF-16LE byte-order mark, written by hand before the encoded lines.
    QByteArray bytes("\xFF\xFE");
    for (const QString& line : lines) {
        bytes += encoder.encode(line + QStringLiteral("\r\n"));
    }
    return bytes;
}

namespace {
QStringList repeat(const QString& text, int count)
{
    QStringList lines;
    for (int i = 0; i < count; ++i) {
        lines << text;
    }
    return lines;
}
} // namespace

MapResources miniCatalogue()
{
    MapResources r;
    // Each column below has the header and then six values, and the same row is the same article.
    // For example, the second article is part 1001, type KSC-10-F, packing 1;24.
    const auto set = [&r](const char* name, const QStringList& lines) { r.set(QLatin1String(name), utf8Resource(lines)); };
    set("PARTNO_", {"partnoAsString", "100", "1001", "12", "200", "3", "543210"});
    set("TYPE_", {"type", "KSC-10", "KSC-10-F", "XYZ-18-    -A", "ACC-1", "ACC-2", "KSC-32-100-PPV-A"});
    set("PACKINGUNIT_", {"packingUnit;packSize", "1", "1;24", "1", "10", "1", "1"});
    set("SORTTYPE_", {"sortTypeNumber", "2", "3", "5", "0", "1", "4"});
    set("BTN_", {"btnKX", "", "F", "X", "", "", ""});
    set("PIC_", {"pictureFileNameKX", "5001", "5002", "5003", "5004", "5005", "5006"});
    set("SYM_", {"symbolFileNameKX", "7001", "", "7003", "", "", "7006"});
    set("XYNO_", {"bnn_id", "0000", "0001", "0002", "0001", "0999", "0000"});
    set("ACCDATAARTICLEIDTOLINK", {"linkIdKXList", "0", "", "", "1", "", ""});
    set("ACCDATALINKTOACCARTICLEIDLISTKX",
        {"linkGroupId,articleIdAccListSorted", "RECOMMENDED,200,3,999", "Ventile,3"});
    set("ACCGROUPID", {"linkGroupIdKX", "RECOMMENDED", "Ventile"});
    // Two groups of 26 texts give 52 lines after the header.
    QStringList acctxt{"txt"};
    for (int g = 1; g <= 2; ++g) {
        for (int b = 1; b <= 26; ++b) {
            acctxt << QStringLiteral("Group%1-L%2").arg(g).arg(b);
        }
    }
    set("ACCTXT", acctxt);
    set("BNN_ID", {"0000", "0001", "0002"});
    // Three texts per index for 31 indexes, 93 lines; indexes 4 and 6 get readable names and the
    // rest numbered placeholders.
    QStringList products;
    for (int a = 1; a <= 31; ++a) {
        if (a == 6) {
            products << "Cylinder" << "Valve" << "Sensor";
        } else if (a == 4) {
            products << "Zylinder" << "Ventil" << "Sensor DE";
        } else {
            products << QStringLiteral("Cyl%1").arg(a) << QStringLiteral("Val%1").arg(a) << QStringLiteral("Sen%1").arg(a);
        }
    }
    set("PRODUCTSTRINGS", products);
    // TREENODE1 has six lines of values, and TREENODE2 to TREENODE5 six empty lines each.
    for (int k = 1; k <= 5; ++k) {
        set(QByteArray("TREENODE" + QByteArray::number(k)).constData(),
            k == 1 ? QStringList{"10", "11", "", "12", "x", "10"} : repeat(QString(), 6));
    }
    set("TREENODES_", {"0;-1;root", "1;0;child"});
    set("FOXNODEID", {"1", "2"});
    set("NODEPIC", {"", ""});
    set("NODENAMES", repeat(QStringLiteral("Node"), 52));
    // Each region gets an article list and an LFP list; DACH lists only three articles and EMEA
    // alone has two LFP entries.
    for (const char* region : {"DACH", "EMEA", "GCN", "IN", "NAM", "NAS", "SAM", "SEA"}) {
        set(QByteArray("ARTICLES_" + QByteArray(region)).constData(),
            QByteArray(region) == "DACH" ? QStringList{"100", "12", "3"} : QStringList{"100", "1001", "12", "200", "3", "543210"});
        set(QByteArray("LFP_" + QByteArray(region)).constData(),
            QByteArray(region) == "EMEA" ? QStringList{"200", "100"} : QStringList{"12"});
    }
    // OUTDATEDPRODUCTS is the one resource stored as UTF-16.
    r.set(QStringLiteral("OUTDATEDPRODUCTS"),
          utf16Resource({"9001;OLD-1;Valve", "9002;OLD-2;Gone thing"}));
    set("RELDATASHEET", {"100"});
    set("PARTNO_APPQUAY", {"100"});
    set("PARTNOIDCODETOOL", {"1001"});
    set("ZWEIZEILIGERIDCODE", {"1001"});
    set("LBSTARTIDCODE", {"AB"});
    set("PRICEUSERS", {"JDOE"});
    set("X_PARTNO", {"partnoAsString", "12"});
    set("VALMIN", {"valueMinWConvertedString", "10"});
    set("VALMAX", {"valueMaxWConvertedString", "500.5"});
    set("UNITID", {"unitIdConverted", "mm"});
    QStringList strings;
    for (int b = 0; b < 67; ++b) {
        strings << QStringLiteral("L%1 – Language").arg(b) << "====" << (b == 4 ? "4,3" : "6,4") << "0080"
                << "en-gb_gb" << "EN" << "" << "engb" << "norvane.example";
        for (int n = 9; n < 279; ++n) {
            strings << (n == 276 ? (b == 4 ? QStringLiteral("Gebindegröße") : QStringLiteral("Size of pack"))
                                 : QStringLiteral("S%1").arg(n));
        }
    }
    set("PROGRAMSTRINGS", strings);
    return r;
}

LoadedMiniCatalogue::LoadedMiniCatalogue() : catalogue(std::make_unique<Catalogue>(resources))
{
    // Everything is loaded in the constructor, so the catalogue is ready once the object exists.
    catalogue->loadAll();
}

} // namespace kx::test
