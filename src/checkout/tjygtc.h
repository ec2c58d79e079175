#pragma once
#include <QDialog>
#include <QString>

#include "checkout/checkoutrules.h"

class DataGrid;
class DefaultOnExit;
class QDoubleSpinBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QToolButton;
class QWidget;

// The staff commission picker: chooses one employee for the line being
// edited and works out his commission from the rules of the line's item for
// his type and the way he came to the work (轮单, 点单, 其它). It edits the
// line editor's staff list [临时员工提成1]; the line editor stores that list
// as the line's staff on its own 确定.
//
//   tjygtcForm->setUpAdd(checkout::KindService, code, unitPrice);
//   ui::execDialog(tjygtcForm);
class TtjygtcForm : public QDialog {
    Q_OBJECT
public:
    explicit TtjygtcForm(QWidget* parent = nullptr);

    // Adding an employee to the list; the caller has checked that the item
    // has a commission rule (HasCommissionStrategy).
    void setUpAdd(const QString& kind, const QString& code, double base);
    // Changing the way, rate and amount of the selected row of the list;
    // false (nothing prepared) when the list is closed or empty.
    bool setUpModify(const QString& kind, const QString& code, double base);

    // --- public fields --------------------------------------------------------
    bool tjbz = false;  // true adding, false modifying the selected row
    QString xzygbh;     // 员工编号 of the chosen employee
    QString tclb;       // the rule kind: "服务项目" or "产品"
    QString tcxm;       // the item code of the rules
    double tcjs = 0;    // the commission base: the line's unit price
    QString tcfs = commission::MethodNone; // 提成方式 of the chosen employee's type
    double ldbl = 0, ldje = 0, ddbl = 0, ddje = 0, qtbl = 0, qtje = 0;

    // --- controls ---------------------------------------------------------------
    QGroupBox* GroupBox1; // 提成策略
    DataGrid* DBGrid1;    // [临时销售提成3]
    QGroupBox* GroupBox2; // 选择员工
    QLabel* Label1;       // 员工编号：
    QLineEdit* Edit1;     // search text for the employee
    QToolButton* SpeedButton1;
    QLabel* Label5;       // the employee number while modifying
    QLabel* Label2;       // 员工姓名：
    QLabel* Label6;
    QLabel* Label3;       // 员工类型：
    QLabel* Label7;
    QLabel* Label4;       // 提成方式：
    QLabel* Label8;
    QLabel* Label9;       // 点单方式：
    QRadioButton* RadioButton1; // 轮单
    QRadioButton* RadioButton2; // 点单
    QRadioButton* RadioButton3; // 其它
    QLabel* Label10;      // 提成比例：
    QLineEdit* Edit2;     // the rate in percent
    QLabel* Label11;      // %
    QLabel* Label12;      // 提成金额：
    QDoubleSpinBox* CurrencyEdit1;
    QPushButton* BitBtn1; // 确定
    QPushButton* BitBtn2; // 取消
    // The employee chooser, hidden until used.
    QWidget* Panel1;
    DataGrid* DBGrid2;    // ADODS_xzjs
    QPushButton* BitBtn3; // 选中
    QPushButton* BitBtn4; // 取消

public slots:
    void confirmClicked();
    void employeeEdited(const QString& text);
    void chooserButtonClicked();
    void chooseClicked();
    void chooserCancelClicked();
    // The operator clicked a way: the rate and amount of that way.
    void wayClicked();
    // What leaving the rate does: empty becomes "0.00"; the amount follows.
    void rateLeft();
    // Any change of the amount: the rate follows.
    void amountChanged();

protected:
    void done(int r) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void fillRuleGrid();
    // tcfs and the six values of the rule for the type (none: "不参与提成", 0).
    void readRule(const QString& type);
    CommissionPair checkedWay() const;
    RuleValues ruleValues() const;
    void setAmount(double amount);
    void showChooser(const QString& text);
    void closeChooser();
    void placeChooser();
    void setUpCommon(const QString& kind, const QString& code, double base);
    void rateChanged();
    DefaultOnExit* m_rateExit = nullptr;
};

extern TtjygtcForm* tjygtcForm;
