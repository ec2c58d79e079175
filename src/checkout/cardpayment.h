#pragma once
#include <QString>

#include "checkout/payment.h"

class QLineEdit;
class QWidget;

namespace checkout {

// What a settlement dialog that may take stored value confirms: the split of
// the amount, checked against the card's stored value and password.
struct CardPayment {
    bool qdbz = false; // confirmed
    QString kmm;       // the card's stored password hash, empty: none
    double knye = 0;   // the stored value
    // The parts confirmed by 确定.
    Payment payment;

    // Nothing confirmed yet, for the card of this balance and password.
    void beginPayment(double balance, const QString& passwordHash);
    // A stored-value part at most the stored value (else the refusal, with
    // the focus on field) and, when it takes anything, the card password.
    bool storedValuePartAllowed(double part, QLineEdit* field, QWidget* parent) const;
};

} // namespace checkout
