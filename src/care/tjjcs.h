#pragma once
#include <QDialog>

class QCheckBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;

// "添加寄存商品": the quantity and the optional expiry of one good; "添加"
// appends it to the goods list of the deposit being entered.
class TtjjcsForm : public QDialog {
    Q_OBJECT
public:
    explicit TtjjcsForm(QWidget* parent = nullptr);

    QLabel* Label1;
    QLabel* Label2;        // the product's name
    QLabel* Label3;        // its unit
    QLabel* Label4;
    QLineEdit* Edit1;      // 寄存数量
    QCheckBox* CheckBox1;  // 寄存有效期：
    QDateEdit* DateEdit1;
    QPushButton* BitBtn1;  // 添加
    QPushButton* BitBtn2;  // 取消

    // For the product: an empty quantity, today's date, no expiry.
    void prepare(const QString& product, const QString& unit);
    void BitBtn1Click();
};

extern TtjjcsForm* tjjcsForm;
