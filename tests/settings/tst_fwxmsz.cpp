/*
 * Works the service item list, its add and modify dialog, the category lookup and the printed
 * report against four seeded items. The list form shows a data set owned by the shared data
 * module, and the filter bar decides which rows it holds, so most tests compare the shown codes
 * and then read the table for what was saved. Dialogs run as scripts registered under their form
 * names before the button that opens them is clicked. Commands act on the current row, which a
 * test selects by code first.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

#include "platform/report/vasppreview.h"
#include "catalogue_fixture.h"
#include "platform/db/dberror.h"
#include "platform/format/numbers.h"
#include "settings/fwlbsz.h"
#include "settings/fwlbszs.h"
#include "settings/fwxmsz.h"
#include "settings/fwxmszreport.h"
#include "settings/fwxmszs.h"

namespace {

// Codes are entered out of order, so a sorted list can be told from entry order. 0011 is the only
// disabled item, which makes it the highest code while the default list hides it. O''Neil is SQL
// for a name with one quote in it.
const char* const kItems =
    "insert into [服务类别] ([类别名称]) values ('足疗'), ('推拿');"
    "insert into [服务项目] ([项目编号],[项目名称],[所属类别],[单价],[底价],[服务时间(分钟)],[禁用],[是否回访],"
    "[几天后回访],[是否护理],[几天护理一次],[备注],[启用积分],[积分]) values"
    " ('0010','足底按摩','足疗',88,60,60,0,0,0,0,0,'',0,0),"
    " ('0003','全身推拿','推拿',128,100,90,0,0,0,0,0,'',0,0),"
    " ('0007','O''Neil推拿','推拿',98,80,45,0,0,0,0,0,'',0,0),"
    " ('0011','停用项目','足疗',50,40,30,1,0,0,0,0,'',0,0);";

} // namespace

class TestServiceItems : public fixture::SettingsTest {
    Q_OBJECT

    db::DataSet* list() const { return qmsvkrDMForm->ADODS_fwxm; }
    // The codes the data set currently lets through, in list order; rows held back by the filter
    // are missing here though they are in the table.
    QStringList shownCodes() const { return fixture::column(list(), QStringLiteral("项目编号")); }
    // Bypasses the data set and its filter. A missing row and an empty field both come back as an
    // empty string, so deletion tests also compare the row count.
    QString item(const QString& code, const QString& column) {
        return db->scalar(QStringLiteral("select [%1] from [服务项目] where [项目编号]='%2'").arg(column, code));
    }
    // Moves the current row, which modify, delete and disable act on. A failed QVERIFY here leaves
    // only this helper: the test is marked as failed but runs on.
    void selectCode(const QString& code) { QVERIFY(list()->locate(QStringLiteral("项目编号"), code)); }

private slots:
    // All five forms are created because the tests go from the list to the item dialog, and from
    // there through the category button to the two lookup forms. prepare() then fills the category
    // box and opens the list.
    void init() {
        setUp(QString::fromUtf8(kItems));
        create(fwxmszForm);
        create(fwxmszsForm);
        create(fwxmszreportForm);
        create(fwlbszForm);
        create(fwlbszsForm);
        fwxmszForm->prepare();
    }
    void cleanup() { tearDown(); }

    void openingShowsEnabledItems() {
        QStringList categories;
        for (int i = 0; i < fwxmszForm->ComboBox1->count(); ++i)
            categories << fwxmszForm->ComboBox1->itemText(i);
        // Index 0 is the entry for all categories, so in this box 足疗 is 1 and 推拿 is 2; in the item
        // dialog, which lacks that entry, they are 0 and 1.
        QCOMPARE(categories, QStringList({"所有类别", "足疗", "推拿"}));
        QCOMPARE(fwxmszForm->ComboBox1->currentIndex(), 0);
        QCOMPARE(shownCodes(), QStringList({"0003", "0007", "0010"}));
        // Each entry is a column title and its width, in display order.
        QCOMPARE(fixture::shownColumns(fwxmszForm->DBGrid1),
                 QStringList({"项目编号:70", "项目名称:90", "所属类别:70", "单价:70", "服务时间(分钟):90", "禁用:40",
                              "几天后回访:70", "几天护理一次:90", "备注:200"}));
        QCOMPARE(fwxmszForm->DBGrid1->variant(), GridVariant::CheckBoxes);
        // Tab walks the dialog's fields in this order, the buttons last (Enter
        // passes the … beside the category by).
        QStringList order = fixture::tabOrder(fwxmszsForm->Edit1);
        // Cuts the chain after BitBtn2. If that button were missing, indexOf would give -1, the
        // cut would be empty and the comparison would fail.
        order = order.mid(0, order.indexOf(QStringLiteral("BitBtn2")) + 1);
        QCOMPARE(order, QStringList({"Edit1", "Edit2", "ComboBox1", "SpeedButton1", "Edit3", "CurrencyEdit1", "CurrencyEdit2", "Edit4",
                                     "CheckBox1", "Edit5", "CheckBox2", "Edit6", "RadioButton1", "RadioButton2",
                                     "CheckBox3", "BitBtn1", "BitBtn2"}));
    }

    // The query column chooses how the filter is applied: through the button, which takes the
    // typed name into account, or through refilter(), which leaves it out.
    void filterBar_data() {
        QTest::addColumn<int>("category");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("showDisabled");
        QTest::addColumn<bool>("query");
        QTest::addColumn<QStringList>("codes");
        QTest::newRow("category alone") << 2 << "" << false << false << QStringList{"0003", "0007"};
        QTest::newRow("name through 查询") << 0 << "推拿" << false << true << QStringList{"0003", "0007"};
        QTest::newRow("name ignored without 查询") << 0 << "推拿" << false << false
                                                   << QStringList{"0003", "0007", "0010"};
        // The quote must reach the filter as part of the text: O'N matches only O'Neil推拿.
        QTest::newRow("quote in the name") << 0 << "O'N" << false << true << QStringList{"0007"};
        QTest::newRow("disabled shown") << 1 << "" << true << false << QStringList{"0010", "0011"};
        QTest::newRow("all three") << 1 << "停用" << true << true << QStringList{"0011"};
        // A name of blanks counts as no name, so with no category and the disabled shown, all four
        // items appear.
        QTest::newRow("no condition") << 0 << "  " << true << true << QStringList{"0003", "0007", "0010", "0011"};
    }
    void filterBar() {
        QFETCH(int, category);
        QFETCH(QString, name);
        QFETCH(bool, showDisabled);
        QFETCH(bool, query);
        QFETCH(QStringList, codes);
        fwxmszForm->ComboBox1->setCurrentIndex(category);
        fwxmszForm->Edit1->setText(name);
        fwxmszForm->CheckBox1->setChecked(showDisabled);
        // Setting the box's index from code does not emit activated(), so the filter is applied
        // explicitly here.
        if (query)
            fwxmszForm->Button1->click();
        else
            fwxmszForm->refilter();
        QCOMPARE(shownCodes(), codes);
    }

    // The name condition lives until the next change of the list or the box.
    void listChangeDropsTheName() {
        fwxmszForm->Edit1->setText(QStringLiteral("足底"));
        fwxmszForm->Button1->click();
        QCOMPARE(shownCodes(), QStringList({"0010"}));
        fwxmszForm->ComboBox1->setCurrentIndex(1);
        // setCurrentIndex() does not emit activated(), which stands for a choice by the user, so
        // the test emits it itself.
        emit fwxmszForm->ComboBox1->activated(1);
        QCOMPARE(shownCodes(), QStringList({"0010"}));
        fwxmszForm->CheckBox1->click();
        // 0011 does not contain 足底, so its appearance shows that the name condition is gone
        // although the text is still in the edit.
        QCOMPARE(shownCodes(), QStringList({"0010", "0011"}));
        fwxmszForm->ComboBox1->setCurrentIndex(0);
        emit fwxmszForm->ComboBox1->activated(0);
        QCOMPARE(shownCodes(), QStringList({"0003", "0007", "0010", "0011"}));
    }

    // "添加" proposes the next code; "保存后继续添加" saves, proposes the one after
    // and keeps category, state and check boxes.
    void addAndContinue() {
        // Counts the finished saves. A failed check inside the script returns only from the
        // script, so the count of 2 afterwards also shows that it ran through both rounds.
        int round = 0;
        seam->dialogs["fwxmszsForm"] = fixture::script([&] {
            TfwxmszsForm* d = fwxmszsForm;
            QCOMPARE(d->windowTitle(), QStringLiteral("添加服务项目"));
            QVERIFY(d->tjbz);
            // One above the highest code in the table, 0011, though that item is disabled and not
            // in the shown list.
            QCOMPARE(d->Edit1->text(), QStringLiteral("0012"));
            QVERIFY(d->Edit1->isEnabled());
            QCOMPARE(d->ComboBox1->currentText(), QStringLiteral("足疗"));
            QVERIFY(d->CheckBox3->isVisible() && d->CheckBox3->isChecked());
            // Each days edit and its label are locked while their check box is clear.
            QVERIFY(!d->CheckBox1->isChecked() && !d->Edit5->isEnabled() && !d->Label9->isEnabled());
            QVERIFY(!d->CheckBox2->isChecked() && !d->Edit6->isEnabled() && !d->Label12->isEnabled());
            QVERIFY(d->RadioButton1->isChecked());
            QCOMPARE(d->Edit3->text(), QStringLiteral("0"));

            d->Edit2->setText(QStringLiteral("  头部按摩 "));
            // Index 1 is 推拿 here, changed from the proposed 足疗 so that the next round can show the
            // category being kept.
            d->ComboBox1->setCurrentIndex(1);
            d->Edit3->setText(QStringLiteral("40"));
            d->CurrencyEdit1->setValue(66.5);
            d->CurrencyEdit2->setValue(50);
            d->Edit4->setText(QStringLiteral(" 新项目 "));
            d->CheckBox1->setChecked(true);
            QVERIFY(d->Edit5->isEnabled() && d->Label9->isEnabled() && d->Label10->isEnabled());
            d->Edit5->setText(QStringLiteral("7"));
            // RadioButton2 is the disabled state, saved as 禁用 = 1.
            d->RadioButton2->setChecked(true);
            d->BitBtn1->click();
            ++round;
            QVERIFY(fixture::stillOpen(d));
            QCOMPARE(d->Edit1->text(), QStringLiteral("0013"));
            // What belongs to a single item is emptied for the next one: name, remark, minutes,
            // price and days.
            QVERIFY(d->Edit2->text().isEmpty() && d->Edit4->text().isEmpty());
            QCOMPARE(d->Edit3->text(), QStringLiteral("0"));
            QCOMPARE(d->Edit5->text(), QStringLiteral("0"));
            QCOMPARE(d->CurrencyEdit1->value(), 0.0);
            QCOMPARE(d->ComboBox1->currentText(), QStringLiteral("推拿"));
            QVERIFY(d->CheckBox1->isChecked() && d->Edit5->isEnabled());
            QVERIFY(d->RadioButton2->isChecked());
            // The list behind shows the new item at once (the filter stays).
            QCOMPARE(shownCodes(), QStringList({"0003", "0007", "0010"}));

            d->Edit2->setText(QStringLiteral("肩颈"));
            d->RadioButton1->setChecked(true);
            // With this box clear, the save closes the dialog instead of starting another round.
            d->CheckBox3->setChecked(false);
            d->BitBtn1->click();
            ++round;
            QCOMPARE(d->result(), int(QDialog::Accepted));
        });
        fwxmszForm->ToolButton1->click();
        QCOMPARE(round, 2);
        QVERIFY(seam->shown.isEmpty());
        // Read in the order of the table's columns, after the dialog has closed.
        const QStringList saved{item("0012", "项目名称"), item("0012", "所属类别"), item("0012", "单价"),
                                item("0012", "底价"), item("0012", "服务时间(分钟)"), item("0012", "禁用"),
                                item("0012", "是否回访"), item("0012", "几天后回访"), item("0012", "是否护理"),
                                item("0012", "几天护理一次"), item("0012", "备注"), item("0012", "启用积分"),
                                item("0012", "积分")};
        // The blanks around name and remark are cut. The unticked care pair is saved as 0 and 0,
        // and a new item gets 0 for both points columns.
        QCOMPARE(saved, QStringList({"头部按摩", "推拿", "66.5", "50", "40", "1", "1", "7", "0", "0", "新项目", "0", "0"}));
        QCOMPARE(item("0013", "禁用"), QStringLiteral("0"));
        // 0013 was saved enabled and appears; 0012 is in the table but stays hidden.
        QCOMPARE(shownCodes(), QStringList({"0003", "0007", "0010", "0013"}));
        QCOMPARE(fixture::shownColumns(fwxmszForm->DBGrid1).size(), 9);
    }

    void refusals_data() {
        QTest::addColumn<bool>("adding");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("focus");
        QTest::newRow("blank code") << true << "   " << "" << "项目编号不能为空！" << "Edit1";
        QTest::newRow("blank name") << true << "0099" << "  " << "项目名称不能为空！" << "Edit2";
        // The blanks are cut before the comparison, so this is the existing code 0003.
        QTest::newRow("existing code") << true << " 0003 " << "又一个" << "重复的项目编号！" << "Edit1";
        // Collides with the A1 row that refusals() inserts: codes that differ only in case count
        // as the same.
        QTest::newRow("existing code, other case") << true << "a1" << "又一个" << "重复的项目编号！" << "Edit1";
        // The code is the item's own, so a duplicate check would refuse each modification. An
        // empty message means that the save is expected to succeed.
        QTest::newRow("modifying never checks") << false << "0003" << "改名" << "" << "";
    }
    void refusals() {
        QFETCH(bool, adding);
        QFETCH(QString, code);
        QFETCH(QString, name);
        QFETCH(QString, message);
        QFETCH(QString, focus);
        db->exec(QStringLiteral("insert into [服务项目] ([项目编号],[项目名称]) values ('A1','字母')"));
        // Counted after the extra row above, so the last check compares like with like: neither a
        // refused add nor a modification changes the number of items.
        const int before = db->count(QStringLiteral("服务项目"));
        TfwxmszsForm* d = fwxmszsForm;
        seam->dialogs["fwxmszsForm"] = fixture::script([&] {
            d->Edit1->setText(code);
            d->Edit2->setText(name);
            d->BitBtn1->click();
            if (message.isEmpty()) {
                QCOMPARE(d->result(), int(QDialog::Accepted));
                return;
            }
            QVERIFY(fixture::stillOpen(d));
            QCOMPARE(seam->texts(), QStringList{message});
            QCOMPARE(seam->shown.first().icon, ui::Icon::Error);
            // The application has no focus widget while no window is active, as can happen in a
            // test run; the dialog's own focus widget is used then.
            QCOMPARE(QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : d->focusWidget()->objectName(),
                     focus);
        });
        if (adding) {
            fwxmszForm->ToolButton1->click();
        } else {
            selectCode(QStringLiteral("0003"));
            fwxmszForm->ToolButton2->click();
            QCOMPARE(item("0003", "项目名称"), name);
        }
        QCOMPARE(db->count(QStringLiteral("服务项目")), before);
    }

    // The dialog reads the row back; an untouched category that left the list
    // is saved empty; [启用积分] and [积分] are the per-item points' own.
    void modifyReadsTheRowAndKeepsPoints() {
        // 旧类别 is not among the seeded categories, so the dialog has no entry to select for it.
        db->exec(QStringLiteral("update [服务项目] set [所属类别]='旧类别',[是否回访]=1,[几天后回访]=3,[是否护理]=1,"
                                "[几天护理一次]=14,[启用积分]=1,[积分]=5,[备注]='老' where [项目编号]='0010'"));
        // The update went past the data set, so the list is closed and opened again to load the
        // new values before the row is selected.
        list()->close();
        fwxmszForm->reopenList();
        selectCode(QStringLiteral("0010"));
        seam->dialogs["fwxmszsForm"] = fixture::script([&] {
            TfwxmszsForm* d = fwxmszsForm;
            QCOMPARE(d->windowTitle(), QStringLiteral("修改服务项目"));
            QVERIFY(!d->tjbz);
            QCOMPARE(d->Edit1->text(), QStringLiteral("0010"));
            QVERIFY(!d->Edit1->isEnabled());
            // -1 with two entries: the unknown category is neither selected nor added to the box.
            QCOMPARE(d->ComboBox1->currentIndex(), -1);
            QCOMPARE(d->ComboBox1->count(), 2);
            QCOMPARE(d->Edit2->text(), QStringLiteral("足底按摩"));
            QCOMPARE(d->Edit3->text(), QStringLiteral("60"));
            QCOMPARE(d->CurrencyEdit1->value(), 88.0);
            QCOMPARE(d->CurrencyEdit2->value(), 60.0);
            QVERIFY(d->CheckBox1->isChecked() && d->Edit5->isEnabled() && d->Label10->isEnabled());
            QCOMPARE(d->Edit5->text(), QStringLiteral("3"));
            QVERIFY(d->CheckBox2->isChecked() && d->Edit6->isEnabled());
            QCOMPARE(d->Edit6->text(), QStringLiteral("14"));
            QVERIFY(d->RadioButton1->isChecked());
            // Continuing with another item makes sense only while adding, so the box is hidden
            // here.
            QVERIFY(!d->CheckBox3->isVisible());
            // Unticking empties and locks the days edit.
            d->CheckBox1->setChecked(false);
            QCOMPARE(d->Edit5->text(), QStringLiteral("0"));
            QVERIFY(!d->Edit5->isEnabled() && !d->Label9->isEnabled());
            d->RadioButton2->setChecked(true);
            d->BitBtn1->click();
            QCOMPARE(d->result(), int(QDialog::Accepted));
        });
        fwxmszForm->ToolButton2->click();
        QCOMPARE(item("0010", "所属类别"), QString());
        QCOMPARE(item("0010", "是否回访"), QStringLiteral("0"));
        QCOMPARE(item("0010", "几天后回访"), QStringLiteral("0"));
        // The care days were left alone and keep 14, while the follow-up days went to 0 when their
        // box was cleared.
        QCOMPARE(item("0010", "几天护理一次"), QStringLiteral("14"));
        QCOMPARE(item("0010", "禁用"), QStringLiteral("1"));
        QCOMPARE(item("0010", "启用积分"), QStringLiteral("1"));
        QCOMPARE(item("0010", "积分"), QStringLiteral("5"));
        // Now disabled, it leaves the list under the default filter.
        QCOMPARE(shownCodes(), QStringList({"0003", "0007"}));
    }

    // A count that is not a whole number (pasted past the key filter) stops
    // the save before anything is written; the list stays open.
    void countThatIsNotANumberWritesNothing() {
        // Set inside the script and checked outside it, so the test also fails if the script never
        // reaches the save.
        bool threw = false;
        seam->dialogs["fwxmszsForm"] = fixture::script([&] {
            fwxmszsForm->Edit2->setText(QStringLiteral("新"));
            // The second character is the letter O and not a zero, so the text does not convert to
            // a number.
            fwxmszsForm->Edit3->setText(QStringLiteral("4O"));
            // save() is called directly and the exception is caught inside the script, so it does
            // not have to travel through a button's signal.
            try {
                fwxmszsForm->save();
            } catch (const ConversionError&) {
                threw = true;
            }
            QVERIFY(fixture::stillOpen(fwxmszsForm));
        });
        fwxmszForm->ToolButton1->click();
        QVERIFY(threw);
        // Still the four seeded items: the conversion failed before an insert reached the table.
        QCOMPARE(db->count(QStringLiteral("服务项目")), 4);
        QCOMPARE(shownCodes().size(), 3);
    }

    // The category button: the lookup list in mode 1, whose "确定" refills the
    // category list with the added name selected.
    void categoryButtonRefillsTheList() {
        // Three scripts nest: the item dialog opens the lookup list, which opens the add dialog.
        // They are registered innermost first, but any order works as long as all are in place
        // before the click at the end.
        seam->dialogs["fwlbszsForm"] = fixture::script([&] {
            fwlbszsForm->Edit1->setText(QStringLiteral("艾灸"));
            fwlbszsForm->BitBtn1->click();
        });
        seam->dialogs["fwlbszForm"] = fixture::script([&] {
            QCOMPARE(fwlbszForm->windowTitle(), QStringLiteral("服务项目类别"));
            fwlbszForm->BitBtn1->click();
            fwlbszForm->BitBtn3->click();
        });
        seam->dialogs["fwxmszsForm"] = fixture::script([&] {
            // Returns only after both lookup dialogs have finished, so the refilled box can be
            // checked on the next line: two seeded names and the added one.
            fwxmszsForm->SpeedButton1->click();
            QCOMPARE(fwxmszsForm->ComboBox1->count(), 3);
            QCOMPARE(fwxmszsForm->ComboBox1->currentText(), QStringLiteral("艾灸"));
        });
        fwxmszForm->ToolButton1->click();
        QCOMPARE(db->count(QStringLiteral("服务类别")), 3);
    }

    void deleteAsksAndTouchesNothingElse() {
        // A package line that refers to the item by its code; it must outlive the item.
        db->exec(QStringLiteral("insert into [套餐明细] ([套餐编号],[项目编号],[服务次数]) values ('T01','0003',10)"));
        selectCode(QStringLiteral("0003"));
        // The menu action gets the refusal and the tool button the consent, so both ways to delete
        // are shown to ask first.
        seam->answers = {false, true};
        fwxmszForm->N3->trigger();
        QCOMPARE(db->count(QStringLiteral("服务项目")), 4);
        fwxmszForm->ToolButton3->click();
        QCOMPARE(seam->texts(), QStringList({"是否要删除该服务项目？", "是否要删除该服务项目？"}));
        QCOMPARE(seam->shown.first().icon, ui::Icon::Question);
        QCOMPARE(item("0003", "项目名称"), QString());
        QCOMPARE(db->count(QStringLiteral("套餐明细")), 1);
        QCOMPARE(shownCodes(), QStringList({"0007", "0010"}));
    }

    void disableFlipsTheFlag() {
        selectCode(QStringLiteral("0007"));
        fwxmszForm->N5->trigger();
        QCOMPARE(item("0007", "禁用"), QStringLiteral("1"));
        QCOMPARE(shownCodes(), QStringList({"0003", "0010"}));
        // Disabling took 0007 out of the list, so the disabled items are shown before it is
        // selected again.
        fwxmszForm->CheckBox1->click();
        selectCode(QStringLiteral("0007"));
        // The same command switches back: 禁用 goes from 0 to 1 and, on the second use, to 0 again.
        fwxmszForm->N5->trigger();
        QCOMPARE(item("0007", "禁用"), QStringLiteral("0"));
    }

    void emptyListCommandsDoNothing() {
        db->exec(QStringLiteral("delete from [服务项目]"));
        // Loads the list again after the direct delete, so that the commands meet an empty data
        // set.
        fwxmszForm->prepare();
        bool opened = false;
        seam->dialogs["fwxmszsForm"] = fixture::script([&] { opened = true; });
        fwxmszForm->ToolButton2->click();
        fwxmszForm->ToolButton3->click();
        fwxmszForm->N5->trigger();
        // An invalid index is what a double click with no row under it amounts to; it must not
        // open the dialog.
        emit fwxmszForm->DBGrid1->doubleClicked(QModelIndex());
        QVERIFY(!opened);
        QVERIFY(seam->shown.isEmpty());
    }

    // Printing under a filter prints the filtered rows and their count.
    void printShowsTheFilteredRows() {
        // Index 2 is 推拿, which leaves 0003 and 0007, hence the count of 2 in the report.
        fwxmszForm->ComboBox1->setCurrentIndex(2);
        fwxmszForm->refilter();
        fwxmszForm->printButton->click();
        // The print button hands back no pointer, so the preview is looked up among the top-level
        // windows.
        TVaspPreview* preview = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* p = qobject_cast<TVaspPreview*>(w))
                preview = p;
        QVERIFY(preview);
        QCOMPARE(preview->report().titleText(), QStringLiteral("服务项目列表"));
        QCOMPARE(preview->report().label(QStringLiteral("QRLabel10"))->text(), QStringLiteral("记录数：2"));
        const report::ReportData rows = preview->report().currentData();
        QCOMPARE(rows.rowCount(), 2);
        QCOMPARE(rows.displayText(0, rows.columnIndex(QStringLiteral("项目编号"))), QStringLiteral("0003"));
        // Deleted by hand so that the preview does not stay among the top-level windows for later
        // tests.
        delete preview;
    }

    void exitClearsFilterAndCloses() {
        fwxmszForm->show();
        fwxmszForm->exitButton->click();
        QVERIFY(!list()->isOpen());
        // The data set belongs to the shared data module and outlives the form, so a filter left
        // on it would still apply at its next use.
        QVERIFY(list()->filter().isEmpty() && !list()->filtered());
    }

    void openerChecksTheRight() {
        bool shown = false;
        expectDenied(QStringLiteral("fwxmszForm"), QStringLiteral("fwxmsz"), QStringLiteral("对不起，您无权进行服务项目操作！"),
                     shown);
        db->exec(QStringLiteral("insert into [工作人员操作权限] ([操作人员],[系统功能名称],[操作权限]) values ('小王','服务项目',1)"));
        // Leaves the list closed and unfiltered, so the state checked in the script below comes
        // from the opener and not from init().
        fwxmszForm->exitButton->click();
        seam->dialogs["fwxmszForm"] = fixture::script([&] {
            shown = true;
            // The opener applies the default filter by itself: disabled items out, three of the
            // four rows left.
            QCOMPARE(list()->filter(), QStringLiteral("[禁用]=0"));
            QCOMPARE(shownCodes().size(), 3);
        });
        fixture::runCommand(QStringLiteral("fwxmsz"));
        // Without this check a second refusal would pass unnoticed, since the script with the
        // comparisons would never run.
        QVERIFY(shown);
    }
};

QTEST_MAIN(TestServiceItems)
#include "tst_fwxmsz.moc"
