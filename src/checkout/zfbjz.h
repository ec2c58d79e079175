#pragma once
#include "checkout/singleway.h"

// "支付宝结账": the whole amount by Alipay.
class TzfbjzForm : public TSingleWayForm {
    Q_OBJECT
public:
    explicit TzfbjzForm(QWidget* parent = nullptr);
};

extern TzfbjzForm* zfbjzForm;
