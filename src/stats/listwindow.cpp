/*
 * Carries what the list windows share: a period panel with a grid in it, and the dataset shown
 * there. Derived windows supply the dataset and column widths, add their filter controls to Panel1
 * and connect its query and print signals, while presets and exit are handled here. Rows come in
 * through reopenList(), and done() closes the query.
 */
#include "stats/listwindow.h"

#include <QVBoxLayout>

#include "platform/db/dataset.h"
#include "platform/grid/datagrid.h"
#include "platform/ui/widgets.h"

StatsListWindow::StatsListWindow(const QString& objectName, const QString& caption, db::DataSet* ds,
                                 const QList<int>& widths, const QList<int>& hidden, QWidget* parent)
    : stats::StatsWindow(objectName, caption, parent), m_list(ds), m_widths(widths), m_hidden(hidden) {
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    Panel1 = new periodquery::PeriodPanel(&qsrq, &jsrq,
                                          stats::panelNames(QStringLiteral("Image1"), 1, QStringLiteral("Label1"),
                                                            QStringLiteral("SpeedButton1"), QStringLiteral("SpeedButton3")),
                                          this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    DBGrid1 = ui::grid(QStringLiteral("DBGrid1"), Panel1);
    Panel1->body->addWidget(DBGrid1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(Panel1);
    connect(Panel1, &periodquery::PeriodPanel::presetChosen, this, &StatsListWindow::reopenList);
    connect(Panel1, &periodquery::PeriodPanel::exitClicked, this, &QDialog::reject);
}

// Widths and hidden columns go by position, so they are laid out last and again after each
// reopening.
void StatsListWindow::reopenList(const periodquery::Period& p) {
    DBGrid1->setDataSet(m_list);
    periodquery::reopen(*m_list, p);
    stats::layoutByPosition(DBGrid1, m_widths, m_hidden);
}

// reject(), which the exit button calls, and accept() both end here, so either one closes the
// query; the next showing needs reopenList() first.
void StatsListWindow::done(int r) {
    periodquery::closeQuery(m_list);
    stats::StatsWindow::done(r);
}
