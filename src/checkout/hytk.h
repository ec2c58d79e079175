#pragma once
#include <QString>

#include "checkout/memberbox.h"

class QComboBox;
class QLineEdit;
class QPushButton;

// "会员退款": stored value taken off the member's card against cash paid
// out, for the member list's current row; the fee receipt is always shown.
class ThytkForm : public checkout::MemberDialog {
    Q_OBJECT
public:
    explicit ThytkForm(QWidget* parent = nullptr);

    QString dqhylx; // the member's card type, for the receipt

    QLineEdit* CurrencyEdit1; // 所退储值
    QLineEdit* CurrencyEdit2; // 实退金额
    QComboBox* ComboBox1;     // 经办员工
    QLineEdit* Edit1;         // 备注信息
    QPushButton* BitBtn1;     // 保存
    QPushButton* BitBtn2;     // 取消

    // The member list's 退款 for its current row.
    static void openFromList();

    void BitBtn1Click();

private:
    void prepare(const QString& card, const QString& name, const QString& phone, const QString& balanceText,
                 const QString& type);
};

extern ThytkForm* hytkForm;
