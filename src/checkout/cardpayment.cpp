/*
 * Resets the state of a stored-value payment and gates the part taken from the card. The amount is
 * checked before the password, so a part above the balance is refused without a prompt.
 */
#include "checkout/cardpayment.h"

#include <QLineEdit>

#include "checkout/amounts.h"
#include "checkout/hymm.h"
#include "platform/ui/messages.h"

namespace checkout {

void CardPayment::beginPayment(double balance, const QString& passwordHash) {
    qdbz = false;
    payment = {};
    knye = balance;
    kmm = passwordHash;
}

bool CardPayment::storedValuePartAllowed(double part, QLineEdit* field, QWidget* parent) const {
    if (MoneyCents(part) > MoneyCents(knye)) {
        ui::warn(QStringLiteral("储值卡付款金额不能大于卡内余额！"), parent);
        field->setFocus();
        return false;
    }
    return part == 0 || AskCardPassword(kmm);
}

} // namespace checkout
