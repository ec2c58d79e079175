#pragma once
#include "stats/statsframe.h"

class DataGrid;

// A statistics window of one list over one period strip: the shift history
// and the points-exchange statistics.
class StatsListWindow : public stats::StatsWindow {
    Q_OBJECT
public:
    StatsListWindow(const QString& objectName, const QString& caption, db::DataSet* ds,
                    const QList<int>& widths, const QList<int>& hidden, QWidget* parent = nullptr);

    periodquery::PeriodPanel* Panel1;
    DataGrid* DBGrid1;

    db::DataSet* list() const { return m_list; }
    // Opened for the period; the filter as it is.
    void reopenList(const periodquery::Period& p);

protected:
    void done(int r) override;

private:
    db::DataSet* m_list;
    QList<int> m_widths;
    QList<int> m_hidden;
};
