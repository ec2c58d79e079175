/*
 * Takes the payment of a member's fee and books it as a renewal. prepare() stores the member and
 * the amount due, and BitBtn1Click() then runs the whole settlement: it reads the tender, settles
 * a shortfall through ceclForm, confirms a stored-value payment and calls BookRenewal. Each of
 * these steps can stop the process with the dialog still open. Only after a successful booking are
 * the member display refreshed, the receipt previewed and the dialog accepted.
 */
#include "checkout/fk.h"

#include <QDateTime>
#include <QRadioButton>
#include <QLineEdit>
#include <QPushButton>

#include "checkout/amounts.h"
#include "checkout/cecl.h"
#include "checkout/memberbox.h"
#include "checkout/moneyrules.h"
#include "checkout/tcxfreport.h"
#include "platform/db/dataset.h"
#include "platform/format/numbers.h"
#include "platform/ui/messages.h"
#include "shared/coderules.h"
#include "shared/qmsvkrDM.h"
#include "shared/session.h"

TfkForm* fkForm = nullptr;

TfkForm::TfkForm(QWidget* parent)
    : PayWayDialog(parent, QStringLiteral("fkForm"),
                   {QStringLiteral("交费金额："), QStringLiteral("付款金额："), QStringLiteral("找零金额："), WayRows::Two,
                    Change::Signed, QStringLiteral("选择付款方式................................................")}) {
    connect(BitBtn1, &QPushButton::clicked, this, &TfkForm::BitBtn1Click);
}

// Has to run before each showing, because BitBtn1Click() books with these fields and they keep the
// last member's values until overwritten.
void TfkForm::prepare(double due, const QString& card, const QString& name, const QString& birthday,
                      const QString& employee, int from, bool printReceipt) {
    resetPayment(due);
    dqhykh = card;
    dqhyxm = name;
    dqhysr = birthday;
    jbyg = employee;
    dkfs = from;
    dyxp = printReceipt;
}

void TfkForm::BitBtn1Click() {
    const double due = checkout::parseAmount(CurrencyEdit1->text()).value_or(0);
    const auto tendered = checkout::readAmount(CurrencyEdit2);
    if (!tendered)
        return;
    if (!money::IsMoney(*tendered)) {
        ui::warn(money::kBadAmountText, this);
        CurrencyEdit2->setFocus();
        return;
    }
    money::RenewalInput in;
    in.card = dqhykh;
    in.name = dqhyxm;
    in.birthday = dqhysr;
    in.employee = jbyg;
    in.due = due;
    in.tendered = *tendered;
    in.way = chosenWay();
    // The difference is taken to the cent and compared in cents, so noise in the doubles cannot
    // raise the question. A due of 100 with 80 tendered leaves 20; a tender of 100 or more skips
    // this block.
    const double shortfall = RoundMoney(due - *tendered);
    if (MoneyCents(shortfall) > 0) {
        if (!ceclForm)
            return;
        // The form is shared, so a confirmation left from an earlier use would otherwise count
        // even if the user now cancels. Debt is preselected below for the same fresh start.
        ceclForm->qdbz = false;
        ceclForm->RadioButton1->setText(QStringLiteral("本次交费该会员欠款") + moneyYuan(shortfall));
        ceclForm->RadioButton2->setText(QStringLiteral("本次交费对该会员优惠") + moneyYuan(shortfall));
        ceclForm->RadioButton1->setChecked(true);
        ui::execDialog(ceclForm);
        if (!ceclForm->qdbz)
            return;
        in.shortfall = ceclForm->RadioButton1->isChecked() ? money::Shortfall::Debt : money::Shortfall::Discount;
    }
    // Asked after the shortfall, so cancelling that choice never leads to a card confirmation. The
    // sum to confirm comes from RenewalTaken for the due and the tender, and the hash returned
    // goes along with the booking.
    if (in.way == money::FeeWay::StoredValue) {
        const auto hash = checkout::ConfirmStoredValue(dqhykh, money::RenewalTaken(due, *tendered),
                                                       money::kShortOfStoredValueText, CurrencyEdit2, this);
        if (!hash)
            return;
        in.confirmedPasswordHash = *hash;
    }
    // Up to here the input was only collected. A refusal shows its reason and returns to the
    // tender, and the user can try again.
    const money::RenewalResult r = money::BookRenewal(in);
    if (!r.booked()) {
        ui::warn(r.refusal, this);
        CurrencyEdit2->setFocus();
        return;
    }
    using P = MemberPanelHost::PanelPart;
    checkout::ShowBookedMember(dkfs, in.card,
                               P::TotalPaid | P::Balance | P::Points | P::Debt | P::Payments | P::Packages |
                                   P::PointsJournal | P::BalanceJournal);
    // The booking already stands at this point, so a missing report form only drops the receipt.
    // Apart from the due, the amounts printed come from the booking's result and not from the
    // input fields.
    if (dyxp && tcxfreportForm) {
        TtcxfreportForm& q = *tcxfreportForm;
        using checkout::yuan;
        q.setCaption(QStringLiteral("QRLabel2"), QStringLiteral("会员卡号：") + dqhykh);
        q.setCaption(QStringLiteral("QRLabel3"), QStringLiteral("会员姓名：") + dqhyxm);
        q.setCaption(QStringLiteral("QRLabel5"), QStringLiteral("经办员工：") + jbyg);
        q.setCaption(QStringLiteral("QRLabel12"), QStringLiteral("合计金额：") + yuan(due));
        q.setCaption(QStringLiteral("QRLabel13"), QStringLiteral("现金付款：") + yuan(r.split.cash));
        q.setCaption(QStringLiteral("QRLabel14"), QStringLiteral("支付宝付款：") + yuan(r.split.alipay));
        q.setCaption(QStringLiteral("QRLabel15"), QStringLiteral("微信付款：") + yuan(r.split.wechat));
        q.setCaption(QStringLiteral("QRLabel16"), QStringLiteral("信用卡付款：") + yuan(r.split.creditCard));
        q.setCaption(QStringLiteral("QRLabel17"), QStringLiteral("代金券付款：") + yuan(r.split.voucher));
        q.setCaption(QStringLiteral("QRLabel18"), QStringLiteral("储值卡付款：") + yuan(r.split.storedValue));
        q.setCaption(QStringLiteral("QRLabel19"), QStringLiteral("欠款金额：") + yuan(r.debt));
        q.setCaption(QStringLiteral("QRLabel20"), QStringLiteral("优惠金额：") + yuan(r.discount));
        // The change can be negative, in which case the receipt shows 0; the test is made in
        // cents.
        q.setCaption(QStringLiteral("QRLabel28"), QStringLiteral("找零金额：") + yuan(MoneyCents(r.change) >= 0 ? r.change : 0));
        q.setCaption(QStringLiteral("QRLabel29"), QStringLiteral("操作员：") + CurrentOperator());
        q.setCaption(QStringLiteral("QRLabel21"), QStringLiteral("打印时间：") +
                                                     QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm")));
        q.preview();
    }
    accept();
}
