// A sale and a recharge made by keys alone, from the member panel's commands
// on: only key events reach the windows (through their QWindow, so modal
// blocking applies), and the booked rows are read from the database after.
#include <QCheckBox>
#include <QComboBox>
#include <QtTest>

#include "checkout_fixture.h"
#include "checkout/hycz.h"
#include "checkout/xjjz.h"
#include "keydriver.h"
#include "platform/grid/datagrid.h"

using checkoutfixture::CheckoutTest;
using testsupport::KeyDriver;

// The command that opens a window blocks until it closes, so the keys are queued beforehand as
// steps, each naming the window it belongs to. A step ends where a key opens or closes a window,
// which is why one window can have several steps. The database is read once the command has
// returned.
class TestKeyboardCheckout : public CheckoutTest {
    Q_OBJECT

private slots:
    // The fixture's start comes first, since the seam replaced here is the one it set up. The two
    // payment dialogs are then created in addition to the fixture's forms.
    void init() {
        start();
        seam.reset(); // the old seam puts the real one back before the new one replaces it
        seam = std::make_unique<testsupport::ModalSeam>();
        create(xjjzForm);
        create(hyczForm);
    }
    void cleanup() { stop(); }

    // 足疗 with its technician chosen from the employee list, and 面膜, paid
    // in cash by 李四 (no stored value: cash is checked).
    void saleOfServiceAndProduct() {
        KeyDriver keys;
        keys.in(QStringLiteral("tjxfForm"),
                [](QWindow* w) {
                    QCOMPARE(KeyDriver::focusName(), QStringLiteral("Edit1"));
                    // Two digits are enough to open the list of matches, but the focus must stay
                    // in the edit so that the third completes 001.
                    KeyDriver::type(w, "00");
                    QVERIFY(tjxfForm->Panel1->isVisible());
                    QCOMPARE(KeyDriver::focusName(), QStringLiteral("Edit1")); // typing goes on
                    KeyDriver::type(w, "1");
                    // Down moves the focus from the edit into the list, and Return there takes the
                    // current row.
                    KeyDriver::press(w, Qt::Key_Down);
                    QCOMPARE(KeyDriver::focusName(), QStringLiteral("DBGrid4"));
                    KeyDriver::press(w, Qt::Key_Return); // the service editor
                })
            .in(QStringLiteral("tjfwxfForm"),
                [](QWindow* w) {
                    QCOMPARE(tjfwxfForm->Label5->text(), QStringLiteral("001"));
                    QVERIFY(KeyDriver::tabTo(w, QStringLiteral("SpeedButton1"))); // 添加
                    KeyDriver::press(w, Qt::Key_Space);
                })
            .in(QStringLiteral("tjygtcForm"),
                [](QWindow* w) {
                    QVERIFY(KeyDriver::tabTo(w, QStringLiteral("Edit1")));
                    KeyDriver::type(w, "E0");
                    QVERIFY(tjygtcForm->Panel1->isVisible());
                    KeyDriver::press(w, Qt::Key_Down);
                    KeyDriver::press(w, Qt::Key_Down); // 王芳, 李娜, ...: the second
                    // The single Up undoes the second Down, so Return takes the first employee
                    // again.
                    KeyDriver::press(w, Qt::Key_Up);
                    KeyDriver::press(w, Qt::Key_Return);
                    // Choosing closes the list and gives the focus back to the edit, from where
                    // Tab can go on to the button.
                    QVERIFY(!tjygtcForm->Panel1->isVisible());
                    QCOMPARE(KeyDriver::focusName(), QStringLiteral("Edit1"));
                    QCOMPARE(tjygtcForm->Label6->text(), QStringLiteral("王芳"));
                    QVERIFY(KeyDriver::tabTo(w, QStringLiteral("BitBtn1"))); // 确定
                    KeyDriver::press(w, Qt::Key_Space);
                })
            .in(QStringLiteral("tjfwxfForm"),
                [](QWindow* w) {
                    // When the employee dialog closes, the focus is back on the button that opened
                    // it; without that a keyboard user would lose the place.
                    QCOMPARE(KeyDriver::focusName(), QStringLiteral("SpeedButton1"));
                    QVERIFY(KeyDriver::tabTo(w, QStringLiteral("BitBtn1")));
                    KeyDriver::press(w, Qt::Key_Space);
                })
            .in(QStringLiteral("tjxfForm"),
                [](QWindow* w) {
                    QCOMPARE(tjxfForm->Label21->text(), QStringLiteral("80.00元"));
                    // Control with Tab turns to the next page, and the focus lands in its search
                    // field without a further key.
                    KeyDriver::press(w, Qt::Key_Tab, 1, Qt::ControlModifier); // 产品消费
                    QCOMPARE(KeyDriver::focusName(), QStringLiteral("Edit2"));
                    KeyDriver::type(w, "C02");
                    KeyDriver::press(w, Qt::Key_Down);
                    KeyDriver::press(w, Qt::Key_Return); // the product editor
                })
            .in(QStringLiteral("tjcpxfForm"),
                [](QWindow* w) {
                    QCOMPARE(tjcpxfForm->Label5->text(), QStringLiteral("C02"));
                    QVERIFY(KeyDriver::tabTo(w, QStringLiteral("BitBtn1")));
                    KeyDriver::press(w, Qt::Key_Space);
                })
            .in(QStringLiteral("tjxfForm"),
                [](QWindow* w) {
                    // The service at 80 and the product at 17 make 97.
                    QCOMPARE(tjxfForm->Label31->text(), QStringLiteral("97.00"));
                    QVERIFY(KeyDriver::tabTo(w, QStringLiteral("CheckBox1"))); // no receipt
                    // Space toggles the box, so this relies on the receipt being on when the
                    // checkout opens.
                    KeyDriver::press(w, Qt::Key_Space);
                    QVERIFY(KeyDriver::tabTo(w, QStringLiteral("BitBtn7"))); // 收费确定
                    KeyDriver::press(w, Qt::Key_Space);
                })
            .in(QStringLiteral("xjjzForm"), [](QWindow* w) {
                QVERIFY(KeyDriver::tabTo(w, QStringLiteral("BitBtn1")));
                KeyDriver::press(w, Qt::Key_Space);
            });
        // The driver has to be running before runCommand, which does not return until the checkout
        // has closed.
        keys.start();
        QVERIFY(mainForm->loadMember(QStringLiteral("1002")));
        mainForm->runCommand(QStringLiteral("tjxf"));
        // A window that failed to appear leaves its step waiting, and stuck() supplies the text
        // for the failure.
        QVERIFY2(keys.finished(), qPrintable(keys.stuck()));
        QCOMPARE(rows(QStringLiteral("select [会员卡号],[应收金额],[实收金额],[现金] from [会员消费]")),
                 QStringList{"1002 97 97 97"});
        // The columns are joined by blanks. The staff field itself ends in one, as in "E01 ", and
        // the product line ends in the separator before an empty staff field.
        QCOMPARE(rows(QStringLiteral("select [项目编号],[数量],[总额],[员工] from [消费明细] order by [项目编号]")),
                 QStringList({"001 1 80 E01 ", "C02 1 17 "}));
        QCOMPARE(rows(QStringLiteral("select [员工编号],[项目编号],[提成金额] from [提成明细]")),
                 QStringList{"E01 001 8"});
    }

    // 会员卡充值 of 张三: 200 paid in WeChat, handled by the first employee
    // listed (王芳), no receipt.
    void recharge() {
        KeyDriver keys;
        keys.in(QStringLiteral("hyczForm"), [](QWindow* w) {
            QCOMPARE(KeyDriver::focusName(), QStringLiteral("CurrencyEdit1"));
            KeyDriver::type(w, "200");
            // The amount is typed once. Return carries on through the second amount field, which
            // already holds the same 200, as the booked row confirms.
            KeyDriver::press(w, Qt::Key_Return); // on to 实际存入
            KeyDriver::press(w, Qt::Key_Return); // on to 支付方式
            QCOMPARE(KeyDriver::focusName(), QStringLiteral("ComboBox2"));
            // The payment way is picked by position, so this depends on the order of the entries
            // in the box.
            KeyDriver::press(w, Qt::Key_Down, 2);
            QVERIFY(KeyDriver::tabTo(w, QStringLiteral("ComboBox1")));
            KeyDriver::press(w, Qt::Key_Down);
            QVERIFY(KeyDriver::tabTo(w, QStringLiteral("CheckBox1")));
            // As in the sale, Space switches the receipt off, assuming it starts switched on.
            KeyDriver::press(w, Qt::Key_Space);
            QVERIFY(KeyDriver::tabTo(w, QStringLiteral("BitBtn1"))); // 确定
            KeyDriver::press(w, Qt::Key_Space);
        });
        keys.start();
        QVERIFY(mainForm->loadMember(QStringLiteral("1001")));
        mainForm->runCommand(QStringLiteral("hyjf"));
        QVERIFY2(keys.finished(), qPrintable(keys.stuck()));
        // The amount goes into the column of the chosen payment way, and the cash column stays 0.
        QCOMPARE(rows(QStringLiteral("select [会员卡号],[实付金额],[实际到账],[微信],[现金],[经办员工] from [会员交费]")),
                 QStringList{"1001 200 200 200 0 王芳"});
        // The balance of 300 grows by the 200 credited.
        QCOMPARE(rows(QStringLiteral("select [卡内余额] from [会员信息] where [会员卡号]='1001'")), QStringList{"500"});
    }
};

QTEST_MAIN(TestKeyboardCheckout)
#include "tst_keyboardcheckout.moc"
