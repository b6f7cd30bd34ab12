/*
 * Tests the local CAD integration in temporary folders: reading and expanding start.env values,
 * and finding an installation from settings, the program's folder and usual places. It also covers
 * the folder-choice check, the basket job text and file, and runLocalCad driven through a
 * recording host and a test plug-in. Installation lays out the files an installation has, and
 * RecordingHost logs each call the command makes to the window. Each test can therefore check both
 * the result code and the order of dialog, clipboard and plug-in calls. Values written through
 * SettingsStore are read back by discoverCadInstallation, so store writes change later
 * discoveries.
 */
#include "base/settings.h"
#include "base/settingsstore.h"
#include "integration/cadbasket.h"
#include "integration/cadinstall.h"
#include "integration/localcad.h"
#include "integration/partdatamanager.h"
#include "integration/startenv.h"

#include <QDir>
#include <QFile>
#include <QStringDecoder>
#include <QTemporaryDir>
#include <QElapsedTimer>
#include <gtest/gtest.h>

namespace kx {
namespace {

// Parent folders are made first. The file is closed when QFile leaves scope, before any later
// read.
void writeFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// A file that cannot be opened reads as an empty string, so calls() gives an empty list before the
// plug-in has logged anything.
QString readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// A PARTdataManager installation in a folder: the redirector, start.env naming the data folder,
// the API folder with its ini, and optionally the plug-in, the basket tool and the compare script.
struct Installation
{
    QString root;
    QString data;
    QString api;
    QString software;

    // An empty dataLine gives the standard data entry relative to the install root, which puts
    // data at root + /Data. The plug-in is not copied here, so a fresh Installation lets tests
    // reach the missing-plug-in path.
    explicit Installation(const QString& folder, const QByteArray& dataLine = {}) : root(folder)
    {
        data = root + QStringLiteral("/Data");
        api = data + QStringLiteral("/23d-libs/norvane/script/vesk");
        software = root + QStringLiteral("/software");
        writeFile(software + QStringLiteral("/bin/x86/64/assistantredirector"), "#!/bin/true\n");
        writeFile(software + QStringLiteral("/start.env"),
                  "[ENVIRONS]\nCADENAS=%DirOfThisFile%/..\n" +
                      (dataLine.isEmpty() ? QByteArray("CADENAS_DATA=$CADENAS/Data") : dataLine) + "\n");
        writeFile(api + QStringLiteral("/Norvane.PartDataMgr.Api.ini"), "[API]\n");
    }
    // Any earlier file is removed first because QFile::copy does not overwrite an existing target.
    // The source path comes from the KESTRIX_TEST_PDM_PLUGIN macro.
    void addPlugin() const
    {
        QFile::remove(api + QStringLiteral("/Norvane.PartDataMgr.Api.so"));
        ASSERT_TRUE(QFile::copy(QStringLiteral(KESTRIX_TEST_PDM_PLUGIN), api + QStringLiteral("/Norvane.PartDataMgr.Api.so")));
    }
    // Writes a marker file into the software folder, listing part numbers. The tests then expect
    // part 222 to give NoCad, part 333 a drill template and part 444 a failure.
    void mark(const char* marker, const QByteArray& partNos) const
    {
        writeFile(software + u'/' + QLatin1String(marker), partNos);
    }
    // Gives one entry per plug-in call as logged to calls.log, with blank lines skipped.
    QStringList calls() const
    {
        return readFile(software + QStringLiteral("/calls.log")).split(u'\n', Qt::SkipEmptyParts);
    }
};

// Only the [ENVIRONS] group counts, so X from [OTHER] stays as $X. $NAME refers to another entry,
// %NAME% is looked up in the given environment, %DirOfThisFile% becomes the folder passed as the
// second argument, and %% becomes one percent sign. Unknown names and a lone % stay as written.
TEST(StartEnv, ExpansionOfValues)
{
    const StartEnv env = StartEnv::fromText(QStringLiteral("; comment\n[OTHER]\nX=other\n[ENVIRONS]\n"
                                                           "ROOT=%DirOfThisFile%/cad\n"
                                                           "DATA=$ROOT/data\n"
                                                           "LOOP=$LOOP/x\n"
                                                           "V1=$DATA/$UNKNOWN/$X\n"
                                                           "V2=%UserAppData%/a %HOME% %Nope% 100%% %open\n"
                                                           "V3=%home%\n"),
                                            QStringLiteral("/inst/software"));
    StartEnv withEnvironment = env;
    // The lookup matches names case-insensitively. %UserAppData% is expected to resolve through
    // APPDATA, and any other name returns nullopt and stays as written.
    withEnvironment.setEnvironment([](const QString& name) -> std::optional<QString> {
        if (name.compare(QLatin1String("APPDATA"), Qt::CaseInsensitive) == 0) {
            return QStringLiteral("/home/u/.appdata");
        }
        if (name.compare(QLatin1String("HOME"), Qt::CaseInsensitive) == 0) {
            return QStringLiteral("/home/u");
        }
        return std::nullopt;
    });
    // ROOT expands first and DATA builds on it: /inst/software + /cad + /data.
    EXPECT_EQ(withEnvironment.expanded(QStringLiteral("DATA")), QStringLiteral("/inst/software/cad/data"));
    EXPECT_EQ(withEnvironment.expanded(QStringLiteral("V1")), QStringLiteral("/inst/software/cad/data/$UNKNOWN/$X"));
    EXPECT_EQ(withEnvironment.expanded(QStringLiteral("V2")),
              QStringLiteral("/home/u/.appdata/a /home/u %Nope% 100% %open"));
    // Asked as v3, the entry V3 is still found, so entry names match regardless of case.
    EXPECT_EQ(withEnvironment.expanded(QStringLiteral("v3")), QStringLiteral("/home/u"));
    // A value naming itself ends instead of running for ever.
    EXPECT_TRUE(withEnvironment.expanded(QStringLiteral("LOOP")).endsWith(QStringLiteral("/x")));
    // An unknown entry gives an empty string, not an error.
    EXPECT_EQ(withEnvironment.expanded(QStringLiteral("MISSING")), QString());
}

// A line naming itself several times doubles with every level: it is cut at the longest path
// instead of growing for ever.
TEST(StartEnv, ASelfNamingLineStopsAtTheLongestPath)
{
    // A names itself eight times, so each level of expansion multiplies its length. Without the
    // kMaxStartEnvValue cap it would grow without bound. The timer checks that the cap applies
    // while expanding, not afterwards.
    const StartEnv env = StartEnv::fromText(QStringLiteral("[ENVIRONS]\nA=$A$A$A$A$A$A$A$A\nB=%DirOfThisFile%$A\n"),
                                            QStringLiteral("/inst"));
    QElapsedTimer timer;
    timer.start();
    const QString a = env.expanded(QStringLiteral("A"));
    const QString b = env.expanded(QStringLiteral("B"));
    EXPECT_LT(timer.elapsed(), 2000);
    // A is cut exactly at the cap, while B may end below it.
    EXPECT_EQ(a.size(), kMaxStartEnvValue);
    EXPECT_LE(b.size(), kMaxStartEnvValue);
    // B starts with /inst followed by literal $A references rather than expanded text.
    EXPECT_TRUE(b.startsWith(QLatin1String("/inst$A$A")));
}

// A missing file and a binary file both read as no value. An empty file reads as an empty StartEnv
// whose entries expand to empty strings.
TEST(StartEnv, UnreadableFilesGiveNothing)
{
    QTemporaryDir dir;
    // The explicit size of 26 keeps the NUL and the byte after it, where a plain C string would
    // end.
    writeFile(dir.filePath(QStringLiteral("binary.env")), QByteArray("[ENVIRONS]\nCADENAS_DATA=\0\x01", 26));
    writeFile(dir.filePath(QStringLiteral("empty.env")), "");
    EXPECT_FALSE(StartEnv::read(dir.filePath(QStringLiteral("missing.env"))).has_value());
    EXPECT_FALSE(StartEnv::read(dir.filePath(QStringLiteral("binary.env"))).has_value());
    ASSERT_TRUE(StartEnv::read(dir.filePath(QStringLiteral("empty.env"))).has_value());
    EXPECT_EQ(StartEnv::read(dir.filePath(QStringLiteral("empty.env")))->expanded(QStringLiteral("CADENAS_DATA")),
              QString());
}

// Each call searches again from the current files and settings. The order is the settings folder,
// then the installation next to the program, then each usual place.
TEST(CadDiscovery, SourcesInTurnAndWhatTheyOffer)
{
    QTemporaryDir dir;
    SettingsStore store(dir.filePath(QStringLiteral("settings.ini")));
    // The first path is the program's folder; the list holds the usual places, searched in order.
    const CadSearchPlaces places{dir.filePath(QStringLiteral("exe/")), {dir.filePath(QStringLiteral("usual1")),
                                                                         dir.filePath(QStringLiteral("usual2"))}};
    // Nothing anywhere.
    CadInstallation cad = discoverCadInstallation(store, places);
    EXPECT_FALSE(cad.localCadAvailable());
    EXPECT_FALSE(cad.basketAvailable());
    EXPECT_FALSE(cad.compareAvailable);

    // A usual install location, with the basket tool and the compare script of a 2022 catalogue.
    const Installation usual(dir.filePath(QStringLiteral("usual2")));
    writeFile(usual.root + QStringLiteral("/CadStatus.ini"), "[CadSetup]\nVersion=2022\n");
    writeFile(usual.api + QStringLiteral("/revidezuz"), "#!/bin/true\n");
    writeFile(usual.api + QStringLiteral("/compare.vbb"), "script\n");
    cad = discoverCadInstallation(store, places);
    EXPECT_TRUE(cad.localCadAvailable());
    EXPECT_EQ(cad.installDir, usual.root);
    EXPECT_EQ(cad.dataDir, usual.data);
    EXPECT_EQ(cad.version, QStringLiteral("2022"));
    EXPECT_EQ(cad.revIdezuzPath, usual.api + QStringLiteral("/revidezuz"));
    EXPECT_TRUE(cad.compareAvailable);
    // The program path is derived from the software folder, not searched for. It is given even
    // though no pdatamgr file was written.
    EXPECT_EQ(cad.pdataManagerPath(), usual.software + QStringLiteral("/bin/x86/64/pdatamgr"));

    // From 2023 on the basket tool is not offered even when its file is there; a version that is
    // no number counts as new.
    for (const char* version : {"2023", "V2022"}) {
        writeFile(usual.root + QStringLiteral("/CadStatus.ini"), "[CadSetup]\nVersion=" + QByteArray(version) + "\n");
        cad = discoverCadInstallation(store, places);
        EXPECT_EQ(cad.version, QLatin1String(version));
        EXPECT_FALSE(cad.basketAvailable()) << version;
        EXPECT_TRUE(cad.compareAvailable);
    }

    // The installation delivered next to the program comes before the usual places and is recorded.
    writeFile(dir.filePath(QStringLiteral("exe/CAD/data/23d-libs/norvane/script/vesk/Norvane.PartDataMgr.Api.ini")), "");
    cad = discoverCadInstallation(store, places);
    EXPECT_EQ(cad.installDir, dir.filePath(QStringLiteral("exe/CAD")));
    EXPECT_EQ(cad.version, QStringLiteral("2022"));
    // Finding it this way writes the folder and version into the settings, so later searches start
    // from them.
    EXPECT_EQ(store.read(settings::CadInstallDir), dir.filePath(QStringLiteral("exe/CAD")));
    EXPECT_EQ(store.read(settings::CadVersion), QStringLiteral("2022"));

    // The folder named by the settings comes first of all.
    const Installation named(dir.filePath(QStringLiteral("named")));
    // named has no CadStatus.ini, so its version 2021 comes from the settings.
    store.write(settings::CadInstallDir, named.root);
    store.write(settings::CadVersion, QStringLiteral("2021"));
    cad = discoverCadInstallation(store, places);
    EXPECT_EQ(cad.installDir, named.root);
    EXPECT_EQ(cad.version, QStringLiteral("2021"));
}

TEST(CadDiscovery, DataFolderFromStartEnv)
{
    QTemporaryDir dir;
    SettingsStore store(dir.filePath(QStringLiteral("settings.ini")));
    // %DirOfThisFile% is the software folder, so /.. climbs to the install root. Backslashes work
    // as separators, and without the data key dataDir is empty.
    const struct
    {
        const char* name;
        QByteArray line;
        QString dataDir;
    } cases[] = {
        {"standard", "CADENAS_DATA=$CADENAS/Data", dir.filePath(QStringLiteral("standard/Data"))},
        {"explicit", "CADENAS_DATA=%DirOfThisFile%/../elsewhere", dir.filePath(QStringLiteral("explicit/elsewhere"))},
        {"windows separators", "CADENAS_DATA=%DirOfThisFile%\\..\\win", dir.filePath(QStringLiteral("windows separators/win"))},
        {"missing key", "OTHER=1", QString()},
    };
    for (const auto& c : cases) {
        const Installation inst(dir.filePath(QLatin1String(c.name)), c.line);
        store.write(settings::CadInstallDir, inst.root);
        // With empty search places, only the folder from the settings is tried.
        EXPECT_EQ(discoverCadInstallation(store, {}).dataDir, c.dataDir) << c.name;
    }
    // A start.env that is missing or binary leaves the data folder empty; local CAD is still
    // offered, and the command then explains that the data needs an update.
    const Installation broken(dir.filePath(QStringLiteral("broken")));
    // Overwrites the start.env written by the constructor with bytes that do not read as text.
    writeFile(broken.software + QStringLiteral("/start.env"), QByteArray("\0\0\0\x7f", 4));
    store.write(settings::CadInstallDir, broken.root);
    const CadInstallation cad = discoverCadInstallation(store, {});
    EXPECT_TRUE(cad.localCadAvailable());
    EXPECT_TRUE(cad.dataDir.isEmpty());
    EXPECT_FALSE(cad.compareAvailable);
}

TEST(CadDiscovery, TheNotFoundDialogRecordsOnlyAnInstallationFolder)
{
    QTemporaryDir dir;
    SettingsStore store(dir.filePath(QStringLiteral("settings.ini")));
    // A folder without CadStatus.ini is refused with the folder named in the message, and the
    // settings stay empty. With the file present, the folder is stored along with version 2022,
    // since the file gives none.
    const CadFolderChoice wrong = chooseCadFolder(store, dir.path());
    EXPECT_FALSE(wrong.accepted);
    EXPECT_EQ(wrong.message, QStringLiteral("The file >CadStatus.ini< cannot be found in the directory ") + dir.path());
    EXPECT_TRUE(store.read(settings::CadInstallDir).isEmpty());

    writeFile(dir.filePath(QStringLiteral("CadStatus.ini")), "[CadSetup]\n");
    const CadFolderChoice right = chooseCadFolder(store, dir.path());
    EXPECT_TRUE(right.accepted);
    EXPECT_EQ(right.message,
              QStringLiteral("Sucessfully connected PARTdataManager with Kestrix. Please restart Kestrix to finalize."));
    EXPECT_EQ(store.read(settings::CadInstallDir), dir.path());
    EXPECT_EQ(store.read(settings::CadVersion), QStringLiteral("2022"));
}

TEST(CadBasket, JobTextAndFile)
{
    // Rows with no kind or kind X go into the basket, while F, A and O do not. Passing true as the
    // second argument turns an empty-kind row away.
    EXPECT_TRUE(cadBasketTakesRow(QString(), false));
    EXPECT_TRUE(cadBasketTakesRow(QStringLiteral("X"), false));
    for (const char* kind : {"F", "A", "O"}) {
        EXPECT_FALSE(cadBasketTakesRow(QLatin1String(kind), false)) << kind;
    }
    EXPECT_FALSE(cadBasketTakesRow(QString(), true));

    // An empty list still gives the header line, and every line ends in CRLF.
    EXPECT_EQ(cadBasketJobText({}), QStringLiteral("FILETYPE=REVIdezuz_Tool_ASCII_File\r\n"));
    // Each row has six fields, and the second fills both FA and TB. For the second row the fields
    // map to PN=9, FA=TB=Ä"1, O1=a, O2=b, XH=100 and CA=c. Quotes and non-ASCII text pass through
    // unescaped.
    const QString text = cadBasketJobText({{QStringLiteral("150855"), QStringLiteral("DSBC-32-100"), {}, {}, {}, {}},
                                           {QStringLiteral("9"), QStringLiteral("Ä\"1"), QStringLiteral("a"),
                                            QStringLiteral("b"), QStringLiteral("100"), QStringLiteral("c")}});
    EXPECT_EQ(text, QStringLiteral("FILETYPE=REVIdezuz_Tool_ASCII_File\r\n"
                                   "START:\r\nPN:=150855\r\nO1:=\r\nO2:=\r\nFA:=DSBC-32-100\r\nTB:=DSBC-32-100\r\n"
                                   "XH:=\r\nCA:=\r\nEND:\r\n"
                                   "START:\r\nPN:=9\r\nO1:=a\r\nO2:=b\r\nFA:=Ä\"1\r\nTB:=Ä\"1\r\nXH:=100\r\nCA:=c\r\n"
                                   "END:\r\n"));

    // Two writes of the same text give distinct files, so jobs do not overwrite each other. Each
    // file grants nothing to group or others.
    const QString first = writeCadBasketJobFile(text);
    const QString second = writeCadBasketJobFile(text);
    ASSERT_FALSE(first.isEmpty());
    EXPECT_NE(first, second);
    EXPECT_EQ(QFile(first).permissions() & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup | QFile::WriteOther),
              QFile::Permissions());
    {
        // In the system's code page, as the tool reads it.
        QFile file(first);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        QStringDecoder decoder(QStringConverter::System);
        EXPECT_EQ(QString(decoder.decode(file.readAll())), text);
    }
    QFile::remove(first);
    QFile::remove(second);

    const QString odd = QStringLiteral("/tmp/a b\";rm -rf ~.txt");
    // The job path stays a single argument with -job= in front, spaces and quotes included.
    // Compare arguments come as flag and value pairs, with the values unchanged.
    EXPECT_EQ(cadBasketArguments(odd), QStringList{QStringLiteral("-job=") + odd});
    EXPECT_EQ(cadCompareArguments(QStringLiteral("/d/compare.vbb"), QStringLiteral("1\"2"), QStringLiteral("3")),
              (QStringList{QStringLiteral("-script"), QStringLiteral("/d/compare.vbb"), QStringLiteral("-TNR1"),
                           QStringLiteral("1\"2"), QStringLiteral("-TNR2"), QStringLiteral("3")}));
}

// The window's part of the local CAD command, recorded.
struct RecordingHost : LocalCadHost
{
    // Each host call appends one entry, so a test compares the whole sequence.
    QStringList events;
    // askDrillTemplate returns this value; the tests expect false to end in Cancelled.
    bool drillAnswer = true;
    // Handed back through the reference as the chosen answer.
    bool drillChosen = false;
    bool checkResult = true;
    // checkConfiguredArticle writes this out, and it reaches the plug-in in the drill-template
    // call.
    QString itemsXml = QStringLiteral("<items/>");

    void showCadNotFound() override { events << QStringLiteral("not found"); }
    void showCadError(const QString& text) override { events << text; }
    void clearClipboard() override { events << QStringLiteral("clipboard"); }
    bool askDrillTemplate(bool& drillTemplate) override
    {
        events << QStringLiteral("drill?");
        drillTemplate = drillChosen;
        return drillAnswer;
    }
    bool checkConfiguredArticle(bool buttonCall, QString& xml) override
    {
        // The bool argument prints as 0 or 1, so a non-button call logs check 0.
        events << QStringLiteral("check %1").arg(buttonCall);
        xml = itemsXml;
        return checkResult;
    }
};

// Builds a focused, non-heading row whose shown number equals the part number, with a fixed
// language and edit ids. The edit ids reappear in the invalid-code message.
LocalCadRequest article(const QString& partNo, const QString& kind = {})
{
    LocalCadRequest r;
    r.hasFocusedRow = true;
    r.partNo = partNo;
    r.shownPartNo = partNo;
    r.kindCode = kind;
    r.language = QStringLiteral("gb/en");
    r.editId1 = QStringLiteral("DSBC-32");
    r.editId2 = QStringLiteral("-ZZ");
    return r;
}

TEST(LocalCad, OpensThroughThePlugInOfTheInstallation)
{
    QTemporaryDir dir;
    SettingsStore store(dir.filePath(QStringLiteral("settings.ini")));
    const Installation inst(dir.filePath(QStringLiteral("cad")));
    inst.addPlugin();
    inst.mark("nocad", "222\n");
    inst.mark("drill", "333\n");
    inst.mark("fail", "444\n");
    store.write(settings::CadInstallDir, inst.root);
    // The settings point at the installation, so discovery with no search places finds it.
    const CadInstallation cad = discoverCadInstallation(store, {});

    PartDataManagerLoader loader;
    RecordingHost host;
    LocalCadRequest plain = article(QStringLiteral("111"), QStringLiteral("X"));
    plain.lengthText = QStringLiteral("125.5");
    plain.customerPartNo = QStringLiteral("K-7");
    // The plug-in is given the software folder, asked whether part 111 has CAD at length 125.5,
    // and then opened. EN comes from the gb/en language and K-7 from the customer number. The host
    // sees only the clipboard clear.
    EXPECT_EQ(runLocalCad(plain, cad, loader, host), LocalCadResult::Opened);
    EXPECT_EQ(inst.calls(), (QStringList{QStringLiteral("SetSoftwareDir|") + inst.software,
                                         QStringLiteral("HasCad|111|125.5|"),
                                         QStringLiteral("Open|111|125.5||EN|K-7|0")}));
    EXPECT_EQ(host.events, QStringList{QStringLiteral("clipboard")});

    // A configured article with a drilling template: the question, the check, then the variant.
    host.events.clear();
    host.drillChosen = true;
    // Part 333 is marked drill. The host is asked, the article is checked as a non-button call,
    // and the XML from that check is passed to the plug-in.
    EXPECT_EQ(runLocalCad(article(QStringLiteral("333"), QStringLiteral("F")), cad, loader, host),
              LocalCadResult::OpenedWithDrillTemplate);
    EXPECT_EQ(host.events, (QStringList{QStringLiteral("clipboard"), QStringLiteral("drill?"), QStringLiteral("check 0")}));
    EXPECT_EQ(inst.calls().constLast(), QStringLiteral("OpenWithDrillTemplate|333|0|<items/>|EN||0"));

    // Declining the question ends the run before anything is opened.
    host.drillAnswer = false;
    EXPECT_EQ(runLocalCad(article(QStringLiteral("333"), QStringLiteral("F")), cad, loader, host),
              LocalCadResult::Cancelled);

    // A failed check stops automatic calls, not a button call.
    host.events.clear();
    host.checkResult = false;
    // Kind T with editId2 visible goes through the check. A failed check on an automatic call
    // shows both edit ids, joined by CRLF.
    LocalCadRequest configured = article(QStringLiteral("555"), QStringLiteral("T"));
    configured.editId2Visible = true;
    EXPECT_EQ(runLocalCad(configured, cad, loader, host), LocalCadResult::InvalidCode);
    EXPECT_EQ(host.events.constLast(), QStringLiteral("Invalid Code:\r\nDSBC-32\r\n-ZZ"));
    configured.buttonCall = true;
    // The same failing check on a button call still opens the model.
    EXPECT_EQ(runLocalCad(configured, cad, loader, host), LocalCadResult::Opened);

    host.events.clear();
    // Part 222 is marked nocad, and the message ends with the data and install folders.
    EXPECT_EQ(runLocalCad(article(QStringLiteral("222")), cad, loader, host), LocalCadResult::NoCad);
    EXPECT_TRUE(host.events.constLast().startsWith(QStringLiteral("There is no CAD available for \r\nPart number: 222\r\n")));
    EXPECT_TRUE(host.events.constLast().endsWith(QStringLiteral("CadenasDataDir: ") + inst.data +
                                                 QStringLiteral("\r\nCadenasInstallDir: ") + inst.root));
    // Part 444 is marked fail.
    EXPECT_EQ(runLocalCad(article(QStringLiteral("444")), cad, loader, host), LocalCadResult::Failed);
    EXPECT_TRUE(host.events.constLast().startsWith(QStringLiteral("Your PartDataManager needs an update.\r\n\r\n")));
    // A part number that is no number has no model; nothing is asked of the component.
    EXPECT_EQ(runLocalCad(article(QStringLiteral("AB\"1")), cad, loader, host), LocalCadResult::NoCad);

    // Headings and empty focus do nothing.
    host.events.clear();
    // Across the heading and the empty request, the log holds a single clipboard clear and nothing
    // else.
    LocalCadRequest heading = article(QStringLiteral("111"));
    heading.isGroupHeading = true;
    EXPECT_EQ(runLocalCad(heading, cad, loader, host), LocalCadResult::Nothing);
    EXPECT_EQ(runLocalCad(LocalCadRequest{}, cad, loader, host), LocalCadResult::Nothing);
    EXPECT_EQ(host.events, QStringList{QStringLiteral("clipboard")});
}

TEST(LocalCad, MissingOrBrokenPartsOfTheInstallation)
{
    QTemporaryDir dir;
    SettingsStore store(dir.filePath(QStringLiteral("settings.ini")));
    PartDataManagerLoader loader;
    RecordingHost host;

    // No installation: the not-found dialog.
    EXPECT_EQ(runLocalCad(article(QStringLiteral("111")), discoverCadInstallation(store, {}), loader, host),
              LocalCadResult::NotInstalled);
    EXPECT_EQ(host.events, QStringList{QStringLiteral("not found")});

    // From here the settings point at an installation that has no plug-in.
    const Installation inst(dir.filePath(QStringLiteral("cad")));
    store.write(settings::CadInstallDir, inst.root);
    // No plug-in file.
    host.events.clear();
    EXPECT_EQ(runLocalCad(article(QStringLiteral("111")), discoverCadInstallation(store, {}), loader, host),
              LocalCadResult::NoApi);
    EXPECT_EQ(host.events.constLast(), QStringLiteral("Error instantiating PartDataManager API"));
    // A file of that name that is no plug-in.
    writeFile(inst.api + QStringLiteral("/Norvane.PartDataMgr.Api.so"), "not a library");
    EXPECT_EQ(runLocalCad(article(QStringLiteral("111")), discoverCadInstallation(store, {}), loader, host),
              LocalCadResult::NoApi);
    EXPECT_TRUE(host.events.constLast().startsWith(QStringLiteral("Error instantiating PartDataManager API\r\n\r\n")));

    // Catalogue data without the API's ini.
    QFile::remove(inst.api + QStringLiteral("/Norvane.PartDataMgr.Api.ini"));
    host.events.clear();
    // Without the API ini the installation is still found, but the command reports outdated data
    // and lists both folders.
    const CadInstallation cad = discoverCadInstallation(store, {});
    EXPECT_EQ(runLocalCad(article(QStringLiteral("111")), cad, loader, host), LocalCadResult::DataOutdated);
    EXPECT_EQ(host.events.constLast(),
              QStringLiteral("Your PartDataManager CAD data requires an update.\r\n\r\n"
                             "1. Start PartDataManager from Windows Start Menu\r\n"
                             "2. NorvanePartDataManager CAD data update\r\n\r\n"
                             "CadenasDataDir: ") + inst.data + QStringLiteral("\r\nCadenasInstallDir: ") + inst.root);
}

TEST(LocalCad, TheApiIsNotCreatedWithoutAnInitialisation)
{
    PartDataManagerLoader loader;
    // init with an empty path fails, and create() then throws std::runtime_error instead of
    // returning an API.
    EXPECT_FALSE(loader.init(QString()));
    EXPECT_THROW(loader.create(), std::runtime_error);
}

} // namespace
} // namespace kx
