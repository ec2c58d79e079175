#pragma once
#include <QString>

#include "checkout/payways.h"

// "付款" of a package renewal: the amount tendered and its way; a shortfall
// becomes debt or discount (TceclForm); books the renewal lines of the
// renewal window; accepted once booked.
class TfkForm : public checkout::PayWayDialog {
    Q_OBJECT
public:
    explicit TfkForm(QWidget* parent = nullptr);

    QString dqhykh, dqhyxm, dqhysr, jbyg;
    int dkfs = 0;
    bool dyxp = false; // preview the renewal receipt

    void prepare(double due, const QString& card, const QString& name, const QString& birthday,
                 const QString& employee, int from, bool printReceipt);
    void BitBtn1Click();
};

extern TfkForm* fkForm;
