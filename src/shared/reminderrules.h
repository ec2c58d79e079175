#pragma once
#include <QDate>
#include <QString>
#include <QStringList>

// When a member is due for attention, and how a custom reminder writes its
// time: the rules the daily reminder and the member-reminder window share.
// Pure: no database.
namespace reminders {

// The reminder text of the four computed lists.
inline const QString kBirthdayText = QStringLiteral("该会员快过生日了");
inline const QString kExpiryText = QStringLiteral("该会员快到期了");
inline const QString kFollowUpText = QStringLiteral("该会员需要回访了");
inline const QString kCareText = QStringLiteral("该会员需要做护理了");

// The kinds of custom reminder; the position in kKinds is [提醒类型1].
inline const QString kOnce = QStringLiteral("一次性提醒");
inline const QString kDaily = QStringLiteral("每天提醒");
inline const QString kMonthly = QStringLiteral("每月提醒");
inline const QString kYearly = QStringLiteral("每年提醒");
inline const QStringList kKinds = {kOnce, kDaily, kMonthly, kYearly};
enum CustomKind { Once = 0, Daily = 1, Monthly = 2, Yearly = 3 };
// -1 for a text that is no kind.
int kindIndex(const QString& kind);

// A birthday 'mm-dd' falls within today .. today + days. The window runs on
// through 31 December into January; a look-ahead of a year or more holds
// every birthday; "00-00", a text that is no month and day, and a negative
// look-ahead hold none.
bool birthdayDue(const QString& birthday, const QDate& today, int days);
// An expiry date (its 'yyyy-mm-dd' text) lies from today to today + days,
// both included.
bool expiryDue(const QString& expiry, const QDate& today, int days);
// A custom reminder of this kind and reminder time is due today.
bool customDueToday(const QString& kind, const QString& when, const QDate& today);
// The day as a yearly reminder time begins: "MM月dd日".
QString yearlyDayText(const QDate& day);

// --- custom reminder times ----------------------------------------------------
// The parts of a reminder time as the editor's controls hold them.
struct ReminderTime {
    QString date;  // 'yyyy-MM-dd' (one-time)
    QString time;  // 'hh:mm:ss'
    int day = 0;   // monthly and yearly
    int month = 0; // yearly
};

// [提醒时间] of a kind: one-time "yyyy-MM-dd hh:mm:ss", daily "hh:mm:ss",
// monthly "dd日hh:mm:ss", yearly "MM月dd日hh:mm:ss".
QString composeTime(int kind, const ReminderTime& t);
// The parts read back from a stored text (by character positions); parts
// that are not numbers read as 0.
ReminderTime parseTime(int kind, const QString& text);

// The custom list's range of a kind, from the lower to the upper parts:
// whole days of one-time reminders, the times of daily ones as given, whole
// days of the month or of the year for the others.
std::pair<QString, QString> customRange(int kind, const ReminderTime& from, const ReminderTime& to);

// The checks a reminder passes before it is stored: a time of day
// "hh:mm:ss" that exists, a day 1..31 of the month, and a month and day that
// exist in some year (29 February does).
bool validTimeOfDay(const QString& time);
bool validDayOfMonth(int day);
bool validMonthDay(int month, int day);

} // namespace reminders
