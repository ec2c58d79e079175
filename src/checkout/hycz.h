#pragma once
#include <QString>

#include "checkout/memberbox.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

// "会员卡充值": money paid onto a member's stored-value card, with an
// optional gift (实际存入 above 交费金额). One 确定 books everything in one
// go, previews the fee receipt when asked and sends the SMS notice.
class ThyczForm : public checkout::MemberDialog {
    Q_OBJECT
public:
    explicit ThyczForm(QWidget* parent = nullptr);

    int dkfs = 0;    // 1 member list (its current row), 2 main panel
    QString dqhylx;  // the member's card type, for the receipt

    QLineEdit* CurrencyEdit1; // 交费金额
    QLineEdit* CurrencyEdit3; // 实际存入
    QComboBox* ComboBox2;     // 支付方式
    QComboBox* ComboBox1;     // 经办员工
    QLineEdit* Edit1;         // 备注信息
    QCheckBox* CheckBox1;     // 打印小票
    QPushButton* BitBtn1;     // 确定
    QPushButton* BitBtn2;     // 取消

    // The main panel's 会员交费 (its command checks right, member and prospect).
    static void openFromMain();
    // The member list's 充值 / 会员充值 for its current row.
    static void openFromList();

    void BitBtn1Click();

private:
    void prepare(const QString& card, const QString& name, const QString& phone, const QString& balanceText,
                 const QString& type, int from);
};

extern ThyczForm* hyczForm;
