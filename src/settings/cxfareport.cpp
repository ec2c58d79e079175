/*
 * Lays out an A4 list report once and binds it to the scheme query that the promotions window
 * fills; each printing then sets the captions and calls the preview.
 */
#include "settings/cxfareport.h"

#include "shared/qmsvkrDM.h"
#include "platform/report/vasppreview.h"

TcxfareportForm* cxfareportForm = nullptr;

// The labels are created here without text and found again by name in setCaptions, so the names
// must agree. The data module has to exist by now, or the report stays without a dataset.
TcxfareportForm::TcxfareportForm(QWidget* parent) : QWidget(parent), QuickRep1(QStringLiteral("促销方案查询")) {
    setObjectName(QStringLiteral("cxfareportForm"));
    setWindowTitle(QStringLiteral("促销方案报表"));
    QuickRep1.paper(QPageSize::A4);
    report::Band& title = QuickRep1.title();
    // Both labels start at the same point; the second is right-aligned, so period and print time
    // share one line.
    title.label(QStringLiteral("QRLabel2")).at(0, 44).width(-1);
    title.label(QStringLiteral("QRLabel3")).at(0, 44).width(-1).align(report::Align::Right);
    // 718 units fit the A4 width inside 10 mm margins.
    QuickRep1.columns({{QStringLiteral("日期"), 120},
                       {QStringLiteral("编号"), 70},
                       {QStringLiteral("名称"), 100},
                       {QStringLiteral("促销时间"), 150},
                       {QStringLiteral("促销方案"), 278}});
    QuickRep1.summary().label(QStringLiteral("QRLabel4")).under(QStringLiteral("日期"), QStringLiteral("编号"));
    if (qmsvkrDMForm)
        QuickRep1.setDataSet(qmsvkrDMForm->ADOQ_cxfacx);
}

// Call this before preview, which shows whatever texts the labels hold.
void TcxfareportForm::setCaptions(const QString& firstDay, const QString& lastDay, const QDateTime& printedAt,
                                  int rows) {
    QuickRep1.label(QStringLiteral("QRLabel2"))->setText(QStringLiteral("统计时间：") + firstDay + QStringLiteral(" 至 ") + lastDay);
    QuickRep1.label(QStringLiteral("QRLabel3"))
        ->setText(QStringLiteral("打印时间：") + printedAt.toString(QStringLiteral("yyyy-MM-dd HH:mm")) + QStringLiteral("    "));
    // With 12 rows the summary reads "记录数：12".
    QuickRep1.label(QStringLiteral("QRLabel4"))->setText(QStringLiteral("记录数：") + QString::number(rows));
}

TVaspPreview* TcxfareportForm::preview() const { return ShowReport(QuickRep1); }
