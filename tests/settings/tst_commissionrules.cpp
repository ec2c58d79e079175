/*
 * Checks how commissions are worked out, from the plain percentage arithmetic up to rules stored
 * in a database. The first tests call the two conversion functions directly; the later ones fill a
 * new TestDb and look up sale rules by kind, code and employee type, or recharge rates by scheme
 * and amount. Each database test inserts its whole rule set for every data row, so a lookup must
 * pick the right rule from among the others. Percentages are in percent throughout, while the
 * recharge range tables store ratios.
 */
#include <QtTest>

#include "settings/commissionrules.h"
#include "testsupport.h"

namespace {

// Rules of a service "S1", a product "S1" (same code, other kind), a card
// type "2" and a package "T1". Each row: method, then the 轮单, 点单 and 其它
// percentage/amount pairs. Stored amounts of percentage rules were derived on
// an older price and must not be used.
const char* const kRules =
    "insert into [销售提成设置] ([类别],[编号],[员工类型],[提成方式],"
    "[轮单提成比例(%)],[轮单提成金额],[点单提成比例(%)],[点单提成金额],[其它提成比例(%)],[其它提成金额]) values"
    " ('服务项目','S1','技师','按比例提成(%)',10,99,20,99,30,99),"
    " ('服务项目','S1','前台','按固定金额提成',7,15,8,20,9,25),"
    " ('服务项目','S1','学徒','不参与提成',0,0,0,0,0,0),"
    " ('服务项目','S1','','按比例提成(%)',50,50,50,50,50,50),"
    " ('产品','S1','技师','按固定金额提成',0,3,0,3,0,3),"
    " ('会员卡','2','顾问','按比例提成(%)',5,50,5,50,5,50),"
    " ('套餐','T1','顾问','按比例提成(%)',2,6,2,6,2,6);";

// One service rule of the type 技师 with the three amounts.
void insertRule(testsupport::TestDb& db, const QString& code, const QString& method, double percentage, double turn,
                double requested, double other) {
    // The two-argument arg fills %1 and %2 in one pass, so a marker inside the code or method text
    // would not be replaced again. %3 occurs three times and gives all three pairs the same
    // percentage; %4 to %6 take the three amounts.
    db.exec(QStringLiteral("insert into [销售提成设置] ([类别],[编号],[员工类型],[提成方式],"
                           "[轮单提成比例(%)],[轮单提成金额],[点单提成比例(%)],[点单提成金额],[其它提成比例(%)],[其它提成金额])"
                           " values ('服务项目','%1','技师','%2',%3,%4,%3,%5,%3,%6)")
                .arg(code, method)
                .arg(percentage)
                .arg(turn)
                .arg(requested)
                .arg(other));
}

} // namespace

// The expected figures depend on rounding half to even and on the exact value of the doubles, so a
// new row near a half cent needs its binary value checked first.
class TestCommissionRules : public QObject {
    Q_OBJECT

private slots:
    void amountAndPercentageRounding_data() {
        QTest::addColumn<double>("base");
        QTest::addColumn<double>("percentage");
        QTest::addColumn<double>("amount");
        QTest::newRow("10 % of 128") << 128.0 << 10.0 << 12.80;
        // Base times percentage is the amount in cents: 58.5 x 5 = 292.5, a true tie that goes to
        // the even 292.
        QTest::newRow("5 % of 58.5: 292.5 ties to even") << 58.5 << 5.0 << 2.92;
        QTest::newRow("2 % of 12.25: 24.5 ties to even") << 12.25 << 2.0 << 0.24;
        // 12.5 x 3 = 37.5 cents ties as well, but the even neighbour is 38, so this one goes up.
        QTest::newRow("3 % of 12.5: 37.5 ties to even upwards") << 12.5 << 3.0 << 0.38;
        QTest::newRow("nothing of 0") << 0.0 << 10.0 << 0.0;
        // 10.70 × 5 is 53.4999… exactly; a product in double rounds it to 53.5 and then up to 0.54.
        QTest::newRow("5 % of 10.70: below the half") << 10.70 << 5.0 << 0.53;
        // 0.35 is held as about 0.34999999999999998, so ten percent is just under 3.5 cents and
        // gives 0.03; a rounded product of exactly 3.5 would give 0.04.
        QTest::newRow("10 % of 0.35: below the half") << 0.35 << 10.0 << 0.03;
    }
    void amountAndPercentageRounding() {
        QFETCH(double, base);
        QFETCH(double, percentage);
        QFETCH(double, amount);
        // QCOMPARE allows doubles a tiny relative difference, far below a cent, so a wrong
        // rounding still fails.
        QCOMPARE(CommissionAmountOf(base, percentage), amount);
    }

    void percentageOfFixedAmount_data() {
        QTest::addColumn<double>("amount");
        QTest::addColumn<double>("base");
        QTest::addColumn<double>("percentage");
        QTest::newRow("15 of 120") << 15.0 << 120.0 << 12.5;
        // 20 / 128 is 15.625 percent, an exact tie in the second decimal, so it goes to the even
        // 15.62.
        QTest::newRow("20 of 128: 1562.5 ties to even") << 20.0 << 128.0 << 15.62;
        QTest::newRow("50 of 1000") << 50.0 << 1000.0 << 5.0;
        // A base of 0 gives 0 percent instead of a division by zero.
        QTest::newRow("15 of 0 base") << 15.0 << 0.0 << 0.0;
    }
    void percentageOfFixedAmount() {
        QFETCH(double, amount);
        QFETCH(double, base);
        QFETCH(double, percentage);
        QCOMPARE(CommissionPercentageOf(amount, base), percentage);
    }

    void commissionAmount_data() {
        // Kind, code and type select the stored rule, and pair selects which of its three
        // percentage and amount pairs applies. The last three columns are the expected result.
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("type");
        QTest::addColumn<double>("base");
        QTest::addColumn<QString>("pair");
        QTest::addColumn<QString>("method");
        QTest::addColumn<double>("percentage");
        QTest::addColumn<double>("amount");
        // Percentage rules: the amount comes from the base, not from the stored 99.
        QTest::newRow("percent 轮单") << "服务项目" << "S1" << "技师" << 128.0 << "轮单" << "按比例提成(%)" << 10.0 << 12.80;
        // The same rule pays by pair: 点单 takes 20 percent of 128, which is 25.60, where 轮单 takes
        // 10 percent.
        QTest::newRow("percent 点单") << "服务项目" << "S1" << "技师" << 128.0 << "点单" << "按比例提成(%)" << 20.0 << 25.60;
        QTest::newRow("percent 其它") << "服务项目" << "S1" << "技师" << 58.5 << "其它" << "按比例提成(%)" << 30.0 << 17.55;
        QTest::newRow("unknown pair text is 其它") << "服务项目" << "S1" << "技师" << 10.0 << "" << "按比例提成(%)" << 30.0 << 3.0;
        // Fixed rules: the stored amount, the percentage it makes of the base.
        QTest::newRow("fixed 轮单 on 120") << "服务项目" << "S1" << "前台" << 120.0 << "轮单" << "按固定金额提成" << 12.5 << 15.0;
        // The stored percentage 8 is ignored. The reported one is worked back from the amount: 20
        // of 128 is 15.625, rounded to 15.62.
        QTest::newRow("fixed 点单 on 128") << "服务项目" << "S1" << "前台" << 128.0 << "点单" << "按固定金额提成" << 15.62 << 20.0;
        // A fixed amount is paid in full even on a base of 0; just the percentage falls to 0.
        QTest::newRow("fixed 其它 on 0") << "服务项目" << "S1" << "前台" << 0.0 << "其它" << "按固定金额提成" << 0.0 << 25.0;
        QTest::newRow("no commission rule") << "服务项目" << "S1" << "学徒" << 128.0 << "轮单" << "不参与提成" << 0.0 << 0.0;
        // A missing rule gives the same answer as a stored 不参与提成 rule, so callers get a method
        // text and zeros and need no separate case.
        QTest::newRow("no row for the type") << "服务项目" << "S1" << "经理" << 128.0 << "轮单" << "不参与提成" << 0.0 << 0.0;
        // A row stored for an empty type must not pay an employee without a type.
        QTest::newRow("employee without a type") << "服务项目" << "S1" << "" << 128.0 << "轮单" << "不参与提成" << 0.0 << 0.0;
        // The kind keeps equal codes apart: the product rule pays its fixed 3, which is 7.5
        // percent of 40, where the service rule would pay 10 percent, or 4.
        QTest::newRow("same code, other kind") << "产品" << "S1" << "技师" << 40.0 << "轮单" << "按固定金额提成" << 7.5 << 3.0;
        // The code S1 exists under other kinds but not under 套餐, and the lookup must not borrow
        // their rules.
        QTest::newRow("kind without the code") << "套餐" << "S1" << "技师" << 40.0 << "轮单" << "不参与提成" << 0.0 << 0.0;
        // Five percent of 1000 equals the stored 50, so this row checks the lookup by kind and
        // code and not where the amount comes from. The package row below is alike: 2 percent of
        // 300 is the stored 6.
        QTest::newRow("card type sale on its payment") << "会员卡" << "2" << "顾问" << 1000.0 << "轮单" << "按比例提成(%)" << 5.0 << 50.0;
        QTest::newRow("package sale on its price") << "套餐" << "T1" << "顾问" << 300.0 << "轮单" << "按比例提成(%)" << 2.0 << 6.0;
        // The code s1 finds the rules stored under S1, and the percentage rule gives 10 percent of
        // 100.
        QTest::newRow("type compares without case") << "服务项目" << "s1" << "技师" << 100.0 << "轮单" << "按比例提成(%)" << 10.0 << 10.0;
    }
    void commissionAmount() {
        QFETCH(QString, kind);
        QFETCH(QString, code);
        QFETCH(QString, type);
        QFETCH(double, base);
        QFETCH(QString, pair);
        QFETCH(QString, method);
        QFETCH(double, percentage);
        QFETCH(double, amount);
        testsupport::TestDb db;
        // The rules are a narrow string with Chinese text, so they must be decoded as UTF-8 before
        // they reach the database.
        db.exec(QString::fromUtf8(kRules));
        // The pair text is turned into its enum value first; the lookup itself never sees the
        // text.
        const Commission c = CommissionAmount(db.conn(), kind, code, type, base, CommissionPairFromText(pair));
        QCOMPARE(c.method, method);
        QCOMPARE(c.percentage, percentage);
        QCOMPARE(c.amount, amount);
    }

    void hasCommissionStrategy_data() {
        QTest::addColumn<QString>("code");
        QTest::addColumn<bool>("expected");
        // NONE has no service rule, but the test stores a paying product rule under that code, so
        // false also proves that the kind is checked.
        QTest::newRow("no rows") << "NONE" << false;
        QTest::newRow("every amount 0") << "ZERO" << false;
        QTest::newRow("only 轮单 pays") << "TURN" << true;
        QTest::newRow("only 点单 pays") << "ASKED" << true;
        // One paying pair is enough, down to a single cent: the OTHER rule holds 0.01 in its last
        // amount and 0 in the other two.
        QTest::newRow("only 其它 pays") << "OTHER" << true;
        // Only the amounts count: a percentage whose amount rounded to 0 does not.
        QTest::newRow("percentage with zero amounts") << "TINY" << false;
    }
    void hasCommissionStrategy() {
        QFETCH(QString, code);
        QFETCH(bool, expected);
        testsupport::TestDb db;
        const QString percent = QStringLiteral("按比例提成(%)");
        // All the rules are stored for every row, so a lookup that ignored the code would answer
        // true for ZERO and TINY.
        insertRule(db, QStringLiteral("ZERO"), QStringLiteral("不参与提成"), 0, 0, 0, 0);
        insertRule(db, QStringLiteral("TURN"), percent, 1, 1.5, 0, 0);
        insertRule(db, QStringLiteral("ASKED"), QStringLiteral("按固定金额提成"), 0, 0, 2, 0);
        insertRule(db, QStringLiteral("OTHER"), percent, 1, 0, 0, 0.01);
        insertRule(db, QStringLiteral("TINY"), percent, 0.001, 0, 0, 0);
        // A rule of another kind with the same code does not count.
        db.exec(QStringLiteral("insert into [销售提成设置] ([类别],[编号],[员工类型],[提成方式],[轮单提成金额],[点单提成金额],"
                               "[其它提成金额]) values ('产品','NONE','技师','按固定金额提成',5,5,5)"));
        QCOMPARE(HasCommissionStrategy(db.conn(), QStringLiteral("服务项目"), code), expected);
    }

    void rechargeCommission_data() {
        // Scheme 1 looks the amount up in ranges and scheme 2 uses one flat rate. The renewal flag
        // chooses between the two range tables and between the two flat rates.
        QTest::addColumn<int>("scheme");
        QTest::addColumn<bool>("renewal");
        QTest::addColumn<double>("amount");
        QTest::addColumn<double>("percentage");
        QTest::addColumn<double>("commission");
        // Recharge ranges 0–1000 at 0.02, 1000.01–5000 at 0.03 (a gap between).
        QTest::newRow("range: inside the second") << 1 << false << 1500.0 << 3.0 << 45.0;
        // An amount of 0 still falls in the first range, so 2 percent is reported although the
        // commission is 0.
        QTest::newRow("range: lower start included") << 1 << false << 0.0 << 2.0 << 0.0;
        QTest::newRow("range: end 1000 included") << 1 << false << 1000.0 << 2.0 << 20.0;
        // 1000.01 x 3 is 3000.03 cents, which rounds to 30.00.
        QTest::newRow("range: start 1000.01 included") << 1 << false << 1000.01 << 3.0 << 30.0;
        // Both ends of a range belong to it, but 1000.005 lies between 1000 and 1000.01 and so
        // earns nothing; the nearest range is not used.
        QTest::newRow("range: in the gap") << 1 << false << 1000.005 << 0.0 << 0.0;
        QTest::newRow("range: end 5000 included") << 1 << false << 5000.0 << 3.0 << 150.0;
        // Past the last range the commission is 0; the highest rate does not carry on.
        QTest::newRow("range: above every range") << 1 << false << 6000.0 << 0.0 << 0.0;
        // Renewal ranges 0–999 at 0.05, 1000–5000 at 0.08.
        QTest::newRow("renewal range: 1000 is the second") << 1 << true << 1000.0 << 8.0 << 80.0;
        // The renewal ranges end at 999 and start again at 1000, so 999.5 matches neither.
        QTest::newRow("renewal range: 999.5 in no range") << 1 << true << 999.5 << 0.0 << 0.0;
        QTest::newRow("renewal range: 999 end included") << 1 << true << 999.0 << 5.0 << 49.95;
        // Flat: recharge 2 %, renewal 2.5 %.
        QTest::newRow("flat recharge 1234.5") << 2 << false << 1234.5 << 2.0 << 24.69;
        // 50.1 x 2.5 is 125.25 cents, which rounds down to 1.25.
        QTest::newRow("flat renewal 50.1: 125.25") << 2 << true << 50.1 << 2.5 << 1.25;
        QTest::newRow("flat recharge 0") << 2 << false << 0.0 << 2.0 << 0.0;
        // Ranges and flat rates are both stored in this run, so zeros show that the scheme number
        // alone turns the commission off.
        QTest::newRow("scheme 0 pays nothing") << 0 << false << 1500.0 << 0.0 << 0.0;
        QTest::newRow("scheme 3 pays nothing") << 3 << true << 1500.0 << 0.0 << 0.0;
    }
    void rechargeCommission() {
        QFETCH(int, scheme);
        QFETCH(bool, renewal);
        QFETCH(double, amount);
        QFETCH(double, percentage);
        QFETCH(double, commission);
        testsupport::TestDb db;
        // The recharge ranges are stored with the higher one first, so the lookup cannot count on
        // ascending starts. Their ratios come back as percent: 0.03 is reported as 3.
        db.exec(QStringLiteral("update [充值提成设置] set [充值方案]=%1,[充值提成]=2,[套餐提成]=2.5;"
                               "insert into [储值卡充值提成设置] ([起始金额],[结束金额],[提成比率]) values"
                               " (1000.01,5000,0.03),(0,1000,0.02);"
                               "insert into [套餐续费提成设置] ([起始金额],[结束金额],[提成比率]) values"
                               " (0,999,0.05),(1000,5000,0.08);")
                    .arg(scheme));
        const RechargeCommission rc =
            ComputeRechargeCommission(db.conn(), amount, renewal ? RechargeKind::Renewal : RechargeKind::Recharge);
        QCOMPARE(rc.percentage, percentage);
        QCOMPARE(rc.amount, commission);
    }

    void rechargeFlatHalfToEven() {
        testsupport::TestDb db;
        db.exec(QStringLiteral("update [充值提成设置] set [充值方案]=2,[充值提成]=3"));
        // Rounding half up would give 1001 cents, or 10.01, so this amount tells the two roundings
        // apart.
        const RechargeCommission rc = ComputeRechargeCommission(db.conn(), 333.5, RechargeKind::Recharge);
        QCOMPARE(rc.percentage, 3.0);
        QCOMPARE(rc.amount, 10.0); // 1000.5 rounds to 1000
    }

    // Ranges written outside the dialog may overlap: the first in stored order wins.
    void firstMatchingRangeInStoredOrder() {
        testsupport::TestDb db;
        // 800 lies in both ranges and must take 20 percent from the one stored first; a search
        // ordered by start would find 10 percent. 300 fits the second range alone, so the search
        // has to go on past a range that does not match.
        db.exec(QStringLiteral("update [充值提成设置] set [充值方案]=1;"
                               "insert into [储值卡充值提成设置] ([起始金额],[结束金额],[提成比率]) values"
                               " (500,2000,0.2),(0,1000,0.1);"));
        QCOMPARE(ComputeRechargeCommission(db.conn(), 800, RechargeKind::Recharge).percentage, 20.0);
        QCOMPARE(ComputeRechargeCommission(db.conn(), 300, RechargeKind::Recharge).amount, 30.0);
    }
};

// These tests use the database and plain functions but no widgets, so a runner without a GUI is
// enough.
QTEST_GUILESS_MAIN(TestCommissionRules)
#include "tst_commissionrules.moc"
