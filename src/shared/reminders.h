#pragma once
#include <QDate>
#include <QString>
#include <QVariantMap>
#include <optional>

#include "shared/reminderrules.h"

namespace db {
class DataSet;
}

// The front desk's reminder lists: coming birthdays and card expiries, due
// follow-up visits and care sessions, and the custom reminders due today.
// Each list is a scratch table that is emptied and refilled by position; the
// daily reminder fills all five, the member-reminder window one at a time
// with a look-ahead of its own.

enum class ReminderList { Birthdays, Expiries, FollowUps, Care, Custom };

inline constexpr ReminderList kReminderLists[] = {ReminderList::Birthdays, ReminderList::Expiries,
                                                  ReminderList::FollowUps, ReminderList::Care, ReminderList::Custom};

// Look-ahead days of the first four lists, as [提醒设置] holds them.
struct ReminderLookAhead {
    int birthdays = 0;
    int expiries = 0;
    int followUps = 0;
    int care = 0;
};

namespace reminders {

// [提醒设置]: the look-ahead days and the switch that shows the lists at login.
ReminderLookAhead readLookAhead();
bool dailyReminderOn();

QString tableOf(ReminderList list);
// The list's scratch dataset of the data module.
db::DataSet& datasetOf(ReminderList list);

// The select of a list's due rows, in the list's columns and order (a
// negative look-ahead: none; the custom list ignores the look-ahead). The
// lists are filled from it by the database itself, through the indexes on
// the columns it selects by.
struct DueRowsQuery {
    QString sql;
    QVariantMap params;
};
std::optional<DueRowsQuery> dueRowsQuery(ReminderList list, const QDate& today, int days);

// Closes the list's dataset, empties its table and opens it again (empty).
void emptyList(ReminderList list);
// Adds the rows of one list to its table by the list's rule, for today ..
// today + days (the custom list: the reminders due today; days is not
// used), and opens its dataset again. Returns the rows added.
int fillList(ReminderList list, const QDate& today, int days);
// emptyList + fillList as one unit, the dataset left on its first row.
int refillList(ReminderList list, const QDate& today, int days);

} // namespace reminders

// Empties and refills the five lists for today with the look-ahead days (or,
// without them, those of [提醒设置]); every list's dataset is left open on
// its first row. Runs as one unit: a failure leaves the lists as they were.
void BuildReminderLists(const ReminderLookAhead& days, const QDate& today = QDate::currentDate());
void BuildReminderLists(const QDate& today = QDate::currentDate());
