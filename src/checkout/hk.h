#pragma once
#include <QDialog>
#include <QString>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

// "还款": part or all of a bill's debt repaid, for the bill selected in the
// main panel; the way of payment comes from Tfk1Form.
class ThkForm : public QDialog {
    Q_OBJECT
public:
    explicit ThkForm(QWidget* parent = nullptr);

    // The repayment per way, and the way's name as printed.
    double xjje = 0, xykje = 0, djqje = 0, czkje = 0, zfbje = 0, wxje = 0;
    QString fkfs;

    QLabel *Label12, *Label13, *Label14, *Label15; // card, name, type, phone
    QLabel *Label16, *Label17, *Label18, *Label19; // bill, date, amount, debt
    QLineEdit* CurrencyEdit1; // 还款
    QLabel* Label20;          // 剩余
    QLineEdit* Edit1;         // 备注
    QCheckBox* CheckBox1;     // 收款后打印收款单据
    QPushButton* BitBtn1;
    QPushButton* BitBtn2;

    // The panel's 还款 and the bill grid's 本单还款 (the command checks the right).
    static void openFromMain();

    void BitBtn1Click();
};

extern ThkForm* hkForm;
