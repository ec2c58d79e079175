#pragma once
#include "stats/statsframe.h"

namespace barchart {
class BarChartView;
class BarSeries;
} // namespace barchart

class DataGrid;
class ReadBar;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QTabWidget;

// "会员交费统计": the payments of a period with their filters, the same
// payments in detail, and the package renewals of the period per member as
// a bar chart.
class ThyjftjForm : public stats::StatsWindow {
    Q_OBJECT
public:
    explicit ThyjftjForm(QWidget* parent = nullptr);
    // The main window's "会员交费统计" (its right checked there).
    static void openFromMain();
    // The opener's preparation: today's lists and chart, the filters reset.
    void prepare();

    QTabWidget* PageControl1;
    periodquery::PeriodPanel* Panel1; // 会员交费统计
    periodquery::PeriodPanel* Panel2; // 会员交费明细
    periodquery::PeriodPanel* Panel3; // 套餐交费排行
    QComboBox* ComboBox1;             // fee type
    QLineEdit* Edit1;                 // 员工姓名：
    QLineEdit* Edit2;                 // 会员姓名：
    QCheckBox* CheckBox1;             // 只显示欠款记录
    QPushButton* BitBtn1;
    QPushButton* BitBtn4;             // 收款
    DataGrid* DBGrid1;
    QLineEdit* Edit3;                 // 会员信息：
    QPushButton* BitBtn2;
    DataGrid* DBGrid2;
    QComboBox* ComboBox2;             // 会员类别：
    QPushButton* BitBtn3;
    barchart::BarChartView* DBChart1;
    ReadBar* chartBar = nullptr; // the sign of a long chart read, with 取消
    // The chart's current series.
    barchart::BarSeries* zxt = nullptr;

    // 收款: the member's debt over all periods after the rights check
    // (还款); false when nothing is to be collected (no row, denied, no debt).
    bool collectDebt();

public slots:
    void runFees(const periodquery::Period& p);    // 查询 of the fee list
    void reopenFees(const periodquery::Period& p); // its presets: the filter kept
    void feeChoiceChanged();                       // type or debt box alone
    void runDetail(const periodquery::Period& p);
    void reopenDetail(const periodquery::Period& p);
    void runChart(const periodquery::Period& p);

protected:
    void done(int r) override;

private:
    periodquery::Filter feeChoiceFilter() const;
    void printList(bool detail);
};

extern ThyjftjForm* hyjftjForm;
