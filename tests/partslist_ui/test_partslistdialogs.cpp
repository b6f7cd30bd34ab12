/*
 * Tests the small parts-list dialogs by driving them the way a user would. The drill-template
 * question is answered by clicking its pictures. The quick-add form's layout, column and separator
 * choices change its sample labels, its example text and its options. The list-style pop-up menu
 * opens as a window of rows, where a click or Return runs the chosen action and Escape runs
 * nothing. Each dialog is built with noStrings, so every text the tests check comes from the
 * dialogs themselves.
 */
#include "integration/ui/drilltempform.h"
#include "partslist/ui/listpopupmenu.h"
#include "partslist/ui/quickaddform.h"
#include "qtestmain.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>

using namespace kx;

// The small dialogs of the parts list that other commands show: the CAD question, the quick
// add's columns and samples, and the list-style pop-up menu.
class PartsListDialogsTest : public QObject
{
    Q_OBJECT

private:
    // Passed to each form's constructor as its index-to-text function; it returns an empty string
    // for every index.
    static QString noStrings(int) { return {}; }

private Q_SLOTS:
    void drillTemplatePicturesChooseTheirAnswer()
    {
        DrillTempForm form(noStrings);
        // The title is still "CAD" even though noStrings supplies no text.
        QCOMPARE(form.windowTitle(), QStringLiteral("CAD"));
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        // Before any click, no answer is chosen.
        QVERIFY(!form.drillTemplate());
        // Clicking the first picture has the same effect as ticking CBDrillTemplate.
        QTest::mouseClick(form.findChild<QWidget*>(QStringLiteral("Image1")), Qt::LeftButton);
        QVERIFY(form.drillTemplate());
        QVERIFY(form.findChild<QAbstractButton*>(QStringLiteral("CBDrillTemplate"))->isChecked());
        // The second picture moves the choice to CBFullCAD, so the two pictures act as one
        // exclusive choice.
        QTest::mouseClick(form.findChild<QWidget*>(QStringLiteral("Image2")), Qt::LeftButton);
        QVERIFY(form.findChild<QAbstractButton*>(QStringLiteral("CBFullCAD"))->isChecked());
        form.findChild<QPushButton*>(QStringLiteral("ButtonOK"))->click();
        QCOMPARE(form.result(), int(QDialog::Accepted));
    }

    void quickAddLayoutsSamplesAndExample()
    {
        QuickAddForm form(noStrings);
        // Four part numbers, four codes, and a trailing value that the example appends to its last
        // line.
        form.setSamples({"100", "200", "300", "400"}, {"A-1", "B-2", "C-3", "D-4"}, "LINE-2");
        form.setColumnCaptions("Qty", "Part", "Type", "Remarks");
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        auto* partNo1 = form.findChild<QLabel*>(QStringLiteral("LabelPartNo1"));
        auto* no1 = form.findChild<QLabel*>(QStringLiteral("LabelNo1"));
        // The quantity column shows the form's own sample quantities; none of the values passed to
        // setSamples appear here.
        QCOMPARE(no1->text(), QStringLiteral("1\n5\n1\n2"));
        QCOMPARE(partNo1->text(), QStringLiteral("100\n200\n300\n400"));
        // The caption given for the third column is not taken as it stands: the checkbox reads
        // "Type / ID".
        QCOMPARE(form.findChild<QCheckBox*>(QStringLiteral("QA_Type"))->text(), QStringLiteral("Type / ID"));

        // RB2 selects the layout reported below as PartNoFirst.
        form.findChild<QAbstractButton*>(QStringLiteral("RB2"))->click();
        // layout 2 swaps the samples
        QCOMPARE(no1->text(), QStringLiteral("100\n200\n300\n400"));
        // Each layout has its own set of column checkboxes, and only the set for the current
        // layout is enabled.
        QVERIFY(!form.findChild<QCheckBox*>(QStringLiteral("QA_No"))->isEnabled());
        QVERIFY(form.findChild<QCheckBox*>(QStringLiteral("QA_No2"))->isEnabled());

        // Neither part numbers nor codes: nothing to add.
        form.findChild<QCheckBox*>(QStringLiteral("QA_PartNo2"))->click();
        form.findChild<QCheckBox*>(QStringLiteral("QA_Type2"))->click();
        auto* add = form.findChild<QPushButton*>(QStringLiteral("ButtonAdd"));
        // With both part numbers and codes unticked, Add stays disabled.
        QVERIFY(!add->isEnabled());
        QVERIFY(!form.findChild<QPushButton*>(QStringLiteral("ButtonExample"))->isVisible());
        // Ticking the code column again is enough to enable Add.
        form.findChild<QCheckBox*>(QStringLiteral("QA_Type2"))->click();
        QVERIFY(add->isEnabled());
        // kept at the right edge
        QCOMPARE(add->geometry().right(), add->parentWidget()->width() - 5);

        form.findChild<QAbstractButton*>(QStringLiteral("RBSemicolon"))->click();
        form.findChild<QPushButton*>(QStringLiteral("ButtonExample"))->click();
        // Each line is quantity;code, the unticked part number is left out, and only the last line
        // gets the trailing value.
        QCOMPARE(form.text(), QStringLiteral("1;A-1\n5;B-2\n1;C-3\n2;D-4;LINE-2"));
        const QuickAddOptions options = form.options();
        QVERIFY(options.layout == QuickAddLayout::PartNoFirst);
        QCOMPARE(options.separator, QStringLiteral(";"));
        QVERIFY(options.quantity && !options.partNo && options.code);

        // Ctrl+A must select the whole memo. Only lengths are compared, because selectedText puts
        // U+2029 where the text has line breaks.
        auto* memo = form.findChild<QPlainTextEdit*>(QStringLiteral("QuickAddMemo"));
        memo->setFocus();
        QTest::keyClick(memo, Qt::Key_A, Qt::ControlModifier);
        QCOMPARE(memo->textCursor().selectedText().size(), form.text().size());
    }

    void listStylePopupShowsThirtyLinesAndRunsTheChosenItem()
    {
        // The owner window must be shown first, because the pop-up is placed through its
        // mapToGlobal.
        QWidget owner;
        owner.resize(300, 200);
        owner.show();
        QVERIFY(QTest::qWaitForWindowExposed(&owner));
        ListPopupMenu menu(&owner);
        QStringList ran;
        for (int i = 0; i < 40; ++i) {
            QAction* action = menu.addAction(QStringLiteral("query %1\tresult").arg(i));
            // Each action records its own index, so the test can see which one the pop-up ran.
            connect(action, &QAction::triggered, this, [&ran, i] { ran << QString::number(i); });
        }
        menu.setDisplayStyle(ListPopupMenu::ListWindow);
        // With 40 items and 30 visible lines, the list scrolls.
        menu.setVisibleCount(30);
        menu.setOwnerWindow(&owner);
        menu.popupAt(owner.mapToGlobal(QPoint(10, 10)));
        QWidget* window = menu.listWindow();
        QVERIFY(window);
        QVERIFY(QTest::qWaitForWindowExposed(window));
        auto* list = window->findChild<QListWidget*>(QStringLiteral("PopupList"));
        // Every action becomes a row, including those beyond the 30 visible lines.
        QCOMPARE(list->count(), 40);
        QCOMPARE(list->height(), 30 * ListPopupMenu::kLineHeight);
        // The width is the fixed list width plus room for the style's scroll bar plus 16 pixels.
        QCOMPARE(list->width(),
                 ListPopupMenu::kListWidth + list->style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 16);
        // The window holds the list 2 pixels inside its frame, all of it visible.
        QCOMPARE(list->geometry().topLeft(), QPoint(2, 2));
        // A 2-pixel margin on each side gives a window 4 pixels larger in each direction.
        QCOMPARE(window->size(), list->size() + QSize(4, 4));

        const QRect third = list->visualItemRect(list->item(3));
        QTest::mouseMove(list->viewport(), third.center());
        list->setCurrentRow(3); // offscreen platforms deliver no hover; the user's pointer selects it
        // Releasing the button over the current row runs that row's action and no other.
        QTest::mouseRelease(list->viewport(), Qt::LeftButton, Qt::NoModifier, third.center());
        QCOMPARE(ran, QStringList{"3"});
        // Polled, because the window goes away only after events have been processed.
        QTRY_VERIFY(!menu.listWindow());

        menu.popupAt(owner.mapToGlobal(QPoint(10, 10)));
        list = menu.listWindow()->findChild<QListWidget*>(QStringLiteral("PopupList"));
        list->setCurrentRow(7);
        // Return runs the current row, here row 7.
        QTest::keyClick(list, Qt::Key_Return);
        QCOMPARE(ran, (QStringList{"3", "7"}));

        menu.popupAt(owner.mapToGlobal(QPoint(10, 10)));
        list = menu.listWindow()->findChild<QListWidget*>(QStringLiteral("PopupList"));
        list->setCurrentRow(1);
        // Escape closes the window while row 1 is current.
        QTest::keyClick(list, Qt::Key_Escape);
        QTRY_VERIFY(!menu.listWindow());
        // Escape runs nothing
        QCOMPARE(ran.size(), 2);

        // Style 0 is the platform's menu.
        menu.setDisplayStyle(ListPopupMenu::PlatformMenu);
        menu.popupAt(owner.mapToGlobal(QPoint(10, 10)));
        // In PlatformMenu style, the menu itself is shown and no list window is created.
        QVERIFY(menu.isVisible());
        QVERIFY(!menu.listWindow());
        menu.close();
    }
};

KESTRIX_QTEST_MAIN(PartsListDialogsTest)
#include "test_partslistdialogs.moc"
