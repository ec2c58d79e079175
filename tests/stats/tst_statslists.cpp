// The commission statistics, the shift history, the points-exchange
// statistics and the comprehensive statistics.
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

#include "platform/grid/datagrid.h"
#include "stats/jblscx.h"
#include "stats/jblscxreport.h"
#include "stats/jfdhtj.h"
#include "stats/jfdhtjreport.h"
#include "stats/ygtchzreport.h"
#include "stats/ygtcmxreport.h"
#include "stats/ygtctj.h"
#include "stats/zhtj.h"
#include "checkout/jbtjreport.h"
#include "stats_fixture.h"

using statsfixture::col;
using statsfixture::dm;
using stockfixture::previewText;

// The windows are globals created anew by init() for each test. The tests fill them through
// prepare(), work their controls, and read the results from the datasets or labels. Each holds a
// FixedToday first, because the windows open on today's period and the expected rows lie around 15
// January 2024.
class TestStatisticsLists : public fixture::SettingsTest {
    Q_OBJECT

    static void expectPrinted(const QStringList& lines) {
        // Searches the joined text of the open previews, so a line may stand anywhere and their
        // order is not tested. The previews are closed afterwards, or the next call would also
        // find the texts of this print.
        const QString all = previewText().join(u'\n');
        for (const QString& line : lines)
            QVERIFY2(all.contains(line), qPrintable(line + QStringLiteral(" not in:\n") + all));
        stockfixture::closePreviews();
    }

private slots:
    void init() {
        setUp(statsfixture::seed());
        create(ygtctjForm);
        create(ygtchzreportForm);
        create(ygtcmxreportForm);
        create(jblscxForm);
        create(jblscxreportForm);
        create(jfdhtjForm);
        create(jfdhtjreportForm);
        // Belongs to the checkout, but comprehensive() needs it: the statistics receipt is printed
        // through this form.
        create(jbtjreportForm);
        create(zhtjForm);
    }
    void cleanup() {
        // A failed check leaves a test early with its previews still open; closing them here keeps
        // their text out of the next test.
        stockfixture::closePreviews();
        tearDown();
    }

    // Per employee under the current name; entries of unknown employees nowhere.
    void commissions() {
        const stockfixture::FixedToday today;
        TygtctjForm* w = ygtctjForm;
        // A leftover text that prepare() must clear, or it would narrow the list on opening.
        w->Edit1->setText(QStringLiteral("x"));
        w->prepare();
        QVERIFY(w->Edit1->text().isEmpty());
        QCOMPARE(fixture::rowTexts(*w->summary()), QStringList({"E01 小李 技师 180 13.5", "E02 小张 美容师 60.1 3.01"}));
        QCOMPARE(col(dm().ADOQ_ygtcmx, "员工编号"), QStringList({"E01", "E01", "E02"}));
        QCOMPARE(w->DBGrid2->columnMinimum(12), 380); // the least width: never narrower than its texts
        w->ComboBox1->setCurrentIndex(1);
        w->BitBtn1->click();
        // One type only: E01 falls from 180 to 90, and E02 has no entry of this type and so no
        // row.
        QCOMPARE(fixture::rowTexts(*w->summary()), QStringList({"E01 小李 技师 90 9"}));
        w->ComboBox1->setCurrentIndex(2);
        w->Edit1->setText(QStringLiteral("张"));
        w->BitBtn1->click();
        QCOMPARE(fixture::rowTexts(*w->summary()), QStringList({"E02 小张 美容师 60.1 3.01"}));
        // The detail list has its own choices and button, apart from those of the summary. Part of
        // a name is enough: 面 finds 面膜 and 张 finds 小张.
        w->ComboBox2->setCurrentIndex(2);
        w->Edit2->setText(QStringLiteral("面"));
        w->Edit3->setText(QStringLiteral("张"));
        w->BitBtn2->click();
        QCOMPARE(col(dm().ADOQ_ygtcmx, "项目名称"), QStringList({"面膜"}));
        // An employee renamed: the entries count under the new name.
        db->exec(QStringLiteral("update [员工信息] set [员工姓名]='大李' where [员工编号]='E01'"));
        // The new name was written straight to the table, so it appears only once the button reads
        // the summary again; the entries themselves were not touched.
        w->ComboBox1->setCurrentIndex(0);
        w->Edit1->clear();
        w->BitBtn1->click();
        QCOMPARE(col(w->summary(), "员工姓名"), QStringList({"大李", "小张"}));

        w->Panel1->printButton->click();
        // The totals are those of the two rows: 180 + 60.1 = 240.10 and 13.5 + 3.01 = 16.51.
        expectPrinted({"员工提成汇总表", "提成类型：所有提成项目", "统计日期：2024-01-15 至 2024-01-15",
                       "记录数：2 240.10 16.51"});
        // The filters are lifted first so that the print covers the three entries; their
        // commission adds up to the same 16.51 as in the summary.
        w->ComboBox2->setCurrentIndex(0);
        w->Edit2->clear();
        w->Edit3->clear();
        w->BitBtn2->click();
        w->Panel2->printButton->click();
        expectPrinted({"员工提成明细表", "记录数：3 ---------- 5 16.51"});
        w->show();
        w->Panel2->exitButton->click();
        // Leaving by one panel's button must close both datasets, not just the one of that panel.
        QVERIFY(!dm().ADOQ_ygtchz->isOpen() && !dm().ADOQ_ygtcmx->isOpen());
    }

    // Shifts by the day they started; the operator on the rows fetched.
    void shifts() {
        const stockfixture::FixedToday today;
        TjblscxForm* w = jblscxForm;
        w->prepare();
        QCOMPARE(w->ComboBox1->itemText(0), QStringLiteral("所有"));
        QVERIFY(stockfixture::items(w->ComboBox1).contains(QStringLiteral("小王")));
        QCOMPARE(col(w->list(), "操作员"), QStringList({"超级用户", "小王", "老刘"}));
        QVERIFY(w->DBGrid1->isColumnHidden(0));
        QCOMPARE(w->DBGrid1->columnMinimum(1), 120); // the least width: never narrower than its texts
        w->Panel1->printButton->click();
        expectPrinted({"交班历史查询", "统计时间：2024-01-15 至 2024-01-15", "打印时间：",
                       "记录数：3 1430.85 80.20 110.10 150.70 20.00 5.00 ----------"});
        w->ComboBox1->setCurrentText(QStringLiteral("小王"));
        // QComboBox emits activated only for a choice made by the user, so the signal is sent by
        // hand after a change from code.
        emit w->ComboBox1->activated(w->ComboBox1->currentIndex());
        QCOMPARE(col(w->list(), "开始时间"), QStringList({"2024-01-15 16:00:00"}));
        // A preset keeps the operator.
        w->Panel1->strip->clickAt(dateperiod::spanOf(DatePreset::Yesterday).first + 2);
        QCOMPARE(col(w->list(), "开始时间"), QStringList({"2024-01-14 23:00:00"}));
        w->ComboBox1->setCurrentIndex(0);
        emit w->ComboBox1->activated(0);
        // Yesterday has a single shift, so lifting the operator filter still leaves one row.
        QCOMPARE(col(w->list(), "操作员").size(), 1);
        w->Panel1->strip->clickAt(340);
        // Both ends are set before the button reads the period, so the 16th alone is asked for.
        w->Panel1->strip->startEdit()->setDate(QDate(2024, 1, 16));
        w->Panel1->strip->endEdit()->setDate(QDate(2024, 1, 16));
        w->BitBtn1->click();
        QVERIFY(w->list()->isEmpty());
        // An empty list must still print, with a count of zero.
        w->Panel1->printButton->click();
        expectPrinted({"记录数：0"});
    }

    // Redemptions only, of cards with a member row; card or name.
    void exchanges() {
        const stockfixture::FixedToday today;
        TjfdhtjForm* w = jfdhtjForm;
        w->prepare();
        // The second text ends in a blank because the last cell of that row is empty.
        QCOMPARE(fixture::rowTexts(*w->list()),
                 QStringList({"M001 张三 金卡 2024-01-15 10:00:00 15 5 超级用户 换毛巾", "M002 李四 银卡 2024-01-15 11:00:00 30 70 小王 "}));
        w->Panel1->printButton->click();
        // 45 is the sum of 15 and 30 from the two rows.
        expectPrinted({"会员兑换积分统计", "兑换日期：2024-01-15 至 2024-01-15", "备 注", "记录数：2 45 ----------"});
        // Written in small letters on purpose: the card M002 must be found whatever the case.
        w->Edit1->setText(QStringLiteral("m002"));
        w->BitBtn1->click();
        QCOMPARE(col(w->list(), "会员卡号"), QStringList({"M002"}));
        w->Edit1->setText(QStringLiteral("张"));
        w->BitBtn1->click();
        QCOMPARE(col(w->list(), "会员卡号"), QStringList({"M001"}));
        // A preset reads a new period but keeps the text typed, so M002 stays out.
        w->Panel1->strip->clickAt(dateperiod::spanOf(DatePreset::ThisMonth).first + 2);
        QCOMPARE(col(w->list(), "会员卡号"), QStringList({"M001"}));
        w->show();
        w->Panel1->exitButton->click();
        QVERIFY(!w->list()->isOpen());
        // The filter must go with the window, or it would still narrow the rows at the next
        // opening.
        QCOMPARE(w->list()->filter(), QString());
    }

    // The figures a hand count gives, for all operators and for one.
    void comprehensive() {
        const stockfixture::FixedToday today;
        TzhtjForm* w = zhtjForm;
        w->prepare();
        // prepare() computes nothing: the figures stand at zero until the button or a preset
        // starts the sums.
        QCOMPARE(w->figures.size(), 19);
        for (QLabel* l : w->figures)
            QCOMPARE(l->text(), QStringLiteral("0.00元"));
        QCOMPARE(w->Label23->text(), QStringLiteral("所有操作员"));
        QVERIFY(w->Panel1->printButton->isEnabled());
        // Joins the labels' texts in the order of the names given, so one comparison covers a
        // whole group and a failure shows it complete.
        auto figures = [w](std::initializer_list<const char*> names) {
            QStringList out;
            for (const char* n : names)
                out << w->figure(QString::fromUtf8(n))->text();
            return out.join(u' ');
        };
        const auto all = {"Label24", "Label25", "Label26", "Label43", "Label44", "Label27", "Label28", "Label29", "Label30",
                          "Label31", "Label45", "Label46", "Label32", "Label33", "Label36", "Label34", "Label35", "Label47",
                          "Label48"};
        // The expected figures agree among themselves: Label27 is 1330 + 50 + 120.50 = 1500.50,
        // Label32 is 140 + 80 + 60.10 + 30.20 = 310.30, and Label33 is 1330 + 140 = 1470.
        w->SpeedButton1->click();
        // The sums are read in steps: the figures come with their row.
        QTRY_COMPARE(figures(all), QStringLiteral("1330.00元 0.00元 0.00元 50.00元 120.50元 1500.50元 "
                                              "140.00元 80.00元 0.00元 0.00元 60.10元 30.20元 310.30元 "
                                              "1470.00元 80.00元 0.00元 0.00元 110.10元 150.70元"));
        QCOMPARE(w->Label22->text(), QStringLiteral("2024-01-15 至 2024-01-15"));
        // The receipt prints the figures as shown under its own title.
        w->printReceipt();
        QCOMPARE(jbtjreportForm->caption(QStringLiteral("QRLabel1")), QStringLiteral("综合统计小票"));
        QCOMPARE(jbtjreportForm->caption(QStringLiteral("QRLabel2")), QStringLiteral("操作员：所有操作员"));
        QCOMPARE(jbtjreportForm->caption(QStringLiteral("QRLabel3")),
                 QStringLiteral("开始时间：2024-01-15    结束时间：2024-01-15"));
        QCOMPARE(jbtjreportForm->caption(QStringLiteral("QRLabel4")), QStringLiteral("现金交费：1330.00元"));
        QCOMPARE(jbtjreportForm->caption(QStringLiteral("QRLabel22")), QStringLiteral("代金券合计：0.00元"));
        w->ComboBox1->setCurrentText(QStringLiteral("小王"));
        QCOMPARE(w->Label23->text(), QStringLiteral("小王"));
        // Choosing an operator changes the name at once but not the figures; these wait for the
        // button, which then brings 1330.00 down to 1000.00.
        QCOMPARE(w->figure(QStringLiteral("Label24"))->text(), QStringLiteral("1330.00元"));
        w->SpeedButton1->click();
        QTRY_COMPARE(figures({"Label24", "Label27", "Label45", "Label32", "Label33"}),
                 QStringLiteral("1000.00元 1000.00元 60.10元 60.10元 1000.00元"));
        // Yesterday's refund lowers the cash.
        w->ComboBox1->setCurrentIndex(0);
        // A preset computes by itself, without the button. Label33 again adds the two others: -200
        // + 99 = -101.
        w->Panel1->strip->clickAt(dateperiod::spanOf(DatePreset::Yesterday).first + 2);
        QTRY_COMPARE(figures({"Label24", "Label28", "Label33"}), QStringLiteral("-200.00元 99.00元 -101.00元"));
        QCOMPARE(w->Label22->text(), QStringLiteral("2024-01-14 至 2024-01-14"));
        w->Panel1->strip->clickAt(dateperiod::spanOf(DatePreset::DayBeforeYesterday).first + 2);
        // A day without entries must bring the figure back to zero, not leave the -101.00 of the
        // day before.
        QTRY_COMPARE(w->figure(QStringLiteral("Label33"))->text(), QStringLiteral("0.00元"));
    }
};

QTEST_MAIN(TestStatisticsLists)
#include "tst_statslists.moc"
