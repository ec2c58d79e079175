/*
 * Checks the stock rules without windows: amounts and input limits, moving average cost, document
 * numbers, saving, the temporary line sets and the product search. Pure functions are tested
 * through data tables; saves run against the test database and are judged by the rows and the
 * stock they leave. Helpers build lines and a header whose total fits them, so a test varies just
 * the quantities, prices and kind it is about. For refusals and failures the written tables are
 * summarized before and after, and the two summaries must be equal.
 */
#include <QtTest>
#include <cmath>

#include "platform/db/dberror.h"
#include "platform/format/numbers.h"
#include "shared/coderules.h"
#include "shared/documentnumber.h"
#include "shared/lineset.h"
#include "stock/stockdocuments.h"
#include "stockdoc_fixture.h"

using stock::Direction;
using stock::DocumentKind;
using stock::DocumentLine;

namespace {

// Derives the amount through LineAmount, so a line agrees with itself: 3 at 3.34 gives 10.02. A
// code other than P001 gets the name of P002.
DocumentLine line(const QString& code, double quantity, double price, const QString& remark = QString()) {
    DocumentLine l;
    l.code = code;
    l.name = code == QLatin1String("P001") ? QStringLiteral("洗发水") : QStringLiteral("护发素");
    l.unit = QStringLiteral("瓶");
    l.quantity = quantity;
    l.price = price;
    l.amount = stock::LineAmount(quantity, price);
    l.remark = remark;
    return l;
}

// The remark has blanks on both sides on purpose; the saved document is expected to hold it
// trimmed.
stock::DocumentHeader header(double total, const QString& movement = QStringLiteral("产品进货")) {
    stock::DocumentHeader h;
    h.movement = movement;
    h.remark = QStringLiteral("  供货商送货  ");
    h.total = total;
    h.operatorName = QStringLiteral("超级用户");
    h.when = QDateTime::currentDateTime();
    return h;
}

} // namespace

class TestStockRules : public fixture::SettingsTest {
    Q_OBJECT

    // Row counts of every table a save writes.
    QString counts() {
        QStringList out;
        for (const char* t : {"入库单号", "出库单号", "单据汇总", "单据明细"})
            out << QString::number(db->count(QString::fromUtf8(t)));
        // The stock of P001 is added to the counts because a save updates that existing product
        // row, which no row count would show.
        return out.join(u'/') + QLatin1Char(' ') + stockfixture::stockOf(*db, QStringLiteral("P001"));
    }
    // The header total is the rounded sum of the line amounts. Negative stock is forbidden unless
    // a test passes true, and the stored setting is not consulted here.
    stock::SaveResult save(const DocumentKind& kind, const QList<DocumentLine>& lines, bool allowNegative = false) {
        double total = 0;
        for (const DocumentLine& l : lines)
            total += l.amount;
        return stock::SaveDocument(kind, header(RoundMoney(total)), lines, allowNegative);
    }

private slots:
    void init() { setUp(stockfixture::kProducts); }
    void cleanup() { tearDown(); }

    void lineAmount_data() {
        QTest::addColumn<double>("quantity");
        QTest::addColumn<double>("price");
        QTest::addColumn<double>("amount");
        // 0.5 × 0.25 = 0.125 and, in the next row, 1.5 × 0.25 = 0.375. Both are exact in binary,
        // so these are true ties: 12 is the even neighbour of 12.5, and 38 that of 37.5. Rounding
        // half up would give 0.13 in the first case.
        QTest::newRow("12.5 fen rounds half to even, down") << 0.5 << 0.25 << 0.12;
        QTest::newRow("37.5 fen rounds half to even, up") << 1.5 << 0.25 << 0.38;
        QTest::newRow("whole units") << 3.0 << 10.0 << 30.0;
        QTest::newRow("an empty quantity is 0") << 0.0 << 12.5 << 0.0;
        QTest::newRow("0.1 x 0.1 is one fen") << 0.1 << 0.1 << 0.01;
    }
    void lineAmount() {
        QFETCH(double, quantity);
        QFETCH(double, price);
        QFETCH(double, amount);
        QCOMPARE(stock::LineAmount(quantity, price), amount);
    }

    void amountLimit() {
        // An empty refusal means the amount is accepted, and the limit itself still is. At a price
        // of 1.01 the amount is 1009999998.99 and is refused.
        QVERIFY(stock::AmountRefusal(stock::LineAmount(999999999, 1)).isEmpty());
        QCOMPARE(stock::AmountRefusal(stock::LineAmount(999999999, 1.01)), QStringLiteral("金额太大了，不能超过999999999！"));
    }

    // The moving average cost, one line at a time.
    void applyLine_data() {
        // The first three columns are quantity, value and unit cost before the line; q and a are
        // the line's quantity and amount.
        QTest::addColumn<double>("q0");
        QTest::addColumn<double>("t0");
        QTest::addColumn<double>("c0");
        QTest::addColumn<bool>("in");
        QTest::addColumn<double>("q");
        QTest::addColumn<double>("a");
        QTest::addColumn<QString>("after"); // quantity value cost
        // 100 + 60 = 160 over 10 + 5 = 15 gives 10.667; the cost is held to three decimals.
        QTest::newRow("stock-in 5 for 60 onto 10 worth 100") << 10.0 << 100.0 << 10.0 << true << 5.0 << 60.0
                                                            << "15 160 10.667";
        // No quantity is left to divide by, so the former cost stays. The value still falls by the
        // line's amount, 160 − 165 = −5, and is not forced to zero.
        QTest::newRow("stock-out of all 15 keeps the cost") << 15.0 << 160.0 << 10.667 << false << 15.0 << 165.0
                                                           << "0 -5 10.667";
        QTest::newRow("first stock-in of 3 for 10") << 0.0 << 0.0 << 0.0 << true << 3.0 << 10.0 << "3 10 3.333";
        // A negative quantity is divided like a positive one: −32 / −2 = 16.
        QTest::newRow("stock-out beyond the stock") << 10.0 << 100.0 << 10.0 << false << 12.0 << 132.0
                                                   << "-2 -32 16";
        // Goods received free raise the quantity alone: 100 / 20 = 5.
        QTest::newRow("lines at price 0 dilute the cost") << 10.0 << 100.0 << 10.0 << true << 10.0 << 0.0
                                                         << "20 100 5";
        // The subtraction leaves about 5.6E-17. Taken as a quantity it would be divided by and
        // spoil the cost; rounded to zero, it leaves the cost at 10.
        QTest::newRow("a hair above zero is zero") << 0.30000000000000004 << 3.0000000000000004 << 10.0 << false
                                                  << 0.3 << 3.0 << "0 0 10";
        // 0.0000004 rounds to 0 at six decimals, so the cost stays 7 although the value still
        // takes the 0.01.
        QTest::newRow("below a millionth is nothing") << 0.0 << 0.0 << 7.0 << true << 0.0000004 << 0.01
                                                     << "0 0.01 7";
        // The smallest quantity that counts, so here the division takes place: 0.01 / 0.000001 =
        // 10000.
        QTest::newRow("one millionth is a quantity") << 0.0 << 0.0 << 0.0 << true << 0.000001 << 0.01
                                                    << "1E-6 0.01 10000";
    }
    void applyLine() {
        QFETCH(double, q0);
        QFETCH(double, t0);
        QFETCH(double, c0);
        QFETCH(bool, in);
        QFETCH(double, q);
        QFETCH(double, a);
        QFETCH(QString, after);
        // The direction decides the sign; the line's quantity and amount are passed as positive
        // numbers for stock-out too.
        const stock::StockState s = stock::ApplyLine({q0, t0, c0}, in ? Direction::In : Direction::Out, q, a);
        QCOMPARE(formatNumber(s.quantity) + u' ' + formatNumber(s.value) + u' ' + formatNumber(s.cost), after);
        // Guards the division: a zero quantity reaching it would give infinity or NaN.
        QVERIFY(std::isfinite(s.cost));
    }

    void readNumbers_data() {
        QTest::addColumn<bool>("quantity"); // else the price
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("result"); // the number, or the refusal
        QTest::newRow("a whole number") << true << "12" << "12";
        QTest::newRow("decimals and blanks") << true << " 0.5 " << "0.5";
        QTest::newRow("a leading point") << true << ".25" << "0.25";
        // The seventh decimal is rounded, not cut: 0.1234567 becomes 0.123457.
        QTest::newRow("held to millionths") << true << "0.1234567" << "0.123457";
        // Zero is accepted as a number at this level. A caller that needs a real quantity must
        // refuse it separately, as the line editor does.
        QTest::newRow("zero") << true << "0" << "0";
        QTest::newRow("empty") << true << "" << "请输入数量！";
        QTest::newRow("letters") << true << "abc" << "数量“abc”不是有效的数字，请重新输入！";
        QTest::newRow("two points") << true << "1.2.3" << "数量“1.2.3”不是有效的数字，请重新输入！";
        // The text has the form of a number but exceeds the range of a double, so it gets the
        // message for invalid numbers, not the one for large ones.
        QTest::newRow("an exponent beyond any number") << true << "1e309" << "数量“1e309”不是有效的数字，请重新输入！";
        QTest::newRow("negative") << true << "-2" << "数量不能为负数！";
        // One more than the largest accepted value, 999999999.
        QTest::newRow("too large") << true << "1000000000" << "数量太大了，不能超过999999999！";
        QTest::newRow("a price") << false << "12.50" << "12.5";
        QTest::newRow("an empty price") << false << " " << "请输入单价！";
        QTest::newRow("a price with letters") << false << "12元" << "单价“12元”不是有效的数字，请重新输入！";
    }
    void readNumbers() {
        QFETCH(bool, quantity);
        QFETCH(QString, text);
        QFETCH(QString, result);
        // The result holds either a value or a refusal text; the value has to be tested before it
        // is read.
        const stock::NumberInput in = quantity ? stock::ReadQuantity(text) : stock::ReadPrice(text);
        QCOMPARE(in.value ? formatNumber(*in.value) : in.refusal, result);
    }

    // A stock-in of two lines: the number, the register, the header, the
    // lines with the stock before each, the product's new stock.
    void stockInWritesTheDocument() {
        // The amounts are 5 × 12 = 60 and 3 × 3.34 = 10.02, so the header total is 70.02.
        const QList<DocumentLine> lines{line(QStringLiteral("P001"), 5, 12, QStringLiteral("整箱")),
                                        line(QStringLiteral("P002"), 3, 3.34)};
        const stock::SaveResult r = save(DocumentKind::stockIn(), lines);
        QVERIFY(r.saved);
        const QString first = QStringLiteral("RK") + stockfixture::today() + QStringLiteral("0001");
        QCOMPARE(r.number, first);
        // The number register keeps the day with its time at midnight, unlike the header, whose
        // date is compared by its first ten characters because it was given the current time.
        QCOMPARE(db->scalar(QStringLiteral("select [日期]||'|'||[单据号] from [入库单号]")),
                 QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd 00:00:00|")) + first);
        QCOMPARE(db->scalar(QStringLiteral("select [单据号]||'|'||[应付金额]||'|'||[实付金额]||'|'||[出入类型]||'|'||"
                                           "[业务类型]||'|'||[操作员]||'|'||[备注] from [单据汇总]")),
                 first + QStringLiteral("|70.02|70.02|产品进货|产品入库|超级用户|供货商送货"));
        QCOMPARE(db->scalar(QStringLiteral("select substr([日期],1,10) from [单据汇总]")),
                 QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")));
        // Joined in SQL, where one NULL would make the whole row NULL; the second line's remark
        // must therefore be stored as an empty string. The last field is the stock before the
        // line.
        const QStringList rows = db::loadColumn(
            db->tdb.conn(), QStringLiteral("select [单据号]||'|'||[产品编号]||'|'||[产品名称]||'|'||[单位]||'|'||"
                                           "[单价]||'|'||[数量]||'|'||[金额]||'|'||[备注]||'|'||[变动前库存] "
                                           "from [单据明细] order by [编号]"));
        QCOMPARE(rows, QStringList({first + QStringLiteral("|P001|洗发水|瓶|12.0|5.0|60.0|整箱|10.0"),
                                    first + QStringLiteral("|P002|护发素|瓶|3.34|3.0|10.02||0.0")}));
        QCOMPARE(stockfixture::stockOf(*db, QStringLiteral("P001")), QStringLiteral("15 160 10.667"));
        // P002 had no stock, so its cost comes from this line alone: 10.02 / 3 = 3.34.
        QCOMPARE(stockfixture::stockOf(*db, QStringLiteral("P002")), QStringLiteral("3 10.02 3.34"));

        // The next of the day follows; the stock-out counts apart.
        QCOMPARE(save(DocumentKind::stockIn(), {line(QStringLiteral("P001"), 1, 10)}).number,
                 QStringLiteral("RK") + stockfixture::today() + QStringLiteral("0002"));
        QCOMPARE(save(DocumentKind::stockOut(), {line(QStringLiteral("P001"), 1, 10)}).number,
                 QStringLiteral("CK") + stockfixture::today() + QStringLiteral("0001"));
        QCOMPARE(db->scalar(QStringLiteral("select [业务类型] from [单据汇总] where [单据号] like 'CK%'")),
                 QStringLiteral("产品出库"));
        QCOMPARE(db->count(QStringLiteral("出库单号")), 1);
    }

    // The register, and only today's part of it, decides the next number.
    void numbers_data() {
        QTest::addColumn<QString>("registered"); // "table|day offset|serial", "" none
        QTest::addColumn<bool>("in");
        QTest::addColumn<QString>("serial");     // "" refused
        // Crosses a digit boundary, which shows that the serial is increased as a number and
        // padded again to four digits.
        QTest::newRow("after 0009 comes 0010") << "出库单号|0|0009" << false << "0010";
        QTest::newRow("earlier days are ignored") << "入库单号|-1|0005" << true << "0001";
        // The row is put into the register without a header or lines, so the next number cannot
        // come from the documents: after 0003 follows 0004.
        QTest::newRow("a registered number without its document stays used") << "入库单号|0|0003" << true << "0004";
        // 9999 is the last serial that four digits can hold.
        QTest::newRow("the 10000th number of a day is refused") << "入库单号|0|9999" << true << "";
    }
    void numbers() {
        QFETCH(QString, registered);
        QFETCH(bool, in);
        QFETCH(QString, serial);
        // Splits the row into table, day offset and serial; the prefix follows the table, while
        // the kind to save comes from the separate column.
        const QStringList r = registered.split(u'|');
        const QDate day = QDate::currentDate().addDays(r[1].toInt());
        const QString prefix = r[0] == QLatin1String("入库单号") ? QStringLiteral("RK") : QStringLiteral("CK");
        db->exec(QStringLiteral("insert into [%1] ([日期],[单据号]) values ('%2','%3');")
                     .arg(r[0], day.toString(QStringLiteral("yyyy-MM-dd 00:00:00")),
                          prefix + day.toString(QStringLiteral("yyyyMMdd")) + r[2]));
        // Taken after the prepared register row was inserted, so that row is part of the state
        // that a refusal must preserve.
        const QString before = counts();
        const stock::SaveResult s =
            save(in ? DocumentKind::stockIn() : DocumentKind::stockOut(), {line(QStringLiteral("P001"), 1, 10)});
        if (serial.isEmpty()) {
            QVERIFY(!s.saved);
            QCOMPARE(s.refusal, DocumentNumberExhaustedText());
            QCOMPARE(counts(), before);
        } else {
            QVERIFY(s.saved);
            QCOMPARE(s.number, (in ? QStringLiteral("RK") : QStringLiteral("CK")) + stockfixture::today() + serial);
        }
    }

    void emptyDocumentIsRefused() {
        // Comparing the state shows that the refusal also leaves no number in the register.
        const QString before = counts();
        const stock::SaveResult s = save(DocumentKind::stockIn(), {});
        QVERIFY(!s.saved);
        QCOMPARE(s.refusal, QStringLiteral("单据中没有业务发生不能保存！"));
        QCOMPARE(counts(), before);
    }

    // A stock-out below zero: refused unless negative stock is allowed; the
    // lines of one product count together.
    void negativeStock_data() {
        QTest::addColumn<QList<double>>("quantities"); // of P001, stock 10
        QTest::addColumn<bool>("allowed");
        QTest::addColumn<QString>("after");           // "" refused
        QTest::newRow("the whole stock") << QList<double>{10} << false << "0 0 10";
        QTest::newRow("beyond the stock") << QList<double>{12} << false << "";
        // Each line alone would fit into the stock of 10. After the first 6 only 4 remain, so the
        // second is refused.
        QTest::newRow("two lines beyond it together") << QList<double>{6, 6} << false << "";
        // 10 − 12 = −2 and 100 − 120 = −20, so the cost stays 10.
        QTest::newRow("beyond the stock, allowed") << QList<double>{12} << true << "-2 -20 10";
    }
    void negativeStock() {
        QFETCH(QList<double>, quantities);
        QFETCH(bool, allowed);
        QFETCH(QString, after);
        QList<DocumentLine> lines;
        for (double q : quantities)
            lines << line(QStringLiteral("P001"), q, 10);
        const QString before = counts();
        const stock::SaveResult s = save(DocumentKind::stockOut(), lines, allowed);
        if (after.isEmpty()) {
            QVERIFY(!s.saved);
            // The message gives the stock that the failing line met, not the stock before the
            // document: 10 and 12 for the single line, 4 and 6 for the pair.
            QCOMPARE(s.refusal, stock::ShortStockText(QStringLiteral("P001"), QStringLiteral("洗发水"),
                                                      quantities.size() == 1 ? 10 : 4, quantities.last()));
            // In the two-line case this also proves that the first line, acceptable by itself,
            // left no trace.
            QCOMPARE(counts(), before);
        } else {
            QVERIFY(s.saved);
            QCOMPARE(stockfixture::stockOf(*db, QStringLiteral("P001")), after);
        }
    }

    void negativeStockSetting() {
        // A new database has no permission for negative stock; the setting is read again after the
        // change.
        QVERIFY(!stock::NegativeStockAllowed()); // as installed
        stockfixture::allowNegativeStock(*db, true);
        QVERIFY(stock::NegativeStockAllowed());
    }

    // A product on two lines is applied twice, the second on the first's result.
    void sameProductTwice() {
        QVERIFY(save(DocumentKind::stockIn(), {line(QStringLiteral("P001"), 5, 12), line(QStringLiteral("P001"), 5, 8)})
                    .saved);
        // The second line records 15, the stock after the first. A column read by itself comes
        // back as a number and prints as 10, whereas joining in SQL would give 10.0.
        QCOMPARE(db::loadColumn(db->tdb.conn(), QStringLiteral("select [变动前库存] from [单据明细] order by [编号]")),
                 QStringList({QStringLiteral("10"), QStringLiteral("15")}));
        // 100 + 60 + 40 = 200 for 10 + 5 + 5 = 20 units, a cost of 10.
        QCOMPARE(stockfixture::stockOf(*db, QStringLiteral("P001")), QStringLiteral("20 200 10"));
    }

    // 0.1 in, 0.2 in, 0.3 out: exactly no stock, and the cost is still the
    // cost of a unit.
    void quantityAHairFromZeroIsZero() {
        // In binary, 0.1 + 0.2 is slightly more than 0.3, so the stock-out at the end would leave
        // a tiny remainder if quantities were not rounded.
        QVERIFY(save(DocumentKind::stockIn(), {line(QStringLiteral("P002"), 0.1, 10)}).saved);
        QVERIFY(save(DocumentKind::stockIn(), {line(QStringLiteral("P002"), 0.2, 10)}).saved);
        QVERIFY(save(DocumentKind::stockOut(), {line(QStringLiteral("P002"), 0.3, 10)}).saved);
        // The comparison is done in SQL on the stored values, so a remainder cannot be hidden by
        // formatting the number as text.
        QCOMPARE(db->scalar(QStringLiteral("select [库存数量]=0 and [库存总价]=0 from [产品信息] where [产品编号]='P002'")),
                 QStringLiteral("1"));
        QCOMPARE(stockfixture::stockOf(*db, QStringLiteral("P002")), QStringLiteral("0 0 10"));
        QCOMPARE(db->scalar(QStringLiteral("select [变动前库存] from [单据明细] where [单据号] like 'CK%'")),
                 QStringLiteral("0.3"));
    }

    // A statement that fails half way leaves nothing, the register included.
    void failureWritesNothing() {
        // The trigger fails just the stock update of P002. P001 stands first in the document, so
        // work on it has to be undone as well, and counts includes its stock.
        db->exec(QStringLiteral("create trigger [refuse stock] before update on [产品信息] "
                                "when new.[产品编号]='P002' begin select raise(abort, 'disk full'); end;"));
        const QString before = counts();
        QVERIFY_THROWS_EXCEPTION(db::Error, save(DocumentKind::stockIn(), {line(QStringLiteral("P001"), 5, 12),
                                                                          line(QStringLiteral("P002"), 1, 1)}));
        QCOMPARE(counts(), before);
        db->exec(QStringLiteral("drop trigger [refuse stock];"));
        // Getting 0001 shows that the failed save kept no number, and that saving works again
        // after the error.
        QCOMPARE(save(DocumentKind::stockIn(), {line(QStringLiteral("P001"), 5, 12)}).number,
                 QStringLiteral("RK") + stockfixture::today() + QStringLiteral("0001"));
    }

    // The line set numbers its lines and sums its own rows.
    void lineSet() {
        // Both sets are reset before use, so lines left in the temporary tables cannot enter the
        // sums.
        LineSet doc = stock::DocumentLines();
        LineSet picked = stock::PickedLines();
        doc.reset();
        picked.reset();
        QVERIFY(!doc.hasLines());
        QCOMPARE(doc.total(), 0.0);
        for (double a : {0.1, 0.2})
            doc.append({{QStringLiteral("产品编号"), QStringLiteral("P001")}, {QStringLiteral("金额"), a}});
        QCOMPARE(doc.total(), 0.3);
        for (double a : {1.05, 2.0, 3.1})
            picked.append({{QStringLiteral("产品编号"), QStringLiteral("P002")},
                           {QStringLiteral("数量"), 1.5},
                           {QStringLiteral("金额"), a}});
        // appendAll returns the sum of the lines it added, 1.05 + 2 + 3.1 = 6.15, not the new
        // total. That is 0.3 + 6.15 = 6.45.
        QCOMPARE(doc.appendAll(picked), 6.15);
        QCOMPARE(fixture::column(doc.dataSet(), QStringLiteral("行号")),
                 QStringList({QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4"),
                              QStringLiteral("5")}));
        // The first two lines were added without a quantity, so the comparison starts at the
        // third; it shows that the other columns are copied along with the amount.
        QCOMPARE(fixture::column(doc.dataSet(), QStringLiteral("数量")).mid(2),
                 QStringList({QStringLiteral("1.5"), QStringLiteral("1.5"), QStringLiteral("1.5")}));
        QCOMPARE(doc.total(), 6.45);
        // Record positions start at 0, so this removes the line of 0.1: 6.45 − 0.1 = 6.35.
        doc.dataSet()->setRecNo(0);
        doc.removeCurrent();
        QCOMPARE(doc.total(), 6.35);
        QCOMPARE(doc.count(), 4);
        doc.reset();
        // The reset empties the database table too, not just the rows held in memory.
        QCOMPARE(db->count(QStringLiteral("临时货单")), 0);
    }

    // A column other than the amount sums plainly; a line the database
    // refuses is neither added nor changed in the set, and the next try goes through.
    void lineSetSumAndRefusal() {
        LineSet doc = stock::DocumentLines();
        doc.reset();
        for (double n : {1.5, 2.25})
            doc.append({{QStringLiteral("产品编号"), QStringLiteral("P001")}, {QStringLiteral("数量"), n}});
        QCOMPARE(doc.sum(QStringLiteral("数量")), 3.75);
        // Separate triggers for update and insert let both ways of writing a line fail while
        // reading still works.
        db->exec(QStringLiteral("create trigger [refuse] before update on [临时货单] begin select raise(abort, 'disk full'); end;"
                                "create trigger [refuse add] before insert on [临时货单] begin select raise(abort, 'disk full'); end;"));
        QVERIFY_THROWS_EXCEPTION(db::Error, doc.updateCurrent({{QStringLiteral("数量"), 9}}));
        QVERIFY_THROWS_EXCEPTION(db::Error, doc.append({{QStringLiteral("数量"), 9}}));
        // A failed write must not leave the set in the middle of an edit or insert, or the next
        // change would start from the wrong state.
        QCOMPARE(doc.dataSet()->state(), db::DataSet::State::Browse);
        QCOMPARE(doc.count(), 2);
        QCOMPARE(doc.sum(QStringLiteral("数量")), 3.75);
        db->exec(QStringLiteral("drop trigger [refuse]; drop trigger [refuse add];"));
        doc.updateCurrent({{QStringLiteral("数量"), 9}});
        // 1.5 + 9 = 10.5: the last line, formerly 2.25, is still the current one after the refused
        // append.
        QCOMPARE(db->scalar(QStringLiteral("select sum([数量]) from [临时货单]")), QStringLiteral("10.5"));
        doc.close();
        // A closed set sums to zero and does not throw.
        QCOMPARE(doc.sum(QStringLiteral("数量")), 0.0);
    }

    // The search's or-group is one condition beside the list's own.
    void searchFilter_data() {
        QTest::addColumn<QString>("own");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QStringList>("codes");
        QTest::newRow("alone") << "" << " 洗 " << "[产品编号] like '*洗*' or [产品名称] like '*洗*'"
                               << QStringList{"P001", "P004"};
        // The parentheses matter because "and" binds tighter than "or": without them a name match
        // would also bring in disabled products.
        QTest::newRow("in parentheses beside the list's own")
            << "[禁用]=0" << "面膜" << "[禁用]=0 and ([产品编号] like '*面膜*' or [产品名称] like '*面膜*')"
            << QStringList{};
        // A quote in the text would end the literal early, so it is doubled inside the filter.
        QTest::newRow("quotes doubled") << "" << "O'N" << "[产品编号] like '*O''N*' or [产品名称] like '*O''N*'"
                                        << QStringList{};
        // Blank text adds no condition, and the list's own filter stays in force.
        QTest::newRow("no text: the list's own alone") << "[禁用]=0" << "  " << "[禁用]=0"
                                                       << QStringList{"P001", "P002", "P004"};
    }
    void searchFilter() {
        QFETCH(QString, own);
        QFETCH(QString, text);
        QFETCH(QString, filter);
        QFETCH(QStringList, codes);
        const QStringList columns{QStringLiteral("产品编号"), QStringLiteral("产品名称")};
        // Compares the filter's text first, then runs the same search on the product list, which
        // shows that the data set accepts the expression.
        QCOMPARE(productpick::searchFilter(columns, text, own), filter);
        db::DataSet& list = *qmsvkrDMForm->ADODS_cpxx;
        list.open();
        productpick::search(list, columns, text, own);
        QCOMPARE(fixture::column(&list, QStringLiteral("产品编号")), codes);
        list.close();
    }

    void barcode() {
        db::DataSet& lookup = *qmsvkrDMForm->ADOQ_cptmxx;
        // The blanks around the code are ignored, and the lookup then stands on the product found,
        // so its fields can be read directly.
        QVERIFY(productpick::findByBarcode(lookup, QStringLiteral(" 690004 ")));
        QCOMPARE(lookup.asString(QStringLiteral("产品编号")), QStringLiteral("P004"));
        QVERIFY(!productpick::findByBarcode(lookup, QStringLiteral("123")));
        // Blank text counts as not found and must not match a product that has no barcode.
        QVERIFY(!productpick::findByBarcode(lookup, QStringLiteral("  ")));
        lookup.close();
    }
};

QTEST_MAIN(TestStockRules)
#include "tst_stockrules.moc"
