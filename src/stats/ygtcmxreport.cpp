/*
 * Describes the list of single commission entries as a ReportShape of nine columns and hands it to
 * the base class with a dataset of the data module.
 */
#include "stats/ygtcmxreport.h"
#include "platform/format/numbers.h"

#include "shared/qmsvkrDM.h"

TygtcmxreportForm* ygtcmxreportForm = nullptr;

namespace {

periodquery::ReportShape shape() {
    using report::Align;
    const QString money = kMoneyPattern;
    periodquery::ReportShape s;
    s.title = QStringLiteral("员工提成明细表");
    s.columns = {{QStringLiteral("员工编号"), 56},
                 {QStringLiteral("员工姓名"), 56},
                 {QStringLiteral("日期"), 118},
                 {QStringLiteral("提成类型"), 84},
                 {QStringLiteral("项目编号"), 60},
                 {QStringLiteral("项目名称"), 84},
                 {QStringLiteral("业绩"), 80, Align::Right, money},
                 {QStringLiteral("次数/数量"), 80, Align::Right, QStringLiteral("0")},
                 {QStringLiteral("提成金额"), 100, Align::Right, money}};
    // 业绩 has a column but no sum; both names here must match column titles exactly.
    s.sums = {QStringLiteral("次数/数量"), QStringLiteral("提成金额")};
    // The six columns ahead of 业绩, the first right-aligned one.
    s.countSpan = 6;
    return s;
}

} // namespace

// qmsvkrDMForm is read once, at construction; without it the base gets nullptr.
TygtcmxreportForm::TygtcmxreportForm(QWidget* parent)
    : periodquery::PeriodReportForm(shape(), qmsvkrDMForm ? qmsvkrDMForm->ADOQ_ygtcmx : nullptr, parent) {
    setObjectName(QStringLiteral("ygtcmxreportForm"));
    setWindowTitle(QStringLiteral("员工提成明细表"));
}
