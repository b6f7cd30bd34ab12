/*
 * Tests the start-up pieces of the program apart from its window: command-line switches, the
 * program-folder write probe, the language and product-range tables, window placement, the
 * AdditionalSettings.txt file, quick-start placeholders, and the session that ties settings,
 * language and catalogue together. Each fixture works in a temporary folder, so the user's own
 * files are never touched.
 */
#include "app/additionalsettings.h"
#include "app/languagetable.h"
#include "app/programfolder.h"
#include "app/quickstart.h"
#include "app/session.h"
#include "app/startupoptions.h"
#include "app/windowplacement.h"
#include "base/settingsstore.h"
#include "minicatalogue.h"
#include "qtprinters.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <unistd.h>

using namespace kx;

TEST(StartupOptions, SwitchesIgnoreCaseAndPrefix)
{
    // Switches start with "/" or "-" and ignore case. A number n marks skipAdditionalInformation[n
    // − 1], so "-3" sets index 2 and "/9" sets index 8.
    const StartupOptions options = StartupOptions::parse({"/s", "-3", "/9", "file.kx+", "-x", "/10"});
    EXPECT_TRUE(options.clearInternalMode);
    EXPECT_FALSE(options.noAdditionalInformation);
    EXPECT_TRUE(options.skipAdditionalInformation[2]);
    EXPECT_TRUE(options.skipAdditionalInformation[8]);
    EXPECT_FALSE(options.skipAdditionalInformation[0]);
    // -N sets the same flag as /n, since case does not matter.
    EXPECT_TRUE(StartupOptions::parse({"-N"}).noAdditionalInformation);
}

TEST(StartupOptions, EveryOtherArgumentIsAPartsListFile)
{
    // What the desktop passes when a ".KX+" file is opened: an absolute path, which starts
    // with "/" like a switch, possibly with blanks.
    const StartupOptions options = StartupOptions::parse(
        {"/home/anna/My Lists/plant.KX+", "/S", "relative.KX+", "-x", "/10", "", "second.kx+"});
    // Any argument that is not a known switch becomes a parts-list file, even one that starts with
    // "/", such as an absolute path or "/10". "-x" and the empty argument end up in neither list.
    EXPECT_TRUE(options.clearInternalMode);
    EXPECT_EQ(options.partsListFiles,
              QStringList({"/home/anna/My Lists/plant.KX+", "relative.KX+", "/10", "second.kx+"}));
    // Switches alone leave the file list empty.
    EXPECT_TRUE(StartupOptions::parse({"/n", "-7"}).partsListFiles.isEmpty());
}

TEST(ProgramFolder, WritableOnlyWhereAFileCanBeCreated)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // A trailing separator makes no difference to the result.
    EXPECT_TRUE(isProgramFolderWritable(dir.path()));
    EXPECT_TRUE(isProgramFolderWritable(dir.path() + '/'));
    // The probe leaves nothing behind, so the folder is empty again afterwards.
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).isEmpty())
        << "the probe file is removed again";

    QFile file(dir.filePath("kestrix"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    EXPECT_FALSE(isProgramFolderWritable(file.fileName())) << "a file is no folder";
    EXPECT_FALSE(isProgramFolderWritable(dir.filePath("missing")));
    // An empty path counts as not writable.
    EXPECT_FALSE(isProgramFolderWritable(QString()));
    // Not even the administrator can create files here, so this holds for every test user.
    EXPECT_FALSE(isProgramFolderWritable("/proc"));

    const QString readOnly = dir.filePath("installed");
    ASSERT_TRUE(QDir().mkdir(readOnly));
    ASSERT_TRUE(QFile::setPermissions(readOnly, QFile::ReadOwner | QFile::ExeOwner));
    // Root ignores file permissions, so the read-only expectation is checked only for other users.
    if (::geteuid() != 0) {
        EXPECT_FALSE(isProgramFolderWritable(readOnly));
    }
    // Write permission is restored so the temporary folder can be deleted afterwards.
    QFile::setPermissions(readOnly, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

TEST(LanguageTable, LastMatchingRuleWins)
{
    struct Case
    {
        const char* abbreviation;
        int index;
        ProductRange range;
    };
    // Each abbreviation maps to a language index and its default range. Unknown and empty
    // abbreviations fall back to index 10 with EMEA, the same result as ENX.
    const Case cases[] = {
        {"DEU", 4, ProductRange::DACH},  {"DEA", 5, ProductRange::DACH},  {"DES", 6, ProductRange::DACH},
        {"ENU", 17, ProductRange::NAM},  {"ENG", 10, ProductRange::EMEA}, {"ENX", 10, ProductRange::EMEA},
        {"ESM", 23, ProductRange::SAM},  {"ESN", 19, ProductRange::EMEA}, {"FRS", 31, ProductRange::DACH},
        {"FRL", 29, ProductRange::EMEA}, {"PTB", 48, ProductRange::SAM},  {"PTG", 49, ProductRange::EMEA},
        {"SRQ", 42, ProductRange::EMEA}, {"SRB", 55, ProductRange::EMEA}, {"CHT", 62, ProductRange::GCN},
        {"ZHI", 64, ProductRange::SEA},  {"JPN", 38, ProductRange::NAS},  {"XYZ", 10, ProductRange::EMEA},
        {"MSL", 13, ProductRange::SEA},  {"", 10, ProductRange::EMEA},
    };
    for (const Case& c : cases) {
        const LanguageChoice choice = languageForAbbreviation(c.abbreviation);
        EXPECT_EQ(choice.index, c.index) << c.abbreviation;
        EXPECT_EQ(choice.range, c.range) << c.abbreviation;
    }
    // This direction builds an abbreviation from a locale; the abbreviation for Filipino maps back
    // to index 46.
    EXPECT_EQ(languageAbbreviation(QLocale(QLocale::German, QLocale::Austria)), "DEA");
    EXPECT_EQ(languageAbbreviation(QLocale(QLocale::English, QLocale::UnitedStates)), "ENU");
    EXPECT_EQ(languageForAbbreviation(languageAbbreviation(QLocale(QLocale::Filipino, QLocale::Philippines))).index, 46);
}

TEST(ProductRangeSetting, StoredCodes)
{
    // Stored code 1 is NAM and code 10 is SEA. Code 42 is unknown and gives World, not the EMEA
    // passed as the second argument.
    EXPECT_EQ(productRangeFromSetting(1, ProductRange::EMEA), ProductRange::NAM);
    EXPECT_EQ(productRangeFromSetting(0, ProductRange::DACH), ProductRange::DACH);
    EXPECT_EQ(productRangeFromSetting(10, ProductRange::EMEA), ProductRange::SEA);
    EXPECT_EQ(productRangeFromSetting(42, ProductRange::EMEA), ProductRange::World);
    // Codes 2 to 10 survive the round trip, and Limited is stored as 0.
    for (int code = 2; code <= 10; ++code) {
        EXPECT_EQ(productRangeToSetting(productRangeFromSetting(code, ProductRange::World)), code);
    }
    EXPECT_EQ(productRangeToSetting(ProductRange::Limited), 0);
}

TEST(WindowPlacement, FitsRightAndBottomFirst)
{
    const QRect work(0, 0, 1000, 800);
    // The rectangle overhangs by 200 on the right and 100 at the bottom and is shifted by exactly
    // that: 900 − 200 = 700 and 700 − 100 = 600. Its size stays the same.
    EXPECT_EQ(fitIntoWorkArea(QRect(900, 700, 300, 200), work), QRect(700, 600, 300, 200));
    // Negative coordinates move to the work area's top-left corner.
    EXPECT_EQ(fitIntoWorkArea(QRect(-50, -10, 300, 200), work), QRect(0, 0, 300, 200));
    EXPECT_EQ(fitIntoWorkArea(QRect(100, 100, 1200, 900), work).topLeft(), QPoint(0, 0))
        << "too large: the top-left corner stays visible";
}

class AdditionalSettingsTest : public ::testing::Test
{
protected:
    // Both helpers write into the folder that stands for the program's own folder. touch leaves an
    // empty file, which is enough for a picture that only needs to exist.
    void write(const QByteArray& text)
    {
        QFile file(exe() + "AdditionalSettings.txt");
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }
    void touch(const QString& name)
    {
        QFile file(exe() + name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    // Has a trailing separator; the default data folder equals this text exactly.
    QString exe() const { return dir.path() + '/'; }
    QTemporaryDir dir;
};

TEST_F(AdditionalSettingsTest, QuickStartButtonsNeedDescriptionAndPicture)
{
    touch("QuickStart1.bmp");
    touch("QuickStart3.bmp");
    // Button 1 has a picture and a description, button 2 has no picture and is dropped, and button
    // 3 has a picture but no description. The comma in button 1's command is part of the value.
    write("[Settings]\r\nQuickStart1=tool.exe %partno%, now\r\nQuickStart1Description=Tool\r\nCloseOnStart1=0\r\n"
          "QuickStart2=no picture\r\nQuickStart3=https://example.invalid/%type%\r\n");
    const AdditionalSettings settings = AdditionalSettings::read(exe());
    ASSERT_EQ(settings.quickStarts.size(), 2u);
    EXPECT_EQ(settings.quickStarts[0].number, 1);
    EXPECT_EQ(settings.quickStarts[0].description, "Tool");
    EXPECT_EQ(settings.quickStarts[0].command, "tool.exe %partno%, now");
    EXPECT_FALSE(settings.quickStarts[0].closeOnStart);
    // Without a description, the command text is shown in its place.
    EXPECT_EQ(settings.quickStarts[1].description, "https://example.invalid/%type%") << "the command stands in";
    EXPECT_TRUE(settings.quickStarts[1].closeOnStart) << "without CloseOnStart the program closes";
    EXPECT_EQ(settings.dataFolder, exe());
    EXPECT_EQ(settings.titleSuffix, "");
}

TEST_F(AdditionalSettingsTest, FolderLocationChoosesTheTitleSuffix)
{
    QDir(dir.path()).mkpath("data");
    // The folder exists, so it becomes the data folder with a trailing separator, and the title
    // gets a blank followed by Description.
    write("[Settings]\nFolderLocation=" + (dir.path() + "/data").toUtf8() +
          "\nDescription=Shared data\nDescriptionLocalUsage=Local data\n");
    AdditionalSettings settings = AdditionalSettings::read(exe());
    EXPECT_EQ(settings.dataFolder, dir.path() + "/data/");
    EXPECT_EQ(settings.titleSuffix, " Shared data");

    // A missing folder falls back to the program folder, and the title uses DescriptionLocalUsage
    // instead.
    write("[Settings]\nFolderLocation=/no/such/folder\nDescription=Shared data\nDescriptionLocalUsage=Local data\n");
    settings = AdditionalSettings::read(exe());
    EXPECT_EQ(settings.dataFolder, exe());
    EXPECT_EQ(settings.titleSuffix, " Local data");
}

TEST_F(AdditionalSettingsTest, MalformedFileLeavesDefaults)
{
    touch("QuickStart1.bmp");
    // The length 26 is given explicitly because the text starts with a zero byte, which would
    // otherwise end it. 0xFF is never valid in UTF-8, and "[Settings" has no closing bracket.
    write(QByteArray("\x00\xFF[Settings\nQuickStart1\n=\n", 26));
    const AdditionalSettings settings = AdditionalSettings::read(exe());
    EXPECT_TRUE(settings.quickStarts.empty());
    EXPECT_EQ(settings.dataFolder, exe());
}

TEST(QuickStart, PlaceholdersAndAction)
{
    QuickStartValues values;
    values.customerNo = "ACME Corp 4711";
    values.additionalInformation[1] = "info2";
    values.partNo = "1001";
    values.typeCode = "KSC-10/F.2,x";
    values.edit1 = "E1";
    values.exeFolder = "/opt/kestrix";
    const QHash<QString, QString> environment{{"HOME", "/home/u"}};
    // Placeholders are case-sensitive: %PartNo% and the unknown %UNKNOWN% stay as written, %edit2%
    // without a value becomes empty, and trailing blanks are trimmed. From "KSC-10/F.2,x",
    // %typeshort% keeps "KSC" and %matchcode% drops the punctuation to give "KSC10F2x".
    // %customerno% gives only "4711", and %additionalinformation2% gives entry index 1.
    EXPECT_EQ(expandQuickStartCommand("%HOME%/run %partno% %type% %typeshort% %matchcode% %customerno% "
                                      "%additionalinformation2% %edit1%|%edit2%|%exedir% %PartNo% %UNKNOWN%   ",
                                      values, environment),
              "/home/u/run 1001 KSC-10/F.2,x KSC KSC10F2x 4711 info2 E1||/opt/kestrix %PartNo% %UNKNOWN%");
    // A command with arguments starts a process, a file path opens a document, and an address with
    // a scheme opens a web link.
    EXPECT_EQ(quickStartAction("tool RovarAvezOzev --x"), QuickStartAction::StartProcess);
    EXPECT_EQ(quickStartAction("/home/u/doc.pdf"), QuickStartAction::OpenDocument);
    EXPECT_EQ(quickStartAction("https://example.invalid"), QuickStartAction::OpenWebLink);
    // Double quotes group words with blanks into one argument and are removed themselves.
    EXPECT_EQ(splitCommandLine("\"/opt/my tool\" -a \"b c\""), (QStringList{"/opt/my tool", "-a", "b c"}));
}

class SessionTest : public ::testing::Test
{
protected:
    void SetUp() override { resources = test::miniCatalogue(); }
    // Each call opens a new store on the same s.ini in the temporary folder and creates a new
    // session, so settings written by one start are seen by the next.
    Session& start(const QString& domain, const QStringList& switches, const QString& abbreviation = "ENG")
    {
        store = std::make_unique<SettingsStore>(dir.filePath("s.ini"));
        session = std::make_unique<Session>(resources, *store, SessionFolders{dir.path() + '/', dir.path() + "/local/", {}});
        session->create(StartupOptions::parse(switches), SessionEnvironment{domain, "user", abbreviation});
        return *session;
    }
    QTemporaryDir dir;
    MapResources resources;
    std::unique_ptr<SettingsStore> store;
    std::unique_ptr<Session> session;
};

TEST_F(SessionTest, InternalModeAndItsSwitch)
{
    // The domain decides internal mode, and /S switches it off; whether outdated articles are
    // shown follows internal mode.
    EXPECT_TRUE(start("NORVANE", {}).internalMode());
    EXPECT_TRUE(session->outdatedProducts()) << "internal users see outdated articles by default";
    EXPECT_FALSE(start("NORVANE", {"/S"}).internalMode());
    EXPECT_FALSE(session->outdatedProducts());
    EXPECT_FALSE(start("OTHER", {}).internalMode());
}

TEST_F(SessionTest, LanguageChoiceAndProgramStrings)
{
    start("", {}, "DEU");
    EXPECT_EQ(session->languageIndex(), 4);
    EXPECT_EQ(session->productRange(), ProductRange::DACH) << "no stored range: the language's default";
    EXPECT_EQ(session->productLanguage(), 4);
    // For German the node language is 3, while the product language is 4.
    EXPECT_EQ(session->nodeLanguage(), 3);
    EXPECT_EQ(session->programString(276), "Gebindegröße");
    EXPECT_EQ(session->linesPerLanguage(), 279);

    // A second session on the same store reads the stored override: language index 17 replaces the
    // one derived from DEU, and range code 1 gives NAM.
    store->writeBool("OverwriteLanguage2018_03", true);
    store->writeInt("OverwriteLanguageIndex", 17);
    store->writeInt("ProductRange", 1);
    store->sync();
    session = std::make_unique<Session>(resources, *store, SessionFolders{dir.path() + '/', dir.path() + "/local/", {}});
    session->create({}, SessionEnvironment{"", "user", "DEU"});
    EXPECT_EQ(session->languageIndex(), 17);
    EXPECT_EQ(session->productRange(), ProductRange::NAM);
}

TEST_F(SessionTest, ClientIdentityKeepsOneGuid)
{
    start("", {}, "DEU");
    const QString identity = session->clientIdentity();
    // The GUID stored on the first start is eight characters long and ends the identity, right
    // after the bracketed language abbreviation.
    const QString guid = store->readString("GUID");
    EXPECT_EQ(guid.size(), 8);
    EXPECT_TRUE(identity.startsWith("Kestrix")) << identity.toStdString();
    EXPECT_TRUE(identity.endsWith("[DEU];" + guid)) << identity.toStdString();
    // The GUID is read back from the settings file, so a new start gives the same identity.
    start("", {}, "DEU");
    EXPECT_EQ(session->clientIdentity(), identity);
}

TEST_F(SessionTest, ActivationBuildsTheListOfTheRange)
{
    start("", {}, "DEU");
    session->activate();
    // Activation fills the product list with the DACH articles of the test catalogue, which has no
    // pictures archive.
    EXPECT_EQ(session->productList().rowCount(), 3) << "DACH: three articles";
    EXPECT_FALSE(session->archives().picturesAvailable());
}
