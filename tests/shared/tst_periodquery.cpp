#include <QBarCategoryAxis>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QStackedBarSeries>
#include <QtTest>

#include "platform/db/dataset.h"
#include "shared/periodquery.h"
#include "testsupport.h"

using periodquery::Filter;

class TestPeriodQuery : public QObject {
    Q_OBJECT

private slots:
    void period() {
        const periodquery::Period p{QStringLiteral("2024-01-01"), QStringLiteral("2024-01-31")};
        QCOMPARE(p.params().value(QStringLiteral("time1")).toString(), QStringLiteral("2024-01-01 00:00:00"));
        QCOMPARE(p.params().value(QStringLiteral("time2")).toString(), QStringLiteral("2024-01-31 23:59:59"));
        QCOMPARE(p.caption(), QStringLiteral("查询日期：2024-01-01 至 2024-01-31"));
        QCOMPARE(periodquery::printTimeCaption(QDateTime(QDate(2024, 2, 1), QTime(9, 5, 30))),
                 QStringLiteral("打印时间：2024-02-01 09:05    "));
        QCOMPARE(periodquery::countCaption(0), QStringLiteral("记录数：0"));
    }

    // Conditions join by " and "; an or-group joined to others keeps to itself.
    void filterText_data() {
        QTest::addColumn<QString>("built");
        QTest::addColumn<QString>("text");
        QTest::newRow("nothing") << "" << "";
        QTest::newRow("a group alone") << "any" << "[会员卡号] like '*张*' or [会员姓名] like '*张*'";
        QTest::newRow("a group after a condition")
            << "eq,any" << "[交费类型]='套餐续费' and ([会员卡号] like '*张*' or [会员姓名] like '*张*')";
        QTest::newRow("a group before one") << "any,add" << "([会员卡号] like '*张*' or [会员姓名] like '*张*') and [禁用]=0";
        QTest::newRow("an or given as it stands") << "eq,or" << "[交费类型]='套餐续费' and ([a]=1 or [b]=2)";
        QTest::newRow("an or inside quotes is a value") << "eq,quoted" << "[交费类型]='套餐续费' and [备注]=' or '";
        QTest::newRow("one column is no group") << "eq,one" << "[交费类型]='套餐续费' and [会员姓名] like '*张*'";
        QTest::newRow("blank texts add nothing") << "eq,blank" << "[交费类型]='套餐续费'";
        QTest::newRow("quotes doubled") << "quote" << "[会员姓名] like '*O''N*'";
    }
    void filterText() {
        QFETCH(QString, built);
        QFETCH(QString, text);
        Filter f;
        for (const QString& step : built.split(u',', Qt::SkipEmptyParts)) {
            if (step == u"eq")
                f.equals(QStringLiteral("[交费类型]"), QStringLiteral("套餐续费"));
            else if (step == u"any")
                f.anyLike({QStringLiteral("[会员卡号]"), QStringLiteral("[会员姓名]")}, QStringLiteral(" 张 "));
            else if (step == u"add")
                f.add(QStringLiteral("[禁用]=0"));
            else if (step == u"or")
                f.add(QStringLiteral("[a]=1 or [b]=2"));
            else if (step == u"quoted")
                f.add(QStringLiteral("[备注]=' or '"));
            else if (step == u"one")
                f.anyLike({QStringLiteral("[会员姓名]")}, QStringLiteral("张"));
            else if (step == u"blank")
                f.like(QStringLiteral("[会员姓名]"), QStringLiteral("  ")).anyLike({QStringLiteral("[a]"), QStringLiteral("[b]")}, QString());
            else if (step == u"quote")
                f.like(QStringLiteral("[会员姓名]"), QStringLiteral("O'N"));
        }
        QCOMPARE(f.text(), text);
    }

    // The parenthesised group filters as it reads: the type and either column.
    void filterRows() {
        testsupport::TestDb tdb;
        tdb.exec(QStringLiteral("create table [t] ([卡号] text, [姓名] text, [类型] text);"
                                "insert into [t] values ('001','张三','A'),('张01','李四','B'),('003','王五','A'),"
                                "('004','张六','B');"));
        db::DataSet ds(&tdb.conn(), QStringLiteral("ds"), QStringLiteral("select * from [t] order by [卡号]"));
        ds.open();
        Filter().equals(QStringLiteral("[类型]"), QStringLiteral("B"))
            .anyLike({QStringLiteral("[卡号]"), QStringLiteral("[姓名]")}, QStringLiteral("张"))
            .applyTo(ds);
        QStringList cards;
        for (ds.first(); !ds.eof(); ds.next())
            cards << ds.asString(0);
        QCOMPARE(cards, QStringList({"004", "张01"}));
        Filter().applyTo(ds);
        QVERIFY(!ds.filtered());
        QCOMPARE(ds.recordCount(), 4);
    }

    // One bar per row in the dataset's order, whatever the query before.
    void barChart() {
        testsupport::TestDb tdb;
        tdb.exec(QStringLiteral("create table [t] ([会员姓名] text, [交费金额] double);"
                                "insert into [t] values ('乙',300),('甲',120.5),('乙',80);"));
        db::DataSet ds(&tdb.conn(), QStringLiteral("ds"), QStringLiteral("select * from [t]"));
        ds.open();
        QChartView view;
        for (int i = 0; i < 3; ++i)
            periodquery::buildBarChart(&view, ds, QStringLiteral("会员姓名"), QStringLiteral("交费金额"),
                                       QStringLiteral("按消费金额统计"));
        QCOMPARE(view.chart()->series().size(), 1);
        auto* series = qobject_cast<QStackedBarSeries*>(view.chart()->series().first());
        QVERIFY(series);
        QCOMPARE(series->count(), 3);
        QStringList bars;
        for (QBarSet* set : series->barSets()) {
            QStringList values;
            for (int j = 0; j < set->count(); ++j)
                values << QString::number(set->at(j));
            bars << set->label() + u':' + values.join(u' ');
        }
        QCOMPARE(bars, QStringList({"乙:300 0 0", "甲:0 120.5 0", "乙:0 0 80"}));
        // Every bar its own colour; the same label twice makes two bars.
        QVERIFY(series->barSets()[0]->color() != series->barSets()[1]->color());
        auto* x = qobject_cast<QBarCategoryAxis*>(view.chart()->axes(Qt::Horizontal).value(0));
        QVERIFY(x);
        QCOMPARE(x->count(), 3);
        QCOMPARE(view.chart()->title(), QStringLiteral("按消费金额统计"));

        // A filter in force counts; no rows leave the axes and no bar.
        ds.setFilter(QStringLiteral("[会员姓名]='丙'"));
        ds.setFiltered(true);
        periodquery::buildBarChart(&view, ds, QStringLiteral("会员姓名"), QStringLiteral("交费金额"));
        QCOMPARE(view.chart()->series().size(), 1);
        QCOMPARE(qobject_cast<QStackedBarSeries*>(view.chart()->series().first())->count(), 0);
        QCOMPARE(view.chart()->axes().size(), 2);
        QCOMPARE(view.chart()->title(), QString());
        // Many bars tilt their labels; the foot line stands under the axis.
        tdb.exec(QStringLiteral("insert into [t] values ('a',1),('b',2),('c',3),('d',4),('e',5),('f',6),('g',7);"));
        ds.setFiltered(false);
        ds.close();
        ds.open();
        periodquery::buildBarChart(&view, ds, QStringLiteral("会员姓名"), QStringLiteral("交费金额"), QString(),
                                   QStringLiteral("会员"));
        auto* many = qobject_cast<QBarCategoryAxis*>(view.chart()->axes(Qt::Horizontal).value(0));
        QCOMPARE(many->count(), 10);
        QCOMPARE(many->titleText(), QStringLiteral("会员"));
        QVERIFY(many->labelsAngle() != 0);
        periodquery::clearChart(&view);
        QVERIFY(view.chart()->series().isEmpty());
    }
};

QTEST_MAIN(TestPeriodQuery)
#include "tst_periodquery.moc"
