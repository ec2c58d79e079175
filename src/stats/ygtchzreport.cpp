/*
 * Describes the commission summary as a ReportShape and hands it to the base class with a dataset
 * of the data module.
 */
#include "stats/ygtchzreport.h"
#include "platform/format/numbers.h"

#include "shared/qmsvkrDM.h"

TygtchzreportForm* ygtchzreportForm = nullptr;

namespace {

periodquery::ReportShape shape() {
    using report::Align;
    const QString money = kMoneyPattern;
    periodquery::ReportShape s;
    s.title = QStringLiteral("员工提成汇总表");
    s.columns = {{QStringLiteral("员工编号"), 130},
                 {QStringLiteral("员工姓名"), 130},
                 {QStringLiteral("员工类型"), 130},
                 {QStringLiteral("业绩"), 164, Align::Right, money},
                 {QStringLiteral("提成金额"), 164, Align::Right, money}};
    // These names repeat column titles letter for letter; change a title in both places.
    s.sums = {QStringLiteral("业绩"), QStringLiteral("提成金额")};
    // Equals the number of text columns ahead of 业绩.
    s.countSpan = 3;
    return s;
}

} // namespace

// The dataset is fixed here: if qmsvkrDMForm is not set yet, the base gets nullptr.
TygtchzreportForm::TygtchzreportForm(QWidget* parent)
    : periodquery::PeriodReportForm(shape(), qmsvkrDMForm ? qmsvkrDMForm->ADOQ_ygtchz : nullptr, parent) {
    setObjectName(QStringLiteral("ygtchzreportForm"));
    setWindowTitle(QStringLiteral("员工提成汇总表"));
}
