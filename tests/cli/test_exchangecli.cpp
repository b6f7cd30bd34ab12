// kestrix-cli's exchange formats and basket: the exact bytes of every format, the engineering-
// suite import, and the cart upload against the local gateway, well-behaved and not.

#include "clitestbase.h"
#include "gatewayserver.h"
#include "partslist/partslistfile.h"
#include "qtprinters.h"

#include <QFile>
#include <QJsonDocument>
#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace kx;

namespace {

// Adds helpers for reading a file back and for building a parts list whose text stresses every
// format's quoting and encoding.
class ExchangeCliTest : public test::CliTestBase
{
protected:
    // A missing or unreadable file reads as empty, so byte comparisons can't tell it apart from an
    // empty file.
    QByteArray fileBytes(const QString& path) const
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // Two catalogue articles and one entry with every hostile character in every text cell.
    QString hostileList()
    {
        // config is a temporary folder of the base fixture.
        const QString path = config.filePath("mixed.KX+");
        // Adds articles 543210 and 1001, each with quantity 2.
        EXPECT_EQ(run({"partslist", "add", path, "--quantity", "2", "543210", "1001"}), CliOk);
        // The loaded entries are saved again below with one entry appended. The callback passed
        // here always returns an empty string.
        PartsListStreamContent content =
            loadPartsListFile(path, [](const QString&, int) { return QString(); });
        PartsListEntry hostile;
        hostile.quantity = "7";
        // Every sub-field i gets the same text ending in its own index, so a check can tell which
        // field a format wrote from that number. In the checks below, "中 1" is the type code, "中
        // 3" is ID1 and "中 10" is the customer part number.
        for (int i = 0; i < sub::Count; ++i) {
            hostile.at(i) = QString::fromUtf8("a\"<&\tb\r\nc,中 ") + QString::number(i);
        }
        content.entries.push_back(hostile);
        // Value-initialised column widths, all zero.
        ColumnWidths widths{};
        // savePartsListFile answers with an empty string on success.
        EXPECT_EQ(savePartsListFile(path, writePartsListStream(content.entries, widths)), QString());
        return path;
    }
};

} // namespace

TEST_F(ExchangeCliTest, EveryFormatHasItsExactBytesAndTheListStaysAsItWas)
{
    const QString path = config.filePath("order.KX+");
    ASSERT_EQ(run({"partslist", "add", path, "--quantity", "2", "543210", "1001"}), CliOk)
        << errors.toStdString();
    const QByteArray before = fileBytes(path);
    // Expected bytes for each format. Position numbers 10 and 20 come from the two added rows, and
    // each row has quantity 2.
    const struct
    {
        const char* format;
        QByteArray bytes;
    } cases[] = {
        {"csv", "\xEF\xBB\xBFPosition Number,S14,S15,CustPartNo,ID1,ID2, S11 \r\n"
                "10,543210,2,,KSC-32-100-PPV-A,,\r\n20,1001,2,,KSC-10-F,,\r\n"},
        {"sap",
         "17\t0\t10\t543210\tNorvane\tCylinder KSC-32-100-PPV-A\t0\t2\tPCE\t0\t\tKSC-32-100-PPV-A\tX\t0\r\n"
         "17\t0\t20\t1001\tNorvane\tValve (Size of pack:24) KSC-10-F\t0\t2\tPCE\t0\t\tKSC-10-F\tX\t0\r\n"},
        {"sap-star", "Item\tS14\tS15\t\tLine\tS14\tS15\tID1\tID2\r\n"
                     "10\t543210\t2\t\t1\t543210\t2\r\n20\t1001\t2\t\t2\t1001\t2\r\n"},
        {"sap-quick", "543210\t2\r\n1001\t2\r\n"},
        {"osp-quick", "543210, 2\r\n1001, 2\r\n"},
        {"tarvel", "543210\t2\t\t\tKSC-32-100-PPV-A\t\r\n1001\t2\t\t\tKSC-10-F\t\r\n"},
        {"schemix", "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n"
                    "<parts-list creator=\"Kestrix\" name=\"order\">\r\n"
                    "<item quantity=\"2\" part-no=\"543210\" type=\"KSC-32-100-PPV-A\"  x-stroke=\"100\" "
                    "id1=\"KSC-32-100-PPV-A\">\r\n<attrib name=\"S206\" value=\"\"/>\r\n</item>\r\n"
                    "<item quantity=\"2\" part-no=\"1001\" type=\"KSC-10-F\"  id1=\"KSC-10-F\">\r\n"
                    "<attrib name=\"S206\" value=\"\"/>\r\n</item>\r\n</parts-list>\r\n"},
    };
    // For every format, stdout must match exactly, the file written with -o must hold the same
    // bytes, and a run with -o prints nothing to stdout.
    for (const auto& c : cases) {
        ASSERT_EQ(run({"partslist", "export", path, "--format", c.format}), CliOk) << errors.toStdString();
        EXPECT_EQ(output, c.bytes) << c.format;
        const QString out = config.filePath(QString("out.") + c.format);
        ASSERT_EQ(run({"partslist", "export", path, "--format", c.format, "-o", out}), CliOk);
        EXPECT_EQ(fileBytes(out), c.bytes) << c.format;
        EXPECT_TRUE(output.isEmpty());
    }
    // --list replaces the name attribute, which otherwise is the file's base name "order"; the
    // angle brackets are written without escaping.
    ASSERT_EQ(run({"partslist", "export", path, "--format", "schemix", "--list", "Line <1>"}), CliOk);
    EXPECT_TRUE(output.contains("<parts-list creator=\"Kestrix\" name=\"Line <1>\">\r\n"));
    // None of the exports may change the list file.
    EXPECT_EQ(fileBytes(path), before);

    // An unknown format, a missing --format and a list file that does not exist are all input
    // errors.
    EXPECT_EQ(run({"partslist", "export", path, "--format", "xlsx"}), CliBadInput);
    EXPECT_EQ(run({"partslist", "export", path}), CliBadInput);
    EXPECT_EQ(run({"partslist", "export", config.filePath("missing.KX+"), "--format", "csv"}), CliBadInput);
}

TEST_F(ExchangeCliTest, HostileTextKeepsEveryFormatsLayoutAndTheAnsiFileCountsItsQuestionMarks)
{
    const QString path = hostileList();
    const QByteArray before = fileBytes(path);
    // This format is written in Windows-1252. Each character it can't hold becomes '?', and the
    // total count goes to stderr.
    ASSERT_EQ(run({"partslist", "export", path, "--format", "sap"}), CliOk);
    // One "中" in each text the file takes from the hostile entry: part number, designation, type
    // code, ID2 and stroke (ID1 gives way to the stroke).
    EXPECT_TRUE(errors.contains("5 characters cannot be written in Windows-1252")) << errors.toStdString();
    // Quotes, tabs and line breaks pass through unchanged. Only the character outside the code
    // page is replaced, here in field 0.
    EXPECT_TRUE(output.contains("a\"<&\tb\r\nc,? 0")) << output.toStdString();
    ASSERT_EQ(run({"partslist", "export", path, "--format", "schemix"}), CliOk);
    // Only type, id1 and id2 get their quotes escaped; everything else is written as it stands.
    EXPECT_TRUE(output.contains(QString::fromUtf8("type=\"a&quot;<&\tb\r\nc,中 1\" ").toUtf8()));
    EXPECT_TRUE(output.contains(QString::fromUtf8("cust-part-no=\"a\"<&\tb\r\nc,中 10\">").toUtf8()));
    // In CSV output only ID1 has its comma changed; the other cells are checked elsewhere.
    ASSERT_EQ(run({"partslist", "export", path, "--format", "csv"}), CliOk);
    EXPECT_TRUE(output.contains(QString::fromUtf8("a\"<&\tb\r\nc.中 3").toUtf8()))
        << "ID1's comma becomes a dot";
    // Exporting the entry leaves the list file byte for byte as it was.
    EXPECT_EQ(fileBytes(path), before);
}

TEST_F(ExchangeCliTest, TarvelImportAppendsKnownAndGreyEntriesAndRefusesTooLongTables)
{
    const QString path = config.filePath("suite.KX+");
    // The second argument to run is fed as standard input: a header, three article rows and a row
    // with no part number.
    ASSERT_EQ(run({"partslist", "import-tarvel", path},
                  "Part\tQty\tx\ty\tID1\tID2\r\n0100\t4\t\t\tKSC-10\t\r\n12\t1\t\t\tXYZ-18-250-A\t\r\n"
                  "777\t2\t\t\tFOO-1\tBAR\r\n\t9\r\n"),
              CliOk)
        << errors.toStdString();
    // The row with an empty part number is skipped, so three entries are appended and their count
    // is printed.
    EXPECT_EQ(output, "3\n");
    ASSERT_EQ(run({"partslist", "read", path}), CliOk);
    const QList<QByteArray> lines = output.split('\n');
    // read prints one line per entry. The final newline makes split yield a fourth, empty piece.
    ASSERT_EQ(lines.size(), 4);
    // The leading zero of 0100 is dropped, and the catalogue fills in the designation and type
    // code of the known article.
    EXPECT_EQ(lines[0].split('\t').mid(0, 5),
              (QList<QByteArray>{"4", "100", "KSC-10", "Cylinder", "KSC-10"}));
    // For the length article, the type code keeps blanks where the length goes, and 250 taken from
    // ID1 is stored in the seventh field.
    EXPECT_EQ(lines[1].split('\t').mid(0, 7),
              (QList<QByteArray>{"1", "12", "XYZ-18-    -A", "Sensor", "XYZ-18-250-A", "", "250"}))
        << "the length article takes the length from ID1";
    // 777 is unknown to the catalogue. It is kept with an empty designation and with ID1 and ID2
    // as given.
    EXPECT_EQ(lines[2].split('\t').mid(0, 6), (QList<QByteArray>{"2", "777", "FOO-1", "", "FOO-1", "BAR"}));
    const QByteArray after = fileBytes(path);

    // A header followed by 199 rows, which the import refuses as a whole.
    QByteArray tooLong = "header\r\n";
    for (int i = 1; i < 200; ++i) {
        tooLong += "100\t1\r\n";
    }
    EXPECT_EQ(run({"partslist", "import-tarvel", path}, tooLong), CliBadInput);
    // A table with only a header is refused as well.
    EXPECT_EQ(run({"partslist", "import-tarvel", path}, "only a header\r\n"), CliBadInput);
    // At i = 0 the formula gives 0, so the first byte is NUL.
    QByteArray garbage(4096, '\0');
    for (int i = 0; i < garbage.size(); ++i) {
        garbage[i] = char((i * 7919) % 251);
    }
    EXPECT_EQ(run({"partslist", "import-tarvel", path}, garbage), CliBadInput) << "a NUL ends the text early";
    // The refused imports leave the list exactly as the successful import wrote it.
    EXPECT_EQ(fileBytes(path), after);
}

TEST_F(ExchangeCliTest, BasketDocumentsOfAFileAndOfArticles)
{
    const QString path = hostileList();
    ASSERT_EQ(run({"basket", path, "--json"}), CliOk) << errors.toStdString();
    QJsonParseError error;
    const QJsonDocument json = QJsonDocument::fromJson(output, &error);
    EXPECT_EQ(error.error, QJsonParseError::NoError) << output.toStdString();
    // The description is the list's base name followed by its entry count, 3.
    EXPECT_EQ(json["Description"].toString(), "mixed[3]");
    // Items keep list order, so index 2 is the entry built with the special text, and its type
    // code arrives unchanged after JSON decoding.
    EXPECT_EQ(json["items"][2]["typeCode"].toString(), QString::fromUtf8("a\"<&\tb\r\nc,中 1"));
    // The JSON document ends in CRLF.
    EXPECT_TRUE(output.endsWith("]}\r\n"));

    ASSERT_EQ(run({"basket", path, "--html"}), CliOk);
    // The HTML form starts with a UTF-8 byte-order mark.
    EXPECT_TRUE(output.startsWith("\xEF\xBB\xBF<html>"));
    EXPECT_FALSE(output.contains("<&")) << "every value is escaped";
    // Fields are named by kind and row, so ic1_3 is the third row's ID1, with quote, less-than and
    // ampersand escaped.
    EXPECT_TRUE(output.contains("<input name=\"ic1_3\" value=\"a&quot;&lt;&amp;"));

    // Articles as a multi-selection adds them: quantity = packing unit; rounding up leaves them.
    ASSERT_EQ(run({"basket", "1001", "100", "--json", "--round-up"}), CliOk) << errors.toStdString();
    const QJsonDocument rows = QJsonDocument::fromJson(output);
    // Items follow the argument order, so 1001 comes first.
    EXPECT_EQ(rows["items"][0]["materialNumber"].toString(), "1001");
    EXPECT_EQ(rows["items"][1]["quantity"].toInt(), 1);
    // Passing {} gives empty standard input. With neither --json nor --html, the run is refused.
    EXPECT_EQ(run({"basket", "100", "NO-SUCH"}, {}), CliBadInput) << "an output form is needed";
    // With an output form given, an unknown article makes the run end as not found.
    EXPECT_EQ(run({"basket", "100", "NO-SUCH", "--json"}), CliNotFound);
    // --json and --html exclude each other.
    EXPECT_EQ(run({"basket", path, "--json", "--html"}), CliBadInput);
}

TEST_F(ExchangeCliTest, SendReportsTheCartsAnswerAndFailsWithCode3)
{
    // The user name reported by the cart comes from USERNAME; the status-500 case expects it in
    // upper case.
    qputenv("USERNAME", "tester");
    gateway::GatewayOptions options;
    options.key = "k";
    options.delayMs = 3000;
    gateway::GatewayServer server(options);
    const int port = server.start(0);
    ASSERT_GT(port, 0);
    // The settings file sets a one-second service timeout and points the cart host at the local
    // server.
    const QString settingsFile = config.filePath("kestrix.ini");
    {
        QSettings settings(settingsFile, QSettings::IniFormat);
        settings.setValue("ServiceTimeoutSeconds", 1);
        settings.setValue("CpqServiceHost", QString("http://127.0.0.1:%1").arg(port));
    }
    const QString path = config.filePath("order.KX+");
    ASSERT_EQ(run({"partslist", "add", path, "--quantity", "7", "1001"}), CliOk);

    // --settings goes before the command. Success prints a finish line followed by the count of
    // transferred positions.
    ASSERT_EQ(run({"--settings", settingsFile, "basket", path, "--send", "--round-up"}), CliOk)
        << errors.toStdString();
    EXPECT_TRUE(
        output.startsWith("Transfer to CPQ shopping cart finished\n1 position(s) successfully transferred"))
        << output.toStdString();

    const struct
    {
        gateway::Fault fault;
        const char* expected;
    } faults[] = {
        {gateway::Fault::Status500, "{\"message\":\"Internal Server Error\"} 500\nUser name: TESTER"},
        {gateway::Fault::Slow, " 0\nUser name: "},
        {gateway::Fault::Garbage, " 200\n"}};
    // Each server failure mode makes the send end with CliServiceError. stderr starts with the
    // failure line and the service address, and its tail carries the answer body, the HTTP status
    // and the user name; a slow answer runs past the timeout and reports status 0.
    for (const auto& f : faults) {
        server.setFault(f.fault, 3000);
        EXPECT_EQ(run({"--settings", settingsFile, "basket", path, "--send"}), CliServiceError);
        EXPECT_TRUE(errors.startsWith(QString("Transfer to CPQ shopping cart failed\nhttp://127.0.0.1:%1/cpp/"
                                              "camosWebAPIService\n")
                                          .arg(port)))
            << errors.toStdString();
        EXPECT_TRUE(errors.contains(f.expected)) << errors.toStdString();
    }
    // Clears the failure mode so the last run can fail only because of the host.
    server.setFault(gateway::Fault::None, 0);
    // --gateway names another host: nobody answers there.
    EXPECT_EQ(run({"--settings", settingsFile, "--gateway", "http://127.0.0.1:1", "basket", path, "--send"}),
              CliServiceError);
    // The address in the message is built from --gateway, which overrides the host in the settings
    // file.
    EXPECT_TRUE(errors.contains("http://127.0.0.1:1/cpp/camosWebAPIService")) << errors.toStdString();
}

TEST_F(ExchangeCliTest, DataFolderKeepsInformationAndRowsOutOfHandOversWhereItSaysSo)
{
    QTemporaryDir data;
    // An ASSERT inside this lambda returns only from the lambda, not from the test.
    const auto write = [&data](const char* name, const QByteArray& bytes) {
        QFile file(data.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    };
    // Column 1 may be copied; column 2 is enciphered and column 3 kept off the clipboard.
    write("AdditionalInformation1.txt", "[Settings]\r\nAdditionalInformationDescription=Stock\r\n[Additional_"
                                        "Information]\r\n543210=12 pcs\r\n");
    write("AdditionalInformation2.txt",
          "[Settings]\r\nAdditionalInformationDescription=Place\r\nECryptedX=1\r\n"
          "[Additional_Information]\r\n543210=Zx9q\r\n");
    write("AdditionalInformation3.txt",
          "[Settings]\r\nAdditionalInformationDescription=Buyer\r\n"
          "NotShowOnClipboard=1\r\n[Additional_Information]\r\n543210=Ms Smith\r\n");
    // A single additional-products row, for XV-77.
    write("AdditionalProducts.txt", "[Settings]\r\n[Additional_Products]\r\nXV-77;XVT-77;Own valve;;2\r\n");
    const QString folder = data.path();
    const QString path = config.filePath("order.KX+");
    // 543210 is added with the data folder given, so its additional information is attached.
    ASSERT_EQ(run({"partslist", "add", path, "543210", "--data-folder", folder}), CliOk)
        << errors.toStdString();
    ASSERT_EQ(run({"partslist", "export", path, "--format", "schemix", "--data-folder", folder}), CliOk);
    // Only the first column appears, as an attrib named after its description; the other two
    // columns leave no trace.
    EXPECT_TRUE(output.contains("<attrib name=\"Stock\" value=\"12 pcs\"/>\r\n")) << output.toStdString();
    EXPECT_FALSE(output.contains("Place"));
    EXPECT_FALSE(output.contains("Buyer"));
    EXPECT_FALSE(output.contains("Smith"));

    // The product filters an article is in go along as attribs named as their buttons are.
    write("ProductFilter1_Mine.txt", "[Settings]\r\nFilterDescriptionShort=FAV\r\nFilterHint=Ordered most\r\n"
                                     "[PartNumbers]\r\n543210\r\n");

    // A readable additional-products file restricts nothing; one enciphered for this user keeps
    // every other row out of the basket and the Schemix hand-over of a selection.
    const QStringList selection{"543210", "XV-77",     "--data-folder",
                                folder,   "--gateway", "http://127.0.0.1:9"};
    // The readable pass runs first; the file is enciphered only before the second pass.
    for (const bool enciphered : {false, true}) {
        if (enciphered) {
            ASSERT_EQ(run({"keys"}), CliOk);
            // Takes the second space-separated word of the first line printed by keys as the user
            // number.
            const QString number = QString::fromUtf8(output).section(u'\n', 0, 0).section(u' ', 1);
            // Enciphers the additional-products file for that number with the user scheme.
            ASSERT_EQ(run({"encrypt", "--scheme", "user", "--number", number,
                           data.filePath("AdditionalProducts.txt")}),
                      CliOk)
                << errors.toStdString();
        }
        SCOPED_TRACE(enciphered ? "enciphered" : "readable");
        // Nothing listens on the --gateway port.
        ASSERT_EQ(run(QStringList{"basket", "--json"} + selection), CliOk) << errors.toStdString();
        EXPECT_TRUE(output.contains("\"materialNumber\":\"XV-77\",")) << output.toStdString();
        // The catalogue article stays in the basket only while the products file is readable.
        EXPECT_EQ(output.contains("\"materialNumber\":\"543210\","), !enciphered) << output.toStdString();
        ASSERT_EQ(run(QStringList{"schemix"} + selection), CliOk) << errors.toStdString();
        EXPECT_TRUE(output.contains("part-no=\"XV-77\"")) << output.toStdString();
        EXPECT_EQ(output.contains("part-no=\"543210\""), !enciphered) << output.toStdString();
        // The filter's hint names the attrib and its short description is the value, and the
        // attrib disappears along with 543210.
        EXPECT_EQ(output.contains("<attrib name=\"Ordered most\" value=\"FAV\"/>"), !enciphered)
            << output.toStdString();
    }
}
