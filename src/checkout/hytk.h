#pragma once
#include <QDialog>
#include <QString>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

// "会员退款": stored value taken off the member's card against cash paid
// out, for the member list's current row; the fee receipt is always shown.
class ThytkForm : public QDialog {
    Q_OBJECT
public:
    explicit ThytkForm(QWidget* parent = nullptr);

    QString dqhylx; // the member's card type, for the receipt

    QGroupBox* GroupBox1;
    QLabel *Label5, *Label6, *Label7, *Label8;
    QLineEdit* CurrencyEdit1; // 所退储值
    QLineEdit* CurrencyEdit2; // 实退金额
    QComboBox* ComboBox1;     // 经办员工
    QLineEdit* Edit1;         // 备注信息
    QPushButton* BitBtn1;     // 保存
    QPushButton* BitBtn2;     // 取消

    // The member list's 退款 for its current row.
    static void openFromList();

    void BitBtn1Click();
};

extern ThytkForm* hytkForm;
