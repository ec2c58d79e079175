/*
 * Checks the window that sets how many points a service or product earns. Opening it copies the
 * enabled items into the scratch table [临时积分设置], which the grid shows and the type box and name
 * query filter. Setting points works on the current row through a panel, and its save writes both
 * the item's own table and the scratch row. The tests therefore locate a row first, open the
 * panel, change it, save or cancel, and then compare both places.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "catalogue_fixture.h"
#include "platform/db/dberror.h"
#include "settings/jfspsz.h"

class TestItemPoints : public fixture::SettingsTest {
    Q_OBJECT

    TjfspszForm* w() const { return jfspszForm; }
    db::DataSet* list() const { return qmsvkrDMForm->ADODS_tmpjfsz; }
    QStringList shown() const {
        QStringList out;
        // The walk leaves the list behind its last row, so a test that goes on to act on an item
        // locates it afterwards.
        db::DataSet* ds = list();
        for (ds->first(); !ds->eof(); ds->next())
            out << ds->asString(QStringLiteral("编号"));
        return out;
    }
    // isHidden tells the panel's own state. isVisible would also be false whenever the window
    // around it is not shown.
    bool panelShown() const { return !w()->Panel2->isHidden(); }
    // Gives flag and points as one text, such as 1|5. The column is a parameter because services
    // and products name their code column differently.
    QString pointsOf(const QString& table, const QString& codeColumn, const QString& code) {
        return db->scalar(QStringLiteral("select [启用积分]||'|'||[积分] from [%1] where [%2]='%3'")
                              .arg(table, codeColumn, code));
    }

private slots:
    // The items are inserted out of code order. The disabled 002 and P09 carry points of their
    // own, so a save that touched unlisted items would show.
    void init() {
        setUp(QStringLiteral(
            "insert into [服务项目] ([项目编号],[项目名称],[单价],[禁用],[备注],[启用积分],[积分]) values"
            " ('003','足疗',88,0,'热门',1,5), ('001','推拿',120,0,'',0,0), ('002','停用项目',50,1,'',1,9),"
            " ('004','O''Neil按摩',200,0,'',0,0);"
            "insert into [产品信息] ([产品编号],[产品名称],[售价],[禁用],[备注],[启用积分],[积分]) values"
            " ('P02','精油',60,0,'',0,0), ('P01','足疗贴',15,0,'袋装',1,2), ('P09','旧货',5,1,'',1,7);"
            "insert into [临时积分设置] ([类型],[编号]) values ('产品','旧的');"));
        create(jfspszForm);
        // A type and a name left from an earlier use. They are set before prepare(), which has to
        // clear both, or the window would open filtered.
        w()->ComboBox1->setCurrentIndex(2);
        w()->Edit1->setText(QStringLiteral("上次"));
        w()->prepare();
        w()->show();
    }
    void cleanup() { tearDown(); }

    // Services first, then products, each in code order; disabled items left out.
    void openingRebuildsTheScratchCopy() {
        // The stale scratch row is gone too, so the copy is rebuilt and not added to.
        QCOMPARE(shown(), QStringList({"001", "003", "004", "P01", "P02"}));
        // P01 is read field by field because the copy renames columns: the product's 售价 arrives as
        // 单价, and its flag and points as 启用 and 每消费一件可以积多少分.
        QVERIFY(list()->locate(QStringLiteral("编号"), QStringLiteral("P01")));
        QCOMPARE(list()->asString(QStringLiteral("类型")), QStringLiteral("产品"));
        QCOMPARE(list()->asDouble(QStringLiteral("单价")), 15.0);
        QCOMPARE(list()->asInt(QStringLiteral("每消费一件可以积多少分")), 2);
        QVERIFY(list()->asBool(QStringLiteral("启用")));
        QCOMPARE(list()->asString(QStringLiteral("备注")), QStringLiteral("袋装"));
        QCOMPARE(fixture::shownColumns(w()->DBGrid1),
                 QStringList({"编号:90", "名称:140", "单价:80", "每消费一件可以积多少分:140", "启用:50", "备注:350"}));
        QCOMPARE(w()->DBGrid1->variant(), GridVariant::CheckBoxes);
        QVERIFY(!panelShown());
        QCOMPARE(w()->ComboBox1->currentIndex(), 0);
        QVERIFY(w()->Edit1->text().isEmpty());
        QVERIFY(w()->Label3->text().startsWith(QStringLiteral("    说明：指该服务或产品按数量消费一件可以积多少分")));
    }

    void filters_data() {
        // Index 0 of the box stands for all types, 1 for services and 2 for products.
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("query");
        QTest::addColumn<QStringList>("codes");
        QTest::newRow("products by the list") << 2 << "" << false << QStringList({"P01", "P02"});
        // Choosing a type filters at once and by type alone: all three services appear although
        // only 003 matches the name.
        QTest::newRow("the list ignores the name") << 1 << "足疗" << false << QStringList({"001", "003", "004"});
        // The name matches as a part, so 足疗 finds 足疗贴, and the chosen type keeps the service 003
        // out.
        QTest::newRow("query keeps the type") << 2 << "足疗" << true << QStringList({"P01"});
        QTest::newRow("query over all types") << 0 << "足疗" << true << QStringList({"003", "P01"});
        // The quote must not end the text inside the filter expression.
        QTest::newRow("a quote in the name") << 0 << "O'Neil" << true << QStringList({"004"});
        // Blanks count as no name, so only the type filters.
        QTest::newRow("blank name") << 1 << "  " << true << QStringList({"001", "003", "004"});
    }
    void filters() {
        QFETCH(int, type);
        QFETCH(QString, name);
        QFETCH(bool, query);
        QFETCH(QStringList, codes);
        w()->Edit1->setText(name);
        // The name is in place before the type changes, so the list has the chance to use it and
        // must not. For type 0 the index stays as it was, and the query click does the filtering.
        w()->ComboBox1->setCurrentIndex(type);
        if (query)
            w()->BitBtn1->click();
        QCOMPARE(shown(), codes);
    }

    // A service row: the panel, unticking zeroes the points, the save writes
    // [服务项目] only and the scratch row shows it at once.
    void setServicePoints() {
        QVERIFY(list()->locate(QStringLiteral("编号"), QStringLiteral("003")));
        w()->BitBtn2->click();
        QVERIFY(panelShown());
        QCOMPARE(w()->Label4->text(), QStringLiteral("服务项目：足疗"));
        QVERIFY(w()->CheckBox1->isChecked());
        QCOMPARE(w()->Edit2->text(), QStringLiteral("5"));
        QVERIFY(w()->Edit2->isEnabled() && w()->Label5->isEnabled() && w()->Label6->isEnabled());
        // Unticking takes the 5 to 0 and disables the edit with both its labels.
        w()->CheckBox1->click();
        QCOMPARE(w()->Edit2->text(), QStringLiteral("0"));
        QVERIFY(!w()->Edit2->isEnabled() && !w()->Label5->isEnabled() && !w()->Label6->isEnabled());
        // Taken before the save and compared after it, so any change to a product would be
        // noticed.
        const QString products = db->scalar(QStringLiteral("select group_concat([启用积分]||[积分]) from [产品信息]"));
        w()->BitBtn4->click();
        QVERIFY(!panelShown());
        QCOMPARE(pointsOf(QStringLiteral("服务项目"), QStringLiteral("项目编号"), QStringLiteral("003")),
                 QStringLiteral("0|0"));
        QCOMPARE(db->scalar(QStringLiteral("select group_concat([启用积分]||[积分]) from [产品信息]")), products);
        // Read without locating 003 again, so the save must also keep the list on that row.
        QVERIFY(!list()->asBool(QStringLiteral("启用")));
        QCOMPARE(list()->asInt(QStringLiteral("每消费一件可以积多少分")), 0);
    }

    // Product rows (one through a double click) write [产品信息] only; the
    // disabled items, which are not listed, keep their stored values.
    void setProductPoints() {
        QVERIFY(list()->locate(QStringLiteral("编号"), QStringLiteral("P02")));
        // The double click leads to the same panel as the button.
        emit w()->DBGrid1->doubleClicked(w()->DBGrid1->currentIndex());
        QVERIFY(panelShown());
        QVERIFY(!w()->CheckBox1->isChecked() && !w()->Edit2->isEnabled());
        // The grid stays on this row while the panel is open.
        QVERIFY(!w()->DBGrid1->isEnabled() && !w()->Panel1->isEnabled());
        w()->CheckBox1->click();
        QVERIFY(w()->Edit2->isEnabled());
        // Ticked with an empty field: the save stores this as enabled with 0 points, hence 1|0.
        w()->Edit2->setText(QString());
        w()->BitBtn4->click();
        QCOMPARE(pointsOf(QStringLiteral("产品信息"), QStringLiteral("产品编号"), QStringLiteral("P02")),
                 QStringLiteral("1|0"));
        QVERIFY(list()->locate(QStringLiteral("编号"), QStringLiteral("P01")));
        w()->BitBtn2->click();
        // P01 is already enabled, so the edit takes a new number without a click on the box.
        w()->Edit2->setText(QStringLiteral("12"));
        w()->BitBtn4->click();
        QCOMPARE(pointsOf(QStringLiteral("产品信息"), QStringLiteral("产品编号"), QStringLiteral("P01")),
                 QStringLiteral("1|12"));
        QCOMPARE(pointsOf(QStringLiteral("产品信息"), QStringLiteral("产品编号"), QStringLiteral("P09")),
                 QStringLiteral("1|7"));
        QCOMPARE(pointsOf(QStringLiteral("服务项目"), QStringLiteral("项目编号"), QStringLiteral("002")),
                 QStringLiteral("1|9"));
        // Closing the panel must give back the grid and the filter panel, or no other item could
        // be chosen.
        QVERIFY(w()->DBGrid1->isEnabled() && w()->Panel1->isEnabled());
    }

    void cancelWritesNothing() {
        QVERIFY(list()->locate(QStringLiteral("编号"), QStringLiteral("001")));
        w()->BitBtn2->click();
        // The item starts at 0|0, so both the tick and the 30 would be visible in the table had
        // the cancel saved them.
        w()->CheckBox1->click();
        w()->Edit2->setText(QStringLiteral("30"));
        w()->BitBtn5->click();
        QVERIFY(!panelShown());
        QCOMPARE(pointsOf(QStringLiteral("服务项目"), QStringLiteral("项目编号"), QStringLiteral("001")),
                 QStringLiteral("0|0"));
        QVERIFY(!list()->asBool(QStringLiteral("启用")));
    }

    // A failed write leaves the item table and the scratch row as they were.
    void failedWriteChangesNeither() {
        // The trigger blocks the scratch table only; the item table could still be written. Its
        // unchanged 0|0 shows that the two writes succeed or fail together.
        db->exec(QStringLiteral("create trigger [no_points] before update on [临时积分设置] "
                                "begin select raise(abort, 'refused'); end;"));
        QVERIFY(list()->locate(QStringLiteral("编号"), QStringLiteral("001")));
        w()->BitBtn2->click();
        w()->CheckBox1->click();
        w()->Edit2->setText(QStringLiteral("3"));
        // The save is called directly and not through the button, because Qt does not support
        // exceptions passing through signal delivery.
        QVERIFY_THROWS_EXCEPTION(db::Error, w()->savePoints());
        QCOMPARE(pointsOf(QStringLiteral("服务项目"), QStringLiteral("项目编号"), QStringLiteral("001")),
                 QStringLiteral("0|0"));
        QCOMPARE(list()->asInt(QStringLiteral("每消费一件可以积多少分")), 0);
    }

    void emptyListAndExit() {
        w()->Edit1->setText(QStringLiteral("没有这个"));
        w()->BitBtn1->click();
        QVERIFY(list()->isEmpty());
        // With no current row, the button must leave the panel closed.
        w()->BitBtn2->click();
        QVERIFY(!panelShown());
        w()->BitBtn3->click();
        QVERIFY(!list()->isOpen());
        // The filter from the failed query is cleared on exit and cannot hide rows from the next
        // user of this dataset.
        QVERIFY(!list()->filtered());
        // The scratch copy keeps its rows until the next opening.
        QCOMPARE(db->count(QStringLiteral("临时积分设置")), 5);
    }
};

QTEST_MAIN(TestItemPoints)
#include "tst_jfspsz.moc"
