#pragma once
#include <QDateTime>
#include <QDialog>
#include <QList>
#include <QString>

#include "shared/periodquery.h"

class DataGrid;
class QComboBox;
class QTabWidget;

// What the statistics windows share beyond the period shape: the tab pages
// that each hold one period panel, their lists and the printed captions.
namespace stats {

// "打印日期：" + the moment as 'yyyy-MM-dd HH:mm:ss' + two blanks.
QString printDateCaption(const QDateTime& at = QDateTime::currentDateTime());
// prefix + first day + " 至 " + last day.
QString periodCaption(const QString& prefix, const periodquery::Period& p);

// The panel names of the n-th strip of a window (Image n, DateEdit 2n-1 and
// 2n, Label n) with its print and exit buttons.
periodquery::PeriodPanel::Names panelNames(const QString& picture, int firstEdit, const QString& toLabel,
                                           const QString& print, const QString& exit);

// A tab page holding a period panel; the panel is returned.
periodquery::PeriodPanel* addPanelTab(QTabWidget* tabs, const QString& caption, const QString& objectName,
                                      QString* qsrq, QString* jsrq, const periodquery::PeriodPanel::Names& names);

// Refills a list: the first entry, then the column read through ADODS_list; index 0.
void refillList(QComboBox* list, const QString& first, const QString& sql);

// Widths of a grid's columns by position; further columns keep theirs. A
// dataset still awaiting its first rows is laid out when they come.
void layoutByPosition(DataGrid* grid, const QList<int>& widths, const QList<int>& hidden = {});

// Fills a period report over the dataset (the rows its filter lets through)
// and previews it.
void previewList(periodquery::PeriodReportForm* r, db::DataSet* ds, const QString& left, const QString& right);

// A statistics window: modal, with its one stored period.
class StatsWindow : public QDialog {
    Q_OBJECT
public:
    StatsWindow(const QString& objectName, const QString& caption, QWidget* parent = nullptr);
    QString qsrq;
    QString jsrq;
};

} // namespace stats
