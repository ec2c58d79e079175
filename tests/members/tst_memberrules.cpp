/*
 * Checks the rules shared by member sales and bills: reward points, birthday input, commission
 * remarks, the two journals and the staff list. The point tests write a settings row, call the
 * computation and compare both the returned result and the journal rows it left in the database.
 * Their data rows carry the starting points, carry and birthday, so no member record has to be
 * prepared. Each test gets a new bench and a logged-in operator, whose name the journals record.
 */
#include <QComboBox>
#include <QLineEdit>
#include <QVBoxLayout>
#include <QtTest>
#include <memory>

#include "app/login.h"
#include "shared/qmsvkrDM.h"
#include "members/memberrules.h"
#include "card_fixture.h"
#include "testsupport.h"

namespace {

// The journals store the logged-in operator, so this name reappears in the expected rows.
const QString kSuper = QStringLiteral("超级用户");

// Rewrites the one row of [积分设置].
struct Points {
    // When off, a purchase changes neither points nor carry and leaves no journal row, and points
    // attached to bill lines are dropped as well.
    bool enabled = true;
    // Package sales earn perStep points for each full step of the amount: with the defaults, 250
    // gives two steps and 10 points. A step of 0 earns nothing and writes no row.
    double step = 100;
    int perStep = 5;
    // When on, the part of the amount below a full step is kept and added to the next purchase.
    // When off, an old carry is neither used nor changed.
    bool carry = true;
    bool birthdayDouble = false;
    bool dateDouble = false;
    // The default period lies far from the dates used in the tests, so a case that wants doubling
    // by date has to set both ends itself.
    QString from = QStringLiteral("2000-01-01");
    QString to = QStringLiteral("2000-01-02");
    // Bills use their own steps: 2 points for each full 100 of services and 3 for each full 100 of
    // products.
    double serviceStep = 100;
    int servicePoints = 2;
    double productStep = 100;
    int productPoints = 3;
};

} // namespace
// Qt requires this macro at global scope and ahead of the first use of the type as a test column,
// which is why the unnamed namespace is closed and opened again around it.
Q_DECLARE_METATYPE(Points)
namespace {

// The update has no condition because the table holds a single row. Chained arg() calls fill the
// lowest remaining number, so their order must follow the numbering of the placeholders. Both
// dates are stored with a midnight time.
void writePoints(testsupport::TestDb& tdb, const Points& p) {
    tdb.exec(QStringLiteral("update [积分设置] set [启用积分]=%1,[充值满元]=%2,[充值积分]=%3,[余额累计]=%4,[生日双倍积分]=%5,"
                            "[日期双倍积分]=%6,[双倍日期1]='%7 00:00:00',[双倍日期2]='%8 00:00:00',[服务满元]=%9,"
                            "[服务积分]=%10,[产品满元]=%11,[产品积分]=%12;")
                 .arg(int(p.enabled))
                 .arg(p.step)
                 .arg(p.perStep)
                 .arg(int(p.carry))
                 .arg(int(p.birthdayDouble))
                 .arg(int(p.dateDouble))
                 .arg(p.from, p.to)
                 .arg(p.serviceStep)
                 .arg(p.servicePoints)
                 .arg(p.productStep)
                 .arg(p.productPoints));
}

// The journal rows as "kind|added|taken|remaining|operator|remark".
QStringList pointsRows(testsupport::TestDb& tdb) {
    // The card number comes first and an empty remark leaves a closing bar. Sorting by rowid gives
    // the order of insertion. In SQL a null column would turn the whole joined text into null, so
    // a full text also shows that all seven columns were written.
    return db::loadColumn(
        tdb.conn(), QStringLiteral("select [会员卡号]||'|'||[变动类型]||'|'||[积分增加]||'|'||[积分减少]||'|'||[剩余积分]||'|'||"
                                   "[操作员]||'|'||[备注] from [会员积分管理] order by rowid"));
}

} // namespace

// QObject has to be the first base for moc. Bench supplies the test database and the dialog seam
// that the tests use as tdb and seam.
class TestMemberRules : public QObject, cardfixture::Bench {
    Q_OBJECT


private slots:
    void init() {
        openBench();
        testsupport::loginAs(kSuper);
    }
    // The login window is freed before the bench is closed, the reverse of init.
    void cleanup() {
        testsupport::freeGlobal(LoginForm);
        closeBench();
    }

    // The package variant: points, the member's new total and carry, and the journal row.
    void packagePoints_data() {
        QTest::addColumn<Points>("settings");
        QTest::addColumn<int>("points0");
        QTest::addColumn<double>("carry0");
        QTest::addColumn<QString>("birthday");
        QTest::addColumn<double>("amount");
        QTest::addColumn<QDate>("today");
        QTest::addColumn<int>("points");
        QTest::addColumn<int>("total");
        QTest::addColumn<double>("carry");
        QTest::addColumn<QStringList>("rows");

        const QDate may20(2024, 5, 20);
        Points p;
        // 250 holds two full steps of 100, so 2 * 5 = 10 points, and the remaining 50 is carried.
        QTest::newRow("new member, carry on") << p << 0 << 0.0 << "01-01" << 250.0 << may20 << 10 << 10 << 50.0
                                              << QStringList{"C|套餐续费积分|10|0|10|超级用户|"};
        Points off = p;
        off.carry = false;
        QTest::newRow("new member, carry off") << off << 0 << 0.0 << "01-01" << 250.0 << may20 << 10 << 10 << 0.0
                                               << QStringList{"C|套餐续费积分|10|0|10|超级用户|"};
        // 60 + 50 carried = 110: one step, 5 points, 10 left over, and the total goes from 10 to
        // 15.
        QTest::newRow("renewal takes the carry") << p << 10 << 50.0 << "01-01" << 60.0 << may20 << 5 << 15 << 10.0
                                                 << QStringList{"C|套餐续费积分|5|0|15|超级用户|"};
        // 60 alone does not fill a step. The journal still gets its row with 0 points, and the old
        // 50 stays as it was.
        QTest::newRow("renewal with carry off ignores and keeps the old carry")
            << off << 10 << 50.0 << "01-01" << 60.0 << may20 << 0 << 10 << 50.0 << QStringList{"C|套餐续费积分|0|0|10|超级用户|"};
        QTest::newRow("cheaper than a step still journals 0") << p << 0 << 0.0 << "01-01" << 80.0 << may20 << 0 << 0 << 80.0
                                                              << QStringList{"C|套餐续费积分|0|0|0|超级用户|"};
        Points disabled = p;
        disabled.enabled = false;
        QTest::newRow("points off: no row, carry unchanged") << disabled << 7 << 30.0 << "01-01" << 500.0 << may20 << 0 << 7
                                                             << 30.0 << QStringList{};
        // Unlike the 80 above, which is journaled with 0 points, an amount of 0 leaves no trace at
        // all.
        QTest::newRow("amount 0: no row") << p << 7 << 30.0 << "01-01" << 0.0 << may20 << 0 << 7 << 30.0 << QStringList{};
        Points noStep = p;
        noStep.step = 0;
        QTest::newRow("no step set: no row") << noStep << 7 << 30.0 << "01-01" << 500.0 << may20 << 0 << 7 << 30.0
                                             << QStringList{};
        Points both = p;
        both.birthdayDouble = true;
        both.dateDouble = true;
        both.from = QStringLiteral("2024-05-01");
        both.to = QStringLiteral("2024-05-31");
        // Both reasons for doubling apply on May 20, yet the 10 points become 20 and not 40. The
        // carry of 50 is not doubled.
        QTest::newRow("birthday inside the period doubles once")
            << both << 0 << 0.0 << "05-20" << 250.0 << may20 << 20 << 20 << 50.0
            << QStringList{"C|套餐续费积分|20|0|20|超级用户|会员生日或指定日期双倍积分"};
        Points period = p;
        period.dateDouble = true;
        period.from = QStringLiteral("2024-05-01");
        period.to = QStringLiteral("2024-05-20");
        // The end of the period is stored as midnight of May 20, but the whole day must count. The
        // next two rows check the day after and the first day.
        QTest::newRow("last day of the period doubles") << period << 0 << 0.0 << "01-01" << 100.0 << may20 << 10 << 10
                                                        << 0.0 << QStringList{"C|套餐续费积分|10|0|10|超级用户|会员生日或指定日期双倍积分"};
        QTest::newRow("the day after does not") << period << 0 << 0.0 << "01-01" << 100.0 << may20.addDays(1) << 5 << 5
                                                << 0.0 << QStringList{"C|套餐续费积分|5|0|5|超级用户|"};
        QTest::newRow("first day of the period doubles") << period << 0 << 0.0 << "01-01" << 100.0 << QDate(2024, 5, 1)
                                                         << 10 << 10 << 0.0
                                                         << QStringList{"C|套餐续费积分|10|0|10|超级用户|会员生日或指定日期双倍积分"};
        Points birthday = p;
        birthday.birthdayDouble = true;
        // The stored text for no birthday is 00-00, which must not match a day even with the
        // birthday switch on.
        QTest::newRow("no birthday never matches") << birthday << 0 << 0.0 << "00-00" << 100.0 << may20 << 5 << 5 << 0.0
                                                   << QStringList{"C|套餐续费积分|5|0|5|超级用户|"};
        QTest::newRow("birthday switch off") << p << 0 << 0.0 << "05-20" << 100.0 << may20 << 5 << 5 << 0.0
                                             << QStringList{"C|套餐续费积分|5|0|5|超级用户|"};
        Points dimes = p;
        dimes.step = 0.9;
        dimes.perStep = 1;
        // 0.2 + 0.7 in binary floating point comes out just below 0.9, so dividing and cutting off
        // would lose the step. The amounts have to be reckoned in whole cents: 20 + 70 = 90, one
        // step and nothing left.
        QTest::newRow("cents make whole steps exactly") << dimes << 0 << 0.2 << "01-01" << 0.7 << may20 << 1 << 1 << 0.0
                                                        << QStringList{"C|套餐续费积分|1|0|1|超级用户|"};
    }
    void packagePoints() {
        QFETCH(Points, settings);
        QFETCH(int, points0);
        QFETCH(double, carry0);
        QFETCH(QString, birthday);
        QFETCH(double, amount);
        QFETCH(QDate, today);
        writePoints(*tdb, settings);

        const PointsResult r = ComputePoints(QStringLiteral("C"), points0, carry0, birthday, amount, today);
        QTEST(r.points, "points");
        QTEST(r.total, "total");
        QTEST(r.carry, "carry");
        // Reports the setting as stored, also in the cases where no points were given.
        QCOMPARE(r.carryOn, settings.carry);
        QTEST(pointsRows(*tdb), "rows");
    }

    // The consumption variant: line points, the two steps with the carry
    // passed from services to products, doubling and the remark.
    void billPoints_data() {
        QTest::addColumn<Points>("settings");
        QTest::addColumn<QString>("card");
        QTest::addColumn<double>("carry0");
        QTest::addColumn<QString>("birthday");
        QTest::addColumn<int>("linePoints");
        QTest::addColumn<double>("services");
        QTest::addColumn<double>("products");
        QTest::addColumn<int>("points");
        QTest::addColumn<double>("carry");
        QTest::addColumn<QStringList>("rows");

        Points p;
        // Services: 150 is one step, 2 points, 50 left. Products: 70 + 50 = 120 is one step, 3
        // points, 20 left. With the 4 line points that makes 9, and the total rises from 10 to 19.
        QTest::newRow("service remainder carries into products")
            << p << "C" << 0.0 << "01-01" << 4 << 150.0 << 70.0 << 4 + 2 + 3 << 20.0
            << QStringList{"C|消费积分|9|0|19|超级用户|消费单：XF1"};
        // 35 + 150 = 185 gives 2 points and leaves 85; 85 + 70 = 155 gives 3 points and leaves 55.
        QTest::newRow("the old carry joins the service amount")
            << p << "C" << 35.0 << "01-01" << 0 << 150.0 << 70.0 << 2 + 3 << 55.0
            << QStringList{"C|消费积分|5|0|15|超级用户|消费单：XF1"};
        Points off = p;
        off.carry = false;
        // 150 earns 2 points, and 70 alone misses the product step. The 50 left from services is
        // dropped and the old 35 remains.
        QTest::newRow("carry off: each amount alone, carry untouched")
            << off << "C" << 35.0 << "01-01" << 0 << 150.0 << 70.0 << 2 << 35.0
            << QStringList{"C|消费积分|2|0|12|超级用户|消费单：XF1"};
        // A bill without amounts still writes a row with 0 points, whereas a package sale of 0
        // writes none.
        QTest::newRow("nothing earned still journals") << p << "C" << 35.0 << "01-01" << 0 << 0.0 << 0.0 << 0 << 35.0
                                                       << QStringList{"C|消费积分|0|0|10|超级用户|消费单：XF1"};
        Points birthday = p;
        birthday.birthdayDouble = true;
        // The line points are doubled along with the earned ones: 2 * (1 + 2) = 6. The remark
        // about doubling follows the bill number after two spaces.
        QTest::newRow("birthday doubles the whole bill")
            << birthday << "C" << 0.0 << "05-20" << 1 << 100.0 << 0.0 << 2 * (1 + 2) << 0.0
            << QStringList{"C|消费积分|6|0|16|超级用户|消费单：XF1  会员生日或指定日期双倍积分"};
        Points disabled = p;
        disabled.enabled = false;
        QTest::newRow("points off: no line points, no row")
            << disabled << "C" << 35.0 << "01-01" << 4 << 150.0 << 70.0 << 0 << 35.0 << QStringList{};
        // The walk-in card is left out altogether: no points, no row, and the carry passed in
        // comes back unchanged.
        QTest::newRow("walk-in earns nothing")
            << p << "00000" << 35.0 << "00-00" << 4 << 150.0 << 70.0 << 0 << 35.0 << QStringList{};
    }
    void billPoints() {
        QFETCH(Points, settings);
        QFETCH(QString, card);
        QFETCH(double, carry0);
        QFETCH(QString, birthday);
        QFETCH(int, linePoints);
        QFETCH(double, services);
        QFETCH(double, products);
        writePoints(*tdb, settings);

        // The member starts with 10 points and the day is fixed at May 20, which the birthday
        // 05-20 in the data is meant to hit.
        const PointsResult r = ComputeBillPoints(card, 10, carry0, birthday, QStringLiteral("XF1"),
                                                 {linePoints, services, products}, QDate(2024, 5, 20));
        QTEST(r.points, "points");
        QCOMPARE(r.total, 10 + r.points);
        QTEST(r.carry, "carry");
        QTEST(pointsRows(*tdb), "rows");
    }

    // Month and day typed → the stored text, or the refusal with its focus.
    void birthday_data() {
        QTest::addColumn<QString>("month");
        QTest::addColumn<QString>("day");
        QTest::addColumn<QString>("stored");   // empty: refused
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("focus");    // "month" or "day"
        QTest::addColumn<QString>("after");    // the two edits afterwards

        // The stored text is padded to two digits each, while the edits keep what was typed.
        QTest::newRow("March 8") << "3" << "8" << "03-08" << "" << "" << "3/8";
        QTest::newRow("no birthday") << "0" << "0" << "00-00" << "" << "" << "0/0";
        // An empty edit counts as 0 and is rewritten as 0, so this ends in the same state as the
        // row above.
        QTest::newRow("empty edits") << "" << "" << "00-00" << "" << "" << "0/0";
        QTest::newRow("February 28") << "2" << "28" << "02-28" << "" << "" << "2/28";
        QTest::newRow("December 31") << "12" << "31" << "12-31" << "" << "" << "12/31";
        QTest::newRow("leading zeros") << "05" << "07" << "05-07" << "" << "" << "05/07";
        // Refused without regard to the year, since only month and day are stored. The month is
        // plausible, so the focus goes to the day.
        QTest::newRow("February 29") << "2" << "29" << "" << "会员生日“02-29”不合法！" << "day" << "2/29";
        QTest::newRow("April 31") << "4" << "31" << "" << "会员生日“04-31”不合法！" << "day" << "4/31";
        QTest::newRow("November 31") << "11" << "31" << "" << "会员生日“11-31”不合法！" << "day" << "11/31";
        // One half given without the other sets both edits back to 0 and sends the focus to the
        // month. An empty day in the next row is treated as 0 in the same way.
        QTest::newRow("day without month") << "0" << "5" << "" << "会员生日“00-05”不合法！" << "month" << "0/0";
        QTest::newRow("month without day") << "7" << "" << "" << "会员生日“07-00”不合法！" << "month" << "0/0";
        // A number out of range gets a general message instead of the quoted date. The edits are
        // left alone, and the focus goes to the one that is wrong.
        QTest::newRow("month 13") << "13" << "1" << "" << "请输入正确的会员生日！" << "month" << "13/1";
        QTest::newRow("day 32") << "1" << "32" << "" << "请输入正确的会员生日！" << "day" << "1/32";
    }
    void birthday() {
        QFETCH(QString, month);
        QFETCH(QString, day);
        QFETCH(QString, stored);
        QFETCH(QString, message);
        QFETCH(QString, focus);
        QWidget w;
        auto* layout = new QVBoxLayout(&w);
        auto* m = new QLineEdit(month, &w);
        auto* d = new QLineEdit(day, &w);
        auto* other = new QLineEdit(&w);
        layout->addWidget(m);
        layout->addWidget(d);
        layout->addWidget(other);
        w.show();
        w.activateWindow();
        // Qt reports a focus widget only for the active window, so the focus checks below depend
        // on this wait.
        QVERIFY(QTest::qWaitForWindowActive(&w));
        // Focus starts on a third edit, so that finding it on the month or day afterwards proves
        // the check moved it.
        other->setFocus();

        // A refusal returns no value, which value_or turns into the empty text used for refusals
        // in the data.
        const std::optional<QString> r = CheckBirthdayText(m, d);
        QCOMPARE(r.value_or(QString()), stored);
        QFETCH(QString, after);
        QCOMPARE(m->text() + u'/' + d->text(), after);
        if (stored.isEmpty()) {
            QCOMPARE(seam->shown.size(), 1);
            QCOMPARE(seam->shown.first().icon, ui::Icon::Warning);
            QCOMPARE(seam->shown.first().title, QStringLiteral("提示信息"));
            QCOMPARE(seam->lastText(), message);
            QCOMPARE(QApplication::focusWidget(), focus == QLatin1String("month") ? m : d);
        } else {
            QVERIFY(seam->shown.isEmpty());
        }
    }

    void commissionRemark_data() {
        QTest::addColumn<QString>("method");
        QTest::addColumn<double>("percentage");
        QTest::addColumn<double>("amount");
        QTest::addColumn<QString>("remark");
        // The remark for a percentage names the rate and not the amount: 10 appears and 25 does
        // not. Numbers are written without trailing zeros, so 10 stays 10 while 12.5 keeps its
        // decimal.
        QTest::newRow("percentage") << "按比例提成(%)" << 10.0 << 25.0 << "美容师按比例提成(%)，提成比例：10%  客人：张三(0013)";
        QTest::newRow("fractional percentage") << "按比例提成(%)" << 12.5 << 1.0 << "美容师按比例提成(%)，提成比例：12.5%  客人：张三(0013)";
        QTest::newRow("fixed amount") << "按固定金额提成" << 0.0 << 12.5 << "美容师按固定金额提成，提成金额：12.5元  客人：张三(0013)";
        QTest::newRow("no commission") << "不参与提成" << 0.0 << 0.0 << "";
    }
    void commissionRemark() {
        QFETCH(QString, method);
        QFETCH(double, percentage);
        QFETCH(double, amount);
        QTEST(CommissionRemark(QStringLiteral("美容师"), method, percentage, amount, QStringLiteral("张三"), QStringLiteral("0013")),
              "remark");
    }

    // Both journals: every column, dated now, by the logged-in operator.
    void journals() {
        // The journals store whole seconds. A row written at 12:00:00.7 reads back as 12:00:00,
        // which would be earlier than an unadjusted starting time.
        const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
        // 250.004 has to come back as 250.0, so the amount is rounded before it is stored. The
        // quote in the remark must survive the insert, and the empty argument appears as an empty
        // field between two bars.
        LogCommission(QStringLiteral("E01"), QStringLiteral("套餐销售提成"), QStringLiteral("T01"), QStringLiteral("美体"), 250.004,
                      1, QStringLiteral("按比例提成(%)"), QString(), 25.0, QStringLiteral("说明'一"));
        LogBalanceChange(QStringLiteral("0013"), QStringLiteral("套餐消费"), QStringLiteral("足疗"), 0, 0, 0, 2, 0, 8,
                         QStringLiteral("消费单：XF1"));
        QCOMPARE(tdb->scalar(QStringLiteral(
                     "select [员工编号]||'|'||[提成类型]||'|'||[项目编号]||'|'||[项目名称]||'|'||[业绩]||'|'||[次数/数量]||'|'||"
                     "[提成方式]||'|'||[点单方式]||'|'||[提成金额]||'|'||[操作员]||'|'||[说明] from [提成明细]")),
                 QStringLiteral("E01|套餐销售提成|T01|美体|250.0|1|按比例提成(%)||25.0|超级用户|说明'一"));
        QCOMPARE(tdb->scalar(QStringLiteral(
                     "select [会员卡号]||'|'||[变动类型]||'|'||[项目名称]||'|'||[余额增加]||'|'||[余额减少]||'|'||[次数增加]||'|'||"
                     "[次数减少]||'|'||[当时卡内余额]||'|'||[当时剩余次数]||'|'||[操作员]||'|'||[备注] from [会员余额变动]")),
                 QStringLiteral("0013|套餐消费|足疗|0.0|0.0|0|2|0.0|8|超级用户|消费单：XF1"));
        for (const QString& sql : {QStringLiteral("select [日期] from [提成明细]"), QStringLiteral("select [变动日期] from [会员余额变动]")}) {
            const QDateTime at = QDateTime::fromString(tdb->scalar(sql), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
            QVERIFY2(at.isValid() && at >= before && at <= QDateTime::currentDateTime().addSecs(1), qPrintable(sql));
        }
    }

    // Only the employees not disabled, in table order, nothing selected.
    void staffCombo() {
        // The numbers are inserted out of order, E03 before E01, so sorting by number or name
        // would show up as a different result. E02 is disabled and must be missing.
        tdb->exec(QStringLiteral("insert into [员工信息] ([员工编号],[员工姓名],[员工类型],[禁用]) values "
                                 "('E03','赵丽','美容师',0),('E01','王芳','技师',0),('E02','李娜','技师',1);"));
        QComboBox combo;
        // An item left from an earlier filling must be gone afterwards.
        combo.addItems({QStringLiteral("旧的")});
        FillStaffCombo(&combo);
        QStringList items;
        for (int i = 0; i < combo.count(); ++i)
            items << combo.itemText(i);
        QCOMPARE(items, (QStringList{QStringLiteral("赵丽"), QStringLiteral("王芳")}));
        // Qt selects the first item by itself when an empty combo is filled, so -1 has to be set
        // explicitly after the items are added.
        QCOMPARE(combo.currentIndex(), -1);
    }
};

QTEST_MAIN(TestMemberRules)
#include "tst_memberrules.moc"
