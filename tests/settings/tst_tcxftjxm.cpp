/*
 * Drives the item-line dialog through its own widgets and checks what it leaves in the scratch
 * tables and in the callers' running totals. A test seeds rows by SQL, calls one of the dialog's
 * setUp methods to choose package, renewal or refund mode, then gives run a script of clicks and
 * typing to play on the shown dialog. Setup comes before run because it fixes the mode, the old
 * amounts and the totals to be updated. The database, the recorded messages and both forms are
 * shared within a test, so a later showing builds on the lines an earlier one wrote.
 */
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

#include "catalogue_fixture.h"
#include "platform/ui/messages.h"
#include "settings/tcxftjxm.h"
#include "settings/tcxx.h"

namespace {

// The rows are picked to separate the search cases. 003 has a quote in its name, doubled here for
// SQL. 009 is disabled, and its name contains 足疗, which is also the category of 001. 单价 and 底价
// differ in each row, so a dialog that read the wrong price would show 100 instead of 128 for 002.
const char* const kItems =
    "insert into [服务项目] ([项目编号],[项目名称],[所属类别],[单价],[底价],[服务时间(分钟)],[禁用],[是否回访],"
    "[几天后回访],[是否护理],[几天护理一次],[备注],[启用积分],[积分]) values"
    " ('001','足底按摩','足疗',88,60,60,0,0,0,1,7,'',0,0),"
    " ('002','全身推拿','推拿',128,100,90,0,0,0,0,0,'',0,0),"
    " ('003','O''Neil推拿','推拿',98,80,45,0,0,0,0,0,'',0,0),"
    " ('009','停用足疗','足疗',50,40,30,1,0,0,0,0,'',0,0);";

// A member's renewal lines: 001 with 3 sessions added at 50 (合计 150) and
// charged 200, and 002 untouched.
const char* const kRenewalLines =
    "insert into [临时套餐续费] values"
    " ('001','足底按摩','足疗',5,88,3,50,7,150,200,''),"
    " ('002','全身推拿','推拿',2,128,0,128,0,0,0,'');";

// A member's refund lines: 001 with 10 sessions left, 002 with 5.
const char* const kRefundLines =
    "insert into [临时退套餐] values"
    " ('001','足底按摩','足疗',0,10,88,30,7,0,''),"
    " ('002','全身推拿','推拿',0,5,128,128,0,0,'');";

// Typing at the end of the edit, as the operator does (any script).
void type(QLineEdit* edit, const QString& text) {
    // insert() replaces any selected text, so the cursor goes to the end without a selection
    // first. What the edit already holds stays in front: typing a code into a filled edit appends
    // to it.
    edit->end(false);
    edit->insert(text);
}

// Delivers the focus loss directly, so it works whether or not the edit really has the focus.
// sendEvent returns after the handlers have run, which lets the caller check the recomputed amount
// on its next line and keep the event on the stack.
void leave(QLineEdit* edit) {
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(edit, &out);
}

} // namespace

// QtTest runs the private slots as tests, with init and cleanup around each one and around each
// row of a _data table. Rows therefore never see each other's lines or totals.
class TestItemLineDialog : public fixture::SettingsTest {
    Q_OBJECT

    TtcxftjxmForm* d() const { return tcxftjxmForm; }
    db::DataSet* picker() const { return qmsvkrDMForm->ADODS_fwxmxz; }

    // Shows the dialog as set up, runs the body on it and returns its result.
    int run(std::function<void()> body) {
        // The script is registered under the dialog's name before execDialog is called, which is
        // where it gets played. Bodies may capture locals by reference because run returns only
        // once the dialog has a result. A QVERIFY or QCOMPARE failing inside a body leaves just
        // that body; the test function goes on after run.
        seam->dialogs["tcxftjxmForm"] = fixture::script(std::move(body));
        return ui::execDialog(tcxftjxmForm);
    }
    // Types into the code edit, picks the one item found, enters the count.
    void pick(const QString& code, const QString& count) {
        // Needs an empty code edit and a text that matches a single item: "002" does, while "0"
        // would list three and fail the check below.
        type(d()->Edit1, code);
        QCOMPARE(picker()->recordCount(), 1);
        d()->BitBtn3->click();
        // setText alone is not enough for the amount to follow the count, so the edit is also
        // left, as an operator would by tabbing on.
        d()->Edit2->setText(count);
        leave(d()->Edit2);
    }
    // One line of a scratch table, "field=value" for the fields asked.
    QStringList line(const QString& table, const QString& code, const QStringList& fields) {
        QStringList out;
        // The square brackets let field names such as 本次(次) pass as identifiers. Values are
        // compared as text, so 100.5 has to come back as "100.5" and a whole amount without
        // decimals.
        for (const QString& f : fields)
            out << f + QLatin1Char('=') +
                       db->scalar(QStringLiteral("select [%1] from [%2] where [项目编号]='%3'").arg(f, table, code));
        return out;
    }
    // Reopening makes the data set read rows that were inserted behind its back with db->exec.
    // Afterwards the first row is current, and the change tests rely on that.
    void openLines(int mode) {
        db::DataSet* ds = TtcxftjxmForm::linesOf(mode);
        ds->close();
        ds->open();
    }

private slots:
    // The package editor is created and prepared as well because package mode writes to it: its
    // xmsl, zjz and Panel1 carry the item count, the total and the summary text that the tests
    // read.
    void init() {
        setUp(QString::fromUtf8(kItems));
        create(tcxxForm);
        create(tcxftjxmForm);
        tcxxForm->prepareAdd(QString());
    }
    void cleanup() { tearDown(); }

    // Adding: nothing picked yet; 确定 refuses until an item is picked.
    void addStartsEmptyAndNeedsAnItem() {
        // Leftovers from an imagined earlier showing. Setup must zero both, or the old amounts
        // would be taken off the totals of a newly added line.
        d()->yhjje = 55;
        d()->yssje = 66;
        d()->setUpPackageAdd();
        QCOMPARE(d()->dkfs, 1);
        QVERIFY(d()->tjbz);
        QCOMPARE(d()->windowTitle(), QStringLiteral("添加套餐包含服务项目"));
        QCOMPARE(d()->Label9->text(), QStringLiteral("服务次数："));
        QCOMPARE(d()->Label11->text(), QStringLiteral("实收金额："));
        QCOMPARE(d()->yhjje, 0.0);
        QCOMPARE(d()->yssje, 0.0);
        const int result = run([&] {
            QVERIFY(d()->Edit1->isVisible() && d()->Edit1->isEnabled() && d()->Edit1->text().isEmpty());
            QVERIFY(d()->SpeedButton1->isVisible());
            QVERIFY(!d()->Label5->isVisible() && !d()->Panel1->isVisible());
            QCOMPARE(d()->Edit2->text(), QStringLiteral("1"));
            QCOMPARE(d()->Edit3->text(), QStringLiteral("0"));
            QVERIFY(d()->Label6->text().isEmpty() && d()->Label7->text().isEmpty() && d()->Label8->text().isEmpty());
            QCOMPARE(d()->CurrencyEdit2->value(), 0.0);
            QStringList order = fixture::tabOrder(d()->Edit1);
            QCOMPARE(order.mid(0, 9), QStringList({"Edit1", "SpeedButton1", "Edit2", "CurrencyEdit1", "CurrencyEdit2", "Edit3", "Edit4",
                                                   "BitBtn1", "BitBtn2"}));

            d()->BitBtn1->click();
            QVERIFY(fixture::stillOpen(d()));
            // Exactly one message, so the refusal neither stays silent nor warns twice.
            QCOMPARE(seam->shown.size(), 1);
            QCOMPARE(seam->shown[0].icon, ui::Icon::Warning);
            QCOMPARE(seam->shown[0].title, QStringLiteral("提示信息"));
            QCOMPARE(seam->shown[0].text, QStringLiteral("请选择服务项目！"));

            // A code typed after a pick no longer names the picked item.
            pick(QStringLiteral("002"), QStringLiteral("2"));
            QCOMPARE(d()->Label6->text(), QStringLiteral("全身推拿"));
            // Backspace turns "002" into "00". The picked item has to be dropped at that moment,
            // otherwise 确定 would store 002 under a code the operator no longer sees.
            QTest::keyClick(d()->Edit1, Qt::Key_Backspace);
            QVERIFY(d()->Label6->text().isEmpty() && d()->yxmbh.isEmpty());
            d()->BitBtn1->click();
            QVERIFY(fixture::stillOpen(d()));
            QCOMPARE(seam->lastText(), QStringLiteral("请选择服务项目！"));
            d()->BitBtn2->click();
        });
        QCOMPARE(result, int(QDialog::Rejected));
        // Cancelling after a pick leaves no trace: no line, no item counted, and a closed picker
        // without a filter. The picker's data set belongs to qmsvkrDMForm, so a filter left on it
        // would outlive this showing.
        QCOMPARE(db->count(QStringLiteral("临时套餐明细")), 0);
        QCOMPARE(tcxxForm->xmsl, 0);
        QVERIFY(!picker()->isOpen() && picker()->filter().isEmpty());
    }

    void searchListsMatchingItems_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("codes");
        QTest::newRow("part of a name") << "推拿" << QStringList{"002", "003"};
        QTest::newRow("part of a code") << "0" << QStringList{"001", "002", "003"};
        QTest::newRow("a quote") << "O'N" << QStringList{"003"};
        // 足疗 is the category of 001 and part of the name of the disabled 009, so an empty list
        // shows both that categories are ignored and that disabled items stay hidden even when
        // their name matches.
        QTest::newRow("category is not searched") << "足疗" << QStringList{};
        QTest::newRow("disabled item not offered") << "停用" << QStringList{};
    }
    void searchListsMatchingItems() {
        QFETCH(QString, typed);
        QFETCH(QStringList, codes);
        d()->setUpPackageAdd();
        run([&] {
            type(d()->Edit1, typed);
            QVERIFY(d()->Panel1->isVisible());
            QCOMPARE(fixture::column(picker(), QStringLiteral("项目编号")), codes);
            QCOMPARE(fixture::shownColumns(d()->DBGrid1),
                     QStringList({"项目编号:60", "项目名称:70", "所属类别:55", "单价:50", "服务时间(分钟):90",
                                  "周期(天):80"}));
            // 选中 on an empty list does nothing; 取消 closes the picker.
            if (codes.isEmpty()) {
                d()->BitBtn3->click();
                QVERIFY(d()->Label6->text().isEmpty());
            }
            // Closing the picker has to drop the search as well: the small button pressed next
            // must list three items although the edit still holds the typed text.
            d()->BitBtn4->click();
            QVERIFY(!d()->Panel1->isVisible());
            QVERIFY(!picker()->isOpen());
            // The small button lists every enabled item.
            d()->SpeedButton1->click();
            QCOMPARE(fixture::column(picker(), QStringLiteral("项目编号")), QStringList({"001", "002", "003"}));
            // The dialog is cancelled while the list is still open, so closing the dialog itself
            // has to close the data set and clear its filter.
            d()->BitBtn2->click();
        });
        QVERIFY(!picker()->isOpen() && picker()->filter().isEmpty());
    }

    // Picking fills the item; the amount follows count × price until the
    // operator overwrites it, and the line takes the amount as left.
    void pickedItemBecomesALine() {
        d()->setUpPackageAdd();
        const int result = run([&] {
            type(d()->Edit1, QStringLiteral("全身"));
            d()->BitBtn3->click();
            QCOMPARE(d()->Edit1->text(), QStringLiteral("002"));
            QCOMPARE(d()->yxmbh, QStringLiteral("002"));
            QCOMPARE(QStringList({d()->Label6->text(), d()->Label7->text(), d()->Label8->text()}),
                     QStringList({"全身推拿", "推拿", "128"}));
            QCOMPARE(d()->CurrencyEdit1->value(), 128.0);
            QCOMPARE(d()->CurrencyEdit2->value(), 128.0);
            QVERIFY(!d()->Panel1->isVisible() && !picker()->isOpen());

            // The count takes effect when its edit is left: 3 × 128 = 384. A price change takes
            // effect at once, giving 3 × 100.5 = 301.5 with no focus change.
            d()->Edit2->setText(QStringLiteral("3"));
            leave(d()->Edit2);
            QCOMPARE(d()->CurrencyEdit2->value(), 384.0);
            d()->CurrencyEdit1->setValue(100.5);
            QCOMPARE(d()->CurrencyEdit2->value(), 301.5);
            // An empty count turns into 0 on leaving, so the amount becomes 0 rather than keeping
            // 301.5.
            d()->Edit2->clear();
            leave(d()->Edit2);
            QCOMPARE(d()->Edit2->text(), QStringLiteral("0"));
            QCOMPARE(d()->CurrencyEdit2->value(), 0.0);
            d()->Edit2->setText(QStringLiteral("3"));
            leave(d()->Edit2);
            // The overwrite comes after the last change of count, since leaving Edit2 would
            // compute 301.5 again. The stored 合计 is then 300 although 3 × 100.5 is not.
            d()->CurrencyEdit2->setValue(300);
            // An empty period is stored as 0, and the remark below loses its surrounding blanks.
            d()->Edit3->clear();
            d()->Edit4->setText(QStringLiteral("  每周一次 "));
            d()->BitBtn1->click();
        });
        QCOMPARE(result, int(QDialog::Accepted));
        QCOMPARE(line(QStringLiteral("临时套餐明细"), QStringLiteral("002"),
                      {"项目名称", "所属类别", "原价", "服务次数", "优惠价", "合计", "周期", "备注"}),
                 QStringList({"项目名称=全身推拿", "所属类别=推拿", "原价=128", "服务次数=3", "优惠价=100.5", "合计=300",
                              "周期=0", "备注=每周一次"}));
        QCOMPARE(tcxxForm->xmsl, 1);
        QCOMPARE(tcxxForm->zjz, 300.0);
        QCOMPARE(tcxxForm->Panel1->text(), QStringLiteral("  由 1 项服务组成套餐，总价值 300 元"));
        QVERIFY(!picker()->isOpen());
    }

    // Adding an item the package holds already grows that line.
    void sameItemMerges() {
        // The first two showings build the package: 002 at 1 × 128 = 128 and 001 at 3 × 50 = 150,
        // together 278.
        d()->setUpPackageAdd();
        run([&] { pick(QStringLiteral("002"), QStringLiteral("1")); d()->BitBtn1->click(); });
        d()->setUpPackageAdd();
        run([&] {
            pick(QStringLiteral("001"), QStringLiteral("3"));
            d()->CurrencyEdit1->setValue(50);
            d()->BitBtn1->click();
        });
        QCOMPARE(tcxxForm->zjz, 128.0 + 150.0);
        d()->setUpPackageAdd();
        run([&] {
            pick(QStringLiteral("001"), QStringLiteral("2"));
            d()->CurrencyEdit1->setValue(40);
            d()->CurrencyEdit2->setValue(75); // a merge recomputes the total anyway
            d()->BitBtn1->click();
        });
        QCOMPARE(db->count(QStringLiteral("临时套餐明细")), 2);
        // The counts add up to 3 + 2 = 5 and the newer price applies to all of them: 5 × 40 = 200.
        // The earlier 3 sessions do not keep their price of 50.
        QCOMPARE(line(QStringLiteral("临时套餐明细"), QStringLiteral("001"), {"服务次数", "优惠价", "合计"}),
                 QStringList({"服务次数=5", "优惠价=40", "合计=200"}));
        // yhjje holds the merged line's former total. The package total swaps it for the new one,
        // 278 - 150 + 200 = 328, and the item count stays at 2.
        QCOMPARE(d()->yhjje, 150.0);
        QCOMPARE(tcxxForm->xmsl, 2);
        QCOMPARE(tcxxForm->zjz, 128.0 + 200.0);
        QCOMPARE(tcxxForm->Panel1->text(), QStringLiteral("  由 2 项服务组成套餐，总价值 328 元"));
    }

    // Changing the package editor's current line.
    void changeRewritesThePackageLine() {
        QVERIFY(!d()->setUpPackageChange()); // no line yet
        db->exec(QStringLiteral("insert into [临时套餐明细] values ('002','全身推拿','推拿',128,2,100,200,7,'旧'),"
                                "('003','O''Neil推拿','推拿',98,1,98,98,0,'')"));
        openLines(TtcxftjxmForm::PackageLines);
        // The rows were inserted by SQL, so the editor's figures are set by hand to match them:
        // two items, 200 + 98 = 298.
        tcxxForm->xmsl = 2;
        tcxxForm->zjz = 298;
        QVERIFY(d()->setUpPackageChange());
        QCOMPARE(d()->windowTitle(), QStringLiteral("修改套餐包含服务项目"));
        QCOMPARE(d()->Label11->text(), QStringLiteral("合计金额："));
        QVERIFY(!d()->tjbz);
        QCOMPARE(d()->yxmbh, QStringLiteral("002"));
        // The line's current total is remembered at setup, to be taken off the package total when
        // the change is accepted.
        QCOMPARE(d()->yhjje, 200.0);
        run([&] {
            QVERIFY(!d()->Edit1->isVisible() && !d()->SpeedButton1->isVisible());
            QCOMPARE(d()->Label5->text(), QStringLiteral("002"));
            QVERIFY(d()->Label5->isVisible());
            QCOMPARE(QStringList({d()->Edit2->text(), d()->Edit3->text(), d()->Edit4->text(), d()->Label6->text(),
                                  d()->Label7->text(), d()->Label8->text()}),
                     QStringList({"2", "7", "旧", "全身推拿", "推拿", "128"}));
            QCOMPARE(d()->CurrencyEdit1->value(), 100.0);
            QCOMPARE(d()->CurrencyEdit2->value(), 200.0);
            d()->Edit2->setText(QStringLiteral("4"));
            leave(d()->Edit2);
            QCOMPARE(d()->CurrencyEdit2->value(), 400.0);
            d()->BitBtn1->click();
        });
        QCOMPARE(line(QStringLiteral("临时套餐明细"), QStringLiteral("002"), {"服务次数", "合计", "周期", "备注"}),
                 QStringList({"服务次数=4", "合计=400", "周期=7", "备注=旧"}));
        QCOMPARE(tcxxForm->xmsl, 2);
        // 4 × 100 = 400 replaces the old 200: 298 - 200 + 400 = 498. A change adds no item, so
        // xmsl is still 2.
        QCOMPARE(tcxxForm->zjz, 498.0);
        QCOMPARE(tcxxForm->Panel1->text(), QStringLiteral("  由 2 项服务组成套餐，总价值 498 元"));
    }

    void renewal_data() {
        QTest::addColumn<bool>("adding");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("count");
        QTest::addColumn<double>("price");
        QTest::addColumn<double>("amount");
        QTest::addColumn<QStringList>("expectedLine");
        QTest::addColumn<double>("due");
        // The window opened with 600 in items and a package price of 500 due.
        QTest::newRow("new item appended") << true << "003" << "2" << 90.0 << 170.0
                                           << QStringList{"剩余次数=0", "原价=98", "本次(次)=2", "优惠价=90", "周期=0",
                                                          "合计=180", "实收=170"}
                                           << 770.0;
        // Sessions grow to 3 + 2 = 5 and 合计 becomes 5 × 40 = 200. Unlike a package merge, the
        // typed amount counts: it is added to what was charged before, 200 + 70 = 270, and to the
        // total, 600 + 70 = 670.
        QTest::newRow("held item grows") << true << "001" << "2" << 40.0 << 70.0
                                         << QStringList{"剩余次数=5", "原价=88", "本次(次)=5", "优惠价=40", "周期=0",
                                                        "合计=200", "实收=270"}
                                         << 670.0;
        // A change replaces the 200 charged before instead of adding to it: 600 - 200 + 150 = 550.
        QTest::newRow("current line changed") << false << "001" << "3" << 50.0 << 150.0
                                              << QStringList{"剩余次数=5", "原价=88", "本次(次)=3", "优惠价=50",
                                                             "周期=7", "合计=150", "实收=150"}
                                              << 550.0;
    }
    void renewal() {
        QFETCH(bool, adding);
        QFETCH(QString, code);
        QFETCH(QString, count);
        QFETCH(double, price);
        QFETCH(double, amount);
        QFETCH(QStringList, expectedLine);
        QFETCH(double, due);
        db->exec(QString::fromUtf8(kRenewalLines));
        openLines(TtcxftjxmForm::RenewalLines);
        // Setup receives these two by reference and accepting the dialog writes to them, so they
        // have to live until run returns. They start at different values to show which one is the
        // base: a new item gives 770 from 600, where 500 would give 670.
        double bcyf = 500;
        double xmhj = 600;
        if (adding) {
            d()->setUpRenewalAdd(bcyf, xmhj);
            QCOMPARE(d()->windowTitle(), QStringLiteral("添加服务项目"));
            QVERIFY(d()->tjbz);
        } else {
            QVERIFY(d()->setUpRenewalChange(bcyf, xmhj));
            QCOMPARE(d()->windowTitle(), QStringLiteral("套餐充值"));
            QCOMPARE(d()->Edit2->text(), QStringLiteral("3"));
            // The amount shown is the 200 charged, not the line's 合计 of 150. The two old amounts
            // are remembered apart, in yssje and yhjje.
            QCOMPARE(d()->CurrencyEdit2->value(), 200.0);
            QCOMPARE(d()->yhjje, 150.0);
            QCOMPARE(d()->yssje, 200.0);
        }
        QCOMPARE(d()->dkfs, 2);
        QCOMPARE(d()->Label9->text(), QStringLiteral("服务次数："));
        QCOMPARE(d()->Label11->text(), QStringLiteral("实收金额："));
        const int result = run([&] {
            if (adding)
                pick(code, count);
            // Price before amount: setting the price recomputes the amount and would wipe out the
            // typed one.
            d()->CurrencyEdit1->setValue(price);
            d()->CurrencyEdit2->setValue(amount);
            d()->Edit3->setText(adding ? QStringLiteral("0") : QStringLiteral("7"));
            d()->BitBtn1->click();
        });
        QCOMPARE(result, int(QDialog::Accepted));
        QCOMPARE(line(QStringLiteral("临时套餐续费"), code, {"剩余次数", "原价", "本次(次)", "优惠价", "周期", "合计", "实收"}),
                 expectedLine);
        // Both totals end up equal. The price due gives up its 500 and follows the sum of the
        // items.
        QCOMPARE(bcyf, due);
        QCOMPARE(xmhj, due);
        QCOMPARE(db->count(QStringLiteral("临时套餐续费")), code == QLatin1String("003") ? 3 : 2);
    }

    void refund_data() {
        QTest::addColumn<QString>("count");
        QTest::addColumn<bool>("accepted");
        // The limit is inclusive: with 10 sessions left, 10 may be refunded and 11 may not. Zero
        // is accepted too and leaves the line with nothing refunded.
        QTest::newRow("all sessions left") << "10" << true;
        QTest::newRow("none") << "0" << true;
        QTest::newRow("one more than left") << "11" << false;
    }
    void refund() {
        QFETCH(QString, count);
        QFETCH(bool, accepted);
        db->exec(QString::fromUtf8(kRefundLines));
        openLines(TtcxftjxmForm::RefundLines);
        QDoubleSpinBox refundAmount;
        // A QDoubleSpinBox stops at 99.99 by default and would clamp the totals expected here,
        // such as 350.
        refundAmount.setRange(0, 1e9);
        // 002 was marked before at 100.
        double stze = 100;
        // Setup works on the current row, so the data set is placed on 001 first.
        QVERIFY(TtcxftjxmForm::linesOf(3)->locate(QStringLiteral("项目编号"), QStringLiteral("001")));
        QVERIFY(d()->setUpRefundChange(stze, &refundAmount));
        QCOMPARE(d()->dkfs, 3);
        QCOMPARE(d()->windowTitle(), QStringLiteral("修改服务项目数量"));
        QCOMPARE(d()->Label9->text(), QStringLiteral("所退次数："));
        QCOMPARE(d()->Label11->text(), QStringLiteral("合计金额："));
        const int result = run([&] {
            QCOMPARE(d()->Label5->text(), QStringLiteral("001"));
            QCOMPARE(d()->CurrencyEdit1->value(), 30.0);
            d()->Edit2->setText(count);
            leave(d()->Edit2);
            QCOMPARE(d()->CurrencyEdit2->value(), count.toInt() * 30.0);
            // The amount may differ from count × price: 10 sessions at 30 give 300, overwritten
            // here with 250. It is done after leaving the count edit, which would compute 300
            // again.
            d()->CurrencyEdit2->setValue(count.toInt() * 25.0);
            d()->BitBtn1->click();
            if (!accepted) {
                QVERIFY(fixture::stillOpen(d()));
                QCOMPARE(seam->texts(), QStringList({"所退次数不能大于项目剩余次数！"}));
                QCOMPARE(seam->shown[0].icon, ui::Icon::Warning);
                d()->BitBtn2->click();
            }
        });
        // A refused count followed by 取消 must leave the line, the running total and the amount
        // widget as they were. The rest of the test needs an accepted line.
        if (!accepted) {
            QCOMPARE(result, int(QDialog::Rejected));
            QCOMPARE(line(QStringLiteral("临时退套餐"), QStringLiteral("001"), {"本次所退次数", "合计"}),
                     QStringList({"本次所退次数=0", "合计=0"}));
            QCOMPARE(stze, 100.0);
            QCOMPARE(refundAmount.value(), 0.0);
            return;
        }
        QCOMPARE(result, int(QDialog::Accepted));
        const QString refunded = QString::number(count.toInt() * 25);
        // 剩余次数 stays at 10 even when all 10 are refunded; the refund is only noted beside it in
        // 本次所退次数.
        QCOMPARE(line(QStringLiteral("临时退套餐"), QStringLiteral("001"), {"本次所退次数", "剩余次数", "合计", "周期"}),
                 QStringList({"本次所退次数=" + count, "剩余次数=10", "合计=" + refunded, "周期=7"}));
        // The amount is added to the 100 already marked for 002: 100 + 250 = 350, or still 100
        // when nothing is refunded.
        QCOMPARE(stze, 100 + count.toInt() * 25.0);
        QCOMPARE(refundAmount.value(), stze);

        // Marking the same line again replaces its old amount in the total.
        QVERIFY(d()->setUpRefundChange(stze, &refundAmount));
        QCOMPARE(d()->yhjje, count.toInt() * 25.0);
        run([&] {
            d()->CurrencyEdit2->setValue(40);
            d()->BitBtn1->click();
        });
        // For 10 sessions this is 350 - 250 + 40, for none it is 100 - 0 + 40, so both accepted
        // rows arrive at 140.
        QCOMPARE(stze, 140.0);
        QCOMPARE(refundAmount.value(), 140.0);
    }

    // The totals handed to one showing are not written by the next one.
    void totalsBelongToTheirShowing() {
        db->exec(QString::fromUtf8(kRenewalLines));
        openLines(TtcxftjxmForm::RenewalLines);
        double bcyf = 0;
        double xmhj = 0;
        // Hands over the two locals, then cancels. If package mode kept using them, the 88
        // accepted below would show up in bcyf instead of only in the package editor's zjz.
        d()->setUpRenewalAdd(bcyf, xmhj);
        run([&] { d()->BitBtn2->click(); });
        d()->setUpPackageAdd();
        run([&] {
            pick(QStringLiteral("001"), QStringLiteral("1"));
            d()->BitBtn1->click();
        });
        QCOMPARE(bcyf, 0.0);
        QCOMPARE(tcxxForm->zjz, 88.0);
        // 001 is also one of the seeded renewal lines, but the second showing is in package mode
        // and has to leave that table at its two rows.
        QCOMPARE(db->count(QStringLiteral("临时套餐续费")), 2);
    }
};

// QTEST_MAIN provides the application object that widgets need. The class is declared in a .cpp,
// so the .moc file has to be included below it; without that its meta-object code would be
// undefined at link time.
QTEST_MAIN(TestItemLineDialog)
#include "tst_tcxftjxm.moc"
