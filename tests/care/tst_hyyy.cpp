/*
 * Drives the appointment window and its dialogs by clicks and keys, and checks the outcome in four
 * places: database rows, board rows and cells, recorded message boxes and posted SMS text. A test
 * seeds appointments, fills the window with prepare() or the main window's command, and scripts a
 * modal dialog by putting a handler into the seam under the form's name before the click that
 * opens it. The window and the checks read the same datasets, so a lookup made for a check also
 * moves the row that the next button acts on. Every test starts from a new Desk with no
 * appointments.
 */
#include <QAction>
#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>

#include "care_fixture.h"
#include "keydriver.h"
#include "platform/grid/datagrid.h"
#include "platform/net/httpclient.h"

using carefixture::appointmentRow;
using carefixture::cellStates;
using carefixture::today;
using cardfixture::column;

namespace {

// What the operator fills into the appointment dialog.
struct Booking {
    // With the other defaults this books 王芳 (E01) from 10:00 to 11:00 today, as the item lasts 60
    // minutes. Tests name only the fields they vary, in declaration order as designated
    // initialisers require.
    QString item = QStringLiteral("足疗");
    QString start = QStringLiteral("10:00:00");
    QString end{};  // empty: as the item's service time makes it
    QString technician = QStringLiteral("王芳");
    // Empty leaves the bed list untouched, so the appointment is saved without a bed.
    QString bed{};
    QDate day = dateperiod::today();
};

// Types into an edit as the keyboard does.
void type(QLineEdit* edit, const QString& text) {
    // The whole text travels in one key event, so the edit sees user input, not a program's
    // setText, and opens its picker. It goes in at the cursor and replaces nothing: 李 typed after
    // a picked 王芳 gives 王芳李.
    QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, text, Qt::NoModifier);
}

// A board row as "state|member|time|remark" by its key; "-" when there is none.
QString boardRow(db::DataSet* rows, const QString& keyField, const QString& key) {
    // A successful locate leaves the dataset on the found row. Callers rely on this: a board check
    // followed by a menu action makes that action work on the row just checked.
    if (!rows->isOpen() || !rows->locate(keyField, key))
        return QStringLiteral("-");
    // A booked row reads "预约|张三|09:00-10:00|", the last bar standing before an empty remark; a
    // free one reads "空闲|||".
    return QStringList{rows->asString(QStringLiteral("状态")), rows->asString(QStringLiteral("预约会员")),
                       rows->asString(QStringLiteral("预约时间")), rows->asString(QStringLiteral("备注"))}
        .join(u'|');
}

// The cells of a board line from a time on, as many as given.
QString cellsFrom(const SlotBoard* board, const QString& key, const QString& from, int count) {
    // The start must match a slot's "HH:mm" text exactly. On a whole day of 48 half-hour slots
    // "08:30" is slot 17, so four cells cover 08:30, 09:00, 09:30 and 10:00. The result is shorter
    // than count when the line ends first.
    for (int s = 0; s < board->slotCount(); ++s)
        if (board->slotStart(s) == from)
            return cellStates(board, key).mid(s, count);
    // No slot starts at that time. The mark differs from the cell letters the tests expect, so the
    // comparison fails instead of passing on an empty string.
    return QStringLiteral("?");
}

} // namespace

// The forms and the data module are reached through global pointers, and the Desk is the one piece
// of state held here. QtTest runs init and cleanup around each test, so no test may count on rows
// or form state left by another.
class TestAppointmentWindow : public QObject {
    Q_OBJECT

    std::unique_ptr<carefixture::Desk> desk;

    testsupport::ScriptedSeam& seam() { return desk->env.seam; }
    // These are the data module's own datasets, not copies: moving the row here moves it for the
    // window too.
    db::DataSet* technicians() const { return qmsvkrDMForm->ADODS_tmpyyjs; }
    db::DataSet* beds() const { return qmsvkrDMForm->ADODS_tmpyycw; }
    db::DataSet* memberList() const { return qmsvkrDMForm->ADOQ_hyyyxx; }
    QString technicianRow(const QString& number) { return boardRow(technicians(), QStringLiteral("技师编号"), number); }
    QString bedRow(const QString& bed) { return boardRow(beds(), QStringLiteral("床位"), bed); }
    // The date is not part of the lookup, so a test must not seed the same technician and start
    // time on two days. A result that is no number gives 0.
    qint64 idAt(const QString& technician, const QString& start) {
        return desk->scalar(QStringLiteral("select [编号] from [预约信息] where [技师编号]='%1' and [开始时间]='%2'")
                                .arg(technician, start))
            .toLongLong();
    }

    // Takes a card number or a name, as the tests pass both. A QVERIFY that fails in here leaves
    // only this helper; the test is marked failed but its next lines still run.
    void chooseMember(const QString& search) {
        hyyyForm->Edit1->setText(search);
        hyyyForm->BitBtn1->click();
        // isHidden reads the panel's own flag, so the check does not depend on the window being on
        // the screen, as isVisible would.
        QVERIFY(!hyyyForm->Panel11->isHidden());
        hyyyForm->SpeedButton4->click();
        QVERIFY(hyyyForm->Panel11->isHidden());
    }

    // Books through the dialog as the operator does; true when it saved and closed.
    bool book(const Booking& b) {
        // Stays false when the dialog never opens, so a missing member or a refused save both come
        // back as false.
        bool closed = false;
        // The handler holds references to b and closed, which end with this call, so it may serve
        // only the click below. A test that opens the dialog again sets its own handler first.
        seam().dialogs["hyyysForm"] = [&](QDialog* d) {
            ThyyysForm* f = hyyysForm;
            f->DateEdit1->setDate(b.day);
            // The start must be set before the item is picked: the pick works out the end from it,
            // 10:00 plus 60 minutes giving 11:00.
            f->MaskEdit1->setTimeText(b.start);
            type(f->Edit1, b.item);
            f->BitBtn5->click();
            // Set after the pick, which would otherwise overwrite it with the end worked out from
            // the item.
            if (!b.end.isEmpty())
                f->MaskEdit2->setTimeText(b.end);
            type(f->Edit3, b.technician);
            // Takes the technician from the list that the typing opened; the name in the edit
            // alone is only a search.
            f->BitBtn3->click();
            if (!b.bed.isEmpty())
                cardfixture::choose(f->ComboBox1, b.bed);
            f->BitBtn1->click();
            // A good save closes the dialog and a refused one leaves it open, so visibility right
            // after the click is the verdict. It has to be read before the handler returns.
            closed = !d->isVisible();
            // The same for both outcomes, so success is never judged by the dialog's result.
            return int(QDialog::Rejected);
        };
        // The click returns once the handler has run, so closed is settled by the next line.
        hyyyForm->SpeedButton1->click();
        return closed;
    }

private slots:
    void init() {
        // A new Desk also brings a new seam, so handlers, answers and recorded messages start
        // empty.
        desk = std::make_unique<carefixture::Desk>();
        // Appointment counts start from 0, and the 30 reminder minutes are what the reminder test
        // measures its 10 and 50 minutes against.
        desk->env.tdb.exec(QStringLiteral("delete from [预约信息]; update [提醒设置] set [会员预约提醒]=30;"));
    }
    // Frees the Desk after a failed test as well, before the next one builds its own.
    void cleanup() { desk.reset(); }

    // The member picker by keys alone: Enter in the card field searches as
    // 查询 does and leaves the focus there; Esc closes only the list; Down
    // moves into it, Tab walks its buttons and leaves it, Enter takes the member.
    void memberPickedByKeys() {
        using testsupport::KeyDriver;
        desk->env.withMainWindow();
        // Without this flag the test would pass when the window never opened, since the checks sit
        // in the handler.
        bool ran = false;
        seam().dialogs["hyyyForm"] = cardfixture::script([&] {
            ran = true;
            // Keys go to the window and from there to the focused widget, so the window must be
            // active first or they reach nothing.
            hyyyForm->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(hyyyForm));
            QWindow* w = hyyyForm->windowHandle();
            QVERIFY(KeyDriver::tabTo(w, QStringLiteral("Edit1")));
            KeyDriver::type(w, "1001");
            KeyDriver::press(w, Qt::Key_Return);
            QVERIFY(hyyyForm->Panel11->isVisible());
            QCOMPARE(KeyDriver::focusName(), QStringLiteral("Edit1"));
            KeyDriver::press(w, Qt::Key_Escape);
            QVERIFY(hyyyForm->Panel11->isHidden());
            QVERIFY(hyyyForm->isVisible());
            // Esc closed the list, so it takes a second search before Down has a list to enter.
            KeyDriver::press(w, Qt::Key_Return);
            KeyDriver::press(w, Qt::Key_Down);
            QCOMPARE(KeyDriver::focusName(), QStringLiteral("DBGrid5"));
            QStringList walked;
            // The grid and its two buttons are followed by BitBtn1, which lies outside the list:
            // the third Tab is the one that leaves.
            for (int i = 0; i < 3; ++i) {
                KeyDriver::press(w, Qt::Key_Tab);
                walked << KeyDriver::focusName();
            }
            QCOMPARE(walked, (QStringList{"SpeedButton4", "SpeedButton5", "BitBtn1"}));
            // Three steps back undo the three Tabs: BitBtn1, SpeedButton5, SpeedButton4, then the
            // grid.
            KeyDriver::press(w, Qt::Key_Tab, 3, Qt::ShiftModifier);
            QCOMPARE(KeyDriver::focusName(), QStringLiteral("DBGrid5"));
            KeyDriver::press(w, Qt::Key_Tab);
            QCOMPARE(KeyDriver::focusName(), QStringLiteral("SpeedButton4"));
            KeyDriver::press(w, Qt::Key_Return);
            QVERIFY(hyyyForm->Panel11->isHidden());
            QCOMPARE(hyyyForm->Label11->text(), QStringLiteral("1001"));
            QCOMPARE(KeyDriver::focusName(), QStringLiteral("Edit1"));
        });
        mainForm->runCommand(QStringLiteral("hyyy"));
        QVERIFY(ran);
    }

    // The appointment dialog's item and technician lists by keys, under its
    // Enter-to-next-field rule: Down moves into a list, Enter takes the entry,
    // Esc closes only the list, the focus back in its field.
    void dialogPickersByKeys() {
        using testsupport::KeyDriver;
        // The dialog opens only for a chosen member; without one the button just shows a message
        // and the handler would not run.
        chooseMember(QStringLiteral("1001"));
        bool ran = false;
        seam().dialogs["hyyysForm"] = cardfixture::script([&] {
            ran = true;
            ThyyysForm* f = hyyysForm;
            f->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(f));
            QWindow* w = f->windowHandle();
            QVERIFY(KeyDriver::tabTo(w, QStringLiteral("Edit1")));
            KeyDriver::type(w, "001");
            KeyDriver::press(w, Qt::Key_Down);
            QCOMPARE(KeyDriver::focusName(), QStringLiteral("DBGrid2"));
            KeyDriver::press(w, Qt::Key_Return);
            QVERIFY(f->Panel2->isHidden());
            QCOMPARE(f->Edit1->text(), QStringLiteral("足疗"));
            QVERIFY(KeyDriver::tabTo(w, QStringLiteral("Edit3")));
            // E0 fits several technicians and keeps the list open. After Esc the text is still
            // there, so the single 1 typed below completes it to E01, which is 王芳.
            KeyDriver::type(w, "E0");
            QVERIFY(f->Panel1->isVisible());
            KeyDriver::press(w, Qt::Key_Down);
            KeyDriver::press(w, Qt::Key_Escape);
            QVERIFY(f->Panel1->isHidden());
            QVERIFY(f->isVisible());
            QCOMPARE(KeyDriver::focusName(), QStringLiteral("Edit3"));
            KeyDriver::type(w, "1");
            KeyDriver::press(w, Qt::Key_Down);
            KeyDriver::press(w, Qt::Key_Return);
            QCOMPARE(f->Edit3->text(), QStringLiteral("王芳"));
            QCOMPARE(KeyDriver::focusName(), QStringLiteral("Edit3"));
        });
        hyyyForm->SpeedButton1->click();
        QVERIFY(ran);
    }

    // "会员预约" of the main window opens the desk on the whole of today, no
    // member, no state filter, the technicians' tab first; reopening forgets
    // the member and the filters.
    void openedFromTheMainWindow() {
        desk->env.withMainWindow();
        QVERIFY(mainForm->commandEnabled(QStringLiteral("hyyy")));
        // Inserted before the window opens, so the boards find it in their first build.
        desk->env.tdb.exec(appointmentRow("E01", "1001", today(), "09:00:00", "10:00:00", "B01"));
        int opened = 0;
        // Runs at both openings. The second run makes the same checks after the first one has
        // changed the form, which is how the reset is proved.
        seam().dialogs["hyyyForm"] = cardfixture::script([&] {
            ++opened;
            for (QLabel* l : {hyyyForm->Label11, hyyyForm->Label12, hyyyForm->Label13, hyyyForm->Label14,
                              hyyyForm->Label15})
                QVERIFY(l->text().isEmpty());
            QVERIFY(hyyyForm->Edit1->text().isEmpty());
            QVERIFY(hyyyForm->RadioButton1->isChecked());
            QVERIFY(hyyyForm->RadioButton5->isChecked());
            QCOMPARE(hyyyForm->DateEdit1->date(), dateperiod::today());
            QCOMPARE(hyyyForm->DateEdit2->date(), dateperiod::today());
            QCOMPARE((QStringList{hyyyForm->MaskEdit1->timeText(), hyyyForm->MaskEdit2->timeText(),
                                  hyyyForm->MaskEdit3->timeText(), hyyyForm->MaskEdit4->timeText()}),
                     (QStringList{"00:00:00", "23:59:59", "00:00:00", "23:59:59"}));
            // Open but without rows: with no member chosen there is nothing to list, yet the grid
            // has its dataset.
            QVERIFY(memberList()->isOpen());
            QVERIFY(memberList()->isEmpty());
            QCOMPARE(hyyyForm->PageControl1->currentIndex(), 0);
            QVERIFY(hyyyForm->Panel11->isHidden());
            // Every active employee and every bed, today's appointment on both.
            QCOMPARE(column(technicians(), QStringLiteral("技师编号")),
                     (QStringList{"E01", "E02", "E04", "E05", "E06", "E07", "E08"}));
            QCOMPARE(technicianRow("E01"), QStringLiteral("预约|张三|09:00-10:00|"));
            QCOMPARE(bedRow("B01"), QStringLiteral("预约|张三|09:00-10:00|"));
            QCOMPARE(cardfixture::shownColumns(hyyyForm->DBGrid3),
                     (QStringList{"技师:80", "状态:60", "预约会员:80", "预约时间:80", "预约项目:90", "预约床位:80",
                                  "备注:362"}));
            QCOMPARE(cardfixture::shownColumns(hyyyForm->DBGrid4),
                     (QStringList{"床位:80", "状态:60", "预约会员:80", "预约时间:80", "预约项目:90", "预约技师:80",
                                  "备注:362"}));
            // One line for each of the seven technicians listed above, and 48 half-hour slots from
            // 00:00 to 23:59:59.
            QCOMPARE(hyyyForm->SlotBoard1->lineCount(), 7);
            QCOMPARE(hyyyForm->SlotBoard1->slotCount(), 48);
            // 09:00 to 10:00 fills the slots starting 09:00 and 09:30. The end does not count, so
            // the 10:00 slot stays free.
            QCOMPARE(cellsFrom(hyyyForm->SlotBoard1, "E01", "08:30", 4), QStringLiteral(".BB."));
            QCOMPARE(cellsFrom(hyyyForm->SlotBoard2, "B01", "08:30", 4), QStringLiteral(".BB."));
            // Only the first opening leaves a member and two state filters behind, for the second
            // one to find gone.
            if (opened == 1) {
                chooseMember(QStringLiteral("1001"));
                hyyyForm->RadioButton3->click();
                hyyyForm->RadioButton6->click();
            }
        });
        mainForm->runCommand(QStringLiteral("hyyy"));
        // Closing closed the lists and the boards.
        QVERIFY(!memberList()->isOpen());
        QVERIFY(!qmsvkrDMForm->ADOQ_hytcxx->isOpen());
        QVERIFY(!technicians()->isOpen());
        QVERIFY(!beds()->isOpen());
        mainForm->runCommand(QStringLiteral("hyyy"));
        // Two runs of the handler, so the checks after reopening really took place.
        QCOMPARE(opened, 2);
        QVERIFY(seam().shown.isEmpty());
    }

    // An appointment is made through the dialog, told to the member by SMS,
    // and shown in the member's list and on both boards.
    void appointmentShowsOnBothBoards() {
        hyyyForm->prepare();
        chooseMember(QStringLiteral("张三"));
        QCOMPARE(hyyyForm->Label11->text(), QStringLiteral("1001"));
        QCOMPARE(hyyyForm->Label14->text(), QStringLiteral("13900000001"));
        // Only the bed differs from the defaults, so the values expected below are those of
        // Booking.
        QVERIFY(book({.bed = QStringLiteral("B01")}));

        // In SQL one null part makes the whole joined text null, so the match also shows that none
        // of these fields was left null.
        QCOMPARE(desk->scalar(QStringLiteral("select [技师编号]||'|'||[会员卡号]||'|'||[状态]||'|'||[预约时间]||'|'||"
                                             "[开始时间]||'|'||[结束时间]||'|'||[项目编号]||'|'||[预约床位] from [预约信息]")),
                 QStringLiteral("E01|1001|预约|%1 10:00-11:00|10:00:00|11:00:00|001|B01").arg(today()));
        const QString text = QStringLiteral("尊敬的会员张三(卡号1001),您预约信息为:预约日期%1 10:00:00,服务员工王芳【溪檀】")
                                 .arg(today());
        QCOMPARE(desk->posted, QStringList{sms::messageLine("acc", "pw", "13900000001", text)});
        QCOMPARE(seam().texts(), QStringList{"短信发送成功！"});
        QCOMPARE(desk->account.dxsyts, QStringLiteral("9"));

        // No query is pressed after the save: the member's list and both boards must have been
        // refreshed by the save itself.
        QCOMPARE(column(memberList(), QStringLiteral("预约时间")), QStringList{today() + " 10:00-11:00"});
        QCOMPARE(column(memberList(), QStringLiteral("预约技师")), QStringList{"王芳"});
        QCOMPARE(technicianRow("E01"), QStringLiteral("预约|张三|10:00-11:00|"));
        QCOMPARE(bedRow("B01"), QStringLiteral("预约|张三|10:00-11:00|"));
        QCOMPARE(cellsFrom(hyyyForm->SlotBoard1, "E01", "09:30", 4), QStringLiteral(".BB."));
        QCOMPARE(cellsFrom(hyyyForm->SlotBoard2, "B01", "09:30", 4), QStringLiteral(".BB."));
        const SlotBoard* board = hyyyForm->SlotBoard1;
        QCOMPARE(SlotBoard::label(*board->bookingAt(0, 20)), QStringLiteral("张三"));
    }

    // The same technician or bed at an overlapping time is refused, the
    // dialog stays open and nothing is written or sent; a partly overlapping
    // board window shows the appointment.
    void overlapsAreRefused() {
        desk->env.tdb.exec(appointmentRow("E01", "1001", today(), "10:00:00", "11:00:00", "B01"));
        hyyyForm->prepare();
        chooseMember(QStringLiteral("李四"));
        // The item makes this 10:30 to 11:30, which shares half an hour with the 10:00 to 11:00
        // already there.
        QVERIFY(!book({.start = QStringLiteral("10:30:00"), .technician = QStringLiteral("王芳")}));
        QCOMPARE(seam().texts(), QStringList{"所选美容师在该时段已经有预约了！\n已有预约：10:00-11:00 张三"});
        QCOMPARE(seam().shown.last().icon, ui::Icon::Warning);
        // Another technician but the same bed, so the technician check passes and the refusal can
        // come only from the bed.
        QVERIFY(!book({.start = QStringLiteral("10:30:00"), .technician = QStringLiteral("李娜"),
                       .bed = QStringLiteral("B01")}));
        QCOMPARE(seam().lastText(), QStringLiteral("所选床位在该时段已经有预约了！\n已有预约：10:00-11:00 张三"));
        QCOMPARE(desk->appointments(), 1);
        QVERIFY(desk->posted.isEmpty());

        // 李四 has no phone: saved without a notice or a box.
        seam().clear();
        // Technician and bed are both free now, though the time still overlaps 张三's: an overlap
        // alone is no reason to refuse.
        QVERIFY(book({.start = QStringLiteral("10:30:00"), .technician = QStringLiteral("李娜"),
                      .bed = QStringLiteral("B02")}));
        QCOMPARE(desk->appointments(), 2);
        QVERIFY(seam().shown.isEmpty());
        QVERIFY(desk->posted.isEmpty());

        // The window 10:45 to 12:00 meets 张三's appointment only in its last quarter of an hour,
        // and that is enough to show it.
        hyyyForm->MaskEdit1->setTimeText(QStringLiteral("10:45:00"));
        hyyyForm->MaskEdit2->setTimeText(QStringLiteral("12:00:00"));
        hyyyForm->BitBtn4->click();
        QCOMPARE(technicianRow("E01"), QStringLiteral("预约|张三|10:00-11:00|"));
        QCOMPARE(technicianRow("E02"), QStringLiteral("预约|李四|10:30-11:30|"));
        // The appointment ends exactly where the window now begins. Touching is not overlapping,
        // so E01 turns free.
        hyyyForm->MaskEdit1->setTimeText(QStringLiteral("11:00:00"));
        hyyyForm->BitBtn4->click();
        QCOMPARE(technicianRow("E01"), QStringLiteral("空闲|||"));
        // 李四 is booked until 11:30, so of the two slots only the one at 11:00 is taken.
        QCOMPARE(cellsFrom(hyyyForm->SlotBoard1, "E02", "11:00", 2), QStringLiteral("B."));
    }

    // Bad input through the dialog: a clear message, the dialog open, nothing written.
    void badInputInTheDialog() {
        hyyyForm->prepare();
        hyyyForm->SpeedButton1->click();
        QCOMPARE(seam().texts(), QStringList{"请选择预约会员！"});
        chooseMember(QStringLiteral("1001"));
        // Recorded messages pile up until cleared, and the comparisons below are on the whole
        // list.
        seam().clear();
        QVERIFY(!book({.start = QStringLiteral("25:00:00")}));
        // The item could not move the end, and the save names the start.
        QCOMPARE(seam().texts(), (QStringList{"开始时间不是有效的时间！", "开始时间不是有效的时间！"}));
        QCOMPARE(seam().shown.last().icon, ui::Icon::Error);
        seam().clear();
        // The end given here replaces the 12:00 that the item pick works out, and so comes before
        // the start.
        QVERIFY(!book({.start = QStringLiteral("11:00:00"), .end = QStringLiteral("10:00:00")}));
        QCOMPARE(seam().texts(), QStringList{"结束时间必须晚于开始时间！"});
        QCOMPARE(desk->appointments(), 0);

        seam().clear();
        // The first save has neither item nor technician and names the item; the second has the
        // item and names the technician. One save gives one message, the item being checked first.
        seam().dialogs["hyyysForm"] = [&](QDialog*) {
            hyyysForm->BitBtn1->click();
            type(hyyysForm->Edit1, QStringLiteral("足疗"));
            hyyysForm->BitBtn5->click();
            hyyysForm->BitBtn1->click();
            return int(QDialog::Rejected);
        };
        hyyyForm->SpeedButton1->click();
        // Exactly two texts, one for each save; picking the item in between adds none.
        QCOMPARE(seam().texts(), (QStringList{"预约项目不能为空！", "预约美容师不能为空！"}));
        QCOMPARE(desk->appointments(), 0);
    }

    // The notice names the technician saved, whatever was typed after the
    // pick; a notice that fails leaves the appointment saved once and says why.
    void smsOutcomes_data() {
        // The columns are the account's login state, the notice switch, the gateway's reply, the
        // boxes expected and the number of messages posted. Their names must match the QFETCH
        // calls.
        QTest::addColumn<QString>("login");
        QTest::addColumn<bool>("switchOn");
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QStringList>("boxes");
        QTest::addColumn<int>("posts");
        const QByteArray ok = QByteArrayLiteral("<r><message>操作成功</message></r>");
        QTest::newRow("sent") << QString(sms::kLoggedIn) << true << ok << QStringList{"短信发送成功！"} << 1;
        // The gateway's own words reach the operator with a ！ added: 余额不足 becomes 余额不足！.
        QTest::newRow("refused") << QString(sms::kLoggedIn) << true << QByteArray("<r><message>余额不足</message></r>")
                                 << QStringList{"余额不足！"} << 1;
        QTest::newRow("no gateway") << QString(sms::kLoggedIn) << true << QByteArray("error")
                                    << QStringList{"无法连接短信网关，请检查网络和短信网关地址！"} << 1;
        // The reply would be a success, yet nothing is posted: the login is checked before the
        // gateway is called.
        QTest::newRow("logged out") << QString(sms::kLoggedOut) << true << ok << QStringList{"短信账户没有登录！"} << 0;
        // With the switch off there is neither a post nor a box, although the account is logged
        // in.
        QTest::newRow("switch off") << QString(sms::kLoggedIn) << false << ok << QStringList{} << 0;
    }
    void smsOutcomes() {
        QFETCH(QString, login);
        QFETCH(bool, switchOn);
        QFETCH(QByteArray, reply);
        QFETCH(QStringList, boxes);
        QFETCH(int, posts);
        // The settings and the reply must be in place before the dialog saves, as the save is what
        // sends the notice.
        desk->account.dxdlzt = login;
        desk->account.yydxtz = switchOn;
        desk->reply = reply;
        hyyyForm->prepare();
        chooseMember(QStringLiteral("1001"));
        bool closed = false;
        seam().dialogs["hyyysForm"] = cardfixture::script([&] {
            ThyyysForm* f = hyyysForm;
            f->MaskEdit1->setTimeText(QStringLiteral("15:00:00"));
            // Opens the item list without typing. The locate that follows picks the row, and
            // BitBtn5 takes whichever row is current.
            f->SpeedButton1Click();
            QVERIFY(qmsvkrDMForm->ADODS_xzfwxm->locate(QStringLiteral("项目编号"), QStringLiteral("003")));
            f->BitBtn5->click();
            // Item 003 lasts 90 minutes: 15:00 plus 90 gives 16:30.
            QCOMPARE(f->MaskEdit2->timeText(), QStringLiteral("16:30:00"));
            QCOMPARE(f->Label16->text(), QStringLiteral("共90分钟"));
            type(f->Edit3, QStringLiteral("王"));
            f->BitBtn3->click();
            // A half-typed name after the pick, the picker left again.
            type(f->Edit3, QStringLiteral("李"));
            // Typing opened the technician list again. BitBtn4 leaves it without taking an entry,
            // so the edit reads 王芳李 while the pick remains 王芳.
            QVERIFY(!f->Panel1->isHidden());
            f->BitBtn4->click();
            QCOMPARE(f->Edit3->text(), QStringLiteral("王芳李"));
            f->BitBtn1->click();
            closed = !f->isVisible();
        });
        hyyyForm->SpeedButton1->click();
        QVERIFY(closed);
        // One appointment in every data row, also where the notice failed: the save does not
        // depend on the SMS.
        QCOMPARE(desk->appointments(), 1);
        QCOMPARE(desk->scalar(QStringLiteral("select [技师编号]||' '||[项目编号] from [预约信息]")),
                 QStringLiteral("E01 003"));
        QCOMPARE(seam().texts(), boxes);
        QCOMPARE(desk->posted.size(), posts);
        // first() needs a list that is not empty, so the rows that post nothing skip this. The
        // name is compared in its form-encoded shape in the gateway's code page, the & closing the
        // field.
        if (posts)
            QVERIFY(desk->posted.first().endsWith(
                QString::fromLatin1(net::formValue(QStringLiteral(",服务员工王芳【溪檀】"), sms::kCodePage)) + u'&'));
        QCOMPARE(technicianRow("E01"), QStringLiteral("预约|张三|15:00-16:30|"));
    }

    // A change keeps the state and the card, runs no duplicate check of the
    // member and sends nothing; a bed no longer there is not selected and
    // saving without one empties it.
    void changeKeepsStateAndSendsNothing() {
        // The bed is deleted after the appointment that names it, so the dialog meets a bed
        // missing from its list.
        desk->env.tdb.exec(appointmentRow("E01", "1001", today(), "09:00:00", "10:00:00", "B06", care::kOccupied) +
                           QStringLiteral("delete from [床位信息] where [座号]='B06';"));
        hyyyForm->prepare();
        chooseMember(QStringLiteral("1001"));
        seam().dialogs["hyyysForm"] = cardfixture::script([&] {
            ThyyysForm* f = hyyysForm;
            QCOMPARE(f->windowTitle(), QStringLiteral("修改预约"));
            // A change has tjbz false and yybh holding the appointment's number; a new appointment
            // has true and 0.
            QVERIFY(!f->tjbz);
            QCOMPARE(f->yybh, idAt("E01", "09:00:00"));
            QCOMPARE((QStringList{f->Label6->text(), f->Edit1->text(), f->Edit3->text(), f->MaskEdit1->timeText(),
                                  f->MaskEdit2->timeText(), f->Label16->text(), f->yyxmbh, f->yyjsbh}),
                     (QStringList{"1001", "足疗", "王芳", "09:00:00", "10:00:00", "共60分钟", "001", "E01"}));
            // B06 is not among the list's entries, so nothing is selected and the save writes an
            // empty bed.
            QCOMPARE(f->ComboBox1->currentIndex(), -1);
            QVERIFY(f->Panel1->isHidden());
            QVERIFY(f->Panel2->isHidden());
            f->MaskEdit2->setTimeText(QStringLiteral("10:30:00"));
            f->BitBtn1->click();
        });
        // SpeedButton2 changes the current row of the member's list, so the row is set first.
        QVERIFY(memberList()->locate(QStringLiteral("预约技师"), QStringLiteral("王芳")));
        hyyyForm->SpeedButton2->click();
        // The end typed by hand is kept, and the combined time text is rebuilt from it as
        // 09:00-10:30. Nothing follows the last bar because the bed is empty.
        QCOMPARE(desk->scalar(QStringLiteral("select [状态]||'|'||[会员卡号]||'|'||[结束时间]||'|'||[预约时间1]||'|'||"
                                             "[预约床位] from [预约信息]")),
                 QStringLiteral("占用|1001|10:30:00|09:00-10:30|"));
        QVERIFY(desk->posted.isEmpty());
        QVERIFY(seam().shown.isEmpty());
        QCOMPARE(technicianRow("E01"), QStringLiteral("占用|张三|09:00-10:30|"));
        // 09:00 to 10:30 covers three slots, and the O cells show that the state is still 占用.
        QCOMPARE(cellsFrom(hyyyForm->SlotBoard1, "E01", "09:00", 4), QStringLiteral("OOO."));
    }

    // 占用 turns a booked row red in place; 空闲 asks, then deletes and builds
    // its own board again (the other one keeps showing the appointment until
    // its own 查询).
    void occupyAndRelease() {
        // Two appointments on one technician, the later without a bed: the row shows the first and
        // mentions the second in its remark.
        desk->env.tdb.exec(appointmentRow("E01", "1001", today(), "09:00:00", "10:00:00", "B01") +
                           appointmentRow("E01", "1002", today(), "11:00:00", "12:00:00"));
        hyyyForm->prepare();
        // E02 has no appointment, so both actions must do nothing, without even asking.
        QVERIFY(technicians()->locate(QStringLiteral("技师编号"), QStringLiteral("E02")));
        hyyyForm->N1->trigger();
        hyyyForm->N2->trigger();
        QVERIFY(seam().shown.isEmpty());
        QCOMPARE(technicianRow("E02"), QStringLiteral("空闲|||"));

        // Of two appointments one is shown, leaving 还有1条. The check also makes E01 the current
        // row, which the trigger below acts on.
        QCOMPARE(technicianRow("E01"), QStringLiteral("预约|张三|09:00-10:00|还有1条预约,下个预约为:李四 11:00-12:00 足疗"));
        hyyyForm->N1->trigger();
        // The inner select fixes the order by start time, so the text says which appointment
        // changed: the 09:00 one, not the 11:00 one.
        QCOMPARE(desk->scalar(QStringLiteral("select group_concat([状态],',') from (select [状态] from [预约信息] "
                                             "order by [开始时间])")),
                 QStringLiteral("占用,预约"));
        QCOMPARE(technicianRow("E01"), QStringLiteral("占用|张三|09:00-10:00|还有1条预约,下个预约为:李四 11:00-12:00 足疗"));
        // Six slots from 09:00: two occupied, two free from 10:00, two still booked from 11:00.
        QCOMPARE(cellsFrom(hyyyForm->SlotBoard1, "E01", "09:00", 6), QStringLiteral("OO..BB"));
        // The board's own menu reaches the later appointment of the row.
        hyyyForm->occupyBooking(ThyyyForm::Technicians, idAt("E01", "11:00:00"));
        QCOMPARE(cellsFrom(hyyyForm->SlotBoard1, "E01", "09:00", 6), QStringLiteral("OO..OO"));
        QCOMPARE(desk->scalar(QStringLiteral("select count(*) from [预约信息] where [状态]='占用'")), QStringLiteral("2"));

        seam().answers = {false};
        // The release acts on the current row, so E01 is made current again before each try.
        QVERIFY(technicians()->locate(QStringLiteral("技师编号"), QStringLiteral("E01")));
        hyyyForm->N2->trigger();
        QCOMPARE(seam().texts(), QStringList{"是否要删除该预约？"});
        QCOMPARE(seam().shown.last().icon, ui::Icon::Question);
        QCOMPARE(desk->appointments(), 2);

        seam().answers = {true};
        QVERIFY(technicians()->locate(QStringLiteral("技师编号"), QStringLiteral("E01")));
        hyyyForm->N2->trigger();
        QCOMPARE(desk->appointments(), 1);
        // With the 09:00 appointment deleted the row moves on to the 11:00 one, and the remark is
        // empty as nothing follows it.
        QCOMPARE(technicianRow("E01"), QStringLiteral("占用|李四|11:00-12:00|"));
        // The row in the database is gone, but the bed board was not built again and still shows
        // it.
        QCOMPARE(bedRow("B01"), QStringLiteral("预约|张三|09:00-10:00|"));
        hyyyForm->BitBtn5->click();
        QCOMPARE(bedRow("B01"), QStringLiteral("空闲|||"));
        QCOMPARE(cellStates(hyyyForm->SlotBoard2, "B01"), QString(48, u'.'));
    }

    // A state button filters its board's rows and lines, through rebuilds
    // too, however it is checked: by a click, through the bus, by the program.
    void stateFiltersStayThroughRebuilds() {
        // E01 is booked and E02 occupied, which leaves five of the seven technicians free: each
        // filter has its own count.
        desk->env.tdb.exec(appointmentRow("E01", "1001", today(), "09:00:00", "10:00:00") +
                           appointmentRow("E02", "1002", today(), "09:00:00", "10:00:00", "", care::kOccupied));
        hyyyForm->prepare();
        hyyyForm->RadioButton3->click();
        QCOMPARE(column(technicians(), QStringLiteral("技师编号")), QStringList{"E01"});
        QCOMPARE(hyyyForm->SlotBoard1->lineCount(), 1);
        // A rebuild reads all technicians again, so the filter has to be applied anew for E01 to
        // stay alone.
        hyyyForm->BitBtn4->click();
        QCOMPARE(column(technicians(), QStringLiteral("技师编号")), QStringList{"E01"});
        testsupport::toggleThroughBus(hyyyForm->RadioButton4);
        QCOMPARE(column(technicians(), QStringLiteral("技师编号")), QStringList{"E02"});
        QCOMPARE(hyyyForm->SlotBoard1->line(0).title, QStringLiteral("李娜"));
        // setChecked gives no click, so this fails if the filter hangs on clicks alone. The five
        // are the seven without E01 and E02.
        hyyyForm->RadioButton2->setChecked(true);
        QCOMPARE(technicians()->recordCount(), 5);
        // The other tab is left alone.
        QCOMPARE(beds()->recordCount(), 6);
        hyyyForm->RadioButton1->click();
        QCOMPARE(technicians()->recordCount(), 7);
    }

    // 删除预约 asks, then rebuilds both boards over the periods their tabs show.
    void deleteFromTheMemberList() {
        desk->env.tdb.exec(appointmentRow("E01", "1001", today(), "09:00:00", "10:00:00", "B01") +
                           appointmentRow("E02", "1001", today(), "14:00:00", "15:00:00", "B02"));
        hyyyForm->prepare();
        chooseMember(QStringLiteral("1001"));
        // The technicians' board now starts at 13:00 while the bed board keeps the whole day, so
        // the rebuild below has two different periods to keep.
        hyyyForm->MaskEdit1->setTimeText(QStringLiteral("13:00:00"));
        hyyyForm->BitBtn4->click();
        QCOMPARE(technicianRow("E02"), QStringLiteral("预约|张三|14:00-15:00|"));
        QVERIFY(memberList()->locate(QStringLiteral("预约技师"), QStringLiteral("王芳")));
        // One answer for two questions: the first click is refused, and the second, with no answer
        // left in the list, counts as yes.
        seam().answers = {false};
        hyyyForm->SpeedButton3->click();
        QCOMPARE(desk->appointments(), 2);
        hyyyForm->SpeedButton3->click();
        QCOMPARE(seam().texts(), (QStringList{"是否要删除该预约？", "是否要删除该预约？"}));
        QCOMPARE(column(memberList(), QStringLiteral("预约技师")), QStringList{"李娜"});
        QCOMPARE(hyyyForm->SlotBoard1->slotStart(0), QStringLiteral("13:00"));
        QCOMPARE(technicianRow("E01"), QStringLiteral("空闲|||"));
        // The bed board covers the morning too, so B01 turns free only because that board was
        // built again.
        QCOMPARE(bedRow("B01"), QStringLiteral("空闲|||"));
        QCOMPARE(bedRow("B02"), QStringLiteral("预约|张三|14:00-15:00|"));
    }

    // A board window with a time that is none is refused before anything is built.
    void badBoardWindow() {
        hyyyForm->prepare();
        // 61 is no minute, so the text fills the mask but is no time.
        hyyyForm->MaskEdit3->setTimeText(QStringLiteral("12:61:00"));
        hyyyForm->BitBtn5->click();
        QCOMPARE(seam().texts(), QStringList{"开始时间不是有效的时间！"});
        hyyyForm->MaskEdit3->setTimeText(QStringLiteral("12:00:00"));
        hyyyForm->MaskEdit4->setTimeText(QStringLiteral("11:00:00"));
        hyyyForm->BitBtn5->click();
        QCOMPARE(seam().lastText(), QStringLiteral("结束时间不能早于开始时间！"));
        // Both refusals left the board as prepare built it, with 48 slots; a window of 12:00 to
        // 11:00 never reached it.
        QCOMPARE(hyyyForm->SlotBoard2->slotCount(), 48);
    }

    // The reminder list holds what begins within the reminder minutes; one
    // cancelled there leaves the member's list and both boards at once.
    void remindedAndCancelled() {
        // Read once, so that all the offsets below count from the same moment.
        const QDateTime now = QDateTime::currentDateTime();
        // Seeds an appointment that starts the given minutes from now, cut to the full minute: at
        // 14:03:40 an offset of 10 gives 14:13:00. The date comes from the shifted time, so a
        // start past midnight lands on the next day.
        const auto at = [&](int minutes, const char* technician, const char* bed) {
            const QDateTime t = now.addSecs(minutes * 60);
            const QTime start(t.time().hour(), t.time().minute());
            return appointmentRow(QString::fromLatin1(technician), "1001", t.date().toString("yyyy-MM-dd"),
                                  start.toString("HH:mm:ss"), "23:59:59", QString::fromLatin1(bed));
        };
        // Against the 30 minutes set in init, 10 is due, 50 is too far off and -10 has already
        // begun, so only E01 belongs in the list.
        desk->env.tdb.exec(at(10, "E01", "B01") + at(50, "E02", "B02") + at(-10, "E04", "B03"));
        hyyyForm->prepare();
        chooseMember(QStringLiteral("1001"));
        // The boards must show the day of the 10-minute appointment, which is tomorrow when the
        // test runs at 23:55.
        const QDateTime soon = now.addSecs(600);
        hyyyForm->DateEdit1->setDate(soon.date());
        hyyyForm->DateEdit2->setDate(soon.date());
        hyyyForm->refreshBoards();
        // Only state and member are compared, as the time depends on the clock.
        QCOMPARE(technicianRow("E01").section(u'|', 0, 1), QStringLiteral("预约|张三"));

        bool shown = false;
        seam().dialogs["yytxForm"] = cardfixture::script([&] {
            shown = true;
            QCOMPARE(column(qmsvkrDMForm->ADOQ_yytx, QStringLiteral("技师")), QStringList{"王芳"});
            QCOMPARE(column(qmsvkrDMForm->ADOQ_yytx, QStringLiteral("床位")), QStringList{"B01"});
            QCOMPARE(cardfixture::shownColumns(yytxForm->DBGrid1),
                     (QStringList{"卡号:70", "姓名:70", "电话:90", "技师:70", "床位:60", "预约时间:146"}));
            // The refused question keeps the window open; the next one, with no answer scripted,
            // counts as yes, cancels and closes it.
            seam().answers = {false};
            yytxForm->BitBtn1->click();
            QVERIFY(yytxForm->isVisible());
            yytxForm->BitBtn1->click();
            QVERIFY(!yytxForm->isVisible());
        });
        hyyyForm->BitBtn3->click();
        QVERIFY(shown);
        QCOMPARE(seam().texts(), (QStringList{"确定要取消预约吗？", "确定要取消预约吗？"}));
        // Three were seeded and one cancelled. The count by technician below shows that it was
        // E01's.
        QCOMPARE(desk->appointments(), 2);
        QCOMPARE(desk->scalar(QStringLiteral("select count(*) from [预约信息] where [技师编号]='E01'")),
                 QStringLiteral("0"));
        QVERIFY(!qmsvkrDMForm->ADOQ_yytx->isOpen());
        QCOMPARE(column(memberList(), QStringLiteral("预约技师")).contains(QStringLiteral("王芳")), false);
        QCOMPARE(technicianRow("E01"), QStringLiteral("空闲|||"));
        QCOMPARE(bedRow("B01"), QStringLiteral("空闲|||"));

        // Nothing due within 0 minutes: said so, no window.
        desk->env.tdb.exec(QStringLiteral("update [提醒设置] set [会员预约提醒]=0;"));
        seam().clear();
        shown = false;
        hyyyForm->BitBtn3->click();
        QVERIFY(!shown);
        QCOMPARE(seam().texts(), QStringList{"没有0分钟内的提醒！"});
    }

    // The dialog's proposal, duration and pickers.
    void dialogProposalAndDuration() {
        // 08:47 is proposed as 09:00, with an end 60 minutes later. The five texts go to Label6 to
        // Label10 in this order.
        hyyysForm->prepareNew({"1001", "张三", "金卡", "13900000001", "老顾客"}, QTime(8, 47));
        ThyyysForm* f = hyyysForm;
        QCOMPARE(f->windowTitle(), QStringLiteral("添加预约"));
        QVERIFY(f->tjbz);
        QCOMPARE(f->yybh, 0);
        QCOMPARE((QStringList{f->Label6->text(), f->Label7->text(), f->Label8->text(), f->Label9->text(),
                              f->Label10->text()}),
                 (QStringList{"1001", "张三", "金卡", "13900000001", "老顾客"}));
        QCOMPARE(f->DateEdit1->date(), dateperiod::today());
        QCOMPARE(f->MaskEdit1->timeText(), QStringLiteral("09:00:00"));
        QCOMPARE(f->MaskEdit2->timeText(), QStringLiteral("10:00:00"));
        QCOMPARE(f->Label16->text(), QStringLiteral("共60分钟"));
        QCOMPARE(cardfixture::items(f->ComboBox1), (QStringList{"B01", "B02", "B03", "B04", "B05", "B06"}));
        QCOMPARE(f->ComboBox1->currentIndex(), -1);

        // The item moves the end from the start; a later start leaves the end.
        f->MaskEdit1->setTimeText(QStringLiteral("9:5:00"));
        // The field pads each part to two digits, so a short time is still read back in the full
        // form.
        QCOMPARE(f->MaskEdit1->timeText(), QStringLiteral("09:05:00"));
        type(f->Edit1, QStringLiteral("推"));
        QVERIFY(!f->Panel2->isHidden());
        QCOMPARE(column(qmsvkrDMForm->ADODS_xzfwxm, QStringLiteral("项目名称")), QStringList{"推拿"});
        f->BitBtn5->click();
        QVERIFY(f->Panel2->isHidden());
        QVERIFY(!qmsvkrDMForm->ADODS_xzfwxm->isOpen());
        QCOMPARE(f->yyxmbh, QStringLiteral("003"));
        // 09:05 plus the 90 minutes of item 003.
        QCOMPARE(f->MaskEdit2->timeText(), QStringLiteral("10:35:00"));
        QCOMPARE(f->Label16->text(), QStringLiteral("共90分钟"));
        // Only the pick moves the end. With the start now at 11:00 and the end still 10:35, the
        // duration text gives the 25 minutes between them.
        f->MaskEdit1->setTimeText(QStringLiteral("11:00:00"));
        f->showDuration();
        QCOMPARE(f->MaskEdit2->timeText(), QStringLiteral("10:35:00"));
        QCOMPARE(f->Label16->text(), QStringLiteral("共25分钟"));
        // Blank digits read as 0.
        f->MaskEdit2->clear();
        QCOMPARE(f->MaskEdit2->timeText(), QStringLiteral("00:00:00"));
        // Typing searches only: the item picked stays.
        type(f->Edit1, QStringLiteral("x"));
        // Leaves the item list without taking a row: the dataset closes and yyxmbh keeps the
        // earlier pick.
        f->BitBtn6->click();
        QCOMPARE(f->yyxmbh, QStringLiteral("003"));
        QVERIFY(!qmsvkrDMForm->ADODS_xzfwxm->isOpen());
    }
};

// Supplies main() with a QApplication, which widgets need, and runs the private slots. The moc
// file has to be included after it because the Q_OBJECT class is declared in a .cpp file.
QTEST_MAIN(TestAppointmentWindow)
#include "tst_hyyy.moc"
