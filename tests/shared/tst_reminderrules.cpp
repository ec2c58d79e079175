#include <QSet>
#include <QtTest>
#include <memory>

#include "platform/db/dataset.h"
#include "shared/reminderrules.h"
#include "testsupport.h"

using namespace reminders;

namespace {

// The cards a member condition selects, in SQL.
QSet<QString> selected(testsupport::TestDb& tdb, const MemberCondition& c) {
    db::DataSet ds(&tdb.conn(), QString(),
                   QStringLiteral("select [会员卡号] from [会员信息] where [禁用]=0 and %1").arg(c.sql));
    for (auto it = c.params.begin(); it != c.params.end(); ++it)
        ds.setParam(it.key(), it.value());
    ds.open();
    QSet<QString> out;
    for (ds.first(); !ds.eof(); ds.next())
        out << ds.asString(0);
    return out;
}

} // namespace

class TestReminderRules : public QObject {
    Q_OBJECT

    std::unique_ptr<testsupport::TestDb> tdb;
    // Card -> birthday and card -> expiry of the members written.
    QHash<QString, QString> birthdays;
    QHash<QString, QString> expiries;

private slots:
    void initTestCase() {
        tdb = std::make_unique<testsupport::TestDb>();
        QString sql;
        // Every day of a leap year as a birthday, and texts that are none.
        int n = 0;
        for (QDate d(2000, 1, 1); d.year() == 2000; d = d.addDays(1)) {
            const QString card = QStringLiteral("B%1").arg(++n, 3, 10, QLatin1Char('0'));
            birthdays[card] = d.toString(QStringLiteral("MM-dd"));
        }
        for (const QString& odd : {QStringLiteral("00-00"), QString(), QStringLiteral("13-01"), QStringLiteral("1-5")})
            birthdays[QStringLiteral("B9%1").arg(birthdays.size())] = odd;
        for (auto it = birthdays.cbegin(); it != birthdays.cend(); ++it)
            sql += QStringLiteral("insert into [会员信息] ([会员卡号],[会员生日],[禁用]) values ('%1','%2',0);").arg(it.key(), it.value());
        // Expiries around the days of the cases, as dates and as date-times.
        n = 0;
        for (QDate d(2024, 12, 1); d < QDate(2025, 2, 1); d = d.addDays(1)) {
            const QString card = QStringLiteral("E%1").arg(++n, 3, 10, QLatin1Char('0'));
            expiries[card] = d.toString(QStringLiteral("yyyy-MM-dd")) + (n % 2 ? QStringLiteral(" 00:00:00") : QString());
        }
        expiries[QStringLiteral("E999")] = QString();
        for (auto it = expiries.cbegin(); it != expiries.cend(); ++it)
            sql += QStringLiteral("insert into [会员信息] ([会员卡号],[会员生日],[到期日期],[禁用]) values ('%1','00-00','%2',0);")
                       .arg(it.key(), it.value());
        tdb->exec(QStringLiteral("begin;") + sql + QStringLiteral("commit;"));
    }
    void cleanupTestCase() { tdb.reset(); }

    // SQL selects every member the rule lists, and with the rule applied the
    // very same members.
    void candidatesHoldEveryDueMember_data() {
        QTest::addColumn<QDate>("today");
        QTest::addColumn<int>("days");
        QTest::newRow("28 Dec + 7, over the year end") << QDate(2024, 12, 28) << 7;
        QTest::newRow("30 Dec + 7") << QDate(2024, 12, 30) << 7;
        QTest::newRow("31 Dec + 0") << QDate(2024, 12, 31) << 0;
        QTest::newRow("1 Jan + 0") << QDate(2025, 1, 1) << 0;
        QTest::newRow("mid-year + 30") << QDate(2024, 5, 6) << 30;
        QTest::newRow("27 Feb + 2 of a common year") << QDate(2023, 2, 27) << 2;
        QTest::newRow("364 days") << QDate(2023, 6, 15) << 364;
        QTest::newRow("365 days") << QDate(2023, 6, 15) << 365;
        QTest::newRow("a long look-ahead") << QDate(2024, 12, 20) << 1000;
    }
    void candidatesHoldEveryDueMember() {
        QFETCH(QDate, today);
        QFETCH(int, days);
        const auto birthdayCond = birthdayCandidates(today, days);
        QVERIFY(birthdayCond);
        const QSet<QString> bSql = selected(*tdb, *birthdayCond);
        QSet<QString> bDue;
        for (auto it = birthdays.cbegin(); it != birthdays.cend(); ++it)
            if (birthdayDue(it.value(), today, days))
                bDue << it.key();
        QVERIFY(!bDue.isEmpty());
        QVERIFY(bSql.contains(bDue));
        QSet<QString> bKept;
        for (const QString& card : bSql)
            if (birthdayDue(birthdays.value(card), today, days))
                bKept << card;
        QCOMPARE(bKept, bDue);
        // Few others: a text that only looks like a month and day.
        QVERIFY(bSql.size() <= bDue.size() + 1);

        const auto expiryCond = expiryCandidates(today, days);
        QVERIFY(expiryCond);
        QSet<QString> eSql = selected(*tdb, *expiryCond);
        eSql.removeIf([](const QString& card) { return !card.startsWith(u'E'); });
        QSet<QString> eDue;
        for (auto it = expiries.cbegin(); it != expiries.cend(); ++it)
            if (expiryDue(it.value(), today, days))
                eDue << it.key();
        QCOMPARE(eSql, eDue);
    }

    void negativeLookAheadSelectsNone() {
        QVERIFY(!birthdayCandidates(QDate(2024, 1, 1), -1));
        QVERIFY(!expiryCandidates(QDate(2024, 1, 1), -1));
    }

    // The stored text of each kind and what reading it back gives.
    void reminderTimeTexts_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("date");
        QTest::addColumn<QString>("time");
        QTest::addColumn<int>("day");
        QTest::addColumn<int>("month");
        QTest::addColumn<QString>("text");
        QTest::newRow("one-time") << int(Once) << "2024-03-05" << "14:30:00" << 0 << 0 << "2024-03-05 14:30:00";
        QTest::newRow("daily") << int(Daily) << "" << "08:00:00" << 0 << 0 << "08:00:00";
        QTest::newRow("monthly, day 5 at half past eight") << int(Monthly) << "" << "08:30:00" << 5 << 0 << "05日08:30:00";
        QTest::newRow("monthly, day 31") << int(Monthly) << "" << "23:59:59" << 31 << 0 << "31日23:59:59";
        QTest::newRow("yearly, 12 March at nine") << int(Yearly) << "" << "09:00:00" << 12 << 3 << "03月12日09:00:00";
        QTest::newRow("yearly, 29 February") << int(Yearly) << "" << "00:00:00" << 29 << 2 << "02月29日00:00:00";
    }
    void reminderTimeTexts() {
        QFETCH(int, kind);
        QFETCH(QString, date);
        QFETCH(QString, time);
        QFETCH(int, day);
        QFETCH(int, month);
        QFETCH(QString, text);
        QCOMPARE(composeTime(kind, {date, time, day, month}), text);
        const ReminderTime back = parseTime(kind, text);
        QCOMPARE(back.date, date);
        QCOMPARE(back.time, time);
        QCOMPARE(back.day, day);
        QCOMPARE(back.month, month);
        // What the daily reminder reads of it.
        QCOMPARE(kindIndex(kKinds.value(kind)), kind);
    }

    void customRanges_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("low");
        QTest::addColumn<QString>("high");
        QTest::newRow("one-time: whole days") << int(Once) << "2024-03-01 00:00:00" << "2024-03-31 23:59:59";
        QTest::newRow("daily: the times") << int(Daily) << "07:30:00" << "20:00:00";
        QTest::newRow("monthly: whole days") << int(Monthly) << "01日00:00:00" << "15日23:59:59";
        QTest::newRow("yearly: whole days") << int(Yearly) << "02月01日00:00:00" << "12月15日23:59:59";
    }
    void customRanges() {
        QFETCH(int, kind);
        QFETCH(QString, low);
        QFETCH(QString, high);
        const auto [l, h] = customRange(kind, {QStringLiteral("2024-03-01"), QStringLiteral("07:30:00"), 1, 2},
                                        {QStringLiteral("2024-03-31"), QStringLiteral("20:00:00"), 15, 12});
        QCOMPARE(l, low);
        QCOMPARE(h, high);
    }

    void validity_data() {
        QTest::addColumn<QString>("time");
        QTest::addColumn<int>("month");
        QTest::addColumn<int>("day");
        QTest::addColumn<bool>("timeOk");
        QTest::addColumn<bool>("monthDayOk");
        QTest::newRow("midnight, 1 January") << "00:00:00" << 1 << 1 << true << true;
        QTest::newRow("last second, 31 December") << "23:59:59" << 12 << 31 << true << true;
        QTest::newRow("hour 24") << "24:00:00" << 2 << 29 << false << true;
        QTest::newRow("minute 60, 30 February") << "10:60:00" << 2 << 30 << false << false;
        QTest::newRow("second 60, 31 April") << "10:00:60" << 4 << 31 << false << false;
        QTest::newRow("no time, month 0") << "" << 0 << 1 << false << false;
        QTest::newRow("short time, month 13") << "8:00:00" << 13 << 1 << false << false;
    }
    void validity() {
        QFETCH(QString, time);
        QFETCH(int, month);
        QFETCH(int, day);
        QFETCH(bool, timeOk);
        QFETCH(bool, monthDayOk);
        QCOMPARE(validTimeOfDay(time), timeOk);
        QCOMPARE(validMonthDay(month, day), monthDayOk);
        QVERIFY(validDayOfMonth(1) && validDayOfMonth(31) && !validDayOfMonth(0) && !validDayOfMonth(32));
    }
};

QTEST_MAIN(TestReminderRules)
#include "tst_reminderrules.moc"
