/*
 * Exercises the member list window against a test database: opening, filtering, packages,
 * printing, disabling, deleting, operator rights and the edit dialog. The window and the tests
 * share one dataset, so moving its cursor with select() chooses the member that the window's
 * commands act on. Most tests call prepare(), narrow the rows with filterBy() or the controls,
 * fire a button or menu action, and then compare the card numbers listed, the database rows and
 * the messages collected by the seam. Dialogs that a command opens are scripted by name
 * beforehand, and their checks run inside the script.
 */
#include <QAccessible>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

#include "card_fixture.h"
#include "members/hyxx.h"
#include "members/hyxxreport.h"
#include "members/hyxxs.h"
#include "platform/db/dberror.h"

using cardfixture::column;
using cardfixture::fullRows;
using cardfixture::Global;
using cardfixture::noRows;

namespace {

// Card 1003 is left out because it is disabled: it turns up in the expectations below once
// disabled members are shown.
const QStringList kEnabledMembers = {"1001", "1002", "1004"};
// Compared position by position with the visible columns, so the order counts as much as the
// headings. The password column is in the dataset but hidden, and therefore not listed here.
const QStringList kListColumns = {"会员卡号:70", "会员姓名:70", "性别:50",     "会员类型:70", "卡内余额:70",
                                  "已消费金额:70", "积分:60",   "身高(cm):70", "体重(kg):70", "年龄:50",
                                  "会员生日:70", "到期日期:70", "售价:70",     "禁用:50",     "联系电话:80",
                                  "办理时间:120", "备注:200"};

} // namespace

class TestMemberList : public QObject {
    Q_OBJECT

    std::unique_ptr<cardfixture::Environment> env;
    // The three window holders are declared after env, so even implicit destruction, which runs
    // backwards, takes the windows down before the environment they work on.
    std::unique_ptr<Global<ThyxxreportForm>> report;
    std::unique_ptr<Global<ThyxxsForm>> edit;
    std::unique_ptr<Global<ThyxxForm>> window;

    // This is the dataset behind the window's grid and not a copy. Its filter, cursor and open
    // state are what the user would see, and changing them changes the window.
    db::DataSet* list() const { return qmsvkrDMForm->ADODS_hyxx; }
    QStringList listed() const { return column(list(), QStringLiteral("会员卡号")); }
    // A failing QVERIFY leaves this helper only, not the test that called it: the failure is
    // recorded and the caller goes on with the cursor wherever it was.
    void select(const QString& card) { QVERIFY(list()->locate(QStringLiteral("会员卡号"), card)); }
    // The button handler comes last because it is what applies the name together with the type and
    // the check box. Changing the check box refilters on its own, so a call that flips it makes
    // the list change twice. An unknown type gives index -1, which leaves the combo without a
    // selection.
    void filterBy(const QString& type, const QString& name, bool showDisabled) {
        hyxxForm->ComboBox1->setCurrentIndex(hyxxForm->ComboBox1->findText(type));
        hyxxForm->CheckBox1->setChecked(showDisabled);
        hyxxForm->Edit1->setText(name);
        hyxxForm->BitBtn1Click();
    }

private slots:
    void init() {
        env = std::make_unique<cardfixture::Environment>();
        report = std::make_unique<Global<ThyxxreportForm>>(hyxxreportForm);
        edit = std::make_unique<Global<ThyxxsForm>>(hyxxsForm);
        window = std::make_unique<Global<ThyxxForm>>(hyxxForm);
    }
    // Reverse order of init: the windows go first and the environment last, because they still
    // refer to its data while they are being destroyed.
    void cleanup() {
        window.reset();
        edit.reset();
        report.reset();
        env.reset();
    }

    // The menu's opener shows the enabled formal members: never a prospect,
    // never the walk-in row; the first member's packages below.
    void openingShowsEnabledMembers() {
        // The checks sit in a script that runs only if the dialog opens. Without this flag a
        // command that opened nothing would pass the test with none of them executed.
        bool shown = false;
        env->seam.dialogs["hyxxForm"] = cardfixture::script([&] {
            shown = true;
            QCOMPARE(listed(), kEnabledMembers);
            QCOMPARE(cardfixture::shownColumns(hyxxForm->DBGrid1), kListColumns);
            QCOMPARE(cardfixture::items(hyxxForm->ComboBox1), (QStringList{"所有会员", "金卡", "银卡"}));
            QCOMPARE(hyxxForm->ComboBox1->currentIndex(), 0);
            QCOMPARE(hyxxForm->Label2->text(), QStringLiteral("会员【张三】所使用的套餐"));
            QCOMPARE(hyxxForm->DBGrid2->model()->rowCount(), 1);
            QCOMPARE(cardfixture::shownColumns(hyxxForm->DBGrid2),
                     (QStringList{"项目编号:100", "项目名称:160", "服务时间(分钟):100", "剩余次数:100", "周期(天):100",
                                  "备注:282"}));
            // The money windows are there.
            for (QToolButton* b : {hyxxForm->SpeedButton4, hyxxForm->SpeedButton9, hyxxForm->SpeedButton10,
                                   hyxxForm->SpeedButton11})
                QVERIFY2(b->isEnabled() && b->isVisible(), qPrintable(b->text()));
            QVERIFY(hyxxForm->N5->isEnabled() && hyxxForm->N6->isEnabled());
            QVERIFY(hyxxForm->SpeedButton1->isEnabled() && hyxxForm->N8->isEnabled());
        });
        testsupport::runCommand(QStringLiteral("hyxx"));
        QVERIFY(shown);
        // The operator of the environment has the right to open the list, so no message may have
        // appeared on the way.
        QCOMPARE(env->seam.texts(), QStringList());
    }

    // The list holds the card password's hash in a hidden column: nothing of
    // it reaches the accessibility bus, through the filters either.
    void passwordStaysOffTheBus() {
        const QString hash = QStringLiteral("$argon2id$v=19$m=65536,t=2,p=1$c2FsdHNhbHQ$aGFzaGhhc2g");
        // Written before prepare() so that the dataset loads it. The assertion at the end searches
        // for a fragment of this same text.
        env->tdb.exec(QStringLiteral("update [会员信息] set [会员密码]='%1' where [会员卡号]='1001'").arg(hash));
        hyxxForm->prepare();
        filterBy(QStringLiteral("所有会员"), QString(), true);
        select(QStringLiteral("1001"));
        const int password = list()->fieldIndex(QStringLiteral("会员密码"));
        QVERIFY(password >= 0 && hyxxForm->DBGrid1->isColumnHidden(password));
        QAccessibleInterface* table = QAccessible::queryAccessibleInterface(hyxxForm->DBGrid1);
        QVERIFY(table && table->tableInterface());
        QStringList read;
        // Walks all columns of the member's row, hidden ones included, since a hidden column can
        // still be asked for through the accessibility interface.
        for (int c = 0; c < table->tableInterface()->columnCount(); ++c)
            if (QAccessibleInterface* cell = table->tableInterface()->cellAt(list()->recNo(), c))
                read << cell->text(QAccessible::Name);
        // Proves that the right row was read. Without it, an empty result would satisfy the search
        // for the hash as well.
        QVERIFY(read.contains(QStringLiteral("1001")));
        QVERIFY2(!read.join(u'|').contains(QStringLiteral("argon2")), qPrintable(read.join(u'|')));
    }

    // Whatever the last filter was, opening starts again from the enabled
    // members of every type; closing drops the filter and the datasets.
    void openingResetsAndClosingCloses() {
        hyxxForm->prepare();
        // All three filter controls are moved away from their defaults, so that the second
        // prepare() has something to reset in each of them.
        filterBy(QStringLiteral("金卡"), QStringLiteral("张"), true);
        QCOMPARE(listed(), (QStringList{"1001", "1003"}));
        // This button closes the window, and with it both the member dataset and the package
        // query. The filter has to go too, or it would still apply at the next opening.
        hyxxForm->SpeedButton7->click();
        QVERIFY(!list()->isOpen() && !list()->filtered());
        QVERIFY(!qmsvkrDMForm->ADOQ_hytcxx->isOpen());

        hyxxForm->prepare();
        QCOMPARE(listed(), kEnabledMembers);
        QCOMPARE(hyxxForm->ComboBox1->currentText(), QStringLiteral("所有会员"));
        QVERIFY(hyxxForm->Edit1->text().isEmpty());
        QVERIFY(!hyxxForm->CheckBox1->isChecked());
    }

    // With a screen reader listening, every row a grid removes or inserts
    // costs; the list's grid hears of each change of its rows once.
    void eachChangeOfTheListIsOneReset() {
        hyxxForm->prepare();
        QAbstractItemModel* model = hyxxForm->DBGrid1->model();
        // The spies are attached after the first prepare(), so the signals of that opening are not
        // counted. They watch one model object throughout, which means closing and reopening must
        // keep the grid on that same model for the later counts to hold.
        QSignalSpy resets(model, &QAbstractItemModel::modelReset);
        QSignalSpy removed(model, &QAbstractItemModel::rowsRemoved);
        QSignalSpy inserted(model, &QAbstractItemModel::rowsInserted);
        // Returns an empty string for exactly one reset and no row signals, otherwise the three
        // counts, so that a failing QCOMPARE prints them. Clearing the spies here makes the next
        // step count from zero.
        const auto once = [&](const char* what) {
            const bool ok = resets.count() == 1 && removed.isEmpty() && inserted.isEmpty();
            const QString seen = QStringLiteral("%1: resets %2 removed %3 inserted %4")
                                     .arg(QString::fromUtf8(what)).arg(resets.count()).arg(removed.count()).arg(inserted.count());
            resets.clear();
            removed.clear();
            inserted.clear();
            return ok ? QString() : seen;
        };
        // The check box keeps its state in this call, and setting the combo's index from code does
        // not refilter, so the one reset expected comes from the button handler. Passing true
        // would flip the box and add a second.
        filterBy(QStringLiteral("金卡"), QStringLiteral("张"), false);
        QCOMPARE(once("filtered"), QString());
        hyxxForm->CheckBox1->setChecked(true); // refilters at once
        QCOMPARE(once("disabled shown"), QString());
        hyxxForm->SpeedButton7->click();
        QCOMPARE(once("closed"), QString());
        hyxxForm->prepare();
        QCOMPARE(once("reopened"), QString());
        QCOMPARE(model->rowCount(), int(kEnabledMembers.size()));
    }

    void filter_data() {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("showDisabled");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("all enabled") << "所有会员" << "" << false << kEnabledMembers;
        QTest::newRow("all with disabled") << "所有会员" << "" << true << QStringList{"1001", "1002", "1003", "1004"};
        QTest::newRow("type") << "金卡" << "" << false << QStringList{"1001"};
        QTest::newRow("type with disabled") << "金卡" << "" << true << QStringList{"1001", "1003"};
        // The blanks around the name are dropped before matching, and the rest may stand anywhere
        // in the name: both 1001 and the disabled 1003 contain it.
        QTest::newRow("name part") << "所有会员" << " 张 " << true << QStringList{"1001", "1003"};
        QTest::newRow("name and type") << "银卡" << "李" << false << QStringList{"1002"};
        QTest::newRow("name with quote") << "所有会员" << "O'B" << false << QStringList{"1004"};
        // A quote typed by the user has to be matched as a character of the name. Left unescaped
        // it would end the text literal in the filter expression.
        QTest::newRow("lone quote") << "所有会员" << "'" << false << QStringList{"1004"};
        // This row and the next tick the check box on purpose: showing disabled members must not
        // let the walk-in row or a prospect through either.
        QTest::newRow("walk-in never") << "所有会员" << "散客" << true << QStringList{};
        QTest::newRow("prospect never") << "所有会员" << "意向" << true << QStringList{};
    }
    void filter() {
        QFETCH(QString, type);
        QFETCH(QString, name);
        QFETCH(bool, showDisabled);
        QFETCH(QStringList, expected);
        hyxxForm->prepare();
        filterBy(type, name, showDisabled);
        QCOMPARE(listed(), expected);
    }

    // The type list and the check box take effect at once and leave the
    // typed name out until "查询" again; the edit keeps its text.
    void typeAndCheckBoxDropTheName() {
        hyxxForm->prepare();
        hyxxForm->Edit1->setText(QStringLiteral("李"));
        hyxxForm->BitBtn1->click();
        QCOMPARE(listed(), QStringList{"1002"});
        // Member 1002, found by the name, is of the other type. Name and type together would match
        // nobody, so seeing 1001 proves that the name was left out.
        cardfixture::choose(hyxxForm->ComboBox1, QStringLiteral("金卡"));
        QCOMPARE(listed(), QStringList{"1001"});
        QCOMPARE(hyxxForm->Edit1->text(), QStringLiteral("李"));

        cardfixture::choose(hyxxForm->ComboBox1, QStringLiteral("所有会员"));
        hyxxForm->BitBtn1->click();
        QCOMPARE(listed(), QStringList{"1002"});
        // The edit still holds the name that gave one row a moment ago, yet all four members
        // appear.
        hyxxForm->CheckBox1->click();
        QCOMPARE(listed(), (QStringList{"1001", "1002", "1003", "1004"}));
        // Unticked through the bus, as a screen reader does: the same at once.
        testsupport::toggleThroughBus(hyxxForm->CheckBox1);
        QCOMPARE(listed(), kEnabledMembers);
    }

    // A click shows the clicked member's packages; moving the row otherwise
    // does not; an empty list shows none.
    void packagesFollowClicks() {
        hyxxForm->prepare();
        hyxxForm->show();
        // The click below is aimed at a cell's rectangle on screen, which needs a window that has
        // been shown and laid out.
        QVERIFY(QTest::qWaitForWindowExposed(hyxxForm));
        DataGrid* grid = hyxxForm->DBGrid1;
        // Row 1 is the second enabled member, 1002. The first row would prove nothing, because its
        // packages are already shown on opening.
        const QModelIndex li = grid->model()->index(1, 2);
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(li).center());
        QCOMPARE(list()->asString(QStringLiteral("会员卡号")), QStringLiteral("1002"));
        QCOMPARE(hyxxForm->Label2->text(), QStringLiteral("会员【李四】所使用的套餐"));
        QCOMPARE(hyxxForm->DBGrid2->model()->rowCount(), 1);

        // Moves the cursor from code, without a click. The caption must go on naming the member
        // clicked before.
        select(QStringLiteral("1004"));
        QCOMPARE(hyxxForm->Label2->text(), QStringLiteral("会员【李四】所使用的套餐"));

        filterBy(QStringLiteral("所有会员"), QStringLiteral("nobody"), false);
        // Called directly because an empty list has no row to click. It must blank the caption and
        // the package grid instead of keeping the previous member's.
        hyxxForm->showPackages();
        QVERIFY(hyxxForm->Label2->text().isEmpty());
        QCOMPARE(hyxxForm->DBGrid2->model()->rowCount(), 0);
        hyxxForm->hide();
    }

    void print_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("cards");
        QTest::newRow("filtered") << "张" << QStringList{"1001"};
        QTest::newRow("all") << "" << kEnabledMembers;
        // An empty list still opens a preview, with a count of 0 and no rows.
        QTest::newRow("nobody") << "nobody" << QStringList{};
    }
    // The report prints the rows as filtered, in card order, and its count.
    void print() {
        QFETCH(QString, name);
        QFETCH(QStringList, cards);
        hyxxForm->prepare();
        filterBy(QStringLiteral("所有会员"), name, false);
        hyxxForm->SpeedButton5->click();
        const QList<TVaspPreview*> shown = cardfixture::previews();
        QCOMPARE(shown.size(), 1);
        const report::Report& r = shown.first()->report();
        QCOMPARE(r.label(QStringLiteral("QRLabel10"))->text(), QStringLiteral("记录数：%1").arg(cards.size()));
        // Read back from the report itself, so the comparison covers what would be printed and not
        // merely what the grid shows.
        const report::ReportData data = r.currentData();
        QStringList printed;
        for (int i = 0; i < data.rowCount(); ++i)
            printed << data.displayText(i, data.columnIndex(QStringLiteral("会员卡号")));
        QCOMPARE(printed, cards);
        QCOMPARE(r.titleText(), QStringLiteral("会员基本信息"));
    }

    // "禁用会员" flips the flag each time; while disabled members are not
    // shown, the member leaves the list at once.
    void disableToggles() {
        hyxxForm->prepare();
        // Disabled members are shown first so that 1002 stays in the list after the first flip.
        // The cursor stays on it, and the second trigger then flips the same member back.
        hyxxForm->CheckBox1->click();
        select(QStringLiteral("1002"));
        hyxxForm->N8->trigger();
        QCOMPARE(env->scalar("select [禁用] from [会员信息] where [会员卡号]='1002'"), QStringLiteral("1"));
        QCOMPARE(list()->asString(QStringLiteral("会员卡号")), QStringLiteral("1002"));
        hyxxForm->N8->trigger();
        QCOMPARE(env->scalar("select [禁用] from [会员信息] where [会员卡号]='1002'"), QStringLiteral("0"));

        // Now disabled members are hidden again. The refiltering may move the cursor, hence the
        // new select().
        hyxxForm->CheckBox1->click();
        select(QStringLiteral("1002"));
        hyxxForm->disableClick();
        QCOMPARE(env->scalar("select [禁用] from [会员信息] where [会员卡号]='1002'"), QStringLiteral("1"));
        QCOMPARE(listed(), (QStringList{"1001", "1004"}));
        QCOMPARE(env->seam.texts(), QStringList());
    }

    // Cancel keeps everything; OK removes every row of the card in every
    // table and his bill lines, keeps his commissions and everybody else's
    // rows, and clears the member panel that showed him.
    void deleteRemovesEveryRowOfTheCard() {
        env->withMainWindow();
        // Loads the member into the main window's panel first, so that the empty label at the end
        // shows the deletion cleared it.
        QVERIFY(mainForm->loadMember(QStringLiteral("1001")));
        hyxxForm->prepare();
        select(QStringLiteral("1001"));

        // The first answer refuses the confirmation. The same member is then deleted through the
        // menu action, so both ways into the command are covered.
        env->seam.answers = {false};
        hyxxForm->SpeedButton3->click();
        QCOMPARE(env->seam.texts(), QStringList{"删除该会员其营业数据将一并删除，确定删除吗？"});
        QCOMPARE(env->rowsOf("1001"), fullRows(true));
        QCOMPARE(listed(), kEnabledMembers);

        env->seam.answers = {true};
        hyxxForm->N3->trigger();
        QCOMPARE(env->rowsOf("1001"), noRows());
        QCOMPARE(env->scalar("select count(*) from [会员信息] where [会员卡号]='1001'"), QStringLiteral("0"));
        // A commission row carries no card field to search by here; the card number in brackets at
        // the end of its remark identifies it.
        QCOMPARE(env->scalar("select count(*) from [提成明细] where [说明] like '%(1001)'"), QStringLiteral("1"));
        QCOMPARE(env->rowsOf("1002"), fullRows(true));
        QCOMPARE(env->rowsOf("P001"), fullRows(false));
        QCOMPARE(listed(), (QStringList{"1002", "1004"}));
        // The cursor has to land on a member that still exists, here the one following the deleted
        // row.
        QCOMPARE(list()->asString(QStringLiteral("会员卡号")), QStringLiteral("1002"));
        QVERIFY(mainForm->Label11->text().isEmpty());
    }

    // The panel keeps a member other than the one deleted.
    void deleteKeepsAnotherMemberInThePanel() {
        env->withMainWindow();
        QVERIFY(mainForm->loadMember(QStringLiteral("1002")));
        hyxxForm->prepare();
        select(QStringLiteral("1004"));
        // No answer is scripted, so the test relies on the seam confirming the question by
        // default.
        hyxxForm->deleteClick();
        QCOMPARE(mainForm->Label11->text(), QStringLiteral("1002"));
        QCOMPARE(listed(), (QStringList{"1001", "1002"}));
    }

    // A failure half way through leaves every table as it was.
    void deleteFailingHalfWayChangesNothing() {
        // SQLite's raise(abort) undoes only the statement that failed. Rows already deleted from
        // other tables come back only if the whole deletion runs in one transaction that is rolled
        // back, which is what the row counts below check.
        env->tdb.exec(QStringLiteral("create trigger [stop] before delete on [预约信息] begin select raise(abort,'locked'); end;"));
        hyxxForm->prepare();
        select(QStringLiteral("1001"));
        QVERIFY_THROWS_EXCEPTION(db::Error, hyxxForm->deleteClick());
        QCOMPARE(env->rowsOf("1001"), fullRows(true));
        QCOMPARE(env->scalar("select count(*) from [会员信息] where [会员卡号]='1001'"), QStringLiteral("1"));
        QCOMPARE(listed(), kEnabledMembers);
    }

    void rights_data() {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("denial");
        QTest::newRow("open") << "open" << "对不起，您无权进行会员信息操作！";
        QTest::newRow("add") << "add" << "对不起，您无权进行添加会员操作！";
        QTest::newRow("modify") << "modify" << "对不起，您无权进行修改会员操作！";
        QTest::newRow("delete") << "delete" << "对不起，您无权进行删除会员操作！";
    }
    // An operator without the right gets the denial and nothing else.
    void rights() {
        QFETCH(QString, action);
        QFETCH(QString, denial);
        hyxxForm->prepare();
        // The operator changes after prepare(), so the list is already filled and a row is
        // current. A refusal can then come only from the missing right and not from an empty list.
        LoginForm->dlczry = QStringLiteral("小王");
        bool opened = false;
        for (const char* name : {"hyxxForm", "hyxxsForm"})
            env->seam.dialogs[name] = cardfixture::script([&] { opened = true; });
        // Should a deletion get as far as its confirmation, this would approve it, and the row
        // counts at the end would show the loss.
        env->seam.answers = {true};
        if (action == "open")
            testsupport::runCommand(QStringLiteral("hyxx"));
        else if (action == "add")
            hyxxForm->SpeedButton1->click();
        else if (action == "modify")
            hyxxForm->SpeedButton2->click();
        else
            hyxxForm->SpeedButton3->click();
        // Exactly one text is expected, so a confirmation asked before or after the denial fails
        // the test too.
        QCOMPARE(env->seam.texts(), QStringList{denial});
        QVERIFY(!opened);
        QCOMPARE(env->rowsOf("1001"), fullRows(true));
    }

    // On an empty list modify, delete, disable and the card changes do
    // nothing and say nothing; add still opens.
    void emptyListDoesNothingButAdd() {
        hyxxForm->prepare();
        filterBy(QStringLiteral("所有会员"), QStringLiteral("nobody"), false);
        QStringList opened;
        // The name is captured by value because the loop variable changes before the scripts run,
        // while the list is shared by reference so that all scripts report into it.
        for (const char* name : {"hyxxsForm", "ghkhForm", "ghklxForm"})
            env->seam.dialogs[name] = cardfixture::script([&opened, name] { opened << name; });
        hyxxForm->modifyClick();
        hyxxForm->deleteClick();
        hyxxForm->disableClick();
        hyxxForm->changeCardNumberClick();
        hyxxForm->changeCardTypeClick();
        // No confirmation and no complaint either: the commands have to notice the empty list
        // before they ask anything.
        QCOMPARE(env->seam.texts(), QStringList());
        QCOMPARE(opened, QStringList());
        hyxxForm->addClick();
        QCOMPARE(opened, QStringList{"hyxxsForm"});
    }

    // The member edit opens from the list (dkfs 1); after its save the list
    // is filtered as before and laid out again.
    void memberEditFromTheList() {
        hyxxForm->prepare();
        // Showing disabled members is not the default, so finding 1003 in the list after the save
        // proves that the filter survived the reload.
        hyxxForm->CheckBox1->click();
        select(QStringLiteral("1002"));
        env->seam.dialogs["hyxxsForm"] = cardfixture::script([&] {
            QCOMPARE(hyxxsForm->windowTitle(), QStringLiteral("修改会员"));
            QCOMPARE(hyxxsForm->dkfs, 1);
            QCOMPARE(hyxxsForm->Edit1->text(), QStringLiteral("1002"));
            hyxxsForm->Edit2->setText(QStringLiteral("李四改"));
            hyxxsForm->BitBtn6Click();
        });
        // Emitting the signal does not move the cursor as a real double click would, which is why
        // the member was selected beforehand. Row 1 is that same member, 1002.
        emit hyxxForm->DBGrid1->doubleClicked(hyxxForm->DBGrid1->model()->index(1, 1));
        QCOMPARE(env->seam.texts(), QStringList());
        QCOMPARE(env->scalar("select [会员姓名] from [会员信息] where [会员卡号]='1002'"), QStringLiteral("李四改"));
        QCOMPARE(listed(), (QStringList{"1001", "1002", "1003", "1004"}));
        QCOMPARE(cardfixture::shownColumns(hyxxForm->DBGrid1), kListColumns);

        env->seam.dialogs["hyxxsForm"] = cardfixture::script([&] {
            QCOMPARE(hyxxsForm->windowTitle(), QStringLiteral("添加会员"));
            QCOMPARE(hyxxsForm->dkfs, 1);
            QVERIFY(!hyxxsForm->CheckBox2->isHidden());
        });
        hyxxForm->N1->trigger();
    }
};

QTEST_MAIN(TestMemberList)
#include "tst_memberlist.moc"
