#pragma once
#include <QDialog>
#include <QString>

class DataGrid;
class QComboBox;
class QDoubleSpinBox;
class QLineEdit;
class QPushButton;

// "退套餐": package sessions taken back from the member list's current row,
// marked line by line in [临时退套餐] (退价); 确定 asks how the refund is paid
// out (TtkfsForm), which books it.
class TttcForm : public QDialog {
    Q_OBJECT
public:
    explicit TttcForm(QWidget* parent = nullptr);

    double stze = 0; // total refund of the marked lines
    QString dqhykh, dqhyxm;

    DataGrid* DBGrid1;
    QPushButton* BitBtn1;          // 退价
    QDoubleSpinBox* CurrencyEdit1; // 实退金额
    QComboBox* ComboBox1;          // 经办员工
    QLineEdit* Edit1;              // 备注信息
    QPushButton* BitBtn2;          // 确定
    QPushButton* BitBtn3;          // 取消

    // The member list's 退套餐 for its current row.
    static void openFromList();

    void BitBtn1Click();
    void BitBtn2Click();
    void done(int r) override;
};

extern TttcForm* ttcForm;
