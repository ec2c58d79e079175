/*
 * Builds the printable list of service items and opens its preview. The constructor lays out the
 * page and binds it to the shared ADODS_fwxm data set, so the report prints the rows that set
 * holds. The caller sets the record count before calling preview().
 */
#include "settings/fwxmszreport.h"
#include "platform/format/numbers.h"

#include "shared/qmsvkrDM.h"
#include "platform/report/vasppreview.h"

using report::Align;

TfwxmszreportForm* fwxmszreportForm = nullptr;

TfwxmszreportForm::TfwxmszreportForm(QWidget* parent) : QWidget(parent), QuickRep1(QStringLiteral("服务项目列表")) {
    setObjectName(QStringLiteral("fwxmszreportForm"));
    setWindowTitle(QStringLiteral("服务项目列表"));
    // The column widths below add up to 716, so widening one column means narrowing another.
    QuickRep1.paper(QPageSize::A4);
    // 718 units fit the A4 width inside 10 mm margins.
    QuickRep1.columns({{QStringLiteral("项目编号"), 70},
                       {QStringLiteral("项目名称"), 110},
                       {QStringLiteral("所属类别"), 80},
                       {QStringLiteral("单价"), 70, Align::Right, kMoneyPattern},
                       {QStringLiteral("服务时间(分)"), 76, Align::Right, QString(), QStringLiteral("服务时间(分钟)")},
                       {QStringLiteral("几天后回访"), 70, Align::Right},
                       {QStringLiteral("几天护理一次"), 80, Align::Right},
                       {QStringLiteral("备注"), 160}});
    QuickRep1.summary().label(QStringLiteral("QRLabel10")).under(QStringLiteral("项目编号"), QStringLiteral("项目名称"));
    // The data set is bound here and nowhere else in this class, so the data module must exist
    // before the report is constructed.
    if (qmsvkrDMForm)
        QuickRep1.setDataSet(qmsvkrDMForm->ADODS_fwxm);
}

void TfwxmszreportForm::setRecordCount(int rows) {
    QuickRep1.label(QStringLiteral("QRLabel10"))->setText(QStringLiteral("记录数：") + QString::number(rows));
}

TVaspPreview* TfwxmszreportForm::preview() const { return ShowReport(QuickRep1); }
