/*
 * Decides which reminders are due and converts custom reminder times to and from text. Dates are
 * compared as zero-padded text, year or month first, so that text order is date order. composeTime
 * and parseTime share one fixed-width layout per kind, and customRange builds its bounds with
 * composeTime so they sort against texts of that layout. No state is kept between calls.
 */
#include "shared/reminderrules.h"

#include <QRegularExpression>

namespace reminders {

namespace {

const QString kDayText = QStringLiteral("yyyy-MM-dd");
const QString kDayStart = QStringLiteral("00:00:00");
const QString kDayEnd = QStringLiteral("23:59:59");

// Padding (5 gives "05") keeps the character positions parseTime cuts at.
QString twoDigits(int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); }

// The 0 for unreadable text fails both validDayOfMonth and validMonthDay.
int number(const QString& text) {
    bool ok = false;
    const int n = text.toInt(&ok);
    return ok ? n : 0;
}

} // namespace

// The position must match CustomKind, so kKinds and the enum have to keep the same order.
int kindIndex(const QString& kind) { return int(kKinds.indexOf(kind)); }

bool birthdayDue(const QString& birthday, const QDate& today, int days) {
    if (days < 0 || birthday == QStringLiteral("00-00"))
        return false;
    // A month and day of some year: 2000 knows 02-29 too.
    if (birthday.size() != 5 || !QDate::fromString(QStringLiteral("2000-") + birthday, kDayText).isValid())
        return false;
    // Comparing month-day texts alone, a year ahead would end on the day it starts.
    if (days >= 365)
        return true;
    const QString from = today.toString(QStringLiteral("MM-dd"));
    const QString to = today.addDays(days).toString(QStringLiteral("MM-dd"));
    if (from <= to)
        return from <= birthday && birthday <= to;
    // The window crosses the year end: from 28 December with 7 days it is "12-28" to "01-04", so
    // "01-02" passes the second test and "06-15" fails both.
    return birthday >= from || birthday <= to;
}

bool expiryDue(const QString& expiry, const QDate& today, int days) {
    if (days < 0)
        return false;
    // Drops any time of day, which would otherwise sort an expiry on the last day after the bound.
    // An empty text sorts before today and is not due.
    const QString day = expiry.left(10);
    return today.toString(kDayText) <= day && day <= today.addDays(days).toString(kDayText);
}

bool customDueToday(const QString& kind, const QString& when, const QDate& today) {
    if (kind == kOnce)
        return when.left(10) == today.toString(kDayText);
    if (kind == kDaily)
        return true;
    if (kind == kMonthly)
        return when.left(2) == today.toString(QStringLiteral("dd"));
    if (kind == kYearly)
        return when.startsWith(yearlyDayText(today));
    return false;
}

QString yearlyDayText(const QDate& day) {
    return day.toString(QStringLiteral("MM")) + QStringLiteral("月") + day.toString(QStringLiteral("dd")) +
           QStringLiteral("日");
}

QString composeTime(int kind, const ReminderTime& t) {
    switch (kind) {
    case Once: return t.date + u' ' + t.time;
    case Daily: return t.time;
    case Monthly: return twoDigits(t.day) + QStringLiteral("日") + t.time;
    case Yearly: return twoDigits(t.month) + QStringLiteral("月") + twoDigits(t.day) + QStringLiteral("日") + t.time;
    default: break;
    }
    return QString();
}

ReminderTime parseTime(int kind, const QString& text) {
    ReminderTime t;
    switch (kind) {
    case Once:
        t.date = text.left(10);
        t.time = text.mid(11, 8);
        break;
    case Daily: t.time = text; break;
    case Monthly:
        t.day = number(text.left(2));
        t.time = text.mid(3, 8);
        break;
    case Yearly:
        // "03月08日09:30:00" gives month 3, day 8 and time "09:30:00"; positions 2 and 5 hold the
        // separators.
        t.month = number(text.left(2));
        t.day = number(text.mid(3, 2));
        t.time = text.mid(6, 8);
        break;
    default: break;
    }
    return t;
}

std::pair<QString, QString> customRange(int kind, const ReminderTime& from, const ReminderTime& to) {
    if (kind == Daily)
        return {from.time, to.time};
    ReminderTime low = from;
    ReminderTime high = to;
    // Monthly days 5 to 10 become "05日00:00:00" to "10日23:59:59", whatever times were passed in.
    low.time = kDayStart;
    high.time = kDayEnd;
    return {composeTime(kind, low), composeTime(kind, high)};
}

bool validTimeOfDay(const QString& time) {
    static const QRegularExpression shape(QStringLiteral("^\\d\\d:\\d\\d:\\d\\d$"));
    if (!shape.match(time).hasMatch())
        return false;
    // "24:00:00" has the right shape but fails here.
    return time.left(2).toInt() <= 23 && time.mid(3, 2).toInt() <= 59 && time.mid(6, 2).toInt() <= 59;
}

bool validDayOfMonth(int day) { return day >= 1 && day <= 31; }

bool validMonthDay(int month, int day) { return QDate(2000, month, day).isValid(); }

} // namespace reminders
