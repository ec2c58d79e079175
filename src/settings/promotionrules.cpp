/*
 * Works out what a promotion stores and what it makes a sale line cost, using nothing but its
 * arguments. When a scheme is saved, PromotionValueProblem() refuses a bad entry and
 * PromotionValues() turns an accepted one into the three stored values. When an item is sold,
 * PromotionInForce() decides whether a row counts on the day and PromotedLinePrice() applies it to
 * the price of that day. The other functions build captions and stored texts.
 */
#include "settings/promotionrules.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "shared/coderules.h"

#include "platform/format/numbers.h"

static_assert(LDBL_MANT_DIG >= 64, "promotion rounding needs the 80-bit extended type");

PromotionAmounts PromotionValues(const QString& mode, double price, double value) {
    const long double p = price;
    if (mode == promotion::ModeDiscount) {
        const long double v = std::clamp(value, 0.0, 1.0);
        return {double(v), RoundHundredths(100.0L * p * (1.0L - v)), RoundHundredths(100.0L * p * v)};
    }
    if (mode == promotion::ModeFixed) {
        // Leaves before the division by p, and before a clamp whose upper bound would lie under
        // its lower bound of 0.
        if (price <= 0)
            return {1, 0, price};
        const double v = std::clamp(value, 0.0, price);
        // An amount of 20 on a price of 80 gives 60 · 100 / 80 = 75, so a factor of 0.75 and a
        // final price of 60.
        return {RoundHundredths((p - v) * 100.0L / p), v, price - v};
    }
    return {1, 0, price};
}

QString PromotionValueProblem(const QString& mode, double price, double value, const QString& itemName) {
    if (mode == promotion::ModeDiscount && (value < 0 || value > 1))
        return QStringLiteral("优惠折扣必须在0到1之间！");
    if (mode == promotion::ModeFixed && value < 0)
        return QStringLiteral("优惠金额不能小于零！");
    if (mode == promotion::ModeFixed && value > price) {
        if (itemName.isEmpty())
            return QStringLiteral("优惠金额不能大于单价！");
        return QStringLiteral("优惠金额%1元大于“%2”的单价%3元，不能设置此方案！")
            .arg(formatNumber(value), itemName, formatNumber(price));
    }
    return {};
}

QString PromotionValueCaption(const QString& mode) {
    if (mode == promotion::ModeDiscount)
        return QStringLiteral("优惠折扣");
    if (mode == promotion::ModeFixed)
        return QStringLiteral("优惠金额");
    return QStringLiteral("优惠值");
}

QString PromotionSchemeText(int form, const QString& mode, const QString& valueText) {
    if (form != promotion::FormAllMembers)
        return QStringLiteral("指定会员享有优惠");
    const QString what = mode == promotion::ModeFixed ? QStringLiteral("优惠金额：") : QStringLiteral("优惠折扣：");
    return QStringLiteral("所有会员享有优惠  优惠方式：") + mode + QStringLiteral("；") + what + valueText;
}

QString PromotionPeriodText(const QString& firstDay, const QString& lastDay) {
    return firstDay + QStringLiteral(" 至 ") + lastDay;
}

bool PromotionInForce(bool enabled, const QString& firstDay, const QString& lastDay, const QDate& day) {
    if (!enabled)
        return false;
    const QDate first = QDate::fromString(firstDay.trimmed(), QStringLiteral("yyyy-MM-dd"));
    const QDate last = QDate::fromString(lastDay.trimmed(), QStringLiteral("yyyy-MM-dd"));
    // Validity is tested first because Qt orders a null date before real ones: an unreadable first
    // day would pass the comparison with the day.
    return first.isValid() && last.isValid() && first <= day && day <= last;
}

PromotedPrice PromotedLinePrice(const QString& mode, double storedFactor, double storedAmount, double price) {
    if (mode == promotion::ModeFixed) {
        // The stored amount meets today's price, not the price at the save: 20 off 50 gives 30 and
        // a factor of 0.6, 60 off 50 gives 0 for both.
        const double v = std::max(0.0, price - storedAmount);
        if (price == 0)
            return {storedFactor, v};
        return {RoundHundredths(100.0L * (long double)v / (long double)price), v};
    }
    const double n = std::max(0.0, storedFactor);
    return {n, std::max(0.0, RoundHundredths(100.0L * (long double)price * (long double)n))};
}
