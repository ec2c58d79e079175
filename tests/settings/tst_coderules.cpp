/*
 * Checks the rounding of money and unit costs and the proposing of the next running code. Qt Test
 * runs each slot once per row of the table that its _data partner fills, and the row name
 * identifies a failure. Rounding results go through same(), which accepts only the identical
 * double. The numbering rule is tried first with plain arguments, then through the overloads that
 * read the switch, the length and the last code from a database that each run creates afresh.
 */
#include <QtTest>
#include <cstring>

#include "platform/db/dataset.h"
#include "shared/coderules.h"
#include "testsupport.h"

namespace {

// Exact equality of doubles: the rule must land on the very double of the amount.
bool same(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0 || (a == 0 && b == 0); }

} // namespace

// QFETCH finds a column by its name and type, so a column renamed or retyped in a _data slot must
// change in its test slot as well.
class TestCodeRules : public QObject {
    Q_OBJECT

private slots:
    // --- money rounding ------------------------------------------------------
    void roundMoney_data() {
        QTest::addColumn<double>("x");
        QTest::addColumn<double>("expected");
        // 0.125 is 1/8 and exact in binary, so this is a true tie: 12.5 cents goes to the even 12,
        // where rounding half up would give 0.13.
        QTest::newRow("0.125 exact half to even") << 0.125 << 0.12;
        QTest::newRow("10.125 exact half to even") << 10.125 << 10.12;
        // The same tie rule goes upwards when the even neighbour is above: 37.5 cents becomes 38.
        QTest::newRow("0.375 exact half to even") << 0.375 << 0.38;
        // A double product would give 0.00 and 0.02 for the next two and 2.68 for 2.675.
        QTest::newRow("0.005 just above half") << 0.005 << 0.01;
        // The double nearest to 0.025 is about 0.0250000000000000014, so it is no tie and must go
        // up to 0.03.
        QTest::newRow("0.025 just above half") << 0.025 << 0.03;
        // The double nearest to 0.015 is about 0.01499999999999999944, so the value really held is
        // below the half and goes down.
        QTest::newRow("0.015 just below half") << 0.015 << 0.01;
        QTest::newRow("1.005 just below half") << 1.005 << 1.00;
        QTest::newRow("2.675 just below half") << 2.675 << 2.67;
        // 12.345 is held as about 12.3450000000000006, hence 12.35; half-to-even on the decimal
        // text would give 12.34.
        QTest::newRow("12.345") << 12.345 << 12.35;
        // Negative amounts mirror the positive ones: -12.5 cents goes to the even -12, not to -13.
        QTest::newRow("negative half to even") << -0.125 << -0.12;
        QTest::newRow("negative below half") << -2.675 << -2.67;
        // An amount already in cents must come back as the same double, so rounding twice changes
        // nothing.
        QTest::newRow("already cents") << 88.8 << 88.8;
        QTest::newRow("zero") << 0.0 << 0.0;
    }
    void roundMoney() {
        QFETCH(double, x);
        QFETCH(double, expected);
        // Seventeen significant digits are enough to tell any two doubles apart, so a failure
        // shows the value really returned.
        QVERIFY2(same(RoundMoney(x), expected), qPrintable(QString::number(RoundMoney(x), 'g', 17)));
    }

    // The two-argument form must judge the exact product of both doubles. For 10.15 x 0.9 that is
    // a little above 9.135, which gives 9.14.
    void roundMoneyOfProduct_data() {
        QTest::addColumn<double>("a");
        QTest::addColumn<double>("b");
        QTest::addColumn<double>("expected");
        // price * discount: rounding the product to a double first would give 9.13, 7.54, 0.14.
        QTest::newRow("10.15 x 0.9") << 10.15 << 0.9 << 9.14;
        QTest::newRow("10.06 x 0.75") << 10.06 << 0.75 << 7.55;
        // Here the exact product falls the other way: 0.15 is held slightly too low, the product
        // is just under 0.135, and the result is 0.13.
        QTest::newRow("0.15 x 0.9") << 0.15 << 0.9 << 0.13;
        QTest::newRow("quantity x price") << 3.0 << 19.9 << 59.7;
    }
    void roundMoneyOfProduct() {
        QFETCH(double, a);
        QFETCH(double, b);
        QFETCH(double, expected);
        QVERIFY2(same(RoundMoney(a, b), expected), qPrintable(QString::number(RoundMoney(a, b), 'g', 17)));
    }

    void roundCost_data() {
        QTest::addColumn<double>("value");
        QTest::addColumn<double>("quantity");
        QTest::addColumn<double>("expected");
        // Unit costs keep three decimals: 10 / 3 = 3.3333… becomes 3.333.
        QTest::newRow("thirds") << 10.0 << 3.0 << 3.333;
        QTest::newRow("two thirds") << 2.0 << 3.0 << 0.667;
        // 1 / 16 = 0.0625 is exact, so 62.5 thousandths is a tie and goes to the even 62.
        QTest::newRow("exact half to even") << 1.0 << 16.0 << 0.062;
        // The double of 0.01 lies slightly above 0.01, and dividing by 4 keeps that excess. The
        // quotient is therefore above 0.0025 and goes up to 0.003, where a true tie would give
        // 0.002.
        QTest::newRow("0.01 / 4 = 0.0025") << 0.01 << 4.0 << 0.003;
    }
    void roundCost() {
        QFETCH(double, value);
        QFETCH(double, quantity);
        QFETCH(double, expected);
        QVERIFY(same(RoundCostRatio(value, quantity), expected));
    }

    void roundCostOfAValue() {
        // 0.0625 and 0.1875 are sixteenths and exact in binary, so both are ties: 62.5 goes down
        // to 62 and 187.5 up to 188.
        QVERIFY(same(RoundCost(0.0625), 0.062)); // exact halves to even
        QVERIFY(same(RoundCost(0.1875), 0.188));
        QVERIFY(same(RoundCost(12.3456), 12.346));
    }

    // --- IsAllDigits ---------------------------------------------------------
    void isAllDigits_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("expected");
        // Empty text passes, in line with the nextCode row where an empty last code counts as 0.
        QTest::newRow("empty") << QString() << true;
        QTest::newRow("digits") << QStringLiteral("0123456789") << true;
        QTest::newRow("letter") << QStringLiteral("A100") << false;
        QTest::newRow("sign inside") << QStringLiteral("12-5") << false;
        QTest::newRow("leading space") << QStringLiteral(" 12") << false;
        QTest::newRow("point") << QStringLiteral("1.5") << false;
        // A number parser would accept "+1", so the check has to look at the characters and not at
        // whether the text converts.
        QTest::newRow("plus") << QStringLiteral("+1") << false;
        // QChar::isDigit is true for full-width digits too; only the ASCII digits 0 to 9 may pass
        // here.
        QTest::newRow("full-width digits") << QStringLiteral("１２") << false;
        QTest::newRow("chinese") << QStringLiteral("会员") << false;
    }
    void isAllDigits() {
        QFETCH(QString, text);
        QFETCH(bool, expected);
        QCOMPARE(IsAllDigits(text), expected);
    }

    // --- NextCode as a pure rule -----------------------------------------------
    void nextCode_data() {
        // The length is a minimum width, not a limit. An empty table has its own column because it
        // differs from a table whose last code is empty.
        QTest::addColumn<bool>("on");
        QTest::addColumn<int>("length");
        QTest::addColumn<bool>("tableEmpty");
        QTest::addColumn<QString>("last");
        QTest::addColumn<QString>("expected");
        QTest::newRow("switch off") << false << 3 << false << QStringLiteral("0012") << QString();
        QTest::newRow("switch off, empty table") << false << 3 << true << QString() << QString();
        QTest::newRow("empty table L=4") << true << 4 << true << QString() << QStringLiteral("0001");
        QTest::newRow("empty table L=3") << true << 3 << true << QString() << QStringLiteral("001");
        QTest::newRow("empty table L=20") << true << 20 << true << QString() << QStringLiteral("00000000000000000001");
        // The result is as wide as the longer of the old code and the length: 0099 has four
        // digits, so it becomes 0100 although the length is 3.
        QTest::newRow("0099 L=3") << true << 3 << false << QStringLiteral("0099") << QStringLiteral("0100");
        QTest::newRow("old code longer than L") << true << 2 << false << QStringLiteral("007") << QStringLiteral("008");
        QTest::newRow("padded to L") << true << 5 << false << QStringLiteral("12") << QStringLiteral("00013");
        // When the carry runs out of digits the code grows past the set length: 999 becomes 1000
        // and does not wrap to 000.
        QTest::newRow("all nines grows") << true << 3 << false << QStringLiteral("999") << QStringLiteral("1000");
        // A last code with anything but digits gives no proposal; the 100 in A100 is not counted
        // on.
        QTest::newRow("letter") << true << 3 << false << QStringLiteral("A100") << QString();
        QTest::newRow("dash") << true << 3 << false << QStringLiteral("12-5") << QString();
        QTest::newRow("walk-in card L=4") << true << 4 << false << QStringLiteral("00000") << QStringLiteral("00001");
        QTest::newRow("12 digits") << true << 3 << false << QStringLiteral("000000000099") << QStringLiteral("000000000100");
        // This code is above the signed 64-bit maximum 9223372036854775807, and its carry crosses
        // two nines: …7899 becomes …7900.
        QTest::newRow("20 digits beyond 64 bits") << true << 3 << false << QStringLiteral("12345678901234567899")
                                                  << QStringLiteral("12345678901234567900");
        // Twenty nines exceed the unsigned 64-bit range as well, and the carry has to add a 21st
        // digit.
        QTest::newRow("20 nines") << true << 3 << false << QString(20, u'9') << (QStringLiteral("1") + QString(20, u'0'));
        // A length of 0 means no padding, so 5 becomes plain 6.
        QTest::newRow("no length set") << true << 0 << false << QStringLiteral("5") << QStringLiteral("6");
        QTest::newRow("empty code counts as 0") << true << 3 << false << QString() << QStringLiteral("001");
    }
    void nextCode() {
        QFETCH(bool, on);
        QFETCH(int, length);
        QFETCH(bool, tableEmpty);
        QFETCH(QString, last);
        QFETCH(QString, expected);
        // No value stands for an empty table, which starts the numbering at 1; the row's last code
        // is then not passed on.
        const std::optional<QString> lastCode = tableEmpty ? std::nullopt : std::optional<QString>(last);
        QCOMPARE(NextCode(on, length, lastCode), expected);
    }

    void nextCodeAfterSave_data() {
        QTest::addColumn<bool>("on");
        QTest::addColumn<QString>("saved");
        QTest::addColumn<QString>("expected");
        QTest::newRow("0012") << true << QStringLiteral("0012") << QStringLiteral("0013");
        // The blanks must go before the digit check, since text with a leading space is not all
        // digits.
        QTest::newRow("trimmed") << true << QStringLiteral(" 0012 ") << QStringLiteral("0013");
        QTest::newRow("A12") << true << QStringLiteral("A12") << QString();
        QTest::newRow("switch off") << false << QStringLiteral("0012") << QString();
    }
    void nextCodeAfterSave() {
        QFETCH(bool, on);
        QFETCH(QString, saved);
        QFETCH(QString, expected);
        // The length is 3 in these rows, so 0013 keeps its four digits from the saved code.
        QCOMPARE(NextCodeAfterSave(on, 3, saved), expected);
    }

    // --- NextCode over the database ---------------------------------------------
    void nextCodeFromDatabase_data() {
        // The settings column holds an assignment pasted after "set" in the update, and the
        // fixture column holds statements run after it. The kind travels as an int and is cast
        // back in the test.
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("settings");
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<QString>("expected");
        QTest::newRow("service items, empty table") << int(CodeKind::ServiceItem) << QStringLiteral("[服务长度]=4") << QString()
                                                    << QStringLiteral("0001");
        // 0100 is stored first and 0007 after it, so the proposal is 0008; counting on from the
        // highest code would give 0101.
        QTest::newRow("service items, row added last counts, not the highest code")
            << int(CodeKind::ServiceItem) << QStringLiteral("[服务长度]=3")
            << QStringLiteral("insert into [服务项目] ([项目编号]) values ('0100'); insert into [服务项目] ([项目编号]) values ('0007');")
            << QStringLiteral("0008");
        // Just this row turns the switch off. The rows that expect a code rely on it being on in a
        // new test database.
        QTest::newRow("service items, switch off") << int(CodeKind::ServiceItem) << QStringLiteral("[服务编号]=0")
                                                   << QStringLiteral("insert into [服务项目] ([项目编号]) values ('0100');")
                                                   << QString();
        // No fixture is needed because a new test database already holds the card 00000. Its five
        // digits outlast the length 4.
        QTest::newRow("members, walk-in card last, L=4") << int(CodeKind::MemberCard) << QStringLiteral("[会员长度]=4")
                                                         << QString() << QStringLiteral("00001");
        QTest::newRow("packages, old code longer than L") << int(CodeKind::Package) << QStringLiteral("[套餐长度]=2")
                                                          << QStringLiteral("insert into [套餐信息] ([套餐编号]) values ('007');")
                                                          << QStringLiteral("008");
        // The rule does not fall back to the older code 0050, which would give 0051; one
        // unsuitable last code stops the proposal.
        QTest::newRow("products, last code not digits") << int(CodeKind::Product) << QStringLiteral("[产品长度]=3")
                                                        << QStringLiteral("insert into [产品信息] ([产品编号]) values ('0050');"
                                                                          "insert into [产品信息] ([产品编号]) values ('A100');")
                                                        << QString();
    }
    void nextCodeFromDatabase() {
        QFETCH(int, kind);
        QFETCH(QString, settings);
        QFETCH(QString, fixture);
        QFETCH(QString, expected);
        testsupport::TestDb db;
        db.exec(QStringLiteral("update [系统参数] set ") + settings);
        if (!fixture.isEmpty())
            db.exec(fixture);
        QCOMPARE(NextCode(db.conn(), CodeKind(kind)), expected);
    }

    // Settings change between calls on one connection, so a length or switch remembered from an
    // earlier call would fail here.
    void nextCodeReadsTheSettingsAtEveryCall() {
        testsupport::TestDb db;
        db.exec(QStringLiteral("update [系统参数] set [服务编号]=1, [服务长度]=3"));
        QCOMPARE(NextCode(db.conn(), CodeKind::ServiceItem), QStringLiteral("001"));
        // With a code passed in, the rule counts on from it and not from the table, which stays
        // without items throughout this test.
        QCOMPARE(NextCode(db.conn(), CodeKind::ServiceItem, QStringLiteral("0012")), QStringLiteral("0013"));
        db.exec(QStringLiteral("update [系统参数] set [服务长度]=5"));
        QCOMPARE(NextCode(db.conn(), CodeKind::ServiceItem), QStringLiteral("00001"));
        QCOMPARE(NextCode(db.conn(), CodeKind::ServiceItem, QStringLiteral("12")), QStringLiteral("00013"));
        // Turning the switch off must silence both forms, the one reading the table and the one
        // given a code.
        db.exec(QStringLiteral("update [系统参数] set [服务编号]=0"));
        QCOMPARE(NextCode(db.conn(), CodeKind::ServiceItem), QString());
        QCOMPARE(NextCode(db.conn(), CodeKind::ServiceItem, QStringLiteral("0012")), QString());
    }
};

// The rules need no window, so the runner creates a QCoreApplication without a display. The moc
// include below is required because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TestCodeRules)
#include "tst_coderules.moc"
