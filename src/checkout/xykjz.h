#pragma once
#include "checkout/singleway.h"

// "信用卡结账": the whole amount by credit card.
class TxykjzForm : public TSingleWayForm {
    Q_OBJECT
public:
    explicit TxykjzForm(QWidget* parent = nullptr);
};

extern TxykjzForm* xykjzForm;
