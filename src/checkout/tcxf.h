#pragma once
#include <QString>

#include "checkout/memberbox.h"

class DataGrid;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;

// "套餐续费": the member's package items with their sessions in the scratch
// lines [临时套餐续费]; sessions are added per item (续费), by a new item
// (添加项目) or by a whole package (添加套餐); 确定 hands the amount due to
// the payment dialog, which books the renewal.
class TtcxfForm : public checkout::MemberDialog {
    Q_OBJECT
public:
    explicit TtcxfForm(QWidget* parent = nullptr);

    int dkfs = 0;      // 1 member list (its current row), 2 main panel
    double bcyf = 0;   // amount due
    double xmhj = 0;   // item total
    QString dqhysr;    // birthday 'MM-dd'

    QGroupBox* GroupBox2; // caption: the package
    DataGrid* DBGrid1;
    QPushButton* BitBtn1; // 续费
    QPushButton* BitBtn2; // 添加项目
    QPushButton* BitBtn3; // 添加套餐
    QPushButton* BitBtn4; // 确定
    QPushButton* BitBtn5; // 取消
    QComboBox* ComboBox1; // 经办员工
    QCheckBox* CheckBox1; // 打印小票

    static void openFromMain();
    static void openFromList();

    void BitBtn1Click();
    void BitBtn2Click();
    void BitBtn3Click();
    void BitBtn4Click();
    // The package chooser picked a package: its items join the lines.
    void addPackage(const QString& code, const QString& name, double price);

    void done(int r) override;

private:
    void prepare(const QString& card, const QString& name, const QString& phone, const QString& balanceText,
                 const QString& packageName, const QString& birthday, int from);
    void layoutLines();
};

extern TtcxfForm* tcxfForm;
