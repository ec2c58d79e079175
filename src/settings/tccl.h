#pragma once
#include <QString>
#include <optional>

#include "settings/commissionedits.h"
#include "settings/itemruleswindow.h"
#include "settings/itemschemedialog.h"

class DataGrid;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QWidget;

namespace db {
class DataSet;
}

// "提成策略": the sale commission rules of every enabled item, per employee
// type (first tab "服务销售提成设置", the detail DBGrid2), and the recharge
// and renewal commission schemes (second tab "充值续费提成设置"). The rules
// are written by the set-commission dialogs (BitBtn2 "设置提成"); the ranges
// by the "充值提成" dialog; the scheme row by this window's "保存".
class TtcclForm : public ItemRulesWindow {
    Q_OBJECT
public:
    explicit TtcclForm(QWidget* parent = nullptr);

    // The preparation and the window (the main menu's command checks the right).
    static void prepareAndShow();
    // Rebuilds the item list, shows the first item's detail, loads the
    // recharge tab and resets the query bar; the window is then shown.
    void prepare();

    // Refills [临时销售提成1] with one line per employee type for the item
    // (or for none: every type without a rule) and lays DBGrid2 out.
    void FillTypeCommissions(const std::optional<CommissionItem>& item);
    // The set-commission dialog saved the item's rules.
    void commissionsSaved(const CommissionItem& item) { FillTypeCommissions(item); }
    // The range dialog saved a range of the kind (1 recharge, 2 renewal).
    void rangesSaved(int czlx) { layoutRangeGrid(rangeGrid(czlx)); }
    // The item under the cursor of the list; none when it is closed or empty.
    std::optional<CommissionItem> currentItem() const;
    // Lays a range grid out after its dataset was opened.
    void layoutRangeGrid(DataGrid* grid);
    // The range grid of a table: 1 recharges (DBGrid3), 2 renewals (DBGrid4).
    DataGrid* rangeGrid(int czlx) const;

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
    void addRange(int czlx);
    void modifyRange(int czlx);
    void deleteRange(int czlx);
    void saveScheme();
    // Every way of closing: the list's filter off, the tab datasets closed.
    void done(int r) override;

protected:
    void fillItemList() override;
    void fillDetail() override;
    void openRulesDialog() override;

private:
    QWidget* buildRechargeTab();
    void loadRechargeTab();
    db::DataSet* rangeDataSet(int czlx) const;
};

extern TtcclForm* tcclForm;
