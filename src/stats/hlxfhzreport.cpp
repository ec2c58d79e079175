/*
 * Sets up the service sales summary sheet: a column layout with two summed fields, passed with the
 * matching dataset to the base form.
 */
#include "stats/hlxfhzreport.h"
#include "platform/format/numbers.h"

#include "shared/qmsvkrDM.h"

ThlxfhzreportForm* hlxfhzreportForm = nullptr;

namespace {

periodquery::ReportShape shape() {
    using report::Align;
    const QString money = kMoneyPattern;
    periodquery::ReportShape s;
    s.title = QStringLiteral("护理消费汇总表");
    s.columns = {{QStringLiteral("护理编号"), 100},
                 {QStringLiteral("护理名称"), 160},
                 {QStringLiteral("护理类别"), 100},
                 {QStringLiteral("单价"), 110, Align::Right, money},
                 {QStringLiteral("销售数量"), 110, Align::Right, QStringLiteral("0")},
                 {QStringLiteral("销售金额"), 128, Align::Right, money}};
    // These names must be spelled as in the column list above. 单价 is left out, since adding up
    // unit prices means nothing.
    s.sums = {QStringLiteral("销售数量"), QStringLiteral("销售金额")};
    // Equals the four columns before 销售数量, where the sums begin.
    s.countSpan = 4;
    return s;
}

} // namespace

ThlxfhzreportForm::ThlxfhzreportForm(QWidget* parent)
    : periodquery::PeriodReportForm(shape(), qmsvkrDMForm ? qmsvkrDMForm->ADOQ_hlxfhz : nullptr, parent) {
    setObjectName(QStringLiteral("hlxfhzreportForm"));
    setWindowTitle(QStringLiteral("护理消费汇总表"));
}
