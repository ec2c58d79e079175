/*
 * Checks how reminder times are written as text, read back, widened into query ranges and
 * validated. Qt Test runs each test function once per row of the function with the same name plus
 * _data, and QFETCH picks the columns by name. The rules are called directly with plain values, so
 * no state passes between rows and their order does not matter.
 */
#include <QtTest>

#include "shared/reminderrules.h"

using namespace reminders;

class TestReminderRules : public QObject {
    Q_OBJECT

private slots:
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
        // The text puts the month before the day although the columns hold the day first: 12 and 3
        // become 03月12日, both padded to two digits.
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
        // Parts that a kind does not store must read back as empty or 0: the daily text 08:00:00
        // gives an empty date, day 0 and month 0.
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
        // The same two moments serve all the rows and the kind decides which parts count. Monthly
        // keeps the days 1 and 15, drops the months 2 and 12, and replaces 07:30:00 and 20:00:00
        // by the start and end of the day.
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
        // 29 February passes because the check is given no year by which to tell a leap year.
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

// The moc output is included below because the Q_OBJECT class is defined in this source file and
// not in a header.
QTEST_MAIN(TestReminderRules)
#include "tst_reminderrules.moc"
