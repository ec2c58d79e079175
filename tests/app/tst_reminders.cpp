#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QtTest>
#include <memory>

#include "app/install.h"
#include "app/login.h"
#include "app/main.h"
#include "app/mrtx.h"
#include "shared/qmsvkrDM.h"
#include "shared/reminders.h"
#include "app/userinfo.h"
#include "platform/db/dataset.h"
#include "platform/grid/datagrid.h"
#include "app_fixture.h"
#include "testsupport.h"

namespace {

// Seven days ahead of this day is 4 January, so a birthday window crosses the year end: its end,
// "01-04", sorts before its start, "12-28". The fixture dates lie on and just outside such limits,
// so changing this day invalidates the expected rows.
const QDate kToday(2024, 12, 28);

// Members around the year end of kToday, with follow-ups, care sessions and
// custom reminders; the seed's walk-in row (00-00, permanent) comes with them.
const char* const kFixture = R"(
insert into [会员信息] ([会员卡号],[会员姓名],[联系电话],[会员生日],[永久会员],[到期日期],[禁用]) values
 ('A01','甲','1301','12-30',0,'2024-12-28',0),
 ('B02','乙','1302','01-04',0,'2025-01-04',0),
 ('C03','丙','1303','01-05',0,'2025-01-05',0),
 ('D04','丁','1304','12-29',0,'2024-12-30',1),
 ('E05','戊','1305','00-00',1,NULL,0),
 ('F06','己','1306','12-28',1,'2024-12-29',0),
 ('G07','庚','','',0,'',0),
 ('H08','辛','1308','01-03',0,'2024-12-27',0);
insert into [服务项目] ([项目编号],[项目名称]) values ('S01','足疗'),('S02','刮痧');
insert into [会员回访] ([会员卡号],[项目编号],[回访日期],[标准回访日期]) values
 ('A01','S01','2024-12-20 10:00:00','2024-12-28'),
 ('D04','S02',NULL,'2024-12-31'),
 ('B02','S01',NULL,'2025-01-01'),
 ('B02','S01',NULL,'2024-12-27');
insert into [会员护理] ([会员卡号],[项目编号],[标准护理日期]) values
 ('C03','S02','2024-12-30'),
 ('A01','S02','2025-01-02');
insert into [事件提醒] ([会员卡号],[提醒类型1],[提醒类型],[提醒时间],[提醒内容]) values
 ('A01',0,'一次性提醒','2024-12-28 09:30:00','今天回电'),
 ('A01',0,'一次性提醒','2024-12-29 09:30:00','明天回电'),
 ('B02',1,'每天提醒','08:00:00','每天问候'),
 ('B02',2,'每月提醒','28日10:00:00','月底结账'),
 ('C03',2,'每月提醒','08日10:00:00','月初'),
 ('C03',3,'每年提醒','12月28日09:00:00','周年'),
 ('D04',3,'每年提醒','12月29日09:00:00','明天周年'),
 ('ZZZ',1,'每天提醒','08:00:00','会员已删除'),
 ('A01',9,'其它','08:00:00','不认识的种类');
)";

// Every row of a table in insertion order, the columns joined by "|".
QStringList tableRows(testsupport::TestDb& tdb, const QString& table) {
    // Because rows come back in the order they were written, a comparison with this list checks
    // the sequence of the build as well as its content.
    return tdb.rows(QStringLiteral("select * from [%1] order by rowid").arg(table));
}

// The database assigns these numbers, so expected rows look them up instead of fixing them. The
// condition should match one row: in the fixture B02 has two follow-ups, so its card number alone
// would not tell which one is meant.
QString idOf(testsupport::TestDb& tdb, const QString& table, const QString& where) {
    return tdb.scalar(QStringLiteral("select [编号] from [%1] where %2").arg(table, where));
}

} // namespace

class TestReminders : public QObject {
    Q_OBJECT

    std::unique_ptr<testsupport::TestDb> tdb;
    // Works on the connection made from tdb, so it is created after tdb and released before it.
    std::unique_ptr<TqmsvkrDMForm> dm;
    std::unique_ptr<testsupport::ScriptedSeam> seam;

private slots:
    // Qt Test runs this before each test function and again for each data row, so rows of one
    // table-driven test do not see each other's data.
    void init() {
        // The rules alone need no database.
        if (QByteArray(QTest::currentTestFunction()).startsWith("rule_"))
            return;
        tdb = std::make_unique<testsupport::TestDb>();
        dm = appfixture::connectedDataModule(*tdb);
        seam = std::make_unique<testsupport::ScriptedSeam>();
    }
    // Runs after the rule tests and after tests that open no window too, so it also meets pointers
    // that were never set.
    void cleanup() {
        // The windows go first, while the data module and its connection still exist. The rest
        // follows in the reverse of the order in init.
        testsupport::freeGlobal(mrtxForm);
        testsupport::freeGlobal(mainForm);
        testsupport::freeGlobal(userinfoForm);
        testsupport::freeGlobal(LoginForm);
        seam.reset();
        dm.reset();
        tdb.reset();
    }

    // A birthday is text in the form MM-dd without a year. It is due when it falls between today
    // and today plus the look-ahead, both ends included.
    void rule_birthdayWindow_data() {
        QTest::addColumn<QDate>("today");
        QTest::addColumn<int>("days");
        QTest::addColumn<QString>("birthday");
        QTest::addColumn<bool>("due");
        QTest::newRow("28 Dec +7: 30 Dec") << kToday << 7 << "12-30" << true;
        QTest::newRow("28 Dec +7: 3 Jan") << kToday << 7 << "01-03" << true;
        // 28 December plus 7 days is 4 January, and that last day still counts; 5 January in the
        // next row is the first day outside.
        QTest::newRow("28 Dec +7: last day 4 Jan") << kToday << 7 << "01-04" << true;
        QTest::newRow("28 Dec +7: 5 Jan") << kToday << 7 << "01-05" << false;
        QTest::newRow("28 Dec +7: yesterday") << kToday << 7 << "12-27" << false;
        // The window runs from 12-30 to 01-06. Its end sorts before its start, so 12-31 qualifies
        // by being after the start and 01-02 by being before the end, while 01-10 does neither.
        QTest::newRow("30 Dec +7: 31 Dec") << QDate(2024, 12, 30) << 7 << "12-31" << true;
        QTest::newRow("30 Dec +7: 2 Jan") << QDate(2024, 12, 30) << 7 << "01-02" << true;
        QTest::newRow("30 Dec +7: 10 Jan") << QDate(2024, 12, 30) << 7 << "01-10" << false;
        QTest::newRow("0 days: today") << QDate(2024, 5, 6) << 0 << "05-06" << true;
        QTest::newRow("0 days: tomorrow") << QDate(2024, 5, 6) << 0 << "05-07" << false;
        // 6 May plus 30 days is 5 June, which makes 06-05 the last day inside and 06-06 the first
        // outside.
        QTest::newRow("mid-year window") << QDate(2024, 5, 6) << 30 << "06-05" << true;
        QTest::newRow("mid-year window, past its end") << QDate(2024, 5, 6) << 30 << "06-06" << false;
        // 2023 has no 29 February, but the window runs from 02-27 to 03-01 and the text 02-29 lies
        // between them, so the member is not passed over in common years.
        QTest::newRow("29 Feb inside a window of a common year") << QDate(2023, 2, 27) << 2 << "02-29" << true;
        // A year ahead ends on the day it starts: the texts alone would keep only today.
        QTest::newRow("365 days: yesterday's birthday") << QDate(2023, 6, 15) << 365 << "06-14" << true;
        // The span contains 29 February 2024, so 364 days from 15 June 2023 end on 13 June 2024,
        // one day short of the birthday.
        QTest::newRow("364 days: yesterday's birthday is 365 days ahead") << QDate(2023, 6, 15) << 364 << "06-14" << false;
        // The window runs to 5 April 2025 and holds no 29 February at all. Being longer than a
        // year, it still takes the birthday.
        QTest::newRow("400 days: any birthday") << QDate(2024, 3, 1) << 400 << "02-29" << true;
        // 00-00 marks a member without a birthday. As text it sorts before the window's end,
        // 01-04, so a bare comparison across the year end would let it in; it has to be ruled out
        // separately.
        QTest::newRow("no birthday") << kToday << 7 << "00-00" << false;
        QTest::newRow("no birthday, a year ahead") << kToday << 365 << "00-00" << false;
        QTest::newRow("empty text in a window over the year end") << kToday << 7 << "" << false;
        // Even a look-ahead that covers the whole year accepts real months only.
        QTest::newRow("not a month") << kToday << 400 << "13-01" << false;
        // A negative look-ahead makes nothing due, not even a birthday today, whereas 0 still
        // means today.
        QTest::newRow("negative look-ahead") << kToday << -3 << "12-28" << false;
    }
    void rule_birthdayWindow() {
        QFETCH(QDate, today);
        QFETCH(int, days);
        QFETCH(QString, birthday);
        QFETCH(bool, due);
        QCOMPARE(reminders::birthdayDue(birthday, today, days), due);
    }

    // Expiry dates carry their year, so unlike birthdays they need no special case at the year
    // end.
    void rule_expiryWindow_data() {
        QTest::addColumn<QString>("expiry");
        QTest::addColumn<int>("days");
        QTest::addColumn<bool>("due");
        QTest::newRow("today") << "2024-12-28" << 7 << true;
        QTest::newRow("last day") << "2025-01-04" << 7 << true;
        QTest::newRow("a day late") << "2025-01-05" << 7 << false;
        QTest::newRow("expired yesterday") << "2024-12-27" << 7 << false;
        QTest::newRow("0 days: today") << "2024-12-28" << 0 << true;
        // Just the day part counts. Compared as whole texts, "2025-01-04 00:00:00" would sort
        // after "2025-01-04" and the last day would be lost.
        QTest::newRow("with a time of day") << "2025-01-04 00:00:00" << 7 << true;
        QTest::newRow("no date") << "" << 7 << false;
        QTest::newRow("negative look-ahead") << "2024-12-28" << -1 << false;
    }
    void rule_expiryWindow() {
        QFETCH(QString, expiry);
        QFETCH(int, days);
        QFETCH(bool, due);
        QCOMPARE(reminders::expiryDue(expiry, kToday, days), due);
    }

    // The layout of the time text depends on the kind: a full date and time, a time alone, a day
    // of the month, or month and day. All rows are judged on 5 March 2024.
    void rule_customDue_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("when");
        QTest::addColumn<bool>("due");
        QTest::newRow("once, today") << "一次性提醒" << "2024-03-05 10:00:00" << true;
        QTest::newRow("once, tomorrow") << "一次性提醒" << "2024-03-06 10:00:00" << false;
        // A one-time reminder is matched with its year, so the same day and month of 2023 do not
        // bring it back.
        QTest::newRow("once, a year ago") << "一次性提醒" << "2023-03-05 10:00:00" << false;
        // The time of day plays no part: a daily reminder is due all day, even when its time is
        // one second before midnight.
        QTest::newRow("daily") << "每天提醒" << "23:59:59" << true;
        QTest::newRow("monthly on the 5th") << "每月提醒" << "05日09:00:00" << true;
        // "15日" contains "5日", so the day has to be compared from the start of the text, not
        // searched for within it.
        QTest::newRow("monthly on the 15th") << "每月提醒" << "15日09:00:00" << false;
        QTest::newRow("yearly, today") << "每年提醒" << "03月05日10:00:00" << true;
        QTest::newRow("yearly, month and day swapped") << "每年提醒" << "05月03日10:00:00" << false;
        // Month and day must be stored with two digits; 3月5日 does not match 03月05日 even though it
        // names the same day.
        QTest::newRow("yearly without leading zeros") << "每年提醒" << "3月5日10:00:00" << false;
        // The time text would be due today as a monthly reminder, so it is the unknown kind alone
        // that keeps this row out.
        QTest::newRow("unknown kind") << "每周提醒" << "05日09:00:00" << false;
    }
    void rule_customDue() {
        QFETCH(QString, kind);
        QFETCH(QString, when);
        QFETCH(bool, due);
        // 5 March has a one-digit month and a one-digit day that differ, so missing zeros and
        // swapped parts both show up.
        QCOMPARE(reminders::customDueToday(kind, when, QDate(2024, 3, 5)), due);
    }

    // The five tables after one build at 28 December, position by position.
    void buildFillsTheFiveLists() {
        tdb->exec(QString::fromUtf8(kFixture));
        // Last run's rows go.
        tdb->exec(QStringLiteral("insert into [临时生日提醒] values ('OLD','旧','','01-01','x');"
                                 "insert into [临时自定义提醒] values (1,'OLD','旧','','每天提醒','','x');"));
        // The numbers are the look-ahead for birthdays, expiries, follow-ups and care, in that
        // order. The first two windows end on 4 January, the other two on 31 December.
        BuildReminderLists({7, 7, 3, 3}, kToday);

        // C03 on 01-05 is one day too late, D04 is disabled, and E05 and G07 have no usable
        // birthday. F06 is a permanent member and still gets a birthday reminder.
        QCOMPARE(tableRows(*tdb, QStringLiteral("临时生日提醒")),
                 (QStringList{"A01|甲|1301|12-30|该会员快过生日了", "B02|乙|1302|01-04|该会员快过生日了",
                              "F06|己|1306|12-28|该会员快过生日了", "H08|辛|1308|01-03|该会员快过生日了"}));
        // F06 would expire tomorrow but is permanent, D04 is disabled, H08 expired yesterday and
        // C03 lies one day past the window. B02 sits on the last day and stays.
        QCOMPARE(tableRows(*tdb, QStringLiteral("临时到期提醒")),
                 (QStringList{"A01|甲|1301|2024-12-28|该会员快到期了", "B02|乙|1302|2025-01-04|该会员快到期了"}));
        // Done or not, disabled member or not; by due day.
        const QString a = idOf(*tdb, QStringLiteral("会员回访"), QStringLiteral("[会员卡号]='A01'"));
        const QString d = idOf(*tdb, QStringLiteral("会员回访"), QStringLiteral("[会员卡号]='D04'"));
        // A01 is listed although its visit of 20 December is recorded, and D04 although disabled.
        // Of B02's two rows, 1 January is past the window's end and 27 December is before today.
        QCOMPARE(tableRows(*tdb, QStringLiteral("临时回访提醒")),
                 (QStringList{a + "|A01|甲|1301|2024-12-28|足疗|该会员需要回访了",
                              d + "|D04|丁|1304|2024-12-31|刮痧|该会员需要回访了"}));
        const QString c = idOf(*tdb, QStringLiteral("会员护理"), QStringLiteral("[会员卡号]='C03'"));
        // The window ends on 31 December, which leaves out A01's care session of 2 January.
        QCOMPARE(tableRows(*tdb, QStringLiteral("临时护理提醒")), (QStringList{c + "|C03|丙|1303|2024-12-30|刮痧|该会员需要做护理了"}));
        auto custom = [this](const QString& text) { return idOf(*tdb, QStringLiteral("事件提醒"), "[提醒内容]='" + text + "'"); };
        // The daily reminder of ZZZ would be due, but no member has that card, so it is dropped.
        // The row of kind 其它 and the two meant for tomorrow are missing as well.
        QCOMPARE(tableRows(*tdb, QStringLiteral("临时自定义提醒")),
                 (QStringList{custom("今天回电") + "|A01|甲|1301|一次性提醒|2024-12-28 09:30:00|今天回电",
                              custom("每天问候") + "|B02|乙|1302|每天提醒|08:00:00|每天问候",
                              custom("月底结账") + "|B02|乙|1302|每月提醒|28日10:00:00|月底结账",
                              custom("周年") + "|C03|丙|1303|每年提醒|12月28日09:00:00|周年"}));

        // Every list open on its first row; the member list keeps no filter.
        for (ReminderList list : kReminderLists) {
            const db::DataSet& ds = reminders::datasetOf(list);
            QVERIFY(ds.isOpen());
            // Record numbers count from 0, and an empty list reports -1 instead.
            QCOMPARE(ds.recNo(), ds.isEmpty() ? -1 : 0);
        }
        QCOMPARE(reminders::datasetOf(ReminderList::Birthdays).recordCount(), 4);
        QVERIFY(!dm->ADODS_listhyxx->filtered());
    }

    // The database picks the due rows by itself; whatever the texts hold, it
    // picks exactly those the rules above call due.
    void listsAgreeWithTheRules() {
        // Besides real days this holds impossible ones such as 02-30 and 05-00 and badly formed
        // texts such as 5-01, where a text comparison in SQL and a rule in C++ could easily part
        // ways.
        const QStringList birthdays = {"01-01", "12-31", "02-28", "02-29", "02-30", "04-31", "05-00", "13-01", "00-00",
                                       "5-01",  "ab-cd", "",      "06-15", "12-28", "03-01", "01-04", "07-7 "};
        const QStringList expiries = {"2024-12-28", "2024-12-28 10:00:00", "2025-01-04 23:59:59", "2025-01-05",
                                      "2024-12-27 23:59:59", "2025-12-28", "", "2025-01-0", "2024-12-31x"};
        QString sql = QStringLiteral("insert into [会员信息] ([会员卡号],[会员生日],[到期日期],[永久会员],[禁用]) values ");
        QStringList rows;
        // 17 birthdays with three expiries each give 51 members. The modulo terms spread the two
        // flags: B00-0 is both permanent and disabled, B01-4 just permanent, B02-4 just disabled.
        // The card's first number is padded to two digits so that sorting by card keeps the order
        // of insertion.
        for (int i = 0; i < birthdays.size(); ++i)
            for (int j = 0; j < expiries.size(); j += 4)
                rows << QStringLiteral("('B%1-%2','%3','%4',%5,%6)")
                            .arg(i, 2, 10, QLatin1Char('0')).arg(j).arg(birthdays[i], expiries[(i + j) % expiries.size()])
                            .arg((i + j) % 5 == 0).arg((i * 7 + j) % 6 == 0);
        tdb->exec(sql + rows.join(u',') + u';');

        db::DataSet members(&tdb->conn(), QString(), QStringLiteral("select * from [会员信息] order by [会员卡号]"));
        // The days cover a window over the year end, the end of February in a common year, the
        // middle of a year and the last day of a leap year.
        for (const QDate& today : {kToday, QDate(2023, 2, 27), QDate(2024, 6, 15), QDate(2024, 12, 31)}) {
            // 0 keeps today alone, 364 and 365 lie on either side of the point where a window
            // takes in the whole year, and 400 goes beyond it.
            for (int days : {0, 3, 7, 60, 364, 365, 400}) {
                BuildReminderLists({days, days, 0, 0}, today);
                QStringList wantBirthdays, wantExpiries;
                members.open();
                for (members.first(); !members.eof(); members.next()) {
                    // The rule functions see just a text and a date, so the member flags are
                    // applied here: disabled removes a member from both lists, permanent from the
                    // expiry list alone.
                    if (members.asBool(QStringLiteral("禁用")))
                        continue;
                    const QString card = members.asString(QStringLiteral("会员卡号"));
                    if (reminders::birthdayDue(members.asString(QStringLiteral("会员生日")), today, days))
                        wantBirthdays << card;
                    if (!members.asBool(QStringLiteral("永久会员")) &&
                        reminders::expiryDue(members.asString(QStringLiteral("到期日期")), today, days))
                        wantExpiries << card;
                }
                members.close();
                auto cards = [this](const QString& table) {
                    QStringList out;
                    for (const QString& row : tableRows(*tdb, table))
                        out << row.section(u'|', 0, 0);
                    return out;
                };
                const QByteArray where = (today.toString(Qt::ISODate) + " +" + QString::number(days)).toUtf8();
                // The lists are compared as one text, so order counts too. The day and look-ahead,
                // such as "2024-12-28 +7", are added to both sides to show in a failure message
                // which round went wrong.
                QCOMPARE(cards(QStringLiteral("临时生日提醒")).join(u' ') + u' ' + where, wantBirthdays.join(u' ') + u' ' + where);
                QCOMPARE(cards(QStringLiteral("临时到期提醒")).join(u' ') + u' ' + where, wantExpiries.join(u' ') + u' ' + where);
            }
        }
    }

    void buildReadsTheSettings() {
        tdb->exec(QString::fromUtf8(kFixture));
        tdb->exec(QStringLiteral("update [提醒设置] set [会员生日提醒]=2,[会员到期提醒]=0,[会员回访提醒]=0,[会员护理提醒]=5"));
        const ReminderLookAhead days = reminders::readLookAhead();
        // The four values differ enough to reveal mixed-up columns, and the two zeros must arrive
        // as 0 rather than be replaced by a default.
        QCOMPARE((QList<int>{days.birthdays, days.expiries, days.followUps, days.care}), (QList<int>{2, 0, 0, 5}));
        // Without explicit numbers the build takes its look-ahead from the settings row.
        BuildReminderLists(kToday);
        QCOMPARE(tdb->count(QStringLiteral("临时生日提醒")), 2);  // 12-28 and 12-30
        // A look-ahead of 0 narrows the list to A01, who expires today; it does not switch the
        // list off.
        QCOMPARE(tdb->count(QStringLiteral("临时到期提醒")), 1);  // today only
        QCOMPARE(tdb->count(QStringLiteral("临时回访提醒")), 1);
        // 28 December plus 5 days is 2 January, so A01's session falls on the last day and counts.
        QCOMPARE(tdb->count(QStringLiteral("临时护理提醒")), 2);  // 12-30 and 01-02
    }

    // One list refilled with its own look-ahead, the others left alone.
    void refillOneList() {
        tdb->exec(QString::fromUtf8(kFixture));
        BuildReminderLists({7, 7, 3, 3}, kToday);
        // Returns the number of rows now in the list. With 0 days just F06, born on 12-28, remains
        // of the four the build had put there.
        QCOMPARE(reminders::refillList(ReminderList::Birthdays, kToday, 0), 1);
        QCOMPARE(tableRows(*tdb, QStringLiteral("临时生日提醒")), QStringList{"F06|己|1306|12-28|该会员快过生日了"});
        QCOMPARE(tdb->count(QStringLiteral("临时到期提醒")), 2);
        // The refill has to leave the list's dataset open on its first row, as a full build does.
        QCOMPARE(reminders::datasetOf(ReminderList::Birthdays).recNo(), 0);
    }

    void windowLayout() {
        tdb->exec(QString::fromUtf8(kFixture));
        mrtxForm = new TmrtxForm;
        TmrtxForm& f = *mrtxForm;
        QCOMPARE(f.windowTitle(), QStringLiteral("每日提醒"));
        QStringList tabs;
        for (int i = 0; i < f.PageControl1->count(); ++i)
            tabs << f.PageControl1->tabText(i);
        QCOMPARE(tabs, (QStringList{"生日提醒", "到期提醒", "回访提醒", "护理提醒", "自定义提醒"}));
        QCOMPARE(f.Timer1->interval(), 600);
        QVERIFY(f.Timer1->isActive());
        const bool hidden = f.Image1->isHidden();
        // The timer turns the picture on and off, and the two waits see one change each way.
        // isHidden is used because the window is not shown yet, and isVisible would be false for
        // its children regardless.
        QTRY_COMPARE_WITH_TIMEOUT(f.Image1->isHidden(), !hidden, 2000);
        QTRY_COMPARE_WITH_TIMEOUT(f.Image1->isHidden(), hidden, 2000);

        // What the grids look like while the window is up.
        QStringList seen;
        // Runs in place of the modal dialog while openFromMain is under way. The grids must be
        // inspected here, since the lists are closed again once the window is done.
        seam->dialogs[QStringLiteral("mrtxForm")] = [&](QDialog*) {
            auto hidden = [](DataGrid* g) {
                QStringList cols;
                for (int c = 0; c < g->model()->columnCount(); ++c)
                    if (g->isColumnHidden(c))
                        cols << QString::number(c);
                return cols.join(u',');
            };
            // The widths asked for; a column is never narrower than its texts.
            auto widths = [](DataGrid* g, QList<int> cols) {
                // Gives each column's minimum width and adds " cut" if the real width is below
                // that minimum or below what its texts need. Expected values without " cut"
                // therefore check both.
                QStringList out;
                for (int c : cols)
                    out << QString::number(g->columnMinimum(c)) +
                               (g->columnWidth(c) < std::max(g->columnMinimum(c), g->neededWidth(c)) ? QStringLiteral(" cut")
                                                                                                     : QString());
                return out.join(u',');
            };
            // Hidden columns are left out of the widths: 0 and 6 in the follow-up and care grids,
            // the record number and the message, and 0 and 4 in the custom grid, the number and
            // the kind.
            seen << widths(f.DBGrid1, {0, 1, 2, 3, 4}) << widths(f.DBGrid2, {0, 1, 2, 3, 4}) << hidden(f.DBGrid2)
                 << widths(f.DBGrid3, {1, 2, 3, 4, 5}) << hidden(f.DBGrid3) << widths(f.DBGrid4, {1, 2, 3, 4, 5})
                 << hidden(f.DBGrid4) << widths(f.DBGrid5, {1, 2, 3, 5, 6}) << hidden(f.DBGrid5)
                 << QString::number(f.DBGrid1->model()->rowCount());
            return int(QDialog::Rejected);
        };
        TmrtxForm::openFromMain();
        // openFromMain is given no day, so the number of birthday rows is read from the table
        // instead of being fixed here.
        QCOMPARE(seen, (QStringList{"70,70,80,70,104", "70,70,80,70,104", "", "70,70,80,70,104", "0,6",
                                    "70,70,80,70,104", "0,6", "70,70,80,90,120", "0,4",
                                    QString::number(tdb->count(QStringLiteral("临时生日提醒")))}));
        QCOMPARE(seam->shown.size(), 0);
    }

    // The tool button shows the window even with empty lists; 关闭 stores the
    // box, the close box does not; either way the lists are let go.
    void closingStoresTheSwitchOnlyByTheButton_data() {
        QTest::addColumn<bool>("byButton");
        QTest::newRow("关闭") << true;
        QTest::newRow("close box") << false;
    }
    void closingStoresTheSwitchOnlyByTheButton() {
        QFETCH(bool, byButton);
        // The switch starts at 0 and the handler ticks the box, so a stored 1 can come from the
        // closing button alone.
        tdb->exec(QStringLiteral("update [提醒设置] set [每日提醒]=0"));
        mrtxForm = new TmrtxForm;
        TmrtxForm& f = *mrtxForm;
        // Tab, greeting button, box and rows on opening; the button on tab 3, back on tab 1.
        QList<int> seen;
        seam->dialogs[QStringLiteral("mrtxForm")] = [&](QDialog* d) {
            seen << f.PageControl1->currentIndex() << int(!f.BitBtn1->isHidden()) << int(f.CheckBox1->isChecked())
                 << f.DBGrid1->model()->rowCount();
            f.PageControl1->setCurrentIndex(2);
            seen << int(!f.BitBtn1->isHidden());
            f.PageControl1->setCurrentIndex(0);
            seen << int(!f.BitBtn1->isHidden());
            f.CheckBox1->setChecked(true);
            if (byButton)
                f.BitBtn2->click();
            else
                d->reject();
            return int(QDialog::Rejected);
        };
        TmrtxForm::openFromMain();
        // In order: first tab, greeting button shown, box unticked as stored, no rows, button
        // hidden on the third tab, button back on the first.
        QCOMPARE(seen, (QList<int>{0, 1, 0, 0, 0, 1}));
        QCOMPARE(tdb->scalar(QStringLiteral("select [每日提醒] from [提醒设置]")), byButton ? "1" : "0");
        for (ReminderList list : kReminderLists)
            QVERIFY(!reminders::datasetOf(list).isOpen());
    }

    // The greeting button sends through the SMS account, which must be logged in.
    void greetingNeedsTheSmsLogin() {
        mainForm = new TmainForm(nullptr, tdb->dir() + QStringLiteral("/qmsvkr.INI"), tdb->dir());
        mrtxForm = new TmrtxForm;
        mrtxForm->BitBtn1->click();
        QCOMPARE(seam->texts(), QStringList{QStringLiteral("短信账户没有登录！")});
    }

    // The login's part: nothing when every list is empty, else the first tab
    // with rows, the greeting button only on the birthday tab.
    void shownAfterLogin_data() {
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<int>("tab");  // -1: not shown
        // {birthday} and {day} stand for tomorrow's, filled in when the row runs:
        // due now and still due if the run crosses midnight.
        QTest::newRow("every list empty") << QString() << -1;
        // The empty expiry keeps this member off the second list, so the birthday tab is the one
        // expected.
        QTest::newRow("a birthday") << "insert into [会员信息] ([会员卡号],[会员姓名],[会员生日],[到期日期]) values ('A1','甲','{birthday}','');" << 0;
        QTest::newRow("an expiry") << "insert into [会员信息] ([会员卡号],[会员姓名],[会员生日],[到期日期]) values ('A1','甲','00-00','{day}');" << 1;
        // The birthday 00-00 and the missing expiry leave the earlier lists empty, and a daily
        // reminder is due whatever the date, so the last tab, index 4, is the first with rows.
        QTest::newRow("a custom reminder alone") << "insert into [会员信息] ([会员卡号],[会员姓名],[会员生日]) values ('A1','甲','00-00');"
                                                    "insert into [事件提醒] ([会员卡号],[提醒类型],[提醒时间],[提醒内容]) values ('A1','每天提醒','08:00:00','x');" << 4;
    }
    void shownAfterLogin() {
        QFETCH(QString, fixture);
        QFETCH(int, tab);
        const QDate tomorrow = QDate::currentDate().addDays(1);
        fixture.replace(QStringLiteral("{birthday}"), tomorrow.toString(QStringLiteral("MM-dd")))
            .replace(QStringLiteral("{day}"), tomorrow.toString(Qt::ISODate));
        if (!fixture.isEmpty())
            tdb->exec(fixture);
        // The switch is on even in the row that expects no window, so there it is the empty lists
        // that keep it closed.
        tdb->exec(QStringLiteral("update [提醒设置] set [每日提醒]=1"));
        LoginForm = new TLoginForm;
        userinfoForm = new TuserinfoForm;
        mainForm = new TmainForm(nullptr, tdb->dir() + QStringLiteral("/qmsvkr.INI"), tdb->dir());
        mrtxForm = new TmrtxForm;
        TmrtxForm& f = *mrtxForm;
        // Stays -1 if the handler never runs, which is the value the table uses for a window that
        // is not shown.
        int shownTab = -1;
        bool buttonShown = false;
        bool boxTicked = false;
        seam->dialogs[QStringLiteral("mrtxForm")] = [&](QDialog* d) {
            shownTab = f.PageControl1->currentIndex();
            buttonShown = !f.BitBtn1->isHidden();
            boxTicked = f.CheckBox1->isChecked();
            d->reject();
            return int(QDialog::Rejected);
        };
        LoginForm->ComboBox1->setCurrentIndex(LoginForm->ComboBox1->findText(kSuperOperator));
        LoginForm->Edit1->setText(install::kDefaultAdminPassword);
        // Login, main window and reminder window all run inside this click, so the results can be
        // checked right after it without waiting.
        LoginForm->BitBtn1->click();
        QVERIFY(mainForm->isVisible());
        QCOMPARE(shownTab, tab);
        // If no window came up, the button and box values were never filled in and say nothing.
        if (tab >= 0) {
            QCOMPARE(buttonShown, tab == 0);
            QVERIFY(boxTicked);
        }
        // The lists must be closed in both cases, whether the window was shown and dismissed or
        // skipped because they were empty.
        for (ReminderList list : kReminderLists)
            QVERIFY(!reminders::datasetOf(list).isOpen());
    }
};

// Supplies main with an application object, which the widgets need. The moc output is included
// below because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestReminders)
#include "tst_reminders.moc"
