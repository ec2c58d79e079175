/*
 * Defines the sheet of single purchases by members, goods and services together, and hands it to
 * the base form with its dataset.
 */
#include "stats/hyxfmxreport.h"
#include "platform/format/numbers.h"

#include "shared/qmsvkrDM.h"

ThyxfmxreportForm* hyxfmxreportForm = nullptr;

namespace {

periodquery::ReportShape shape() {
    using report::Align;
    const QString money = kMoneyPattern;
    periodquery::ReportShape s;
    s.title = QStringLiteral("会员消费明细");
    // The two 产品/护理 headings differ from their fields 项目编号 and 项目名称, so these are given as fifth
    // values; the other columns go by one name.
    s.columns = {{QStringLiteral("消费类型"), 64},
                 {QStringLiteral("产品/护理编号"), 80, Align::Left, QString(), QStringLiteral("项目编号")},
                 {QStringLiteral("产品/护理名称"), 96, Align::Left, QString(), QStringLiteral("项目名称")},
                 {QStringLiteral("会员卡号"), 64},
                 {QStringLiteral("会员姓名"), 64},
                 {QStringLiteral("消费单号"), 100},
                 {QStringLiteral("单价"), 80, Align::Right, money},
                 {QStringLiteral("数量"), 60, Align::Right, QStringLiteral("0")},
                 {QStringLiteral("金额"), 110, Align::Right, money}};
    s.sums = {QStringLiteral("数量"), QStringLiteral("金额")};
    // Six columns run up to 消费单号. 单价 follows as the seventh without a sum, and the sums start at
    // 数量.
    s.countSpan = 6;
    return s;
}

} // namespace

ThyxfmxreportForm::ThyxfmxreportForm(QWidget* parent)
    : periodquery::PeriodReportForm(shape(), qmsvkrDMForm ? qmsvkrDMForm->ADOQ_hyxfmx : nullptr, parent) {
    setObjectName(QStringLiteral("hyxfmxreportForm"));
    setWindowTitle(QStringLiteral("会员消费明细"));
}
