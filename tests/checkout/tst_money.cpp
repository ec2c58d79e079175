// The member's money operations: recharge, stored-value refund, points
// exchange and the shift handover through their windows; the renewal, package
// refund, debt collection and bill repayment through their bookings; the
// debt walk, the shift sums and the renewal amount due by tables.
#include <QComboBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QRadioButton>
#include <QGroupBox>
#include <QtTest>

#include "checkout/dhjf.h"
#include "platform/ui/masktimeedit.h"
#include "checkout/cecl.h"
#include "checkout/fk.h"
#include "checkout/fk1.h"
#include "checkout/hk.h"
#include "checkout/hycz.h"
#include "checkout/hymm.h"
#include "checkout/hytk.h"
#include "checkout/jbtj.h"
#include "checkout/jbtjreport.h"
#include "checkout/moneyrules.h"
#include "checkout/qkfkreport.h"
#include "checkout/relogin.h"
#include "checkout/sk.h"
#include "checkout/skfk.h"
#include "checkout/tcxf.h"
#include "checkout/tcxfreport.h"
#include "checkout/tcxfxztc.h"
#include "checkout/tkfs.h"
#include "checkout/ttc.h"
#include "settings/tcxftjxm.h"
#include "checkout_fixture.h"
#include "members/hyjfreport.h"
#include "members/hyxx.h"
#include "platform/db/connection.h"
#include "platform/db/dberror.h"
#include "platform/security/passwords.h"
#include "shared/sms.h"
#include "stats/hyjftj.h"

using namespace checkoutfixture;
using money::FeeWay;

namespace {

// Ranges of the recharge scheme, the operators of the shift login, points
// on renewals (100 yuan make 5 points, the remainder carried).
QString moneySeed() {
    // The %1 and %2 in the SQL take the hashes of 8888, the card password of 1001, and 123, the
    // password of 小李; tests that type a password use these. The commission ratios are fractions,
    // so 0.08 on 1000 gives 80. The carried amount of 60 lets a payment of 450 reach 510, which is
    // five full hundreds with 10 left over. Changing any number here moves the expected rows of
    // several tests below.
    return QStringLiteral(
               "update [充值提成设置] set [充值方案]=1,[充值提成]=3,[套餐提成]=2,[套餐储值提成]=0;"
               "insert into [储值卡充值提成设置] ([起始金额],[结束金额],[提成比率]) values (0,999,0.05),(1000,5000,0.08);"
               "insert into [套餐续费提成设置] ([起始金额],[结束金额],[提成比率]) values (0,10000,0.1);"
               "update [积分设置] set [启用积分]=1,[充值满元]=100,[充值积分]=5,[余额累计]=1,[生日双倍积分]=0,"
               "[日期双倍积分]=0;"
               "update [会员信息] set [余额累计]=60,[会员密码]='%1' where [会员卡号]='1001';"
               "insert into [操作人员] ([操作人员],[操作密码],[签单额度]) values ('小李','%2',0);")
        .arg(passwords::hash(QStringLiteral("8888")), passwords::hash(QStringLiteral("123")));
}

// The tables a money booking may touch.
const QStringList kTables = {"会员交费", "会员余额变动", "会员信息", "提成明细", "会员积分管理",
                             "会员套餐", "会员消费",     "交班信息", "当前时间"};

} // namespace

// Tests come in two kinds. Some fill in money:: inputs and call the Book functions directly;
// others drive the real windows, where a handler given to onDialog acts inside a dialog. Handlers
// are registered before the command that opens the first window, because the command returns only
// when the work in its windows is over. Message boxes are collected as texts in seam, so an empty
// list there means that no message was shown.
class TestMoney : public CheckoutTest {
    Q_OBJECT

    QString snapshot() {
        // Joins the name and the rows of each table in kTables into one text, so two states can be
        // compared as strings. Ordering by rowid keeps the text the same while the data is the
        // same. A table missing from kTables would be neither compared here nor made to fail in
        // failEachStatement, so a booking that starts to write to another table needs it added
        // there.
        QStringList all;
        for (const QString& t : kTables)
            all << t << rows(QStringLiteral("select * from [%1] order by rowid").arg(t));
        return all.join(u'\n');
    }
    // For queries that give one value. It comes back as text, so a balance of 420 is compared with
    // the string 420 and not with a number.
    QString one(const QString& sql) { return db->scalar(sql); }
    // Every statement of a booking in turn made to fail: nothing is left.
    // Each try runs inside a savepoint of its own that is rolled back, so a
    // booking that did not fail leaves nothing for the next try either.
    void failEachStatement(const std::function<void()>& book, int expectedFailures) {
        // Counts the tries that threw, out of 27: nine tables with three operations each. The
        // count is what shows that the booking really ran. A booking that returned a refusal would
        // throw nothing and leave the tables unchanged, and without the count that would look like
        // a pass.
        int failures = 0;
        for (const QString& table : kTables) {
            for (const char* op : {"insert", "update", "delete"}) {
                // Opened before the trigger is created, so leaving the scope takes back both the
                // trigger and whatever the booking wrote. SQLite undoes schema changes with a
                // rollback, which is why the next try can use the name fail again.
                db::Transaction outer(qmsvkrDMForm->mainADOC);
                const QString before = snapshot();
                // SQLite fires such a trigger once for each row touched. An update or delete that
                // matches no row therefore raises nothing, and that pair of table and operation
                // does not add to the failures.
                qmsvkrDMForm->execChange(
                    QStringLiteral("create trigger [fail] before %1 on [%2] begin select raise(abort, 'disk full'); end")
                        .arg(QLatin1String(op), table));
                bool failed = false;
                try {
                    book();
                } catch (const db::Error&) {
                    failed = true;
                }
                if (failed) {
                    ++failures;
                    // Compared while the outer transaction is still open, so the unchanged state
                    // comes from the booking's own rollback and not from that of this helper. The
                    // message names the operation and table whose failure left something behind.
                    QVERIFY2(snapshot() == before, qPrintable(QStringLiteral("%1 %2").arg(QLatin1String(op), table)));
                }
            }
        }
        // Each kind of statement of the booking was made to fail once.
        QCOMPARE(failures, expectedFailures);
    }

private slots:
    // Qt Test calls this before each test function and again before each row of a data table, so
    // no test sees the bookings of another. The database is started and seeded before any window
    // is created. hyjftjForm is missing from the list because the one test that needs it creates
    // it itself, and mainForm comes with the fixture.
    void init() {
        start(moneySeed());
        create(hymmForm);
        create(hyjfreportForm);
        create(hyczForm);
        create(hytkForm);
        create(dhjfForm);
        create(jbtjreportForm);
        create(reloginForm);
        create(jbtjForm);
        create(qkfkreportForm);
        create(fk1Form);
        create(hkForm);
        create(tcxftjxmForm);
        create(tcxfreportForm);
        create(ceclForm);
        create(fkForm);
        create(tcxfxztcForm);
        create(tcxfForm);
        create(tkfsForm);
        create(ttcForm);
        create(skfkForm);
        create(skForm);
        create(hyxxForm);
    }
    // Runs after each test and each data row, also when a check has failed, so the next init
    // starts afresh.
    void cleanup() { stop(); }

    // 会员交费 on the panel: 1000 paid, 1200 credited in cash by 王芳 falls in
    // the second range (8 %): the payment, the journal, the member, the
    // commission, the receipt and the panel.
    void rechargeFromPanel() {
        QVERIFY(mainForm->loadMember(QStringLiteral("1001")));
        onDialog(QStringLiteral("hyczForm"), [this] {
            QCOMPARE(hyczForm->Label8->text(), QStringLiteral("300.00元"));
            // dkfs is 2 when the window is opened from the panel and 1 when it is opened from the
            // member list, as memberListButtons checks.
            QCOMPARE(hyczForm->dkfs, 2);
            QCOMPARE(hyczForm->ComboBox1->currentIndex(), -1);
            hyczForm->CurrencyEdit1->setText(QStringLiteral("1000"));
            // The credited amount follows the paid amount as it is typed. A test that wants
            // another credit must therefore set CurrencyEdit1 first and CurrencyEdit3 after it; in
            // the reverse order the 1200 would be overwritten by 1000.
            QCOMPARE(hyczForm->CurrencyEdit3->text(), QStringLiteral("1000"));
            hyczForm->CurrencyEdit3->setText(QStringLiteral("1200"));
            hyczForm->ComboBox1->setCurrentText(QStringLiteral("王芳"));
            // The blanks around the remark are there on purpose: the payment and the journal below
            // must both hold it trimmed.
            hyczForm->Edit1->setText(QStringLiteral(" 年卡 "));
            hyczForm->BitBtn1->click();
        });
        mainForm->runCommand(QStringLiteral("hyjf"));
        QCOMPARE(seam->texts(), QStringList());
        // The bonus is derived as 1200 credited less 1000 paid, which gives 200. The way of
        // payment receives the 1000 that changed hands and not the 1200.
        QCOMPARE(rows(QStringLiteral("select [会员卡号],[交费类型],[应付金额],[实付金额],[赠送金额],[实际到账],[欠款金额],"
                                     "[现金],[支付宝],[微信],[经办员工],[备注] from [会员交费]")),
                 QStringList{"1001 储值卡交费 1000 1000 200 1200 0 1000 0 0 王芳 年卡"});
        // The journal keeps the balance from before the movement, 300, next to the increase of
        // 1200. The member row checked next holds the result, 1500, while its running total of
        // payments grows by the 1000 paid.
        QCOMPARE(rows(QStringLiteral("select [变动类型],[余额增加],[余额减少],[当时卡内余额],[备注] from [会员余额变动]")),
                 QStringList{"储值卡交费 1200 0 300 年卡"});
        QCOMPARE(rows(QStringLiteral("select [卡内余额],[累计交费] from [会员信息] where [会员卡号]='1001'")),
                 QStringList{"1500 1000"});
        // The commission is taken on the amount paid: 1000 × 0.08 = 80. Taken on the 1200 credited
        // it would be 96, although both amounts fall in the same range.
        QCOMPARE(rows(QStringLiteral("select [员工编号],[提成类型],[项目编号],[项目名称],[业绩],[提成方式],[提成金额],[说明] "
                                     "from [提成明细]")),
                 QStringList{"E01 储值卡充值提成 无 储值卡充值 1000 按充值金额的8.00%提成 80 客人：张三(1001)"});
        QCOMPARE(hyjfreportForm->caption(QStringLiteral("QRLabel5")), QStringLiteral("卡内余额：1500.00元"));
        QCOMPARE(hyjfreportForm->caption(QStringLiteral("QRLabel8")), QStringLiteral("赠送金额：200.00元"));
        QCOMPARE(hyjfreportForm->caption(QStringLiteral("QRLabel13")), QStringLiteral("现金付款：1000.00元"));
        QCOMPARE(mainForm->memberText(MemberPanelHost::Field::Balance), QStringLiteral("1500.00元"));
        QVERIFY(!hyczForm->isVisible());
    }

    // The recharge notice: sent with the amounts in general form when the
    // switch is on; without an SMS login the booking stays and the window
    // closes after the message.
    void rechargeNotice_data() {
        QTest::addColumn<bool>("loggedIn");
        QTest::addColumn<QString>("message");
        QTest::newRow("sent") << true << "短信发送成功！";
        QTest::newRow("not logged in") << false << "短信账户没有登录！";
    }
    void rechargeNotice() {
        QFETCH(bool, loggedIn);
        QFETCH(QString, message);
        // The switch, the login state, the account and the number of messages left are set
        // straight on mainForm, since the recharge reads them from there. Only the login state
        // differs between the two data rows.
        mainForm->czdxtz = true;
        mainForm->dxdlzt = loggedIn ? sms::kLoggedIn : sms::kLoggedOut;
        mainForm->dxzh = QStringLiteral("acc");
        mainForm->dxmm = QStringLiteral("pw");
        mainForm->dxsyts = QStringLiteral("10");
        mainForm->dxqm = QStringLiteral("溪檀");
        QStringList sent;
        // Takes the place of the real gateway, so nothing leaves the machine. It keeps the lines
        // that would be posted and answers with a success reply, which the code under test has to
        // parse before it reports the message as sent.
        sms::setGatewayPoster([&](const QString&, const QStringList& lines) {
            sent << lines;
            return QByteArray("<?xml version=\"1.0\" encoding=\"utf-8\"?><returnsms><message>操作成功</message></returnsms>");
        });
        QVERIFY(mainForm->loadMember(QStringLiteral("1001")));
        onDialog(QStringLiteral("hyczForm"), [] {
            hyczForm->CurrencyEdit1->setText(QStringLiteral("100.5"));
            hyczForm->CurrencyEdit3->setText(QStringLiteral("120"));
            hyczForm->BitBtn1->click();
        });
        mainForm->runCommand(QStringLiteral("hyjf"));
        // Put back before the comparisons, because a failed QCOMPARE returns from the test at once
        // and the poster holds a reference to the local list sent.
        sms::setGatewayPoster({});
        QCOMPARE(seam->texts(), QStringList{message});
        QVERIFY(!hyczForm->isVisible());
        // 300 + 120 = 420 in both data rows: the booking does not depend on whether the notice
        // could be sent.
        QCOMPARE(one(QStringLiteral("select [卡内余额] from [会员信息] where [会员卡号]='1001'")), QStringLiteral("420"));
        const sms::RechargeNotice n{QStringLiteral("1001"), QStringLiteral("张三"), QStringLiteral("138"), 100.5, 120};
        // The bonus in the text is again the difference, 120 - 100.5 = 19.5. The amounts carry no
        // padding zeros, so 100.5 must not turn into 100.50.
        QCOMPARE(sms::noticeText(n), QStringLiteral("尊敬的会员张三(卡号1001)充值成功！收银员") + kSuperOperator +
                                         QStringLiteral(",交费金额100.5,赠送金额19.5,实际充值120【溪檀】"));
        QCOMPARE(sent, loggedIn ? QStringList{sms::messageLine(QStringLiteral("acc"), QStringLiteral("pw"),
                                                               QStringLiteral("138"), sms::noticeText(n))}
                                : QStringList());
        // A message that went out lowers the count from 10 to 9; without a login the count stays
        // as it was.
        QCOMPARE(mainForm->dxsyts, loggedIn ? QStringLiteral("9") : QStringLiteral("10"));
    }

    // The member list's money buttons open their windows for its current row;
    // the row shows the new figures at once and the main panel is not touched.
    void memberListButtons() {
        // The panel shows 1002 while the list works on 1001. With different members, a window that
        // took its card from the panel instead of the list row would be noticed.
        QVERIFY(mainForm->loadMember(QStringLiteral("1002")));
        onDialog(QStringLiteral("hyczForm"), [] {
            QCOMPARE(hyczForm->dkfs, 1);
            QCOMPARE(hyczForm->Label5->text(), QStringLiteral("1001"));
            // Only the paid amount is typed. The credit follows it, so the balance of 300 becomes
            // the 400 expected in the list.
            hyczForm->CurrencyEdit1->setText(QStringLiteral("100"));
            hyczForm->BitBtn1->click();
        });
        // The flags start as false and are set inside the handlers, so a window that never opens
        // fails the test as surely as one opened for the wrong member.
        bool renewalOpened = false, refundOpened = false;
        onDialog(QStringLiteral("tcxfForm"), [&] { renewalOpened = tcxfForm->dkfs == 1 && tcxfForm->Label5->text() == "1001"; });
        onDialog(QStringLiteral("ttcForm"), [&] { refundOpened = ttcForm->dqhykh == QStringLiteral("1001"); });
        onDialog(QStringLiteral("hyxxForm"), [] {
            db::DataSet& list = *qmsvkrDMForm->ADODS_hyxx;
            QVERIFY(list.locate(QStringLiteral("会员卡号"), QStringLiteral("1001")));
            hyxxForm->SpeedButton4->click();
            // The list has to show new figures after the booking, and its current row must still
            // be 1001 afterwards. Otherwise the next two buttons would open their windows for
            // somebody else.
            QCOMPARE(list.asString(QStringLiteral("会员卡号")), QStringLiteral("1001"));
            QCOMPARE(list.asDouble(QStringLiteral("卡内余额")), 400.0);
            hyxxForm->SpeedButton9->click();
            hyxxForm->SpeedButton10->click();
        });
        ThyxxForm::openFromMain();
        QCOMPARE(seam->texts(), QStringList());
        QVERIFY(renewalOpened);
        QVERIFY(refundOpened);
        QCOMPARE(mainForm->currentCard(), QStringLiteral("1002"));
        QCOMPARE(mainForm->memberText(MemberPanelHost::Field::Balance), QStringLiteral("0.00元"));
    }

    // Whatever books money for the member the panel shows rewrites the panel:
    // a recharge and a refund opened from the member list; a renewal opened
    // from the panel then starts from the new balance.
    void panelFollowsListBookings() {
        QVERIFY(mainForm->loadMember(QStringLiteral("1001")));
        onDialog(QStringLiteral("hyczForm"), [] {
            // Joining the two texts checks with one comparison that both amount fields start out
            // empty.
            QCOMPARE(hyczForm->CurrencyEdit1->text() + hyczForm->CurrencyEdit3->text(), QString());
            hyczForm->CurrencyEdit1->setText(QStringLiteral("1100"));
            hyczForm->BitBtn1->click();
        });
        onDialog(QStringLiteral("hytkForm"), [] {
            // The amount paid out is not typed, so it equals the 100 taken off the card. That
            // gives the expected figures: balance 300 + 1100 - 100 = 1300 and total paid 1100 -
            // 100 = 1000.
            hytkForm->CurrencyEdit1->setText(QStringLiteral("100"));
            hytkForm->BitBtn1->click();
        });
        onDialog(QStringLiteral("hyxxForm"), [] {
            QVERIFY(qmsvkrDMForm->ADODS_hyxx->locate(QStringLiteral("会员卡号"), QStringLiteral("1001")));
            hyxxForm->SpeedButton4->click();
            hyxxForm->SpeedButton11->click();
        });
        ThyxxForm::openFromMain();
        QCOMPARE(seam->texts(), QStringList());
        QCOMPARE(mainForm->memberText(MemberPanelHost::Field::Balance), QStringLiteral("1300.00元"));
        QCOMPARE(mainForm->memberText(MemberPanelHost::Field::TotalPaid), QStringLiteral("1000.00元"));
        onDialog(QStringLiteral("tcxfForm"), [] { QCOMPARE(tcxfForm->Label8->text(), QStringLiteral("1300.00元")); });
        mainForm->runCommand(QStringLiteral("tcxf"));
        QCOMPARE(seam->texts(), QStringList());
    }

    // 收款 in 会员交费统计 runs once: one box for a member without debt, none
    // after a collection, partial or full; the panel shows the debt left.
    void collectionInFeeStatistics() {
        // Member 1001 gets a renewal of 300 of which 250 is paid, so 50 is owed. Member 1002 gets
        // a payment without debt, which puts both kinds of member into the statistics list.
        db->exec(QStringLiteral("insert into [会员交费] ([会员卡号],[交费日期],[交费类型],[应付金额],[实付金额],[优惠金额],"
                                "[欠款金额],[现金],[储值卡]) values ('1001','%1 00:00:01','套餐续费',300,250,0,50,250,0),"
                                " ('1002','%1 00:00:02','储值卡交费',10,10,0,0,10,0);")
                     .arg(day(0)));
        QVERIFY(mainForm->loadMember(QStringLiteral("1001")));
        QCOMPARE(mainForm->memberText(MemberPanelHost::Field::Debt), QStringLiteral("该会员有欠款：50.00元"));
        create(hyjftjForm);
        hyjftjForm->prepare();
        QVERIFY(qmsvkrDMForm->ADOQ_hyjftj->locate(QStringLiteral("会员卡号"), QStringLiteral("1002")));
        hyjftjForm->BitBtn4->click();
        QCOMPARE(seam->texts(), QStringList{"该会员没有欠款，不需要进行收款！"});
        seam->clear();
        // The first collection of 40 leaves 10 of the 50, and the second collects those 10. With
        // no debt left the panel's debt text is empty rather than showing a zero amount.
        const std::pair<const char*, QString> collections[] = {{"40", QStringLiteral("该会员有欠款：10.00元")},
                                                               {"10", QString()}};
        for (const auto& [amount, debtShown] : collections) {
            // A name from a structured binding cannot be captured directly by a lambda in C++17,
            // so the capture makes a copy of its own under the same name.
            onDialog(QStringLiteral("skForm"), [amount = amount] {
                skForm->CurrencyEdit1->setText(QString::fromLatin1(amount));
                skForm->BitBtn1->click();
            });
            onDialog(QStringLiteral("skfkForm"), [] { skfkForm->BitBtn1->click(); });
            // The row is looked up again in each round, so the second collection does not rely on
            // where the first one left the cursor.
            QVERIFY(qmsvkrDMForm->ADOQ_hyjftj->locate(QStringLiteral("会员卡号"), QStringLiteral("1001")));
            hyjftjForm->BitBtn4->click();
            QCOMPARE(seam->texts(), QStringList());
            QCOMPARE(mainForm->memberText(MemberPanelHost::Field::Debt), debtShown);
        }
        QCOMPARE(one(QStringLiteral("select [欠款金额] from [会员交费] where [会员卡号]='1001'")), QStringLiteral("0"));
    }

    // Amounts the recharge refuses: a message each, nothing written, the
    // dialog open for another try.
    void rechargeRefusals_data() {
        QTest::addColumn<QString>("paid");
        QTest::addColumn<QString>("credited");
        QTest::addColumn<QString>("message");
        // The two amounts are checked in turn: the first four cases are told apart by which amount
        // is missing or below zero, the last three are amounts that cannot be used. 1e309 is
        // larger than a double can hold. 99999999999999 does fit into a double and is still
        // refused, so a check for infinity alone would let it through.
        QTest::newRow("zero") << "0" << "0" << "请输入交费金额！";
        QTest::newRow("empty") << "" << "" << "请输入交费金额！";
        QTest::newRow("nothing credited") << "100" << "" << "请输入实际存入！";
        QTest::newRow("negative") << "-5" << "-5" << "金额不能小于零，请重新输入！";
        QTest::newRow("not a number") << "abc" << "abc" << "请输入正确的金额！";
        QTest::newRow("overflow") << "1e309" << "1e309" << "请输入正确的金额！";
        QTest::newRow("beyond money") << "99999999999999" << "99999999999999" << "请输入正确的金额！";
    }
    void rechargeRefusals() {
        QFETCH(QString, paid);
        QFETCH(QString, credited);
        QFETCH(QString, message);
        QVERIFY(mainForm->loadMember(QStringLiteral("1001")));
        // Taken after the member is loaded and before the window opens, so the comparison at the
        // end covers exactly what the refused booking did.
        const QString before = snapshot();
        bool open = false;
        onDialog(QStringLiteral("hyczForm"), [&] {
            // The paid amount goes in first because it fills the credited amount. Only then can
            // the second line empty that field again for the case with nothing credited.
            hyczForm->CurrencyEdit1->setText(paid);
            hyczForm->CurrencyEdit3->setText(credited);
            hyczForm->BitBtn1->click();
            // Read inside the handler, right after the click. Once runCommand has returned the
            // window has been closed, and its state no longer tells whether the refusal had kept
            // it open.
            open = hyczForm->result() != QDialog::Accepted;
        });
        mainForm->runCommand(QStringLiteral("hyjf"));
        QCOMPARE(seam->texts(), QStringList{message});
        QVERIFY(open);
        QCOMPARE(snapshot(), before);
    }

    // The member list's 退款 on its current row: 200 off the card, 150 paid
    // out; the list shows the new balance at once.
    void storedValueRefundFromList() {
        // The command works on the current row of this list, so the test opens the list and finds
        // the member itself instead of going through the member window.
        db::DataSet& list = *qmsvkrDMForm->ADODS_hyxx;
        list.open();
        QVERIFY(list.locate(QStringLiteral("会员卡号"), QStringLiteral("1001")));
        onDialog(QStringLiteral("hytkForm"), [this] {
            QCOMPARE(hytkForm->Label8->text(), QStringLiteral("300.00元"));
            // The value taken off the card is typed before the cash, in the same order as in the
            // recharge window.
            hytkForm->CurrencyEdit1->setText(QStringLiteral("200"));
            hytkForm->CurrencyEdit2->setText(QStringLiteral("150"));
            hytkForm->BitBtn1->click();
        });
        QVERIFY(RunCommand(QStringLiteral("hytk_list")));
        QCOMPARE(seam->texts(), QStringList());
        // A refund is stored as a payment with negative amounts. The bonus is -200 - (-150) = -50,
        // which is the part of the stored value that is not paid back in money. The cash column
        // and the amount received both hold the -150 that left the till.
        QCOMPARE(rows(QStringLiteral("select [交费类型],[应付金额],[实付金额],[赠送金额],[实际到账],[现金] from [会员交费]")),
                 QStringList{"储值卡退费 -200 -150 -50 -150 -150"});
        QCOMPARE(rows(QStringLiteral("select [变动类型],[余额减少],[当时卡内余额] from [会员余额变动]")),
                 QStringList{"储值卡退费 200 300"});
        // The balance falls by the full 200, from 300 to 100, while the total paid falls by the
        // 150 paid out and may go below zero.
        QCOMPARE(rows(QStringLiteral("select [卡内余额],[累计交费] from [会员信息] where [会员卡号]='1001'")),
                 QStringList{"100 -150"});
        QCOMPARE(list.asString(QStringLiteral("会员卡号")), QStringLiteral("1001"));
        QCOMPARE(list.asDouble(QStringLiteral("卡内余额")), 100.0);
        QCOMPARE(hyjfreportForm->caption(QStringLiteral("QRLabel7")), QStringLiteral("交费金额：-150.00元"));
        QCOMPARE(hyjfreportForm->caption(QStringLiteral("QRLabel9")), QStringLiteral("实际存入：-200.00元"));
        QCOMPARE(hyjfreportForm->caption(QStringLiteral("QRLabel5")), QStringLiteral("卡内余额：100.00元"));
        list.close();
    }

    void storedValueRefundRefusals_data() {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("cash");
        QTest::addColumn<QString>("message");
        // The limits are tried one step beyond: 300.01 against a balance of 300.00 is already too
        // much. In the case of 100 and 120 the value is within the balance, so the refusal can
        // come only from the cash being larger than the value.
        QTest::newRow("zero") << "0" << "0" << "请输入退款金额！";
        QTest::newRow("nothing paid out") << "100" << "" << "请输入实退金额！";
        QTest::newRow("above the balance") << "300.01" << "300.01" << "退款金额不能大于卡内余额！";
        QTest::newRow("more cash than value") << "100" << "120" << "实退金额不能大于所退储值！";
        QTest::newRow("overflow") << "1e309" << "1" << "请输入正确的金额！";
    }
    void storedValueRefundRefusals() {
        QFETCH(QString, stored);
        QFETCH(QString, cash);
        QFETCH(QString, message);
        db::DataSet& list = *qmsvkrDMForm->ADODS_hyxx;
        list.open();
        QVERIFY(list.locate(QStringLiteral("会员卡号"), QStringLiteral("1001")));
        const QString before = snapshot();
        onDialog(QStringLiteral("hytkForm"), [&] {
            hytkForm->CurrencyEdit1->setText(stored);
            hytkForm->CurrencyEdit2->setText(cash);
            hytkForm->BitBtn1->click();
        });
        QVERIFY(RunCommand(QStringLiteral("hytk_list")));
        QCOMPARE(seam->texts(), QStringList{message});
        QCOMPARE(snapshot(), before);
        list.close();
    }

    // 增加兑换积分: 20 of 35 points for a gift.
    void pointsExchange() {
        QVERIFY(mainForm->loadMember(QStringLiteral("1001")));
        onDialog(QStringLiteral("dhjfForm"), [this] {
            QCOMPARE(dhjfForm->Label8->text(), QStringLiteral("35分"));
            QCOMPARE(dhjfForm->dqhyjf, 35);
            dhjfForm->Edit1->setText(QStringLiteral("20"));
            // Called directly, because setting the text from code does not move the focus out of
            // the field. The handler works out the points left: 35 - 20 = 15.
            dhjfForm->Edit1Exit();
            QCOMPARE(dhjfForm->Label12->text(), QStringLiteral("15"));
            dhjfForm->Edit2->setText(QStringLiteral("礼品"));
            dhjfForm->BitBtn1->click();
        });
        mainForm->runCommand(QStringLiteral("dhjf"));
        QCOMPARE(seam->texts(), QStringList());
        QCOMPARE(one(QStringLiteral("select [积分] from [会员信息] where [会员卡号]='1001'")), QStringLiteral("15"));
        // The points journal stores the points left after the exchange, 15. The balance journal
        // differs: it stores the balance from before the movement.
        QCOMPARE(rows(QStringLiteral("select [变动类型],[积分增加],[积分减少],[剩余积分],[备注] from [会员积分管理]")),
                 QStringList{"积分兑换 0 20 15 礼品"});
        QCOMPARE(mainForm->memberText(MemberPanelHost::Field::Points), QStringLiteral("15分"));
    }

    void pointsExchangeRefusals_data() {
        QTest::addColumn<QString>("points");
        QTest::addColumn<QString>("heldNow"); // the member's points changed meanwhile ("" untouched)
        QTest::addColumn<QString>("message");
        QTest::newRow("zero") << "0" << "" << "兑换积分不能为0！";
        QTest::newRow("empty") << "" << "" << "兑换积分不能为0！";
        // The points field takes whole numbers written in digits. 1e3 is not read as 1000 but
        // counts as no entry at all, hence the same message as for zero.
        QTest::newRow("not a number") << "1e3" << "" << "兑换积分不能为0！";
        QTest::newRow("above the points shown") << "36" << "" << "兑换积分大于会员积分，请重新输入！";
        // A number with too many digits for an integer is treated as more than the member has. It
        // must neither wrap round to a small value nor count as zero.
        QTest::newRow("too long to hold") << "99999999999999999999" << "" << "兑换积分大于会员积分，请重新输入！";
        // 20 is within the 35 points the panel has loaded but above the 10 now in the database.
        // The booking has to compare with the stored points and not with those on the screen.
        QTest::newRow("above the points held now") << "20" << "10" << "兑换积分大于会员积分，请重新输入！";
    }
    void pointsExchangeRefusals() {
        QFETCH(QString, points);
        QFETCH(QString, heldNow);
        QFETCH(QString, message);
        QVERIFY(mainForm->loadMember(QStringLiteral("1001")));
        // Changed after loadMember, so the panel still shows the old 35 points. The snapshot is
        // taken after this update and therefore contains it.
        if (!heldNow.isEmpty())
            db->exec(QStringLiteral("update [会员信息] set [积分]=%1 where [会员卡号]='1001';").arg(heldNow));
        const QString before = snapshot();
        onDialog(QStringLiteral("dhjfForm"), [&] {
            dhjfForm->Edit1->setText(points);
            dhjfForm->BitBtn1->click();
        });
        mainForm->runCommand(QStringLiteral("dhjf"));
        QCOMPARE(seam->texts(), QStringList{message});
        QCOMPARE(snapshot(), before);
    }

    // Shift sums: the fee journal without its stored-value column, the bills
    // with it; refunds lower the fees; rows outside the period are left out.
    void shiftSums_data() {
        QTest::addColumn<QString>("rowsSql");
        QTest::addColumn<QString>("sums"); // fees c a w x v | bills c s a w x v | together c s a w x v
        // The column order differs from the order of the sums: here stored value stands before
        // Alipay and WeChat, and in the bills the credit card and voucher come last. Values added
        // to a row must follow the column list of their own statement.
        const QString fee = QStringLiteral(
            "insert into [会员交费] ([会员卡号],[交费日期],[交费类型],[现金],[信用卡],[代金券],[储值卡],[支付宝],[微信]) values ");
        const QString bill = QStringLiteral(
            "insert into [会员消费] ([消费单号],[会员卡号],[消费日期],[现金],[储值卡],[支付宝],[微信],[信用卡],[代金券],[挂单]) values ");
        QTest::newRow("nothing") << QString() << "0 0 0 0 0 | 0 0 0 0 0 0 | 0 0 0 0 0 0";
        // The refund is stored as -20, so a plain sum gives fees of 80. Together with the bill's
        // 50 the cash is 130, and the 30 paid from the card appears as stored value.
        QTest::newRow("recharge, refund and a bill") << fee + "('1001','2026-05-01 10:00:00','储值卡交费',100,0,0,0,0,0),"
                                                              "('1001','2026-05-01 11:00:00','储值卡退费',-20,0,0,0,0,0);" +
                                                          bill + "('B1','1001','2026-05-01 12:00:00',50,30,0,0,0,0,0);"
                                                     << "80 0 0 0 0 | 50 30 0 0 0 0 | 130 30 0 0 0 0";
        // The 500 stands in the stored-value column of a fee. That column is left out of the fee
        // sums, so a renewal paid from the card changes no figure.
        QTest::newRow("renewal from the card counts nowhere")
            << fee + "('1001','2026-05-01 10:00:00','套餐续费',0,0,0,500,0,0);" << "0 0 0 0 0 | 0 0 0 0 0 0 | 0 0 0 0 0 0";
        // Each column has its own number, so a mixed-up column shows at once: Alipay is 4 + 30 =
        // 34 and the credit card 2 + 50 = 52. The bill at 18:00:00 lies exactly on the end and
        // counts, while the payment one second later and the one from the evening before do not.
        QTest::newRow("every way, and rows outside the period")
            << fee + "('1001','2026-05-01 09:00:00','储值卡交费',1,2,3,0,4,5),"
                     "('1001','2026-04-30 23:59:59','储值卡交费',100,0,0,0,0,0),"
                     "('1001','2026-05-01 18:00:01','储值卡交费',100,0,0,0,0,0);" +
                   bill + "('B1','1001','2026-05-01 18:00:00',10,20,30,40,50,60,0);"
            << "1 2 3 4 5 | 10 20 30 40 50 60 | 11 20 34 45 52 63";
    }
    void shiftSums() {
        QFETCH(QString, rowsSql);
        QFETCH(QString, sums);
        if (!rowsSql.isEmpty())
            db->exec(rowsSql);
        const money::ShiftTotals t = money::ComputeShiftTotals(QStringLiteral("2026-05-01 00:00:00"),
                                                               QStringLiteral("2026-05-01 18:00:00"));
        // Each arg call replaces the lowest numbered place still open, so the chain must keep the
        // order of the legend beside the column sums.
        const QString got = QStringLiteral("%1 %2 %3 %4 %5 | %6 %7 %8 %9 %10 %11 | %12 %13 %14 %15 %16 %17")
                                .arg(t.feeCash).arg(t.feeCreditCard).arg(t.feeVoucher).arg(t.feeAlipay).arg(t.feeWechat)
                                .arg(t.billCash).arg(t.billStoredValue).arg(t.billAlipay).arg(t.billWechat)
                                .arg(t.billCreditCard).arg(t.billVoucher)
                                .arg(t.cash()).arg(t.storedValue()).arg(t.alipay()).arg(t.wechat()).arg(t.creditCard())
                                .arg(t.voucher());
        QCOMPARE(got, sums);
    }

    // 换班登录: 统计 over the shift up to the end typed, 打印, 开始交班: the
    // window, the receipt and the record show one count over one period, a
    // booking in the end second included; the next shift starts the second
    // after and holds what came later; 小李 is on the status bar.
    void shiftHandover() {
        // The clock is read once and all times are derived from it, so they keep their distances
        // however long the test takes. The end lies 30 seconds back, which leaves room for a
        // booking that comes after it and is still in the past.
        const QDateTime now = QDateTime::currentDateTime();
        const QString format = QStringLiteral("yyyy-MM-dd HH:mm:ss");
        const QString start = now.addSecs(-3600).toString(format);
        const QString inShift = now.addSecs(-60).toString(format);
        const QDateTime endTime = now.addSecs(-30);
        const QString end = endTime.toString(format);
        const QString later = now.addSecs(-10).toString(format);
        // The shift's bookings: a cash recharge of 100, a cash refund of 20,
        // a renewal of 7 paid by WeChat, a bill paid 50 cash and 30 from the
        // card, a bill of 180 cash in the end second. A payment of another
        // day counts nowhere; one after the end belongs to the next shift.
        db->exec(QStringLiteral("update [当前时间] set [当前时间]='%1';").arg(start));
        QVERIFY(money::BookRecharge({QStringLiteral("1001"), QString(), QString(), 100, 100, FeeWay::Cash}).booked());
        QVERIFY(money::BookStoredValueRefund({QStringLiteral("1001"), QString(), QString(), 20, 20}).booked());
        QVERIFY(money::BookRenewal({QStringLiteral("1001"), QStringLiteral("张三"), QString(), QString(), 7, 7,
                                    FeeWay::WeChat, money::Shortfall::None, {}})
                    .booked());
        // The update has no condition and moves the three payments just booked to the same second
        // inside the shift. It has to run before the insert that follows, or it would also move
        // the payment from 2000 and the one after the end.
        db->exec(QStringLiteral("update [会员交费] set [交费日期]='%1';"
                                "insert into [会员交费] ([会员卡号],[交费日期],[交费类型],[现金],[信用卡],[代金券],[储值卡],[支付宝],[微信])"
                                " values ('1001','2000-01-01 00:00:00','储值卡交费',999,0,0,0,0,0),"
                                " ('1001','%3','储值卡交费',1000,0,0,0,0,0);"
                                "insert into [会员消费] ([消费单号],[会员卡号],[消费日期],[现金],[储值卡],[支付宝],[微信],[信用卡],[代金券],[挂单])"
                                " values ('B1','1001','%1',50,30,0,0,0,0,0),('B2','1001','%2',180,0,0,0,0,0,0);")
                     .arg(inShift, end, later));
        onDialog(QStringLiteral("reloginForm"), [this] {
            QVERIFY(reloginForm->ComboBox1->findText(QStringLiteral("小李")) >= 0);
            reloginForm->ComboBox1->setCurrentText(QStringLiteral("小李"));
            reloginForm->Edit1->setText(QStringLiteral("123"));
            reloginForm->BitBtn1->click();
        });
        onDialog(QStringLiteral("jbtjForm"), [&] {
            // Nothing has been counted when the window opens; the sums stay at zero until
            // SpeedButton1 is clicked.
            QCOMPARE(jbtjForm->Label24->text(), QStringLiteral("0.00元"));
            QCOMPARE(jbtjForm->Label23->text(), kSuperOperator);
            QVERIFY(jbtjForm->Label22->text().startsWith(start + QStringLiteral(" 至 ")));
            jbtjForm->DateEdit2->setDate(endTime.date());
            jbtjForm->MaskEdit2->setTimeText(endTime.toString(QStringLiteral("HH:mm:ss")));
            jbtjForm->SpeedButton1->click();
            // Fees of 100 - 20 = 80 and bills of 50 + 180 = 230 make 310. Without the bill in the
            // end second it would be 130.
            QCOMPARE(jbtjForm->Label33->text(), QStringLiteral("310.00元"));
            // Printed before the handover is started, so the receipt checked below shows the
            // counted period and not the one that begins afterwards.
            jbtjForm->SpeedButton2->click();
            jbtjForm->SpeedButton4->click();
        });
        mainForm->runCommand(QStringLiteral("jbtj"));
        QCOMPARE(seam->texts(), QStringList());
        QCOMPARE(rows(QStringLiteral("select [开始时间],[结束时间],[现金],[储值卡],[支付宝],[微信],[信用卡],[代金券],[操作员] "
                                     "from [交班信息]")),
                 QStringList{start + u' ' + end + QStringLiteral(" 310 30 0 7 0 0 ") + kSuperOperator});
        // The new start is one second after the end. Both ends of a period count, so using the end
        // itself as the next start would count the bill of 180 twice.
        QCOMPARE(one(QStringLiteral("select [当前时间] from [当前时间]")), endTime.addSecs(1).toString(format));
        QCOMPARE(jbtjForm->xjhj, 310.0);
        QCOMPARE(jbtjForm->Label33->text(), QStringLiteral("310.00元"));
        QCOMPARE(jbtjForm->Label22->text(), start + QStringLiteral(" 至 ") + end);
        // The receipt printed before the handover shows the same.
        QCOMPARE(jbtjreportForm->caption(QStringLiteral("QRLabel1")), QStringLiteral("交班小票"));
        QCOMPARE(jbtjreportForm->caption(QStringLiteral("QRLabel3")),
                 QStringLiteral("开始时间：") + start + QStringLiteral("    结束时间：") + end);
        QCOMPARE(jbtjreportForm->caption(QStringLiteral("QRLabel4")), QStringLiteral("现金交费：80.00元"));
        QCOMPARE(jbtjreportForm->caption(QStringLiteral("QRLabel9")), QStringLiteral("储值卡消费：30.00元"));
        QCOMPARE(jbtjreportForm->caption(QStringLiteral("QRLabel13")), QStringLiteral("现金合计：310.00元"));
        QCOMPARE(jbtjreportForm->caption(QStringLiteral("QRLabel16")), QStringLiteral("微信合计：7.00元"));
        QCOMPARE(CurrentOperator(), QStringLiteral("小李"));
        QCOMPARE(mainForm->statusPanel(1)->text(), QStringLiteral(" 操作人员：小李"));
        // What came after the end is the next shift's.
        const money::ShiftTotals next =
            money::ComputeShiftTotals(one(QStringLiteral("select [当前时间] from [当前时间]")), now.toString(format));
        // The sum runs from the stored start up to the time read at the beginning. It finds the
        // 1000 booked after the end and neither the 999 from 2000 nor anything of the shift that
        // was handed over.
        QCOMPARE(next.cash(), 1000.0);
    }

    // 统计 over a period typed with zeros in it: the time edits keep every digit.
    void shiftPeriodAsTyped() {
        db->exec(QStringLiteral(
            "insert into [会员交费] ([会员卡号],[交费日期],[交费类型],[现金],[信用卡],[代金券],[储值卡],[支付宝],[微信])"
            " values ('1001','2026-05-01 09:00:00','储值卡交费',1,0,0,0,0,0),"
            "('1001','2026-05-01 10:00:01','储值卡交费',100,0,0,0,0,0);"));
        const QDate day(2026, 5, 1);
        // The fields are filled without showing the window, since setting and clicking work on
        // hidden widgets too.
        jbtjForm->DateEdit1->setDate(day);
        jbtjForm->DateEdit2->setDate(day);
        jbtjForm->MaskEdit1->setText(QStringLiteral("08:00:00"));
        jbtjForm->MaskEdit2->setText(QStringLiteral("10:00:00"));
        jbtjForm->SpeedButton1->click();
        QCOMPARE(jbtjForm->Label22->text(), QStringLiteral("2026-05-01 08:00:00 至 2026-05-01 10:00:00"));
        // The payment of 1 at 09:00:00 is inside the period and the 100 at 10:00:01 is just
        // outside. Losing a zero from a typed time would shift one of the limits and change the
        // label or the sum.
        QCOMPARE(jbtjForm->Label24->text(), QStringLiteral("1.00元"));
    }

    // Handovers in a row: each booking counts in exactly one shift, those
    // of the end seconds included; an end not yet gone by is cut to the last
    // whole second, one before the start leaves an empty shift and no overlap.
    void shiftsFollowEachOther() {
        // The amounts are powers of ten, so each digit of a shift's sum tells whether one
        // particular booking was counted. 111, for example, means the bookings at 08:00:00,
        // 08:30:00 and 09:00:00.
        db->exec(QStringLiteral("update [当前时间] set [当前时间]='2026-05-01 08:00:00';"
                                "insert into [会员交费] ([会员卡号],[交费日期],[交费类型],[现金]) values"
                                " ('1001','2026-05-01 08:00:00','储值卡交费',1),('1001','2026-05-01 08:30:00','储值卡交费',10),"
                                " ('1001','2026-05-01 09:00:00','储值卡交费',100),('1001','2026-05-01 09:00:01','储值卡交费',1000),"
                                " ('1001','2026-05-01 09:59:59','储值卡交费',10000),"
                                " ('1001','2026-05-01 10:00:00','储值卡交费',100000);"));
        // The format includes milliseconds, because the second handover depends on a time half a
        // second into a second.
        const auto at = [](const char* text) {
            return QDateTime::fromString(QString::fromLatin1(text), QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"));
        };
        const struct {
            const char* end;
            const char* now;
        } handovers[] = {{"2026-05-01 09:00:00", "2026-05-01 09:05:00.000"},
                         {"2026-05-01 12:00:00", "2026-05-01 10:00:00.500"},
                         {"2026-05-01 10:30:00", "2026-05-01 11:00:00.000"},
                         {"2026-05-01 08:00:00", "2026-05-01 11:00:00.000"}};
        // In the second handover the clock stands at 10:00:00.500, so the second 10:00:00 is still
        // running and the end becomes 09:59:59. A booking in the running second thus goes to the
        // next shift. The last handover asks for 08:00:00, before its start of 10:30:01; the end
        // is then set to 10:30:00, one second before the start.
        for (const auto& h : handovers)
            QVERIFY(money::BookHandover(kSuperOperator, QStringLiteral("小李"), QStringLiteral("123"),
                                        QString::fromLatin1(h.end), at(h.now))
                        .booked());
        QCOMPARE(rows(QStringLiteral("select [开始时间],[结束时间],[现金] from [交班信息] order by [编号]")),
                 (QStringList{"2026-05-01 08:00:00 2026-05-01 09:00:00 111",
                              "2026-05-01 09:00:01 2026-05-01 09:59:59 11000",
                              "2026-05-01 10:00:00 2026-05-01 10:30:00 100000",
                              "2026-05-01 10:30:01 2026-05-01 10:30:00 0"}));
        // The empty shift does not move the start: one second after its end of 10:30:00 is again
        // 10:30:01.
        QCOMPARE(one(QStringLiteral("select [当前时间] from [当前时间]")), QStringLiteral("2026-05-01 10:30:01"));
    }

    void shiftLoginRefusals_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("message");
        // The first two cases use an operator who exists and get the same text for a wrong and for
        // an empty password. Only a name that is not found gets another message.
        QTest::newRow("wrong password") << "小李" << "124" << "密码不正确，不能换班登录！";
        QTest::newRow("empty password") << "小李" << "" << "密码不正确，不能换班登录！";
        QTest::newRow("unknown operator") << "无名" << "123" << "查无此人！";
    }
    void shiftLoginRefusals() {
        QFETCH(QString, name);
        QFETCH(QString, password);
        QFETCH(QString, message);
        const QString before = snapshot();
        bool open = false;
        onDialog(QStringLiteral("reloginForm"), [&] {
            // The name has to be in the list to be chosen. Adding it by hand lets an operator
            // unknown to the database reach the check behind the button.
            if (reloginForm->ComboBox1->findText(name) < 0)
                reloginForm->ComboBox1->addItem(name); // gone since the list was read
            reloginForm->ComboBox1->setCurrentText(name);
            reloginForm->Edit1->setText(password);
            reloginForm->BitBtn1->click();
            open = reloginForm->result() != QDialog::Accepted;
        });
        onDialog(QStringLiteral("jbtjForm"), [this] { jbtjForm->SpeedButton4->click(); });
        mainForm->runCommand(QStringLiteral("jbtj"));
        QCOMPARE(seam->texts(), QStringList{message});
        QVERIFY(open);
        // Neither the shift record nor the stored start of the shift may have changed, and the
        // operator at work stays the one from before.
        QCOMPARE(snapshot(), before);
        QCOMPARE(CurrentOperator(), kSuperOperator);
    }

    // The debt walk: oldest row first, the discount before the payment.
    void debtWalk_data() {
        QTest::addColumn<QString>("debts");   // debt of each row (due 100, paid 100 - debt)
        QTest::addColumn<double>("payment");
        QTest::addColumn<double>("discount");
        QTest::addColumn<QString>("after");   // per row: paid/discount/debt/way
        // Each result reads paid, discount, remaining debt and the part paid now. With debts of 50
        // and 80 and a payment of 100, the first row takes 50 and is settled, and the second takes
        // the other 50: 20 + 50 = 70 paid and 30 still owed.
        QTest::newRow("cash over two rows") << "50 80" << 100.0 << 0.0 << "100/0/0/50 70/0/30/50";
        // The discount of 30 goes to the first row, whose remaining 20 is taken from the payment.
        // The 40 left of the 60 go to the second row, so 40 of its 80 stays as debt.
        QTest::newRow("discount first") << "50 80" << 60.0 << 30.0 << "70/30/0/20 60/0/40/40";
        // The discount of 70 clears the first row alone, which is left with nothing to pay. The
        // remaining 20 and the whole payment of 60 then settle the second row exactly.
        QTest::newRow("discount beyond the first row") << "50 80" << 60.0 << 70.0 << "50/50/0/0 80/20/0/60";
        // Two rows go in and one comes out: a row the money does not reach is left out of the
        // result and needs no update.
        QTest::newRow("exactly the first row") << "50 80" << 50.0 << 0.0 << "100/0/0/50";
        QTest::newRow("part of one row") << "50" << 20.5 << 0.0 << "70.5/0/29.5/20.5";
    }
    void debtWalk() {
        QFETCH(QString, debts);
        QFETCH(double, payment);
        QFETCH(double, discount);
        QFETCH(QString, after);
        std::vector<money::DebtRow> rows;
        for (const QString& d : debts.split(u' '))
            rows.push_back({qint64(rows.size() + 1), 100, 100 - d.toDouble(), 0, d.toDouble(), 0});
        const money::DebtWalk w = money::WalkDebts(rows, payment, discount);
        QStringList got;
        for (const money::DebtRow& r : w.rows)
            got << QStringLiteral("%1/%2/%3/%4").arg(r.paid).arg(r.discount).arg(r.debt).arg(r.way);
        QCOMPARE(got.join(u' '), after);
        // In these cases the whole payment and discount find a debt to settle. Anything left over
        // would be money taken without a row to book it on.
        QCOMPARE(w.paymentLeft, 0.0);
        QCOMPARE(w.discountLeft, 0.0);
    }

    // The renewal's amount due after packages: each package's price joins
    // what was due, its items the item total.
    void renewalDue_data() {
        QTest::addColumn<double>("due");
        QTest::addColumn<double>("items");
        QTest::addColumn<double>("packageItems");
        QTest::addColumn<double>("price");
        QTest::addColumn<double>("newDue");
        QTest::addColumn<double>("newItems");
        // The item total takes the value of the items, 600, while the amount due takes the package
        // price, 500. The two sums are kept apart, as a package may cost less than its items.
        QTest::newRow("package alone") << 0.0 << 0.0 << 600.0 << 500.0 << 500.0 << 600.0;
        QTest::newRow("after an item of 100") << 100.0 << 100.0 << 600.0 << 500.0 << 600.0 << 700.0;
        // Both sums build on what is there: 500 + 300 = 800 due and 600 + 400 = 1000 in items.
        QTest::newRow("a second package") << 500.0 << 600.0 << 400.0 << 300.0 << 800.0 << 1000.0;
        QTest::newRow("a package without items") << 0.0 << 0.0 << 0.0 << 99.5 << 99.5 << 0.0;
    }
    void renewalDue() {
        QFETCH(double, due);
        QFETCH(double, items);
        QFETCH(double, packageItems);
        QFETCH(double, price);
        QFETCH(double, newDue);
        QFETCH(double, newItems);
        const money::RenewalDue d = money::AfterPackageAdded({due, items}, packageItems, price);
        QCOMPARE(d.due, newDue);
        QCOMPARE(d.items, newItems);
    }

    // A renewal of 500 tendered 450 in cash, the rest as debt: the payment
    // with its debt, points on 450 with the carry (60 + 450: 25 points, 10
    // left), the sessions added to what is held (刮痧 of a deleted item is
    // kept), the commission on 500 (10 %).
    void renewalWithDebt() {
        // BookRenewal takes its lines from this temporary table and not from the input. 001 is
        // held five times already and gets four more; 002 is not held yet. The extra item 099 is
        // among the member's sessions but not among the lines, so the renewal must leave it alone.
        db->exec(QStringLiteral("insert into [会员套餐] values ('1001','099',3,0,'');"
                                "insert into [临时套餐续费] values ('001','足疗','足部',5,100,4,100,7,400,400,''),"
                                "('002','推拿','按摩',0,80,2,50,0,100,100,'新');"));
        money::RenewalInput in{QStringLiteral("1001"), QStringLiteral("张三"), QStringLiteral("01-02"), QStringLiteral("王芳"),
                               500, 450, FeeWay::Cash, money::Shortfall::Debt, {}};
        const money::RenewalResult r = money::BookRenewal(in);
        QVERIFY2(r.booked(), qPrintable(r.refusal));
        // The debt is what the tender leaves open, 500 - 450 = 50, and is stored beside the
        // payment instead of being booked as a discount.
        QCOMPARE(rows(QStringLiteral("select [交费类型],[应付金额],[实付金额],[优惠金额],[欠款金额],[现金],[经办员工] from [会员交费]")),
                 QStringList{"套餐续费 500 450 0 50 450 王芳"});
        QCOMPARE(rows(QStringLiteral("select [项目编号],[剩余次数] from [会员套餐] where [会员卡号]='1001' order by [项目编号]")),
                 (QStringList{"001 9", "002 2", "003 0", "099 3"}));
        // The member had 35 points and gets 25, which makes 60. The running total of payments
        // grows by the 500 due, while the points are reckoned on the 450 received.
        QCOMPARE(rows(QStringLiteral("select [积分],[余额累计],[累计交费] from [会员信息] where [会员卡号]='1001'")),
                 QStringList{"60 10 500"});
        QCOMPARE(rows(QStringLiteral("select [变动类型],[积分增加],[剩余积分] from [会员积分管理]")),
                 QStringList{"套餐续费积分 25 60"});
        QCOMPARE(rows(QStringLiteral("select [提成类型],[业绩],[提成方式],[提成金额] from [提成明细]")),
                 QStringList{"套餐续费提成 500 按充值金额的10.00%提成 50"});
        // The five are the payment, the member, the points entry, the commission and the sessions.
        // Triggers are tried on a second renewal with the same input, so the sessions of 001 and
        // 002 are updated where the first booking had to insert 002.
        failEachStatement([&] { money::BookRenewal(in); }, 5); // both items held by now: no insert
    }

    // The renewal refuses stored value beyond the balance and without the
    // card password confirmed, and a negative tender.
    void renewalRefusals() {
        const QString hash = one(QStringLiteral("select [会员密码] from [会员信息] where [会员卡号]='1001'"));
        const QString before = snapshot();
        // One input is changed step by step, so that one thing at a time is wrong. Here the
        // password is confirmed and only the balance of 300 is too small for 500.
        money::RenewalInput in{QStringLiteral("1001"), QStringLiteral("张三"), QString(), QString(),
                               500, 500, FeeWay::StoredValue, money::Shortfall::None, hash};
        QCOMPARE(money::BookRenewal(in).refusal, money::kShortOfStoredValueText);
        // 200 is within the balance, which leaves the missing password as the reason for the
        // refusal.
        in.due = in.tendered = 200;
        in.confirmedPasswordHash.clear();
        QCOMPARE(money::BookRenewal(in).refusal, money::kPasswordNeededText);
        // Cash needs no password, so the empty hash plays no part and the negative tender is what
        // gets refused.
        in.way = FeeWay::Cash;
        in.tendered = -1;
        QCOMPARE(money::BookRenewal(in).refusal, money::kNegativeTenderText);
        QCOMPARE(snapshot(), before);
        // With the faults put right the same input is accepted, 300 - 200 = 100. This shows that
        // the refusals came from the values that were changed and not from something else in the
        // input.
        in.tendered = 200;
        in.way = FeeWay::StoredValue;
        in.confirmedPasswordHash = hash;
        QVERIFY(money::BookRenewal(in).booked());
        QCOMPARE(one(QStringLiteral("select [卡内余额] from [会员信息] where [会员卡号]='1001'")), QStringLiteral("100"));
    }

    // Package refund: 4 of 5 足疗 at most worth 4 × 100; 刮痧 with none left
    // goes, a deleted item's sessions stay.
    void packageRefund() {
        db->exec(QStringLiteral("insert into [会员套餐] values ('1001','099',3,0,'');"
                                "insert into [临时退套餐] values ('001','足疗','足部',4,5,100,30,7,120,''),"
                                "('003','刮痧','理疗',0,0,50,50,7,0,'');"));
        const QString before = snapshot();
        // The most that can be paid back is the number of marked sessions at their list price, 4 ×
        // 100 = 400. One cent more is refused, although the line itself proposes only 120.
        money::PackageRefundInput in{QStringLiteral("1001"), QString(), QStringLiteral("退"), 400.01, false};
        QCOMPARE(money::BookPackageRefund(in).refusal, money::kRefundOverWorthText);
        in.amount = -1;
        QCOMPARE(money::BookPackageRefund(in).refusal, money::kRefundNegativeText);
        // Lowers the sessions held to 3 while the temporary line still marks 4, as if they had
        // been used in the meantime. The booking must check against what is held now. The value is
        // then put back, so the snapshot can show that the three refusals wrote nothing.
        db->exec(QStringLiteral("update [会员套餐] set [剩余次数]=3 where [项目编号]='001';"));
        in.amount = 120;
        QCOMPARE(money::BookPackageRefund(in).refusal, money::kSessionsOverText);
        db->exec(QStringLiteral("update [会员套餐] set [剩余次数]=5 where [项目编号]='001';"));
        QCOMPARE(snapshot(), before);
        in.toStoredValue = true;
        // The five are the payment, the balance journal, the member's balance, the update of 001
        // and the delete of 003. The refund is booked for real only afterwards, because each try
        // is rolled back.
        failEachStatement([&] { money::BookPackageRefund(in); }, 5);
        QVERIFY(money::BookPackageRefund(in).booked());
        QCOMPARE(rows(QStringLiteral("select [交费类型],[应付金额],[实付金额],[现金],[储值卡],[备注] from [会员交费]")),
                 QStringList{"套餐退费 -120 -120 0 -120 退"});
        QCOMPARE(rows(QStringLiteral("select [项目编号],[剩余次数] from [会员套餐] order by [项目编号]")),
                 (QStringList{"001 1", "099 3"}));
        // A refund to the card writes two journal lines: the balance going up by 120 from 300, and
        // the four sessions taken from 5. The first has no item name, which is why two blanks
        // follow the type.
        QCOMPARE(rows(QStringLiteral("select [变动类型],[项目名称],[余额增加],[次数减少],[当时卡内余额],[当时剩余次数] "
                                     "from [会员余额变动] order by rowid")),
                 (QStringList{"套餐退费  120 0 300 0", "套餐退费 足疗 0 4 0 5"}));
        QCOMPARE(one(QStringLiteral("select [卡内余额] from [会员信息] where [会员卡号]='1001'")), QStringLiteral("420"));
    }

    // Debt collection: 60 from the card with 30 discount on debts of 50
    // (older) and 80, after the card password; payment and discount beyond
    // the debt are refused.
    void debtCollection() {
        // The newer debt is inserted first, so the order of the rows in the table is not the order
        // of their dates. A walk that followed the rowid would settle the wrong one.
        db->exec(QStringLiteral(
            "insert into [会员交费] ([会员卡号],[交费日期],[交费类型],[应付金额],[实付金额],[优惠金额],[欠款金额],[现金],[储值卡]) values"
            " ('1001','2026-05-02 10:00:00','套餐续费',500,420,0,80,420,0),"
            " ('1001','2026-05-01 10:00:00','套餐续费',300,250,0,50,250,0);"));
        const QString hash = one(QStringLiteral("select [会员密码] from [会员信息] where [会员卡号]='1001'"));
        QCOMPARE(money::FeeDebt(QStringLiteral("1001")), 130.0);
        const QString before = snapshot();
        // Payment and discount count together: 101 + 30 = 131 is above the debt of 130, though
        // neither is on its own.
        money::DebtCollectionInput in{QStringLiteral("1001"), 101, 30, FeeWay::StoredValue, hash};
        QCOMPARE(money::BookDebtCollection(in).refusal, money::kCollectOverText);
        in.payment = 60;
        in.confirmedPasswordHash.clear();
        QCOMPARE(money::BookDebtCollection(in).refusal, money::kPasswordNeededText);
        // The password is still missing here, yet the message is the one about zero, so the amount
        // is checked before the password. A discount of 30 does not make up for a payment of
        // nothing.
        in.payment = 0;
        QCOMPARE(money::BookDebtCollection(in).refusal, money::kCollectZeroText);
        QCOMPARE(snapshot(), before);
        in.payment = 60;
        in.confirmedPasswordHash = hash;
        // The three are the debt rows, the member's balance and the journal. The settled rows are
        // updated in place, so no new payment appears.
        failEachStatement([&] { money::BookDebtCollection(in); }, 3);
        QVERIFY(money::BookDebtCollection(in).booked());
        // The older row takes the discount of 30 and 20 of the payment: 250 + 20 = 270 paid and no
        // debt. The other 40 go to the newer row, which then has 460 paid and 40 owed.
        QCOMPARE(rows(QStringLiteral("select [应付金额],[实付金额],[优惠金额],[欠款金额],[储值卡] from [会员交费] order by [交费日期]")),
                 (QStringList{"300 270 30 0 20", "500 460 0 40 40"}));
        QCOMPARE(one(QStringLiteral("select [卡内余额] from [会员信息] where [会员卡号]='1001'")), QStringLiteral("240"));
        QCOMPARE(rows(QStringLiteral("select [变动类型],[余额减少],[当时卡内余额],[备注] from [会员余额变动]")),
                 QStringList{"储值卡交费 60 300 欠款付款"});
    }

    // Bill repayment: 60 of a debt of 100 from the card after the password.
    void billRepayment() {
        db->exec(QStringLiteral("insert into [会员消费] ([消费单号],[会员卡号],[消费日期],[应收金额],[实收金额],[现金],[储值卡],"
                                "[支付宝],[微信],[信用卡],[代金券],[欠款金额],[挂单]) values"
                                " ('X1','1001','2026-05-01 10:00:00',300,200,200,0,0,0,0,0,100,0);"));
        const QString hash = one(QStringLiteral("select [会员密码] from [会员信息] where [会员卡号]='1001'"));
        // The debt here is on a bill and not in the fees, so this total has to include the bills.
        QCOMPARE(money::TotalDebt(QStringLiteral("1001")), 100.0);
        const QString before = snapshot();
        money::BillRepaymentInput in{QStringLiteral("1001"), QStringLiteral("X1"), 100.01, FeeWay::StoredValue, hash};
        QCOMPARE(money::BookBillRepayment(in).refusal, money::kRepayOverText);
        in.amount = 0;
        QCOMPARE(money::BookBillRepayment(in).refusal, money::kRepayZeroText);
        in.amount = 60;
        // A hash that is present but does not match the stored one gets the same refusal as an
        // empty one.
        in.confirmedPasswordHash = QStringLiteral("another");
        QCOMPARE(money::BookBillRepayment(in).refusal, money::kPasswordNeededText);
        QCOMPARE(snapshot(), before);
        in.confirmedPasswordHash = hash;
        // The three are the bill, the member's balance and the journal entry that names the bill.
        failEachStatement([&] { money::BookBillRepayment(in); }, 3);
        const money::BillRepaymentResult r = money::BookBillRepayment(in);
        QVERIFY(r.booked());
        QCOMPARE(r.debtAfter, 40.0);
        // The repayment is added to the bill itself: 200 + 60 = 260 received, with the 60 under
        // stored value and 100 - 60 = 40 left as debt.
        QCOMPARE(rows(QStringLiteral("select [实收金额],[储值卡],[欠款金额] from [会员消费]")), QStringList{"260 60 40"});
        QCOMPARE(rows(QStringLiteral("select [余额减少],[备注] from [会员余额变动]")), QStringList{"60 所还消费单号：X1"});
        QCOMPARE(money::TotalDebt(QStringLiteral("1001")), 40.0);
    }

    // 还款 on the panel's selected bill: 60 of its debt of 100 from the card,
    // after a wrong and then the right card password.
    void billRepaymentFromPanel() {
        db->exec(QStringLiteral("insert into [会员消费] ([消费单号],[会员卡号],[消费日期],[应收金额],[实收金额],[现金],[储值卡],"
                                "[支付宝],[微信],[信用卡],[代金券],[欠款金额],[挂单]) values"
                                " ('X1','1001','2026-05-01 10:00:00',300,200,200,0,0,0,0,0,100,0);"));
        QVERIFY(mainForm->loadMember(QStringLiteral("1001")));
        QCOMPARE(mainForm->memberText(MemberPanelHost::Field::Debt), QStringLiteral("该会员有欠款：100.00元"));
        int prompts = 0;
        // The handler makes both tries within one opening of the window. A wrong password must
        // leave the window open, so prompts stays at 1 and the single message comes from the first
        // try.
        onDialog(QStringLiteral("hymmForm"), [&] {
            ++prompts;
            hymmForm->Edit1->setText(QStringLiteral("1111"));
            hymmForm->BitBtn1->click();
            QVERIFY(hymmForm->result() != QDialog::Accepted);
            hymmForm->Edit1->setText(QStringLiteral("8888"));
            hymmForm->BitBtn1->click();
        });
        onDialog(QStringLiteral("fk1Form"), [this] {
            QCOMPARE(fk1Form->CurrencyEdit1->text(), QStringLiteral("60.00"));
            // RadioButton4 is the stored-value way; choosing it is what brings up the password
            // window.
            fk1Form->RadioButton4->setChecked(true);
            fk1Form->BitBtn1->click();
        });
        onDialog(QStringLiteral("hkForm"), [this] {
            QCOMPARE(hkForm->Label19->text(), QStringLiteral("100.00"));
            // The repayment starts out as the whole debt, so nothing would be left over. Typing 60
            // makes the window work out 100 - 60 = 40 at once.
            QCOMPARE(hkForm->Label20->text(), QStringLiteral("0.00"));
            hkForm->CurrencyEdit1->setText(QStringLiteral("60"));
            QCOMPARE(hkForm->Label20->text(), QStringLiteral("40.00"));
            hkForm->BitBtn1->click();
        });
        mainForm->runCommand(QStringLiteral("hk"));
        QCOMPARE(prompts, 1);
        QCOMPARE(seam->texts(), QStringList{QStringLiteral("密码错误，请再次输入！")});
        QCOMPARE(rows(QStringLiteral("select [实收金额],[储值卡],[欠款金额] from [会员消费]")), QStringList{"260 60 40"});
        QCOMPARE(one(QStringLiteral("select [卡内余额] from [会员信息] where [会员卡号]='1001'")), QStringLiteral("240"));
        QCOMPARE(mainForm->memberText(MemberPanelHost::Field::Debt), QStringLiteral("该会员有欠款：40.00元"));
        // The receipt shows the debt as it was before the repayment, 100, while the panel already
        // shows the 40 that remain.
        QCOMPARE(qkfkreportForm->caption(QStringLiteral("QRLabel4")), QStringLiteral("欠款余额：100.00元"));
        QCOMPARE(qkfkreportForm->caption(QStringLiteral("QRLabel7")), QStringLiteral("付款方式：储值卡60.00元"));
    }

    void billRepaymentRefusals_data() {
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("message");
        QTest::newRow("zero") << "0" << "还款金额要大于0！";
        // One cent above the debt of 100 is enough for the refusal; the full 100 would be within
        // it.
        QTest::newRow("above the debt") << "100.01" << "还款金额不能大于欠款金额！";
        QTest::newRow("overflow") << "1e309" << "请输入正确的金额！";
    }
    void billRepaymentRefusals() {
        QFETCH(QString, amount);
        QFETCH(QString, message);
        db->exec(QStringLiteral("insert into [会员消费] ([消费单号],[会员卡号],[消费日期],[实收金额],[欠款金额],[挂单]) values"
                                " ('X1','1001','2026-05-01 10:00:00',200,100,0);"));
        QVERIFY(mainForm->loadMember(QStringLiteral("1001")));
        const QString before = snapshot();
        // No handler is registered for the payment window, as the amount has to be refused in
        // hkForm before it comes to paying.
        onDialog(QStringLiteral("hkForm"), [&] {
            hkForm->CurrencyEdit1->setText(amount);
            hkForm->BitBtn1->click();
        });
        mainForm->runCommand(QStringLiteral("hk"));
        QCOMPARE(seam->texts(), QStringList{message});
        QCOMPARE(snapshot(), before);
    }

    // 套餐续费 on the panel: package 养生套餐 (500; 足疗 4 × 100 and 推拿 2 ×
    // 50) added to what 1001 holds, 450 tendered in cash and the rest as
    // debt: the lines, the payment, the debt, points on 450, the sessions and
    // the commission on 500; the receipt and the panel.
    void renewalFromPanel() {
        // The items of the package come to 4 × 100 + 2 × 50 = 500, which is also its price. Item
        // 099 stands for sessions whose service item no longer exists.
        db->exec(QStringLiteral("insert into [套餐明细] values ('TC01','001',100,4,100,400,7,''),('TC01','002',80,2,50,100,0,'');"
                                "insert into [会员套餐] values ('1001','099',3,0,'');"));
        QVERIFY(mainForm->loadMember(QStringLiteral("1001")));
        onDialog(QStringLiteral("tcxfxztcForm"), [] {
            QVERIFY(qmsvkrDMForm->ADODS_xztc->locate(QStringLiteral("套餐编号"), QStringLiteral("TC01")));
            tcxfxztcForm->BitBtn1->click();
        });
        onDialog(QStringLiteral("ceclForm"), [] {
            // The shortfall window offers debt as its first and preselected choice, with the
            // amount worked out from what was tendered.
            QCOMPARE(ceclForm->RadioButton1->text(), QStringLiteral("本次交费该会员欠款50.00元"));
            QVERIFY(ceclForm->RadioButton1->isChecked());
            ceclForm->BitBtn1->click();
        });
        onDialog(QStringLiteral("fkForm"), [] {
            QCOMPARE(fkForm->CurrencyEdit1->text(), QStringLiteral("500.00"));
            fkForm->CurrencyEdit2->setText(QStringLiteral("450"));
            // The change goes negative when too little is tendered: 450 - 500 = -50. The receipt
            // nevertheless shows a change of 0.00 and names the 50 as debt.
            QCOMPARE(fkForm->CurrencyEdit3->text(), QStringLiteral("-50.00"));
            fkForm->BitBtn1->click();
        });
        onDialog(QStringLiteral("tcxfForm"), [this] {
            QCOMPARE(tcxfForm->GroupBox2->title(), QStringLiteral("养生套餐"));
            // The window opens with the items the member holds. 099 is left out of these lines,
            // but its three sessions are still there after the booking.
            QCOMPARE(fixture::column(qmsvkrDMForm->ADODS_tmptcxf, QStringLiteral("项目编号")),
                     (QStringList{"001", "003"}));
            tcxfForm->BitBtn3->click();
            QCOMPARE(tcxfForm->bcyf, 500.0);
            QCOMPARE(tcxfForm->xmhj, 500.0);
            QCOMPARE(tcxfForm->GroupBox2->title(), QStringLiteral("养生套餐(TC01)"));
            // The package fills the existing line of 001 and keeps its 5 sessions held. 003 is not
            // in the package and stays at zero, and 002 is added at the end because the member did
            // not have it.
            QCOMPARE(rows(QStringLiteral("select [项目编号],[剩余次数],[本次(次)],[优惠价],[合计],[实收] from [临时套餐续费] order by rowid")),
                     (QStringList{"001 5 4 100 400 400", "003 0 0 50 0 0", "002 0 2 50 100 100"}));
            tcxfForm->ComboBox1->setCurrentText(QStringLiteral("王芳"));
            tcxfForm->BitBtn4->click();
        });
        mainForm->runCommand(QStringLiteral("tcxf"));
        QCOMPARE(seam->texts(), QStringList());
        QCOMPARE(rows(QStringLiteral("select [交费类型],[应付金额],[实付金额],[优惠金额],[欠款金额],[现金],[经办员工] from [会员交费]")),
                 QStringList{"套餐续费 500 450 0 50 450 王芳"});
        QCOMPARE(rows(QStringLiteral("select [项目编号],[剩余次数] from [会员套餐] where [会员卡号]='1001' order by [项目编号]")),
                 (QStringList{"001 9", "002 2", "003 0", "099 3"}));
        QCOMPARE(rows(QStringLiteral("select [积分],[余额累计],[累计交费] from [会员信息] where [会员卡号]='1001'")),
                 QStringList{"60 10 500"});
        QCOMPARE(rows(QStringLiteral("select [提成类型],[业绩],[提成方式],[提成金额] from [提成明细]")),
                 QStringList{"套餐续费提成 500 按充值金额的10.00%提成 50"});
        QCOMPARE(tcxfreportForm->caption(QStringLiteral("QRLabel19")), QStringLiteral("欠款金额：50.00元"));
        QCOMPARE(tcxfreportForm->caption(QStringLiteral("QRLabel13")), QStringLiteral("现金付款：450.00元"));
        QCOMPARE(tcxfreportForm->caption(QStringLiteral("QRLabel28")), QStringLiteral("找零金额：0.00元"));
        QCOMPARE(mainForm->memberText(MemberPanelHost::Field::Points), QStringLiteral("60分"));
        QCOMPARE(mainForm->memberText(MemberPanelHost::Field::Debt), QStringLiteral("该会员有欠款：50.00元"));
        QVERIFY(!tcxfForm->isVisible() && !fkForm->isVisible());
    }

    // A package that names a deleted service item is not renewed: the message
    // names the package and the item, and no line is added.
    void renewalRefusesAPackageWithADeletedItem() {
        // The first item of the package exists and the second does not. Adding item by item would
        // already have changed the line of 001 when 777 is found missing, and the comparison of
        // the lines would show it.
        db->exec(QStringLiteral("insert into [套餐明细] values ('TC01','001',100,4,100,400,7,''),('TC01','777',80,2,50,100,0,'');"));
        QVERIFY(mainForm->loadMember(QStringLiteral("1001")));
        onDialog(QStringLiteral("tcxfxztcForm"), [] {
            QVERIFY(qmsvkrDMForm->ADODS_xztc->locate(QStringLiteral("套餐编号"), QStringLiteral("TC01")));
            tcxfxztcForm->BitBtn1->click();
        });
        QStringList before, after;
        // Starts at a value the window does not have, so the comparison with 0 also fails when the
        // handler was never run. The two line lists would both be empty in that case and look
        // equal.
        double due = -1;
        onDialog(QStringLiteral("tcxfForm"), [&] {
            before = rows(QStringLiteral("select [项目编号],[本次(次)] from [临时套餐续费] order by rowid"));
            tcxfForm->BitBtn3->click();
            after = rows(QStringLiteral("select [项目编号],[本次(次)] from [临时套餐续费] order by rowid"));
            due = tcxfForm->bcyf;
            // The window is still open after the refused package and has to be closed, or the
            // command would not return.
            tcxfForm->reject();
        });
        mainForm->runCommand(QStringLiteral("tcxf"));
        QCOMPARE(seam->texts(), QStringList{QStringLiteral("套餐“养生套餐”中的服务项目“777”已被删除，请先修改该套餐，再销售或续费！")});
        QCOMPARE(after, before);
        QCOMPARE(due, 0.0);
        QCOMPARE(rows(QStringLiteral("select count(*) from [会员交费]")), QStringList{"0"});
    }

    // The renewal's payment refusals keep the dialog open and write nothing:
    // stored value beyond the balance, a cancelled shortfall, a bad tender.
    void renewalPaymentRefusals_data() {
        QTest::addColumn<QString>("tendered");
        QTest::addColumn<int>("way");
        QTest::addColumn<QString>("message");
        // The number is the position in fkForm->ways(): 3 is stored value and 0 is cash. The card
        // holds 300, which is too little for 500.
        QTest::newRow("stored value short") << "500" << 3 << "会员储值不足，请选择其它付款方式！";
        // 400 of the 500 is missing and the shortfall window is not answered with a settlement
        // here. Since giving up there is the user's choice, no message is expected.
        QTest::newRow("shortfall not settled") << "100" << 0 << "";
        QTest::newRow("not a number") << "1e309" << 0 << "请输入正确的金额！";
        QTest::newRow("negative") << "-1" << 0 << "金额不能小于零，请重新输入！";
    }
    void renewalPaymentRefusals() {
        QFETCH(QString, tendered);
        QFETCH(int, way);
        QFETCH(QString, message);
        db->exec(QStringLiteral("insert into [套餐明细] values ('TC01','001',100,5,100,500,7,'');"));
        QVERIFY(mainForm->loadMember(QStringLiteral("1001")));
        const QString before = snapshot();
        bool open = false;
        onDialog(QStringLiteral("tcxfxztcForm"), [] {
            QVERIFY(qmsvkrDMForm->ADODS_xztc->locate(QStringLiteral("套餐编号"), QStringLiteral("TC01")));
            tcxfxztcForm->BitBtn1->click();
        });
        // The result is read in this handler because the payment window is the one that must stay
        // open. The renewal window behind it is only the way to get there.
        onDialog(QStringLiteral("fkForm"), [&] {
            fkForm->CurrencyEdit2->setText(tendered);
            fkForm->ways()[way]->setChecked(true);
            fkForm->BitBtn1->click();
            open = fkForm->result() != QDialog::Accepted;
        });
        onDialog(QStringLiteral("tcxfForm"), [] {
            tcxfForm->BitBtn3->click();
            tcxfForm->BitBtn4->click();
        });
        mainForm->runCommand(QStringLiteral("tcxf"));
        QCOMPARE(seam->texts(), message.isEmpty() ? QStringList() : QStringList{message});
        QVERIFY(open);
        QCOMPARE(snapshot(), before);
    }

    // 退套餐 of the member list's row: 4 of 5 足疗 marked at 30 each (120) and
    // paid out in cash; 刮痧 with none left goes, the sessions of a deleted
    // service item stay.
    void packageRefundFromList() {
        db->exec(QStringLiteral("insert into [会员套餐] values ('1001','099',3,0,'');"));
        db::DataSet& list = *qmsvkrDMForm->ADODS_hyxx;
        list.open();
        // The refund is opened for the current row of the list, so the member must be found before
        // the command runs.
        QVERIFY(list.locate(QStringLiteral("会员卡号"), QStringLiteral("1001")));
        onDialog(QStringLiteral("tcxftjxmForm"), [] {
            // Sets the four sessions first and then their total of 120, which is 30 each and well
            // below the list price of 100.
            tcxftjxmForm->Edit2->setText(QStringLiteral("4"));
            tcxftjxmForm->CurrencyEdit2->setValue(120);
            tcxftjxmForm->BitBtn1->click();
        });
        onDialog(QStringLiteral("tkfsForm"), [] {
            QCOMPARE(tkfsForm->CurrencyEdit1->text(), QStringLiteral("120.00"));
            QVERIFY(tkfsForm->RadioButton1->isChecked());
            tkfsForm->BitBtn1->click();
        });
        onDialog(QStringLiteral("ttcForm"), [this] {
            QCOMPARE(fixture::column(qmsvkrDMForm->ADODS_tmpttc, QStringLiteral("项目编号")), (QStringList{"001", "003"}));
            QVERIFY(qmsvkrDMForm->ADODS_tmpttc->locate(QStringLiteral("项目编号"), QStringLiteral("001")));
            ttcForm->BitBtn1->click();
            // The marked amount goes into both the total of the window and the editable refund
            // amount, which the next test raises by hand.
            QCOMPARE(ttcForm->stze, 120.0);
            QCOMPARE(ttcForm->CurrencyEdit1->value(), 120.0);
            ttcForm->Edit1->setText(QStringLiteral(" 不做了 "));
            ttcForm->BitBtn2->click();
        });
        QVERIFY(RunCommand(QStringLiteral("ttc_list")));
        QCOMPARE(seam->texts(), QStringList());
        QCOMPARE(rows(QStringLiteral("select [交费类型],[应付金额],[实付金额],[现金],[储值卡],[备注] from [会员交费]")),
                 QStringList{"套餐退费 -120 -120 -120 0 不做了"});
        QCOMPARE(rows(QStringLiteral("select [项目编号],[剩余次数] from [会员套餐] order by [项目编号]")),
                 (QStringList{"001 1", "099 3"}));
        // One journal line is expected and not two as for a refund to the card: paying in cash
        // does not move the balance, so only the sessions are recorded.
        QCOMPARE(rows(QStringLiteral("select [变动类型],[项目名称],[次数减少],[当时剩余次数] from [会员余额变动]")),
                 QStringList{"套餐退费 足疗 4 5"});
        QCOMPARE(one(QStringLiteral("select [累计交费] from [会员信息] where [会员卡号]='1001'")), QStringLiteral("-120"));
        QVERIFY(!ttcForm->isVisible());
        list.close();
    }

    // A refund raised above what the marked sessions are worth at their list
    // price (4 × 100) is refused in the refund-way dialog; nothing is booked.
    void packageRefundAboveWorth() {
        db::DataSet& list = *qmsvkrDMForm->ADODS_hyxx;
        list.open();
        QVERIFY(list.locate(QStringLiteral("会员卡号"), QStringLiteral("1001")));
        const QString before = snapshot();
        bool open = false;
        onDialog(QStringLiteral("tcxftjxmForm"), [] {
            tcxftjxmForm->Edit2->setText(QStringLiteral("4"));
            tcxftjxmForm->CurrencyEdit2->setValue(120);
            tcxftjxmForm->BitBtn1->click();
        });
        onDialog(QStringLiteral("tkfsForm"), [&] {
            // Picks the way other than the preselected cash, so the limit is seen to hold for this
            // way too.
            tkfsForm->RadioButton2->setChecked(true);
            tkfsForm->BitBtn1->click();
            open = tkfsForm->result() != QDialog::Accepted;
        });
        onDialog(QStringLiteral("ttcForm"), [] {
            QVERIFY(qmsvkrDMForm->ADODS_tmpttc->locate(QStringLiteral("项目编号"), QStringLiteral("001")));
            ttcForm->BitBtn1->click();
            // Set after the sessions have been marked, because marking writes 120 into this field.
            // The amount is then one cent above 4 × 100.
            ttcForm->CurrencyEdit1->setValue(400.01);
            ttcForm->BitBtn2->click();
        });
        QVERIFY(RunCommand(QStringLiteral("ttc_list")));
        QCOMPARE(seam->texts(), QStringList{QStringLiteral("退款金额不能大于所退次数的价值！")});
        QVERIFY(open);
        QCOMPARE(snapshot(), before);
        list.close();
    }

    // 收款: 60 from the card with a discount of 30 on debts of 50 (older) and
    // 80, after the card password: the older row takes the discount and 20,
    // the newer 40; the receipt names the way and the debt before.
    void debtCollectionThroughWindows() {
        // As in debtCollection the newer debt comes first in the table, so here too the dates must
        // decide which one is settled first.
        db->exec(QStringLiteral(
            "insert into [会员交费] ([会员卡号],[交费日期],[交费类型],[应付金额],[实付金额],[优惠金额],[欠款金额],[现金],[储值卡]) values"
            " ('1001','2026-05-02 10:00:00','套餐续费',500,420,0,80,420,0),"
            " ('1001','2026-05-01 10:00:00','套餐续费',300,250,0,50,250,0);"));
        onDialog(QStringLiteral("hymmForm"), [] {
            hymmForm->Edit1->setText(QStringLiteral("8888"));
            hymmForm->BitBtn1->click();
        });
        onDialog(QStringLiteral("skfkForm"), [] {
            QCOMPARE(skfkForm->CurrencyEdit1->text(), QStringLiteral("60.00"));
            skfkForm->RadioButton4->setChecked(true);
            skfkForm->BitBtn1->click();
        });
        onDialog(QStringLiteral("skForm"), [] {
            QCOMPARE(skForm->Label7->text(), QStringLiteral("130.00元"));
            // The window proposes the whole debt, 50 + 80 = 130. The amount is then lowered to 60
            // and the discount set beside it, which together stay below the debt.
            QCOMPARE(skForm->CurrencyEdit1->text(), QStringLiteral("130.00"));
            skForm->CurrencyEdit1->setText(QStringLiteral("60"));
            skForm->CurrencyEdit2->setText(QStringLiteral("30"));
            skForm->Edit1->setText(QStringLiteral("清账"));
            skForm->BitBtn1->click();
        });
        TskForm::openFor(QStringLiteral("1001"), QStringLiteral("张三"));
        QCOMPARE(seam->texts(), QStringList());
        QCOMPARE(rows(QStringLiteral("select [应付金额],[实付金额],[优惠金额],[欠款金额],[储值卡] from [会员交费] order by [交费日期]")),
                 (QStringList{"300 270 30 0 20", "500 460 0 40 40"}));
        QCOMPARE(one(QStringLiteral("select [卡内余额] from [会员信息] where [会员卡号]='1001'")), QStringLiteral("240"));
        // The receipt shows the debt before the collection, 130, and not the 40 that are left
        // after 60 paid and 30 discounted.
        QCOMPARE(qkfkreportForm->caption(QStringLiteral("QRLabel4")), QStringLiteral("欠款余额：130.00元"));
        QCOMPARE(qkfkreportForm->caption(QStringLiteral("QRLabel7")), QStringLiteral("付款方式：储值卡60.00元"));
        QCOMPARE(qkfkreportForm->caption(QStringLiteral("QRLabel8")), QStringLiteral("备注：清账"));
        QVERIFY(!skForm->isVisible());
    }

    void debtCollectionRefusals_data() {
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("discount");
        QTest::addColumn<int>("way");
        QTest::addColumn<QStringList>("messages");
        QTest::newRow("zero") << "0" << "0" << 0 << QStringList{"收款金额不能为0！"};
        // 100 + 31 = 131 against a debt of 130: the discount counts towards the limit, though the
        // message speaks of the amount collected.
        QTest::newRow("with the discount above the debt") << "100" << "31" << 0 << QStringList{"收款金额不能大于欠款金额！"};
        QTest::newRow("not a number") << "1e309" << "0" << 0 << QStringList{"请输入正确的金额！"};
        // The wrong password gives one message. Cancelling afterwards gives none, and the
        // collection must then stop without writing anything.
        QTest::newRow("wrong card password, then 取消") << "60" << "0" << 3 << QStringList{"密码错误，请再次输入！"};
    }
    void debtCollectionRefusals() {
        QFETCH(QString, amount);
        QFETCH(QString, discount);
        QFETCH(int, way);
        QFETCH(QStringList, messages);
        db->exec(QStringLiteral(
            "insert into [会员交费] ([会员卡号],[交费日期],[交费类型],[应付金额],[实付金额],[优惠金额],[欠款金额],[现金]) values"
            " ('1001','2026-05-01 10:00:00','套餐续费',500,370,0,130,370);"));
        const QString before = snapshot();
        // Comes into play only in the row that pays from the card; the rows with way 0 pay in
        // cash, which asks for no password.
        onDialog(QStringLiteral("hymmForm"), [] {
            hymmForm->Edit1->setText(QStringLiteral("1111"));
            hymmForm->BitBtn1->click();
            hymmForm->BitBtn2->click();
        });
        onDialog(QStringLiteral("skfkForm"), [&] {
            skfkForm->ways()[way]->setChecked(true);
            skfkForm->BitBtn1->click();
        });
        onDialog(QStringLiteral("skForm"), [&] {
            skForm->CurrencyEdit1->setText(amount);
            skForm->CurrencyEdit2->setText(discount);
            skForm->BitBtn1->click();
        });
        TskForm::openFor(QStringLiteral("1001"), QStringLiteral("张三"));
        QCOMPARE(seam->texts(), messages);
        QCOMPARE(snapshot(), before);
        // Clears the message of the data row, so the next check sees only what the second call
        // shows. Member 1002 has no debt, and the call ends with a message instead of a
        // collection.
        seam->clear();
        TskForm::openFor(QStringLiteral("1002"), QStringLiteral("李四"));
        QCOMPARE(seam->texts(), QStringList{QStringLiteral("该会员没有欠款，不需要进行收款！")});
    }

    // Recharge, refund, points and handover: all or nothing.
    void bookingsAllOrNothing() {
        // A recharge with an employee named writes four things: the payment, the balance journal,
        // the member and the commission. Without the employee there would be no commission, as in
        // the refund below with its three.
        failEachStatement([] {
            money::BookRecharge({QStringLiteral("1001"), QStringLiteral("王芳"), QString(), 100, 120, FeeWay::Cash});
        }, 4);
        failEachStatement([] { money::BookStoredValueRefund({QStringLiteral("1001"), QString(), QString(), 100, 80}); }, 3);
        // The member's points and their journal entry make two. The 5 points are well within the
        // 35 held, so the booking is not refused before it writes.
        failEachStatement([] { money::BookPointsExchange(QStringLiteral("1001"), 5, 35, QString()); }, 2);
        // The shift record and the stored start of the next shift make two. If one were kept
        // without the other, a period would be counted twice or not at all.
        failEachStatement([] { money::BookHandover(kSuperOperator, QStringLiteral("小李"), QStringLiteral("123"), QString()); },
                          2);
    }
};

// Creates the QApplication the windows need and runs the private slots one after another. The moc
// include has to follow because the class with Q_OBJECT is defined in this source file and not in
// a header.
QTEST_MAIN(TestMoney)
#include "tst_money.moc"
