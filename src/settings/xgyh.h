#pragma once
#include <QDialog>
#include <QString>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace db {
class DataSet;
}

// "修改优惠": the promotion of one card type in the per-type list of the
// scheme dialog. It changes only that list line; the rules table is written
// by the scheme dialog's save.
class TxgyhForm : public QDialog {
    Q_OBJECT
public:
    explicit TxgyhForm(QWidget* parent = nullptr);

    // Fills the dialog from the current line of the per-type list
    // ([临时促销设置2]) and the item's price text.
    void prepare(db::DataSet& line, const QString& priceText);

    QGroupBox* GroupBox1; // 会员类型
    QLabel* Label1;
    QLabel* Label3;       // the card type
    QLabel* Label2;
    QLabel* Label4;       // the price
    QLabel* Label5;       // 优惠方式：
    QComboBox* ComboBox1;
    QLineEdit* Edit1;     // factor or amount
    QPushButton* BitBtn1; // 保存
    QPushButton* BitBtn2; // 取消

public slots:
    void modeChanged();
    void save();

private:
    db::DataSet* m_line = nullptr;
};

extern TxgyhForm* xgyhForm;
