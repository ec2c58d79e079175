/*
 * Checks, saves, occupies and deletes appointments, and supplies the time calculations around
 * them. SaveAppointment() is the centre: it validates the texts, then checks records and
 * collisions and writes, all in one transaction, and returns either the saved id or a message with
 * the field to correct. Days and times are handled as texts, in SQL too, so the comparisons depend
 * on the exact formats that isDayText() and isTimeText() enforce.
 */
#include "care/appointmentrules.h"

#include <QDate>
#include <QTime>
#include <QVariantMap>
#include <cstdlib>

#include "platform/db/connection.h"
#include "platform/db/dataset.h"
#include "shared/qmsvkrDM.h"

namespace care {

namespace {

TqmsvkrDMForm& dm() { return *qmsvkrDMForm; }

QTime timeOf(const QString& text) { return QTime::fromString(text, kTimeFormat); }

// Callers pass error as true for invalid input or a record that cannot be used, and false for a
// collision with an existing appointment.
SaveResult refused(const QString& message, SaveResult::Field field, bool error) {
    SaveResult r;
    r.message = message;
    r.field = field;
    r.error = error;
    return r;
}

// The first other appointment of the day that collides with the period on
// the column's value, as "HH:mm-HH:mm 姓名" for the message; empty when none.
QString firstClash(const AppointmentInput& in, const QString& column, const QString& value) {
    // Two periods collide if each starts before the other ends, so 10:00-11:00 and 11:00-12:00 do
    // not. The appointment's own id is left out, or an edit would collide with itself. The left
    // join keeps appointments whose member is gone; the name is then blank. The column name goes
    // into the SQL as text, so it must be a fixed name and not input.
    db::DataSet& q = dm().openChange(
        QStringLiteral("select [预约信息].[预约时间1],[会员信息].[会员姓名] from [预约信息] left join [会员信息] on "
                       "[预约信息].[会员卡号]=[会员信息].[会员卡号] where [预约日期]=:yyrq and [开始时间]<:jssj and "
                       "[结束时间]>:kssj and [%1]=:value and [预约信息].[编号]<>:bh order by [开始时间]")
            .arg(column),
        {{QStringLiteral("yyrq"), in.day},
         {QStringLiteral("kssj"), in.start},
         {QStringLiteral("jssj"), in.end},
         {QStringLiteral("value"), value},
         {QStringLiteral("bh"), in.id}});
    if (q.isEmpty())
        return QString();
    return (q.asString(QStringLiteral("预约时间1")) + u' ' + q.asString(QStringLiteral("会员姓名"))).trimmed();
}

bool exists(const QString& sql, const QVariantMap& params) { return !dm().openChange(sql, params).isEmpty(); }

} // namespace

bool isDayText(const QString& text) {
    const QDate d = QDate::fromString(text, kDayFormat);
    // Formatting the parsed day again must give the same text, so only the exact stored form
    // passes.
    return d.isValid() && d.toString(kDayFormat) == text;
}

bool isTimeText(const QString& text) {
    const QTime t = timeOf(text);
    return t.isValid() && t.toString(kTimeFormat) == text;
}

// Compares texts, which follows the clock only for times of equal width with leading zeros.
// Periods that merely touch do not overlap: for 09:00-10:00 and 10:00-11:00 the second test, 10:00
// < 10:00, fails.
bool periodsOverlap(const QString& start1, const QString& end1, const QString& start2, const QString& end2) {
    return start1 < end2 && start2 < end1;
}

QString periodText(const QString& start, const QString& end) { return start.left(5) + u'-' + end.left(5); }

// The order of the times does not matter and part minutes are dropped: 10:45 and 10:00 give 45.
// Both count as the same day, so 23:30 and 00:15 give 1395, not 45. -1 marks an invalid time.
int minutesBetween(const QString& time1, const QString& time2) {
    const QTime a = timeOf(time1);
    const QTime b = timeOf(time2);
    if (!a.isValid() || !b.isValid())
        return -1;
    return std::abs(a.secsTo(b)) / 60;
}

// Wraps at midnight: 23:30 plus 60 minutes gives 00:30, which SaveAppointment() refuses as an end
// before the start. An invalid start gives an empty text.
QString timeAfter(const QString& start, int minutes) {
    const QTime t = timeOf(start);
    return t.isValid() ? t.addSecs(minutes * 60).toString(kTimeFormat) : QString();
}

// Proposes the next half hour after now, for one hour. At 10:10, 30 minutes ahead is 10:40, cut
// down to 10:30, and the end is 11:30; at 10:50 the result is 11:00 to 12:00.
ProposedPeriod proposePeriod(const QTime& now) {
    const auto cut = [](const QTime& t) { return QTime(t.hour(), t.minute() / 30 * 30, 0); };
    const QTime ahead = now.addSecs(30 * 60);
    return {cut(ahead).toString(kTimeFormat), cut(ahead.addSecs(60 * 60)).toString(kTimeFormat)};
}

SaveResult SaveAppointment(const AppointmentInput& in) {
    using Field = SaveResult::Field;
    if (!isDayText(in.day))
        return refused(QStringLiteral("预约日期不是有效的日期！"), Field::Day, true);
    if (!isTimeText(in.start))
        return refused(QStringLiteral("开始时间不是有效的时间！"), Field::Start, true);
    if (!isTimeText(in.end))
        return refused(QStringLiteral("结束时间不是有效的时间！"), Field::End, true);
    // Comparing the texts is valid only because both have passed isTimeText() above.
    if (in.end <= in.start)
        return refused(QStringLiteral("结束时间必须晚于开始时间！"), Field::End, true);

    const bool adding = in.id == 0;
    // The returns below leave before commit(), and no write comes before the last check.
    db::Transaction transaction(dm().mainADOC);
    // The checks and the write see the same rows.
    if (!exists(QStringLiteral("select [项目编号] from [服务项目] where [项目编号]=:xmbh"),
                {{QStringLiteral("xmbh"), in.item}}))
        return refused(QStringLiteral("所选预约项目不存在，请重新选择！"), Field::Item, true);
    db::DataSet& technician =
        dm().openChange(QStringLiteral("select [员工姓名] from [员工信息] where [员工编号]=:ygbh and [禁用]=0"),
                        {{QStringLiteral("ygbh"), in.technician}});
    if (technician.isEmpty())
        return refused(QStringLiteral("所选美容师不存在或已停用，请重新选择！"), Field::Technician, true);
    // Taken out now, because openChange() returns a reference to a data set and more queries
    // follow.
    const QString technicianName = technician.asString(QStringLiteral("员工姓名"));
    // A bed is optional: an empty one skips both this check and the collision check.
    if (!in.bed.isEmpty() &&
        !exists(QStringLiteral("select [座号] from [床位信息] where [座号]=:zh"), {{QStringLiteral("zh"), in.bed}}))
        return refused(QStringLiteral("所选床位不存在，请重新选择！"), Field::Bed, true);

    // Only new appointments are tested, and only for the same member, day, start and end. With
    // 10:00-11:00 stored, 10:30-11:30 passes here and is left to the technician and bed checks.
    if (adding &&
        exists(QStringLiteral("select * from [预约信息] where [会员卡号]=:hykh and [预约日期]=:yyrq and "
                              "[开始时间]=:kssj and [结束时间]=:jssj"),
               {{QStringLiteral("hykh"), in.card},
                {QStringLiteral("yyrq"), in.day},
                {QStringLiteral("kssj"), in.start},
                {QStringLiteral("jssj"), in.end}}))
        return refused(QStringLiteral("该会员在此时间段已经有预约了！"), Field::None, false);
    if (const QString clash = firstClash(in, QStringLiteral("技师编号"), in.technician); !clash.isEmpty())
        return refused(QStringLiteral("所选美容师在该时段已经有预约了！\n已有预约：") + clash, Field::Technician,
                       false);
    if (!in.bed.isEmpty())
        if (const QString clash = firstClash(in, QStringLiteral("预约床位"), in.bed); !clash.isEmpty())
            return refused(QStringLiteral("所选床位在该时段已经有预约了！\n已有预约：") + clash, Field::Bed, false);

    // Several columns repeat the same period in other forms and must be written together. For
    // 10:00 to 11:00, yysj1 is "10:00-11:00", yysj is that text behind the day, and yyrq1 is the
    // day with the start.
    const QVariantMap values{
        {QStringLiteral("jsbh"), in.technician},
        {QStringLiteral("yyrq"), in.day},
        {QStringLiteral("yyrq1"), in.day + u' ' + in.start},
        {QStringLiteral("yysj"), in.day + u' ' + periodText(in.start, in.end)},
        {QStringLiteral("yysj1"), periodText(in.start, in.end)},
        {QStringLiteral("kssj"), in.start},
        {QStringLiteral("jssj"), in.end},
        {QStringLiteral("xmbh"), in.item},
        {QStringLiteral("yycw"), in.bed},
        {QStringLiteral("yysm"), in.description},
        {QStringLiteral("bz"), in.remark},
    };
    SaveResult r;
    if (adding) {
        QVariantMap insert = values;
        // Card and state are set only on insertion; an edit leaves both as they are.
        insert.insert(QStringLiteral("hykh"), in.card);
        insert.insert(QStringLiteral("zt"), kBooked);
        dm().execChange(QStringLiteral("insert into [预约信息] ([技师编号],[会员卡号],[状态],[预约日期],[预约日期1],"
                                       "[预约时间],[预约时间1],[开始时间],[结束时间],[项目编号],[预约床位],[预约说明],"
                                       "[备注]) values(:jsbh,:hykh,:zt,:yyrq,:yyrq1,:yysj,:yysj1,:kssj,:jssj,:xmbh,"
                                       ":yycw,:yysm,:bz)"),
                        insert);
        // Read directly after the insert, before another insert on this connection could change
        // it.
        r.id = dm().mainADOC.lastInsertRowId();
    } else {
        QVariantMap update = values;
        update.insert(QStringLiteral("bh"), in.id);
        dm().execChange(QStringLiteral("update [预约信息] set [技师编号]=:jsbh,[预约日期]=:yyrq,[预约日期1]=:yyrq1,"
                                       "[预约时间]=:yysj,[预约时间1]=:yysj1,[开始时间]=:kssj,[结束时间]=:jssj,"
                                       "[项目编号]=:xmbh,[预约床位]=:yycw,[预约说明]=:yysm,[备注]=:bz where [编号]=:bh"),
                        update);
        r.id = in.id;
    }
    transaction.commit();
    // Set after the commit, so saved is not reported for a write that failed to commit.
    r.saved = true;
    r.technicianName = technicianName;
    return r;
}

// The state is tested in the update itself, so of two calls for one appointment only the first
// returns true. An unknown id or another state gives false.
bool OccupyAppointment(qint64 id) {
    return dm().execChange(
               QStringLiteral("update [预约信息] set [状态]='占用' where [编号]=:bh and [状态]='预约'"),
               {{QStringLiteral("bh"), id}}) > 0;
}

// An id that does not exist deletes nothing and is not reported.
void DeleteAppointment(qint64 id) {
    dm().execChange(QStringLiteral("delete from [预约信息] where [编号]=:bh"), {{QStringLiteral("bh"), id}});
}

// Opens the settings on each call, so a changed value is picked up; without a settings row the
// result is 0.
int ReminderMinutes() {
    db::DataSet& settings = *dm().ADODS_txsz;
    settings.open();
    const int minutes = settings.isEmpty() ? 0 : int(settings.asInt(QStringLiteral("会员预约提醒")));
    settings.close();
    return minutes;
}

ReminderSpan reminderSpan(const QDateTime& now, int minutes) {
    // To the second: the texts compared carry no fractions.
    const QDateTime from = now.addMSecs(-now.time().msec());
    // With 30 minutes, 10:00:00.450 gives 10:00:00 to 10:30:00; with 0 both ends are equal. The
    // product is computed in 64 bits so that large minute values do not overflow.
    return {from, from.addSecs(qint64(minutes) * 60)};
}

} // namespace care
