/*
 * Sets up the payment report once, in the constructor: title labels, ten columns, a summary band
 * with totals and the shared payments data set. preview() adds nothing and passes QuickRep1 to
 * ShowReport as it stands, so the title and count labels must be filled before it is called.
 */
#include "app/hyjfhzreport.h"
#include "platform/format/numbers.h"

#include "shared/qmsvkrDM.h"
#include "platform/report/vasppreview.h"

using report::Align;

ThyjfhzreportForm* hyjfhzreportForm = nullptr;

ThyjfhzreportForm::ThyjfhzreportForm(QWidget* parent) : QWidget(parent), QuickRep1(QStringLiteral("会员交费记录")) {
    setObjectName(QStringLiteral("hyjfhzreportForm"));
    setWindowTitle(QStringLiteral("会员交费记录"));
    const QString money = kMoneyPattern;
    QuickRep1.titleLine(QStringLiteral("QRLabel2"), QStringLiteral("QRLabel3"), QStringLiteral("QRLabel4"));
    QuickRep1.columns({{QStringLiteral("交费日期"), 120},
                       {QStringLiteral("交费类型"), 80},
                       {QStringLiteral("应付金额"), 70, Align::Right, money},
                       {QStringLiteral("实付金额"), 70, Align::Right, money},
                       {QStringLiteral("优惠金额"), 70, Align::Right, money},
                       {QStringLiteral("实际到帐"), 70, Align::Right, money, QStringLiteral("实际到账")},
                       {QStringLiteral("欠款金额"), 70, Align::Right, money},
                       {QStringLiteral("现金"), 60, Align::Right, money},
                       {QStringLiteral("信用卡"), 60, Align::Right, money},
                       {QStringLiteral("储值卡"), 60, Align::Right, money}});
    report::Band& summary = QuickRep1.summary();
    summary.label(QStringLiteral("QRLabel15")).under(QStringLiteral("交费日期"));
    summary.text(QStringLiteral("--------")).under(QStringLiteral("交费类型")).align(Align::Center);
    // Where a column entry ends with a second name, the total goes by that one: 实际到帐 is summed as
    // 实际到账. The other names here match the first text of their entry.
    for (const char* column : {"应付金额", "实付金额", "优惠金额", "实际到账", "欠款金额", "现金", "信用卡", "储值卡"})
        summary.sum(QString::fromUtf8(column)).align(Align::Right).format(money);
    // Without the data module the form can still be built, but its report gets no data set here.
    if (qmsvkrDMForm)
        QuickRep1.setDataSet(qmsvkrDMForm->ADOQ_mainhyjf);
}

TVaspPreview* ThyjfhzreportForm::preview() const { return ShowReport(QuickRep1); }
