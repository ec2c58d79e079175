/*
 * Defines the printed member list: the constructor lays out the columns and the count label,
 * setRecordCount fills that label, and preview binds the data module's ADODS_hyxx and shows the
 * result. The caller sets the count before previewing.
 */
#include "members/hyxxreport.h"

#include "shared/qmsvkrDM.h"
#include "platform/report/vasppreview.h"

ThyxxreportForm* hyxxreportForm = nullptr;

ThyxxreportForm::ThyxxreportForm(QWidget* parent) : QWidget(parent), QuickRep1(QStringLiteral("会员基本信息")) {
    setObjectName(QStringLiteral("hyxxreportForm"));
    setWindowTitle(QStringLiteral("会员基本信息"));
    QuickRep1.paper(QPageSize::A4).margins(10);
    // 718 units fill the A4 width inside 10 mm margins.
    QuickRep1.columns({{QStringLiteral("会员卡号"), 80},
                       {QStringLiteral("会员姓名"), 80},
                       {QStringLiteral("性别"), 40},
                       {QStringLiteral("会员类型"), 80},
                       {QStringLiteral("会员生日"), 66},
                       {QStringLiteral("到期日期"), 90},
                       {QStringLiteral("联系电话"), 100},
                       {QStringLiteral("备    注"), 182, report::Align::Left, QString(), QStringLiteral("备注")}});
    // The label must exist before setRecordCount, called next, looks it up by this name.
    QuickRep1.summary().label(QStringLiteral("QRLabel10")).under(QStringLiteral("会员卡号"), QStringLiteral("会员姓名"));
    setRecordCount(0);
}

void ThyxxreportForm::setRecordCount(int rows) {
    QuickRep1.label(QStringLiteral("QRLabel10"))->setText(QStringLiteral("记录数：") + QString::number(rows));
}

TVaspPreview* ThyxxreportForm::preview() {
    // Bound at each preview, so the report follows the data module as it stands then, or gets no
    // dataset without one.
    QuickRep1.setDataSet(qmsvkrDMForm ? qmsvkrDMForm->ADODS_hyxx : nullptr);
    return ShowReport(QuickRep1);
}
