/*
 * Drives the reminder editor through the member window's buttons and checks the stored rows, the
 * member's grid and the messages shown. A test picks a member, puts a handler into the seam under
 * "zjtxForm" and clicks a button; the handler then works on the open dialog, and the test looks at
 * the outcome after the click returns. The handler has to be in place before the click, and a
 * change or deletion of a certain reminder needs the grid's data set moved to it first. Each run
 * gets its own bench, so the expected numbers and counts start from the same nine reminders.
 */
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>

#include "platform/ui/masktimeedit.h"
#include "reminder_fixture.h"

using carebench::column;

namespace {

// What the editor's controls are set to, by kind.
struct Entry {
    // Must equal an item of ComboBox1, since the item's index decides which of the other fields
    // are used.
    QString kind;
    QString date;      // one-time
    // Digits without colons, "143000" for 14:30:00. A null string leaves the time the dialog
    // opened with, while an empty one clears it.
    QString time;      // typed into the kind's time edit (blanks allowed)
    QString day;       // monthly, yearly
    QString month;     // yearly
    QString content;
};

// Works on the open editor. The kind is set first because the switch reads the index back to find
// that kind's controls.
void fill(const Entry& e) {
    TzjtxForm& f = *zjtxForm;
    f.ComboBox1->setCurrentIndex(f.ComboBox1->findText(e.kind));
    MaskTimeEdit* time = f.MaskEdit1;
    switch (f.ComboBox1->currentIndex()) {
    case 0:
        f.DateEdit1->setDate(QDate::fromString(e.date, QStringLiteral("yyyy-MM-dd")));
        break;
    case 1: time = f.MaskEdit2; break;
    case 2:
        // Set as text, not picked from the list, so that values such as "32" or an empty day can
        // reach the editor's check.
        f.ComboBox2->setEditText(e.day);
        time = f.MaskEdit3;
        break;
    case 3:
        f.ComboBox3->setEditText(e.month);
        f.ComboBox4->setEditText(e.day);
        time = f.MaskEdit4;
        break;
    }
    if (!e.time.isNull()) {
        // Cleared first so that a short entry leaves real blanks instead of digits of the proposed
        // time.
        time->clear();
        QTest::keyClicks(time, e.time);
    }
    f.Memo1->setPlainText(e.content);
}

} // namespace

class TestReminderEditor : public QObject {
    Q_OBJECT

    std::unique_ptr<reminderfixture::ReminderBench> env;

    // Valid between init() and cleanup(), while env holds a bench.
    carebench::Bench& bench() { return env->bench; }
    // The condition goes into the SQL as it stands. A row comes back as its six columns joined
    // with "|", in order of number.
    QStringList reminderRows(const QString& where) {
        return bench().rows(QStringLiteral("select [编号],[会员卡号],[提醒类型1],[提醒类型],[提醒时间],[提醒内容] from [事件提醒] "
                                           "where %1 order by [编号]")
                                .arg(where));
    }
    // Goes first in a test: the grid's data set and the editor's card and name follow from the
    // member chosen here.
    void selectMember(const QString& card) {
        hytxForm->Edit2->setText(card);
        hytxForm->BitBtn4->click();
    }
    // Runs the editor from a button with the entry; true when it stayed open.
    bool edit(QPushButton* button, const Entry& e) {
        // Also stays false if no dialog opens, so callers that expect a close check the stored
        // rows as well.
        bool stayedOpen = false;
        // Capturing by reference works because the click below runs the handler before edit()
        // returns.
        bench().seam.dialogs["zjtxForm"] = [&](QDialog* d) {
            fill(e);
            zjtxForm->BitBtn1->click();
            // Accepting gives 1 and rejecting 0, so -1 means that BitBtn1 finished the dialog
            // neither way.
            stayedOpen = d->isVisible() && d->result() == -1;
            return int(QDialog::Rejected);
        };
        button->click();
        return stayedOpen;
    }

private slots:
    void init() {
        env = std::make_unique<reminderfixture::ReminderBench>();
        hytxForm->prepare();
        hytxForm->PageControl1->setCurrentIndex(1);
    }
    // Destroys the bench before the next init(). Assigning a new one over it would build the
    // second while the first still lived.
    void cleanup() { env.reset(); }

    // What "添加提醒" proposes: one-time, today, now, today's day and month.
    void addProposes() {
        selectMember(QStringLiteral("A01"));
        bench().seam.dialogs["zjtxForm"] = carebench::script([] {
            TzjtxForm& f = *zjtxForm;
            QCOMPARE(f.windowTitle(), QStringLiteral("添加提醒"));
            QCOMPARE(f.tjbz, 1);
            QCOMPARE(f.Label3->text(), QStringLiteral("A01"));
            QCOMPARE(f.Label4->text(), QStringLiteral("甲"));
            QCOMPARE(f.ComboBox1->currentText(), QStringLiteral("一次性提醒"));
            // isHidden() tells whether the control itself was hidden; isVisible() would also
            // depend on its parents being shown.
            QVERIFY(!f.DateEdit1->isHidden() && !f.MaskEdit1->isHidden());
            QVERIFY(f.MaskEdit2->isHidden() && f.ComboBox2->isHidden() && f.MaskEdit4->isHidden());
            QCOMPARE(f.DateEdit1->date(), reminderfixture::kToday);
            // The day and month boxes follow from kToday, a 28 December.
            QCOMPARE(f.ComboBox2->currentText(), QStringLiteral("28"));
            QCOMPARE(f.ComboBox3->currentText(), QStringLiteral("12"));
            QCOMPARE(f.ComboBox4->currentText(), QStringLiteral("28"));
            // The proposed time comes from the clock, so it is checked for being a time and not
            // against a fixed value.
            QVERIFY(QTime::fromString(f.MaskEdit3->displayText(), QStringLiteral("HH:mm:ss")).isValid());
            QVERIFY(f.Memo1->toPlainText().isEmpty());
            // Changing the kind shows only its controls.
            f.ComboBox1->setCurrentIndex(3);
            QVERIFY(f.DateEdit1->isHidden());
            QVERIFY(!f.ComboBox3->isHidden() && !f.ComboBox4->isHidden() && !f.MaskEdit4->isHidden());
        });
        hytxForm->BitBtn6->click();
        // The script never presses BitBtn1, so opening the editor and switching the kind must
        // leave the nine rows alone.
        QCOMPARE(bench().tdb.count(QStringLiteral("事件提醒")), 9);
    }

    // The stored text of every kind, and the reminder grid shows it.
    void addStores_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("date");
        QTest::addColumn<QString>("time");
        QTest::addColumn<QString>("day");
        QTest::addColumn<QString>("month");
        QTest::addColumn<QString>("stored");
        // The leading number is [提醒类型1] and equals the kind's index in ComboBox1, 0 to 3.
        QTest::newRow("one-time") << "一次性提醒" << "2025-02-03" << "143000" << "" << "" << "0|一次性提醒|2025-02-03 14:30:00";
        // "083" fills the hour with 08 and the tens of the minutes with 3; the three blanks count
        // as 0, giving 08:30:00.
        QTest::newRow("daily, blanks read as 0") << "每天提醒" << "" << "083" << "" << "" << "1|每天提醒|08:30:00";
        QTest::newRow("monthly, day 5 at half past eight") << "每月提醒" << "" << "083000" << "05" << ""
                                                           << "2|每月提醒|05日08:30:00";
        QTest::newRow("monthly, day typed without its zero") << "每月提醒" << "" << "2359" << "7" << ""
                                                             << "2|每月提醒|07日23:59:00";
        // The day column comes before the month: "12" and "03" are stored as 03月12日, month first.
        QTest::newRow("yearly, 12 March at nine") << "每年提醒" << "" << "09" << "12" << "03" << "3|每年提醒|03月12日09:00:00";
        // A yearly text has no year, so 29 February is accepted although most years lack it.
        QTest::newRow("yearly, 29 February") << "每年提醒" << "" << "000000" << "29" << "02" << "3|每年提醒|02月29日00:00:00";
    }
    void addStores() {
        QFETCH(QString, kind);
        QFETCH(QString, date);
        QFETCH(QString, time);
        QFETCH(QString, day);
        QFETCH(QString, month);
        QFETCH(QString, stored);
        selectMember(QStringLiteral("C03"));
        QVERIFY(!edit(hytxForm->BitBtn6, {kind, date, time, day, month, QStringLiteral("  记得打电话  ")}));
        // With nine reminders at the start the new one gets number 10. The blanks typed around the
        // text are not stored.
        QCOMPARE(reminderRows(QStringLiteral("[编号]>9")), QStringList{"10|C03|" + stored + "|记得打电话"});
        // The grid shows the member's reminders, the new one first.
        QCOMPARE(column(qmsvkrDMForm->ADOQ_hysjtx, QStringLiteral("编号")), (QStringList{"10", "7", "6"}));
    }

    // Nothing is written for an empty text, a time or day no clock or
    // calendar has.
    void refusals_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("time");
        QTest::addColumn<QString>("day");
        QTest::addColumn<QString>("month");
        QTest::addColumn<QString>("content");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("icon");
        // The time is valid here, so the text alone causes the refusal. This case shows the error
        // icon, the others the warning.
        QTest::newRow("blanks only") << "每天提醒" << "080000" << "" << "" << "   " << "提醒内容不能为空！"
                                     << int(ui::Icon::Error);
        QTest::newRow("hour 25") << "每天提醒" << "250000" << "" << "" << "x" << "提醒时间不正确！" << int(ui::Icon::Warning);
        QTest::newRow("minute 61") << "一次性提醒" << "086100" << "" << "" << "x" << "提醒时间不正确！"
                                   << int(ui::Icon::Warning);
        QTest::newRow("day 32") << "每月提醒" << "080000" << "32" << "" << "x" << "提醒日期不正确！" << int(ui::Icon::Warning);
        QTest::newRow("no day") << "每月提醒" << "080000" << "" << "" << "x" << "提醒日期不正确！" << int(ui::Icon::Warning);
        // One day past the 29 February that addStores() expects to be stored.
        QTest::newRow("30 February") << "每年提醒" << "080000" << "30" << "02" << "x" << "提醒日期不正确！"
                                     << int(ui::Icon::Warning);
        QTest::newRow("month 13") << "每年提醒" << "080000" << "01" << "13" << "x" << "提醒日期不正确！"
                                  << int(ui::Icon::Warning);
    }
    void refusals() {
        QFETCH(QString, kind);
        QFETCH(QString, time);
        QFETCH(QString, day);
        QFETCH(QString, month);
        QFETCH(QString, content);
        QFETCH(QString, message);
        QFETCH(int, icon);
        selectMember(QStringLiteral("A01"));
        // True means the editor stayed open. The date is passed for every row, but fill() uses it
        // for the one-time kind alone.
        QVERIFY(edit(hytxForm->BitBtn6, {kind, QStringLiteral("2025-01-01"), time, day, month, content}));
        QCOMPARE(bench().seam.texts(), QStringList{message});
        QCOMPARE(int(bench().seam.shown.first().icon), icon);
        QCOMPARE(bench().seam.shown.first().title, QStringLiteral("提示信息"));
        QCOMPARE(bench().tdb.count(QStringLiteral("事件提醒")), 9);
        // A change is refused the same way.
        bench().seam.clear();
        QVERIFY(edit(hytxForm->BitBtn7, {kind, QStringLiteral("2025-01-01"), time, day, month, content}));
        QCOMPARE(bench().seam.texts(), QStringList{message});
        // Read back in full, so a refused change that altered any of the listed columns would
        // show.
        QCOMPARE(reminderRows(QStringLiteral("[编号]=2")),
                 QStringList{"2|A01|0|一次性提醒|2025-01-15 09:30:00|下月回电"});
    }

    // "修改提醒" (also a double click) reads the stored text back into the
    // kind's controls.
    void changeReadsBack_data() {
        QTest::addColumn<QString>("card");
        QTest::addColumn<QString>("id");
        // The kind, then its date parts if it has them, the time and the text, in the order the
        // script collects them; yearly gives month before day.
        QTest::addColumn<QStringList>("controls");
        QTest::newRow("one-time") << "A01" << "2" << QStringList{"一次性提醒", "2025-01-15", "09:30:00", "下月回电"};
        QTest::newRow("daily") << "B02" << "4" << QStringList{"每天提醒", "22:00:00", "晚安"};
        QTest::newRow("monthly") << "B02" << "5" << QStringList{"每月提醒", "28", "10:00:00", "月底结账"};
        QTest::newRow("yearly") << "C03" << "7" << QStringList{"每年提醒", "12", "28", "09:00:00", "周年"};
    }
    void changeReadsBack() {
        QFETCH(QString, card);
        QFETCH(QString, id);
        QFETCH(QStringList, controls);
        selectMember(card);
        // Makes the reminder the current record, which the double click then opens.
        QVERIFY(qmsvkrDMForm->ADOQ_hysjtx->locate(QStringLiteral("编号"), id));
        // Collected in the script and compared after the click, because a failing QCOMPARE inside
        // a lambda leaves just the lambda.
        QStringList shown;
        QString title;
        bench().seam.dialogs["zjtxForm"] = carebench::script([&] {
            TzjtxForm& f = *zjtxForm;
            title = f.windowTitle();
            shown << f.ComboBox1->currentText();
            switch (f.ComboBox1->currentIndex()) {
            case 0: shown << f.DateEdit1->date().toString(QStringLiteral("yyyy-MM-dd")) << f.MaskEdit1->displayText(); break;
            case 1: shown << f.MaskEdit2->displayText(); break;
            case 2: shown << f.ComboBox2->currentText() << f.MaskEdit3->displayText(); break;
            case 3: shown << f.ComboBox3->currentText() << f.ComboBox4->currentText() << f.MaskEdit4->displayText(); break;
            }
            shown << f.Memo1->toPlainText();
        });
        emit hytxForm->DBGrid3->doubleClicked(hytxForm->DBGrid3->currentIndex());
        QCOMPARE(title, QStringLiteral("修改提醒"));
        QCOMPARE(shown, controls);
        QCOMPARE(zjtxForm->txbh, id.toLongLong());
        // 0 marks a change; addProposes() finds 1 when adding.
        QCOMPARE(zjtxForm->tjbz, 0);
    }

    // A change keeps the reminder's number and member and may change its kind.
    void changeKeepsNumberAndMember() {
        selectMember(QStringLiteral("B02"));
        QVERIFY(qmsvkrDMForm->ADOQ_hysjtx->locate(QStringLiteral("编号"), 3));
        // Day "01" and month "02" become 02月01日, and "0915" becomes 09:15:00. The date may be null
        // as the yearly kind does not read it.
        QVERIFY(!edit(hytxForm->BitBtn7, {QStringLiteral("每年提醒"), QString(), QStringLiteral("0915"), QStringLiteral("01"),
                                          QStringLiteral("02"), QStringLiteral("改为每年")}));
        QCOMPARE(reminderRows(QStringLiteral("[编号]=3")), QStringList{"3|B02|3|每年提醒|02月01日09:15:00|改为每年"});
        QCOMPARE(bench().tdb.count(QStringLiteral("事件提醒")), 9);
    }

    void deleteAsks() {
        selectMember(QStringLiteral("B02"));
        QVERIFY(qmsvkrDMForm->ADOQ_hysjtx->locate(QStringLiteral("编号"), 4));
        // One answer per question: the first click is declined and must delete nothing, the second
        // is confirmed.
        bench().seam.answers = {false, true};
        hytxForm->BitBtn8->click();
        QCOMPARE(bench().seam.texts(), QStringList{"是否要删除该提醒？"});
        QCOMPARE(bench().seam.shown.first().icon, ui::Icon::Question);
        QCOMPARE(bench().tdb.count(QStringLiteral("事件提醒")), 9);
        // Pressed without another locate(), so the grid must still stand on reminder 4 after the
        // declined question.
        hytxForm->BitBtn8->click();
        QVERIFY(reminderRows(QStringLiteral("[编号]=4")).isEmpty());
        QCOMPARE(column(qmsvkrDMForm->ADOQ_hysjtx, QStringLiteral("编号")), (QStringList{"5", "3"}));
    }

    // The texts stored here are the ones the daily reminder finds due.
    void storedTextsAreDueOnTheirDay() {
        selectMember(QStringLiteral("E05"));
        // Due on kToday by month and day, the next by its day and the last by its full date. "08"
        // alone gives 08:00:00.
        QVERIFY(!edit(hytxForm->BitBtn6, {QStringLiteral("每年提醒"), QString(), QStringLiteral("08"), QStringLiteral("28"),
                                          QStringLiteral("12"), QStringLiteral("年年")}));
        QVERIFY(!edit(hytxForm->BitBtn6, {QStringLiteral("每月提醒"), QString(), QStringLiteral("08"), QStringLiteral("28"),
                                          QString(), QStringLiteral("月月")}));
        QVERIFY(!edit(hytxForm->BitBtn6, {QStringLiteral("一次性提醒"), QStringLiteral("2024-12-28"), QStringLiteral("08"),
                                          QString(), QString(), QStringLiteral("一次")}));
        BuildReminderLists({0, 0, 0, 0}, reminderfixture::kToday);
        // Limited to E05 because seeded reminders of other members, such as the yearly 12-28 one
        // of C03, can fall on the same day.
        QCOMPARE(bench().rows(QStringLiteral("select [提醒内容] from [临时自定义提醒] where [会员卡号]='E05' order by rowid")),
                 (QStringList{"年年", "月月", "一次"}));
    }
};

// Supplies the application object that the widgets need. The .moc include after it is required
// because the Q_OBJECT class is defined in a .cpp.
QTEST_MAIN(TestReminderEditor)
#include "tst_zjtx.moc"
