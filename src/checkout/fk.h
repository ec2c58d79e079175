#pragma once
#include <QDialog>
#include <QList>
#include <QString>

class QLineEdit;
class QPushButton;
class QRadioButton;

// "付款" of a package renewal: the amount tendered and its way; a shortfall
// becomes debt or discount (TceclForm); books the renewal lines of the
// renewal window and closes it.
class TfkForm : public QDialog {
    Q_OBJECT
public:
    explicit TfkForm(QWidget* parent = nullptr);

    QString dqhykh, dqhyxm, dqhysr, jbyg;
    int dkfs = 0;

    QLineEdit* CurrencyEdit1; // 交费金额 (read-only)
    QLineEdit* CurrencyEdit2; // 付款金额
    QLineEdit* CurrencyEdit3; // 找零金额 (read-only)
    QRadioButton *RadioButton1, *RadioButton2, *RadioButton3, *RadioButton4, *RadioButton5, *RadioButton6;
    QPushButton* BitBtn1;
    QPushButton* BitBtn2;

    // Radios in the order of the ways: 现金, 信用卡, 代金券, 储值卡, 支付宝, 微信.
    QList<QRadioButton*> ways() const;
    void prepare(double due, const QString& card, const QString& name, const QString& birthday,
                 const QString& employee, int from);
    void BitBtn1Click();
};

extern TfkForm* fkForm;
