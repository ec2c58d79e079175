/*
 * Checks the two changes a member's card can undergo from the member window: a new number and a
 * new type. A test makes a member current in the list, leaves a handler with the seam under the
 * dialog's name and starts the change; the handler works the dialog while it is open. Afterwards
 * the test compares the database, the list and, where the main window is open, its member panel
 * with what the fixture put in. The windows rest on the environment's database, so init() makes
 * that first and cleanup() frees it last.
 */
#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "card_fixture.h"
#include "members/ghkh.h"
#include "members/ghklx.h"
#include "members/hyxx.h"
#include "platform/db/dberror.h"

using cardfixture::column;
using cardfixture::fullRows;
using cardfixture::Global;
using cardfixture::noRows;

namespace {

// Every column of the member row but the one a change may touch.
QString memberRowWithout(cardfixture::Environment& env, const QString& card, const QString& left) {
    QStringList cols = {"会员卡号", "会员姓名", "性别", "会员类型", "卡内余额", "已消费金额", "积分", "会员生日",
                        "永久会员", "到期日期", "售价", "禁用", "联系电话", "办理时间", "备注", "套餐编号",
                        "会员密码", "会员顾问", "余额累计", "累计交费"};
    cols.removeAll(left);
    QStringList parts;
    // In SQL a null operand makes a whole || chain null, and the fixture's members do have a null
    // 到期日期. Without ifnull the texts before and after a change would both come out null and
    // compare equal whatever else had changed.
    for (const QString& c : cols)
        parts << QStringLiteral("ifnull([%1],'NULL')").arg(c);
    // The row is found by the number it has at that moment: a renumbering test asks for 1001
    // before and 2001 after.
    return env.scalar(QStringLiteral("select %1 from [会员信息] where [会员卡号]='%2'").arg(parts.join(QStringLiteral("||'|'||")), card));
}

} // namespace

class TestCardChange : public QObject {
    Q_OBJECT

    std::unique_ptr<cardfixture::Environment> env;
    std::unique_ptr<Global<TghkhForm>> numberDialog;
    std::unique_ptr<Global<TghklxForm>> typeDialog;
    std::unique_ptr<Global<ThyxxForm>> window;

    db::DataSet* list() const { return qmsvkrDMForm->ADODS_hyxx; }
    QString current(const QString& field) const { return list()->asString(field); }
    // The changes work on the list's current row, so this comes before the action is triggered. A
    // card missing from the list fails the test, but QVERIFY returns from this helper alone and
    // the caller runs on.
    void select(const QString& card) { QVERIFY(list()->locate(QStringLiteral("会员卡号"), card)); }

    // Opens the card-number change for the member, types the text and presses 确定.
    int renumber(const QString& card, const QString& typed, bool* stayedOpen = nullptr) {
        select(card);
        env->seam.dialogs["ghkhForm"] = [=](QDialog* d) {
            ghkhForm->Edit1->setText(typed);
            ghkhForm->BitBtn1->click();
            // -1 is neither Rejected (0) nor Accepted (1), so together with the visibility it
            // shows that the press did not close the dialog.
            if (stayedOpen)
                *stayedOpen = d->isVisible() && d->result() == -1;
            return int(QDialog::Rejected);
        };
        hyxxForm->N9->trigger();
        // The handler returns Rejected whatever happened, so the outcome is read from the dialog
        // itself: Accepted after a successful change.
        return ghkhForm->result();
    }

private slots:
    void init() {
        env = std::make_unique<cardfixture::Environment>();
        numberDialog = std::make_unique<Global<TghkhForm>>(ghkhForm);
        typeDialog = std::make_unique<Global<TghklxForm>>(ghklxForm);
        window = std::make_unique<Global<ThyxxForm>>(hyxxForm);
        hyxxForm->prepare();
    }
    // Runs init() backwards, so the windows go while the data module still exists. Freeing the
    // environment also frees a main window that a test has opened.
    void cleanup() {
        window.reset();
        typeDialog.reset();
        numberDialog.reset();
        env.reset();
    }

    void numberDialogShowsTheMember() {
        select(QStringLiteral("1002"));
        // If the dialog did not open, the checks in the handler would not run, and the rows would
        // be untouched just as after a cancel. The flag tells the two apart.
        bool shown = false;
        env->seam.dialogs["ghkhForm"] = cardfixture::script([&] {
            shown = true;
            QCOMPARE(ghkhForm->windowTitle(), QStringLiteral("更换卡号"));
            QCOMPARE(ghkhForm->Label3->text(), QStringLiteral("1002"));
            QCOMPARE(ghkhForm->Label4->text(), QStringLiteral("李四"));
            QVERIFY(ghkhForm->Edit1->text().isEmpty());
            ghkhForm->BitBtn2->click();
        });
        hyxxForm->N9->trigger();
        QVERIFY(shown);
        QCOMPARE(ghkhForm->result(), int(QDialog::Rejected));
        QCOMPARE(env->rowsOf("1002"), fullRows(true));
    }

    // Blank input counts as empty and gets the error icon; a number that is taken or reserved gets
    // a warning. Taken includes the member's own number, disabled members, prospects and the
    // walk-in row, with surrounding blanks dropped (" 1002 " meets 1002) and case ignored (p001
    // meets P001).
    void refusals_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("icon");
        QTest::addColumn<QString>("message");
        const int error = int(ui::Icon::Error), warning = int(ui::Icon::Warning);
        QTest::newRow("empty") << "" << error << "会员卡号不能为空！";
        QTest::newRow("blank") << "   " << error << "会员卡号不能为空！";
        QTest::newRow("own number") << "1001" << warning << "新卡号已存在，请重新输入！";
        QTest::newRow("another member") << " 1002 " << warning << "新卡号已存在，请重新输入！";
        QTest::newRow("disabled member") << "1003" << warning << "新卡号已存在，请重新输入！";
        QTest::newRow("prospect, other case") << "p001" << warning << "新卡号已存在，请重新输入！";
        QTest::newRow("walk-in") << "00000" << warning << "新卡号已存在，请重新输入！";
        QTest::newRow("no-match key") << "XXXYYYZZZ" << warning << "该卡号为系统保留卡号，请重新输入！";
        QTest::newRow("statistics key") << " xxxyyyyzzz " << warning << "该卡号为系统保留卡号，请重新输入！";
    }
    // A refused number keeps the window open and changes nothing.
    void refusals() {
        QFETCH(QString, typed);
        QFETCH(int, icon);
        QFETCH(QString, message);
        bool stayedOpen = false;
        renumber(QStringLiteral("1001"), typed, &stayedOpen);
        QVERIFY(stayedOpen);
        QCOMPARE(env->seam.texts(), QStringList{message});
        QCOMPARE(int(env->seam.shown.last().icon), icon);
        QCOMPARE(env->rowsOf("1001"), fullRows(true));
        QCOMPARE(current(QStringLiteral("会员卡号")), QStringLiteral("1001"));
    }

    // Every row of the old number in every table moves to the trimmed new
    // number; the row stays current in place; the panel follows.
    void renumberMovesEveryRow() {
        env->withMainWindow();
        QVERIFY(mainForm->loadMember(QStringLiteral("1001")));
        const QString before = memberRowWithout(*env, QStringLiteral("1001"), QStringLiteral("会员卡号"));
        QCOMPARE(renumber(QStringLiteral("1001"), QStringLiteral(" 2001 ")), int(QDialog::Accepted));
        QCOMPARE(env->seam.texts(), QStringList());
        QCOMPARE(env->rowsOf("1001"), noRows());
        // For a full member this means two bills, four bill lines and one row in each other table.
        // rowsOf() reaches the lines through their bills, so they count under 2001 as soon as the
        // bills do.
        QCOMPARE(env->rowsOf("2001"), fullRows(true));
        QCOMPARE(memberRowWithout(*env, QStringLiteral("2001"), QStringLiteral("会员卡号")), before);
        QCOMPARE(env->scalar("select count(*) from [会员信息] where [会员卡号]='1001'"), QStringLiteral("0"));
        // Commissions name the member only in their text.
        QCOMPARE(env->scalar("select count(*) from [提成明细] where [说明] like '%(1001)'"), QStringLiteral("1"));
        QCOMPARE(env->rowsOf("1002"), fullRows(true));
        QCOMPARE(env->rowsOf("P001"), fullRows(false));

        // Disabled member 1003, the prospects and the walk-in row are not in this list. Sorted by
        // number, 2001 would come last; it still stands first, at record 0, so the row was changed
        // where it was.
        QCOMPARE(column(list(), QStringLiteral("会员卡号")), (QStringList{"2001", "1002", "1004"}));
        QCOMPARE(list()->recNo(), 0);
        QCOMPARE(mainForm->Label11->text(), QStringLiteral("2001"));
        QCOMPARE(mainForm->Label12->text(), QStringLiteral("张三"));
    }

    // Card 1001 has a row in both tables, which the trigger needs, since it fires per updated row.
    void renumberFailingHalfWay_data() {
        QTest::addColumn<QString>("table");
        QTest::newRow("a dependent table") << "预约信息";
        QTest::newRow("the member row") << "会员信息";
    }
    // A failure at any statement leaves every row under the old number.
    void renumberFailingHalfWay() {
        QFETCH(QString, table);
        // In SQLite raise(abort) undoes the failing statement but leaves the transaction open, so
        // updates already made to other tables go back only if the whole change is rolled back.
        env->tdb.exec(QStringLiteral("create trigger [stop] before update on [%1] begin select raise(abort,'locked'); end;")
                          .arg(table));
        select(QStringLiteral("1001"));
        env->seam.dialogs["ghkhForm"] = cardfixture::script([&] {
            ghkhForm->Edit1->setText(QStringLiteral("2001"));
            // The slot is called directly and not through click(), because Qt does not support
            // exceptions passing through a signal-slot call.
            QVERIFY_THROWS_EXCEPTION(db::Error, ghkhForm->BitBtn1Click());
        });
        hyxxForm->changeCardNumberClick();
        QCOMPARE(env->rowsOf("1001"), fullRows(true));
        QCOMPARE(env->rowsOf("2001"), noRows());
        QCOMPARE(list()->state(), db::DataSet::State::Browse);
        QCOMPARE(current(QStringLiteral("会员卡号")), QStringLiteral("1001"));
    }

    // Only the type changes; the list shows it in place and so does the panel.
    void typeChangeSetsOnlyTheType() {
        env->withMainWindow();
        QVERIFY(mainForm->loadMember(QStringLiteral("1002")));
        select(QStringLiteral("1002"));
        const QString before = memberRowWithout(*env, QStringLiteral("1002"), QStringLiteral("会员类型"));
        // Counted over the whole table: a change of type must book no payment.
        const int payments = env->tdb.count(QStringLiteral("会员交费"));
        env->seam.dialogs["ghklxForm"] = cardfixture::script([&] {
            QCOMPARE(ghklxForm->windowTitle(), QStringLiteral("更换卡类型"));
            QCOMPARE(ghklxForm->Label3->text(), QStringLiteral("银卡"));
            QCOMPARE(cardfixture::items(ghklxForm->ComboBox1), (QStringList{"金卡", "银卡"}));
            QCOMPARE(ghklxForm->ComboBox1->currentText(), QStringLiteral("银卡"));
            cardfixture::choose(ghklxForm->ComboBox1, QStringLiteral("金卡"));
            ghklxForm->BitBtn1->click();
        });
        hyxxForm->N10->trigger();
        QCOMPARE(ghklxForm->result(), int(QDialog::Accepted));
        QCOMPARE(env->scalar("select [会员类型] from [会员信息] where [会员卡号]='1002'"), QStringLiteral("金卡"));
        QCOMPARE(memberRowWithout(*env, QStringLiteral("1002"), QStringLiteral("会员类型")), before);
        QCOMPARE(env->tdb.count(QStringLiteral("会员交费")), payments);
        QCOMPARE(current(QStringLiteral("会员卡号")), QStringLiteral("1002"));
        QCOMPARE(current(QStringLiteral("会员类型")), QStringLiteral("金卡"));
        QCOMPARE(mainForm->Label13->text(), QStringLiteral("金卡"));
    }

    // A member of a type no longer offered opens with no choice; 确定
    // without one would leave him typeless and is refused.
    void typeChangeWithoutChoiceIsRefused() {
        // The fixture's card types are 金卡 and 银卡, so the combo box has no entry to match 旧卡.
        env->tdb.exec(cardfixture::memberRow(QStringLiteral("1005"), QStringLiteral("赵六"), QStringLiteral("旧卡"), false,
                                             cardfixture::now()));
        // init() filled the list before 1005 existed; it is prepared again so that select() can
        // find him.
        hyxxForm->prepare();
        select(QStringLiteral("1005"));
        bool stayedOpen = false;
        env->seam.dialogs["ghklxForm"] = [&](QDialog* d) {
            // On failure QCOMPARE leaves with a plain return, which a lambda returning int cannot
            // contain; the inner void lambda gives it a place.
            [&] { QCOMPARE(ghklxForm->ComboBox1->currentIndex(), -1); }();
            ghklxForm->BitBtn1->click();
            stayedOpen = d->isVisible() && d->result() == -1;
            return int(QDialog::Rejected);
        };
        hyxxForm->changeCardTypeClick();
        QVERIFY(stayedOpen);
        QCOMPARE(env->seam.texts(), QStringList{"请选择将要更换的卡类别！"});
        QCOMPARE(env->scalar("select [会员类型] from [会员信息] where [会员卡号]='1005'"), QStringLiteral("旧卡"));
    }
};

QTEST_MAIN(TestCardChange)
#include "tst_cardchange.moc"
