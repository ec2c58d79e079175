/*
 * Lays out the package list as a printable A4 table and opens it in a preview. The constructor
 * binds the report to the package dataset once, and setRecordCount fills the count caption before
 * preview is called.
 */
#include "settings/tcxxreport.h"
#include "platform/format/numbers.h"

#include "shared/qmsvkrDM.h"
#include "platform/report/vasppreview.h"

using report::Align;

TtcxxreportForm* tcxxreportForm = nullptr;

TtcxxreportForm::TtcxxreportForm(QWidget* parent) : QWidget(parent), QuickRep1(QStringLiteral("套餐信息")) {
    setObjectName(QStringLiteral("tcxxreportForm"));
    setWindowTitle(QStringLiteral("套餐信息"));
    QuickRep1.paper(QPageSize::A4);
    // 718 units fit the A4 width inside 10 mm margins.
    QuickRep1.columns({{QStringLiteral("套餐编号"), 70},
                       {QStringLiteral("套餐名称"), 110},
                       {QStringLiteral("售价"), 70, Align::Right, kMoneyPattern},
                       {QStringLiteral("有效期(天)"), 70, Align::Right},
                       {QStringLiteral("所包含的服务项目"), 238},
                       {QStringLiteral("备        注"), 160, Align::Left, QString(), QStringLiteral("备注")}});
    // setRecordCount finds this caption by its name, so both places must use the same text.
    QuickRep1.summary().label(QStringLiteral("QRLabel8")).under(QStringLiteral("套餐编号"), QStringLiteral("套餐名称"));
    if (qmsvkrDMForm)
        QuickRep1.setDataSet(qmsvkrDMForm->ADODS_tcxx);
}

// The number is handed in, not counted here; without a new call the caption keeps the earlier one.
void TtcxxreportForm::setRecordCount(int rows) {
    QuickRep1.label(QStringLiteral("QRLabel8"))->setText(QStringLiteral("记录数：") + QString::number(rows));
}

TVaspPreview* TtcxxreportForm::preview() const { return ShowReport(QuickRep1); }
