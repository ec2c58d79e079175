/*
 * Supplies the building blocks of the statistics windows: tab pages that each hold one period
 * panel, choice lists read from the database, grid layout by position, report previews and the
 * dialog base class. A window first adds its panels with names from panelNames, then refills its
 * lists, lays out a grid after opening its dataset, and hands that dataset with two captions to
 * previewList for printing.
 */
#include "stats/statsframe.h"

#include <QComboBox>
#include <QTabWidget>
#include <QVBoxLayout>

#include "platform/db/dataset.h"
#include "platform/grid/datagrid.h"
#include "shared/qmsvkrDM.h"

namespace stats {

QString printDateCaption(const QDateTime& at) {
    return QStringLiteral("打印日期：") + at.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) + QStringLiteral("  ");
}

QString periodCaption(const QString& prefix, const periodquery::Period& p) {
    return prefix + p.first + QStringLiteral(" 至 ") + p.last;
}

// The two date edits are numbered in a row, so firstEdit 3 gives DateEdit3 and DateEdit4; the next
// strip of the same window has to start at 5.
periodquery::PeriodPanel::Names panelNames(const QString& picture, int firstEdit, const QString& toLabel,
                                           const QString& print, const QString& exit) {
    periodquery::PeriodPanel::Names n;
    n.strip.picture = picture;
    n.strip.startEdit = QStringLiteral("DateEdit%1").arg(firstEdit);
    n.strip.endEdit = QStringLiteral("DateEdit%1").arg(firstEdit + 1);
    n.strip.toLabel = toLabel;
    n.printButton = print;
    n.exitButton = exit;
    return n;
}

// The two period strings are passed on as pointers: pages given the same pair work on one period,
// and the strings must outlive the panel.
periodquery::PeriodPanel* addPanelTab(QTabWidget* tabs, const QString& caption, const QString& objectName,
                                      QString* qsrq, QString* jsrq, const periodquery::PeriodPanel::Names& names) {
    auto* page = new QWidget(tabs);
    page->setObjectName(objectName);
    auto* panel = new periodquery::PeriodPanel(qsrq, jsrq, names, page);
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(panel);
    tabs->addTab(page, caption);
    return panel;
}

// The fixed first entry is there even when the query yields no rows, so index 0 can be selected in
// either case.
void refillList(QComboBox* list, const QString& first, const QString& sql) {
    list->clear();
    list->addItem(first);
    list->addItems(qmsvkrDMForm->listColumn(sql));
    list->setCurrentIndex(0);
}

void layoutByPosition(DataGrid* grid, const QList<int>& widths, const QList<int>& hidden) {
    // Captured by value, because the layout may run only after this function has returned and the
    // caller's lists are gone.
    auto lay = [grid, widths, hidden] {
        grid->setColumnWidths(widths);
        grid->hideColumns(hidden);
    };
    // The columns of a read in steps come with its first rows.
    if (db::DataSet* ds = grid->dataSet())
        periodquery::whenShown(*ds, grid, lay);
    else
        lay();
}

// A null report form makes this a no-op. A null or closed dataset is captioned with 0 rows.
void previewList(periodquery::PeriodReportForm* r, db::DataSet* ds, const QString& left, const QString& right) {
    if (!r)
        return;
    r->QuickRep1.setDataSet(ds);
    r->setCaptions(left, ds && ds->isOpen() ? ds->recordCount() : 0);
    r->QuickRep1.label(QStringLiteral("QRLabel3"))->setText(right);
    r->preview();
}

StatsWindow::StatsWindow(const QString& objectName, const QString& caption, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                          Qt::WindowMaximizeButtonHint) {
    setObjectName(objectName);
    setWindowTitle(caption);
}

} // namespace stats
