/*
 * Checks the helpers that date-range queries share: the period with its captions, the builder for
 * filter texts, and the callbacks that wait for a stepwise read. Filter texts are first compared
 * as strings and then applied to a real data set, to show that the brackets select the right rows.
 * The callback test attaches its followers to a running read, ends that read in different ways and
 * records which of them ran.
 */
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
        // The two dates become full times so that the whole last day is included: a row from
        // 2024-01-31 at 18:00 still falls before 23:59:59.
        QCOMPARE(p.params().value(QStringLiteral("time1")).toString(), QStringLiteral("2024-01-01 00:00:00"));
        QCOMPARE(p.params().value(QStringLiteral("time2")).toString(), QStringLiteral("2024-01-31 23:59:59"));
        QCOMPARE(p.caption(), QStringLiteral("查询日期：2024-01-01 至 2024-01-31"));
        // The seconds are cut off, not rounded, and the four trailing spaces are part of the
        // caption.
        QCOMPARE(periodquery::printTimeCaption(QDateTime(QDate(2024, 2, 1), QTime(9, 5, 30))),
                 QStringLiteral("打印时间：2024-02-01 09:05    "));
        QCOMPARE(periodquery::countCaption(0), QStringLiteral("记录数：0"));
    }

    // Conditions join by " and "; an or-group joined to others keeps to itself.
    void filterText_data() {
        // built lists the calls to make, by short names in order; filterText() turns each into a
        // call on the same Filter.
        QTest::addColumn<QString>("built");
        QTest::addColumn<QString>("text");
        QTest::newRow("nothing") << "" << "";
        QTest::newRow("a group alone") << "any" << "[会员卡号] like '*张*' or [会员姓名] like '*张*'";
        QTest::newRow("a group after a condition")
            << "eq,any" << "[交费类型]='套餐续费' and ([会员卡号] like '*张*' or [会员姓名] like '*张*')";
        QTest::newRow("a group before one") << "any,add" << "([会员卡号] like '*张*' or [会员姓名] like '*张*') and [禁用]=0";
        // A condition passed in ready-made gets brackets too; without them "and" would bind
        // tighter and [b]=2 alone would let a row through.
        QTest::newRow("an or given as it stands") << "eq,or" << "[交费类型]='套餐续费' and ([a]=1 or [b]=2)";
        // Looking for the word "or" alone is not enough: inside quotes it is data and must not
        // cause brackets.
        QTest::newRow("an or inside quotes is a value") << "eq,quoted" << "[交费类型]='套餐续费' and [备注]=' or '";
        QTest::newRow("one column is no group") << "eq,one" << "[交费类型]='套餐续费' and [会员姓名] like '*张*'";
        QTest::newRow("blank texts add nothing") << "eq,blank" << "[交费类型]='套餐续费'";
        QTest::newRow("quotes doubled") << "quote" << "[会员姓名] like '*O''N*'";
    }
    void filterText() {
        QFETCH(QString, built);
        QFETCH(QString, text);
        Filter f;
        // Skipping empty parts turns "" into no steps at all, which tests an untouched Filter.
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
        // Type B holds 004 and 张01, one matching by name and the other by card number. Row 001 is
        // the trap: its name matches but its type is A, so without the brackets it would be
        // selected as well.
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
        // Applying an empty Filter switches filtering off again, so all four rows return.
        Filter().applyTo(ds);
        QVERIFY(!ds.filtered());
        QCOMPARE(ds.recordCount(), 4);
    }

    // What follows a read in steps runs once its rows are there: the first
    // rows (whenShown) or all of them (whenRead), at once when they are there
    // already, and never for a read cancelled, replaced or closed first.
    void followersOfARead_data() {
        QTest::addColumn<QString>("then");
        QTest::addColumn<QString>("ran");
        // With steps of one row, the first follower runs after one row and the second after all
        // six. In "settle" both run at once and see six.
        QTest::newRow("read through") << "wait" << "shown:1 read:6";
        QTest::newRow("cancelled") << "cancel" << "";
        QTest::newRow("replaced") << "again" << "";
        QTest::newRow("closed") << "close" << "";
        QTest::newRow("rows already there") << "settle" << "shown:6 read:6";
    }
    void followersOfARead() {
        QFETCH(QString, then);
        QFETCH(QString, ran);
        testsupport::TestDb tdb;
        tdb.exec(QStringLiteral("create table [t] ([n] integer);"
                                "insert into [t] values (1),(2),(3),(4),(5),(6);"));
        // The step sizes are static and apply to other data sets too, so they are set back below.
        db::DataSet::setReadSteps(1, 1);
        db::DataSet ds(&tdb.conn(), QStringLiteral("ds"), QStringLiteral("select [n] from [t] order by [n] desc"));
        ds.open();
        ds.openInSteps();
        QStringList seen;
        QObject context;
        // The callbacks hold references to seen and ds and may run later from the event loop; both
        // live until the end of the test.
        auto follow = [&] {
            periodquery::whenShown(ds, &context, [&] { seen << QStringLiteral("shown:%1").arg(ds.loadedCount()); });
            periodquery::whenRead(ds, &context, [&] { seen << QStringLiteral("read:%1").arg(ds.loadedCount()); });
        };
        // Loads the remaining rows before the followers are attached, while the other cases attach
        // them first and then disturb the read.
        if (then == u"settle")
            ds.finishRead();
        follow();
        if (then == u"cancel")
            ds.cancelRead();
        else if (then == u"again")
            ds.openInSteps();
        else if (then == u"close")
            ds.close();
        QTRY_VERIFY(!ds.reading());
        // Keeps the event loop running a little longer, so a follower that should have been
        // dropped would still show up in seen.
        QTest::qWait(20);
        db::DataSet::setReadSteps(0, 0);
        QCOMPARE(seen.join(u' '), ran);
    }
};

QTEST_MAIN(TestPeriodQuery)
#include "tst_periodquery.moc"
