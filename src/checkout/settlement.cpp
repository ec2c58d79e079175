/*
 * Turns a chosen way of payment into a Payment by running the matching modal dialog. Each case
 * follows the same path: check that the global form exists, prepare it, execute it, then read its
 * qdbz flag. Single ways put the whole amount into one field of the payment, while the combined
 * and debt ways take over the split that their dialog worked out. The password hash is lent to a
 * dialog for the length of its run and is returned in Settled when stored value is used.
 */
#include "checkout/settlement.h"

#include "checkout/amounts.h"
#include "checkout/booking.h"
#include "checkout/czkjz.h"
#include "checkout/djqjz.h"
#include "checkout/lhjz.h"
#include "checkout/qk.h"
#include "checkout/wxjz.h"
#include "checkout/xjjz.h"
#include "checkout/xykjz.h"
#include "checkout/zfbjz.h"
#include "platform/ui/messages.h"

namespace checkout {

namespace {

// A dialog that only confirms: the whole amount by its way.
template <class Form>
bool confirmWhole(Form* form, double amount) {
    // A form that has not been created counts as not confirmed, so the caller gets nullopt just as
    // after a cancel.
    if (!form)
        return false;
    form->prepare(amount);
    ui::execDialog(form);
    return form->qdbz;
}

} // namespace

std::optional<Settled> RunSettlement(PayWay way, double amount, double balance, const QString& passwordHash) {
    Settled s;
    switch (way) {
    case PayWay::Cash:
        if (!xjjzForm)
            return std::nullopt;
        xjjzForm->prepare(amount);
        ui::execDialog(xjjzForm);
        if (!xjjzForm->qdbz)
            return std::nullopt;
        // The amount due is recorded, not what the customer hands over.
        s.payment.cash = amount;
        break;
    case PayWay::StoredValue:
        // Compared in cents, so an amount equal to the balance passes: 50.00 against 50.00 goes on
        // to the dialog, 50.01 is refused before it opens.
        if (MoneyCents(amount) > MoneyCents(balance)) {
            ui::warn(kShortOfStoredValueText);
            return std::nullopt;
        }
        if (!czkjzForm)
            return std::nullopt;
        czkjzForm->kmm = passwordHash;
        czkjzForm->prepare(amount, balance);
        ui::execDialog(czkjzForm);
        // Cleared before qdbz is looked at, so the hash leaves the global form after a cancel as
        // well as after a confirmation.
        czkjzForm->kmm.clear();
        if (!czkjzForm->qdbz)
            return std::nullopt;
        s.payment.storedValue = amount;
        break;
    case PayWay::Alipay:
        if (!confirmWhole(zfbjzForm, amount))
            return std::nullopt;
        s.payment.alipay = amount;
        break;
    case PayWay::WeChat:
        if (!confirmWhole(wxjzForm, amount))
            return std::nullopt;
        s.payment.wechat = amount;
        break;
    case PayWay::CreditCard:
        if (!confirmWhole(xykjzForm, amount))
            return std::nullopt;
        s.payment.creditCard = amount;
        break;
    case PayWay::Voucher:
        if (!confirmWhole(djqjzForm, amount))
            return std::nullopt;
        s.payment.voucher = amount;
        break;
    case PayWay::Combined:
        if (!lhjzForm)
            return std::nullopt;
        // The balance is not compared here, since how much falls on stored value is known only
        // after the dialog; it gets the balance along with the amount.
        lhjzForm->prepare(amount, balance, passwordHash);
        ui::execDialog(lhjzForm);
        lhjzForm->kmm.clear();
        if (!lhjzForm->qdbz)
            return std::nullopt;
        s.payment = lhjzForm->payment;
        break;
    case PayWay::Debt:
        if (!qkForm)
            return std::nullopt;
        qkForm->prepare(amount, balance, passwordHash);
        ui::execDialog(qkForm);
        qkForm->kmm.clear();
        if (!qkForm->qdbz)
            return std::nullopt;
        s.payment = qkForm->payment;
        break;
    }
    // Tested on the resulting payment rather than on the way, because a combined or debt payment
    // may also draw on the card. With 30 in cash and 20 from stored value the hash is set; with 50
    // in cash it stays empty.
    if (MoneyCents(s.payment.storedValue) > 0)
        s.confirmedPasswordHash = passwordHash;
    return s;
}

} // namespace checkout
