/*
 * Lays out the printed list of members' booked bills and binds it to ADOQ_hyxfdj. shape() sets out
 * the title, columns and totals as plain data, and the constructor passes them to PeriodReportForm
 * together with the dataset.
 */
#include "stats/hyxftjreport.h"
#include "platform/format/numbers.h"

#include "shared/qmsvkrDM.h"

ThyxftjreportForm* hyxftjreportForm = nullptr;

namespace {

periodquery::ReportShape shape() {
    using report::Align;
    const QString money = kMoneyPattern;
    periodquery::ReportShape s;
    s.title = QStringLiteral("会员消费记录");
    // The widths add up to 721: 322 for the four text columns and 7 x 57 = 399 for the amounts.
    s.columns = {{QStringLiteral("消费单号"), 92},
                 {QStringLiteral("会员卡号"), 56},
                 {QStringLiteral("会员姓名"), 56},
                 {QStringLiteral("消费日期"), 118},
                 {QStringLiteral("应收金额"), 57, Align::Right, money},
                 {QStringLiteral("签单金额"), 57, Align::Right, money},
                 {QStringLiteral("实收金额"), 57, Align::Right, money},
                 {QStringLiteral("现金"), 57, Align::Right, money},
                 {QStringLiteral("储值卡"), 57, Align::Right, money},
                 {QStringLiteral("支付宝"), 57, Align::Right, money},
                 {QStringLiteral("微信"), 57, Align::Right, money}};
    s.sums = {QStringLiteral("应收金额"), QStringLiteral("签单金额"), QStringLiteral("实收金额"), QStringLiteral("现金"), QStringLiteral("储值卡"), QStringLiteral("支付宝"), QStringLiteral("微信")};
    // Four columns stand before 应收金额, the first one summed; keep the number in step when a column
    // is added or moved there.
    s.countSpan = 4;
    return s;
}

} // namespace

ThyxftjreportForm::ThyxftjreportForm(QWidget* parent)
    : periodquery::PeriodReportForm(shape(), qmsvkrDMForm ? qmsvkrDMForm->ADOQ_hyxfdj : nullptr, parent) {
    setObjectName(QStringLiteral("hyxftjreportForm"));
    setWindowTitle(QStringLiteral("会员消费统计"));
}
