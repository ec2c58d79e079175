#pragma once
#include <QString>

#include "checkout/payways.h"

// "付款" of a bill repayment: the way of payment of the amount; stored value
// only after the card password.
class Tfk1Form : public checkout::PayWayDialog {
    Q_OBJECT
public:
    explicit Tfk1Form(QWidget* parent = nullptr);

    QString dqhykh;  // card
    QString dqxfdh;  // bill number
    bool qdbz = false;
    // What was confirmed: the way and, for stored value, the password hash.
    int way = 0;     // money::FeeWay
    QString confirmedPasswordHash;

    void prepare(const QString& card, const QString& bill, double amount);
    void BitBtn1Click();
};

extern Tfk1Form* fk1Form;
