#pragma once
#include <QDialog>
#include <QString>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

// "修改套装所需产品数量": the quantity of one component of the product set
// being edited, the current row of [临时套装产品] (ADODS_tmptzcp). 确定
// rewrites the row's [数量] and [价值]; the product dialog then brings its
// totals along with applyToTotals().
class TxgcpslForm : public QDialog {
    Q_OBJECT
public:
    explicit TxgcpslForm(QWidget* parent = nullptr);

    // The current component; false when [临时套装产品] is closed or empty.
    bool prepare();

    double ysl = 0;  // the component's quantity before the change
    double cpsj = 0; // the component product's [售价]; 0 when it no longer exists
    // What the last 确定 stored: the new quantity and the change of the
    // row's value, Round((new − ysl) × 100 × cpsj) / 100.
    double xsl = 0;
    double jzbd = 0;

    // After an accepted showing: cpsl := new + (cpsl − ysl), zjz += the change.
    void applyToTotals(double& cpsl, double& zjz) const;

    QGroupBox* GroupBox1; // 产品信息
    QLabel* Label1;       // 产品编号：
    QLabel* Label5;
    QLabel* Label2;       // 产品名称：
    QLabel* Label6;
    QLabel* Label3;       // 产品类别：
    QLabel* Label7;
    QLabel* Label4;       // 产品单位：
    QLabel* Label8;
    QLabel* Label9;       // 套装所需产品数量：
    QLineEdit* Edit1;     // the quantity, decimals allowed
    QPushButton* BitBtn1; // 确定
    QPushButton* BitBtn2; // 取消

public slots:
    void okClicked();
};

extern TxgcpslForm* xgcpslForm;
