/*
 * Defines the sheet used for both payment lists: nine columns, of which the five amounts are
 * summed. The constructor binds it to the fee list, but ThyjftjForm::printList() names the dataset
 * again for each preview.
 */
#include "stats/hyjftjreport.h"
#include "platform/format/numbers.h"

#include "shared/qmsvkrDM.h"

ThyjftjreportForm* hyjftjreportForm = nullptr;

namespace {

periodquery::ReportShape shape() {
    using report::Align;
    const QString money = kMoneyPattern;
    periodquery::ReportShape s;
    // Only a starting title; printList() replaces it with that of the list being printed.
    s.title = QStringLiteral("会员交费统计");
    s.columns = {{QStringLiteral("会员卡号"), 70},
                 {QStringLiteral("会员姓名"), 70},
                 {QStringLiteral("交费日期"), 128},
                 {QStringLiteral("交费类型"), 75},
                 {QStringLiteral("应付金额"), 75, Align::Right, money},
                 {QStringLiteral("实付金额"), 75, Align::Right, money},
                 {QStringLiteral("优惠金额"), 75, Align::Right, money},
                 {QStringLiteral("欠款金额"), 75, Align::Right, money},
                 {QStringLiteral("赠送金额"), 75, Align::Right, money}};
    s.sums = {QStringLiteral("应付金额"), QStringLiteral("实付金额"), QStringLiteral("优惠金额"),
              QStringLiteral("欠款金额"), QStringLiteral("赠送金额")};
    // 会员卡号, 会员姓名, 交费日期 and 交费类型 make up the four; 应付金额, the fifth column, is the first with a sum.
    s.countSpan = 4;
    return s;
}

} // namespace

ThyjftjreportForm::ThyjftjreportForm(QWidget* parent)
    : periodquery::PeriodReportForm(shape(), qmsvkrDMForm ? qmsvkrDMForm->ADOQ_hyjftj : nullptr, parent) {
    setObjectName(QStringLiteral("hyjftjreportForm"));
    setWindowTitle(QStringLiteral("会员交费统计报表"));
}
