/*
 * Builds the balance journal report in its constructor, from title captions and nine columns to a
 * summary band, and attaches the shared ADOQ_mainyebd last. preview() shows whatever QuickRep1
 * holds at that moment, so captions and data set must be ready by then.
 */
#include "app/hyyebdreport.h"
#include "platform/format/numbers.h"

#include "shared/qmsvkrDM.h"
#include "platform/report/vasppreview.h"

using report::Align;

ThyyebdreportForm* hyyebdreportForm = nullptr;

ThyyebdreportForm::ThyyebdreportForm(QWidget* parent) : QWidget(parent), QuickRep1(QStringLiteral("会员消费余额变动")) {
    setObjectName(QStringLiteral("hyyebdreportForm"));
    setWindowTitle(QStringLiteral("会员余额变动"));
    // Columns and totals share these two patterns, so a total is formatted like the figures above
    // it.
    const QString money = kMoneyPattern;
    const QString count = QStringLiteral("0");
    QuickRep1.titleLine(QStringLiteral("QRLabel2"), QStringLiteral("QRLabel3"), QStringLiteral("QRLabel4"));
    QuickRep1.columns({{QStringLiteral("变动日期"), 120},
                       {QStringLiteral("变动类型"), 80},
                       {QStringLiteral("余额增加"), 70, Align::Right, money},
                       {QStringLiteral("余额减少"), 70, Align::Right, money},
                       {QStringLiteral("次数增加"), 60, Align::Right, count},
                       {QStringLiteral("次数减少"), 60, Align::Right, count},
                       {QStringLiteral("当时卡内余额"), 85, Align::Right, money},
                       {QStringLiteral("当时剩余次数"), 85, Align::Right, count},
                       {QStringLiteral("操作员"), 70}});
    report::Band& summary = QuickRep1.summary();
    // The summary finds its columns by their text, here and in the sums below. A column renamed
    // above must be renamed in this band too.
    summary.label(QStringLiteral("QRLabel14")).under(QStringLiteral("变动日期"));
    summary.text(QStringLiteral("--------")).under(QStringLiteral("变动类型")).align(Align::Center);
    summary.sum(QStringLiteral("余额增加")).align(Align::Right).format(money);
    summary.sum(QStringLiteral("余额减少")).align(Align::Right).format(money);
    summary.sum(QStringLiteral("次数增加")).align(Align::Right).format(count);
    summary.sum(QStringLiteral("次数减少")).align(Align::Right).format(count);
    summary.sum(QStringLiteral("当时卡内余额")).align(Align::Right).format(money);
    summary.sum(QStringLiteral("当时剩余次数")).align(Align::Right).format(count);
    // A text column has no total, so dashes fill its place, as under 变动类型.
    summary.text(QStringLiteral("------")).under(QStringLiteral("操作员")).align(Align::Center);
    // This check lets the form be created before the data module, though the report then stays
    // without a data set.
    if (qmsvkrDMForm)
        QuickRep1.setDataSet(qmsvkrDMForm->ADOQ_mainyebd);
}

TVaspPreview* ThyyebdreportForm::preview() const { return ShowReport(QuickRep1); }
