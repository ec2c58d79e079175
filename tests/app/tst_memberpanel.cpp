/*
 * Drives the main window's member panel against a temporary database, using the widgets an
 * operator uses, and checks the result in labels, grids, data module queries, reports and the
 * database itself. The database, data module and message seam are built before each test and torn
 * down in reverse order after the window is gone. Each test then calls makeWindow() itself, so
 * that it can change rows first or pick the operator. Lookups mostly go through typeCard(), and
 * the expected values come from the fixture rows plus whatever the test adds. The seam records
 * every message, so tests also check that none appeared.
 */
#include <QAccessible>
#include <QCheckBox>
#include "shared/session.h"
#include <QComboBox>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QtTest>
#include <memory>

#include "app/hybztxreport.h"
#include "app/hyjfhzreport.h"
#include "app/hytcmxreport.h"
#include "app/hyyebdreport.h"
#include "app/login.h"
#include "app/main.h"
#include "shared/qmsvkrDM.h"
#include "platform/report/vasppreview.h"
#include "platform/db/dberror.h"
#include "platform/grid/datagrid.h"
#include "app_fixture.h"
#include "pdftext.h"
#include "testsupport.h"

namespace {

// Default operator of makeWindow(). The exchange deletion test expects this same name in the
// operator column of the journal.
const QString kSuper = QStringLiteral("超级用户");

// Member 0001 with two booked bills, a pending one, payments of every kind,
// a package, points and balance journals; other members for the search.
const char* const kFixture = R"(
insert into [会员信息] ([会员卡号],[会员姓名],[会员类型],[会员生日],[累计交费],[卡内余额],[联系电话],[积分],[会员顾问],[已消费金额],[备注],[禁用]) values
 ('0001','张三','金卡','05-06',1200.5,350.25,'13800001111',120,'王芳',850,'VIP客户',0),
 ('0002','李四','意向会员','00-00',0,0,'',0,'',0,'',0),
 ('0130','王五','银卡','01-01',0,0,'',0,'',0,'',0),
 ('0004','赵六','银卡','01-01',0,0,'',0,'',0,'推荐人13号',0),
 ('0005','孙七','银卡','01-01',0,0,'13900000000',0,'',0,'',1),
 ('0006','O''Brien','银卡','01-01',0,0,'',0,'',0,'',0);
insert into [服务项目] ([项目编号],[项目名称],[单价],[服务时间(分钟)]) values ('001','足疗',50,60);
insert into [会员套餐] ([会员卡号],[项目编号],[剩余次数],[周期(天)],[备注]) values ('0001','001',5,7,'套餐甲');
insert into [会员交费] ([会员卡号],[交费日期],[交费类型],[应付金额],[实付金额],[欠款金额]) values
 ('0001','2024-03-01 10:00:00','储值卡交费',500,500,0),
 ('0001','2024-03-02 10:00:00','套餐续费',300,300,0),
 ('0001','2024-03-03 10:00:00','储值卡退费',-100,-100,0),
 ('0001','2024-03-04 10:00:00','套餐续费',200,200,0),
 ('0130','2024-03-04 11:00:00','储值卡交费',80,80,0),
 ('0130','2024-03-04 12:00:00','套餐续费',90,90,0);
insert into [会员消费] ([消费单号],[会员卡号],[消费日期],[应收金额],[实收金额],[欠款金额],[挂单]) values
 ('XF202403010001','0001','2024-03-01 11:00:00',50,50,0,0),
 ('XF202403050002','0001','2024-03-05 12:00:00',80,80,0,0),
 ('XF202403060003','0001','2024-03-06 09:00:00',30,0,0,1);
insert into [消费明细] ([消费单号],[消费类型],[项目编号],[项目名称],[单价],[数量],[总额]) values
 ('XF202403010001','护理消费','001','足疗',50,1,50),
 ('XF202403050002','护理消费','001','足疗',50,1,50),
 ('XF202403050002','产品消费','P01','面膜',30,1,30);
insert into [会员积分管理] ([会员卡号],[变动日期],[变动类型],[积分增加],[积分减少],[剩余积分],[操作员],[备注]) values
 ('0001','2024-03-01 10:00:00','消费积分',100,0,100,'超级用户',''),
 ('0001','2024-03-02 10:00:00','积分兑换',0,50,50,'超级用户','换礼品'),
 ('0001','2024-03-02 10:00:00','积分兑换',0,50,50,'超级用户','换礼品');
insert into [会员余额变动] ([会员卡号],[变动日期],[变动类型],[余额增加],[余额减少],[当时卡内余额]) values
 ('0001','2024-03-01 10:00:00','储值卡交费',500,0,0),
 ('0001','2024-03-05 12:00:00','护理消费',0,50,500);
)";

// Reads one field from all records by record number, so the list keeps the data set's order and a
// comparison checks the sorting as well as the values. An empty data set gives an empty list.
QStringList column(db::DataSet* ds, const QString& name) {
    QStringList out;
    for (int r = 0; r < ds->recordCount(); ++r)
        out << ds->valueAt(r, ds->fieldIndex(name)).toString();
    return out;
}

using testsupport::previews;

// The extracted text goes through foldRadicals() before any comparison, so tests can search it
// with ordinary Chinese literals.
QString pdfText(const QString& path) { return testsupport::foldRadicals(testsupport::pdfToText(path)); }

} // namespace

// Qt Test runs init() and cleanup() around every data row too, so no row sees the changes another
// one made. The window and the report forms are raw globals, not members, and need explicit
// deletion in cleanup().
class TestMemberPanel : public QObject {
    Q_OBJECT

    std::unique_ptr<testsupport::TestDb> tdb;
    // Connected to tdb, so it has to be released before the database is.
    std::unique_ptr<TqmsvkrDMForm> dm;
    // Stands in for the message boxes: it records what is shown and answers questions from a
    // prepared list.
    std::unique_ptr<testsupport::ScriptedSeam> seam;

    // Logs in first, then fills the global form pointers, and builds the main form last. The
    // settings file and the directory handed to the main form lie in the test database's
    // directory. Call it once per test: a second call would overwrite the globals and leak the
    // first set of forms.
    void makeWindow(const QString& operatorName = kSuper) {
        testsupport::loginAs(operatorName);
        hyjfhzreportForm = new ThyjfhzreportForm;
        hytcmxreportForm = new ThytcmxreportForm;
        hyyebdreportForm = new ThyyebdreportForm;
        hybztxreportForm = new ThybztxreportForm;
        mainForm = new TmainForm(nullptr, tdb->dir() + QStringLiteral("/qmsvkr.INI"), tdb->dir());
    }

    // The order is that of the expected lists: card, name, type, birthday, total paid, balance,
    // phone, points, consultant, total spent, debt. Label21 is not among them.
    QStringList shownTexts() {
        QStringList out;
        for (QLabel* l : {mainForm->Label11, mainForm->Label12, mainForm->Label13, mainForm->Label14, mainForm->Label15,
                          mainForm->Label16, mainForm->Label17, mainForm->Label18, mainForm->Label19, mainForm->Label20,
                          mainForm->Label22})
            out << l->text();
        return out;
    }

    // Uses isHidden() because most tests never show the window, and isVisible() is false for every
    // child of an unshown window. BitBtn9 sets the state the other three must share. A mismatch
    // ends the run through qFatal(), since QVERIFY returns without a value and cannot be used in a
    // function returning bool.
    bool memberButtonsShown() {
        const bool shown = !mainForm->BitBtn9->isHidden();
        for (QPushButton* b : {mainForm->BitBtn10, mainForm->BitBtn13, mainForm->BitBtn14})
            if (b->isHidden() == shown)
                qFatal("member-only buttons disagree");
        return shown;
    }

    // Replaces the whole text and presses Return. setText() does not emit textEdited, so a test
    // that needs real typing sends key clicks instead.
    void typeCard(const QString& text) {
        mainForm->Edit1->setText(text);
        QTest::keyClick(mainForm->Edit1, Qt::Key_Return);
    }

    // Gives -1 for a grid without a model, so an expected 0 means that the grid still has its
    // model and merely holds no rows.
    int rows(DataGrid* g) { return g->model() ? g->model()->rowCount() : -1; }

private slots:
    // The fixture rows are in before the data module connects, and the seam exists before a test
    // can build a window that shows messages.
    void init() {
        tdb = std::make_unique<testsupport::TestDb>();
        tdb->exec(QString::fromUtf8(kFixture));
        dm = appfixture::connectedDataModule(*tdb);
        seam = std::make_unique<testsupport::ScriptedSeam>();
    }
    // Also runs after a failed check, as QVERIFY and QCOMPARE just return from the test. Previews
    // and forms go first, while the data module behind their grids and reports still exists.
    void cleanup() {
        for (TVaspPreview* p : previews())
            delete p;
        testsupport::freeGlobal(mainForm);
        // LoginForm is deleted here too, although makeWindow() does not assign it directly.
        // Deleting a null pointer has no effect, so a test that stopped before building its window
        // is cleaned up as well.
        for (QWidget* w : std::initializer_list<QWidget*>{hyjfhzreportForm, hytcmxreportForm, hyyebdreportForm, hybztxreportForm, LoginForm})
            delete w;
        // Without the resets the globals would dangle into the next test. makeWindow() overwrites
        // the first four but not LoginForm.
        hyjfhzreportForm = nullptr;
        hytcmxreportForm = nullptr;
        hyyebdreportForm = nullptr;
        hybztxreportForm = nullptr;
        LoginForm = nullptr;
        // The reverse of the order in init(): the database goes last, once nothing is connected to
        // it.
        seam.reset();
        dm.reset();
        tdb.reset();
    }

    // The panel's texts from the member row and the two debt sums.
    void panelTexts_data() {
        QTest::addColumn<QString>("values");   // 累计交费, 卡内余额, 积分, 会员顾问, 已消费金额
        QTest::addColumn<QString>("feeDebts"); // [会员交费] debts
        QTest::addColumn<QString>("billDebts");
        QTest::addColumn<QStringList>("expected"); // Label15, 16, 18, 19, 20, 22
        // Amounts get two decimals, so 1200.5 becomes 1200.50元, while points are shown without
        // any. A debt of zero leaves Label22 empty.
        QTest::newRow("money and points") << "1200.5,350.25,120,'王芳',850" << "" << ""
            << QStringList{"1200.50元", "350.25元", "120分", "王芳", "消费总额：850.00元", ""};
        QTest::newRow("nothing yet, no consultant") << "0,0,0,'',0" << "" << ""
            << QStringList{"0.00元", "0.00元", "0分", "未指定", "消费总额：0.00元", ""};
        // NULL columns must read as zero or as no consultant, giving the same texts as the row
        // before.
        QTest::newRow("empty columns") << "NULL,NULL,NULL,NULL,NULL" << "" << ""
            << QStringList{"0.00元", "0.00元", "0分", "未指定", "消费总额：0.00元", ""};
        // 30.5 from the payments plus 20 and 10 from the bills make 60.50.
        QTest::newRow("fee and bill debts add up") << "0,0,0,'',0" << "30.5" << "20,10"
            << QStringList{"0.00元", "0.00元", "0分", "未指定", "消费总额：0.00元", "该会员有欠款：60.50元"};
        // The debts are summed with their signs, so 50 and -50 leave nothing to report.
        QTest::newRow("debts cancel out") << "0,0,0,'',0" << "50" << "-50"
            << QStringList{"0.00元", "0.00元", "0分", "未指定", "消费总额：0.00元", ""};
        // In doubles 0.1 + 0.2 - 0.3 leaves about 5.6e-17 and not zero. A plain test for non-zero
        // would show a debt of 0.00元.
        QTest::newRow("cents that cancel in floating point") << "0,0,0,'',0" << "0.1,0.2" << "-0.3"
            << QStringList{"0.00元", "0.00元", "0分", "未指定", "消费总额：0.00元", ""};
        // With no payment rows an SQL sum is NULL. It has to count as zero and must not swallow
        // the 15 from the bill.
        QTest::newRow("only a bill debt") << "0,0,0,'',0" << "" << "15"
            << QStringList{"0.00元", "0.00元", "0分", "未指定", "消费总额：0.00元", "该会员有欠款：15.00元"};
        // The consultant here is a single space, which counts as not set, just like an empty one.
        QTest::newRow("negative balance shows its sign") << "-5,-0.5,-3,' ',12.5" << "" << ""
            << QStringList{"-5.00元", "-0.50元", "-3分", "未指定", "消费总额：12.50元", ""};
    }
    void panelTexts() {
        QFETCH(QString, values);
        QFETCH(QString, feeDebts);
        QFETCH(QString, billDebts);
        QFETCH(QStringList, expected);
        // The values go into the statement as written, which is how a data row can supply NULL.
        // Card 9001 is not in the fixture, so no other payments or bills enter the debt sums.
        tdb->exec(QStringLiteral("insert into [会员信息] ([会员卡号],[会员姓名],[累计交费],[卡内余额],[积分],[会员顾问],[已消费金额]) "
                                 "values ('9001','钱八',%1);").arg(values));
        int n = 0;
        for (const QString& d : feeDebts.split(u',', Qt::SkipEmptyParts))
            tdb->exec(QStringLiteral("insert into [会员交费] ([会员卡号],[欠款金额]) values ('9001',%1);").arg(d));
        for (const QString& d : billDebts.split(u',', Qt::SkipEmptyParts)) {
            ++n; // every other bill pending: those count too
            // n gives each bill its own number and alternates the pending flag: for "20,10" the
            // bill over 20 gets 1 and the one over 10 gets 0.
            tdb->exec(QStringLiteral("insert into [会员消费] ([消费单号],[会员卡号],[欠款金额],[挂单]) values ('XF%1','9001',%2,%3);")
                          .arg(n).arg(d).arg(n % 2));
        }
        makeWindow();
        // Calls the loader directly, past the card edit. The returned value tells whether the
        // member was found.
        QVERIFY(mainForm->loadMember(QStringLiteral("9001")));
        QCOMPARE((QStringList{mainForm->Label15->text(), mainForm->Label16->text(), mainForm->Label18->text(),
                              mainForm->Label19->text(), mainForm->Label20->text(), mainForm->Label22->text()}),
                 expected);
    }

    // A member looked up is told to a screen reader while the card edit keeps
    // the focus, until the edit is typed into. A card
    // without a member keeps the member shown, warns and tells nothing more;
    // a member picked from the search is told in the card edit likewise.
    void lookupKeepsTheFocusAndTellsTheMember() {
        makeWindow();
        mainForm->show();
        mainForm->activateWindow();
        // Keyboard focus is only meaningful in an active window, so the test waits for activation
        // before it checks where the focus is.
        QVERIFY(QTest::qWaitForWindowActive(mainForm));
        QLineEdit* edit = mainForm->Edit1;
        // What the window's notification tells while it shows.
        auto told = [] {
            // Looked up by object name on each call, since the widget need not exist before the
            // first notice. The text is the accessible name, which is what a screen reader gets. A
            // missing or hidden widget gives an empty string, so an empty result means nothing is
            // being told.
            auto* a = mainForm->findChild<QWidget*>(QStringLiteral("announcer"));
            return a && a->isVisible() ? QAccessible::queryAccessibleInterface(a)->text(QAccessible::Name) : QString();
        };
        edit->setFocus();
        typeCard(QStringLiteral("0001"));
        QCOMPARE(mainForm->focusWidget(), edit);
        QVERIFY(edit->text().isEmpty());
        QCOMPARE(told(), QStringLiteral("已读入会员：张三，卡内余额：350.25元"));
        // The name label must not become a focus stop just to have the member read out.
        QCOMPARE(mainForm->Label12->focusPolicy(), Qt::NoFocus);

        // Real key clicks, because the notice has to vanish on typing, before Enter starts the
        // next lookup.
        QTest::keyClicks(edit, QStringLiteral("0130"));
        QCOMPARE(told(), QString());
        QTest::keyClick(edit, Qt::Key_Return);
        QCOMPARE(mainForm->Label12->text(), QStringLiteral("王五"));
        QCOMPARE(mainForm->focusWidget(), edit);
        QCOMPARE(told(), QStringLiteral("已读入会员：王五，卡内余额：0.00元"));

        // The failed lookup leaves 王五 in the panel but does not announce him again. The list holds
        // one message in all, so the two successful lookups before showed none.
        typeCard(QStringLiteral("9999"));
        QCOMPARE(seam->texts(), QStringList{"会员卡号不存在！"});
        QCOMPARE(mainForm->focusWidget(), edit);
        QCOMPARE(mainForm->Label12->text(), QStringLiteral("王五"));
        QCOMPARE(told(), QString());

        // Opens the search, narrows it to one member and picks him. click() does not move the
        // focus, so BitBtn18 is given it first; otherwise the later check would not show that
        // picking hands the focus back to the card edit.
        mainForm->BitBtn1->click();
        mainForm->Edit2->setText(QStringLiteral("赵六"));
        mainForm->BitBtn18->setFocus();
        mainForm->BitBtn18->click();
        QCOMPARE(mainForm->Label12->text(), QStringLiteral("赵六"));
        QCOMPARE(mainForm->focusWidget(), edit);
        QCOMPARE(told(), QStringLiteral("已读入会员：赵六，卡内余额：0.00元"));

        // Clearing withdraws the notice as well, so the name of a member no longer shown does not
        // linger.
        mainForm->clearMember();
        QCOMPARE(told(), QString());
    }

    // Enter in the card edit loads the member with his whole history.
    void lookupByCardFillsPanelAndGrids() {
        makeWindow();
        // The member-only buttons are there before any member is loaded. It is the walk-in that
        // hides them.
        QVERIFY(memberButtonsShown());
        // The blanks around the card number are trimmed before the lookup.
        typeCard(QStringLiteral("  0001 "));
        QVERIFY(seam->shown.isEmpty());
        QCOMPARE(shownTexts(), (QStringList{"0001", "张三", "金卡", "05-06", "1200.50元", "350.25元", "13800001111", "120分",
                                            "王芳", "消费总额：850.00元", ""}));
        QCOMPARE(mainForm->Memo1->toPlainText(), QStringLiteral("VIP客户"));
        QVERIFY(mainForm->Edit1->text().isEmpty());
        QVERIFY(memberButtonsShown());
        // Bills newest first, the pending one left out; the lines are those of the newest.
        QCOMPARE(column(dm->ADOQ_mainhyxf, QStringLiteral("消费单号")), (QStringList{"XF202403050002", "XF202403010001"}));
        // The newest bill has two lines and the older one a single line, so two names here show
        // that the lines follow the first row of the bill grid.
        QCOMPARE(column(dm->ADOQ_mainxfmx, QStringLiteral("名称")), (QStringList{"足疗", "面膜"}));
        QCOMPARE(rows(mainForm->DBGrid2), 2);
        // All four payments count, the refund included, as no fee type is chosen yet.
        QCOMPARE(rows(mainForm->DBGrid3), 4);
        QCOMPARE(column(dm->ADOQ_mainhyjf, QStringLiteral("交费日期")).first(), QStringLiteral("2024-03-04 10:00:00"));
        QCOMPARE(column(dm->ADOQ_maintcmx, QStringLiteral("项目名称")), QStringList{"足疗"});
        // The two identical exchange rows must both appear, along with the row that earned the
        // points.
        QCOMPARE(rows(mainForm->DBGrid4), 3);
        QCOMPARE(rows(mainForm->DBGrid5), 2);
        // Layout: widths of the panel, the card column hidden on three grids.
        // The widths are the least a column gets: none is narrower than its title and texts.
        QCOMPARE(mainForm->DBGrid1->columnMinimum(0), 86);
        QCOMPARE(mainForm->DBGrid2->columnMinimum(6), 70);
        QCOMPARE(mainForm->DBGrid3->columnMinimum(17), 200);
        // Hidden columns are skipped, as they have no visible width to compare. The grid's name
        // and column title go into the failure text, because the same check runs for many columns.
        for (DataGrid* g : {mainForm->DBGrid1, mainForm->DBGrid2, mainForm->DBGrid3, mainForm->DBGrid4, mainForm->DBGrid5})
            for (int c = 0; c < g->model()->columnCount(); ++c)
                if (!g->isColumnHidden(c))
                    QVERIFY2(g->columnWidth(c) >= std::max(g->columnMinimum(c), g->neededWidth(c)),
                             qPrintable(g->objectName() + u' ' + g->model()->headerData(c, Qt::Horizontal).toString()));
        // Column 0 holds the card number in these three grids, where it would repeat the same
        // value on each row.
        for (DataGrid* g : {mainForm->DBGrid3, mainForm->DBGrid4, mainForm->DBGrid5})
            QVERIFY(g->isColumnHidden(0));
        QVERIFY(!mainForm->DBGrid1->isColumnHidden(0));

        // A card no member has: the message, the panel keeps its member.
        typeCard(QStringLiteral("0999"));
        QCOMPARE(seam->texts(), QStringList{"会员卡号不存在！"});
        QCOMPARE(seam->shown.first().icon, ui::Icon::Warning);
        QCOMPARE(mainForm->Label11->text(), QStringLiteral("0001"));
        // The edit is emptied after a failed lookup too, so the next card can be entered straight
        // away.
        QVERIFY(mainForm->Edit1->text().isEmpty());
        // An empty card does nothing.
        seam->clear();
        // Blanks alone count as empty. The seam was cleared just before, so a message found here
        // could only come from this step.
        typeCard(QStringLiteral("   "));
        QVERIFY(seam->shown.isEmpty());
        QCOMPARE(mainForm->Label11->text(), QStringLiteral("0001"));
    }

    // The lines query depends on a current bill, and this member has none. It must still be
    // opened, so that the lines grid shows its columns with no rows.
    void memberWithoutBillsHasNoLines() {
        makeWindow();
        typeCard(QStringLiteral("0002"));
        QCOMPARE(rows(mainForm->DBGrid1), 0);
        QCOMPARE(rows(mainForm->DBGrid2), 0);
        QVERIFY(dm->ADOQ_mainxfmx->isOpen());
        QVERIFY(dm->ADOQ_mainxfmx->fieldCount() > 0);
    }

    // "散客" shows fixed texts without a debt; the walk-in card typed in loads
    // his row like any member's, debt included. Both hide the member-only buttons.
    void walkIn_data() {
        QTest::addColumn<bool>("typed");
        QTest::addColumn<QStringList>("expected");
        // The row set up in walkIn() has a balance of 7 and a debt of 25, yet the button shows
        // 0.00 and no debt. The total spent of 999 does come from the row.
        QTest::newRow("散客 button") << false
            << QStringList{"00000", "散客", "无", "00-00", "0.00元", "0.00元", "", "0分", "未指定", "消费总额：999.00元", ""};
        // The same row read as an ordinary member: the balance of 7 and the debt of 25 appear.
        QTest::newRow("card typed") << true
            << QStringList{"00000", "散客", "无", "00-00", "0.00元", "7.00元", "", "0分", "未指定", "消费总额：999.00元",
                           "该会员有欠款：25.00元"};
    }
    void walkIn() {
        QFETCH(bool, typed);
        QFETCH(QStringList, expected);
        // The fixture does not insert card 00000. The update relies on a fresh test database
        // already holding the walk-in's row.
        tdb->exec(QStringLiteral(
            "update [会员信息] set [已消费金额]=999,[卡内余额]=7,[备注]='散客备注' where [会员卡号]='00000';"
            "insert into [会员交费] ([会员卡号],[欠款金额]) values ('00000',25);"
            "insert into [会员消费] ([消费单号],[会员卡号],[消费日期],[挂单]) values ('XF1','00000','2024-03-01 10:00:00',0);"));
        makeWindow();
        if (typed)
            typeCard(WalkInCard);
        else
            mainForm->BitBtn2->click();
        QCOMPARE(shownTexts(), expected);
        QCOMPARE(mainForm->Memo1->toPlainText(), QStringLiteral("散客备注"));
        QVERIFY(!memberButtonsShown());
        // Whichever way he is chosen, the walk-in's bills are loaded, so his one bill is listed.
        QCOMPARE(rows(mainForm->DBGrid1), 1);

        // Clearing keeps the buttons hidden until a member is loaded.
        mainForm->BitBtn5->click();
        // Clearing does not touch the buttons' state; it is the next ordinary member that brings
        // them back. After clearing an ordinary member they are still shown, as
        // clearLeavesNoMember() checks.
        QVERIFY(!memberButtonsShown());
        typeCard(QStringLiteral("0001"));
        QVERIFY(memberButtonsShown());
    }

    // Without the walk-in's row the button gives no message and member 0001 stays in the panel.
    // The member-only buttons are hidden all the same.
    void walkInRowMissingChangesNothing() {
        tdb->exec(QStringLiteral("delete from [会员信息] where [会员卡号]='00000';"));
        makeWindow();
        typeCard(QStringLiteral("0001"));
        mainForm->BitBtn2->click();
        QVERIFY(seam->shown.isEmpty());
        QCOMPARE(mainForm->Label11->text(), QStringLiteral("0001"));
        QVERIFY(!memberButtonsShown());
    }

    void clearLeavesNoMember() {
        makeWindow();
        typeCard(QStringLiteral("0001"));
        // Filter, tab and card text are all moved off their initial state first, so the checks
        // below can tell what was reset from what was kept.
        mainForm->ComboBox1->setCurrentIndex(2);
        mainForm->PageControl1->setCurrentIndex(3);
        mainForm->Edit1->setText(QStringLiteral("0002"));
        mainForm->BitBtn5->click();
        // The cleared panel has its own texts: the total spent reads 0元 without decimals and the
        // points are blank, unlike a member whose values are zero.
        QCOMPARE(shownTexts(), (QStringList{"", "", "", "", "", "", "", "", "", "消费总额：0元", ""}));
        QVERIFY(mainForm->Edit1->text().isEmpty());
        QVERIFY(mainForm->Memo1->toPlainText().isEmpty());
        QVERIFY(mainForm->hyzplj.isEmpty());
        // Zero and not -1: the grids keep their models, and with them their columns, while the
        // rows go.
        for (DataGrid* g : {mainForm->DBGrid1, mainForm->DBGrid2, mainForm->DBGrid3, mainForm->DBGrid4, mainForm->DBGrid5, mainForm->DBGrid6})
            QCOMPARE(rows(g), 0);
        QVERIFY(mainForm->DBGrid4->isColumnHidden(0));
        // Tab and filters stay.
        QCOMPARE(mainForm->PageControl1->currentIndex(), 3);
        QCOMPARE(mainForm->ComboBox1->currentIndex(), 2);
        QVERIFY(memberButtonsShown());
    }

    void photo_data() {
        QTest::addColumn<QString>("photo"); // "", "present", "gone"
        QTest::newRow("no photo row") << "";
        QTest::newRow("file present") << "present";
        QTest::newRow("file gone") << "gone";
    }
    void photo() {
        QFETCH(QString, photo);
        const QString path = tdb->dir() + QStringLiteral("/zp0001.png");
        if (photo == u"present") {
            QImage img(40, 20, QImage::Format_RGB32);
            img.fill(Qt::red);
            QVERIFY(img.save(path));
        }
        // Two photo rows with the same path, the higher number inserted first, so the member has
        // more than one photo row. For "gone" the rows are written but no file is saved.
        if (!photo.isEmpty())
            tdb->exec(QStringLiteral("insert into [会员照片] ([会员卡号],[序号],[照片路径]) values ('0001',2,'%1'),('0001',1,'%1');").arg(path));
        makeWindow();
        // The default picture is measured before any lookup, so the test does not depend on its
        // actual size.
        const QSize frame = mainForm->Image1->pixmap().size();
        typeCard(QStringLiteral("0001"));
        // The path is taken from the photo row even when the file is gone. Only the picture falls
        // back to the default.
        QCOMPARE(mainForm->hyzplj, photo.isEmpty() ? QString() : path);
        QCOMPARE(mainForm->Image1->pixmap().size(), photo == u"present" ? QSize(40, 20) : frame);
        QVERIFY(seam->shown.isEmpty());
        // The next member without a photo shows the default picture again.
        typeCard(QStringLiteral("0002"));
        // Both the path and the picture of the previous member have to go, or 0002 would be shown
        // with the photo of 0001.
        QVERIFY(mainForm->hyzplj.isEmpty());
        QCOMPARE(mainForm->Image1->pixmap().size(), frame);
    }

    // A photo file replaced under the same path is shown anew; one removed
    // gives the default picture back.
    void photoReplacedIsShownAnew() {
        const QString path = tdb->dir() + QStringLiteral("/zp0001.png");
        // The QVERIFY in here returns from the lambda only: a failed save marks the test as
        // failed, but the test goes on.
        auto save = [&](QSize size, QColor colour) {
            QImage img(size, QImage::Format_RGB32);
            img.fill(colour);
            QVERIFY(img.save(path));
        };
        save(QSize(40, 20), Qt::red);
        tdb->exec(QStringLiteral("insert into [会员照片] ([会员卡号],[序号],[照片路径]) values ('0001',1,'%1');").arg(path));
        makeWindow();
        const QSize frame = mainForm->Image1->pixmap().size();
        typeCard(QStringLiteral("0001"));
        QCOMPARE(mainForm->Image1->pixmap().size(), QSize(40, 20));
        // Same path, other size and colour: a picture cached by path alone would still be the red
        // one of 40 by 20.
        save(QSize(30, 60), Qt::blue);
        typeCard(QStringLiteral("0001"));
        QCOMPARE(mainForm->Image1->pixmap().size(), QSize(30, 60));
        // PNG is lossless, so the pixel has exactly the colour that was saved.
        QCOMPARE(mainForm->Image1->pixmap().toImage().pixelColor(5, 5), QColor(Qt::blue));
        QVERIFY(QFile::remove(path));
        typeCard(QStringLiteral("0001"));
        // The path still comes from the photo row after the file was removed; just the picture
        // reverts.
        QCOMPARE(mainForm->hyzplj, path);
        QCOMPARE(mainForm->Image1->pixmap().size(), frame);
    }

    // Look-up after look-up, each member's own rows and values are shown and
    // the columns are laid out for them as after a first open: a longer text
    // widens its column, the next member's give the width back, a column the
    // operator dragged returns to its laid-out width, hidden ones stay hidden.
    void lookupsAgainShowTheNewRowsAndLayout() {
        makeWindow();
        typeCard(QStringLiteral("0001"));
        DataGrid* bills = mainForm->DBGrid1;
        const int remark = bills->dataSetModel()->columnOf(QStringLiteral("备注"));
        QVERIFY(remark > 0);
        // The layout rule: a column is as wide as the larger of its set minimum and what its title
        // and texts need.
        auto fitted = [](DataGrid* g, int c) { return std::max(g->columnMinimum(c), g->neededWidth(c)); };
        // The width while no bill has a remark. It is the baseline both for the widening and for
        // the return to normal.
        const int plain = bills->columnWidth(remark);
        QCOMPARE(plain, fitted(bills, remark));
        // Stands for the operator dragging a column; the next lookup has to undo it.
        bills->setColumnWidth(1, 400);

        // The long remark goes on the older bill, the second row of the grid, so the column only
        // widens if more than the first row is measured. The new balance and journal row show that
        // the same card is read afresh.
        tdb->exec(QStringLiteral(
            "update [会员消费] set [消费备注]='这一单的备注写得很长很长很长很长很长很长很长很长很长' where [消费单号]='XF202403010001';"
            "update [会员信息] set [卡内余额]=99 where [会员卡号]='0001';"
            "insert into [会员余额变动] ([会员卡号],[变动日期],[变动类型],[余额增加],[余额减少],[当时卡内余额]) values"
            " ('0001','2024-03-07 10:00:00','储值卡交费',10,0,99);"));
        typeCard(QStringLiteral("0001"));
        QCOMPARE(mainForm->Label16->text(), QStringLiteral("99.00元"));
        QCOMPARE(rows(mainForm->DBGrid5), 3);
        QVERIFY(bills->columnWidth(remark) > plain);
        // This covers column 1 as well, which has to come back from 400.
        for (int c = 0; c < bills->model()->columnCount(); ++c)
            QCOMPARE(bills->columnWidth(c), fitted(bills, c));
        QVERIFY(mainForm->DBGrid5->isColumnHidden(0));

        // Another member, then the first one deleted: his card is no longer found.
        typeCard(QStringLiteral("0130"));
        // This member has no bills, so the width must be worked out from the rows now present and
        // not kept from the long remark.
        QCOMPARE(rows(bills), 0);
        QCOMPARE(bills->columnWidth(remark), plain);
        QCOMPARE(column(dm->ADOQ_mainhyjf, QStringLiteral("交费类型")), (QStringList{"套餐续费", "储值卡交费"}));
        // An earlier successful lookup of 0001 must not be answered from kept rows. The panel and
        // the grids stay with 0130 and his two payments.
        tdb->exec(QStringLiteral("delete from [会员信息] where [会员卡号]='0001';"));
        typeCard(QStringLiteral("0001"));
        QCOMPARE(seam->texts(), QStringList{"会员卡号不存在！"});
        QCOMPARE(mainForm->Label11->text(), QStringLiteral("0130"));
        QCOMPARE(rows(mainForm->DBGrid3), 2);
        QVERIFY(mainForm->DBGrid3->isColumnHidden(0));
    }

    // The search lists members that are not disabled (prospects and the walk-in
    // included) whose card, name, type, phone or remark holds the text.
    void search_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("cards");
        // 0130 matches by card, 0001 by phone and 0004 by remark. The phone of 0005 starts with 13
        // too, but that member is disabled.
        QTest::newRow("digits in card, phone and remark") << "13" << QStringList{"0001", "0004", "0130"};
        // The quote has to reach the query as data; put bare into an SQL literal it would end the
        // string early.
        QTest::newRow("a quote in the text") << "O'B" << QStringList{"0006"};
        QTest::newRow("trimmed name") << "  李四 " << QStringList{"0002"};
        QTest::newRow("card type") << "意向" << QStringList{"0002"};
        QTest::newRow("walk-in") << "散客" << QStringList{"00000"};
        QTest::newRow("disabled member never") << "孙七" << QStringList{};
        // The six fixture members and the walk-in less the disabled one. Cards sort as text, so
        // 00000 comes before 0001.
        QTest::newRow("empty text lists all") << "" << QStringList{"00000", "0001", "0002", "0004", "0006", "0130"};
    }
    void search() {
        QFETCH(QString, text);
        QFETCH(QStringList, cards);
        makeWindow();
        mainForm->BitBtn1->click();
        QVERIFY(!mainForm->Panel1->isHidden());
        QVERIFY(dm->ADODS_xfhy->isOpen());
        QCOMPARE(mainForm->DBGrid7->columnWidth(6), 200);
        // Setting the text filters the list at once, with no button in between.
        mainForm->Edit2->setText(text);
        QCOMPARE(column(dm->ADODS_xfhy, QStringLiteral("会员卡号")), cards);
        QVERIFY(seam->shown.isEmpty());
        // With nothing listed the pick button must leave the popup open, and the walk through a
        // successful pick below does not apply.
        if (cards.isEmpty()) {
            mainForm->BitBtn18->click(); // nothing to pick
            QVERIFY(!mainForm->Panel1->isHidden());
            return;
        }
        // No row was selected by hand, so the first one in the list is taken. Closing the popup
        // also closes its data set.
        mainForm->BitBtn18->click();
        QCOMPARE(mainForm->Label11->text(), cards.first());
        QVERIFY(mainForm->Panel1->isHidden());
        QVERIFY(!dm->ADODS_xfhy->isOpen());
        // Opened again, the list starts unfiltered.
        mainForm->BitBtn1->click();
        QVERIFY(mainForm->Edit2->text().isEmpty());
        QCOMPARE(dm->ADODS_xfhy->recordCount(), 6);
    }

    void searchCancelAndVanishedMember() {
        makeWindow();
        typeCard(QStringLiteral("0001"));
        mainForm->BitBtn1->click();
        mainForm->Edit2->setText(QStringLiteral("王五"));
        // Cancelling must not load the member, although the filter has left 王五 as the one row to
        // pick.
        mainForm->BitBtn19->click();
        QVERIFY(mainForm->Panel1->isHidden());
        QVERIFY(!dm->ADODS_xfhy->isOpen());
        QCOMPARE(mainForm->Label11->text(), QStringLiteral("0001"));

        // A member deleted since the list opened is not loaded; the popup closes.
        mainForm->BitBtn1->click();
        mainForm->Edit2->setText(QStringLiteral("王五"));
        // Deleted after the list was filled, so the pick refers to a card the database no longer
        // has. Unlike an unknown card typed in, this gives no message.
        tdb->exec(QStringLiteral("delete from [会员信息] where [会员卡号]='0130';"));
        mainForm->BitBtn18->click();
        QCOMPARE(mainForm->Label11->text(), QStringLiteral("0001"));
        QVERIFY(mainForm->Panel1->isHidden());
        QVERIFY(seam->shown.isEmpty());
    }

    // A click on a bill shows that bill's lines; value labels lead to their tabs.
    void clicksOnTheWindow() {
        makeWindow();
        mainForm->show();
        // Clicks aimed at cells need the real layout of a window on screen.
        QVERIFY(QTest::qWaitForWindowExposed(mainForm));
        typeCard(QStringLiteral("0001"));
        QAbstractItemModel* bills = mainForm->DBGrid1->model();
        // Row 1 is the older bill. The click goes to the viewport because visualRect() gives
        // viewport coordinates. The lines change from the two of the newest bill to the single one
        // of this bill.
        QTest::mouseClick(mainForm->DBGrid1->viewport(), Qt::LeftButton, {},
                          mainForm->DBGrid1->visualRect(bills->index(1, 1)).center());
        QCOMPARE(column(dm->ADOQ_mainxfmx, QStringLiteral("名称")), QStringList{"足疗"});

        const std::pair<QLabel*, int> targets[] = {{mainForm->Label15, 1}, {mainForm->Label16, 4}, {mainForm->Label18, 3}};
        for (const auto& [label, tab] : targets) {
            // Back to the first tab each time, so the tab found afterwards is due to this click
            // and not to the one before.
            mainForm->PageControl1->setCurrentIndex(0);
            QTest::mouseClick(label, Qt::LeftButton);
            QCOMPARE(mainForm->PageControl1->currentIndex(), tab);
        }
        mainForm->hide();
    }

    // The fee-type filter stays in force when another member is loaded.
    void feeTypeFilter_data() {
        // The choice is an index in the combo box. The first list is for member 0001 and the
        // second for 0130, both newest payment first.
        QTest::addColumn<int>("choice");
        QTest::addColumn<QStringList>("first");
        QTest::addColumn<QStringList>("second");
        QTest::newRow("所有类型 shows refunds") << 0 << QStringList{"套餐续费", "储值卡退费", "套餐续费", "储值卡交费"}
                                                << QStringList{"套餐续费", "储值卡交费"};
        // The filter matches the whole type, so 储值卡退费 does not slip in.
        QTest::newRow("储值卡交费") << 1 << QStringList{"储值卡交费"} << QStringList{"储值卡交费"};
        QTest::newRow("套餐续费") << 2 << QStringList{"套餐续费", "套餐续费"} << QStringList{"套餐续费"};
    }
    void feeTypeFilter() {
        QFETCH(int, choice);
        QFETCH(QStringList, first);
        QFETCH(QStringList, second);
        makeWindow();
        typeCard(QStringLiteral("0001"));
        // Chosen with a member already loaded, so the filter has to requery at once. The next
        // lookup must then apply it without a new choice.
        mainForm->ComboBox1->setCurrentIndex(choice);
        QCOMPARE(column(dm->ADOQ_mainhyjf, QStringLiteral("交费类型")), first);
        typeCard(QStringLiteral("0130"));
        QCOMPARE(column(dm->ADOQ_mainhyjf, QStringLiteral("交费类型")), second);
    }

    // Deleting an exchange gives the points back and journals it; only the
    // selected row goes, also when another row has the same values.
    void deleteExchange_data() {
        // Points start at 120 and the deleted exchange was worth 50, hence 170. With all kinds
        // shown the grid keeps three rows, since one is deleted and a compensating one is added.
        // With exchanges only it drops from two to one.
        QTest::addColumn<QString>("operatorName");
        QTest::addColumn<bool>("exchangesOnly");
        QTest::addColumn<int>("row");
        QTest::addColumn<bool>("answer");
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<int>("points");
        QTest::addColumn<int>("exchangesLeft");
        QTest::addColumn<int>("gridRows");
        QTest::newRow("exchange deleted") << kSuper << false << 0 << true << QStringList{"确定要删除该兑换记录吗？"} << 170 << 1 << 3;
        QTest::newRow("exchanges only: the new row hidden")
            << kSuper << true << 1 << true << QStringList{"确定要删除该兑换记录吗？"} << 170 << 1 << 1;
        QTest::newRow("cancelled") << kSuper << false << 0 << false << QStringList{"确定要删除该兑换记录吗？"} << 120 << 2 << 3;
        // Row 2 is the oldest entry, the one that earned points. The button ignores it without
        // asking.
        QTest::newRow("not an exchange") << kSuper << false << 2 << true << QStringList{} << 120 << 2 << 3;
        // The right is checked before the question, so the refusal is the only message and the
        // prepared answer is not used.
        QTest::newRow("right refused") << "张三" << false << 0 << true << QStringList{"对不起，您无权进行删除兑换积分操作！"} << 120 << 2 << 3;
    }
    void deleteExchange() {
        QFETCH(QString, operatorName);
        QFETCH(bool, exchangesOnly);
        QFETCH(int, row);
        QFETCH(bool, answer);
        QFETCH(QStringList, messages);
        QFETCH(int, points);
        QFETCH(int, exchangesLeft);
        QFETCH(int, gridRows);
        // The operator has to exist before makeWindow() logs in. Nothing but the name and an empty
        // password is set, so he gets no extra rights.
        tdb->exec(QStringLiteral("insert into [操作人员] ([操作人员],[操作密码]) values ('张三','');"));
        makeWindow(operatorName);
        typeCard(QStringLiteral("0001"));
        // One click restricts the grid to exchanges and a second brings all kinds back. The filter
        // is therefore used in either case, and deletion has to work after it.
        mainForm->CheckBox1->click();
        if (!exchangesOnly)
            mainForm->CheckBox1->click();
        // Selected after the filter is settled, since the filter decides which record a row number
        // stands for. Numbering starts at 0.
        dm->ADOQ_mainjfgl->setRecNo(row);
        // The answer must be in place before the click, as the question is asked while click() is
        // running.
        seam->answers = {answer};
        mainForm->BitBtn14->click();

        QCOMPARE(seam->texts(), messages);
        QCOMPARE(tdb->scalar(QStringLiteral("select [积分] from [会员信息] where [会员卡号]='0001'")).toInt(), points);
        // The label has to agree with the database whether or not anything was deleted.
        QCOMPARE(mainForm->Label18->text(), QString::number(points) + QStringLiteral("分"));
        QCOMPARE(tdb->scalar(QStringLiteral("select count(*) from [会员积分管理] where [变动类型]='积分兑换'")).toInt(), exchangesLeft);
        QCOMPARE(rows(mainForm->DBGrid4), gridRows);
        // Joins six columns into one string so that a single comparison covers the whole journal
        // entry. Without such an entry the result is empty.
        const QString added = tdb->scalar(QStringLiteral(
            "select [会员卡号]||'|'||[积分增加]||'|'||[积分减少]||'|'||[剩余积分]||'|'||[操作员]||'|'||[备注] "
            "from [会员积分管理] where [变动类型]='删除积分兑换记录'"));
        // A total of 170 marks the rows in which the deletion went through: 50 added, 0 taken, 170
        // left. In the others no compensating entry may exist.
        if (points == 170) {
            QCOMPARE(added, QStringLiteral("0001|50|0|170|超级用户|删除会员兑换积分，积分增加"));
            QVERIFY(mainForm->DBGrid4->isColumnHidden(0));
        } else {
            QVERIFY(added.isEmpty());
        }
    }

    // A failure half way leaves the points, the exchange and the journal as they were.
    void deleteExchangeFailingWritesNothing() {
        // The trigger lets everything pass except the compensating journal entry. Whatever the
        // deletion has written by then must be rolled back with it.
        tdb->exec(QStringLiteral(
            "create trigger [no_compensation] before insert on [会员积分管理] when new.[变动类型]='删除积分兑换记录' "
            "begin select raise(abort, '磁盘已满'); end;"));
        makeWindow();
        typeCard(QStringLiteral("0001"));
        dm->ADOQ_mainjfgl->setRecNo(0);
        // The handler is called directly and not through BitBtn14, because Qt does not support
        // exceptions that leave a slot run by a signal.
        QVERIFY_THROWS_EXCEPTION(db::Error, mainForm->deleteExchangeClick());
        QCOMPARE(tdb->scalar(QStringLiteral("select [积分] from [会员信息] where [会员卡号]='0001'")), QStringLiteral("120"));
        // Three entries, as in the fixture: the exchange is still there and nothing was added.
        QCOMPARE(tdb->count(QStringLiteral("会员积分管理")), 3);
        QCOMPARE(mainForm->Label18->text(), QStringLiteral("120分"));
        QCOMPARE(rows(mainForm->DBGrid4), 3);
    }

    void saveRemark_data() {
        QTest::addColumn<QString>("card");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored");
        QTest::newRow("trimmed") << "0001" << "  每周三来  \n" << "每周三来";
        QTest::newRow("emptied") << "0001" << "" << "";
        QTest::newRow("walk-in like any") << "00000" << "常客" << "常客";
    }
    void saveRemark() {
        QFETCH(QString, card);
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        makeWindow();
        // Nothing happens without a member.
        mainForm->BitBtn16->click();
        QVERIFY(seam->shown.isEmpty());
        typeCard(card);
        // Set after the lookup, which fills the memo with the stored remark and would overwrite
        // the text.
        mainForm->Memo1->setPlainText(typed);
        mainForm->BitBtn16->click();
        QCOMPARE(tdb->scalar(QStringLiteral("select [备注] from [会员信息] where [会员卡号]='%1'").arg(card)), stored);
        QCOMPARE(seam->texts(), QStringList{"备注信息保存成功！"});
        // The success message uses the warning icon as well, so the icon does not tell success
        // from failure here.
        QCOMPARE(seam->shown.first().icon, ui::Icon::Warning);
        // Another member's remark is still empty, which shows that the update was limited to the
        // one card.
        QCOMPARE(tdb->scalar(QStringLiteral("select [备注] from [会员信息] where [会员卡号]='0002'")), QString());
    }

    // The print buttons preview their report with the member's captions; nothing without a member.
    void prints_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("countLabel");
        QTest::addColumn<QString>("count");
        QTest::newRow("payments") << "BitBtn11" << "QRLabel15" << "记录数：4";
        QTest::newRow("packages") << "BitBtn12" << "QRLabel10" << "记录数：1";
        QTest::newRow("balance") << "BitBtn15" << "QRLabel14" << "记录数：2";
        // The remark report has no record count. This row checks its text instead, trimmed from
        // what is typed into the memo.
        QTest::newRow("remark") << "BitBtn17" << "QRLabel6" << "今天要回访";
    }
    void prints() {
        QFETCH(QString, button);
        QFETCH(QString, countLabel);
        QFETCH(QString, count);
        makeWindow();
        // The button is found by object name because a data row carries just a string. The check
        // after it catches a renamed button.
        auto* b = mainForm->findChild<QPushButton*>(button);
        QVERIFY(b);
        b->click();
        QVERIFY(previews().isEmpty());
        typeCard(QStringLiteral("0001"));
        // Typed but not saved: the database still holds VIP客户, so the report has to take its text
        // from the memo.
        mainForm->Memo1->setPlainText(QStringLiteral("  今天要回访 "));
        b->click();
        // Exactly one preview, so the earlier click without a member left none behind.
        QCOMPARE(previews().size(), 1);
        const report::Report& r = previews().first()->report();
        QCOMPARE(r.label(QStringLiteral("QRLabel2"))->text(), QStringLiteral("会员卡号：0001"));
        QCOMPARE(r.label(QStringLiteral("QRLabel3"))->text(), QStringLiteral("会员姓名：张三"));
        QCOMPARE(r.label(QStringLiteral("QRLabel4"))->text(),
                 QStringLiteral("打印日期：") + QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")));
        QCOMPARE(r.label(countLabel)->text(), count);
        QVERIFY(seam->shown.isEmpty());
    }

    // Printed while filtered on 套餐续费: only those rows, counted and summed.
    void paymentsReportPrintsTheFilteredRows() {
        makeWindow();
        typeCard(QStringLiteral("0001"));
        mainForm->ComboBox1->setCurrentIndex(2);
        mainForm->BitBtn11->click();
        QCOMPARE(previews().size(), 1);
        const QString pdf = tdb->dir() + QStringLiteral("/payments.pdf");
        // The report is exported and read back, so the checks apply to the printed page and not
        // just to the rows behind it.
        QVERIFY(previews().first()->report().exportPdf(pdf));
        const QString text = pdfText(pdf);
        QVERIFY2(text.contains(QStringLiteral("会员交费记录")), qPrintable(text));
        QVERIFY(text.contains(QStringLiteral("会员卡号：0001")));
        QVERIFY(text.contains(QStringLiteral("记录数：2")));
        QVERIFY(text.contains(QStringLiteral("实际到帐")));
        // Both payments of this type and no further mention of it. The refund and the stored-value
        // payment are filtered out.
        QCOMPARE(text.count(QStringLiteral("套餐续费")), 2);
        QVERIFY(!text.contains(QStringLiteral("储值卡交费")));
        QVERIFY(text.contains(QStringLiteral("2024-03-04 10:00:00")));
        QVERIFY(text.contains(QStringLiteral("2024-03-02 10:00:00")));
        QVERIFY(!text.contains(QStringLiteral("2024-03-01 10:00:00")));
        QVERIFY(text.contains(QStringLiteral("500.00"))); // 300 + 200 under 应付金额
        // The preview keeps its rows when the grid's filter changes afterwards.
        mainForm->ComboBox1->setCurrentIndex(0);
        // The grid now lists all four payments again while the open preview must stay at two. It
        // therefore cannot depend on the grid's live rows.
        QCOMPARE(previews().first()->report().currentData().rowCount(), 2);
    }

    // Another window changed the member: the named labels and grids are rewritten.
    void refreshRewritesWhatChanged() {
        makeWindow();
        mainForm->RefreshMemberPanel(TmainForm::PanelPart::Balance); // no member: nothing
        typeCard(QStringLiteral("0001"));
        // Changes more than the first refresh names, so values that stay old show that only the
        // requested parts are reread.
        tdb->exec(QStringLiteral(
            "update [会员信息] set [卡内余额]=400,[积分]=200,[累计交费]=1300 where [会员卡号]='0001';"
            "insert into [会员交费] ([会员卡号],[交费日期],[交费类型],[欠款金额]) values ('0001','2024-03-09 10:00:00','储值卡交费',12);"
            "insert into [会员消费] ([消费单号],[会员卡号],[消费日期],[挂单]) values ('XF202403100004','0001','2024-03-10 10:00:00',0);"
            "insert into [消费明细] ([消费单号],[消费类型],[项目名称]) values ('XF202403100004','产品消费','精油');"));
        mainForm->RefreshMemberPanel(TmainForm::PanelPart::Balance | TmainForm::PanelPart::Points | TmainForm::PanelPart::Payments);
        QCOMPARE(mainForm->Label16->text(), QStringLiteral("400.00元"));
        QCOMPARE(mainForm->Label18->text(), QStringLiteral("200分"));
        // Still the old total although the database has 1300, because TotalPaid was not asked for.
        // The bill grid likewise stays at two rows.
        QCOMPARE(mainForm->Label15->text(), QStringLiteral("1200.50元"));
        QCOMPARE(rows(mainForm->DBGrid3), 5);
        QCOMPARE(rows(mainForm->DBGrid1), 2);
        QVERIFY(mainForm->DBGrid3->isColumnHidden(0));
        mainForm->RefreshMemberPanel(TmainForm::PanelPart::Bills | TmainForm::PanelPart::Debt | TmainForm::PanelPart::TotalPaid);
        QCOMPARE(rows(mainForm->DBGrid1), 3);
        // The new bill is now the first row, so the lines have to move on to it.
        QCOMPARE(column(dm->ADOQ_mainxfmx, QStringLiteral("名称")), QStringList{"精油"});
        // The fixture rows carry no debt, so the sum is just the 12 of the added payment.
        QCOMPARE(mainForm->Label22->text(), QStringLiteral("该会员有欠款：12.00元"));
        QCOMPARE(mainForm->Label15->text(), QStringLiteral("1300.00元"));
    }
};

// Creates the QApplication that widgets need and runs the test slots. The include below pulls in
// the moc output, required because a Q_OBJECT class is defined in a source file.
QTEST_MAIN(TestMemberPanel)
#include "tst_memberpanel.moc"
