/*
 * Runs the quickadd command and the partslist xlsx and richcopy subcommands of the CLI on the
 * small catalogue, and checks what each prints or writes. quickadd reads lines from standard input
 * and resolves each against the catalogue. It prints one result line per entry and appends the
 * entries to the parts-list file. Later steps read the same file back through partslist read, xlsx
 * or richcopy. Every quickadd gets the gateway option, so lookups that need the service fail
 * quickly instead of waiting.
 */
#include "clitestbase.h"
#include "qtprinters.h"
#include "xlsxreader.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>
#include <tuple>

using namespace kx;

namespace {

// The quick add, the workbook and the rich copy of kestrix-cli on the six-article catalogue. The
// gateway is an address where nothing listens, so every service call fails at once.
class PartsListExportCliTest : public test::CliTestBase
{
protected:
    const QString gateway = QStringLiteral("--gateway=http://127.0.0.1:9");

    QString file(const QString& name) { return config.filePath(name); }
};

} // namespace

TEST_F(PartsListExportCliTest, QuickAddPrintsEachEntryAndAppendsToTheFile)
{
    const QString path = file("order.KX+");
    // The input shows the accepted forms: a decimal comma in the quantity, printed as 2, and a
    // blank in "ksc 10-f" that still finds KSC-10-F. It also has text after '|' carried into the
    // fifth field, an empty line that is skipped, and an unknown NOPE-9 that is still added but
    // marked grey instead of found.
    ASSERT_EQ(
        run({"quickadd", path, gateway}, "2,5\t0100\t\n1\t\tksc 10-f|LINE2\n\n3\t\tXYZ18250A\n1\t\tNOPE-9\n"),
        CliOk)
        << errors.toStdString();
    // The third field is the designation as the catalogue displays it and the fourth the full one;
    // for XYZ18250A the displayed form keeps blanks in place of 250.
    EXPECT_EQ(output, "2\t100\tKSC-10\tKSC-10\t\tfound\n"
                      "1\t1001\tKSC-10-F\tKSC-10-F\tLINE2\tfound\n"
                      "3\t12\tXYZ-18-    -A\tXYZ-18-250-A\t\tfound\n"
                      "1\t\tNOPE-9\tNOPE-9\t\tgrey\n");
    ASSERT_EQ(run({"quickadd", path, gateway, "--accessories", "recommended"}, "100\n"), CliOk);
    EXPECT_EQ(output.count('\n'), 3) << "the article and its two recommended accessories";
    ASSERT_EQ(run({"partslist", "read", path}), CliOk);
    // Four entries from the first run plus three from the second; the seventh line names its main
    // article in brackets.
    EXPECT_EQ(output.count('\n'), 7);
    EXPECT_TRUE(output.split('\n').value(6).contains("KSC-10 [")) << output.toStdString();
}

TEST_F(PartsListExportCliTest, QuickAddLayoutsSeparatorsAndColumns)
{
    const struct
    {
        QStringList options;
        QByteArray input;
        // The exact text quickadd prints for that input.
        QByteArray output;
    } cases[] = {
        // Part numbers alone: the detection reads only that column.
        {{}, "100\n12\n", "1\t100\tKSC-10\tKSC-10\t\tfound\n1\t12\tXYZ-18-    -A\t\t\tfound\n"},
        // ";" wins, and the second layout reads the part number first.
        {{"--layout", "2"}, "100;4;\n", "4\t100\tKSC-10\tKSC-10\t\tfound\n"},
        {{"--separator", "tab", "--columns", "c"}, "KSC-10\n", "1\t100\tKSC-10\tKSC-10\t\tfound\n"},
        {{"--columns", "q,c"}, "7\tACC-2\n", "7\t3\tACC-2\tACC-2\t\tfound\n"},
    };
    for (const auto& c : cases) {
        const QString path = file("layouts.KX+");
        // Each case starts with no file, so the entries of one case do not mix with the next.
        QFile::remove(path);
        ASSERT_EQ(run(QStringList{"quickadd", path, gateway} + c.options, c.input), CliOk)
            << errors.toStdString();
        EXPECT_EQ(output, c.output) << c.options.join(' ').toStdString();
    }
    // Each unsupported layout, separator, columns or accessories value is rejected before anything
    // is written, so bad.KX+ is never created.
    for (const QStringList& bad : {QStringList{"--layout", "3"}, QStringList{"--separator", "comma"},
                                   QStringList{"--columns", "x"}, QStringList{"--accessories", "some"}}) {
        EXPECT_EQ(run(QStringList{"quickadd", file("bad.KX+"), gateway} + bad, "100\n"), CliBadInput)
            << bad.join(' ').toStdString();
    }
    EXPECT_FALSE(QFile::exists(file("bad.KX+")));
}

TEST_F(PartsListExportCliTest, QuickAddKeepsTheEntriesBeforeAFailingOrderIdentifier)
{
    const QString path = file("order.KX+");
    // The second line is an order identifier, which needs the gateway. With nothing listening, the
    // run stops there with a service error: the first entry is already printed and stored, and the
    // third is never handled.
    EXPECT_EQ(run({"quickadd", path, gateway}, "1\t100\t\n1\t\tC1234567\n1\t12\t\n"), CliServiceError);
    EXPECT_EQ(output, "1\t100\tKSC-10\tKSC-10\t\tfound\n");
    EXPECT_FALSE(errors.isEmpty());
    ASSERT_EQ(run({"partslist", "read", path}), CliOk);
    EXPECT_EQ(output.count('\n'), 1);
}

TEST_F(PartsListExportCliTest, XlsxNamesSheetsByFileAndWritesTheChosenColumns)
{
    // Two files with the same name in different folders, so the workbook must tell their sheets
    // apart.
    ASSERT_TRUE(QDir(config.path()).mkpath("other"));
    const QString first = file("Valves.KX+");
    const QString second = file("other/Valves.KX+");
    ASSERT_EQ(run({"quickadd", first, gateway}, "2\t100\t\n1\t1001\t\n"), CliOk);
    ASSERT_EQ(run({"quickadd", second, gateway}, "3\t12\t\n1\t3\t\n"), CliOk);
    const QString out = file("book.xlsx");
    ASSERT_EQ(run({"partslist", "xlsx", first, second, "-o", out, "--columns", "1,0,8", "--links", "2",
                   "--line-numbers", "--language-links", "2"}),
              CliOk)
        << errors.toStdString();
    test::XlsxReader x(out);
    ASSERT_TRUE(x.isOpen());
    // Both files give the same sheet name, so the second one gets " ~2" appended.
    EXPECT_EQ(x.sheetNames(), (QStringList{"Valves (2)", "Valves (2) ~2"})) << "same name, distinct sheets";
    // A line number, then the small picture and symbol columns of the defaults, part number,
    // quantity, delivery time, the datasheet link in two languages.
    EXPECT_EQ(x.text(1, "A3"), "2");
    EXPECT_EQ(x.text(1, "D2"), "100");
    EXPECT_EQ(x.text(1, "E2"), "2");
    EXPECT_TRUE(x.hyperlink(1, "G2").contains("100"));
    EXPECT_TRUE(x.hyperlink(1, "H2").contains("/de/de/")) << x.hyperlink(1, "H2").toStdString();
    EXPECT_EQ(x.text(2, "D2"), "12");

    // An output folder that does not exist is bad input, and the error names the file.
    EXPECT_EQ(run({"partslist", "xlsx", first, "-o", file("no/folder/book.xlsx")}), CliBadInput);
    EXPECT_TRUE(errors.contains("book.xlsx")) << errors.toStdString();
    EXPECT_EQ(run({"partslist", "xlsx", first}), CliBadInput) << "no -o";
    // Column index 20 is out of range, and diagonal is not a known all-in-one value.
    EXPECT_EQ(run({"partslist", "xlsx", first, "-o", out, "--columns", "20"}), CliBadInput);
    EXPECT_EQ(run({"partslist", "xlsx", first, "-o", out, "--all-in-one", "diagonal"}), CliBadInput);
}

TEST_F(PartsListExportCliTest, RichCopyPrintsTextOrHtmlOfTheChosenEntries)
{
    const QString path = file("copy.KX+");
    ASSERT_EQ(run({"quickadd", path, gateway}, "2\t100\t\n1\t1001\t\n"), CliOk);
    // --selected 1 picks the second entry, 1001, so selection counts from zero; --photo adds a
    // link line after the rows.
    ASSERT_EQ(run({"partslist", "richcopy", path, "--text", "--selected", "1", "--photo"}), CliOk)
        << errors.toStdString();
    const QList<QByteArray> lines = output.split('\n');
    ASSERT_GE(lines.size(), 3);
    // Rows end in CRLF, so splitting on '\n' leaves the '\r' at the end of each line.
    EXPECT_EQ(lines[0], "S21\tS15\tS14\tS44\tS43\tID1\r") << "the headings in the language's strings";
    EXPECT_TRUE(lines[1].contains("\t1\t1001\tKSC-10-F\t")) << lines[1].toStdString();
    EXPECT_TRUE(lines[2].startsWith("https://") && lines[2].contains("m_1=1001&q_1=1&ic1_1=KSC-10-F"))
        << lines[2].toStdString();

    ASSERT_EQ(run({"partslist", "richcopy", path, "--html"}), CliOk);
    EXPECT_TRUE(output.startsWith("<table style=\"white-space:nowrap;"));
    EXPECT_TRUE(output.contains(">100<") || output.contains("100"));
    // Exactly one of --html and --text is needed, and --selected 5 names an entry the two-entry
    // file does not have.
    EXPECT_EQ(run({"partslist", "richcopy", path}), CliBadInput) << "--html or --text";
    EXPECT_EQ(run({"partslist", "richcopy", path, "--text", "--selected", "5"}), CliBadInput);
}

TEST_F(PartsListExportCliTest, InformationKeptOffTheClipboardGoesOnlyIntoTheFirstElevenEntries)
{
    // Column 1 is for this screen only, column 2 may be copied.
    ASSERT_TRUE(QDir(config.path()).mkpath("data"));
    const QString data = file("data");
    // Writes two additional-information files, each giving article 100 a value; only the first
    // sets NotShowOnClipboard.
    for (const auto& [name, settings, value] :
         {std::tuple{"AdditionalInformation1.txt", "NotShowOnClipboard=1\r\n", "Secret"},
          std::tuple{"AdditionalInformation2.txt", "", "Public"}}) {
        QFile info(data + u'/' + QLatin1String(name));
        ASSERT_TRUE(info.open(QIODevice::WriteOnly));
        info.write(QByteArray("[Settings]\r\nAdditionalInformationDescription=Info\r\n") + settings +
                   "[Additional_Information]\r\n100=" + value + "\r\n");
    }
    const QString path = file("long.KX+");
    QByteArray block;
    // Thirteen entries of article 100 with quantities 1 to 13, so each entry can be recognized by
    // its quantity.
    for (int n = 1; n <= 13; ++n) {
        block += QByteArray::number(n) + "\t100\t\n";
    }
    ASSERT_EQ(run({"quickadd", path, gateway, "--data-folder", data}, block), CliOk) << errors.toStdString();

    ASSERT_EQ(run({"partslist", "richcopy", path, "--text", "--columns", "0,9,10", "--data-folder", data}),
              CliOk)
        << errors.toStdString();
    const QList<QByteArray> lines = output.split('\n');
    ASSERT_GE(lines.size(), 14);
    for (int e = 1; e <= 13; ++e) {
        // After the picture columns of the defaults: quantity and the two columns.
        const QByteArray expected =
            '\t' + QByteArray::number(e) + (e <= 11 ? "\tSecret\tPublic\r" : "\t\tPublic\r");
        EXPECT_TRUE(lines[e].endsWith(expected)) << "entry " << e << ": " << lines[e].toStdString();
    }

    const QString out = file("long.xlsx");
    ASSERT_EQ(run({"partslist", "xlsx", path, "-o", out, "--columns", "0,9,10", "--data-folder", data}),
              CliOk)
        << errors.toStdString();
    test::XlsxReader x(out);
    ASSERT_TRUE(x.isOpen());
    const QStringList heading = {x.text(1, "A1"), x.text(1, "B1"), x.text(1, "C1"),
                                 x.text(1, "D1"), x.text(1, "E1"), x.text(1, "F1")};
    // Both files use the heading Info, so indexOf returns the first match, taken as the hidden
    // column, with the copyable one at secret + 1.
    const int secret = int(heading.indexOf(QStringLiteral("Info")));
    ASSERT_GE(secret, 0) << heading.join('|').toStdString();
    const auto cell = [&](int column, int row) {
        // Turns a zero-based column and a row into a cell name, for example column 2 and row 12
        // give C12; only single letters are covered.
        return x.text(1, QString(QChar(u'A' + column)) + QString::number(row));
    };
    // Row 1 is the heading, so row 12 is the eleventh entry and row 14 the thirteenth.
    EXPECT_EQ(cell(secret, 12), "Secret") << "the eleventh entry";
    EXPECT_EQ(cell(secret, 13), "") << "the twelfth entry";
    EXPECT_EQ(cell(secret + 1, 14), "Public");
}
