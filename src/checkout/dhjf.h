#pragma once
#include <QString>

#include "checkout/memberbox.h"

class QLabel;
class QLineEdit;
class QPushButton;

// "兑换积分": the member redeems points; the redemption is journalled as
// "积分兑换".
class TdhjfForm : public checkout::MemberDialog {
    Q_OBJECT
public:
    explicit TdhjfForm(QWidget* parent = nullptr);

    qint64 dqhyjf = 0; // the member's points as handed in

    QLineEdit* Edit1;  // 兑换积分
    QLabel* Label12;   // 剩余积分
    QLineEdit* Edit2;  // 备注
    QPushButton* BitBtn1;
    QPushButton* BitBtn2;

    // The main panel's 增加兑换积分 (its command checks the right).
    static void openFromMain();

    void BitBtn1Click();
    void Edit1Exit();
};

extern TdhjfForm* dhjfForm;
