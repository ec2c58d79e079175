#include <QHeaderView>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <sqlcipher/sqlite3.h>
#include <thread>

#include "platform/db/connection.h"
#include "platform/db/dataset.h"
#include "platform/db/dberror.h"
#include "platform/grid/datagrid.h"
#include "platform/grid/datasetmodel.h"
#include "platform/report/report.h"

using db::DataSet;

namespace {

// Twenty lines on two days: day 1 holds lines 1..5, day 2 lines 6..20.
// Amounts are the line numbers, so a sum shows which rows were seen.
QString fixture() {
    QString sql = QStringLiteral(
        "create table [明细] ([编号] INTEGER PRIMARY KEY AUTOINCREMENT, [名称] TEXT, [金额] DOUBLE, [日期] DATETIME);");
    for (int i = 1; i <= 20; ++i)
        sql += QStringLiteral("insert into [明细] ([名称],[金额],[日期]) values ('%1',%2,'%3');")
                   .arg(i % 2 ? QStringLiteral("甲%1").arg(i) : QStringLiteral("乙%1").arg(i))
                   .arg(i)
                   .arg(i <= 5 ? QStringLiteral("2026-03-01 10:00:00") : QStringLiteral("2026-03-02 10:00:00"));
    return sql;
}

const QString kSql = QStringLiteral("select [名称],[金额],[编号] from [明细] where [日期]>=:time1 and [日期]<=:time2 order by [编号]");

void setDays(DataSet& ds, const QString& first, const QString& last) {
    ds.setParam(QStringLiteral("time1"), first + QStringLiteral(" 00:00:00"));
    ds.setParam(QStringLiteral("time2"), last + QStringLiteral(" 23:59:59"));
}

QStringList names(const DataSet& ds) {
    QStringList out;
    for (int r = 0; r < ds.loadedCount(); ++r)
        out << ds.valueAt(r, 0).toString();
    return out;
}

// Every signal a model gives its views about its rows.
struct ModelSignals {
    explicit ModelSignals(QAbstractItemModel* m)
        : resets(m, &QAbstractItemModel::modelReset), removed(m, &QAbstractItemModel::rowsRemoved),
          inserted(m, &QAbstractItemModel::rowsInserted), moved(m, &QAbstractItemModel::rowsMoved),
          layouts(m, &QAbstractItemModel::layoutChanged) {}
    QSignalSpy resets, removed, inserted, moved, layouts;
    QString text() const {
        return QStringLiteral("resets %1 removed %2 inserted %3 moved %4 layouts %5")
            .arg(resets.count()).arg(removed.count()).arg(inserted.count()).arg(moved.count()).arg(layouts.count());
    }
};

// gate(x) gives x back; while the gate is shut its first call waits until
// the test opens it, so a read's first row is held for as long as the test
// needs. It waits a few seconds at most: a statement stuck behind it shows
// as a failure, not a hang.
struct Gate {
    std::mutex m;
    std::condition_variable cv;
    bool shut = false;
    bool entered = false;
    bool timedOut = false;

    void close() {
        std::lock_guard lock(m);
        shut = true;
        entered = timedOut = false;
    }
    bool awaitEntered() {
        std::unique_lock lock(m);
        return cv.wait_for(lock, std::chrono::seconds(5), [this] { return entered; });
    }
    // Opens it; true when it was still shut (nobody timed out on it).
    bool open() {
        std::lock_guard lock(m);
        const bool held = shut && !timedOut;
        shut = false;
        cv.notify_all();
        return held;
    }
} g_gate;

void gateFunction(sqlite3_context* ctx, int, sqlite3_value** args) {
    std::unique_lock lock(g_gate.m);
    if (g_gate.shut && !g_gate.entered) {
        g_gate.entered = true;
        g_gate.cv.notify_all();
        if (!g_gate.cv.wait_for(lock, std::chrono::seconds(3), [] { return !g_gate.shut; }))
            g_gate.timedOut = true;
    }
    sqlite3_result_value(ctx, args[0]);
}

// fail_row(x) fails the statement with a text of its own.
std::atomic<bool> g_failedRow{false};
void failRowFunction(sqlite3_context* ctx, int, sqlite3_value**) {
    g_failedRow = true;
    sqlite3_result_error(ctx, "第一行读不出", -1);
}

// On every handle opened after it, read handles too.
int addTestFunctions(sqlite3* h, char**, const sqlite3_api_routines*) {
    sqlite3_create_function(h, "gate", 1, SQLITE_UTF8, nullptr, gateFunction, nullptr, nullptr);
    sqlite3_create_function(h, "fail_row", 1, SQLITE_UTF8, nullptr, failRowFunction, nullptr, nullptr);
    return SQLITE_OK;
}

void insertLine21(db::Connection& c) {
    c.execScript(QStringLiteral("insert into [明细] ([名称],[金额],[日期]) values ('丙21',21,'2026-03-03 10:00:00')"));
}

} // namespace

class TestSteppedRead : public QObject {
    Q_OBJECT

    QTemporaryDir dir;
    db::Connection conn;

private slots:
    void initTestCase() {
        sqlite3_auto_extension(reinterpret_cast<void (*)()>(addTestFunctions));
        conn.create(dir.path() + QStringLiteral("/s.qxd"), QStringLiteral("k"));
        conn.execScript(fixture());
    }
    void cleanupTestCase() { sqlite3_reset_auto_extension(); }
    void cleanup() {
        DataSet::setReadSteps(0, 0);
        g_gate.open();
        conn.execScript(QStringLiteral("delete from [明细] where [编号]>20"));
    }

    // Whatever changes a grid's rows tells its views once, with one reset:
    // never row by row, never a removal and an insertion of every row. The
    // window's column layout stays while the fields stay.
    void everyChangeIsOneReset_data() {
        QTest::addColumn<QString>("change");
        QTest::addColumn<int>("rows");
        QTest::newRow("filter on") << "filter" << 10;
        QTest::newRow("filter off") << "unfilter" << 20;
        QTest::newRow("open again") << "reopen" << 20;
        QTest::newRow("open in steps, small") << "steps" << 20;
        QTest::newRow("close") << "close" << 0;
    }
    void everyChangeIsOneReset() {
        QFETCH(QString, change);
        QFETCH(int, rows);
        DataSet ds(&conn, QStringLiteral("ds"), kSql);
        setDays(ds, QStringLiteral("2026-03-01"), QStringLiteral("2026-03-02"));
        ds.open();
        DataGrid grid;
        grid.setDataSet(&ds);
        grid.layout({90, 70});
        grid.hideColumns({2});
        ds.setRecNo(4);
        if (change == QLatin1String("unfilter")) {
            ds.setFilter(QStringLiteral("[名称] like '*甲*'"));
            ds.setFiltered(true);
        }
        ModelSignals seen(grid.model());
        if (change == QLatin1String("filter")) {
            ds.setFilter(QStringLiteral("[名称] like '*甲*'"));
            ds.setFiltered(true);
        } else if (change == QLatin1String("unfilter")) {
            ds.setFiltered(false);
        } else if (change == QLatin1String("reopen")) {
            ds.open();
        } else if (change == QLatin1String("steps")) {
            ds.openInSteps();
            QTRY_VERIFY(!ds.reading());
        } else {
            ds.close();
        }
        QVERIFY2(seen.resets.count() == 1 && seen.removed.isEmpty() && seen.inserted.isEmpty() && seen.moved.isEmpty()
                     && seen.layouts.isEmpty(),
                 qPrintable(seen.text()));
        QCOMPARE(grid.model()->rowCount(), rows);
        if (rows > 0) {
            QCOMPARE(grid.columnWidth(0), 90);
            QVERIFY(grid.isColumnHidden(2));
        }
    }

    // A long result comes in steps: the first rows at once, then the grid
    // grows at its end by one range per turn. Whatever needs the whole
    // result (a count, a walk, a sum, the last row, a report) gets every row.
    void readInStepsGrowsTheGridAndWholeWalksSeeEveryRow() {
        DataSet::setReadSteps(3, 4);
        DataSet ds(&conn, QStringLiteral("ds"), kSql);
        setDays(ds, QStringLiteral("2026-03-01"), QStringLiteral("2026-03-02"));
        DataGrid grid;
        grid.setDataSet(&ds);
        ds.openInSteps();
        QVERIFY(ds.reading());
        // Closed before, it shows nothing while the engine looks for the first row.
        QVERIFY(ds.awaitingFirstRows());
        QCOMPARE(grid.model()->rowCount(), 0);
        QCOMPARE(ds.recNo(), 0); // waits for the first rows
        QCOMPARE(ds.loadedCount(), 3);
        QCOMPARE(grid.model()->rowCount(), 3);

        ModelSignals seen(grid.model());
        QList<int> ends;
        const QMetaObject::Connection growth = connect(grid.model(), &QAbstractItemModel::rowsInserted, this,
                                                       [&](const QModelIndex&, int first, int last) { ends << first << last; });
        QTRY_VERIFY(!ds.reading());
        disconnect(growth);
        QCOMPARE(ends, (QList<int>{3, 6, 7, 10, 11, 14, 15, 18, 19, 19}));
        QVERIFY2(seen.resets.isEmpty() && seen.removed.isEmpty(), qPrintable(seen.text()));
        QCOMPARE(grid.model()->rowCount(), 20);

        // Read again; each whole walk reads the rest before it starts.
        QStringList faults;
        // Each read replaces a result of day 1 alone (5 rows, sum 15).
        const auto wholeWalks = [&](const std::function<double()>& walk) -> double {
            setDays(ds, QStringLiteral("2026-03-01"), QStringLiteral("2026-03-01"));
            ds.open();
            setDays(ds, QStringLiteral("2026-03-01"), QStringLiteral("2026-03-02"));
            ds.openInSteps();
            if (!ds.reading())
                faults << QStringLiteral("read at once");
            const double seenSum = walk();
            if (ds.reading() || grid.model()->rowCount() != 20)
                faults << QStringLiteral("rows left unread: %1").arg(seenSum);
            return seenSum;
        };
        QCOMPARE(wholeWalks([&] { return double(ds.recordCount()); }), 20.0);
        QCOMPARE(wholeWalks([&] {
                     double sum = 0;
                     DataSet::Walk walk(ds);
                     for (ds.first(); !ds.eof(); ds.next())
                         sum += ds.asDouble(QStringLiteral("金额"));
                     return sum;
                 }),
                 210.0);
        QCOMPARE(wholeWalks([&] {
                     ds.last();
                     return ds.asDouble(QStringLiteral("金额"));
                 }),
                 20.0);
        QCOMPARE(wholeWalks([&] { return ds.locate(QStringLiteral("名称"), QStringLiteral("乙18")) ? 18.0 : 0.0; }), 18.0);
        QCOMPARE(wholeWalks([&] {
                     const report::ReportData printed = report::ReportData::fromDataSet(ds);
                     double sum = 0;
                     for (int r = 0; r < printed.rowCount(); ++r)
                         sum += printed.value(r, printed.columnIndex(QStringLiteral("金额"))).toDouble();
                     return sum;
                 }),
                 210.0);
        QCOMPARE(faults, QStringList{});

        // A walk by next() alone reads on at the last row read.
        ds.openInSteps();
        double sum = 0;
        for (ds.first(); !ds.eof(); ds.next())
            sum += ds.asDouble(QStringLiteral("金额"));
        QCOMPARE(sum, 210.0);
        QVERIFY(!ds.reading());
    }

    // A filter set while rows are still coming applies to them as they come.
    void filterDuringTheReadTakesEveryRow() {
        DataSet::setReadSteps(3, 2);
        DataSet ds(&conn, QStringLiteral("ds"), kSql);
        setDays(ds, QStringLiteral("2026-03-01"), QStringLiteral("2026-03-02"));
        DataGrid grid;
        grid.setDataSet(&ds);
        ds.openInSteps();
        ds.setFilter(QStringLiteral("[名称] like '*乙*' and [金额]>=4"));
        ds.setFiltered(true);
        QCOMPARE(names(ds), QStringList{});
        QTRY_VERIFY(!ds.reading());
        QCOMPARE(names(ds), (QStringList{"乙4", "乙6", "乙8", "乙10", "乙12", "乙14", "乙16", "乙18", "乙20"}));
        QCOMPARE(grid.model()->rowCount(), 9);
        // Filtered before the first row: an empty view reads until it has one.
        ds.openInSteps();
        QVERIFY(!ds.isEmpty());
        QCOMPARE(ds.asString(QStringLiteral("名称")), QStringLiteral("乙4"));
        QCOMPARE(ds.recordCount(), 9);
    }

    // A cancelled read leaves the rows shown before it, as they were, and
    // nothing of the new result: when the new rows were already showing, and
    // when the engine was still looking for the first one.
    void cancelLeavesTheEarlierRows_data() {
        QTest::addColumn<bool>("firstRowsShown");
        QTest::newRow("new rows showing") << true;
        QTest::newRow("first row awaited") << false;
    }
    void cancelLeavesTheEarlierRows() {
        QFETCH(bool, firstRowsShown);
        DataSet::setReadSteps(3, 1);
        DataSet ds(&conn, QStringLiteral("ds"), kSql);
        setDays(ds, QStringLiteral("2026-03-01"), QStringLiteral("2026-03-01"));
        ds.open();
        DataGrid grid;
        grid.setDataSet(&ds);
        grid.layout({90, 70});
        ds.setRecNo(2);
        const QStringList before = names(ds);
        QCOMPARE(before, (QStringList{"甲1", "乙2", "甲3", "乙4", "甲5"}));

        setDays(ds, QStringLiteral("2026-03-02"), QStringLiteral("2026-03-02"));
        ds.openInSteps();
        QVERIFY(ds.reading());
        if (firstRowsShown) {
            QCOMPARE(ds.recNo(), 0); // waits for the first rows
            QCOMPARE(names(ds), (QStringList{"乙6", "甲7", "乙8"}));
            QCOMPARE(grid.model()->rowCount(), 3);
        }
        auto* cancel = grid.findChild<QPushButton*>(QStringLiteral("ReadCancel"));
        QVERIFY(cancel);
        QCOMPARE(cancel->text(), QStringLiteral("取消"));
        cancel->click();
        QVERIFY(!ds.reading());
        QCOMPARE(names(ds), before);
        QCOMPARE(ds.recordCount(), 5);
        QCOMPARE(ds.recNo(), 2);
        QCOMPARE(ds.asString(QStringLiteral("名称")), QStringLiteral("甲3"));
        QCOMPARE(grid.model()->rowCount(), 5);
        QCOMPARE(grid.currentIndex().row(), 2);
        QCOMPARE(grid.columnWidth(0), 90);
        QVERIFY(!grid.readBar()->isVisible());
        // Nothing of the cancelled read comes later.
        QTest::qWait(50);
        QCOMPARE(names(ds), before);

        // The next read goes through whole.
        ds.openInSteps();
        QTRY_VERIFY(!ds.reading());
        QCOMPARE(ds.loadedCount(), 15);
        QCOMPARE(ds.valueAt(14, 0).toString(), QStringLiteral("乙20"));
    }

    // Closing or opening the dataset while it reads ends the read; the
    // dataset is then what the close or the open made it.
    void closeAndOpenEndTheRead() {
        DataSet::setReadSteps(3, 1);
        DataSet ds(&conn, QStringLiteral("ds"), kSql);
        setDays(ds, QStringLiteral("2026-03-01"), QStringLiteral("2026-03-02"));
        ds.open();
        ds.openInSteps();
        ds.close();
        QVERIFY(!ds.reading() && !ds.isOpen());
        ds.openInSteps();
        QCOMPARE(ds.recNo(), 0);
        QCOMPARE(ds.loadedCount(), 3);
        ds.open();
        QVERIFY(!ds.reading());
        QCOMPARE(ds.loadedCount(), 20);
        QTest::qWait(20);
        QCOMPARE(ds.loadedCount(), 20);
    }

    // While a read's first row is still being looked for, the window's own
    // statements on the connection go through: a write, a select, another
    // list read in steps. The read then shows the rows committed when it
    // began.
    void windowStatementsDoNotWaitForTheFirstRow() {
        DataSet ds(&conn, QStringLiteral("ds"),
                   QStringLiteral("select [名称], gate([编号]) as [号] from [明细] order by [金额] desc"));
        ds.open();
        QCOMPARE(ds.recordCount(), 20);
        g_gate.close();
        ds.openInSteps();
        QVERIFY(g_gate.awaitEntered());

        insertLine21(conn);
        const QStringList count = db::loadColumn(conn, QStringLiteral("select count(*) from [明细]"));
        DataSet other(&conn, QStringLiteral("other"), kSql);
        setDays(other, QStringLiteral("2026-03-01"), QStringLiteral("2026-03-01"));
        other.openInSteps();
        // Its first rows come through its own worker while the gate still holds the first read.
        (void)QTest::qWaitFor([&] { return other.loadedCount() == 5; }, 5000);
        const int otherRows = other.loadedCount();
        const bool stillAwaiting = ds.awaitingFirstRows();
        QVERIFY2(g_gate.open(), "a statement of the window waited for the read's first row");
        QVERIFY(stillAwaiting);
        QCOMPARE(count, QStringList{QStringLiteral("21")});
        QCOMPARE(otherRows, 5);

        QTRY_VERIFY(!ds.reading());
        QCOMPARE(ds.loadedCount(), 20);
        QCOMPARE(ds.valueAt(0, 0).toString(), QStringLiteral("乙20"));
    }

    // Inside a transaction of the connection a read in steps sees the
    // transaction's own rows, which no other handle sees before the commit.
    void readInsideATransactionSeesItsRows() {
        DataSet ds(&conn, QStringLiteral("ds"), kSql);
        setDays(ds, QStringLiteral("2026-03-01"), QStringLiteral("2026-03-03"));
        ds.open();
        {
            db::Transaction tx(conn);
            insertLine21(conn);
            ds.openInSteps();
            QTRY_VERIFY(!ds.reading());
            QCOMPARE(ds.recordCount(), 21);
        }
        ds.openInSteps();
        QTRY_VERIFY(!ds.reading());
        QCOMPARE(ds.recordCount(), 20);
    }

    // A failed first step reports its own error, not whatever the
    // connection did after it, on a read handle as inside a transaction.
    void failedFirstStepTellsItsOwnError_data() {
        QTest::addColumn<bool>("inTransaction");
        QTest::newRow("read handle") << false;
        QTest::newRow("inside a transaction") << true;
    }
    void failedFirstStepTellsItsOwnError() {
        QFETCH(bool, inTransaction);
        DataSet ds(&conn, QStringLiteral("ds"),
                   QStringLiteral("select [名称], case when :fail then fail_row([编号]) else [编号] end as [号] from [明细] order by 2"));
        ds.setParam(QStringLiteral("fail"), false);
        ds.open();
        std::optional<db::Transaction> tx;
        if (inTransaction)
            tx.emplace(conn);
        g_failedRow = false;
        ds.setParam(QStringLiteral("fail"), true);
        ds.openInSteps();
        for (int i = 0; i < 5000 && !g_failedRow; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        QVERIFY(g_failedRow);
        // The connection fails on something else meanwhile.
        QVERIFY_THROWS_EXCEPTION(db::Error, conn.execScript(QStringLiteral("select * from [没有的表]")));
        QString message;
        try {
            ds.recNo();
        } catch (const db::Error& e) {
            message = e.message();
        }
        QCOMPARE(message, QStringLiteral("第一行读不出（ds）"));
        QVERIFY(!ds.reading());
        QCOMPARE(ds.recordCount(), 20);
    }

    // Closing the connection ends its reads first, in whatever state each
    // is: the earlier rows are back (or the whole result stays, once read),
    // and nothing of the dataset touches a statement the close finalized.
    // Many rounds, on a file without a key so that opening is quick.
    void closingTheConnectionEndsItsReads_data() {
        QTest::addColumn<QString>("state");
        QTest::addColumn<int>("rounds");
        QTest::newRow("first row awaited") << "awaited" << 150;
        QTest::newRow("first row being stepped") << "stepping" << 150;
        QTest::newRow("during the turns") << "turns" << 50;
        QTest::newRow("read whole") << "read" << 50;
    }
    void closingTheConnectionEndsItsReads() {
        QFETCH(QString, state);
        QFETCH(int, rounds);
        const QString path = dir.path() + QStringLiteral("/plain.qxd");
        if (!QFileInfo::exists(path)) {
            db::Connection c;
            c.create(path, QString());
            c.execScript(fixture());
        }
        const bool gated = state == QLatin1String("awaited");
        const int whole = gated ? 20 : 20 * 2000;
        const QString sql = gated
                                ? QStringLiteral("select [名称], gate([编号]) as [号] from [明细] where [日期]>=:time1 and [日期]<=:time2 order by 2")
                                : QStringLiteral("with recursive n(i) as (select 1 union all select i+1 from n where i<2000) "
                                                 "select [名称], [编号]*n.i as [号] from [明细], n where [日期]>=:time1 and [日期]<=:time2 "
                                                 "order by 2");
        for (int round = 0; round < rounds; ++round) {
            DataSet::setReadSteps(state == QLatin1String("turns") ? 3 : 0, state == QLatin1String("turns") ? 1 : 0);
            db::Connection c;
            c.open(path, QString());
            DataSet ds(&c, QStringLiteral("ds"), sql);
            setDays(ds, QStringLiteral("2026-03-01"), QStringLiteral("2026-03-01"));
            ds.open();
            const int earlier = ds.recordCount();
            setDays(ds, QStringLiteral("2026-03-01"), QStringLiteral("2026-03-02"));
            std::thread opener;
            if (gated) {
                g_gate.close();
                ds.openInSteps();
                QVERIFY(g_gate.awaitEntered());
                // Opened while the close waits for the read's thread.
                opener = std::thread([] {
                    std::this_thread::sleep_for(std::chrono::milliseconds(2));
                    g_gate.open();
                });
            } else {
                ds.openInSteps();
                if (state == QLatin1String("stepping")) {
                    std::this_thread::sleep_for(std::chrono::microseconds(50 * (round % 20)));
                } else if (state == QLatin1String("turns")) {
                    ds.recNo(); // waits for the first rows
                    QCOMPARE(ds.loadedCount(), 3);
                } else {
                    QTRY_VERIFY(!ds.reading());
                }
            }
            const bool wasRead = !ds.reading();
            c.close();
            if (opener.joinable())
                opener.join();
            QVERIFY(!ds.reading());
            QCOMPARE(c.activeReads(), 0);
            QCOMPARE(ds.recordCount(), wasRead ? whole : earlier);
            QTest::qWait(1);
            QCOMPARE(ds.loadedCount(), ds.recordCount());
            for (ds.first(); !ds.eof(); ds.next())
                ds.asString(0);
        }
    }
};

QTEST_MAIN(TestSteppedRead)
#include "tst_steppedread.moc"
