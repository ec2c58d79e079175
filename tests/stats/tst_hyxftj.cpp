/*
 * Drives the consumption statistics window over a seeded database: bills with their lines, pending
 * bills, dormant members, the ranking with its chart, and the reports. prepare() opens the lists
 * for the fixed day 2024-01-15; the tests then act through buttons, period strips and row clicks,
 * and read datasets, captions and bars. Reads can run in steps while the window stays usable, so a
 * chart drawn later is awaited with QTRY_COMPARE. Two tests call RebuildDormantList directly and
 * inspect the table it fills.
 */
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
    // The report forms are created along with the window because the print buttons in prints()
    // need them.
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
        // The read steps are a static setting of the dataset class and would outlive the test that
        // changed them, so they are put back first, even after a failure.
        db::DataSet::setReadSteps(0, 0);
        stockfixture::closePreviews();
        tearDown();
    }

    // While a long period is read: a click on a row already read makes it
    // current and shows its lines at once, and the read goes on; 取消 brings
    // back the earlier period's mark, its bills and the lines of its bill.
    void rowClickAndCancelDuringARead() {
        const stockfixture::FixedToday today;
        ThyxftjForm* w = hyxftjForm;
        w->prepare();
        // The grid has to be shown, as the clicks below are aimed at the rectangles of its
        // laid-out rows.
        w->show();
        db::DataSet& bills = *dm().ADOQ_hyxfdj;
        // Item views receive mouse events on their viewport, and visualRect() is in viewport
        // coordinates, so the click is sent there and not to the grid itself.
        auto click = [w](int row) {
            const QRect r = w->DBGrid1->visualRect(w->DBGrid1->model()->index(row, 0));
            QTest::mouseClick(w->DBGrid1->viewport(), Qt::LeftButton, {}, r.center());
        };
        // Rows count from 0, so this is the third bill of today, XF202401150004. It is not the
        // first one, so that the cancel below has a position worth restoring.
        click(2);
        QCOMPARE(w->Label20->text(), QStringLiteral("XF202401150004"));

        // With these steps the read pauses once two rows are loaded, which gives the test a point
        // in the middle of the read at which to click and cancel.
        db::DataSet::setReadSteps(2, 1);
        w->Panel1->strip->clickAt(dateperiod::spanOf(DatePreset::All).first + 2);
        // The earlier rows and their pane stay while the new ones are awaited.
        QVERIFY(bills.awaitingFirstRows());
        QCOMPARE(w->Label20->text(), QStringLiteral("XF202401150004"));
        QCOMPARE(bills.recNo(), 0); // waits for the first rows
        QVERIFY(bills.reading());
        QCOMPARE(bills.loadedCount(), 2);
        // The first row of the longer period is a bill of the day before, so the caption has moved
        // on from the earlier bill.
        QCOMPARE(w->Label20->text(), QStringLiteral("XF202401140001"));

        // Row 1 now belongs to the new period: after XF202401140001 comes XF202401150001, whose
        // three lines are expected.
        click(1);
        QCOMPARE(bills.recNo(), 1);
        QCOMPARE(w->Label20->text(), QStringLiteral("XF202401150001"));
        QCOMPARE(col(dm().ADOQ_xfmxxfdh, "项目编号"), QStringList({"P001", "S001", "S002"}));
        QVERIFY(bills.reading());
        // Still two rows: neither the click nor the query for the lines may pull in more of the
        // list or end the read.
        QCOMPARE(bills.loadedCount(), 2);

        // The button is looked up by object name among the children of the grid, so renaming it
        // breaks this lookup.
        auto* cancel = w->DBGrid1->findChild<QPushButton*>(QStringLiteral("ReadCancel"));
        QVERIFY(cancel);
        cancel->click();
        QVERIFY(!bills.reading());
        QCOMPARE(w->Panel1->strip->current(), DatePreset::Today);
        QCOMPARE(w->qsrq, QStringLiteral("2024-01-15"));
        QCOMPARE(w->jsrq, QStringLiteral("2024-01-15"));
        // Cancelling restores the row as well as the rows: position 2 is the bill clicked before
        // the long read began.
        QCOMPARE(bills.recNo(), 2);
        QCOMPARE(w->Label20->text(), QStringLiteral("XF202401150004"));
        QCOMPARE(col(dm().ADOQ_xfmxxfdh, "项目编号"), QStringList({"S001"}));
        QCOMPARE(col(&bills, "消费单号"), QStringList({"XF202401150001", "XF202401150002", "XF202401150004"}));
        // A gap click queries the restored period again.
        w->Panel1->strip->clickAt(dateperiod::spanOf(DatePreset::All).first - 3);
        // The click landed three pixels before the span of the preset, outside it, and today's
        // three bills must come back.
        QCOMPARE(col(&bills, "消费单号").size(), 3);
    }

    // The ranking chart keeps its bars while the next period is read and
    // drawn only when its rows are in; 取消 on the chart leaves it as it was.
    void rankingChartKeepsItsBarsTillTheRowsCome() {
        const stockfixture::FixedToday today;
        ThyxftjForm* w = hyxftjForm;
        w->prepare();
        // Kept as the reference that the chart must still match during the read and after the
        // cancel.
        const QStringList before = statsfixture::bars(w->DBChart1);
        QCOMPARE(before, QStringList({"散客:30.20", "张三:180.00", "李四:60.10"}));
        w->Panel4->strip->clickAt(dateperiod::spanOf(DatePreset::Yesterday).first + 2);
        QVERIFY(dm().ADOQ_hyxfph->reading());
        QCOMPARE(statsfixture::bars(w->DBChart1), before);
        auto* cancel = w->DBChart1->findChild<QPushButton*>(QStringLiteral("ReadCancel"));
        QVERIFY(cancel);
        cancel->click();
        QCOMPARE(w->Panel4->strip->current(), DatePreset::Today);
        // Lets the event loop run for a while, so that a redraw still queued from the cancelled
        // read would show up in the next check.
        QTest::qWait(30);
        QCOMPARE(statsfixture::bars(w->DBChart1), before);
        QCOMPARE(col(dm().ADOQ_hyxfph, "会员卡号"), QStringList({"00000", "M001", "M002"}));

        // The same period again, this time left to finish, proves that a cancelled read does not
        // block a later one.
        w->Panel4->strip->clickAt(dateperiod::spanOf(DatePreset::Yesterday).first + 2);
        QTRY_COMPARE(statsfixture::bars(w->DBChart1), QStringList({"李四:99.00"}));
    }

    // Sums of many amounts read to the cent in the list (0.1 a thousand
    // times is not 100 in binary).
    void rankingSumsToTheCent() {
        const stockfixture::FixedToday today;
        // Added before prepare() so that the first query already counts them: a thousand bills of
        // 0.1 for M002 on the fixed day, on top of the one from the seed.
        db->exec(QStringLiteral(
            "with recursive n(i) as (select 1 union all select i+1 from n where i<1000) "
            "insert into [会员消费] ([消费单号],[会员卡号],[消费日期],[应收金额],[实收金额],[挂单]) "
            "select 'XFT'||i,'M002','2024-01-15 16:00:00',0.1,0.1,0 from n"));
        ThyxftjForm* w = hyxftjForm;
        w->prepare();
        QAbstractItemModel* m = w->DBGrid7->model();
        QCOMPARE(m->index(2, 0).data().toString(), QStringLiteral("M002"));
        // 1000 times 0.1 plus the seeded 60.10 gives 160.1, without the trailing digits that plain
        // binary addition would leave. The count next to it is 1000 plus 1.
        QCOMPARE(m->index(2, 6).data().toString(), QStringLiteral("160.1"));
        QCOMPARE(m->index(2, 7).data().toString(), QStringLiteral("1001"));
    }

    // Today's booked bills of members (the walk-in customer's too), the
    // pending one apart, every line, the dormant members and the ranking.
    void opening() {
        const stockfixture::FixedToday today;
        ThyxftjForm* w = hyxftjForm;
        // The text and the other radio button are set beforehand so that the later checks prove
        // prepare() puts the defaults back.
        w->Edit1->setText(QStringLiteral("x"));
        w->RadioButton4->setChecked(true);
        w->prepare();
        // XF202401150003 is left out here because it is the pending bill, which appears in its own
        // list further down.
        QCOMPARE(col(dm().ADOQ_hyxfdj, "消费单号"), QStringList({"XF202401150001", "XF202401150002", "XF202401150004"}));
        QCOMPARE(w->Label20->text(), QStringLiteral("XF202401150001"));
        QCOMPARE(col(dm().ADOQ_xfmxxfdh, "项目编号"), QStringList({"P001", "S001", "S002"}));
        QVERIFY(w->DBGrid2->isColumnHidden(0));
        QCOMPARE(w->DBGrid2->columnMinimum(4), 120); // the least width: never narrower than its texts
        // All lines of the period, not just those of the current bill: three, one and one from the
        // three bills.
        QCOMPARE(col(dm().ADOQ_hyxfmx, "项目编号"), QStringList({"P001", "S001", "S002", "P002", "S001"}));
        QCOMPARE(col(dm().ADOQ_hygzdj, "挂账金额"), QStringList({"50"}));
        QCOMPARE(w->Label21->text(), QStringLiteral("XF202401150003"));
        QCOMPARE(col(dm().ADOQ_hygzmx, "项目编号"), QStringList({"S001"}));
        QCOMPARE(col(dm().ADODS_hyzjxf, "会员卡号"), QStringList({"00000", "M003"}));
        QCOMPARE(col(dm().ADOQ_hyxfph, "会员卡号"), QStringList({"00000", "M001", "M002"}));
        // The three bars add up to 270.30, the total that the bill report prints for the same day.
        QCOMPARE(statsfixture::bars(w->DBChart1), QStringList({"散客:30.20", "张三:180.00", "李四:60.10"}));
        QCOMPARE(w->DBChart1->title(), QStringLiteral("按消费金额统计"));
        QVERIFY(w->RadioButton1->isChecked() && w->RadioButton3->isChecked());
        QCOMPARE(w->Edit7->text(), QStringLiteral("7"));
        QVERIFY(w->Edit1->text().isEmpty());
        QCOMPARE(stockfixture::items(w->ComboBox2), QStringList({"所有会员", "意向会员", "金卡", "银卡"}));

        // A click on a bill shows its lines.
        QVERIFY(dm().ADOQ_hyxfdj->locate(QStringLiteral("消费单号"), QStringLiteral("XF202401150002")));
        // locate() moves the dataset but is no mouse click, so the signal that loads the lines is
        // emitted by hand.
        emit w->DBGrid1->clicked(w->DBGrid1->currentIndex());
        QCOMPARE(col(dm().ADOQ_xfmxxfdh, "项目编号"), QStringList({"P002"}));
        // A period without bills: empty caption and lines.
        w->Panel1->strip->clickAt(dateperiod::spanOf(DatePreset::DayBeforeYesterday).first + 2);
        // With no current bill the caption and the lines must be emptied, or they would still show
        // the bill of the earlier period.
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
        // The kinds split the five lines of the day between them: two, two and one. XF202401150001
        // appears under all three because it has a line of each.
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
        // M001 last consumed on 14 January: one day added gives the 15th, which is not after
        // today, so it is listed. With two days it gives the 16th and the card drops out.
        QTest::newRow("yesterday counts one day") << "1" << "" << QStringList{"00000", "M001", "M003"};
        QTest::newRow("two days") << "2" << "" << QStringList{"00000", "M003"};
        QTest::newRow("0: every active member") << "0" << "" << QStringList{"00000", "M001", "M002", "M003"};
        QTest::newRow("empty reads 0") << "" << "张" << QStringList{"M001", "M003"};
        // The number does not fit a 32-bit integer. It must not wrap round to a small or negative
        // count, which would let recent customers in.
        QTest::newRow("past the calendar") << "99999999999" << "" << QStringList{"00000", "M003"};
        // The quote is searched for as text, so the result is an empty list and not a failed
        // query.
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
        // The list is stored in a table that is rebuilt on each query; its row count must equal
        // what the window shows, with nothing left from the previous rebuild.
        QCOMPARE(db->count(QStringLiteral("会员最近消费")), int(cards.size()));
    }

    // The list holds what the member-by-member rule gives: the active members
    // in card order filtered like the window's lists ('*' and '%' stand for
    // any run, case aside), each dormant when the day of its last consumption
    // plus the days is not after today, or when it never consumed.
    void dormantFollowsTheMemberRule_data() {
        QTest::addColumn<int>("days");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("cards");
        // 8 January plus 7 days is the 15th, today, so 00000 at 00:00:00 and B007 at 23:59:59 are
        // both in. B006 at midnight of the 9th gives the 16th and stays out.
        QTest::newRow("7: the boundary day at both ends of it")
            << 7 << "" << QStringList{"00000", "B000", "B007", "B010", "b011", "B012", "M003"};
        QTest::newRow("8: the boundary day is too recent") << 8 << "" << QStringList{"B000", "B010", "b011", "B012", "M003"};
        // 9 January plus 6 days is the 15th, which brings in B006.
        QTest::newRow("6: the day after it too") << 6 << "" << QStringList{"00000", "B000", "B006", "B007", "B010", "b011", "B012", "M003"};
        // The run may be empty: the pattern finds 张小三 and also both members named plain 张三.
        QTest::newRow("a wildcard in the name") << 0 << "张*三" << QStringList{"B010", "M001", "M003"};
        QTest::newRow("a percent sign too") << 0 << "张%三" << QStringList{"B010", "M001", "M003"};
        // In SQL an underscore in a like pattern matches any one character and would also find
        // xaxby of B012; here it must match only itself.
        QTest::newRow("an underscore is itself") << 0 << "a_b" << QStringList{"b011"};
        QTest::newRow("letters in either case") << 7 << "A_B" << QStringList{"b011"};
    }
    void dormantFollowsTheMemberRule() {
        QFETCH(int, days);
        QFETCH(QString, name);
        QFETCH(QStringList, cards);
        const stockfixture::FixedToday today;
        // The added members cover the edges: first and last second of the boundary day, midnight
        // of the next, a last consumption that is null or empty, a disabled member, and a
        // lower-case card. b011 has to sort between B010 and B012, so card order ignores case.
        db->exec(QStringLiteral(
            "update [会员信息] set [最后一次消费时间]='2024-01-08 00:00:00' where [会员卡号]='00000';"
            "insert into [会员信息] ([会员卡号],[会员姓名],[性别],[会员类型],[卡内余额],[已消费金额],[积分],[会员生日],[禁用],"
            "[联系电话],[最后一次消费时间]) values"
            " ('B007','赵六','男','金卡',12.5,300,3,'01-02',0,'139','2024-01-08 23:59:59'),"
            " ('B006','钱七','女','银卡',0,10,1,'',0,'','2024-01-09 00:00:00'),"
            " ('B000','孙八','男','金卡',0,0,0,'',0,'',null),"
            " ('B010','张小三','女','银卡',5,0,0,'',0,'',''),"
            " ('b011','xa_by','女','银卡',0,0,0,'',0,'',''),"
            " ('B012','xaxby','女','银卡',0,0,0,'',0,'',''),"
            " ('B013','赵六','男','金卡',0,0,0,'',1,'','2023-01-01 10:00:00');"));
        RebuildDormantList(days, name);

        // The rule, member by member, over the window's member list.
        db::DataSet& members = *dm().ADODS_listhyxx;
        members.open();
        QString filter = QStringLiteral("[禁用]=0");
        // The name goes into the filter unchanged, so rows of this test must not contain a quote.
        // The added stars make it match anywhere in the name.
        if (!name.isEmpty())
            filter += QStringLiteral(" and [会员姓名] like '*") + name + QStringLiteral("*'");
        members.setFilter(filter);
        members.setFiltered(true);
        const QStringList fields = {"会员卡号", "会员姓名", "会员类型", "性别", "联系电话",
                                    "会员生日", "已消费金额", "卡内余额", "积分", "最后一次消费时间"};
        QList<QStringList> expected;
        for (members.first(); !members.eof(); members.next()) {
            const QString last = members.asString(QStringLiteral("最后一次消费时间"));
            // Just the date part is compared, so 2024-01-08 23:59:59 counts as 8 January like any
            // other time of that day.
            const QDate day = QDate::fromString(last.left(10), QStringLiteral("yyyy-MM-dd"));
            // An empty time means the member never consumed; it is tested first because there is
            // no day to add to.
            if (!last.isEmpty() && day.addDays(days) > stockfixture::fixedToday())
                continue;
            QStringList row;
            for (const QString& f : fields)
                row << members.asString(f);
            expected << row;
        }
        members.close();

        // The rows are compared in the order the table gives them, without sorting, so a rebuild
        // in the wrong order fails too.
        db::DataSet& list = dm().openChange(QStringLiteral("select * from [会员最近消费]"));
        QList<QStringList> rebuilt;
        for (list.first(); !list.eof(); list.next()) {
            QStringList row;
            for (const QString& f : fields)
                row << list.asString(f);
            rebuilt << row;
        }
        list.close();
        // Compares all ten copied fields and not just the choice of members, so a swapped or
        // forgotten column shows up.
        QCOMPARE(rebuilt, expected);
        QStringList got;
        for (const QStringList& row : rebuilt)
            got << row.first();
        // The written-out cards are an independent check: a mistake shared by the rule above and
        // the rebuild would pass the first comparison but not this one.
        QCOMPARE(got, cards);
    }

    // A failing insert leaves the last list as it was, and the connection as
    // it found it.
    void dormantRebuildIsOneUnit() {
        const stockfixture::FixedToday today;
        // cache_size is a setting of the SQLite connection. Reading it before and after shows
        // whether a rebuild leaves a changed value behind for later queries.
        const auto cacheSize = [] {
            db::DataSet& ds = dm().openChange(QStringLiteral("pragma cache_size"));
            const qint64 n = ds.asInt(0);
            ds.close();
            return n;
        };
        const qint64 cache = cacheSize();
        RebuildDormantList(7, QString());
        QCOMPARE(db->count(QStringLiteral("会员最近消费")), 2);
        QCOMPARE(cacheSize(), cache);
        // Seven days give two rows and zero days four. The trigger stops the second rebuild at
        // M003, a member it has to insert.
        db->exec(QStringLiteral("create trigger [t_fail] before insert on [会员最近消费] when new.[会员卡号]='M003' "
                                "begin select raise(abort,'boom'); end;"));
        // The error has to reach the caller; a rebuild that swallowed it would leave the user with
        // an old list and no sign of it.
        QVERIFY_THROWS_EXCEPTION(std::exception, RebuildDormantList(0, QString()));
        // Two rows again means the removal of the old list was rolled back with the failed insert.
        // Otherwise the table would be empty or partly filled.
        QCOMPARE(db->count(QStringLiteral("会员最近消费")), 2);
        QCOMPARE(cacheSize(), cache);
    }

    // Type and name narrow the list; the chart shows every member of the type.
    void ranking() {
        const stockfixture::FixedToday today;
        ThyxftjForm* w = hyxftjForm;
        w->prepare();
        // No gold card member has 李 in the name, as 李四 holds a silver card, so the list is empty
        // while the chart still shows 张三.
        w->ComboBox2->setCurrentText(QStringLiteral("金卡"));
        w->Edit9->setText(QStringLiteral("李"));
        w->BitBtn4->click();
        QVERIFY(col(dm().ADOQ_hyxfph, "会员卡号").isEmpty());
        // The chart of one type is read after the list and drawn when its rows are in.
        QTRY_COMPARE(statsfixture::bars(w->DBChart1), QStringList({"张三:180.00"}));
        w->ComboBox2->setCurrentIndex(0);
        w->Edit9->clear();
        w->BitBtn4->click();
        // The wait matters for the next step too: the rows of the chart must be in before the
        // bills are deleted.
        QTRY_COMPARE(statsfixture::bars(w->DBChart1).size(), 3);
        // The measure changes title and bars without a query.
        db->exec(QStringLiteral("delete from [会员消费]"));
        // With the bills gone from the database, a new query would find nothing. Bars that show
        // counts must therefore come from the rows already loaded.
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
        // The amounts paid by each means add up to the total: 100.00, 80.00, 60.10 and 30.20 make
        // 270.30.
        QTest::newRow("bills") << 0 << QStringList{"会员消费记录", "消费日期：2024-01-15 至 2024-01-15",
                                                 "记录数：3 270.30 0.00 270.30 100.00 80.00 60.10 30.20"};
        // The printed line shows price, quantity and amount: 30.05 times 2 is 60.10. In the totals
        // the price column has dashes, since a sum of prices would mean nothing.
        QTest::newRow("lines") << 1 << QStringList{"会员消费明细", "产品消费 P002 面膜 M002 李四 XF202401150002 30.05 2 60.10",
                                                 "记录数：5 ---------- 7 270.30"};
        QTest::newRow("pending") << 2 << QStringList{"会员挂账统计", "记录数：1 50.00 50.00 0.00 0.00 0.00 0.00 0.00"};
        // The heading takes its 7 from the default number of days that prepare() puts into the
        // window.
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
        // Indexed by the tab column of the data. The dormant list at index 3 has no period panel,
        // so its entry is null and its own print button is clicked instead.
        periodquery::PeriodPanel* panels[] = {w->Panel1, w->Panel2, w->Panel3, nullptr, w->Panel4};
        if (panels[tab])
            panels[tab]->printButton->click();
        else
            w->SpeedButton13->click();
        const QStringList text = previewText();
        const QString all = text.join(u'\n');
        // Each expected text may stand anywhere in the preview; their order on the page is not
        // checked.
        for (const QString& line : lines)
            QVERIFY2(all.contains(line), qPrintable(line + QStringLiteral(" not in:\n") + all));
        // Checks the label and the first digit of the year, which leaves the rest of the print
        // date open.
        QVERIFY2(all.contains(QStringLiteral("打印日期：2")), qPrintable(all));
    }
};

QTEST_MAIN(TestConsumptionStatistics)
#include "tst_hyxftj.moc"
