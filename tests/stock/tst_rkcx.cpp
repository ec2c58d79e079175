/*
 * Tests the stock-in and stock-out query windows through their common base DocumentQueryWindow, so
 * the same helpers drive both. A window keeps three datasets: the documents of the period, the
 * lines of the chosen document, and the details of all listed documents for the second page. The
 * tests fix today, call prepare(), change period, type or number through the widgets, and compare
 * datasets, captions and print previews with expected text. Stored period and queried period are
 * separate: presets change the stored one, while 查询 with typed dates does not.
 */
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>

#include "stock/ckcx.h"
#include "stock/ckhzdjreport.h"
#include "stock/ckhzmxreport.h"
#include "stock/rkcx.h"
#include "stock/rkhzdjreport.h"
#include "stock/rkhzmxreport.h"
#include "stock_fixture.h"

using stockfixture::previewText;

class TestDocumentQueries : public fixture::SettingsTest {
    Q_OBJECT

    DocumentQueryWindow* window(bool out) const {
        // The casts give both branches one pointer type, which the conditional operator needs.
        return out ? static_cast<DocumentQueryWindow*>(ckcxForm) : static_cast<DocumentQueryWindow*>(rkcxForm);
    }
    QStringList documents(DocumentQueryWindow* w) const {
        // The number column is named differently in the two windows, so the window pointer selects
        // the name.
        return fixture::column(w->documents(), w == ckcxForm ? QStringLiteral("出库单号") : QStringLiteral("入库单号"));
    }
    QStringList lineCodes(DocumentQueryWindow* w) const {
        return fixture::column(w->lines(), QStringLiteral("产品编号"));
    }
    // Joins document number and product code, columns 1 and 2; column 0 is the date. One text such
    // as "RK202401150001 P001" thus shows which document a line belongs to.
    QStringList detailRows(DocumentQueryWindow* w) const {
        QStringList out;
        db::DataSet* ds = w->details();
        for (int r = 0; r < ds->recordCount(); ++r)
            out << ds->valueAt(r, 1).toString() + u' ' + ds->valueAt(r, 2).toString();
        return out;
    }
    // Opens the date edits before filling them, since showing them loads the stored period. Type
    // and number stay as the test left them, so they also apply to this query.
    void query(DocumentQueryWindow* w, const QString& first, const QString& last) {
        w->Panel1->strip->clickAt(340);
        w->Panel1->strip->startEdit()->setDate(QDate::fromString(first, Qt::ISODate));
        w->Panel1->strip->endEdit()->setDate(QDate::fromString(last, Qt::ISODate));
        w->BitBtn3->click();
    }
    // Acts like a choice by the user: setCurrentIndex() alone does not emit activated(), and the
    // window would not react to the new type.
    void chooseType(DocumentQueryWindow* w, int index) {
        w->ComboBox1->setCurrentIndex(index);
        emit w->ComboBox1->activated(index);
    }

private slots:
    // Runs before each test function and again for each data row, so no row sees the filters or
    // the period of another. The report forms are created too, as prints() goes through all four
    // printouts.
    void init() {
        setUp(QString::fromUtf8(stockfixture::kProducts) + QString::fromUtf8(stockfixture::kDocuments));
        create(rkcxForm);
        create(ckcxForm);
        create(rkhzdjreportForm);
        create(rkhzmxreportForm);
        create(ckhzdjreportForm);
        create(ckhzmxreportForm);
    }
    void cleanup() {
        stockfixture::closePreviews();
        tearDown();
    }

    // Today's documents of the window's business type, the first one's lines.
    void opening_data() {
        QTest::addColumn<bool>("out");
        QTest::addColumn<QStringList>("types");
        QTest::addColumn<QStringList>("docs");
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QStringList>("details");
        // The lines belong to the first document alone, whereas the details cover both: two lines
        // each, with P001 twice in the second.
        QTest::newRow("stock-in") << false << QStringList{"所有类型", "产品进货", "产品报溢", "产品还货", "其它入库"}
                                  << QStringList{"RK202401150001", "RK202401150002"} << QStringList{"P001", "Q001"}
                                  << QStringList{"RK202401150001 P001", "RK202401150001 Q001", "RK202401150002 P001",
                                                 "RK202401150002 P001"};
        // The business type decides, not the number prefix.
        QTest::newRow("stock-out") << true << QStringList{"所有类型", "产品退货", "产品报损", "产品借货", "其它出库"}
                                   << QStringList{"RK202401150009", "CK202401150001"} << QStringList{"P003"}
                                   << QStringList{"RK202401150009 P003", "CK202401150001 P002"};
    }
    void opening() {
        QFETCH(bool, out);
        QFETCH(QStringList, types);
        QFETCH(QStringList, docs);
        QFETCH(QStringList, lines);
        QFETCH(QStringList, details);
        const stockfixture::FixedToday today;
        DocumentQueryWindow* w = window(out);
        // Leftovers from an earlier use: a number that would hide RK202401150001, and the second
        // page. prepare() has to reset both, which the checks further down confirm.
        w->Edit1->setText(QStringLiteral("0002"));
        w->RadioButton2->setChecked(true);
        w->prepare();
        QCOMPARE(w->windowTitle(), out ? QStringLiteral("出库查询") : QStringLiteral("入库查询"));
        QCOMPARE(stockfixture::items(w->ComboBox1), types);
        QCOMPARE(documents(w), docs);
        QCOMPARE(w->Label4->text(), out ? QStringLiteral("出库明细，单号：") : QStringLiteral("入库明细，单号："));
        QCOMPARE(w->Label5->text(), docs.first());
        QCOMPARE(lineCodes(w), lines);
        QCOMPARE(detailRows(w), details);
        QVERIFY(w->Edit1->text().isEmpty());
        QVERIFY(w->RadioButton1->isChecked());
        QCOMPARE(w->PageControl1->currentIndex(), 0);
        QCOMPARE(w->qsrq + w->jsrq, QStringLiteral("2024-01-152024-01-15"));
        QVERIFY(w->Panel1->strip->startEdit()->isHidden());
        // The two windows differ in this word within the column titles; the widths are the same.
        const QString m = out ? QStringLiteral("出库") : QStringLiteral("入库");
        QCOMPARE(fixture::shownColumns(w->DBGrid1),
                 QStringList({m + "单号:90", "日期:120", "应付金额:80", "实付金额:80", m + "类型:80", "操作员:80", "备注:220"}));
        QCOMPARE(fixture::shownColumns(w->DBGrid2),
                 QStringList({"产品编号:80", "产品名称:120", "单位:60", "规格:70", "单价:70", "数量:70", "金额:80", "备注:200"}));
        QCOMPARE(fixture::shownColumns(w->DBGrid3),
                 QStringList({m + "日期:120", "单据号:90", "产品编号:70", "产品名称:90", "单位:50", m + "类型:70",
                              m + "单价:70", m + "数量:70", "金额:70", "备注:200"}));
        // A click on a document shows its lines.
        QVERIFY(w->documents()->locate(out ? QStringLiteral("出库单号") : QStringLiteral("入库单号"), docs.last()));
        // The signal is emitted by hand after locate() has moved the dataset, so the window loads
        // the lines of the document that is now current.
        emit w->DBGrid1->clicked(w->DBGrid1->currentIndex());
        QCOMPARE(w->Label5->text(), docs.last());
        // Closing switches the filters off and closes the lists.
        w->show();
        w->Panel1->exitButton->click();
        // A filter left on a closed dataset would still narrow the list at the next opening, so
        // both the state and the filter text are checked.
        for (db::DataSet* ds : {w->documents(), w->details(), w->lines()}) {
            QVERIFY(!ds->isOpen());
            QCOMPARE(ds->filter(), QString());
        }
    }

    // Type and number narrow both lists; a type chosen alone drops the number.
    void filters_data() {
        // The type is an index into the combo box, with 0 for all types. The trigger tells whether
        // 查询 or the choice of a type starts the filtering, and the last column is the expected
        // number of detail lines.
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("trigger");
        QTest::addColumn<QStringList>("docs");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<int>("details");
        // Three documents with two lines each give the 6 details. The caption names the first
        // document, as no other has been chosen.
        QTest::newRow("the period") << 0 << "" << "query" << QStringList{"RK202401140001", "RK202401150001", "RK202401150002"}
                                    << "RK202401140001" << 6;
        QTest::newRow("a type") << 1 << "" << "query" << QStringList{"RK202401150001"} << "RK202401150001" << 2;
        QTest::newRow("last digits of the serial") << 0 << "0002" << "query" << QStringList{"RK202401150002"}
                                                   << "RK202401150002" << 2;
        // The digits may stand anywhere in the number: 0114 is found in the middle of
        // RK202401140001, not at its end.
        QTest::newRow("the day in the number") << 0 << "0114" << "query" << QStringList{"RK202401140001"}
                                               << "RK202401140001" << 2;
        // Both conditions must hold. Type 4 leaves RK202401150002, which does not contain 0001, so
        // nothing remains and the caption turns to 无.
        QTest::newRow("type and number") << 4 << "0001" << "query" << QStringList{} << "无" << 0;
        // The only document of type 2 ends in 0001. Had the typed 0002 still counted, the list
        // would be empty.
        QTest::newRow("type alone drops the number") << 2 << "0002" << "type" << QStringList{"RK202401140001"}
                                                     << "RK202401140001" << 2;
        // The quote is searched for like any other character. No number contains it, so the result
        // is empty and no error is raised.
        QTest::newRow("quote in the number") << 0 << "0'1" << "query" << QStringList{} << "无" << 0;
    }
    void filters() {
        QFETCH(int, type);
        QFETCH(QString, number);
        QFETCH(QString, trigger);
        QFETCH(QStringList, docs);
        QFETCH(QString, caption);
        QFETCH(int, details);
        const stockfixture::FixedToday today;
        rkcxForm->prepare();
        // Widens the period to two days while type and number are still unset, so the rows start
        // from the same three documents.
        query(rkcxForm, QStringLiteral("2024-01-14"), QStringLiteral("2024-01-15"));
        rkcxForm->Edit1->setText(number);
        rkcxForm->ComboBox1->setCurrentIndex(type);
        // With the query trigger the button reads type and number together; otherwise the type is
        // chosen alone while the number is still in the edit.
        if (trigger == QLatin1String("query"))
            rkcxForm->BitBtn3->click();
        else
            chooseType(rkcxForm, type);
        QCOMPARE(documents(rkcxForm), docs);
        QCOMPARE(rkcxForm->Label5->text(), caption);
        QCOMPARE(rkcxForm->details()->recordCount(), details);
        // With no document left, the lines of the one shown before must disappear too.
        if (docs.isEmpty())
            QVERIFY(rkcxForm->lines()->isEmpty());
        // 查询 leaves the stored period alone.
        QCOMPARE(rkcxForm->qsrq, QStringLiteral("2024-01-15"));
    }

    // A preset that finds nothing must leave the window usable: the caption reads 无, and the line
    // list is open but empty instead of closed or still filled.
    void presetsAndEmptyPeriods() {
        const stockfixture::FixedToday today;
        ckcxForm->prepare();
        ckcxForm->Panel1->strip->clickAt(270); // 昨天: nothing went out
        QCOMPARE(ckcxForm->qsrq, QStringLiteral("2024-01-14"));
        QVERIFY(documents(ckcxForm).isEmpty());
        QCOMPARE(ckcxForm->Label5->text(), QStringLiteral("无"));
        QVERIFY(ckcxForm->lines()->isOpen());
        QVERIFY(ckcxForm->lines()->isEmpty());
        ckcxForm->Panel1->strip->clickAt(40); // 所有
        // 所有 ends with today, so the return of 2024-01-16 00:00:00 is not listed.
        QCOMPARE(documents(ckcxForm), QStringList({"RK202401150009", "CK202401150001"}));
        // 汇总表 switches the page and queries nothing.
        ckcxForm->RadioButton2->setChecked(true);
        QCOMPARE(ckcxForm->PageControl1->currentIndex(), 1);
        // The details were already filled by the 所有 click; the page switch has to leave these rows
        // as they are.
        QCOMPARE(detailRows(ckcxForm), QStringList({"RK202401150009 P003", "CK202401150001 P002"}));
    }

    // Each page prints its list as shown, with the count and the sums.
    void prints() {
        const stockfixture::FixedToday today;
        rkcxForm->prepare();
        query(rkcxForm, QStringLiteral("2024-01-14"), QStringLiteral("2024-01-15"));
        rkcxForm->Panel1->printButton->click();
        QStringList text = previewText();
        QCOMPARE(text.value(0), QStringLiteral("入库单据"));
        // The heading carries the queried dates, although the stored period is still the 15th
        // alone.
        QVERIFY2(text.value(1).startsWith(QStringLiteral("查询日期：2024-01-14 至 2024-01-15 打印时间：")), qPrintable(text.value(1)));
        QCOMPARE(text.value(2), QStringLiteral("入库单号 日期 应付金额 实付金额 入库类型 操作员 备 注"));
        QCOMPARE(text.value(3), QStringLiteral("RK202401140001 2024-01-14 10:00:00 50.00 50.00 产品报溢 超级用户 月初"));
        // Three documents take entries 3 to 5, so the totals follow at 6: 50.00 + 120.00 + 25.00 =
        // 195.00.
        QCOMPARE(text.value(6), QStringLiteral("记录数：3 ---------- 195.00 195.00 ----------"));
        stockfixture::closePreviews();

        // A type filter prints and counts only that type.
        chooseType(rkcxForm, 4);
        rkcxForm->Panel1->printButton->click();
        text = previewText();
        QCOMPARE(text.value(3), QStringLiteral("RK202401150002 2024-01-15 12:00:00 25.00 25.00 其它入库 小王 两行"));
        QCOMPARE(text.value(4), QStringLiteral("记录数：1 ---------- 25.00 25.00 ----------"));
        stockfixture::closePreviews();

        // Back to all types, so the second page prints the details of all three documents again.
        chooseType(rkcxForm, 0);
        rkcxForm->RadioButton2->setChecked(true);
        rkcxForm->Panel1->printButton->click();
        text = previewText();
        QCOMPARE(text.value(0), QStringLiteral("入库单明细查询表"));
        QCOMPARE(text.value(2), QStringLiteral("入库日期 单据号 产品编号 产品名称 单位 入库类型 入库单价 入库数量 金额"));
        QCOMPARE(text.value(3), QStringLiteral("2024-01-14 10:00:00 RK202401140001 P001 精油 瓶 产品报溢 10.00 1 10.00"));
        // Entry 7 is the fifth detail line, after two of each earlier document. Its amount is
        // price times quantity, 10.00 x 1.5 = 15.00.
        QCOMPARE(text.value(7), QStringLiteral("2024-01-15 12:00:00 RK202401150002 P001 精油 瓶 其它入库 10.00 1.5 15.00"));
        // The quantities are 3 on the 14th and 5 + 1 + 1.5 + 1 = 8.5 on the 15th, 11.5 in all. The
        // amount equals the 195.00 of the document list, as both pages cover the same period.
        QCOMPARE(text.value(9), QStringLiteral("记录数：6 ---------- 11.5 195.00"));
        stockfixture::closePreviews();

        // prepare() puts this window on the fixed day and on its first page, so the second page is
        // selected after it.
        ckcxForm->prepare();
        ckcxForm->RadioButton2->setChecked(true);
        ckcxForm->Panel1->printButton->click();
        text = previewText();
        QCOMPARE(text.value(0), QStringLiteral("出库单明细查询表"));
        QCOMPARE(text.value(2), QStringLiteral("出库日期 单据号 产品编号 产品名称 单位 出库类型 出库单价 出库数量 金额"));
        // One P003 and three P002 went out, which makes the quantity 4.
        QCOMPARE(text.value(5), QStringLiteral("记录数：2 ---------- 4 39.00"));
        stockfixture::closePreviews();

        ckcxForm->Panel1->strip->clickAt(270);
        ckcxForm->RadioButton1->setChecked(true);
        ckcxForm->Panel1->printButton->click();
        text = previewText();
        QCOMPARE(text.value(0), QStringLiteral("出库单据"));
        QVERIFY2(text.value(1).startsWith(QStringLiteral("查询日期：2024-01-14 至 2024-01-14")), qPrintable(text.value(1)));
        // With no rows the totals come right after the headings, at entry 3. Amounts keep their
        // two decimals even when they are zero.
        QCOMPARE(text.value(3), QStringLiteral("记录数：0 ---------- 0.00 0.00 ----------"));
    }
};

// Generates main() for this class; the included moc output supplies the meta-object through which
// Qt Test finds the private slots.
QTEST_MAIN(TestDocumentQueries)
#include "tst_rkcx.moc"
