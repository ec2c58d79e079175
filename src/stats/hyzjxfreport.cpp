/*
 * Lays out the printed list of members with the time of their last consumption and hands it to
 * PeriodReportForm with the dataset ADODS_hyzjxf.
 */
#include "stats/hyzjxfreport.h"
#include "platform/format/numbers.h"

#include "shared/qmsvkrDM.h"

ThyzjxfreportForm* hyzjxfreportForm = nullptr;

namespace {

periodquery::ReportShape shape() {
    using report::Align;
    const QString money = kMoneyPattern;
    periodquery::ReportShape s;
    s.title = QStringLiteral("会员最后消费时间");
    s.columns = {{QStringLiteral("会员卡号"), 70},
                 {QStringLiteral("会员姓名"), 70},
                 {QStringLiteral("会员类型"), 70},
                 {QStringLiteral("性别"), 40},
                 {QStringLiteral("联系电话"), 100},
                 {QStringLiteral("已消费金额"), 90, Align::Right, money},
                 {QStringLiteral("卡内余额"), 90, Align::Right, money},
                 {QStringLiteral("最后一次消费时间"), 188}};
    s.sums = {QStringLiteral("已消费金额"), QStringLiteral("卡内余额")};
    // Five columns, 会员卡号 to 联系电话, stand before the first summed one.
    s.countSpan = 5;
    return s;
}

} // namespace

// The dataset is looked up once, here, and is null while qmsvkrDMForm does not exist, so that
// module has to be created first.
ThyzjxfreportForm::ThyzjxfreportForm(QWidget* parent)
    : periodquery::PeriodReportForm(shape(), qmsvkrDMForm ? qmsvkrDMForm->ADODS_hyzjxf : nullptr, parent) {
    setObjectName(QStringLiteral("hyzjxfreportForm"));
    setWindowTitle(QStringLiteral("会员最近消费"));
}
