#pragma once
#include <QString>

#include "shared/periodquery.h"

// The computing rules of the statistics windows, apart from their controls.

// The open debt and the discounts of all a member's payments, whatever the
// period (0 when there is none).
struct MemberDebt {
    double debt = 0;
    double discount = 0;
};
MemberDebt MemberDebtOf(const QString& card);

// Empties [会员最近消费] and fills it, in one statement, with the active
// members (any type) whose last consumption lies `days` or more calendar days
// before today, or who never consumed, narrowed to names containing `name`
// (blank: all; '*' and '%' in it match any run, as in the lists' filters), in
// card-number order; then opens ADODS_hyzjxf on its first row. A failure
// leaves the old rows.
void RebuildDormantList(int days, const QString& name);

// The money taken in over a period by way of payment: payments p (现金,
// 信用卡, 代金券, 支付宝, 微信) and bills c (现金, 储值卡, 信用卡, 代金券,
// 支付宝, 微信), summed on the stored values; an empty operator means all.
struct TakingsTotals {
    double p[5] = {};
    double c[6] = {};
    double paymentTotal() const { return p[0] + p[1] + p[2] + p[3] + p[4]; }
    double billTotal() const { return c[0] + c[1] + c[2] + c[3] + c[4] + c[5]; }
};
TakingsTotals ComputeTakings(const periodquery::Period& period, const QString& operatorName);
// Both sums in one statement of one row (p then c, each summed to the cent),
// with :czy when oneOperator; and the figures of its open row. A window
// reads it in steps (the sums wait for every row of the period).
QString TakingsStatement(bool oneOperator);
TakingsTotals TakingsOf(const db::DataSet& row);
