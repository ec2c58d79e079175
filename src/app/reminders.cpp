/*
 * Rebuilds the reminder tables and leaves their datasets open for display. A list is emptied with
 * a plain delete, then filled by appending to its dataset, inside one transaction on the main
 * connection, so a failure keeps the former rows. Birthdays and expiries scan the active members,
 * follow-ups and care run a query bounded by two dates, and custom reminders are tested one by one
 * against today. The due tests work on texts and the given date alone, without touching the
 * database. The datasets belong to the shared data module, which must exist before the lists are
 * built.
 */
#include "app/reminders.h"

#include <QScopeGuard>
#include <QVariantList>

#include "shared/qmsvkrDM.h"
#include "platform/db/connection.h"
#include "platform/db/dataset.h"

namespace reminders {

namespace {

// Year first and zero-padded, so comparing two such texts compares the dates: "2024-09-30" sorts
// before "2024-10-01".
const QString kDayText = QStringLiteral("yyyy-MM-dd");
const QString kActiveMembers = QStringLiteral("[禁用]=0");

TqmsvkrDMForm& dm() { return *qmsvkrDMForm; }

// Appends one row, the values in column order.
void appendRow(db::DataSet& list, const QVariantList& values) {
    list.append();
    for (int i = 0; i < values.size(); ++i)
        list.setValue(i, values[i]);
    list.post();
}

// Leaves an open dataset as it is, so fillList works right after emptyList as well as on its own.
void requireOpen(db::DataSet& ds) {
    if (!ds.isOpen())
        ds.open();
}

// Runs over the active members of the member list, card-number order.
template <class PerMember>
void forEachActiveMember(PerMember perMember) {
    // This dataset is shared: whoever had it open finds it closed afterwards. The filter is set
    // while it is closed, so the opening below already applies it.
    db::DataSet& members = *dm().ADODS_listhyxx;
    members.close();
    members.setFilter(kActiveMembers);
    members.setFiltered(true);
    // Runs on an exception from perMember too. Without it the next user of the member list would
    // silently see active members only.
    const auto restore = qScopeGuard([&members] {
        members.close();
        members.setFiltered(false);
        members.setFilter(QString());
    });
    members.open();
    for (members.first(); !members.eof(); members.next())
        perMember(members);
}

int fillBirthdays(db::DataSet& list, const QDate& today, int days) {
    int added = 0;
    forEachActiveMember([&](db::DataSet& m) {
        const QString birthday = m.asString(QStringLiteral("会员生日"));
        // Leaves the lambda only: this member is skipped and the scan goes on.
        if (!birthdayDue(birthday, today, days))
            return;
        appendRow(list, {m.asString(QStringLiteral("会员卡号")), m.asString(QStringLiteral("会员姓名")),
                         m.asString(QStringLiteral("联系电话")), birthday, kBirthdayText});
        ++added;
    });
    return added;
}

int fillExpiries(db::DataSet& list, const QDate& today, int days) {
    int added = 0;
    forEachActiveMember([&](db::DataSet& m) {
        // A permanent member is passed over before the expiry date is looked at, whatever that
        // date holds.
        if (m.asBool(QStringLiteral("永久会员")))
            return;
        const QString expiry = m.asString(QStringLiteral("到期日期"));
        if (!expiryDue(expiry, today, days))
            return;
        appendRow(list, {m.asString(QStringLiteral("会员卡号")), m.asString(QStringLiteral("会员姓名")),
                         m.asString(QStringLiteral("联系电话")), expiry, kExpiryText});
        ++added;
    });
    return added;
}

// Follow-ups and care sessions due in the window, done or not: the source
// query's six columns and the list's text.
int fillDueSessions(db::DataSet& list, db::DataSet& source, const QDate& today, int days, const QString& text) {
    // Closed first so that opening runs the query with the new dates. For today 2024-03-01 and 7
    // days they are 2024-03-01 and 2024-03-08.
    source.close();
    source.setParam(QStringLiteral("time1"), today.toString(kDayText));
    source.setParam(QStringLiteral("time2"), today.addDays(days).toString(kDayText));
    source.open();
    const auto closeSource = qScopeGuard([&source] { source.close(); });
    int added = 0;
    for (source.first(); !source.eof(); source.next()) {
        QVariantList row;
        for (int c = 0; c < 6; ++c)
            row << source.value(c);
        row << text;
        appendRow(list, row);
        ++added;
    }
    return added;
}

// Columns are copied by position, so the first seven of the source must match those of the list.
// There is no look-ahead here: an entry is due today or not at all.
int fillCustom(db::DataSet& list, const QDate& today) {
    db::DataSet& source = *dm().ADODS_listsjtx;
    source.close();
    source.open();
    const auto closeSource = qScopeGuard([&source] { source.close(); });
    int added = 0;
    for (source.first(); !source.eof(); source.next()) {
        if (!customDueToday(source.asString(QStringLiteral("提醒类型")), source.asString(QStringLiteral("提醒时间")), today))
            continue;
        QVariantList row;
        for (int c = 0; c < 7; ++c)
            row << source.value(c);
        appendRow(list, row);
        ++added;
    }
    return added;
}

} // namespace

bool birthdayDue(const QString& birthday, const QDate& today, int days) {
    if (days < 0 || birthday == QStringLiteral("00-00"))
        return false;
    // A month and day of some year: 2000 knows 02-29 too.
    if (birthday.size() != 5 || !QDate::fromString(QStringLiteral("2000-") + birthday, kDayText).isValid())
        return false;
    // Comparing month-day texts alone, a year ahead would end on the day it starts.
    if (days >= 365)
        return true;
    // The year is dropped, so a window across New Year ends on a smaller text than it starts:
    // 12-28 plus 7 days gives from "12-28" and to "01-04".
    const QString from = today.toString(QStringLiteral("MM-dd"));
    const QString to = today.addDays(days).toString(QStringLiteral("MM-dd"));
    if (from <= to)
        return from <= birthday && birthday <= to;
    // The window wraps round the year's end, so either side will do: with 12-28 to 01-04, "12-30"
    // passes the first test, "01-02" the second, and "06-15" neither.
    return birthday >= from || birthday <= to;
}

// Both ends count, and a time after the date is cut off. With today 2024-05-30 and 3 days,
// "2024-06-02 00:00:00" is due. A date already past is not listed, nor is an empty one, which
// sorts before today.
bool expiryDue(const QString& expiry, const QDate& today, int days) {
    if (days < 0)
        return false;
    const QString day = expiry.left(10);
    return today.toString(kDayText) <= day && day <= today.addDays(days).toString(kDayText);
}

// The form of the time text depends on the kind: a full date for once, a two-digit day such as
// "05" for monthly, "03月05日" at the start for yearly. Daily ignores it, and an unknown kind is
// never due.
bool customDueToday(const QString& kind, const QString& when, const QDate& today) {
    if (kind == kOnce)
        return when.left(10) == today.toString(kDayText);
    if (kind == kDaily)
        return true;
    if (kind == kMonthly)
        return when.left(2) == today.toString(QStringLiteral("dd"));
    if (kind == kYearly)
        return when.startsWith(today.toString(QStringLiteral("MM")) + QStringLiteral("月") +
                               today.toString(QStringLiteral("dd")) + QStringLiteral("日"));
    return false;
}

ReminderLookAhead readLookAhead() {
    db::DataSet& s = *dm().ADODS_txsz;
    s.close();
    s.open();
    const auto closeSettings = qScopeGuard([&s] { s.close(); });
    // The values go in by position, so their order must stay that of the struct's fields. They are
    // read before the guard closes the dataset.
    return {int(s.asInt(QStringLiteral("会员生日提醒"))), int(s.asInt(QStringLiteral("会员到期提醒"))),
            int(s.asInt(QStringLiteral("会员回访提醒"))), int(s.asInt(QStringLiteral("会员护理提醒")))};
}

bool dailyReminderOn() {
    db::DataSet& s = *dm().ADODS_txsz;
    s.close();
    s.open();
    const bool on = s.asBool(QStringLiteral("每日提醒"));
    s.close();
    return on;
}

// Must stay in step with datasetOf: emptyList deletes from the table named here and reopens the
// dataset given there.
QString tableOf(ReminderList list) {
    switch (list) {
    case ReminderList::Birthdays: return QStringLiteral("临时生日提醒");
    case ReminderList::Expiries: return QStringLiteral("临时到期提醒");
    case ReminderList::FollowUps: return QStringLiteral("临时回访提醒");
    case ReminderList::Care: return QStringLiteral("临时护理提醒");
    case ReminderList::Custom: break;
    }
    return QStringLiteral("临时自定义提醒");
}

db::DataSet& datasetOf(ReminderList list) {
    TqmsvkrDMForm& m = dm();
    switch (list) {
    case ReminderList::Birthdays: return *m.ADODS_tmpsrtx;
    case ReminderList::Expiries: return *m.ADODS_tmpdqtx;
    case ReminderList::FollowUps: return *m.ADODS_tmphftx;
    case ReminderList::Care: return *m.ADODS_tmphltx;
    case ReminderList::Custom: break;
    }
    return *m.ADODS_tmpzdytx;
}

// Reopened after the delete so that the dataset does not go on showing deleted rows. It starts no
// transaction itself; refillList wraps it in one.
void emptyList(ReminderList list) {
    db::DataSet& ds = datasetOf(list);
    ds.close();
    dm().execChange(QStringLiteral("delete from [%1]").arg(tableOf(list)));
    ds.open();
}

// Only appends: a second call without emptying the list doubles its rows. The days have no effect
// on the custom list.
int fillList(ReminderList list, const QDate& today, int days) {
    db::DataSet& ds = datasetOf(list);
    requireOpen(ds);
    switch (list) {
    case ReminderList::Birthdays: return fillBirthdays(ds, today, days);
    case ReminderList::Expiries: return fillExpiries(ds, today, days);
    case ReminderList::FollowUps: return fillDueSessions(ds, *dm().ADOQ_listhyhf, today, days, kFollowUpText);
    case ReminderList::Care: return fillDueSessions(ds, *dm().ADOQ_listhyhl, today, days, kCareText);
    case ReminderList::Custom: break;
    }
    return fillCustom(ds, today);
}

int refillList(ReminderList list, const QDate& today, int days) {
    db::Transaction tx(dm().mainADOC);
    // Declared after the transaction, so on a failure it is destroyed first and the dataset is
    // closed before the transaction ends.
    auto closeOnFailure = qScopeGuard([list] { datasetOf(list).close(); });
    emptyList(list);
    const int added = fillList(list, today, days);
    tx.commit();
    closeOnFailure.dismiss();
    // Appending leaves the cursor on the last new row; the list is shown from its top.
    datasetOf(list).first();
    return added;
}

} // namespace reminders

void BuildReminderLists(const ReminderLookAhead& days, const QDate& today) {
    using namespace reminders;
    // No list may stay open over the deletes below, which go past the datasets straight to the
    // tables.
    for (ReminderList list : kReminderLists)
        datasetOf(list).close();
    db::Transaction tx(qmsvkrDMForm->mainADOC);
    // Rolled back: the rows appended so far are gone from the tables, so off the screen too.
    auto closeOnFailure = qScopeGuard([] {
        for (ReminderList list : kReminderLists)
            datasetOf(list).close();
    });
    for (ReminderList list : kReminderLists)
        qmsvkrDMForm->execChange(QStringLiteral("delete from [%1]").arg(tableOf(list)));
    for (ReminderList list : kReminderLists)
        datasetOf(list).open();
    fillList(ReminderList::Birthdays, today, days.birthdays);
    fillList(ReminderList::Expiries, today, days.expiries);
    fillList(ReminderList::FollowUps, today, days.followUps);
    fillList(ReminderList::Care, today, days.care);
    fillList(ReminderList::Custom, today, 0);
    tx.commit();
    // Only after the commit: if that throws, the datasets must still be closed.
    closeOnFailure.dismiss();
    for (ReminderList list : kReminderLists)
        datasetOf(list).first();
}

// The settings are read and closed again before the rebuilding transaction begins.
void BuildReminderLists(const QDate& today) { BuildReminderLists(reminders::readLookAhead(), today); }
