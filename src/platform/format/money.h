#pragma once
#include <QString>

// The one unit of money: how an amount is rounded and how it is written.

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
// Stock cost prices, to thousandths.
double RoundCost(double x);
// The moving average cost value / quantity to thousandths, formed the same way.
double RoundCostRatio(double value, double quantity);

// --- texts -----------------------------------------------------------------------
// The digit pattern of money, zero money, and the unit.
inline const QString kMoneyPattern = QStringLiteral("0.00");
inline const QString kZeroMoney = QStringLiteral("0.00");
inline const QString kYuan = QStringLiteral("元");

// Money with two decimals: the amount rounded by RoundMoney, then written by
// the pattern "0.00": 12.3 -> "12.30", 2.675 -> "2.67" (the double lies below
// the half). A value that shows as zero is "0.00", never "-0.00".
QString formatMoney(double x);
// "12.30元"
QString moneyYuan(double x);
