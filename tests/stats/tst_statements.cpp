// The statistics statements that were written for speed: each gives the rows
// of its plain form (kept here) on hand-worked rows around the edges of a day,
// money to the cent; each takes the index its period needs; the data module
// restores those indexes in a database that lacks them.
#include <QDateTime>
#include <QtTest>
#include <algorithm>
#include <cmath>

#include "fixture.h"

namespace {

using testsupport::Database;

// Around Monday 15 January 2024: rows at 00:00:00 and 23:59:59 of that day
// count for it, rows one second outside do not. E03 stands twice in the
// staff table (each entry joins both rows), E99 not at all.
const char* const kRows = R"(
insert into [员工信息] ([员工编号],[员工姓名],[员工类型],[禁用]) values
 ('E01','小李','技师',0),('E02','小张','美容师',0),('E03','小周','技师',0),('E03','小周','技师',0),('E04','小吴','顾问',0);
insert into [提成明细] ([员工编号],[日期],[提成类型],[项目编号],[项目名称],[业绩],[次数/数量],[提成金额]) values
 ('E01','2024-01-15 00:00:00','项目服务提成','S001','足疗',100.1,1,10.01),
 ('E01','2024-01-15 23:59:59','产品销售提成','P001','精油',0.1,1,0.2),
 ('E01','2024-01-14 23:59:59','项目服务提成','S001','足疗',50,1,5),
 ('E01','2024-01-16 00:00:00','项目服务提成','S001','足疗',70,1,7),
 ('E02','2024-01-15 12:00:00','产品销售提成','P002','面膜',60.1,2,3.01),
 ('E02','2024-01-15 12:00:00','产品销售提成','P002','面膜',0.2,1,0.7),
 ('E03','2024-01-15 08:00:00','项目服务提成','S002','推拿',33.33,1,3.33),
 ('E99','2024-01-15 09:00:00','项目服务提成','S001','足疗',9,1,0.9);

insert into [会员信息] ([会员卡号],[会员姓名],[会员类型],[禁用]) values ('M001','张三','金卡',0),('M002','李四','银卡',0);
insert into [产品信息] ([产品编号],[产品名称],[类别],[成本价]) values ('P001','精油','护肤',50),('P002','面膜','护肤',20);
insert into [服务项目] ([项目编号],[项目名称],[所属类别],[单价]) values ('S001','足疗','足浴',100);
-- 0001 and 0002 open and close the day; 0003 is pending; 0004 has no member row;
-- the 14th and the 16th lie outside.
insert into [会员消费] ([消费单号],[会员卡号],[消费日期],[应收金额],[挂单]) values
 ('XF202401150001','M001','2024-01-15 00:00:00',120.05,0),
 ('XF202401150002','M002','2024-01-15 23:59:59',0.3,0),
 ('XF202401150003','M001','2024-01-15 10:00:00',40,1),
 ('XF202401150004','X999','2024-01-15 11:00:00',40,0),
 ('XF202401140001','M001','2024-01-14 23:59:59',40,0),
 ('XF202401160001','M002','2024-01-16 00:00:00',40,0);
insert into [消费明细] ([消费单号],[消费类型],[项目编号],[项目名称],[单价],[数量],[总额]) values
 ('XF202401150001','产品消费','P002','面膜',30.05,1,30.05),
 ('XF202401150001','护理消费','S001','足疗',100,1,100),
 ('XF202401150001','产品消费','P001','精油',45,2,90),
 ('XF202401150001','产品消费','P404','旧货',10,1,10),
 ('XF202401150002','产品消费','P002','面膜',0.1,3,0.3),
 ('XF202401150003','产品消费','P001','精油',40,1,40),
 ('XF202401150004','产品消费','P001','精油',40,1,40),
 ('XF202401140001','产品消费','P001','精油',40,1,40),
 ('XF202401160001','产品消费','P002','面膜',40,1,40);
)";

// The statements as first written: the same rows, read the slow way.
const char* const kPlainSummary =
    "select [提成明细].[员工编号],[员工姓名],[员工类型],sum([业绩]) as [业绩],sum([提成金额]) as [提成金额] from "
    "[提成明细],[员工信息] where [提成明细].[员工编号]=[员工信息].[员工编号] and [日期]>=:time1 and [日期]<=:time2 "
    "group by [提成明细].[员工编号],[员工姓名],[员工类型] order by [提成明细].[员工编号]";
// Differs from the plain summary only by the test on :tclx, so that parameter must be bound for
// this text and is left out for the others.
const char* const kPlainSummaryOfType =
    "select [提成明细].[员工编号],[员工姓名],[员工类型],sum([业绩]) as [业绩],sum([提成金额]) as [提成金额] from "
    "[提成明细],[员工信息] where [提成明细].[员工编号]=[员工信息].[员工编号] and [日期]>=:time1 and [日期]<=:time2 "
    "and [提成类型]=:tclx group by [提成明细].[员工编号],[员工姓名],[员工类型] order by [提成明细].[员工编号]";
// Inner joins decide what drops out here: a line whose item has no product row (P404) and a bill
// whose card has no member row (X999) vanish without an error. The pending bill 0003 falls to
// [挂单]=0 and the care line S001 to the test on [消费类型].
const char* const kPlainProductLines =
    "select [消费明细].[项目编号] as [产品编号],[消费明细].[项目名称] as [产品名称],[类别] as [产品类别],"
    "[消费明细].[消费单号],[消费日期] as [消费时间],[会员消费].[会员卡号],[会员姓名],[单价],[数量],[总额] as [金额] "
    "from [消费明细],[会员消费],[产品信息],[会员信息] where [消费明细].[消费单号]=[会员消费].[消费单号] and "
    "[消费明细].[项目编号]=[产品信息].[产品编号] and [会员消费].[会员卡号]=[会员信息].[会员卡号] and "
    "[消费日期]>=:time1 and [消费日期]<=:time2 and [消费类型]='产品消费' and [挂单]=0 order by "
    "[消费明细].[消费单号],[消费明细].[项目编号]";

// No join to the product table, so the P404 line stays in, unlike in the product lines. The rows
// inserted above give neither [积分] nor [员工], and these two last columns come out as empty cells.
const char* const kPlainMemberLines =
    "select [消费类型],[项目编号],[项目名称],[会员消费].[会员卡号],[会员姓名],[消费明细].[消费单号],[单价],[数量],"
    "[总额] as [金额],[消费明细].[积分] as [所得积分],[员工] as [服务员工编号] from [消费明细],[会员消费],[会员信息] "
    "where [消费明细].[消费单号]=[会员消费].[消费单号] and [会员消费].[会员卡号]=[会员信息].[会员卡号] and "
    "[消费日期]>=:time1 and [消费日期]<=:time2 and [挂单]=0 order by [消费明细].[消费单号],[项目编号]";
// Two consumption types pass here, 护理消费 and 套餐消费; the brackets around the "or" are needed, since
// "and" binds tighter and the date and pending tests would otherwise cover only one of them.
const char* const kPlainCareLines =
    "select [消费类型],[消费明细].[项目编号],[消费明细].[项目名称],[所属类别] as [项目类别],[消费明细].[消费单号],"
    "[消费日期] as [消费时间],[会员消费].[会员卡号],[会员姓名],[消费明细].[单价],[数量] as [数量/次数],[总额] as [金额] "
    "from [消费明细],[会员消费],[服务项目],[会员信息] where [消费明细].[消费单号]=[会员消费].[消费单号] and "
    "[消费明细].[项目编号]=[服务项目].[项目编号] and [会员消费].[会员卡号]=[会员信息].[会员卡号] and "
    "[消费日期]>=:time1 and [消费日期]<=:time2 and ([消费类型]='护理消费' or [消费类型]='套餐消费') and [挂单]=0 "
    "order by [消费明细].[消费单号],[消费明细].[项目编号]";

// The indexes the statements take; the data module adds any that is missing.
const QStringList kIndexes = {
    "ix_会员交费_会员卡号_交费日期", "ix_会员积分管理_变动类型_变动日期", "ix_会员消费_会员卡号_消费日期",
    "ix_会员消费_挂单_消费日期", "ix_提成明细_员工编号_日期", "ix_会员消费_消费单号_消费日期",
};

// Whole days, both ends included: period("2024-01-14", "2024-01-16") binds 2024-01-14 00:00:00 and
// 2024-01-16 23:59:59. The bounds are texts in the same form as the dates inserted above, so
// comparing them as text also gives the order in time.
QVariantMap period(const char* first, const char* last) {
    return {{QStringLiteral("time1"), QString::fromLatin1(first) + QStringLiteral(" 00:00:00")},
            {QStringLiteral("time2"), QString::fromLatin1(last) + QStringLiteral(" 23:59:59")}};
}

// Every row as its cells joined by blanks, amounts to the cent.
QStringList rowsOf(db::DataSet& ds) {
    QStringList out;
    // Starts from first(), so the result does not depend on where the cursor stood, and leaves the
    // dataset at its end.
    for (ds.first(); !ds.eof(); ds.next()) {
        QStringList cells;
        for (int c = 0; c < ds.fieldCount(); ++c) {
            const QVariant v = ds.value(c);
            // Only doubles are rounded, because a sum such as 100.1 + 0.1 may carry a binary
            // remainder that depends on the order of adding, and two statements may add in
            // different orders. A whole number keeps its plain form: the quantity 2 stays "2", not
            // "2.00".
            if (v.typeId() == QMetaType::Double)
                cells << QString::number(std::round(v.toDouble() * 100) / 100, 'f', 2);
            else if (v.typeId() == QMetaType::QDateTime)
                cells << v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
            else
                cells << v.toString();
        }
        // An empty cell still gets its separator, so a row that ends in two empty cells ends in
        // two blanks. The expected member lines rely on this.
        out << cells.join(u' ');
    }
    return out;
}

// Closes the dataset before the parameters change and opens it after, so the rows returned belong
// to the values just set. Keys are parameter names without the colon.
QStringList run(db::DataSet& ds, const QVariantMap& params) {
    ds.close();
    for (auto it = params.cbegin(); it != params.cend(); ++it)
        ds.setParam(it.key(), it.value());
    ds.open();
    return rowsOf(ds);
}

// Reads through the data module's own connection, so the plain text sees the same database as the
// dataset it is compared with. The rows are copied into strings before the local dataset goes.
QStringList runText(TqmsvkrDMForm& dm, const char* sql, const QVariantMap& params) {
    db::DataSet plain(&dm.mainADOC, QStringLiteral("plain"), QString::fromUtf8(sql));
    return run(plain, params);
}

} // namespace

// Qt Test feeds each row of a _data slot to the slot of the same name. Both data-driven tests
// build a new Database for each row, so parameters and open datasets of one row cannot reach the
// next.
class TestStatisticsStatements : public QObject {
    Q_OBJECT

private slots:
    void rewrittenStatementsGiveThePlainRows_data() {
        // The dataset is named as in the data module, and "plain" is the text it must agree with.
        // An empty "type" means that the statement has no :tclx.
        QTest::addColumn<QString>("dataset");
        QTest::addColumn<QString>("plain");
        QTest::addColumn<QString>("type");
        QTest::addColumn<QVariantMap>("params");
        QTest::addColumn<QStringList>("expected");
        // Against the rows above, the day must leave out the entries one second before and after
        // it, the three days must take them in, and the last period starts after the latest row.
        const QVariantMap day = period("2024-01-15", "2024-01-15");
        const QVariantMap days = period("2024-01-14", "2024-01-16");
        const QVariantMap all = period("2010-01-01", "2024-12-31");
        const QVariantMap empty = period("2024-01-17", "2024-01-31");
        const QString summary = QString::fromUtf8(kPlainSummary);
        const QString ofType = QString::fromUtf8(kPlainSummaryOfType);
        const QString lines = QString::fromUtf8(kPlainProductLines);
        // E03's entry counts once per staff row, as the plain join counts it.
        QTest::newRow("summary, the day") << "ADOQ_ygtchz" << summary << QString() << day
            << QStringList{"E01 小李 技师 100.20 10.21", "E02 小张 美容师 60.30 3.71", "E03 小周 技师 66.66 6.66"};
        // E01 gains the two outer entries: 100.20 + 50 + 70 = 220.20 and 10.21 + 5 + 7 = 22.21.
        // The others have entries on the 15th only and keep their sums.
        QTest::newRow("summary, three days") << "ADOQ_ygtchz" << summary << QString() << days
            << QStringList{"E01 小李 技师 220.20 22.21", "E02 小张 美容师 60.30 3.71", "E03 小周 技师 66.66 6.66"};
        QTest::newRow("summary, all") << "ADOQ_ygtchz" << summary << QString() << all
            << QStringList{"E01 小李 技师 220.20 22.21", "E02 小张 美容师 60.30 3.71", "E03 小周 技师 66.66 6.66"};
        QTest::newRow("summary, no entries") << "ADOQ_ygtchz" << summary << QString() << empty << QStringList{};
        // E03 has service entries only, so it has no group here and is missing rather than shown
        // with zeros. E02 has 60.1 + 0.2 = 60.30.
        QTest::newRow("summary of sales, the day") << "ADOQ_ygtchzX" << ofType << "产品销售提成" << day
            << QStringList{"E01 小李 技师 0.10 0.20", "E02 小张 美容师 60.30 3.71"};
        // E01 without its sale of 0.1: 100.1 + 50 + 70 = 220.10, and 10.01 + 5 + 7 = 22.01.
        QTest::newRow("summary of services, three days") << "ADOQ_ygtchzX" << ofType << "项目服务提成" << days
            << QStringList{"E01 小李 技师 220.10 22.01", "E03 小周 技师 66.66 6.66"};
        QTest::newRow("summary of a type without entries") << "ADOQ_ygtchzX" << ofType << "套餐续费提成" << all
            << QStringList{};
        // Bill 0001 has four lines, of which two remain. P001 comes before P002 though it was
        // inserted later, because the order is by bill number and then by item number.
        QTest::newRow("product lines, the day") << "ADOQ_cpxfmx" << lines << QString() << day
            << QStringList{"P001 精油 护肤 XF202401150001 2024-01-15 00:00:00 M001 张三 45.00 2 90.00",
                           "P002 面膜 护肤 XF202401150001 2024-01-15 00:00:00 M001 张三 30.05 1 30.05",
                           "P002 面膜 护肤 XF202401150002 2024-01-15 23:59:59 M002 李四 0.10 3 0.30"};
        QTest::newRow("product lines, three days") << "ADOQ_cpxfmx" << lines << QString() << days
            << QStringList{"P001 精油 护肤 XF202401140001 2024-01-14 23:59:59 M001 张三 40.00 1 40.00",
                           "P001 精油 护肤 XF202401150001 2024-01-15 00:00:00 M001 张三 45.00 2 90.00",
                           "P002 面膜 护肤 XF202401150001 2024-01-15 00:00:00 M001 张三 30.05 1 30.05",
                           "P002 面膜 护肤 XF202401150002 2024-01-15 23:59:59 M002 李四 0.10 3 0.30",
                           "P002 面膜 护肤 XF202401160001 2024-01-16 00:00:00 M002 李四 40.00 1 40.00"};
        QTest::newRow("product lines, none") << "ADOQ_cpxfmx" << lines << QString() << empty << QStringList{};
        const QString memberLines = QString::fromUtf8(kPlainMemberLines);
        // The two blanks that close each text are the empty points and employee cells; trimming
        // them would break the comparison.
        QTest::newRow("member lines, the day") << "ADOQ_hyxfmx" << memberLines << QString() << day
            << QStringList{"产品消费 P001 精油 M001 张三 XF202401150001 45.00 2 90.00  ",
                           "产品消费 P002 面膜 M001 张三 XF202401150001 30.05 1 30.05  ",
                           "产品消费 P404 旧货 M001 张三 XF202401150001 10.00 1 10.00  ",
                           "护理消费 S001 足疗 M001 张三 XF202401150001 100.00 1 100.00  ",
                           "产品消费 P002 面膜 M002 李四 XF202401150002 0.10 3 0.30  "};
        QTest::newRow("member lines, all") << "ADOQ_hyxfmx" << memberLines << QString() << all
            << QStringList{"产品消费 P001 精油 M001 张三 XF202401140001 40.00 1 40.00  ",
                           "产品消费 P001 精油 M001 张三 XF202401150001 45.00 2 90.00  ",
                           "产品消费 P002 面膜 M001 张三 XF202401150001 30.05 1 30.05  ",
                           "产品消费 P404 旧货 M001 张三 XF202401150001 10.00 1 10.00  ",
                           "护理消费 S001 足疗 M001 张三 XF202401150001 100.00 1 100.00  ",
                           "产品消费 P002 面膜 M002 李四 XF202401150002 0.10 3 0.30  ",
                           "产品消费 P002 面膜 M002 李四 XF202401160001 40.00 1 40.00  "};
        // One care line exists in the rows, on bill 0001; the product lines of the same bill must
        // not appear.
        QTest::newRow("care lines, three days") << "ADOQ_hlxfmx" << QString::fromUtf8(kPlainCareLines) << QString()
            << days << QStringList{"护理消费 S001 足疗 足浴 XF202401150001 2024-01-15 00:00:00 M001 张三 100.00 1 100.00"};
    }
    void rewrittenStatementsGiveThePlainRows() {
        QFETCH(QString, dataset);
        QFETCH(QString, plain);
        QFETCH(QString, type);
        QFETCH(QVariantMap, params);
        QFETCH(QStringList, expected);
        Database d(QString::fromUtf8(kRows));
        // Bound only where the statement has it; the same map then serves both the dataset and its
        // plain form.
        if (!type.isEmpty())
            params.insert(QStringLiteral("tclx"), type);
        const QStringList rows = run(*d.dm.dataset(dataset), params);
        // The hand-worked rows come first: two statements wrong in the same way would agree with
        // each other but not with these. Lists are compared in order, so the sorting is tested
        // too.
        QCOMPARE(rows, expected);
        QCOMPARE(runText(d.dm, plain.toUtf8().constData(), params), rows);
    }

    // A statement of one day reads that day's rows through the index named,
    // not every row of its table.
    void periodStatementsTakeTheirIndex_data() {
        // "more" holds parameters beyond the two dates, and "step" is the end of one line of the
        // query plan.
        QTest::addColumn<QString>("dataset");
        QTest::addColumn<QVariantMap>("more");
        QTest::addColumn<QString>("step");
        const QVariantMap none;
        // COVERING means that the index alone holds the columns needed, so the table itself is not
        // read. Within one employee the dates are a range of the index. SQLite writes > and < in a
        // plan for inclusive bounds as well.
        QTest::newRow("commission summary") << "ADOQ_ygtchz" << none
            << "提成明细 USING COVERING INDEX ix_提成明细_员工编号_日期 (员工编号=? AND 日期>? AND 日期<?)";
        QTest::newRow("commission summary of a type") << "ADOQ_ygtchzX" << QVariantMap{{"tclx", "项目服务提成"}}
            << "提成明细 USING COVERING INDEX ix_提成明细_员工编号_日期 (员工编号=? AND 日期>? AND 日期<?)";
        // The bill lines walk the bills in number order: their first rows come
        // at once for any period, with no sort of the whole period before them.
        for (const char* lines : {"ADOQ_cpxfmx", "ADOQ_hyxfmx", "ADOQ_hlxfmx"})
            QTest::newRow(lines) << lines << none << "会员消费 USING COVERING INDEX ix_会员消费_消费单号_消费日期";
        // That index must not draw the summaries of the same lines away from
        // the period's bills (a walk over every line probing it took seconds).
        for (const char* sums : {"ADOQ_cpxfhz", "ADOQ_hlxfhz", "ADOQ_cpxffx", "ADOQ_hlxffx"})
            QTest::newRow(sums) << sums << none << "会员消费 USING INDEX ix_会员消费_消费日期 (消费日期>? AND 消费日期<?)";
        QTest::newRow("renewals of a member type") << "ADOQ_tcxftjS" << QVariantMap{{"hylx", "金卡"}}
            << "会员交费 USING INDEX ix_会员交费_会员卡号_交费日期 (会员卡号=? AND 交费日期>? AND 交费日期<?)";
        QTest::newRow("ranking of a member type") << "ADOQ_hyxfphX" << QVariantMap{{"hylx", "金卡"}}
            << "会员消费 USING INDEX ix_会员消费_会员卡号_消费日期 (会员卡号=? AND 消费日期>? AND 消费日期<?)";
        QTest::newRow("points exchanges") << "ADOQ_jfdhtj" << none
            << "会员积分管理 USING INDEX ix_会员积分管理_变动类型_变动日期 (变动类型=? AND 变动日期>? AND 变动日期<?)";
        QTest::newRow("pending bills") << "ADOQ_hygzdj" << none
            << "会员消费 USING INDEX ix_会员消费_挂单_消费日期 (消费日期>? AND 消费日期<?)";
    }
    void periodStatementsTakeTheirIndex() {
        QFETCH(QString, dataset);
        QFETCH(QVariantMap, more);
        QFETCH(QString, step);
        Database d;
        // The text is taken from the dataset itself, so the plan is that of the statement in use.
        // "explain query plan" describes the steps without running them.
        db::DataSet plan(&d.dm.mainADOC, QStringLiteral("plan"),
                         QStringLiteral("explain query plan ") + d.dm.dataset(dataset)->sql());
        QVariantMap params = period("2024-01-15", "2024-01-15");
        params.insert(more);
        const QStringList steps = run(plan, params);
        // The plan's text is its last column, so each joined row ends with it, and the leading
        // SCAN or SEARCH need not be written. A step given without brackets matches only a walk
        // over the index, since a search would end in its terms.
        const bool found = std::any_of(steps.begin(), steps.end(), [&](const QString& s) { return s.endsWith(step); });
        QVERIFY2(found, qPrintable(steps.join(u'\n')));
    }

    // A database installed before the indexes gets them, as the schema writes them, when the program connects.
    void missingIndexesAreAddedOnConnecting() {
        testsupport::TestDb tdb;
        const QString list = QStringLiteral("'") + kIndexes.join(QStringLiteral("','")) + QStringLiteral("'");
        // Name and definition are compared together, so an index restored under the right name but
        // with other columns would fail.
        const QString query = QStringLiteral("select name||': '||sql from sqlite_master where type='index' and name in (%1) "
                                             "order by name").arg(list);
        const QStringList installed = tdb.rows(query);
        // Without this count, an index missing from both lists would go unnoticed in the last
        // comparison.
        QCOMPARE(installed.size(), kIndexes.size());
        for (const QString& name : kIndexes)
            tdb.exec(QStringLiteral("drop index [%1]").arg(name));
        // Shows that the drops took effect; otherwise the final comparison could pass with nothing
        // restored.
        QVERIFY(tdb.rows(query).isEmpty());
        {
            // The data module lives in this block only, so it is destroyed before the indexes are
            // read again through tdb.
            TqmsvkrDMForm dm;
            dm.connectDatabase(tdb.dbPath(), tdb.key());
        }
        QCOMPARE(tdb.rows(query), installed);
    }
};

QTEST_MAIN(TestStatisticsStatements)
#include "tst_statements.moc"
