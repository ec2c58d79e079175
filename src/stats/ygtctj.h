#pragma once
#include "stats/statsframe.h"

class DataGrid;
class QComboBox;
class QLineEdit;
class QPushButton;
class QTabWidget;

// "员工提成统计": per employee the sums of 业绩 and commission over a
// period, and the single commission entries.
class TygtctjForm : public stats::StatsWindow {
    Q_OBJECT
public:
    explicit TygtctjForm(QWidget* parent = nullptr);
    // The main window's "员工提成查询" (its right checked there).
    static void openFromMain();
    void prepare();

    QTabWidget* PageControl1;
    periodquery::PeriodPanel* Panel1;
    QComboBox* ComboBox1;
    QLineEdit* Edit1;
    QPushButton* BitBtn1;
    DataGrid* DBGrid1;
    periodquery::PeriodPanel* Panel2;
    QComboBox* ComboBox2;
    QLineEdit* Edit2; // 项目：
    QLineEdit* Edit3; // 员工姓名：
    QPushButton* BitBtn2;
    DataGrid* DBGrid2;

    // The summary that "提成类型：" selects now.
    db::DataSet* summary() const;

public slots:
    void runSummary(const periodquery::Period& p, bool newFilter);
    void runEntries(const periodquery::Period& p, bool newFilter);

protected:
    void done(int r) override;
};

extern TygtctjForm* ygtctjForm;
