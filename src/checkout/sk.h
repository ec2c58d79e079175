#pragma once
#include <QString>

#include "checkout/memberbox.h"

class QCheckBox;
class QLineEdit;
class QPushButton;

// "收款": a member's debts in the fee journal collected, with an optional
// discount; the way of payment comes from TskfkForm, which settles the debt
// rows oldest first.
class TskForm : public checkout::MemberDialog {
    Q_OBJECT
public:
    explicit TskForm(QWidget* parent = nullptr);

    double qkze = 0; // the member's total debt

    QLineEdit* CurrencyEdit1; // 收款金额
    QLineEdit* CurrencyEdit2; // 优惠金额
    QLineEdit* Edit1;         // 备注信息
    QCheckBox* CheckBox1;     // 收款后打印收款单据
    QPushButton* BitBtn1;
    QPushButton* BitBtn2;

    // The fee statistics' 收款 for the member of the selected row.
    static void openFor(const QString& card, const QString& name);

    void BitBtn1Click();
};

extern TskForm* skForm;
