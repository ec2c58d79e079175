/*
 * Defines the member ranking sheet, with contact data on the left and three summed figures on the
 * right, and hands it to the base form with its dataset.
 */
#include "stats/hyxfphreport.h"
#include "platform/format/numbers.h"

#include "shared/qmsvkrDM.h"

ThyxfphreportForm* hyxfphreportForm = nullptr;

namespace {

periodquery::ReportShape shape() {
    using report::Align;
    const QString money = kMoneyPattern;
    periodquery::ReportShape s;
    s.title = QStringLiteral("会员消费排行");
    s.columns = {{QStringLiteral("会员卡号"), 80},
                 {QStringLiteral("会员姓名"), 80},
                 {QStringLiteral("会员类型"), 80},
                 {QStringLiteral("性别"), 50},
                 {QStringLiteral("联系电话"), 110},
                 {QStringLiteral("会员积分"), 100, Align::Right, QStringLiteral("0")},
                 {QStringLiteral("消费金额"), 118, Align::Right, money},
                 {QStringLiteral("消费次数"), 100, Align::Right, QStringLiteral("0")}};
    s.sums = {QStringLiteral("会员积分"), QStringLiteral("消费金额"), QStringLiteral("消费次数")};
    // Five columns, 会员卡号 to 联系电话, stand before 会员积分, the first summed one.
    s.countSpan = 5;
    return s;
}

} // namespace

ThyxfphreportForm::ThyxfphreportForm(QWidget* parent)
    : periodquery::PeriodReportForm(shape(), qmsvkrDMForm ? qmsvkrDMForm->ADOQ_hyxfph : nullptr, parent) {
    setObjectName(QStringLiteral("hyxfphreportForm"));
    setWindowTitle(QStringLiteral("会员消费排行"));
}
