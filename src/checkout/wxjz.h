#pragma once
#include "checkout/singleway.h"

// "微信结账": the whole amount by WeChat.
class TwxjzForm : public TSingleWayForm {
    Q_OBJECT
public:
    explicit TwxjzForm(QWidget* parent = nullptr);
};

extern TwxjzForm* wxjzForm;
