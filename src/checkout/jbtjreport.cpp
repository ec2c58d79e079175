/*
 * Lays out the shift receipt as one band of named labels, leaving their text to the caller. The
 * constructor fixes the positions once; afterwards captions are set by label name and the report
 * is previewed as it stands, so all captions belong before the preview.
 */
#include "checkout/jbtjreport.h"

#include "platform/report/vasppreview.h"

using report::Align;

TjbtjreportForm* jbtjreportForm = nullptr;

TjbtjreportForm::TjbtjreportForm(QWidget* parent) : QWidget(parent), QuickRep1(QStringLiteral("交班小票")) {
    setObjectName(QStringLiteral("jbtjreportForm"));
    setWindowTitle(QStringLiteral("交班小票"));
    QuickRep1.paper(QPageSize::A4).margins(10).font({QStringLiteral("宋体"), 9, false});

    report::Band& band = QuickRep1.title();
    band.setHeight(260);
    QuickRep1.label(QStringLiteral("QRLabel1"))->at(0, 8).width(-1).align(Align::Center)
        .family(QStringLiteral("华文中宋")).pointSize(16).bold();
    // The rules at 70, 130 and 190 fall between the heading at 48 and the pairs of rows at 82 and
    // 106, 142 and 166, and 202 and 226.
    for (double y : {70.0, 130.0, 190.0})
        band.hline(y);
    // Four columns of a 718-wide band.
    constexpr double c1 = 16, c2 = 192, c3 = 368, c4 = 544;
    struct Place { const char* name; double x; double y; };
    // Fees have no stored value, so their first row skips the second column; Alipay and WeChat
    // then line up in columns three and four in all three groups.
    const Place places[] = {
        {"QRLabel2", c1, 48},
        {"QRLabel3", c2, 48},
        {"QRLabel4", c1, 82},  {"QRLabel5", c3, 82},  {"QRLabel6", c4, 82},
        {"QRLabel17", c1, 106}, {"QRLabel18", c2, 106}, {"QRLabel7", c4, 106},
        {"QRLabel8", c1, 142}, {"QRLabel9", c2, 142}, {"QRLabel10", c3, 142}, {"QRLabel11", c4, 142},
        {"QRLabel19", c1, 166}, {"QRLabel20", c2, 166}, {"QRLabel12", c4, 166},
        {"QRLabel13", c1, 202}, {"QRLabel14", c2, 202}, {"QRLabel15", c3, 202}, {"QRLabel16", c4, 202},
        {"QRLabel21", c1, 226}, {"QRLabel22", c2, 226},
    };
    for (const Place& p : places)
        band.label(QString::fromLatin1(p.name)).at(p.x, p.y);
}

// The name must be one of the labels placed in the constructor.
void TjbtjreportForm::setCaption(const QString& label, const QString& text) { QuickRep1.label(label)->setText(text); }

QString TjbtjreportForm::caption(const QString& label) const { return QuickRep1.label(label)->text(); }

TVaspPreview* TjbtjreportForm::preview() const { return ShowReport(QuickRep1); }
