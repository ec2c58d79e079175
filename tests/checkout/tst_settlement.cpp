// The card password prompt, the eight settlement dialogs and the signed-bill
// discount, each driven as the operator does through the scripted seam.
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

#include "booking_fixture.h"
#include "checkout/amounts.h"
#include "checkout/settlement.h"

using namespace bookingfixture;
using checkout::PayWay;
using checkout::RunSettlement;

// Runs the settlement dialogs against scripted operators and compares the returned payment and the
// messages with what was entered. Each test gets a new Bench from init; it stores a script under a
// dialog's name in the seam, calls RunSettlement or AskCardPassword, and the script works the
// form's fields and buttons when that dialog opens. Scripts therefore have to be registered before
// the call that opens their dialog. Message boxes are collected in the same seam and read after
// the call. The fill rule, the debt label and the signed-bill discount are tested on the forms
// directly, after prepare and without RunSettlement.
class TestSettlement : public QObject {
    Q_OBJECT
    std::unique_ptr<Bench> b;

    // Refers into the current Bench, so it is valid only between init and cleanup; the _data
    // functions run outside that span and must not use it.
    testsupport::ScriptedSeam& seam() { return b->seam; }

private slots:
    // Qt Test calls this before every data row, not just before every test, so message boxes
    // counted in one row cannot leak into the next.
    void init() { b = std::make_unique<Bench>(); }
    void cleanup() { b.reset(); }

    // --- the card password ------------------------------------------------------------

    void passwordPrompt_data() {
        QTest::addColumn<QStringList>("tries");   // typed in turn, "-" for 取消
        QTest::addColumn<bool>("confirmed");
        QTest::addColumn<int>("wrongBoxes");
        QTest::newRow("right at once") << QStringList{"1234"} << true << 0;
        // Blanks before and after the password do not make it wrong: no box appears and the prompt
        // confirms.
        QTest::newRow("blanks around it") << QStringList{"  1234 "} << true << 0;
        QTest::newRow("wrong, then right") << QStringList{"4321", "1234"} << true << 1;
        // An empty entry counts as a wrong try and brings one box; the cancel after it brings
        // none, hence false with a count of 1.
        QTest::newRow("empty, then cancel") << QStringList{"", "-"} << false << 1;
        QTest::newRow("cancel") << QStringList{"-"} << false << 0;
    }
    void passwordPrompt() {
        QFETCH(QStringList, tries);
        QFETCH(bool, confirmed);
        QFETCH(int, wrongBoxes);
        // The script refers to the locals of this function; that holds because it runs inside the
        // AskCardPassword call below, while they are still alive.
        seam().dialogs[QStringLiteral("hymmForm")] = script([&](QDialog* d) {
            QCOMPARE(d->windowTitle(), QStringLiteral("请输入卡密码："));
            QCOMPARE(hymmForm->Edit1->echoMode(), QLineEdit::Password);
            for (const QString& t : tries) {
                QVERIFY(hymmForm->Edit1->text().isEmpty()); // emptied before each try
                if (t == QLatin1String("-")) {
                    // Cancelling ends the script at once, so "-" has to be the last entry of a
                    // row.
                    click(hymmForm->BitBtn2);
                    return;
                }
                hymmForm->Edit1->setText(t);
                click(hymmForm->BitBtn1);
            }
        });
        QCOMPARE(AskCardPassword(b->hash), confirmed);
        // One box for each wrong try: "4321" then "1234" gives 1, a cancel alone gives 0.
        QCOMPARE(seam().shown.size(), wrongBoxes);
        for (const auto& s : seam().shown)
            QCOMPARE(s.text, QStringLiteral("密码错误，请再次输入！"));
        QVERIFY(hymmForm->zqmm.isEmpty()); // the hash does not stay behind
    }

    void noPasswordNoPrompt() {
        bool asked = false;
        // The return value is spelled as int because the seam stores functions returning int.
        // Rejected ends a prompt that opens against expectation, and the flag then reports it.
        seam().dialogs[QStringLiteral("hymmForm")] = [&](QDialog*) { asked = true; return int(QDialog::Rejected); };
        // A null hash stands for a card without a password: the answer is true and hymmForm is not
        // opened.
        QVERIFY(AskCardPassword(QString()));
        QVERIFY(!asked);
    }

    // --- single ways and cash ------------------------------------------------------------

    void cash_data() {
        QTest::addColumn<QString>("tendered");
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("message"); // empty: accepted
        // The change is the tendered amount less 98.40. An exact payment leaves the field empty
        // instead of showing 0.00.
        QTest::newRow("exact") << "98.40" << "" << "";
        QTest::newRow("more") << "100" << "1.60" << "";
        // 98.39 − 98.40 = −0.01: the change is shown negative while typing, and the refusal comes
        // only on confirming.
        QTest::newRow("one cent less") << "98.39" << "-0.01" << "付款金额不能小于应收金额！";
        QTest::newRow("letters") << "98a" << "" << "请输入正确的金额！";
        QTest::newRow("two points") << "9.8.4" << "" << "请输入正确的金额！";
        // 1e309 lies beyond the largest double, about 1.8e308, so it is refused as a malformed
        // amount and no change is shown.
        QTest::newRow("exponent") << "1e309" << "" << "请输入正确的金额！";
        // −100 − 98.40 = −198.40. The entry is also less than the bill, so the message shows that
        // the sign is tested before the amount.
        QTest::newRow("negative") << "-100" << "-198.40" << "金额不能小于零，请重新输入！";
    }
    void cash() {
        QFETCH(QString, tendered);
        QFETCH(QString, change);
        QFETCH(QString, message);
        bool stayed = false;
        seam().dialogs[QStringLiteral("xjjzForm")] = script([&](QDialog* d) {
            QCOMPARE(d->windowTitle(), QStringLiteral("现金结账"));
            QCOMPARE(xjjzForm->CurrencyEdit1->text(), QStringLiteral("98.40"));
            // The tendered amount starts out equal to the receivable, so confirming without typing
            // would be an exact payment.
            QCOMPARE(xjjzForm->CurrencyEdit2->text(), QStringLiteral("98.40"));
            QCOMPARE(xjjzForm->CurrencyEdit3->text(), QString());
            xjjzForm->CurrencyEdit2->setText(tendered);
            // The change follows the text at once, before any button is pressed.
            QCOMPARE(xjjzForm->CurrencyEdit3->text(), change);
            click(xjjzForm->BitBtn1);
            // A refusal leaves the dialog open and an accepted payment closes it, so visibility
            // right after the confirm button tells the two apart.
            stayed = d->isVisible();
            if (stayed)
                click(xjjzForm->BitBtn2);
        });
        const auto s = RunSettlement(PayWay::Cash, 98.40, 0, QString());
        QCOMPARE(stayed, !message.isEmpty());
        QCOMPARE(s.has_value(), message.isEmpty());
        QCOMPARE(seam().lastText(), message);
        // The payment holds what the bill takes, not what was handed over: 100 tendered still
        // books 98.40.
        if (s)
            QCOMPARE(s->payment.cash, 98.40);
    }

    void singleWays_data() {
        QTest::addColumn<int>("way");
        QTest::addColumn<QString>("dialog");
        QTest::addColumn<QString>("sentence");
        // The way travels through the table as an int and is turned back with PayWay(way) in the
        // test.
        QTest::newRow("alipay") << int(PayWay::Alipay) << "zfbjzForm" << "将全部使用支付宝结账";
        QTest::newRow("wechat") << int(PayWay::WeChat) << "wxjzForm" << "将全部使用微信结账";
        QTest::newRow("credit card") << int(PayWay::CreditCard) << "xykjzForm" << "将全部使用信用卡结账";
        QTest::newRow("voucher") << int(PayWay::Voucher) << "djqjzForm" << "将全部使用代金券结账";
    }
    void singleWays() {
        QFETCH(int, way);
        QFETCH(QString, dialog);
        QFETCH(QString, sentence);
        // Both outcomes are tried in one row. The script is registered anew in each pass because
        // it refers to that pass's confirm.
        for (bool confirm : {false, true}) {
            seam().dialogs[dialog] = script([&](QDialog* d) {
                // The cast is not checked at run time, so each dialog named in the table has to
                // derive from TSingleWayForm.
                auto* f = static_cast<TSingleWayForm*>(d);
                // 30.30 appears as 30.3, since this label drops trailing zeros, unlike the cash
                // fields with their two decimals.
                QCOMPARE(f->Label4->text(), QStringLiteral("30.3 元"));
                QVERIFY(d->findChild<QLabel*>(QStringLiteral("Label2"))->text() == sentence);
                click(confirm ? f->BitBtn1 : f->BitBtn2);
            });
            const auto s = RunSettlement(PayWay(way), 30.30, 0, QString());
            QCOMPARE(s.has_value(), confirm);
            if (s)
                QCOMPARE(s->payment.paid(), 30.30);
        }
    }

    // --- stored value ----------------------------------------------------------------------

    void storedValue_data() {
        QTest::addColumn<double>("amount");
        QTest::addColumn<QString>("passwordHash"); // "hash": the card's
        QTest::addColumn<QString>("typed");        // "-": cancel the prompt, then 取消
        QTest::addColumn<bool>("settled");
        QTest::addColumn<QString>("message");
        // The balance passed below is 300, so 300.00 is the largest amount that goes through and
        // 300.01 is the first that does not.
        QTest::newRow("all of the balance, no password") << 300.0 << "" << "" << true << "";
        QTest::newRow("one cent more is refused before the dialog")
            << 300.01 << "" << "" << false << "储值卡余额不足，请及时充值或选择其它付款方式！";
        QTest::newRow("with the password") << 120.0 << "hash" << "1234" << true << "";
        // Cancelling the password prompt does not close czkjzForm and shows no message; the script
        // then has to press its cancel button, and nothing is settled.
        QTest::newRow("prompt cancelled keeps the dialog") << 120.0 << "hash" << "-" << false << "";
    }
    void storedValue() {
        QFETCH(double, amount);
        QFETCH(QString, passwordHash);
        QFETCH(QString, typed);
        QFETCH(bool, settled);
        QFETCH(QString, message);
        // The table holds only the marker "hash", because Qt Test builds the rows before init has
        // made the Bench that owns the real one.
        const QString hash = passwordHash.isEmpty() ? QString() : b->hash;
        bool opened = false;
        // The two branches have different types, so one is converted to std::function to give the
        // conditional a common type.
        seam().dialogs[QStringLiteral("hymmForm")] = typed == QLatin1String("-")
                                                         ? std::function<int(QDialog*)>([](QDialog*) { return int(QDialog::Rejected); })
                                                         : typePassword(typed);
        seam().dialogs[QStringLiteral("czkjzForm")] = script([&](QDialog* d) {
            opened = true;
            QCOMPARE(czkjzForm->Label4->text(), formatLabel(amount));
            QCOMPARE(czkjzForm->Label5->text(), QStringLiteral("300 元"));
            // What the card keeps after paying: 300 − 120 = 180, shown as "180 元".
            QCOMPARE(czkjzForm->Label6->text(), formatLabel(300 - amount));
            click(czkjzForm->BitBtn1);
            if (d->isVisible())
                click(czkjzForm->BitBtn2);
        });
        const auto s = RunSettlement(PayWay::StoredValue, amount, 300, hash);
        // In this table the only message comes from the balance check made before the dialog, so a
        // row with a message must never have opened it.
        QCOMPARE(opened, message.isEmpty());
        QCOMPARE(s.has_value(), settled);
        QCOMPARE(seam().lastText(), message);
        // The confirmed hash comes back with the payment; for a card without a password it is
        // empty, like the one passed in.
        if (s) {
            QCOMPARE(s->payment.storedValue, amount);
            QCOMPARE(s->confirmedPasswordHash, hash);
        }
    }

    // --- combined ----------------------------------------------------------------------------

    void combined_data() {
        QTest::addColumn<QStringList>("parts"); // cash, stored value, credit card, voucher
        QTest::addColumn<QString>("typed");     // the card password when asked
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("asked");
        QTest::newRow("cash and credit card") << QStringList{"10.10", "", "20.20", ""} << "" << "" << false;
        // 10.10 + 20.19 = 30.29 against a bill of 30.30: a single cent is enough to refuse.
        QTest::newRow("one cent short") << QStringList{"10.10", "", "20.19", ""} << ""
                                        << "联合结账金额不等于消费金额，请重新输入！" << false;
        // 0.30 + 30 = 30.30, with the stored part using the whole balance of 30, which is allowed.
        QTest::newRow("stored value with the password") << QStringList{"0.30", "30", "", ""} << "1234" << "" << true;
        // The part equals the bill, so only the balance of 30 can refuse it. The prompt is not
        // reached, although a password is at hand.
        QTest::newRow("stored value beyond the balance") << QStringList{"", "30.30", "", ""} << "1234"
                                                        << "储值卡付款金额不能大于卡内余额！" << false;
        // 40.30 − 10 = 30.30 matches the bill, so a check of the sum alone would let this through;
        // the sign of each part has to be tested too.
        QTest::newRow("a negative part") << QStringList{"40.30", "", "-10", ""} << ""
                                         << "金额不能小于零，请重新输入！" << false;
        QTest::newRow("not a number") << QStringList{"30.3x", "", "", ""} << "" << "请输入正确的金额！" << false;
    }
    void combined() {
        QFETCH(QStringList, parts);
        QFETCH(QString, typed);
        QFETCH(QString, message);
        QFETCH(bool, asked);
        bool prompted = false;
        // Wraps the usual password script only to note that the prompt was opened.
        seam().dialogs[QStringLiteral("hymmForm")] = script([&](QDialog* d) {
            prompted = true;
            return typePassword(typed)(d);
        });
        seam().dialogs[QStringLiteral("lhjzForm")] = script([&](QDialog* d) {
            QCOMPARE(lhjzForm->CurrencyEdit1->text(), QStringLiteral("30.30"));
            QVERIFY(lhjzForm->Label8->isHidden());
            // The balance is already in the label but hidden; combinedFillRule shows when it
            // appears.
            QCOMPARE(lhjzForm->Label8->text(), QStringLiteral("30.00元"));
            // Same order as the parts column: cash, stored value, credit card, voucher.
            QLineEdit* edits[] = {lhjzForm->CurrencyEdit2, lhjzForm->CurrencyEdit3, lhjzForm->CurrencyEdit4,
                                  lhjzForm->CurrencyEdit5};
            for (int i = 0; i < 4; ++i)
                edits[i]->setText(parts[i]);
            click(lhjzForm->BitBtn1);
            if (d->isVisible())
                click(lhjzForm->BitBtn2);
        });
        const auto s = RunSettlement(PayWay::Combined, 30.30, 30, b->hash);
        QCOMPARE(s.has_value(), message.isEmpty());
        QCOMPARE(seam().lastText(), message);
        QCOMPARE(prompted, asked);
        if (s) {
            // Compared in whole cents, because a sum of doubles such as 10.10 + 20.20 need not
            // equal 30.30 to the last bit.
            QCOMPARE(MoneyCents(s->payment.paid()), 3030);
            QCOMPARE(s->payment.cash, parts[0].toDouble());
            QCOMPARE(s->payment.storedValue, parts[1].toDouble());
            // The hash is handed back only when the card pays a part; a bill settled without
            // stored value carries none, even though the card has one.
            QCOMPARE(s->confirmedPasswordHash, parts[1].isEmpty() ? QString() : b->hash);
        }
    }

    // Clicking into a part gives it what the others leave; into 储值卡付款
    // also shows the balance.
    void combinedFillRule() {
        // The form is prepared and shown directly, with a bill of 100 and a balance of 80, so the
        // clicks run without a modal dialog.
        lhjzForm->prepare(100, 80, QString());
        lhjzForm->show();
        QTest::mouseClick(lhjzForm->CurrencyEdit2, Qt::LeftButton);
        QCOMPARE(lhjzForm->CurrencyEdit2->text(), QStringLiteral("100.00"));
        QVERIFY(lhjzForm->Label8->isHidden());
        lhjzForm->CurrencyEdit2->setText(QStringLiteral("30"));
        lhjzForm->CurrencyEdit4->setText(QStringLiteral("20"));
        // 100 − 30 in cash − 20 by credit card leaves 50 for the card, which is within the balance
        // of 80.
        QTest::mouseClick(lhjzForm->CurrencyEdit3, Qt::LeftButton);
        QCOMPARE(lhjzForm->CurrencyEdit3->text(), QStringLiteral("50.00"));
        QVERIFY(lhjzForm->Label8->isVisible());
        // 30 + 50 + 20 already make 100, so nothing is left and the field stays empty instead of
        // showing 0.00.
        QTest::mouseClick(lhjzForm->CurrencyEdit5, Qt::LeftButton);
        QCOMPARE(lhjzForm->CurrencyEdit5->text(), QString());
        QVERIFY(lhjzForm->Label8->isHidden());
        lhjzForm->hide();
    }

    // --- debt ---------------------------------------------------------------------------------

    void debt_data() {
        QTest::addColumn<QString>("partial"); // "" all as debt; how 部分欠款 is chosen
        QTest::addColumn<QString>("way");    // objectName of the way's radio button
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("message");
        QTest::addColumn<double>("paid");
        QTest::addColumn<double>("debt");
        // With no partial payment the script touches neither the way nor the amount; the whole 100
        // becomes debt.
        QTest::newRow("all as debt") << "" << "RadioButton3" << "" << "" << 0.0 << 100.0;
        QTest::newRow("30 by WeChat") << "click" << "RadioButton8" << "30.00" << "" << 30.0 << 70.0;
        QTest::newRow("30 in cash, chosen through the bus") << "bus" << "RadioButton3" << "30" << "" << 30.0 << 70.0;
        // Paying everything is allowed in this dialog and leaves a debt of 0.
        QTest::newRow("all paid by cash") << "click" << "RadioButton3" << "100" << "" << 100.0 << 0.0;
        // The last two columns are read only when a payment comes back, so for the refused rows
        // they are fillers.
        QTest::newRow("more than the bill") << "click" << "RadioButton3" << "100.01" << "付款金额不能大于本次消费金额！" << 0.0
                                            << 0.0;
        // 60 is within the bill of 100 but above the balance of 50; the row below shows that
        // exactly 50 passes.
        QTest::newRow("stored value beyond the balance")
            << "click" << "RadioButton4" << "60" << "储值卡付款金额不能大于卡内余额！" << 0.0 << 0.0;
        QTest::newRow("stored value with the password") << "click" << "RadioButton4" << "50" << "" << 50.0 << 50.0;
        QTest::newRow("negative") << "click" << "RadioButton3" << "-5" << "金额不能小于零，请重新输入！" << 0.0 << 0.0;
    }
    void debt() {
        QFETCH(QString, partial);
        QFETCH(QString, way);
        QFETCH(QString, amount);
        QFETCH(QString, message);
        QFETCH(double, paid);
        QFETCH(double, debt);
        seam().dialogs[QStringLiteral("hymmForm")] = typePassword(kPassword);
        seam().dialogs[QStringLiteral("qkForm")] = script([&](QDialog* d) {
            QCOMPARE(qkForm->Label4->text(), QStringLiteral("100 元"));
            QVERIFY(qkForm->RadioButton1->isChecked() && qkForm->RadioButton3->isChecked());
            QVERIFY(!qkForm->CurrencyEdit1->isEnabled() && !qkForm->RadioButton8->isEnabled());
            QCOMPARE(qkForm->Label5->text(), QStringLiteral("0元"));
            if (!partial.isEmpty()) {
                // Both routes have to enable the entry, as the check below demands.
                if (partial == QLatin1String("bus"))
                    testsupport::toggleThroughBus(qkForm->RadioButton2);
                else
                    qkForm->RadioButton2->click();
                QVERIFY(qkForm->CurrencyEdit1->isEnabled());
                // Only after RadioButton2 is chosen: until then the ways are disabled, and click()
                // on a disabled button does nothing.
                d->findChild<QRadioButton*>(way)->click();
                qkForm->CurrencyEdit1->setText(amount);
            }
            click(qkForm->BitBtn1);
            if (d->isVisible())
                click(qkForm->BitBtn2);
        });
        const auto s = RunSettlement(PayWay::Debt, 100, 50, b->hash);
        QCOMPARE(s.has_value(), message.isEmpty());
        QCOMPARE(seam().lastText(), message);
        if (s) {
            QCOMPARE(s->payment.paid(), paid);
            QCOMPARE(s->payment.debt, debt);
            // Paid only gives the sum, so this row also checks that the 30 landed under WeChat.
            if (way == QLatin1String("RadioButton8"))
                QCOMPARE(s->payment.wechat, paid);
        }
    }

    void debtLabelFollowsTheAmount() {
        qkForm->prepare(100, 0, QString());
        qkForm->RadioButton2->click();
        // 100 − 30.5 = 69.5, worked out while typing and shown without a trailing zero.
        qkForm->CurrencyEdit1->setText(QStringLiteral("30.5"));
        QCOMPARE(qkForm->Label5->text(), QStringLiteral("69.5元"));
        // Going back to the whole bill as debt drops the typed amount, so it cannot linger in a
        // later choice of partial debt.
        qkForm->RadioButton1->click();
        QCOMPARE(qkForm->CurrencyEdit1->text(), QString());
        QCOMPARE(qkForm->Label5->text(), QStringLiteral("0元"));
    }

    // --- signed-bill discount -----------------------------------------------------------------

    void signedDiscount_data() {
        QTest::addColumn<double>("bill");
        QTest::addColumn<int>("mode"); // 1 amount, 2 rate, 3 final amount
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("shown");  // Label8 after typing
        QTest::addColumn<QString>("message");
        QTest::addColumn<double>("signedAmount");
        // The discount is what the rate takes off: 98 × (1 − 0.8) = 19.6.
        QTest::newRow("rate 0.8") << 98.0 << 2 << "0.8" << "19.6" << "" << 19.6;
        // The entry is what remains to be paid: 98 − 80 = 18.
        QTest::newRow("final amount") << 98.0 << 3 << "80" << "18" << "" << 18.0;
        QTest::newRow("amount at the limit") << 98.0 << 1 << "50" << "50" << "" << 50.0;
        // Below the bill of 98, so only the operator's limit of 50 can refuse it.
        QTest::newRow("a cent above the limit") << 98.0 << 1 << "50.01" << "50.01" << "签单金额不能超过50，请重新输入！"
                                                << 0.0;
        // A rate of 0 gives the whole bill away: 40, still within the limit of 50.
        QTest::newRow("the whole bill") << 40.0 << 2 << "0" << "40" << "" << 40.0;
        // The reverse case: 40.01 is within the limit of 50 but above the bill of 40.
        QTest::newRow("above the bill") << 40.0 << 1 << "40.01" << "40.01" << "签单金额不能超过消费金额，请重新输入！" << 0.0;
        // 40 − 45 = −5, and a negative discount is refused.
        QTest::newRow("final amount above the bill")
            << 40.0 << 3 << "45" << "-5" << "签单金额不能小于零，请重新输入！" << 0.0;
        // The rate is cut to 1, which means no discount; the dialog accepts that with an amount of
        // 0.
        QTest::newRow("rate above 1 becomes 1") << 40.0 << 2 << "1.5" << "0" << "" << 0.0;
        QTest::newRow("not a number") << 40.0 << 1 << "1.2.3" << "1.2.3" << "请输入正确的金额！" << 0.0;
    }
    void signedDiscount() {
        QFETCH(double, bill);
        QFETCH(int, mode);
        QFETCH(QString, entry);
        QFETCH(QString, shown);
        QFETCH(QString, message);
        QFETCH(double, signedAmount);
        TjdyhForm& f = *jdyhForm;
        // The last argument is the operator's limit, shown in Label10 and tested on confirming.
        f.prepare(bill, kSuperOperator, 50);
        QCOMPARE(f.Label7->text(), QString::number(bill));
        QCOMPARE(f.Label8->text(), QStringLiteral("0"));
        QCOMPARE(f.Label10->text(), QStringLiteral("50"));
        QVERIFY(f.RadioButton1->isChecked() && f.Label6->isHidden());
        QRadioButton* modes[] = {f.RadioButton1, f.RadioButton2, f.RadioButton3};
        // The final amount is chosen through the bus, as a screen reader does.
        if (mode == 3)
            testsupport::toggleThroughBus(modes[mode - 1]);
        else
            modes[mode - 1]->click();
        // The neutral rate is 1, while the two amount modes start at 0.
        QCOMPARE(f.Edit1->text(), mode == 2 ? QStringLiteral("1") : QStringLiteral("0"));
        // A final amount of 0 means that the whole bill is discounted, so mode 3 shows the full
        // bill before anything is typed.
        QCOMPARE(f.Label8->text(), mode == 3 ? QString::number(bill) : QStringLiteral("0"));
        f.Edit1->setText(entry);
        if (mode == 2 && entry == QLatin1String("1.5"))
            QCOMPARE(f.Edit1->text(), QStringLiteral("1"));
        // An amount that does not parse empties Label8 instead of being copied into it as 50.01
        // is.
        if (mode == 1 && entry == QLatin1String("1.2.3"))
            QCOMPARE(f.Label8->text(), QString());
        else
            QCOMPARE(f.Label8->text(), shown);
        f.show();
        f.BitBtn1Click();
        QCOMPARE(seam().lastText(), message);
        // qdbz tells the caller that the discount was granted; qdje is looked at only when it is
        // set.
        QCOMPARE(f.qdbz, message.isEmpty());
        QCOMPARE(f.isVisible(), !message.isEmpty());
        if (f.qdbz)
            QCOMPARE(f.qdje, signedAmount);
        f.hide();
    }

private:
    // Fifteen significant digits without trailing zeros: 120.0 gives "120 元", and the rounding
    // noise of a difference such as 300 − amount does not show.
    static QString formatLabel(double x) { return QString::number(x, 'g', 15) + QStringLiteral(" 元"); }
};

// The moc output is included below because the Q_OBJECT class is declared in this .cpp and not in
// a header.
QTEST_MAIN(TestSettlement)
#include "tst_settlement.moc"
