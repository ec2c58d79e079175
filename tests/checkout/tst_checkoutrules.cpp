// The checkout's rules by tables of cases: line pricing with card types and
// promotions, the receivable, line points and staff commissions.
#include <QtTest>
#include <optional>

#include "../settings/catalogue_fixture.h"
#include "checkout/checkoutrules.h"

// Needed so that an optional promotion can be a column of test data and be fetched again; an empty
// optional stands for no promotion row.
Q_DECLARE_METATYPE(std::optional<PromotionRow>)

namespace {

// Dates are counted from today because ApplyPromotion takes no date, so fixed dates in the tables
// would run out.
QString day(int offset) { return QDate::currentDate().addDays(offset).toString(QStringLiteral("yyyy-MM-dd")); }

// By default the row is switched on and runs from yesterday to tomorrow, so it is in force; a case
// spells out only the dates or the switch it wants to differ.
PromotionRow row(const QString& mode, double factor, double amountOff, int from = -1, int to = 1, bool on = true) {
    return PromotionRow{on, day(from), day(to), mode, factor, amountOff};
}

} // namespace

// Most tests here call plain functions and need no database. Those that read tables call setUp
// with their own rows, while cleanup runs tearDown after all of them, so tearDown has to cope with
// a test that set nothing up.
class TestCheckoutRules : public fixture::SettingsTest {
    Q_OBJECT

private slots:
    void cleanup() { tearDown(); }

    // A promotion in force takes the place of the card factor; otherwise the card factor applies
    // and the text is "无". The text quotes the stored factor and amount, even where the factor
    // actually used is a different one.
    void priceLine_data() {
        QTest::addColumn<double>("price");
        QTest::addColumn<double>("cardFactor");
        QTest::addColumn<std::optional<PromotionRow>>("promotion");
        QTest::addColumn<double>("factor");
        QTest::addColumn<double>("unitPrice");
        QTest::addColumn<QString>("text");
        const std::optional<PromotionRow> none;
        QTest::newRow("card type only") << 100.0 << 0.9 << none << 0.9 << 90.0 << "无";
        QTest::newRow("no card type") << 100.0 << 1.0 << none << 1.0 << 100.0 << "无";
        // 0.25 × 0.5 is exactly 0.125 and 0.75 × 0.5 exactly 0.375, both without binary error.
        // These are true ties, and they go to the even digit: 0.12 and 0.38.
        QTest::newRow("half to even: 12.5 fen is 12") << 0.25 << 0.5 << none << 0.5 << 0.12 << "无";
        QTest::newRow("half to even: 37.5 fen is 38") << 0.75 << 0.5 << none << 0.5 << 0.38 << "无";
        // The 20 comes off the full price, 100 - 20 = 80, and not off the card price of 90. The
        // factor follows from the result, 80 / 100 = 0.8.
        QTest::newRow("fixed 20 off 100")
            << 100.0 << 0.9 << std::optional(row(QStringLiteral("按固定金额优惠"), 0.8, 20)) << 0.8 << 80.0
            << "金卡按固定金额优惠  折扣：0.8折  优惠金额：20元";
        // The factors are not multiplied: the result is 85, where 0.9 × 0.85 would give 76.50.
        QTest::newRow("discount replaces the card type")
            << 100.0 << 0.9 << std::optional(row(QStringLiteral("按折扣优惠"), 0.85, 15)) << 0.85 << 85.0
            << "金卡按折扣优惠  折扣：0.85折  优惠金额：15元";
        // Even a promotion that grants nothing displaces the card discount, so the line costs 100
        // and not 90.
        QTest::newRow("无优惠 in force: full price, its text")
            << 100.0 << 0.9 << std::optional(row(QStringLiteral("无优惠"), 1, 0)) << 1.0 << 100.0
            << "金卡无优惠  折扣：1折  优惠金额：0元";
        // The dates cover today, so the switch alone decides, and the card factor of 0.9 applies
        // again.
        QTest::newRow("switched off") << 100.0 << 0.9
                                      << std::optional(row(QStringLiteral("按折扣优惠"), 0.5, 50, -1, 1, false))
                                      << 0.9 << 90.0 << "无";
        // The last day counts as part of the period.
        QTest::newRow("ends today: in force")
            << 100.0 << 1.0 << std::optional(row(QStringLiteral("按折扣优惠"), 0.5, 50, -3, 0)) << 0.5 << 50.0
            << "金卡按折扣优惠  折扣：0.5折  优惠金额：50元";
        QTest::newRow("starts tomorrow: not yet")
            << 100.0 << 1.0 << std::optional(row(QStringLiteral("按折扣优惠"), 0.5, 50, 1, 5)) << 1.0 << 100.0 << "无";
        QTest::newRow("ended yesterday")
            << 100.0 << 1.0 << std::optional(row(QStringLiteral("按折扣优惠"), 0.5, 50, -5, -1)) << 1.0 << 100.0 << "无";
        // No factor can be worked out by dividing by a price of 0, so the stored 0.7 is kept.
        QTest::newRow("fixed on a price of 0 keeps the stored factor")
            << 0.0 << 1.0 << std::optional(row(QStringLiteral("按固定金额优惠"), 0.7, 10)) << 0.7 << 0.0
            << "金卡按固定金额优惠  折扣：0.7折  优惠金额：10元";
        // 15 - 20 would be negative, so the price stops at 0 and the factor becomes 0 with it,
        // though the text still quotes the stored 0.8.
        QTest::newRow("an amount above today's price makes the line free")
            << 15.0 << 1.0 << std::optional(row(QStringLiteral("按固定金额优惠"), 0.8, 20)) << 0.0 << 0.0
            << "金卡按固定金额优惠  折扣：0.8折  优惠金额：20元";
    }
    void priceLine() {
        QFETCH(double, price);
        QFETCH(double, cardFactor);
        QFETCH(std::optional<PromotionRow>, promotion);
        const LinePricing p = PriceLine(price, cardFactor, QStringLiteral("金卡"), promotion, QDate::currentDate());
        QTEST(p.factor, "factor");
        QTEST(p.unitPrice, "unitPrice");
        QTEST(p.promotionText, "text");
    }

    // The look-ups: the card type's column by kind, no type, "无", an unknown type.
    void applyPromotion_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("type");
        QTest::addColumn<double>("factor");
        QTest::addColumn<double>("unitPrice");
        QTest::addColumn<QString>("text");
        QTest::newRow("service, card discount") << "服务项目" << "金卡" << 0.9 << 72.0 << "无";
        QTest::newRow("product, its own column") << "产品" << "金卡" << 0.85 << 68.0 << "无";
        // The promotion replaces this card's own 0.95: 80 × 0.75 = 60.
        QTest::newRow("promotion of the card type") << "服务项目" << "银卡" << 0.75 << 60.0
                                                    << "银卡按折扣优惠  折扣：0.75折  优惠金额：20元";
        // The card table also holds a row named "无" with 0.1, which would give 8 if it were used.
        // The walk-in gets its own promotion instead, 80 × 0.5 = 40.
        QTest::newRow("walk-in: no card discount, its own rows") << "服务项目" << "无" << 0.5 << 40.0
                                                                 << "无按折扣优惠  折扣：0.5折  优惠金额：40元";
        // A promotion row with an empty type exists in the data and would also give 8, so the full
        // 80 shows that it is not looked up.
        QTest::newRow("no type never finds a promotion") << "服务项目" << "" << 1.0 << 80.0 << "无";
        QTest::newRow("unknown type") << "服务项目" << "铜卡" << 1.0 << 80.0 << "无";
    }
    void applyPromotion() {
        QFETCH(QString, kind);
        QFETCH(QString, type);
        setUp(QStringLiteral(
                  "insert into [会员卡信息] ([会员卡名称],[服务折扣],[产品折扣]) values ('金卡',0.9,0.85),('银卡',0.95,0.9),"
                  " ('无',0.1,0.1);"
                  "insert into [促销设置] ([类别],[编号],[会员类型],[优惠方式],[优惠折扣],[优惠金额],[启用促销],"
                  "[促销日期起],[促销日期止]) values"
                  " ('服务项目','001','银卡','按折扣优惠',0.75,20,1,'%1','%2'),"
                  " ('服务项目','001','无','按折扣优惠',0.5,40,1,'%1','%2'),"
                  " ('服务项目','001','','按折扣优惠',0.1,72,1,'%1','%2');")
                  .arg(day(-1), day(1)));
        // Unlike PriceLine, this function finds the card factor and the promotion itself, which is
        // why the rows have to be in the database first.
        const LinePricing p = ApplyPromotion(kind, QStringLiteral("001"), 80, type);
        QTEST(p.factor, "factor");
        QTEST(p.unitPrice, "unitPrice");
        QTEST(p.promotionText, "text");
    }

    void receivable_data() {
        QTest::addColumn<double>("total");
        QTest::addColumn<bool>("truncate");
        QTest::addColumn<bool>("round");
        QTest::addColumn<double>("receivable");
        // 99.90 tells the two settings apart: rounding would give 100, so 99 means truncation wins
        // when both are on.
        QTest::newRow("both on: truncation") << 99.90 << true << true << 99.0;
        QTest::newRow("truncate") << 99.99 << true << false << 99.0;
        QTest::newRow("round up at .50") << 99.50 << false << true << 100.0;
        QTest::newRow("round down below .50") << 99.49 << false << true << 99.0;
        QTest::newRow("neither") << 99.49 << false << false << 99.49;
        // Binary sums can land a hair under the whole amount. Cutting this one directly would lose
        // a whole yuan and give 99, so the noise has to be removed before the truncation.
        QTest::newRow("a running sum short of 100 is 100") << 0.1 + 0.2 + 99.7 - 1e-13 << true << false << 100.0;
        QTest::newRow("zero") << 0.0 << true << false << 0.0;
    }
    void receivable() {
        QFETCH(double, total);
        QFETCH(bool, truncate);
        QFETCH(bool, round);
        QTEST(RoundReceivable(total, truncate, round), "receivable");
    }

    // An empty result from ReceivableProblem means the bill may go on, and zero is allowed for
    // both amounts. The total is judged first: with -1 and -1 both are negative, yet the message
    // is about the total.
    void toCollect() {
        QCOMPARE(AmountToCollect(100, 30.5), 69.5);
        QCOMPARE(AmountToCollect(0.3, 0.1), 0.2);
        QCOMPARE(ReceivableProblem(100, 0), QString());
        QCOMPARE(ReceivableProblem(0, 0), QString());
        QCOMPARE(ReceivableProblem(50, -10), QStringLiteral("签单优惠金额大于应收金额，请重新设置签单优惠！"));
        QCOMPARE(ReceivableProblem(-1, -1), QStringLiteral("应收金额不能小于零，请检查消费项目！"));
    }

    void lineEditing() {
        // 原价 100 and a typed 折扣 0.855: 优惠价 85.50, shown back as 0.86.
        QCOMPARE(PriceOfFactor(0.855, 100), 85.5);
        // 85.5 / 100 is 0.855 and is shown as 0.86, so the way back is not exact: 0.86 on 100
        // would give 86. The price, not the displayed factor, carries the exact amount.
        QCOMPARE(FactorOfPrice(85.5, 100, 1), 0.86);
        QCOMPARE(FactorOfPrice(80, 100, 1), 0.8);
        // On a list price of 0 the factor stays.
        QCOMPARE(FactorOfPrice(50, 0, 0.7), 0.7);
        QCOMPARE(LineTotal(3, 33.33), 99.99);
        QCOMPARE(LineTotal(0, 80), 0.0);
        // The floor price itself may still be charged; one fen less may not.
        QVERIFY(!BelowFloorPrice(80, 80));
        QVERIFY(BelowFloorPrice(79.99, 80));
        QVERIFY(!BelowFloorPrice(0.1 + 0.2, 0.3));
        QCOMPARE(FloorPriceMessage(80), QStringLiteral("本品底价为80元，不能低于底价销售！"));
        QCOMPARE(FloorPriceMessage(80.5), QStringLiteral("本品底价为80.5元，不能低于底价销售！"));
    }

    void linePoints() {
        QCOMPARE(LinePoints(true, 2, 3), std::optional<int>(6));
        QCOMPARE(LinePoints(false, 2, 3), std::optional<int>(0));
        QCOMPARE(LinePoints(true, 2, 0), std::optional<int>(0));
        // The product of 10,000,000,000 does not fit an int. The empty result marks that overflow
        // and differs from 0, which is a valid number of points.
        QCOMPARE(LinePoints(true, 100000, 100000), std::optional<int>());
    }

    // The way is an index: 0 for 轮单, 1 for 点单, 2 for 其它.
    void staffCommission_data() {
        QTest::addColumn<QString>("method");
        QTest::addColumn<int>("way");
        QTest::addColumn<double>("base");
        QTest::addColumn<double>("rate");
        QTest::addColumn<double>("amount");
        QTest::newRow("10 % of 98.00") << "按比例提成(%)" << 0 << 98.0 << 10.0 << 9.8;
        QTest::newRow("点单 15 % of 98.00") << "按比例提成(%)" << 1 << 98.0 << 15.0 << 14.7;
        QTest::newRow("其它 7 % of 33.33") << "按比例提成(%)" << 2 << 33.33 << 7.0 << 2.33;
        // A fixed amount is paid in full even on a base of 0, and the rate then stays 0 instead of
        // being divided by it.
        QTest::newRow("fixed 20 on a base of 0") << "按固定金额提成" << 0 << 0.0 << 0.0 << 20.0;
        QTest::newRow("fixed 33.33 of 100.00") << "按固定金额提成" << 2 << 100.0 << 33.33 << 33.33;
        QTest::newRow("no commission") << "不参与提成" << 0 << 98.0 << 0.0 << 0.0;
    }
    void staffCommission() {
        QFETCH(QString, method);
        QFETCH(int, way);
        QFETCH(double, base);
        // 轮单 10 % or 20 yuan, 点单 15 % or 5 yuan, 其它 7 % or 33.33 yuan.
        const RuleValues values = method == commission::MethodFixed ? RuleValues{0, 20, 0, 5, 0, 33.33}
                                                                     : RuleValues{10, 9.8, 15, 14.7, 7, 6.86};
        const Commission c = StaffCommission(method, values, CommissionPair(way), base);
        QCOMPARE(c.method, method);
        QTEST(c.percentage, "rate");
        QTEST(c.amount, "amount");
    }

    void amountsAndRatesFollowEachOther() {
        // A rate of 7 on 33.33 pays 2.33, which makes 6.99 % again.
        QCOMPARE(CommissionAmountOf(33.33, 7), 2.33);
        // 2.33 / 33.33 is 6.9907 %, cut to two decimals as 6.99. Turning a rate into an amount and
        // back can therefore change it.
        QCOMPARE(CommissionPercentageOf(2.33, 33.33), 6.99);
        QCOMPARE(CommissionPercentageOf(33.33, 100), 33.33);
        QCOMPARE(CommissionPercentageOf(20, 0), 0.0);
        // A fixed 5 on a line of 3 counts.
        QCOMPARE(LineCommission(3, 5), 15.0);
        QCOMPARE(LineCommission(3, 0.1), 0.3);
    }

    // Items are looked up by number, while the name in the message is the one passed in, so a
    // deleted item can still be named. The last argument lets a disabled product or package item
    // through, but a package item that no longer exists is stopped even then.
    void lineItems() {
        setUp(QStringLiteral(
            "insert into [服务项目] ([项目编号],[项目名称],[禁用]) values ('001','足疗',0),('002','推拿',1);"
            "insert into [产品信息] ([产品编号],[产品名称],[禁用]) values ('C01','精油',1);"));
        QCOMPARE(LineItemProblem(checkout::KindService, QStringLiteral("001"), QStringLiteral("足疗"), false), QString());
        QCOMPARE(LineItemProblem(checkout::KindService, QStringLiteral("002"), QStringLiteral("推拿"), false),
                 QStringLiteral("服务项目“推拿”已被禁用，请删除该消费后再收费！"));
        QCOMPARE(LineItemProblem(checkout::KindService, QStringLiteral("009"), QStringLiteral("刮痧"), false),
                 QStringLiteral("服务项目“刮痧”已被删除，请删除该消费后再收费！"));
        QCOMPARE(LineItemProblem(checkout::KindProduct, QStringLiteral("C01"), QStringLiteral("精油"), false),
                 QStringLiteral("产品“精油”已被禁用，请删除该消费后再收费！"));
        QCOMPARE(LineItemProblem(checkout::KindProduct, QStringLiteral("C01"), QStringLiteral("精油"), true), QString());
        QCOMPARE(LineItemProblem(checkout::KindPackage, QStringLiteral("002"), QStringLiteral("推拿"), true), QString());
        // A missing package item has its own advice, setting the session count to 0, where the
        // other kinds ask for the line to be removed.
        QCOMPARE(LineItemProblem(checkout::KindPackage, QStringLiteral("009"), QStringLiteral("刮痧"), true),
                 QStringLiteral("服务项目“刮痧”已被删除，请将本次消费次数改为0后再收费！"));
    }

    // Line points of every line; amounts only of lines without points of their own.
    void pointsInput() {
        setUp(QStringLiteral(
            "insert into [临时消费服务] ([项目编号],[合计],[积分],[启用积分]) values ('001',160,4,1),('002',80.5,0,0);"
            "insert into [临时消费产品] ([产品编号],[合计],[积分],[启用积分]) values ('C01',42.5,0,0),('C02',10,3,1);"));
        // The points add up as 4 + 3 = 7. The 160 and the 10 on those same lines stay out of the
        // amounts, so no line earns points twice.
        const BillPointsInput in = CheckoutPointsInput();
        QCOMPARE(in.linePoints, 7);
        QCOMPARE(in.serviceAmount, 80.5);
        QCOMPARE(in.productAmount, 42.5);
    }
};

QTEST_MAIN(TestCheckoutRules)
#include "tst_checkoutrules.moc"
