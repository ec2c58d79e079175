#pragma once
#include <QDialog>
#include <QString>
#include <optional>

class DataGrid;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QWidget;

namespace db {
class DataSet;
}

// One sellable item of the commission lists: its kind ([类别]) and code.
struct CommissionItem {
    QString kind;
    QString code;
};

// "提成策略": the sale commission rules of every enabled item, per employee
// type (first tab), and the recharge and renewal commission schemes (second
// tab). The rules are written by the set-commission dialogs; the ranges by
// the "充值提成" dialog; the scheme row by this window's "保存".
class TtcclForm : public QDialog {
    Q_OBJECT
public:
    explicit TtcclForm(QWidget* parent = nullptr);

    // The main menu's "提成策略": the right, the preparation, the window.
    static void openFromMain();
    // Rebuilds the item list, shows the first item's detail, loads the
    // recharge tab and resets the query bar; the window is then shown.
    void prepare();

    // Refills [临时销售提成1] with one line per employee type for the item
    // (or for none: every type without a rule) and lays DBGrid2 out.
    void FillTypeCommissions(const std::optional<CommissionItem>& item);
    // The item under the cursor of the list; none when it is closed or empty.
    std::optional<CommissionItem> currentItem() const;
    // Lays a range grid out after its dataset was opened.
    void layoutRangeGrid(DataGrid* grid);
    // The range grid of a table: 1 recharges (DBGrid3), 2 renewals (DBGrid4).
    DataGrid* rangeGrid(int czlx) const;

    QTabWidget* PageControl1;
    QWidget* TabSheet1; // 服务销售提成设置
    QWidget* TabSheet2; // 充值续费提成设置

    // --- first tab -------------------------------------------------------
    QLabel* Label1;
    QComboBox* ComboBox1; // 提成类型
    QLabel* Label3;
    QLineEdit* Edit1;     // 查询名称
    QPushButton* BitBtn1; // 查询
    QPushButton* BitBtn2; // 设置提成
    QPushButton* BitBtn3; // 退出
    DataGrid* DBGrid1;    // items
    QLabel* Label4;       // 提成策略明细：
    QLabel* Label2;       // the current item's name, red
    DataGrid* DBGrid2;    // per employee type

    // --- second tab ------------------------------------------------------
    QRadioButton* RadioButton1; // 方案一
    QGroupBox* GroupBox1;       // 储值卡充值提成设置
    DataGrid* DBGrid3;
    QPushButton* BitBtn4;       // 添加
    QPushButton* BitBtn5;       // 修改
    QPushButton* BitBtn6;       // 删除
    QGroupBox* GroupBox2;       // 套餐续费提成设置
    DataGrid* DBGrid4;
    QPushButton* BitBtn7;       // 添加
    QPushButton* BitBtn8;       // 修改
    QPushButton* BitBtn9;       // 删除
    QRadioButton* RadioButton2; // 方案二
    QLabel* Label5;
    QLineEdit* Edit2;           // recharge percentage
    QLabel* Label6;
    QLineEdit* Edit3;           // renewal percentage
    QLabel* Label7;
    QCheckBox* CheckBox1;       // 套餐续费用储值卡付款也提成
    QPushButton* BitBtn10;      // 保存
    QPushButton* BitBtn11;      // 退出

public slots:
    void kindChanged();
    void queryClicked();
    // Label2 and the detail follow the current item.
    void refreshDetail();
    void setCommissionClicked();
    void addRange(int czlx);
    void modifyRange(int czlx);
    void deleteRange(int czlx);
    void saveScheme();
    // Every way of closing: the list's filter off, the tab datasets closed.
    void done(int r) override;

private:
    QWidget* buildItemsTab();
    QWidget* buildRechargeTab();
    void fillItemList();
    void layoutItemGrid();
    void loadRechargeTab();
    // The kind condition of the combo ("" for 所有类型).
    QString kindCondition() const;
    db::DataSet* rangeDataSet(int czlx) const;

    // Set while the window itself moves or refilters the list, which then
    // refreshes the detail once at the end instead of at every row.
    bool m_loading = false;
    // From the preparation to the closing.
    bool m_open = false;
};

extern TtcclForm* tcclForm;

// Number edits of the commission windows. Reads the edit as a number; a text
// that is none (the key filter lets "1.2.3" through) shows the conversion
// error, puts the focus on the edit and returns false, so that the handler
// stops before it writes anything.
namespace commissionedit {
bool readNumber(QLineEdit* edit, double& value);
// An empty edit becomes "0" first.
bool readNumberOrZero(QLineEdit* edit, double& value);
} // namespace commissionedit
