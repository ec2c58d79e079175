/*
 * Runs the data layer against one small encrypted database in a temporary directory and checks
 * what reaches the tables, what a dataset shows and which calls throw. Qt Test calls the private
 * slots in the order they are declared, and initTestCase fills two tables that later slots share
 * through the connection conn. Slots that change those rows put them back or delete their
 * additions, because later slots count on three members, two payments and the original names.
 * Datasets are mostly checked twice: through their own reads, and through one(), which asks the
 * tables directly by SQL. The log test works on files of its own.
 */
#include <QTemporaryDir>
#include <QtTest>
#include <sqlcipher/sqlite3.h>

#include "platform/db/connection.h"
#include "platform/db/dataset.h"
#include "platform/db/dberror.h"

using db::DataSet;

// The data layer on a small fixture of its own: what the windows rely on
// (parameters, day ranges, filters, edits through aliases, batches, transactions).
class TestDataSet : public QObject {
    Q_OBJECT

    QTemporaryDir dir;
    // Declared after dir, so it is destroyed first: the database is closed before the temporary
    // directory and its files are removed.
    db::Connection conn;

    // Also used by tests that open a second connection to the database conn has open.
    QString file() const { return dir.path() + QStringLiteral("/t.qxd"); }
    // Reads past any dataset, straight from the tables, and gives the first value as text, so
    // numbers are compared as "6.5" or "0". No row gives an empty string.
    QString one(const QString& sql) {
        const QStringList v = db::loadColumn(conn, sql);
        return v.isEmpty() ? QString() : v.first();
    }

private slots:
    // Runs once before the other slots. The values sit on edges: 0001 has the first second of
    // March 1, 0002 its last, and 0003 the first second of March 2; the points 9, 10 and 100 sort
    // differently as text than as numbers.
    void initTestCase() {
        conn.create(file(), QStringLiteral("k3y"));
        conn.execScript(QStringLiteral(
            "create table [会员] ([编号] INTEGER PRIMARY KEY AUTOINCREMENT, [卡号] TEXT COLLATE NOCASE, [姓名] TEXT COLLATE NOCASE,"
            " [余额] DOUBLE, [积分] INTEGER, [禁用] BOOLEAN NOT NULL DEFAULT 0, [办理时间] DATETIME, [备注] TEXT COLLATE NOCASE);"
            "create table [交费] ([编号] INTEGER PRIMARY KEY AUTOINCREMENT, [卡号] TEXT COLLATE NOCASE, [金额] DOUBLE, [日期] DATETIME);"
            "insert into [会员] ([卡号],[姓名],[余额],[积分],[禁用],[办理时间],[备注]) values"
            " ('0001','张三',10.5,9,0,'2026-03-01 00:00:00','O''Brien'),"
            " ('0002','李四',0,10,1,'2026-03-01 23:59:59',null),"
            " ('0003','Wang',100,100,0,'2026-03-02 00:00:00','vip');"
            "insert into [交费] ([卡号],[金额],[日期]) values ('0001',5,'2026-03-01 10:00:00'),('0003',7.25,'2026-03-02 09:00:00');"));
    }

    // The file keeps a write-ahead log, encrypted like the file itself;
    // checkpoint() writes it into the file, so a byte copy then holds every
    // committed row. A program that still sets the rollback journal at its
    // open reads the file, and the next open here brings the log back.
    void writeAheadLogKeepsTheFileWhole() {
        // Separate files, since this test changes the journal mode and needs every connection to
        // the database closed at certain steps.
        const QString path = dir.path() + QStringLiteral("/log.qxd");
        const QString copy = dir.path() + QStringLiteral("/log-copy.qxd");
        const QString marker = QStringLiteral("明文标记4711");
        // A file that cannot be opened gives an empty array, which contains no marker either; that
        // is why the log is checked for being non-empty before it is searched.
        auto bytes = [](const QString& f) {
            QFile in(f);
            return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
        };
        {
            db::Connection c;
            c.create(path, QStringLiteral("k3y"));
            QCOMPARE(db::loadColumn(c, QStringLiteral("pragma journal_mode")), QStringList{QStringLiteral("wal")});
            c.execScript(QStringLiteral("create table [备注] ([文字] TEXT); insert into [备注] values ('%1')").arg(marker));
            const QByteArray log = bytes(path + QStringLiteral("-wal"));
            QVERIFY(!log.isEmpty());
            QVERIFY(!log.contains(marker.toUtf8()));
            // Must come before the copy: until then the new row may be in the log alone, and the
            // copy takes only the main file. The log is left in place with length 0.
            c.checkpoint();
            QCOMPARE(QFileInfo(path + QStringLiteral("-wal")).size(), 0);
            QVERIFY(QFile::copy(path, copy));
            QVERIFY(!bytes(path).contains(marker.toUtf8()));
        }
        // SQLite removes the log when the last connection closes, so leaving the block above must
        // really have closed c.
        QVERIFY(!QFileInfo::exists(path + QStringLiteral("-wal")));
        {
            db::Connection c;
            c.open(copy, QStringLiteral("k3y"));
            QCOMPARE(db::loadColumn(c, QStringLiteral("select [文字] from [备注]")), QStringList{marker});
        }

        // Plays the older program with the plain C interface, so nothing of db::Connection can set
        // the journal mode on its behalf.
        sqlite3* older = nullptr;
        QCOMPARE(sqlite3_open_v2(QFile::encodeName(path).constData(), &older, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
        // The key has to be given before the first statement touches the file; 3 is the length of
        // "k3y" in bytes.
        sqlite3_key(older, "k3y", 3);
        // The count reads the schema and so proves the key before the mode is switched. Leaving
        // the write-ahead log needs the file to itself, which holds because c is closed by now.
        QCOMPARE(sqlite3_exec(older, "select count(*) from sqlite_master; pragma journal_mode=delete", nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_stmt* st = nullptr;
        QCOMPARE(sqlite3_prepare_v2(older, "select [文字] from [备注]", -1, &st, nullptr), SQLITE_OK);
        QCOMPARE(sqlite3_step(st), SQLITE_ROW);
        // The text belongs to the statement and is gone after sqlite3_finalize, so it is copied
        // into a QString first.
        QCOMPARE(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0))), marker);
        // Finalized before the close, because sqlite3_close refuses a handle that still has
        // statements, and the open handle would then stand in the way of the next mode change.
        sqlite3_finalize(st);
        sqlite3_close(older);

        db::Connection again;
        // The rollback journal set above is stored in the file, so "wal" here can only come from
        // this open.
        again.open(path, QStringLiteral("k3y"));
        QCOMPARE(db::loadColumn(again, QStringLiteral("pragma journal_mode")), QStringList{QStringLiteral("wal")});
    }

    void connectionRefusesWrongKeyAndMissingFile() {
        db::Connection other;
        try {
            other.open(file(), QStringLiteral("wrong-key"));
            QFAIL("opened with a wrong key");
        } catch (const db::Error& e) {
            // The message has to name the file for the user but must not give away the key that
            // was tried.
            QVERIFY(e.message().contains(QStringLiteral("t.qxd")));
            QVERIFY(!e.message().contains(QStringLiteral("wrong-key")));
        }
        QVERIFY_THROWS_EXCEPTION(db::Error, other.open(dir.path() + QStringLiteral("/none.qxd"), QStringLiteral("k3y")));
        // Two failed opens in a row leave the object closed, not half open.
        QVERIFY(!other.isOpen());
    }

    // Covers binding: text and QDateTime values, new values on an open dataset, unknown names, and
    // the difference between a parameter never set and one set to null.
    void parametersAndDayRange() {
        DataSet q(&conn, QStringLiteral("q"),
                  QStringLiteral("select [卡号] from [会员] where [办理时间]>=:time1 and [办理时间]<=:time2 order by [卡号]"));
        q.setParam(QStringLiteral("time1"), QStringLiteral("2026-03-01 00:00:00"));
        q.setParam(QStringLiteral("time2"), QStringLiteral("2026-03-01 23:59:59"));
        q.open();
        // 0001 at 00:00:00 and 0002 at 23:59:59 both count; 0003 is one second past the end.
        QCOMPARE(q.recordCount(), 2); // both inclusive ends
        QCOMPARE(q.asString(QStringLiteral("卡号")), QStringLiteral("0001"));

        // Date-time values bind as the stored text.
        q.setParam(QStringLiteral("time1"), QDateTime(QDate(2026, 3, 2), QTime(0, 0)));
        q.setParam(QStringLiteral("time2"), QDateTime(QDate(2026, 3, 2), QTime(23, 59, 59)));
        // Opening again without a close runs the query with the new values. Only 0003 lies in
        // March 2.
        q.open();
        QCOMPARE(q.recordCount(), 1);
        // A field name is accepted with its brackets as well as without.
        QCOMPARE(q.asString(QStringLiteral("[卡号]")), QStringLiteral("0003"));

        // A misspelt parameter name fails at once instead of leaving the real one unset.
        QVERIFY_THROWS_EXCEPTION(db::Error, q.setParam(QStringLiteral("nosuch"), 1));
        DataSet unset(&conn, QStringLiteral("u"), QStringLiteral("select * from [会员] where [卡号]=:hykh"));
        // An unset parameter is an error at open. It is not quietly bound as null, which would
        // look like a query that found nothing.
        QVERIFY_THROWS_EXCEPTION(db::Error, unset.open());
        unset.setParamNull(QStringLiteral("hykh"));
        unset.open();
        // In SQL a comparison with null is never true, so no row matches even though the open
        // succeeds; an empty dataset is at its end from the start.
        QVERIFY(unset.isEmpty());
        QVERIFY(unset.eof());
    }

    void typedReadsAndNulls() {
        DataSet q(&conn, QStringLiteral("q"), QStringLiteral("select * from [会员] where [卡号]=:hykh"));
        q.setParam(QStringLiteral("hykh"), QStringLiteral("0002"));
        q.open();
        QCOMPARE(q.asBool(QStringLiteral("禁用")), true);
        // The table stores 0 or 1; the value arrives as a bool because the column is declared
        // BOOLEAN.
        QCOMPARE(q.value(QStringLiteral("禁用")).typeId(), int(QMetaType::Bool));
        QCOMPARE(q.asString(QStringLiteral("备注")), QString());
        // asString gives an empty string for null, so isNull is what tells a missing value from an
        // empty text.
        QVERIFY(q.isNull(QStringLiteral("备注")));
        QCOMPARE(q.asInt(QStringLiteral("积分")), 10);
        QCOMPARE(q.asString(QStringLiteral("卡号")), QStringLiteral("0002")); // leading zeros stay

        DataSet sum(&conn, QStringLiteral("s"), QStringLiteral("select sum([金额]) from [交费] where [卡号]=:hykh"));
        sum.setParam(QStringLiteral("hykh"), QStringLiteral("XXXYYYZZZ"));
        sum.open();
        // An aggregate without a group returns one row even when nothing matched. Its sum is null,
        // which reads as 0.0 through asDouble and as an empty string through asString.
        QCOMPARE(sum.recordCount(), 1);
        QCOMPARE(sum.asDouble(sum.fieldName(0)), 0.0);
        QCOMPARE(sum.asString(0), QString());

        // Booleans as parameters compare with the stored 0/1.
        DataSet b(&conn, QStringLiteral("b"), QStringLiteral("select count(*) from [会员] where [禁用]=:d"));
        b.setParam(QStringLiteral("d"), true);
        b.open();
        QCOMPARE(b.asString(0), QStringLiteral("1"));
    }

    // Supplies the rows for filters(), which Qt Test runs once for each. The second column lists
    // the expected card numbers, joined by commas in the order of the query.
    void filters_data() {
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QString>("cards");
        QTest::newRow("like both ends") << "[姓名] like '*an*'" << "0003";
        QTest::newRow("like start") << "[姓名] like 'wa*'" << "0003";
        QTest::newRow("like end") << "[卡号] like '%03'" << "0003";
        QTest::newRow("like inner wildcard") << "[姓名] like 'W*g'" << "0003";
        QTest::newRow("like whole") << "[姓名] like 'wang'" << "0003";
        QTest::newRow("like without case") << "[姓名] like '*WANG*'" << "0003";
        // Two quotes inside the text stand for one, so the pattern looks for O'B and finds
        // O'Brien.
        QTest::newRow("quote doubled") << "[备注] like '*O''B*'" << "0001";
        QTest::newRow("equals text") << "[卡号]='0002'" << "0002";
        QTest::newRow("not equals") << "[卡号]<>'0002'" << "0001,0003";
        // As text, "10" and "100" would both sort before "9" and nothing would match; as numbers,
        // 10 and 100 pass.
        QTest::newRow("numbers as numbers") << "[积分]>9" << "0002,0003";
        QTest::newRow("double compare") << "[余额]>=10.5" << "0001,0003";
        QTest::newRow("yes/no as 0") << "[禁用]=0" << "0001,0003";
        // Unlike SQL, where "=null" matches nothing, the filter language takes it as a test for a
        // missing value. Only 0002 has no note.
        QTest::newRow("null") << "[备注]=null" << "0002";
        QTest::newRow("not null") << "[备注]<>null" << "0001,0003";
        QTest::newRow("or") << "[卡号]='0001' or [卡号]='0003'" << "0001,0003";
        QTest::newRow("and") << "[禁用]=0 and [姓名] like '*张*'" << "0001";
        QTest::newRow("alias") << "[会员名] like '*李*'" << "0002";
        // Stored times have a fixed width with the largest unit first, so comparing them as text
        // also orders them in time.
        QTest::newRow("text date range") << "[办理时间]>='2026-03-01 12:00:00'" << "0002,0003";
        QTest::newRow("no match") << "[卡号]='XXXYYYZZZ'" << "";
        // SQL's LIKE would let the underscore stand for the "a" in Wang. Here it is an ordinary
        // character, so nothing matches.
        QTest::newRow("underscore is no wildcard") << "[姓名] like '*W_ng*'" << "";
    }
    void filters() {
        QFETCH(QString, filter);
        QFETCH(QString, cards);
        // The name is selected twice, once under an alias, so that the alias row can filter on a
        // field name the table does not have.
        DataSet q(&conn, QStringLiteral("q"),
                  QStringLiteral("select [卡号],[姓名],[姓名] as [会员名],[余额],[积分],[禁用],[办理时间],[备注] from [会员] order by [卡号]"));
        q.open();
        q.setFilter(filter);
        q.setFiltered(true);
        QStringList got;
        for (q.first(); !q.eof(); q.next())
            got << q.asString(QStringLiteral("卡号"));
        // The walk sees only rows that pass the filter. Switching the filter off afterwards brings
        // back all three rows without another open.
        QCOMPARE(got.join(u','), cards);
        q.setFiltered(false);
        QCOMPARE(q.recordCount(), 3);
    }

    // Errors show when the filter is set, not at the first row read: the first text names an
    // unknown field, the second leaves a quote open. Filtering is already on in both cases.
    void badFilterKeepsTheView() {
        DataSet q(&conn, QStringLiteral("q"), QStringLiteral("select * from [会员]"));
        q.open();
        q.setFiltered(true);
        QVERIFY_THROWS_EXCEPTION(db::Error, q.setFilter(QStringLiteral("[nosuch]='1'")));
        QVERIFY_THROWS_EXCEPTION(db::Error, q.setFilter(QStringLiteral("[卡号]='1")));
    }

    // One row of a join is edited through its aliases, and a single post has to write to two
    // tables: the amount to the payment, the name to the member.
    void editPostThroughAliasAndJoin() {
        DataSet q(&conn, QStringLiteral("q"),
                  QStringLiteral("select [交费].[卡号],[姓名] as [会员名],[金额] as [实付],[日期] from [交费],[会员]"
                                 " where [交费].[卡号]=[会员].[卡号] order by [交费].[卡号]"));
        q.open();
        QCOMPARE(q.recordCount(), 2);
        q.edit();
        q.setValue(QStringLiteral("实付"), 6.5);
        q.setValue(QStringLiteral("会员名"), QStringLiteral("张三丰"));
        q.post();
        QCOMPARE(one(QStringLiteral("select [金额] from [交费] where [卡号]='0001'")), QStringLiteral("6.5"));
        QCOMPARE(one(QStringLiteral("select [姓名] from [会员] where [卡号]='0001'")), QStringLiteral("张三丰"));
        QCOMPARE(q.asDouble(QStringLiteral("实付")), 6.5);
        // The other payment is untouched.
        QCOMPARE(one(QStringLiteral("select [金额] from [交费] where [卡号]='0003'")), QStringLiteral("7.25"));
        // post() ended the edit, so a further setValue needs another edit() first.
        QVERIFY_THROWS_EXCEPTION(db::Error, q.setValue(QStringLiteral("实付"), 1)); // not in edit state
        // The old name goes back because later tests look for it under card 0001.
        conn.execScript(QStringLiteral("update [会员] set [姓名]='张三' where [卡号]='0001'"));
    }

    void appendReadsBackAutoNumberAndDeleteRemoves() {
        DataSet q(&conn, QStringLiteral("q"), QStringLiteral("select * from [交费] order by [编号]"));
        q.open();
        q.append();
        q.setValue(QStringLiteral("卡号"), QStringLiteral("0002"));
        q.setValue(QStringLiteral("金额"), 3.0);
        q.setValue(QStringLiteral("日期"), QDateTime(QDate(2026, 3, 5), QTime(8, 0)));
        q.post();
        QCOMPARE(q.recordCount(), 3);
        // After the post the new row is current and already carries the number the database gave
        // it. The fixture used 1 and 2, so it must be larger.
        const qint64 id = q.asInt(QStringLiteral("编号"));
        QVERIFY(id > 2);
        QCOMPARE(q.asString(QStringLiteral("日期")), QStringLiteral("2026-03-05 08:00:00"));
        q.deleteRow();
        QCOMPARE(q.recordCount(), 2);
        QCOMPARE(one(QStringLiteral("select count(*) from [交费] where [卡号]='0002'")), QStringLiteral("0"));
        // AutoNumbers are never issued twice.
        conn.execScript(QStringLiteral("insert into [交费] ([卡号]) values ('x')"));
        // With AUTOINCREMENT the number of the deleted row stays used up, so the next insert gets
        // a larger one instead of taking it again.
        QVERIFY(one(QStringLiteral("select max([编号]) from [交费]")).toLongLong() > id);
        conn.execScript(QStringLiteral("delete from [交费] where [卡号]='x'"));
    }

    // The filter is applied again at post: 0001 and 0003 pass at first, then 0001 is set to 1 and
    // drops out of view, while the change itself is still written to the table.
    void postedRowLeavesFilter() {
        DataSet q(&conn, QStringLiteral("q"), QStringLiteral("select * from [会员] order by [卡号]"));
        q.open();
        q.setFilter(QStringLiteral("[禁用]=0"));
        q.setFiltered(true);
        QCOMPARE(q.recordCount(), 2);
        q.edit();
        q.setValue(QStringLiteral("禁用"), true);
        q.post();
        QCOMPARE(q.recordCount(), 1);
        QCOMPARE(one(QStringLiteral("select [禁用] from [会员] where [卡号]='0001'")), QStringLiteral("1"));
        conn.execScript(QStringLiteral("update [会员] set [禁用]=0 where [卡号]='0001'"));
    }

    void batchUpdatesWaitForUpdateBatch() {
        DataSet q(&conn, QStringLiteral("q"), QStringLiteral("select [卡号],[禁用] from [会员] order by [卡号]"));
        // Set before the open; from here on post() only collects changes until updateBatch() or
        // cancelBatch().
        q.setBatchUpdates(true);
        q.open();
        for (q.first(); !q.eof(); q.next()) {
            q.edit();
            q.setValue(QStringLiteral("禁用"), !q.asBool(QStringLiteral("禁用")));
            q.post();
        }
        QVERIFY(q.hasPendingUpdates());
        // one() uses the same connection and would see even uncommitted writes, so the old sum
        // proves that nothing was sent. The flags go from 0,1,0 to 1,0,1, which makes the sum 1
        // before the batch and 2 after it.
        QCOMPARE(one(QStringLiteral("select sum([禁用]) from [会员]")), QStringLiteral("1"));
        q.updateBatch();
        QCOMPARE(one(QStringLiteral("select sum([禁用]) from [会员]")), QStringLiteral("2"));

        q.first();
        q.edit();
        q.setValue(QStringLiteral("禁用"), false);
        q.post();
        // Drops the waiting change and shows the value last written, which is the true from
        // updateBatch(), not the false the dataset was first opened with.
        q.cancelBatch();
        QCOMPARE(q.asBool(QStringLiteral("禁用")), true);
        QCOMPARE(one(QStringLiteral("select [禁用] from [会员] where [卡号]='0001'")), QStringLiteral("1"));
        // The comparison yields 1 for 0002 and 0 for the others, which are the fixture's values.
        conn.execScript(QStringLiteral("update [会员] set [禁用]=([卡号]='0002')"));
    }

    void transactionRollsBackOnFailure() {
        // The second insert throws before commit() is reached, so tx is destroyed uncommitted and
        // the first insert, which had succeeded, is undone with it.
        auto book = [&] {
            db::Transaction tx(conn);
            DataSet ins(&conn, QStringLiteral("ins"), QStringLiteral("insert into [交费] ([卡号],[金额]) values (:hykh, 1)"));
            ins.setParam(QStringLiteral("hykh"), QStringLiteral("T1"));
            ins.exec();
            DataSet bad(&conn, QStringLiteral("bad"), QStringLiteral("insert into [nosuch] values (1)"));
            bad.exec();
            tx.commit();
        };
        QVERIFY_THROWS_EXCEPTION(db::Error, book());
        QCOMPARE(one(QStringLiteral("select count(*) from [交费] where [卡号]='T1'")), QStringLiteral("0"));

        {
            db::Transaction outer(conn);
            conn.execScript(QStringLiteral("insert into [交费] ([卡号]) values ('T2')"));
            {
                db::Transaction inner(conn); // rolled back alone
                conn.execScript(QStringLiteral("insert into [交费] ([卡号]) values ('T3')"));
            }
            outer.commit();
        }
        // T3 went with the inner transaction, which ended without a commit; T2 survived that and
        // was committed by the outer one.
        QCOMPARE(one(QStringLiteral("select group_concat([卡号]) from [交费] where [卡号] like 'T%'")), QStringLiteral("T2"));
        conn.execScript(QStringLiteral("delete from [交费] where [卡号] like 'T%'"));
    }

    // One statement run row by row through one dataset (setSql with the same
    // text each time): every run takes only its own parameters and sees the
    // rows as they are now.
    void sameSqlAgain() {
        DataSet q(&conn, QStringLiteral("change"), QString());
        const QString insert = QStringLiteral("insert into [交费] ([卡号],[金额],[日期]) values (:kh,:je,:rq)");
        const QString count = QStringLiteral("select count(*), ifnull(sum([金额]),0) from [交费] where [卡号]=:kh");
        for (int i = 1; i <= 3; ++i) {
            q.setSql(insert);
            q.setParam(QStringLiteral("kh"), QStringLiteral("0009"));
            q.setParam(QStringLiteral("je"), double(i));
            q.setParam(QStringLiteral("rq"), QStringLiteral("2026-03-03 10:00:00"));
            // exec() returns the number of rows changed.
            QCOMPARE(q.exec(), 1);
            q.setSql(count);
            q.setParam(QStringLiteral("kh"), QStringLiteral("0009"));
            q.open();
            QCOMPARE(q.value(0).toInt(), i);
            // The amounts add up over the runs: 1, then 1+2=3, then 1+2+3=6. A result kept from an
            // earlier run would show a smaller sum.
            QCOMPARE(q.value(1).toDouble(), i * (i + 1) / 2.0);
            // Even the text already in use closes the dataset, so no row of the previous run can
            // still be read.
            q.setSql(count);
            QVERIFY(!q.isOpen());
        }
        // The parameters of the last run are gone.
        q.setSql(count);
        // setSql also forgets the values, so opening without setting :kh fails instead of using
        // "0009" again.
        QVERIFY_THROWS_EXCEPTION(db::Error, q.open());
        q.setSql(insert);
        QVERIFY_THROWS_EXCEPTION(db::Error, q.exec());
        conn.execScript(QStringLiteral("delete from [交费] where [卡号]='0009'"));
    }

    // Texts run in turn through one dataset, as the general query does: each
    // statement comes back from the connection's cache, bound to the values of
    // its own run (a name used twice, in another case, with a colon).
    void cachedStatementsTakeTheirOwnValues() {
        DataSet q(&conn, QStringLiteral("change"), QString());
        const QString byCard = QStringLiteral("select [姓名] from [会员] where [卡号]=:kh or [备注]=:KH");
        const QString paid = QStringLiteral("select sum([金额]) from [交费] where [卡号]=:kh");
        conn.execScript(QStringLiteral("insert into [交费] ([卡号],[金额]) values ('C1',1.5),('C1',2),('C2',4)"));
        // Each entry holds the value to bind, the name expected from the first query and the sum
        // expected from the second. For C1 the sum is 1.5+2=3.5; an empty sum means no payment was
        // found.
        const QList<std::tuple<QString, QString, QString>> runs = {
            {QStringLiteral("C1"), QString(), QStringLiteral("3.5")},
            {QStringLiteral("vip"), QStringLiteral("Wang"), QString()},
            {QStringLiteral("C2"), QString(), QStringLiteral("4")},
            {QStringLiteral("0002"), QStringLiteral("李四"), QString()},
        };
        for (const auto& [card, name, sum] : runs) {
            q.setSql(byCard);
            // One call fills both :kh and :KH, which SQLite itself treats as two parameters. The
            // run with "vip" finds its row only through the second, by the note.
            q.setParam(QStringLiteral(":kh"), card);
            q.open();
            QCOMPARE(q.recordCount(), name.isEmpty() ? 0 : 1);
            QCOMPARE(q.isEmpty() ? QString() : q.asString(0), name);
            q.setSql(paid);
            q.setParam(QStringLiteral("Kh"), card);
            q.open();
            QCOMPARE(q.asString(0), sum);
        }
        // q now holds the second text, so at least the first one must be waiting in the cache.
        QVERIFY(conn.cachedCount() >= 1);
        conn.execScript(QStringLiteral("delete from [交费] where [卡号] in ('C1','C2')"));

        // Two datasets of one text at once each have a statement of their own.
        DataSet a(&conn, QStringLiteral("a"), byCard), b(&conn, QStringLiteral("b"), byCard);
        a.setParam(QStringLiteral("kh"), QStringLiteral("0001"));
        b.setParam(QStringLiteral("kh"), QStringLiteral("0002"));
        a.open();
        b.open();
        // a runs again after b has bound its own value. With one statement between them, a would
        // now return the member of b.
        a.reopen();
        QCOMPARE(a.asString(0), QStringLiteral("张三"));
        QCOMPARE(b.asString(0), QStringLiteral("李四"));

        // The cache keeps a bounded number of texts; one it forgot is prepared again.
        for (int i = 0; i < db::Connection::kCachedStatements + 8; ++i) {
            q.setSql(QStringLiteral("select %1 as n").arg(i));
            q.open();
            QCOMPARE(q.asInt(0), i);
        }
        // The last text is still in use by q and not yet in the cache. Letting go of it hands it
        // over, and the count stands exactly at the limit.
        q.setSql(QString());
        QCOMPARE(conn.cachedCount(), db::Connection::kCachedStatements);
        q.setSql(QStringLiteral("select 0 as n"));
        q.open();
        QCOMPARE(q.asInt(QStringLiteral("n")), 0);
    }

    // A kept statement whose table changed or went away reads what is there now.
    void cachedStatementFollowsSchemaChanges() {
        DataSet q(&conn, QStringLiteral("change"), QString());
        const QString all = QStringLiteral("select * from [变更]");
        // Returns the field names and the values of the first row as "a,b=1,2". Each call leaves
        // its text in the cache, so the next one meets a statement from before the schema change.
        auto openAll = [&] {
            q.setSql(all);
            q.open();
            QStringList names;
            for (int i = 0; i < q.fieldCount(); ++i)
                names << q.fieldName(i);
            QStringList values;
            for (int i = 0; i < q.fieldCount(); ++i)
                values << q.asString(i);
            q.setSql(QStringLiteral("select 1")); // the text above goes to the cache
            return names.join(u',') + u'=' + values.join(u',');
        };
        conn.execScript(QStringLiteral("create table [变更] (a TEXT, b TEXT); insert into [变更] values ('1','2')"));
        QCOMPARE(openAll(), QStringLiteral("a,b=1,2"));
        conn.execScript(QStringLiteral("alter table [变更] add column c TEXT; update [变更] set c='3'"));
        // The star is expanded when a statement is prepared, so one kept unchanged would still
        // deliver two columns here.
        QCOMPARE(openAll(), QStringLiteral("a,b,c=1,2,3"));
        conn.execScript(QStringLiteral("drop table [变更]"));
        q.setSql(all);
        // The kept statement must not hide that its table is gone.
        QVERIFY_THROWS_EXCEPTION(db::Error, q.open());
        conn.execScript(QStringLiteral("create table [变更] (x INTEGER, y DOUBLE); insert into [变更] values (4, 5.5)"));
        QCOMPARE(openAll(), QStringLiteral("x,y=4,5.5"));
        // Through a dataset too: it is changed by the general query's own exec.
        q.setSql(QStringLiteral("alter table [变更] add column z TEXT"));
        q.exec();
        // The new column is null for the existing row and reads as an empty string, hence the
        // comma at the end.
        QCOMPARE(openAll(), QStringLiteral("x,y,z=4,5.5,"));
        conn.execScript(QStringLiteral("drop table [变更]"));
    }

    // A kept statement holds nothing open: another program's write and commit,
    // this connection's transaction and a table dropped all go through.
    void cachedStatementHoldsNoReadOpen() {
        conn.execScript(QStringLiteral("create table [锁] (n INTEGER); insert into [锁] values (1),(2)"));
        DataSet q(&conn, QStringLiteral("change"), QStringLiteral("select n from [锁] order by n"));
        q.open();
        QCOMPARE(q.recordCount(), 2);
        q.setSql(QStringLiteral("insert into [锁] values (:n)"));
        q.setParam(QStringLiteral("n"), 3);
        q.exec();
        // Returns the insert to the cache, so that from here on q has no statement in use and only
        // kept ones could hold a lock.
        q.setSql(QString());

        db::Connection other;
        other.open(file(), QStringLiteral("k3y"));
        {
            db::Transaction tx(other);
            other.execScript(QStringLiteral("insert into [锁] values (10)"));
            tx.commit();
        }
        other.close();
        {
            // With a write-ahead log, a connection still reading an old state cannot start writing
            // after another one has committed. This write therefore fails if a kept statement has
            // left its read open.
            db::Transaction tx(conn);
            DataSet w(&conn, QStringLiteral("w"), QStringLiteral("insert into [锁] values (:n)"));
            w.setParam(QStringLiteral("n"), 4);
            w.exec();
            tx.commit();
        }
        // The inner query fixes the order: 1 and 2 from the setup, 3 from q, 4 from w and 10 from
        // the other connection.
        QCOMPARE(one(QStringLiteral("select group_concat(n) from (select n from [锁] order by n)")),
                 QStringLiteral("1,2,3,4,10"));
        // SQLite refuses to drop a table while a statement on the same connection is still
        // reading.
        conn.execScript(QStringLiteral("drop table [锁]"));
    }

    // A text that failed to prepare is not kept: once it can be, it runs.
    void failedStatementIsNotCached() {
        DataSet q(&conn, QStringLiteral("change"), QString());
        const QString later = QStringLiteral("select [名] from [后来]");
        q.setSql(later);
        QVERIFY_THROWS_EXCEPTION(db::Error, q.open());
        const int kept = conn.cachedCount();
        // Letting go of a text normally hands its statement to the cache; for one that failed to
        // prepare, the count must stay the same.
        q.setSql(QString());
        QCOMPARE(conn.cachedCount(), kept);
        conn.execScript(QStringLiteral("create table [后来] ([名] TEXT); insert into [后来] values ('有')"));
        q.setSql(later);
        q.open();
        QCOMPARE(q.asString(0), QStringLiteral("有"));
        q.close();
        conn.execScript(QStringLiteral("drop table [后来]"));
    }

    void reopenAfterConnectionReopen() {
        DataSet q(&conn, QStringLiteral("q"), QStringLiteral("select * from [会员] where [卡号]=:hykh"));
        q.setParam(QStringLiteral("hykh"), QStringLiteral("0003"));
        q.open();
        conn.reopen();
        // The value for :hykh is not set again: it belongs to the dataset and outlives the change
        // of handle, as no setSql came between.
        q.open(); // prepared statement of the old handle is not reused
        QCOMPARE(q.asString(QStringLiteral("姓名")), QStringLiteral("Wang"));
    }

    // Nor is one kept in the cache of the old handle.
    void cacheForgottenOnReopen() {
        DataSet q(&conn, QStringLiteral("q"), QStringLiteral("select * from [会员] where [卡号]=:hykh"));
        q.setParam(QStringLiteral("hykh"), QStringLiteral("0003"));
        q.open();
        // The new text pushes the first statement into the cache, so there is something to forget
        // when the connection reopens.
        q.setSql(QStringLiteral("select 1"));
        QVERIFY(conn.cachedCount() >= 1);
        conn.reopen();
        // A prepared statement belongs to the handle it was made on and cannot run on another, so
        // none may outlast the reopen.
        QCOMPARE(conn.cachedCount(), 0);
        q.setSql(QStringLiteral("select * from [会员] where [卡号]=:hykh"));
        q.setParam(QStringLiteral("hykh"), QStringLiteral("0001"));
        q.open();
        QCOMPARE(q.asString(QStringLiteral("姓名")), QStringLiteral("张三"));
    }
};

// The class with Q_OBJECT is defined in this source file and not in a header, so the code moc
// generates for it is included below, where the full class is known.
QTEST_MAIN(TestDataSet)
#include "tst_dataset.moc"
