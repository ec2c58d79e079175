/*
 * Books recharges, refunds, renewals, points, debts and shift handovers in the database, and works
 * out the amounts behind them. A booking runs in one transaction on the main connection and
 * commits as its last step. Every refusal is decided before the first write, so an early return
 * leaves no half-made booking. Balances, points and debts are read inside the transaction and
 * written back as whole new values, not as increments, so the read and the write must stay
 * together. Amounts are compared through MoneyCents and stored through RoundMoney. The helpers at
 * the top write the single rows that the bookings combine.
 */
#include "checkout/moneyrules.h"

#include <QVariantMap>
#include <cmath>

#include "checkout/amounts.h"
#include "platform/db/connection.h"
#include "platform/db/dataset.h"
#include "platform/format/numbers.h"
#include "platform/security/passwords.h"
#include "shared/coderules.h"
#include "shared/qmsvkrDM.h"
#include "shared/session.h"

namespace money {

namespace {

TqmsvkrDMForm& dm() { return *qmsvkrDMForm; }

// The names after the colons are the keys of the map in insertFee, so a column added here needs
// its key there as well.
const QString kInsertFee = QStringLiteral(
    "insert into [会员交费] ([会员卡号],[交费日期],[交费类型],[应付金额],[实付金额],[赠送金额],[优惠金额],[实际到账],"
    "[欠款金额],[现金],[信用卡],[代金券],[储值卡],[经办员工],[操作员],[备注],[支付宝],[微信])"
    " values(:hykh,:jfrq,:jflx,:yfje,:sfje,:zsje,:yhje,:sjdz,:qkje,:xj,:xyk,:djq,:czk,:jbyg,:czy,:bz,:zfb,:wx)");
const QString kInsertPoints = QStringLiteral(
    "insert into [会员积分管理] ([会员卡号],[变动日期],[变动类型],[积分增加],[积分减少],[剩余积分],[操作员],[备注]) "
    "values(:hykh,:bdrq,:bdlx,:jfzj,:jfjs,:syjf,:czy,:bz)");


// One row of 会员交费 before it is stored. The amounts start at zero, so a booking sets those that
// apply to it; refunds pass them negative.
struct FeeRow {
    QString card, kind, employee, remark;
    double due = 0, paid = 0, gift = 0, discount = 0, credited = 0, debt = 0;
    WaySplit split;
};

// Rounds each amount here, so callers may pass plain differences such as credited - paid. The time
// and the operator are taken at the moment of writing and are not part of FeeRow.
void insertFee(const FeeRow& r) {
    dm().execChange(kInsertFee, {{QStringLiteral("hykh"), r.card},
                                 {QStringLiteral("jfrq"), QDateTime::currentDateTime()},
                                 {QStringLiteral("jflx"), r.kind},
                                 {QStringLiteral("yfje"), RoundMoney(r.due)},
                                 {QStringLiteral("sfje"), RoundMoney(r.paid)},
                                 {QStringLiteral("zsje"), RoundMoney(r.gift)},
                                 {QStringLiteral("yhje"), RoundMoney(r.discount)},
                                 {QStringLiteral("sjdz"), RoundMoney(r.credited)},
                                 {QStringLiteral("qkje"), RoundMoney(r.debt)},
                                 {QStringLiteral("xj"), RoundMoney(r.split.cash)},
                                 {QStringLiteral("xyk"), RoundMoney(r.split.creditCard)},
                                 {QStringLiteral("djq"), RoundMoney(r.split.voucher)},
                                 {QStringLiteral("czk"), RoundMoney(r.split.storedValue)},
                                 {QStringLiteral("jbyg"), r.employee},
                                 {QStringLiteral("czy"), CurrentOperator()},
                                 {QStringLiteral("bz"), r.remark},
                                 {QStringLiteral("zfb"), RoundMoney(r.split.alipay)},
                                 {QStringLiteral("wx"), RoundMoney(r.split.wechat)}});
}

// Overwrites one column of the member's row. SQL cannot bind a column name as a parameter, so the
// name goes into the text while the value and the card are bound.
void setMember(const QString& card, const QString& column, const QVariant& value) {
    // column is one of this file's fixed names, never outside input.
    dm().execChange(QStringLiteral("update [会员信息] set [%1]=:v where [会员卡号]=:hykh").arg(column),
                    {{QStringLiteral("v"), value}, {QStringLiteral("hykh"), card}});
}

// Looks an employee up by name and gives an empty string when there is none. The dataset belongs
// to the data module, so it is closed before the parameter changes and again once the number is
// read.
QString employeeNumber(const QString& name) {
    db::DataSet& ds = *dm().ADOQ_ygxmxx;
    ds.close();
    ds.setParam(QStringLiteral("ygxm"), name);
    ds.open();
    const QString number = ds.isEmpty() ? QString() : ds.asString(QStringLiteral("员工编号"));
    ds.close();
    return number;
}

QString rateText(double percentage) {
    return QStringLiteral("按充值金额的") + formatMoney(percentage) + QStringLiteral("%提成");
}

// A result carrying its refusal; nothing was written.
template <class Result>
Result refused(Result r, const QString& text) {
    // r keeps what the booking had already filled in, such as the member's figures in before, and
    // carries it along with the refusal.
    r.refusal = text;
    return r;
}

// A fee that moves stored value: the fee row, the balance change under its
// kind and remark, and the member's balance and total paid after it.
void journalStoredValueFee(const FeeRow& fee, double added, double taken, double balanceBefore, double balanceAfter,
                           double totalPaidAfter) {
    // The fee row, the log entry and the member's new figures belong together, so this has to run
    // inside the caller's transaction. The log is given the balance from before the change, while
    // the update stores the finished figures the caller worked out.
    insertFee(fee);
    LogBalanceChange(fee.card, fee.kind, QString(), added, taken, 0, 0, balanceBefore, 0, fee.remark);
    dm().execChange(QStringLiteral("update [会员信息] set [卡内余额]=:knye,[累计交费]=:ljjf where [会员卡号]=:hykh"),
                    {{QStringLiteral("knye"), balanceAfter},
                     {QStringLiteral("ljjf"), totalPaidAfter},
                     {QStringLiteral("hykh"), fee.card}});
}

// Pays amount from the card: refused (empty when taken) by the balance or the
// password; else the balance falls and the change is logged under kind.
QString takeStoredValue(const QString& card, const MemberFigures& m, double amount, const QString& confirmedHash,
                        const QString& shortText, const QString& kind, const QString& remark) {
    // The shortage is tested before the password, so a member who cannot pay is told that first.
    // An amount equal to the balance passes: 50 from a balance of 50 leaves 0.
    if (MoneyCents(m.balance) < MoneyCents(amount))
        return shortText;
    // A card without a stored password needs no confirmation. Otherwise the caller must hand over
    // the very hash stored for the member, and an empty confirmedHash is refused.
    if (!m.passwordHash.isEmpty() && m.passwordHash != confirmedHash)
        return kPasswordNeededText;
    // m is not changed by this write, so the log line after it still gets the balance from before
    // the payment. A balance of 120 less 45 is stored as 75 and logged with 120.
    setMember(card, QStringLiteral("卡内余额"), RoundMoney(m.balance - amount));
    LogBalanceChange(card, kind, QString(), 0, RoundMoney(amount), 0, 0, m.balance, 0, remark);
    return {};
}

// The commission of a recharge-like fee for the handling employee.
RechargeCommission logRechargeCommission(const QString& employee, double amount, RechargeKind kind,
                                         const QString& commissionKind, const QString& item, const QString& name,
                                         const QString& card) {
    // The percentage and amount are worked out once and then used for both the log and the
    // returned result, so a caller that shows the commission shows what was logged.
    const RechargeCommission c = ComputeRechargeCommission(dm().mainADOC, amount, kind);
    LogCommission(employeeNumber(employee), commissionKind, QStringLiteral("无"), item, RoundMoney(amount), 1,
                  rateText(c.percentage), QString(), c.amount, GuestRemark(name, card));
    return c;
}

// A package item's sessions, cycle and remark as the member holds them.
void setHeldSessions(const QString& card, const QString& item, int sessions, int cycle, const QString& remark) {
    // Sets the remaining sessions to the given number and does not add to them, so callers do the
    // sum first. When the member has no row for the item, the update changes nothing; BookRenewal
    // inserts a row in that case.
    dm().execChange(QStringLiteral("update [会员套餐] set [剩余次数]=:sycs,[周期(天)]=:zq,[备注]=:bz "
                                   "where [会员卡号]=:hykh and [项目编号]=:xmbh"),
                    {{QStringLiteral("sycs"), sessions},
                     {QStringLiteral("zq"), cycle},
                     {QStringLiteral("bz"), remark},
                     {QStringLiteral("hykh"), card},
                     {QStringLiteral("xmbh"), item}});
}

} // namespace

// These texts are also column names: BookDebtCollection and BookBillRepayment put them into their
// SQL. Changing one here changes which column those statements read and write.
QString FeeWayName(FeeWay way) {
    switch (way) {
    case FeeWay::Cash: return QStringLiteral("现金");
    case FeeWay::CreditCard: return QStringLiteral("信用卡");
    case FeeWay::Voucher: return QStringLiteral("代金券");
    case FeeWay::StoredValue: return QStringLiteral("储值卡");
    case FeeWay::Alipay: return QStringLiteral("支付宝");
    case FeeWay::WeChat: return QStringLiteral("微信");
    }
    return {};
}

// Puts the whole amount under one way of payment and leaves the other fields at their defaults.
// The sign is kept.
WaySplit WaySplit::of(FeeWay way, double amount) {
    WaySplit s;
    switch (way) {
    case FeeWay::Cash: s.cash = amount; break;
    case FeeWay::CreditCard: s.creditCard = amount; break;
    case FeeWay::Voucher: s.voucher = amount; break;
    case FeeWay::StoredValue: s.storedValue = amount; break;
    case FeeWay::Alipay: s.alipay = amount; break;
    case FeeWay::WeChat: s.wechat = amount; break;
    }
    return s;
}

// Turns away NaN and infinity as well as huge values, and runs before the amounts reach
// MoneyCents. The limit of 1e12 is 1e14 in cents, well below 2^53 (about 9e15), up to which a
// double holds whole numbers exactly.
bool IsMoney(double x) { return std::isfinite(x) && std::fabs(x) < 1e12; }

// Reads the member as stored at this moment. When the card is unknown, exists is not set and the
// other fields keep their defaults, so the flag has to be tested before the figures mean anything.
MemberFigures ReadMemberFigures(const QString& card) {
    MemberFigures m;
    db::DataSet& ds = *dm().ADOQ_hykhxx;
    ds.close();
    ds.setParam(QStringLiteral("hykh"), card);
    ds.open();
    if (!ds.isEmpty()) {
        m.exists = true;
        m.name = ds.asString(QStringLiteral("会员姓名"));
        m.phone = ds.asString(QStringLiteral("联系电话"));
        m.type = ds.asString(QStringLiteral("会员类型"));
        m.passwordHash = ds.asString(QStringLiteral("会员密码"));
        m.birthday = ds.asString(QStringLiteral("会员生日"));
        m.balance = ds.asDouble(QStringLiteral("卡内余额"));
        m.totalPaid = ds.asDouble(QStringLiteral("累计交费"));
        m.carry = ds.asDouble(QStringLiteral("余额累计"));
        m.points = int(ds.asInt(QStringLiteral("积分")));
    }
    ds.close();
    return m;
}

// --- stored-value recharge ---------------------------------------------------------

RechargeResult BookRecharge(const RechargeInput& in) {
    RechargeResult r;
    if (!IsMoney(in.paid) || !IsMoney(in.credited))
        return refused(r, kBadAmountText);
    // Zero and negative amounts get texts of their own, so the order of these tests decides what
    // the user reads. A credited amount of zero is accepted.
    if (MoneyCents(in.paid) == 0)
        return refused(r, kRechargeZeroText);
    if (MoneyCents(in.paid) < 0)
        return refused(r, kRechargeNegativeText);
    if (MoneyCents(in.credited) < 0)
        return refused(r, kCreditedNegativeText);
    db::Transaction tx(dm().mainADOC);
    // Read after the transaction has begun, because the new balance and total below are built on
    // these figures.
    const MemberFigures m = ReadMemberFigures(in.card);
    r.before = m;
    if (!m.exists)
        return refused(r, kNoMemberText);
    FeeRow fee;
    fee.card = in.card;
    fee.kind = QStringLiteral("储值卡交费");
    fee.due = fee.paid = in.paid;
    // The gift is what the card gains beyond the money paid: 100 paid and 120 credited give 20. It
    // turns negative when less is credited than was paid.
    fee.gift = in.credited - in.paid;
    fee.credited = in.credited;
    fee.split = WaySplit::of(in.way, in.paid);
    fee.employee = in.employee;
    fee.remark = in.remark.trimmed();
    // The balance grows by the credited amount but the total paid by the money alone. With a
    // balance of 50 and a total of 300, paying 100 for 120 gives 170 and 400.
    r.balanceAfter = RoundMoney(m.balance + in.credited);
    r.totalPaidAfter = RoundMoney(m.totalPaid + in.paid);
    journalStoredValueFee(fee, RoundMoney(in.credited), 0, m.balance, r.balanceAfter, r.totalPaidAfter);
    // Without a handling employee no commission is computed or logged. It is based on the money
    // paid, so the gift earns none.
    if (!in.employee.isEmpty()) {
        r.commission = logRechargeCommission(in.employee, in.paid, RechargeKind::Recharge,
                                             QStringLiteral("储值卡充值提成"), QStringLiteral("储值卡充值"), m.name, in.card);
        r.commissionLogged = true;
    }
    tx.commit();
    return r;
}

// --- stored-value refund -----------------------------------------------------------

StoredValueRefundResult BookStoredValueRefund(const StoredValueRefundInput& in) {
    StoredValueRefundResult r;
    if (!IsMoney(in.storedValue) || !IsMoney(in.cash))
        return refused(r, kBadAmountText);
    if (MoneyCents(in.storedValue) == 0)
        return refused(r, kRefundZeroText);
    if (MoneyCents(in.storedValue) < 0 || MoneyCents(in.cash) < 0)
        return refused(r, kRefundNegativeText);
    // Less cash than stored value may be handed out, but not more. The difference is what the
    // member gives up.
    if (MoneyCents(in.cash) > MoneyCents(in.storedValue))
        return refused(r, kRefundCashOverText);
    db::Transaction tx(dm().mainADOC);
    const MemberFigures m = ReadMemberFigures(in.card);
    r.before = m;
    if (!m.exists)
        return refused(r, kNoMemberText);
    // The limit is the balance just read from the database, not a figure passed in by the caller.
    if (MoneyCents(in.storedValue) > MoneyCents(m.balance))
        return refused(r, kRefundOverBalanceText);
    FeeRow fee;
    fee.card = in.card;
    fee.kind = QStringLiteral("储值卡退费");
    // A refund is a fee with negative amounts. Taking 120 off the card for 100 in cash gives due
    // -120, paid -100, gift -20, credited -100 and cash -100, so the cash sum in
    // ComputeShiftTotals falls by the 100 that left the till.
    fee.due = -in.storedValue;
    fee.paid = -in.cash;
    fee.gift = in.cash - in.storedValue;
    fee.credited = -in.cash;
    fee.split.cash = -in.cash;
    fee.employee = in.employee;
    fee.remark = in.remark.trimmed();
    r.balanceAfter = RoundMoney(m.balance - in.storedValue);
    // The balance drops by the stored value, but the total paid drops by the cash returned: with
    // 120 and 100 as above, a total of 400 becomes 300.
    journalStoredValueFee(fee, 0, RoundMoney(in.storedValue), m.balance, r.balanceAfter,
                          RoundMoney(m.totalPaid - in.cash));
    tx.commit();
    return r;
}

// --- points exchange ----------------------------------------------------------------

PointsExchangeResult BookPointsExchange(const QString& card, qint64 n, qint64 shownPoints, const QString& remark) {
    PointsExchangeResult r;
    if (n <= 0)
        return refused(r, kPointsZeroText);
    // This first test uses the points the caller had on show and saves opening a transaction; the
    // figure that counts is read below.
    if (n > shownPoints)
        return refused(r, kPointsOverText);
    db::Transaction tx(dm().mainADOC);
    const MemberFigures m = ReadMemberFigures(card);
    r.before = m.points;
    // The points held now decide: another window may have used them since.
    if (!m.exists || n > m.points)
        return refused(r, kPointsOverText);
    // n fits an int here, since it was just found to be no larger than m.points. The result goes
    // both into the member's row and into the points log as what remains, so 500 points less 200
    // give 300 in both.
    r.after = m.points - int(n);
    setMember(card, QStringLiteral("积分"), r.after);
    dm().execChange(kInsertPoints, {{QStringLiteral("hykh"), card},
                                    {QStringLiteral("bdrq"), QDateTime::currentDateTime()},
                                    {QStringLiteral("bdlx"), QStringLiteral("积分兑换")},
                                    {QStringLiteral("jfzj"), 0},
                                    {QStringLiteral("jfjs"), n},
                                    {QStringLiteral("syjf"), r.after},
                                    {QStringLiteral("czy"), CurrentOperator()},
                                    {QStringLiteral("bz"), remark.trimmed()}});
    tx.commit();
    return r;
}

// --- shift handover -------------------------------------------------------------------

double ShiftTotals::feeTotal() const {
    // Stored value is missing here because ComputeShiftTotals does not sum it for fees, so a fee
    // paid from the card adds nothing to this total. The bill total below does include it.
    return RoundMoney(feeCash + feeCreditCard + feeVoucher + feeAlipay + feeWechat);
}
double ShiftTotals::billTotal() const {
    return RoundMoney(billCash + billStoredValue + billCreditCard + billVoucher + billAlipay + billWechat);
}
double ShiftTotals::cash() const { return RoundMoney(feeCash + billCash); }
double ShiftTotals::alipay() const { return RoundMoney(feeAlipay + billAlipay); }
double ShiftTotals::wechat() const { return RoundMoney(feeWechat + billWechat); }
double ShiftTotals::creditCard() const { return RoundMoney(feeCreditCard + billCreditCard); }
double ShiftTotals::voucher() const { return RoundMoney(feeVoucher + billVoucher); }

// Sums fees and bills by way of payment over a period that includes both ends. The bounds are
// texts in the form of kStampFormat.
ShiftTotals ComputeShiftTotals(const QString& from, const QString& to) {
    ShiftTotals t;
    const QVariantMap period{{QStringLiteral("time1"), from}, {QStringLiteral("time2"), to}};
    {
        db::DataSet& ds = dm().openChange(
            QStringLiteral("select sum([现金]),sum([信用卡]),sum([代金券]),sum([支付宝]),sum([微信]) from [会员交费] "
                           "where [交费日期]>=:time1 and [交费日期]<=:time2"),
            period);
        // A sum without grouping returns one row even when nothing falls into the period. The
        // columns are read by position, so these indices must follow the order of the select list.
        if (!ds.isEmpty()) {
            t.feeCash = RoundMoney(ds.asDouble(0));
            t.feeCreditCard = RoundMoney(ds.asDouble(1));
            t.feeVoucher = RoundMoney(ds.asDouble(2));
            t.feeAlipay = RoundMoney(ds.asDouble(3));
            t.feeWechat = RoundMoney(ds.asDouble(4));
        }
        ds.close();
    }
    db::DataSet& ds = dm().openChange(
        QStringLiteral("select sum([现金]),sum([储值卡]),sum([信用卡]),sum([代金券]),sum([支付宝]),sum([微信]) "
                       "from [会员消费] where [消费日期]>=:time1 and [消费日期]<=:time2"),
        period);
    if (!ds.isEmpty()) {
        // The bill query has 储值卡 in second place, so from there on the indices are one higher than
        // for the fees: the credit card is 2 here and 1 above.
        t.billCash = RoundMoney(ds.asDouble(0));
        t.billStoredValue = RoundMoney(ds.asDouble(1));
        t.billCreditCard = RoundMoney(ds.asDouble(2));
        t.billVoucher = RoundMoney(ds.asDouble(3));
        t.billAlipay = RoundMoney(ds.asDouble(4));
        t.billWechat = RoundMoney(ds.asDouble(5));
    }
    ds.close();
    return t;
}

namespace {

// The fields run from year to second with fixed widths, so comparing two such texts gives the same
// order as comparing the times. Fractions of a second are dropped.
const QString kStampFormat = QStringLiteral("yyyy-MM-dd HH:mm:ss");

// Text that does not match the format gives an invalid time, which periodOf treats as no end
// given.
QDateTime stamp(const QString& text) { return QDateTime::fromString(text, kStampFormat); }

// The start of the running shift; invalid when none is recorded.
QDateTime shiftStart() {
    db::DataSet& ds = dm().openChange(QStringLiteral("select [当前时间] from [当前时间]"));
    const QDateTime start = ds.isEmpty() ? QDateTime() : ds.asDateTime(QStringLiteral("当前时间"));
    ds.close();
    return start;
}

// Limits the wanted end to a range that is already over and does not reach back before the shift.
// The preview and the booking both go through here, so they follow the same rules.
ShiftPeriod periodOf(const QDateTime& recordedStart, const QString& end, const QDateTime& now) {
    // The period ends at least one second before now, which keeps the second still running out of
    // it. At 17:00:00.400 the latest end is 16:59:59, and the next shift then starts at 17:00:00.
    QDateTime last = now.addSecs(-1);
    // Clears the milliseconds, so that comparisons work on the same whole seconds as the texts.
    last.setTime(QTime(last.time().hour(), last.time().minute(), last.time().second()));
    // With no recorded start, the shift begins at the current second. Its end is then one second
    // earlier, so the period is empty and the sums find no rows.
    const QDateTime start = recordedStart.isValid() ? recordedStart : last.addSecs(1);
    QDateTime e = stamp(end);
    if (!e.isValid() || e > last)
        e = last;
    // An end before the start is raised to one second before it. For a start of 08:00:00 and an
    // end of 07:00:00 this gives 07:59:59: an empty period, after which the next shift starts at
    // 08:00:00 again. The recorded start therefore does not move backwards.
    if (e < start.addSecs(-1))
        e = start.addSecs(-1);
    return {start.toString(kStampFormat), e.toString(kStampFormat)};
}

} // namespace

// Gives the period a handover at this moment would cover, without writing anything. BookHandover
// works it out again, since now has moved on by then.
ShiftPeriod HandoverPeriod(const QString& end, const QDateTime& now) { return periodOf(shiftStart(), end, now); }

HandoverResult BookHandover(const QString& handingOver, const QString& nextOperator, const QString& password,
                            const QString& end, const QDateTime& now) {
    HandoverResult r;
    db::Transaction tx(dm().mainADOC);
    {
        db::DataSet& op = dm().openChange(QStringLiteral("select * from [操作人员] where [操作人员]=:czry"),
                                          {{QStringLiteral("czry"), nextOperator}});
        // The test for an empty name stands beside the query result, so an operator row with a
        // blank name cannot be used. Unlike a wrong password, this case also sets unknownOperator,
        // which lets the caller tell the two apart.
        if (op.isEmpty() || nextOperator.isEmpty()) {
            op.close();
            r.refusal = kNoSuchOperatorText;
            r.unknownOperator = true;
            return r;
        }
        const QString stored = op.asString(QStringLiteral("操作密码"));
        op.close();
        if (!passwords::verify(password, stored))
            return refused(r, kWrongOperatorPasswordText);
    }
    // The start comes from the database and the end passes the same limits as in the preview, so
    // r.start and r.end may differ from what was on screen. Callers should show the values in the
    // result.
    const ShiftPeriod p = periodOf(shiftStart(), end, now);
    r.start = p.start;
    r.end = p.end;
    r.totals = ComputeShiftTotals(r.start, r.end);
    // The row names the operator who leaves; nextOperator serves the password check and is not
    // stored here. The amounts join fees and bills for each way of payment.
    dm().execChange(QStringLiteral("insert into [交班信息] ([开始时间],[结束时间],[现金],[储值卡],[支付宝],[微信],[信用卡],"
                                   "[代金券],[操作员]) values(:kssj,:jssj,:xj,:czk,:zfb,:wx,:xyk,:djq,:czy)"),
                    {{QStringLiteral("kssj"), r.start},
                     {QStringLiteral("jssj"), r.end},
                     {QStringLiteral("xj"), r.totals.cash()},
                     {QStringLiteral("czk"), r.totals.storedValue()},
                     {QStringLiteral("zfb"), r.totals.alipay()},
                     {QStringLiteral("wx"), r.totals.wechat()},
                     {QStringLiteral("xyk"), r.totals.creditCard()},
                     {QStringLiteral("djq"), r.totals.voucher()},
                     {QStringLiteral("czy"), handingOver}});
    // The next shift starts one second after this end. Since both ends of a period count, this
    // neither counts a second twice nor skips one: an end of 16:59:59 leads to a start of
    // 17:00:00.
    dm().execChange(QStringLiteral("update [当前时间] set [当前时间]=:dqsj"),
                    {{QStringLiteral("dqsj"), stamp(r.end).addSecs(1).toString(kStampFormat)}});
    tx.commit();
    return r;
}

// --- package renewal -----------------------------------------------------------------

RenewalDue AfterPackageAdded(RenewalDue d, double packageItems, double packagePrice) {
    // d is a copy, so the caller's figures stay as they were until it takes over the result.
    // Rounding after each addition keeps small errors from building up over many packages.
    d.items = RoundMoney(d.items + packageItems);
    d.due = RoundMoney(d.due + packagePrice);
    return d;
}

// The smaller of the two amounts, since change handed back is not income: of 100 tendered for 80
// due, 80 are taken, and of 50 tendered, 50.
double RenewalTaken(double due, double tendered) { return MoneyCents(tendered) > MoneyCents(due) ? due : tendered; }

namespace {

struct RenewalLine {
    QString code;
    int added = 0, cycle = 0;
    QString remark;
};

// Copies the listed items into memory and closes the query, so that BookRenewal can run its own
// statements for each line without an open cursor. The order is that of the rowids.
std::vector<RenewalLine> renewalLines() {
    std::vector<RenewalLine> lines;
    db::DataSet& ds = dm().openChange(
        QStringLiteral("select [项目编号],[本次(次)],[周期],[备注] from [临时套餐续费] order by rowid"));
    for (ds.first(); !ds.eof(); ds.next())
        lines.push_back({ds.asString(0), int(ds.asInt(1)), int(ds.asInt(2)), ds.asString(3)});
    ds.close();
    return lines;
}

// Sessions now held of an item (rows whose item is listed), -1 when none.
int heldSessions(const QString& card, const QString& item) {
    // A row with 0 sessions left is not the same as no row: for 0 BookRenewal updates the row, for
    // -1 it inserts one.
    db::DataSet& ds = dm().openChange(
        QStringLiteral("select [剩余次数] from [会员套餐] where [会员卡号]=:hykh and [项目编号]=:xmbh"),
        {{QStringLiteral("hykh"), card}, {QStringLiteral("xmbh"), item}});
    const int n = ds.isEmpty() ? -1 : int(ds.asInt(0));
    ds.close();
    return n;
}

} // namespace

RenewalResult BookRenewal(const RenewalInput& in) {
    RenewalResult r;
    if (!IsMoney(in.due) || !IsMoney(in.tendered))
        return refused(r, kBadAmountText);
    if (MoneyCents(in.tendered) < 0 || MoneyCents(in.due) < 0)
        return refused(r, kNegativeTenderText);
    // A negative change is a shortfall. With 100 due and 80 tendered it is -20, and in.shortfall
    // decides whether those 20 are booked as debt or as discount; with neither choice the renewal
    // is refused.
    r.change = RoundMoney(in.tendered - in.due);
    if (MoneyCents(r.change) < 0) {
        const double d = -r.change;
        if (in.shortfall == Shortfall::Debt)
            r.debt = d;
        else if (in.shortfall == Shortfall::Discount)
            r.discount = d;
        else
            return refused(r, kCollectTenderText);
    }
    // Has to be known before the card is charged, because the balance pays what is taken and not
    // what was tendered.
    r.taken = RoundMoney(RenewalTaken(in.due, in.tendered));
    db::Transaction tx(dm().mainADOC);
    const MemberFigures m = ReadMemberFigures(in.card);
    r.before = m;
    if (!m.exists)
        return refused(r, kNoMemberText);
    // Comes before the other writes, so a short balance or missing password can still return with
    // nothing stored. On success the balance is already reduced, while m keeps the earlier
    // figures.
    if (in.way == FeeWay::StoredValue) {
        r.refusal = takeStoredValue(in.card, m, r.taken, in.confirmedPasswordHash, kShortOfStoredValueText,
                                    QStringLiteral("储值消费"), QStringLiteral("为套餐续费"));
        if (!r.refusal.isEmpty())
            return r;
    }
    // The total grows by the full amount due, even when part of it stays as debt.
    // BookDebtCollection leaves this total alone, so a debt paid later is not counted a second
    // time.
    setMember(in.card, QStringLiteral("累计交费"), RoundMoney(m.totalPaid + in.due));
    r.split = WaySplit::of(in.way, r.taken);
    FeeRow fee;
    fee.card = in.card;
    fee.kind = QStringLiteral("套餐续费");
    fee.due = in.due;
    fee.paid = r.taken;
    fee.discount = r.discount;
    fee.debt = r.debt;
    fee.split = r.split;
    fee.employee = in.employee;
    insertFee(fee);

    // Points are earned on the money taken, so a debt or discount earns none. The total replaces
    // the stored points, which is why the current points and carry go into the computation.
    r.points = ComputePoints(in.card, m.points, m.carry, in.birthday, r.taken);
    setMember(in.card, QStringLiteral("积分"), r.points.total);
    // The carry is stored just when the computation says it is carried on; otherwise the old value
    // stays.
    if (r.points.carryOn)
        setMember(in.card, QStringLiteral("余额累计"), r.points.carry);

    // Each listed item gains its sessions on what the member holds now; an
    // item not listed (its service item deleted) keeps its sessions.
    for (const RenewalLine& l : renewalLines()) {
        // Read again for every line, so an item listed twice gains both amounts: the second pass
        // finds what the first one stored. With 3 held and 10 added the row becomes 13, and its
        // cycle and remark are replaced by those of the line.
        const int held = heldSessions(in.card, l.code);
        if (held < 0)
            dm().execChange(QStringLiteral("insert into [会员套餐] ([会员卡号],[项目编号],[剩余次数],[周期(天)],[备注]) "
                                           "values(:hykh,:xmbh,:sycs,:zq,:bz)"),
                            {{QStringLiteral("hykh"), in.card},
                             {QStringLiteral("xmbh"), l.code},
                             {QStringLiteral("sycs"), l.added},
                             {QStringLiteral("zq"), l.cycle},
                             {QStringLiteral("bz"), l.remark}});
        else
            setHeldSessions(in.card, l.code, held + l.added, l.cycle, l.remark);
    }

    if (!in.employee.isEmpty()) {
        // Closed and opened again to get the current setting and not rows loaded earlier. A
        // missing settings row counts as no.
        db::DataSet& s = *dm().ADODS_cztcsz;
        s.close();
        s.open();
        const bool fromStoredValue = !s.isEmpty() && s.asBool(QStringLiteral("套餐储值提成"));
        s.close();
        // Cash, credit card and voucher earn a commission regardless of the setting; stored value
        // depends on it.
        const bool earns = in.way == FeeWay::Cash || in.way == FeeWay::CreditCard || in.way == FeeWay::Voucher ||
                           (in.way == FeeWay::StoredValue && fromStoredValue);
        if (earns) {
            // Computed on the amount due and not on what was taken, so a debt or discount does not
            // lower the commission.
            r.commission = logRechargeCommission(in.employee, in.due, RechargeKind::Renewal,
                                                 QStringLiteral("套餐续费提成"), QStringLiteral("套餐续费"), in.name,
                                                 in.card);
            r.commissionLogged = true;
        }
    }
    tx.commit();
    return r;
}

// --- package refund --------------------------------------------------------------------

PackageRefundResult BookPackageRefund(const PackageRefundInput& in) {
    PackageRefundResult r;
    if (!IsMoney(in.amount))
        return refused(r, kBadAmountText);
    if (MoneyCents(in.amount) < 0)
        return refused(r, kRefundNegativeText);
    db::Transaction tx(dm().mainADOC);
    // One item of the refund. held is not part of the list; it is filled from the member's
    // packages below and used again when the sessions are written back.
    struct Line {
        QString code, name;
        int refunded = 0, cycle = 0;
        double listPrice = 0;
        QString remark;
        int held = 0;
    };
    std::vector<Line> lines;
    {
        db::DataSet& ds = dm().openChange(QStringLiteral(
            "select [项目编号],[项目名称],[本次所退次数],[周期],[原价],[备注] from [临时退套餐] order by rowid"));
        for (ds.first(); !ds.eof(); ds.next())
            lines.push_back({ds.asString(0), ds.asString(1), int(ds.asInt(2)), int(ds.asInt(3)), ds.asDouble(4),
                             ds.asString(5)});
        ds.close();
    }
    double worth = 0;
    for (Line& l : lines) {
        // An item the member does not hold gives -1, which becomes 0 here, so that a refund of no
        // sessions is all that passes for it.
        l.held = std::max(heldSessions(in.card, l.code), 0);
        if (l.refunded < 0 || l.refunded > l.held)
            return refused(r, kSessionsOverText);
        // The list price of the returned sessions caps the refund: 3 at 50 and 2 at 80 are worth
        // 310. A smaller amount is accepted, a larger one refused.
        worth += l.refunded * l.listPrice;
    }
    if (MoneyCents(in.amount) > MoneyCents(worth))
        return refused(r, kRefundOverWorthText);
    const MemberFigures m = ReadMemberFigures(in.card);
    if (!m.exists)
        return refused(r, kNoMemberText);
    FeeRow fee;
    fee.card = in.card;
    fee.kind = QStringLiteral("套餐退费");
    fee.due = fee.paid = -in.amount;
    // Moved to the card, the refund raises the balance and leaves the total paid alone; in cash,
    // it lowers the total paid and leaves the balance alone. The fee row is negative either way,
    // but the shift totals fall just for cash, because they do not sum 储值卡 over fees.
    if (in.toStoredValue) {
        // Logged with the balance from before the refund; the new balance is written right after.
        LogBalanceChange(in.card, QStringLiteral("套餐退费"), QString(), RoundMoney(in.amount), 0, 0, 0, m.balance, 0,
                         QStringLiteral("套餐退费转为储值"));
        setMember(in.card, QStringLiteral("卡内余额"), RoundMoney(m.balance + in.amount));
        fee.split.storedValue = -in.amount;
    } else {
        setMember(in.card, QStringLiteral("累计交费"), RoundMoney(m.totalPaid - in.amount));
        fee.split.cash = -in.amount;
    }
    fee.employee = in.employee;
    fee.remark = in.remark;
    insertFee(fee);
    for (const Line& l : lines) {
        // Returning 4 of 10 sessions leaves 6 in the row, and returning 10 of 10 deletes it. A
        // line with nothing refunded but sessions held still gets its cycle and remark written,
        // yet no log entry.
        const int left = l.held - l.refunded;
        if (left == 0)
            dm().execChange(QStringLiteral("delete from [会员套餐] where [会员卡号]=:hykh and [项目编号]=:xmbh"),
                            {{QStringLiteral("hykh"), in.card}, {QStringLiteral("xmbh"), l.code}});
        else
            setHeldSessions(in.card, l.code, left, l.cycle, l.remark);
        if (l.refunded != 0)
            LogBalanceChange(in.card, QStringLiteral("套餐退费"), l.name, 0, 0, 0, l.refunded, 0, l.held,
                             QStringLiteral("套餐退费"));
    }
    tx.commit();
    return r;
}

// --- debt collection ---------------------------------------------------------------------

DebtWalk WalkDebts(const std::vector<DebtRow>& rows, double payment, double discount) {
    DebtWalk w;
    // p and q are what is still left of the payment and the discount.
    double p = RoundMoney(payment), q = RoundMoney(discount);
    for (DebtRow row : rows) {
        if (MoneyCents(p) == 0 && MoneyCents(q) == 0)
            break;
        if (MoneyCents(q) != 0 && MoneyCents(q) > MoneyCents(row.debt)) {
            // The discount covers this debt with some to spare. With 100 due, 70 paid and a
            // discount of 50, the row takes 30 and 20 go on to the next row. The payment is not
            // touched.
            q = RoundMoney(q - row.debt);
            row.debt = 0;
            row.discount = RoundMoney(row.due - row.paid);
        } else if (MoneyCents(q) != 0) {
            // The discount ends in this row, and the payment covers what it can of the rest. With
            // 100 due, 40 paid and a discount of 20, the rest is 40: a payment of 30 leaves a debt
            // of 10, while one of 50 clears the row and carries 10 on.
            row.discount = RoundMoney(row.discount + q);
            q = 0;
            const double rest = RoundMoney(row.due - row.paid - row.discount);
            if (MoneyCents(rest) >= MoneyCents(p)) {
                row.way = RoundMoney(row.way + p);
                row.debt = RoundMoney(rest - p);
                row.paid = RoundMoney(row.paid + p);
                p = 0;
            } else {
                row.way = RoundMoney(row.way + rest);
                row.debt = 0;
                row.paid = RoundMoney(row.due - row.discount);
                p = RoundMoney(p - rest);
            }
        } else if (MoneyCents(p) > MoneyCents(row.debt)) {
            // No discount is left and the payment exceeds the debt: of 50 against a debt of 30, 20
            // go on. paid is set from due and discount, so the row adds up exactly.
            p = RoundMoney(p - row.debt);
            row.way = RoundMoney(row.way + row.debt);
            row.debt = 0;
            row.paid = RoundMoney(row.due - row.discount);
        } else {
            // The payment ends here. When it equals the debt, this branch also brings the debt to
            // 0.
            row.way = RoundMoney(row.way + p);
            row.debt = RoundMoney(row.debt - p);
            row.paid = RoundMoney(row.paid + p);
            p = 0;
        }
        w.rows.push_back(row);
    }
    // What the debts could not absorb, for the caller to judge.
    w.paymentLeft = p;
    w.discountLeft = q;
    return w;
}

// Counts positive debts, the same condition by which BookDebtCollection picks its rows, so the
// limit checked there matches the debts that are walked.
double FeeDebt(const QString& card) {
    return RoundMoney(dm().changeAggregate(
        QStringLiteral("select sum([欠款金额]) from [会员交费] where [会员卡号]=:hykh and [欠款金额]>0"),
        {{QStringLiteral("hykh"), card}}));
}

DebtCollectionResult BookDebtCollection(const DebtCollectionInput& in) {
    DebtCollectionResult r;
    if (!IsMoney(in.payment) || !IsMoney(in.discount))
        return refused(r, kBadAmountText);
    // The payment must be above zero, so a discount cannot be booked on its own.
    if (MoneyCents(in.payment) <= 0)
        return refused(r, kCollectZeroText);
    if (MoneyCents(in.discount) < 0)
        return refused(r, kBadAmountText);
    db::Transaction tx(dm().mainADOC);
    r.debtBefore = FeeDebt(in.card);
    // Payment and discount share one limit: against a debt of 100, a payment of 80 with a discount
    // of 30 is refused.
    if (MoneyCents(in.payment) + MoneyCents(in.discount) > MoneyCents(r.debtBefore))
        return refused(r, kCollectOverText);
    const MemberFigures m = ReadMemberFigures(in.card);
    // The card pays the payment alone; the discount costs the member nothing.
    if (in.way == FeeWay::StoredValue) {
        r.refusal = takeStoredValue(in.card, m, in.payment, in.confirmedPasswordHash, kShortOfStoredValueText,
                                    QStringLiteral("储值卡交费"), QStringLiteral("欠款付款"));
        if (!r.refusal.isEmpty())
            return r;
    }
    const QString col = FeeWayName(in.way); // the way's column is named as the way
    std::vector<DebtRow> rows;
    {
        // The oldest fee comes first, with the rowid settling equal dates, and this order decides
        // which debts are paid off. The last column holds what was already paid in the chosen way,
        // so that the walk can add to it.
        db::DataSet& ds = dm().openChange(
            QStringLiteral("select rowid,[应付金额],[实付金额],[优惠金额],[欠款金额],[%1] from [会员交费] "
                           "where [会员卡号]=:hykh and [欠款金额]>0 order by [交费日期],rowid").arg(col),
            {{QStringLiteral("hykh"), in.card}});
        for (ds.first(); !ds.eof(); ds.next())
            rows.push_back({ds.asInt(0), ds.asDouble(1), ds.asDouble(2), ds.asDouble(3), ds.asDouble(4), ds.asDouble(5)});
        ds.close();
    }
    const DebtWalk w = WalkDebts(rows, in.payment, in.discount);
    // The payment is recorded by rewriting the old fee rows, not by adding a new one. The rowid
    // picks exactly the row that was read, and rows the walk did not reach stay as they are.
    for (const DebtRow& row : w.rows)
        dm().execChange(QStringLiteral("update [会员交费] set [实付金额]=:sfje,[优惠金额]=:yhje,[欠款金额]=:qkje,[%1]=:way "
                                       "where rowid=:rid").arg(col),
                        {{QStringLiteral("sfje"), row.paid},
                         {QStringLiteral("yhje"), row.discount},
                         {QStringLiteral("qkje"), row.debt},
                         {QStringLiteral("way"), row.way},
                         {QStringLiteral("rid"), row.rowid}});
    tx.commit();
    return r;
}

// --- bill repayment ------------------------------------------------------------------------

BillRepaymentResult BookBillRepayment(const BillRepaymentInput& in) {
    BillRepaymentResult r;
    if (!IsMoney(in.amount))
        return refused(r, kBadAmountText);
    if (MoneyCents(in.amount) <= 0)
        return refused(r, kRepayZeroText);
    db::Transaction tx(dm().mainADOC);
    const QString col = FeeWayName(in.way); // the way's column is named as the way
    {
        // The bill has to belong to the card and have 挂单 at 0; otherwise it is treated as not
        // found.
        db::DataSet& bill = dm().openChange(
            QStringLiteral("select [欠款金额] from [会员消费] where [消费单号]=:xfdh and [会员卡号]=:hykh and [挂单]=0"),
            {{QStringLiteral("xfdh"), in.bill}, {QStringLiteral("hykh"), in.card}});
        if (bill.isEmpty()) {
            bill.close();
            r.refusal = kNoSuchBillText;
            return r;
        }
        r.debtBefore = RoundMoney(bill.asDouble(0));
        bill.close();
    }
    // Tested before the card is charged, so a repayment above the bill's debt takes nothing from
    // the balance.
    if (MoneyCents(in.amount) > MoneyCents(r.debtBefore))
        return refused(r, kRepayOverText);
    if (in.way == FeeWay::StoredValue) {
        const MemberFigures m = ReadMemberFigures(in.card);
        r.refusal = takeStoredValue(in.card, m, in.amount, in.confirmedPasswordHash, kRepayStoredValueText,
                                    QStringLiteral("储值卡交费"), QStringLiteral("所还消费单号：") + in.bill);
        if (!r.refusal.isEmpty())
            return r;
    }
    r.debtAfter = RoundMoney(r.debtBefore - in.amount);
    // In SQL, NULL plus a number is NULL, so without ifnull a first payment in a way still empty
    // would be lost. The debt is set to the figure worked out above: 200 less 50 is stored as 150,
    // while the paid columns grow by 50.
    dm().execChange(QStringLiteral("update [会员消费] set [%1]=ifnull([%1],0)+:je,[实收金额]=ifnull([实收金额],0)+:je,"
                                   "[欠款金额]=:qkje where [消费单号]=:xfdh").arg(col),
                    {{QStringLiteral("je"), RoundMoney(in.amount)},
                     {QStringLiteral("qkje"), r.debtAfter},
                     {QStringLiteral("xfdh"), in.bill}});
    tx.commit();
    return r;
}

// Adds the debts of fees and bills. Unlike FeeDebt it has no condition on the sign, and unlike
// BookBillRepayment none on 挂单, so it can differ from what those two work with.
double TotalDebt(const QString& card) {
    const QVariantMap p{{QStringLiteral("hykh"), card}};
    return RoundMoney(
        dm().changeAggregate(QStringLiteral("select sum([欠款金额]) from [会员交费] where [会员卡号]=:hykh"), p) +
        dm().changeAggregate(QStringLiteral("select sum([欠款金额]) from [会员消费] where [会员卡号]=:hykh"), p));
}

} // namespace money
