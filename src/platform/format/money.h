#pragma once
#include <QString>
#include <QtGlobal>

// The one rounding of money (its texts: platform/format/numbers.h).

// --- rounding ------------------------------------------------------------------
// Every derived amount of money is rounded to whole fen by this rule before it
// is shown or stored. The product x*100 is formed in 80-bit extended precision
// and rounded to the nearest integer, ties to even; so 0.005 -> 0.01 and
// 0.015 -> 0.01 although a double product would give 0.00 and 0.02.
double RoundMoney(double x);
// The same for an amount that is itself a product (price * discount,
// quantity * unit price): the factors and the 100 meet in extended precision,
// with no rounding to a double in between.
double RoundMoney(double a, double b);
// The hundredths rounding under every money rule: an amount already scaled
// by 100 in extended precision, rounded to the nearest integer (ties to
// even), divided by 100. Rules that form their own scaled product (a
// percentage of a base, a promotion's discount) round it here.
double RoundHundredths(long double scaled);
// An amount as whole fen, rounded by the rule above: for comparing sums exactly.
qint64 MoneyCents(double x);
// Stock cost prices, to thousandths.
double RoundCost(double x);
// The moving average cost value / quantity to thousandths, formed the same way.
double RoundCostRatio(double value, double quantity);
