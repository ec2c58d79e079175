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

// "修改提成": the rule of one employee type in the per-type list of the
// set-commission dialog. It changes only that list line; the rules table is
// written by the set-commission dialog's save.
class TxgtcForm : public QDialog {
    Q_OBJECT
public:
    explicit TxgtcForm(QWidget* parent = nullptr);

    // A card type or package: one value stands for all three pairs.
    bool xsbz = false;

    // Fills the dialog from the current line of the per-type list, with the
    // item's price text and kind.
    void prepare(db::DataSet& line, const QString& priceText, const QString& kind);

    QGroupBox* GroupBox1; // 员工类型
    QLabel* Label1;
    QLabel* Label3;       // the type
    QLabel* Label2;
    QLabel* Label4;       // the price
    QLabel* Label5;
    QComboBox* ComboBox1; // 提成方式
    QLabel* Label10;      // 轮单提成： / 销售提成：
    QLineEdit* Edit1;
    QLabel* Label11;      // 点单提成：
    QLineEdit* Edit2;
    QLabel* Label12;      // 其它：
    QLineEdit* Edit3;
    QPushButton* BitBtn1; // 保存
    QPushButton* BitBtn2; // 取消

public slots:
    void methodChanged();
    void save();

private:
    db::DataSet* m_line = nullptr;
};

extern TxgtcForm* xgtcForm;
