/*
 * Lays out the follow-up report once, in the constructor, and binds it there to the shared
 * ADOQ_hyxfhf dataset; afterwards a caller only sets the record count and opens the preview. Three
 * columns print a field whose name differs from their heading.
 */
#include "care/hyxfhfreport.h"

#include "platform/report/vasppreview.h"
#include "shared/qmsvkrDM.h"

ThyxfhfreportForm* hyxfhfreportForm = nullptr;

ThyxfhfreportForm::ThyxfhfreportForm(QWidget* parent) : QWidget(parent), QuickRep1(QStringLiteral("会员消费回访")) {
    setObjectName(QStringLiteral("hyxfhfreportForm"));
    setWindowTitle(QStringLiteral("会员回访记录"));
    QuickRep1.paper(QPageSize::A4);
    // 710 of the 718 units inside 10 mm margins.
    QuickRep1.columns({{QStringLiteral("会员卡号"), 70},
                       {QStringLiteral("会员姓名"), 60},
                       {QStringLiteral("消费项目"), 80, report::Align::Left, QString(), QStringLiteral("服务项目")},
                       {QStringLiteral("消费日期"), 120, report::Align::Left, QString(), QStringLiteral("哪天做的")},
                       {QStringLiteral("回访日期"), 120},
                       {QStringLiteral("回访内容"), 200, report::Align::Left, QString(), QStringLiteral("回访描述")},
                       {QStringLiteral("回访员工"), 60}});
    QuickRep1.summary().label(QStringLiteral("QRLabel9")).under(QStringLiteral("会员卡号"), QStringLiteral("消费项目"));
    // The binding is made only here, so the data module must exist before this form is created;
    // without it the report has its layout but no dataset.
    if (qmsvkrDMForm)
        QuickRep1.setDataSet(qmsvkrDMForm->ADOQ_hyxfhf);
}

void ThyxfhfreportForm::setRecordCount(int rows) {
    QuickRep1.label(QStringLiteral("QRLabel9"))->setText(QStringLiteral("记录数：") + QString::number(rows));
}

TVaspPreview* ThyxfhfreportForm::preview() const { return ShowReport(QuickRep1); }
