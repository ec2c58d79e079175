#pragma once
#include <QDialog>
#include <QList>
#include <QString>

class QLineEdit;
class QPushButton;
class QRadioButton;

// "付款" of a bill repayment: the way of payment of the amount; stored value
// only after the card password.
class Tfk1Form : public QDialog {
    Q_OBJECT
public:
    explicit Tfk1Form(QWidget* parent = nullptr);

    QString dqhykh;  // card
    QString dqxfdh;  // bill number
    bool qdbz = false;
    // What was confirmed: the way and, for stored value, the password hash.
    int way = 0;     // money::FeeWay
    QString confirmedPasswordHash;

    QLineEdit* CurrencyEdit1; // 欠款金额 (read-only)
    QLineEdit* CurrencyEdit2; // 付款金额
    QLineEdit* CurrencyEdit3; // 找零金额 (read-only)
    QRadioButton *RadioButton1, *RadioButton2, *RadioButton3, *RadioButton4, *RadioButton5, *RadioButton6;
    QPushButton* BitBtn1;
    QPushButton* BitBtn2;

    // Radios in the order of the ways: 现金, 信用卡, 代金券, 储值卡, 支付宝, 微信.
    QList<QRadioButton*> ways() const;
    void prepare(const QString& card, const QString& bill, double amount);
    void BitBtn1Click();
};

extern Tfk1Form* fk1Form;
