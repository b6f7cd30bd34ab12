// What the data-folder files change in the real main window: the information columns and
// labels, the message, the additional products, the limited range and the clipboard lines.
#include "app/session.h"
#include "app/ui/encryptionmenu.h"
#include "app/ui/mainwindow.h"
#include "app/ui/searchkeydialog.h"
#include "app/ui/toolscontroller.h"
#include "base/settings.h"
#include "base/settingsstore.h"
#include "base/textcipher.h"
#include "catalogue/builddata.h"
#include "catalogue/ui/add2additionalsearchkeyform.h"
#include "mainwindowfixture.h"
#include "output/clipboardservice.h"
#include "output/ui/copycontroller.h"
#include "output/ui/detailpanel.h"
#include "output/ui/exportformmulit.h"
#include "output/ui/linklabel.h"
#include "qtestmain.h"
#include "search/productlistmodel.h"
#include "search/ui/productlistview.h"
#include "search/ui/searchbar.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QMouseEvent>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

using namespace kx;

// Each test writes its data-folder files into one temporary folder, starts the real main window
// through the fixture and then checks widgets, the clipboard or the rewritten files. Qt Test calls
// cleanup after every test function, so each test begins with an empty folder and no window.
class WindowDataFolderTest : public QObject
{
    Q_OBJECT

private:
    // Shared by all tests for the whole run; cleanup empties it but never removes the folder
    // itself.
    QTemporaryDir dir;
    // Owns the window and the session; resetting it closes both.
    std::unique_ptr<test::MainWindowFixture> fixture;
    // Points into fixture->window, so it dangles once the fixture is reset; cleanup clears it
    // first, and start sets it again.
    MainWindow* window = nullptr;
    // The article that the information, message and filter files key their lines by, so that
    // searching for it shows every value written here.
    const QString defaultPartNo = QString::fromLatin1(builddata::kDefaultArticlePartNo);

    // Creates or truncates the file. A failed QVERIFY in this void helper returns only from the
    // helper: the test is marked failed but goes on.
    void write(const QString& name, const QByteArray& text)
    {
        QFile file(dir.filePath(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(text);
    }

    // The settle time of zero stops clipboard writes from waiting, and the dialog runner answers
    // every export form with Clipboard, so copy commands finish without a modal dialog. The window
    // is shown and exposed because several checks rely on isVisible.
    void start(const StartupOptions& options = {})
    {
        fixture = test::MainWindowFixture::start(dir.path(), true, options);
        window = fixture->window.get();
        window->clipboardService()->setSettleMilliseconds(0);
        window->copyController()->setDialogRunner(
            [](ExportFormMulit&) { return int(ExportFormMulit::Clipboard); });
        window->resize(1200, 800);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
    }

    // Selecting all first makes the typed text replace the previous search. Typing key by key goes
    // through the same handlers as a user typing.
    void search(const QString& text)
    {
        QLineEdit* edit = window->searchBar()->editId1();
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, text);
    }

    // Returns an empty array when the file is missing, so a later endsWith or contains check fails
    // instead of crashing.
    QByteArray read(const QString& name) const
    {
        QFile file(dir.filePath(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // Looks the label up by object name and returns null when there is none; callers dereference
    // it directly.
    QLabel* label(const char* name) const { return window->findChild<QLabel*>(QLatin1String(name)); }
    // Null when no row is current, which is why some tests verify it before reading its data.
    const ProductRow* focused() const { return window->productList()->currentRow(); }

    // Three information files (one enciphered for everybody, one kept off the clipboard), a
    // message file and an additional product.
    void writeDataFolder()
    {
        // Information file 1, with a suffix after its number. It sets the column caption, the text
        // used for articles it does not list, a colour, left alignment and a forced column
        // position; the first test checks each of these.
        write(
            "AdditionalInformation1_Stock.txt",
            "[Settings]\r\nAdditionalInformationDescription=Stock\r\nEmptyValueAdditionalInformation=n/a\r\n"
            "Color=$000000FF\r\nColumnAlignmentLeft=1\r\nForceColumnPosition=2\r\n"
            "[Additional_Information]\r\n" +
                defaultPartNo.toLatin1() + "=12 pcs\r\n");
        // Enciphered with a key derived from the part number read as an integer together with the
        // default everybody key. The optional result is dereferenced, so a failed encipherment
        // would stop the test here.
        const QString secret =
            *encryptDataText(QStringLiteral("shelf 7"),
                             valueKey(defaultPartNo.toLongLong(), settings::EverybodyKey.defaultValue));
        // ECryptedX=1 tells the window to decipher the values, so label 3 later reads "Place shelf
        // 7".
        write("AdditionalInformation3.txt", "[Settings]\r\nAdditionalInformationDescription="
                                            "Place\r\nECryptedX=1\r\n[Additional_Information]\r\n" +
                                                defaultPartNo.toLatin1() + "=" + secret.toLatin1() + "\r\n");
        // NotShowOnClipboard keeps this column out of copied text, which the clipboard test
        // checks.
        write("AdditionalInformation5.txt",
              "[Settings]\r\nAdditionalInformationDescription=Buyer\r\nNotShowOnClipboard=1\r\n"
              "[Additional_Information]\r\n" +
                  defaultPartNo.toLatin1() + "=Ms Smith\r\n");
        // The DocumentLink turns the message label into a LinkLabel that points to this address.
        write("AdditionalMessage.txt", "[Settings]\r\nDocumentLink=https://docs.example/all\r\n"
                                       "[Additional_Information]\r\n" +
                                           defaultPartNo.toLatin1() + "=Replaced next year\r\n");
        // One product line with semicolon-separated fields. The search test finds it by the second
        // field and shows the first as its part number. The last field, 2, puts it in the group
        // described by Description2.
        write("AdditionalProducts.txt", "[Settings]\r\nDescription2=Our valves\r\n[Additional_Products]\r\n"
                                        "XV-77;XVT-77;Our own valve;https://docs.example/xv77;2\r\n");
    }

private Q_SLOTS:
    // Also called directly by switchesLeaveInformationFilesUnread between its two starts. The
    // window pointer is cleared before the fixture is destroyed, and hidden and system entries are
    // removed too, so settings.ini and links from one test never reach the next.
    void cleanup()
    {
        window = nullptr;
        fixture.reset();
        for (const QString& name : QDir(dir.path()).entryList(QDir::Files | QDir::System | QDir::Hidden)) {
            QFile::remove(dir.filePath(name));
        }
    }

    // Column 4 + n shows information file n: files 1, 3 and 5 exist, so columns 5, 7 and 9 are
    // shown and column 6 stays hidden.
    void informationFilesGiveColumnsLabelsAndAMessage()
    {
        writeDataFolder();
        start();
        search(defaultPartNo);
        QCOMPARE(focused()->data.partNo, defaultPartNo);

        ProductListView* list = window->productList();
        QHeaderView* header = list->header();
        QVERIFY(!list->isColumnHidden(5));
        QVERIFY(list->isColumnHidden(6));
        QVERIFY(!list->isColumnHidden(7));
        QVERIFY(!list->isColumnHidden(9));
        QCOMPARE(list->model()->headerData(5, Qt::Horizontal).toString(), QStringLiteral("Stock"));
        // ForceColumnPosition=2 moves logical column 5 to visual position 2 without changing its
        // logical index.
        QCOMPARE(header->visualIndex(5), 2);
        const QModelIndex stock = list->currentIndex().siblingAtColumn(5);
        QCOMPARE(stock.data().toString(), QStringLiteral("12 pcs"));
        QVERIFY(stock.data(Qt::TextAlignmentRole).toInt() & Qt::AlignLeft);
        // Column 7's file has no alignment setting, so its cells take the right alignment.
        QVERIFY(list->currentIndex().siblingAtColumn(7).data(Qt::TextAlignmentRole).toInt() & Qt::AlignRight);
        // An article the file does not list shows the empty value in the file's colour.
        const QModelIndex other = list->model()->index(list->currentIndex().row() == 0 ? 1 : 0, 5);
        QCOMPARE(other.data().toString(), QStringLiteral("n/a"));
        // The background comes from the file's Color setting and is used only for the empty value.
        QCOMPARE(other.data(Qt::BackgroundRole).value<QColor>(), QColor(0xFF, 0, 0));

        // Each label is the description, a space and the value. Label 3 shows the deciphered text,
        // and label 2 stays hidden because file 2 does not exist.
        QCOMPARE(label("Label_Add_Info1")->text(), QStringLiteral("Stock 12 pcs"));
        QVERIFY(label("Label_Add_Info1")->isVisible());
        QCOMPARE(label("Label_Add_Info3")->text(), QStringLiteral("Place shelf 7"));
        QVERIFY(!label("Label_Add_Info2")->isVisible());
        QCOMPARE(label("Label_Add_Message")->text(), QStringLiteral("Replaced next year"));
        // The cast checks that the message label really is a LinkLabel before its link is read.
        auto* message = qobject_cast<LinkLabel*>(label("Label_Add_Message"));
        QVERIFY(message);
        QCOMPARE(message->link(), QStringLiteral("https://docs.example/all"));
    }

    // All nine information columns are switched on for copying, so that only the files' own
    // settings can keep a value out of the clipboard.
    void theClipboardLeavesOutHiddenAndEncipheredColumns()
    {
        writeDataFolder();
        {
            // The inner scope syncs and closes the store before start, so the window reads these
            // settings.
            SettingsStore settings(dir.filePath("settings.ini"));
            for (int slot = 1; slot <= 9; ++slot) {
                // Slots 1 to 9 map to the multi-select settings 7 to 15.
                settings.write(settings::multiSelect(6 + slot), true);
            }
            settings.sync();
        }
        start();
        search(defaultPartNo);
        // The dialog runner set in start answers Clipboard, so the text arrives at once. Copied
        // lines take the form "description : value".
        window->findChild<QToolButton*>(QStringLiteral("BtnCopyAll"))->click();
        const QString text = QApplication::clipboard()->text();
        QVERIFY2(text.contains(QStringLiteral("Stock : 12 pcs")), qPrintable(text));
        // The enciphered column 3 is left out even though its slot is switched on.
        QVERIFY2(!text.contains(QStringLiteral("shelf 7")), qPrintable(text));
        QVERIFY2(!text.contains(QStringLiteral("Ms Smith")), qPrintable(text));
    }

    // An additional product is searched for by its second field and then shows like a catalogue
    // row: its own part number, kind "A", tree node 9001 and the empty value of the Stock column.
    void additionalProductsAreFoundLikeCatalogueRows()
    {
        writeDataFolder();
        start();
        search(QStringLiteral("XVT-77"));
        QVERIFY(focused());
        QCOMPARE(focused()->data.partNo, QStringLiteral("XV-77"));
        QCOMPARE(focused()->data.kindCode, QStringLiteral("A"));
        QCOMPARE(focused()->data.treeNodeIds[0], quint16(9001));
        QCOMPARE(label("LabelPartNo")->text(), QStringLiteral("XV-77"));
        QCOMPARE(window->productList()->currentIndex().siblingAtColumn(5).data().toString(),
                 QStringLiteral("n/a"));
        // A group with a description has a legend line; group 1 names its missing description.
        QVERIFY(window->findChild<QLabel*>(QStringLiteral("LabelAdditionalProducts2")));
        QVERIFY(window->findChild<QLabel*>(QStringLiteral("LabelAdditionalProducts2"))
                    ->text()
                    .contains("Our valves"));
        // Group 1 has no Description1 in the file, yet its legend label still appears, naming the
        // missing description. No label is made for group 3.
        QVERIFY(window->findChild<QLabel*>(QStringLiteral("LabelAdditionalProducts1"))
                    ->text()
                    .contains("!!Description Missing"));
        QVERIFY(!window->findChild<QLabel*>(QStringLiteral("LabelAdditionalProducts3")));
    }

    // The first start skips only information file 1, so column 5 is hidden and column 7 stays. The
    // second start keeps that switch and adds noAdditionalInformation, which hides columns 5 to 13
    // and label 3.
    void switchesLeaveInformationFilesUnread()
    {
        writeDataFolder();
        StartupOptions options;
        options.skipAdditionalInformation[0] = true;
        start(options);
        QVERIFY(window->productList()->isColumnHidden(5));
        QVERIFY(!window->productList()->isColumnHidden(7));
        // Cleanup deletes the files, so they are written again before the second start.
        cleanup();
        writeDataFolder();
        options.noAdditionalInformation = true;
        start(options);
        for (int column = 5; column <= 13; ++column) {
            QVERIFY(window->productList()->isColumnHidden(column));
        }
        search(defaultPartNo);
        QVERIFY(!label("Label_Add_Info3")->isVisible());
    }

    // Adding a key through the dialog rewrites three files at once: the key file, the editable
    // filter file and the editable information file. Cancelling afterwards still keeps the filter
    // change.
    void searchKeyDialogWritesTheKeyTheFilterAndTheInformation()
    {
        write("AdditionalSearchkey.txt",
              "[Settings]\r\nAdditionalSearchDescription=Plant no.\r\n"
              "[Additional_SearchKey]\r\nP-100=543210;;;http://docs.example/p100;\r\n");
        write("ProductFilter1_Fav.txt",
              "[Settings]\r\nFilterDescriptionShort=FAV\r\nAllowEdit=1\r\n[PartNumbers]\r\n");
        write("ProductFilter2.txt", "[Settings]\r\nFilterDescriptionShort=OLD\r\n[PartNumbers]\r\n");
        // The line keyed 5432100 starts with the same digits as 543210; the final check requires
        // it to stay as it was, followed by a 543210 line holding the new value.
        write("AdditionalInformation1.txt",
              "[Settings]\r\nAdditionalInformationDescription=Stock\r\nAllowEdit=1\r\n"
              "[Additional_Information]\r\n5432100=other\r\n" +
                  defaultPartNo.toLatin1() + "=12 pcs\r\n");
        start();
        search(defaultPartNo);
        auto* button = window->findChild<QToolButton*>(QStringLiteral("BtnAddToAddSearchKey"));
        QVERIFY(button && button->isVisible());
        // The search may have chosen the article's key in the box; this adds a new one.
        window->searchBar()->custNoBox()->setCurrentIndex(-1);
        // Proves the runner ran at all, since a click that opens no dialog would pass every check
        // inside it.
        bool checked = false;
        window->searchKeyDialog()->setRunner([&](Add2AdditionalSearchKeyForm& form) {
            form.show();
            checked = true;
            // The immediately called inner lambda gives failed QVERIFY and QCOMPARE macros
            // something to return from. The outer lambda must return an int, and after a failure
            // it still returns form.result().
            [&] {
                QVERIFY(form.windowTitle().endsWith(QStringLiteral(" Plant no.")));
                auto* add = form.findChild<QPushButton*>(QStringLiteral("ButtonAdd"));
                // Adding stays disabled until a filter or a value changes, and testing stays
                // disabled without a document link.
                QVERIFY(!add->isEnabled());
                QVERIFY(!form.findChild<QPushButton*>(QStringLiteral("ButtonTest"))->isEnabled());
                QCOMPARE(form.findChild<QLineEdit*>(QStringLiteral("EditMakerPartNo"))->text(),
                         defaultPartNo);
                QCOMPARE(form.findChild<QLineEdit*>(QStringLiteral("EditKeyID1"))->text(),
                         focused()->data.typeCode);
                auto* info = form.findChild<QLineEdit*>(QStringLiteral("EditAddInfo1"));
                QVERIFY(info->isVisible());
                QCOMPARE(info->text(), QStringLiteral("12 pcs"));
                QVERIFY(form.findChild<QCheckBox*>(QStringLiteral("CheckBoxFilter1"))->isVisible());
                // A filter that does not allow editing offers no box.
                QVERIFY(!form.findChild<QCheckBox*>(QStringLiteral("CheckBoxFilter2"))->isVisible());
                // A click on the label toggles the box and enables the add button.
                QTest::mouseClick(form.findChild<QLabel*>(QStringLiteral("LabelFilter1")), Qt::LeftButton);
                QVERIFY(form.findChild<QCheckBox*>(QStringLiteral("CheckBoxFilter1"))->isChecked());
                QVERIFY(add->isEnabled());
                // Once a value changes, adding also needs a customer number, so the button turns
                // off again until one is typed.
                info->setText(QStringLiteral("20 pcs"));
                QVERIFY2(!add->isEnabled(), "no customer number yet");
                QTest::keyClicks(form.findChild<QLineEdit*>(QStringLiteral("EditCustomerNo")), "P-300");
                QVERIFY(add->isEnabled());
                add->click();
            }();
            return form.result();
        });
        button->click();
        QVERIFY(checked);
        // The new P-300 line follows the existing P-100 line, which stays unchanged.
        QVERIFY2(
            read("AdditionalSearchkey.txt")
                .endsWith("P-100=543210;;;http://docs.example/p100;\r\nP-300=543210;KSC-32-100-PPV-A;;;;;20 "
                          "pcs;;;\r\n"),
            read("AdditionalSearchkey.txt").constData());
        // The filter section, empty before, now lists the key's target number.
        QCOMPARE(
            read("ProductFilter1_Fav.txt"),
            QByteArray(
                "[Settings]\r\nFilterDescriptionShort=FAV\r\nAllowEdit=1\r\n[PartNumbers]\r\n543210\r\n"));
        QVERIFY(read("AdditionalInformation1.txt").endsWith("5432100=other\r\n543210=20 pcs\r\n"));
        // The row and the label update in memory as well, without a restart.
        QVERIFY(focused()->data.inProductFilter[0]);
        QCOMPARE(label("Label_Add_Info1")->text(), QStringLiteral("Stock 20 pcs"));

        // Cancelled after unchecking: the filter file changes all the same, the key file does not.
        const QByteArray keys = read("AdditionalSearchkey.txt");
        // Unchecking the box writes the filter file at once, so cancelling leaves the key file as
        // snapshotted but the filter without 543210.
        window->searchKeyDialog()->setRunner([&](Add2AdditionalSearchKeyForm& form) {
            form.findChild<QCheckBox*>(QStringLiteral("CheckBoxFilter1"))->click();
            QTest::keyClicks(form.findChild<QLineEdit*>(QStringLiteral("EditCustomerNo")), "P-301");
            form.findChild<QPushButton*>(QStringLiteral("ButtonCancel"))->click();
            return form.result();
        });
        button->click();
        QCOMPARE(read("AdditionalSearchkey.txt"), keys);
        QVERIFY(!read("ProductFilter1_Fav.txt").contains("543210"));
        QVERIFY(!focused()->data.inProductFilter[0]);
    }

    // Choosing index 0 in the key box makes the dialog edit P-100 instead of adding a key. The
    // expected ending, with the section header directly before P-101, shows that the old line was
    // replaced in place.
    void searchKeyDialogEditsTheSelectedKey()
    {
        write("AdditionalSearchkey.txt",
              "[Settings]\r\nAdditionalSearchDescription=Plant no.\r\n"
              "[Additional_SearchKey]\r\nP-100=543210;;;http://docs.example/p100;\r\n");
        start();
        search(defaultPartNo);
        window->searchBar()->custNoBox()->setCurrentIndex(0);
        window->searchKeyDialog()->setRunner([&](Add2AdditionalSearchKeyForm& form) {
            [&] {
                QCOMPARE(form.findChild<QLineEdit*>(QStringLiteral("EditCustomerNo"))->text(),
                         QStringLiteral("P-100"));
                QCOMPARE(form.findChild<QLineEdit*>(QStringLiteral("EditDocLink"))->text(),
                         QStringLiteral("http://docs.example/p100"));
                // Testing is enabled here because the chosen key has a document link.
                QVERIFY(form.findChild<QPushButton*>(QStringLiteral("ButtonTest"))->isEnabled());
                form.findChild<QLineEdit*>(QStringLiteral("EditCustomerNo"))
                    ->setText(QStringLiteral("P-101"));
                form.findChild<QPushButton*>(QStringLiteral("ButtonAdd"))->click();
            }();
            return form.result();
        });
        window->findChild<QToolButton*>(QStringLiteral("BtnAddToAddSearchKey"))->click();
        QVERIFY2(read("AdditionalSearchkey.txt")
                     .endsWith("[Additional_SearchKey]\r\nP-101=543210;KSC-32-100-PPV-A;;"
                               "http://docs.example/p100;;;;;;\r\n"),
                 read("AdditionalSearchkey.txt").constData());
    }

    // With ShowAlternatives, the value 100;KSC-10;200;ACC-1 is read as pairs of part number and
    // type code. The label lists the type codes as "Alt 1: KSC-10" and "Alt 2: ACC-1", and the
    // copy menu offers one entry per pair.
    void alternativesOfColumnFourShowInTheLabelAndItsMenu()
    {
        write("AdditionalInformation4.txt",
              "[Settings]\r\nAdditionalInformationDescription=Alt\r\nShowAlternatives=1\r\n"
              "[Additional_Information]\r\n" +
                  defaultPartNo.toLatin1() + "=100;KSC-10;200;ACC-1\r\n");
        start();
        search(defaultPartNo);
        QLabel* info4 = label("Label_Add_Info4");
        QCOMPARE(info4->text(), QStringLiteral("Alt 1: KSC-10\r\nAlt 2: ACC-1"));
        QVERIFY(info4->font().underline());
        QCOMPARE(info4->palette().color(QPalette::WindowText), QColor(0xD0, 0x00, 0x19));

        auto* menu = window->findChild<QMenu*>(QStringLiteral("PopupMenuCopyAddInfo4"));
        QVERIFY(menu);
        // The signal is emitted by hand so the window fills the menu without running its event
        // loop.
        Q_EMIT menu->aboutToShow();
        const auto item = [menu](const char* name) {
            return menu->findChild<QAction*>(QLatin1String(name));
        };
        QVERIFY(item("MenuItemCopyAddInfo4")->isVisible());
        QCOMPARE(item("MenuItemCopyAddInfo4")->text(), QStringLiteral("Alt 1: KSC-10"));
        QVERIFY(item("MenuItemCopyAlternative2")->isVisible());
        // Only two pairs exist, so the third alternative's entries stay hidden.
        QVERIFY(!item("MenuItemCopyAlternative3")->isVisible());
        QVERIFY(item("MenuItemCopyPNAlternative2")->text().endsWith(QStringLiteral(": '200'")));
        QVERIFY(item("MNUAlternativesCompare")->isVisible());
        QVERIFY(!item("CopyA4O")->isVisible());
        // The 3-D comparison of the shown article with each alternative.
        const QString typeCode = QString::fromLatin1(builddata::kDefaultArticleTypeCode);
        QVERIFY(item("MNUAlternativesCAD1")->isVisible());
        QCOMPARE(item("MNUAlternativesCAD1")->text(),
                 QStringLiteral("CAD:  ") + typeCode + QStringLiteral(" \U0001F504\uFE0FKSC-10"));
        QCOMPARE(item("MNUAlternativesCAD2")->text(),
                 QStringLiteral("CAD:  ") + typeCode + QStringLiteral(" \U0001F504 ACC-1"));
        QVERIFY(!item("MNUAlternativesCAD3")->isVisible());
        QStringList messages;
        // The sink collects the window's messages instead of showing a box, so the failed start
        // can be counted.
        window->tools()->setMessageSink(
            [&messages](const QString&, const QString& text) { messages << text; });
        item("MNUAlternativesCAD2")->trigger();
        // No part-data manager here: the comparison was asked for and says what it could not start.
        QCOMPARE(messages.size(), 1);
        QVERIFY2(messages[0].startsWith(QStringLiteral("Couldn't start pdatamgr.exe")),
                 qPrintable(messages[0]));

        item("MenuItemCopyAddInfo4")->trigger();
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("KSC-10\r\n"));
        // A full alternative copies its part number and then its type code.
        item("MenuItemCopyAllAlternative2")->trigger();
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("200 ACC-1\r\n"));
        item("MNUAlternativesCompareCOPY")->trigger();
        // The comparison link lists the shown article first and then the alternatives' part
        // numbers: defaultPartNo,100,200.
        QVERIFY2(QApplication::clipboard()->text().contains(QStringLiteral("/article-comparison/?articles=") +
                                                            defaultPartNo + QStringLiteral(",100,200")),
                 qPrintable(QApplication::clipboard()->text()));
        QStringList opened;
        // The opener records the target instead of handing it to the desktop, so the opened link
        // can be checked.
        window->linkOpener()->setDesktopOpener([&opened](const QString& target) {
            opened << target;
            return true;
        });
        item("MNUAlternativesCompare")->trigger();
        QCOMPARE(opened.size(), 1);
        QVERIFY(opened.first().contains(QStringLiteral("articles=") + defaultPartNo +
                                        QStringLiteral(",100,200")));
    }

    // Ctrl + right click on the dealer picture opens the encryption commands; one enciphers an
    // information file for everybody, so that the next start reads the values back, and a typed
    // number that is no number leaves the file as it was.
    void encryptionMenuEnciphersADataFileInPlace()
    {
        // Kept so that a refused encipherment can be compared byte for byte.
        const QByteArray plain = "[Settings]\r\nAdditionalInformationDescription=Stock\r\n"
                                 "[Additional_Information]\r\n" +
                                 defaultPartNo.toLatin1() + "=12 pcs\r\n";
        write("AdditionalInformation2.txt", plain);
        start();
        // Replaces the dialogs of the encryption menu. number records the caption and answers with
        // typed, textFile always names the information file, and error collects messages.
        struct Prompts : EncryptionPrompts
        {
            QString typed;
            QString file;
            QStringList* errors = nullptr;
            QStringList* captions = nullptr;
            std::optional<QString> number(const QString& caption, const QString&) override
            {
                *captions << caption;
                return typed;
            }
            QString textFile(const QString&) override { return file; }
            void error(const QString& text) override { *errors << text; }
        };
        QStringList errors;
        QStringList captions;
        auto prompts = std::make_unique<Prompts>();
        // Kept after ownership moves to the menu, so the answers can still change. It stays valid
        // while the window lives.
        Prompts* answers = prompts.get();
        answers->file = dir.filePath("AdditionalInformation2.txt");
        answers->errors = &errors;
        answers->captions = &captions;
        auto* encryption = window->findChild<EncryptionMenu*>();
        QVERIFY(encryption);
        encryption->setPrompts(std::move(prompts));

        auto* dealer = window->findChild<QLabel*>(QStringLiteral("ImageDealer"));
        QVERIFY(dealer);
        // The picture shows in a dealer edition only; the press reaches it either way.
        const auto press = [dealer](Qt::KeyboardModifiers modifiers) {
            const QPointF at = dealer->rect().center();
            QMouseEvent event(QEvent::MouseButtonPress, at, dealer->mapToGlobal(at), Qt::RightButton,
                              Qt::RightButton, modifiers);
            QApplication::sendEvent(dealer, &event);
        };
        press(Qt::NoModifier);
        QVERIFY2(!encryption->menu()->isVisible(), "a right click without Ctrl opens nothing");
        press(Qt::ControlModifier);
        QVERIFY(encryption->menu()->isVisible());
        QCOMPARE(encryption->menu()->objectName(), QStringLiteral("PopupMenuEncrypt"));
        QStringList items;
        for (const QAction* item : encryption->menu()->actions()) {
            items << item->objectName() + u'=' + item->text();
        }
        QCOMPARE(items, (QStringList{"MenuItemEncode=Encrypt TXT for single User ID",
                                     "MenuEncodeTXT=Encrypt TXT for Norvane internal use",
                                     "EncryptTXTforUserDomain=Encrypt TXT for User Domain D-",
                                     "EncryptTXTforEVERYBODY=Encrypt TXT for EVERYBODY"}));
        encryption->menu()->hide();

        // "12a4" is not a number, so the single-user command reports one error and leaves the file
        // unchanged.
        answers->typed = QStringLiteral("12a4");
        encryption->menu()->findChild<QAction*>(QStringLiteral("MenuItemEncode"))->trigger();
        QCOMPARE(captions, QStringList{"Encrypt TXT for single User ID"});
        QCOMPARE(errors.size(), 1);
        QCOMPARE(read("AdditionalInformation2.txt"), plain);

        // The error count stays at 1: enciphering for everybody adds no error and rewrites the
        // file in place with ECryptedX=1.
        encryption->menu()->findChild<QAction*>(QStringLiteral("EncryptTXTforEVERYBODY"))->trigger();
        QCOMPARE(errors.size(), 1);
        const QByteArray enciphered = read("AdditionalInformation2.txt");
        QVERIFY2(enciphered.contains("ECryptedX=1\r\n[Additional_Information]"), enciphered.constData());
        QVERIFY(!enciphered.contains("12 pcs"));

        // The next start reads the value as it was written.
        fixture.reset();
        // start replaces the fixture and the window pointer. The new window deciphers the file it
        // reads.
        start();
        search(defaultPartNo);
        QVERIFY2(label("Label_Add_Info2")->text().contains(QStringLiteral("12 pcs")),
                 qPrintable(label("Label_Add_Info2")->text()));
    }

    // An information file that is listed but cannot be read is confirmed at start, and the
    // window goes on without the column.
    void unreadableInformationFileIsConfirmedAtStart()
    {
        // A link whose target is gone: listed with the folder's files, never readable.
        QVERIFY(QFile::link(dir.filePath("gone.txt"), dir.filePath("AdditionalInformation3.txt")));
        // The window asks its question during start, in a modal loop. A 10 ms timer answers it
        // from inside that loop, records the title and text, and clicks Cancel.
        QStringList seen;
        QTimer answer;
        answer.setInterval(10);
        connect(&answer, &QTimer::timeout, this, [&seen] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                seen << box->windowTitle() + u'|' + box->text();
                QVERIFY(box->button(QMessageBox::Ok));
                box->button(QMessageBox::Cancel)->click();
            }
        });
        answer.start();
        start();
        answer.stop();
        // Exactly one question was asked, and the window still started with a current row while
        // information column 7 stayed hidden.
        QCOMPARE(seen, QStringList{"Confirm|Point Overflow in AdditionalInformation3.TXT"});
        QVERIFY(window->productList()->isColumnHidden(7));
        QVERIFY(focused());
    }

    void partNumbersTxtLimitsTheList()
    {
        // Only the part numbers listed under VisiblePartNumbers remain in the list: here one row.
        write("PartNumbers.txt", "[VisiblePartNumbers]\r\n" + defaultPartNo.toLatin1() + "\r\n");
        start();
        QCOMPARE(fixture->session.productList().rowCount(), 1);
        search(defaultPartNo);
        QCOMPARE(focused()->data.partNo, defaultPartNo);
    }
};

KESTRIX_QTEST_MAIN(WindowDataFolderTest)
#include "test_windowdatafolder.moc"
