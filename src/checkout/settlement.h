#pragma once
#include <QString>
#include <optional>

#include "checkout/payment.h"

// Settling the amount to collect of a bill through the dialog of the way
// chosen at the checkout. The dialogs write nothing; they hand back how the
// amount is paid.
namespace checkout {

struct Settled {
    Payment payment;
    // The stored hash the card password was confirmed against; empty when
    // nothing is taken from stored value or the card has no password.
    QString confirmedPasswordHash;
};

// Opens the way's dialog for the amount (the checkout's amount to collect).
// balance is the stored value the card may pay from (0 for the walk-in
// customer), passwordHash the card's stored password hash. The stored-value
// way is refused first when the amount exceeds the balance. nullopt when the
// dialog was cancelled or the way refused.
std::optional<Settled> RunSettlement(PayWay way, double amount, double balance, const QString& passwordHash);

} // namespace checkout
