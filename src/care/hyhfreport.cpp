/*
 * Lays out the printed list of free follow-up notes on A4 and binds it to the same dataset that
 * the window's grid shows. The caller sets the record count first and then calls preview().
 */
#include "care/hyhfreport.h"

#include "platform/report/vasppreview.h"
#include "shared/qmsvkrDM.h"

ThyhfreportForm* hyhfreportForm = nullptr;

ThyhfreportForm::ThyhfreportForm(QWidget* parent) : QWidget(parent), QuickRep1(QStringLiteral("会员回访")) {
    setObjectName(QStringLiteral("hyhfreportForm"));
    setWindowTitle(QStringLiteral("回访信息"));
    QuickRep1.paper(QPageSize::A4);
    // The six widths add up to 710: 80 + 70 + 100 + 120 + 270 + 70, with the description taking
    // the most.
    QuickRep1.columns({{QStringLiteral("会员卡号"), 80},
                       {QStringLiteral("会员姓名"), 70},
                       {QStringLiteral("联系电话"), 100},
                       {QStringLiteral("回访日期"), 120},
                       {QStringLiteral("回访描述"), 270},
                       {QStringLiteral("回访员工"), 70}});
    // The label is created without text here; setRecordCount() finds it again by this name.
    QuickRep1.summary().label(QStringLiteral("QRLabel8")).under(QStringLiteral("会员卡号"), QStringLiteral("联系电话"));
    if (qmsvkrDMForm)
        QuickRep1.setDataSet(qmsvkrDMForm->ADOQ_hfxx);
}

void ThyhfreportForm::setRecordCount(int rows) {
    QuickRep1.label(QStringLiteral("QRLabel8"))->setText(QStringLiteral("记录数：") + QString::number(rows));
}

TVaspPreview* ThyhfreportForm::preview() const { return ShowReport(QuickRep1); }
