/*
 * Lays out the sheet of single product sales, one column entry per printed field, and ties it to
 * its dataset through the base form's constructor.
 */
#include "stats/cpxfmxreport.h"
#include "platform/format/numbers.h"

#include "shared/qmsvkrDM.h"

TcpxfmxreportForm* cpxfmxreportForm = nullptr;

namespace {

periodquery::ReportShape shape() {
    using report::Align;
    const QString money = kMoneyPattern;
    periodquery::ReportShape s;
    s.title = QStringLiteral("产品销售明细表");
    // The first value is the heading. Where the field is called otherwise, a fifth value names it,
    // as with 消费日期 and 消费时间.
    s.columns = {{QStringLiteral("产品类别"), 60},
                 {QStringLiteral("产品编号"), 56},
                 {QStringLiteral("产品名称"), 70},
                 {QStringLiteral("消费单号"), 96},
                 {QStringLiteral("消费日期"), 118, Align::Left, QString(), QStringLiteral("消费时间")},
                 {QStringLiteral("会员卡号"), 56},
                 {QStringLiteral("会员姓名"), 56},
                 {QStringLiteral("单价"), 64, Align::Right, money},
                 {QStringLiteral("数量"), 42, Align::Right, QStringLiteral("0")},
                 {QStringLiteral("金额"), 100, Align::Right, money}};
    s.sums = {QStringLiteral("数量"), QStringLiteral("金额")};
    // Seven covers 产品类别 to 会员姓名. It ends before 单价, which is formatted as money but not summed.
    s.countSpan = 7;
    return s;
}

} // namespace

TcpxfmxreportForm::TcpxfmxreportForm(QWidget* parent)
    : periodquery::PeriodReportForm(shape(), qmsvkrDMForm ? qmsvkrDMForm->ADOQ_cpxfmx : nullptr, parent) {
    setObjectName(QStringLiteral("cpxfmxreportForm"));
    setWindowTitle(QStringLiteral("产品销售明细表"));
}
