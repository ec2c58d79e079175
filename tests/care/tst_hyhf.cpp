/*
 * Drives the follow-up window through its buttons and date strips and checks the lists, the stored
 * rows, the messages and the printed reports. The window shows two lists: follow-ups due after a
 * consumption, and free notes about members. Handlers stored in the bench's seam act as the
 * operator inside the modal dialogs, so a test sets its handler first and then clicks the button
 * that opens the dialog. The forms are reached through their global pointers, and the lists
 * through datasets shared in the data module, so the order of set-up and tear-down matters.
 */
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>

#include "care/dyhf.h"
#include "care/hyhf.h"
#include "care/hyhfreport.h"
#include "care/hyxfhfreport.h"
#include "care/xfhf.h"
#include "carebench_fixture.h"

using carebench::column;
using carebench::Global;

namespace {

// Follow-ups as the checkout leaves them: today at the first and the last
// second, yesterday, a walk-in's, one already recorded, and two whose
// service item or member is gone. Notes of today and of yesterday.
QString seed() {
    // In the SQL, %1 is today, %2 yesterday and %3 three days ahead. Follow-up 5 is the one with a
    // 回访日期, and that column is what separates 已回访 from 未回访. Member M03 and employee E03 carry a 1
    // in their disabled column, so the tests can tell active rows from the others. The times
    // 00:00:01 and 23:59:59 catch a day filter that cuts off either end of the day.
    const QString t = carebench::today();
    const QString y = carebench::daysFromToday(-1);
    return QStringLiteral(
               "insert into [会员信息] ([会员卡号],[会员姓名],[联系电话],[会员类型],[会员生日],[禁用],[备注]) values"
               " ('M01','张三','1301','金卡','01-02',0,''),('M02','李四','1302','银卡','03-04',0,''),"
               " ('M03','张无忌','1303','金卡','05-06',1,''),('M04','O''Brien','1304','银卡','07-08',0,'VIP');"
               "insert into [服务项目] ([项目编号],[项目名称]) values ('S01','足疗'),('S02','刮痧');"
               "insert into [员工信息] values ('E01','王芳','美容师','',0,''),('E02','李娜','技师','',0,''),"
               " ('E03','离职','技师','',1,'');"
               "insert into [会员回访] ([编号],[会员卡号],[项目编号],[哪天做的],[标准回访日期],[回访日期],[回访描述],[回访员工]) values"
               " (1,'M01','S01','%1 00:00:01','%3',NULL,'',''),"
               " (2,'M02','S02','%1 23:59:59','%3',NULL,'',''),"
               " (3,'M01','S02','%2 23:59:59','%3',NULL,'',''),"
               " (4,'00000','S01','%1 10:00:00','%3',NULL,'',''),"
               " (5,'M04','S01','%1 11:00:00','%3','%1 00:00:00','已回访','李娜'),"
               " (6,'M01','S99','%1 12:00:00','%3',NULL,'',''),"
               " (7,'ZZZ','S01','%1 13:00:00','%3',NULL,'','');"
               "insert into [回访信息] ([编号],[会员卡号],[回访日期],[回访描述],[回访员工]) values"
               " (1,'M01','%1 00:00:00','今天的回访','王芳'),(2,'M02','%2 00:00:00','昨天的回访','李娜');")
        .arg(t, y, carebench::daysFromToday(3));
}

// The strip's label X positions (see the period presets).
constexpr int kYesterdayX = 270;
// Clicking here after kYesterdayX brings the period back to today.
constexpr int kTodayX = 310;

} // namespace

// The members hold one form each, bound to the global pointer that the application code itself
// uses. They are created and released explicitly in init and cleanup, and not left to the order of
// declaration.
class TestFollowUps : public QObject {
    Q_OBJECT

    std::unique_ptr<carebench::Bench> bench;
    std::unique_ptr<Global<ThyhfForm>> window;
    std::unique_ptr<Global<TxfhfForm>> record;
    std::unique_ptr<Global<TdyhfForm>> note;
    std::unique_ptr<Global<ThyxfhfreportForm>> followUpReport;
    std::unique_ptr<Global<ThyhfreportForm>> noteReport;

    db::DataSet* followUps() const { return qmsvkrDMForm->ADOQ_hyxfhf; }
    db::DataSet* notes() const { return qmsvkrDMForm->ADOQ_hfxx; }
    QStringList listed() const { return column(followUps(), QStringLiteral("编号")); }
    QStringList notesListed() const { return column(notes(), QStringLiteral("编号")); }
    // A failed QVERIFY in a helper returns from the helper alone; the failure is recorded and the
    // calling test runs on.
    void select(db::DataSet* ds, const QString& id) { QVERIFY(ds->locate(QStringLiteral("编号"), id)); }

    // Records the selected follow-up through the dialog; true when the dialog stayed open.
    bool recordSelected(const QString& content, const QString& staff = QString()) {
        // Stays false both when the dialog closed and when it was never opened, because then the
        // handler does not run. A caller that must tell the two apart has to check the messages or
        // the table as well.
        bool stayedOpen = false;
        bench->seam.dialogs["xfhfForm"] = [&](QDialog* d) {
            // Without a staff name the dialog's own preselection stands.
            if (!staff.isEmpty())
                xfhfForm->ComboBox1->setCurrentIndex(xfhfForm->ComboBox1->findText(staff));
            xfhfForm->Memo1->setPlainText(content);
            xfhfForm->BitBtn1->click();
            // Rejected is 0 and Accepted is 1, so a result of -1 means that the click on BitBtn1
            // has ended the dialog in neither way. This is read inside the handler, before the
            // return value below ends the dialog.
            stayedOpen = d->isVisible() && d->result() == -1;
            return int(QDialog::Rejected);
        };
        hyhfForm->BitBtn2->click();
        return stayedOpen;
    }

private slots:
    void init() {
        // The bench comes first because it supplies the database the forms read. The record, note
        // and report forms exist before the main follow-up window, whose buttons open them.
        bench = std::make_unique<carebench::Bench>(seed());
        record = std::make_unique<Global<TxfhfForm>>(xfhfForm);
        note = std::make_unique<Global<TdyhfForm>>(dyhfForm);
        followUpReport = std::make_unique<Global<ThyxfhfreportForm>>(hyxfhfreportForm);
        noteReport = std::make_unique<Global<ThyhfreportForm>>(hyhfreportForm);
        window = std::make_unique<Global<ThyhfForm>>(hyhfForm);
        // Loads the lists with the default period of today, so a test that does not call
        // openFromMain can still work on filled lists at once.
        hyhfForm->prepare();
    }
    void cleanup() {
        // Exactly the reverse of init: the window goes before the dialogs and reports it uses, and
        // the bench last, after everything that reads its data.
        window.reset();
        noteReport.reset();
        followUpReport.reset();
        note.reset();
        record.reset();
        bench.reset();
    }

    // Today's consumptions at any hour, the walk-in's under his own name; not
    // yesterday's, nor those whose service item or member is gone.
    void openingShowsToday() {
        bool shown = false;
        bench->seam.dialogs["hyhfForm"] = carebench::script([&] {
            shown = true;
            // Sorted by the time of 哪天做的, not by number: 00:00:01, 10:00, 11:00, 23:59:59 gives 1,
            // 4, 5, 2. Row 3 is yesterday's, row 6 names the unknown item S99 and row 7 the
            // unknown member ZZZ.
            QCOMPARE(listed(), (QStringList{"1", "4", "5", "2"}));
            QCOMPARE(column(followUps(), QStringLiteral("会员姓名")), (QStringList{"张三", "散客", "O'Brien", "李四"}));
            QCOMPARE(column(followUps(), QStringLiteral("服务项目")), (QStringList{"足疗", "足疗", "足疗", "刮痧"}));
            QCOMPARE(notesListed(), QStringList{"1"});
            // Each entry is a column title and its width, in display order, so moving, hiding or
            // resizing a column breaks the comparison.
            QCOMPARE(carebench::shownColumns(hyhfForm->DBGrid1),
                     (QStringList{"会员卡号:80", "会员姓名:80", "联系电话:100", "服务项目:100", "哪天做的:120",
                                  "回访日期:80", "回访描述:200", "回访员工:80"}));
            QCOMPARE(carebench::shownColumns(hyhfForm->DBGrid2),
                     (QStringList{"会员卡号:80", "会员姓名:80", "联系电话:100", "回访日期:80", "回访描述:330",
                                  "回访员工:80"}));
            QCOMPARE(hyhfForm->ComboBox1->currentText(), QStringLiteral("全部"));
            QCOMPARE(hyhfForm->qsrq, carebench::today());
            QCOMPARE(hyhfForm->jsrq, carebench::today());
            // One edit of each strip is checked as hidden: the date boxes stay out of sight until
            // they are needed, while their dates can still be set by a test.
            QVERIFY(hyhfForm->Strip1->startEdit()->isHidden());
            QVERIFY(hyhfForm->Strip2->endEdit()->isHidden());
            QCOMPARE(hyhfForm->PageControl1->currentIndex(), 0);
        });
        // Leftover text from an earlier use; opening the window has to clear it, or the name box
        // would show a filter that the list does not apply.
        hyhfForm->Edit1->setText(QStringLiteral("old"));
        ThyhfForm::openFromMain();
        // The comparisons above run inside the handler, so without this check a window that never
        // opened would pass unnoticed.
        QVERIFY(shown);
        QVERIFY(hyhfForm->Edit1->text().isEmpty());
        // Closed with the window.
        QVERIFY(!followUps()->isOpen());
        // Both datasets belong to the shared data module and outlive the window, so closing it has
        // to close them explicitly.
        QVERIFY(!notes()->isOpen());
    }

    void statusAndName_data() {
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("expected");
        // Of today's four rows only number 5 has been recorded. The rows 1, 4 and 2 make up 未回访,
        // and 全部 joins both groups in time order.
        QTest::newRow("all") << "全部" << "" << QStringList{"1", "4", "5", "2"};
        QTest::newRow("not yet") << "未回访" << "" << QStringList{"1", "4", "2"};
        QTest::newRow("done") << "已回访" << "" << QStringList{"5"};
        // 张 matches the start of 张三. 张无忌 would match too, but he has no follow-up, so one row is
        // left.
        QTest::newRow("name") << "全部" << "张" << QStringList{"1"};
        // The quote has to reach the query as data. Combined with 已回访 it finds row 5 of O'Brien,
        // and with 未回访 the same name gives an empty list, which shows that both conditions apply
        // together.
        QTest::newRow("name with a quote, done") << "已回访" << "O'B" << QStringList{"5"};
        QTest::newRow("name, not yet, nobody") << "未回访" << "O'B" << QStringList{};
    }
    void statusAndName() {
        QFETCH(QString, status);
        QFETCH(QString, name);
        QFETCH(QStringList, expected);
        carebench::choose(hyhfForm->ComboBox1, status);
        // The name is set after the status, since a status change reloads the list without it; the
        // click on BitBtn1 then applies both.
        hyhfForm->Edit1->setText(name);
        hyhfForm->BitBtn1->click();
        QCOMPARE(listed(), expected);
    }

    // A status change drops the name until the next 查询.
    void statusChangeDropsTheName() {
        hyhfForm->Edit1->setText(QStringLiteral("张"));
        hyhfForm->BitBtn1->click();
        QCOMPARE(listed(), QStringList{"1"});
        carebench::choose(hyhfForm->ComboBox1, QStringLiteral("未回访"));
        // The name box still holds 张 here, as the next click proves by finding row 1 again, but
        // the list ignores it.
        QCOMPARE(listed(), (QStringList{"1", "4", "2"}));
        hyhfForm->BitBtn1->click();
        QCOMPARE(listed(), QStringList{"1"});
    }

    // 查询 reads the typed dates; a strip preset the stored ones.
    void periods() {
        // The preset reloads by itself, with no click on BitBtn1, and sets qsrq, the stored start
        // of the period.
        hyhfForm->Strip1->clickAt(kYesterdayX);
        QCOMPARE(listed(), QStringList{"3"});
        QCOMPARE(hyhfForm->qsrq, carebench::daysFromToday(-1));
        // Typing the dates changes nothing until BitBtn1 is clicked. Yesterday to today then gives
        // row 3 (yesterday, 23:59:59) ahead of today's 1, 4, 5, 2, so both end days count in full.
        hyhfForm->Strip1->startEdit()->setDate(carebench::fixtureDay().addDays(-1));
        hyhfForm->Strip1->endEdit()->setDate(carebench::fixtureDay());
        hyhfForm->BitBtn1->click();
        QCOMPARE(listed(), (QStringList{"3", "1", "4", "5", "2"}));
    }

    // Recorded with today, the content trimmed and the staff chosen; under
    // 未回访 the row leaves the list; a second time is refused.
    void recordAFollowUp() {
        carebench::choose(hyhfForm->ComboBox1, QStringLiteral("未回访"));
        select(followUps(), QStringLiteral("4"));
        // The first opening only looks at the fresh dialog. Two employees are offered because E03
        // is disabled, the first of them is preselected, and hfbh carries the number of the
        // selected row.
        bench->seam.dialogs["xfhfForm"] = carebench::script([&] {
            QCOMPARE(xfhfForm->ComboBox1->count(), 2);
            QCOMPARE(xfhfForm->ComboBox1->currentText(), QStringLiteral("王芳"));
            QVERIFY(xfhfForm->Memo1->toPlainText().isEmpty());
            QCOMPARE(xfhfForm->hfbh, 4);
        });
        hyhfForm->BitBtn2->click();
        // False here means that the dialog closed after saving. 李娜 is chosen on purpose, since 王芳
        // is the preselection and would not show that the choice is used.
        QVERIFY(!recordSelected(QStringLiteral("  客人满意  "), QStringLiteral("李娜")));
        // The date is stored with a midnight time and the surrounding blanks of the content are
        // gone.
        QCOMPARE(bench->rows(QStringLiteral("select [回访日期],[回访描述],[回访员工] from [会员回访] where [编号]=4")),
                 QStringList{carebench::today() + QStringLiteral(" 00:00:00|客人满意|李娜")});
        // The list was 1, 4, 2 before; saving reloads it under the status in force, and row 4 no
        // longer fits.
        QCOMPARE(listed(), (QStringList{"1", "2"}));

        carebench::choose(hyhfForm->ComboBox1, QStringLiteral("已回访"));
        select(followUps(), QStringLiteral("4"));
        // Drops the messages so far, so that the comparison below sees only those of the second
        // attempt.
        bench->seam.clear();
        bool opened = false;
        // Also replaces the handler left by recordSelected, whose captured locals no longer exist.
        bench->seam.dialogs["xfhfForm"] = carebench::script([&] { opened = true; });
        hyhfForm->BitBtn2->click();
        QVERIFY(!opened);
        QCOMPARE(bench->seam.texts(), QStringList{"已经回访过了！"});
        QCOMPARE(bench->seam.shown.first().icon, ui::Icon::Warning);
    }

    void emptyContentIsRefused() {
        select(followUps(), QStringLiteral("1"));
        // Blanks alone count as empty after trimming. The dialog has to stay open so that the
        // operator can go on typing.
        QVERIFY(recordSelected(QStringLiteral("   ")));
        QCOMPARE(bench->seam.texts(), QStringList{"请填写回访内容！"});
        // The one dated row is number 5 from the seed; row 1 must still have no date.
        QCOMPARE(bench->scalar(QStringLiteral("select count(*) from [会员回访] where [回访日期] is not null")),
                 QStringLiteral("1"));
    }

    // Recorded meanwhile by someone else: refused by the table, not by the stale list.
    void recordedMeanwhile() {
        select(followUps(), QStringLiteral("2"));
        // Written straight to the table after the list was loaded, so the list still shows row 2
        // as open. The save therefore has to test the stored date again at the moment of writing,
        // and the first text 先 must survive.
        bench->tdb.exec(QStringLiteral("update [会员回访] set [回访日期]='2024-01-01 00:00:00',[回访描述]='先' where [编号]=2"));
        recordSelected(QStringLiteral("后"));
        QCOMPARE(bench->seam.texts(), QStringList{"已经回访过了！"});
        QCOMPARE(bench->scalar(QStringLiteral("select [回访描述] from [会员回访] where [编号]=2")), QStringLiteral("先"));
    }

    void commandsOnAnEmptyListDoNothing() {
        hyhfForm->Strip1->clickAt(kYesterdayX);
        hyhfForm->Strip1->clickAt(kTodayX);
        // A name that matches nobody empties the follow-ups, and the same text in Edit2 empties
        // the notes, so neither button below has a current row to work on.
        hyhfForm->Edit1->setText(QStringLiteral("nobody"));
        hyhfForm->BitBtn1->click();
        hyhfForm->Edit2->setText(QStringLiteral("nobody"));
        hyhfForm->BitBtn3->click();
        QVERIFY(followUps()->isEmpty());
        QVERIFY(notes()->isEmpty());
        // qFatal ends the test program at once, so a dialog opened by mistake cannot be
        // overlooked.
        bench->seam.dialogs["xfhfForm"] = [](QDialog*) -> int { qFatal("no dialog on an empty list"); };
        hyhfForm->BitBtn2->click();
        hyhfForm->BitBtn5->click();
        // BitBtn5 does not even ask its delete question when there is no note to delete.
        QVERIFY(bench->seam.shown.isEmpty());
    }

    // An exact card finds any member (disabled, walk-in); a partial text
    // lists the active members that match, and a pick from it is the member.
    void noteMemberLookup_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("card");
        QTest::addColumn<QStringList>("gridRows");
        // M03 is disabled, but an exact card number is enough to select a member at once, without
        // showing the grid.
        QTest::newRow("disabled member by card") << "M03" << "M03" << QStringList{};
        QTest::newRow("walk-in by card") << "00000" << "00000" << QStringList{};
        QTest::newRow("card without case") << "m01" << "M01" << QStringList{};
        // 张 fits both 张三 and 张无忌, but the latter is disabled and stays out. The card is still
        // empty at this point, because a partial match needs a pick, even with one row.
        QTest::newRow("part of a name: active only") << "张" << "" << QStringList{"M01"};
        // The remark is searched too, and without regard to case: vip finds the VIP of M04.
        QTest::newRow("a remark") << "vip" << "" << QStringList{"M04"};
        QTest::newRow("a quote") << "O'B" << "" << QStringList{"M04"};
        QTest::newRow("nothing typed: every active member") << "" << ""
                                                            << QStringList{"00000", "M01", "M02", "M04"};
        QTest::newRow("nothing found") << "nobody" << "" << QStringList{};
    }
    void noteMemberLookup() {
        QFETCH(QString, typed);
        QFETCH(QString, card);
        QFETCH(QStringList, gridRows);
        dyhfForm->prepare();
        dyhfForm->Edit1->setText(typed);
        dyhfForm->Edit1Enter();
        QCOMPARE(dyhfForm->hfkh, card);
        // The grid shows just when there is something to pick. It stays hidden both after an exact
        // hit and when nothing was found; hfkh tells these two apart.
        QCOMPARE(dyhfForm->DBGrid1->isHidden(), gridRows.isEmpty());
        if (!gridRows.isEmpty()) {
            QCOMPARE(column(qmsvkrDMForm->ADODS_xfhy, QStringLiteral("会员卡号")), gridRows);
            QCOMPARE(carebench::shownColumns(dyhfForm->DBGrid1),
                     (QStringList{"会员卡号:70", "会员姓名:70", "会员类型:70", "联系电话:80", "备注:136"}));
            // Moving to the last row first shows that the pick follows the current row: with
            // nothing typed, the last of four rows is M04 and not the walk-in on top.
            qmsvkrDMForm->ADODS_xfhy->last();
            dyhfForm->DBGrid1DblClick();
            QCOMPARE(dyhfForm->hfkh, gridRows.last());
            QVERIFY(dyhfForm->DBGrid1->isHidden());
            // The pick closes the search dataset as well as hiding the grid.
            QVERIFY(!qmsvkrDMForm->ADODS_xfhy->isOpen());
        }
    }

    void addNote() {
        // The notes are on the second page.
        hyhfForm->PageControl1->setCurrentIndex(1);
        QString staff, name, phone;
        bool gridHidden = false;
        // One visit to the dialog makes three attempts to save: no member, blank content, and then
        // a complete note. The two refusals leave the dialog usable for the next attempt.
        bench->seam.dialogs["dyhfForm"] = [&](QDialog* d) -> int {
            staff = dyhfForm->ComboBox1->currentText();
            gridHidden = dyhfForm->DBGrid1->isHidden();
            // No member yet, then no content: both refused.
            dyhfForm->Memo1->setPlainText(QStringLiteral("内容"));
            dyhfForm->BitBtn1->click();
            dyhfForm->Edit1->setText(QStringLiteral("M03"));
            dyhfForm->Edit1Enter();
            name = dyhfForm->Label5->text();
            phone = dyhfForm->Label6->text();
            dyhfForm->Memo1->setPlainText(QStringLiteral("  "));
            dyhfForm->BitBtn1->click();
            dyhfForm->Memo1->setPlainText(QStringLiteral(" 电话回访 "));
            dyhfForm->BitBtn1->click();
            // Passes on the result that the dialog gave itself, so the caller sees the outcome of
            // the last save and not one made up by the test.
            return d->result();
        };
        hyhfForm->BitBtn4->click();
        QCOMPARE(staff, QStringLiteral("王芳"));
        QVERIFY(gridHidden);
        QCOMPARE(name, QStringLiteral("张无忌"));
        QCOMPARE(phone, QStringLiteral("1303"));
        // The member is checked before the content. The two refusals also differ in their icon, a
        // warning for the first and an error for the second.
        QCOMPARE(bench->seam.texts(), (QStringList{"请选择要回访的会员！", "回访内容不能为空！"}));
        QCOMPARE(bench->seam.shown[0].icon, ui::Icon::Warning);
        QCOMPARE(bench->seam.shown[1].icon, ui::Icon::Error);
        // The seeded notes are 1 and 2, so a number above 2 picks out the new one, stored trimmed
        // and with today's date.
        QCOMPARE(bench->rows(QStringLiteral("select [会员卡号],[回访日期],[回访描述],[回访员工] from [回访信息] where [编号]>2")),
                 QStringList{QStringLiteral("M03|%1 00:00:00|电话回访|王芳").arg(carebench::today())});
        // The list shows it (the disabled member's note too).
        QCOMPARE(notesListed(), (QStringList{"1", "3"}));
    }

    // After a delete the list runs over the period last chosen with a strip,
    // not over dates typed and searched since.
    void deleteNote() {
        // Widens the typed period to yesterday without touching the stored one, which still covers
        // today from the opening.
        hyhfForm->Strip2->startEdit()->setDate(carebench::fixtureDay().addDays(-1));
        hyhfForm->BitBtn3->click();
        QCOMPARE(notesListed(), (QStringList{"2", "1"}));
        select(notes(), QStringLiteral("2"));
        // Answers the first question with no, so the note must still be there. Nothing is queued
        // for the second click, which goes through and deletes the note.
        bench->seam.answers = {false};
        hyhfForm->BitBtn5->click();
        QCOMPARE(bench->seam.texts(), QStringList{"是否要删除该回访？"});
        QCOMPARE(bench->seam.shown.first().icon, ui::Icon::Question);
        QCOMPARE(bench->tdb.count(QStringLiteral("回访信息")), 2);
        hyhfForm->BitBtn5->click();
        QCOMPARE(bench->tdb.count(QStringLiteral("回访信息")), 1);
        QCOMPARE(notesListed(), QStringList{"1"});
    }

    // The follow-ups print as listed, filtered, with their count.
    void printFollowUps() {
        // With row 1 recorded, 已回访 lists 1 and 5, which gives the two rows and the 记录数：2 expected
        // below. The walk-in's row 4 is still open, so 散客 must not appear.
        select(followUps(), QStringLiteral("1"));
        recordSelected(QStringLiteral("已电话回访"));
        carebench::choose(hyhfForm->ComboBox1, QStringLiteral("已回访"));
        hyhfForm->SpeedButton1->click();
        const QList<report::Report> shown = carebench::takePreviews();
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown.first().currentData().rowCount(), 2);
        const QString text = carebench::pdfText(shown.first());
        for (const char* expected : {"会员消费回访", "消费项目", "消费日期", "回访内容", "已电话回访", "张三", "足疗", "记录数：2"})
            QVERIFY2(text.contains(QString::fromUtf8(expected)), expected);
        QVERIFY(!text.contains(QStringLiteral("散客")));

        // The earlier preview has been taken, so the first one now is the notes report. It holds
        // today's note of M01 with the phone number 1301, and the count is 1.
        hyhfForm->SpeedButton4->click();
        const QString notesText = carebench::pdfText(carebench::takePreviews().first());
        for (const char* expected : {"会员回访", "回访描述", "今天的回访", "1301", "记录数：1"})
            QVERIFY2(notesText.contains(QString::fromUtf8(expected)), expected);
    }
};

QTEST_MAIN(TestFollowUps)
#include "tst_hyhf.moc"
