/*
 * Lays out and previews the printed list of deposits, and holds the layout and caption functions
 * that the take-out report shares. A report is laid out once, in its constructor; setCaptions then
 * fills in the time and count before each preview.
 */
#include "care/spjcreport.h"

#include "platform/report/vasppreview.h"
#include "shared/qmsvkrDM.h"

using report::Align;

TspjcreportForm* spjcreportForm = nullptr;

// The count label is placed by the titles 寄存单号 and 卡号, so a column list passed here should contain
// both. With null rows the layout is made without a dataset.
void layOutDepositList(report::Report& r, std::vector<report::Column> columns, db::DataSet* rows) {
    r.paper(QPageSize::A4);
    r.title().label(QStringLiteral("QRLabel2")).at(0, 44).width(-1);
    r.columns(std::move(columns));
    r.summary().label(QStringLiteral("QRLabel3")).under(QStringLiteral("寄存单号"), QStringLiteral("卡号"));
    if (rows)
        r.setDataSet(rows);
}

// Finds the labels by the names layOutDepositList gave them, so the layout must come first. The
// count is the caller's: 12 gives 记录数：12.
void setDepositListCaptions(report::Report& r, const QDateTime& printed, int rows) {
    r.label(QStringLiteral("QRLabel2"))
        ->setText(QStringLiteral("打印时间：") + printed.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
    r.label(QStringLiteral("QRLabel3"))->setText(QStringLiteral("记录数：") + QString::number(rows));
}

TspjcreportForm::TspjcreportForm(QWidget* parent) : QWidget(parent), QuickRep1(QStringLiteral("商品寄存记录")) {
    setObjectName(QStringLiteral("spjcreportForm"));
    setWindowTitle(QStringLiteral("商品寄存记录"));
    layOutDepositList(QuickRep1,
                      {{QStringLiteral("寄存单号"), 110},
                       {QStringLiteral("卡号"), 60},
                       {QStringLiteral("客人姓名"), 60},
                       {QStringLiteral("联系电话"), 80},
                       {QStringLiteral("商品名称"), 90},
                       {QStringLiteral("数量"), 40, Align::Right},
                       {QStringLiteral("剩余数量"), 60, Align::Right},
                       {QStringLiteral("有效期"), 80},
                       {QStringLiteral("寄存时间"), 130}},
                      qmsvkrDMForm ? qmsvkrDMForm->ADODS_spjc : nullptr);
}

void TspjcreportForm::setCaptions(const QDateTime& printed, int rows) { setDepositListCaptions(QuickRep1, printed, rows); }

TVaspPreview* TspjcreportForm::preview() const { return ShowReport(QuickRep1); }
