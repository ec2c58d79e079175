#pragma once
#include "stats/statsframe.h"

namespace barchart {
class BarChartView;
class BarSeries;
} // namespace barchart

class DataGrid;
class ReadBar;
class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;

// "消费分析": the booked lines of a period by service item and by product,
// summed per item, listed one by one and drawn as bar charts; products with
// their profit at the current cost price.
class TxffxForm : public stats::StatsWindow {
    Q_OBJECT
public:
    explicit TxffxForm(QWidget* parent = nullptr);
    // The main window's "消费分析" (its right checked there).
    static void openFromMain();
    void prepare();

    QTabWidget* PageControl1;
    QTabWidget* PageControl2;
    QTabWidget* PageControl3;
    periodquery::PeriodPanel* Panel1; // 护理消费汇总
    QComboBox* ComboBox1;
    QLineEdit* Edit2;
    QPushButton* BitBtn1;
    DataGrid* DBGrid1;
    periodquery::PeriodPanel* Panel2; // 护理消费明细
    QComboBox* ComboBox2;
    QLineEdit* Edit1;
    QPushButton* BitBtn2;
    DataGrid* DBGrid2;
    periodquery::PeriodPanel* Panel3; // services chart
    QComboBox* ComboBox3;
    QComboBox* ComboBox4;
    QPushButton* BitBtn3;
    QRadioButton* RadioButton1;
    QRadioButton* RadioButton2;
    barchart::BarChartView* DBChart1;
    ReadBar* serviceChartBar = nullptr; // the sign of a long chart read, with 取消
    periodquery::PeriodPanel* Panel4; // 产品销售汇总
    QComboBox* ComboBox5;
    QLineEdit* Edit3;
    QPushButton* BitBtn4;
    DataGrid* DBGrid3;
    periodquery::PeriodPanel* Panel5; // 产品销售明细
    QComboBox* ComboBox6;
    QLineEdit* Edit4;
    QPushButton* BitBtn5;
    DataGrid* DBGrid4;
    periodquery::PeriodPanel* Panel6; // products chart
    QComboBox* ComboBox7;
    QPushButton* BitBtn6;
    QRadioButton* RadioButton3;
    QRadioButton* RadioButton4;
    QRadioButton* RadioButton5;
    barchart::BarChartView* DBChart2;
    ReadBar* productChartBar = nullptr;
    barchart::BarSeries* hlzxt = nullptr;
    barchart::BarSeries* cpzxt = nullptr;

    // The services summary that "消费类型：" selects now.
    db::DataSet* serviceSummary() const;

public slots:
    void runServiceSummary(const periodquery::Period& p, bool newFilter);
    void runServiceLines(const periodquery::Period& p, bool newFilter);
    void runServiceChart(const periodquery::Period& p);
    void rebuildServiceChart();
    void runProductSummary(const periodquery::Period& p, bool newFilter);
    void runProductLines(const periodquery::Period& p, bool newFilter);
    void runProductChart(const periodquery::Period& p);
    void rebuildProductChart();

protected:
    void done(int r) override;

private:
    db::DataSet* serviceChartQuery(QVariantMap* params) const;
    db::DataSet* productChartQuery(QVariantMap* params) const;
};

extern TxffxForm* xffxForm;
