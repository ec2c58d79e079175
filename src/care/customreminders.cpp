/*
 * Checks custom reminders and writes them to [事件提醒]. Adding and changing both go through
 * writeChecked(), which asks refusal() first and runs the statement only when that returns an
 * empty text; the two differ in their SQL and in the key they bind.
 */
#include "care/customreminders.h"

#include "shared/qmsvkrDM.h"

namespace customreminder {

namespace {

// The parameters shared by the insert and the update. The kind is stored twice, as its index and
// as its name from kKinds, so both columns must be written together.
QVariantMap values(const Reminder& r) {
    return {{QStringLiteral("txlx1"), r.kind},
            {QStringLiteral("txlx"), reminders::kKinds.value(r.kind)},
            {QStringLiteral("txsj"), reminders::composeTime(r.kind, r.time)},
            {QStringLiteral("txnr"), r.content}};
}

// A reminder that passes the checks is written by the statement, with the
// key (card or number) beside its values. Returns the refusal, or empty.
QString writeChecked(const Reminder& r, const QString& sql, const QString& keyName, const QVariant& key) {
    // The check comes before values(), which uses the kind as an index into kKinds.
    const QString refused = refusal(r);
    if (!refused.isEmpty())
        return refused;
    QVariantMap v = values(r);
    v.insert(keyName, key);
    qmsvkrDMForm->execChange(sql, v);
    return QString();
}

} // namespace

QString refusal(const Reminder& r) {
    using namespace reminders;
    if (r.content.trimmed().isEmpty())
        return kEmptyContent;
    // Rejects a kind outside the list before the switch, whose default would let it pass as one
    // that needs no date.
    if (r.kind < Once || r.kind > Yearly)
        return QStringLiteral("请选择提醒类型！");
    bool dayOk = true;
    switch (r.kind) {
    // A date must exist in the calendar: 2023-02-30 gives an invalid QDate and is refused.
    case Once: dayOk = QDate::fromString(r.time.date, QStringLiteral("yyyy-MM-dd")).isValid(); break;
    case Monthly: dayOk = validDayOfMonth(r.time.day); break;
    case Yearly: dayOk = validMonthDay(r.time.month, r.time.day); break;
    default: break;
    }
    if (!dayOk)
        return QStringLiteral("提醒日期不正确！");
    // The time of day is checked for every kind, including those without a date part.
    if (!validTimeOfDay(r.time.time))
        return QStringLiteral("提醒时间不正确！");
    return QString();
}

QString AddReminder(const QString& card, const Reminder& r) {
    return writeChecked(r,
                        QStringLiteral("insert into [事件提醒] ([会员卡号],[提醒类型1],[提醒类型],[提醒时间],[提醒内容]) "
                                       "values(:hykh,:txlx1,:txlx,:txsj,:txnr)"),
                        QStringLiteral("hykh"), card);
}

QString ChangeReminder(qint64 id, const Reminder& r) {
    return writeChecked(r,
                        QStringLiteral("update [事件提醒] set [提醒类型1]=:txlx1,[提醒类型]=:txlx,[提醒时间]=:txsj,"
                                       "[提醒内容]=:txnr where [编号]=:bh"),
                        QStringLiteral("bh"), id);
}

void DeleteReminder(qint64 id) {
    qmsvkrDMForm->execChange(QStringLiteral("delete from [事件提醒] where [编号]=:bh"), {{QStringLiteral("bh"), id}});
}

} // namespace customreminder
