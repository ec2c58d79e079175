#pragma once
#include <QDateTime>
#include <QString>

// The booking rules of appointments ([预约信息]). A day is stored and compared
// as the text 'yyyy-MM-dd', a time of day as 'HH:mm:ss', and the day with the
// start as 'yyyy-MM-dd HH:mm:ss'; these fixed-width texts order like the
// moments they name, so every comparison is a comparison of texts.
namespace care {

inline const QString kDayFormat = QStringLiteral("yyyy-MM-dd");
inline const QString kTimeFormat = QStringLiteral("HH:mm:ss");
inline const QString kMomentFormat = QStringLiteral("yyyy-MM-dd HH:mm:ss");

// The states of an appointment and of a board row.
inline const QString kBooked = QStringLiteral("预约");
inline const QString kOccupied = QStringLiteral("占用");
inline const QString kFree = QStringLiteral("空闲");

// The text names a real day / time of day in the stored form, exactly.
bool isDayText(const QString& text);
bool isTimeText(const QString& text);

// Appointments take their time from the start up to (not including) the
// end: two of one day collide when each starts before the other ends, so one
// that ends at 10:00:00 leaves 10:00:00 free for the next.
bool periodsOverlap(const QString& start1, const QString& end1, const QString& start2, const QString& end2);

// "HH:mm" + "-" + "HH:mm", the board's and the member list's way of showing a period.
QString periodText(const QString& start, const QString& end);

// Whole minutes between two times of day, whichever comes first; -1 when
// either is not a time.
int minutesBetween(const QString& time1, const QString& time2);

// The time the given number of minutes after a start, 'HH:mm:ss' (wrapping
// past midnight as a clock does); empty when the start is not a time.
QString timeAfter(const QString& start, int minutes);

// The period proposed for a new appointment at `now`: half an hour ahead,
// cut down to the half hour, one hour long (09:05 -> 09:30:00 to 10:30:00).
struct ProposedPeriod {
    QString start;
    QString end;
};
ProposedPeriod proposePeriod(const QTime& now);

// One appointment as the dialog saves it.
struct AppointmentInput {
    qint64 id = 0;        // [编号] of the appointment changed; 0 adds one
    QString card;         // 会员卡号
    QString day;          // 'yyyy-MM-dd'
    QString start;        // 'HH:mm:ss'
    QString end;          // 'HH:mm:ss'
    QString item;         // 项目编号
    QString technician;   // 员工编号
    QString bed;          // 座号, empty for none
    QString description;  // trimmed by the caller
    QString remark;       // trimmed by the caller
};

struct SaveResult {
    // The field a refusal is about, for the dialog to focus.
    enum class Field { None, Day, Start, End, Item, Technician, Bed };
    bool saved = false;
    QString message;          // the refusal; empty when saved
    bool error = false;       // the refusal is bad input (error icon), else a clash (warning icon)
    Field field = Field::None;
    qint64 id = 0;            // the appointment's [编号]
    QString technicianName;   // [员工姓名] of the technician saved
};

// Checks the appointment and writes it, all or nothing in one transaction.
// Refused, with nothing written: a day, start or end that is not in the
// stored form or names no real day or time; an end not after the start; an
// item, technician (or disabled one) or bed that is not there; when adding,
// the member's exact same day, start and end booked already; an overlap with
// another appointment of the same technician, or of the same bed when one is
// chosen. Adding writes the state "预约"; changing keeps card and state.
SaveResult SaveAppointment(const AppointmentInput& in);

// 占用: a booked appointment becomes occupied; false (nothing changed) when
// it is not there or not booked.
bool OccupyAppointment(qint64 id);
// 空闲, 删除预约, 取消预约.
void DeleteAppointment(qint64 id);

// The look-ahead of the reminder list: [提醒设置].[会员预约提醒] minutes, 0
// when the settings row is missing.
int ReminderMinutes();
// The moments a reminder list spans at `now`: now to now + minutes, both
// included, to the second.
struct ReminderSpan {
    QDateTime from;
    QDateTime to;
};
ReminderSpan reminderSpan(const QDateTime& now, int minutes);

} // namespace care
