#pragma once
#include <QDialog>
#include <QString>

class DataGrid;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QToolButton;

// "商品寄存": the goods customers left at the centre and the take-outs from
// them. By default only lines still held and not expired are listed. Opens
// the deposit entry, takes out part of a line, deletes a line with its
// take-outs, searches by customer name and prints either list.
class TspjcForm : public QDialog {
    Q_OBJECT
public:
    explicit TspjcForm(QWidget* parent = nullptr);

    // The main window's tool button "商品寄存" (its right is checked by the command).
    static void openFromMain();
    // Both lists opened, the deposits under the default filter, the first tab.
    void prepare();

    // "[剩余数量]>0 and [有效期]>='<today>'": held and not expired ("无"
    // sorts after every date).
    static QString defaultFilter();

    QToolButton* SpeedButton1;  // 寄存
    QToolButton* SpeedButton2;  // 取出
    QToolButton* SpeedButton3;  // 删除
    QToolButton* SpeedButton4;  // 打印
    QLabel* Label1;             // the note on the default filter
    QLabel* Label2;
    QLineEdit* Edit1;           // 客人姓名
    QPushButton* BitBtn1;       // 查询
    QCheckBox* CheckBox1;       // 显示全部
    QTabWidget* PageControl1;
    QWidget *TabSheet1, *TabSheet2;
    DataGrid* DBGrid1;          // deposits
    DataGrid* DBGrid2;          // take-outs

    // Re-opened after a deposit, a take-out or a delete, their filters kept.
    void reloadDeposits();
    void reloadTakeOuts();
    void reloadLists();

    void SpeedButton1Click();
    void SpeedButton2Click();
    void SpeedButton3Click();
    void SpeedButton4Click();
    void BitBtn1Click();

    // Every way of closing: both lists closed, their filters off.
    void done(int r) override;
};

extern TspjcForm* spjcForm;
