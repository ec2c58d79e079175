/*
 * Drives the seat list window and its add and modify dialog the way an operator would, then checks
 * the database, the shown list and the messages. init() gives each test a new database with the
 * one seat A and both windows; cleanup() frees them. A dialog blocks the click that opens it, so
 * its steps are stored in the seam as a script beforehand and run inside that click.
 */
#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

#include "catalogue_fixture.h"
#include "platform/db/dberror.h"
#include "settings/cwsz.h"
#include "settings/cwxx.h"

class TestBeds : public fixture::SettingsTest {
    Q_OBJECT

    db::DataSet* list() const { return qmsvkrDMForm->ADODS_cwxx; }
    QStringList shownBeds() const { return fixture::column(list(), QStringLiteral("座号")); }
    // Fills both fields and presses the dialog's button, so the input takes the same path as an
    // operator's. Whether the dialog then closes depends on its mode, its check box and the checks
    // on the number.
    void enter(const QString& number, const QString& remark) {
        cwxxForm->Edit1->setText(number);
        cwxxForm->Edit2->setText(remark);
        cwxxForm->BitBtn1->click();
    }

private slots:
    // The order matters: setUp() makes the data module that the windows work on, and the windows
    // must exist before prepare() is called on the list.
    void init() {
        setUp(QStringLiteral("insert into [床位信息] ([座号],[备注]) values ('A','靠窗');"));
        create(cwszForm);
        create(cwxxForm);
        cwszForm->prepare();
    }
    // Qt Test calls this after a failed test too, so windows and database do not leak into the
    // next one.
    void cleanup() { tearDown(); }

    // Several beds in a row with "保存后继续添加"; the list shows each at once
    // in text order; an existing number is refused, a blank one too.
    void addSeveralInARow() {
        QCOMPARE(fixture::shownColumns(cwszForm->DBGrid1), QStringList({"座号:144", "备注:400"}));
        seam->dialogs["cwxxForm"] = fixture::script([&] {
            QCOMPARE(cwxxForm->windowTitle(), QStringLiteral("添加座位"));
            QVERIFY(cwxxForm->tjbz && cwxxForm->Edit1->isEnabled());
            QVERIFY(cwxxForm->CheckBox1->isVisible() && cwxxForm->CheckBox1->isChecked());
            QCOMPARE(cwxxForm->GroupBox1->title(), QStringLiteral("座号信息"));
            // Number and remark are stored without the surrounding blanks, which the later query
            // for '2' and 里间 relies on.
            enter(QStringLiteral(" 2 "), QStringLiteral(" 里间 "));
            QVERIFY(fixture::stillOpen(cwxxForm));
            QVERIFY(cwxxForm->Edit1->text().isEmpty() && cwxxForm->Edit2->text().isEmpty());
            enter(QStringLiteral("10"), QString());
            // Numbers sort as text, so 10 comes before 2, and digits come before letters.
            QCOMPARE(shownBeds(), QStringList({"10", "2", "A"}));
            QCOMPARE(fixture::shownColumns(cwszForm->DBGrid1).size(), 2);
            // The duplicate check ignores case: a is refused because A exists.
            enter(QStringLiteral("a"), QStringLiteral("重号"));
            enter(QStringLiteral("  "), QString());
            QCOMPARE(seam->texts(), QStringList({"重复的座号！", "座号不能为空！"}));
            QCOMPARE(seam->shown.first().icon, ui::Icon::Error);
            QVERIFY(fixture::stillOpen(cwxxForm));
            // With the box unticked the next successful save closes the dialog with Accepted,
            // which ends the script's run.
            cwxxForm->CheckBox1->setChecked(false);
            enter(QStringLiteral("3"), QString());
            QCOMPARE(cwxxForm->result(), int(QDialog::Accepted));
        });
        cwszForm->ToolButton1->click();
        // A, 2, 10 and 3 make four rows; the two refused entries wrote nothing.
        QCOMPARE(db->count(QStringLiteral("床位信息")), 4);
        QCOMPARE(db->scalar(QStringLiteral("select [备注] from [床位信息] where [座号]='2'")), QStringLiteral("里间"));
        QCOMPARE(shownBeds(), QStringList({"10", "2", "3", "A"}));
        // The check box keeps the operator's choice for the next time.
        QVERIFY(!cwxxForm->CheckBox1->isChecked());
    }

    void modifyWritesTheRemarkOnly() {
        seam->dialogs["cwxxForm"] = fixture::script([&] {
            QCOMPARE(cwxxForm->windowTitle(), QStringLiteral("修改座位"));
            // tjbz is true when adding and false when modifying; the number is locked here because
            // it identifies the row.
            QVERIFY(!cwxxForm->tjbz && !cwxxForm->Edit1->isEnabled());
            QVERIFY(!cwxxForm->CheckBox1->isVisible());
            QCOMPARE(cwxxForm->Edit1->text(), QStringLiteral("A"));
            QCOMPARE(cwxxForm->Edit2->text(), QStringLiteral("靠窗"));
            // Modifying never runs the duplicate check, and closes even with the box ticked.
            enter(QStringLiteral("A"), QStringLiteral("按摩床"));
            QCOMPARE(cwxxForm->result(), int(QDialog::Accepted));
        });
        cwszForm->N2->trigger();
        // No message means that the seat's own number A was not taken for a duplicate.
        QVERIFY(seam->shown.isEmpty());
        QCOMPARE(db->scalar(QStringLiteral("select [备注] from [床位信息] where [座号]='A'")), QStringLiteral("按摩床"));
        QCOMPARE(db->count(QStringLiteral("床位信息")), 1);
    }

    // A statement that fails shows its message (it climbs) and leaves the
    // dialog open over a list that is still there.
    void failedWriteKeepsTheListOpen() {
        // The trigger makes the database itself refuse the insert, so the failure comes after the
        // dialog's own checks have passed.
        db->exec(QStringLiteral("create trigger [no_beds] before insert on [床位信息] begin select raise(abort, 'refused'); end;"));
        cwxxForm->tjbz = true;
        cwxxForm->show();
        // The dialog is shown without a scripted run, so the result -1 that stillOpen() looks for
        // has to be set by hand.
        cwxxForm->setResult(-1);
        cwxxForm->Edit1->setText(QStringLiteral("B"));
        // save() is called directly and not through the button, so the exception reaches the macro
        // that expects it.
        QVERIFY_THROWS_EXCEPTION(db::Error, cwxxForm->save());
        QVERIFY(fixture::stillOpen(cwxxForm));
        QCOMPARE(cwxxForm->Edit1->text(), QStringLiteral("B"));
        QVERIFY(list()->isOpen());
        QCOMPARE(shownBeds(), QStringList({"A"}));
        QCOMPARE(fixture::shownColumns(cwszForm->DBGrid1).size(), 2);
    }

    void deleteAsksThenEmptyListDoesNothing() {
        db->exec(QStringLiteral("insert into [预约信息] ([预约床位]) values ('A')"));
        // The answers are used in order: the first question gets no and the seat stays, the second
        // gets yes and it goes.
        seam->answers = {false, true};
        cwszForm->ToolButton3->click();
        QCOMPARE(db->count(QStringLiteral("床位信息")), 1);
        cwszForm->N3->trigger();
        QCOMPARE(seam->texts(), QStringList({"是否要删除该座位？", "是否要删除该座位？"}));
        QCOMPARE(db->count(QStringLiteral("床位信息")), 0);
        // Deleting a seat leaves the booking that names it in place; neither a refusal nor a
        // cascade follows.
        QCOMPARE(db->count(QStringLiteral("预约信息")), 1);
        // Forgets the two questions already asked, so the check below sees just what the clicks on
        // the empty list produce.
        seam->clear();
        bool opened = false;
        seam->dialogs["cwxxForm"] = fixture::script([&] { opened = true; });
        cwszForm->ToolButton2->click();
        cwszForm->ToolButton3->click();
        QVERIFY(!opened && seam->shown.isEmpty());
        QVERIFY(!cwszForm->N5);
    }

    void openerChecksTheRight() {
        bool shown = false;
        // The same flag serves both halves: it must still be false after the denial and becomes
        // true when the permitted run starts.
        expectDenied(QStringLiteral("cwszForm"), QStringLiteral("cwsz"), QStringLiteral("对不起，您无权进行床位设置操作！"), shown);
        fixture::loginAs(kSuperOperator);
        seam->dialogs["cwszForm"] = fixture::script([&] {
            shown = true;
            QCOMPARE(shownBeds(), QStringList({"A"}));
            // The script has to close the window itself, since the command runs it as a scripted
            // dialog.
            cwszForm->close();
        });
        fixture::runCommand(QStringLiteral("cwsz"));
        QVERIFY(shown);
        // Closing the window also closes its dataset, so the list does not stay open behind it.
        QVERIFY(!list()->isOpen());
    }
};

// Widgets need a QApplication, which this runner creates.
QTEST_MAIN(TestBeds)
#include "tst_cwsz.moc"
