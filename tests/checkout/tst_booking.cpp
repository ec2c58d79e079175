// The consumption booking: what one bill writes, what refuses it before
// anything is written, and that a failure half way leaves nothing.
#include "booking_fixture.h"
#include "checkout/amounts.h"
#include "checkout/settlement.h"
#include "platform/db/dberror.h"

using namespace bookingfixture;
using checkout::BillInput;
using checkout::BookConsumption;
using checkout::PayWay;

namespace {

// The number is XF, the date as eight digits and a serial padded to four, so serial 1 ends in
// 0001. The tests expect the day's first bill in a fresh database to get serial 1.
QString billNumberOfToday(int serial) {
    return QStringLiteral("XF") + QDate::currentDate().toString(QStringLiteral("yyyyMMdd")) +
           QStringLiteral("%1").arg(serial, 4, 10, QLatin1Char('0'));
}

} // namespace

// Each test fills the scratch tables through the add helpers, has billFor build the BillInput,
// sets the payment and then books. Lines have to be added before billFor, because the booking
// compares the bill's totals with the scratch lines.
class TestBooking : public QObject {
    Q_OBJECT
    std::unique_ptr<Bench> b;

    testsupport::TestDb& db() { return b->tdb; }
    QString scalar(const QString& sql) { return b->scalar(sql); }
    // Returns one column per row, so the selects below join their fields with '||'. In SQLite one
    // null operand makes the whole joined text null, which is why nullable fields need ifnull.
    // Real columns show as 150.0, integer ones as 3.
    QStringList rows(const QString& sql) { return db::loadColumn(db().conn(), sql); }

    // The mixed bill of 张三: 足疗 ×2 at 72 (two staff), 精油 ×1 at 50, one
    // session of 足疗 from his package; 194 to collect.
    BillInput mixedBill() {
        // 80 × 0.9 = 72 a unit, 144 for the two. With 精油 at 50 that makes 194 to collect, against
        // 160 + 50 = 210 before discount; the difference of 16 is the header's 优惠金额.
        const qint64 s = addService(db(), {.code = "001", .name = "足疗", .listPrice = 80, .factor = 0.9, .price = 72,
                                           .count = 2, .followUp = 7, .care = 14, .staff = "E01 E02 "});
        // The returned key s ties the staff rows to their line. The last two values are percentage
        // and amount per unit: 10 % of 72 is 7.2, and the fixed 5 is 5 / 72 = 6.94 %.
        addStaff(db(), s, {"服务项目", "E01", "王芳", "美容师", "按比例提成(%)", 10, 7.2});
        addStaff(db(), s, {"服务项目", "E02", "李娜", "技师", "按固定金额提成", 6.94, 5});
        const qint64 p = addProduct(db(), {.code = "C01", .name = "精油", .listPrice = 50, .price = 50, .staff = "E02 "});
        addStaff(db(), p, {"产品", "E02", "李娜", "技师", "按固定金额提成", 10, 5});
        // A package line carries no money to collect. Its unitPrice of 80 serves only as the base
        // of the commission: the fixed 10 is 12.5 % of it.
        const qint64 t = addPackage(db(), {.code = "001", .name = "足疗", .left = 5, .drawn = 1, .unitPrice = 80,
                                           .staff = "E02 "});
        addStaff(db(), t, {"套餐", "E02", "李娜", "技师", "按固定金额提成", 12.5, 10});
        // Nothing is drawn from this line, so it has to stay out of the booked lines, the journal
        // and the receipt, and keep its 2 sessions.
        addPackage(db(), {.code = "002", .name = "推拿", .left = 2, .drawn = 0, .unitPrice = 120});
        BillInput in = billFor(db(), kMember, QStringLiteral("张三"));
        // The blanks around the remark are deliberate: the booked header must hold it trimmed.
        in.remark = QStringLiteral(" 常客 ");
        return in;
    }

private slots:
    // Qt Test calls this before each test function and each data row, so every case starts from a
    // new database and bill serials start at 1 again.
    void init() { b = std::make_unique<Bench>(); }
    // Runs after a failed test too, so the bench is gone before the next one is built.
    void cleanup() { b.reset(); }

    // Part by stored value after the card password, part in cash: exactly
    // what the rules give.
    void storedValueAfterPasswordAndCash() {
        BillInput in = mixedBill();
        QCOMPARE(in.total, 194.0);
        QCOMPARE(in.sessions, 1);
        // An empty text means no refusal. The lines and totals are checked here before any payment
        // is chosen.
        QVERIFY(checkout::CheckBill(in, checkout::ReadCheckoutLines()).isEmpty());

        // The dialogs are scripted under their object names and must be registered before
        // RunSettlement, which opens them and waits for their answers.
        b->seam.dialogs[QStringLiteral("hymmForm")] = typePassword(kPassword);
        b->seam.dialogs[QStringLiteral("lhjzForm")] = script([](QDialog*) {
            // 44 in cash and 150 of stored value add up to the 194 due; a sum that differs would
            // be refused as a payment mismatch.
            lhjzForm->CurrencyEdit2->setText(QStringLiteral("44"));
            lhjzForm->CurrencyEdit3->setText(QStringLiteral("150"));
            click(lhjzForm->BitBtn1);
        });
        // 300 is the member's stored balance before the bill, the same figure the balance journal
        // must show later.
        const auto settled = checkout::RunSettlement(PayWay::Combined, in.amountDue(), 300, b->hash);
        QVERIFY(settled);
        // The settlement writes nothing into the bill itself, so its result is carried over here.
        // Without the confirmed password hash the booking would refuse the stored value part.
        in.way = PayWay::Combined;
        in.payment = settled->payment;
        in.confirmedPasswordHash = settled->confirmedPasswordHash;
        in.fillReceipt = true;

        const checkout::BookingResult r = BookConsumption(in);
        QVERIFY2(r.booked(), qPrintable(r.refusal));
        const QString bill = billNumberOfToday(1);
        QCOMPARE(r.billNumber, bill);
        QCOMPARE(r.points, 3); // services 144 + carry 30: 1 step, rest 74; products 50 + 74: 2 steps, rest 24

        // The header keeps the amounts apart: 210 before discount less 16 gives 194 receivable,
        // and the 194 received splits into 44 cash and 150 stored value.
        QCOMPARE(rows(QStringLiteral("select [消费单号]||'|'||[会员卡号]||'|'||[优惠前]||'|'||[优惠金额]||'|'||[应收金额]||'|'||"
                                     "[签单金额]||'|'||[实收金额]||'|'||[现金]||'|'||[储值卡]||'|'||[支付宝]||'|'||[微信]||'|'||"
                                     "[信用卡]||'|'||[代金券]||'|'||[欠款金额]||'|'||[签单人]||'|'||[所得积分]||'|'||[操作员]||'|'||"
                                     "[消费备注]||'|'||[挂单] from [会员消费]")),
                 QStringList{bill + "|1001|210.0|16.0|194.0|0.0|194.0|44.0|150.0|0.0|0.0|0.0|0.0|0.0|超级用户|3|超级用户|常客|0"});
        // The session from the package is booked at price 0 and total 0, so the line totals still
        // add up to the 194 of the header.
        QCOMPARE(rows(QStringLiteral("select [消费类型]||'|'||[项目编号]||'|'||[原价]||'|'||[折扣]||'|'||[单价]||'|'||[数量]||'|'||"
                                     "[总额]||'|'||[员工]||'|'||[促销方案] from [消费明细] where [消费单号]='%1' order by [编号]")
                          .arg(bill)),
                 (QStringList{"护理消费|001|80.0|0.9|72.0|2|144.0|E01 E02 |无", "产品消费|C01|50.0|1.0|50.0|1|50.0|E02 |无",
                              "套餐消费|001|0.0|1.0|0.0|1|0.0|E02 |无"}));
        // One commission per staff row of a booked line; the fixed amount is per unit.
        QCOMPARE(rows(QStringLiteral("select [员工编号]||'|'||[提成类型]||'|'||[业绩]||'|'||[次数/数量]||'|'||[提成金额]||'|'||[说明] "
                                     "from [提成明细] order by rowid")),
                 (QStringList{"E01|项目服务提成|144.0|2|14.4|美容师按比例提成(%)，提成比例：10%  客人：张三(1001)",
                              "E02|项目服务提成|144.0|2|10.0|技师按固定金额提成，提成金额：5元  客人：张三(1001)",
                              "E02|产品销售提成|50.0|1|5.0|技师按固定金额提成，提成金额：5元  客人：张三(1001)",
                              "E02|套餐服务提成|80.0|1|10.0|技师按固定金额提成，提成金额：10元  客人：张三(1001)"}));
        // One row only: the service line alone asks for a follow-up, 7 days ahead. 回访日期 stays
        // null, and ifnull keeps that from blanking the whole text.
        QCOMPARE(rows(QStringLiteral("select [会员卡号]||'|'||[项目编号]||'|'||[标准回访日期]||'|'||ifnull([回访日期],'null') from [会员回访]")),
                 QStringList{"1001|001|" + today(7) + "|null"});
        QCOMPARE(rows(QStringLiteral("select [会员卡号]||'|'||[标准护理日期] from [会员护理]")), QStringList{"1001|" + today(14)});
        QCOMPARE(scalar(QStringLiteral("select [库存数量] from [产品信息] where [产品编号]='C01'")), QStringLiteral("9"));
        QCOMPARE(rows(QStringLiteral("select [项目编号]||':'||[剩余次数] from [会员套餐] order by [项目编号]")),
                 (QStringList{"001:4", "002:2"}));
        // Both journal rows hold the state before the bill, 5 sessions and 300.00, beside what it
        // takes away. The package row comes first, then the stored value row.
        QCOMPARE(rows(QStringLiteral("select [变动类型]||'|'||[项目名称]||'|'||[余额减少]||'|'||[次数减少]||'|'||[当时卡内余额]||'|'||"
                                     "[当时剩余次数]||'|'||[备注] from [会员余额变动] order by rowid")),
                 (QStringList{"套餐消费|足疗|0.0|1|0.0|5|消费单：" + bill, "储值消费||150.0|0|300.0|0|消费单：" + bill}));
        // The 3 points of the bill come on top of the 10 the member had, which gives 13.
        QCOMPARE(rows(QStringLiteral("select [变动类型]||'|'||[积分增加]||'|'||[剩余积分]||'|'||[备注] from [会员积分管理]")),
                 QStringList{"消费积分|3|13|消费单：" + bill});
        // The balance drops by the stored value part alone, 300 - 150. The consumption total rises
        // by the whole 194 to 294, and the carry becomes the 24 left over from the points.
        QCOMPARE(rows(QStringLiteral("select [卡内余额]||'|'||[已消费金额]||'|'||[积分]||'|'||[余额累计]||'|'||"
                                     "(substr([最后一次消费时间],1,10)) from [会员信息] where [会员卡号]='1001'")),
                 QStringList{"150.0|294.0|13|24.0|" + today()});
        // The receipt's lines, with the package line's sessions left after it.
        QCOMPARE(rows(QStringLiteral("select [项目名称]||'|'||[员工]||'|'||[单价]||'|'||[次数]||'|'||[合计]||'|'||[剩余次数] "
                                     "from [临时结账单] order by rowid")),
                 (QStringList{"足疗|E01 E02 |72|2|144|", "精油|E02 |50|1|50|", "足疗|E02 ||1||4"}));
        // The scratch lines stay for the receipt and the next checkout.
        QCOMPARE(db().count(QStringLiteral("临时消费服务")), 1);
        // All four staff rows of the scratch table survive the booking, one per addStaff call in
        // mixedBill.
        QCOMPARE(db().count(QStringLiteral("临时员工提成2")), 4);
    }

    // The walk-in customer: lines, commissions, follow-ups, stock, header and
    // his consumption total; no points journal, balance or points of his row.
    void walkIn() {
        // The service has points of its own: 10 for the line. The bill must yield exactly 10
        // although the count is 2, so they are not multiplied again.
        const qint64 s = addService(db(), {.code = "003", .name = "刮痧", .listPrice = 60, .price = 60, .count = 2,
                                           .points = 10, .ownPoints = true, .followUp = 3, .staff = "E01 "});
        addStaff(db(), s, {"服务项目", "E01", "王芳", "美容师", "按比例提成(%)", 10, 6});
        addProduct(db(), {.code = "C02", .name = "面膜", .listPrice = 30, .price = 30});
        BillInput in = billFor(db(), WalkInCard, QStringLiteral("散客"));
        in.payment.cash = in.amountDue();

        // Nothing is taken from the walk-in card's stored value.
        db().exec(QStringLiteral("update [会员信息] set [卡内余额]=500 where [会员卡号]='00000'"));
        // The card gets 500, more than the 150 due, so the refusal below cannot come from a short
        // balance. The update also has to precede the dump, or it would show as a change.
        BillInput storedValue = in;
        // A copy is altered, so the cash bill in stays as it was for the booking that follows.
        storedValue.way = PayWay::StoredValue;
        storedValue.payment = {};
        storedValue.payment.storedValue = in.amountDue();
        const QStringList before = dump(db().conn());
        QCOMPARE(BookConsumption(storedValue).refusal, checkout::kWalkInStoredValueText);
        QCOMPARE(dump(db().conn()), before);

        const checkout::BookingResult r = BookConsumption(in);
        QVERIFY2(r.booked(), qPrintable(r.refusal));
        QCOMPARE(r.points, 10);
        QCOMPARE(scalar(QStringLiteral("select [所得积分]||'|'||[现金] from [会员消费]")), QStringLiteral("10|150.0"));
        // The stored 500 is untouched and the points stay 0 although the header records 10; only
        // the consumption total grows, by 2 × 60 + 30 = 150.
        QCOMPARE(scalar(QStringLiteral("select [卡内余额]||'|'||[已消费金额]||'|'||[积分] from [会员信息] where [会员卡号]='00000'")),
                 QStringLiteral("500.0|150.0|0"));
        QCOMPARE(db().count(QStringLiteral("会员积分管理")), 0);
        QCOMPARE(db().count(QStringLiteral("会员余额变动")), 0);
        QCOMPARE(db().count(QStringLiteral("提成明细")), 1);
        QCOMPARE(scalar(QStringLiteral("select [会员卡号] from [会员回访]")), WalkInCard);
        QCOMPARE(scalar(QStringLiteral("select [库存数量] from [产品信息] where [产品编号]='C02'")), QStringLiteral("2"));
    }

    // Only package sessions: no money anywhere, the sessions, their journal
    // and commissions; a package line with nothing drawn writes nothing.
    void sessionsOnly() {
        // Two sessions at a unit price of 120 give a performance of 240 and, at 10 %, a commission
        // of 24, twice the 12 per session in the staff row.
        const qint64 t = addPackage(db(), {.code = "002", .name = "推拿", .left = 2, .drawn = 2, .unitPrice = 120});
        addStaff(db(), t, {"套餐", "E01", "王芳", "美容师", "按比例提成(%)", 10, 12});
        // This line has a staff row but no session drawn, so the commission check below must find
        // E01 alone.
        const qint64 idle = addPackage(db(), {.code = "001", .name = "足疗", .left = 5, .drawn = 0, .unitPrice = 80});
        addStaff(db(), idle, {"套餐", "E02", "李娜", "技师", "按固定金额提成", 10, 8});
        const checkout::BookingResult r = BookConsumption(billFor(db(), kMember, QStringLiteral("张三")));
        QVERIFY2(r.booked(), qPrintable(r.refusal));
        // The money columns are added up instead of joined; as none of them should be negative
        // here, a sum of 0 means each is 0.
        QCOMPARE(scalar(QStringLiteral("select [优惠前]+[应收金额]+[实收金额]+[现金]+[储值卡]+[欠款金额] from [会员消费]")),
                 QStringLiteral("0"));
        // Drawing the last sessions is allowed: 推拿 goes from 2 to 0, while the idle 足疗 keeps its
        // 5.
        QCOMPARE(rows(QStringLiteral("select [项目编号]||':'||[剩余次数] from [会员套餐] order by [项目编号]")),
                 (QStringList{"001:5", "002:0"}));
        QCOMPARE(rows(QStringLiteral("select [员工编号]||'|'||[业绩]||'|'||[提成金额] from [提成明细]")),
                 QStringList{"E01|240.0|24.0"});
        QCOMPARE(rows(QStringLiteral("select [变动类型] from [会员余额变动]")), QStringList{"套餐消费"});
        QCOMPARE(db().count(QStringLiteral("消费明细")), 1);
        // Points on: a journal row also for a bill of 0 points.
        QCOMPARE(scalar(QStringLiteral("select [积分增加]||'|'||[剩余积分] from [会员积分管理]")), QStringLiteral("0|10"));
    }

    void productSetStock_data() {
        QTest::addColumn<bool>("setOwnStock");
        QTest::addColumn<QStringList>("stock"); // C01, C02, T01 after two sets
        // Two sets are sold. By components C01 falls from 10 to 6 and C02 from 3 to 1, that is 2
        // and 1 per set, and T01 keeps its 4. With the set's own stock only T01 falls, from 4 to
        // 2.
        QTest::newRow("components") << false << QStringList{"6", "1", "4"};
        QTest::newRow("the set itself") << true << QStringList{"10", "3", "2"};
    }
    void productSetStock() {
        QFETCH(bool, setOwnStock);
        QFETCH(QStringList, stock);
        // The switch has to be in the database before the bill is booked, since it decides whose
        // stock is reduced.
        db().exec(QStringLiteral("update [系统参数] set [套装计算库存]=%1").arg(setOwnStock ? 1 : 0));
        addProduct(db(), {.code = "T01", .name = "护理套装", .listPrice = 100, .price = 100, .quantity = 2, .isSet = true});
        BillInput in = billFor(db(), kPlainMember, QStringLiteral("李四"));
        in.payment.cash = in.amountDue();
        QVERIFY2(BookConsumption(in).booked(), "booked");
        QCOMPARE(rows(QStringLiteral("select [库存数量] from [产品信息] order by [产品编号]")), stock);
    }

    // Points: the carried remainder, and the doubling days.
    void points_data() {
        QTest::addColumn<bool>("carryOn");
        QTest::addColumn<QString>("birthday");
        QTest::addColumn<QString>("doubleDays"); // "" none, else "from,to" as day offsets
        QTest::addColumn<int>("points");
        QTest::addColumn<QString>("carry");
        QTest::addColumn<QString>("remark");
        // "today" stands for today's mm-dd, read when the row runs.
        const QString bday = QStringLiteral("today");
        // 250 plus the carried 30 is 280: 2 points at one per 100, and 80 to carry on. With the
        // carry off, 250 also gives 2 points, but the stored 30 is neither used nor changed.
        QTest::newRow("carried 30 + 250") << true << "00-00" << "" << 2 << "80.0" << "";
        QTest::newRow("carry off") << false << "00-00" << "" << 2 << "30.0" << "";
        // Doubling applies to the points, 2 to 4, and not to the amount, so the carry is still 80.
        QTest::newRow("birthday") << true << bday << "" << 4 << "80.0" << "  会员生日或指定日期双倍积分";
        QTest::newRow("first double day") << true << "00-00" << "0,3" << 4 << "80.0" << "  会员生日或指定日期双倍积分";
        // The range ends today at 00:00:00, yet today must count in full. A comparison with the
        // current time instead of the date would fail this row.
        QTest::newRow("last double day") << true << "00-00" << "-3,0" << 4 << "80.0" << "  会员生日或指定日期双倍积分";
        // Both reasons for doubling hold at once; applied one after the other they would give 8
        // points instead of 4.
        QTest::newRow("birthday in the double days: once") << true << bday << "-1,1" << 4 << "80.0"
                                                           << "  会员生日或指定日期双倍积分";
        QTest::newRow("after the double days") << true << "00-00" << "-3,-1" << 2 << "80.0" << "";
    }
    void points() {
        QFETCH(bool, carryOn);
        QFETCH(QString, birthday);
        QFETCH(QString, doubleDays);
        QFETCH(int, points);
        QFETCH(QString, carry);
        QFETCH(QString, remark);
        if (birthday == u"today")
            birthday = QDate::currentDate().toString(QStringLiteral("MM-dd"));
        // Birthday doubling is on in every row, so the rows without a birthday rely on 00-00
        // matching no day. Doubling by date is switched on only where a range is given.
        db().exec(QStringLiteral("update [积分设置] set [余额累计]=%1,[生日双倍积分]=1,[日期双倍积分]=%2;"
                                 "update [会员信息] set [会员生日]='%3' where [会员卡号]='1001';")
                      .arg(carryOn ? 1 : 0)
                      .arg(doubleDays.isEmpty() ? 0 : 1)
                      .arg(birthday));
        if (!doubleDays.isEmpty()) {
            const QStringList d = doubleDays.split(u',');
            // The offsets are turned into dates around today, so the rows hold on whatever day the
            // test runs.
            db().exec(QStringLiteral("update [积分设置] set [双倍日期1]='%1 00:00:00',[双倍日期2]='%2 00:00:00'")
                          .arg(today(d[0].toInt()), today(d[1].toInt())));
        }
        // 125 × 2 = 250 with no points of its own, so the amount alone decides the points.
        addService(db(), {.code = "002", .name = "推拿", .listPrice = 125, .price = 125, .count = 2});
        BillInput in = billFor(db(), kMember, QStringLiteral("张三"));
        in.payment.cash = in.amountDue();
        const checkout::BookingResult r = BookConsumption(in);
        QVERIFY2(r.booked(), qPrintable(r.refusal));
        QCOMPARE(r.points, points);
        QCOMPARE(scalar(QStringLiteral("select [所得积分] from [会员消费]")).toInt(), points);
        // The member starts with 10 points, so the journal's remaining points are 10 plus those of
        // the bill. The doubling remark follows the bill number directly, hence its leading
        // blanks.
        QCOMPARE(scalar(QStringLiteral("select [积分增加]||'|'||[剩余积分]||'|'||[备注] from [会员积分管理]")),
                 QStringLiteral("%1|%2|消费单：%3%4").arg(points).arg(10 + points).arg(r.billNumber, remark));
        QCOMPARE(scalar(QStringLiteral("select [积分]||'|'||[余额累计] from [会员信息] where [会员卡号]='1001'")),
                 QStringLiteral("%1|%2").arg(10 + points).arg(carry));
    }

    // "全部欠款": nothing paid, the whole amount to collect as debt.
    void wholeDebt() {
        addService(db(), {.code = "002", .name = "推拿", .listPrice = 120, .price = 120});
        BillInput in = billFor(db(), kMember, QStringLiteral("张三"));
        // The signed discount lowers what is due, 120 - 20 = 100, but not the receivable, which
        // stays 120 in the header. The debt is therefore 100.
        in.signedDiscount = 20;
        // The way matters as well as the amount: a debt part under another way is refused as a
        // payment mismatch.
        in.way = PayWay::Debt;
        in.payment.debt = in.amountDue();
        QVERIFY(BookConsumption(in).booked());
        QCOMPARE(scalar(QStringLiteral("select [应收金额]||'|'||[签单金额]||'|'||[实收金额]||'|'||[现金]||'|'||[欠款金额] from [会员消费]")),
                 QStringLiteral("120.0|20.0|0.0|0.0|100.0"));
    }

    // Every refusal before anything is written.
    void refusals_data() {
        // The setUp word is read by refusals(), which spoils one thing in an otherwise bookable
        // bill. After the word signed comes the discount to enter.
        QTest::addColumn<QString>("setUp");
        QTest::addColumn<QString>("message");
        QTest::newRow("empty bill") << "empty" << checkout::kEmptyBillText;
        QTest::newRow("stock of the whole bill") << "stock" << checkout::ShortOfStockText(QStringLiteral("面膜"));
        QTest::newRow("sessions of the whole bill") << "sessions" << checkout::ShortOfSessionsText(QStringLiteral("推拿"));
        // The plain bill is 2 × 30 + 100 = 160, so 60 passes the bill but not the limit of 50. 200
        // breaks both and must report the bill, which fixes the order of the two checks.
        QTest::newRow("signed beyond the limit") << "signed60" << checkout::SignedOverLimitText(50);
        QTest::newRow("signed below zero") << "signed-1" << checkout::kSignedNegativeText;
        QTest::newRow("signed beyond the bill") << "signed200" << checkout::kSignedOverBillText;
        QTest::newRow("paid below the amount") << "short" << checkout::kPaymentMismatchText;
        QTest::newRow("debt without the debt way") << "debt" << checkout::kPaymentMismatchText;
        QTest::newRow("a negative part") << "negative" << checkout::kNegativeAmountText;
        QTest::newRow("an amount not a number") << "nan" << checkout::kNegativeAmountText;
        QTest::newRow("stored value gone meanwhile") << "balance" << checkout::kShortOfStoredValueText;
        QTest::newRow("stored value without the password") << "password" << checkout::kPasswordNeededText;
        QTest::newRow("a pending bill no longer pending") << "pending" << checkout::kNotPendingText;
        QTest::newRow("a negative count") << "count" << checkout::kNegativeCountText;
        QTest::newRow("totals not those of the lines") << "total" << checkout::kLinesMismatchText;
        QTest::newRow("sessions not those of the lines") << "tccs" << checkout::kLinesMismatchText;
    }
    void refusals() {
        QFETCH(QString, setUp);
        QFETCH(QString, message);
        // 面膜: 2 on their own and 1 in each of the 2 sets; 3 in stock.
        if (setUp != QLatin1String("empty")) {
            // With 2 single masks and one set the need is exactly the 3 in stock, so the other
            // rows are not refused for stock. The count row makes the quantity negative instead.
            addProduct(db(), {.code = "C02", .name = "面膜", .listPrice = 30, .price = 30,
                              .quantity = setUp == QLatin1String("count") ? -1 : 2});
            addProduct(db(), {.code = "T01", .name = "护理套装", .listPrice = 100, .price = 100,
                              .quantity = setUp == QLatin1String("stock") ? 2 : 1, .isSet = true});
            // 推拿: 2 sessions left, drawn 1 + 2 on two lines.
            addPackage(db(), {.code = "002", .name = "推拿", .left = 2, .drawn = 1, .unitPrice = 120});
            // Each line alone fits the 2 sessions left; only the sum of 3 does not, so the check
            // has to add up lines of the same package item.
            if (setUp == QLatin1String("sessions"))
                addPackage(db(), {.code = "002", .name = "推拿", .left = 2, .drawn = 2, .unitPrice = 120});
        } else {
            // The bill is not literally without lines: a package line with nothing drawn must
            // count as empty too.
            addPackage(db(), {.code = "002", .name = "推拿", .left = 2, .drawn = 0, .unitPrice = 120});
        }
        BillInput in = billFor(db(), kMember, QStringLiteral("张三"));
        // Total and receivable rise together, and the cash below follows them, so the bill agrees
        // with itself and only a comparison with the scratch lines can find the difference.
        if (setUp == QLatin1String("total")) {
            in.total += 1;
            in.receivable += 1;
        }
        if (setUp == QLatin1String("tccs"))
            in.sessions += 1;
        // Skips the six letters of signed: signed60 gives 60 and signed-1 gives -1.
        if (setUp.startsWith(QLatin1String("signed")))
            in.signedDiscount = setUp.mid(6).toDouble();
        in.way = PayWay::Cash;
        // With 200 signed off a bill of 160 the amount due is -40. Cash is held at 0 so that the
        // row does not also carry a negative payment.
        in.payment.cash = std::max(0.0, in.amountDue());
        if (setUp == QLatin1String("short"))
            in.payment.cash -= 0.01;
        // 10 moves from cash to debt, so the sum still equals the amount due and the debt under
        // the cash way is the sole reason to refuse.
        if (setUp == QLatin1String("debt")) {
            in.payment.cash -= 10;
            in.payment.debt = 10;
        }
        // The extra 10 in cash cancels the voucher of -10. The sum is right, so a check of the sum
        // alone would let this through.
        if (setUp == QLatin1String("negative")) {
            in.payment.cash += 10;
            in.payment.voucher = -10;
        }
        // Every ordered comparison with NaN is false, so a plain test for less than zero would not
        // catch it.
        if (setUp == QLatin1String("nan"))
            in.payment.alipay = std::nan("");
        // The payment is cleared first, or the cash set above would be paid on top. The balance
        // row has the password confirmed and the password row has enough stored value, so each
        // lacks one thing only.
        if (setUp == QLatin1String("balance") || setUp == QLatin1String("password")) {
            in.way = PayWay::StoredValue;
            in.payment = {};
            in.payment.storedValue = in.amountDue();
            in.confirmedPasswordHash = setUp == QLatin1String("password") ? QString() : b->hash;
            // The balance drops to 100, below the 160 due, after the bill was read: the booking
            // has to look at the database again and not rely on earlier figures.
            if (setUp == QLatin1String("balance"))
                db().exec(QStringLiteral("update [会员信息] set [卡内余额]=100 where [会员卡号]='1001'"));
        }
        // No bill was suspended in this database, so the number belongs to no pending bill.
        if (setUp == QLatin1String("pending"))
            in.pendingBill = billNumberOfToday(1);
        // Taken after all the set-up, so that any difference afterwards comes from the booking.
        const QStringList before = dump(db().conn());
        const checkout::BookingResult r = BookConsumption(in);
        QCOMPARE(r.refusal, message);
        QCOMPARE(dump(db().conn()), before);
    }

    // A statement that fails at any step leaves the whole bill or nothing:
    // nothing of it is written and the next booking goes through.
    void failingStepLeavesNothing_data() {
        QTest::addColumn<QString>("trigger");
        QTest::addColumn<bool>("resumed");
        // Each entry is the head of a trigger that makes one step fail. The two deletes occur only
        // when a resumed bill's stored lines and header are replaced; in a new bill those triggers
        // would have no row to fire on.
        const char* steps[][2] = {
            {"before delete on [消费明细]", "resumed"},
            {"before delete on [会员消费]", "resumed"},
            {"before insert on [消费明细] when new.[消费类型]='套餐消费'", ""},
            {"before insert on [提成明细] when new.[提成类型]='产品销售提成'", ""},
            {"before insert on [会员回访]", ""},
            {"before insert on [会员护理]", ""},
            {"before update on [产品信息]", ""},
            {"before update on [会员套餐]", ""},
            {"before insert on [会员余额变动] when new.[变动类型]='套餐消费'", ""},
            {"before insert on [会员积分管理]", ""},
            {"before insert on [会员消费]", ""},
            {"before update of [卡内余额] on [会员信息]", ""},
            {"before update of [余额累计] on [会员信息]", ""},
            {"before insert on [会员余额变动] when new.[变动类型]='储值消费'", ""},
            {"before insert on [临时结账单]", ""},
        };
        for (const auto& s : steps)
            QTest::newRow(s[0]) << QString::fromUtf8(s[0]) << (qstrcmp(s[1], "resumed") == 0);
    }
    void failingStepLeavesNothing() {
        QFETCH(QString, trigger);
        QFETCH(bool, resumed);
        BillInput in = mixedBill();
        // 100 from the card and 94 in cash, so that the steps for the balance and its journal run
        // and can fail.
        in.way = PayWay::Combined;
        in.payment.storedValue = 100;
        in.payment.cash = in.amountDue() - 100;
        in.confirmedPasswordHash = b->hash;
        in.fillReceipt = true;
        // The bill is suspended from a copy without payment, while in keeps its payment and takes
        // the pending number. The remark set by mixedBill is needed here, as suspending without
        // one is refused.
        if (resumed) {
            BillInput pending = in;
            pending.payment = {};
            const checkout::SuspendResult s = checkout::SuspendBill(pending);
            QVERIFY(s.suspended());
            in.pendingBill = s.billNumber;
        }
        // raise(abort) undoes just the statement that fired it. Rows written by earlier steps go
        // away only if the booking rolls back its transaction, which is what the dump comparison
        // tests.
        db().exec(QStringLiteral("create trigger [fail] %1 begin select raise(abort, 'disk full'); end;").arg(trigger));
        const QStringList before = dump(db().conn());
        // A database failure comes out as an exception, unlike a broken rule, which is returned as
        // a refusal text.
        QVERIFY_THROWS_EXCEPTION(db::Error, BookConsumption(in));
        QCOMPARE(dump(db().conn()), before);
        db().exec(QStringLiteral("drop trigger [fail];"));
        // The same input must book once the trigger is gone, which also shows that the failed
        // attempt left no transaction open.
        const checkout::BookingResult r = BookConsumption(in);
        QVERIFY2(r.booked(), qPrintable(r.refusal));
        QCOMPARE(scalar(QStringLiteral("select count(*) from [会员消费] where [挂单]=0")), QStringLiteral("1"));
        // 300 - 100 = 200: the stored value was taken once, not a second time for the failed
        // attempt.
        QCOMPARE(scalar(QStringLiteral("select [卡内余额] from [会员信息] where [会员卡号]='1001'")), QStringLiteral("200"));
    }

    // --- pending bills ------------------------------------------------------------------

    // A suspended bill stores its lines and a header with nothing paid; once
    // resumed it books once under its own number and cannot be booked again.
    void suspendResumeBooksOnce() {
        BillInput in = mixedBill();
        in.signedDiscount = 4;
        // Suspending demands a remark. The refusal must come before the header is written, hence
        // the count of 0.
        in.remark.clear();
        QCOMPARE(checkout::SuspendBill(in).refusal, checkout::kSuspendRemarkText);
        QCOMPARE(db().count(QStringLiteral("会员消费")), 0);
        in.remark = QStringLiteral("等朋友");
        const checkout::SuspendResult s = checkout::SuspendBill(in);
        QVERIFY(s.suspended());
        QCOMPARE(s.billNumber, billNumberOfToday(1));
        // 实收金额 already shows the 190 due, 194 less the 4 signed, though cash and stored value are
        // 0. 挂单 = 1 marks the bill as pending, and no points are given yet.
        QCOMPARE(scalar(QStringLiteral("select [优惠前]||'|'||[应收金额]||'|'||[签单金额]||'|'||[实收金额]||'|'||[现金]||'|'||"
                                       "[储值卡]||'|'||[所得积分]||'|'||[消费备注]||'|'||[挂单] from [会员消费]")),
                 QStringLiteral("210.0|194.0|4.0|190.0|0.0|0.0|0|等朋友|1"));
        // The stored lines must keep the scratch keys in 原编号, in the order services, products,
        // packages. The package line with nothing drawn is left out on both sides.
        const QStringList keys = rows(QStringLiteral("select [编号] from [临时消费服务] union all select [编号] from [临时消费产品] "
                                                     "union all select [编号] from [临时消费套餐] where [本次消费次数]<>0"));
        QCOMPARE(rows(QStringLiteral("select [原编号] from [消费明细] order by [编号]")), keys);
        // Nothing else of a booking.
        for (const char* t : {"提成明细", "会员回访", "会员护理", "会员余额变动", "会员积分管理"})
            QCOMPARE(db().count(QString::fromUtf8(t)), 0);
        QCOMPARE(scalar(QStringLiteral("select [卡内余额] from [会员信息] where [会员卡号]='1001'")), QStringLiteral("300"));

        // Resumed: the lines come back under their kept keys with new ids.
        const QString oldService = scalar(QStringLiteral("select [编号] from [临时消费服务]"));
        // Stands in for the resuming step: every line remembers its old key in 原编号 before the
        // service line gets a new id.
        db().exec(QStringLiteral("update [临时消费服务] set [原编号]=[编号]; update [临时消费产品] set [原编号]=[编号];"
                                 "update [临时消费套餐] set [原编号]=[编号];"));
        // The null lets SQLite assign a new id. The copy is inserted before the old row is
        // deleted, so the old id cannot be handed out again and the staff rows no longer match the
        // line's current id.
        db().exec(QStringLiteral("insert into [临时消费服务] select null,[项目编号],[项目名称],[原价],[折扣],[优惠价],[次数],[合计],"
                                 "[积分],[床位],[促销方案],[服务时间],[启用积分],[项目积分],[员工],[几天后回访],[几天护理一次],"
                                 "[原编号],[底价] from [临时消费服务]; delete from [临时消费服务] where [编号]=%1;")
                      .arg(oldService));
        in.pendingBill = s.billNumber;
        in.payment.cash = in.amountDue();
        const checkout::BookingResult r = BookConsumption(in);
        QVERIFY2(r.booked(), qPrintable(r.refusal));
        QCOMPARE(r.billNumber, s.billNumber);
        // Still a single header: the pending one gave way to the booked one under the same number,
        // now with 挂单 = 0.
        QCOMPARE(rows(QStringLiteral("select [消费单号]||'|'||[挂单]||'|'||[实收金额] from [会员消费]")),
                 QStringList{s.billNumber + "|0|190.0"});
        // Three lines and not six, as the lines stored on suspending are replaced and not added
        // to.
        QCOMPARE(db().count(QStringLiteral("消费明细")), 3);
        // The staff of the resumed service line were found by its kept key.
        QCOMPARE(scalar(QStringLiteral("select count(*) from [提成明细] where [提成类型]='项目服务提成'")), QStringLiteral("2"));

        const QStringList before = dump(db().conn());
        QCOMPARE(BookConsumption(in).refusal, checkout::kNotPendingText);
        QCOMPARE(dump(db().conn()), before);

        // A new bill of the same day follows the resumed one's number.
        in.pendingBill.clear();
        // The scratch lines are still there, so the same input without a pending number books as a
        // new bill and takes serial 2.
        QCOMPARE(BookConsumption(in).billNumber, billNumberOfToday(2));
    }

    void deletedPendingBillCannotBeBooked() {
        BillInput in = mixedBill();
        in.remark = QStringLiteral("等朋友");
        const checkout::SuspendResult s = checkout::SuspendBill(in);
        QVERIFY(s.suspended());
        QVERIFY(checkout::IsPendingBill(s.billNumber));
        // An empty text means the bill was deleted; the second attempt below finds it gone and
        // gets the refusal.
        QCOMPARE(checkout::DeletePendingBill(s.billNumber), QString());
        QCOMPARE(db().count(QStringLiteral("会员消费")) + db().count(QStringLiteral("消费明细")), 0);
        QCOMPARE(db().count(QStringLiteral("临时员工提成2")), 4); // the staff rows stay
        QCOMPARE(checkout::DeletePendingBill(s.billNumber), checkout::kNotPendingText);
        // The scratch lines and the payment are still valid, so the missing pending bill is the
        // only ground for refusing. It must not be booked as a new bill instead.
        in.pendingBill = s.billNumber;
        in.payment.cash = in.amountDue();
        const QStringList before = dump(db().conn());
        QCOMPARE(BookConsumption(in).refusal, checkout::kNotPendingText);
        QCOMPARE(dump(db().conn()), before);
    }

    // A booked bill is no pending bill: it cannot be deleted as one.
    void bookedBillIsNotDeletedAsPending() {
        BillInput in = mixedBill();
        in.payment.cash = in.amountDue();
        const checkout::BookingResult r = BookConsumption(in);
        QVERIFY(r.booked());
        QCOMPARE(checkout::DeletePendingBill(r.billNumber), checkout::kNotPendingText);
        // The refused deletion has to leave the three booked lines in place.
        QCOMPARE(db().count(QStringLiteral("消费明细")), 3);
    }
};

// As a Q_OBJECT class defined in a .cpp file, the test needs its moc output included at the end of
// this same file.
QTEST_MAIN(TestBooking)
#include "tst_booking.moc"
