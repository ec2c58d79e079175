/*
 * Drives the fee statistics window over a seeded database and compares the card numbers, chart
 * bars, messages and printed text that result. A test first fixes today at 2024-01-15, then calls
 * prepare(), which resets the inputs and opens the lists, and only then sets filters and presses
 * buttons. The window and its datasets are reached through global pointers, so init() and
 * cleanup() rebuild and remove them around each run.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

#include "stats/hyjftj.h"
#include "stats/hyjftjreport.h"
#include "stats/statsrules.h"
#include "shared/session.h"
#include "platform/grid/datagrid.h"
#include "stats_fixture.h"

using stockfixture::previewText;

class TestFeeStatistics : public fixture::SettingsTest {
    Q_OBJECT

    static QStringList cards(db::DataSet* ds) { return fixture::column(ds, QStringLiteral("会员卡号")); }
    // The strip is clicked before the dates are typed into its two editors. Callers press the
    // query button themselves afterwards.
    static void typePeriod(periodquery::PeriodPanel* p, const QString& first, const QString& last) {
        p->strip->clickAt(340);
        p->strip->startEdit()->setDate(QDate::fromString(first, Qt::ISODate));
        p->strip->endEdit()->setDate(QDate::fromString(last, Qt::ISODate));
    }

private slots:
    // Qt Test calls this before each test function and again before each data row, so payments or
    // filters changed by one row never reach the next.
    void init() {
        setUp(statsfixture::seed());
        create(hyjftjForm);
        create(hyjftjreportForm);
    }
    // Runs after a failed test too. Previews are closed before the forms and the database go.
    void cleanup() {
        stockfixture::closePreviews();
        tearDown();
    }

    // Today's payments newest first (none without a member row); the
    // renewal chart sums both members named 张三 into one bar.
    void opening() {
        // Must exist before prepare(), because the opening period is taken from today; it holds
        // for the rest of the test.
        const stockfixture::FixedToday today;
        ThyjftjForm* w = hyjftjForm;
        // Leftover input is planted in two controls so that the checks below prove prepare()
        // clears them.
        w->Edit1->setText(QStringLiteral("x"));
        w->CheckBox1->setChecked(true);
        w->prepare();
        QCOMPARE(cards(qmsvkrDMForm->ADOQ_hyjftj), QStringList({"M003", "M001", "M002", "M001"}));
        QCOMPARE(cards(qmsvkrDMForm->ADOQ_hyjfmx).size(), 4);
        QCOMPARE(stockfixture::items(w->ComboBox1),
                 QStringList({"所有类型", "储值卡交费", "套餐续费", "套餐退费", "储值卡退费"}));
        QCOMPARE(stockfixture::items(w->ComboBox2), QStringList({"所有会员", "意向会员", "金卡", "银卡"}));
        QVERIFY(w->Edit1->text().isEmpty());
        QVERIFY(!w->CheckBox1->isChecked());
        // The bar adds the three renewals of M003 and M001. The printed total of all four payments
        // is 1500.50, and without the 1000.00 of M002 that leaves 500.50.
        QCOMPARE(statsfixture::bars(w->DBChart1), QStringList({"张三:500.50"}));
        QVERIFY(w->zxt);
        // The two dates are joined without a separator so that one comparison covers both ends of
        // the period.
        QCOMPARE(w->qsrq + w->jsrq, QStringLiteral("2024-01-152024-01-15"));
        QCOMPARE(w->DBGrid1->columnMinimum(2), 120); // the least width: never narrower than its texts
        QCOMPARE(w->DBGrid1->columnMinimum(18), 200); // the least width: never narrower than its texts
        QCOMPARE(w->DBGrid1->variant(), GridVariant::DebtInRed);
        // Closing clears filters, closes the lists and the chart.
        w->Edit2->setText(QStringLiteral("张"));
        // Puts a filter in force first; without it the empty filter after closing would prove
        // nothing.
        w->BitBtn1->click();
        w->show();
        w->Panel3->exitButton->click();
        QVERIFY(!qmsvkrDMForm->ADOQ_hyjftj->isOpen());
        QCOMPARE(qmsvkrDMForm->ADOQ_hyjftj->filter(), QString());
        QVERIFY(!w->DBChart1->series());
        QVERIFY(!w->zxt);
    }

    void filters_data() {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("staff");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("debts");
        QTest::addColumn<QStringList>("rows");
        QTest::newRow("nothing") << 0 << "" << "" << false << QStringList{"M003", "M001", "M002", "M001"};
        QTest::newRow("renewals") << 2 << "" << "" << false << QStringList{"M003", "M001", "M001"};
        QTest::newRow("part of the staff name") << 0 << "李" << "" << false << QStringList{"M003", "M001"};
        // The apostrophe has to be matched as an ordinary character and must not end the quoted
        // text inside the filter.
        QTest::newRow("a quote is literal") << 0 << "O'N" << "" << false << QStringList{"M001"};
        QTest::newRow("debts, negative too") << 0 << "" << "" << true << QStringList{"M003", "M001"};
        // The conditions narrow together: the three renewals M003, M001, M001 lose one M001 row
        // once staff, name and debts apply as well.
        QTest::newRow("all four") << 2 << "小李" << "张三" << true << QStringList{"M003", "M001"};
    }
    void filters() {
        QFETCH(int, type);
        QFETCH(QString, staff);
        QFETCH(QString, name);
        QFETCH(bool, debts);
        QFETCH(QStringList, rows);
        const stockfixture::FixedToday today;
        ThyjftjForm* w = hyjftjForm;
        w->prepare();
        w->ComboBox1->setCurrentIndex(type);
        w->Edit1->setText(staff);
        w->Edit2->setText(name);
        w->CheckBox1->setChecked(debts);
        w->BitBtn1->click();
        QCOMPARE(cards(qmsvkrDMForm->ADOQ_hyjftj), rows);
    }

    // A type chosen after 查询 drops the name; a preset keeps the filter.
    void typeAloneAndPresets() {
        const stockfixture::FixedToday today;
        ThyjftjForm* w = hyjftjForm;
        w->prepare();
        w->Edit2->setText(QStringLiteral("李四"));
        w->BitBtn1->click();
        QCOMPARE(cards(qmsvkrDMForm->ADOQ_hyjftj), QStringList({"M002"}));
        w->ComboBox1->setCurrentIndex(2);
        // setCurrentIndex() does not emit activated(), which Qt sends for a choice made by the
        // user, so the signal is emitted by hand.
        emit w->ComboBox1->activated(2);
        // Had the name 李四 stayed in force, the list would be empty, since the one payment of M002
        // today is not a renewal.
        QCOMPARE(cards(qmsvkrDMForm->ADOQ_hyjftj), QStringList({"M003", "M001", "M001"}));
        // The debts box acts at once too, however it is ticked.
        testsupport::toggleThroughBus(w->CheckBox1);
        QCOMPARE(cards(qmsvkrDMForm->ADOQ_hyjftj), QStringList({"M003", "M001"}));
        w->CheckBox1->setChecked(false);
        QCOMPARE(cards(qmsvkrDMForm->ADOQ_hyjftj), QStringList({"M003", "M001", "M001"}));
        // 本月 (January) on the fee tab; the chart tab's 指定时间 shows that period.
        w->Panel1->strip->clickAt(dateperiod::spanOf(DatePreset::ThisMonth).first + 2);
        // The wider period brings no further rows, so the start date checked next is what shows
        // that the preset took effect.
        QCOMPARE(cards(qmsvkrDMForm->ADOQ_hyjftj), QStringList({"M003", "M001", "M001"}));
        QCOMPARE(w->qsrq, QStringLiteral("2024-01-01"));
        w->Panel3->strip->clickAt(dateperiod::spanOf(DatePreset::Custom).first + 2);
        QCOMPARE(w->Panel3->strip->startEdit()->date(), QDate(2024, 1, 1));
        // The detail's one text matches card or name.
        typePeriod(w->Panel2, "2023-12-01", "2024-01-15");
        // The lower-case text must find M001. The longer period adds one earlier payment to the
        // two of today, which makes three rows.
        w->Edit3->setText(QStringLiteral("m001"));
        w->BitBtn2->click();
        QCOMPARE(cards(qmsvkrDMForm->ADOQ_hyjfmx), QStringList({"M001", "M001", "M001"}));
        w->Edit3->setText(QStringLiteral("李"));
        w->BitBtn2->click();
        QCOMPARE(cards(qmsvkrDMForm->ADOQ_hyjfmx), QStringList({"M002", "M002"}));
        // The chart of one member type.
        w->ComboBox2->setCurrentText(QStringLiteral("银卡"));
        w->BitBtn3->click();
        // Drawn when its rows are in.
        QTRY_COMPARE(statsfixture::bars(w->DBChart1), QStringList({"张三:80.00"}));
    }

    // 收款 needs the right 还款 and a debt over all periods.
    void collect() {
        const stockfixture::FixedToday today;
        ThyjftjForm* w = hyjftjForm;
        QVERIFY(w->BitBtn4->isEnabled());
        // Before prepare() the list is closed, and the call must return false without showing a
        // message.
        QVERIFY(!w->collectDebt()); // nothing open
        QVERIFY(seam->shown.isEmpty());
        w->prepare();
        fixture::loginAs(QStringLiteral("小王"));
        QVERIFY(!w->collectDebt());
        QCOMPARE(seam->texts(), QStringList({"对不起，您无权进行还款操作！"}));
        // Emptied after each refusal so that the next comparison sees just the message of its own
        // step.
        seam->clear();
        fixture::loginAs(kSuperOperator);
        // collectDebt() takes no argument and works on the current row, so the row is chosen by
        // moving the dataset to the card.
        QVERIFY(qmsvkrDMForm->ADOQ_hyjftj->locate(QStringLiteral("会员卡号"), QStringLiteral("M002")));
        QVERIFY(!w->collectDebt());
        QCOMPARE(seam->texts(), QStringList({"该会员没有欠款，不需要进行收款！"}));
        seam->clear();
        QVERIFY(qmsvkrDMForm->ADOQ_hyjftj->locate(QStringLiteral("会员卡号"), QStringLiteral("M001")));
        QVERIFY(w->collectDebt());
        // Debt and discount are looked up by card number, independent of the period shown in the
        // list.
        QCOMPARE(MemberDebtOf(QStringLiteral("M001")).debt, 60.0);
        QCOMPARE(MemberDebtOf(QStringLiteral("M001")).discount, 12.0);
    }

    // The printed rows, their count and sums over the rows shown.
    void print() {
        const stockfixture::FixedToday today;
        ThyjftjForm* w = hyjftjForm;
        w->prepare();
        w->Panel1->printButton->click();
        const QStringList text = previewText();
        // The whole preview is joined into one text so that a failing check can print everything
        // that was on the page.
        const QString all = text.join(u'\n');
        QVERIFY2(text.first().contains(QStringLiteral("会员交费统计")), qPrintable(all));
        QVERIFY2(all.contains(QStringLiteral("查询日期：2024-01-15 至 2024-01-15")), qPrintable(all));
        QVERIFY2(all.contains(QStringLiteral("M001 张三 2024-01-15 12:00:00 套餐续费 120.50 120.50 0.00 0.00 0.00")),
                 qPrintable(all));
        // The count and the five sums cover all four rows; the single M001 line above contributes
        // 120.50 to each of the first two.
        QVERIFY2(all.contains(QStringLiteral("记录数：4 1500.50 1450.50 10.00 35.00 100.00")), qPrintable(all));
        // Closed before the second report is printed, so that the text read next belongs to the
        // detail.
        stockfixture::closePreviews();
        w->PageControl1->setCurrentIndex(1);
        // The filter leaves one payment, and the printed sums must shrink with it: 1000.00 here
        // against 1500.50 for all the rows.
        w->Edit3->setText(QStringLiteral("李四"));
        w->BitBtn2->click();
        w->Panel2->printButton->click();
        const QString detail = previewText().join(u'\n');
        QVERIFY2(detail.contains(QStringLiteral("会员交费明细")), qPrintable(detail));
        QVERIFY2(detail.contains(QStringLiteral("记录数：1 1000.00 1000.00 0.00 0.00 100.00")), qPrintable(detail));
    }
};

// With Qt Widgets in use this macro creates a QApplication, which the window and its controls need
// before they can be built.
QTEST_MAIN(TestFeeStatistics)
#include "tst_hyjftj.moc"
