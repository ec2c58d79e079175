/*
 * Runs the promotion arithmetic through table-driven cases, passing plain values in and comparing
 * plain values out, with no database or window involved. The first group turns a mode, a price and
 * an entered value into a factor, an amount off and a final price, and a second group gives the
 * text that refuses a bad entry. The rest cover the scheme and period wording, whether a period
 * holds on a given day, and how a stored row prices a sale line whose price may have changed
 * since. Each slot with a matching _data slot runs once per row.
 */
#include <QtTest>

#include "settings/promotionrules.h"

// The conversion between a discount factor, an amount off and the member's
// price, and what a stored row does to a sale line.
class TestPromotionRules : public QObject {
    Q_OBJECT

private slots:
    void values_data() {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<double>("price");
        QTest::addColumn<double>("value");
        QTest::addColumn<double>("factor");
        QTest::addColumn<double>("amountOff");
        QTest::addColumn<double>("finalPrice");
        // Copied into QString because a streamed value must have exactly the type its column was
        // declared with.
        const QString none = promotion::ModeNone, discount = promotion::ModeDiscount, fixed = promotion::ModeFixed;
        QTest::newRow("none ignores the value") << none << 58.5 << 0.3 << 1.0 << 0.0 << 58.5;
        QTest::newRow("unknown mode is none") << QStringLiteral("别的") << 20.0 << 5.0 << 1.0 << 0.0 << 20.0;
        // Both halves come from the price: 128 × 0.85 = 108.8 to pay and 128 × 0.15 = 19.2 off.
        QTest::newRow("0.85 on 128") << discount << 128.0 << 0.85 << 0.85 << 19.2 << 108.8;
        QTest::newRow("0.88 on 99") << discount << 99.0 << 0.88 << 0.88 << 11.88 << 87.12;
        // Round(12.5) = 12 for both halves: their sum misses a fen.
        QTest::newRow("0.5 on 0.25 ties to even") << discount << 0.25 << 0.5 << 0.5 << 0.12 << 0.12;
        // 100 * 0.03 * 0.5 is 1.4999... in extended precision; a double product would give 1.5 and 0.02.
        QTest::newRow("0.5 on 0.03 extended") << discount << 0.03 << 0.5 << 0.5 << 0.01 << 0.01;
        // 100 × 12.5 × 0.95 is 1187.4999… exactly; a double product gives 1187.5, then 11.88.
        QTest::newRow("0.95 on 12.50 extended") << discount << 12.5 << 0.95 << 0.95 << 0.63 << 11.87;
        QTest::newRow("factor 1 is the price") << discount << 30.0 << 1.0 << 1.0 << 0.0 << 30.0;
        QTest::newRow("factor 0 is free") << discount << 30.0 << 0.0 << 0.0 << 30.0 << 0.0;
        // A fixed amount gives its factor back as the share still paid, in two decimals: 20 / 30 =
        // 0.666… becomes 0.67. The final price is the plain difference, so it is 20 and not 30 ×
        // 0.67 = 20.1.
        QTest::newRow("10 on 30") << fixed << 30.0 << 10.0 << 0.67 << 10.0 << 20.0;
        // 7 / 8 = 0.875 lies halfway between two hundredths and goes to the even one, 0.88.
        QTest::newRow("1 on 8 ties to even") << fixed << 8.0 << 1.0 << 0.88 << 1.0 << 7.0;
        QTest::newRow("28 on 128") << fixed << 128.0 << 28.0 << 0.78 << 28.0 << 100.0;
        // 9.995 / 10 = 0.9995 rounds to a factor of 1, although 0.005 still comes off the price.
        QTest::newRow("fixed final price not rounded") << fixed << 10.0 << 0.005 << 1.0 << 0.005 << 9.995;
        QTest::newRow("whole price off") << fixed << 30.0 << 30.0 << 0.0 << 30.0 << 0.0;
        // Never below zero: out-of-range values are taken at the bound.
        QTest::newRow("amount above price") << fixed << 30.0 << 50.0 << 0.0 << 30.0 << 0.0;
        QTest::newRow("factor above 1") << discount << 40.0 << 1.5 << 1.0 << 0.0 << 40.0;
        QTest::newRow("negative factor") << discount << 40.0 << -0.2 << 0.0 << 40.0 << 0.0;
        // With price 0 there is no ratio to take, so the factor stays 1, while the amount is held
        // to the price and becomes 0.
        QTest::newRow("fixed on price 0") << fixed << 0.0 << 5.0 << 1.0 << 0.0 << 0.0;
    }
    void values() {
        QFETCH(QString, mode);
        QFETCH(double, price);
        QFETCH(double, value);
        QFETCH(double, factor);
        QFETCH(double, amountOff);
        QFETCH(double, finalPrice);
        const PromotionAmounts a = PromotionValues(mode, price, value);
        // QCOMPARE on doubles tolerates a relative error of about 1e-12, so binary noise passes
        // and a wrong fen does not. An expected 0.0 has to be met exactly.
        QCOMPARE(a.factor, factor);
        QCOMPARE(a.amountOff, amountOff);
        QCOMPARE(a.finalPrice, finalPrice);
        QVERIFY(a.finalPrice >= 0);
    }

    void valueProblems_data() {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<double>("price");
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("problem");
        const QString discount = promotion::ModeDiscount, fixed = promotion::ModeFixed;
        const QString factorRange = QStringLiteral("优惠折扣必须在0到1之间！");
        // An empty problem text means the value is accepted. The item name is empty except where
        // the message has to quote it.
        QTest::newRow("factor 0.85") << discount << 10.0 << 0.85 << QString() << QString();
        QTest::newRow("factor 0 and 1 allowed") << discount << 10.0 << 1.0 << QString() << QString();
        QTest::newRow("factor 1.5") << discount << 10.0 << 1.5 << QString() << factorRange;
        QTest::newRow("factor -0.1") << discount << 10.0 << -0.1 << QString() << factorRange;
        QTest::newRow("amount equal to price") << fixed << 30.0 << 30.0 << QString() << QString();
        QTest::newRow("amount above price") << fixed << 30.0 << 50.0 << QString()
                                            << QStringLiteral("优惠金额不能大于单价！");
        // With an item name the message also quotes the amount and the price, written as 10 and 8
        // without decimals.
        QTest::newRow("amount above a named item's price")
            << fixed << 8.0 << 10.0 << QStringLiteral("眼霜")
            << QStringLiteral("优惠金额10元大于“眼霜”的单价8元，不能设置此方案！");
        QTest::newRow("negative amount") << fixed << 8.0 << -1.0 << QString() << QStringLiteral("优惠金额不能小于零！");
        // 99 on a price of 8 would fail as an amount and as a factor, so this row shows that the
        // mode is looked at before the value.
        QTest::newRow("none takes anything") << promotion::ModeNone << 8.0 << 99.0 << QString() << QString();
    }
    void valueProblems() {
        QFETCH(QString, mode);
        QFETCH(double, price);
        QFETCH(double, value);
        QFETCH(QString, item);
        QFETCH(QString, problem);
        QCOMPARE(PromotionValueProblem(mode, price, value, item), problem);
    }

    void schemeTexts() {
        QCOMPARE(PromotionSchemeText(promotion::FormAllMembers, promotion::ModeDiscount, QStringLiteral("0.85")),
                 QStringLiteral("所有会员享有优惠  优惠方式：按折扣优惠；优惠折扣：0.85"));
        QCOMPARE(PromotionSchemeText(promotion::FormAllMembers, promotion::ModeFixed, QStringLiteral("28")),
                 QStringLiteral("所有会员享有优惠  优惠方式：按固定金额优惠；优惠金额：28"));
        // In the per-type form the mode and the value passed in leave no trace in the text.
        QCOMPARE(PromotionSchemeText(promotion::FormPerType, promotion::ModeFixed, QStringLiteral("28")),
                 QStringLiteral("指定会员享有优惠"));
        QCOMPARE(PromotionPeriodText(QStringLiteral("2026-03-01"), QStringLiteral("2026-03-31")),
                 QStringLiteral("2026-03-01 至 2026-03-31"));
    }

    void inForce_data() {
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("last");
        QTest::addColumn<bool>("expected");
        // The day is 2026-03-10.
        QTest::newRow("inside") << true << "2026-03-01" << "2026-03-31" << true;
        QTest::newRow("first day included") << true << "2026-03-10" << "2026-03-20" << true;
        QTest::newRow("last day included") << true << "2026-03-01" << "2026-03-10" << true;
        QTest::newRow("one-day period") << true << "2026-03-10" << "2026-03-10" << true;
        QTest::newRow("before") << true << "2026-03-11" << "2026-03-31" << false;
        QTest::newRow("after") << true << "2026-02-01" << "2026-03-09" << false;
        QTest::newRow("switched off") << false << "2026-03-01" << "2026-03-31" << false;
        // The day must be on or after the first date and on or before the last. 2026-03-10 comes
        // before 2026-03-31, so a reversed period holds on no day.
        QTest::newRow("reversed period") << true << "2026-03-31" << "2026-03-01" << false;
        QTest::newRow("no dates") << true << "" << "" << false;
    }
    void inForce() {
        QFETCH(bool, enabled);
        QFETCH(QString, first);
        QFETCH(QString, last);
        QFETCH(bool, expected);
        // The day is an argument, so the result does not depend on the clock of the machine.
        QCOMPARE(PromotionInForce(enabled, first, last, QDate(2026, 3, 10)), expected);
    }

    void linePrice_data() {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<double>("factor");
        QTest::addColumn<double>("amount");
        QTest::addColumn<double>("price");
        QTest::addColumn<double>("lineFactor");
        QTest::addColumn<double>("unitPrice");
        const QString discount = promotion::ModeDiscount, fixed = promotion::ModeFixed;
        // The stored amount 19.2 belongs to a price of 128. The line costs 100 today, so only the
        // factor counts: 100 × 0.85 = 85.
        QTest::newRow("discount on the price of the day") << discount << 0.85 << 19.2 << 100.0 << 0.85 << 85.0;
        QTest::newRow("discount ties to even") << discount << 0.5 << 0.12 << 0.25 << 0.5 << 0.12;
        QTest::newRow("0.95 on 12.50 extended") << discount << 0.95 << 0.63 << 12.5 << 0.95 << 11.87;
        QTest::newRow("none row pays the price") << promotion::ModeNone << 1.0 << 0.0 << 58.5 << 1.0 << 58.5;
        QTest::newRow("fixed amount off") << fixed << 0.67 << 10.0 << 30.0 << 0.67 << 20.0;
        // For a fixed row the amount counts and the factor is worked out afresh: 40 - 10 = 30, and
        // 30 / 40 = 0.75 replaces the stored 0.67.
        QTest::newRow("fixed on a changed price") << fixed << 0.67 << 10.0 << 40.0 << 0.75 << 30.0;
        QTest::newRow("fixed above today's price is free") << fixed << 0.67 << 10.0 << 8.0 << 0.0 << 0.0;
        // Dividing by a price of 0 is impossible, so the stored factor is passed on as it is.
        QTest::newRow("fixed on price 0 keeps the factor") << fixed << 0.67 << 10.0 << 0.0 << 0.67 << 0.0;
        QTest::newRow("negative stored factor is free") << discount << -0.25 << 0.0 << 8.0 << 0.0 << 0.0;
    }
    void linePrice() {
        QFETCH(QString, mode);
        QFETCH(double, factor);
        QFETCH(double, amount);
        QFETCH(double, price);
        QFETCH(double, lineFactor);
        QFETCH(double, unitPrice);
        const PromotedPrice p = PromotedLinePrice(mode, factor, amount, price);
        QCOMPARE(p.factor, lineFactor);
        QCOMPARE(p.unitPrice, unitPrice);
    }
};

// The class with Q_OBJECT is defined in this .cpp, so the generated .moc has to be included after
// it; without that the meta-object is missing at link time.
QTEST_MAIN(TestPromotionRules)
#include "tst_promotionrules.moc"
