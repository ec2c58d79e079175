#pragma once
#include "stats/statsframe.h"

namespace barchart {
class BarChartView;
class BarSeries;
} // namespace barchart

class DataGrid;
class ReadBar;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QTabWidget;

// "会员消费统计": the booked bills of a period with the lines of the chosen
// one, every bill line, the pending bills, the dormant members and the
// members' consumption ranking (list or bar chart).
class ThyxftjForm : public stats::StatsWindow {
    Q_OBJECT
public:
    explicit ThyxftjForm(QWidget* parent = nullptr);
    // The main window's "会员消费统计" (its right checked there).
    static void openFromMain();
    void prepare();

    QTabWidget* PageControl1;
    periodquery::PeriodPanel* Panel1; // bills
    QLineEdit* Edit1;                 // 会员姓名：
    QLineEdit* Edit2;                 // 消费单号：
    QPushButton* BitBtn1;
    DataGrid* DBGrid1;
    QLabel* Label20;                  // the chosen bill's number
    DataGrid* DBGrid2;
    periodquery::PeriodPanel* Panel2; // bill lines
    QLineEdit* Edit3;
    QComboBox* ComboBox1;             // 分类：
    QLineEdit* Edit4;                 // 产品/护理：
    QPushButton* BitBtn2;
    DataGrid* DBGrid3;
    periodquery::PeriodPanel* Panel3; // pending bills
    QLineEdit* Edit5;
    QLineEdit* Edit6;                 // 挂账单号：
    QPushButton* BitBtn3;
    DataGrid* DBGrid4;
    QLabel* Label21;
    DataGrid* DBGrid5;
    QLineEdit* Edit7;                 // days
    QLineEdit* Edit8;                 // member name
    QPushButton* SpeedButton16;       // 查询
    QPushButton* SpeedButton13;       // 打印
    QPushButton* SpeedButton14;       // 退出
    DataGrid* DBGrid6;
    periodquery::PeriodPanel* Panel4; // ranking
    QComboBox* ComboBox2;             // 会员类型：
    QLineEdit* Edit9;
    QPushButton* BitBtn4;
    QRadioButton* RadioButton1;       // 列表显示
    QRadioButton* RadioButton2;       // 图表显示
    QStackedWidget* PageControl2;
    DataGrid* DBGrid7;
    QRadioButton* RadioButton3;       // 按消费金额统计
    QRadioButton* RadioButton4;       // 按消费次数统计
    barchart::BarChartView* DBChart1;
    barchart::BarSeries* zxt = nullptr;
    // The chart's sign of a long read, with 取消.
    ReadBar* chartBar = nullptr;

public slots:
    void showBillLines();
    void showPendingLines();
    void runBills(const periodquery::Period& p, bool newFilter);
    void runLines(const periodquery::Period& p, bool newFilter);
    void runPending(const periodquery::Period& p, bool newFilter);
    void runDormant();
    void runRanking(const periodquery::Period& p, bool newFilter);
    // The measure buttons: the chart again on the data as fetched.
    void rebuildRankingChart();

protected:
    void done(int r) override;

private:
    void printDormant();
};

extern ThyxftjForm* hyxftjForm;
