// Writes the seed corpora of the fuzz targets into data/corpus/<target>/: parts lists written by
// our own writer, archives by our own archive writer, data-folder files as the tests write them,
// and the answers our own stand-in gateway gives to the real service clients.
//
//     kestrix-fuzz-seeds FOLDER
#include "integration/webconfigurator.h"
#include "base/textcipher.h"
#include "encryptedzip.h"
#include "gatewayserver.h"
#include "harness.h"
#include "minicatalogue.h"
#include "partslist/partslistfile.h"
#include "services/configcheck.h"
#include "services/deliverydate.h"
#include "services/httptransport.h"
#include "services/materialinfo.h"
#include "services/orderid.h"
#include "services/pdhdatasheet.h"
#include "services/pdhmedia.h"
#include "services/pricing.h"
#include "services/selfupdate.h"
#include "services/serviceerrors.h"
#include "services/spareparts.h"
#include "services/cpqcart.h"
#include "services/versioncheck.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QCryptographicHash>
#include <QTemporaryDir>
#include <cstdio>

using namespace kx;

namespace {

// Root folder of the output, set once by main from its argument before any seeder runs; every seed
// lands under it in corpus/<target>/<name>.
QString g_root;

// Writes one seed file, creating the target's folder if it is missing and overwriting a file of
// the same name. A failed open or a short write ends the whole program with status 1, so a run
// never quietly leaves out a seed.
void seed(const char* target, const QString& name, const QByteArray& bytes)
{
    const QString folder = g_root + QStringLiteral("/corpus/") + QLatin1String(target);
    QDir().mkpath(folder);
    QFile file(folder + u'/' + name);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(file.fileName()));
        std::exit(1);
    }
}

// Builds one multi-answer input in the form splitAnswers takes apart. Empty answers still take up
// a position: joined({{}, tree}) is the separator followed by the tree text.
QByteArray joined(const QList<QByteArray>& answers)
{
    return answers.join(QByteArray(fuzz::kAnswerSeparator));
}

// Passes every request to the real network layer and keeps the answers in order.
class RecordingTransport final : public HttpTransport
{
public:
    // Bodies in the order the client asked for them, empty bodies included, so the positions match
    // those of the live conversation.
    QList<QByteArray> answers;
    HttpResponse send(const HttpRequest& request) override
    {
        HttpResponse response = m_network.send(request);
        answers.append(response.body);
        return response;
    }

private:
    NetworkTransport m_network{10000};
};

// Runs one client conversation against the recording transport and stores its answers as a single
// seed. A ServiceError is only printed: the answers gathered up to that point are still written,
// so rejected requests become seeds as well. Any other exception is not caught here.
template<typename Call>
void record(const char* target, const QString& name, Call call)
{
    RecordingTransport transport;
    try {
        call(transport);
    } catch (const ServiceError& e) {
        std::fprintf(stderr, "%s/%s: %s\n", target, qPrintable(name), qPrintable(e.message()));
    }
    seed(target, name, joined(transport.answers));
}

void partsLists()
{
    // Column widths differ per column (column 0 gets 40, column 1 gets 41 and so on), so a reader
    // that swaps or drops a width would show it.
    ColumnWidths widths{};
    for (int i = 0; i < kPartsListColumns; ++i) {
        widths[size_t(i)] = 40 + i;
    }
    seed("partslist", "empty", writePartsListStream({}, widths));
    PartsListEntry plain;
    plain.quantity = QStringLiteral("2");
    plain.at(0) = QStringLiteral("543210");
    plain.at(1) = QStringLiteral("KSC-32-100-PPV-A");
    plain.at(2) = QStringLiteral("Zylinder – Ø 32");
    // A copy of the plain row with other columns and a link set, so the three-row list mixes both
    // kinds of entry.
    PartsListEntry configured = plain;
    configured.at(0) = QStringLiteral("1001");
    configured.at(3) = QStringLiteral("KSC-10-F");
    configured.at(4) = QStringLiteral("QY-1");
    configured.at(6) = QStringLiteral("remark; with \"quotes\"");
    configured.links.link = QStringLiteral("https://example.invalid/c?x=1");
    configured.links.useLink = true;
    configured.links.color = rowcolour::Configurable;
    seed("partslist", "one", writePartsListStream({plain}, widths));
    seed("partslist", "three", writePartsListStream({plain, configured, plain}, widths));

    // Tab-separated lines with CRLF endings, a blank line, a short row with only two fields and a
    // last line that ends in LF alone.
    seed("tarvel", "basket",
         "Part\tQty\tUnit\tInfo\tID1\tID2\r\n543210\t2\t\t\tKSC-32-100-PPV-A\t\r\n"
         "1001\t5\tPCE\tx\tKSC-10-F\tQY-1\r\n\t7\r\n\r\n12\t1\t\t\tXYZ-18-0250-A\n");
    seed("tarvel", "lf-and-cr", "h\n100\t1\rABC-X-7-300\t3\t\t\tABC-X-7-300\t\n");
    QByteArray long199 = "header";
    // The header plus 198 generated lines (i runs from 1 to 198) gives exactly 199 lines.
    for (int i = 1; i < 199; ++i) {
        long199 += "\r\n" + QByteArray::number(i) + "\t1\t\t\tA-" + QByteArray::number(i) + "-10\tB";
    }
    seed("tarvel", "199-lines", long199);
    // The explicit size keeps the embedded NUL that a plain literal would cut off; 13 covers the
    // 12 written characters plus the literal's closing NUL, so the input also ends in a NUL byte.
    seed("tarvel", "nul", QByteArray("h\r\n1\t2\0\r\n3\t4", 13));
}

void textFiles()
{
    seed("inifile", "sections", "; comment\r\n[Settings]\r\nColor=$000000FF\r\nShowInTree=0\r\n[TreeNodes]\r\nRoot\r\n1=a\r\n");
    seed("inifile", "utf16", QByteArray("\xFF\xFE[\0S\0]\0\n\0k\0=\0v\0", 20));
    // The literal is split after \xDF so that the following 'e' is not read as part of the hex
    // escape; the bytes are Latin-1, not UTF-8.
    seed("inifile", "latin1", "[Settings]\nDescription=Gr\xFC\xDF" "e\n#x\n[empty]\n");

    // Starts with the UTF-8 byte order mark and mixes good lines with a non-numeric width, a line
    // without '=' and a line whose key is empty.
    const QByteArray keys = "\xEF\xBB\xBF[Settings]\r\nAdditionalSearchDescription=Customer no.\r\nShowFastType=1\r\n"
                            "Color=$000000FF\r\nColumnWidth1=abc\r\nExpirationDate=01-01-2020\r\n"
                            "[Additional_SearchKey]\r\nK2=1001;AB-K2;L2;http://doc;photo;sym;i1;i2;i3;a|b|c\r\n"
                            "K1=1001;AB-K1\r\nno equals sign here\r\n=100;EMPTY-KEY;\r\n";
    const QByteArray tree = "[Settings]\nColor=$00000080\n[TreeNodes]\nR\n1=a\n1.1=b\n2=c\n1.1.1.1=deep\n[1.1]\n100\n 12 \n[2]\n";
    const QByteArray filter = "[Settings]\nFilterDescriptionShort=FAV\nColorBack=clYellow\nAllowEdit=1\n[PartNumbers]\n 100 \nab-1\n";
    const QByteArray filter9 = "[Settings]\nFilterLink=https://example.invalid\nFilterShowDescriptionOnImage=1\n[PartNumbers]\n543210\n";
    const QByteArray customers = "4711 Example GmbH\r\n\r\n0815\r\n";
    seed("datafolder", "searchkeys", keys);
    // Five texts in a fixed order; the position of each text in the joined input is the only thing
    // that tells them apart.
    seed("datafolder", "all", joined({keys, tree, filter, filter9, customers}));
    // The empty first answer moves the tree text into the second position.
    seed("datafolder", "tree-only", joined({{}, tree}));
    // The later kinds, with values enciphered by our own encoder for the harness's keys.
    const QString enciphered = *encryptDataText(QStringLiteral("secret price"), valueKey(100, 4711));
    const QByteArray info1 = "[Settings]\nAdditionalInformationDescription=Price\nECryptedX=1\nForceColumnPosition=2\n"
                             "[Additional_Information]\n100=" + enciphered.toUtf8() + "\nab-1=plain\n";
    const QByteArray info4 = "[Settings]\nShowAlternatives=1\nEmptyValueAdditionalInformation=-\n"
                             "[Additional_Information]\n543210=543211\n";
    const QByteArray message = "[Settings]\nDocumentLink=https://example.invalid/doc\n"
                               "[Additional_Information]\n100=Discontinued;https://example.invalid/100\n";
    const QString productLine = *encryptDataText(QStringLiteral("900001;ZZ-1;Extra;;2;;;;A"), quint16(1234));
    const QByteArray products = "[Settings]\nFCrypted=1\nDescription2=Group two\nColorBack2=clRed\n"
                                "[Additional_Products]\n" + productLine.toUtf8() + "\n";
    const QByteArray limited = "[VisiblePartNumbers]\n100\n543210\n";
    // Five empty answers put the later kinds in the sixth to tenth positions.
    seed("datafolder", "later-kinds", joined({{}, {}, {}, {}, {}, info1, info4, message, products, limited}));

    seed("additionalsettings", "quickstart",
         "[Settings]\r\nQuickStart1=tool.exe %partno%, now\r\nQuickStart1Description=Tool\r\nCloseOnStart1=0\r\n"
         "QuickStart2=no picture\r\nQuickStart20=https://example.invalid/%type%\r\n");
    seed("additionalsettings", "folder", "[Settings]\nFolderLocation=/tmp\nDescription=Dealer data\n");
    // A folder path that is not expected to exist on the machine.
    seed("additionalsettings", "missing-folder",
         "[Settings]\nFolderLocation=/nonexistent/x\nDescriptionLocalUsage=local\n");
}

// Only resources the mini catalogue actually holds are seeded; each seed starts with the resource
// name and a newline, followed by its bytes.
void catalogueResources()
{
    const MapResources mini = test::miniCatalogue();
    for (const char* name : {"PARTNO_", "TYPE_", "BTN_", "PACKINGUNIT_", "TREENODE1", "ACCDATAARTICLEIDTOLINK",
                             "ARTICLES_DACH", "PRODUCTSTRINGS"}) {
        if (const std::optional<QByteArray> bytes = mini.read(QLatin1String(name))) {
            seed("resources", QLatin1String(name), QByteArray(name) + '\n' + *bytes);
        }
    }
    seed("indexlist", "utf8", test::utf8Resource({"100", "1001", "12", "543210", "ABC"}));
    seed("indexlist", "utf16", test::utf16Resource({"pic_1", "PIC_1", "sym"}));
    // The literal is split so that the digit '2' is not taken into the \xBF escape.
    seed("indexlist", "version", "\xEF\xBB\xBF" "2026-11-30\r\n");

    // The temporary folder and the archive in it are removed when the function returns; the same
    // path is rewritten for each password.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("a.zip"));
    // One entry name climbs out of the archive folder with "../", so the seed exercises that case.
    const std::map<QString, QByteArray> entries = {
        {QStringLiteral("Version.txt"), "2026-11-30\r\n"},
        {QStringLiteral("PARTNO_.TXT"), test::utf8Resource({"100", "543210"})},
        {QStringLiteral("PIC_.TXT"), test::utf8Resource({"p100", "p543210"})},
        {QStringLiteral("SYM_.TXT"), test::utf8Resource({"s100"})},
        {QStringLiteral("pic/p100_378x283-j.jpg"), "\xFF\xD8\xFF\xE0"},
        {QStringLiteral("OPINSTRDOCIDS.TXT"), test::utf8Resource({"D1"})},
        {QStringLiteral("OPINSTRFILES.TXT"), test::utf8Resource({"d1.pdf", "../escape.pdf"})},
    };
    // The same entries under two passwords, giving one archive for each of the two seed names.
    for (const auto& [name, password] : {std::pair{"encrypted", QByteArray("fuzz-password")},
                                         std::pair{"wrong-password", QByteArray("other")}}) {
        if (const QString error = test::writeEncryptedZip(path, entries, password); !error.isEmpty()) {
            std::fprintf(stderr, "%s\n", qPrintable(error));
            std::exit(1);
        }
        QFile file(path);
        file.open(QIODevice::ReadOnly);
        seed("ziparchive", QLatin1String(name), file.readAll());
    }
}

void serviceAnswers()
{
    gateway::GatewayOptions options;
    options.key = QStringLiteral("seed-key");
    options.today = QDate(2026, 12, 1);
    gateway::GatewayServer server(options);
    // Port 0 lets the gateway pick any free port; start returns the port it got or a negative
    // number on failure.
    const int port = server.start(0);
    if (port < 0) {
        std::fprintf(stderr, "the gateway cannot listen\n");
        std::exit(1);
    }
    ServiceConfig config;
    config.gatewayUrl = QStringLiteral("http://127.0.0.1:%1").arg(port);
    // The web server address is the gateway address with a trailing slash.
    config.webServerUrl = config.gatewayUrl + u'/';
    config.apiKey = options.key;
    config.userAgent = QStringLiteral("Kestrix seeds");

    for (const char* partNo : {"543211", "543210"}) {
        record("pricing", QLatin1String(partNo), [&](HttpTransport& t) {
            PricingRequest request(QStringLiteral("1000"), QStringLiteral("EN"), QStringLiteral("DE01"));
            request.addItem(QLatin1String(partNo), {}, 3, {});
            request.execute(t, gatewayUrl(config, GatewayService::Prices), config.apiKey, config.userAgent);
        });
    }
    for (const char* partNo : {"543211", "543219"}) {
        record("deliverydate", QLatin1String(partNo), [&](HttpTransport& t) {
            DeliveryDateRequest request(QStringLiteral("1000"), QStringLiteral("EN"), QStringLiteral("DE01"));
            request.addItem(QLatin1String(partNo), {}, 2, 0, {});
            request.execute(t, gatewayUrl(config, GatewayService::DeliveryDate), config.apiKey, config.userAgent);
        });
    }
    for (const char* id : {"C12345-250/3", "C01234"}) {
        // The id becomes a file name, so '/' turns into '_': "C12345-250/3" is stored as
        // "C12345-250_3".
        record("orderid", QString::fromLatin1(id).replace(u'/', u'_'), [&](HttpTransport& t) {
            resolveOrderId(t, gatewayUrl(config, GatewayService::OrderId), config.apiKey, QLatin1String(id));
        });
    }
    for (const char* code : {"QX-40-100-A", "QX-40-?-A"}) {
        // '?' is removed from the file name, so "QX-40-?-A" is stored as "QX-40--A"; the request
        // itself still sends the '?'.
        record("configcheck", QLatin1String(code).toString().remove(u'?'), [&](HttpTransport& t) {
            ConsistencyRequest request;
            request.headMatNo = QStringLiteral("8800101");
            request.orderCode1 = QLatin1String(code);
            request.orderCode2 = QStringLiteral("QY-1");
            checkConsistency(t, gatewayUrl(config, GatewayService::ConsistencyCheck), config.apiKey,
                             config.userAgent, request);
        });
    }
    for (const char* code : {"QX-40-100-A", "AB-1"}) {
        record("materialinfo", QLatin1String(code), [&](HttpTransport& t) {
            queryMaterialInfo(t, config, QStringLiteral("Optimal"), QLatin1String(code), QStringLiteral("QY-1"), false);
        });
    }
    record("spareparts", QStringLiteral("productkey"),
           [&](HttpTransport& t) { requestProductKey(t, config, QStringLiteral("ABCDEFGHJK1")); });
    record("spareparts", QStringLiteral("identcode"), [&](HttpTransport& t) {
        requestIdentCodeSpareParts(t, config, QStringLiteral("QX-40-100-A"), QStringLiteral("QY-1"));
    });
    for (PdhRequestKind kind :
         {PdhRequestKind::AllAttributes, PdhRequestKind::TopFeatures, PdhRequestKind::NamedAttributes}) {
        // Seed names come from the enum's integer value, one seed for each of the three kinds.
        record("pdhdatasheet", QStringLiteral("kind%1").arg(int(kind)), [&](HttpTransport& t) {
            PdhUnitCache units;
            PdhDatasheetBuilder builder(t, units, pdhEndpoint(config));
            builder.articleId = QStringLiteral("543210");
            builder.language = QStringLiteral("DE");
            builder.kind = kind;
            builder.attributeNames = {QStringLiteral("MYCHAR_3073_01")};
            builder.build();
        });
    }
    record("pdhmedia", QStringLiteral("pdfs"), [&](HttpTransport& t) {
        getArticlePdfs(t, pdhEndpoint(config), QStringLiteral("DE"), QStringLiteral("543210"));
    });
    // A pricing conversation recorded for the json target, sent with an empty user agent.
    record("json", QStringLiteral("price"), [&](HttpTransport& t) {
        PricingRequest request(QStringLiteral("1000"), QStringLiteral("EN"), QStringLiteral("DE01"));
        request.addItem(QStringLiteral("100"), {}, 1, {});
        request.execute(t, gatewayUrl(config, GatewayService::Prices), config.apiKey, {});
    });
    // 1e999 lies beyond the range of a double and -2147483649 is one below the smallest 32-bit
    // int.
    seed("json", "types", R"({"a":"t","b":1,"c":true,"d":[{"e":null}],"f":1e999,"g":-2147483649})");
    // Stopped before the function returns; siteAnswers later starts a gateway of its own.
    server.stop();
}

void queries()
{
    // Each case is written as it stands, one file per name.
    const struct
    {
        const char* name;
        QByteArray text;
    } cases[] = {
        {"partno", "543210"},
        {"type", "ksc-32-100-ppv-a"},
        {"length", "XYZ-18-250-A"},
        {"orderid", "C12345-250/3"},
        {"productkey", "ABCDEFGHJK1"},
        {"idcode", joined({"QX-40-100-A\tQY-1",
                           "<r><Optimal>1001</Optimal><Variant>KSC-10-F</Variant><Part1>QX-40</Part1><Part2>QY-1</Part2></r>"})},
        {"matchcode", " 'KSC 32/100.PPV,A "},
    };
    for (const auto& c : cases) {
        seed("query", QLatin1String(c.name), c.text);
    }
}

void quickAddBlocks()
{
    // Used as the third part of the orderid case below.
    const char order[] = "<?xml version=\"1.0\"?><Items><Item><MatNo>1001</MatNo><OrderCode1>KSC-10-F-Z</OrderCode1>"
                         "<OrderCode2/><HUB/></Item></Items>";
    const struct
    {
        const char* name;
        QByteArray text;
    } cases[] = {
        {"layout1", joined({"2\t100\t\n1\t\tKSC-10|SECOND\n3,5\t\tXYZ18250A\n", "", "", "\x08"})},
        {"partnumbers", joined({"100\n0012\n200\n", "", "", "\x48"})},
        {"semicolon", joined({"4;;ksc 10\r\n1e9;543210;\r\n", "", "", "\x04"})},
        {"idcode", joined({"1\t\tAB-77|X", "<r><Optimal>000012</Optimal><Optimal>1</Optimal></r>", "", "\x08"})},
        {"orderid", joined({"1\t\tC123456\n1\t\tC765432", "", order, "\x08"})},
        {"customer", joined({"3\tK1\n\tK2\n", "", "", "\x02"})},
        {"accessories", joined({"2\t100\t\n2\t200\t\n", "", "", "\xC8"})},
    };
    for (const auto& c : cases) {
        seed("quickadd", QLatin1String(c.name), c.text);
    }
}

} // namespace

// The offline configurator's answers and the web configurator's result posts.
void configuratorAnswers()
{
    // Contains no quote or backslash, so it can be pasted into the JSON string below without
    // escaping.
    const QString items = QStringLiteral("<Items><Item_Norvane><MatNo>8800102</MatNo><SAP_Configuration>"
                                         "<OrderCode_01>QY-40-250-A</OrderCode_01><OrderCode_02>QY-2</OrderCode_02>"
                                         "</SAP_Configuration></Item_Norvane></Items>");
    seed("configurator", QStringLiteral("configured.json"),
         R"({"status":0,"message":"","itemsXml":")" + items.toUtf8() + R"(","errors":[]})");
    seed("configurator", QStringLiteral("failed.json"),
         R"({"status":2,"message":"M","itemsXml":null,"errors":["E1","E2"]})");
    // The items XML, URL-encoded as one form value after the field name.
    seed("configurator", QStringLiteral("xmlparam.txt"), "xmlParam=" + webconfigurator::urlEncodeFormValue(items));
    seed("configurator", QStringLiteral("contentxml.txt"),
         "id=1&contentxml=" +
             webconfigurator::urlEncodeFormValue(QStringLiteral(
                 "<?xml version=\"1.0\"?><Parameters><Product><Property Name=\"PRODUCTID\" Value=\"8800101\"/>"
                 "<IDCODE1>QX-1</IDCODE1><IDCODE2>QY-2</IDCODE2></Product></Parameters>")));
    // Encoded twice: one decoding turns %253C into %3C, and only a second turns it into '<'.
    seed("configurator", QStringLiteral("double-encoded.txt"), "xmlParam=%253CItems%253E%253C%252FItems%253E");
}

// Values enciphered by our own encoder, with the key and marker bytes the harness reads first.
void cipherTexts()
{
    // Three header bytes come before the text: the key's high byte, its low byte and the marker
    // byte. Key 1234 is 0x04D2, so the bytes are 0x04 and 0xD2.
    const auto withKey = [](quint16 key, quint8 markers, const QString& text) -> QByteArray {
        QByteArray bytes(3, '\0');
        bytes[0] = char(key >> 8);
        bytes[1] = char(key & 0xFF);
        bytes[2] = char(markers);
        return bytes + text.toUtf8();
    };
    const quint16 key = valueKey(12, 4711);
    // The text starts with "12=", the same 12 that went into the key.
    seed("datacipher", "value", withKey(key, 32, QStringLiteral("12=") + *encryptDataText(QStringLiteral("Gr\u00FC\u00DFe 10 \u20AC"), key)));
    seed("datacipher", "line", withKey(1234, 4, *encryptDataText(QStringLiteral("100;AB-1;Part;1"), 1234)));
    // The settings cipher takes a password rather than the key, so key and markers are both zero
    // here.
    seed("datacipher", "settings", withKey(0, 0, encryptSettingText(QStringLiteral("eplan-token"), QStringLiteral("fuzz-password"))));
    // The text is not enciphered at all, and every marker bit is set.
    seed("datacipher", "plain", withKey(7, 255, QStringLiteral("-42")));
}

// The web site's answers as our stand-in gateway gives them: the version answer, the update's
// checksum file and its signature, and the cart service's answer.
void siteAnswers()
{
    QTemporaryDir dir;
    const QString update = dir.filePath(QStringLiteral("update"));
    QFile file(update);
    // The update file must hold exactly the 11 bytes of "new program", the same bytes the fallback
    // checksum below is computed over.
    if (!file.open(QIODevice::WriteOnly) || file.write("new program") != 11) {
        std::exit(1);
    }
    file.close();
    gateway::GatewayOptions options;
    options.key = QStringLiteral("seed-key");
    options.latestVersion = QStringLiteral("2099.01");
    options.updateFile = update;
    gateway::GatewayServer server(options);
    const int port = server.start(0);
    if (port < 0) {
        std::fprintf(stderr, "the gateway cannot listen\n");
        std::exit(1);
    }
    const QString site = QStringLiteral("http://127.0.0.1:%1/").arg(port);
    NetworkTransport network(10000);
    // Plain GET through the real network layer; only the body is kept.
    const auto get = [&](const QString& url) {
        HttpRequest request;
        request.url = url;
        return network.send(request).body;
    };
    const QByteArray version = network.send(versionRequest(site)).body;
    QByteArray checksum = get(selfUpdateDigestAddress(selfUpdateSource(site)));
    // The fallback follows the sha256sum line format: hex digest, two spaces, file name, newline.
    if (checksum.isEmpty()) {
        // The gateway publishes none for this path: the same form, made here.
        checksum = sha256("new program").toHex() + "  Kestrix.exe\n";
    }
    const HttpResponse cart =
        network.send(cpqCartRequest(cpqServiceRoot(site), QStringLiteral("Kestrix seeds"), R"({"userId":"u","items":[]})"));
    // Five positions: version, checksum, two empty answers and the cart body last.
    seed("siteanswers", "all", joined({version, checksum, {}, {}, cart.body}));
    // The version answer alone, without any separator.
    seed("siteanswers", "version-only", version);
    server.stop();
}

void startEnvFiles()
{
    // Besides ordinary entries, a variable that refers to itself, an escaped %% and an opening %
    // with no closing one.
    seed("startenv", "cadenas",
         "; comment\r\n[OTHER]\r\nX=other\r\n[ENVIRONS]\r\nCADENAS=%DirOfThisFile%/..\r\n"
         "CADENAS_DATA=$CADENAS/data\r\nCADENAS_USER=%UserAppData%/cadenas\r\nLOOP=$LOOP\r\nP=100%%\r\nOPEN=%HOME\r\n");
}

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // Anything other than exactly one folder argument exits with status 2.
    if (argc != 2) {
        std::fprintf(stderr, "usage: kestrix-fuzz-seeds FOLDER\n");
        return 2;
    }
    g_root = QString::fromLocal8Bit(argv[1]);
    // The seeders run one after another; each of the two that start a gateway stops it before the
    // next seeder runs.
    partsLists();
    quickAddBlocks();
    textFiles();
    catalogueResources();
    serviceAnswers();
    queries();
    configuratorAnswers();
    cipherTexts();
    siteAnswers();
    startEnvFiles();
    return 0;
}
