#pragma once
#include <QString>

#include "checkout/singleway.h"

// "储值卡结账": the whole amount from the card's stored value, after the card
// password when the card has one.
class TczkjzForm : public TSingleWayForm {
    Q_OBJECT
public:
    explicit TczkjzForm(QWidget* parent = nullptr);

    QString kmm;          // the card's stored password hash, empty: none
    QLabel* Label5;       // the stored value
    QLabel* Label6;       // the stored value after the payment

    // Label4, Label5, Label6 := the amount, the stored value and what is left.
    void prepare(double amount, double balance);

    void BitBtn1Click() override;
};

extern TczkjzForm* czkjzForm;
