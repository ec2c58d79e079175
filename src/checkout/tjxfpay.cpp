// The checkout's ways out to the payment side: settling the chosen way and
// booking, suspending as a pending bill, the signed-bill discount.
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>

#include "checkout/amounts.h"
#include "checkout/booking.h"
#include "checkout/gd.h"
#include "checkout/jdyh.h"
#include "checkout/settlement.h"
#include "checkout/tjxf.h"
#include "checkout/xfdjreport.h"
#include "platform/format/numbers.h"
#include "platform/ui/messages.h"
#include "shared/coderules.h"
#include "shared/session.h"
#include "shared/sms.h"

namespace {

using Field = MemberPanelHost::Field;

// A money text of the window ("12.50"); a text that is not one reads as
// NaN, which the bill's checks refuse.
double amountOf(const QString& text) {
    const std::optional<double> v = checkout::parseAmount(text);
    return v ? *v : std::nan("");
}

// Takes the first checked button in table order and falls back to cash. A new way to pay needs its
// row here, or it would be booked as cash.
checkout::PayWay checkedWay(const TtjxfForm& f) {
    using W = checkout::PayWay;
    const std::pair<QRadioButton*, W> ways[] = {
        {f.RadioButton1, W::Cash},       {f.RadioButton2, W::StoredValue}, {f.RadioButton3, W::Alipay},
        {f.RadioButton4, W::WeChat},     {f.RadioButton5, W::CreditCard},  {f.RadioButton6, W::Voucher},
        {f.RadioButton7, W::Combined},   {f.RadioButton8, W::Debt}};
    for (const auto& [button, way] : ways)
        if (button->isChecked())
            return way;
    return W::Cash;
}

// Reads the window once, so the later steps of settle and suspend work from this copy. zjje and
// tccs come from fields of the form, the receivable and the signed discount from the texts on
// show.
checkout::BillInput billOf(const TtjxfForm& f) {
    checkout::BillInput in;
    in.card = f.Label7->text();
    in.name = f.Label8->text();
    in.total = f.zjje;
    in.sessions = f.tccs;
    in.receivable = amountOf(f.Edit3->text());
    in.signedDiscount = amountOf(f.Label30->text());
    in.remark = f.Edit4->text().trimmed();
    // A new checkout (tjbz) hands over no pending number; otherwise xfdh names the pending bill
    // being settled.
    in.pendingBill = f.tjbz ? QString() : f.xfdh;
    in.fillReceipt = f.CheckBox1->isChecked();
    in.way = checkedWay(f);
    return in;
}

// What the panel shows of the member, when it shows this card.
MemberPanelHost* panelOf(const QString& card) {
    MemberPanelHost* p = memberPanel();
    // Null when another card is on show, so callers neither take that member's phone nor refresh
    // his panel for this bill.
    return p && p->currentCard() == card ? p : nullptr;
}

} // namespace

// Runs check, payment, booking and follow-up in that order. Up to the booking, a refusal or a
// payment without a result returns with the window still open; after it the checkout closes, even
// if the follow-up fails.
void TtjxfForm::settle() {
    // A new checkout has its number only once booked: never book it twice.
    if (tjbz && !xfdh.isEmpty())
        return;
    checkout::BillInput in = billOf(*this);
    // The records must allow the whole bill before the payment is asked for.
    const QString problem = checkout::CheckBill(in, checkout::ReadCheckoutLines());
    if (!problem.isEmpty()) {
        ui::warn(problem, this);
        return;
    }
    // Cleared before the payment, so an attempt that ends without a result, or a bill with no
    // money to pay, leaves no figures of an earlier attempt in these fields.
    xjje = czkje = zfbje = wxje = xykje = djqje = qkje = 0;
    const checkout::BillMember member = checkout::ReadBillMember(in.card);
    // Compared in cents, not on the raw double. A bill worth 0 skips the settlement and goes to
    // booking with the payment and password hash of the input untouched.
    if (MoneyCents(zjje) != 0) {
        // The walk-in card pays nothing from stored value.
        const double balance = in.card == WalkInCard ? 0.0 : member.balance;
        const auto settled = checkout::RunSettlement(in.way, in.amountDue(), balance, member.passwordHash);
        if (!settled)
            return;
        in.payment = settled->payment;
        in.confirmedPasswordHash = settled->confirmedPasswordHash;
    }

    const checkout::BookingResult r = checkout::BookConsumption(in);
    if (!r.booked()) {
        ui::warn(r.refusal, this);
        return;
    }
    // Booked: whatever follows, the checkout closes, so the bill cannot be
    // booked twice from it.
    auto closing = qScopeGuard([this] { closeCheckout(); });
    const checkout::Payment& pay = in.payment;
    xfdh = r.billNumber;
    xjje = pay.cash;
    czkje = pay.storedValue;
    zfbje = pay.alipay;
    wxje = pay.wechat;
    xykje = pay.creditCard;
    djqje = pay.voucher;
    qkje = pay.debt;
    // What is paid now: the amount due less the part left as debt, so 100 due with 30 on debt
    // shows 70.
    Label31->setText(formatMoney(RoundMoney(in.amountDue() - pay.debt)));
    try {
        MemberPanelHost* panel = panelOf(in.card);
        // The phone is read only from the panel; without a panel for this card the notice below is
        // given an empty one.
        const QString phone = panel ? panel->memberText(Field::Phone) : QString();
        if (panel) {
            using P = MemberPanelHost::PanelPart;
            panel->RefreshMemberPanel(P::Balance | P::Points | P::Consumed | P::Debt | P::Bills | P::Packages |
                                      P::PointsJournal | P::BalanceJournal);
        }
        if (!tjbz && gdForm)
            gdForm->reopenLists();
        if (in.fillReceipt && xfdjreportForm) {
            // r.before holds the member's figures from before this bill, so the bill itself is
            // worked in here: consumed 500 and a total of 80 give 580, a balance of 200 with 50
            // paid from it gives 150.
            TxfdjreportForm::Head head{.bill = xfdh,
                                       .card = in.card,
                                       .name = in.name,
                                       .cardType = Label9->text(),
                                       .consumed = moneyYuan(RoundMoney(r.before.consumed + zjje)),
                                       .balance = moneyYuan(RoundMoney(r.before.balance - czkje))};
            xfdjreportForm->fillBooked(head, zjje, pay, r.points, in.remark, CurrentOperator());
            xfdjreportForm->preview();
        }
        sms::SendMemberSms(sms::ConsumptionNotice{.card = in.card,
                                                  .name = in.name,
                                                  .phone = phone,
                                                  .total = zjje,
                                                  .debt = qkje,
                                                  .balanceBefore = r.before.balance,
                                                  .storedValuePaid = czkje,
                                                  .pointsBefore = r.before.points,
                                                  .pointsEarned = r.points});
    } catch (const std::exception& e) {
        // The bill stands; only what follows it failed.
        ui::warn(QStringLiteral("本单已结账，单号") + xfdh + QStringLiteral("：") + QString::fromStdString(e.what()), this);
    }
}

void TtjxfForm::suspend() {
    // Both must be 0 to stop here: a bill with only sessions has no money and can still be
    // suspended.
    if (MoneyCents(zjje) == 0 && tccs == 0)
        return;
    if (Edit4->text().trimmed().isEmpty()) {
        ui::warn(checkout::kSuspendRemarkText, this);
        return;
    }
    checkout::BillInput in = billOf(*this);
    // billOf fills this with xfdh when a pending bill is open; cleared, so SuspendBill is never
    // given an existing number.
    in.pendingBill.clear();
    const checkout::SuspendResult s = checkout::SuspendBill(in);
    if (!s.refusal.isEmpty()) {
        ui::warn(s.refusal, this);
        return;
    }
    // Neither refused nor suspended: the window stays open without a message.
    if (!s.suspended())
        return;
    // Set only once the bill is suspended; it also closes the checkout when the receipt below
    // throws.
    auto closing = qScopeGuard([this] { closeCheckout(); });
    if (in.fillReceipt && xfdjreportForm) {
        TxfdjreportForm::Head head{.bill = s.billNumber,
                                   .card = in.card,
                                   .name = in.name,
                                   .cardType = Label9->text(),
                                   .consumed = moneyYuan(RoundMoney(s.member.consumed + zjje)),
                                   .balance = moneyYuan(RoundMoney(s.member.balance - czkje))};
        xfdjreportForm->fillSuspended(head, zjje, in.remark, CurrentOperator());
        xfdjreportForm->preview();
    }
}

void TtjxfForm::openSignedDiscount() { TjdyhForm::openFromCheckout(); }
