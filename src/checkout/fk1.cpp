/*
 * Settles how one bill repayment is paid, without booking it. The caller runs prepare, shows the
 * dialog and reads way and confirmedPasswordHash only if qdbz is true. The handler stores these
 * just before accepting, so a cancelled dialog leaves qdbz false.
 */
#include "checkout/fk1.h"

#include <QLineEdit>
#include <QPushButton>

#include "checkout/amounts.h"
#include "checkout/moneyrules.h"
#include "platform/ui/messages.h"

Tfk1Form* fk1Form = nullptr;

Tfk1Form::Tfk1Form(QWidget* parent)
    : PayWayDialog(parent, QStringLiteral("fk1Form"),
                   {QStringLiteral("欠款金额"), QStringLiteral("付款金额"), QStringLiteral("找零金额"), WayRows::One,
                    Change::Signed}) {
    connect(BitBtn1, &QPushButton::clicked, this, &Tfk1Form::BitBtn1Click);
}

void Tfk1Form::prepare(const QString& card, const QString& bill, double amount) {
    dqhykh = card;
    dqxfdh = bill;
    qdbz = false;
    way = 0;
    confirmedPasswordHash.clear();
    resetPayment(amount);
}

void Tfk1Form::BitBtn1Click() {
    const double due = checkout::parseAmount(CurrencyEdit1->text()).value_or(0);
    const auto paid = checkout::readAmount(CurrencyEdit2);
    if (!paid)
        return;
    // Only a shortfall is refused: for a due of 80.00, 79.99 is turned back while 100.00 passes,
    // and the due itself is not changed.
    if (MoneyCents(*paid) < MoneyCents(due)) {
        ui::warn(money::kRepayTenderText, this);
        CurrencyEdit2->setFocus();
        return;
    }
    const money::FeeWay chosen = chosenWay();
    if (chosen == money::FeeWay::StoredValue) {
        const auto hash = checkout::ConfirmStoredValue(dqhykh, due, money::kRepayStoredValueText, CurrencyEdit2, this);
        if (!hash)
            return;
        confirmedPasswordHash = *hash;
    }
    way = int(chosen);
    qdbz = true;
    accept();
}
