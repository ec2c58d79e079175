#pragma once
#include <QDate>
#include <QString>

// --- promotion rules ([促销设置]) -----------------------------------------------
// One row per (kind, item code, card type). A row in force on a day lets the
// members of its card type pay less for the item: a fraction of the price
// ("按折扣优惠") or the price less a fixed amount ("按固定金额优惠"). The
// scheme dialogs keep the key by deleting an item's rows and writing one row
// per card type at every save.

namespace promotion {
// The kinds of item ([类别]) that can have rows; the checkout applies the
// rows of service items and products only.
inline const QString KindService = QStringLiteral("服务项目");
inline const QString KindProduct = QStringLiteral("产品");
inline const QString KindPackage = QStringLiteral("套餐");
// The modes ([优惠方式]).
inline const QString ModeNone = QStringLiteral("无优惠");
inline const QString ModeDiscount = QStringLiteral("按折扣优惠");
inline const QString ModeFixed = QStringLiteral("按固定金额优惠");
// [促销形式]: one setting for every card type, or one per card type.
inline constexpr int FormAllMembers = 1;
inline constexpr int FormPerType = 2;
} // namespace promotion

// The three stored values of a row: [优惠折扣] (always the fraction of the
// price paid), [优惠金额] (the amount off) and [最终售价] (the member's price).
struct PromotionAmounts {
    double factor = 1;
    double amountOff = 0;
    double finalPrice = 0;
};

// The values of a row in the given mode on the price p from the entered value
// v (a factor for "按折扣优惠", an amount for "按固定金额优惠"):
//   按折扣优惠      v,                            Round(100·p·(1−v))/100, Round(100·p·v)/100
//   按固定金额优惠  Round((p−v)·100/p)/100,       v,                       p − v (not rounded)
//   any other mode  1,                            0,                       p
// Round is to the nearest integer, ties to even, on the product formed in
// extended precision (as RoundMoney). No promotion prices below zero: a
// factor is taken within 0..1 and an amount within 0..p (the dialogs refuse
// such values before they get here); on a price of 0 nothing is taken off.
PromotionAmounts PromotionValues(const QString& mode, double price, double value);

// Why an entered value cannot be saved for an item priced p, or "" when it
// can: a factor outside 0..1, an amount above the price. itemName, when
// given, names the item in the message (saves over a whole kind).
QString PromotionValueProblem(const QString& mode, double price, double value, const QString& itemName = QString());

// What the value beside the mode is in that mode: "优惠折扣", "优惠金额", or
// "优惠值" when the mode takes none (the value field's name).
QString PromotionValueCaption(const QString& mode);

// [促销方案] of a save: with one setting for every card type the mode and
// the value as typed ("所有会员享有优惠  优惠方式：按折扣优惠；优惠折扣：0.85"),
// with a setting per card type "指定会员享有优惠".
QString PromotionSchemeText(int form, const QString& mode, const QString& valueText);

// [促销时间]: "first 至 last".
QString PromotionPeriodText(const QString& firstDay, const QString& lastDay);

// --- what a row means for a sale ------------------------------------------------

// A row is in force on a day when it is switched on and the day lies within
// its period, both ends included. The days are 'yyyy-MM-dd' texts; a period
// that does not read as two dates is never in force.
bool PromotionInForce(bool enabled, const QString& firstDay, const QString& lastDay, const QDate& day);

// The line factor and unit price of a row in force on the item's price of the
// day. "按固定金额优惠" takes the stored amount off the price and gives the
// fraction paid as Round(100·V/P)/100 (the stored factor when P is 0); any
// other mode applies the stored factor: Round(100·P·N)/100. The unit price is
// never below zero (an amount above today's price makes the line free).
struct PromotedPrice {
    double factor = 1;
    double unitPrice = 0;
};
PromotedPrice PromotedLinePrice(const QString& mode, double storedFactor, double storedAmount, double price);
