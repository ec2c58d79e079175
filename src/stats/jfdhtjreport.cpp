/*
 * Lays out the printed list of points redemptions from ADOQ_jfdhtj, the dataset TjfdhtjForm
 * reopens and filters.
 */
#include "stats/jfdhtjreport.h"
#include "platform/format/numbers.h"

#include "shared/qmsvkrDM.h"

TjfdhtjreportForm* jfdhtjreportForm = nullptr;

namespace {

periodquery::ReportShape shape() {
    using report::Align;
    const QString money = kMoneyPattern;
    periodquery::ReportShape s;
    s.title = QStringLiteral("会员兑换积分统计");
    // 兑换日期 and the spaced-out 备注 heading carry a second name that differs from the printed one. It
    // is the fifth value of the entry, so the alignment and an empty pattern have to be written
    // out before it.
    s.columns = {{QStringLiteral("会员卡号"), 70},
                 {QStringLiteral("会员姓名"), 70},
                 {QStringLiteral("会员类型"), 70},
                 {QStringLiteral("兑换日期"), 118, Align::Left, QString(), QStringLiteral("日期")},
                 {QStringLiteral("兑换积分"), 80, Align::Right, QStringLiteral("0")},
                 {QStringLiteral("剩余积分"), 80, Align::Right, QStringLiteral("0")},
                 {QStringLiteral("操作员"), 70},
                 {QStringLiteral("备    注"), 160, Align::Left, QString(), QStringLiteral("备注")}};
    // 兑换积分 alone is totalled; 剩余积分 is printed row by row.
    s.sums = {QStringLiteral("兑换积分")};
    s.countSpan = 4;
    return s;
}

} // namespace

TjfdhtjreportForm::TjfdhtjreportForm(QWidget* parent)
    : periodquery::PeriodReportForm(shape(), qmsvkrDMForm ? qmsvkrDMForm->ADOQ_jfdhtj : nullptr, parent) {
    setObjectName(QStringLiteral("jfdhtjreportForm"));
    setWindowTitle(QStringLiteral("会员积分兑换统计"));
}
