/*
 * Checks the booking rules by calling care::SaveAppointment() and its helpers directly on one test
 * database, and the reminder list through its window. Before each case init() puts back the same
 * two appointments, so a case can rely on 2 rows with known times and beds. The table-driven cases
 * save one set of values, then compare the returned message, flags and field with what the table
 * holds afterwards. A refusal comes back as a SaveResult, while a failing statement comes out as
 * db::Error.
 */
#include "care_fixture.h"
#include "platform/db/dberror.h"

using carefixture::appointmentRow;
using Field = care::SaveResult::Field;

namespace {

const QString kDay = QStringLiteral("2024-03-05");
// The clashing appointment follows on the second line as its period without seconds and the
// member's name, such as "09:00-10:00 张三".
const QString kTechnicianBusy = QStringLiteral("所选美容师在该时段已经有预约了！\n已有预约：");
const QString kBedBusy = QStringLiteral("所选床位在该时段已经有预约了！\n已有预约：");

// Leaves id alone, so the result describes a new appointment until the caller sets id to that of
// an existing row. Item 001 is one that exists, so a refusal never comes from the item unless a
// case replaces it.
care::AppointmentInput input(const QString& technician, const QString& card, const QString& start, const QString& end,
                             const QString& bed = QString(), const QString& day = kDay) {
    care::AppointmentInput in;
    in.card = card;
    in.day = day;
    in.start = start;
    in.end = end;
    in.item = QStringLiteral("001");
    in.technician = technician;
    in.bed = bed;
    return in;
}

} // namespace

// The slots share env and its database. init() restores only the appointments, so a change to
// another table, such as 提醒设置 in reminderWindow(), stays for the slots that run later.
class TestAppointmentRules : public QObject {
    Q_OBJECT

    std::unique_ptr<cardfixture::Environment> env;

    int appointments() { return env->tdb.count(QStringLiteral("预约信息")); }
    // Finds an appointment by technician and start, since the cases don't fix the numbers
    // themselves. toLongLong() turns text that is no number into 0, which SaveAppointment() would
    // take for a new appointment, so the pair must exist.
    qint64 idOf(const QString& technician, const QString& start) {
        return env->scalar(QStringLiteral("select [编号] from [预约信息] where [技师编号]='%1' and [开始时间]='%2'")
                               .arg(technician, start))
            .toLongLong();
    }

private slots:
    // One database for all: each case starts from the same two appointments.
    void initTestCase() {
        env = std::make_unique<cardfixture::Environment>();
        env->tdb.exec(carefixture::careFixture());
    }
    void cleanupTestCase() { env.reset(); }
    // Qt Test calls this before each data row as well as before each plain test, so a row that
    // saves a third appointment doesn't get in the way of the next row.
    void init() {
        // reminderWindow() expects no message in its listed cases, so what an earlier row showed
        // has to go.
        env->seam.clear();
        // 张三 with 王芳 at nine on bed B01; 李四 with 李娜 at one, occupied, on B02.
        env->tdb.exec(QStringLiteral("delete from [预约信息];") +
                      appointmentRow(QStringLiteral("E01"), QStringLiteral("1001"), kDay, QStringLiteral("09:00:00"),
                                     QStringLiteral("10:00:00"), QStringLiteral("B01")) +
                      appointmentRow(QStringLiteral("E02"), QStringLiteral("1002"), kDay, QStringLiteral("13:00:00"),
                                     QStringLiteral("14:00:00"), QStringLiteral("B02"), care::kOccupied));
    }

    // The expected results are those of half-open periods: two overlap when each starts before the
    // other ends. A shared bound is no overlap, a shared second is.
    void periodsOverlap_data() {
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("end");
        QTest::addColumn<bool>("overlaps");
        // Against 09:00:00 to 10:00:00.
        QTest::newRow("same") << "09:00:00" << "10:00:00" << true;
        QTest::newRow("inside") << "09:15:00" << "09:45:00" << true;
        QTest::newRow("around") << "08:00:00" << "11:00:00" << true;
        // One second is enough: 08:30:00 to 09:00:01 still runs when the other starts at 09:00:00.
        QTest::newRow("over the start") << "08:30:00" << "09:00:01" << true;
        QTest::newRow("over the end") << "09:59:59" << "10:30:00" << true;
        QTest::newRow("ends at its start") << "08:00:00" << "09:00:00" << false;
        QTest::newRow("starts at its end") << "10:00:00" << "11:00:00" << false;
        QTest::newRow("earlier") << "07:00:00" << "08:00:00" << false;
    }
    void periodsOverlap() {
        QFETCH(QString, start);
        QFETCH(QString, end);
        QFETCH(bool, overlaps);
        // Compared in both orders, because the answer must not depend on which period is the new
        // one and which the stored one.
        QCOMPARE(care::periodsOverlap(start, end, QStringLiteral("09:00:00"), QStringLiteral("10:00:00")), overlaps);
        QCOMPARE(care::periodsOverlap(QStringLiteral("09:00:00"), QStringLiteral("10:00:00"), start, end), overlaps);
    }

    // Half an hour ahead, cut down to the half hour, one hour long.
    void proposedPeriod_data() {
        QTest::addColumn<QTime>("now");
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("end");
        // 08:47 plus 30 minutes is 09:17, cut down to 09:00; the end is one hour after that.
        QTest::newRow("08:47") << QTime(8, 47) << "09:00:00" << "10:00:00";
        QTest::newRow("09:05") << QTime(9, 5) << "09:30:00" << "10:30:00";
        // A time already on the half hour still moves on: 09:00 plus 30 minutes is 09:30 and
        // nothing is cut.
        QTest::newRow("on the hour") << QTime(9, 0) << "09:30:00" << "10:30:00";
        // The seconds count in the sum but don't round it up: 09:59:59 is cut to 09:30, not raised
        // to 10:00.
        QTest::newRow("a second before") << QTime(9, 29, 59) << "09:30:00" << "10:30:00";
        // 23:20 is cut to 23:00, and the end wraps to 00:00:00 instead of becoming 24:00:00.
        QTest::newRow("22:50") << QTime(22, 50) << "23:00:00" << "00:00:00";
        // Here the start itself passes midnight: 23:40 plus 30 minutes is 00:10, cut to 00:00.
        QTest::newRow("23:40") << QTime(23, 40) << "00:00:00" << "01:00:00";
    }
    void proposedPeriod() {
        QFETCH(QTime, now);
        QFETCH(QString, start);
        QFETCH(QString, end);
        const care::ProposedPeriod p = care::proposePeriod(now);
        QCOMPARE(p.start, start);
        QCOMPARE(p.end, end);
    }

    // A technician or a bed is never booked twice at once; touching periods
    // are no clash; the member's exact same period is refused even with
    // another technician.
    void addRefusesClashes_data() {
        QTest::addColumn<QString>("technician");
        QTest::addColumn<QString>("card");
        QTest::addColumn<QString>("day");
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("end");
        QTest::addColumn<QString>("bed");
        QTest::addColumn<QString>("refusal");
        QTest::addColumn<int>("field");
        // An empty refusal marks a row that must be saved; addRefusesClashes() derives the
        // expected saved flag and row count from it.
        const QString none;
        const int tech = int(Field::Technician), bed = int(Field::Bed), no = int(Field::None);
        // Both E01 and B01 are taken until 10:00:00, so this row tries the shared bound for the
        // technician and the bed at once.
        QTest::newRow("right after") << "E01" << "1002" << kDay << "10:00:00" << "11:00:00" << "B01" << none << no;
        QTest::newRow("right before") << "E01" << "1002" << kDay << "08:00:00" << "09:00:00" << "B01" << none << no;
        // No bed is given in this and the next two rows, so the refusal can come only from the
        // technician's own bookings.
        QTest::newRow("inside") << "E01" << "1002" << kDay << "09:15:00" << "09:45:00" << none
                                << kTechnicianBusy + "09:00-10:00 张三" << tech;
        QTest::newRow("over the end") << "E01" << "1002" << kDay << "09:30:00" << "10:30:00" << none
                                      << kTechnicianBusy + "09:00-10:00 张三" << tech;
        QTest::newRow("around") << "E01" << "1004" << kDay << "08:00:00" << "11:00:00" << none
                                << kTechnicianBusy + "09:00-10:00 张三" << tech;
        // E04 has no appointment, which leaves bed B01 as the one thing that can clash.
        QTest::newRow("same bed, other technician") << "E04" << "1002" << kDay << "09:30:00" << "10:30:00" << "B01"
                                                    << kBedBusy + "09:00-10:00 张三" << bed;
        // Bed names are matched without regard to case: b01 meets the stored B01.
        QTest::newRow("bed case differs") << "E04" << "1002" << kDay << "09:30:00" << "10:30:00" << "b01"
                                          << kBedBusy + "09:00-10:00 张三" << bed;
        // An empty bed doesn't clash with the booking on B01, even over exactly the same hour.
        QTest::newRow("no bed, other technician") << "E04" << "1002" << kDay << "09:00:00" << "10:00:00" << none << none
                                                  << no;
        QTest::newRow("other bed, other technician") << "E04" << "1002" << kDay << "09:00:00" << "10:00:00" << "B03"
                                                     << none << no;
        // The state 占用 doesn't free the bed: 13:30 to 14:30 runs into 李四's 13:00 to 14:00 on B02.
        QTest::newRow("an occupied one counts") << "E04" << "1004" << kDay << "13:30:00" << "14:30:00" << "B02"
                                                << kBedBusy + "13:00-14:00 李四" << bed;
        QTest::newRow("another day") << "E01" << "1002" << "2024-03-06" << "09:00:00" << "10:00:00" << "B01" << none
                                     << no;
        // E04 is free and no bed is given, so only the rule on the member remains. Its message
        // names no clashing appointment, and the field is None.
        QTest::newRow("member's exact period") << "E04" << "1001" << kDay << "09:00:00" << "10:00:00" << none
                                               << "该会员在此时间段已经有预约了！" << no;
        // Half an hour later the same member is accepted, because the member rule looks for an
        // equal period and not for an overlap.
        QTest::newRow("member overlapping himself") << "E04" << "1001" << kDay << "09:30:00" << "10:30:00" << none
                                                    << none << no;
    }
    void addRefusesClashes() {
        QFETCH(QString, technician);
        QFETCH(QString, card);
        QFETCH(QString, day);
        QFETCH(QString, start);
        QFETCH(QString, end);
        QFETCH(QString, bed);
        QFETCH(QString, refusal);
        QFETCH(int, field);
        const int before = appointments();
        const care::SaveResult r = care::SaveAppointment(input(technician, card, start, end, bed, day));
        QCOMPARE(r.message, refusal);
        QCOMPARE(r.saved, refusal.isEmpty());
        QCOMPARE(int(r.field), field);
        QCOMPARE(appointments(), before + (r.saved ? 1 : 0));
        // A clash leaves error unset, whereas the bad values in badInputWritesNothing() set it, so
        // a caller can tell the two kinds of refusal apart.
        if (!r.saved)
            QVERIFY(!r.error);
    }

    // A change is checked against every other appointment, never against itself.
    void changeRefusesClashes_data() {
        QTest::addColumn<QString>("technician");
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("end");
        QTest::addColumn<QString>("bed");
        QTest::addColumn<QString>("refusal");
        // Checked against its own stored row this would clash on technician and bed alike; the row
        // with the same id has to be left out.
        QTest::newRow("its own period") << "E01" << "09:00:00" << "10:00:00" << "B01" << QString();
        QTest::newRow("longer over its own") << "E01" << "08:30:00" << "10:30:00" << "B01" << QString();
        // Moves E01's appointment to E02, who is taken from 13:00 to 14:00. The bed is empty, so
        // the technician check alone refuses.
        QTest::newRow("to a busy technician") << "E02" << "13:30:00" << "14:00:00" << QString()
                                              << kTechnicianBusy + "13:00-14:00 李四";
        // E01 has nothing at 13:00, so the refusal comes from B02, held by 李四's appointment.
        QTest::newRow("to a busy bed") << "E01" << "13:00:00" << "13:30:00" << "B02" << kBedBusy + "13:00-14:00 李四";
        QTest::newRow("clear of all") << "E04" << "11:00:00" << "12:00:00" << "B02" << QString();
    }
    void changeRefusesClashes() {
        QFETCH(QString, technician);
        QFETCH(QString, start);
        QFETCH(QString, end);
        QFETCH(QString, bed);
        QFETCH(QString, refusal);
        const qint64 id = idOf(QStringLiteral("E01"), QStringLiteral("09:00:00"));
        // Sets the state to 占用 first, since a new appointment is written as 预约; a change that
        // reset the state would otherwise go unnoticed.
        env->tdb.exec(QStringLiteral("update [预约信息] set [状态]='占用' where [编号]=%1").arg(id));
        // The card is deliberately not the stored 1001, so that the last check shows that a change
        // doesn't take over the card.
        care::AppointmentInput in = input(technician, QStringLiteral("1002"), start, end, bed);
        in.id = id;
        // Joins the columns into one text for a single comparison. In SQLite || gives NULL as soon
        // as one operand is NULL, so a column lost to NULL would spoil the whole text.
        const QString row = QStringLiteral("select [技师编号]||'|'||[会员卡号]||'|'||[状态]||'|'||[开始时间]||'|'||"
                                           "[结束时间]||'|'||[预约时间]||'|'||[预约床位] from [预约信息] where [编号]=%1")
                                .arg(id);
        const QString before = env->scalar(row);
        const care::SaveResult r = care::SaveAppointment(in);
        QCOMPARE(r.message, refusal);
        QCOMPARE(appointments(), 2);
        // A refused change must leave each of these columns as read before the call, not just the
        // number of rows.
        if (!refusal.isEmpty()) {
            QCOMPARE(env->scalar(row), before);
            return;
        }
        QCOMPARE(r.id, id);
        // The card and the state stay as they were.
        QCOMPARE(env->scalar(row), QStringList({technician, "1001", "占用", start, end,
                                                kDay + " " + care::periodText(start, end), bed})
                                       .join(u'|'));
    }

    // Bad input is refused with a clear message and nothing is written.
    void badInputWritesNothing_data() {
        // The column what names the one member of the input that value replaces; the others keep
        // their valid defaults.
        QTest::addColumn<QString>("what");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("field");
        // The form is right but February 2024 has 29 days, so checking the pattern alone wouldn't
        // do.
        QTest::newRow("impossible day") << "day" << "2024-02-30" << "预约日期不是有效的日期！" << int(Field::Day);
        // A real day, refused for its missing zeros: the stored form is 2024-03-05.
        QTest::newRow("day in another form") << "day" << "2024-3-5" << "预约日期不是有效的日期！" << int(Field::Day);
        QTest::newRow("hour 25") << "start" << "25:00:00" << "开始时间不是有效的时间！" << int(Field::Start);
        QTest::newRow("minute 60") << "start" << "11:60:00" << "开始时间不是有效的时间！" << int(Field::Start);
        QTest::newRow("end 24:00") << "end" << "24:00:00" << "结束时间不是有效的时间！" << int(Field::End);
        // The start stays at 11:00:00, so this end is a minute too early; the next row shows that
        // an equal end, a period of no length, is refused too.
        QTest::newRow("end before start") << "end" << "10:59:00" << "结束时间必须晚于开始时间！" << int(Field::End);
        QTest::newRow("end at start") << "end" << "11:00:00" << "结束时间必须晚于开始时间！" << int(Field::End);
        QTest::newRow("unknown item") << "item" << "999" << "所选预约项目不存在，请重新选择！" << int(Field::Item);
        QTest::newRow("unknown technician") << "technician" << "E99" << "所选美容师不存在或已停用，请重新选择！"
                                            << int(Field::Technician);
        // E03 is in the staff table but disabled, and gets the same message as a number that isn't
        // there.
        QTest::newRow("disabled technician") << "technician" << "E03" << "所选美容师不存在或已停用，请重新选择！"
                                             << int(Field::Technician);
        QTest::newRow("unknown bed") << "bed" << "B99" << "所选床位不存在，请重新选择！" << int(Field::Bed);
    }
    void badInputWritesNothing() {
        QFETCH(QString, what);
        QFETCH(QString, value);
        QFETCH(QString, message);
        QFETCH(int, field);
        // Valid as it stands: E01 and B01 are both free from 11:00 to 12:00. Only the replaced
        // value can therefore cause the refusal.
        care::AppointmentInput in = input(QStringLiteral("E01"), QStringLiteral("1002"), QStringLiteral("11:00:00"),
                                          QStringLiteral("12:00:00"), QStringLiteral("B01"));
        // Picks the member to overwrite by its name in the data table. A name not listed here
        // falls through to bed, so a new kind of row needs its own branch.
        QString* target = what == "day" ? &in.day : what == "start" ? &in.start : what == "end" ? &in.end
                        : what == "item" ? &in.item : what == "technician" ? &in.technician : &in.bed;
        *target = value;
        // Tries each bad value twice, with id 0 as a new appointment and with an existing id as a
        // change.
        for (const qint64 id : {qint64(0), idOf(QStringLiteral("E01"), QStringLiteral("09:00:00"))}) {
            in.id = id;
            const care::SaveResult r = care::SaveAppointment(in);
            QVERIFY(!r.saved);
            QVERIFY(r.error);
            QCOMPARE(r.message, message);
            QCOMPARE(int(r.field), field);
            QCOMPARE(appointments(), 2);
            // The row count alone wouldn't show a change that went through, so this also checks
            // that the 09:00 appointment still starts then.
            QCOMPARE(env->scalar(QStringLiteral("select count(*) from [预约信息] where [开始时间]='09:00:00'")),
                     QStringLiteral("1"));
        }
    }

    // The day and the times are written in the one stored form.
    void addWritesTheStoredForms() {
        // The end has seconds on purpose: 结束时间 keeps 10:35:30, while the period texts show 10:35.
        care::AppointmentInput in = input(QStringLiteral("E04"), QStringLiteral("1002"), QStringLiteral("09:05:00"),
                                          QStringLiteral("10:35:30"), QString());
        in.description = QStringLiteral("首次");
        // The apostrophe must reach the table as plain text and not end a string inside the
        // statement.
        in.remark = QStringLiteral("O'Neil 介绍");
        const care::SaveResult r = care::SaveAppointment(in);
        QVERIFY(r.saved);
        QCOMPARE(r.technicianName, QStringLiteral("周芷若"));
        // The empty bed between 001 and 首次 shows that it is stored as empty text: a NULL there
        // would turn the whole joined value into NULL.
        QCOMPARE(env->scalar(QStringLiteral("select [技师编号]||'|'||[会员卡号]||'|'||[状态]||'|'||[预约日期]||'|'||"
                                            "[预约日期1]||'|'||[预约时间]||'|'||[预约时间1]||'|'||[开始时间]||'|'||"
                                            "[结束时间]||'|'||[项目编号]||'|'||[预约床位]||'|'||[预约说明]||'|'||[备注] "
                                            "from [预约信息] where [编号]=%1")
                                 .arg(r.id)),
                 QStringLiteral("E04|1002|预约|2024-03-05|2024-03-05 09:05:00|2024-03-05 09:05-10:35|09:05-10:35|"
                                "09:05:00|10:35:30|001||首次|O'Neil 介绍"));
    }

    // A statement that fails leaves nothing behind; the next save goes through.
    void failedWriteLeavesNothing() {
        // raise(abort) makes SQLite fail the statement that fired the trigger, one trigger for a
        // new row and one for a change.
        env->tdb.exec(QStringLiteral("create trigger [refuse] before insert on [预约信息] "
                                     "begin select raise(abort, 'disk full'); end;"
                                     "create trigger [refuse change] before update on [预约信息] "
                                     "begin select raise(abort, 'disk full'); end;"));
        // E04 is free at 11:00 and there is no bed, so the save passes the rules and gets as far
        // as the write that fails.
        const care::AppointmentInput in = input(QStringLiteral("E04"), QStringLiteral("1002"),
                                                QStringLiteral("11:00:00"), QStringLiteral("12:00:00"));
        QVERIFY_THROWS_EXCEPTION(db::Error, care::SaveAppointment(in));
        care::AppointmentInput change = in;
        change.id = idOf(QStringLiteral("E01"), QStringLiteral("09:00:00"));
        QVERIFY_THROWS_EXCEPTION(db::Error, care::SaveAppointment(change));
        QCOMPARE(appointments(), 2);
        QCOMPARE(env->scalar(QStringLiteral("select [技师编号] from [预约信息] where [编号]=%1").arg(change.id)),
                 QStringLiteral("E01"));
        // Has to happen before the next init(), whose inserts the first trigger would refuse.
        env->tdb.exec(QStringLiteral("drop trigger [refuse]; drop trigger [refuse change];"));
        QVERIFY(care::SaveAppointment(in).saved);
        QCOMPARE(appointments(), 3);
    }

    // 占用 only turns a booked appointment occupied.
    void occupyOnlyBooked() {
        const qint64 booked = idOf(QStringLiteral("E01"), QStringLiteral("09:00:00"));
        const qint64 occupied = idOf(QStringLiteral("E02"), QStringLiteral("13:00:00"));
        QVERIFY(care::OccupyAppointment(booked));
        // The first call has already turned the row to 占用, so the second finds nothing to change
        // and returns false, as do an occupied row and an unknown id.
        QVERIFY(!care::OccupyAppointment(booked));
        QVERIFY(!care::OccupyAppointment(occupied));
        QVERIFY(!care::OccupyAppointment(9999));
        // SQLite promises no order for group_concat() here; it doesn't matter, as both values are
        // the same.
        QCOMPARE(env->scalar(QStringLiteral("select group_concat([状态]) from [预约信息] where [预约日期]='%1'").arg(kDay)),
                 QStringLiteral("占用,占用"));
    }

    // The reminder list takes the appointments starting from now to now + N
    // minutes, both ends to the second, whatever their state, of members and
    // technicians that are still there.
    void reminderWindow_data() {
        // The clock in these rows stands at 09:40:00 and the setting at 30 minutes, so the list
        // runs from 09:40:00 to 10:10:00 inclusive.
        QTest::addColumn<QString>("start");      // day and start
        QTest::addColumn<QString>("card");
        QTest::addColumn<QString>("technician");
        QTest::addColumn<QString>("state");
        QTest::addColumn<bool>("listed");
        const QString booked = care::kBooked;
        QTest::newRow("starting now") << "2024-03-05 09:40:00" << "1001" << "E01" << booked << true;
        QTest::newRow("in 20 minutes") << "2024-03-05 10:00:00" << "1001" << "E01" << booked << true;
        QTest::newRow("in 30 minutes") << "2024-03-05 10:10:00" << "1001" << "E01" << booked << true;
        QTest::newRow("a second later") << "2024-03-05 10:10:01" << "1001" << "E01" << booked << false;
        QTest::newRow("in 40 minutes") << "2024-03-05 10:20:00" << "1001" << "E01" << booked << false;
        QTest::newRow("begun 10 minutes ago") << "2024-03-05 09:30:00" << "1001" << "E01" << booked << false;
        QTest::newRow("a second ago") << "2024-03-05 09:39:59" << "1001" << "E01" << booked << false;
        // 09:50 would fit by the time of day alone; the day has to count as well.
        QTest::newRow("tomorrow") << "2024-03-06 09:50:00" << "1001" << "E01" << booked << false;
        QTest::newRow("occupied") << "2024-03-05 09:50:00" << "1001" << "E01" << QString(care::kOccupied) << true;
        QTest::newRow("member gone") << "2024-03-05 10:00:00" << "9999" << "E01" << booked << false;
        QTest::newRow("technician gone") << "2024-03-05 10:00:00" << "1001" << "E99" << booked << false;
    }
    void reminderWindow() {
        QFETCH(QString, start);
        QFETCH(QString, card);
        QFETCH(QString, technician);
        QFETCH(QString, state);
        QFETCH(bool, listed);
        // Splits "2024-03-05 09:40:00" into day and time at the blank, positions 0 to 9 and from
        // 11 on. The late end keeps each row's period running past its start.
        env->tdb.exec(QStringLiteral("delete from [预约信息]; update [提醒设置] set [会员预约提醒]=30;") +
                      appointmentRow(technician, card, start.left(10), start.mid(11), QStringLiteral("23:59:59"),
                                     QString(), state));
        cardfixture::Global<TyytxForm> window(yytxForm);
        QStringList shown;
        // Reads the list while the window is up, because the dataset is closed again by the time
        // openFromAppointments() returns.
        env->seam.dialogs["yytxForm"] = cardfixture::script(
            [&] { shown = cardfixture::column(qmsvkrDMForm->ADOQ_yytx, QStringLiteral("预约时间")); });
        // The 700 milliseconds must be dropped: otherwise an appointment at 09:40:00 would already
        // count as past in "starting now".
        TyytxForm::openFromAppointments(QDateTime(QDate(2024, 3, 5), QTime(9, 40, 0, 700)));
        if (listed) {
            QCOMPARE(shown, QStringList{start.left(10) + " " + start.mid(11, 5) + "-23:59"});
            QVERIFY(env->seam.shown.isEmpty());
        } else {
            // With nothing to list, the script adds no rows and a warning that quotes the
            // configured minutes appears instead.
            QVERIFY(shown.isEmpty());
            QCOMPARE(env->seam.texts(), QStringList{"没有30分钟内的提醒！"});
            QCOMPARE(env->seam.shown.first().icon, ui::Icon::Warning);
        }
        QVERIFY(!qmsvkrDMForm->ADOQ_yytx->isOpen());
    }
};

// The class with Q_OBJECT is declared in this .cpp, so moc's output must be included after it for
// the test to link.
QTEST_MAIN(TestAppointmentRules)
#include "tst_appointmentrules.moc"
