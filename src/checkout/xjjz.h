#pragma once
#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

// "现金结账": the cash tendered against the amount, and the change.
class TxjjzForm : public QDialog {
    Q_OBJECT
public:
    explicit TxjjzForm(QWidget* parent = nullptr);

    bool qdbz = false; // confirmed

    QLabel *Label1, *Label2, *Label3;
    QLineEdit* CurrencyEdit1; // 消费金额, read-only
    QLineEdit* CurrencyEdit2; // 付款金额
    QLineEdit* CurrencyEdit3; // 找零金额, read-only
    QPushButton* BitBtn1;     // 确定
    QPushButton* BitBtn2;     // 取消

    // 消费金额 and 付款金额 := the amount, 找零 := 0.
    void prepare(double amount);

    void CurrencyEdit2Change();
    void BitBtn1Click();
};

extern TxjjzForm* xjjzForm;
