/*
 * Lays out the sheet of single service sales and binds it to its dataset; the layout is built anew
 * by shape() for the base constructor.
 */
#include "stats/hlxfmxreport.h"
#include "platform/format/numbers.h"

#include "shared/qmsvkrDM.h"

ThlxfmxreportForm* hlxfmxreportForm = nullptr;

namespace {

periodquery::ReportShape shape() {
    using report::Align;
    const QString money = kMoneyPattern;
    periodquery::ReportShape s;
    s.title = QStringLiteral("护理消费明细表");
    s.columns = {{QStringLiteral("消费类型"), 60},
                 {QStringLiteral("项目编号"), 56},
                 {QStringLiteral("项目名称"), 70},
                 {QStringLiteral("消费单号"), 96},
                 {QStringLiteral("消费日期"), 118, Align::Left, QString(), QStringLiteral("消费时间")},
                 {QStringLiteral("会员卡号"), 56},
                 {QStringLiteral("会员姓名"), 56},
                 {QStringLiteral("单价"), 64, Align::Right, money},
                 {QStringLiteral("数量"), 42, Align::Right, QStringLiteral("0"), QStringLiteral("数量/次数")},
                 {QStringLiteral("金额"), 100, Align::Right, money}};
    // Sums go by field name, not by heading: the column headed 数量 reads the field 数量/次数, so that
    // longer name stands here.
    s.sums = {QStringLiteral("数量/次数"), QStringLiteral("金额")};
    // Counts the seven columns up to 会员姓名; 单价, the eighth, is neither counted nor summed.
    s.countSpan = 7;
    return s;
}

} // namespace

ThlxfmxreportForm::ThlxfmxreportForm(QWidget* parent)
    : periodquery::PeriodReportForm(shape(), qmsvkrDMForm ? qmsvkrDMForm->ADOQ_hlxfmx : nullptr, parent) {
    setObjectName(QStringLiteral("hlxfmxreportForm"));
    setWindowTitle(QStringLiteral("护理消费明细表"));
}
