/*
 * Describes the product sales summary sheet as data: shape() gives the title, the columns and the
 * summed fields, and the constructor hands that, together with the dataset, to the base form.
 */
#include "stats/cpxfhzreport.h"
#include "platform/format/numbers.h"

#include "shared/qmsvkrDM.h"

TcpxfhzreportForm* cpxfhzreportForm = nullptr;

namespace {

periodquery::ReportShape shape() {
    using report::Align;
    const QString money = kMoneyPattern;
    periodquery::ReportShape s;
    s.title = QStringLiteral("产品销售汇总表");
    s.columns = {{QStringLiteral("产品编号"), 90},
                 {QStringLiteral("产品名称"), 140},
                 {QStringLiteral("产品类别"), 90},
                 {QStringLiteral("成本价"), 90, Align::Right, money},
                 {QStringLiteral("销售数量"), 90, Align::Right, QStringLiteral("0")},
                 {QStringLiteral("销售金额"), 110, Align::Right, money},
                 {QStringLiteral("利润"), 108, Align::Right, money}};
    s.sums = {QStringLiteral("销售数量"), QStringLiteral("销售金额"), QStringLiteral("利润")};
    // Four is the number of columns in front of 销售数量, the first summed one. 成本价 is the fourth: a
    // price per item, so it gets no sum.
    s.countSpan = 4;
    return s;
}

} // namespace

TcpxfhzreportForm::TcpxfhzreportForm(QWidget* parent)
    : periodquery::PeriodReportForm(shape(), qmsvkrDMForm ? qmsvkrDMForm->ADOQ_cpxfhz : nullptr, parent) {
    setObjectName(QStringLiteral("cpxfhzreportForm"));
    setWindowTitle(QStringLiteral("产品销售汇总表"));
}
