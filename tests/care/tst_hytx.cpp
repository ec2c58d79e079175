/*
 * Tests the member reminder window on a fixed day, 2024-12-28, so that the look-ahead periods
 * cross the year end. Five radio buttons choose among lists that are filled into scratch tables
 * and shown in one grid: birthdays, expiries, follow-ups, care and custom reminders. The first
 * four take a number of days, while the custom list is narrowed by kind and time range. A second
 * page shows the active members with the reminders of the current one. Each test starts from a
 * fresh environment with the window prepared, and the checks read the shared datasets as well as
 * the controls.
 */
#include <QComboBox>
#include <QDateEdit>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>

#include "platform/ui/masktimeedit.h"
#include "reminder_fixture.h"

using carebench::column;
using reminderfixture::kToday;

// Tests use the global hytxForm directly, which the environment makes available; its prepare call
// loads the birthdays, so that is the list every test begins with.
class TestMemberReminders : public QObject {
    Q_OBJECT

    std::unique_ptr<reminderfixture::ReminderBench> env;

    carebench::Bench& bench() { return env->bench; }
    // Looked up on each call, so the result follows the list that is chosen at that moment. A
    // pointer kept across a click on another radio button would still refer to the former list.
    db::DataSet* list() const { return &reminders::datasetOf(hytxForm->currentList()); }
    QStringList cards() const { return column(list(), QStringLiteral("会员卡号")); }
    QStringList ids() const { return column(list(), QStringLiteral("编号")); }

    QRadioButton* radio(ReminderList l) const {
        // The order has to match the values of ReminderList, because the value itself is the index
        // below. A new or moved list needs the same change here.
        QRadioButton* radios[] = {hytxForm->RadioButton1, hytxForm->RadioButton2, hytxForm->RadioButton3,
                                  hytxForm->RadioButton4, hytxForm->RadioButton5};
        return radios[int(l)];
    }

private slots:
    void init() {
        env = std::make_unique<reminderfixture::ReminderBench>();
        hytxForm->prepare();
    }
    void cleanup() { env.reset(); }

    // The opener reads the look-ahead days, empties all five lists and
    // fills the birthdays: over the year end, not "00-00", not disabled.
    void openingShowsTheBirthdays() {
        // Birthdays and expiries look 7 days ahead, follow-ups and care 3; the later tests rely on
        // these numbers as the defaults.
        QCOMPARE(hytxForm->srtxts, 7);
        QCOMPARE(hytxForm->dqtxts, 7);
        QCOMPARE(hytxForm->hftxts, 3);
        QCOMPARE(hytxForm->hltxts, 3);
        QCOMPARE(hytxForm->currentList(), ReminderList::Birthdays);
        QVERIFY(hytxForm->RadioButton1->isChecked());
        QCOMPARE(hytxForm->Edit1->text(), QStringLiteral("7"));
        QCOMPARE(hytxForm->Label2->text(), QStringLiteral("天过生日的会员"));
        QVERIFY(hytxForm->ComboBox1->isHidden());
        QVERIFY(hytxForm->Panel1->isHidden());
        // Seven days from 12-28 reach 01-04, so B02 is the last day still included. Since a
        // birthday has no year, the comparison has to wrap: 01-03 lies ahead of 12-28 here and not
        // behind it. The rows are stored in card order, not by date.
        QCOMPARE(bench().rows(QStringLiteral("select * from [临时生日提醒] order by rowid")),
                 (QStringList{"A01|甲|1301|12-30|该会员快过生日了", "B02|乙|1302|01-04|该会员快过生日了",
                              "F06|己|1306|12-28|该会员快过生日了", "H08|辛|1308|01-03|该会员快过生日了"}));
        // Opening the window fills no list but the birthdays; the follow-ups wait until their
        // button is chosen.
        QCOMPARE(bench().tdb.count(QStringLiteral("临时回访提醒")), 0);
        QCOMPARE(carebench::shownColumns(hytxForm->DBGrid1),
                 (QStringList{"会员卡号:100", "会员姓名:100", "联系电话:120", "会员生日:120", "提醒内容:255"}));
        // The active members, the walk-in first, and the first one's reminders,
        // read when their tab is shown.
        QVERIFY(!qmsvkrDMForm->ADODS_txhy->isOpen());
        // Showing the page is what opens the member dataset, closed until now. D04 is missing from
        // the result because that member is disabled.
        hytxForm->PageControl1->setCurrentIndex(1);
        QCOMPARE(column(qmsvkrDMForm->ADODS_txhy, QStringLiteral("会员卡号")),
                 (QStringList{"00000", "A01", "B02", "C03", "E05", "F06", "G07", "H08"}));
        QCOMPARE(carebench::shownColumns(hytxForm->DBGrid2),
                 (QStringList{"会员卡号:80", "会员姓名:80", "性别:62", "会员生日:80", "会员类型:80", "联系电话:90",
                              "备注:222"}));
        QVERIFY(qmsvkrDMForm->ADOQ_hysjtx->isOpen());
        // Open but empty: the current member is the walk-in, who has no reminders.
        QVERIFY(qmsvkrDMForm->ADOQ_hysjtx->isEmpty());
    }

    // A list is shown however its button gets checked: through the bus, as a
    // screen reader does, or by the program.
    void choosingWithoutAClick_data() {
        QTest::addColumn<int>("which");
        QTest::addColumn<bool>("bus");
        QTest::addColumn<QString>("caption");
        // The caption is checked for the four lists with a day count. Custom has none, so its row
        // leaves the text empty and the test skips that comparison.
        QTest::newRow("expiries through the bus") << int(ReminderList::Expiries) << true << "天到期的会员";
        QTest::newRow("follow-ups through the bus") << int(ReminderList::FollowUps) << true << "天要回访的会员";
        QTest::newRow("care by the program") << int(ReminderList::Care) << false << "天要做护理的会员";
        QTest::newRow("custom through the bus") << int(ReminderList::Custom) << true << "";
    }
    void choosingWithoutAClick() {
        QFETCH(int, which);
        QFETCH(bool, bus);
        QFETCH(QString, caption);
        const auto l = ReminderList(which);
        // Neither path sends a mouse click, so the window has to react to the button's change of
        // state. A handler tied to clicks alone would leave the old list showing.
        if (bus)
            testsupport::toggleThroughBus(radio(l));
        else
            radio(l)->setChecked(true);
        QVERIFY(radio(l)->isChecked());
        QCOMPARE(hytxForm->currentList(), l);
        // The grid must be bound to the dataset of the new list, not just the button checked.
        QCOMPARE(hytxForm->DBGrid1->dataSet(), list());
        QCOMPARE(hytxForm->ComboBox1->isHidden(), l != ReminderList::Custom);
        if (l != ReminderList::Custom)
            QCOMPARE(hytxForm->Label2->text(), caption);
    }

    // Each list with its look-ahead from the settings and with the days typed.
    void lists_data() {
        QTest::addColumn<int>("which");
        QTest::addColumn<QString>("days");
        QTest::addColumn<QString>("defaultDays");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QStringList>("rows");
        const auto L = [](ReminderList l) { return int(l); };
        // A count of 0 means today alone, so the period includes its first day: F06 has her
        // birthday on 12-28.
        QTest::newRow("birthdays, today only") << L(ReminderList::Birthdays) << "0" << "7" << "天过生日的会员"
                                               << QStringList{"F06|12-28"};
        QTest::newRow("birthdays, empty days read as 0") << L(ReminderList::Birthdays) << "" << "7" << "天过生日的会员"
                                                         << QStringList{"F06|12-28"};
        // Six days end on 01-03. H08 is just inside and B02, on 01-04, just outside, which fixes
        // the end of the period together with the seven-day case of the opening.
        QTest::newRow("birthdays into January") << L(ReminderList::Birthdays) << "6" << "7" << "天过生日的会员"
                                                << QStringList{"A01|12-30", "F06|12-28", "H08|01-03"};
        // The last day counts here as well: 2024-12-28 plus 7 is 2025-01-04, the expiry of B02.
        QTest::newRow("expiries: not permanent, not disabled")
            << L(ReminderList::Expiries) << "7" << "7" << "天到期的会员"
            << QStringList{"A01|2024-12-28 00:00:00", "B02|2025-01-04 00:00:00"};
        QTest::newRow("expiries, today only") << L(ReminderList::Expiries) << "0" << "7" << "天到期的会员"
                                              << QStringList{"A01|2024-12-28 00:00:00"};
        // Three days end on 12-31, the date of D04, who is listed although disabled; the birthday
        // and expiry lists leave such members out.
        QTest::newRow("follow-ups: done or not, disabled member too")
            << L(ReminderList::FollowUps) << "3" << "3" << "天要回访的会员" << QStringList{"A01|2024-12-28", "D04|2024-12-31"};
        // One day more reaches 2025-01-01 and adds B02, after the December dates. The default
        // stays at 3, since the typed number does not change the setting.
        QTest::newRow("follow-ups into January") << L(ReminderList::FollowUps) << "4" << "3" << "天要回访的会员"
                                                 << QStringList{"A01|2024-12-28", "D04|2024-12-31", "B02|2025-01-01"};
        QTest::newRow("care") << L(ReminderList::Care) << "3" << "3" << "天要做护理的会员" << QStringList{"C03|2024-12-30"};
        // Five days reach 2025-01-02, the date of A01. C03 still comes first, so this list runs by
        // date and not by card.
        QTest::newRow("care into January") << L(ReminderList::Care) << "5" << "3" << "天要做护理的会员"
                                           << QStringList{"C03|2024-12-30", "A01|2025-01-02"};
    }
    void lists() {
        QFETCH(int, which);
        QFETCH(QString, days);
        QFETCH(QString, defaultDays);
        QFETCH(QString, caption);
        QFETCH(QStringList, rows);
        const auto l = ReminderList(which);
        // Choosing a list puts its default into Edit1 and loads it; the typed days come
        // afterwards, as otherwise the default would overwrite them.
        radio(l)->click();
        QCOMPARE(hytxForm->currentList(), l);
        QCOMPARE(hytxForm->Edit1->text(), defaultDays);
        QCOMPARE(hytxForm->Label2->text(), caption);
        hytxForm->Edit1->setText(days);
        hytxForm->BitBtn1->click();
        QCOMPARE(hytxForm->DBGrid1->dataSet(), list());
        QStringList got;
        // The scratch tables differ in shape. With five fields (card, name, phone, date, text) the
        // date has index 3; the follow-ups start with 编号, so theirs has index 4.
        const int dateCol = list()->fieldCount() == 5 ? 3 : 4;
        for (int r = 0; r < list()->recordCount(); ++r)
            got << list()->valueAt(r, list()->fieldIndex(QStringLiteral("会员卡号"))).toString() + u'|' +
                       list()->valueAt(r, dateCol).toString();
        QCOMPARE(got, rows);
        // The day edit keeps what the operator typed.
        QCOMPARE(hytxForm->Edit1->text(), days.isEmpty() ? QStringLiteral("0") : days);
    }

    // A day count no calendar reaches is refused; the list stays as it was.
    void dayCountOutOfReach() {
        // This number is beyond a 32-bit integer, whose maximum is 2147483647. The input must be
        // refused before the old rows are cleared, because the four birthdays have to remain.
        hytxForm->Edit1->setText(QStringLiteral("99999999999"));
        hytxForm->BitBtn1->click();
        QCOMPARE(bench().seam.texts(), QStringList{"请输入正确的天数！"});
        QCOMPARE(cards(), (QStringList{"A01", "B02", "F06", "H08"}));
    }

    void followUpListLayout() {
        hytxForm->RadioButton3->click();
        // Chosen with the default of 3 days. The leading 编号 is stored in the scratch table but
        // does not appear among the grid's columns below.
        QCOMPARE(bench().rows(QStringLiteral("select * from [临时回访提醒] order by rowid")),
                 (QStringList{"1|A01|甲|1301|2024-12-28|足疗|该会员需要回访了", "2|D04|丁|1304|2024-12-31|刮痧|该会员需要回访了"}));
        QCOMPARE(carebench::shownColumns(hytxForm->DBGrid1),
                 (QStringList{"会员卡号:100", "会员姓名:100", "联系电话:110", "回访日期:110", "项目名称:110",
                              "提醒内容:164"}));
    }

    // Every custom reminder of every member that still exists, narrowed by
    // kind and by a range of the kind's time text.
    void customList_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QStringList>("expected");
        // Expected values are reminder numbers. In the rows that follow, an empty range keeps the
        // proposed one, and an empty button means that the range panel is left open.
        QTest::newRow("all") << "所有自定义提醒" << "" << "" << "" << QStringList{"1", "2", "3", "4", "5", "6", "7", "8"};
        // Choosing the kind narrows the list at once, before any range is confirmed: both one-time
        // reminders are shown.
        QTest::newRow("one-time, kind only") << "一次性提醒" << "" << "" << "" << QStringList{"1", "2"};
        // The proposed range runs from today to today, so confirming it unchanged leaves number 1
        // and drops the January one.
        QTest::newRow("one-time, today as proposed") << "一次性提醒" << "" << "" << "确定" << QStringList{"1"};
        QTest::newRow("one-time, into January") << "一次性提醒" << "2024-12-29" << "2025-01-31" << "确定" << QStringList{"2"};
        QTest::newRow("daily, the whole day as proposed") << "每天提醒" << "" << "" << "确定" << QStringList{"3", "4"};
        // Times are compared as text. This works because they are zero-padded and equally long:
        // 08:00:00 sorts between 07:00:00 and 09:00:00, while an unpadded 8:00:00 would sort after
        // both.
        QTest::newRow("daily, mornings") << "每天提醒" << "07:00:00" << "09:00:00" << "确定" << QStringList{"3"};
        // Cancelling discards the typed range but not the kind, so both daily reminders stay.
        QTest::newRow("daily, cancelled range keeps the kind") << "每天提醒" << "07:00:00" << "09:00:00" << "取消"
                                                               << QStringList{"3", "4"};
        QTest::newRow("monthly, today's day as proposed") << "每月提醒" << "" << "" << "确定" << QStringList{"5"};
        // Monthly reminders compare the two-digit day alone: 01 to 10 excludes the 28th, the day
        // that is proposed in the row above.
        QTest::newRow("monthly, early days") << "每月提醒" << "01" << "10" << "确定" << QStringList{"6"};
        QTest::newRow("yearly, today as proposed") << "每年提醒" << "" << "" << "确定" << QStringList{"7"};
        // Yearly ranges are month and day without a year, here 01-01 to 06-30; the reminder of
        // 12-28 falls outside.
        QTest::newRow("yearly, first half") << "每年提醒" << "01-01" << "06-30" << "确定" << QStringList{"8"};
    }
    void customList() {
        QFETCH(QString, kind);
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(QString, button);
        QFETCH(QStringList, expected);
        // The custom list has no day count, so the day edit gives way to the box of kinds, which
        // starts on the entry for all.
        hytxForm->RadioButton5->click();
        QVERIFY(hytxForm->Edit1->isHidden());
        QVERIFY(!hytxForm->ComboBox1->isHidden());
        QCOMPARE(hytxForm->ComboBox1->currentText(), QStringLiteral("所有自定义提醒"));
        QCOMPARE(carebench::shownColumns(hytxForm->DBGrid1),
                 (QStringList{"会员卡号:90", "会员姓名:90", "联系电话:90", "提醒类型:90", "提醒时间:130", "提醒内容:204"}));
        carebench::choose(hytxForm->ComboBox1, kind);
        // The range panel belongs to a single kind; with all kinds shown, their time texts have
        // different forms and no common range exists.
        QCOMPARE(hytxForm->Panel1->isHidden(), kind == QStringLiteral("所有自定义提醒"));
        if (!from.isEmpty()) {
            // Each kind has its own pair of editors for the two ends, and filling those of another
            // kind would leave the range in force unchanged.
            if (kind == QStringLiteral("一次性提醒")) {
                hytxForm->DateEdit1->setDate(QDate::fromString(from, QStringLiteral("yyyy-MM-dd")));
                hytxForm->DateEdit2->setDate(QDate::fromString(to, QStringLiteral("yyyy-MM-dd")));
            } else if (kind == QStringLiteral("每天提醒")) {
                hytxForm->MaskEdit1->setText(from);
                hytxForm->MaskEdit2->setText(to);
            } else if (kind == QStringLiteral("每月提醒")) {
                hytxForm->ComboBox2->setEditText(from);
                hytxForm->ComboBox3->setEditText(to);
            } else {
                // A yearly end is split over two boxes. For 06-30, left(2) gives the month 06 and
                // mid(3) skips the dash and gives the day 30.
                hytxForm->ComboBox4->setEditText(from.left(2));
                hytxForm->ComboBox5->setEditText(from.mid(3));
                hytxForm->ComboBox6->setEditText(to.left(2));
                hytxForm->ComboBox7->setEditText(to.mid(3));
            }
        }
        if (button == QStringLiteral("确定"))
            hytxForm->BitBtn2->click();
        else if (button == QStringLiteral("取消"))
            hytxForm->BitBtn3->click();
        // Both buttons close the panel; they differ in what happens to the range.
        if (!button.isEmpty())
            QVERIFY(hytxForm->Panel1->isHidden());
        QCOMPARE(ids(), expected);
        // 所有自定义提醒 lists all again.
        carebench::choose(hytxForm->ComboBox1, QStringLiteral("所有自定义提醒"));
        // Going back to all kinds must also drop a confirmed range, or fewer than the eight
        // reminders would return.
        QCOMPARE(ids().size(), 8);
    }

    void proposedRanges() {
        hytxForm->RadioButton5->click();
        carebench::choose(hytxForm->ComboBox1, QStringLiteral("每年提醒"));
        // Box 4 is the month of the start and box 7 the day of the end, so these two checks cover
        // both ends of 12-28.
        QCOMPARE(hytxForm->ComboBox4->currentText(), QStringLiteral("12"));
        QCOMPARE(hytxForm->ComboBox7->currentText(), QStringLiteral("28"));
        QVERIFY(!hytxForm->ComboBox4->isHidden());
        QVERIFY(hytxForm->DateEdit1->isHidden());
        // Changing the kind swaps the editors: the time fields come up with the whole day and the
        // yearly boxes are hidden again.
        carebench::choose(hytxForm->ComboBox1, QStringLiteral("每天提醒"));
        QCOMPARE(hytxForm->MaskEdit1->displayText(), QStringLiteral("00:00:00"));
        QCOMPARE(hytxForm->MaskEdit2->displayText(), QStringLiteral("23:59:59"));
        QVERIFY(hytxForm->ComboBox4->isHidden());
        // 查询 does nothing for the custom list.
        hytxForm->BitBtn1->click();
        QCOMPARE(ids(), (QStringList{"3", "4"}));
    }

    // A report of the list as shown: the custom list with its filter, the
    // fourth column titled 提醒时间 for every list.
    void printing() {
        // The list is filtered to the morning reminder before printing. The report must then
        // contain 早安 at 08:00:00 with a count of 1 and leave out 晚安, the other daily reminder.
        hytxForm->RadioButton5->click();
        carebench::choose(hytxForm->ComboBox1, QStringLiteral("每天提醒"));
        hytxForm->MaskEdit1->setText(QStringLiteral("07:00:00"));
        hytxForm->MaskEdit2->setText(QStringLiteral("09:00:00"));
        hytxForm->BitBtn2->click();
        hytxForm->SpeedButton1->click();
        QList<report::Report> shown = carebench::takePreviews();
        QCOMPARE(shown.size(), 1);
        QString text = carebench::pdfText(shown.first());
        for (const char* expected : {"会员提醒查询", "打印日期：", "提醒时间", "B02", "08:00:00", "早安", "记录数：1"})
            QVERIFY2(text.contains(QString::fromUtf8(expected)), expected);
        QVERIFY(!text.contains(QStringLiteral("晚安")));

        // Going back to the birthdays also checks that the filter of the custom list does not
        // carry over: all four rows are printed.
        hytxForm->RadioButton1->click();
        hytxForm->SpeedButton1->click();
        shown = carebench::takePreviews();
        text = carebench::pdfText(shown.first());
        for (const char* expected : {"提醒时间", "12-30", "01-03", "该会员快过生日了", "记录数：4"})
            QVERIFY2(text.contains(QString::fromUtf8(expected)), expected);

        // The other lists print their own date under the same title.
        const std::pair<QRadioButton*, QStringList> others[] = {
            {hytxForm->RadioButton2, {"2025-01-04", "该会员快到期了", "记录数：2"}},
            {hytxForm->RadioButton3, {"2024-12-31", "该会员需要回访了", "记录数：2"}},
            {hytxForm->RadioButton4, {"2024-12-30", "该会员需要做护理了", "记录数：1"}},
        };
        // Each click reloads the list with its default days, so the counts are those of the 7-day
        // expiries and the 3-day follow-ups and care.
        for (const auto& [button, texts] : others) {
            button->click();
            hytxForm->SpeedButton1->click();
            text = carebench::pdfText(carebench::takePreviews().first());
            for (const QString& expected : texts)
                QVERIFY2(text.contains(expected), qPrintable(expected));
        }
    }

    // The member search and a click reopen the reminders of the member.
    void memberReminders() {
        // The page has to be shown first, since that is what opens the member list.
        hytxForm->PageControl1->setCurrentIndex(1);
        hytxForm->Edit2->setText(QStringLiteral("乙"));
        hytxForm->BitBtn4->click();
        QCOMPARE(column(qmsvkrDMForm->ADODS_txhy, QStringLiteral("会员卡号")), QStringList{"B02"});
        // The search moves to B02 and loads her reminders without a further click; they run from
        // the highest number down.
        QCOMPARE(column(qmsvkrDMForm->ADOQ_hysjtx, QStringLiteral("编号")), (QStringList{"5", "4", "3"}));
        QCOMPARE(carebench::shownColumns(hytxForm->DBGrid3),
                 (QStringList{"提醒类型:150", "提醒时间:180", "提醒内容:368"}));

        // An empty search text brings back the full list, which is needed to find C03 below.
        hytxForm->Edit2->clear();
        hytxForm->BitBtn4->click();
        QVERIFY(qmsvkrDMForm->ADODS_txhy->locate(QStringLiteral("会员卡号"), QStringLiteral("C03")));
        const QModelIndex cell = hytxForm->DBGrid2->currentIndex();
        // locate only moves the current row; the emitted signal stands for the operator's click,
        // which loads the reminders of C03.
        emit hytxForm->DBGrid2->clicked(cell);
        QCOMPARE(column(qmsvkrDMForm->ADOQ_hysjtx, QStringLiteral("编号")), (QStringList{"7", "6"}));

        hytxForm->Edit2->setText(QStringLiteral("nobody"));
        hytxForm->BitBtn4->click();
        // With no member found, the reminders of the previous one must not stay on screen, where
        // they would seem to belong to somebody.
        QVERIFY(qmsvkrDMForm->ADOQ_hysjtx->isEmpty());
        // Three buttons are tried with neither a member nor a reminder to work on. Opening the
        // editor would end the program, and the check after them rules out a message as well.
        bench().seam.dialogs["zjtxForm"] = [](QDialog*) -> int { qFatal("no editor without a member or reminder"); };
        hytxForm->BitBtn6->click();
        hytxForm->BitBtn7->click();
        hytxForm->BitBtn8->click();
        QVERIFY(bench().seam.shown.isEmpty());
    }

    // Closing lets go of every list; the scratch tables keep their rows.
    void closing() {
        // Sets a filter on the custom list and another on the members, so that closing has
        // something to undo. The datasets are shared, and a filter left behind would narrow the
        // next opening.
        hytxForm->RadioButton5->click();
        carebench::choose(hytxForm->ComboBox1, QStringLiteral("每天提醒"));
        hytxForm->Edit2->setText(QStringLiteral("乙"));
        hytxForm->BitBtn4->click();
        hytxForm->SpeedButton2->click();
        for (ReminderList l : kReminderLists)
            QVERIFY(!reminders::datasetOf(l).isOpen());
        QVERIFY(!reminders::datasetOf(ReminderList::Custom).filtered());
        QVERIFY(!qmsvkrDMForm->ADODS_txhy->isOpen());
        QVERIFY(!qmsvkrDMForm->ADODS_txhy->filtered());
        QVERIFY(!qmsvkrDMForm->ADOQ_hysjtx->isOpen());
        // All eight rows are still there although two were showing: choosing a kind filters the
        // dataset and does not delete from the table.
        QCOMPARE(bench().tdb.count(QStringLiteral("临时自定义提醒")), 8);
        QCOMPARE(bench().tdb.count(QStringLiteral("临时生日提醒")), 4);
    }

    void noActiveMember() {
        // Disables the walk-in too, so that not even the usual first row is left. The window was
        // prepared with active members in init, which is why it has to be prepared again.
        bench().tdb.exec(QStringLiteral("update [会员信息] set [禁用]=1;"));
        hytxForm->prepare();
        hytxForm->PageControl1->setCurrentIndex(1);
        QVERIFY(qmsvkrDMForm->ADODS_txhy->isOpen());
        QVERIFY(qmsvkrDMForm->ADODS_txhy->isEmpty());
        // Even without a current member the reminders dataset is opened, with no rows, so the grid
        // below has something to show.
        QVERIFY(qmsvkrDMForm->ADOQ_hysjtx->isOpen());
        QVERIFY(qmsvkrDMForm->ADOQ_hysjtx->isEmpty());
        // The new prepare has also cleared the four birthdays of the first one, as disabled
        // members do not count.
        QVERIFY(reminders::datasetOf(ReminderList::Birthdays).isEmpty());
    }
};

QTEST_MAIN(TestMemberReminders)
#include "tst_hytx.moc"
