/*
 * Defines the sheet of pending member bills, with one column per kind of amount, and passes it
 * with its dataset to the base form.
 */
#include "stats/hygzdjreport.h"
#include "platform/format/numbers.h"

#include "shared/qmsvkrDM.h"

ThygzdjreportForm* hygzdjreportForm = nullptr;

namespace {

periodquery::ReportShape shape() {
    using report::Align;
    const QString money = kMoneyPattern;
    periodquery::ReportShape s;
    s.title = QStringLiteral("会员挂账统计");
    s.columns = {{QStringLiteral("消费单号"), 92},
                 {QStringLiteral("会员卡号"), 56},
                 {QStringLiteral("会员姓名"), 56},
                 {QStringLiteral("消费日期"), 118},
                 {QStringLiteral("挂账金额"), 57, Align::Right, money},
                 {QStringLiteral("应收金额"), 57, Align::Right, money},
                 {QStringLiteral("签单金额"), 57, Align::Right, money},
                 {QStringLiteral("现金"), 57, Align::Right, money},
                 {QStringLiteral("储值卡"), 57, Align::Right, money},
                 {QStringLiteral("支付宝"), 57, Align::Right, money},
                 {QStringLiteral("微信"), 57, Align::Right, money}};
    // The seven amount columns, fifth to eleventh, are the ones summed. An amount column added
    // above needs its name added here too, or it prints without a total.
    s.sums = {QStringLiteral("挂账金额"), QStringLiteral("应收金额"), QStringLiteral("签单金额"), QStringLiteral("现金"), QStringLiteral("储值卡"), QStringLiteral("支付宝"), QStringLiteral("微信")};
    s.countSpan = 4;
    return s;
}

} // namespace

// The dataset is picked here, at construction, so qmsvkrDMForm has to be created before this form;
// otherwise the base receives nullptr.
ThygzdjreportForm::ThygzdjreportForm(QWidget* parent)
    : periodquery::PeriodReportForm(shape(), qmsvkrDMForm ? qmsvkrDMForm->ADOQ_hygzdj : nullptr, parent) {
    setObjectName(QStringLiteral("hygzdjreportForm"));
    setWindowTitle(QStringLiteral("会员挂账单据"));
}
