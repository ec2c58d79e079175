/*
 * Builds a one-page payment receipt and fills it for three cases: a card issued, a recharge and a
 * refund. The constructor lays out named, empty captions once; each fill method then writes its
 * own captions and leaves the shared ones to fillCommon(). Between them they write every caption
 * placed from the table, so nothing of an earlier receipt remains when the one form is used again.
 * Filling comes first and preview() after it, since the preview shows whatever the captions hold.
 */
#include "members/hyjfreport.h"

#include "platform/report/vasppreview.h"
#include "platform/format/numbers.h"
#include "shared/coderules.h"

using report::Align;

ThyjfreportForm* hyjfreportForm = nullptr;

namespace {

// Rounds once, after the caller's sum or difference is formed, so that the parts are not rounded
// separately before being combined.
QString money(double x) { return moneyYuan(RoundMoney(x)); }

} // namespace

ThyjfreportForm::ThyjfreportForm(QWidget* parent) : QWidget(parent), QuickRep1(QStringLiteral("会员交费单据")) {
    setObjectName(QStringLiteral("hyjfreportForm"));
    setWindowTitle(QStringLiteral("会员交费单据"));
    QuickRep1.paper(QPageSize::A4).margins(10).font({QStringLiteral("宋体"), 9, false});

    // Everything sits in the title band, 290 high. The four rules split it into blocks, and the
    // caption rows at y 64, 108 to 140, 188 to 220 and 264 fall between them; moving a rule or a
    // row means checking the other.
    report::Band& band = QuickRep1.title();
    band.setHeight(290);
    QuickRep1.label(QStringLiteral("QRLabel1"))->at(0, 8).width(-1).align(Align::Center)
        .family(QStringLiteral("华文中宋")).pointSize(16).bold();
    for (double y : {50.0, 90.0, 170.0, 250.0})
        band.hline(y);

    // Row by row: the name and x of each caption.
    struct Place { const char* name; double x; double y; };
    // The names are the keys setCaption() looks up later, so renaming one here means renaming it
    // in the fill methods too. Texts are left out because they differ with each receipt.
    const Place places[] = {
        {"QRLabel2", 0, 64},    {"QRLabel3", 180, 64},  {"QRLabel4", 360, 64},  {"QRLabel5", 540, 64},
        {"QRLabel7", 180, 108}, {"QRLabel8", 360, 108}, {"QRLabel9", 540, 108},
        {"QRLabel10", 0, 140},  {"QRLabel11", 540, 140},
        {"QRLabel12", 0, 188},  {"QRLabel13", 180, 188}, {"QRLabel14", 360, 188}, {"QRLabel15", 540, 188},
        {"QRLabel17", 180, 220}, {"QRLabel18", 360, 220}, {"QRLabel19", 540, 220},
        {"QRLabel20", 0, 264},  {"QRLabel21", 480, 264},
    };
    for (const Place& p : places)
        band.label(QString::fromLatin1(p.name)).at(p.x, p.y);
    // A fixed heading that takes the free first place of the row at y 108. It has no name, so the
    // fill methods cannot change it.
    band.text(QStringLiteral("储值卡交费情况")).at(0, 108);
}

// The label must be one the constructor created, as the result of the lookup is used directly.
void ThyjfreportForm::setCaption(const QString& label, const QString& text) { QuickRep1.label(label)->setText(text); }

QString ThyjfreportForm::caption(const QString& label) const { return QuickRep1.label(label)->text(); }

// Writes the captions that do not depend on the kind of receipt. Change, debt and discount are
// printed as zero on all three; a receipt that needs another value has to set it after this call.
void ThyjfreportForm::fillCommon(const QString& card, const QString& name, const QString& cardType,
                                 const QString& operatorName, const QDateTime& printed) {
    setCaption(QStringLiteral("QRLabel2"), QStringLiteral("会员卡号：") + card);
    setCaption(QStringLiteral("QRLabel3"), QStringLiteral("会员姓名：") + name);
    setCaption(QStringLiteral("QRLabel4"), QStringLiteral("会员类型：") + cardType);
    setCaption(QStringLiteral("QRLabel17"), QStringLiteral("找零金额：") + moneyYuan(0));
    setCaption(QStringLiteral("QRLabel18"), QStringLiteral("欠款金额：") + moneyYuan(0));
    setCaption(QStringLiteral("QRLabel19"), QStringLiteral("优惠金额：") + moneyYuan(0));
    setCaption(QStringLiteral("QRLabel20"), QStringLiteral("操作员：") + operatorName);
    setCaption(QStringLiteral("QRLabel21"), QStringLiteral("打印时间：") + printed.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
}

// The gift is what the card holds beyond the payment: a value of 500 for 400 paid prints 400 paid,
// 100 as gift and 500 deposited. The card is new, so the balance equals the deposit. The whole
// payment is shown as cash, and the employee caption gets its heading with no name behind it.
void ThyjfreportForm::fillCardIssue(const QString& card, const QString& name, const QString& cardType, double cardValue,
                                    double paid, const QString& operatorName, const QDateTime& printed) {
    fillCommon(card, name, cardType, operatorName, printed);
    setCaption(QStringLiteral("QRLabel5"), QStringLiteral("卡内余额：") + money(cardValue));
    setCaption(QStringLiteral("QRLabel7"), QStringLiteral("交费金额：") + money(paid));
    setCaption(QStringLiteral("QRLabel8"), QStringLiteral("赠送金额：") + money(cardValue - paid));
    setCaption(QStringLiteral("QRLabel9"), QStringLiteral("实际存入：") + money(cardValue));
    setCaption(QStringLiteral("QRLabel10"), QStringLiteral("备注：添加会员时办卡交费"));
    setCaption(QStringLiteral("QRLabel11"), QStringLiteral("经办员工："));
    setCaption(QStringLiteral("QRLabel12"), QStringLiteral("合计金额：") + money(paid));
    setCaption(QStringLiteral("QRLabel13"), QStringLiteral("现金付款：") + money(paid));
    setCaption(QStringLiteral("QRLabel14"), QStringLiteral("支付宝付款：") + moneyYuan(0));
    setCaption(QStringLiteral("QRLabel15"), QStringLiteral("微信付款：") + moneyYuan(0));
}

// The balance is worked out here from the one before: 200 before, 600 credited and 500 paid print
// a balance of 800, a gift of 100 and a deposit of 600. The three payment ways are printed as
// given, so the caller has to keep them in step with r.paid.
void ThyjfreportForm::fillRecharge(const Recharge& r, const QDateTime& printed) {
    fillCommon(r.card, r.name, r.cardType, r.operatorName, printed);
    setCaption(QStringLiteral("QRLabel5"), QStringLiteral("卡内余额：") + money(r.balanceBefore + r.credited));
    setCaption(QStringLiteral("QRLabel7"), QStringLiteral("交费金额：") + money(r.paid));
    setCaption(QStringLiteral("QRLabel8"), QStringLiteral("赠送金额：") + money(r.credited - r.paid));
    setCaption(QStringLiteral("QRLabel9"), QStringLiteral("实际存入：") + money(r.credited));
    setCaption(QStringLiteral("QRLabel10"), QStringLiteral("备注：") + r.remark.trimmed());
    setCaption(QStringLiteral("QRLabel11"), QStringLiteral("经办员工：") + r.employee);
    setCaption(QStringLiteral("QRLabel12"), QStringLiteral("合计金额：") + money(r.paid));
    setCaption(QStringLiteral("QRLabel13"), QStringLiteral("现金付款：") + money(r.cash));
    setCaption(QStringLiteral("QRLabel14"), QStringLiteral("支付宝付款：") + money(r.alipay));
    setCaption(QStringLiteral("QRLabel15"), QStringLiteral("微信付款：") + money(r.wechat));
}

// Prints the recharge layout with the signs turned. Taking 600 off the card against 500 in cash
// gives -500 paid, -100 as gift (500 - 600) and -600 deposited, so paid plus gift still equals
// deposited. Unlike in fillRecharge(), the balance arrives already reduced and must not be
// adjusted again. The money goes back as cash, so the other two payment ways are zero.
void ThyjfreportForm::fillRefund(const Refund& r, const QDateTime& printed) {
    fillCommon(r.card, r.name, r.cardType, r.operatorName, printed);
    setCaption(QStringLiteral("QRLabel5"), QStringLiteral("卡内余额：") + money(r.balanceAfter));
    setCaption(QStringLiteral("QRLabel7"), QStringLiteral("交费金额：") + money(-r.cashRefunded));
    setCaption(QStringLiteral("QRLabel8"), QStringLiteral("赠送金额：") + money(r.cashRefunded - r.storedValueRefunded));
    setCaption(QStringLiteral("QRLabel9"), QStringLiteral("实际存入：") + money(-r.storedValueRefunded));
    setCaption(QStringLiteral("QRLabel10"), QStringLiteral("备注：") + r.remark.trimmed());
    setCaption(QStringLiteral("QRLabel11"), QStringLiteral("经办员工：") + r.employee);
    setCaption(QStringLiteral("QRLabel12"), QStringLiteral("合计金额：") + money(-r.cashRefunded));
    setCaption(QStringLiteral("QRLabel13"), QStringLiteral("现金付款：") + money(-r.cashRefunded));
    setCaption(QStringLiteral("QRLabel14"), QStringLiteral("支付宝付款：") + moneyYuan(0));
    setCaption(QStringLiteral("QRLabel15"), QStringLiteral("微信付款：") + moneyYuan(0));
}

TVaspPreview* ThyjfreportForm::preview() const { return ShowReport(QuickRep1); }
