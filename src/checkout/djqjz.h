#pragma once
#include "checkout/singleway.h"

// "代金券结账": the whole amount by voucher.
class TdjqjzForm : public TSingleWayForm {
    Q_OBJECT
public:
    explicit TdjqjzForm(QWidget* parent = nullptr);
};

extern TdjqjzForm* djqjzForm;
