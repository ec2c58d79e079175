#pragma once
#include <QDialog>
#include <QList>
#include <QString>

class QLineEdit;
class QPushButton;
class QRadioButton;

// "付款" of a debt collection: the way of payment; books the collection.
class TskfkForm : public QDialog {
    Q_OBJECT
public:
    explicit TskfkForm(QWidget* parent = nullptr);

    double qkze = 0;  // the debt before
    double skje = 0;  // payment to settle
    double yhje = 0;  // discount to settle
    QString dqhykh, dqhyxm;

    QLineEdit* CurrencyEdit1; // 欠款金额 (the amount to collect)
    QLineEdit* CurrencyEdit2; // 付款金额
    QLineEdit* CurrencyEdit3; // 找零金额
    QRadioButton *RadioButton1, *RadioButton2, *RadioButton3, *RadioButton4, *RadioButton5, *RadioButton6;
    QPushButton* BitBtn1;
    QPushButton* BitBtn2;

    // Radios in the order of the ways: 现金, 信用卡, 代金券, 储值卡, 支付宝, 微信.
    QList<QRadioButton*> ways() const;
    void BitBtn1Click();
};

extern TskfkForm* skfkForm;
