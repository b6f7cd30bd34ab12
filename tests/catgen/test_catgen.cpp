/*
 * Runs the catalogue generator, a separate program at KESTRIX_CATGEN, as a child process and
 * checks what it writes: CR LF text resources and password-protected zip archives. Each fixture
 * runs the generator once for its whole suite, keeps the output in static members and fails every
 * test in SetUp when that run did not exit with 0. The helpers decode resources by their
 * byte-order mark, read archives through libzip with the build-data password, and map part numbers
 * to rows, so checks can join one column to another by line. Further cases run the generator twice
 * for equal output, with edited string sources, and with bad arguments.
 */
#include "catalogue/builddata.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <algorithm>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <set>
#include <zip.h>

namespace {

// Exact numbers of articles and tree nodes the generator must produce; per-article resources hold
// one data line for each article.
constexpr int kArticles = 35493;
constexpr int kNodes = 1612;
// Marks a resource whose length is not fixed; only a non-empty body is required.
constexpr int kAnyCount = -1;
// Each region gets its own ARTICLES_ and LFP_ resource.
const char* const kRegions[] = {"DACH", "EMEA", "GCN", "IN", "NAM", "NAS", "SAM", "SEA"};
// Archives written under --archives, opened by these names from the output folder.
const char* const kArchives[] = {"Pictures.PIC",      "OperatingInstructions.CAT",
                                 "Datasheets.EN.DAT", "Datasheets.DE.DAT",
                                 "Catalog.EN.CAT",    "Catalog.DE.CAT"};

// exitCode stays -1 when the process did not finish normally.
struct GeneratorRun
{
    int exitCode = -1;
    std::string errors;
};

GeneratorRun runGenerator(const QStringList& arguments)
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The offscreen platform lets the generator start Qt's GUI platform without a display.
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(KESTRIX_CATGEN), arguments);
    // After 120 seconds, or on a crash, the run counts as failed with exit code -1 and a fixed
    // message instead of the process's own output.
    if (!process.waitForFinished(120000) || process.exitStatus() != QProcess::NormalExit) {
        return {-1, "the generator did not finish"};
    }
    // Only standard error is kept, for failure messages; standard output is discarded.
    return {process.exitCode(), process.readAllStandardError().toStdString()};
}

enum class Encoding
{
    Utf8WithMark,
    Utf16LeWithMark,
    Ascii,
    // Neither a known mark nor pure ASCII, such as UTF-8 without a mark.
    Other
};

struct Resource
{
    Encoding encoding = Encoding::Other;
    bool crlfLines = false; // every line, the last one included, ends with CR LF and nothing else
    QStringList lines;
};

// Picks the encoding from the first bytes, then splits the text into CR LF lines.
Resource decode(const QByteArray& bytes)
{
    Resource resource;
    QString text;
    if (bytes.startsWith("\xEF\xBB\xBF")) {
        resource.encoding = Encoding::Utf8WithMark;
        text = QString::fromUtf8(bytes.mid(3));
    } else if (bytes.startsWith("\xFF\xFE")) {
        resource.encoding = Encoding::Utf16LeWithMark;
        // The byte count is halved into UTF-16 code units, so an odd trailing byte is dropped.
        text = QString::fromUtf16(reinterpret_cast<const char16_t*>(bytes.constData() + 2),
                                  (bytes.size() - 2) / 2);
    } else {
        const bool ascii =
            std::all_of(bytes.begin(), bytes.end(), [](char c) { return (unsigned char)c < 0x80; });
        resource.encoding = ascii ? Encoding::Ascii : Encoding::Other;
        // Latin-1 maps each byte to one character, so the CR and LF counts below equal the byte
        // counts.
        text = QString::fromLatin1(bytes);
    }
    // Together the three conditions rule out any bare CR or LF: "a\r\nb\n" has two LF but only one
    // CR LF, so it fails.
    resource.crlfLines = text.endsWith(QLatin1String("\r\n")) &&
                         text.count(QLatin1Char('\r')) == text.count(QLatin1Char('\n')) &&
                         text.count(QLatin1String("\r\n")) == text.count(QLatin1Char('\n'));
    // For "x\r\ny\r\n" the split gives "x", "y" and an empty string.
    resource.lines = text.split(QStringLiteral("\r\n"));
    resource.lines.removeLast(); // the final line break ends the last line; it adds none
    return resource;
}

// Keyed by the name without extension, so PARTNO_.txt is found as "PARTNO_"; files that cannot be
// opened are left out.
std::map<QString, Resource> readResources(const QString& dir)
{
    std::map<QString, Resource> resources;
    for (const QFileInfo& file : QDir(dir).entryInfoList({QStringLiteral("*.txt")}, QDir::Files)) {
        QFile f(file.absoluteFilePath());
        if (f.open(QIODevice::ReadOnly)) {
            resources.emplace(file.completeBaseName(), decode(f.readAll()));
        }
    }
    return resources;
}

struct Archive
{
    // opened tells a missing or broken archive apart from an empty one.
    bool opened = false;
    bool allAes256 = true;
    bool readableWithoutPassword = false;
    std::map<QString, QByteArray> entries; // decrypted, in archive order by name
};

Archive readArchive(const QString& path)
{
    Archive archive;
    int error = 0;
    zip_t* zip = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &error);
    if (zip == nullptr) {
        return archive;
    }
    archive.opened = true;
    if (zip_get_num_entries(zip, 0) > 0) {
        // The first entry is opened before any password is set; success means that entry is
        // readable without the password.
        zip_file_t* file = zip_fopen_index(zip, 0, 0);
        archive.readableWithoutPassword = file != nullptr;
        if (file != nullptr) {
            zip_fclose(file);
        }
    }
    // From here on every entry is opened with the build-data password.
    zip_set_default_password(zip, kx::builddata::kDefaultArchivePassword);
    for (zip_int64_t i = 0; i < zip_get_num_entries(zip, 0); ++i) {
        zip_stat_t stat;
        zip_stat_init(&stat);
        // A failed stat also clears allAes256, so an entry that cannot be described fails the
        // check.
        if (zip_stat_index(zip, zip_uint64_t(i), 0, &stat) != 0 || stat.encryption_method != ZIP_EM_AES_256) {
            archive.allAes256 = false;
        }
        zip_file_t* file = zip_fopen_index(zip, zip_uint64_t(i), 0);
        if (file == nullptr) {
            continue;
        }
        // The buffer is sized to the uncompressed size that stat reported.
        QByteArray bytes(qsizetype(stat.size), '\0');
        const zip_int64_t read = zip_fread(file, bytes.data(), stat.size);
        zip_fclose(file);
        // A short read leaves the entry out, so later lookups see it as missing.
        if (read == zip_int64_t(stat.size)) {
            archive.entries.emplace(QString::fromUtf8(stat.name), bytes);
        }
    }
    zip_close(zip);
    return archive;
}

// Is `part` an in-order subsequence of `whole` (the merge walk that builds a regional range)?
bool isOrderedSubset(const QStringList& part, const QStringList& whole)
{
    // Walks whole once, moving k on whenever the next wanted line appears: part {"b","d"} in whole
    // {"a","b","c","d"} ends with k at 2 and is true, whereas {"d","b"} stops at k 1.
    qsizetype k = 0;
    for (const QString& line : whole) {
        if (k < part.size() && part.at(k) == line) {
            ++k;
        }
    }
    return k == part.size();
}

// Shares one generator run with --resources among all its tests.
class CatgenResources : public ::testing::Test
{
protected:
    // Runs once before the suite's first test; the string sources come from
    // KESTRIX_PROGRAMSTRINGS_DIR.
    static void SetUpTestSuite()
    {
        s_dir = std::make_unique<QTemporaryDir>();
        s_run = runGenerator({QStringLiteral("--resources"), s_dir->path(), QStringLiteral("--strings"),
                              QStringLiteral(KESTRIX_PROGRAMSTRINGS_DIR)});
        s_resources = readResources(s_dir->path());
    }
    // Releasing the folder deletes all generated files.
    static void TearDownTestSuite()
    {
        s_resources.clear();
        s_dir.reset();
    }
    // A failed generator run fails each test here with its standard error, rather than letting
    // checks fail on empty resources.
    void SetUp() override { ASSERT_EQ(s_run.exitCode, 0) << s_run.errors; }

    static const QStringList& lines(const QString& name)
    {
        // A missing resource yields this empty list, so checks see no lines instead of an invalid
        // reference.
        static const QStringList none;
        const auto it = s_resources.find(name);
        return it == s_resources.end() ? none : it->second.lines;
    }
    // A column or list without its header line.
    static QStringList values(const QString& name) { return lines(name).mid(1); }
    // The row counts the header line too, so a row from rowOf lines up with other per-article
    // columns that also carry one.
    static QString value(const char* column, qsizetype row)
    {
        return lines(QLatin1String(column)).value(row);
    }
    // Built once from PARTNO_ on the first call and kept for the process; a later duplicate
    // overwrites the earlier row, and an unknown part number gives -1. Row 0 is the header, so a
    // found article has a row above 0, which callers check with ASSERT_GT.
    static qsizetype rowOf(const QString& partNo)
    {
        static QHash<QString, qsizetype> rows;
        if (rows.isEmpty()) {
            const QStringList& partNos = lines(QStringLiteral("PARTNO_"));
            for (qsizetype row = 0; row < partNos.size(); ++row) {
                rows.insert(partNos[row], row);
            }
        }
        return rows.value(partNo, -1);
    }

    // Inline static members need no definition outside the class.
    inline static std::unique_ptr<QTemporaryDir> s_dir;
    inline static GeneratorRun s_run;
    inline static std::map<QString, Resource> s_resources;
};

TEST_F(CatgenResources, EveryResourceHasItsEncodingHeaderAndLineCount)
{
    struct Expected
    {
        QString name;
        Encoding encoding;
        const char* header; // nullptr: none
        // Line count after any header; kAnyCount requires only at least one.
        int dataLines;
    };
    const auto utf8 = Encoding::Utf8WithMark;
    // PRODUCTSTRINGS holds 31 blocks of 719 descriptions, NODENAMES 26 names per node, ACCTXT 26
    // names for each of 27 groups, PROGRAMSTRINGS 67 entries of 279 lines.
    std::vector<Expected> expected = {
        {"PARTNO_", utf8, "partnoAsString", kArticles},
        {"TYPE_", utf8, "type", kArticles},
        {"PACKINGUNIT_", utf8, "packingUnit;packSize", kArticles},
        {"SORTTYPE_", utf8, "sortTypeNumber", kArticles},
        {"BTN_", utf8, "btnKX", kArticles},
        {"PIC_", utf8, "pictureFileNameKX", kArticles},
        {"SYM_", utf8, "symbolFileNameKX", kArticles},
        {"XYNO_", utf8, "bnn_id", kArticles},
        {"ACCDATAARTICLEIDTOLINK", utf8, "linkIdKXList", kArticles},
        {"BNN_ID", utf8, nullptr, 719},
        {"PRODUCTSTRINGS", utf8, nullptr, 31 * 719},
        {"TREENODES_", utf8, nullptr, kNodes},
        {"FOXNODEID", utf8, nullptr, kNodes},
        {"NODEPIC", utf8, nullptr, kNodes},
        {"NODENAMES", utf8, nullptr, kNodes * 26},
        {"ACCDATALINKTOACCARTICLEIDLISTKX", utf8, "linkGroupId,articleIdAccListSorted", kAnyCount},
        {"ACCGROUPID", utf8, "linkGroupIdKX", 27},
        {"ACCTXT", utf8, "txt", 27 * 26},
        {"OUTDATEDPRODUCTS", Encoding::Utf16LeWithMark, nullptr, 19750},
        {"RELDATASHEET", utf8, nullptr, 8471},
        {"PARTNO_APPQUAY", Encoding::Ascii, nullptr, 31},
        {"PARTNOIDCODETOOL", utf8, nullptr, 291},
        {"ZWEIZEILIGERIDCODE", Encoding::Ascii, nullptr, 174},
        {"LBSTARTIDCODE", Encoding::Ascii, nullptr, 102},
        {"PRICEUSERS", utf8, nullptr, 1244},
        {"X_PARTNO", utf8, "partnoAsString", 557},
        {"VALMIN", utf8, "valueMinWConvertedString", 557},
        {"VALMAX", utf8, "valueMaxWConvertedString", 557},
        {"UNITID", utf8, "unitIdConverted", 557},
        {"PROGRAMSTRINGS", utf8, nullptr, 67 * 279},
    };
    // Five tree-node columns, one line per article and no header.
    for (int k = 1; k <= 5; ++k) {
        expected.push_back({QStringLiteral("TREENODE%1").arg(k), utf8, nullptr, kArticles});
    }
    // Regional lists vary in length and only need to be non-empty.
    for (const char* region : kRegions) {
        expected.push_back(
            {QStringLiteral("ARTICLES_%1").arg(QLatin1String(region)), utf8, nullptr, kAnyCount});
        expected.push_back({QStringLiteral("LFP_%1").arg(QLatin1String(region)), utf8, nullptr, kAnyCount});
    }

    std::set<QString> written;
    for (const auto& [name, resource] : s_resources) {
        written.insert(name);
    }
    std::set<QString> wanted;
    for (const Expected& e : expected) {
        wanted.insert(e.name);
    }
    // The generator must write exactly these resources, neither fewer nor more.
    EXPECT_EQ(written, wanted);
    for (const Expected& e : expected) {
        SCOPED_TRACE(e.name.toStdString());
        const auto it = s_resources.find(e.name);
        ASSERT_NE(it, s_resources.end());
        const Resource& r = it->second;
        EXPECT_EQ(r.encoding, e.encoding);
        EXPECT_TRUE(r.crlfLines);
        const int headerLines = e.header != nullptr ? 1 : 0;
        if (e.header != nullptr) {
            EXPECT_EQ(r.lines.value(0), QLatin1String(e.header));
        }
        if (e.dataLines != kAnyCount) {
            // PARTNO_, for example, must hold 35494 lines: the header plus one per article.
            EXPECT_EQ(r.lines.size() - headerLines, e.dataLines);
        } else {
            EXPECT_GT(r.lines.size() - headerLines, 0);
        }
    }
}

TEST_F(CatgenResources, PartNumbersAreSortedUniqueDigitsAndSomeArePrefixesOfOthers)
{
    const QStringList partNos = values(QStringLiteral("PARTNO_"));
    // Five to eight digits with no leading zero.
    const QRegularExpression shape(QStringLiteral("^[1-9][0-9]{4,7}$"));
    int prefixes = 0;
    for (qsizetype i = 0; i < partNos.size(); ++i) {
        ASSERT_TRUE(shape.match(partNos[i]).hasMatch()) << partNos[i].toStdString();
        if (i > 0) {
            // Text order: "12" < "1201" < "3"; strictly ascending also means unique.
            ASSERT_LT(partNos[i - 1].toStdString(), partNos[i].toStdString());
            // Counts a part number that extends the one right before it, such as "12" then "1201".
            prefixes += partNos[i].startsWith(partNos[i - 1]) ? 1 : 0;
        }
    }
    EXPECT_GE(prefixes, 20);
    const QSet<int> lengths = [&] {
        QSet<int> set;
        for (const QString& p : partNos) {
            set.insert(int(p.size()));
        }
        return set;
    }();
    // All four lengths must occur and no other.
    EXPECT_EQ(lengths, (QSet<int>{5, 6, 7, 8}));
}

TEST_F(CatgenResources, SortKeysArePermutationThatKeepsEachSeriesTogether)
{
    // SORTTYPE_ row r holds the sort position of article r.
    const QStringList keys = values(QStringLiteral("SORTTYPE_"));
    const QStringList types = values(QStringLiteral("TYPE_"));
    // Inverted index: slot key holds the row of the article sorted there, -1 while unused.
    std::vector<qsizetype> rowByKey(std::size_t(keys.size()), -1);
    for (qsizetype row = 0; row < keys.size(); ++row) {
        bool ok = false;
        const int key = keys[row].toInt(&ok);
        // In-range keys that are never reused, across all rows, make the keys a permutation of 0
        // to kArticles-1.
        ASSERT_TRUE(ok && key >= 0 && key < kArticles) << keys[row].toStdString();
        ASSERT_EQ(rowByKey[std::size_t(key)], -1) << "sort key used twice: " << key;
        rowByKey[std::size_t(key)] = row;
    }
    // In sort-key order every series (the type code up to its first "-") forms one run.
    std::set<QString> seen;
    QString current;
    for (qsizetype row : rowByKey) {
        // The series is the text before the first '-', or the whole code when it has none.
        const QString series = types[row].section(QLatin1Char('-'), 0, 0);
        if (series != current) {
            // A series met again after another began was split: in the order "A-1", "B-2", "A-3"
            // the second "A" fails.
            ASSERT_TRUE(seen.insert(series).second) << "series split: " << series.toStdString();
            current = series;
        }
    }
    EXPECT_GT(seen.size(), 100u);
}

TEST_F(CatgenResources, RegionalListsAreOrderedSubsetsWithinTheirRanges)
{
    const QStringList partNos = values(QStringLiteral("PARTNO_"));
    // Start at the extremes so the first region sets all four.
    qsizetype smallest = kArticles;
    qsizetype largest = 0;
    qsizetype smallestCore = kArticles;
    qsizetype largestCore = 0;
    for (const char* region : kRegions) {
        SCOPED_TRACE(region);
        // Regional lists have no header, so lines is used rather than values.
        const QStringList articles = lines(QStringLiteral("ARTICLES_%1").arg(QLatin1String(region)));
        const QStringList core = lines(QStringLiteral("LFP_%1").arg(QLatin1String(region)));
        // Each regional list keeps the catalogue's part-number order.
        EXPECT_TRUE(isOrderedSubset(articles, partNos));
        EXPECT_TRUE(articles.contains(QLatin1String(kx::builddata::kDefaultArticlePartNo)));
        const QSet<QString> sold(articles.begin(), articles.end());
        for (const QString& p : core) {
            ASSERT_TRUE(sold.contains(p)) << p.toStdString();
        }
        // No part number appears twice in a core list.
        EXPECT_EQ(QSet<QString>(core.begin(), core.end()).size(), core.size());
        smallest = std::min(smallest, articles.size());
        largest = std::max(largest, articles.size());
        smallestCore = std::min(smallestCore, core.size());
        largestCore = std::max(largestCore, core.size());
    }
    // Exact bounds taken over all eight regions.
    EXPECT_EQ(smallest, 31800);
    EXPECT_EQ(largest, 34791);
    EXPECT_EQ(smallestCore, 976);
    EXPECT_EQ(largestCore, 2959);
}

TEST_F(CatgenResources, TreeListsParentsFirstAndArticlesHangOnLeaves)
{
    const QStringList tree = lines(QStringLiteral("TREENODES_"));
    // Indexed by node id 1 to kNodes; slot 0 is unused.
    std::vector<int> parentOf(std::size_t(kNodes) + 1, -1);
    std::set<int> flagged;
    for (qsizetype n = 0; n < tree.size(); ++n) {
        // Each line is "id;parent;flag".
        const QStringList fields = tree[n].split(QLatin1Char(';'));
        ASSERT_EQ(fields.size(), 3) << tree[n].toStdString();
        ASSERT_EQ(fields[0].toInt(), n + 1);
        const int parent = fields[1].toInt();
        ASSERT_TRUE(n == 0 ? parent == 0 : parent >= 1 && parent <= n) << tree[n].toStdString();
        ASSERT_TRUE(fields[2].isEmpty() || fields[2] == QLatin1String("X"));
        parentOf[std::size_t(n + 1)] = parent;
        if (fields[2] == QLatin1String("X")) {
            flagged.insert(int(n + 1));
        }
    }
    // Skips slot 0 and the root in slot 1, whose parent 0 is no node.
    std::set<int> parents(parentOf.begin() + 2, parentOf.end());
    EXPECT_EQ(parents, flagged) << "the X flag must mark exactly the nodes with children";

    std::set<int> referenced;
    for (int k = 1; k <= 5; ++k) {
        for (const QString& id : lines(QStringLiteral("TREENODE%1").arg(k))) {
            if (!id.isEmpty()) {
                referenced.insert(id.toInt());
            }
        }
    }
    // Articles may hang only on nodes without children.
    for (int id : referenced) {
        ASSERT_TRUE(id >= 1 && id <= kNodes && flagged.count(id) == 0) << "not a leaf: " << id;
    }
    // Articles with several nodes fill TREENODE1 first; all five columns are in use.
    EXPECT_FALSE(lines(QStringLiteral("TREENODE5")).join(QString()).isEmpty());
    // TREENODE columns have no header, so row 0 here is the first article.
    for (qsizetype row = 0; row < kArticles; ++row) {
        if (value("TREENODE1", row).isEmpty()) {
            ASSERT_TRUE(value("TREENODE2", row).isEmpty()) << row;
        }
    }

    const QStringList partNos = values(QStringLiteral("PARTNO_"));
    const QSet<QString> known(partNos.begin(), partNos.end());
    // Each NODEPIC line is a part number of the catalogue.
    for (const QString& p : lines(QStringLiteral("NODEPIC"))) {
        ASSERT_TRUE(known.contains(p)) << p.toStdString();
    }
    // FOXNODEID values are unique, one per node.
    EXPECT_EQ(
        QSet<QString>(lines(QStringLiteral("FOXNODEID")).begin(), lines(QStringLiteral("FOXNODEID")).end())
            .size(),
        kNodes);
}

TEST_F(CatgenResources, BuildDataIsHonoured)
{
    const qsizetype row = rowOf(QLatin1String(kx::builddata::kDefaultArticlePartNo));
    // Above 0, since row 0 is PARTNO_'s header.
    ASSERT_GT(row, 0);
    EXPECT_EQ(value("TYPE_", row), QLatin1String(kx::builddata::kDefaultArticleTypeCode));
    // The default article has the empty kind.
    EXPECT_EQ(value("BTN_", row), QString());

    const QStringList twoLine = lines(QStringLiteral("ZWEIZEILIGERIDCODE"));
    // Extra two-line articles get kind F from the build data without being listed in
    // ZWEIZEILIGERIDCODE.
    for (const char* partNo : kx::builddata::kExtraTwoLineIdCodeArticles) {
        const qsizetype r = rowOf(QLatin1String(partNo));
        ASSERT_GT(r, 0) << partNo;
        EXPECT_EQ(value("BTN_", r), QLatin1String("F")) << partNo;
        EXPECT_FALSE(twoLine.contains(QLatin1String(partNo))) << partNo;
    }
    // Conversely, every listed article has kind F.
    for (const QString& p : twoLine) {
        EXPECT_EQ(value("BTN_", rowOf(p)), QLatin1String("F")) << p.toStdString();
    }

    const QStringList prefixes = lines(QStringLiteral("LBSTARTIDCODE"));
    const QStringList types = values(QStringLiteral("TYPE_"));
    const QStringList kinds = values(QStringLiteral("BTN_"));
    for (const char* prefix : kx::builddata::kExtraIdCodePrefixes) {
        // Extra prefixes are likewise kept out of LBSTARTIDCODE.
        EXPECT_FALSE(prefixes.contains(QLatin1String(prefix))) << prefix;
        // Some configurable article begins with it, so the extra prefix has something to find.
        bool used = false;
        for (qsizetype i = 0; i < types.size() && !used; ++i) {
            used = kinds[i] == QLatin1String("F") && types[i].startsWith(QLatin1String(prefix));
        }
        EXPECT_TRUE(used) << prefix;
    }
    EXPECT_EQ(QSet<QString>(prefixes.begin(), prefixes.end()).size(), prefixes.size());
    // Listed prefixes are two characters each.
    for (const QString& prefix : prefixes) {
        EXPECT_EQ(prefix.size(), 2) << prefix.toStdString();
    }
}

TEST_F(CatgenResources, TypeCodesAndKindsGiveEverySearchRuleMaterial)
{
    const QStringList types = values(QStringLiteral("TYPE_"));
    const QStringList kinds = values(QStringLiteral("BTN_"));
    const QStringList packing = values(QStringLiteral("PACKINGUNIT_"));
    std::map<QString, int> kindCount;
    std::map<QString, int> xForm; // how length-variable type codes mark the length
    for (qsizetype i = 0; i < types.size(); ++i) {
        ++kindCount[kinds[i]];
        if (kinds[i] == QLatin1String("X")) {
            const QString& t = types[i];
            // The first match wins, so the four-blank form is tested before "- -"; a kind-X code
            // that matches none counts as "none", which must stay at 0.
            const QString form = t.contains(QLatin1String("-    -")) ? "blanks"
                                 : t.contains(QLatin1String("- -"))  ? "dash blank dash"
                                 : t.contains(QStringLiteral("-…-")) ? "ellipsis"
                                 : t.endsWith(QLatin1Char('-'))      ? "trailing dash"
                                                                     : "none";
            ++xForm[form];
        }
    }
    for (const char* kind : {"", "F", "X", "HGO", "FDT"}) {
        EXPECT_GT(kindCount[QLatin1String(kind)], 0) << '"' << kind << '"';
    }
    // More than nine tenths have the empty kind: with 35493 articles that means over 31943.
    EXPECT_GT(kindCount[QString()], kArticles * 9 / 10);
    for (const char* form : {"blanks", "dash blank dash", "ellipsis", "trailing dash"}) {
        EXPECT_GT(xForm[QLatin1String(form)], 0) << form;
    }
    EXPECT_EQ(xForm[QStringLiteral("none")], 0);
    for (const char* separator : {"/", ".", ","}) {
        // Each separator occurs in more than 100 type codes.
        EXPECT_GT(types.filter(QLatin1String(separator)).size(), 100) << separator;
    }
    EXPECT_EQ(QSet<QString>(types.begin(), types.end()).size(), types.size()) << "type codes repeat";
    // Lines are "unit;size" or a unit alone; "1" alone must make up more than half, over 17746
    // lines.
    EXPECT_GT(packing.filter(QStringLiteral(";")).size(), 100);
    EXPECT_TRUE(packing.contains(QLatin1String("1;24")));
    EXPECT_GT(packing.count(QLatin1String("1")), kArticles / 2);
}

TEST_F(CatgenResources, LengthListsDescribeLengthVariableArticles)
{
    // Four parallel lists: line k of each belongs to the same length-variable article.
    const QStringList partNos = values(QStringLiteral("X_PARTNO"));
    const QStringList minimums = values(QStringLiteral("VALMIN"));
    const QStringList maximums = values(QStringLiteral("VALMAX"));
    const QStringList units = values(QStringLiteral("UNITID"));
    // Digits with an optional fractional part, no sign or exponent.
    const QRegularExpression decimal(QStringLiteral("^[0-9]+(\\.[0-9]+)?$"));
    QSet<QString> seenUnits;
    for (qsizetype k = 0; k < partNos.size(); ++k) {
        SCOPED_TRACE(partNos[k].toStdString());
        const qsizetype row = rowOf(partNos[k]);
        ASSERT_GT(row, 0);
        EXPECT_EQ(value("BTN_", row), QLatin1String("X"));
        ASSERT_TRUE(decimal.match(minimums[k]).hasMatch() && decimal.match(maximums[k]).hasMatch());
        EXPECT_LT(minimums[k].toDouble(), maximums[k].toDouble());
        seenUnits.insert(units[k]);
    }
    // Only millimetres and metres occur.
    EXPECT_EQ(seenUnits, (QSet<QString>{QStringLiteral("mm"), QStringLiteral("m")}));
    EXPECT_GT(minimums.filter(QStringLiteral(".")).size(), 0);
}

TEST_F(CatgenResources, AccessoryLinksResolveAndAccessoriesHaveAccessories)
{
    // Each link line is "group,member,member…"; the per-article lists hold 0-based indexes into
    // these lines without their header.
    const QStringList links = values(QStringLiteral("ACCDATALINKTOACCARTICLEIDLISTKX"));
    const QStringList groups = values(QStringLiteral("ACCGROUPID"));
    const QStringList perArticle = values(QStringLiteral("ACCDATAARTICLEIDTOLINK"));
    // The first group is RECOMMENDED, and Ventile is among the others.
    EXPECT_EQ(groups.value(0), QLatin1String("RECOMMENDED"));
    EXPECT_TRUE(groups.contains(QLatin1String("Ventile")));
    QSet<QString> usedGroups;
    for (const QString& link : links) {
        const QStringList fields = link.split(QLatin1Char(','));
        ASSERT_GE(fields.size(), 2) << link.toStdString();
        ASSERT_TRUE(groups.contains(fields[0])) << link.toStdString();
        usedGroups.insert(fields[0]);
    }
    // Every group is used by some link.
    EXPECT_EQ(usedGroups.size(), groups.size());

    int withAccessories = 0;
    int nested = 0;
    for (const QString& ids : perArticle) {
        if (ids.isEmpty()) {
            continue;
        }
        ++withAccessories;
        int previous = -1;
        for (const QString& id : ids.split(QLatin1Char(','))) {
            bool ok = false;
            const int link = id.toInt(&ok);
            // Indexes rise strictly within an article's list, so they are also unique, and stay
            // inside the link table.
            ASSERT_TRUE(ok && link > previous && link < links.size()) << ids.toStdString();
            previous = link;
            for (const QString& member : links[link].split(QLatin1Char(',')).mid(1)) {
                const qsizetype row = rowOf(member);
                // Counts members that have accessories themselves; an unknown member's -1 or the
                // header row 0 is not counted.
                nested += row > 0 && !value("ACCDATAARTICLEIDTOLINK", row).isEmpty() ? 1 : 0;
            }
        }
    }
    // More than a fifth of the articles, over 7098, have accessories.
    EXPECT_GT(withAccessories, kArticles / 5);
    EXPECT_GT(nested, 0);
}

TEST_F(CatgenResources, LanguageBlocksHoldRealTranslations)
{
    const QStringList descriptions = lines(QStringLiteral("PRODUCTSTRINGS"));
    // Language n is the nth block of 719 lines; block 6 is English.
    const auto block = [&](int language) {
        return descriptions.mid((language - 1) * 719, 719);
    };
    const QStringList english = block(6);
    EXPECT_EQ(QSet<QString>(english.begin(), english.end()).size(), 719)
        << "English descriptions must be unique";
    for (int language : {4, 9, 8, 12, 13, 22, 30}) {
        const QStringList other = block(language);
        int same = 0;
        for (int j = 0; j < 719; ++j) {
            same += other[j] == english[j] ? 1 : 0;
        }
        // Fewer than 71 of 719, a tenth, may equal English.
        EXPECT_LT(same, 719 / 10) << "block " << language << " copies English";
    }
    // The first English description has three parts joined by ", ".
    EXPECT_EQ(english.value(0).split(QStringLiteral(", ")).size(), 3);

    // Node and group names: German (node language 3) and English (4) differ for the same node.
    const QStringList nodeNames = lines(QStringLiteral("NODENAMES"));
    // Index language-1 picks the first node's name in that language.
    EXPECT_EQ(nodeNames.value(3 - 1), QLatin1String("Produkte"));
    EXPECT_EQ(nodeNames.value(4 - 1), QLatin1String("Products"));
    const QStringList groupNames = values(QStringLiteral("ACCTXT"));
    EXPECT_EQ(groupNames.value(3 - 1), QStringLiteral("Empfohlenes Zubehör"));
    EXPECT_EQ(groupNames.value(4 - 1), QLatin1String("Recommended accessories"));
}

TEST_F(CatgenResources, OutdatedArticlesLeftTheCatalogueAndMostlyTranslate)
{
    const QStringList outdated = lines(QStringLiteral("OUTDATEDPRODUCTS"));
    const QStringList descriptions = lines(QStringLiteral("PRODUCTSTRINGS"));
    const QSet<QString> english(descriptions.begin() + 5 * 719, descriptions.begin() + 6 * 719);
    const QStringList partNos = values(QStringLiteral("PARTNO_"));
    const QSet<QString> current(partNos.begin(), partNos.end());
    int translatable = 0;
    for (const QString& line : outdated) {
        // Each line has three fields: a part number, a non-empty second field, and a description.
        const QStringList fields = line.split(QLatin1Char(';'));
        ASSERT_EQ(fields.size(), 3) << line.toStdString();
        ASSERT_FALSE(current.contains(fields[0])) << fields[0].toStdString();
        ASSERT_FALSE(fields[1].isEmpty());
        translatable += english.contains(fields[2]) ? 1 : 0;
    }
    // Over 80 percent, but not all: some outdated descriptions must be missing from the English
    // block.
    EXPECT_GT(translatable, outdated.size() * 8 / 10);
    EXPECT_LT(translatable, outdated.size());
}

TEST_F(CatgenResources, ProgramStringsFollowTheLanguageTable)
{
    const QStringList strings = lines(QStringLiteral("PROGRAMSTRINGS"));
    // Entry e occupies lines e*279 to e*279+278; n picks the line inside it.
    const auto line = [&](int entry, int n) {
        return strings.value(entry * 279 + n);
    };
    struct Row
    {
        int entry;
        QString name;
        QString languages;
        QString salesOrg;
        QString shopLocale;
        QString languageCode;
    };
    // The languages field pairs a PRODUCTSTRINGS block with a node language: "6,4" for English GB
    // matches English block 6 and English node language 4, and German's "4,3" gives node language
    // 3.
    const Row rows[] = {
        {0, QStringLiteral("AE – English UAE"), "7,5", "0760", "en-ae_ae", "EN"},
        {4, QStringLiteral("DE – Deutsch DE"), "4,3", "0002", "de_de", "DE"},
        {10, QStringLiteral("EN – English GB"), "6,4", "0080", "en-gb_gb", "EN"},
        {48, QStringLiteral("PT – Português BR"), "20,16", "0220", "pt-br_br", "PT_BR"},
        {61, QStringLiteral("ZH – 简体中文 CN"), "30,25", "0400", "zh-cn_cn", "ZH"},
        {66, QStringLiteral("EN – English DE"), "6,4", "0002", "en-de_de", "EN"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.entry);
        EXPECT_EQ(line(row.entry, 0), row.name);
        EXPECT_EQ(line(row.entry, 2), row.languages);
        EXPECT_EQ(line(row.entry, 3), row.salesOrg);
        EXPECT_EQ(line(row.entry, 4), row.shopLocale);
        EXPECT_EQ(line(row.entry, 5), row.languageCode);
    }
    EXPECT_EQ(line(10, 7), QLatin1String("engb"));
    const QRegularExpression rule(QStringLiteral("^=+$"));
    const QRegularExpression languages(QStringLiteral("^([0-9]+),([0-9]+)$"));
    for (int entry = 0; entry < 67; ++entry) {
        SCOPED_TRACE(entry);
        EXPECT_TRUE(rule.match(line(entry, 1)).hasMatch());
        const QRegularExpressionMatch m = languages.match(line(entry, 2));
        ASSERT_TRUE(m.hasMatch());
        // The bounds 31 and 26 match the numbers of description blocks and node languages.
        EXPECT_TRUE(m.captured(1).toInt() >= 1 && m.captured(1).toInt() <= 31);
        EXPECT_TRUE(m.captured(2).toInt() >= 1 && m.captured(2).toInt() <= 26);
        EXPECT_FALSE(line(entry, 8).isEmpty());
        // Every interface string is there in every language, and what composite texts build on
        // survives translation: the blank after "New version:", the short-cut marks.
        for (int n = 9; n <= 278; ++n) {
            const QString english = line(10, n);
            const QString translated = line(entry, n);
            // An English line with text may not become empty or blank.
            ASSERT_FALSE(!english.isEmpty() && translated.trimmed().isEmpty()) << "line " << n;
            EXPECT_EQ(english.endsWith(u' '), translated.endsWith(u' ')) << "line " << n;
            EXPECT_EQ(english.startsWith(u' '), translated.startsWith(u' ')) << "line " << n;
            for (const QString& mark : {QStringLiteral("[Ctrl+V]"), QStringLiteral("[Ctrl+C]")}) {
                EXPECT_EQ(english.contains(mark), translated.contains(mark)) << "line " << n;
            }
        }
        // Entries of another interface language really are translated.
        const bool englishEntry = entry == 0 || (entry >= 8 && entry <= 18) || entry >= 65;
        EXPECT_EQ(line(entry, 9) == line(10, 9), englishEntry);
    }
    EXPECT_EQ(line(10, 150), QLatin1String("products selected"));
    EXPECT_EQ(line(10, 182), QLatin1String("Phased-out products"));
    EXPECT_EQ(line(10, 9), QLatin1String("Right-click for more.."));
    EXPECT_EQ(line(4, 9), QStringLiteral("Rechtsklick für mehr.."));
    EXPECT_EQ(line(4, 276), QStringLiteral("Gebindegröße"));
    // Entries that share a strings file still name their own country.
    EXPECT_EQ(line(10, 202), QLatin1String("United Kingdom"));
    EXPECT_EQ(line(17, 202), QLatin1String("United States"));
    EXPECT_EQ(line(6, 202), QLatin1String("Schweiz"));
}

// Shares one generator run with --archives among all its tests; each archive is read once and held
// decrypted in memory.
class CatgenArchives : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        s_dir = std::make_unique<QTemporaryDir>();
        s_run = runGenerator({QStringLiteral("--archives"), s_dir->path()});
        for (const char* name : kArchives) {
            s_archives.emplace(QLatin1String(name), readArchive(s_dir->filePath(QLatin1String(name))));
        }
    }
    static void TearDownTestSuite()
    {
        s_archives.clear();
        s_dir.reset();
    }
    void SetUp() override { ASSERT_EQ(s_run.exitCode, 0) << s_run.errors; }

    static const std::map<QString, QByteArray>& entries(const QString& archive)
    {
        // operator[] adds an empty Archive for an unknown name, so a missing archive reads as
        // having no entries.
        return s_archives[archive].entries;
    }
    static QStringList textLines(const QString& archive, const QString& entry)
    {
        const auto& files = entries(archive);
        // A missing entry yields no lines.
        QByteArray bytes = files.count(entry) != 0 ? files.at(entry) : QByteArray();
        if (bytes.startsWith("\xEF\xBB\xBF")) {
            bytes.remove(0, 3);
        }
        QStringList lines = QString::fromUtf8(bytes).split(QStringLiteral("\r\n"));
        // Drops the empty piece after the final CR LF.
        lines.removeLast();
        return lines;
    }

    inline static std::unique_ptr<QTemporaryDir> s_dir;
    inline static GeneratorRun s_run;
    inline static std::map<QString, Archive> s_archives;
};

TEST_F(CatgenArchives, EveryEntryIsAes256EncryptedWithTheArchivePassword)
{
    for (const char* name : kArchives) {
        SCOPED_TRACE(name);
        const Archive& archive = s_archives[QLatin1String(name)];
        ASSERT_TRUE(archive.opened);
        EXPECT_TRUE(archive.allAes256);
        // The first entry must not open without the password.
        EXPECT_FALSE(archive.readableWithoutPassword);
        ASSERT_TRUE(archive.entries.count(QStringLiteral("Version.txt")));
        // Version.txt holds four, two and two digits joined by '-' followed by CR LF and nothing
        // else.
        EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d{4}-\\d{2}-\\d{2}\r\n$"))
                        .match(QString::fromLatin1(archive.entries.at(QStringLiteral("Version.txt"))))
                        .hasMatch());
    }
}

TEST_F(CatgenArchives, PicturesIndexListsItsImages)
{
    // Three parallel lists: line k of each describes one article.
    const QStringList partNos = textLines("Pictures.PIC", "PARTNO_.TXT");
    const QStringList pictures = textLines("Pictures.PIC", "PIC_.TXT");
    const QStringList symbols = textLines("Pictures.PIC", "SYM_.TXT");
    ASSERT_GE(partNos.size(), 100);
    EXPECT_EQ(pictures.size(), partNos.size());
    EXPECT_EQ(symbols.size(), partNos.size());
    EXPECT_TRUE(partNos.contains(QLatin1String(kx::builddata::kDefaultArticlePartNo)));
    for (qsizetype i = 1; i < partNos.size(); ++i) {
        // Ascending order ignoring case.
        ASSERT_LT(QString::compare(partNos[i - 1], partNos[i], Qt::CaseInsensitive), 0)
            << "binary search needs order";
    }
    const auto& files = entries("Pictures.PIC");
    const auto isJpeg = [&](const QString& name) {
        const auto it = files.find(name);
        // JPEG data begins with the bytes FF D8.
        return it != files.end() && it->second.startsWith("\xFF\xD8");
    };
    for (qsizetype k = 0; k < partNos.size(); ++k) {
        // An empty picture or symbol name means none, so nothing is looked up.
        if (!pictures[k].isEmpty()) {
            EXPECT_TRUE(isJpeg("pic/" + pictures[k] + "_378x283-j.jpg")) << pictures[k].toStdString();
            EXPECT_TRUE(isJpeg("si0/" + pictures[k] + "_30x30-j.jpg")) << pictures[k].toStdString();
        }
        if (!symbols[k].isEmpty()) {
            EXPECT_TRUE(isJpeg("sy1/" + symbols[k] + "_90x67-j.jpg")) << symbols[k].toStdString();
            EXPECT_TRUE(isJpeg("sym/" + symbols[k] + "_378x283-j.jpg")) << symbols[k].toStdString();
        }
    }
}

TEST_F(CatgenArchives, DocumentArchivesReferenceExistingEntries)
{
    for (const char* language : {"EN", "DE"}) {
        SCOPED_TRACE(language);
        const QString catalogue = QStringLiteral("Catalog.%1.CAT").arg(QLatin1String(language));
        const QStringList partNos = textLines(catalogue, "PARTNO_.TXT");
        const QStringList pdfs = textLines(catalogue, "PDF.TXT");
        ASSERT_FALSE(partNos.isEmpty());
        EXPECT_EQ(pdfs.size(), partNos.size()) << "line k of the one belongs to line k of the other";
        bool twoDocuments = false;
        for (const QString& line : pdfs) {
            // A line names one or two documents separated by ';'; whitespace is stripped from each
            // name before ".pdf" is added.
            const QStringList names = line.split(QLatin1Char(';'));
            twoDocuments = twoDocuments || names.size() == 2;
            for (QString name : names) {
                name.remove(QRegularExpression(QStringLiteral("\\s")));
                EXPECT_TRUE(entries(catalogue).count(name + ".pdf")) << name.toStdString();
            }
        }
        // At least one line must name two documents.
        EXPECT_TRUE(twoDocuments);

        const QString datasheets = QStringLiteral("Datasheets.%1.DAT").arg(QLatin1String(language));
        const QStringList sheets = textLines(datasheets, "PARTNO_.TXT");
        ASSERT_FALSE(sheets.isEmpty());
        for (const QString& partNo : sheets) {
            // Each listed part number has a "<partNo>.pdf" entry that begins with the PDF header.
            const auto it = entries(datasheets).find(partNo + ".pdf");
            ASSERT_NE(it, entries(datasheets).end()) << partNo.toStdString();
            EXPECT_TRUE(it->second.startsWith("%PDF-"));
        }
    }
    // at() throws when the entry is missing, which gtest reports as a failure; the English and
    // German sheets of the default article must differ.
    EXPECT_NE(entries("Datasheets.EN.DAT").at(QLatin1String(kx::builddata::kDefaultArticlePartNo) + ".pdf"),
              entries("Datasheets.DE.DAT").at(QLatin1String(kx::builddata::kDefaultArticlePartNo) + ".pdf"));

    // The first line of OPINSTRFILES is a header and is skipped.
    const QStringList documents = textLines("OperatingInstructions.CAT", "OPINSTRFILES.TXT").mid(1);
    QSet<QString> ids;
    for (const QString& record : documents) {
        const QStringList fields = record.split(QLatin1Char(';'));
        // Six fields: the document id first, then its entry name in the archive.
        ASSERT_EQ(fields.size(), 6) << record.toStdString();
        ids.insert(fields[0]);
        EXPECT_TRUE(entries("OperatingInstructions.CAT").count(fields[1])) << fields[1].toStdString();
    }
    const QStringList articles = textLines("OperatingInstructions.CAT", "OPINSTRDOCIDS.TXT");
    ASSERT_FALSE(articles.isEmpty());
    bool prefixPair = false;
    for (qsizetype i = 0; i < articles.size(); ++i) {
        // Each line is "partNo;id,id…", and every id must appear in OPINSTRFILES.
        const QString partNo = articles[i].section(QLatin1Char(';'), 0, 0);
        for (const QString& id : articles[i].section(QLatin1Char(';'), 1).split(QLatin1Char(','))) {
            EXPECT_TRUE(ids.contains(id)) << id.toStdString();
        }
        if (i > 0) {
            // Only neighbouring lines are compared, so the shorter part number must directly
            // precede a longer one that it begins.
            prefixPair = prefixPair || partNo.startsWith(articles[i - 1].section(QLatin1Char(';'), 0, 0));
        }
    }
    EXPECT_TRUE(prefixPair) << "no part number that begins another one";
}

// The hash of every resource file and of every archive entry's name, size and checksum of its
// plain content. The archive files themselves differ between runs: each encrypted entry gets a
// fresh random salt.
QByteArray fingerprint(const QString& resources, const QString& archives)
{
    QCryptographicHash hash(QCryptographicHash::Sha256);
    // Sorted by name so both runs feed the hash in the same order, each file's name before its
    // content.
    for (const QFileInfo& file : QDir(resources).entryInfoList(QDir::Files, QDir::Name)) {
        QFile f(file.absoluteFilePath());
        if (f.open(QIODevice::ReadOnly)) {
            hash.addData(file.fileName().toUtf8());
            hash.addData(f.readAll());
        }
    }
    for (const char* name : kArchives) {
        int error = 0;
        zip_t* zip = zip_open(QFile::encodeName(QDir(archives).filePath(QLatin1String(name))).constData(),
                              ZIP_RDONLY, &error);
        if (zip == nullptr) {
            // A missing archive still changes the hash, so a run lacking it cannot match one that
            // has it.
            hash.addData(QByteArray(QByteArray("missing ") + name));
            continue;
        }
        for (zip_int64_t i = 0; i < zip_get_num_entries(zip, 0); ++i) {
            zip_stat_t stat;
            if (zip_stat_index(zip, zip_uint64_t(i), 0, &stat) == 0) {
                // Name, size and CRC of the uncompressed data, which stay the same when only the
                // salt changes.
                hash.addData(QByteArray(QByteArray(stat.name) + ' ' + QByteArray::number(stat.size) + ' ' +
                                        QByteArray::number(stat.crc)));
            }
        }
        zip_close(zip);
    }
    return hash.result();
}

TEST(CatgenRuns, TwoRunsWriteTheSameCatalogue)
{
    QTemporaryDir first;
    QTemporaryDir second;
    // Each run writes resources and archives in one call, into res and arc under its own folder.
    for (const QTemporaryDir* dir : {&first, &second}) {
        const GeneratorRun run =
            runGenerator({QStringLiteral("--resources"), dir->filePath(QStringLiteral("res")),
                          QStringLiteral("--strings"), QStringLiteral(KESTRIX_PROGRAMSTRINGS_DIR),
                          QStringLiteral("--archives"), dir->filePath(QStringLiteral("arc"))});
        ASSERT_EQ(run.exitCode, 0) << run.errors;
    }
    const QByteArray a =
        fingerprint(first.filePath(QStringLiteral("res")), first.filePath(QStringLiteral("arc")));
    const QByteArray b =
        fingerprint(second.filePath(QStringLiteral("res")), second.filePath(QStringLiteral("arc")));
    // Comparing hex strings prints both digests readably when they differ.
    EXPECT_EQ(a.toHex().toStdString(), b.toHex().toStdString());
}

// Copies the delivered string sources and lets the caller add or spoil files.
QString stringSources(const QTemporaryDir& dir)
{
    // A fresh folder per call; only entries.tsv and en.txt are copied, so any other language file
    // comes from the caller.
    const QString folder = dir.filePath(QStringLiteral("strings"));
    QDir().mkpath(folder);
    for (const char* name : {"entries.tsv", "en.txt"}) {
        QFile::copy(QDir(QStringLiteral(KESTRIX_PROGRAMSTRINGS_DIR)).filePath(QLatin1String(name)),
                    QDir(folder).filePath(QLatin1String(name)));
    }
    return folder;
}

// Writes count LF-ended lines numbered from 9: with count 270 they run from "prefix 9" to "prefix
// 278", matching the interface lines of each entry.
void writeLines(const QString& path, int count, const QString& prefix)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    for (int i = 0; i < count; ++i) {
        file.write(QStringLiteral("%1 %2\n").arg(prefix).arg(9 + i).toUtf8());
    }
}

TEST(CatgenRuns, LanguageStringsFileReplacesEnglishForItsEntriesOnly)
{
    QTemporaryDir dir;
    const QString strings = stringSources(dir);
    // German strings, one line for each interface line.
    writeLines(QDir(strings).filePath(QStringLiteral("de.txt")), 270, QStringLiteral("Zeile"));
    const QString out = dir.filePath(QStringLiteral("res"));
    const GeneratorRun run =
        runGenerator({QStringLiteral("--resources"), out, QStringLiteral("--strings"), strings});
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    QFile file(QDir(out).filePath(QStringLiteral("PROGRAMSTRINGS.txt")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QStringList lines = decode(file.readAll()).lines;
    // Still 67 entries of 279 lines.
    ASSERT_EQ(lines.size(), 67 * 279);
    for (int entry : {4, 5, 6}) { // the German entries
        EXPECT_EQ(lines[entry * 279 + 9], QLatin1String("Zeile 9"));
        EXPECT_EQ(lines[entry * 279 + 278], QLatin1String("Zeile 278"));
        // Entry names keep their own text.
        EXPECT_EQ(lines[entry * 279 + 0].left(2), QLatin1String("DE"));
    }
    for (int entry : {3, 10, 66}) {
        EXPECT_EQ(lines[entry * 279 + 9], QLatin1String("Right-click for more..")) << entry;
    }
    // An entry's own country name wins over its strings file.
    EXPECT_EQ(lines[4 * 279 + 202], QLatin1String("Zeile 202"));
    EXPECT_EQ(lines[5 * 279 + 202], QStringLiteral("Österreich"));
}

TEST(CatgenRuns, BadInvocationsAndSourcesFail)
{
    QTemporaryDir dir;
    const QString shortStrings = stringSources(dir);
    // 269 lines, one short of the 270 interface lines needed.
    writeLines(QDir(shortStrings).filePath(QStringLiteral("en.txt")), 269, QStringLiteral("line"));
    const QString out = dir.filePath(QStringLiteral("res"));
    struct Case
    {
        const char* what;
        QStringList arguments;
        int exitCode;
    };
    // Exit code 2 marks a wrong command line and 1 a faulty strings source; "--archive" lacks the
    // final s and is unknown; every case must also write a reason to standard error.
    const Case cases[] = {
        {"no arguments", {}, 2},
        {"resources without strings", {QStringLiteral("--resources"), out}, 2},
        {"unknown option", {QStringLiteral("--archive"), out}, 2},
        {"strings file one line short",
         {QStringLiteral("--resources"), out, QStringLiteral("--strings"), shortStrings},
         1},
    };
    for (const Case& c : cases) {
        const GeneratorRun run = runGenerator(c.arguments);
        EXPECT_EQ(run.exitCode, c.exitCode) << c.what;
        EXPECT_FALSE(run.errors.empty()) << c.what;
    }
}

} // namespace
