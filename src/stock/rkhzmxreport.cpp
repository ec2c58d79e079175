/*
 * Defines the layout of the line report for either movement and the stock-in form that shows it
 * over the data module's list of document lines.
 */
#include "stock/rkhzmxreport.h"

#include "shared/qmsvkrDM.h"

using report::Align;

TrkhzmxreportForm* rkhzmxreportForm = nullptr;

periodquery::ReportShape detailReportShape(const QString& m) {
    const QString money = QStringLiteral("0.00");
    periodquery::ReportShape s;
    s.title = m + QStringLiteral("单明细查询表");
    // The nine widths add up to 718, the same total as in the document report; widening one column
    // means narrowing another.
    s.columns = {{m + QStringLiteral("日期"), 120},
                 {QStringLiteral("单据号"), 100},
                 {QStringLiteral("产品编号"), 70},
                 {QStringLiteral("产品名称"), 100},
                 {QStringLiteral("单位"), 45},
                 {m + QStringLiteral("类型"), 70},
                 {m + QStringLiteral("单价"), 70, Align::Right, money},
                 {m + QStringLiteral("数量"), 65, Align::Right, QStringLiteral("0.####")},
                 {QStringLiteral("金额"), 78, Align::Right, money}};
    // The summed names must follow the column names above, so the quantity carries the movement
    // word here too: 入库数量 for "入库".
    s.sums = {m + QStringLiteral("数量"), QStringLiteral("金额")};
    s.countSpan = 2;
    return s;
}

TrkhzmxreportForm::TrkhzmxreportForm(QWidget* parent)
    : periodquery::PeriodReportForm(detailReportShape(QStringLiteral("入库")),
                                    qmsvkrDMForm ? qmsvkrDMForm->ADOQ_rkhzmx : nullptr, parent) {
    setObjectName(QStringLiteral("rkhzmxreportForm"));
}
