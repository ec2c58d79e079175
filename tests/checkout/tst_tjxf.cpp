// The checkout window through the main window's 添加消费: its preparation,
// adding, changing and deleting lines through the line editors, the barcode,
// the totals and the receivable, and what 收费确定 refuses.
#include <QAccessible>
#include <QCheckBox>
#include <QComboBox>
#include <QtTest>

#include "checkout_fixture.h"
#include "keydriver.h"
#include "checkout/jdyh.h"
#include "checkout/xfdjreport.h"
#include "checkout/xjjz.h"
#include "platform/db/dberror.h"
#include "platform/grid/datagrid.h"

using checkoutfixture::CheckoutTest;
using testsupport::KeyDriver;

// Plays whole consumptions through the checkout window against a test database and checks the
// labels, the messages and the rows left in the temporary tables. inCheckout opens the window for
// a card and runs the test's steps while it is open; onDialog stores a script for an editor that a
// later click opens, so inner dialogs are scripted before the outer action. Editors write a line
// and its staff rows, which share a kind and a key, and the window moves its totals by what
// changed. Tests that read the tables after inCheckout returns rely on the lines staying there
// until the next opening clears them.
class TestCheckout : public CheckoutTest {
    Q_OBJECT

    // The shown checkout made the active window; its QWindow takes the keys.
    static QWindow* activeCheckout() {
        tjxfForm->activateWindow();
        // A timeout only warns, because the QVERIFY macros return void and cannot be used in a
        // function that returns a value; key tests then fail at their own focus checks.
        if (!QTest::qWaitForWindowActive(tjxfForm))
            qWarning("the checkout did not become active");
        return tjxfForm->windowHandle();
    }

private slots:
    // Runs before every data row as well, so settings and triggers that a test changes do not
    // reach the next row.
    void init() { start(); }
    void cleanup() { stop(); }

    // The whole road of one consumption: a member with a discount card, a
    // promoted service with a commission, a product with a seller and a
    // package session with its technician.
    void memberCheckout() {
        // The callback runs while the window is open for member 1001; the table checks after it
        // run once the window has closed.
        inCheckout(QStringLiteral("1001"), [&] {
            QCOMPARE(QStringList({tjxfForm->Label7->text(), tjxfForm->Label8->text(), tjxfForm->Label9->text(),
                                  tjxfForm->Label10->text(), tjxfForm->Label11->text(), tjxfForm->Label12->text(),
                                  tjxfForm->Label16->text()}),
                     QStringList({"1001", "张三", "金卡", "120.00元", "35分", "300.00元", "养生套餐"}));
            // In order: services, products, package sessions, the sum in money, then two amounts
            // without 元.
            QCOMPARE(totals(), QStringLiteral("0.00元 0.00元 0次 0.00元 0.00 0.00"));
            QVERIFY(tjxfForm->RadioButton2->isChecked() && tjxfForm->RadioButton2->isEnabled());
            QVERIFY(tjxfForm->PageControl1->isTabVisible(2));
            QVERIFY(tjxfForm->tjbz);

            // 足疗: 20 off for 金卡, two sessions, bed A01, 王芳 asked for (点单).
            onDialog(QStringLiteral("tjygtcForm"), [&] {
                // One row per kind of job, each based on the promoted 80 and not on the list price
                // of 100. The percentages differ by how the employee was called: 10 for 轮单, 15 for
                // 点单.
                QCOMPARE(fixture::rowTexts(*qmsvkrDMForm->ADODS_tmpxstc3),
                         QStringList({"0 技师 按比例提成(%) 80 10 10 15 15 0 0",
                                      "1 美容师 按固定金额提成 80 20 20 0 0 0 0",
                                      "2 前台 不参与提成 80 0 0 0 0 0 0"}));
                chooseEmployee(QStringLiteral("E01"));
                QCOMPARE(tjygtcForm->Label6->text(), QStringLiteral("王芳"));
                QCOMPARE(tjygtcForm->Label7->text(), QStringLiteral("技师"));
                QCOMPARE(tjygtcForm->Label8->text(), QStringLiteral("按比例提成(%)"));
                QCOMPARE(tjygtcForm->Edit2->text(), QStringLiteral("10.00"));
                // 10 % of the promoted price: 80 × 0.10 = 8.
                QCOMPARE(tjygtcForm->CurrencyEdit1->value(), 8.0);
                // Switching to 点单 takes the other rate of the same row at once: 80 × 0.15 = 12.
                tjygtcForm->RadioButton2->click();
                QCOMPARE(tjygtcForm->Edit2->text(), QStringLiteral("15.00"));
                QCOMPARE(tjygtcForm->CurrencyEdit1->value(), 12.0);
                tjygtcForm->BitBtn1->click();
            });
            // This editor opens first and the staff dialog above is opened from inside it, by
            // SpeedButton1.
            onDialog(QStringLiteral("tjfwxfForm"), [&] {
                TtjfwxfForm* e = tjfwxfForm;
                QCOMPARE(e->windowTitle(), QStringLiteral("添加服务消费"));
                QCOMPARE(QStringList({e->Label5->text(), e->Label6->text(), e->Label7->text(), e->Label13->text()}),
                         QStringList({"001", "足疗", "金卡按固定金额优惠  折扣：0.8折  优惠金额：20元",
                                      "本次服务需要60分钟"}));
                // The factor is derived from the prices, 80 / 100, because this promotion takes
                // off a fixed 20.
                QCOMPARE(e->Edit1->text(), QStringLiteral("0.80"));
                QCOMPARE(e->CurrencyEdit1->value(), 100.0);
                QCOMPARE(e->CurrencyEdit2->value(), 80.0);
                QCOMPARE(e->Edit2->text(), QStringLiteral("1"));
                QCOMPARE(e->CurrencyEdit3->value(), 80.0);
                QCOMPARE(e->ComboBox1->count(), 2);
                // No bed is chosen beforehand; index 0, set below, is stored as A01.
                QCOMPARE(e->ComboBox1->currentIndex(), -1);
                e->Edit2->setText(QStringLiteral("2"));
                // setText alone does not leave the field, so the handler for leaving it is called
                // directly: 2 × 80 = 160.
                e->countLeft();
                QCOMPARE(e->CurrencyEdit3->value(), 160.0);
                e->ComboBox1->setCurrentIndex(0);
                // Opens the scripted staff dialog and returns after it closes, so the employee is
                // already in the list on the next line.
                e->SpeedButton1->click();
                QCOMPARE(fixture::column(qmsvkrDMForm->ADODS_tmpygtc1, QStringLiteral("员工姓名")),
                         QStringList{"王芳"});
                e->BitBtn1->click();
            });
            // Opens the editor, so both scripts have to be in place by now.
            pickService(QStringLiteral("001"));
            QCOMPARE(totals(), QStringLiteral("160.00元 0.00元 0次 160.00元 160.00 160.00"));

            // 精油 at the card's 0.85, sold by 李娜 for a fixed 5.
            onDialog(QStringLiteral("tjygtcForm"), [&] {
                chooseEmployee(QStringLiteral("E02"));
                QCOMPARE(tjygtcForm->Label8->text(), QStringLiteral("按固定金额提成"));
                QCOMPARE(tjygtcForm->CurrencyEdit1->value(), 5.0);
                // The percentage is worked back from the fixed amount: 5 / 42.50 = 11.76 %. It is
                // shown for information, so only the amount can be edited.
                QCOMPARE(tjygtcForm->Edit2->text(), QStringLiteral("11.76"));
                QVERIFY(!tjygtcForm->Edit2->isEnabled() && tjygtcForm->CurrencyEdit1->isEnabled());
                tjygtcForm->BitBtn1->click();
            });
            onDialog(QStringLiteral("tjcpxfForm"), [&] {
                TtjcpxfForm* e = tjcpxfForm;
                QCOMPARE(e->windowTitle(), QStringLiteral("添加产品消费"));
                QCOMPARE(e->Label7->text(), QStringLiteral("无"));
                QCOMPARE(e->Edit1->text(), QStringLiteral("0.85"));
                // 50 × 0.85 = 42.5; without a promotion the card's own factor applies.
                QCOMPARE(e->CurrencyEdit2->value(), 42.5);
                QCOMPARE(e->cpkc, 10.0);
                // A product needs no bed, so the product editor leaves this pointer null; code
                // shared by the line editors has to allow for that.
                QVERIFY(!e->ComboBox1);
                e->SpeedButton1->click();
                e->BitBtn1->click();
            });
            pickProduct(QStringLiteral("C01"));
            // 160 + 42.50 = 202.50.
            QCOMPARE(totals(), QStringLiteral("160.00元 42.50元 0次 202.50元 202.50 202.50"));

            // Two sessions of the package's 足疗 by 王芳, looked up under the
            // service's rules (10 % of 100.00).
            onDialog(QStringLiteral("tjygtcForm"), [&] {
                chooseEmployee(QStringLiteral("E01"));
                QCOMPARE(tjygtcForm->CurrencyEdit1->value(), 10.0);
                tjygtcForm->BitBtn1->click();
            });
            onDialog(QStringLiteral("tjtcxfForm"), [&] {
                TtjtcxfForm* e = tjtcxfForm;
                // Five sessions are left on the card, and the line starts with one, which would
                // leave four.
                QCOMPARE(QStringList({e->Label5->text(), e->Label6->text(), e->Label7->text(), e->Label8->text(),
                                      e->Edit1->text(), e->Label9->text(), e->Label13->text()}),
                         QStringList({"001", "足疗", "100.00元", "5次", "1", "4次", "本次服务需要60分钟"}));
                e->Edit1->setText(QStringLiteral("2"));
                // 5 − 2 = 3. The remainder follows when the field is left.
                e->countLeft();
                QCOMPARE(e->Label9->text(), QStringLiteral("3次"));
                e->ComboBox1->setCurrentIndex(1);
                e->SpeedButton1->click();
                e->BitBtn1->click();
            });
            tjxfForm->PageControl1->setCurrentIndex(2);
            // BitBtn5 works on the dataset's current row, so the wanted item has to be made
            // current first.
            QVERIFY(qmsvkrDMForm->ADODS_tmpxftc->locate(QStringLiteral("项目编号"), QStringLiteral("001")));
            tjxfForm->BitBtn5->click();

            // The two sessions count only in the session total; they are prepaid, so the money
            // stays at 202.50.
            QCOMPARE(totals(), QStringLiteral("160.00元 42.50元 2次 202.50元 202.50 202.50"));
            QCOMPARE(tjxfForm->fwhj, 160.0);
            QCOMPARE(tjxfForm->cphj, 42.5);
            QCOMPARE(tjxfForm->zjje, 202.5);
            QCOMPARE(tjxfForm->tccs, 2);
            QVERIFY(seam->shown.isEmpty());
        });
        // 积分 is the item's points times the count: 2 × 2 = 4. 员工 holds each number followed by a
        // blank, which is why two blanks follow E01.
        QCOMPARE(rows(QStringLiteral("select [项目编号],[原价],[折扣],[优惠价],[次数],[合计],[积分],[床位],[促销方案],"
                                     "[服务时间],[启用积分],[项目积分],[员工],[几天后回访],[几天护理一次],[原编号],[底价]"
                                     " from [临时消费服务]")),
                 QStringList{"001 100 0.8 80 2 160 4 A01 金卡按固定金额优惠  折扣：0.8折  优惠金额：20元 "
                             "本次服务需要60分钟 True 2 E01  7 14 0 60"});
        QCOMPARE(rows(QStringLiteral("select [产品编号],[原价],[折扣],[优惠价],[数量],[合计],[积分],[套装],[促销方案],"
                                     "[启用积分],[产品积分],[员工],[库存数量],[原编号],[底价] from [临时消费产品]")),
                 QStringList{"C01 50 0.85 42.5 1 42.5 1 False 无 True 1 E02  10 0 30"});
        // Package items are there as rows from the opening, used or not: 003 stays with 0
        // sessions. Drawing two leaves 卡内剩余次数 at 5 and notes the 2 beside it.
        QCOMPARE(rows(QStringLiteral("select [项目编号],[卡内剩余次数],[本次消费次数],[床位],[服务时间],[单价],[员工],"
                                     "[原编号] from [临时消费套餐] order by [项目编号]")),
                 QStringList({"001 5 2 A02 60 100 E01  0", "003 0 0  30 50  0"}));
        // The keys are given by the database, so they are read back for the comparison below.
        const QString service = db->scalar(QStringLiteral("select [编号] from [临时消费服务]"));
        const QString product = db->scalar(QStringLiteral("select [编号] from [临时消费产品]"));
        const QString package = db->scalar(QStringLiteral("select [编号] from [临时消费套餐] where [项目编号]='001'"));
        // Staff rows are tied to their line by kind and key together. 王芳 gets 12 for the service
        // although it was booked twice: the stored amount is the one set in the staff dialog.
        QCOMPARE(staffRows(), QStringList({QStringLiteral("产品 %1 E02 李娜 美容师 按固定金额提成 轮单 11.76 5").arg(product),
                                           QStringLiteral("套餐 %1 E01 王芳 技师 按比例提成(%) 轮单 10 10").arg(package),
                                           QStringLiteral("服务项目 %1 E01 王芳 技师 按比例提成(%) 点单 15 12").arg(service)}));
    }

    // What the opener does besides the member's labels.
    void openerStartsAfresh() {
        // Lines left by an earlier checkout, one in each temporary table; opening has to clear all
        // three, or they would end up on this member's bill.
        db->exec(QStringLiteral("insert into [临时消费服务] ([项目编号],[合计]) values ('002',80);"
                                "insert into [临时消费产品] ([产品编号],[合计]) values ('C02',20);"
                                "insert into [临时消费套餐] ([项目编号]) values ('002');"));
        // Set before the opening, to show that the opener leaves it alone while it resets the
        // rest.
        tjxfForm->CheckBox1->setChecked(false);
        inCheckout(QStringLiteral("1002"), [&] {
            QCOMPARE(db->count(QStringLiteral("临时消费服务")), 0);
            QCOMPARE(db->count(QStringLiteral("临时消费产品")), 0);
            QCOMPARE(db->count(QStringLiteral("临时消费套餐")), 0);
            QVERIFY(!tjxfForm->PageControl1->isTabVisible(2));
            QCOMPARE(tjxfForm->PageControl1->currentIndex(), 0);
            QCOMPARE(tjxfForm->Label16->text(), QStringLiteral("无"));
            // Nothing stored: cash, and the card way cannot be chosen.
            QVERIFY(tjxfForm->RadioButton1->isChecked());
            QVERIFY(!tjxfForm->RadioButton2->isEnabled());
            // The operator's last choice of the receipt stays.
            QVERIFY(!tjxfForm->CheckBox1->isChecked());
            QVERIFY(tjxfForm->BitBtn6->isEnabled());
            QVERIFY(!tjxfForm->Panel1->isVisible() && !tjxfForm->Panel2->isVisible());
        });
        // A member whose only package item has no session left still sees the tab.
        db->exec(QStringLiteral("delete from [会员套餐] where [项目编号]='001';"));
        inCheckout(QStringLiteral("1001"), [&] {
            QVERIFY(tjxfForm->PageControl1->isTabVisible(2));
            // Only 003 with no session left remains, so the tab depends on having a package item
            // and not on having sessions.
            QCOMPARE(fixture::column(qmsvkrDMForm->ADODS_tmpxftc, QStringLiteral("卡内剩余次数")), QStringList{"0"});
        });
    }

    // The walk-in customer pays the list price; the receivable is rounded as the settings say.
    void walkInReceivable_data() {
        QTest::addColumn<bool>("truncate");
        QTest::addColumn<bool>("round");
        QTest::addColumn<QString>("receivable");
        // The service costs 99.50, which rounds up to 100 and truncates to 99, so every setting
        // gives a different result.
        QTest::newRow("as it is") << false << false << "99.50";
        QTest::newRow("rounded") << false << true << "100.00";
        QTest::newRow("truncated") << true << false << "99.00";
        // With both settings on, truncation wins; rounding first would give 100.
        QTest::newRow("both: truncated") << true << true << "99.00";
    }
    void walkInReceivable() {
        QFETCH(bool, truncate);
        QFETCH(bool, round);
        QFETCH(QString, receivable);
        // Written before the checkout opens, with the two flags stored as 0 or 1.
        db->exec(QStringLiteral("update [系统参数] set [应收取整]=%1,[应收四舍五入]=%2").arg(int(truncate)).arg(int(round)));
        inCheckout(WalkInCard, [&] {
            QCOMPARE(tjxfForm->Label9->text(), QStringLiteral("无"));
            onDialog(QStringLiteral("tjfwxfForm"), [] {
                QCOMPARE(tjfwxfForm->Edit1->text(), QStringLiteral("1.00"));
                QCOMPARE(tjfwxfForm->Label7->text(), QStringLiteral("无"));
                tjfwxfForm->BitBtn1->click();
            });
            pickService(QStringLiteral("004"));
            // Only the receivable is rounded; the sum of the lines keeps its 99.50.
            QCOMPARE(tjxfForm->Label24->text(), QStringLiteral("99.50元"));
            QCOMPARE(tjxfForm->Edit3->text(), receivable);
            QCOMPARE(tjxfForm->Label31->text(), receivable);
        });
    }

    // Closing a new line's editor without 确定 leaves no line.
    void cancelledLineIsGone() {
        inCheckout(QStringLiteral("1001"), [&] {
            // The script presses nothing, so the editor ends unconfirmed. tjbz is true for a line
            // being added and false for one being changed.
            onDialog(QStringLiteral("tjfwxfForm"), [] { QCOMPARE(tjfwxfForm->tjbz, true); });
            pickService(QStringLiteral("002"));
            // The row of a new line must be taken out again, both from the table and from the
            // dataset the grid shows.
            QCOMPARE(db->count(QStringLiteral("临时消费服务")), 0);
            QVERIFY(qmsvkrDMForm->ADODS_tmpxffw->isEmpty());
            // The cancel button has to leave as little behind as closing the window.
            onDialog(QStringLiteral("tjcpxfForm"), [] { tjcpxfForm->BitBtn2->click(); });
            pickProduct(QStringLiteral("C02"));
            QCOMPARE(db->count(QStringLiteral("临时消费产品")), 0);
            QCOMPARE(totals(), QStringLiteral("0.00元 0.00元 0次 0.00元 0.00 0.00"));
        });
    }

    // Changing a line: the totals move by the difference; a price below the
    // floor is refused; a cancelled change keeps line, staff and totals.
    void modifyLine() {
        inCheckout(QStringLiteral("1001"), [&] {
            // Scripts the staff dialog that SpeedButton1 opens in the editor below.
            staffScript(QStringLiteral("E01"));
            onDialog(QStringLiteral("tjfwxfForm"), [] {
                tjfwxfForm->SpeedButton1->click();
                tjfwxfForm->BitBtn1->click();
            });
            pickService(QStringLiteral("001"));
            QCOMPARE(tjxfForm->Label24->text(), QStringLiteral("80.00元"));
            // Kept to show that the cancelled change below leaves the staff rows exactly as they
            // were.
            const QStringList staffBefore = staffRows();

            onDialog(QStringLiteral("tjfwxfForm"), [] {
                QCOMPARE(tjfwxfForm->tjbz, false);
                // Changing starts from the stored line: 80 as its amount so far, 60 as the floor
                // price, and its staff copied into the editor's own list.
                QCOMPARE(tjfwxfForm->yhjje, 80.0);
                QCOMPARE(tjfwxfForm->bpdj, 60.0);
                QCOMPARE(fixture::column(qmsvkrDMForm->ADODS_tmpygtc1, QStringLiteral("员工编号")), QStringList{"E01"});
                // Far below the floor of 60, but the editor is cancelled, so neither the line nor
                // the total may move.
                tjfwxfForm->CurrencyEdit2->setValue(10);
                tjfwxfForm->BitBtn2->click();
            });
            tjxfForm->BitBtn1->click();
            QCOMPARE(tjxfForm->Label24->text(), QStringLiteral("80.00元"));
            QCOMPARE(db->scalar(QStringLiteral("select [合计] from [临时消费服务]")), QStringLiteral("80"));
            QCOMPARE(staffRows(), staffBefore);

            onDialog(QStringLiteral("tjfwxfForm"), [&] {
                TtjfwxfForm* e = tjfwxfForm;
                e->CurrencyEdit2->setValue(59.99);
                // 59.99 / 100 rounds to 0.60, the same factor as for 60.00. The floor check
                // therefore has to use the price and not the factor shown.
                QCOMPARE(e->Edit1->text(), QStringLiteral("0.60"));
                e->BitBtn1->click();
                QCOMPARE(seam->lastText(), QStringLiteral("本品底价为60元，不能低于底价销售！"));
                QVERIFY(fixture::stillOpen(e));
                // Exactly the floor price is allowed.
                e->CurrencyEdit2->setValue(60);
                e->BitBtn1->click();
                QVERIFY(!e->isVisible());
            });
            tjxfForm->BitBtn1->click();
            // The total moves by the difference: 80 + (60 − 80) = 60. Adding the new amount
            // without taking off the old would give 140.
            QCOMPARE(totals(), QStringLiteral("60.00元 0.00元 0次 60.00元 60.00 60.00"));
            QCOMPARE(rows(QStringLiteral("select [折扣],[优惠价] from [临时消费服务]")), QStringList{"0.6 60"});
        });
    }

    // Removing one of a line's two employees leaves exactly the other.
    void removeOneEmployee() {
        inCheckout(QStringLiteral("1001"), [&] {
            onDialog(QStringLiteral("tjfwxfForm"), [&] {
                staffScript(QStringLiteral("E01"));
                tjfwxfForm->SpeedButton1->click();
                // The second argument picks how the employee was called; with 2 the row is stored
                // as 其它, as the last check shows.
                staffScript(QStringLiteral("E04"), 2);
                tjfwxfForm->SpeedButton1->click();
                tjfwxfForm->BitBtn1->click();
            });
            pickService(QStringLiteral("001"));
            // The line keeps its employees as one text, in the order they were added, each
            // followed by a blank.
            QCOMPARE(db->scalar(QStringLiteral("select [员工] from [临时消费服务]")), QStringLiteral("E01 E04 "));
            onDialog(QStringLiteral("tjfwxfForm"), [&] {
                // The delete button works on the current row, so E01 is made current first.
                QVERIFY(qmsvkrDMForm->ADODS_tmpygtc1->locate(QStringLiteral("员工编号"), QStringLiteral("E01")));
                // Queues one refusal for the next question. The first click is answered no and
                // keeps both rows; the second finds the queue empty and goes through.
                seam->answers = {false};
                tjfwxfForm->SpeedButton3->click();
                QCOMPARE(qmsvkrDMForm->ADODS_tmpygtc1->recordCount(), 2);
                tjfwxfForm->SpeedButton3->click();
                QCOMPARE(seam->lastText(), QStringLiteral("是否要从列表中删除该员工提成？"));
                tjfwxfForm->BitBtn1->click();
            });
            tjxfForm->BitBtn1->click();
        });
        // The employee is held twice, in the line's text and in the staff table, and both have to
        // lose E01.
        QCOMPARE(db->scalar(QStringLiteral("select [员工] from [临时消费服务]")), QStringLiteral("E04 "));
        QCOMPARE(db->scalar(QStringLiteral("select count(*) || ' ' || min([员工编号]) || ' ' || min([点单方式]) "
                                           "from [临时员工提成2]")),
                 QStringLiteral("1 E04 其它"));
    }

    // Deleting a line takes the staff stored under its key and kind only; a
    // line resumed from a pending bill keeps its old key.
    void deleteLine() {
        // Three staff rows around key 77: the right kind and key, the same key under another kind,
        // and the same kind under another key. Only the first belongs to the line deleted below.
        db->exec(QStringLiteral(
            "insert into [临时员工提成2] ([类别],[编号],[员工编号]) values ('服务项目',77,'E01'),('产品',77,'E02'),"
            "('服务项目',78,'E04');"));
        inCheckout(QStringLiteral("1001"), [&] {
            // 原编号 77 makes this a resumed line: its staff are found under 77 and not under the new
            // key the insert gives it.
            qmsvkrDMForm->execChange(QStringLiteral(
                "insert into [临时消费服务] ([项目编号],[项目名称],[合计],[原编号]) values ('002','推拿',80,77);"));
            // The insert went past the dataset, which has to be read again before the line can be
            // the current row.
            qmsvkrDMForm->ADODS_tmpxffw->reopen();
            // The editor would have done this. Without it, deleting the line would take the total
            // from 0 to −80.
            tjxfForm->addToSubtotal(TtjxfForm::Services, 80);
            seam->answers = {false};
            tjxfForm->BitBtn2->click();
            QCOMPARE(seam->lastText(), QStringLiteral("是否要删除该消费？"));
            QCOMPARE(db->count(QStringLiteral("临时消费服务")), 1);
            tjxfForm->BitBtn2->click();
            QCOMPARE(db->count(QStringLiteral("临时消费服务")), 0);
            QCOMPARE(totals(), QStringLiteral("0.00元 0.00元 0次 0.00元 0.00 0.00"));
            // Nothing to delete: no question.
            seam->clear();
            tjxfForm->BitBtn2->click();
            QVERIFY(seam->shown.isEmpty());
        });
        // Only the row with both 服务项目 and 77 is gone.
        QCOMPARE(rows(QStringLiteral("select [类别],[编号],[员工编号] from [临时员工提成2] order by [编号],[类别]")),
                 QStringList({"产品 77 E02", "服务项目 78 E04"}));
    }

    void barcode() {
        inCheckout(QStringLiteral("1001"), [&] {
            tjxfForm->PageControl1->setCurrentIndex(1);
            // Imitates a scanner: the code appears in the field and Return ends it.
            auto scan = [](const QString& code) {
                tjxfForm->Edit5->setText(code);
                QTest::keyClick(tjxfForm->Edit5, Qt::Key_Return);
            };
            scan(QStringLiteral("0000"));
            QCOMPARE(seam->lastText(), QStringLiteral("没有找到与该条码相匹配的产品，请检查！"));
            // An unknown code is cleared for the next scan, while one refused for lack of stock
            // stays in the field, as checked below.
            QVERIFY(tjxfForm->Edit5->text().isEmpty());
            scan(QStringLiteral("6904"));
            QCOMPARE(seam->lastText(), QStringLiteral("产品库存不足！"));
            QCOMPARE(tjxfForm->Edit5->text(), QStringLiteral("6904"));
            // Forgets the two refusals, so that the later check for no messages covers the
            // accepted scans alone.
            seam->clear();
            // Without a rule the line is complete at once.
            scan(QStringLiteral("6902"));
            QVERIFY(tjxfForm->Edit5->text().isEmpty());
            // 20.00 × 0.85 = 17.00, booked without opening an editor.
            QCOMPARE(totals(), QStringLiteral("0.00元 17.00元 0次 17.00元 17.00 17.00"));
            // A disabled product is found by its barcode and may be sold; such a
            // line has no floor-price check.
            scan(QStringLiteral("6903"));
            // 17.00 + 51.00 = 68.00.
            QCOMPARE(tjxfForm->Label22->text(), QStringLiteral("68.00元"));
            // With a rule the editor opens for the staff.
            bool edited = false;
            onDialog(QStringLiteral("tjcpxfForm"), [&] {
                edited = true;
                tjcpxfForm->BitBtn1->click();
            });
            scan(QStringLiteral("6901"));
            QVERIFY(edited);
            // 68.00 + 42.50 = 110.50.
            QCOMPARE(tjxfForm->Label22->text(), QStringLiteral("110.50元"));
            QVERIFY(seam->shown.isEmpty());
            // 收费确定 raises no objection to these three lines, the disabled product's included.
            tjxfForm->BitBtn7->click();
            QVERIFY(seam->shown.isEmpty());
        });
        // Ordering by key gives the order of scanning. Each scan books a quantity of 1, and no
        // line has an employee.
        QCOMPARE(rows(QStringLiteral("select [产品编号],[折扣],[优惠价],[数量],[合计],[员工] from [临时消费产品] order by [编号]")),
                 QStringList({"C02 0.85 17 1 17 ", "C03 0.85 51 1 51 ", "C01 0.85 42.5 1 42.5 "}));
        // 允许负库存: the product without stock is sold too.
        db->exec(QStringLiteral("update [系统参数] set [允许负库存]=1"));
        // Opening again clears the earlier lines, so the product total below is that of this one
        // scan.
        inCheckout(QStringLiteral("1001"), [&] {
            tjxfForm->Edit5->setText(QStringLiteral("6904"));
            tjxfForm->barcodeEntered();
            QCOMPARE(tjxfForm->Label22->text(), QStringLiteral("25.50元"));
        });
    }

    // The product editor checks the stock the line carries unless negative stock is allowed.
    void productStock_data() {
        QTest::addColumn<bool>("negativeAllowed");
        QTest::newRow("refused") << false;
        QTest::newRow("allowed") << true;
    }
    void productStock() {
        // The product has 5 in stock: taking exactly 5 passes in both rows, and the sixth is where
        // they part.
        QFETCH(bool, negativeAllowed);
        db->exec(QStringLiteral("update [系统参数] set [允许负库存]=%1").arg(int(negativeAllowed)));
        inCheckout(QStringLiteral("1001"), [&] {
            onDialog(QStringLiteral("tjcpxfForm"), [&] {
                tjcpxfForm->Edit2->setText(QStringLiteral("5"));
                tjcpxfForm->BitBtn1->click();
                QVERIFY(!tjcpxfForm->isVisible());
            });
            pickProduct(QStringLiteral("C02"));
            // Replaces the script for the change of the same line. When it is refused, the script
            // ends with the editor still open and the line keeps its 5.
            onDialog(QStringLiteral("tjcpxfForm"), [&] {
                tjcpxfForm->Edit2->setText(QStringLiteral("6"));
                tjcpxfForm->BitBtn1->click();
                if (!negativeAllowed) {
                    QCOMPARE(seam->lastText(), QStringLiteral("产品库存不足！"));
                    QVERIFY(fixture::stillOpen(tjcpxfForm));
                }
            });
            tjxfForm->BitBtn3->click();
            // 6 × 17 = 102 when accepted, 5 × 17 = 85 when the change was refused.
            QCOMPARE(tjxfForm->Label22->text(), negativeAllowed ? QStringLiteral("102.00元") : QStringLiteral("85.00元"));
        });
    }

    // Sessions: at most those left; the session total moves by the change.
    void packageSessions() {
        inCheckout(QStringLiteral("1001"), [&] {
            tjxfForm->PageControl1->setCurrentIndex(2);
            // Edits the same package line each time, so each call changes what the one before it
            // stored. count and accepted are copied into the script; the rest is captured by
            // reference.
            auto draw = [&](const QString& count, bool accepted) {
                onDialog(QStringLiteral("tjtcxfForm"), [&, count, accepted] {
                    tjtcxfForm->Edit1->setText(count);
                    tjtcxfForm->BitBtn1->click();
                    if (!accepted) {
                        QCOMPARE(seam->lastText(), QStringLiteral("此次消费次数不能超过剩余次数！"));
                        QVERIFY(fixture::stillOpen(tjtcxfForm));
                    }
                });
                tjxfForm->BitBtn5->click();
            };
            // Six against five left: refused, and the session total stays at 0.
            draw(QStringLiteral("6"), false);
            QCOMPARE(tjxfForm->Label23->text(), QStringLiteral("0次"));
            draw(QStringLiteral("5"), true);
            QCOMPARE(tjxfForm->Label23->text(), QStringLiteral("5次"));
            // The total moves by the change: 5 + (3 − 5) = 3, not 5 + 3.
            draw(QStringLiteral("3"), true);
            QCOMPARE(tjxfForm->Label23->text(), QStringLiteral("3次"));
            // An empty count is taken as zero, which gives the sessions back: 3 + (0 − 3) = 0.
            draw(QStringLiteral(""), true);
            QCOMPARE(tjxfForm->tccs, 0);
            QCOMPARE(tjxfForm->Label24->text(), QStringLiteral("0.00元"));
        });
    }

    // Bad numbers are refused with a message and write nothing.
    void badInput_data() {
        QTest::addColumn<QString>("discount");
        QTest::addColumn<QString>("count");
        QTest::addColumn<QString>("message");
        QTest::newRow("two points") << "1.2.3" << "1" << "'1.2.3' 不是有效的浮点数";
        QTest::newRow("letters") << "0.8a" << "1" << "'0.8a' 不是有效的浮点数";
        // The text is well formed but its value does not fit a double, so it gets the same message
        // as letters.
        QTest::newRow("beyond a double") << "1e309" << "1" << "'1e309' 不是有效的浮点数";
        QTest::newRow("negative discount") << "-0.5" << "1" << "折扣必须在0到1之间！";
        QTest::newRow("negative count") << "1" << "-2" << "次数不能小于零！";
        // Larger than a 32-bit int can hold, so the count fails as a number before any total is
        // worked out.
        QTest::newRow("count beyond the range") << "1" << "99999999999" << "'99999999999' 不是有效的整数";
        // The count itself still fits a 32-bit int, whose largest value is 2147483647; it is the
        // total worked out from it that goes out of range.
        QTest::newRow("total beyond the range") << "1" << "2000000000" << "总金额或积分超出范围，请检查次数和优惠价！";
    }
    void badInput() {
        QFETCH(QString, discount);
        QFETCH(QString, count);
        QFETCH(QString, message);
        inCheckout(QStringLiteral("1001"), [&] {
            onDialog(QStringLiteral("tjfwxfForm"), [&] {
                tjfwxfForm->Edit1->setText(discount);
                tjfwxfForm->Edit2->setText(count);
                tjfwxfForm->BitBtn1->click();
                // QTEST compares with the value of the named column in the current row.
                QTEST(seam->lastText(), "message");
                QVERIFY(fixture::stillOpen(tjfwxfForm));
            });
            pickService(QStringLiteral("002"));
            // The refused editor ends unconfirmed, so the new line is removed and the total has
            // not moved.
            QCOMPARE(db->count(QStringLiteral("临时消费服务")), 0);
            QCOMPARE(tjxfForm->zjje, 0.0);
        });
    }

    // Leaving the discount: above 1 becomes 1 and the price the list price.
    void discountAboveOne() {
        inCheckout(QStringLiteral("1001"), [&] {
            onDialog(QStringLiteral("tjfwxfForm"), [&] {
                TtjfwxfForm* e = tjfwxfForm;
                // 80 × 0.9 = 72 for this card.
                QCOMPARE(e->CurrencyEdit2->value(), 72.0);
                e->Edit1->setText(QStringLiteral("1.5"));
                // Calls the handler for leaving the field directly, since setText does not move
                // the focus.
                e->discountLeft();
                QCOMPARE(e->Edit1->text(), QStringLiteral("1.00"));
                QCOMPARE(e->CurrencyEdit2->value(), 80.0);
                e->Edit1->setText(QStringLiteral("0.855"));
                e->discountLeft();
                // 80 × 0.855 = 68.40. The price uses the factor as typed; the field then shows
                // 0.86, which would have given 68.80.
                QCOMPARE(e->CurrencyEdit2->value(), 68.4);
                QCOMPARE(e->Edit1->text(), QStringLiteral("0.86"));
                e->BitBtn1->click();
            });
            pickService(QStringLiteral("002"));
            QCOMPARE(tjxfForm->Label21->text(), QStringLiteral("68.40元"));
        });
    }

    // A promotion's own price stands when the operator only passes through
    // 折扣 and the count: 45.50 promoted to 40.00 for 金卡 shows the factor
    // 0.88, yet three book 3 × 40.00, not 3 × 0.88 × 45.50.
    void promotedPriceStands_data() {
        QTest::addColumn<bool>("product");
        QTest::newRow("product") << true;
        QTest::newRow("service") << false;
    }
    void promotedPriceStands() {
        QFETCH(bool, product);
        // List price 45.50 less a fixed 5.50 makes 40.00, and 40 / 45.5 = 0.879 shows as 0.88. The
        // price cannot be got back from that factor: 45.5 × 0.88 = 40.04. The promotion runs from
        // yesterday to tomorrow, so it is in force whenever the test runs.
        db->exec(QStringLiteral("insert into [产品信息] ([产品编号],[产品名称],[售价],[底价],[库存数量],[禁用],[套装组合],"
                                "[启用积分],[积分]) values ('C05','面霜',45.5,0,10,0,0,0,0);"
                                "insert into [服务项目] ([项目编号],[项目名称],[单价],[底价],[禁用],[启用积分],[积分]) values"
                                " ('005','艾灸',45.5,0,0,0,0);"
                                "insert into [促销设置] ([类别],[编号],[会员类型],[优惠方式],[优惠折扣],[优惠金额],[启用促销],"
                                "[促销日期起],[促销日期止]) values ('产品','C05','金卡','按固定金额优惠',1,5.5,1,'%1','%2'),"
                                " ('服务项目','005','金卡','按固定金额优惠',1,5.5,1,'%1','%2');")
                     .arg(checkoutfixture::day(-1), checkoutfixture::day(1)));
        // This test settles the bill to the end, so the cash dialog and the report form are
        // created here as well.
        create(xjjzForm);
        create(xfdjreportForm);
        onDialog(QStringLiteral("xjjzForm"), [] { xjjzForm->BitBtn1->click(); });
        inCheckout(QStringLiteral("1001"), [&] {
            // Both editors share a base with the same fields, so one script serves both rows; the
            // cast gives the two branches a common type.
            PricedLineEditor* e = product ? static_cast<PricedLineEditor*>(tjcpxfForm) : tjfwxfForm;
            onDialog(product ? QStringLiteral("tjcpxfForm") : QStringLiteral("tjfwxfForm"), [&] {
                QCOMPARE(e->Edit1->text(), QStringLiteral("0.88"));
                QCOMPARE(e->CurrencyEdit2->value(), 40.0);
                // Through the fields as the operator tabs: 折扣 untouched, the count typed.
                e->show();
                e->activateWindow();
                // Focus moves to a widget only in the active window, and the rules under test hang
                // on entering and leaving fields.
                QVERIFY(QTest::qWaitForWindowActive(e));
                e->Edit1->setFocus();
                QTest::keyClick(e->Edit1, Qt::Key_Tab);
                QCOMPARE(QApplication::focusWidget(), e->CurrencyEdit2);
                e->Edit2->setFocus();
                e->Edit2->selectAll();
                typeText(e->Edit2, QStringLiteral("3"));
                // Passes through 折扣 once more without typing, now with a count of 3; leaving it
                // must not work the price out again.
                e->Edit1->setFocus();
                e->CurrencyEdit2->setFocus();
                QCOMPARE(e->CurrencyEdit2->value(), 40.0);
                // 3 × 40.00 = 120.00, where the rounded factor would give 3 × 40.04 = 120.12.
                QCOMPARE(e->CurrencyEdit3->value(), 120.0);
                // A factor the operator changes still reprices the line.
                e->Edit1->setFocus();
                e->Edit1->selectAll();
                typeText(e->Edit1, QStringLiteral("0.5"));
                e->Edit2->setFocus();
                // 45.5 × 0.5 = 22.75: a factor that was really typed does set the price.
                QCOMPARE(e->CurrencyEdit2->value(), 22.75);
                // A price entered by hand has to survive another pass through 折扣, just as the
                // promoted one did.
                e->CurrencyEdit2->setValue(40);
                e->Edit1->setFocus();
                e->Edit2->setFocus();
                QCOMPARE(e->CurrencyEdit2->value(), 40.0);
                e->BitBtn1->click();
            });
            if (product)
                pickProduct(QStringLiteral("C05"));
            else
                pickService(QStringLiteral("005"));
            QCOMPARE(tjxfForm->Edit3->text(), QStringLiteral("120.00"));
            // Paying in cash makes the settlement open xjjzForm, whose script confirms it at once.
            tjxfForm->RadioButton1->setChecked(true);
            tjxfForm->CheckBox1->setChecked(false);
            tjxfForm->BitBtn7->click();
        });
        QCOMPARE(seam->texts(), QStringList());
        // The detail row keeps the rounded factor 0.88 beside the true price of 40; the total is 3
        // × 40 and does not come from the factor.
        QCOMPARE(rows(QStringLiteral("select [项目编号],[原价],[折扣],[单价],[数量],[总额] from [消费明细]")),
                 QStringList{product ? "C05 45.5 0.88 40 3 120" : "005 45.5 0.88 40 3 120"});
        QCOMPARE(db->scalar(QStringLiteral("select [现金] from [会员消费]")), QStringLiteral("120"));
    }

    // 收费确定 refuses an empty bill, lines whose item went away, and a
    // signed-bill discount above the receivable.
    void settleRefusals() {
        inCheckout(QStringLiteral("1001"), [&] {
            tjxfForm->BitBtn7->click();
            QCOMPARE(seam->lastText(), QStringLiteral("请先添加消费项目！"));
            onDialog(QStringLiteral("tjfwxfForm"), [] { tjfwxfForm->BitBtn1->click(); });
            pickService(QStringLiteral("003"));
            onDialog(QStringLiteral("tjcpxfForm"), [] { tjcpxfForm->BitBtn1->click(); });
            pickProduct(QStringLiteral("C02"));
            seam->clear();
            // With two valid lines there is no refusal. The lines are still on the bill
            // afterwards, as the next steps need them.
            tjxfForm->BitBtn7->click();
            QVERIFY(seam->shown.isEmpty());

            // Changed in the database behind the open window, so 收费确定 has to look the items up
            // again and cannot go by what the lines recorded.
            db->exec(QStringLiteral("update [产品信息] set [禁用]=1 where [产品编号]='C02'"));
            tjxfForm->BitBtn7->click();
            QCOMPARE(seam->lastText(), QStringLiteral("产品“面膜”已被禁用，请删除该消费后再收费！"));
            // Enables the product again, so that the deleted service is the only thing left to
            // refuse.
            db->exec(QStringLiteral("update [产品信息] set [禁用]=0 where [产品编号]='C02';"
                                    "delete from [服务项目] where [项目编号]='003'"));
            tjxfForm->BitBtn7->click();
            QCOMPARE(seam->lastText(), QStringLiteral("服务项目“刮痧”已被删除，请删除该消费后再收费！"));
            tjxfForm->deleteService();
            // Removing the line of the missing service leaves the product alone: 20 × 0.85 = 17.
            QCOMPARE(tjxfForm->Edit3->text(), QStringLiteral("17.00"));

            // A discount granted before the lines were lowered.
            tjxfForm->qdje = 20;
            // qdje and its label are set by hand in place of the discount dialog, which would hold
            // the amount to the current bill.
            tjxfForm->Label30->setText(QStringLiteral("20.00"));
            tjxfForm->roundReceivable();
            // 17 − 20 = −3. The negative amount is shown as it is, and the refusal waits for 收费确定.
            QCOMPARE(tjxfForm->Label31->text(), QStringLiteral("-3.00"));
            seam->clear();
            tjxfForm->BitBtn7->click();
            QCOMPARE(seam->texts(), QStringList{"签单优惠金额大于应收金额，请重新设置签单优惠！"});
        });
    }

    // A line's staff and values are written as one: a failure half way leaves
    // neither, and the next try goes through.
    void failureWritesNothing() {
        // The first trigger makes every write to a service line fail. The second stops deletion
        // only when the total is not 0, so a new line that is still empty can be removed.
        db->exec(QStringLiteral("create trigger [refuse] before update on [临时消费服务] "
                                "begin select raise(abort, 'disk full'); end;"
                                "create trigger [refuse delete] before delete on [临时消费服务] "
                                "when old.[合计]<>0 begin select raise(abort, 'disk full'); end;"));
        inCheckout(QStringLiteral("1001"), [&] {
            onDialog(QStringLiteral("tjfwxfForm"), [&] {
                staffScript(QStringLiteral("E01"));
                tjfwxfForm->SpeedButton1->click();
                // The slot is called directly and not through the button, since Qt does not
                // support exceptions passing through its signal delivery.
                QVERIFY_THROWS_EXCEPTION(db::Error, tjfwxfForm->confirmClicked());
                // The staff row must be undone together with the line's failed update, or it would
                // belong to a line without values.
                QCOMPARE(db->count(QStringLiteral("临时员工提成2")), 0);
                QCOMPARE(tjxfForm->zjje, 0.0);
                QVERIFY(fixture::stillOpen(tjfwxfForm));
                // With the trigger gone the same open editor is confirmed again, which shows that
                // the failure left it usable.
                db->exec(QStringLiteral("drop trigger [refuse];"));
                tjfwxfForm->BitBtn1->click();
            });
            pickService(QStringLiteral("001"));
            // Exactly one staff row: the failed first try has not left a second.
            QCOMPARE(db->count(QStringLiteral("临时员工提成2")), 1);
            QCOMPARE(tjxfForm->Label24->text(), QStringLiteral("80.00元"));
            // The other trigger is still there, so deleting the finished line fails; staff, line
            // and total all have to stay.
            QVERIFY_THROWS_EXCEPTION(db::Error, tjxfForm->deleteService());
            QCOMPARE(db->count(QStringLiteral("临时员工提成2")), 1);
            QCOMPARE(db->count(QStringLiteral("临时消费服务")), 1);
            QCOMPARE(tjxfForm->Label24->text(), QStringLiteral("80.00元"));
        });
    }

    // The service list by keys: typing opens it and keeps the focus in the
    // field, above which the list lies; Esc closes the list and not the
    // checkout; opened by its "…" it takes the focus; Tab walks 选中 and 取消
    // and leaves it; Enter on 取消 closes it, the focus back in the field.
    void pickListByKeys() {
        inCheckout(QStringLiteral("1001"), [&] {
            // Keys are sent to the window and not to a widget, so each one goes wherever the focus
            // really is.
            QWindow* w = activeCheckout();
            QCOMPARE(KeyDriver::focusName(), QStringLiteral("Edit1"));
            KeyDriver::type(w, "0");
            QVERIFY(tjxfForm->Panel1->isVisible());
            QCOMPARE(KeyDriver::focusName(), QStringLiteral("Edit1"));
            // y grows downwards and both values are in the window's coordinates, so the list
            // starts below the field and does not cover what is typed.
            QVERIFY(tjxfForm->Panel1->geometry().top() >
                    tjxfForm->Edit1->mapTo(tjxfForm, QPoint(0, tjxfForm->Edit1->height())).y());
            KeyDriver::press(w, Qt::Key_Escape);
            QVERIFY(!tjxfForm->Panel1->isVisible());
            QVERIFY(tjxfForm->isVisible());
            // Closing the list also closes its dataset.
            QVERIFY(!qmsvkrDMForm->ADODS_fwxmxz->isOpen());
            KeyDriver::press(w, Qt::Key_Tab);
            QCOMPARE(KeyDriver::focusName(), QStringLiteral("SpeedButton1"));
            // Space presses the button. Opened this way the list takes the focus and stands on its
            // first row, ready for the arrow keys.
            KeyDriver::press(w, Qt::Key_Space);
            QVERIFY(tjxfForm->Panel1->isVisible());
            QCOMPARE(KeyDriver::focusName(), QStringLiteral("DBGrid4"));
            QCOMPARE(tjxfForm->DBGrid4->currentIndex().row(), 0);
            QStringList walked;
            for (int i = 0; i < 3; ++i) {
                KeyDriver::press(w, Qt::Key_Tab);
                walked << KeyDriver::focusName();
            }
            // The third Tab leaves the list for the button that opened it. The outer parentheses
            // keep the macro from splitting the braced list at its commas.
            QCOMPARE(walked, (QStringList{"BitBtn9", "BitBtn10", "SpeedButton1"}));
            // One step back from SpeedButton1 is BitBtn10, the 取消 of the list, which Return then
            // presses.
            KeyDriver::press(w, Qt::Key_Tab, 1, Qt::ShiftModifier);
            KeyDriver::press(w, Qt::Key_Return);
            QVERIFY(!tjxfForm->Panel1->isVisible());
            QCOMPARE(KeyDriver::focusName(), QStringLiteral("Edit1"));
            QCOMPARE(db->count(QStringLiteral("临时消费服务")), 0);
        });
    }

    // "签单优惠：" takes the focus and acts on Enter and Space as on a click,
    // only once there is something to discount.
    void signedDiscountByKeys_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<double>("total");
        QTest::addColumn<bool>("opens");
        QTest::newRow("Enter") << int(Qt::Key_Return) << 80.0 << true;
        QTest::newRow("Space") << int(Qt::Key_Space) << 80.0 << true;
        QTest::newRow("nothing to discount") << int(Qt::Key_Return) << 0.0 << false;
    }
    void signedDiscountByKeys() {
        QFETCH(int, key);
        QFETCH(double, total);
        QFETCH(bool, opens);
        // The discount dialog is made here, because the steps below may open it.
        create(jdyhForm);
        bool opened = false;
        onDialog(QStringLiteral("jdyhForm"), [&] { opened = true; });
        inCheckout(QStringLiteral("1001"), [&] {
            QWindow* w = activeCheckout();
            // The total is set directly; the label looks at the amount, so no line has to be
            // added.
            tjxfForm->zjje = total;
            QVERIFY(KeyDriver::tabTo(w, QStringLiteral("Label28")));
            KeyDriver::press(w, Qt::Key(key));
            // The key must act on the label alone and not close the checkout as well.
            QVERIFY(tjxfForm->isVisible());
        });
        // Read after the window has closed; with a total of 0 the key must not have opened the
        // dialog.
        QCOMPARE(opened, opens);
    }

    // The member block, the totals and the amount to collect are Tab stops,
    // each value read on the accessibility bus as it is shown, labelled by its
    // caption; the discount's caption comes before its value.
    void valuesReadWithTheirCaptions() {
        inCheckout(QStringLiteral("1001"), [&] {
            QWindow* w = activeCheckout();
            QStringList walked;
            // Collects the names of the focused widgets over 60 Tab presses, more than once round
            // if the window has fewer stops.
            for (int i = 0; i < 60; ++i) {
                KeyDriver::press(w, Qt::Key_Tab);
                walked << KeyDriver::focusName();
            }
            // Each value label with its caption. The numbers do not run in parallel: Label24
            // belongs to Label25, and Label30 to Label28.
            const std::pair<QLabel*, QLabel*> values[] = {
                {tjxfForm->Label7, tjxfForm->Label1},   {tjxfForm->Label8, tjxfForm->Label2},
                {tjxfForm->Label9, tjxfForm->Label3},   {tjxfForm->Label10, tjxfForm->Label4},
                {tjxfForm->Label11, tjxfForm->Label5},  {tjxfForm->Label12, tjxfForm->Label6},
                {tjxfForm->Label21, tjxfForm->Label18}, {tjxfForm->Label22, tjxfForm->Label19},
                {tjxfForm->Label23, tjxfForm->Label20}, {tjxfForm->Label24, tjxfForm->Label25},
                {tjxfForm->Label30, tjxfForm->Label28}, {tjxfForm->Label31, tjxfForm->Label29}};
            for (const auto& [value, caption] : values) {
                QVERIFY2(walked.contains(value->objectName()), qPrintable(value->objectName()));
                QAccessibleInterface* a = QAccessible::queryAccessibleInterface(value);
                QCOMPARE(a->text(QAccessible::Name), value->text());
                QStringList labels;
                // Asks for the objects that label this value; there may be several, so the caption
                // only has to be among them.
                for (const auto& [other, relation] : a->relations(QAccessible::Label))
                    labels << other->text(QAccessible::Name);
                QVERIFY2(labels.contains(caption->text()), qPrintable(labels.join(u'|')));
            }
            // The read-only receivable reads its caption as its name and the amount as its value.
            QAccessibleInterface* receivable = QAccessible::queryAccessibleInterface(tjxfForm->Edit3);
            // A line edit can report a name and a value separately, while for the labels above the
            // name is the shown value itself.
            QCOMPARE(receivable->text(QAccessible::Name), QStringLiteral("本次消费共"));
            QCOMPARE(receivable->text(QAccessible::Value), QStringLiteral("0.00"));
            // Position of the first visit, so later rounds of Tab do not disturb the order checks
            // below.
            const auto at = [&](const char* name) { return walked.indexOf(QString::fromLatin1(name)); };
            QVERIFY(at("Edit3") < at("Label28") && at("Label28") < at("Label30") && at("Label30") < at("Label31"));
            QVERIFY(at("Label7") < at("Label12"));
        });
    }

    void layout() {
        inCheckout(QStringLiteral("1001"), [&] {
            // 584 × 510, wider only where a row needs it at the program's font.
            QCOMPARE(tjxfForm->size(), QSize(584, 510).expandedTo(tjxfForm->minimumSizeHint()));
            // Only the width may grow with the font; the height is fixed.
            QCOMPARE(tjxfForm->height(), 510);
            // Each entry is a column's title and its width, in the order shown.
            const QStringList serviceColumns{"项目编号:80", "项目名称:100", "原价:60", "优惠价:60",
                                             "次数:60",     "合计:72",      "积分:60"};
            QCOMPARE(fixture::shownColumns(tjxfForm->DBGrid1), serviceColumns);
            // A line written back keeps the layout.
            onDialog(QStringLiteral("tjfwxfForm"), [] { tjfwxfForm->BitBtn1->click(); });
            pickService(QStringLiteral("002"));
            // Adding a line refreshes the grid's dataset, after which the columns must not fall
            // back to default titles, order or widths.
            QCOMPARE(fixture::shownColumns(tjxfForm->DBGrid1), serviceColumns);
            QCOMPARE(fixture::shownColumns(tjxfForm->DBGrid3),
                     QStringList({"项目编号:100", "项目名称:195", "卡内剩余次数:100", "本次消费次数:100"}));
            typeText(tjxfForm->Edit1, QStringLiteral("足"));
            QVERIFY(tjxfForm->Panel1->isVisible());
            // What is typed narrows the list, here to the one service whose name contains 足.
            QCOMPARE(fixture::column(qmsvkrDMForm->ADODS_fwxmxz, QStringLiteral("项目名称")), QStringList{"足疗"});
            QCOMPARE(fixture::shownColumns(tjxfForm->DBGrid4),
                     QStringList({"项目编号:70", "项目名称:96", "单价:76", "服务时间(分钟):90", "周期(天):70"}));
            // Changing the tab hides the service list and closes its dataset, so the list cannot
            // stay over the product page.
            tjxfForm->PageControl1->setCurrentIndex(1);
            QVERIFY(!tjxfForm->Panel1->isVisible());
            QVERIFY(!qmsvkrDMForm->ADODS_fwxmxz->isOpen());
            typeText(tjxfForm->Edit2, QStringLiteral("1片"));
            // 1片 is not part of the name 面膜, so the product search looks at more than the name.
            QCOMPARE(fixture::column(qmsvkrDMForm->ADODS_xscpxz, QStringLiteral("产品名称")), QStringList{"面膜"});
            QCOMPARE(fixture::shownColumns(tjxfForm->DBGrid5),
                     QStringList({"产品编号:70", "产品名称:91", "单位:50", "规格:70", "售价:60", "库存数量:60"}));
            tjxfForm->BitBtn12->click();
            QVERIFY(!tjxfForm->Panel2->isVisible());
        });
        // Closing the checkout closes its datasets and lists.
        QVERIFY(!qmsvkrDMForm->ADODS_tmpxffw->isOpen());
        QVERIFY(!qmsvkrDMForm->ADODS_xscpxz->isOpen());
    }
};

// Supplies main with the application object that the widgets need.
QTEST_MAIN(TestCheckout)
#include "tst_tjxf.moc"
