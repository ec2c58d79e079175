#pragma once
#include <QDialog>

class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QPushButton;

// "充值提成": adds or changes one amount range of the recharge or the renewal
// commission ranges. The ranges of one table never share an amount, ends
// included, so that at most one can match a payment.
class TcztcForm : public QDialog {
    Q_OBJECT
public:
    explicit TcztcForm(QWidget* parent = nullptr);

    // 1 [储值卡充值提成设置], 2 [套餐续费提成设置].
    int czlx = 0;
    // true = add a range, false = modify the one numbered xgbh.
    bool tjbz = false;
    int xgbh = 0;

    QLabel* Label1;
    QDoubleSpinBox* CurrencyEdit1; // 起始金额
    QLabel* Label2;
    QDoubleSpinBox* CurrencyEdit2; // 结束金额
    QLabel* Label3;
    QLineEdit* Edit1;              // 提成比率, a fraction
    QLabel* Label4;                // ">0 且 <1"
    QPushButton* BitBtn1;          // 确定
    QPushButton* BitBtn2;          // 取消

signals:
    // A range of the kind czlx was written.
    void rangesSaved(int czlx);

public slots:
    void save();
};

extern TcztcForm* cztcForm;
