/*
 * Describes the printed product list as a report shape and binds it to the product dataset of the
 * data module.
 */
#include "stock/cpxxreport.h"

#include "shared/qmsvkrDM.h"

using report::Align;

TcpxxreportForm* cpxxreportForm = nullptr;

namespace {

periodquery::ReportShape shape() {
    periodquery::ReportShape s;
    s.title = QStringLiteral("产品基本信息");
    // The list has no date range, so the period is switched off.
    s.period = false;
    s.columns = {{QStringLiteral("产品编号"), 70},
                 {QStringLiteral("产品名称"), 110},
                 {QStringLiteral("类别"), 70},
                 {QStringLiteral("条码"), 100},
                 {QStringLiteral("单位"), 45},
                 {QStringLiteral("规格"), 80},
                 {QStringLiteral("售价"), 70, Align::Right, QStringLiteral("0.00")},
                 {QStringLiteral("库存数量"), 80, Align::Right, QStringLiteral("0.####")},
                 {QStringLiteral("库存总价"), 93, Align::Right, QStringLiteral("0.00")}};
    // These names must match column fields above, as the sums belong to those columns.
    s.sums = {QStringLiteral("库存数量"), QStringLiteral("库存总价")};
    s.countSpan = 2;
    return s;
}

} // namespace

// Without a data module the report is built with a null dataset instead of dereferencing the
// missing module.
TcpxxreportForm::TcpxxreportForm(QWidget* parent)
    : periodquery::PeriodReportForm(shape(), qmsvkrDMForm ? qmsvkrDMForm->ADODS_cpxx : nullptr, parent) {
    setObjectName(QStringLiteral("cpxxreportForm"));
}
