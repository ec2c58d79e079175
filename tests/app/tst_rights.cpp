/*
 * Checks what an operator may do: the gate that asks whether the logged-in operator holds a right,
 * the password check that turns a matching plain password into a hash, the rights window with
 * adding and deleting operators, and the change-password window. Before a test or data row runs,
 * init builds a new database and new global forms, and cleanup frees the forms again. A window
 * test first registers a callback in a ScriptedSeam under the dialog's name and then opens the
 * window; the callback plays the user while it is open. Message boxes land in the seam's shown
 * list. Results are read straight from the tables, which tells a cached edit from a saved one.
 */
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>
#include <memory>

#include "app/changemm.h"
#include "app/czsz.h"
#include "app/gzrysingle.h"
#include "app/login.h"
#include "shared/qmsvkrDM.h"
#include "shared/rights.h"
#include "platform/db/dataset.h"
#include "platform/format/numbers.h"
#include "platform/grid/datagrid.h"
#include "platform/security/passwords.h"
#include "app_fixture.h"
#include "testsupport.h"

// QFETCH and addColumn carry values through QVariant, so both enums must be known to the meta-type
// system before a data table can have a column of them.
Q_DECLARE_METATYPE(PasswordCheck)
Q_DECLARE_METATYPE(ui::Icon)

namespace {

// Where both operators are added, 张三 goes in first, and the window tests count on him being row 0
// of the operator grid and 李四 row 1.
const QString kZhang = QStringLiteral("张三");
const QString kLi = QStringLiteral("李四");
// The rights rows each fixture operator starts with, in this order.
const QStringList kFunctions = {QStringLiteral("会员信息"), QStringLiteral("服务项目"), QStringLiteral("数据备份")};

// Clicks the middle of a cell as a user would. A failed check here returns from this helper only;
// the calling test goes on, though it is already marked as failed.
void clickCell(DataGrid* grid, int row, int column) {
    // visualRect answers in viewport coordinates, so the click below goes to the viewport and not
    // to the grid itself. A hidden cell has no valid rectangle and stops the helper.
    const QRect cell = grid->visualRect(grid->model()->index(row, column));
    QVERIFY(cell.isValid());
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
}

} // namespace

// The fixture and its tests. The tests reach the data module and the forms through their global
// pointers, as the handlers under test do, so a test must not run without init.
class TestRights : public QObject {
    Q_OBJECT

    std::unique_ptr<testsupport::TestDb> tdb;
    // Declared after tdb, so it is destroyed before it: the data module goes while the database
    // object still exists.
    std::unique_ptr<TqmsvkrDMForm> dm;

    // Stores the password text exactly as given, so a test can plant a hash, an old plain password
    // or none. The limit is 0.5 for these operators.
    void addOperator(const QString& name, const QString& storedPassword) {
        qmsvkrDMForm->execChange(QStringLiteral("insert into [操作人员] ([操作人员],[操作密码],[签单额度]) values(:n,:p,0.5)"),
                                 {{QStringLiteral("n"), name}, {QStringLiteral("p"), storedPassword}});
    }
    // The insert names no columns, so the four values must follow the table's order: operator,
    // category, function, allowed. The category is a fixed filler text here.
    void addRight(const QString& name, const QString& function, bool allowed) {
        qmsvkrDMForm->execChange(
            QStringLiteral("insert into [工作人员操作权限] values(:n,'类别',:f,:a)"),
            {{QStringLiteral("n"), name}, {QStringLiteral("f"), function}, {QStringLiteral("a"), allowed}});
    }
    // Reads the table and not the window's dataset, so a toggle that is still cached shows its old
    // value. The answer is the text "0" or "1".
    QString storedRight(const QString& name, const QString& function) {
        return tdb->scalar(QStringLiteral("select [操作权限] from [工作人员操作权限] where [操作人员]='%1' and [系统功能名称]='%2'")
                               .arg(name, function));
    }
    // Gives the raw stored text, hash or plain, so that callers can check both its form and
    // whether it was touched.
    QString storedPassword(const QString& name) {
        return tdb->scalar(QStringLiteral("select [操作密码] from [操作人员] where [操作人员]='%1'").arg(name));
    }
    // The function of a row of the rights grid (rows come in the database's order).
    static QString functionAt(int row) {
        // Usable only while the rights query is open, which is why the tests call it from inside
        // the window's callback.
        const db::DataSet& r = *qmsvkrDMForm->ADOQ_czqx;
        return r.valueAt(row, r.fieldIndex(QStringLiteral("系统功能名称"))).toString();
    }
    // Two operators besides 超级用户, every right refused.
    void addTwoOperators() {
        // Gives 2 operators with 3 refused rights each, 6 rights rows in all. The hash of "pw" is
        // made anew for each operator.
        for (const QString& name : {kZhang, kLi}) {
            addOperator(name, passwords::hash(QStringLiteral("pw")));
            for (const QString& f : kFunctions)
                addRight(name, f, false);
        }
    }

private slots:
    // Runs before every test function and every data row, so no row sees the data of the one
    // before. The database and data module come first, then the forms.
    void init() {
        appfixture::freshDatabase(tdb, dm);
        LoginForm = new TLoginForm;
        changemmForm = new TchangemmForm;
        czszForm = new TczszForm;
        gzrysingleForm = new TgzrysingleForm;
    }
    // Frees the forms in the reverse order of their creation, while the database of the finished
    // test is still there. The next init then starts without old forms.
    void cleanup() {
        testsupport::freeGlobal(gzrysingleForm);
        testsupport::freeGlobal(czszForm);
        testsupport::freeGlobal(changemmForm);
        testsupport::freeGlobal(LoginForm);
    }

    // The rows cover three questions: whose row is looked up, what a missing row means, and which
    // wording the refusal takes.
    void gate_data() {
        QTest::addColumn<QString>("op");
        QTest::addColumn<QString>("rowOf");     // whose row exists ("" for none)
        QTest::addColumn<bool>("rowAllows");
        QTest::addColumn<QString>("function");
        QTest::addColumn<QString>("deniedText"); // "" for the standard wording
        QTest::addColumn<QString>("box");        // "" when the gate passes

        const QString su = kSuperOperator;
        // The row exists and refuses, yet the super user passes, so his name must be looked at
        // before the rights table decides.
        QTest::newRow("super user passes over a refusing row") << su << su << false << "会员信息" << "" << "";
        QTest::newRow("super user passes without a row") << su << "" << false << "数据备份" << "" << "";
        QTest::newRow("granted") << kZhang << kZhang << true << "会员信息" << "" << "";
        QTest::newRow("refused") << kZhang << kZhang << false << "会员信息" << ""
                                 << "对不起，您无权进行会员信息操作！";
        // No row counts as a refusal. A function that was never entered for an operator is
        // therefore closed to him, not open.
        QTest::newRow("missing row") << kZhang << "" << false << "消费分析" << "" << "对不起，您无权进行消费分析操作！";
        // The only row grants the right to 李四. A lookup by function alone would let 张三 in.
        QTest::newRow("another operator's grant") << kZhang << kLi << true << "会员信息" << ""
                                                  << "对不起，您无权进行会员信息操作！";
        // The standard text is 对不起，您无权进行, the function name and 操作！. For 操作权限 the ending is 设置！
        // instead, so this function needs its own case.
        QTest::newRow("rights window") << kZhang << "" << false << "操作权限" << ""
                                       << "对不起，您无权进行操作权限设置！";
        // A given denial text replaces the whole standard text. The right is still looked up as
        // 会员交费, although the box speaks of 充值.
        QTest::newRow("recharge refused") << kZhang << kZhang << false << "会员交费" << "对不起，您无权进行充值操作！"
                                          << "对不起，您无权进行充值操作！";
        QTest::newRow("recharge granted") << kZhang << kZhang << true << "会员交费" << "对不起，您无权进行充值操作！" << "";
    }
    void gate() {
        QFETCH(QString, op);
        QFETCH(QString, rowOf);
        QFETCH(bool, rowAllows);
        QFETCH(QString, function);
        QFETCH(QString, deniedText);
        QFETCH(QString, box);
        // Without an owner no row is written at all, which is the "missing row" case and differs
        // from a row that refuses.
        if (!rowOf.isEmpty())
            addRight(rowOf, function, rowAllows);
        // The gate takes the operator from the login form, so this must be set before the call.
        LoginForm->dlczry = op;

        // Has to exist before the gate is called, as it takes the message box that a refusal would
        // otherwise open.
        testsupport::ScriptedSeam seam;
        // Two forms of the call, so that the wording used when no text is passed is tested as well
        // as a text of the caller's own.
        const bool passed = deniedText.isEmpty() ? CheckOperatorRight(function) : CheckOperatorRight(function, deniedText);
        // An empty box column means the gate lets the operator through, so one column gives both
        // the expected answer and the expected message.
        QCOMPARE(passed, box.isEmpty());
        if (box.isEmpty()) {
            QVERIFY(seam.shown.isEmpty());
        } else {
            // The count is checked first because a failure returns here, before shown[0] is read
            // from an empty list.
            QCOMPARE(seam.shown.size(), 1);
            QCOMPARE(seam.shown[0].text, box);
            QCOMPARE(seam.shown[0].title, QStringLiteral("提示信息"));
            QCOMPARE(seam.shown[0].icon, ui::Icon::Error);
        }
    }

    // Asks twice for the same operator and right with a change of the table in between. An answer
    // remembered from the first call would fail the second.
    void gateReadsRightsAfresh() {
        addRight(kZhang, QStringLiteral("会员信息"), false);
        LoginForm->dlczry = kZhang;
        testsupport::ScriptedSeam seam;
        QVERIFY(!CheckOperatorRight(QStringLiteral("会员信息")));
        // Needs no where clause: the table holds just the one row added above. It is written past
        // the data module, so no dataset learns of the change.
        tdb->exec(QStringLiteral("update [工作人员操作权限] set [操作权限]=1"));
        QVERIFY(CheckOperatorRight(QStringLiteral("会员信息")));
    }

    // The last column says whether the stored text is a hash after the check, which shows when a
    // check also writes.
    void operatorPassword_data() {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("storeHash");  // stored is the plain text of a hash
        QTest::addColumn<QString>("typed");
        QTest::addColumn<PasswordCheck>("expected");
        QTest::addColumn<bool>("hashAfter");

        QTest::newRow("hash, right") << "abc" << true << "abc" << PasswordCheck::Right << true;
        QTest::newRow("hash, trailing space") << "abc" << true << "abc " << PasswordCheck::Wrong << true;
        QTest::newRow("hash, empty entry") << "abc" << true << "" << PasswordCheck::Wrong << true;
        // An operator without a password gets in with an empty entry, and the stored text stays
        // empty instead of becoming the hash of an empty text.
        QTest::newRow("none, empty entry") << "" << false << "" << PasswordCheck::Right << false;
        // A single blank is already a wrong entry, so the typed text is not trimmed before it is
        // compared.
        QTest::newRow("none, any text") << "" << false << " " << PasswordCheck::Wrong << false;
        // The one case that rewrites the row: plain "1234" matches, and afterwards a hash stands
        // in its place. The wrong entry "12345" leaves the plain text alone.
        QTest::newRow("plain, right") << "1234" << false << "1234" << PasswordCheck::Right << true;
        QTest::newRow("plain, wrong") << "1234" << false << "12345" << PasswordCheck::Wrong << false;
        QTest::newRow("plain, other case") << "Abc" << false << "abc" << PasswordCheck::Wrong << false;
    }
    void operatorPassword() {
        QFETCH(QString, stored);
        QFETCH(bool, storeHash);
        QFETCH(QString, typed);
        QFETCH(PasswordCheck, expected);
        QFETCH(bool, hashAfter);
        // The text is kept for the comparison below. Hashing the same password again would give
        // another string because of the salt.
        const QString value = storeHash ? passwords::hash(stored) : stored;
        addOperator(kZhang, value);

        QCOMPARE(checkOperatorPassword(kZhang, typed), expected);
        const QString after = storedPassword(kZhang);
        QCOMPARE(passwords::isHash(after), hashAfter);
        if (storeHash || expected != PasswordCheck::Right)
            QCOMPARE(after, value);  // nothing rewritten but a plain value that matched
        // After a match the same entry must still open the account, whether the row was rewritten
        // or not. This catches a hash made from the wrong text.
        if (expected == PasswordCheck::Right) {
            QVERIFY(passwords::verify(typed, after));
            QCOMPARE(checkOperatorPassword(kZhang, typed), PasswordCheck::Right);
        }
    }

    // The entry is empty on purpose: for an operator without a password it would be right, so an
    // unknown name must be told apart from that case.
    void operatorPasswordOfUnknownOperator() {
        QCOMPARE(checkOperatorPassword(QStringLiteral("无此人"), QString()), PasswordCheck::NoSuchOperator);
    }

    // --- rights window --------------------------------------------------------------

    void rightsWindowKeepsTogglesUntilSwitchOrClose() {
        // Follows one toggle through its life: cached on the click, written when another operator
        // is chosen, and for the last operator written when the window closes.
        addTwoOperators();
        testsupport::ScriptedSeam seam;
        QString row0, row1, row2;
        // The checks sit in a second lambda because the test macros return without a value, while
        // this callback must return an int. It also means that reject is reached after a failed
        // check.
        seam.dialogs[QStringLiteral("czszForm")] = [&](QDialog*) {
            db::DataSet& rights = *qmsvkrDMForm->ADOQ_czqx;
            // The names are noted by row because the database decides the order. They are declared
            // outside the callback, as the checks after closing need them too.
            row0 = functionAt(0);
            row1 = functionAt(1);
            row2 = functionAt(2);
            // The first operator's rights; 超级用户 is not listed.
            [&] {
                QCOMPARE(czszForm->DBGrid1->model()->rowCount(), 2);
                QCOMPARE(rights.recordCount(), 3);
                QVERIFY(czszForm->DBGrid1->isColumnHidden(0) && czszForm->DBGrid1->isColumnHidden(2));
                QCOMPARE(czszForm->DBGrid2->columnWidth(3), 80);
                QVERIFY(czszForm->DBGrid2->isColumnHidden(0));

                // Column 3 shows the right itself, and a click there flips it from false to true
                // in the dataset.
                clickCell(czszForm->DBGrid2, 0, 3);
                clickCell(czszForm->DBGrid2, 1, 2);  // not the right column: nothing
                // The click on row 1 made it the current record, so this reads the untouched row
                // 1. Only after first() does the dataset stand on the toggled row 0.
                QVERIFY(rights.asBool(QStringLiteral("操作权限")) == false);
                rights.first();
                QVERIFY(rights.asBool(QStringLiteral("操作权限")));
                QCOMPARE(storedRight(kZhang, row0), QStringLiteral("0"));  // cached only

                // Choosing the other operator saves what is pending for 张三 before the rights of 李四
                // are loaded over it.
                clickCell(czszForm->DBGrid1, 1, 1);
                QCOMPARE(storedRight(kZhang, row0), QStringLiteral("1"));
                QCOMPARE(rights.asString(QStringLiteral("操作人员")), kLi);

                // Leaves two kinds of pending work for the close: row 2 flipped once, and row 1
                // flipped twice and so false again.
                clickCell(czszForm->DBGrid2, 2, 3);
                clickCell(czszForm->DBGrid2, 1, 3);
                clickCell(czszForm->DBGrid2, 1, 3);  // twice: back as it was
                QCOMPARE(storedRight(kLi, row2), QStringLiteral("0"));
            }();
            // Closing by reject still saves. This window has no way to throw toggles away by
            // leaving it.
            czszForm->reject();
            return 0;
        };
        czszForm->showRights();
        // Row 2 of 李四 was still "0" inside the window, so the "1" here can only come from closing
        // it.
        QCOMPARE(storedRight(kLi, row2), QStringLiteral("1"));
        QCOMPARE(storedRight(kLi, row1), QStringLiteral("0"));
        QCOMPARE(storedRight(kZhang, row1), QStringLiteral("0"));
        // Both queries are closed again once the window is left, so nothing stays open in the
        // shared data module.
        QVERIFY(!qmsvkrDMForm->ADOQ_czqx->isOpen());
        QVERIFY(!qmsvkrDMForm->ADODS_gzry->isOpen());
        QVERIFY(seam.shown.isEmpty());
    }

    // The arrow key must do the same as a click on an operator: save the pending toggle and load
    // the rights of the new one.
    void rightsWindowFollowsOperatorKeys() {
        addTwoOperators();
        testsupport::ScriptedSeam seam;
        QString row0;
        seam.dialogs[QStringLiteral("czszForm")] = [&](QDialog*) {
            [&] {
                row0 = functionAt(0);
                clickCell(czszForm->DBGrid2, 0, 3);
                czszForm->DBGrid1->setFocus();
                QTest::keyClick(czszForm->DBGrid1, Qt::Key_Down);
                QCOMPARE(qmsvkrDMForm->ADOQ_czqx->asString(QStringLiteral("操作人员")), kLi);
                QCOMPARE(storedRight(kZhang, row0), QStringLiteral("1"));
            }();
            czszForm->reject();
            return 0;
        };
        czszForm->showRights();
    }

    void deleteOperatorDropsHisToggles() {
        addTwoOperators();
        testsupport::ScriptedSeam seam;
        // The answers are used up in order: the first question is declined, the second accepted.
        seam.answers = {false, true};
        seam.dialogs[QStringLiteral("czszForm")] = [&](QDialog*) {
            [&] {
                // Leaves an unsaved toggle for the operator about to be deleted. Saving it later
                // must not bring any of his rights rows back, which the counts after closing
                // check.
                clickCell(czszForm->DBGrid2, 0, 3);
                czszForm->BitBtn2->click();  // cancelled
                QCOMPARE(tdb->scalar(QStringLiteral("select count(*) from [操作人员] where [操作人员]='张三'")),
                         QStringLiteral("1"));
                czszForm->BitBtn2->click();
                // After the deletion the window stands on the one operator left and shows his
                // rights.
                QCOMPARE(qmsvkrDMForm->ADOQ_czqx->asString(QStringLiteral("操作人员")), kLi);
                QCOMPARE(czszForm->DBGrid1->model()->rowCount(), 1);
            }();
            czszForm->reject();
            return 0;
        };
        czszForm->showRights();
        // Two entries, since the declined question counts as well. A deletion without asking would
        // leave the list shorter.
        QCOMPARE(seam.texts(), QStringList(2, QStringLiteral("确定删除该操作人员吗？")));
        QCOMPARE(seam.shown[1].icon, ui::Icon::Question);
        QCOMPARE(tdb->scalar(QStringLiteral("select count(*) from [操作人员] where [操作人员]='张三'")), QStringLiteral("0"));
        QCOMPARE(tdb->scalar(QStringLiteral("select count(*) from [工作人员操作权限] where [操作人员]='张三'")),
                 QStringLiteral("0"));
        // The 3 rows of 李四 are still there, so the deletion was limited to one name in the rights
        // table too.
        QCOMPARE(tdb->scalar(QStringLiteral("select count(*) from [工作人员操作权限] where [操作人员]='李四'")),
                 QStringLiteral("3"));
        QCOMPARE(tdb->scalar(QStringLiteral("select count(*) from [操作人员] where [操作人员]='超级用户'")),
                 QStringLiteral("1"));
    }

    // A new database holds just 超级用户, whom the list leaves out, so the operator grid is empty.
    void rightsWindowWithoutOperatorsIgnoresClicks() {
        testsupport::ScriptedSeam seam;
        seam.dialogs[QStringLiteral("czszForm")] = [&](QDialog*) {
            [&] {
                QVERIFY(qmsvkrDMForm->ADOQ_czqx->isOpen());
                QCOMPARE(qmsvkrDMForm->ADOQ_czqx->recordCount(), 0);
            }();
            // There is no cell to click, so the handlers are called directly. The default
            // QModelIndex is invalid and stands for a click beside the rows.
            czszForm->DBGrid1CellClick();
            czszForm->DBGrid2CellClick(QModelIndex());
            czszForm->BitBtn2->click();
            czszForm->reject();
            return 0;
        };
        czszForm->showRights();
        QVERIFY(seam.shown.isEmpty());
        // The delete button asked nothing and removed nothing: the built-in operator is still
        // there although no row was selected.
        QCOMPARE(tdb->count(QStringLiteral("操作人员")), 1);
    }

    // Two windows are nested here. The add button in the rights window opens the operator form,
    // whose callback is registered under its own name before the outer window starts.
    void addOperatorSavesTogglesAndGivesEveryRightRefused() {
        addTwoOperators();
        testsupport::ScriptedSeam seam;
        seam.dialogs[QStringLiteral("gzrysingleForm")] = [&](QDialog*) {
            [&] {
                // The rights window's callback has put "left over" into the name field, so these
                // checks show that opening the form resets it and sets the limit to 0.5.
                QVERIFY(gzrysingleForm->Edit1->text().isEmpty() && gzrysingleForm->Edit2->text().isEmpty() &&
                        gzrysingleForm->Edit3->text().isEmpty());
                QCOMPARE(gzrysingleForm->Edit4->text(), QStringLiteral("0.5"));
                QCOMPARE(gzrysingleForm->Edit2->echoMode(), QLineEdit::Password);
                // Blanks around the entries are cut: the name is stored as 王五, and " pw1 " equals
                // the repeat "pw1" and is hashed without its blanks.
                gzrysingleForm->Edit1->setText(QStringLiteral("  王五 "));
                gzrysingleForm->Edit2->setText(QStringLiteral(" pw1 "));
                gzrysingleForm->Edit3->setText(QStringLiteral("pw1"));
                gzrysingleForm->Edit4->setText(QStringLiteral("0.8"));
                gzrysingleForm->BitBtn1->click();
            }();
            return 0;
        };
        seam.dialogs[QStringLiteral("czszForm")] = [&](QDialog*) {
            [&] {
                gzrysingleForm->Edit1->setText(QStringLiteral("left over"));
                const QString row0 = functionAt(0);
                clickCell(czszForm->DBGrid2, 0, 3);
                czszForm->BitBtn1->click();
                // The toggle made before adding is stored, not lost in the reload.
                QCOMPARE(storedRight(kZhang, row0), QStringLiteral("1"));
                // The new operator makes it 3. The reload puts the window back on the first
                // operator, and the column must be hidden again after it.
                QCOMPARE(czszForm->DBGrid1->model()->rowCount(), 3);
                QCOMPARE(qmsvkrDMForm->ADOQ_czqx->asString(QStringLiteral("操作人员")), kZhang);
                QVERIFY(czszForm->DBGrid1->isColumnHidden(2));
            }();
            czszForm->reject();
            return 0;
        };
        czszForm->showRights();
        QVERIFY(seam.shown.isEmpty());
        QCOMPARE(gzrysingleForm->result(), int(QDialog::Accepted));

        const QString stored = storedPassword(QStringLiteral("王五"));
        QVERIFY(passwords::isHash(stored));
        QVERIFY(passwords::verify(QStringLiteral("pw1"), stored));
        // Compared as a number, so the way the database writes 0.8 as text does not matter.
        QCOMPARE(tdb->scalar(QStringLiteral("select [签单额度] from [操作人员] where [操作人员]='王五'")).toDouble(), 0.8);
        const int catalogue = tdb->count(QStringLiteral("操作权限集合表"));
        QCOMPARE(catalogue, 45);
        // Counts the new operator's refused rows that match the catalogue in both name and
        // category. The plain count after it gives the same 45, so there are no rows besides
        // these.
        QCOMPARE(tdb->scalar(QStringLiteral("select count(*) from [工作人员操作权限] r join [操作权限集合表] c "
                                            "on r.[系统功能名称]=c.[系统功能名称] and r.[系统功能类别]=c.[系统功能类别] "
                                            "where r.[操作人员]='王五' and r.[操作权限]=0")),
                 QString::number(catalogue));
        QCOMPARE(tdb->scalar(QStringLiteral("select count(*) from [工作人员操作权限] where [操作人员]='王五'")),
                 QString::number(catalogue));

        // He is refused until granted.
        LoginForm->dlczry = QStringLiteral("王五");
        QVERIFY(!CheckOperatorRight(QStringLiteral("会员信息")));
    }

    // Each row breaks one rule and names the box, the field that gets the focus and the fields
    // that are emptied for a new entry.
    void addOperatorRefusals_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("repeat");
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("focus");
        QTest::addColumn<QString>("emptied");  // edits left empty, e.g. "23"

        QTest::newRow("no name") << "  " << "a" << "a" << "操作人员不能为空！" << "Edit1" << "";
        // Two blanks count as no password. The password field keeps its blanks; the repeat field
        // was empty from the start.
        QTest::newRow("no password") << "王五" << "  " << "" << "操作密码不能为空！" << "Edit2" << "3";
        QTest::newRow("repeat differs") << "王五" << "abc" << "abd" << "两次密码不同，请重新输入！" << "Edit2" << "23";
        // Name and repeat are trimmed first: " a" equals "a", so the password rule passes and the
        // duplicate name is what stops the save.
        QTest::newRow("existing with spaces") << " 张三 " << "a" << " a" << "该操作人员已存在！" << "Edit1" << "1";
        // The operator is stored as "Zhang", and "zhang" counts as the same name.
        QTest::newRow("existing in other case") << "zhang" << "a" << "a" << "该操作人员已存在！" << "Edit1" << "1";
        QTest::newRow("built-in operator") << "超级用户" << "a" << "a" << "该操作人员已存在！" << "Edit1" << "1";
    }
    void addOperatorRefusals() {
        QFETCH(QString, name);
        QFETCH(QString, password);
        QFETCH(QString, repeat);
        QFETCH(QString, box);
        QFETCH(QString, focus);
        QFETCH(QString, emptied);
        addTwoOperators();
        addOperator(QStringLiteral("Zhang"), QString());
        // Both counts are taken before the attempt, so a half-finished save that wrote just one of
        // the two tables would show.
        const int operators = tdb->count(QStringLiteral("操作人员"));
        const int rights = tdb->count(QStringLiteral("工作人员操作权限"));

        TgzrysingleForm& f = *gzrysingleForm;
        f.Edit1->setText(name);
        f.Edit2->setText(password);
        f.Edit3->setText(repeat);
        f.Edit4->setText(QStringLiteral("0.5"));
        testsupport::ScriptedSeam seam;
        f.BitBtn1Click();

        QCOMPARE(seam.texts(), QStringList{box});
        QCOMPARE(seam.shown[0].icon, ui::Icon::Error);
        // The form is never shown in this test. focusWidget still names the child that last got
        // setFocus, so no active window is needed.
        QCOMPARE(f.focusWidget()->objectName(), focus);
        QLineEdit* edits[] = {f.Edit1, f.Edit2, f.Edit3};
        // The digits '1' to '3' stand for Edit1 to Edit3: with "23", Edit2 and Edit3 must be empty
        // and Edit1 must not. A repeat that was left empty counts as empty in any case.
        for (int i = 0; i < 3; ++i)
            QCOMPARE(edits[i]->text().isEmpty(), emptied.contains(QChar(u'1' + i)) || (i == 2 && repeat.isEmpty()));
        QCOMPARE(tdb->count(QStringLiteral("操作人员")), operators);
        QCOMPARE(tdb->count(QStringLiteral("工作人员操作权限")), rights);
    }

    // A limit is an amount: not a number, below zero or beyond any amount
    // stops the save with its own message and nothing written.
    void addOperatorWithBadLimitWritesNothing_data() {
        QTest::addColumn<QString>("limit");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("climbs"); // the conversion error climbs to the handler's caller
        const QString notANumber = QStringLiteral("签单额度不是有效的数字！");
        const QString outOfRange = QStringLiteral("签单额度必须在0到999999999.99元之间！");
        QTest::newRow("with a unit") << "0.5元" << notANumber << true;
        QTest::newRow("a lone point") << "." << notANumber << true;
        // Has the form of a number but is beyond the range of a double, so it is reported as not a
        // number and not as out of range.
        QTest::newRow("infinite") << "1e400" << notANumber << true;
        QTest::newRow("negative") << "-5" << outOfRange << false;
        QTest::newRow("beyond any amount") << "1e20" << outOfRange << false;
        // The highest amount is 999999999.99, so this is the first cent above it. 1e20 is a finite
        // number and therefore gets the range message too.
        QTest::newRow("a cent beyond") << "1000000000" << outOfRange << false;
    }
    void addOperatorWithBadLimitWritesNothing() {
        QFETCH(QString, limit);
        QFETCH(QString, message);
        QFETCH(bool, climbs);
        TgzrysingleForm& f = *gzrysingleForm;
        f.Edit1->setText(QStringLiteral("王五"));
        f.Edit2->setText(QStringLiteral("a"));
        f.Edit3->setText(QStringLiteral("a"));
        f.Edit4->setText(limit);
        testsupport::ScriptedSeam seam;
        // Text that cannot be converted leaves the handler as a ConversionError, with no box from
        // the handler. A number out of range is answered by the handler itself, with a box and the
        // focus on the limit.
        if (climbs) {
            try {
                f.BitBtn1Click();
                QFAIL("the limit was taken");
            } catch (const ConversionError& e) {
                QCOMPARE(e.message(), message);
            }
        } else {
            f.BitBtn1Click();
            QCOMPARE(seam.texts(), QStringList{message});
            QCOMPARE(f.focusWidget(), f.Edit4);
        }
        // The built-in operator alone and no rights rows: the limit is judged before the first
        // write.
        QCOMPARE(tdb->count(QStringLiteral("操作人员")), 1);
        QCOMPARE(tdb->count(QStringLiteral("工作人员操作权限")), 0);
    }

    // The limit field takes an amount as typed: digits and one point.
    void limitFieldTakesAnAmountOnly() {
        TgzrysingleForm& f = *gzrysingleForm;
        f.show();
        f.Edit4->clear();
        f.Edit4->setFocus();
        // Traced key by key: the minus and the e are refused, 1 and 2 are taken, then the point
        // and 5, the second point is refused and 0 is taken, which leaves 12.50.
        QTest::keyClicks(f.Edit4, QStringLiteral("-1e2.5.0"));
        QCOMPARE(f.Edit4->text(), QStringLiteral("12.50"));
        f.hide();
    }

    // --- change password ----------------------------------------------------------

    void changePassword_data() {
        QTest::addColumn<bool>("legacy");  // the old password stored as plain text
        QTest::addColumn<QString>("oldTyped");
        QTest::addColumn<QString>("newTyped");
        QTest::addColumn<QString>("confirmTyped");
        QTest::addColumn<QString>("box");  // "" on success
        QTest::addColumn<ui::Icon>("icon");
        QTest::addColumn<QString>("focus");

        // The new password is trimmed before it is compared and stored, so " new1 " agrees with
        // "new1". The icon is not looked at when no box is expected.
        QTest::newRow("changed") << false << "old1" << " new1 " << "new1" << "" << ui::Icon::Error << "";
        QTest::newRow("changed from a plain password") << true << "old1" << "new1" << "new1" << "" << ui::Icon::Error << "";
        // The old password is taken as typed, unlike the new one: one blank at the end makes it
        // wrong.
        QTest::newRow("old with a trailing space") << false << "old1 " << "new1" << "new1" << "原密码不正确！"
                                                  << ui::Icon::Error << "Edit1";
        QTest::newRow("plain old with a trailing space") << true << "old1 " << "new1" << "new1" << "原密码不正确！"
                                                        << ui::Icon::Error << "Edit1";
        QTest::newRow("new empty") << false << "old1" << "   " << "" << "操作密码不能为空！" << ui::Icon::Error << "Edit2";
        QTest::newRow("confirmation differs") << false << "old1" << "new1" << "new2" << "两次密码不同，请重新输入！"
                                              << ui::Icon::Warning << "Edit2";
    }
    void changePassword() {
        QFETCH(bool, legacy);
        QFETCH(QString, oldTyped);
        QFETCH(QString, newTyped);
        QFETCH(QString, confirmTyped);
        QFETCH(QString, box);
        QFETCH(ui::Icon, icon);
        QFETCH(QString, focus);
        addOperator(kZhang, legacy ? QStringLiteral("old1") : passwords::hash(QStringLiteral("old1")));
        // 李四 has the same password in plain text. An update that picked its row by the old
        // password would change his as well.
        addOperator(kLi, QStringLiteral("old1"));

        TchangemmForm& f = *changemmForm;
        f.Edit1->setText(QStringLiteral("left over"));
        testsupport::ScriptedSeam seam;
        // f is a reference to the global form, so the callback and the checks after it look at the
        // same object.
        seam.dialogs[QStringLiteral("changemmForm")] = [&](QDialog*) {
            [&] {
                QVERIFY(f.Edit1->text().isEmpty());
                QCOMPARE(f.ggczry, kZhang);
                f.Edit1->setText(oldTyped);
                f.Edit2->setText(newTyped);
                f.Edit3->setText(confirmTyped);
                f.BitBtn1->click();
            }();
            // This value does not decide f.result(): after a change the result is Accepted, which
            // the button's handler must have set.
            return int(QDialog::Rejected);
        };
        f.showFor(kZhang);

        const QString stored = storedPassword(kZhang);
        if (box.isEmpty()) {
            QVERIFY(seam.shown.isEmpty());
            QCOMPARE(f.result(), int(QDialog::Accepted));
            QVERIFY(passwords::isHash(stored));
            QVERIFY(passwords::verify(QStringLiteral("new1"), stored));
        } else {
            QCOMPARE(seam.texts(), QStringList{box});
            QCOMPARE(seam.shown[0].icon, icon);
            QCOMPARE(f.result(), int(QDialog::Rejected));
            QCOMPARE(f.focusWidget()->objectName(), focus);
            // A refusal leaves the old password valid. This holds for both kinds of row, as verify
            // accepts a hash and an old plain text.
            QVERIFY(passwords::verify(QStringLiteral("old1"), stored));
            if (focus == u"Edit1")
                QVERIFY(f.Edit1->text().isEmpty());
            if (icon == ui::Icon::Warning)
                QVERIFY(f.Edit2->text().isEmpty() && f.Edit3->text().isEmpty());
        }
        // Only his row changes.
        QCOMPARE(storedPassword(kLi), QStringLiteral("old1"));
    }
};

// Supplies main with an application object that can show widgets. The moc output is included below
// because the Q_OBJECT class lives in this source file.
QTEST_MAIN(TestRights)
#include "tst_rights.moc"
