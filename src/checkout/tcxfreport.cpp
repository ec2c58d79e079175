/*
 * Builds the package renewal slip and shows it in a preview. The constructor fixes the layout
 * once: title, detail columns and summary. After that a caller fills the labels through setCaption
 * and calls preview, which rereads ADODS_tmptcxf and passes the report to ShowReport. Labels are
 * found by name, so the names given in the constructor are the ones callers have to use.
 */
#include "checkout/tcxfreport.h"

#include "platform/db/dataset.h"
#include "platform/report/vasppreview.h"
#include "shared/qmsvkrDM.h"

using report::Align;

TtcxfreportForm* tcxfreportForm = nullptr;

TtcxfreportForm::TtcxfreportForm(QWidget* parent) : QWidget(parent), QuickRep1(QStringLiteral("会员套餐续费单据")) {
    setObjectName(QStringLiteral("tcxfreportForm"));
    setWindowTitle(QStringLiteral("会员套餐续费单据"));
    QuickRep1.paper(QPageSize::A4).margins(10).font({QStringLiteral("宋体"), 9, false});

    report::Band& title = QuickRep1.title();
    title.setHeight(70);
    QuickRep1.label(QStringLiteral("QRLabel1"))->at(0, 8).width(-1).align(Align::Center)
        .family(QStringLiteral("华文中宋")).pointSize(16).bold();
    title.label(QStringLiteral("QRLabel2")).at(0, 46);
    title.label(QStringLiteral("QRLabel3")).at(240, 46);
    title.label(QStringLiteral("QRLabel5")).at(480, 46);

    // The widths run 70, 100, 60, 60, 60, 70, 60, 50, 180 and add up to 710. The summary row
    // repeats them by hand, so a changed width here has to be carried into the x values below.
    QuickRep1.columns({{QStringLiteral("项目编号"), 70},
                       {QStringLiteral("项目名称"), 100},
                       {QStringLiteral("原价"), 60, Align::Right, QStringLiteral("0.00")},
                       {QStringLiteral("服务次数"), 60, Align::Right, QString(), QStringLiteral("本次(次)")},
                       {QStringLiteral("优惠价"), 60, Align::Right, QStringLiteral("0.00")},
                       {QStringLiteral("合计"), 70, Align::Right, QStringLiteral("0.00")},
                       {QStringLiteral("剩余次数"), 60, Align::Right},
                       {QStringLiteral("周期"), 50, Align::Right},
                       {QStringLiteral("备注"), 180}});

    report::Band& summary = QuickRep1.summary();
    summary.setHeight(120);
    // The sums line, at the x of its columns (left 0, widths as above).
    summary.text(QStringLiteral("合计栏：")).at(0, 4).width(170);
    summary.text(QStringLiteral("-")).at(170, 4).width(60);
    // Starts at 230 = 70 + 100 + 60, the left edge of the fourth column. The sum uses 本次(次), the
    // second name given to that column, not its first one.
    summary.sum(QStringLiteral("本次(次)")).at(230, 4).width(60).align(Align::Right).format(QStringLiteral("0"));
    summary.text(QStringLiteral("-")).at(290, 4).width(60);
    summary.sum(QStringLiteral("合计")).at(350, 4).width(70).align(Align::Right).format(QStringLiteral("0.00"));
    summary.sum(QStringLiteral("剩余次数")).at(420, 4).width(60).align(Align::Right).format(QStringLiteral("0"));
    summary.text(QStringLiteral("-")).at(480, 4).width(50);
    summary.text(QStringLiteral("-")).at(530, 4).width(180);
    // Positions step by 180 across and by 22 to 24 down, which leaves room for four captions in a
    // row.
    struct Place { const char* name; double x; double y; };
    const Place places[] = {
        {"QRLabel12", 0, 30},  {"QRLabel13", 180, 30}, {"QRLabel14", 360, 30}, {"QRLabel15", 540, 30},
        {"QRLabel16", 0, 54},  {"QRLabel17", 180, 54}, {"QRLabel18", 360, 54}, {"QRLabel19", 540, 54},
        {"QRLabel20", 0, 78},  {"QRLabel28", 180, 78},
        {"QRLabel29", 0, 100}, {"QRLabel21", 360, 100},
    };
    for (const Place& p : places)
        summary.label(QString::fromLatin1(p.name)).at(p.x, p.y);
    // The data set is bound only here, so the data module must exist before this form is
    // constructed.
    if (qmsvkrDMForm)
        QuickRep1.setDataSet(qmsvkrDMForm->ADODS_tmptcxf);
}

void TtcxfreportForm::setCaption(const QString& label, const QString& text) { QuickRep1.label(label)->setText(text); }

QString TtcxfreportForm::caption(const QString& label) const { return QuickRep1.label(label)->text(); }

TVaspPreview* TtcxfreportForm::preview() const {
    // Closing and reopening makes the data set fetch its rows again, so lines written since the
    // last preview are printed too.
    qmsvkrDMForm->ADODS_tmptcxf->close();
    qmsvkrDMForm->ADODS_tmptcxf->open();
    return ShowReport(QuickRep1);
}
