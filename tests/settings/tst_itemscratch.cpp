/*
 * Fills the scratch table [临时提成项目] from the catalogue tables and compares its rows, joined as
 * text, with the expected list. The setup puts one disabled item in each catalogue table and a
 * stale row in the scratch table, so one comparison shows filtering, order and replacement
 * together. The fill works through shared datasets of qmsvkrDMForm, so the tests also check the
 * state it leaves them in.
 */
#include <QtTest>

#include "shared/qmsvkrDM.h"
#include "catalogue_fixture.h"
#include "settings/itemscratch.h"

// The item list of the promotions and commission windows: which items, in
// which order, with which columns, and that the shared list datasets are
// left without a filter.
class TestItemScratch : public fixture::SettingsTest {
    Q_OBJECT

    QStringList scratchRows() {
        // The select has no order clause: the rows are compared as the table returns them, so the
        // order in which the fill wrote them counts.
        db::DataSet& ds = qmsvkrDMForm->openChange(
            QStringLiteral("select [类别],[编号],[名称],[单价],[备注] from [临时提成项目]"));
        QStringList out;
        for (ds.first(); !ds.eof(); ds.next())
            out << QStringLiteral("%1|%2|%3|%4|%5")
                       .arg(ds.asString(0), ds.asString(1), ds.asString(2), ds.asString(3), ds.asString(4));
        // The dataset is held by reference and does not close when this function ends.
        ds.close();
        return out;
    }

private slots:
    // F001 has a price of 0, which must still be listed, as 0 and not as an empty text.
    void init() {
        // Inserted out of code order; the list follows the codes.
        setUp(QStringLiteral(
            "insert into [服务项目] ([项目编号],[项目名称],[单价],[禁用],[备注]) values "
            "('F002','足疗',88,0,'热门'),('F001','推拿',0,0,''),('F003','停用项',50,1,'');"
            "insert into [产品信息] ([产品编号],[产品名称],[售价],[禁用],[备注]) values "
            "('P001','精华液',128.5,0,'瓶'),('P002','旧产品',10,1,'');"
            "insert into [会员卡信息] ([会员卡名称],[售价],[禁用],[备注]) values "
            "('金卡',1000,0,'vip'),('停用卡',1,1,'');"
            "insert into [套餐信息] ([套餐编号],[套餐名称],[售价],[禁用],[备注]) values "
            "('T001','美容套餐',998,0,'十次'),('T002','停用套餐',1,1,'');"
            "insert into [临时提成项目] ([类别],[编号],[名称]) values ('旧','X','上次的行');"));
    }
    void cleanup() { tearDown(); }

    void fillsEnabledItemsByKind_data() {
        QTest::addColumn<int>("kinds");
        QTest::addColumn<QStringList>("expected");
        // Card types are identified by their number, not by a typed code, and 金卡 is the first one
        // inserted here.
        const QString goldId = QStringLiteral("2"); // after the seeded 意向会员
        // Kinds come in a fixed order, services, products and packages, and the codes are sorted
        // within each kind. Card types are left out.
        QTest::newRow("promotion") << int(ItemScratchKinds::Promotion)
                                   << QStringList{"服务项目|F001|推拿|0|", "服务项目|F002|足疗|88|热门",
                                                  "产品|P001|精华液|128.5|瓶", "套餐|T001|美容套餐|998|十次"};
        // Card types stand between products and packages. The system type is listed as well, with
        // price 0.
        QTest::newRow("commission") << int(ItemScratchKinds::Commission)
                                    << QStringList{"服务项目|F001|推拿|0|", "服务项目|F002|足疗|88|热门",
                                                   "产品|P001|精华液|128.5|瓶", "会员卡|1|意向会员|0|",
                                                   "会员卡|" + goldId + "|金卡|1000|vip",
                                                   "套餐|T001|美容套餐|998|十次"};
    }
    void fillsEnabledItemsByKind() {
        QFETCH(int, kinds);
        QFETCH(QStringList, expected);
        // The kinds travel through the data table as int, so they are cast back here.
        FillItemScratch(ItemScratchKinds(kinds));
        QCOMPARE(scratchRows(), expected);
        QVERIFY(!qmsvkrDMForm->ADODS_tmptcxm->isOpen());
    }

    // Refilling replaces the other window's list; the shared datasets show
    // every row again afterwards (disabled ones too).
    void refillReplacesAndLeavesListsUnfiltered() {
        // The first fill writes six rows and the second four. The count of 4 shows that the table
        // was emptied in between; appending would give 10.
        FillCommissionItemScratch();
        FillPromotionItemScratch();
        QCOMPARE(scratchRows().size(), 4);
        // The card list belongs here too, since the commission fill has used it.
        for (db::DataSet* ds : {qmsvkrDMForm->ADODS_listfwxm, qmsvkrDMForm->ADODS_listcpxx,
                                qmsvkrDMForm->ADODS_listtcxx, qmsvkrDMForm->ADODS_listhyk}) {
            QVERIFY2(!ds->filtered(), qPrintable(ds->name()));
            QVERIFY(!ds->isOpen());
        }
        qmsvkrDMForm->ADODS_listfwxm->open();
        // Three services include the disabled F003, which a leftover filter would hide.
        QCOMPARE(qmsvkrDMForm->ADODS_listfwxm->recordCount(), 3);
        qmsvkrDMForm->ADODS_listfwxm->close();
    }

    void emptyCatalogueGivesEmptyList() {
        // The card types stay in their table, but the promotion fill does not take them. The stale
        // scratch row must go even when nothing replaces it.
        db->exec(QStringLiteral("delete from [服务项目]; delete from [产品信息]; delete from [套餐信息];"));
        FillPromotionItemScratch();
        QCOMPARE(scratchRows(), QStringList{});
    }
};

QTEST_MAIN(TestItemScratch)
#include "tst_itemscratch.moc"
