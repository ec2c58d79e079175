#pragma once
#include <QString>
#include <vector>

#include "checkout/payment.h"

// The bookkeeping of one consumption: checking a bill against the records,
// booking it, suspending it as a pending bill and deleting a pending bill.
// Each writes in one transaction: a failure half way leaves nothing, and a
// refusal writes nothing. The lines come from the checkout's scratch tables
// [临时消费服务], [临时消费产品], [临时消费套餐] and their staff rows in
// [临时员工提成2]; the operator written is the logged-in one.
namespace checkout {

// --- the checkout's lines, as the scratch tables hold them ------------------------

// What service and product lines share: a priced count of one item.
struct PricedLine {
    qint64 id = 0;          // [编号]
    qint64 keptKey = 0;     // [原编号]
    QString code, name;     // [项目编号], [项目名称] / [产品编号], [产品名称]
    double listPrice = 0;   // [原价]
    double factor = 1;      // [折扣]
    double price = 0;       // [优惠价]
    int count = 0;          // [次数] / [数量]
    double amount = 0;      // [合计]
    int points = 0;         // [积分]
    QString promotion, staff;
    bool ownPoints = false; // [启用积分]
    // The key of the line's staff rows: the kept key of a resumed line, else its id.
    qint64 key() const { return keptKey != 0 ? keptKey : id; }
};

struct ServiceLine : PricedLine {
    QString bed;            // [床位]
    int followUpDays = 0;   // [几天后回访]
    int careDays = 0;       // [几天护理一次]
};

struct ProductLine : PricedLine {
    bool isSet = false;     // [套装]
};

struct PackageLine {
    qint64 id = 0, keptKey = 0;
    QString code, name;     // [项目编号], [项目名称]
    int left = 0;           // [卡内剩余次数] when the checkout was opened
    int drawn = 0;          // [本次消费次数]
    QString bed, staff;
    double unitPrice = 0;   // [单价], the base of the staff commission
    qint64 key() const { return keptKey != 0 ? keptKey : id; }
};

struct CheckoutLines {
    std::vector<ServiceLine> services;
    std::vector<ProductLine> products;
    std::vector<PackageLine> packages; // also those with nothing drawn
    // No service or product line with a count and no session drawn.
    bool isEmpty() const;
};

// The three scratch tables, each in table order.
CheckoutLines ReadCheckoutLines();

// --- the bill ---------------------------------------------------------------------

// What the checkout window holds of the bill being booked.
struct BillInput {
    QString card;               // Label7
    QString name;               // Label8
    double total = 0;           // zjje
    int sessions = 0;           // tccs
    double receivable = 0;      // the number in Edit3
    double signedDiscount = 0;  // the signed-bill discount, Label30
    PayWay way = PayWay::Cash;
    Payment payment;            // from the settlement dialog
    // The stored password hash the card password was confirmed against
    // (empty: the card has none, or nothing is taken from stored value).
    QString confirmedPasswordHash;
    QString remark;             // Edit4, trimmed
    // The number of the pending bill this checkout resumed; empty for a new one.
    QString pendingBill;
    // Fill [临时结账单] for the receipt with the booking.
    bool fillReceipt = false;

    // The amount to collect: the receivable less the signed-bill discount.
    double amountDue() const;
};

// The member's row as the booking reads it; defaults when there is none.
struct BillMember {
    bool exists = false;
    double balance = 0;        // [卡内余额]
    double consumed = 0;       // [已消费金额]
    int points = 0;            // [积分]
    QString birthday = QStringLiteral("00-00");
    double carry = 0;          // [余额累计]
    QString passwordHash;      // [会员密码]
    QString phone;             // [联系电话]
};
BillMember ReadBillMember(const QString& card);

// What the booking can be refused with before anything is written.
inline const QString kEmptyBillText = QStringLiteral("没有消费项目，不能结账！");
inline const QString kShortOfStoredValueText = QStringLiteral("储值卡余额不足，请及时充值或选择其它付款方式！");
inline const QString kWalkInStoredValueText = QStringLiteral("散客不能使用储值卡付款！");
inline const QString kPasswordNeededText = QStringLiteral("储值卡付款须先输入正确的卡密码！");
inline const QString kPaymentMismatchText = QStringLiteral("付款金额与实收金额不符，请重新结账！");
inline const QString kSignedOverBillText = QStringLiteral("签单金额不能超过消费金额，请重新输入！");
inline const QString kSignedNegativeText = QStringLiteral("签单金额不能小于零，请重新输入！");
inline const QString kNotPendingText = QStringLiteral("该挂单已结账或已删除！");
inline const QString kNegativeCountText = QStringLiteral("消费数量不能小于零！");
inline const QString kLinesMismatchText = QStringLiteral("消费合计与消费明细不符，请重新添加消费！");
QString SignedOverLimitText(double limit);     // "签单金额不能超过<limit>，请重新输入！"
QString ShortOfStockText(const QString& name); // "产品“<name>”库存不足！"
QString ShortOfSessionsText(const QString& name);

// The operator's 签单额度 (0 without a row).
double SignedLimit(const QString& operatorName);
// Whether the number is a pending bill ([挂单] set), read from the database.
bool IsPendingBill(const QString& billNumber);

// Everything the records must allow before the payment is asked for: a bill
// that is not empty, a signed-bill discount from zero to the receivable and
// within the operator's limit, stock and package sessions for the whole bill,
// a resumed bill that is still pending. Empty when the bill may be settled.
QString CheckBill(const BillInput& in, const CheckoutLines& lines);
// And the payment: every part at least zero, the parts and the debt adding up
// to the amount to collect, debt only by the debt way, stored value only for
// a member, within his stored value and after his card password.
QString CheckPayment(const BillInput& in, const BillMember& member);

struct BookingResult {
    QString refusal;           // why nothing was booked; empty when booked
    QString billNumber;
    BillMember before;         // the member's row before the booking
    int points = 0;            // the bill's points T
    bool doubled = false;
    bool booked() const { return refusal.isEmpty(); }
};
// Checks (CheckBill, CheckPayment) and books in one transaction: the bill
// number (a resumed bill keeps its own and loses its pending rows), the lines,
// their staff commissions, follow-up and care rows, stock, package sessions
// with their journal, the header, points, stored value with its journal and
// the member row; with fillReceipt the receipt's lines.
BookingResult BookConsumption(const BillInput& in);

// --- pending bills -------------------------------------------------------------------

inline const QString kSuspendRemarkText = QStringLiteral("挂单请填写备注信息！");

struct SuspendResult {
    QString refusal;           // empty when suspended
    QString billNumber;        // empty with an empty bill (nothing happens)
    BillMember member;         // the member's row (for the receipt)
    bool suspended() const { return refusal.isEmpty() && !billNumber.isEmpty(); }
};
// Stores the lines and a header with nothing paid under a new number, marked
// pending; nothing else of a booking happens. With fillReceipt the receipt's
// lines are written too.
SuspendResult SuspendBill(const BillInput& in);

// Deletes a pending bill's lines and header; refused (kNotPendingText) when
// it is no longer pending. The staff rows stay in [临时员工提成2].
QString DeletePendingBill(const QString& billNumber);

// --- the receipt's lines ------------------------------------------------------------

// [临时结账单] from the checkout's lines: services, products, then the
// package lines that draw sessions (with the sessions left after them).
void WriteReceiptLines(const CheckoutLines& lines);

} // namespace checkout
