#pragma once
#include <QString>

#include "checkout/payways.h"

// "付款" of a debt collection: the way of payment; books the collection and
// is accepted once it is booked.
class TskfkForm : public checkout::PayWayDialog {
    Q_OBJECT
public:
    explicit TskfkForm(QWidget* parent = nullptr);

    double qkze = 0;  // the debt before
    double skje = 0;  // payment to settle
    double yhje = 0;  // discount to settle
    QString dqhykh, dqhyxm;
    bool dyzd = false; // preview the collection receipt
    QString bz;        // remark, for the receipt

    // The amount and discount to settle of the member's debt; 现金 chosen.
    void prepare(const QString& card, const QString& name, double debt, double amount, double discount,
                 bool printReceipt, const QString& remark);
    void BitBtn1Click();
};

extern TskfkForm* skfkForm;
