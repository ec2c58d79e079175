/*
 * Checks the data module against a test database: its named datasets must open on the installed
 * schema, their filters must pick the right rows, and its helpers for free SQL text must leave
 * nothing open after a failure. Rows go in through tdb, the test's own handle, and are read back
 * through the datasets of dm. init() renews both before each run of a test, except for the one
 * that opens the fixed datasets in turn, whose runs share a module. Slots with a _data partner run
 * once per row of its table. The module has to be released before the database it is connected to.
 */
#include <QSignalSpy>
#include <QtTest>
#include <memory>

#include "shared/qmsvkrDM.h"
#include "platform/db/dberror.h"
#include "app_fixture.h"
#include "testsupport.h"

namespace {

// Must differ from any key a test inserts, because the tests read an empty result as proof that
// the filter was applied.
const QString kNoMatch = QStringLiteral("XXXYYYZZZ");

// A value for every parameter name the datasets use: key parameters get the
// no-match key, day ranges lie years before any seeded row.
QVariant paramValue(const QString& name) {
    // The time1/time2 and yyrq values are written in the same fixed text form as the stored dates,
    // so a plain text comparison orders them correctly: the whole of 2000 sorts before rows dated
    // 2024.
    if (name == u"time1")
        return QStringLiteral("2000-01-01 00:00:00");
    if (name == u"time2")
        return QStringLiteral("2000-12-31 23:59:59");
    if (name == u"yyrq")
        return QStringLiteral("2000-01-01");
    // kssj and jssj span the whole day on purpose. They exclude nothing themselves, so an
    // appointment query comes back empty because of yyrq or the key, not because of a narrow time
    // window.
    if (name == u"kssj")
        return QStringLiteral("00:00:00");
    if (name == u"jssj")
        return QStringLiteral("23:59:59");
    // Names not listed above are taken for keys. A new dataset with another kind of date parameter
    // would need its own branch here, or it would be compared with this text.
    return kNoMatch;
}

// Collects one column as text, top to bottom, in the order the dataset delivers it. It moves the
// dataset's cursor to the end, so a caller that wants a field of the first row must call first()
// again afterwards.
QStringList rows(db::DataSet* ds, const QString& column) {
    QStringList out;
    for (ds->first(); !ds->eof(); ds->next())
        out << ds->asString(column);
    return out;
}

} // namespace

class TestDataModule : public QObject {
    Q_OBJECT

    std::unique_ptr<testsupport::TestDb> tdb;
    // Declared after tdb, so it is also destroyed before it if the object goes away without
    // cleanupTestCase() having run.
    std::unique_ptr<TqmsvkrDMForm> dm;

    void freshDatabase() {
        appfixture::freshDatabase(tdb, dm);
    }

    // The two texts are put in by one arg() call, which fills %1 and %2 in a single pass; %3 is
    // then the lowest marker left and takes the flag as 0 or 1.
    void addMember(const QString& card, const QString& name, bool disabled = false) {
        tdb->exec(QStringLiteral("insert into [会员信息] ([会员卡号],[会员姓名],[会员类型],[禁用],[会员生日]) "
                                 "values ('%1','%2','金卡',%3,'01-01')")
                      .arg(card, name)
                      .arg(disabled ? 1 : 0));
    }

private slots:
    // QtTest calls a _data slot before init(), and everyFixedDatasetOpens_data() already reads dm.
    // Creating the module here keeps that slot working when its test is run alone.
    void initTestCase() { freshDatabase(); }
    // Runs before each data row, not just before each test function. Without the exception the 152
    // rows of everyFixedDatasetOpens would each build a database, although they add no rows and so
    // cannot disturb one another. The name is wrapped in a QByteArray so that the comparison is of
    // text and not of pointers.
    void init() {
        if (!QTest::currentTestFunction() || QByteArray(QTest::currentTestFunction()) != "everyFixedDatasetOpens")
            freshDatabase();
    }

    void moduleHoldsEveryDatasetByName() {
        const QList<db::DataSet*> fixed = dm->fixedDatasets();
        // The two datasets for free SQL text, ADOQ_change and ADODS_list, are not among the 152.
        // Adding or removing a fixed dataset means changing this count and the one after the loop.
        QCOMPARE(fixed.size(), 152);
        QSet<QString> names;
        for (db::DataSet* ds : fixed) {
            QVERIFY2(!ds->sql().isEmpty(), qPrintable(ds->name()));
            QVERIFY(ds->name().startsWith(u"ADOQ_") || ds->name().startsWith(u"ADODS_"));
            // Looking the name up must give back the very same object. Two datasets sharing a name
            // would fail here for at least one of them.
            QCOMPARE(dm->dataset(ds->name()), ds);
            QCOMPARE(ds->connection(), &dm->mainADOC);
            // Building the module must not open anything: a dataset that opened itself would run
            // its query before its parameters are set.
            QVERIFY(!ds->isOpen());
            names.insert(ds->name());
        }
        // A set drops duplicates, so 152 names out of 152 datasets means that they are all
        // different; one repeated name would give 151.
        QCOMPARE(names.size(), 152);
        // These two have no text of their own until a caller supplies one, through openChange(),
        // execChange() or changeAggregate() for the first and listColumn() for the second. They
        // can still be found by name.
        QVERIFY(dm->ADOQ_change->sql().isEmpty());
        QVERIFY(dm->ADODS_list->sql().isEmpty());
        QVERIFY(!fixed.contains(dm->ADOQ_change) && !fixed.contains(dm->ADODS_list));
        QCOMPARE(dm->dataset(QStringLiteral("ADOQ_change")), dm->ADOQ_change);
        QCOMPARE(dm->dataset(QStringLiteral("ADOQ_hykhxx")), dm->ADOQ_hykhxx);
        // An unknown name gives a null pointer and no exception, so code that looks datasets up by
        // name has to test the result.
        QVERIFY(!dm->dataset(QStringLiteral("ADOQ_none")));
        QVERIFY(dm->ADOQ_czqx->batchUpdates());
        // Counts the fixed datasets that hold their updates back as a batch. Turning the mode on
        // for a second one would make the sum 2 and fail, since its edits would then no longer be
        // written one by one.
        int batched = 0;
        for (db::DataSet* ds : fixed)
            batched += ds->batchUpdates() ? 1 : 0;
        QCOMPARE(batched, 1);
        QCOMPARE(qmsvkrDMForm, dm.get());
    }

    // Every SQL text is valid against the installed schema, and a dataset
    // opened with the no-match key (or a day range before any row) is empty.
    void everyFixedDatasetOpens_data() {
        QTest::addColumn<QString>("name");
        // The rows come from the module itself, so a newly added fixed dataset is tested without
        // touching this table.
        for (db::DataSet* ds : dm->fixedDatasets())
            QTest::newRow(qPrintable(ds->name())) << ds->name();
    }
    // Sets each parameter the SQL text names, opens the dataset and looks at the shape of the
    // result. A wrong table or column name shows up as a db::Error, which is turned into a failure
    // of this one row with the database's message.
    void everyFixedDatasetOpens() {
        QFETCH(QString, name);
        db::DataSet* ds = dm->dataset(name);
        QVERIFY(ds);
        // Declared outside the try block because the emptiness check after it still needs to know
        // whether there were parameters.
        QStringList params;
        try {
            params = ds->paramNames();
            for (const QString& p : params)
                ds->setParam(p, paramValue(p));
            ds->open();
        } catch (const db::Error& e) {
            QFAIL(qPrintable(e.message()));
        }
        QVERIFY(ds->isOpen());
        QVERIFY(ds->fieldCount() > 0);
        // Only a dataset with parameters has to be empty here. One without them lists whole tables
        // and may rightly show rows that the new database already contains. On failure the
        // parameter names are printed, as they tell which filter let a row through.
        if (!params.isEmpty())
            QVERIFY2(ds->isEmpty(), qPrintable(params.join(u',')));
        // The next data row uses the same module, because init() does not renew it for this test.
        ds->close();
    }

    // The member panel's grids: the no-match key opens them empty over a
    // member that has rows in each.
    void noMatchKeyOpensEmpty_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("param");
        QTest::addColumn<QString>("key");
        // The key column holds a value that finds exactly one row in the fixture. The first five
        // grids go by the member card, the last two by a bill or document number.
        QTest::newRow("member") << "ADOQ_hykhxx" << "hykh" << "0001";
        QTest::newRow("payments") << "ADOQ_mainhyjf" << "hykh" << "0001";
        QTest::newRow("bills") << "ADOQ_mainhyxf" << "hykh" << "0001";
        QTest::newRow("packages") << "ADOQ_maintcmx" << "hykh" << "0001";
        QTest::newRow("pending") << "ADOQ_gd" << "hykh" << "0001";
        QTest::newRow("bill lines") << "ADOQ_mainxfmx" << "xfdh" << "XF202403010001";
        QTest::newRow("document lines") << "ADOQ_djmxdjh" << "djh" << "RK202403010001";
    }
    void noMatchKeyOpensEmpty() {
        QFETCH(QString, name);
        QFETCH(QString, param);
        QFETCH(QString, key);
        addMember(QStringLiteral("0001"), QStringLiteral("张三"));
        // The member gets one row in each grid's table but two bills: XF202403010001 with 挂单 0 and
        // XF202403010002 with 挂单 1. As one row is expected in each case, ADOQ_mainhyxf and ADOQ_gd
        // must each pick just one of the two; a query that ignored the flag would return 2.
        tdb->exec(QStringLiteral(
            "insert into [服务项目] ([项目编号],[项目名称],[单价]) values ('001','足疗',50);"
            "insert into [会员套餐] ([会员卡号],[项目编号],[剩余次数],[周期(天)]) values ('0001','001',3,7);"
            "insert into [会员交费] ([会员卡号],[交费日期],[交费类型],[应付金额]) values ('0001','2024-03-01 10:00:00','储值卡交费',100);"
            "insert into [会员消费] ([消费单号],[会员卡号],[消费日期],[应收金额],[挂单]) values "
            " ('XF202403010001','0001','2024-03-01 11:00:00',50,0),('XF202403010002','0001','2024-03-01 12:00:00',20,1);"
            "insert into [消费明细] ([消费单号],[消费类型],[项目编号],[项目名称],[单价],[数量],[总额]) values "
            " ('XF202403010001','护理消费','001','足疗',50,1,50);"
            "insert into [单据明细] ([单据号],[产品编号],[产品名称],[数量]) values ('RK202403010001','P01','面膜',2);"));
        db::DataSet* ds = dm->dataset(name);
        // The real key goes first. Without this step an empty result below could simply mean that
        // the fixture has no matching rows.
        ds->setParam(param, key);
        ds->open();
        QCOMPARE(ds->recordCount(), 1);
        ds->setParam(param, kNoMatch);
        // Opened again without a close() in between: open() on an open dataset has to run the
        // query anew with the changed parameter and not keep the old row.
        ds->open();
        QVERIFY(ds->isEmpty());
        QVERIFY(ds->fieldCount() > 0); // the grid still has its titles
    }

    // Payments of one member in a day range: both ends count, the rest not,
    // newest first, the name from the member row.
    void paymentStatisticsOverDayRange() {
        addMember(QStringLiteral("0001"), QStringLiteral("张三"));
        addMember(QStringLiteral("0002"), QStringLiteral("李四"));
        // The first and fourth payments lie one second outside the range, at 02-29 23:59:59 and
        // 03-03 00:00:00. The last lies inside it but belongs to card 0003, which has no member
        // row, so it drops out as well. That leaves 2 of the 5.
        tdb->exec(QStringLiteral(
            "insert into [会员交费] ([会员卡号],[交费日期],[交费类型],[应付金额],[实付金额],[欠款金额]) values "
            " ('0001','2024-02-29 23:59:59','储值卡交费',10,10,0),"
            " ('0001','2024-03-01 00:00:00','储值卡交费',100,100,0),"
            " ('0001','2024-03-02 23:59:59','套餐续费',300,250,50),"
            " ('0001','2024-03-03 00:00:00','储值卡交费',20,20,0),"
            " ('0003','2024-03-01 12:00:00','储值卡交费',99,99,0);"));
        // The summary and the detail dataset are held to the same rows, order and member name, so
        // both go through one loop.
        for (db::DataSet* ds : {dm->ADOQ_hyjftj, dm->ADOQ_hyjfmx}) {
            ds->setParam(QStringLiteral("time1"), QStringLiteral("2024-03-01 00:00:00"));
            ds->setParam(QStringLiteral("time2"), QStringLiteral("2024-03-02 23:59:59"));
            ds->open();
            QCOMPARE(ds->recordCount(), 2);
            QCOMPARE(rows(ds, QStringLiteral("交费日期")),
                     QStringList({QStringLiteral("2024-03-02 23:59:59"), QStringLiteral("2024-03-01 00:00:00")}));
            // rows() has left the cursor at the end; the checks below are about the newest
            // payment.
            ds->first();
            QCOMPARE(ds->asString(QStringLiteral("会员姓名")), QStringLiteral("张三"));
            QCOMPARE(ds->asString(QStringLiteral("会员卡号")), QStringLiteral("0001"));
            // The newest row is the renewal of 03-02, with 300 due, 250 paid and 50 owed. The
            // older payment owes 0, so this also confirms the order.
            QCOMPARE(ds->asDouble(QStringLiteral("欠款金额")), 50.0);
        }
        // Renewals summed per member name, the same range.
        dm->ADOQ_tcxftj->setParam(QStringLiteral("time1"), QStringLiteral("2024-03-01 00:00:00"));
        dm->ADOQ_tcxftj->setParam(QStringLiteral("time2"), QStringLiteral("2024-03-02 23:59:59"));
        dm->ADOQ_tcxftj->open();
        QCOMPARE(dm->ADOQ_tcxftj->recordCount(), 1);
        // The sum is the amount due of the single 套餐续费 row. Adding the paid amount instead would
        // give 250, and letting the 储值卡交费 payment of 100 in would give 400.
        QCOMPARE(dm->ADOQ_tcxftj->asDouble(QStringLiteral("交费金额")), 300.0);
    }

    // Pickers never offer a disabled row; the full lists show it.
    void pickersLeaveOutDisabledRows_data() {
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<QString>("picker");
        QTest::addColumn<QString>("full");
        QTest::addColumn<QString>("column");
        // In these fixtures T1 is usable and T2 disabled, whichever table they fill, so one test
        // body can serve all pickers.
        const QString packages = QStringLiteral("insert into [套餐信息] ([套餐编号],[套餐名称],[禁用]) values ('T1','甲',0),('T2','乙',1);");
        const QString items = QStringLiteral("insert into [服务项目] ([项目编号],[项目名称],[禁用]) values ('T1','甲',0),('T2','乙',1);");
        const QString products = QStringLiteral(
            "insert into [产品信息] ([产品编号],[产品名称],[禁用],[套装组合]) values ('T1','甲',0,0),('T2','乙',1,0),('T3','丙',0,1);");
        const QString staff = QStringLiteral("insert into [员工信息] ([员工编号],[员工姓名],[禁用]) values ('T1','甲',0),('T2','乙',1);");
        const QString members = QStringLiteral(
            "insert into [会员信息] ([会员卡号],[会员姓名],[禁用]) values ('T1','甲',0),('T2','乙',1);");
        QTest::newRow("packages") << packages << "ADODS_xztc" << "ADODS_tcxx" << "套餐编号";
        QTest::newRow("items for checkout") << items << "ADODS_fwxmxz" << "ADODS_fwxm" << "项目编号";
        QTest::newRow("items for appointments") << items << "ADODS_xzfwxm" << "ADODS_listfwxm" << "项目编号";
        QTest::newRow("products for checkout") << products << "ADODS_xscpxz" << "ADODS_cpxx" << "产品编号";
        QTest::newRow("products for deposits") << products << "ADODS_jcsp" << "ADODS_listcpxx" << "产品编号";
        QTest::newRow("technicians") << staff << "ADODS_xzjs" << "ADODS_ygxx" << "技师编号";
        QTest::newRow("members for care") << members << "ADODS_xfhy" << "ADODS_hyxx" << "会员卡号";
        QTest::newRow("members for reminders") << members << "ADODS_txhy" << "ADODS_listhyxx" << "会员卡号";
        QTest::newRow("members for deposits") << members << "ADODS_jchy" << "ADODS_hyxx" << "会员卡号";
        QTest::newRow("members for SMS") << members << "ADODS_dxhy" << "ADODS_hyxx" << "会员卡号";
    }
    // Compares a picker with the full list over the same table. T1 must be offered, which rules
    // out a picker that is merely empty, and T2 must be missing.
    void pickersLeaveOutDisabledRows() {
        QFETCH(QString, fixture);
        QFETCH(QString, picker);
        QFETCH(QString, full);
        QFETCH(QString, column);
        tdb->exec(fixture);
        db::DataSet* p = dm->dataset(picker);
        db::DataSet* f = dm->dataset(full);
        p->open();
        f->open();
        QVERIFY(rows(p, column).contains(QStringLiteral("T1")));
        QVERIFY(!rows(p, column).contains(QStringLiteral("T2")));
        // The technician picker calls the column 技师编号, while the full staff list has it as 员工编号;
        // the other pairs use one name for both.
        const QString fullColumn = column == u"技师编号" ? QStringLiteral("员工编号") : column;
        // Shows that T2 really is in the table, so its absence from the picker is the work of the
        // filter.
        QVERIFY(rows(f, fullColumn).contains(QStringLiteral("T2")));
    }

    void stockPickerLeavesOutProductSets() {
        tdb->exec(QStringLiteral(
            "insert into [产品信息] ([产品编号],[产品名称],[禁用],[套装组合],[库存数量]) values ('P1','甲',0,0,5),('P2','套',0,1,0),('P3','停',1,0,1);"));
        // P2 is left out as a product set and P3 as disabled, although P3 has stock. Comparing the
        // whole list, and not just looking for P1, catches either of them slipping in.
        dm->ADODS_cpjckxx->open();
        QCOMPARE(rows(dm->ADODS_cpjckxx, QStringLiteral("产品编号")), QStringList{QStringLiteral("P1")});
        // The stored 库存数量 comes out under the name 库存. The read follows rows(), which ran past the
        // end, so it counts on P1 still being the current row there.
        QCOMPARE(dm->ADODS_cpjckxx->asDouble(QStringLiteral("库存")), 5.0);
    }

    // Appointment windows compare day and times as fixed-format texts; an
    // appointment counts when any part of it falls into the window.
    void appointmentsInTimeWindow_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("param");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("kssj");
        QTest::addColumn<QString>("jssj");
        QTest::addColumn<QStringList>("starts");
        // An appointment from 09:00 to 10:00 is found by a window of 09:30 to 13:45, because they
        // share half an hour. A window of 10:00 to 13:30 only touches it, and only touches the one
        // starting at 13:30, so nothing is found. A window without length, 09:00 to 09:00, still
        // finds the appointment that begins at that moment.
        QTest::newRow("technician, morning") << "ADOQ_jsyyxx" << "jsbh" << "J01" << "08:00:00" << "12:00:00" << QStringList{"09:00:00"};
        QTest::newRow("technician, exact ends") << "ADOQ_jsyyxx" << "jsbh" << "J01" << "09:00:00" << "10:00:00" << QStringList{"09:00:00"};
        QTest::newRow("technician, whole day") << "ADOQ_jsyyxx" << "jsbh" << "J01" << "00:00:00" << "23:59:59" << QStringList{"09:00:00", "13:30:00"};
        QTest::newRow("technician, partly") << "ADOQ_jsyyxx" << "jsbh" << "J01" << "09:30:00" << "13:45:00" << QStringList{"09:00:00", "13:30:00"};
        QTest::newRow("technician, touching") << "ADOQ_jsyyxx" << "jsbh" << "J01" << "10:00:00" << "13:30:00" << QStringList{};
        QTest::newRow("technician, one moment") << "ADOQ_jsyyxx" << "jsbh" << "J01" << "09:00:00" << "09:00:00" << QStringList{"09:00:00"};
        // Bed B2 is booked on two days, at 13:30 on 03-05 and at 09:00 on 03-06. A whole-day
        // window on the first day may return just the 13:30 one.
        QTest::newRow("bed") << "ADOQ_cwyyxx" << "yycw" << "B2" << "00:00:00" << "23:59:59" << QStringList{"13:30:00"};
        QTest::newRow("other bed") << "ADOQ_cwyyxx" << "yycw" << "B9" << "00:00:00" << "23:59:59" << QStringList{};
    }
    void appointmentsInTimeWindow() {
        QFETCH(QString, name);
        QFETCH(QString, param);
        QFETCH(QString, value);
        QFETCH(QString, kssj);
        QFETCH(QString, jssj);
        QFETCH(QStringList, starts);
        // The afternoon row is inserted before the morning row, so the expected lists, which start
        // with 09:00:00, also prove that the query sorts by start time. The third row repeats the
        // morning on the following day to test the date filter.
        tdb->exec(QStringLiteral(
            "insert into [预约信息] ([技师编号],[会员卡号],[状态],[预约日期],[预约日期1],[开始时间],[结束时间],[预约床位]) values "
            " ('J01','0001','预约','2024-03-05','2024-03-05 13:30:00','13:30:00','14:00:00','B2'),"
            " ('J01','0001','预约','2024-03-05','2024-03-05 09:00:00','09:00:00','10:00:00','B1'),"
            " ('J01','0001','预约','2024-03-06','2024-03-06 09:00:00','09:00:00','10:00:00','B2');"));
        db::DataSet* ds = dm->dataset(name);
        ds->setParam(QStringLiteral("yyrq"), QStringLiteral("2024-03-05"));
        ds->setParam(QStringLiteral("kssj"), kssj);
        ds->setParam(QStringLiteral("jssj"), jssj);
        // The one parameter that differs between the two datasets: jsbh for a technician, yycw for
        // a bed.
        ds->setParam(param, value);
        ds->open();
        QCOMPARE(rows(ds, QStringLiteral("开始时间")), starts);
    }

    // The next user of the general query closes it before changing its text,
    // so nothing bound to the old select ever sees the new statement.
    void changeQueryClosedBeforeNextStatement() {
        addMember(QStringLiteral("0001"), QStringLiteral("张三"));
        const QString select = QStringLiteral("select [会员姓名] from [会员信息] where [会员卡号]=:hykh");
        // The returned reference is to a dataset the module owns and uses again for the next
        // statement, so what is needed from it has to be read before that.
        db::DataSet& q = dm->openChange(select, {{QStringLiteral("hykh"), QStringLiteral("0001")}});
        QVERIFY(q.isOpen());
        QCOMPARE(q.asString(QStringLiteral("会员姓名")), QStringLiteral("张三"));

        QStringList textAtReset;
        // Notes the SQL text in force at each reset. If the text were replaced before the closing,
        // the first entry would be the update statement and not the select.
        connect(dm->ADOQ_change, &db::DataSet::rowsReset, this, [&] { textAtReset << dm->ADOQ_change->sql(); });
        // The name contains a quote character. Passed as a parameter, it needs no escaping and
        // must arrive unchanged in the table.
        const int changed = dm->execChange(QStringLiteral("update [会员信息] set [会员姓名]=:name where [会员卡号]=:hykh"),
                                           {{QStringLiteral("name"), QStringLiteral("O'Neil")}, {QStringLiteral("hykh"), QStringLiteral("0001")}});
        // The lambda refers to the local list, so it has to be detached before the list goes out
        // of scope. Detaching here also keeps the later statements out of the record.
        disconnect(dm->ADOQ_change, nullptr, this, nullptr);
        QCOMPARE(changed, 1);
        QVERIFY(!textAtReset.isEmpty());
        QCOMPARE(textAtReset.first(), select);
        QVERIFY(!dm->ADOQ_change->isOpen());
        // Read through the test's own handle, which shows that the change reached the database and
        // not just the module's connection.
        QCOMPARE(tdb->scalar(QStringLiteral("select [会员姓名] from [会员信息] where [会员卡号]='0001'")), QStringLiteral("O'Neil"));

        // A parameter of the old statement is gone with its text.
        QVERIFY_THROWS_EXCEPTION(db::Error, dm->execChange(QStringLiteral("delete from [服务类别]"), {{QStringLiteral("hykh"), QStringLiteral("0001")}}));
        // The delete text has no :hykh, so passing one raises an error. If the earlier text with
        // its parameter were still in place, the name would have been accepted.
        QVERIFY(!dm->ADOQ_change->isOpen());
        // A failing statement raises and leaves nothing open.
        QVERIFY_THROWS_EXCEPTION(db::Error, dm->openChange(QStringLiteral("select [无此列] from [会员信息]")));
        QVERIFY(!dm->ADOQ_change->isOpen());
    }

    void changeAggregateReadsZeroWhenEmpty() {
        // In SQL a sum over no rows still returns one row, and that row holds Null. The helper has
        // to turn this into 0.0 for a member who never paid.
        const QString debt = QStringLiteral("select sum([欠款金额]) from [会员交费] where [会员卡号]=:hykh");
        const QVariantMap card{{QStringLiteral("hykh"), QStringLiteral("0001")}};
        QCOMPARE(dm->changeAggregate(debt, card), 0.0);
        // The same through the query itself: the one row holds Null.
        QVERIFY(dm->ADOQ_change->isOpen());
        QCOMPARE(dm->ADOQ_change->recordCount(), 1);
        QCOMPARE(dm->ADOQ_change->asDouble(dm->ADOQ_change->fieldName(0)), 0.0);
        // Without an aggregate the same filter returns no row at all, which is a different case
        // from one row with Null but must read as 0.0 too.
        QCOMPARE(dm->changeAggregate(QStringLiteral("select [欠款金额] from [会员交费] where [会员卡号]=:hykh"), card), 0.0);

        tdb->exec(QStringLiteral("insert into [会员交费] ([会员卡号],[欠款金额]) values ('0001',12.5),('0001',7.25),('0002',100);"));
        // 12.5 and 7.25 make 19.75; the 100 owed on card 0002 must not be added.
        QCOMPARE(dm->changeAggregate(debt, card), 19.75);
        // The parameter map may be left out when the statement has no parameters.
        QCOMPARE(dm->changeAggregate(QStringLiteral("select count(*) from [会员交费]")), 3.0);
    }

    void listColumnLoadsOneColumn_data() {
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("column");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("empty table") << "" << "select [类别名称] from [服务类别]" << "" << QStringList{};
        QTest::newRow("empty table, named column") << "" << "select [座号] from [床位信息] order by [座号]" << "座号" << QStringList{};
        QTest::newRow("rows in order returned") << "insert into [床位信息] ([座号]) values ('3'),('1'),('2');"
                                                << "select [座号] from [床位信息] order by [座号]" << "座号"
                                                << QStringList{"1", "2", "3"};
        // With no column named, the first one of the select is taken. The disabled 乙 is removed by
        // the statement's own where clause, not by listColumn().
        QTest::newRow("first column when none named")
            << "insert into [员工信息] ([员工编号],[员工姓名],[禁用]) values ('01','甲',0),('02','乙',1),('03','丙',0);"
            << "select [员工姓名] from [员工信息] where [禁用]=0" << "" << QStringList{"甲", "丙"};
        QTest::newRow("max over no rows is one empty text")
            << "" << "select max([编号]) from [临时消费服务]" << "" << QStringList{""};
    }
    // An empty fixture text stands for a table left as the new database has it, and nothing is
    // executed then. The last data row matters to callers: max() over no rows gives a list with
    // one empty text, so checking the list for emptiness does not detect it.
    void listColumnLoadsOneColumn() {
        QFETCH(QString, fixture);
        QFETCH(QString, sql);
        QFETCH(QString, column);
        QFETCH(QStringList, expected);
        if (!fixture.isEmpty())
            tdb->exec(fixture);
        QCOMPARE(dm->listColumn(sql, column), expected);
        // The list dataset is shared by all callers, so it has to be closed again once the values
        // are copied out.
        QVERIFY(!dm->ADODS_list->isOpen());
    }

    void listColumnUnknownColumnRaisesAndCloses() {
        QVERIFY_THROWS_EXCEPTION(db::Error, dm->listColumn(QStringLiteral("select [座号] from [床位信息]"), QStringLiteral("备注")));
        // The select itself is valid and has been opened by the time the column name fails, so the
        // closing has to happen on the error path as well.
        QVERIFY(!dm->ADODS_list->isOpen());
    }

    // Reconnecting (after a restore or compaction) closes every dataset and
    // leaves them usable on the new connection.
    void reconnectClosesAndKeepsDatasetsUsable() {
        addMember(QStringLiteral("0001"), QStringLiteral("张三"));
        dm->ADOQ_hykhxx->setParam(QStringLiteral("hykh"), QStringLiteral("0001"));
        dm->ADOQ_hykhxx->open();
        dm->ADODS_hyxx->open();
        // Leaves the general query open too, so that all three datasets checked below have
        // something to be closed.
        dm->openChange(QStringLiteral("select count(*) from [会员信息]"));
        // Called while the connection is still open and on the same file, as happens after the
        // file has been worked on.
        dm->connectDatabase(tdb->dbPath(), tdb->key());
        QVERIFY(dm->mainADOC.isOpen());
        for (db::DataSet* ds : {dm->ADOQ_hykhxx, dm->ADODS_hyxx, dm->ADOQ_change})
            QVERIFY2(!ds->isOpen(), qPrintable(ds->name()));
        // The parameter is given again before reopening, so the test does not depend on whether
        // values survive a reconnect.
        dm->ADOQ_hykhxx->setParam(QStringLiteral("hykh"), QStringLiteral("0001"));
        dm->ADOQ_hykhxx->open();
        QCOMPARE(dm->ADOQ_hykhxx->asString(QStringLiteral("会员姓名")), QStringLiteral("张三"));
        // Counts 0001 and the one member a new database already contains.
        QCOMPARE(dm->changeAggregate(QStringLiteral("select count(*) from [会员信息]")), 2.0);

        dm->disconnectDatabase();
        QVERIFY(!dm->mainADOC.isOpen());
        QVERIFY(!dm->ADOQ_hykhxx->isOpen());
        // After a disconnect, open() must raise; it may not reconnect by itself or present an
        // empty list as if there were no members.
        QVERIFY_THROWS_EXCEPTION(db::Error, dm->ADODS_hyxx->open());
    }

    void cleanupTestCase() {
        // The module goes first, since its connection is on the file that tdb looks after. Its
        // destruction must also clear the global pointer, or later code would reach a deleted
        // object.
        dm.reset();
        QVERIFY(!qmsvkrDMForm);
        tdb.reset();
    }
};

QTEST_MAIN(TestDataModule)
#include "tst_datamodule.moc"
