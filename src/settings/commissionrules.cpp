/*
 * Works out commissions from the stored rules. The arithmetic stands in functions without database
 * access, which convert between percentage and amount; the query functions fetch a rule or scheme
 * and pass its numbers to them. Saving and paying use the same two conversions, so a rule shows
 * the same figures in both places when price and base are equal. Where nothing applies, the result
 * is a default-constructed struct with zeros.
 */
#include "settings/commissionrules.h"

#include <cmath>

#include "shared/coderules.h"

#include "platform/db/dataset.h"

namespace {

struct PairColumns {
    const char16_t* percentage;
    const char16_t* amount;
};

PairColumns pairColumns(CommissionPair pair) {
    switch (pair) {
    case CommissionPair::Turn: return {u"轮单提成比例(%)", u"轮单提成金额"};
    case CommissionPair::Requested: return {u"点单提成比例(%)", u"点单提成金额"};
    case CommissionPair::Other: return {u"其它提成比例(%)", u"其它提成金额"};
    }
    // Reached only by a value outside the enumerators; both column names are then null.
    return {};
}

} // namespace

CommissionPair CommissionPairFromText(const QString& text) {
    if (text == QStringLiteral("轮单"))
        return CommissionPair::Turn;
    if (text == QStringLiteral("点单"))
        return CommissionPair::Requested;
    return CommissionPair::Other;
}

QString CommissionPairText(CommissionPair pair) {
    switch (pair) {
    case CommissionPair::Turn: return QStringLiteral("轮单");
    case CommissionPair::Requested: return QStringLiteral("点单");
    case CommissionPair::Other: return QStringLiteral("其它");
    }
    return {};
}

// A base in yuan times a percentage is already the amount in fen, so rounding falls on whole fen:
// 200 at 10 % gives 2000 fen, returned as 20.00.
double CommissionAmountOf(double base, double percentage) {
    return RoundHundredths((long double)base * (long double)percentage);
}

// The reverse of CommissionAmountOf: 20 on a base of 200 gives 20 × 10000 / 200 = 1000, returned
// as 10.00 percent. The test for 0 keeps the division defined.
double CommissionPercentageOf(double amount, double base) {
    if (base == 0)
        return 0;
    return RoundHundredths((long double)amount * 10000.0L / (long double)base);
}

// Pair k fills out[2k] with the percentage and out[2k + 1] with the amount. By percentage, 10, 5,
// 0 on a price of 200 gives 10, 20, 5, 10, 0, 0.
std::array<double, 6> DerivePairValues(const QString& method, const std::array<double, 3>& given, double price) {
    std::array<double, 6> out{};
    if (method == commission::MethodNone)
        return out;
    for (size_t k = 0; k < 3; ++k) {
        if (method == commission::MethodPercent) {
            out[2 * k] = given[k];
            out[2 * k + 1] = CommissionAmountOf(price, given[k]);
        } else {
            out[2 * k] = CommissionPercentageOf(given[k], price);
            out[2 * k + 1] = given[k];
        }
    }
    return out;
}

// Only the half that the method names is trusted from storage, and the other is computed on this
// base. A 10 % rule stored with the amount 20 from a price of 200 pays 15 on a base of 150.
Commission CommissionFromRule(const QString& method, double storedPercentage, double storedAmount, double base) {
    Commission c;
    c.method = method;
    if (method == commission::MethodPercent) {
        c.percentage = storedPercentage;
        c.amount = CommissionAmountOf(base, storedPercentage);
    } else if (method == commission::MethodFixed) {
        c.amount = storedAmount;
        c.percentage = CommissionPercentageOf(storedAmount, base);
    } else {
        c.percentage = storedPercentage;
        c.amount = storedAmount;
    }
    return c;
}

Commission CommissionAmount(db::Connection& conn, const QString& kind, const QString& code,
                            const QString& employeeType, double base, CommissionPair pair) {
    // Without a type no rule can be meant, so the query is spared.
    if (employeeType.isEmpty())
        return {};
    db::DataSet rule(&conn, QStringLiteral("ADOQ_xstcsz"),
                     QStringLiteral("select * from [销售提成设置] where [类别]=:lb and [编号]=:bh and [员工类型]=:yglx"));
    rule.setParam(QStringLiteral("lb"), kind);
    rule.setParam(QStringLiteral("bh"), code);
    rule.setParam(QStringLiteral("yglx"), employeeType);
    rule.open();
    if (rule.isEmpty())
        return {};
    // The pair decides only which two columns are read; the method is common to the whole row.
    const PairColumns cols = pairColumns(pair);
    return CommissionFromRule(rule.asString(QStringLiteral("提成方式")),
                              rule.asDouble(QString::fromUtf16(cols.percentage)),
                              rule.asDouble(QString::fromUtf16(cols.amount)), base);
}

// The condition looks at amounts alone, so a percentage rule counts through the amount derived
// when it was saved. count(*) returns a row even when nothing matches, so column 0 can be read
// without an emptiness test.
bool HasCommissionStrategy(db::Connection& conn, const QString& kind, const QString& code) {
    db::DataSet rules(&conn, QStringLiteral("ADOQ_change"),
                      QStringLiteral("select count(*) from [销售提成设置] where [类别]=:lb and [编号]=:bh"
                                     " and ([轮单提成金额]<>0 or [点单提成金额]<>0 or [其它提成金额]<>0)"));
    rules.setParam(QStringLiteral("lb"), kind);
    rules.setParam(QStringLiteral("bh"), code);
    rules.open();
    return rules.asInt(0) > 0;
}

// The scheme row picks the calculation: ranges for 1, a flat percentage for 2. An empty scheme
// table pays nothing.
RechargeCommission ComputeRechargeCommission(db::Connection& conn, double amount, RechargeKind kind) {
    db::DataSet scheme(&conn, QStringLiteral("ADODS_cztcsz"), QStringLiteral("select * from [充值提成设置]"));
    scheme.open();
    if (scheme.isEmpty())
        return {};
    const qint64 plan = scheme.asInt(QStringLiteral("充值方案"));
    RechargeCommission rc;
    if (plan == 1) {
        const bool recharge = kind == RechargeKind::Recharge;
        db::DataSet ranges(&conn, recharge ? QStringLiteral("ADODS_czkcztcsz") : QStringLiteral("ADODS_tcxftcsz"),
                           recharge ? QStringLiteral("select * from [储值卡充值提成设置]")
                                    : QStringLiteral("select * from [套餐续费提成设置]"));
        ranges.open();
        for (ranges.first(); !ranges.eof(); ranges.next()) {
            // Both bounds are inclusive. With rows 0 to 1000 and 1000 to 5000, an amount of 1000
            // takes whichever comes first, as the loop stops at the first match.
            if (ranges.asDouble(QStringLiteral("起始金额")) <= amount && amount <= ranges.asDouble(QStringLiteral("结束金额"))) {
                // The rate is a fraction here, unlike the percentages elsewhere: 0.05 on 1000
                // shows 5 percent and pays 1000 × 100 × 0.05 = 5000 fen, that is 50.00.
                const long double rate = ranges.asDouble(QStringLiteral("提成比率"));
                rc.percentage = double(rate * 100.0L);
                rc.amount = RoundHundredths((long double)amount * 100.0L * rate);
                break;
            }
        }
    } else if (plan == 2) {
        // This column already holds a percentage, so 5 on 1000 also pays 50.00.
        rc.percentage = scheme.asDouble(kind == RechargeKind::Recharge ? QStringLiteral("充值提成") : QStringLiteral("套餐提成"));
        rc.amount = CommissionAmountOf(amount, rc.percentage);
    }
    return rc;
}
