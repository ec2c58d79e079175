#include "shared/reminders.h"

#include <QScopeGuard>
#include <QVariantList>
#include <optional>

#include "shared/qmsvkrDM.h"
#include "platform/db/connection.h"
#include "platform/db/dataset.h"

namespace reminders {

namespace {

const QString kDayText = QStringLiteral("yyyy-MM-dd");

TqmsvkrDMForm& dm() { return *qmsvkrDMForm; }

// Appends one row, the values in column order.
void appendRow(db::DataSet& list, const QVariantList& values) {
    list.append();
    for (int i = 0; i < values.size(); ++i)
        list.setValue(i, values[i]);
    list.post();
}

void requireOpen(db::DataSet& ds) {
    if (!ds.isOpen())
        ds.open();
}

// Runs over the active members that the condition lets through, in
// card-number order. The condition narrows in SQL (a large member table is
// never read whole); the list's rule decides each row.
template <class PerMember>
void forEachActiveMember(const QString& columns, const std::optional<MemberCondition>& condition,
                         PerMember perMember) {
    if (!condition)
        return;
    db::DataSet members(&dm().mainADOC, QStringLiteral("reminderMembers"),
                        QStringLiteral("select %1 from [会员信息] where [禁用]=0 and %2 order by [会员卡号]")
                            .arg(columns, condition->sql));
    for (auto it = condition->params.begin(); it != condition->params.end(); ++it)
        members.setParam(it.key(), it.value());
    members.open();
    for (members.first(); !members.eof(); members.next())
        perMember(members);
}

int fillBirthdays(db::DataSet& list, const QDate& today, int days) {
    int added = 0;
    forEachActiveMember(QStringLiteral("[会员卡号],[会员姓名],[联系电话],[会员生日]"), birthdayCandidates(today, days),
                        [&](db::DataSet& m) {
        const QString birthday = m.asString(QStringLiteral("会员生日"));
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
    forEachActiveMember(QStringLiteral("[会员卡号],[会员姓名],[联系电话],[永久会员],[到期日期]"),
                        expiryCandidates(today, days), [&](db::DataSet& m) {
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

ReminderLookAhead readLookAhead() {
    db::DataSet& s = *dm().ADODS_txsz;
    s.close();
    s.open();
    const auto closeSettings = qScopeGuard([&s] { s.close(); });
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

void emptyList(ReminderList list) {
    db::DataSet& ds = datasetOf(list);
    ds.close();
    dm().execChange(QStringLiteral("delete from [%1]").arg(tableOf(list)));
    ds.open();
}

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
    auto closeOnFailure = qScopeGuard([list] { datasetOf(list).close(); });
    emptyList(list);
    const int added = fillList(list, today, days);
    tx.commit();
    closeOnFailure.dismiss();
    datasetOf(list).first();
    return added;
}

} // namespace reminders

void BuildReminderLists(const ReminderLookAhead& days, const QDate& today) {
    using namespace reminders;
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
    closeOnFailure.dismiss();
    for (ReminderList list : kReminderLists)
        datasetOf(list).first();
}

void BuildReminderLists(const QDate& today) { BuildReminderLists(reminders::readLookAhead(), today); }
