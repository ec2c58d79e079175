/*
 * Previews the printed list of take-outs, using the layout and captions shared with the deposit
 * report. The dataset is bound in the constructor, so the data module should exist by then.
 */
#include "care/spqcreport.h"

#include "care/spjcreport.h"
#include "platform/report/vasppreview.h"
#include "shared/qmsvkrDM.h"

using report::Align;

TspqcreportForm* spqcreportForm = nullptr;

// The nine widths add up to 710, the same total as in the deposit report; widening one column
// means narrowing another to keep them equal.
TspqcreportForm::TspqcreportForm(QWidget* parent) : QWidget(parent), QuickRep1(QStringLiteral("商品取出记录")) {
    setObjectName(QStringLiteral("spqcreportForm"));
    setWindowTitle(QStringLiteral("商品取出记录"));
    layOutDepositList(QuickRep1,
                      {{QStringLiteral("寄存单号"), 110},
                       {QStringLiteral("卡号"), 60},
                       {QStringLiteral("客人姓名"), 60},
                       {QStringLiteral("联系电话"), 80},
                       {QStringLiteral("商品名称"), 80},
                       {QStringLiteral("取出数量"), 55, Align::Right},
                       {QStringLiteral("剩余数量"), 55, Align::Right},
                       {QStringLiteral("寄存时间"), 105},
                       {QStringLiteral("取出时间"), 105}},
                      qmsvkrDMForm ? qmsvkrDMForm->ADODS_spqc : nullptr);
}

// The texts stay until the next call, so this comes before each preview.
void TspqcreportForm::setCaptions(const QDateTime& printed, int rows) { setDepositListCaptions(QuickRep1, printed, rows); }

TVaspPreview* TspqcreportForm::preview() const { return ShowReport(QuickRep1); }
