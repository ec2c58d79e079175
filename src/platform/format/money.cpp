/*
 * Rounds amounts to hundredths and costs to thousandths by scaling in extended precision, rounding
 * to a whole number and dividing back, so a double is formed only at the end.
 */
#include "platform/format/money.h"

#include <cfloat>
#include <cmath>

static_assert(LDBL_MANT_DIG >= 64, "money rounding needs the 80-bit extended type");

namespace {

constexpr long double kHundred = 100.0L;
constexpr long double kThousand = 1000.0L;

// rintl follows the current rounding mode, which is round-to-nearest-even.
double roundScaled(long double scaled, long double scale) { return double(std::rintl(scaled) / scale); }

} // namespace

double RoundHundredths(long double scaled) { return roundScaled(scaled, kHundred); }

double RoundMoney(double x) { return RoundHundredths((long double)x * kHundred); }

// The product is again a double and can miss the whole number: 0.29 * 100.0 gives
// 28.999999999999996, which llround turns into 29.
qint64 MoneyCents(double x) { return std::llround(RoundMoney(x) * 100.0); }

double RoundMoney(double a, double b) { return RoundHundredths((long double)a * (long double)b * kHundred); }

double RoundCost(double x) { return roundScaled((long double)x * kThousand, kThousand); }

double RoundCostRatio(double value, double quantity) {
    return roundScaled(kThousand * (long double)value / (long double)quantity, kThousand);
}
