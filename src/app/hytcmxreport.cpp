/*
 * Describes a five-column package list with one summary label and ties it to the shared
 * ADOQ_maintcmx. The QRLabel captions get no text in this class, so they have to be set before
 * preview() passes the report on.
 */
#include "app/hytcmxreport.h"

#include "shared/qmsvkrDM.h"
#include "platform/report/vasppreview.h"

using report::Align;

ThytcmxreportForm* hytcmxreportForm = nullptr;

ThytcmxreportForm::ThytcmxreportForm(QWidget* parent) : QWidget(parent), QuickRep1(QStringLiteral("会员套餐明细")) {
    setObjectName(QStringLiteral("hytcmxreportForm"));
    setWindowTitle(QStringLiteral("会员套餐明细"));
    QuickRep1.titleLine(QStringLiteral("QRLabel2"), QStringLiteral("QRLabel3"), QStringLiteral("QRLabel4"));
    QuickRep1.columns({{QStringLiteral("项目编号"), 100},
                       {QStringLiteral("项目名称"), 220},
                       {QStringLiteral("剩余次数"), 80, Align::Right, QStringLiteral("0")},
                       {QStringLiteral("周期(天)"), 80, Align::Right, QStringLiteral("0")},
                       {QStringLiteral("备    注"), 230, Align::Left, QString(), QStringLiteral("备注")}});
    QuickRep1.summary().label(QStringLiteral("QRLabel10")).across();
    // The data set is attached only during construction, so qmsvkrDMForm must already exist for
    // the list to have rows.
    if (qmsvkrDMForm)
        QuickRep1.setDataSet(qmsvkrDMForm->ADOQ_maintcmx);
}

TVaspPreview* ThytcmxreportForm::preview() const { return ShowReport(QuickRep1); }
