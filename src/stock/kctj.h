#pragma once
#include <QDialog>

class DataGrid;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

// "库存统计": the stock of every product (quantity, value, cost price),
// filtered like the product management list; opens the movement journal
// of the chosen product and prints the product report. Changes nothing.
class TkctjForm : public QDialog {
    Q_OBJECT
public:
    explicit TkctjForm(QWidget* parent = nullptr);

    // The main window's "库存统计" (its right checked there): prepared and shown.
    static void prepareAndShow();
    // The category list, the filters cleared, the products not disabled.
    void prepare();

    QPushButton* BitBtn1;  // 查看明细
    QPushButton* BitBtn2;  // 打印
    QPushButton* BitBtn3;  // 退出
    QComboBox* ComboBox1;  // 产品类别：
    QLineEdit* Edit1;      // 产品名称：
    QPushButton* BitBtn4;  // 查询
    QCheckBox* CheckBox1;  // 显示禁用项目
    DataGrid* DBGrid1;

public slots:
    void queryClicked();
    // The category or the box changed: filtered without the name.
    void refilter();
    void detailClicked();
    void printClicked();

protected:
    void done(int r) override;

private:
    void applyFilterRule(bool withName);
};

extern TkctjForm* kctjForm;
