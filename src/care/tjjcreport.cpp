/*
 * Lays out a one-table report over the shared dataset ADODS_tmpjcsp and hands it to the preview
 * window. The constructor fixes the labels, columns and summary row once; setCaptions then fills
 * in the texts of one particular note, and preview shows the result. Labels are found by name, so
 * the names used in the constructor and in setCaptions must agree. Call setCaptions before each
 * preview, or the captions of the previous note remain.
 */
#include "care/tjjcreport.h"

#include "platform/report/vasppreview.h"
#include "shared/qmsvkrDM.h"

using report::Align;

TtjjcreportForm* tjjcreportForm = nullptr;

TtjjcreportForm::TtjjcreportForm(QWidget* parent) : QWidget(parent), QuickRep1(QStringLiteral("寄存商品单")) {
    setObjectName(QStringLiteral("tjjcreportForm"));
    setWindowTitle(QStringLiteral("寄存商品单"));
    QuickRep1.paper(QPageSize::A4);
    QuickRep1.title().label(QStringLiteral("QRLabel2")).at(0, 44).width(-1);
    QuickRep1.title().label(QStringLiteral("QRLabel3")).at(0, 44).width(-1).align(Align::Right);
    // The summary cells below are placed by column name through under(), so a column renamed here
    // must be renamed there too.
    QuickRep1.columns({{QStringLiteral("寄存商品"), 300, Align::Left, QString(), QStringLiteral("产品名称")},
                       {QStringLiteral("单位"), 100},
                       {QStringLiteral("寄存数量"), 140, Align::Right, QStringLiteral("0")},
                       {QStringLiteral("有效期"), 170}});
    report::Band& sum = QuickRep1.summary();
    sum.setHeight(report::kRowHeight);
    sum.label(QStringLiteral("QRLabel4")).under(QStringLiteral("产品名称"));
    sum.text(QStringLiteral("----")).under(QStringLiteral("单位")).align(Align::Center);
    sum.sum(QStringLiteral("寄存数量")).format(QStringLiteral("0")).align(Align::Right);
    sum.text(QStringLiteral("------")).under(QStringLiteral("有效期")).align(Align::Center);
    // Without the data module the layout is still built, but no dataset is bound, and nothing
    // later in this class binds one.
    if (qmsvkrDMForm)
        QuickRep1.setDataSet(qmsvkrDMForm->ADODS_tmpjcsp);
}

void TtjjcreportForm::setCaptions(const QString& number, const QString& card, const QString& name,
                                  const QString& phone, const QDateTime& printed, int lines) {
    QuickRep1.label(QStringLiteral("QRLabel2"))
        ->setText(QStringLiteral("单号：") + number + QStringLiteral("  卡号：") + card + QStringLiteral("  客人：") + name +
                  QStringLiteral("  ") + phone);
    QuickRep1.label(QStringLiteral("QRLabel3"))
        ->setText(QStringLiteral("时间：") + printed.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) + QStringLiteral("  "));
    QuickRep1.label(QStringLiteral("QRLabel4"))->setText(QStringLiteral("记录数：") + QString::number(lines));
}

TVaspPreview* TtjjcreportForm::preview() const { return ShowReport(QuickRep1); }
