#pragma once
#include <QDialog>
#include <QString>

#include "checkout/cardpayment.h"

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

// "欠款": the whole amount, or what is not paid now by one way, left as the
// member's debt.
class TqkForm : public QDialog, public checkout::CardPayment {
    Q_OBJECT
public:
    explicit TqkForm(QWidget* parent = nullptr);

    double bcxf = 0;   // the amount of this consumption to settle
    // payment: the part paid now by the way chosen and the debt.

    QLabel* Label4;             // the amount, "<n> 元"
    QRadioButton* RadioButton1; // 全部欠款
    QRadioButton* RadioButton2; // 部分欠款
    QFrame* Panel1;
    QLabel* Label1;             // "付款金额："
    QLineEdit* CurrencyEdit1;   // the amount paid now
    QLabel* Label2;             // "欠款金额："
    QLabel* Label5;             // the debt, "<n>元"
    QRadioButton *RadioButton3, *RadioButton4, *RadioButton5, *RadioButton6, *RadioButton7, *RadioButton8;
                                // 现金, 储值卡, 信用卡, 代金券, 支付宝, 微信
    QPushButton* BitBtn1;       // 确定
    QPushButton* BitBtn2;       // 取消

    // As the booking opens it: 全部欠款, 现金, nothing paid.
    void prepare(double amount, double balance, const QString& passwordHash);

    void RadioButton1Click();
    void RadioButton2Click();
    void CurrencyEdit1Change();
    void BitBtn1Click();

private:
    void enablePart(bool on);
    QList<QRadioButton*> ways() const;
};

extern TqkForm* qkForm;
