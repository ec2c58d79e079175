/*
 * Runs the consumption analysis window against a seeded database and checks what it shows, draws
 * and prints. A test loads the window with prepare(), works its fields, buttons and period strips
 * as a user would, and reads the result from the data sets, the grid models, the chart bars or a
 * print preview. The clock is held at 15 January 2024 in each test, so the figures are those of
 * that day until a strip is clicked. Reads started by a click may end later, which is why some
 * checks wait.
 */
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

#include "platform/grid/datagrid.h"
#include "stats/cpxfhzreport.h"
#include "stats/cpxfmxreport.h"
#include "stats/hlxfhzreport.h"
#include "stats/hlxfmxreport.h"
#include "stats/xffx.h"
#include "stats_fixture.h"

using statsfixture::col;
using statsfixture::dm;
using stockfixture::previewText;

class TestConsumptionAnalysis : public fixture::SettingsTest {
    Q_OBJECT

private slots:
    void init() {
        setUp(statsfixture::seed());
        create(xffxForm);
        create(hlxfhzreportForm);
        create(hlxfmxreportForm);
        create(cpxfhzreportForm);
        create(cpxfmxreportForm);
    }
    // Qt Test runs this after a failed test too. The previews must go, since previewText() accepts
    // exactly one open preview, and the read steps are set on the class, so a value left there
    // would reach the next test.
    void cleanup() {
        db::DataSet::setReadSteps(0, 0);
        stockfixture::closePreviews();
        tearDown();
    }

    // Today's booked lines: summaries and charts count the bill without a
    // member row, the line lists do not; the pending bill counts nowhere.
    void opening() {
        const stockfixture::FixedToday today;
        TxffxForm* w = xffxForm;
        // Both fields are made dirty before prepare(): the check further down that Edit2 is empty
        // and RadioButton1 checked then shows that opening resets them.
        w->Edit2->setText(QStringLiteral("x"));
        w->RadioButton2->setChecked(true);
        w->prepare();
        QCOMPARE(fixture::rowTexts(*dm().ADOQ_hlxfhz), QStringList({"S001 足疗 足浴 100 2 120.2", "S002 推拿 按摩 120 1 0"}));
        QCOMPARE(col(dm().ADOQ_hlxfmx, "消费单号"), QStringList({"XF202401150001", "XF202401150001", "XF202401150004"}));
        // The bars are not in the code order of the summary: 推拿 is S002 but stands before 足疗,
        // S001. A service with amount 0 still gets its bar.
        QCOMPARE(statsfixture::bars(w->DBChart1), QStringList({"推拿:0.00", "足疗:120.20"}));
        // The last column is the profit, sales less quantity times the cost in the fourth column:
        // 130 - 3 × 50 = -20 and 60.1 - 2 × 20 = 20.1.
        QCOMPARE(fixture::rowTexts(*dm().ADOQ_cpxfhz),
                 QStringList({"P001 精油 护肤 50 3 130 -20", "P002 面膜 护肤 20 2 60.1 20.1"}));
        QCOMPARE(col(dm().ADOQ_cpxfmx, "产品编号"), QStringList({"P001", "P002"}));
        QCOMPARE(statsfixture::bars(w->DBChart2), QStringList({"精油:130.00", "面膜:60.10"}));
        QCOMPARE(stockfixture::items(w->ComboBox4), QStringList({"所有类别", "足浴", "按摩"}));
        QCOMPARE(stockfixture::items(w->ComboBox7), QStringList({"所有类别", "护肤", "彩妆"}));
        QCOMPARE(stockfixture::items(w->ComboBox1), QStringList({"所有消费", "护理消费", "套餐消费"}));
        QVERIFY(w->Edit2->text().isEmpty() && w->RadioButton1->isChecked());
        QCOMPARE(w->DBGrid1->columnMinimum(1), 200); // the least width: never narrower than its texts
        QCOMPARE(w->DBGrid3->columnMinimum(1), 185); // the least width: never narrower than its texts
        QVERIFY(w->hlzxt && w->cpzxt);
        w->show();
        // Leaving from the last of the six panels has to close the data of the others too, so one
        // service and one product data set are checked; hlzxt and cpzxt, set after prepare(), are
        // unset again.
        w->Panel6->exitButton->click();
        QVERIFY(!dm().ADOQ_hlxfhz->isOpen() && !dm().ADOQ_cpxfmx->isOpen());
        QVERIFY(!w->hlzxt && !w->cpzxt);
    }

    // A summary and a chart keep what they show while the next period is
    // read (the engine sums it first); 取消 leaves them and the strip's mark
    // as they were, and a read let through shows the new period.
    void aggregatesKeepTheEarlierFiguresTillTheirRowsCome() {
        const stockfixture::FixedToday today;
        TxffxForm* w = xffxForm;
        w->prepare();
        // clickAt() takes a horizontal position; two pixels past the start of the span lies inside
        // the preset, wherever the strip's layout puts it.
        const int allX = dateperiod::spanOf(DatePreset::All).first + 2;
        const QStringList bars = statsfixture::bars(w->DBChart1);
        QCOMPARE(bars, QStringList({"推拿:0.00", "足疗:120.20"}));
        w->Panel3->strip->clickAt(allX);
        QVERIFY(dm().ADOQ_hlxffx->reading());
        QCOMPARE(statsfixture::bars(w->DBChart1), bars);
        w->DBChart1->findChild<QPushButton*>(QStringLiteral("ReadCancel"))->click();
        QCOMPARE(w->Panel3->strip->current(), DatePreset::Today);
        QCOMPARE(w->qsrq, QStringLiteral("2024-01-15"));
        // Gives a cancelled read time to deliver; without the wait the comparison would pass just
        // because nothing could have arrived yet.
        QTest::qWait(30);
        QCOMPARE(statsfixture::bars(w->DBChart1), bars);
        w->Panel3->strip->clickAt(allX);
        QTRY_COMPARE(statsfixture::bars(w->DBChart1), QStringList({"推拿:0.00", "足疗:219.20"}));
        QCOMPARE(w->Panel3->strip->current(), DatePreset::All);

        const QStringList rows = fixture::rowTexts(*dm().ADOQ_hlxfhz);
        w->Panel1->strip->clickAt(allX);
        QVERIFY(dm().ADOQ_hlxfhz->awaitingFirstRows());
        QCOMPARE(w->DBGrid1->model()->rowCount(), 2);
        QCOMPARE(w->DBGrid1->model()->index(0, 5).data().toString(), QStringLiteral("120.2"));
        w->DBGrid1->findChild<QPushButton*>(QStringLiteral("ReadCancel"))->click();
        QCOMPARE(fixture::rowTexts(*dm().ADOQ_hlxfhz), rows);
        QCOMPARE(w->Panel1->strip->current(), DatePreset::Today);
        w->Panel1->strip->clickAt(allX);
        QTRY_COMPARE(w->DBGrid1->model()->index(0, 5).data().toString(), QStringLiteral("219.2"));
    }

    // Money summed over many lines reads to the cent in the summaries' grids
    // and on the chart's marks: a thousand lines of 0.1 make 100, not
    // 99.9999999999986.
    void sumsReadToTheCent() {
        const stockfixture::FixedToday today;
        // The join without a condition pairs the 1000 numbers with the two literal rows, giving
        // 2000 lines of 0.1: 1000 of service S002 and 1000 of product P002.
        db->exec(QStringLiteral(
            "with recursive n(i) as (select 1 union all select i+1 from n where i<1000) "
            "insert into [消费明细] ([消费单号],[消费类型],[项目编号],[项目名称],[原价],[折扣],[单价],[数量],[总额],[床位],"
            "[积分],[员工],[原编号],[促销方案]) "
            "select 'XF202401150002',k,c,m,0.1,1,0.1,1,0.1,'',0,'',0,'' from n, "
            "(select '护理消费' as k,'S002' as c,'推拿' as m union all select '产品消费','P002','面膜')"));
        TxffxForm* w = xffxForm;
        w->prepare();
        // Row 1 is S002: the seeded line with quantity 1 and amount 0 plus 1000 lines of 0.1 give
        // 1001 and 100. value() returns an empty text for a missing row, so a short list fails the
        // comparison instead of asserting.
        const QStringList services = fixture::rowTexts(*dm().ADOQ_hlxfhz);
        QCOMPARE(services.value(1), QStringLiteral("S002 推拿 按摩 120 1001 100"));
        QCOMPARE(w->DBGrid1->model()->index(1, 5).data().toString(), QStringLiteral("100"));
        // Sales 60.1 + 100; profit at the cost price 20 a piece: 160.1 - 1002 × 20.
        QCOMPARE(w->DBGrid3->model()->index(1, 5).data().toString(), QStringLiteral("160.1"));
        QCOMPARE(w->DBGrid3->model()->index(1, 6).data().toString(), QStringLiteral("-19879.9"));
        QCOMPARE(statsfixture::bars(w->DBChart1).value(0), QStringLiteral("推拿:100.00"));
    }

    // Kinds, categories, names and the measures.
    void filtersAndCharts() {
        const stockfixture::FixedToday today;
        TxffxForm* w = xffxForm;
        w->prepare();
        w->ComboBox1->setCurrentIndex(2);
        w->BitBtn1->click();
        QCOMPARE(col(w->serviceSummary(), "护理编号"), QStringList({"S002"}));
        w->ComboBox1->setCurrentIndex(0);
        w->Edit2->setText(QStringLiteral("足"));
        w->BitBtn1->click();
        QCOMPARE(col(w->serviceSummary(), "护理编号"), QStringList({"S001"}));
        // A preset keeps the name.
        w->Panel1->strip->clickAt(dateperiod::spanOf(DatePreset::ThisMonth).first + 2);
        QCOMPARE(fixture::rowTexts(*w->serviceSummary()), QStringList({"S001 足疗 足浴 100 3 219.2"}));
        w->ComboBox2->setCurrentIndex(1);
        w->Edit1->setText(QStringLiteral("足"));
        w->BitBtn2->click();
        QCOMPARE(col(dm().ADOQ_hlxfmx, "消费单号"), QStringList({"XF202401150001", "XF202401150004"}));
        // The chart keeps its own period: the summary now stands on the month with 219.2, while
        // the chart still gives today's 120.20.
        w->ComboBox4->setCurrentText(QStringLiteral("足浴"));
        w->BitBtn3->click();
        // A chart is drawn when its rows are in.
        QTRY_COMPARE(statsfixture::bars(w->DBChart1), QStringList({"足疗:120.20"}));
        w->ComboBox3->setCurrentIndex(2);
        // The category is reset because 推拿 belongs to 按摩 and 足浴 would hide it.
        w->ComboBox4->setCurrentIndex(0);
        w->BitBtn3->click();
        QTRY_COMPARE(statsfixture::bars(w->DBChart1), QStringList({"推拿:0.00"}));
        // Switching the measure redraws from the rows already read, so the check needs no waiting;
        // a quantity is marked without decimals, 1 where the amount was 0.00.
        w->RadioButton2->click();
        QCOMPARE(statsfixture::bars(w->DBChart1), QStringList({"推拿:1"}));

        w->ComboBox5->setCurrentText(QStringLiteral("彩妆"));
        w->BitBtn4->click();
        QVERIFY(dm().ADOQ_cpxfhz->isEmpty());
        w->ComboBox6->setCurrentText(QStringLiteral("护肤"));
        w->Edit4->setText(QStringLiteral("面'"));
        w->BitBtn5->click();
        QVERIFY(dm().ADOQ_cpxfmx->isEmpty());
        w->Edit4->setText(QStringLiteral("面"));
        w->BitBtn5->click();
        QCOMPARE(col(dm().ADOQ_cpxfmx, "产品编号"), QStringList({"P002"}));
        // Profit at today's cost price, without a new query.
        w->RadioButton5->click();
        QCOMPARE(statsfixture::bars(w->DBChart2), QStringList({"精油:-20.00", "面膜:20.10"}));
        w->RadioButton4->click();
        QCOMPARE(statsfixture::bars(w->DBChart2), QStringList({"精油:3", "面膜:2"}));
        // The cost price changes in the table alone, so it counts once BitBtn6 has read again: 130
        // - 3 × 40 = 10.00, where the cost of 50 gave -20.00.
        db->exec(QStringLiteral("update [产品信息] set [成本价]=40 where [产品编号]='P001'"));
        w->ComboBox7->setCurrentText(QStringLiteral("护肤"));
        w->RadioButton5->click();
        w->BitBtn6->click();
        QTRY_COMPARE(statsfixture::bars(w->DBChart2), QStringList({"精油:10.00", "面膜:20.10"}));
    }

    // tab is an index into the panels array of prints(); 2 and 5 are the chart panels and have no
    // row. A footer gives the row count and the column sums: products 3 + 2 = 5 pieces, 130.00 +
    // 60.10 = 190.10 sales, -20.00 + 20.10 = 0.10 profit.
    void prints_data() {
        QTest::addColumn<int>("tab");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("services summary") << 0 << QStringList{"护理消费汇总表", "S001 足疗 足浴 100.00 2 120.20",
                                                            "记录数：2 3 120.20"};
        QTest::newRow("service lines") << 1 << QStringList{"护理消费明细表", "记录数：3 ---------- 3 120.20"};
        QTest::newRow("products summary") << 3 << QStringList{"产品销售汇总表", "P001 精油 护肤 50.00 3 130.00 -20.00",
                                                            "记录数：2 5 190.10 0.10"};
        // One piece and 40.00 less than the products summary (4 against 5, 150.10 against 190.10),
        // because a line list leaves out what has no member row.
        QTest::newRow("product lines") << 4 << QStringList{"产品销售明细表", "记录数：2 ---------- 4 150.10"};
    }
    void prints() {
        QFETCH(int, tab);
        QFETCH(QStringList, lines);
        const stockfixture::FixedToday today;
        TxffxForm* w = xffxForm;
        w->prepare();
        periodquery::PeriodPanel* panels[] = {w->Panel1, w->Panel2, w->Panel3, w->Panel4, w->Panel5, w->Panel6};
        panels[tab]->printButton->click();
        const QString all = previewText().join(u'\n');
        for (const QString& line : lines)
            QVERIFY2(all.contains(line), qPrintable(line + QStringLiteral(" not in:\n") + all));
        QVERIFY2(all.contains(QStringLiteral("消费日期：2024-01-15 至 2024-01-15")), qPrintable(all));
    }
};

QTEST_MAIN(TestConsumptionAnalysis)
#include "tst_xffx.moc"
