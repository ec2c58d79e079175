#pragma once
#include <QDialog>
#include <QString>

#include "checkout/cardpayment.h"

class QLabel;
class QLineEdit;
class QPushButton;

// "联合结账": the amount split over cash, stored value, credit card and
// voucher. The parts must add up to the amount, none below zero; a stored-
// value part needs the card password and may not exceed the stored value.
class TlhjzForm : public QDialog, public checkout::CardPayment {
    Q_OBJECT
public:
    explicit TlhjzForm(QWidget* parent = nullptr);

    QLabel *Label1, *Label2, *Label3, *Label4, *Label5;
    QLineEdit* CurrencyEdit1; // 消费金额, read-only
    QLineEdit* CurrencyEdit2; // 现金付款
    QLineEdit* CurrencyEdit3; // 储值卡付款
    QLineEdit* CurrencyEdit4; // 信用卡付款
    QLineEdit* CurrencyEdit5; // 代金券付款
    QLabel* Label7;           // "卡内余额："
    QLabel* Label8;           // the stored value, "0.00元"
    QPushButton* BitBtn1;     // 确定
    QPushButton* BitBtn2;     // 取消

    // 消费金额 := the amount, the parts empty, the balance hidden.
    void prepare(double amount, double balance, const QString& passwordHash);

    // Clicking into a part: it takes what the other three leave of the amount.
    void partClicked(QLineEdit* part);
    void BitBtn1Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QList<QLineEdit*> parts() const;
};

extern TlhjzForm* lhjzForm;
