/*
 * Computes the amounts of a checkout and words the reasons why it cannot be settled. PriceLine and
 * the money and commission functions work on their arguments, while ApplyPromotion,
 * CheckoutPointsInput and LineItemProblem read through the shared data module. ApplyPromotion only
 * gathers the card factor and the promotion row and leaves the pricing to PriceLine. The data sets
 * it shares with other code are closed before their parameters change, and their values are copied
 * out before they are closed again.
 */
#include "checkout/checkoutrules.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/db/dataset.h"
#include "platform/format/numbers.h"
#include "settings/promotionrules.h"
#include "shared/coderules.h"
#include "shared/qmsvkrDM.h"
#include "shared/session.h"

// The returned reference is ds itself, left open on the new result. It stays valid only until the
// next look-up through the same data set, and ds must not be null.
db::DataSet& checkout::lookUp(db::DataSet* ds, const QVariantMap& params) {
    ds->close();
    for (auto it = params.begin(); it != params.end(); ++it)
        ds->setParam(it.key(), it.value());
    ds->open();
    return *ds;
}

// --- line pricing ------------------------------------------------------------------

LinePricing PriceLine(double price, double cardFactor, const QString& memberType,
                      const std::optional<PromotionRow>& row, const QDate& today) {
    LinePricing out;
    out.factor = cardFactor;
    // The price is scaled to hundredths before rounding: 80 at a factor of 0.85 gives 6800, which
    // is 68.00. The lower bound turns a negative result into 0.
    out.unitPrice = std::max(0.0, RoundHundredths(100.0L * (long double)price * (long double)cardFactor));
    if (!row || !PromotionInForce(row->enabled, row->firstDay, row->lastDay, today))
        return out;
    out.promotionText = memberType + row->mode + QStringLiteral("  折扣：") + formatNumber(row->factor) +
                        QStringLiteral("折  优惠金额：") + formatNumber(row->amountOff) + QStringLiteral("元");
    // The promotion starts from the list price, not from the unit price worked out above, so card
    // discount and promotion do not add up.
    const PromotedPrice p = PromotedLinePrice(row->mode, row->factor, row->amountOff, price);
    out.factor = p.factor;
    out.unitPrice = p.unitPrice;
    return out;
}

LinePricing ApplyPromotion(const QString& kind, const QString& code, double price, const QString& memberType,
                           const QDate& today) {
    double cardFactor = 1;
    if (!memberType.isEmpty() && memberType != checkout::NoPromotion) {
        db::DataSet& card = *qmsvkrDMForm->ADOQ_hykmcxx;
        card.close();
        card.setParam(QStringLiteral("hykmc"), memberType);
        card.open();
        // A type without a row leaves cardFactor at 1, which means the full list price.
        if (!card.isEmpty())
            cardFactor = card.asDouble(kind == checkout::KindProduct ? QStringLiteral("产品折扣")
                                                                       : QStringLiteral("服务折扣"));
        card.close();
    }
    db::DataSet& rows = *qmsvkrDMForm->ADOQ_cxsz;
    rows.close();
    rows.setParam(QStringLiteral("lb"), kind);
    rows.setParam(QStringLiteral("bh"), code);
    rows.setParam(QStringLiteral("hylx"), memberType.isEmpty() ? NoMatchKey : memberType);
    rows.open();
    // The row is copied into a value of its own so that the data set can be closed before pricing.
    // When nothing was found it stays empty, and PriceLine keeps the card price.
    std::optional<PromotionRow> row;
    if (!rows.isEmpty())
        row = PromotionRow{rows.asBool(QStringLiteral("启用促销")), rows.asString(QStringLiteral("促销日期起")),
                           rows.asString(QStringLiteral("促销日期止")), rows.asString(QStringLiteral("优惠方式")),
                           rows.asDouble(QStringLiteral("优惠折扣")), rows.asDouble(QStringLiteral("优惠金额"))};
    rows.close();
    return PriceLine(price, cardFactor, memberType, row, today);
}

// --- line editing ------------------------------------------------------------------

double PriceOfFactor(double factor, double listPrice) { return RoundMoney(factor, listPrice); }

// The inverse of PriceOfFactor: 68 on a list price of 80 gives 6800 / 80 = 85, a factor of 0.85.
// The test for 0 comes first because it guards the division.
double FactorOfPrice(double unitPrice, double listPrice, double currentFactor) {
    if (listPrice == 0)
        return currentFactor;
    return RoundHundredths((long double)unitPrice * 100.0L / (long double)listPrice);
}

double LineTotal(qint64 count, double unitPrice) { return RoundMoney(double(count), unitPrice); }

// Comparing whole cents keeps binary noise in the doubles from deciding whether a price is under
// the floor.
bool BelowFloorPrice(double unitPrice, double floorPrice) { return MoneyCents(unitPrice) < MoneyCents(floorPrice); }

QString FloorPriceMessage(double floorPrice) {
    return QStringLiteral("本品底价为") + formatNumber(floorPrice) + QStringLiteral("元，不能低于底价销售！");
}

// --- receivable ---------------------------------------------------------------------

double RoundReceivable(double total, bool truncate, bool roundHalfUp) {
    const double t = RoundMoney(total);
    if (truncate)
        return std::trunc(t);
    // Adding a half and cutting off rounds half up for totals of zero or more: 99.50 becomes 100
    // and 99.49 becomes 99.
    if (roundHalfUp)
        return std::trunc(t + 0.5);
    return t;
}

double AmountToCollect(double receivable, double signedDiscount) { return RoundMoney(receivable - signedDiscount); }

// The receivable is tested first, so its message wins when both amounts are negative. Amounts of
// exactly 0 pass.
QString ReceivableProblem(double receivable, double toCollect) {
    if (MoneyCents(receivable) < 0)
        return QStringLiteral("应收金额不能小于零，请检查消费项目！");
    if (MoneyCents(toCollect) < 0)
        return QStringLiteral("签单优惠金额大于应收金额，请重新设置签单优惠！");
    return {};
}

// --- points -----------------------------------------------------------------------------

std::optional<int> LinePoints(bool itemPointsOn, int unitPoints, qint64 count) {
    if (!itemPointsOn)
        return 0;
    // The product is formed in long double and tested before the cast, since converting a value
    // outside int's range is undefined. For example, 100 points × 30000000 is 3000000000, above
    // 2147483647, and gives nullopt.
    const long double p = (long double)unitPoints * (long double)count;
    if (p > std::numeric_limits<int>::max() || p < std::numeric_limits<int>::min())
        return std::nullopt;
    return int(p);
}

BillPointsInput CheckoutPointsInput() {
    BillPointsInput in;
    in.linePoints = int(qmsvkrDMForm->changeAggregate(QStringLiteral("select sum([积分]) from [临时消费服务]")) +
                        qmsvkrDMForm->changeAggregate(QStringLiteral("select sum([积分]) from [临时消费产品]")));
    // Both amount sums take only lines whose [启用积分] is 0, the lines to which LinePoints gives no
    // points, so a line does not earn both ways.
    in.serviceAmount = RoundMoney(
        qmsvkrDMForm->changeAggregate(QStringLiteral("select sum([合计]) from [临时消费服务] where [启用积分]=0")));
    in.productAmount = RoundMoney(
        qmsvkrDMForm->changeAggregate(QStringLiteral("select sum([合计]) from [临时消费产品] where [启用积分]=0")));
    return in;
}

// --- staff commissions ------------------------------------------------------------

Commission StaffCommission(const QString& method, const RuleValues& values, CommissionPair pair, double base) {
    if (method != commission::MethodPercent && method != commission::MethodFixed)
        return Commission{method, 0, 0};
    // k is the position of the way's percentage in values, with its amount right behind it:
    // Requested reads values[2] and values[3]. Any way other than Turn and Requested takes the
    // last pair.
    const size_t k = pair == CommissionPair::Turn ? 0 : pair == CommissionPair::Requested ? 2 : 4;
    return CommissionFromRule(method, values[k], values[k + 1], base);
}

double LineCommission(qint64 count, double unitAmount) { return RoundMoney(double(count), unitAmount); }

// --- bookable lines -----------------------------------------------------------------

QString LineItemProblem(const QString& kind, const QString& code, const QString& name, bool disabledAllowed) {
    const bool product = kind == checkout::KindProduct;
    db::DataSet& item = product ? *qmsvkrDMForm->ADOQ_cpbhxx : *qmsvkrDMForm->ADOQ_xmbhxx;
    item.close();
    item.setParam(product ? QStringLiteral("cpbh") : QStringLiteral("xmbh"), code);
    item.open();
    // Both states are read while the data set is open. A missing item is never reported as
    // disabled, and disabledAllowed does not excuse it.
    const bool missing = item.isEmpty();
    const bool disabled = !missing && item.asBool(QStringLiteral("禁用"));
    item.close();
    const QString what = (product ? QStringLiteral("产品“") : QStringLiteral("服务项目“")) + name + QStringLiteral("”");
    // A package line cannot be deleted, only set to draw nothing.
    if (missing && kind == checkout::KindPackage)
        return what + QStringLiteral("已被删除，请将本次消费次数改为0后再收费！");
    if (missing)
        return what + QStringLiteral("已被删除，请删除该消费后再收费！");
    if (disabled && !disabledAllowed)
        return what + QStringLiteral("已被禁用，请删除该消费后再收费！");
    return {};
}
