#pragma once
#include <QDialog>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace db {
class DataSet;
}

// "取出寄存商品": takes a quantity out of one deposit line.
class TqcjcspForm : public QDialog {
    Q_OBJECT
public:
    explicit TqcjcspForm(QWidget* parent = nullptr);

    // The remaining quantity of the line being taken from, and its [编号].
    int jcsysl = 0;
    qint64 jcbh = 0;

    QGroupBox* GroupBox1;
    QLabel *Label1, *Label5;  // 寄存单号
    QLabel *Label2, *Label6;  // 客人姓名
    QLabel *Label3, *Label7;  // 商品名称
    QLabel *Label4, *Label8;  // 剩余数量
    QLabel* Label9;           // 计量单位：
    QLabel* Label10;
    QLineEdit* Edit1;         // 取出数量
    QLabel* Label11;
    QLineEdit* Edit2;         // 取出备注
    QPushButton* BitBtn1;     // 确定
    QPushButton* BitBtn2;     // 取消

    // Filled from a row of the deposit list.
    void prepare(const db::DataSet& deposit);
    void BitBtn1Click();

signals:
    // The take-out went to the table, booked or refused there (the line
    // changed since it was listed): the deposit lists read it again.
    void linesChanged();
};

extern TqcjcspForm* qcjcspForm;
