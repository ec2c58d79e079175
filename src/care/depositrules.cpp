/*
 * Saves goods deposits, takes quantities out of them and deletes them, each in a transaction of
 * its own. SaveDeposit() writes one row per line under a common number; TakeOut() works on one
 * such row, logs the take-out and lowers what remains; DeleteDeposit() removes the row with its
 * log. A return before commit() leaves the tables unchanged.
 */
#include "care/depositrules.h"

#include <limits>

#include "platform/db/connection.h"
#include "platform/db/dataset.h"
#include "shared/documentnumber.h"
#include "shared/qmsvkrDM.h"

namespace deposit {

namespace {

TqmsvkrDMForm& dm() { return *qmsvkrDMForm; }

} // namespace

Saved SaveDeposit(const Head& head, const QList<Line>& lines, const QString& operatorName) {
    // All lines are checked before the transaction starts and before a number is made, so a single
    // bad line refuses the whole deposit.
    for (const Line& line : lines)
        if (line.quantity <= 0)
            return {QString(), QStringLiteral("寄存数量不正确！")};
    db::Transaction tx(dm().mainADOC);
    // One moment for the whole save: the number's day and every line's time agree.
    const QDateTime now = QDateTime::currentDateTime();
    // Made afresh at the save: the number shown when the window opened is not reserved.
    const QString number = DocumentNumber(dm().mainADOC, docnumber::Deposit, now.date());
    if (number.isEmpty())
        return {QString(), DocumentNumberExhaustedText()};
    // The head's card, name, phone and remark are repeated in each row, as there is no separate
    // head record here. The quantity is bound twice: 数量 keeps the amount deposited, while 剩余数量
    // starts equal and falls with each take-out.
    for (const Line& line : lines)
        dm().execChange(QStringLiteral("insert into [商品寄存] ([寄存单号],[卡号],[客人姓名],[联系电话],[商品名称],[数量],"
                                       "[剩余数量],[单位],[寄存时间],[有效期],[操作员],[备注]) values(:jcdh,:kh,:krxm,"
                                       ":lxdh,:spmc,:sl,:sysl,:dw,:jcsj,:yxq,:czy,:bz)"),
                        {{QStringLiteral("jcdh"), number},
                         {QStringLiteral("kh"), head.card},
                         {QStringLiteral("krxm"), head.name},
                         {QStringLiteral("lxdh"), head.phone},
                         {QStringLiteral("spmc"), line.product},
                         {QStringLiteral("sl"), line.quantity},
                         {QStringLiteral("sysl"), line.quantity},
                         {QStringLiteral("dw"), line.unit},
                         {QStringLiteral("jcsj"), now},
                         {QStringLiteral("yxq"), line.expiry},
                         {QStringLiteral("czy"), operatorName},
                         {QStringLiteral("bz"), head.remark}});
    tx.commit();
    return {number, QString()};
}

TakenOut TakeOut(qint64 id, int quantity, const QString& remark, const QString& operatorName, const QDateTime& at) {
    db::Transaction tx(dm().mainADOC);
    db::DataSet& row = dm().openChange(QStringLiteral("select * from [商品寄存] where [编号]=:bh"), {{QStringLiteral("bh"), id}});
    if (row.isEmpty())
        return TakenOut::Missing;
    // The remaining quantity comes from the table, not from the caller, whose display may be
    // older.
    const qint64 left = row.asInt(QStringLiteral("剩余数量"));
    // Tested before the quantity, so a used-up line reports NothingLeft whatever amount was asked
    // for.
    if (left <= 0)
        return TakenOut::NothingLeft;
    // A quantity of 0 or less is refused with this same result.
    if (quantity <= 0 || quantity > left)
        return TakenOut::MoreThanLeft;
    // Everything needed from the row is copied before it is closed. With 5 left and 2 taken, the
    // take-out row records 取出数量 2 and 剩余数量 3, and the deposit row is then set to 3 as well.
    const QVariantMap values{{QStringLiteral("qcsj"), at},
                             {QStringLiteral("jcdh"), row.value(QStringLiteral("寄存单号"))},
                             {QStringLiteral("kh"), row.value(QStringLiteral("卡号"))},
                             {QStringLiteral("krxm"), row.value(QStringLiteral("客人姓名"))},
                             {QStringLiteral("lxdh"), row.value(QStringLiteral("联系电话"))},
                             {QStringLiteral("spmc"), row.value(QStringLiteral("商品名称"))},
                             {QStringLiteral("qcsl"), quantity},
                             {QStringLiteral("sysl"), left - quantity},
                             {QStringLiteral("dw"), row.value(QStringLiteral("单位"))},
                             {QStringLiteral("jcsj"), row.value(QStringLiteral("寄存时间"))},
                             {QStringLiteral("czy"), operatorName},
                             {QStringLiteral("bz"), remark},
                             {QStringLiteral("ybh"), id}};
    row.close();
    dm().execChange(QStringLiteral("insert into [商品取出] ([取出时间],[寄存单号],[卡号],[客人姓名],[联系电话],[商品名称],"
                                   "[取出数量],[剩余数量],[单位],[寄存时间],[操作员],[备注],[原编号]) values(:qcsj,:jcdh,"
                                   ":kh,:krxm,:lxdh,:spmc,:qcsl,:sysl,:dw,:jcsj,:czy,:bz,:ybh)"),
                    values);
    dm().execChange(QStringLiteral("update [商品寄存] set [剩余数量]=:sysl where [编号]=:bh"),
                    {{QStringLiteral("sysl"), left - quantity}, {QStringLiteral("bh"), id}});
    tx.commit();
    return TakenOut::Done;
}

void DeleteDeposit(qint64 id) {
    db::Transaction tx(dm().mainADOC);
    // Matched by the line's own number in 原编号 and not by 寄存单号, which all lines of one deposit
    // share; otherwise the take-outs of its sister lines would go too.
    dm().execChange(QStringLiteral("delete from [商品取出] where [原编号]=:ybh"), {{QStringLiteral("ybh"), id}});
    dm().execChange(QStringLiteral("delete from [商品寄存] where [编号]=:bh"), {{QStringLiteral("bh"), id}});
    tx.commit();
}

int readQuantity(const QString& text) {
    const QString t = text.trimmed();
    if (t.isEmpty())
        return 0;
    bool ok = false;
    // Read as 64 bits so that 3000000000 parses and is then turned down by the range test, instead
    // of being cut to a wrong int. Longer numbers and texts that are no number fail the parse and
    // give -1 too; a typed 0 gives the same 0 as an empty text.
    const qlonglong n = t.toLongLong(&ok);
    if (!ok || n < 0 || n > std::numeric_limits<int>::max())
        return -1;
    return int(n);
}

} // namespace deposit
