/*
 * Describes the printed journal as data: the columns, number formats and summed fields go into a
 * ReportShape, which the base class receives together with the dataset of the journal list.
 */
#include "stock/kcbdmxreport.h"

#include "shared/qmsvkrDM.h"

using report::Align;

TkcbdmxreportForm* kcbdmxreportForm = nullptr;

namespace {

// Quantities may have decimals; whole ones print without.
const QString kQuantity = QStringLiteral("0.####");

periodquery::ReportShape shape() {
    periodquery::ReportShape s;
    s.title = QStringLiteral("库存变动明细");
    // 718 units fit the A4 width inside 10 mm margins.
    s.columns = {{QStringLiteral("日期"), 120},
                 {QStringLiteral("产品编号"), 70},
                 {QStringLiteral("产品名称"), 100},
                 {QStringLiteral("单位"), 40},
                 {QStringLiteral("规格"), 70},
                 {QStringLiteral("变动说明"), 70},
                 {QStringLiteral("增加库存"), 80, Align::Right, kQuantity},
                 {QStringLiteral("减少库存"), 80, Align::Right, kQuantity},
                 {QStringLiteral("当前库存"), 88, Align::Right, kQuantity, QStringLiteral("变动前库存")}};
    // Sums are named by dataset field. 当前库存 is only the heading of the column that reads 变动前库存, so
    // the field name is the one to give here.
    s.sums = {QStringLiteral("增加库存"), QStringLiteral("减少库存"), QStringLiteral("变动前库存")};
    return s;
}

} // namespace

// The dataset is picked once, at construction. Create the data module first, otherwise the base
// class is built with a null dataset.
TkcbdmxreportForm::TkcbdmxreportForm(QWidget* parent)
    : periodquery::PeriodReportForm(shape(), qmsvkrDMForm ? qmsvkrDMForm->ADODS_kcbdmx : nullptr, parent) {
    setObjectName(QStringLiteral("kcbdmxreportForm"));
}
