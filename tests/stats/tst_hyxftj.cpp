#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTabWidget>

#include "platform/grid/datagrid.h"
#include "stats/hygzdjreport.h"
#include "stats/hyxfmxreport.h"
#include "stats/hyxfphreport.h"
#include "stats/hyxftj.h"
#include "stats/hyxftjreport.h"
#include "stats/hyzjxfreport.h"
#include "stats/statsrules.h"
#include "stats_fixture.h"

using statsfixture::col;
using statsfixture::dm;
using stockfixture::previewText;

class TestConsumptionStatistics : public fixture::SettingsTest {
    Q_OBJECT

private slots:
    void init() {
        setUp(statsfixture::seed());
        create(hyxftjForm);
        create(hyxftjreportForm);
        create(hyxfmxreportForm);
        create(hygzdjreportForm);
        create(hyzjxfreportForm);
        create(hyxfphreportForm);
    }
    void cleanup() {
        stockfixture::closePreviews();
        tearDown();
    }

    // Today's booked bills of members (the walk-in customer's too), the
    // pending one apart, every line, the dormant members and the ranking.
    void opening() {
        const stockfixture::FixedToday today;
        ThyxftjForm* w = hyxftjForm;
        w->Edit1->setText(QStringLiteral("x"));
        w->RadioButton4->setChecked(true);
        w->prepare();
        QCOMPARE(col(dm().ADOQ_hyxfdj, "消费单号"), QStringList({"XF202401150001", "XF202401150002", "XF202401150004"}));
        QCOMPARE(w->Label20->text(), QStringLiteral("XF202401150001"));
        QCOMPARE(col(dm().ADOQ_xfmxxfdh, "项目编号"), QStringList({"P001", "S001", "S002"}));
        QVERIFY(w->DBGrid2->isColumnHidden(0));
        QCOMPARE(w->DBGrid2->columnMinimum(4), 120); // the least width: never narrower than its texts
        QCOMPARE(col(dm().ADOQ_hyxfmx, "项目编号"), QStringList({"P001", "S001", "S002", "P002", "S001"}));
        QCOMPARE(col(dm().ADOQ_hygzdj, "挂账金额"), QStringList({"50"}));
        QCOMPARE(w->Label21->text(), QStringLiteral("XF202401150003"));
        QCOMPARE(col(dm().ADOQ_hygzmx, "项目编号"), QStringList({"S001"}));
        QCOMPARE(col(dm().ADODS_hyzjxf, "会员卡号"), QStringList({"00000", "M003"}));
        QCOMPARE(col(dm().ADOQ_hyxfph, "会员卡号"), QStringList({"00000", "M001", "M002"}));
        QCOMPARE(statsfixture::bars(w->DBChart1), QStringList({"散客:30.20", "张三:180.00", "李四:60.10"}));
        QCOMPARE(w->DBChart1->title(), QStringLiteral("按消费金额统计"));
        QVERIFY(w->RadioButton1->isChecked() && w->RadioButton3->isChecked());
        QCOMPARE(w->Edit7->text(), QStringLiteral("7"));
        QVERIFY(w->Edit1->text().isEmpty());
        QCOMPARE(stockfixture::items(w->ComboBox2), QStringList({"所有会员", "意向会员", "金卡", "银卡"}));

        // A click on a bill shows its lines.
        QVERIFY(dm().ADOQ_hyxfdj->locate(QStringLiteral("消费单号"), QStringLiteral("XF202401150002")));
        emit w->DBGrid1->clicked(w->DBGrid1->currentIndex());
        QCOMPARE(col(dm().ADOQ_xfmxxfdh, "项目编号"), QStringList({"P002"}));
        // A period without bills: empty caption and lines.
        w->Panel1->strip->clickAt(dateperiod::spanOf(DatePreset::DayBeforeYesterday).first + 2);
        QVERIFY(dm().ADOQ_hyxfdj->isEmpty());
        QCOMPARE(w->Label20->text(), QString());
        QVERIFY(dm().ADOQ_xfmxxfdh->isEmpty());

        w->show();
        w->SpeedButton14->click();
        for (db::DataSet* ds : {dm().ADOQ_hyxfdj, dm().ADOQ_hyxfmx, dm().ADOQ_hygzdj, dm().ADOQ_hyxfph, dm().ADODS_hyzjxf})
            QVERIFY(!ds->isOpen());
        QVERIFY(!w->zxt);
    }

    void lineFilters_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("item");
        QTest::addColumn<QStringList>("bills");
        QTest::newRow("护理") << 1 << "" << "" << QStringList{"XF202401150001", "XF202401150004"};
        QTest::newRow("产品") << 2 << "" << "" << QStringList{"XF202401150001", "XF202401150002"};
        QTest::newRow("套餐") << 3 << "" << "" << QStringList{"XF202401150001"};
        QTest::newRow("part of an item") << 0 << "" << "精" << QStringList{"XF202401150001"};
        QTest::newRow("member and kind") << 1 << "散" << "" << QStringList{"XF202401150004"};
    }
    void lineFilters() {
        QFETCH(int, kind);
        QFETCH(QString, name);
        QFETCH(QString, item);
        QFETCH(QStringList, bills);
        const stockfixture::FixedToday today;
        ThyxftjForm* w = hyxftjForm;
        w->prepare();
        w->ComboBox1->setCurrentIndex(kind);
        w->Edit3->setText(name);
        w->Edit4->setText(item);
        w->BitBtn2->click();
        QCOMPARE(col(dm().ADOQ_hyxfmx, "消费单号"), bills);
        // A preset keeps the filter.
        const QString filter = dm().ADOQ_hyxfmx->filter();
        w->Panel2->strip->clickAt(dateperiod::spanOf(DatePreset::ThisMonth).first + 2);
        QCOMPARE(dm().ADOQ_hyxfmx->filter(), filter);
        QVERIFY(dm().ADOQ_hyxfmx->isOpen());
    }

    void dormant_data() {
        QTest::addColumn<QString>("days");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("cards");
        QTest::newRow("yesterday counts one day") << "1" << "" << QStringList{"00000", "M001", "M003"};
        QTest::newRow("two days") << "2" << "" << QStringList{"00000", "M003"};
        QTest::newRow("0: every active member") << "0" << "" << QStringList{"00000", "M001", "M002", "M003"};
        QTest::newRow("empty reads 0") << "" << "张" << QStringList{"M001", "M003"};
        QTest::newRow("past the calendar") << "99999999999" << "" << QStringList{"00000", "M003"};
        QTest::newRow("a quote in the name") << "0" << "'" << QStringList{};
    }
    void dormant() {
        QFETCH(QString, days);
        QFETCH(QString, name);
        QFETCH(QStringList, cards);
        const stockfixture::FixedToday today;
        ThyxftjForm* w = hyxftjForm;
        w->prepare();
        w->Edit7->setText(days);
        w->Edit8->setText(name);
        w->SpeedButton16->click();
        QCOMPARE(col(dm().ADODS_hyzjxf, "会员卡号"), cards);
        QCOMPARE(db->count(QStringLiteral("会员最近消费")), int(cards.size()));
    }

    // A failing insert leaves the last list as it was.
    void dormantRebuildIsOneUnit() {
        const stockfixture::FixedToday today;
        RebuildDormantList(7, QString());
        QCOMPARE(db->count(QStringLiteral("会员最近消费")), 2);
        db->exec(QStringLiteral("create trigger [t_fail] before insert on [会员最近消费] when new.[会员卡号]='M003' "
                                "begin select raise(abort,'boom'); end;"));
        QVERIFY_THROWS_EXCEPTION(std::exception, RebuildDormantList(0, QString()));
        QCOMPARE(db->count(QStringLiteral("会员最近消费")), 2);
    }

    // Type and name narrow the list; the chart shows every member of the type.
    void ranking() {
        const stockfixture::FixedToday today;
        ThyxftjForm* w = hyxftjForm;
        w->prepare();
        w->ComboBox2->setCurrentText(QStringLiteral("金卡"));
        w->Edit9->setText(QStringLiteral("李"));
        w->BitBtn4->click();
        QVERIFY(col(dm().ADOQ_hyxfph, "会员卡号").isEmpty());
        QCOMPARE(statsfixture::bars(w->DBChart1), QStringList({"张三:180.00"}));
        w->ComboBox2->setCurrentIndex(0);
        w->Edit9->clear();
        w->BitBtn4->click();
        // The measure changes title and bars without a query.
        db->exec(QStringLiteral("delete from [会员消费]"));
        w->RadioButton4->click();
        QCOMPARE(w->DBChart1->title(), QStringLiteral("按消费次数统计"));
        QCOMPARE(statsfixture::bars(w->DBChart1), QStringList({"散客:1", "张三:1", "李四:1"}));
        QCOMPARE(col(dm().ADOQ_hyxfph, "会员卡号").size(), 3);
        w->RadioButton2->click();
        QCOMPARE(w->PageControl2->currentIndex(), 1);
    }

    // Each report prints the rows shown, their count and sums.
    void prints_data() {
        QTest::addColumn<int>("tab");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("bills") << 0 << QStringList{"会员消费记录", "消费日期：2024-01-15 至 2024-01-15",
                                                 "记录数：3 270.30 0.00 270.30 100.00 80.00 60.10 30.20"};
        QTest::newRow("lines") << 1 << QStringList{"会员消费明细", "产品消费 P002 面膜 M002 李四 XF202401150002 30.05 2 60.10",
                                                 "记录数：5 ---------- 7 270.30"};
        QTest::newRow("pending") << 2 << QStringList{"会员挂账统计", "记录数：1 50.00 50.00 0.00 0.00 0.00 0.00 0.00"};
        QTest::newRow("dormant") << 3 << QStringList{"会员最后消费时间", "超过7天没有消费的会员", "记录数：2 0.00 0.00 --------"};
        QTest::newRow("ranking") << 4 << QStringList{"会员消费排行", "M002 李四 银卡 男 13800000002 70 60.10 1",
                                                   "记录数：3 75 270.30 3"};
    }
    void prints() {
        QFETCH(int, tab);
        QFETCH(QStringList, lines);
        const stockfixture::FixedToday today;
        ThyxftjForm* w = hyxftjForm;
        w->prepare();
        periodquery::PeriodPanel* panels[] = {w->Panel1, w->Panel2, w->Panel3, nullptr, w->Panel4};
        if (panels[tab])
            panels[tab]->printButton->click();
        else
            w->SpeedButton13->click();
        const QStringList text = previewText();
        const QString all = text.join(u'\n');
        for (const QString& line : lines)
            QVERIFY2(all.contains(line), qPrintable(line + QStringLiteral(" not in:\n") + all));
        QVERIFY2(all.contains(QStringLiteral("打印日期：2")), qPrintable(all));
    }
};

QTEST_MAIN(TestConsumptionStatistics)
#include "tst_hyxftj.moc"
