/*
 * Drives the staff list window and its edit dialog against a small seeded database and checks both
 * the grid and the table afterwards. A test stores a script in seam->dialogs under the dialog's
 * name and then clicks the button or menu entry that opens it. The script plays the user while
 * that click is still running, so results can be checked on the next line. shownCodes() reads the
 * shared data set with its filter in force, while employee() asks the table itself and so also
 * finds rows the filter hides. init() rebuilds data and forms before each test, so no test depends
 * on another.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

#include "catalogue_fixture.h"
#include "settings/fwlbsz.h"
#include "settings/fwlbszs.h"
#include "settings/yggl.h"
#include "settings/ygxx.h"

namespace {

// The rows are chosen for the filters: 02 stands before 01, so a sorted list differs from insert
// order; 张三 is also the start of 张三丰, so one name query can hit two people; 03 is the one disabled
// employee. 技师 is at index 0 of the type box and 顾问 at index 1.
const char* const kStaff =
    "insert into [员工类型] ([类型名称]) values ('技师'), ('顾问');"
    "insert into [员工信息] ([员工编号],[员工姓名],[员工类型],[员工电话],[禁用],[备注]) values"
    " ('02','李四','技师','139',0,''),"
    " ('01','张三','顾问','138',0,''),"
    " ('03','张三丰','技师','137',1,'离职');";

} // namespace

class TestStaff : public fixture::SettingsTest {
    Q_OBJECT

    db::DataSet* list() const { return qmsvkrDMForm->ADODS_ygxx; }
    QStringList shownCodes() const { return fixture::column(list(), QStringLiteral("员工编号")); }
    // Yields an empty string when no row has the code, which disableAndDelete() uses as proof that
    // the row is gone.
    QString employee(const QString& code, const QString& column) {
        return db->scalar(QStringLiteral("select [%1] from [员工信息] where [员工编号]='%2'").arg(column, code));
    }
    // Fills and saves the dialog; true when it closed.
    std::function<int(QDialog*)> fillAndSave(const QString& code, const QString& name, bool* closed) {
        // Code, name and the pointer are captured by copy because the script runs after
        // fillAndSave() has returned. The variable behind closed belongs to the test and must
        // outlive the dialog. Phone and remark carry spaces on both sides so that a save shows
        // whether they are trimmed.
        return fixture::script([=, this] {
            ygxxForm->Edit1->setText(code);
            ygxxForm->Edit2->setText(name);
            ygxxForm->Edit3->setText(QStringLiteral(" 13800000000 "));
            ygxxForm->Edit4->setText(QStringLiteral(" 新来的 "));
            // The click saves synchronously, so result() can be read right after it: Accepted
            // means the row was saved, while a refusal leaves the result unaccepted.
            ygxxForm->BitBtn1->click();
            *closed = ygxxForm->result() == QDialog::Accepted;
        });
    }

private slots:
    // The data goes in first, then the forms are created, and prepare() runs last on both.
    // openingShowsEnabledStaff() checks exactly the state left here.
    void init() {
        setUp(QString::fromUtf8(kStaff));
        create(ygglForm);
        create(ygxxForm);
        ygglForm->prepare();
    }
    void cleanup() { tearDown(); }

    void openingShowsEnabledStaff() {
        // 03 is missing because its [禁用] is 1, and the codes come sorted although 02 was inserted
        // first.
        QCOMPARE(shownCodes(), QStringList({"01", "02"}));
        // Each entry is a column title and its width, in grid order.
        QCOMPARE(fixture::shownColumns(ygglForm->DBGrid1),
                 QStringList({"员工编号:80", "员工姓名:80", "员工类型:80", "员工电话:120", "禁用:50", "备注:250"}));
        QCOMPARE(ygglForm->ToolButton1->text(), QStringLiteral("增加"));
        QCOMPARE(ygglForm->N1->text(), QStringLiteral("添加员工"));
    }

    void addSavesTrimmedTexts() {
        bool closed = false;
        seam->dialogs["ygxxForm"] = fixture::script([&] {
            QCOMPARE(ygxxForm->windowTitle(), QStringLiteral("添加员工"));
            // tjbz tells the dialog's two modes apart: true when adding, false when modifying. The
            // code can be typed only when adding.
            QVERIFY(ygxxForm->tjbz && ygxxForm->Edit1->isEnabled());
            QCOMPARE(ygxxForm->ComboBox1->count(), 2);
            QCOMPARE(ygxxForm->ComboBox1->currentText(), QStringLiteral("技师"));
            // Picks the type that is not preselected, so finding 顾问 in the table proves that the
            // choice was saved and not the default.
            ygxxForm->ComboBox1->setCurrentIndex(1);
            // A name may repeat.
            fillAndSave(QStringLiteral(" 04 "), QStringLiteral(" 张三 "), &closed)(ygxxForm);
        });
        ygglForm->ToolButton1->click();
        QVERIFY(closed);
        // The row is looked up by "04" although " 04 " was typed, so the lookup itself depends on
        // the code being trimmed. The dialog script sets no disabled flag; a new employee starts
        // with 0.
        QCOMPARE(QStringList({employee("04", "员工姓名"), employee("04", "员工类型"), employee("04", "员工电话"),
                              employee("04", "禁用"), employee("04", "备注")}),
                 QStringList({"张三", "顾问", "13800000000", "0", "新来的"}));
        QCOMPARE(shownCodes(), QStringList({"01", "02", "04"}));
        QCOMPARE(fixture::shownColumns(ygglForm->DBGrid1).size(), 6);
    }

    void refusals_data() {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("message");
        QTest::newRow("blank code") << " " << "王五" << "员工编号不能为空！";
        QTest::newRow("blank name") << "09" << "   " << "员工姓名不能为空！";
        // Both fields are wrong here, yet one message is expected: the code is checked first and
        // the check stops there.
        QTest::newRow("blank both: code first") << "" << "" << "员工编号不能为空！";
        // 03 is disabled and not in the visible list, so the duplicate check has to cover more
        // than the rows shown.
        QTest::newRow("existing code, disabled one too") << "03" << "王五" << "重复的员工编号！";
    }
    void refusals() {
        QFETCH(QString, code);
        QFETCH(QString, name);
        QFETCH(QString, message);
        // Starts as true so that the test fails if the script never runs; only a save that was
        // refused turns it to false.
        bool closed = true;
        seam->dialogs["ygxxForm"] = fillAndSave(code, name, &closed);
        ygglForm->ToolButton1->click();
        QVERIFY(!closed);
        // Comparing the whole list also proves that no second message followed the first.
        QCOMPARE(seam->texts(), QStringList{message});
        QCOMPARE(seam->shown.first().icon, ui::Icon::Error);
        QCOMPARE(db->count(QStringLiteral("员工信息")), 3);
    }

    // No staff types: the list is empty and the employee's type is saved empty.
    void noStaffTypesSavesAnEmptyType() {
        // The types go after init() has prepared the window, so the empty box shows that the
        // dialog reads them when it opens.
        db->exec(QStringLiteral("delete from [员工类型]"));
        bool closed = false;
        seam->dialogs["ygxxForm"] = fixture::script([&] {
            QCOMPARE(ygxxForm->ComboBox1->count(), 0);
            fillAndSave(QStringLiteral("05"), QStringLiteral("赵六"), &closed)(ygxxForm);
        });
        ygglForm->ToolButton1->click();
        QVERIFY(closed);
        QCOMPARE(employee("05", "员工类型"), QString());
    }

    // Modifying reads the row, never checks the code and leaves [禁用] alone.
    void modifyKeepsCodeAndDisabledFlag() {
        // Brings the disabled 03 into the list; under the opening filter locate() would not find
        // it.
        ygglForm->CheckBox1->click();
        QVERIFY(list()->locate(QStringLiteral("员工编号"), QStringLiteral("03")));
        bool closed = false;
        seam->dialogs["ygxxForm"] = fixture::script([&] {
            QCOMPARE(ygxxForm->windowTitle(), QStringLiteral("修改员工"));
            QVERIFY(!ygxxForm->tjbz);
            QCOMPARE(ygxxForm->Edit1->text(), QStringLiteral("03"));
            QVERIFY(!ygxxForm->Edit1->isEnabled());
            QCOMPARE(ygxxForm->Edit2->text(), QStringLiteral("张三丰"));
            QCOMPARE(ygxxForm->ComboBox1->currentText(), QStringLiteral("技师"));
            QCOMPARE(ygxxForm->Edit3->text(), QStringLiteral("137"));
            QCOMPARE(ygxxForm->Edit4->text(), QStringLiteral("离职"));
            ygxxForm->ComboBox1->setCurrentIndex(1);
            // The script writes "03" into the disabled code field again, which changes nothing.
            // When adding, this code would be refused as a duplicate.
            fillAndSave(QStringLiteral("03"), QStringLiteral("张真人"), &closed)(ygxxForm);
        });
        // The index is invalid on purpose: the row to edit comes from the data set's current
        // record, placed by locate() above, not from the signal.
        emit ygglForm->DBGrid1->doubleClicked(QModelIndex());
        QVERIFY(closed);
        QVERIFY(seam->shown.isEmpty());
        QCOMPARE(employee("03", "员工姓名"), QStringLiteral("张真人"));
        QCOMPARE(employee("03", "员工类型"), QStringLiteral("顾问"));
        QCOMPARE(employee("03", "禁用"), QStringLiteral("1"));
        // The window's filter (none: disabled shown) stays in force.
        QCOMPARE(shownCodes(), QStringList({"01", "02", "03"}));
    }

    // A type that is no longer in the list opens with no type selected.
    void modifyOfAnUnknownTypeSelectsNothing() {
        db->exec(QStringLiteral("update [员工信息] set [员工类型]='前台' where [员工编号]='01'"));
        // The update went past the data set, so it is closed and reopened to read the changed type
        // before the dialog takes it from there.
        list()->close();
        ygglForm->reopenList();
        QVERIFY(list()->locate(QStringLiteral("员工编号"), QStringLiteral("01")));
        // This script only looks and saves nothing, so the unknown type stays in the table.
        seam->dialogs["ygxxForm"] = fixture::script([&] { QCOMPARE(ygxxForm->ComboBox1->currentIndex(), -1); });
        ygglForm->N2->trigger();
    }

    void filter_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("showDisabled");
        QTest::addColumn<QStringList>("codes");
        // 张三 matches both 张三 and 张三丰; the flag then removes the disabled 03. The next row ticks
        // the box and gets both.
        QTest::newRow("name, enabled only") << "张三" << false << QStringList{"01"};
        QTest::newRow("name, disabled too") << "张三" << true << QStringList{"01", "03"};
        QTest::newRow("blank name") << "  " << false << QStringList{"01", "02"};
        // A lone quote has to be taken as text and not end the filter's string. Disabled staff are
        // included, so the empty result is due to the name alone.
        QTest::newRow("quote") << "'" << true << QStringList{};
    }
    void filter() {
        QFETCH(QString, name);
        QFETCH(bool, showDisabled);
        QFETCH(QStringList, codes);
        ygglForm->Edit1->setText(name);
        ygglForm->CheckBox1->setChecked(showDisabled);
        // Comes last because the query reads the name and the tick together, while clicking the
        // box by itself drops the name.
        ygglForm->Button1->click();
        QCOMPARE(shownCodes(), codes);
    }

    // "显示禁用员工" after a name query: ticked shows everyone, unticked the
    // enabled ones, the name condition gone either way.
    void showDisabledDropsTheName() {
        ygglForm->Edit1->setText(QStringLiteral("李"));
        ygglForm->Button1->click();
        QCOMPARE(shownCodes(), QStringList({"02"}));
        ygglForm->CheckBox1->click();
        QCOMPARE(shownCodes(), QStringList({"01", "02", "03"}));
        ygglForm->CheckBox1->click();
        QCOMPARE(shownCodes(), QStringList({"01", "02"}));
    }

    void disableAndDelete() {
        QVERIFY(list()->locate(QStringLiteral("员工编号"), QStringLiteral("02")));
        ygglForm->N5->trigger();
        QCOMPARE(employee("02", "禁用"), QStringLiteral("1"));
        // Once 02 is disabled the filter hides it, which leaves 01 as the only and current row;
        // the delete below acts on that one.
        QCOMPARE(shownCodes(), QStringList({"01"}));
        // Queues the "yes" for the question that the delete asks.
        seam->answers = {true};
        ygglForm->N3->trigger();
        QCOMPARE(seam->texts(), QStringList({"是否要删除该员工？"}));
        QCOMPARE(employee("01", "员工姓名"), QString());
        // 02 and 03 are still in the table, both disabled, so the list is empty while the table is
        // not.
        QCOMPARE(db->count(QStringLiteral("员工信息")), 2);
        // The list is empty now: the commands on a row do nothing.
        seam->clear();
        bool opened = false;
        // Would set opened if a command brought up the edit dialog without a row to edit.
        seam->dialogs["ygxxForm"] = fixture::script([&] { opened = true; });
        ygglForm->ToolButton2->click();
        ygglForm->ToolButton3->click();
        ygglForm->N5->trigger();
        QVERIFY(!opened && seam->shown.isEmpty());
        QCOMPARE(db->count(QStringLiteral("员工信息")), 2);
    }

    void staffTypeButtonOpensTheTypes() {
        fixture::Global<TfwlbszForm> lookup(fwlbszForm);
        fixture::Global<TfwlbszsForm> lookupAdd(fwlbszsForm);
        // The two scripts nest: the employee dialog's script clicks SpeedButton1, which opens the
        // type window and runs this one. Both must be registered before ToolButton1 is clicked.
        seam->dialogs["fwlbszForm"] = fixture::script([&] {
            QCOMPARE(fwlbszForm->windowTitle(), QStringLiteral("员工类型"));
            QCOMPARE(fwlbszForm->jbxxlx, 4);
            fwlbszForm->BitBtn3->click();
        });
        seam->dialogs["ygxxForm"] = fixture::script([&] {
            // Emptied first, so the two entries found afterwards can only come from a refill once
            // the type window has closed.
            ygxxForm->ComboBox1->clear();
            ygxxForm->SpeedButton1->click();
            QCOMPARE(ygxxForm->ComboBox1->count(), 2);
            QCOMPARE(ygxxForm->ComboBox1->currentText(), QStringLiteral("技师"));
        });
        ygglForm->ToolButton1->click();
    }

    void openerChecksTheRight() {
        bool shown = false;
        // The refusal is tried before the login below, which gives the operator the right to open
        // the window.
        expectDenied(QStringLiteral("ygglForm"), QStringLiteral("yggl"), QStringLiteral("对不起，您无权进行员工管理操作！"), shown);
        fixture::loginAs(kSuperOperator);
        seam->dialogs["ygglForm"] = fixture::script([&] {
            shown = true;
            QCOMPARE(shownCodes(), QStringList({"01", "02"}));
            QVERIFY(!ygglForm->CheckBox1->isChecked() && ygglForm->Edit1->text().isEmpty());
            ygglForm->exitButton->click();
        });
        fixture::runCommand(QStringLiteral("yggl"));
        QVERIFY(shown);
        // The data set is shared and outlives the window, so closing must leave it closed and
        // without a filter for whoever uses it next.
        QVERIFY(!list()->isOpen() && list()->filter().isEmpty());
    }
};

QTEST_MAIN(TestStaff)
#include "tst_yggl.moc"
