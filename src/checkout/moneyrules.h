#pragma once
#include <QDateTime>
#include <QString>
#include <vector>

#include "members/memberrules.h"
#include "settings/commissionrules.h"

// The member's money operations outside a bill: stored-value recharge and
// refund, points exchange, package renewal and refund, debt collection, bill
// repayment and the shift handover. Each booking checks and writes in one
// transaction: a refusal writes nothing, a failure half way leaves nothing.
// The member's figures are read again inside the booking, so that what the
// window showed cannot make money go the wrong way.
namespace money {

// The ways of the fee journal [会员交费], in the order of the payment radios.
enum class FeeWay { Cash, CreditCard, Voucher, StoredValue, Alipay, WeChat };
QString FeeWayName(FeeWay way); // "现金", "信用卡", …

// An amount put into the one column of its way.
struct WaySplit {
    double cash = 0, creditCard = 0, voucher = 0, storedValue = 0, alipay = 0, wechat = 0;
    static WaySplit of(FeeWay way, double amount);
};

// The member's row; zeros and empty texts when there is none.
struct MemberFigures {
    bool exists = false;
    QString name, phone, type, passwordHash, birthday;
    double balance = 0;   // [卡内余额]
    double totalPaid = 0; // [累计交费]
    double carry = 0;     // [余额累计]
    int points = 0;       // [积分]
};
MemberFigures ReadMemberFigures(const QString& card);

// An amount typed by the operator: finite, at most what money can hold.
bool IsMoney(double x);

// --- texts ----------------------------------------------------------------------
inline const QString kRechargeZeroText = QStringLiteral("请输入交费金额！");
inline const QString kRechargeNegativeText = QStringLiteral("交费金额必须大于0！");
inline const QString kCreditedNegativeText = QStringLiteral("实际存入不能小于0！");
inline const QString kRefundZeroText = QStringLiteral("请输入退款金额！");
inline const QString kRefundNegativeText = QStringLiteral("退款金额必须大于0！");
inline const QString kRefundOverBalanceText = QStringLiteral("退款金额不能大于卡内余额！");
inline const QString kRefundCashOverText = QStringLiteral("实退金额不能大于所退储值！");
inline const QString kNoMemberText = QStringLiteral("查无此会员！");
inline const QString kPointsZeroText = QStringLiteral("兑换积分不能为0！");
inline const QString kPointsOverText = QStringLiteral("兑换积分大于会员积分，请重新输入！");
inline const QString kShortOfStoredValueText = QStringLiteral("会员储值不足，请选择其它付款方式！");
inline const QString kPasswordNeededText = QStringLiteral("储值卡付款须先输入正确的卡密码！");
inline const QString kBadAmountText = QStringLiteral("请输入正确的金额！");
inline const QString kNegativeTenderText = QStringLiteral("付款金额不能小于零，请重新输入！");
inline const QString kSessionsOverText = QStringLiteral("所退次数不能大于项目剩余次数！");
inline const QString kRefundOverWorthText = QStringLiteral("退款金额不能大于所退次数的价值！");
inline const QString kCollectZeroText = QStringLiteral("收款金额不能为0！");
inline const QString kCollectOverText = QStringLiteral("收款金额不能大于欠款金额！");
inline const QString kCollectTenderText = QStringLiteral("付款金额小于收款金额，请重新输入！");
inline const QString kRepayZeroText = QStringLiteral("还款金额要大于0！");
inline const QString kRepayOverText = QStringLiteral("还款金额不能大于欠款金额！");
inline const QString kRepayTenderText = QStringLiteral("付款金额小于欠款金额，请重新输入！");
inline const QString kRepayStoredValueText = QStringLiteral("储值卡余额不足！");
inline const QString kNoSuchBillText = QStringLiteral("该消费单已不存在！");
inline const QString kNoSuchOperatorText = QStringLiteral("查无此人！");
inline const QString kWrongOperatorPasswordText = QStringLiteral("密码不正确，不能换班登录！");

// --- stored-value recharge ---------------------------------------------------------
struct RechargeInput {
    QString card, employee, remark;
    double paid = 0;     // 交费金额
    double credited = 0; // 实际存入 (paid + gift)
    FeeWay way = FeeWay::Cash;
};
struct RechargeResult {
    QString refusal;
    MemberFigures before;
    double balanceAfter = 0, totalPaidAfter = 0;
    RechargeCommission commission;
    bool commissionLogged = false;
    bool booked() const { return refusal.isEmpty(); }
};
// The payment "储值卡交费", the balance journal, the member's balance and
// total paid, and with an employee the recharge commission.
RechargeResult BookRecharge(const RechargeInput& in);

// --- stored-value refund -----------------------------------------------------------
struct StoredValueRefundInput {
    QString card, employee, remark;
    double storedValue = 0; // 所退储值, taken off the card
    double cash = 0;        // 实退金额, paid out
};
struct StoredValueRefundResult {
    QString refusal;
    MemberFigures before;
    double balanceAfter = 0;
    bool booked() const { return refusal.isEmpty(); }
};
// The negative payment "储值卡退费", the journal and the member's figures.
// The refund lies above zero and within the balance; the cash paid out is
// at most the stored value taken.
StoredValueRefundResult BookStoredValueRefund(const StoredValueRefundInput& in);

// --- points exchange ----------------------------------------------------------------
struct PointsExchangeResult {
    QString refusal;
    int before = 0, after = 0;
    bool booked() const { return refusal.isEmpty(); }
};
// Redeems n points: at most the points shown and the points held now.
PointsExchangeResult BookPointsExchange(const QString& card, qint64 n, qint64 shownPoints, const QString& remark);

// --- shift handover -------------------------------------------------------------------
struct ShiftTotals {
    // The fee journal (its stored-value column is no takings).
    double feeCash = 0, feeCreditCard = 0, feeVoucher = 0, feeAlipay = 0, feeWechat = 0;
    // The bills.
    double billCash = 0, billStoredValue = 0, billCreditCard = 0, billVoucher = 0, billAlipay = 0, billWechat = 0;
    double feeTotal() const;
    double billTotal() const;
    double cash() const;
    double storedValue() const { return billStoredValue; }
    double alipay() const;
    double wechat() const;
    double creditCard() const;
    double voucher() const;
};
// Sums of the period from 'from' to 'to' (texts 'yyyy-MM-dd HH:mm:ss'), both
// seconds included.
ShiftTotals ComputeShiftTotals(const QString& from, const QString& to);

// The shift a handover records: from its start in [当前时间] through the end
// asked for, both seconds included. The end is a second already gone by, so
// that no booking can still fall into it, and not before the second before
// the start (an empty shift), so that shifts never overlap. The next shift
// starts the second after the end: every booking counts in exactly one.
struct ShiftPeriod {
    QString start, end;
};
ShiftPeriod HandoverPeriod(const QString& end, const QDateTime& now = QDateTime::currentDateTime());

struct HandoverResult {
    QString refusal;
    bool unknownOperator = false;
    ShiftTotals totals;
    QString start, end; // the shift handed over
    bool booked() const { return refusal.isEmpty(); }
};
// Records the shift of HandoverPeriod(end) for the operator handing over,
// with the sums of that period as 统计 counts them, and starts the next. The
// next operator must exist and his password be right.
HandoverResult BookHandover(const QString& handingOver, const QString& nextOperator, const QString& password,
                            const QString& end, const QDateTime& now = QDateTime::currentDateTime());

// --- package renewal -----------------------------------------------------------------
// The amount due (bcyf) and the item total (xmhj) of a renewal window.
struct RenewalDue {
    double due = 0;   // bcyf
    double items = 0; // xmhj
};
// A package added with its items' 合计 sum and its price: the items join the
// item total and the package's price joins what was due before, so nothing
// already listed goes unpaid.
RenewalDue AfterPackageAdded(RenewalDue d, double packageItems, double packagePrice);

enum class Shortfall { None, Debt, Discount };
struct RenewalInput {
    QString card, name, birthday, employee;
    double due = 0;      // 交费金额
    double tendered = 0; // 付款金额
    FeeWay way = FeeWay::Cash;
    Shortfall shortfall = Shortfall::None; // how a tender below the amount due is booked
    QString confirmedPasswordHash;         // the password confirmed for stored value
};
struct RenewalResult {
    QString refusal;
    MemberFigures before;
    double taken = 0, debt = 0, discount = 0, change = 0;
    WaySplit split;
    PointsResult points;
    bool commissionLogged = false;
    RechargeCommission commission;
    bool booked() const { return refusal.isEmpty(); }
};
// The amount actually taken of a tender: never the change.
double RenewalTaken(double due, double tendered);
// Books the lines of [临时套餐续费]: the payment "套餐续费" with its debt or
// discount, stored value, total paid, points, the sessions (items no longer
// listed stay as they are) and the renewal commission.
RenewalResult BookRenewal(const RenewalInput& in);

// --- package refund --------------------------------------------------------------------
struct PackageRefundInput {
    QString card, employee, remark;
    double amount = 0;
    bool toStoredValue = false; // 退为储值, else cash
};
struct PackageRefundResult {
    QString refusal;
    bool booked() const { return refusal.isEmpty(); }
};
// Books the lines of [临时退套餐]: the payment "套餐退费", the money (cash or
// stored value), the sessions taken back with their journal. Each count lies
// within the sessions held now; the amount within what the sessions are worth
// at their list price.
PackageRefundResult BookPackageRefund(const PackageRefundInput& in);

// --- debt collection ---------------------------------------------------------------------
// One debt row of the fee journal, as the walk changes it.
struct DebtRow {
    qint64 rowid = 0;
    double due = 0, paid = 0, discount = 0, debt = 0; // 应付, 实付, 优惠, 欠款
    double way = 0;                                   // the column of the way paid
};
struct DebtWalk {
    std::vector<DebtRow> rows; // every row the walk changed, in order
    double paymentLeft = 0, discountLeft = 0;
};
// Oldest first: the discount before the payment on each row.
DebtWalk WalkDebts(const std::vector<DebtRow>& rows, double payment, double discount);
// The sum of the member's fee debts.
double FeeDebt(const QString& card);

struct DebtCollectionInput {
    QString card;
    double payment = 0, discount = 0;
    FeeWay way = FeeWay::Cash;
    QString confirmedPasswordHash;
};
struct DebtCollectionResult {
    QString refusal;
    double debtBefore = 0;
    bool booked() const { return refusal.isEmpty(); }
};
// Settles the debt rows by the walk; payment and discount together at most
// the debt held now, so that every yuan taken lands on a row.
DebtCollectionResult BookDebtCollection(const DebtCollectionInput& in);

// --- bill repayment ------------------------------------------------------------------------
struct BillRepaymentInput {
    QString card, bill;
    double amount = 0;
    FeeWay way = FeeWay::Cash;
    QString confirmedPasswordHash;
};
struct BillRepaymentResult {
    QString refusal;
    double debtBefore = 0, debtAfter = 0;
    bool booked() const { return refusal.isEmpty(); }
};
BillRepaymentResult BookBillRepayment(const BillRepaymentInput& in);
// The member's debt in the fee journal and in the bills together.
double TotalDebt(const QString& card);

} // namespace money
