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
const QString kActiveMembers = QStringLiteral("[禁用]=0");

TqmsvkrDMForm& dm() { return *qmsvkrDMForm; }

// The rows of each list are chosen and copied by the database
// itself, through the indexes on the columns they are chosen by: the member
// table is never read whole. Texts copy as the lists show them (a missing
// name or phone as an empty text); rows go in the order the lists show.

// A birthday text that is a month and day of some year: 2000 knows 02-29 too
// (date() with a modifier turns an impossible day into another date or Null).
const QString kValidBirthday = QStringLiteral(
    "length([会员生日])=5 and [会员生日]<>'00-00' and date('2000-'||[会员生日],'+0 days')='2000-'||[会员生日]");

DueRowsQuery birthdaysQuery(const QDate& today, int days) {
    QString window;
    QVariantMap params{{QStringLiteral("txt"), kBirthdayText}};
    // Comparing month-day texts alone, a year ahead would end on the day it starts.
    if (days < 365) {
        const QString from = today.toString(QStringLiteral("MM-dd"));
        const QString to = today.addDays(days).toString(QStringLiteral("MM-dd"));
        params.insert(QStringLiteral("d1"), from);
        params.insert(QStringLiteral("d2"), to);
        // Across the year end: two ranges, each bounded, so that neither runs
        // over the members without a birthday.
        window = from <= to ? QStringLiteral(" and [会员生日]>=:d1 and [会员生日]<=:d2")
                            : QStringLiteral(" and (([会员生日]>=:d1 and [会员生日]<='12-31') or "
                                             "([会员生日]>='01-01' and [会员生日]<=:d2))");
    }
    return {QStringLiteral("select ifnull([会员卡号],''),ifnull([会员姓名],''),ifnull([联系电话],''),[会员生日],:txt "
                           "from [会员信息] where ") +
                kActiveMembers + QStringLiteral(" and ") + kValidBirthday + window + QStringLiteral(" order by +[会员卡号]"),
            params};
}

// The range on the stored text finds the candidates through the index; the
// day part decides, as the list has always compared it.
DueRowsQuery expiriesQuery(const QDate& today, int days) {
    return {QStringLiteral("select ifnull([会员卡号],''),ifnull([会员姓名],''),ifnull([联系电话],''),ifnull([到期日期],''),:txt "
                           "from [会员信息] where ") +
                kActiveMembers +
                QStringLiteral(" and [永久会员]=0 and [到期日期]>=:d1 and [到期日期]<:after "
                               "and substr([到期日期],1,10)>=:d1 and substr([到期日期],1,10)<=:d2 order by [会员卡号]"),
            {{QStringLiteral("txt"), kExpiryText},
             {QStringLiteral("d1"), today.toString(kDayText)},
             {QStringLiteral("d2"), today.addDays(days).toString(kDayText)},
             {QStringLiteral("after"), today.addDays(days + 1).toString(kDayText)}}};
}

// Follow-ups and care sessions due in the window, done or not: the source
// query's six columns and the list's text, in the source query's order.
DueRowsQuery sessionsQuery(const db::DataSet& source, const QDate& today, int days, const QString& text) {
    QString select = source.sql();
    select.insert(select.indexOf(QStringLiteral(" from ")), QStringLiteral(",:txt"));
    return {select,
            {{QStringLiteral("txt"), text},
             {QStringLiteral("time1"), today.toString(kDayText)},
             {QStringLiteral("time2"), today.addDays(days).toString(kDayText)}}};
}

// The custom reminders due today, by the rule of customDueToday: the source
// query's seven columns in its order.
DueRowsQuery customQuery(const QDate& today) {
    QString select = dm().ADODS_listsjtx->sql();
    select.insert(select.indexOf(QStringLiteral(" order by ")),
                  QStringLiteral(" and (([提醒类型]=:once and substr([提醒时间],1,10)=:day) or [提醒类型]=:daily"
                                 " or ([提醒类型]=:monthly and substr([提醒时间],1,2)=:dd)"
                                 " or ([提醒类型]=:yearly and substr([提醒时间],1,6)=:mmdd))"));
    return {select,
            {{QStringLiteral("once"), kOnce},
             {QStringLiteral("daily"), kDaily},
             {QStringLiteral("monthly"), kMonthly},
             {QStringLiteral("yearly"), kYearly},
             {QStringLiteral("day"), today.toString(kDayText)},
             {QStringLiteral("dd"), today.toString(QStringLiteral("dd"))},
             {QStringLiteral("mmdd"), yearlyDayText(today)}}};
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

std::optional<DueRowsQuery> dueRowsQuery(ReminderList list, const QDate& today, int days) {
    if (days < 0 && list != ReminderList::Custom)
        return std::nullopt;
    switch (list) {
    case ReminderList::Birthdays: return birthdaysQuery(today, days);
    case ReminderList::Expiries: return expiriesQuery(today, days);
    case ReminderList::FollowUps: return sessionsQuery(*dm().ADOQ_listhyhf, today, days, kFollowUpText);
    case ReminderList::Care: return sessionsQuery(*dm().ADOQ_listhyhl, today, days, kCareText);
    case ReminderList::Custom: return customQuery(today);
    }
    return std::nullopt;
}

int fillList(ReminderList list, const QDate& today, int days) {
    // The lists are written by the database; their grids read them after.
    db::DataSet& ds = datasetOf(list);
    ds.close();
    int added = 0;
    if (const std::optional<DueRowsQuery> q = dueRowsQuery(list, today, days))
        added = dm().execChange(QStringLiteral("insert into [%1] ").arg(tableOf(list)) + q->sql, q->params);
    ds.open();
    return added;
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
