#pragma once
#include <QDialog>
#include <QString>

class QLineEdit;
class QPushButton;
class QRadioButton;

// "退款方式": a package refund paid out in cash or credited to the card; it
// closes accepted once the refund is booked.
class TtkfsForm : public QDialog {
    Q_OBJECT
public:
    explicit TtkfsForm(QWidget* parent = nullptr);

    QString dqhykh, jbyg, bzxx;

    QLineEdit* CurrencyEdit1;    // the refund
    QRadioButton* RadioButton1;  // 现金
    QRadioButton* RadioButton2;  // 退为储值
    QPushButton* BitBtn1;
    QPushButton* BitBtn2;

    void BitBtn1Click();
};

extern TtkfsForm* tkfsForm;
