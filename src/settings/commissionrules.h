#pragma once
#include <QString>
#include <array>

namespace db {
class Connection;
}

// --- sale commission rules ([销售提成设置]) -------------------------------------
// One rule row per (kind, code, employee type). A rule pays a percentage of a
// base or a fixed amount; each of its three pairs (轮单, 点单, 其它) is chosen by
// the way the employee came to the line.

namespace commission {
// The kinds of item ([类别]).
inline const QString KindService = QStringLiteral("服务项目");
inline const QString KindProduct = QStringLiteral("产品");
inline const QString KindCard = QStringLiteral("会员卡");
inline const QString KindPackage = QStringLiteral("套餐");
// The methods ([提成方式]), in the order of the method lists of the dialogs.
inline const QString MethodNone = QStringLiteral("不参与提成");
inline const QString MethodPercent = QStringLiteral("按比例提成(%)");
inline const QString MethodFixed = QStringLiteral("按固定金额提成");
} // namespace commission

// How the employee came to the line (the checkout's 点单方式).
enum class CommissionPair { Turn /*轮单*/, Requested /*点单*/, Other /*其它*/ };
// "轮单" and "点单" name their pair; any other text is 其它.
CommissionPair CommissionPairFromText(const QString& text);
QString CommissionPairText(CommissionPair pair);

struct Commission {
    QString method = commission::MethodNone;
    double percentage = 0; // percent: 10 means 10 %
    double amount = 0;     // yuan, rounded to fen
};

// The amount that a percentage gives on a base: Round(base × percentage) / 100,
// ties to even, the product formed in extended precision.
double CommissionAmountOf(double base, double percentage);
// The percentage that a fixed amount makes of a base: Round(amount × 10000 /
// base) / 100; 0 when the base is 0.
double CommissionPercentageOf(double amount, double base);

// The six values of a rule saved on an item's price, 轮单, 点单 and 其它 each as
// percentage then amount. For "按比例提成(%)" the given numbers are the
// percentages and the amounts are derived; for "不参与提成" everything is 0; for
// any other method the given numbers are the amounts and the percentages are
// derived. The derived half is what the lists show and what
// HasCommissionStrategy looks at.
std::array<double, 6> DerivePairValues(const QString& method, const std::array<double, 3>& given, double price);

// The commission of one rule's pair on a base. A percentage rule computes the
// amount afresh (its stored amount was derived on the price of its day); a
// fixed rule pays its amount and shows the percentage it makes of the base;
// any other method pays the stored values, which are 0.
Commission CommissionFromRule(const QString& method, double storedPercentage, double storedAmount, double base);

// The commission of one employee for one item: the [销售提成设置] rule of
// (kind, code, employeeType) applied to the base for the pair. No rule, or an
// employee without a type: "不参与提成" with 0 and 0.
Commission CommissionAmount(db::Connection& conn, const QString& kind, const QString& code,
                            const QString& employeeType, double base, CommissionPair pair);

// True when one of the item's rules pays a non-zero 轮单, 点单 or 其它 amount.
bool HasCommissionStrategy(db::Connection& conn, const QString& kind, const QString& code);

// --- recharge and renewal commissions ([充值提成设置]) -----------------------------

enum class RechargeKind { Recharge /*储值卡充值*/, Renewal /*套餐续费*/ };

struct RechargeCommission {
    double percentage = 0; // shown in the journal as "按充值金额的<p>%提成"
    double amount = 0;
};

// The commission of a recharge or renewal of the amount a under the scheme of
// [充值提成设置]: scheme 1 takes the first range row in stored order with
// 起始金额 <= a <= 结束金额 (Round(a × 100 × 提成比率) / 100, shown as 提成比率 × 100
// percent; no row pays 0); scheme 2 the flat percentage of the kind
// (Round(a × p) / 100); any other scheme pays 0.
RechargeCommission ComputeRechargeCommission(db::Connection& conn, double amount, RechargeKind kind);
