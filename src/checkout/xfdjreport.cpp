/*
 * Lays out the receipt of one bill and fills it from a live checkout or from stored rows. The
 * constructor places named, empty labels and binds the report to [临时结账单]; fillBooked or
 * fillSuspended then sets their texts, and preview rereads the table and shows the report. Because
 * the labels and the table are shared by all receipts, the lines and the captions must both be set
 * before preview is called. reprintFromMain goes through the whole sequence for a bill that is
 * already booked.
 */
#include "checkout/xfdjreport.h"

#include "platform/db/dataset.h"
#include "platform/format/numbers.h"
#include "platform/report/vasppreview.h"
#include "platform/ui/messages.h"
#include "shared/coderules.h"
#include "shared/qmsvkrDM.h"
#include "shared/session.h"

using report::Align;
using report::mm;

TxfdjreportForm* xfdjreportForm = nullptr;

namespace {

// Rounds before formatting, so the amounts that fillBooked and fillSuspended print all follow the
// same money rule.
QString money(double x) { return moneyYuan(RoundMoney(x)); }

const QString kInsertReceipt = QStringLiteral(
    "insert into [临时结账单] ([编号],[项目名称],[员工],[单价],[次数],[合计],[剩余次数]) "
    "values(:bh,:xmmc,:yg,:dj,:cs,:hj,:sycs)");

} // namespace

// The labels are created here by name, and setCaption later finds them by the same names; renaming
// one means changing both places.
TxfdjreportForm::TxfdjreportForm(QWidget* parent) : QWidget(parent), QuickRep1(QStringLiteral("会员消费单据")) {
    setObjectName(QStringLiteral("xfdjreportForm"));
    setWindowTitle(QStringLiteral("会员消费单据"));
    QuickRep1.paper(QPageSize::A4).margins(10).font({QStringLiteral("宋体"), 9, false});

    report::Band& title = QuickRep1.title();
    title.setHeight(mm(31.8));
    QuickRep1.label(QStringLiteral("QRLabel1"))->at(0, mm(6.4)).width(-1).align(Align::Center)
        .family(QStringLiteral("华文中宋")).pointSize(16).bold();
    // A label name with its left and top position in millimetres, converted by mm() when the label
    // is placed.
    struct Place { const char* name; double x; double y; };
    const Place head[] = {
        {"QRLabel2", 127, 2.1},
        {"QRLabel3", 0, 19.1}, {"QRLabel4", 78.3, 19.1}, {"QRLabel5", 152.4, 19.1},
        {"QRLabel6", 0, 25.4}, {"QRLabel7", 78.3, 25.4},
    };
    for (const Place& p : head)
        title.label(QString::fromLatin1(p.name)).at(mm(p.x), mm(p.y));

    // The heading 技师编号 is filled from the column 员工, which is why that entry names its field
    // separately. The widths add up to 188 mm, which fits the 190 mm that A4 leaves between two 10
    // mm margins.
    QuickRep1.columns({{QStringLiteral("项目名称"), mm(47.6)},
                       {QStringLiteral("技师编号"), mm(31.8), Align::Left, QString(), QStringLiteral("员工")},
                       {QStringLiteral("单价"), mm(26.5)},
                       {QStringLiteral("次数"), mm(26.5)},
                       {QStringLiteral("合计"), mm(26.5)},
                       {QStringLiteral("剩余次数"), mm(29.1)}});

    report::Band& summary = QuickRep1.summary();
    summary.setHeight(mm(37));
    // QRLabel8 to QRLabel15 form two rows of four, 50.8 mm apart. The remark has a row to itself,
    // and operator and print time stand below the line drawn at 23.8 mm.
    const Place foot[] = {
        {"QRLabel8", 0, 4.2},   {"QRLabel9", 50.8, 4.2},   {"QRLabel10", 101.6, 4.2}, {"QRLabel11", 152.4, 4.2},
        {"QRLabel12", 0, 10.6}, {"QRLabel13", 50.8, 10.6}, {"QRLabel14", 101.6, 10.6}, {"QRLabel15", 152.4, 10.6},
        {"QRLabel16", 0, 16.9},
        {"QRLabel17", 0, 27.5}, {"QRLabel18", 78.3, 27.5},
    };
    for (const Place& p : foot)
        summary.label(QString::fromLatin1(p.name)).at(mm(p.x), mm(p.y));
    summary.hline(mm(23.8), 0, mm(187.9));

    // The data set is bound only here, so the data module has to exist before this form is
    // constructed.
    if (qmsvkrDMForm)
        QuickRep1.setDataSet(qmsvkrDMForm->ADODS_tmpjzd);
}

void TxfdjreportForm::setCaption(const QString& label, const QString& text) { QuickRep1.label(label)->setText(text); }

QString TxfdjreportForm::caption(const QString& label) const { return QuickRep1.label(label)->text(); }

// Sets the captions that booked and suspended receipts have in common. The amount, payment and
// points labels are left alone, so each caller must set or clear QRLabel8 to QRLabel15 itself.
void TxfdjreportForm::fillHead(const Head& head, const QString& remark, const QString& operatorName,
                               const QDateTime& printed) {
    setCaption(QStringLiteral("QRLabel2"), QStringLiteral("消费单号：") + head.bill);
    setCaption(QStringLiteral("QRLabel3"), QStringLiteral("会员卡号：") + head.card);
    setCaption(QStringLiteral("QRLabel4"), QStringLiteral("会员姓名：") + head.name);
    setCaption(QStringLiteral("QRLabel5"), QStringLiteral("会员类型：") + head.cardType);
    setCaption(QStringLiteral("QRLabel6"), QStringLiteral("累计消费：") + head.consumed);
    setCaption(QStringLiteral("QRLabel7"), QStringLiteral("卡内余额：") + head.balance);
    setCaption(QStringLiteral("QRLabel16"), QStringLiteral("备注：") + remark);
    setCaption(QStringLiteral("QRLabel17"), QStringLiteral("操作员：") + operatorName);
    setCaption(QStringLiteral("QRLabel18"), QStringLiteral("打印时间：") + printed.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
}

// Writes every payment kind, including those that are zero, so no figure of an earlier receipt can
// remain.
void TxfdjreportForm::fillBooked(const Head& head, double amount, const checkout::Payment& pay, int points,
                                 const QString& remark, const QString& operatorName, const QDateTime& printed) {
    fillHead(head, remark, operatorName, printed);
    setCaption(QStringLiteral("QRLabel8"), QStringLiteral("本次消费：") + money(amount));
    setCaption(QStringLiteral("QRLabel9"), QStringLiteral("现金付款：") + money(pay.cash));
    setCaption(QStringLiteral("QRLabel10"), QStringLiteral("储值卡付款：") + money(pay.storedValue));
    setCaption(QStringLiteral("QRLabel11"), QStringLiteral("支付宝付款：") + money(pay.alipay));
    setCaption(QStringLiteral("QRLabel12"), QStringLiteral("微信付款：") + money(pay.wechat));
    setCaption(QStringLiteral("QRLabel13"), QStringLiteral("信用卡付款：") + money(pay.creditCard));
    setCaption(QStringLiteral("QRLabel14"), QStringLiteral("代金券付款：") + money(pay.voucher));
    setCaption(QStringLiteral("QRLabel15"), QStringLiteral("本次积分：") + pointsFen(points));
}

void TxfdjreportForm::fillSuspended(const Head& head, double amount, const QString& remark,
                                    const QString& operatorName, const QDateTime& printed) {
    fillHead(head, remark, operatorName, printed);
    setCaption(QStringLiteral("QRLabel8"), QStringLiteral("本次消费：") + money(amount));
    // The labels keep their texts between receipts; without this loop a suspended bill would show
    // the payments and points of the last booked one.
    for (int i = 9; i <= 15; ++i)
        setCaption(QStringLiteral("QRLabel%1").arg(i), QString());
}

// Closing and reopening makes the data set read the rows that were written to [临时结账单] since it was
// last opened.
TVaspPreview* TxfdjreportForm::preview() const {
    qmsvkrDMForm->ADODS_tmpjzd->close();
    qmsvkrDMForm->ADODS_tmpjzd->open();
    return ShowReport(QuickRep1);
}

void TxfdjreportForm::reprintFromMain() {
    MemberPanelHost* panel = memberPanel();
    TqmsvkrDMForm& dm = *qmsvkrDMForm;
    db::DataSet& bills = *dm.ADOQ_mainhyxf;
    if (!panel || !xfdjreportForm || panel->currentCard().isEmpty() || !bills.isOpen() || bills.isEmpty())
        return;
    // Asked before anything is touched: on a refusal the lines already in [临时结账单] stay as they
    // are.
    if (!ui::confirm(QStringLiteral("确定要补打消费单吗？"), panel->panelWindow()))
        return;
    // Card, bill number and payments are copied into locals first; the steps below work from these
    // copies and not from the list's current row.
    const QString card = panel->currentCard();
    const QString bill = bills.asString(QStringLiteral("消费单号"));
    checkout::Payment pay;
    pay.cash = bills.asDouble(QStringLiteral("现金"));
    pay.storedValue = bills.asDouble(QStringLiteral("储值卡"));
    pay.alipay = bills.asDouble(QStringLiteral("支付宝"));
    pay.wechat = bills.asDouble(QStringLiteral("微信"));
    pay.creditCard = bills.asDouble(QStringLiteral("信用卡"));
    pay.voucher = bills.asDouble(QStringLiteral("代金券"));
    // The receipt's 本次消费 is printed from the amount actually received, 实收金额.
    const double paid = bills.asDouble(QStringLiteral("实收金额"));
    const int points = int(bills.asInt(QStringLiteral("所得积分")));
    const QString remark = bills.asString(QStringLiteral("备注"));

    // The receipt table holds one bill at a time, so the old lines are removed; preview opens the
    // data set again.
    dm.ADODS_tmpjzd->close();
    dm.execChange(QStringLiteral("delete from [临时结账单]"));
    db::DataSet& lines = *dm.ADOQ_xfmxdhlx;
    // The detail query takes one kind of consumption at a time, so it runs three times and the
    // lines are written as care, products, then packages.
    for (const QString& kind : {QStringLiteral("护理消费"), QStringLiteral("产品消费"), QStringLiteral("套餐消费")}) {
        lines.close();
        lines.setParam(QStringLiteral("xfdh"), bill);
        lines.setParam(QStringLiteral("xflx"), kind);
        lines.open();
        const bool package = kind == QStringLiteral("套餐消费");
        for (lines.first(); !lines.eof(); lines.next()) {
            QString left;
            // Sessions left are looked up only for package lines, by card and item. This is the
            // present balance, not the one at the time of the bill: if 10 were left then and 7
            // now, the reprint shows 7. An item the member no longer holds shows 0.
            if (package) {
                db::DataSet& held = *dm.ADOQ_hytckhbhxx;
                held.close();
                held.setParam(QStringLiteral("hykh"), card);
                held.setParam(QStringLiteral("xmbh"), lines.asString(QStringLiteral("项目编号")));
                held.open();
                left = QString::number(held.isEmpty() ? 0 : held.asInt(QStringLiteral("剩余次数")));
                held.close();
            }
            // A package line is paid in sessions, so its price and total stay blank and only the
            // count and the sessions left are filled. Care and product lines are the other way
            // round: both amounts are printed and 剩余次数 is empty.
            dm.execChange(kInsertReceipt,
                          {{QStringLiteral("bh"), lines.asInt(QStringLiteral("编号"))},
                           {QStringLiteral("xmmc"), lines.asString(QStringLiteral("项目名称"))},
                           {QStringLiteral("yg"), lines.asString(QStringLiteral("员工"))},
                           {QStringLiteral("dj"), package ? QString() : formatNumber(lines.asDouble(QStringLiteral("单价")))},
                           {QStringLiteral("cs"), lines.asInt(QStringLiteral("数量"))},
                           {QStringLiteral("hj"), package ? QString() : formatNumber(lines.asDouble(QStringLiteral("总额")))},
                           {QStringLiteral("sycs"), left}});
        }
        lines.close();
    }

    using F = MemberPanelHost::Field;
    Head head;
    head.bill = bill;
    head.card = card;
    head.name = panel->memberText(F::Name);
    head.cardType = panel->memberText(F::Type);
    head.consumed = panel->memberText(F::Consumed);
    // The panel's text carries its own prefix, while fillHead puts 累计消费： in front; without the
    // removal both would be printed.
    head.consumed.remove(QStringLiteral("消费总额："));
    head.balance = panel->memberText(F::Balance);
    // No time is passed, so the default argument prints the moment of the reprint and not that of
    // the bill.
    xfdjreportForm->fillBooked(head, paid, pay, points, remark, CurrentOperator());
    xfdjreportForm->preview();
}
