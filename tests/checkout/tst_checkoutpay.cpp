// The payment side as the front desk meets it: "收费确定", "挂单" and
// "签单优惠：" on the checkout window, the pending-bill window's 解挂 and
// 删除单据, and the receipt with its reprint from the member panel.
#include <QCheckBox>
#include <QLabel>
#include <QScopeGuard>
#include <QRadioButton>
#include <QTabWidget>

#include "app/login.h"
#include "app/main.h"
#include "booking_fixture.h"
#include "checkout/gd.h"
#include "checkout/tjxf.h"
#include "pdftext.h"
#include "platform/grid/datagrid.h"
#include "shared/sms.h"

using namespace bookingfixture;

namespace {

// Receipt checks compare against plain literals, so the extracted text goes through foldRadicals
// first and both sides use the same characters.
QString pdfText(const QString& path) { return testsupport::foldRadicals(testsupport::pdfToText(path)); }

using testsupport::previews;

} // namespace

// Each test drives the real forms, which are globals, against a database of its own. Dialogs are
// answered by scripts stored in the seam under the dialog's name, so a script has to be registered
// before the command or click that opens its dialog. Checks made while a dialog is open sit inside
// its script, and a failed one leaves the script's lambda, not the test around it.
class TestCheckoutPay : public QObject {
    Q_OBJECT
    std::unique_ptr<Bench> b;

    // These shortcuts reach through b, which exists from init to cleanup, so they are usable just
    // within a running test.
    testsupport::TestDb& db() { return b->tdb; }
    testsupport::ScriptedSeam& seam() { return b->seam; }
    QString scalar(const QString& sql) { return b->scalar(sql); }
    TtjxfForm& f() { return *tjxfForm; }

    // What the line editors leave: a service line of 足疗 ×2 at 72 with its
    // staff, one session of 足疗 drawn; the totals follow.
    void fillLines() {
        // The price is the list price times the factor, 80 × 0.9 = 72, and two of them make the
        // 144 that is added to the subtotal below.
        const qint64 s = addService(db(), {.code = "001", .name = "足疗", .listPrice = 80, .factor = 0.9, .price = 72,
                                           .count = 2, .followUp = 7, .care = 14, .staff = "E01 "});
        // The commission is per unit: 10 % of 72 is 7.2. Booked with a count of 2 it becomes the
        // 14.4 that suspendResumeBook reads back.
        addStaff(db(), s, {"服务项目", "E01", "王芳", "美容师", "按比例提成(%)", 10, 7.2});
        // This changes a package row that is already in the temporary table, so fillLines has to
        // run while a checkout for a member with that package is open.
        db().exec(QStringLiteral("update [临时消费套餐] set [本次消费次数]=1,[员工]='E02 ' where [项目编号]='001'"));
        // The rows were written straight to the database, past the editors. The grids are
        // therefore opened again, and the subtotal and session count are passed by hand; both have
        // to match the rows above, or the totals on the window contradict the lines.
        f().openLineGrids();
        f().addToSubtotal(TtjxfForm::Services, 144);
        f().addSessions(1);
    }

    // The member panel's "添加消费" for the card, the checkout run by the script.
    void checkout(const QString& card, std::function<void()> script) {
        // For the walk-in card a false result from loadMember is accepted, because showWalkIn sets
        // up the panel in the next step.
        QVERIFY(mainForm->loadMember(card) || card == WalkInCard);
        if (card == WalkInCard)
            mainForm->showWalkIn();
        // The parameter hides the fixture function of the same name, hence the qualified call. The
        // inner lambda drops the dialog pointer, since callers reach the window through f().
        seam().dialogs[QStringLiteral("tjxfForm")] = bookingfixture::script([script](QDialog*) { script(); });
        // The script runs inside this call, while the checkout is open, so local variables
        // captured by reference in a caller's script are still alive.
        mainForm->runCommand(QStringLiteral("tjxf"));
    }

private slots:
    void init() {
        // The order matters: the main form takes its paths from the Bench's database directory and
        // is built after the login, so both have to be in place first.
        b = std::make_unique<Bench>();
        testsupport::loginAs(kSuperOperator);
        mainForm = new TmainForm(nullptr, db().dir() + QStringLiteral("/qmsvkr.INI"), db().dir());
        tjxfForm = new TtjxfForm;
        gdForm = new TgdForm;
    }
    void cleanup() {
        // A receipt preview outlives the checkout that opened it. Deleting the leftovers here lets
        // the next test count previews from zero.
        for (TVaspPreview* p : previews())
            delete p;
        // The forms go before the Bench, because they were working on the database that b.reset()
        // takes away.
        testsupport::freeGlobal(gdForm);
        testsupport::freeGlobal(tjxfForm);
        testsupport::freeGlobal(mainForm);
        testsupport::freeGlobal(LoginForm);
        b.reset();
    }

    // 收费确定 with 联合结账: stored value after the card password, the rest
    // in cash; the bill is booked once, the panel and the receipt follow and
    // the checkout closes.
    void settleCombinedWithPassword() {
        seam().dialogs[QStringLiteral("hymmForm")] = typePassword(kPassword);
        // The amount due is offered as 144.00 and split into 44 in cash and 100 of stored value,
        // which add up to it exactly.
        seam().dialogs[QStringLiteral("lhjzForm")] = script([](QDialog*) {
            QCOMPARE(lhjzForm->CurrencyEdit1->text(), QStringLiteral("144.00"));
            lhjzForm->CurrencyEdit2->setText(QStringLiteral("44"));
            lhjzForm->CurrencyEdit3->setText(QStringLiteral("100"));
            click(lhjzForm->BitBtn1);
        });
        checkout(kMember, [this] {
            // Stored value is already selected when this member's checkout opens; the script moves
            // to the combined way further down.
            QVERIFY(f().RadioButton2->isChecked());
            fillLines();
            QCOMPARE(f().Edit3->text(), QStringLiteral("144.00"));
            f().RadioButton7->setChecked(true);
            f().Edit4->setText(QStringLiteral("老客"));
            // The receipt box is on without being touched, which is why a preview is expected
            // after the booking.
            QVERIFY(f().CheckBox1->isChecked());
            click(f().BitBtn7);
            QVERIFY(!f().isVisible());
            // Pressed once more (the window is gone): nothing is booked again.
            f().settle();
        });
        QCOMPARE(scalar(QStringLiteral("select count(*) from [会员消费]")), QStringLiteral("1"));
        // SQLite writes the two amounts as reals, with ".0", and the points as an integer, so the
        // expected text mixes both forms.
        QCOMPARE(scalar(QStringLiteral("select [现金]||'|'||[储值卡]||'|'||[所得积分] from [会员消费]")),
                 QStringLiteral("44.0|100.0|1"));
        // The balance falls by the stored-value part alone, 300 - 100 = 200, and the one point
        // earned raises the points from 10 to 11.
        QCOMPARE(scalar(QStringLiteral("select [卡内余额]||'|'||[积分] from [会员信息] where [会员卡号]='1001'")),
                 QStringLiteral("200.0|11"));
        // The form is a global that survives its closing, so the number and the stored-value part
        // of the last bill can still be read from it.
        QCOMPARE(f().xfdh, scalar(QStringLiteral("select [消费单号] from [会员消费]")));
        QCOMPARE(f().czkje, 100.0);
        QCOMPARE(mainForm->Label16->text(), QStringLiteral("200.00元"));
        QCOMPARE(mainForm->Label18->text(), QStringLiteral("11分"));
        // The total spent grows by the whole bill, not just its cash part: 100 before plus 144.
        QCOMPARE(mainForm->Label20->text(), QStringLiteral("消费总额：244.00元"));

        // The receipt: previewed, and exported to PDF as it reads.
        QCOMPARE(previews().size(), 1);
        QCOMPARE(xfdjreportForm->caption(QStringLiteral("QRLabel10")), QStringLiteral("储值卡付款：100.00元"));
        const QString pdf = db().dir() + QStringLiteral("/receipt.pdf");
        QVERIFY(previews().first()->report().exportPdf(pdf));
        const QString text = pdfText(pdf);
        // The captions checked above are what the report was given; this loop checks what reached
        // the page. On a failure the whole extracted text is printed next to the missing part.
        for (const QString& part : {QStringLiteral("会员消费单据"), QStringLiteral("消费单号：") + f().xfdh,
                                    QStringLiteral("会员卡号：1001"), QStringLiteral("会员姓名：张三"),
                                    QStringLiteral("累计消费：244.00元"), QStringLiteral("卡内余额：200.00元"),
                                    QStringLiteral("本次消费：144.00元"), QStringLiteral("现金付款：44.00元"),
                                    QStringLiteral("储值卡付款：100.00元"), QStringLiteral("本次积分：1分"),
                                    QStringLiteral("备注：老客"), QStringLiteral("操作员：超级用户"),
                                    QStringLiteral("技师编号"), QStringLiteral("剩余次数")})
            QVERIFY2(text.contains(part), qPrintable(part + QStringLiteral(" in ") + text));
        // Column gaps in extracted text vary, so the patterns accept any whitespace. The service
        // row reads staff, price, count and total; the package row has no price or total and ends
        // with the 4 sessions left.
        QVERIFY(text.contains(QRegularExpression(QStringLiteral("足疗\\s+E01\\s+72\\s+2\\s+144"))));
        QVERIFY(text.contains(QRegularExpression(QStringLiteral("足疗\\s+E02\\s+1\\s+4"))));
    }

    // The notice after the booking: whatever becomes of it, the bill stands
    // once and the checkout closes.
    void smsNoticeAfterBooking_data() {
        QTest::addColumn<bool>("loggedIn");
        QTest::addColumn<QString>("reply"); // the gateway's answer
        QTest::addColumn<QString>("message");
        QTest::newRow("not logged in") << false << "" << "短信账户没有登录！";
        QTest::newRow("refused") << true << "<returnsms><message>余额不足</message></returnsms>" << "余额不足！";
        QTest::newRow("gateway unreachable") << true << "error" << "无法连接短信网关，请检查网络和短信网关地址！";
        QTest::newRow("sent") << true << "<returnsms><message>操作成功</message></returnsms>" << "短信发送成功！";
    }
    void smsNoticeAfterBooking() {
        QFETCH(bool, loggedIn);
        QFETCH(QString, reply);
        QFETCH(QString, message);
        QStringList posted;
        // The lines are appended one by one, so a size of 1 further down means a single line was
        // posted in total. The lambda holds references to posted and reply, which limits how long
        // it may stay installed.
        sms::setGatewayPoster([&](const QString&, const QStringList& lines) {
            posted << lines;
            return reply.toUtf8();
        });
        // Being declared after posted and reply, the guard is destroyed before them, so the poster
        // never outlives what it refers to. It also runs when a failed check returns early.
        auto forget = qScopeGuard([] { sms::setGatewayPoster(nullptr); });
        // The notice is switched on, the login state comes from the case, and the remaining count
        // starts at 10 so that a deduction shows.
        mainForm->xfdxtz = true;
        mainForm->dxdlzt = loggedIn ? sms::kLoggedIn : sms::kLoggedOut;
        mainForm->dxsyts = QStringLiteral("10");
        seam().dialogs[QStringLiteral("xjjzForm")] = script([](QDialog*) { click(xjjzForm->BitBtn1); });
        checkout(kMember, [this] {
            fillLines();
            f().RadioButton1->setChecked(true);
            f().CheckBox1->setChecked(false);
            click(f().BitBtn7);
            QVERIFY(!f().isVisible());
        });
        // The notice comes after the booking, so its text is the last one shown. The checks that
        // follow hold for all four outcomes: one bill is stored whatever the gateway answered.
        QCOMPARE(seam().lastText(), message);
        QCOMPARE(db().count(QStringLiteral("会员消费")), 1);
        // Without a login the gateway is not called at all, whereas a refusal and a connection
        // error each come from one attempt.
        QCOMPARE(posted.size(), loggedIn ? 1 : 0);
        if (loggedIn)
            QVERIFY(posted.first().contains(QStringLiteral("mobile=13800000001")));
        // A message is deducted when the gateway reports success, 10 to 9; the other three
        // outcomes leave 10.
        QCOMPARE(mainForm->dxsyts, message == QStringLiteral("短信发送成功！") ? QStringLiteral("9") : QStringLiteral("10"));
    }

    // Refusals keep the checkout open with nothing written.
    void settleRefusals_data() {
        QTest::addColumn<QString>("card");
        QTest::addColumn<int>("way"); // radio button number
        QTest::addColumn<QString>("message");
        // The bill is 60 in each of these cases, which is more than this member's balance.
        QTest::newRow("stored value beyond the balance") << kPlainMember << 2
                                                          << "储值卡余额不足，请及时充值或选择其它付款方式！";
        QTest::newRow("walk-in by stored value") << WalkInCard << 2 << "储值卡余额不足，请及时充值或选择其它付款方式！";
        // No script is registered for xjjzForm in this test, so the dialog ends without a
        // confirmation. The empty text means that this way out shows no message.
        QTest::newRow("cash dialog cancelled") << kMember << 1 << "";
        QTest::newRow("wrong password, then cancelled") << kMember << 2 << "密码错误，请再次输入！";
    }
    void settleRefusals() {
        QFETCH(QString, card);
        QFETCH(int, way);
        QFETCH(QString, message);
        // The walk-in row with stored value of its own, which it never pays from.
        db().exec(QStringLiteral("update [会员信息] set [卡内余额]=500 where [会员卡号]='00000'"));
        // The password prompt is answered wrongly once and then cancelled. It opens from inside
        // the stored-value dialog scripted next, so the two scripts run nested.
        seam().dialogs[QStringLiteral("hymmForm")] = script([](QDialog*) {
            hymmForm->Edit1->setText(QStringLiteral("9999"));
            click(hymmForm->BitBtn1);
            click(hymmForm->BitBtn2);
        });
        seam().dialogs[QStringLiteral("czkjzForm")] = script([](QDialog* d) {
            // This click returns after the password prompt has been cancelled.
            click(czkjzForm->BitBtn1);
            QVERIFY(d->isVisible()); // the prompt was cancelled: the dialog stays
            click(czkjzForm->BitBtn2);
        });
        QStringList before;
        checkout(card, [&] {
            addProduct(db(), {.code = "C01", .name = "精油", .listPrice = 50, .price = 60});
            f().openLineGrids();
            f().addToSubtotal(TtjxfForm::Products, 60);
            // The payment way is enabled by force, so the refusal has to come from the settling
            // itself and not from a disabled button.
            f().findChild<QRadioButton*>(QStringLiteral("RadioButton%1").arg(way))->setEnabled(true);
            f().findChild<QRadioButton*>(QStringLiteral("RadioButton%1").arg(way))->setChecked(true);
            // The dump is taken after the product line has been added, so the comparison covers
            // just what BitBtn7 does, across the database and not merely the bill table.
            before = dump(db().conn());
            click(f().BitBtn7);
            QVERIFY(f().isVisible());
            QCOMPARE(dump(db().conn()), before);
        });
        QCOMPARE(seam().lastText(), message);
        QCOMPARE(db().count(QStringLiteral("会员消费")), 0);
    }

    // 签单优惠： rewrites the signed amount and the amount to collect.
    void signedDiscountFromCheckout() {
        // A factor of 0.8 on 144 leaves 144 × 0.8 = 115.20 to collect, and the difference of 28.80
        // becomes the signed amount.
        seam().dialogs[QStringLiteral("jdyhForm")] = script([](QDialog*) {
            QCOMPARE(jdyhForm->Label7->text(), QStringLiteral("144"));
            QCOMPARE(jdyhForm->Label9->text(), kSuperOperator);
            QCOMPARE(jdyhForm->Label10->text(), QStringLiteral("50"));
            jdyhForm->RadioButton2->click();
            jdyhForm->Edit1->setText(QStringLiteral("0.8"));
            click(jdyhForm->BitBtn1);
        });
        checkout(kMember, [this] {
            // This call has to stand before fillLines, as it tests the state in which the total is
            // still zero.
            f().signedDiscountClicked(); // nothing without a total
            QVERIFY(seam().shown.isEmpty());
            fillLines();
            f().signedDiscountClicked();
            QCOMPARE(f().qdje, 28.8);
            QCOMPARE(f().Label30->text(), QStringLiteral("28.80"));
            QCOMPARE(f().Label31->text(), QStringLiteral("115.20"));
        });
    }

    // 挂单 stores the bill; 解挂 brings it back into the checkout, which books
    // it once under its number; the pending-bill list then no longer shows it.
    void suspendResumeBook() {
        checkout(kMember, [this] {
            fillLines();
            // The first click has no remark to store, so it is refused and the window stays open
            // for the second.
            click(f().BitBtn6);
            QCOMPARE(seam().lastText(), QStringLiteral("挂单请填写备注信息！"));
            f().Edit4->setText(QStringLiteral("等朋友"));
            click(f().BitBtn6);
            QVERIFY(!f().isVisible());
        });
        const QString bill = scalar(QStringLiteral("select [消费单号] from [会员消费] where [挂单]<>0"));
        QVERIFY(!bill.isEmpty());
        // A pending bill has no payment yet, so its receipt leaves the cash line empty while the
        // total is already printed.
        QCOMPARE(xfdjreportForm->caption(QStringLiteral("QRLabel9")), QString());
        QCOMPARE(xfdjreportForm->caption(QStringLiteral("QRLabel8")), QStringLiteral("本次消费：144.00元"));
        // Not in the panel's history while pending.
        QCOMPARE(qmsvkrDMForm->ADOQ_mainhyxf->recordCount(), 0);

        seam().dialogs[QStringLiteral("xjjzForm")] = script([](QDialog*) { click(xjjzForm->BitBtn1); });
        // This replaces the script that checkout() left under the same name. Three dialogs nest
        // from here: the pending list opens the checkout, which opens the cash dialog, so all
        // their scripts are registered before the command runs.
        seam().dialogs[QStringLiteral("tjxfForm")] = script([&](QDialog*) {
            // A resumed bill keeps its stored number, and suspending is disabled for it. The
            // total, remark, service line and drawn session have to come back from the stored
            // bill, as fillLines is not called here.
            QVERIFY(!f().tjbz);
            QCOMPARE(f().xfdh, bill);
            QVERIFY(!f().BitBtn6->isEnabled());
            QCOMPARE(f().Edit3->text(), QStringLiteral("144.00"));
            QCOMPARE(f().Edit4->text(), QStringLiteral("等朋友"));
            QCOMPARE(f().Label23->text(), QStringLiteral("1次"));
            QCOMPARE(qmsvkrDMForm->ADODS_tmpxffw->recordCount(), 1);
            QCOMPARE(scalar(QStringLiteral("select [本次消费次数] from [临时消费套餐] where [项目编号]='001'")),
                     QStringLiteral("1"));
            QVERIFY(f().PageControl1->isTabVisible(2));
            f().RadioButton1->setChecked(true);
            click(f().BitBtn7);
            QVERIFY(!f().isVisible());
        });
        seam().dialogs[QStringLiteral("gdForm")] = script([&](QDialog*) {
            QCOMPARE(gdForm->DBGrid1->dataSet()->recordCount(), 1);
            // The bill has two detail lines: the service and the drawn package session.
            QCOMPARE(gdForm->DBGrid2->dataSet()->recordCount(), 2);
            click(gdForm->BitBtn2);
            // Booked: the list is read again and the bill is gone from it.
            QCOMPARE(gdForm->DBGrid1->dataSet()->recordCount(), 0);
            click(gdForm->BitBtn2); // nothing left to resume
        });
        mainForm->runCommand(QStringLiteral("jg"));
        // One row with the old number and a cleared pending flag shows that the suspended bill
        // itself was booked, not a second one beside it.
        QCOMPARE(scalar(QStringLiteral("select count(*)||'|'||min([消费单号])||'|'||max([挂单]) from [会员消费]")),
                 QStringLiteral("1|") + bill + QStringLiteral("|0"));
        // Still two lines and not four: booking a resumed bill does not add its lines on top of
        // the stored ones.
        QCOMPARE(db().count(QStringLiteral("消费明细")), 2);
        QCOMPARE(scalar(QStringLiteral("select [提成金额] from [提成明细] where [员工编号]='E01'")), QStringLiteral("14.4"));
        // No pending bill left: 解挂 says so.
        seam().clear();
        // With nothing pending the command answers with a message. The seam was cleared before, so
        // the text read next belongs to this call.
        mainForm->runCommand(QStringLiteral("jg"));
        QCOMPARE(seam().lastText(), QStringLiteral("该会员没有挂单记录！"));
    }

    // A list older than the database: a bill deleted or booked meanwhile is
    // neither resumed nor deleted again.
    void stalePendingList() {
        checkout(kMember, [this] {
            fillLines();
            f().Edit4->setText(QStringLiteral("等朋友"));
            click(f().BitBtn6);
        });
        const QString bill = scalar(QStringLiteral("select [消费单号] from [会员消费]"));
        // prepare fills the list without running the dialog, which leaves room to delete the bill
        // behind the list's back. An empty result from DeletePendingBill means that it succeeded.
        QVERIFY(gdForm->prepare(kMember));
        QCOMPARE(checkout::DeletePendingBill(bill), QString()); // elsewhere
        bool resumed = false;
        // The script merely records that the checkout was opened; the flag has to stay false.
        seam().dialogs[QStringLiteral("tjxfForm")] = script([&](QDialog*) { resumed = true; });
        gdForm->BitBtn2Click();
        QVERIFY(!resumed);
        QCOMPARE(seam().lastText(), checkout::kNotPendingText);
        // The refusal also reads the list again, so the outdated row disappears.
        QCOMPARE(gdForm->DBGrid1->dataSet()->recordCount(), 0);
        gdForm->reject();
    }

    // Two pending bills are made so that a deletion can be seen to take one and leave the other.
    // The answers are used up in order: the first question is declined and both bills stay, the
    // second is accepted and both the table and the list drop to one.
    void deletePendingBill() {
        for (int i = 0; i < 2; ++i)
            checkout(kMember, [this] {
                fillLines();
                f().Edit4->setText(QStringLiteral("等朋友"));
                click(f().BitBtn6);
            });
        QVERIFY(gdForm->prepare(kMember));
        seam().answers = {false, true};
        gdForm->BitBtn3Click(); // 取消
        QCOMPARE(db().count(QStringLiteral("会员消费")), 2);
        gdForm->BitBtn3Click();
        QCOMPARE(db().count(QStringLiteral("会员消费")), 1);
        QCOMPARE(gdForm->DBGrid1->dataSet()->recordCount(), 1);
        QCOMPARE(seam().texts().filter(QStringLiteral("是否要删除该单据？")).size(), 2);
        gdForm->reject();
    }

    // 补打小票: the bill selected in the panel, from its stored lines, with
    // the totals and sessions of today.
    void reprint() {
        seam().dialogs[QStringLiteral("xjjzForm")] = script([](QDialog*) { click(xjjzForm->BitBtn1); });
        checkout(kMember, [this] {
            fillLines();
            f().RadioButton1->setChecked(true);
            f().CheckBox1->setChecked(false);
            click(f().BitBtn7);
        });
        // The receipt box was cleared for the booking, so any preview found later comes from the
        // reprint.
        QVERIFY(previews().isEmpty());
        const QString bill = scalar(QStringLiteral("select [消费单号] from [会员消费]"));
        // Sessions used meanwhile: the reprint shows what is left now.
        db().exec(QStringLiteral("update [会员套餐] set [剩余次数]=2 where [项目编号]='001'"));
        // The operator changes between booking and reprint, and the reprint is expected to name
        // the current one.
        OperatorName() = QStringLiteral("小王");
        // A declined question leaves no preview; the same command with a yes makes exactly one.
        seam().answers = {false};
        mainForm->runCommand(QStringLiteral("bdxp"));
        QVERIFY(previews().isEmpty());
        seam().answers = {true};
        mainForm->runCommand(QStringLiteral("bdxp"));
        QCOMPARE(seam().texts().filter(QStringLiteral("确定要补打消费单吗？")).size(), 2);
        QCOMPARE(previews().size(), 1);
        QCOMPARE(xfdjreportForm->caption(QStringLiteral("QRLabel2")), QStringLiteral("消费单号：") + bill);
        QCOMPARE(xfdjreportForm->caption(QStringLiteral("QRLabel6")), QStringLiteral("累计消费：244.00元"));
        QCOMPARE(xfdjreportForm->caption(QStringLiteral("QRLabel8")), QStringLiteral("本次消费：144.00元"));
        QCOMPARE(xfdjreportForm->caption(QStringLiteral("QRLabel9")), QStringLiteral("现金付款：144.00元"));
        QCOMPARE(xfdjreportForm->caption(QStringLiteral("QRLabel17")), QStringLiteral("操作员：小王"));
        // In SQL, joining text with NULL gives NULL, so the blank fields must be stored as empty
        // text for these rows to read as expected. The service has no sessions left to show, and
        // the session line has no price or total but shows the 2 left now.
        QCOMPARE(db::loadColumn(db().conn(), QStringLiteral("select [项目名称]||'|'||[单价]||'|'||[次数]||'|'||[合计]||'|'||"
                                                             "[剩余次数] from [临时结账单] order by rowid")),
                 (QStringList{"足疗|72|2|144|", "足疗||1||2"}));
        // Without a member nothing happens.
        mainForm->clearMember();
        seam().clear();
        mainForm->runCommand(QStringLiteral("bdxp"));
        // Not even the question is asked without a member, and the single preview is still the one
        // from before.
        QVERIFY(seam().shown.isEmpty());
        QCOMPARE(previews().size(), 1);
    }
};

QTEST_MAIN(TestCheckoutPay)
#include "tst_checkoutpay.moc"
