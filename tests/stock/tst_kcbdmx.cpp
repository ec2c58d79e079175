/*
 * Tests the stock movement journal by working the panel's own buttons, date strip and filters,
 * then comparing the dataset rows and the print preview with expected text. The tests share global
 * form pointers, set up again in init() on a database loaded with the same products and documents.
 * A test first fixes today, because prepare() takes the opening period from it. Queries and
 * presets then refill the table 库存变动明细, and name and kind narrow what the list and the printout
 * show.
 */
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "platform/db/dberror.h"
#include "stock/kcbdmx.h"
#include "stock/kcbdmxreport.h"
#include "stock_fixture.h"

using stockfixture::previewText;

namespace {

// The journal rows of the 15th, by date and product code.
const QStringList kFifteenth = {
    "2024-01-15 09:00:00 P001 精油 瓶 50ml 产品进货 产品入库 5 0 10 行备注",
    "2024-01-15 09:00:00 Q001 精油 瓶 100ml 产品进货 产品入库 1 0 0 ",
    "2024-01-15 12:00:00 P001 精油 瓶 50ml 其它入库 产品入库 1.5 0 15 ",
    "2024-01-15 12:00:00 P001 精油 瓶 50ml 其它入库 产品入库 1 0 16.5 第二行",
    "2024-01-15 13:00:00 P003 旧品 盒  产品报损 产品出库 0 1 0 ",
    "2024-01-15 23:59:30 P002 面膜 盒 10片 产品报损 产品出库 0 3 4.5 ",
};

} // namespace

class TestStockJournal : public fixture::SettingsTest {
    Q_OBJECT

    StockJournalPanel& journal() { return *kcbdmxForm->journal; }
    // Reads the dataset, not the grid, so the texts include the kind (产品入库 or 产品出库), which the
    // grid does not show. An empty field leaves two spaces in a row or one at the end.
    QStringList rows() { return fixture::rowTexts(*qmsvkrDMForm->ADODS_kcbdmx); }
    // The click has to come first: it fills the date edits with the stored period and would
    // overwrite dates set before it.
    void query(const QString& first, const QString& last) {
        journal().Panel1->strip->clickAt(340); // 指定时间
        journal().Panel1->strip->startEdit()->setDate(QDate::fromString(first, Qt::ISODate));
        journal().Panel1->strip->endEdit()->setDate(QDate::fromString(last, Qt::ISODate));
        journal().BitBtn3->click();
    }

private slots:
    // Runs before each test function. The form must exist before journal() dereferences its
    // pointer.
    void init() {
        setUp(QString::fromUtf8(stockfixture::kProducts) + QString::fromUtf8(stockfixture::kDocuments));
        create(kcbdmxForm);
        create(kcbdmxreportForm);
    }
    // Qt also runs this after a failed check, so a test that stops early leaves no preview open
    // for the next one.
    void cleanup() {
        stockfixture::closePreviews();
        tearDown();
    }

    // One row per document line of the period: added or removed, the stock before.
    void listsThePeriod() {
        const stockfixture::FixedToday today;
        kcbdmxForm->prepare(QStringLiteral("面膜"));
        QCOMPARE(rows(), QStringList{kFifteenth.last()});
        QCOMPARE(journal().Edit1->text(), QStringLiteral("面膜"));
        QCOMPARE(fixture::shownColumns(journal().DBGrid1),
                 QStringList({"日期:120", "产品编号:70", "产品名称:90", "单位:40", "规格:70", "变动说明:70", "增加库存:65",
                              "减少库存:65", "变动前库存:75", "备注:150"}));
        QVERIFY(journal().Panel1->strip->startEdit()->isHidden());
        // Start and end are joined without a separator: both are the fixed day.
        QCOMPARE(journal().qsrq + journal().jsrq, QStringLiteral("2024-01-152024-01-15"));

        journal().Edit1->clear();
        journal().BitBtn3->click();
        QCOMPARE(rows(), kFifteenth);
        // The last day counts to 23:59:59, the next day's first second not.
        query(QStringLiteral("2024-01-14"), QStringLiteral("2024-01-16"));
        // Nine rows are two of the 14th, six of the 15th and one of the 16th. The stock carries
        // over: P001 has 9 before the first row and gains 1, which gives the 10 that opens the
        // 15th.
        QCOMPARE(rows().size(), 9);
        QCOMPARE(rows().first(), QStringLiteral("2024-01-14 10:00:00 P001 精油 瓶 50ml 产品报溢 产品入库 1 0 9 "));
        QCOMPARE(rows().last(), QStringLiteral("2024-01-16 00:00:00 Q001 精油 瓶 100ml 产品退货 产品出库 0 1 1 "));
        // 查询 leaves the stored period alone.
        QCOMPARE(journal().qsrq, QStringLiteral("2024-01-15"));
        query(QStringLiteral("2024-01-10"), QStringLiteral("2024-01-12"));
        QVERIFY(rows().isEmpty());
        // The table holds just the latest period, so an empty one must clear the nine rows of the
        // query before.
        QCOMPARE(db->count(QStringLiteral("库存变动明细")), 0);
    }

    // The presets rebuild for their period and keep the kind and the name.
    void presets() {
        const stockfixture::FixedToday today;
        kcbdmxForm->prepare(QStringLiteral("精油"));
        QCOMPARE(rows().size(), 4);
        journal().Panel1->strip->clickAt(270); // 昨天
        QCOMPARE(journal().qsrq + u' ' + journal().jsrq, QStringLiteral("2024-01-14 2024-01-14"));
        QCOMPARE(rows(), QStringList({"2024-01-14 10:00:00 P001 精油 瓶 50ml 产品报溢 产品入库 1 0 9 "}));
        // Setting the index from code does not emit activated(), so the kind takes effect with the
        // next preset click. No 精油 left the stock on the 15th, hence the empty list.
        journal().ComboBox1->setCurrentIndex(2);
        journal().Panel1->strip->clickAt(310); // 今天
        QVERIFY(rows().isEmpty());
        journal().Edit1->clear();
        journal().Panel1->strip->clickAt(40); // 所有
        QCOMPARE(journal().qsrq, QStringLiteral("2010-01-01"));
        // 所有 ends with today: the removal of 2024-01-16 00:00:00 is not among the rows.
        QCOMPARE(rows(), QStringList({kFifteenth[4], kFifteenth[5]}));
        // 指定时间 shows the stored period in the edits and runs nothing.
        db->exec(QStringLiteral("delete from [单据明细];"));
        journal().Panel1->strip->clickAt(340);
        QVERIFY(!journal().Panel1->strip->startEdit()->isHidden());
        QCOMPARE(journal().Panel1->strip->startEdit()->date(), QDate(2010, 1, 1));
        // The source lines are deleted by now, so a rebuild would have emptied the list. Two
        // remaining rows show that none ran.
        QCOMPARE(rows().size(), 2);
    }

    // A kind chosen after 查询 with a name shows every row of that kind.
    void kindDropsTheName() {
        const stockfixture::FixedToday today;
        kcbdmxForm->prepare(QString());
        journal().Edit1->setText(QStringLiteral("精油"));
        journal().BitBtn3->click();
        QCOMPARE(rows().size(), 4);
        journal().ComboBox1->setCurrentIndex(2);
        // activated() is Qt's signal for a choice by the user and has to be emitted by hand here.
        emit journal().ComboBox1->activated(2);
        // Neither row is 精油, so a name filter still in force would have left nothing.
        QCOMPARE(rows(), QStringList({kFifteenth[4], kFifteenth[5]}));
        journal().ComboBox1->setCurrentIndex(1);
        emit journal().ComboBox1->activated(1);
        QCOMPARE(rows(), kFifteenth.mid(0, 4));
        journal().ComboBox1->setCurrentIndex(0);
        emit journal().ComboBox1->activated(0);
        QCOMPARE(rows(), kFifteenth);
    }

    void prints() {
        const stockfixture::FixedToday today;
        kcbdmxForm->prepare(QString());
        journal().BitBtn3->click();
        journal().Panel1->printButton->click();
        QStringList text = previewText();
        QCOMPARE(text.value(0), QStringLiteral("库存变动明细"));
        // Only the start is compared, as the time of printing follows it.
        QVERIFY2(text.value(1).startsWith(QStringLiteral("查询日期：2024-01-15 至 2024-01-15 打印时间：")), qPrintable(text.value(1)));
        QCOMPARE(text.value(2), QStringLiteral("日期 产品编号 产品名称 单位 规格 变动说明 增加库存 减少库存 当前库存"));
        QCOMPARE(text.value(3), QStringLiteral("2024-01-15 09:00:00 P001 精油 瓶 50ml 产品进货 5 0 10"));
        QCOMPARE(text.value(5), QStringLiteral("2024-01-15 12:00:00 P001 精油 瓶 50ml 其它入库 1.5 0 15"));
        // Title, period and headings take entries 0 to 2 and the six rows 3 to 8. The sums are
        // 5+1+1.5+1 = 8.5 added, 1+3 = 4 removed and 10+0+15+16.5+0+4.5 = 46 in the stock column.
        QCOMPARE(text.value(9), QStringLiteral("记录数：6 ---------- 8.5 4 46"));
        stockfixture::closePreviews();

        // The filtered list is what prints; an empty one counts 0.
        journal().Edit1->setText(QStringLiteral("没有"));
        journal().BitBtn3->click();
        journal().Panel1->printButton->click();
        text = previewText();
        QCOMPARE(text.last(), QStringLiteral("记录数：0 ---------- 0 0 0"));
    }

    // A rebuild that fails half way leaves the journal as it was.
    void failedRebuildKeepsTheJournal() {
        const stockfixture::FixedToday today;
        kcbdmxForm->prepare(QString());
        journal().BitBtn3->click();
        QCOMPARE(db->count(QStringLiteral("库存变动明细")), 6);
        // SQLite's abort undoes the failing statement but not earlier ones of the same
        // transaction. The old six rows can therefore survive only if the clearing of the table is
        // undone as well.
        db->exec(QStringLiteral("create trigger [refuse] before insert on [库存变动明细] when new.[产品编号]='P002' "
                                "begin select raise(abort, 'disk full'); end;"));
        QVERIFY_THROWS_EXCEPTION(db::Error, journal().Panel1->strip->clickAt(190));
        QCOMPARE(db->count(QStringLiteral("库存变动明细")), 6);
        QCOMPARE(rows().size(), 6);
        // A null pointer means that no override cursor is left on the stack after the exception.
        QCOMPARE(QApplication::overrideCursor(), nullptr);
        // The form must be visible first, or the check after the exit click would pass without any
        // closing.
        kcbdmxForm->show();
        journal().Panel1->exitButton->click();
        QVERIFY(!kcbdmxForm->isVisible());
        QVERIFY(!qmsvkrDMForm->ADODS_kcbdmx->isOpen());
        QCOMPARE(qmsvkrDMForm->ADODS_kcbdmx->filter(), QString());
    }
};

// Generates main() with the application object. The moc output is included below because the
// Q_OBJECT class is defined in this source file.
QTEST_MAIN(TestStockJournal)
#include "tst_kcbdmx.moc"
