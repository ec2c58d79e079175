/*
 * Lays out a report that has only a title band and no data set, so its labels must be given their
 * text before preview() hands it to ShowReport.
 */
#include "app/hybztxreport.h"

#include "platform/report/vasppreview.h"

ThybztxreportForm* hybztxreportForm = nullptr;

ThybztxreportForm::ThybztxreportForm(QWidget* parent) : QWidget(parent), QuickRep1(QStringLiteral("会员备注与提醒")) {
    setObjectName(QStringLiteral("hybztxreportForm"));
    setWindowTitle(QStringLiteral("会员备注提醒"));
    QuickRep1.paperMm(210, 148.5);
    QuickRep1.titleLine(QStringLiteral("QRLabel2"), QStringLiteral("QRLabel3"), QStringLiteral("QRLabel4"));
    report::Band& title = QuickRep1.title();
    title.text(QStringLiteral("备注：")).at(0, 70);
    title.label(QStringLiteral("QRLabel6")).at(50, 70).width(-1).wrap();
}

TVaspPreview* ThybztxreportForm::preview() const { return ShowReport(QuickRep1); }
