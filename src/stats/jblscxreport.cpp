/*
 * Lays out the printed list of handed-over shifts with the takings for each way of payment. Its
 * rows come from ADOQ_jblscx, the dataset that TjblscxForm also reopens and filters.
 */
#include "stats/jblscxreport.h"
#include "platform/format/numbers.h"

#include "shared/qmsvkrDM.h"

TjblscxreportForm* jblscxreportForm = nullptr;

namespace {

periodquery::ReportShape shape() {
    using report::Align;
    const QString money = kMoneyPattern;
    periodquery::ReportShape s;
    s.title = QStringLiteral("交班历史查询");
    // The widths add up to 718: 2 x 118 for the times, 6 x 70 for the payments and 62 for the
    // operator.
    s.columns = {{QStringLiteral("开始时间"), 118},
                 {QStringLiteral("结束时间"), 118},
                 {QStringLiteral("现金"), 70, Align::Right, money},
                 {QStringLiteral("储值卡"), 70, Align::Right, money},
                 {QStringLiteral("支付宝"), 70, Align::Right, money},
                 {QStringLiteral("微信"), 70, Align::Right, money},
                 {QStringLiteral("信用卡"), 70, Align::Right, money},
                 {QStringLiteral("代金券"), 70, Align::Right, money},
                 {QStringLiteral("操作员"), 62}};
    s.sums = {QStringLiteral("现金"), QStringLiteral("储值卡"), QStringLiteral("支付宝"), QStringLiteral("微信"), QStringLiteral("信用卡"), QStringLiteral("代金券")};
    // Two, as 开始时间 and 结束时间 stand before 现金, the first summed column.
    s.countSpan = 2;
    return s;
}

} // namespace

TjblscxreportForm::TjblscxreportForm(QWidget* parent)
    : periodquery::PeriodReportForm(shape(), qmsvkrDMForm ? qmsvkrDMForm->ADOQ_jblscx : nullptr, parent) {
    setObjectName(QStringLiteral("jblscxreportForm"));
    setWindowTitle(QStringLiteral("交班历史查询"));
}
