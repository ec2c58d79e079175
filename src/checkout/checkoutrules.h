#pragma once
#include <QDate>
#include <QString>
#include <QVariantMap>
#include <array>
#include <optional>

#include "members/memberrules.h"
#include "settings/commissionrules.h"

namespace db {
class DataSet;
}

// The rules of a checkout: how a line is priced, what the customer owes, the
// points a line brings and what a staff member earns on it. The windows of
// the checkout only call these.

namespace checkout {
// The kind words of the lines; with the line key they name a line's staff
// rows in [临时员工提成2].
inline const QString KindService = QStringLiteral("服务项目");
inline const QString KindProduct = QStringLiteral("产品");
inline const QString KindPackage = QStringLiteral("套餐");
inline const QString NoPromotion = QStringLiteral("无");
// The largest amount a money field holds.
inline constexpr double MaxMoney = 999999999.99;

// One of the data module's look-ups, opened afresh with its parameters.
db::DataSet& lookUp(db::DataSet* ds, const QVariantMap& params);
} // namespace checkout

// --- line pricing ------------------------------------------------------------------

// What a line is sold at: the fraction of the list price paid (折扣), the unit
// price after discount (优惠价) and the promotion text (促销方案).
struct LinePricing {
    double factor = 1;
    double unitPrice = 0;
    QString promotionText = checkout::NoPromotion;
};

// A [促销设置] row as the look-up finds it.
struct PromotionRow {
    bool enabled = false;
    QString firstDay; // [促销日期起], 'yyyy-MM-dd'
    QString lastDay;  // [促销日期止]
    QString mode;     // [优惠方式]
    double factor = 1;
    double amountOff = 0;
};

// The card type's factor N gives Round(100·P·N)/100 and the text "无". A row
// in force today (both ends of its period included) replaces both: the text
// names the card type, the mode and the stored values; "按固定金额优惠" takes
// the amount off the price and gives the fraction paid, any other mode
// ("按折扣优惠", and "无优惠" with its stored factor 1) applies the stored
// factor. No line is priced below zero.
LinePricing PriceLine(double price, double cardFactor, const QString& memberType,
                      const std::optional<PromotionRow>& row, const QDate& today);

// The same with the look-ups: the card type's [服务折扣] (kind "服务项目") or
// [产品折扣] (kind "产品") through ADOQ_hykmcxx, 1 for no type, "无" or an
// unknown type; the promotion through ADOQ_cxsz for (kind, code, type), with
// NoMatchKey for an empty type.
LinePricing ApplyPromotion(const QString& kind, const QString& code, double price, const QString& memberType,
                           const QDate& today = QDate::currentDate());

// --- line editing ------------------------------------------------------------------

// 优惠价 from a typed factor: the factor of the list price, to the cent.
double PriceOfFactor(double factor, double listPrice);
// 折扣 from a price: Round(优惠价 × 100 / 原价) / 100; on a list price of 0 the
// factor stays as it is.
double FactorOfPrice(double unitPrice, double listPrice, double currentFactor);
// count × unit price, to the cent.
double LineTotal(qint64 count, double unitPrice);
// A price equal to the floor passes; one cent below does not.
bool BelowFloorPrice(double unitPrice, double floorPrice);
// "本品底价为80.5元，不能低于底价销售！"
QString FloorPriceMessage(double floorPrice);

// --- receivable ---------------------------------------------------------------------

// The receivable of a total: truncated to whole yuan when 应收取整 is on (also
// with both switches on), else rounded to whole yuan (half up) when
// 应收四舍五入 is on, else the total. The total is taken to the cent first, so
// that a running sum such as 99.99999999999999 truncates as 100.00.
double RoundReceivable(double total, bool truncate, bool roundHalfUp);
// What is left to collect after the signed-bill discount, to the cent.
double AmountToCollect(double receivable, double signedDiscount);
// Why a checkout cannot be settled with these amounts, or "".
QString ReceivableProblem(double receivable, double toCollect);

// --- points -----------------------------------------------------------------------------

// Points of a line: quantity × the item's points of one unit, for an item
// whose [启用积分] is on; 0 otherwise (such a line earns by its amount).
// nullopt when the product does not fit the points column.
std::optional<int> LinePoints(bool itemPointsOn, int unitPoints, qint64 count);

// What the checkout's service and product lines bring to a bill's points:
// the sum of their [积分], and the amounts of the lines without points of
// their own.
BillPointsInput CheckoutPointsInput();

// --- staff commissions ------------------------------------------------------------

// A rule's six values for one employee type: 轮单, 点单, 其它, each percentage then amount.
using RuleValues = std::array<double, 6>;

// The commission one way of a rule gives on the base: a percentage rule the
// way's rate and Round(base × rate) / 100; a fixed rule the way's amount and
// the rate it makes of the base (0 on a base of 0); any other method 0 and 0.
Commission StaffCommission(const QString& method, const RuleValues& values, CommissionPair pair, double base);

// The commission of a booked line for one staff row: count × the amount of one unit.
double LineCommission(qint64 count, double unitAmount);

// --- bookable lines -----------------------------------------------------------------

// Why a line cannot be settled any more: its service item or product was
// deleted, or disabled since it was added (a product sold by its barcode while
// already disabled passes with disabledAllowed). The kind "套餐" looks up
// the package line's service item. "" when it can.
QString LineItemProblem(const QString& kind, const QString& code, const QString& name, bool disabledAllowed);
