#pragma once
#include <QMap>

#include "stats/statsframe.h"

namespace db {
class DataSet;
}
class QComboBox;
class QLabel;
class QPushButton;

// "综合统计": the money taken in over a period by way of payment, from the
// members' payments and from the bills, for all operators or one.
class TzhtjForm : public stats::StatsWindow {
    Q_OBJECT
public:
    explicit TzhtjForm(QWidget* parent = nullptr);
    // The main window's "综合统计" (its right checked there).
    static void openFromMain();
    void prepare();

    periodquery::PeriodPanel* Panel1;
    QComboBox* ComboBox1;      // 操作员：
    QPushButton* SpeedButton1; // 统计
    QLabel* Label22;           // the period computed
    QLabel* Label23;           // the operator chosen
    // The nineteen figures by objectName (Label24 ... Label48).
    QMap<QString, QLabel*> figures;
    QLabel* figure(const QString& name) const { return figures.value(name); }

public slots:
    void compute(const periodquery::Period& p);
    // 打印: the shift receipt titled "综合统计小票" with the figures shown.
    void printReceipt();

private:
    void showFigures(const periodquery::Period& p);
    // The one row of both sums, read in steps.
    db::DataSet* m_takings = nullptr;
};

extern TzhtjForm* zhtjForm;
