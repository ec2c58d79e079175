/*
 * Tests the product management window and the stock statistics window over five seeded products
 * and nine stock movement lines, then the main window's commands that open such windows. Both
 * windows filter one shared product data set, so the same helpers read the list of whichever was
 * prepared last, and a window has to leave it closed and without a filter. Questions and dialogs
 * go through the seam: a test queues answers and registers a script under a dialog's name, then
 * reads the texts that were shown.
 */
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>

#include "app/main.h"
#include "platform/db/dberror.h"
#include "stock/ckcx.h"
#include "stock/cpgl.h"
#include "stock/cpxx.h"
#include "stock/cpxxreport.h"
#include "stock/kcbdmx.h"
#include "stock/kcbdmxreport.h"
#include "stock/kctj.h"
#include "stock/rkcx.h"
#include "stock_fixture.h"

using stockfixture::previewText;

class TestProductManagement : public fixture::SettingsTest {
    Q_OBJECT

    db::DataSet* list() const { return qmsvkrDMForm->ADODS_cpxx; }
    QStringList shownCodes() const { return fixture::column(list(), QStringLiteral("产品编号")); }
    QStringList journalCodes() const {
        return fixture::column(qmsvkrDMForm->ADODS_kcbdmx, QStringLiteral("产品编号"));
    }
    // QVERIFY returns from this helper and not from its caller: a code that is not listed marks
    // the test failed, but the caller's next lines still run.
    void select(const QString& code) { QVERIFY(list()->locate(QStringLiteral("产品编号"), code)); }

private slots:
    void init() {
        setUp(QString::fromUtf8(stockfixture::kProducts) + QString::fromUtf8(stockfixture::kDocuments));
        create(cpglForm);
        create(cpxxForm);
        create(cpxxreportForm);
        create(kctjForm);
        create(kcbdmxForm);
        create(kcbdmxreportForm);
    }
    void cleanup() {
        stockfixture::closePreviews();
        tearDown();
    }

    void opening() {
        const stockfixture::FixedToday today;
        cpglForm->prepare();
        QCOMPARE(stockfixture::items(cpglForm->ComboBox1), QStringList({"所有类别", "护肤", "彩妆"}));
        // The disabled P003 is left out, and the order is by code, not by entry: the seed inserts
        // T001 before Q001.
        QCOMPARE(shownCodes(), QStringList({"P001", "P002", "Q001", "T001"}));
        QCOMPARE(fixture::shownColumns(cpglForm->DBGrid1),
                 QStringList({"产品编号:70", "产品名称:90", "类别:70", "条码:90", "单位:40", "规格:70", "进价:50",
                              "售价:50", "成本价:60", "库存数量:60", "库存总价:60", "禁用:40", "套装组合:60", "备注:200"}));
        QCOMPARE(cpglForm->DBGrid1->variant(), GridVariant::CheckBoxes);
        QCOMPARE(cpglForm->PageControl1->currentIndex(), 0);
        QCOMPARE(cpglForm->PageControl1->tabText(0), QStringLiteral("产品基本信息"));
        QCOMPARE(cpglForm->PageControl1->tabText(1), QStringLiteral("库存变动明细"));
        QStringList tools;
        for (QAction* a : cpglForm->ToolBar1->actions())
            if (auto* b = qobject_cast<QToolButton*>(cpglForm->ToolBar1->widgetForAction(a)))
                tools << b->text();
        QCOMPARE(tools, QStringList({"添加", "修改", "删除", "库存明细", "打印", "退出"}));
        QStringList menu;
        for (QAction* a : cpglForm->PopupMenu1->actions())
            menu << (a->isSeparator() ? QStringLiteral("-") : a->text());
        QCOMPARE(menu, QStringList({"添加产品", "修改产品", "删除产品", "-", "禁用"}));
        // Today's movements, unfiltered, on the second tab.
        QCOMPARE(journalCodes(), QStringList({"P001", "Q001", "P001", "P001", "P003", "P002"}));
        // The period is the fixed day up to its end: six of the nine seeded lines fall on it,
        // among them P002's at 23:59:30, while Q001's at midnight of the 16th does not.
        QCOMPARE(cpglForm->journal->qsrq, QStringLiteral("2024-01-15"));
        // isHidden() holds just for an edit hidden on purpose; isVisible() would be false for any
        // child here, as the window has not been shown.
        QVERIFY(cpglForm->journal->Panel1->strip->startEdit()->isHidden());
    }

    // 查询 applies the category, the name and the disabled flag; the list
    // and the box refilter without the name.
    void filters_data() {
        QTest::addColumn<int>("category");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("showDisabled");
        QTest::addColumn<QString>("trigger");
        QTest::addColumn<QStringList>("codes");
        QTest::newRow("all, disabled shown, no name") << 0 << "" << true << "query" << QStringList{"P001", "P002", "P003", "Q001", "T001"};
        QTest::newRow("name narrows") << 0 << "精" << false << "query" << QStringList{"P001", "Q001"};
        QTest::newRow("category and name") << 2 << "精" << false << "query" << QStringList{"Q001"};
        // 护肤 with the name 精 would leave P001 alone; P002 and T001 in the result show that the
        // name was not applied.
        QTest::newRow("category drops the name") << 1 << "精" << false << "category" << QStringList{"P001", "P002", "T001"};
        QTest::newRow("box drops the name") << 2 << "精" << true << "box" << QStringList{"P003", "Q001"};
        QTest::newRow("quote in the name") << 0 << "O'N" << false << "query" << QStringList{};
    }
    void filters() {
        QFETCH(int, category);
        QFETCH(QString, name);
        QFETCH(bool, showDisabled);
        QFETCH(QString, trigger);
        QFETCH(QStringList, codes);
        // Each row runs through both windows, which must give the same codes. prepare() comes
        // before the fields are set, so the list checked is the work of the trigger and not of the
        // opening.
        for (bool statistics : {false, true}) {
            QComboBox* list = statistics ? kctjForm->ComboBox1 : cpglForm->ComboBox1;
            QLineEdit* edit = statistics ? kctjForm->Edit1 : cpglForm->Edit1;
            QCheckBox* box = statistics ? kctjForm->CheckBox1 : cpglForm->CheckBox1;
            QPushButton* query = statistics ? kctjForm->BitBtn4 : cpglForm->Button1;
            statistics ? kctjForm->prepare() : cpglForm->prepare();
            edit->setText(name);
            list->setCurrentIndex(category);
            box->setChecked(showDisabled);
            // setCurrentIndex() does not emit activated(), which stands for a user's choice, so
            // the category case emits it itself.
            if (trigger == QLatin1String("query"))
                query->click();
            else if (trigger == QLatin1String("category"))
                emit list->activated(category);
            else {
                // click() toggles the box, so it starts from the opposite state to end on
                // showDisabled.
                box->setChecked(!showDisabled);
                box->click();
            }
            QCOMPARE(shownCodes(), codes);
        }
    }

    // A set goes with its components; a component's row in other sets stays.
    void deletes() {
        cpglForm->prepare();
        select(QStringLiteral("T001"));
        // The queued refusal serves one question. The delete from the menu below finds no answer
        // waiting and goes through, so an unanswered question counts as yes.
        seam->answers = {false};
        cpglForm->ToolButton3->click();
        QCOMPARE(seam->texts(), QStringList{"是否要删除该产品？"});
        QCOMPARE(db->count(QStringLiteral("产品信息")), 5);
        cpglForm->N3->trigger();
        QCOMPARE(shownCodes(), QStringList({"P001", "P002", "Q001"}));
        QCOMPARE(db->count(QStringLiteral("套装产品")), 0);

        // T009 has no product record; its row just names P001 as a component. Deleting P001
        // removes rows by the set's code, so this one stays and the count is 1.
        db->exec(QStringLiteral("insert into [套装产品] values ('T009','P001','精油',1,80);"));
        select(QStringLiteral("P001"));
        cpglForm->ToolButton3->click();
        QCOMPARE(db->count(QStringLiteral("套装产品")), 1);
        // Documents of a deleted product stay.
        QCOMPARE(db->count(QStringLiteral("单据明细")), 9);
    }

    void failingDeleteLeavesTheComponents() {
        // The trigger makes the delete of the product itself fail. Both of T001's component rows
        // must still be there afterwards, or the set would be left in the list without its
        // contents.
        db->exec(QStringLiteral("create trigger [keep] before delete on [产品信息] begin select raise(abort, 'locked'); end;"));
        cpglForm->prepare();
        select(QStringLiteral("T001"));
        QVERIFY_THROWS_EXCEPTION(db::Error, cpglForm->ToolButton3->click());
        QCOMPARE(db->count(QStringLiteral("套装产品")), 2);
        QCOMPARE(db->count(QStringLiteral("产品信息")), 5);
    }

    void disables() {
        cpglForm->prepare();
        select(QStringLiteral("Q001"));
        cpglForm->N5->trigger();
        QCOMPARE(shownCodes(), QStringList({"P001", "P002", "T001"}));
        QCOMPARE(db->scalar(QStringLiteral("select [禁用] from [产品信息] where [产品编号]='Q001'")), QStringLiteral("1"));
        // Disabled products must be shown before Q001 can be selected again; the same command then
        // clears the flag, as it toggles the stored value.
        cpglForm->CheckBox1->click();
        select(QStringLiteral("Q001"));
        cpglForm->N5->trigger();
        QCOMPARE(db->scalar(QStringLiteral("select [禁用] from [产品信息] where [产品编号]='Q001'")), QStringLiteral("0"));
        // The last product of a list leaving it: delete and 禁用 then do nothing.
        cpglForm->CheckBox1->click();
        cpglForm->ComboBox1->setCurrentIndex(2);
        emit cpglForm->ComboBox1->activated(2);
        QCOMPARE(shownCodes(), QStringList({"Q001"}));
        // 彩妆 holds P003, already disabled, and Q001, so this empties the list. With no current row
        // the two commands below must end before they ask or write anything.
        cpglForm->N5->trigger();
        QVERIFY(shownCodes().isEmpty());
        cpglForm->N5->trigger();
        cpglForm->ToolButton3->click();
        QVERIFY(seam->shown.isEmpty());
    }

    // Both windows print the filtered list with its count and the sums.
    void printsTheList() {
        cpglForm->prepare();
        cpglForm->Edit1->setText(QStringLiteral("精油"));
        cpglForm->Button1->click();
        cpglForm->printButton->click();
        QStringList text = previewText();
        QCOMPARE(text.first(), QStringLiteral("产品基本信息"));
        QCOMPARE(text.value(1), QStringLiteral("产品编号 产品名称 类别 条码 单位 规格 售价 库存数量 库存总价"));
        QCOMPARE(text.value(2), QStringLiteral("P001 精油 护肤 6901 瓶 50ml 80.00 10 500.00"));
        QCOMPARE(text.value(3), QStringLiteral("Q001 精油 彩妆 6905 瓶 100ml 95.00 1 60.00"));
        // The quantities add up to 10 + 1 = 11 and the stock values to 500.00 + 60.00 = 560.00;
        // the sale prices are not summed.
        QCOMPARE(text.value(4), QStringLiteral("记录数：2 ---------- 11 560.00"));
        stockfixture::closePreviews();

        kctjForm->prepare();
        kctjForm->ComboBox1->setCurrentIndex(2);
        kctjForm->CheckBox1->setChecked(false);
        kctjForm->BitBtn4->click();
        QCOMPARE(shownCodes(), QStringList{"Q001"});
        kctjForm->ComboBox1->setCurrentIndex(0);
        kctjForm->Edit1->setText(QStringLiteral("没有"));
        kctjForm->BitBtn4->click();
        kctjForm->BitBtn2->click();
        text = previewText();
        QCOMPARE(text.last(), QStringLiteral("记录数：0 ---------- 0 0.00"));
    }

    // 库存明细 switches to the journal for today without rebuilding it.
    void stockButton() {
        const stockfixture::FixedToday today;
        cpglForm->prepare();
        // The lines go after the journal was read, so an empty journal after a click shows that it
        // was queried again.
        db->exec(QStringLiteral("delete from [单据明细];"));
        cpglForm->journal->Panel1->strip->clickAt(40); // 所有
        QVERIFY(journalCodes().isEmpty());
        QCOMPARE(cpglForm->journal->qsrq, QStringLiteral("2010-01-01"));
        cpglForm->stockButton->click();
        QCOMPARE(cpglForm->PageControl1->currentIndex(), 1);
        QCOMPARE(cpglForm->journal->qsrq, QStringLiteral("2024-01-15"));
        QVERIFY(journalCodes().isEmpty());
        // 退出 on either tab closes the window and both lists.
        cpglForm->show();
        cpglForm->journal->Panel1->exitButton->click();
        QVERIFY(!cpglForm->isVisible());
        QVERIFY(!list()->isOpen());
        QVERIFY(!qmsvkrDMForm->ADODS_kcbdmx->isOpen());
        // A filter left on the shared data set would carry over to the other window.
        QCOMPARE(list()->filter(), QString());
    }

    void statistics() {
        const stockfixture::FixedToday today;
        kctjForm->prepare();
        QCOMPARE(stockfixture::items(kctjForm->ComboBox1), QStringList({"所有类别", "护肤", "彩妆"}));
        QCOMPARE(shownCodes(), QStringList({"P001", "P002", "Q001", "T001"}));
        // The columns of product management without 进价.
        QCOMPARE(fixture::shownColumns(kctjForm->DBGrid1),
                 QStringList({"产品编号:70", "产品名称:90", "类别:70", "条码:90", "单位:40", "规格:70", "售价:50",
                              "成本价:60", "库存数量:60", "库存总价:60", "禁用:40", "套装组合:60", "备注:200"}));
        // Two products of one name: the journal shows the movements of both, today's.
        select(QStringLiteral("Q001"));
        // The script's checks run inside the click that opens the dialog; shown proves that it ran
        // at all, since a dialog that did not open would fail nothing.
        bool shown = false;
        seam->dialogs[QStringLiteral("kcbdmxForm")] = fixture::script([&] {
            shown = true;
            // Filtered by the name 精油, not by the selected code Q001: of today's six movements
            // those of P003 and P002 drop out and four remain.
            QCOMPARE(journalCodes(), QStringList({"P001", "Q001", "P001", "P001"}));
            QCOMPARE(kcbdmxForm->journal->Edit1->text(), QStringLiteral("精油"));
            QCOMPARE(kcbdmxForm->journal->ComboBox1->currentText(), QStringLiteral("所有类型"));
            QCOMPARE(kcbdmxForm->journal->jsrq, QStringLiteral("2024-01-15"));
            // The strip widens the period.
            kcbdmxForm->journal->Panel1->strip->clickAt(190); // 7天
            // The 14th adds P001's line; P002's of the same document is left out by the name, and
            // Q001's of the 16th lies after the period.
            QCOMPARE(journalCodes(), QStringList({"P001", "P001", "Q001", "P001", "P001"}));
        });
        kctjForm->BitBtn1->click();
        QVERIFY(shown);
        QVERIFY(!qmsvkrDMForm->ADODS_kcbdmx->isOpen());
        // Nothing listed: 查看明细 does nothing.
        kctjForm->Edit1->setText(QStringLiteral("没有"));
        kctjForm->BitBtn4->click();
        shown = false;
        kctjForm->BitBtn1->click();
        QVERIFY(!shown);
        kctjForm->show();
        kctjForm->BitBtn3->click();
        QVERIFY(!list()->isOpen());
        QCOMPARE(list()->filter(), QString());
    }

    // The main window's five commands open their windows after their rights.
    void mainWindowCommands_data() {
        // The row's tag is data as well: mainWindowCommands() puts it into the refusal text as the
        // name of the operation. Two of the keys lead to the same window.
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("window");
        QTest::newRow("产品信息") << "cpxx" << "cpglForm";
        QTest::newRow("产品管理") << "cpgl" << "cpglForm";
        QTest::newRow("库存统计") << "kctj" << "kctjForm";
        QTest::newRow("入库统计") << "rkcx" << "rkcxForm";
        QTest::newRow("出库统计") << "ckcx" << "ckcxForm";
    }
    void mainWindowCommands() {
        QFETCH(QString, key);
        QFETCH(QString, window);
        create(rkcxForm);
        create(ckcxForm);
        fixture::loginAs(QStringLiteral("超级用户"));
        mainForm = new TmainForm(nullptr, db->tdb.dir() + QStringLiteral("/qmsvkr.INI"), db->tdb.dir());
        // Frees the window on each way out of the test, an early return from a failed check
        // included; the global pointer does not own it.
        const std::unique_ptr<TmainForm> freed(mainForm);
        QVERIFY(mainForm->commandEnabled(key));
        bool shown = false;
        seam->dialogs[window] = fixture::script([&] { shown = true; });
        mainForm->runCommand(key);
        QVERIFY(shown);
        shown = false;
        fixture::loginAs(QStringLiteral("小王"));
        mainForm->runCommand(key);
        QVERIFY(!shown);
        QCOMPARE(seam->texts().last(), QStringLiteral("对不起，您无权进行%1操作！").arg(QString::fromUtf8(QTest::currentDataTag())));
        mainForm = nullptr;
    }
};

QTEST_MAIN(TestProductManagement)
#include "tst_cpgl.moc"
