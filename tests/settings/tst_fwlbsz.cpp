/*
 * Runs the lookup list form and its add dialog over five name tables, picked by a mode from 1 to
 * 5, and follows each change through the data set, the table and the combo box that receives the
 * names. Modal dialogs are scripted: a test stores a script under the form's name in
 * seam->dialogs, and it runs when the code under test opens that form. Scripts must therefore be
 * in place before openList(), and the add dialog's script runs inside the list's. Answers to
 * questions are queued in seam->answers, and the messages shown are collected for checking.
 */
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "catalogue_fixture.h"
#include "platform/db/dberror.h"
#include "settings/fwlbsz.h"
#include "settings/fwlbszs.h"

class TestLookupLists : public fixture::SettingsTest {
    Q_OBJECT

    void seedNames(const QString& table, const QString& column, const QStringList& names) {
        // Inserts one row at a time, so the rows are entered in the order given. The name is
        // pasted into the SQL as it is and must not contain a single quote.
        for (const QString& n : names)
            db->exec(QStringLiteral("insert into [%1] ([%2]) values ('%3')").arg(table, column, n));
    }
    // Reads the table itself, row by row in 编号 order, so it shows what was really saved and not
    // what a data set holds.
    QStringList names(const QString& table, const QString& column) {
        QStringList out;
        const int n = db->count(table);
        for (int i = 0; i < n; ++i)
            out << db->scalar(QStringLiteral("select [%1] from [%2] order by [编号] limit 1 offset %3").arg(column, table).arg(i));
        return out;
    }
    // Used at the end of a round to check that the data set of every mode is closed, not just the
    // one the test opened.
    QList<db::DataSet*> allLists() const {
        QList<db::DataSet*> out;
        for (int m = 1; m <= 5; ++m)
            out << TfwlbszForm::listDataSet(m);
        return out;
    }

private slots:
    void init() {
        setUp();
        create(fwlbszForm);
        create(fwlbszsForm);
    }
    void cleanup() { tearDown(); }

    // Every list through the whole round: its texts, an add, a cancelled and a
    // confirmed delete, and "确定" handing the names back.
    void eachList_data() {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("addCaption");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("question");
        // The captions and questions differ by mode, yet the service and product rows share one
        // column name and one question, so the table is what tells them apart.
        QTest::newRow("service categories") << 1 << "服务类别" << "类别名称" << "服务项目类别" << "添加服务项目类别"
                                            << "类别名称：" << "是否要删除该类别？";
        QTest::newRow("product categories") << 2 << "产品类别" << "类别名称" << "产品类别" << "添加产品类别"
                                            << "类别名称：" << "是否要删除该类别？";
        QTest::newRow("units") << 3 << "单位" << "单位名称" << "单位信息" << "添加单位" << "单位名称："
                               << "是否要删除该单位？";
        QTest::newRow("staff types") << 4 << "员工类型" << "类型名称" << "员工类型" << "添加员工类型" << "类型名称："
                                     << "是否要删除该类型？";
        QTest::newRow("care items") << 5 << "护理项目" << "项目名称" << "护理项目" << "添加护理项目" << "项目名称："
                                    << "是否要删除该项目？";
    }
    void eachList() {
        QFETCH(int, mode);
        QFETCH(QString, table);
        QFETCH(QString, column);
        QFETCH(QString, caption);
        QFETCH(QString, addCaption);
        QFETCH(QString, label);
        QFETCH(QString, question);
        seedNames(table, column, {QStringLiteral("乙"), QStringLiteral("甲")});
        QComboBox served;
        // An old entry that is not in the table; it must be gone afterwards, which shows that the
        // box is refilled and not appended to.
        served.addItems({QStringLiteral("旧的")});

        // This script runs from within the list's script below, when BitBtn1 there opens the add
        // dialog.
        seam->dialogs["fwlbszsForm"] = fixture::script([&] {
            QCOMPARE(fwlbszsForm->windowTitle(), addCaption);
            QCOMPARE(fwlbszsForm->Label1->text(), label);
            QCOMPARE(fwlbszsForm->Label1->buddy(), fwlbszsForm->Edit1);
            QCOMPARE(fwlbszsForm->jbxxlx, mode);
            QVERIFY(fwlbszsForm->Edit1->text().isEmpty());
            // Outer blanks are to be cut while the inner one stays: the saved name is 丙 丁.
            fwlbszsForm->Edit1->setText(QStringLiteral("  丙 丁  "));
            fwlbszsForm->BitBtn1->click();
        });
        seam->dialogs["fwlbszForm"] = fixture::script([&] {
            QCOMPARE(fwlbszForm->windowTitle(), caption);
            QCOMPARE(fwlbszForm->jbxxlx, mode);
            QVERIFY(fwlbszForm->DBGrid1->isColumnHidden(0));
            QCOMPARE(fwlbszForm->DBGrid1->columnWidth(1), 234);
            fwlbszForm->BitBtn1->click();
            db::DataSet* ds = TfwlbszForm::listDataSet(mode);
            // The new name goes to the end, trimmed, and is the current row.
            QCOMPARE(fixture::column(ds, column), QStringList({"乙", "甲", "丙 丁"}));
            // Record numbers count from 0, so 2 is the third row, the one just added.
            QCOMPARE(ds->recNo(), 2);
            ds->setRecNo(0);
            // Taken in order by the two delete clicks: the first is refused and leaves three rows,
            // the second removes 乙.
            seam->answers = {false, true};
            fwlbszForm->BitBtn2->click();
            QCOMPARE(ds->recordCount(), 3);
            fwlbszForm->BitBtn2->click();
            QCOMPARE(seam->texts(), QStringList({question, question}));
            QCOMPARE(seam->shown.first().icon, ui::Icon::Question);
            QCOMPARE(fixture::column(ds, column), QStringList({"甲", "丙 丁"}));
            // Puts the current row on 丙 丁, since confirming selects the current row's name in the
            // served box.
            ds->setRecNo(1);
            fwlbszForm->BitBtn3->click();
        });
        QVERIFY(TfwlbszForm::openList(mode, &served));
        QCOMPARE(names(table, column), QStringList({"甲", "丙 丁"}));
        QCOMPARE(served.count(), 2);
        QCOMPARE(served.itemText(0), QStringLiteral("甲"));
        QCOMPARE(served.currentText(), QStringLiteral("丙 丁"));
        for (db::DataSet* ds : allLists())
            QVERIFY(!ds->isOpen());
    }

    // Shows the add dialog without the list form, so the mode and the open data set that
    // openList() would provide are set up by hand.
    void blankNameIsRefused() {
        fwlbszsForm->jbxxlx = TfwlbszForm::ServiceCategories;
        TfwlbszForm::listDataSet(1)->open();
        fwlbszsForm->show();
        // -1 is neither Accepted nor Rejected, so a dialog that closed itself would leave a
        // different result.
        fwlbszsForm->setResult(-1);
        fwlbszsForm->Edit1->setText(QStringLiteral("   "));
        fwlbszsForm->BitBtn1->click();
        QCOMPARE(seam->texts(), QStringList({"项目名称不能为空！"}));
        QCOMPARE(seam->shown.first().icon, ui::Icon::Error);
        QCOMPARE(seam->shown.first().title, QStringLiteral("提示信息"));
        QVERIFY(fixture::stillOpen(fwlbszsForm));
        QCOMPARE(db->count(QStringLiteral("服务类别")), 0);
    }

    // "确定" on the third of five: all five in table order, the third selected.
    void confirmHandsBackEveryNameInTableOrder() {
        const QStringList five{"足疗", "推拿", "艾灸", "拔罐", "刮痧"};
        seedNames(QStringLiteral("服务类别"), QStringLiteral("类别名称"), five);
        QComboBox served;
        seam->dialogs["fwlbszForm"] = fixture::script([&] {
            // Row 2, counted from 0, is 艾灸, the third name; the same index is expected in the
            // served box.
            TfwlbszForm::listDataSet(1)->setRecNo(2);
            // A double click on the grid does what "确定" does.
            emit fwlbszForm->DBGrid1->doubleClicked(fwlbszForm->DBGrid1->model()->index(2, 1));
        });
        QVERIFY(TfwlbszForm::openList(TfwlbszForm::ServiceCategories, &served));
        QStringList items;
        for (int i = 0; i < served.count(); ++i)
            items << served.itemText(i);
        QCOMPARE(items, five);
        QCOMPARE(served.currentIndex(), 2);
    }

    // Deleting the only name, then "确定": the list is empty, nothing happens;
    // "退出" leaves the served list as it was. Items that used the name keep it.
    void emptyListConfirmDoesNothing() {
        seedNames(QStringLiteral("服务类别"), QStringLiteral("类别名称"), {"足疗"});
        db->exec(QStringLiteral("insert into [服务项目] ([项目编号],[项目名称],[所属类别]) values ('001','足底','足疗')"));
        QComboBox served;
        served.addItems({"足疗"});
        served.setCurrentIndex(0);
        bool stayed = false;
        // No answer is queued, and the single question still leads to the deletion, so the seam
        // agrees by default.
        seam->dialogs["fwlbszForm"] = fixture::script([&] {
            fwlbszForm->BitBtn2->click();
            fwlbszForm->BitBtn3->click();
            // Has to be noted here, before BitBtn4 closes the form; the check itself waits until
            // openList() has returned.
            stayed = fixture::stillOpen(fwlbszForm);
            // Deleting again on the empty list asks nothing.
            fwlbszForm->BitBtn2->click();
            fwlbszForm->BitBtn4->click();
        });
        QVERIFY(!TfwlbszForm::openList(TfwlbszForm::ServiceCategories, &served));
        QVERIFY(stayed);
        QCOMPARE(seam->texts(), QStringList({"是否要删除该类别？"}));
        QCOMPARE(served.count(), 1);
        QCOMPARE(served.currentText(), QStringLiteral("足疗"));
        QCOMPARE(db->count(QStringLiteral("服务类别")), 0);
        // Items store the category's name as text, so deleting the category leaves 足疗 in the item.
        QCOMPARE(db->scalar(QStringLiteral("select [所属类别] from [服务项目]")), QStringLiteral("足疗"));
        for (db::DataSet* ds : allLists())
            QVERIFY(!ds->isOpen());
    }

    // A failed post shows the database's message (it climbs) and leaves the
    // dialog open with the list as it was.
    void failedPostKeepsDialogOpen() {
        // The trigger makes SQLite refuse each insert into this table, which fails the post from
        // the database side.
        db->exec(QStringLiteral("create trigger [no_units] before insert on [单位] begin select raise(abort, 'refused'); end;"));
        db::DataSet* ds = TfwlbszForm::listDataSet(TfwlbszForm::Units);
        ds->open();
        fwlbszsForm->jbxxlx = TfwlbszForm::Units;
        fwlbszsForm->show();
        fwlbszsForm->setResult(-1);
        fwlbszsForm->Edit1->setText(QStringLiteral("盒"));
        // Calls the handler directly instead of clicking, because Qt does not support exceptions
        // passing through its signal and event delivery.
        QVERIFY_THROWS_EXCEPTION(db::Error, fwlbszsForm->confirmClicked());
        QVERIFY(fixture::stillOpen(fwlbszsForm));
        // Back in Browse with no rows: the failed insert was cancelled and left no half-entered
        // record.
        QCOMPARE(ds->state(), db::DataSet::State::Browse);
        QCOMPARE(ds->recordCount(), 0);
    }
};

QTEST_MAIN(TestLookupLists)
#include "tst_fwlbsz.moc"
