/*
 * Lays out a one-band A4 receipt in the constructor and keeps it in QuickRep1 for the life of the
 * form. The caller writes each value through setCaption, addressing a label by its name, and then
 * calls preview, which passes that same report to ShowReport. Texts stay in the report between
 * receipts, so a caller has to write every caption again for each one.
 */
#include "checkout/qkfkreport.h"

#include "platform/report/vasppreview.h"

using report::Align;

TqkfkreportForm* qkfkreportForm = nullptr;

TqkfkreportForm::TqkfkreportForm(QWidget* parent) : QWidget(parent), QuickRep1(QStringLiteral("欠款还款单")) {
    setObjectName(QStringLiteral("qkfkreportForm"));
    setWindowTitle(QStringLiteral("欠款付款"));
    QuickRep1.paper(QPageSize::A4).margins(10).font({QStringLiteral("宋体"), 9, false});

    report::Band& band = QuickRep1.title();
    band.setHeight(230);
    QuickRep1.label(QStringLiteral("QRLabel1"))->at(0, 8).width(-1).align(Align::Center)
        .family(QStringLiteral("华文中宋")).pointSize(16).bold();
    QuickRep1.label(QStringLiteral("QRLabel1"))->setText(QStringLiteral("欠款还款单"));
    // The rules fall between the label rows: heading at 8, first row at 56, details from 92 to
    // 156, foot at 196. Moving a row means checking the rule beside it.
    for (double y : {44.0, 78.0, 184.0})
        band.hline(y);
    struct Place { const char* name; double x; double y; };
    const Place places[] = {
        {"QRLabel2", 0, 56},   {"QRLabel3", 240, 56},  {"QRLabel4", 480, 56},
        {"QRLabel5", 0, 92},   {"QRLabel6", 240, 92},
        {"QRLabel7", 0, 124},  {"QRLabel8", 0, 156},
        {"QRLabel9", 0, 196},  {"QRLabel10", 480, 196},
    };
    for (const Place& p : places)
        band.label(QString::fromLatin1(p.name)).at(p.x, p.y);
}

void TqkfkreportForm::setCaption(const QString& label, const QString& text) { QuickRep1.label(label)->setText(text); }

QString TqkfkreportForm::caption(const QString& label) const { return QuickRep1.label(label)->text(); }

TVaspPreview* TqkfkreportForm::preview() const { return ShowReport(QuickRep1); }
