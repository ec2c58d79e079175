#pragma once
#include <QDialog>
#include <QString>

class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace db {
class DataSet;
}

// The line editor of the stock documents: price, quantity and remark of one
// product, with the amount computed from them. It adds a line to the
// picker's list or changes the current line of the document itself.
class TcprkxxForm : public QDialog {
    Q_OBJECT
public:
    // dkfs: where 确定 stores the line.
    enum Mode { AddToPicker = 1, ChangeStockIn = 2, ChangeStockOut = 3 };

    explicit TcprkxxForm(QWidget* parent = nullptr);

    // A new line of the product (a row with [产品编号], [产品名称], [单位],
    // [规格], [进价]) for the picker in its mode (1 stock-in, 2 stock-out).
    void prepareAdd(const db::DataSet& product, int pickerMode);
    // The document's current line in mode 2 or 3; false when the document
    // has no line.
    bool prepareChange(int mode);

    int dkfs = 0;   // Mode; 0 until prepared
    double yje = 0; // the changed line's amount before the change; 0 when adding

    QLabel* Label1;                // 产品编号：
    QLabel* Label5;                // the code
    QLabel* Label2;                // 产品名称：
    QLabel* Label6;                // the name
    QLabel* Label3;                // 单    位：
    QLabel* Label7;                // the unit
    QLabel* Label4;                // 规    格：
    QLabel* Label8;                // 规格, the product's size or model
    QLabel* Label9;                // 单    价：
    QDoubleSpinBox* CurrencyEdit1; // the price (red, bold)
    QLabel* Label10;               // 数    量：
    QLineEdit* Edit1;              // the quantity, decimals allowed
    QLabel* Label11;               // 备    注：
    QLineEdit* Edit2;              // the remark
    QPushButton* BitBtn1;          // 确定
    QPushButton* BitBtn2;          // 取消

public slots:
    // Stores the line and closes; a quantity or price that is not a good
    // number is refused with a message and nothing is stored.
    void okClicked();
};

extern TcprkxxForm* cprkxxForm;
