/*
 * Defines the layout of the document report for either movement and the stock-in report form,
 * which binds that layout to the data module's document list.
 */
#include "stock/rkhzdjreport.h"

#include "shared/qmsvkrDM.h"

using report::Align;

TrkhzdjreportForm* rkhzdjreportForm = nullptr;

// The movement word builds the title and the column names that differ: "入库" gives 入库单据, 入库单号 and
// 入库类型.
periodquery::ReportShape documentReportShape(const QString& m) {
    const QString money = QStringLiteral("0.00");
    periodquery::ReportShape s;
    s.title = m + QStringLiteral("单据");
    // 718 units fit the A4 width inside 10 mm margins.
    s.columns = {{m + QStringLiteral("单号"), 100},
                 {QStringLiteral("日期"), 120},
                 {QStringLiteral("应付金额"), 80, Align::Right, money},
                 {QStringLiteral("实付金额"), 80, Align::Right, money},
                 {m + QStringLiteral("类型"), 80},
                 {QStringLiteral("操作员"), 70},
                 {QStringLiteral("备    注"), 188, Align::Left, QString(), QStringLiteral("备注")}};
    s.sums = {QStringLiteral("应付金额"), QStringLiteral("实付金额")};
    return s;
}

// Without a data module the base gets a null dataset instead of a dereferenced null pointer.
TrkhzdjreportForm::TrkhzdjreportForm(QWidget* parent)
    : periodquery::PeriodReportForm(documentReportShape(QStringLiteral("入库")),
                                    qmsvkrDMForm ? qmsvkrDMForm->ADOQ_rkdjhz : nullptr, parent) {
    setObjectName(QStringLiteral("rkhzdjreportForm"));
}
