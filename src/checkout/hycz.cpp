/*
 * Credits money to a member's card, where the amount credited may differ from the amount paid.
 * Both entry points end in prepare, which fills the window and runs it; the number they pass is
 * kept in dkfs and tells the OK handler where the member was picked. That handler books first, and
 * only after success updates the display, previews the receipt, sends the message and closes.
 */
#include "checkout/hycz.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <tuple>

#include "checkout/amounts.h"
#include "checkout/memberbox.h"
#include "checkout/moneyrules.h"
#include "members/hyjfreport.h"
#include "members/memberrules.h"
#include "platform/db/dataset.h"
#include "platform/input/inputrules.h"
#include "platform/ui/dialoglook.h"
#include "platform/ui/messages.h"
#include "platform/ui/widgets.h"
#include "shared/qmsvkrDM.h"
#include "shared/rights.h"
#include "shared/session.h"
#include "shared/sms.h"

ThyczForm* hyczForm = nullptr;

ThyczForm::ThyczForm(QWidget* parent)
    : MemberDialog(parent, QStringLiteral("hyczForm"), QStringLiteral("会员卡充值"), Border::Fixed) {
    auto* box = new QGroupBox(QStringLiteral("储值卡续费"), this);
    box->setObjectName(QStringLiteral("GroupBox2"));
    CurrencyEdit1 = checkout::moneyEdit(QStringLiteral("CurrencyEdit1"), box, 140);
    CurrencyEdit3 = checkout::moneyEdit(QStringLiteral("CurrencyEdit3"), box, 140);
    ComboBox2 = ui::dropDownList(QStringLiteral("ComboBox2"), box);
    ComboBox2->addItems({QStringLiteral("现金"), QStringLiteral("支付宝"), QStringLiteral("微信")});
    ComboBox1 = ui::dropDownList(QStringLiteral("ComboBox1"), box);
    Edit1 = ui::lineEdit(QStringLiteral("Edit1"), box, 140);
    auto* grid = new QGridLayout(box);
    checkout::captionRows(grid,
                          {{QStringLiteral("交费金额："), CurrencyEdit1},
                           {QStringLiteral("实际存入："), CurrencyEdit3},
                           {QStringLiteral("支付方式："), ComboBox2},
                           {QStringLiteral("经办员工："), ComboBox1},
                           {QStringLiteral("备注信息："), Edit1}},
                          9, box);
    CheckBox1 = ui::checkBox(QStringLiteral("打印小票"), QStringLiteral("CheckBox1"), this);
    CheckBox1->setChecked(true);

    auto* body = new QVBoxLayout;
    body->addWidget(box);
    body->addWidget(CheckBox1);
    layOutBelowMember(body, BitBtn1, BitBtn2);

    // The gift starts at nothing: the amount credited follows the amount paid.
    connect(CurrencyEdit1, &QLineEdit::textChanged, this, [this](const QString& t) { CurrencyEdit3->setText(t); });
    connect(BitBtn1, &QPushButton::clicked, this, &ThyczForm::BitBtn1Click);
}

// Also runs the dialog, so it returns only once the window is closed. The values of the previous
// member are cleared before that; from is 1 for the member list and 2 for the main panel.
void ThyczForm::prepare(const QString& card, const QString& name, const QString& phone, const QString& balanceText,
                        const QString& type, int from) {
    FillStaffCombo(ComboBox1);
    ComboBox2->setCurrentIndex(0);
    showMember(card, name, phone, balanceText);
    CurrencyEdit1->clear();
    CurrencyEdit3->clear();
    Edit1->clear();
    dqhylx = type;
    dkfs = from;
    CurrencyEdit1->setFocus();
    ui::execDialog(this);
}

void ThyczForm::openFromMain() {
    MemberPanelHost* panel = memberPanel();
    if (!hyczForm || !panel || panel->currentCard().isEmpty())
        return;
    using F = MemberPanelHost::Field;
    hyczForm->prepare(panel->currentCard(), panel->memberText(F::Name), panel->memberText(F::Phone),
                      panel->memberText(F::Balance), panel->memberText(F::Type), 2);
}

void ThyczForm::openFromList() {
    // The right is checked before the list is read, so an operator without it gets no further.
    if (!hyczForm || !CheckOperatorRight(QStringLiteral("会员交费"), QStringLiteral("对不起，您无权进行充值操作！")))
        return;
    db::DataSet& list = *qmsvkrDMForm->ADODS_hyxx;
    if (!list.isOpen() || list.isEmpty())
        return;
    // The list holds the balance as a number, whereas the panel hands over finished text, so it is
    // formatted here.
    hyczForm->prepare(list.asString(QStringLiteral("会员卡号")), list.asString(QStringLiteral("会员姓名")),
                      list.asString(QStringLiteral("联系电话")), checkout::yuan(list.asDouble(QStringLiteral("卡内余额"))),
                      list.asString(QStringLiteral("会员类型")), 1);
}

void ThyczForm::BitBtn1Click() {
    const auto amounts = checkout::readAmounts(CurrencyEdit1, CurrencyEdit3, QStringLiteral("实际存入"));
    if (!amounts)
        return;
    money::RechargeInput in;
    in.card = Label5->text();
    // The order of the pair follows the order of the fields passed above: paid first, credited
    // second.
    std::tie(in.paid, in.credited) = *amounts;
    // Has to match the order of the entries added to ComboBox2 in the constructor, because the
    // index is the only link between them. With nothing selected the index is -1, which is raised
    // to 0 and means cash.
    const money::FeeWay ways[] = {money::FeeWay::Cash, money::FeeWay::Alipay, money::FeeWay::WeChat};
    in.way = ways[std::max(0, ComboBox2->currentIndex())];
    in.employee = ComboBox1->currentText();
    in.remark = Edit1->text();
    const money::RechargeResult r = money::BookRecharge(in);
    // A refused recharge leaves the window open with its entries, and no receipt or message
    // follows.
    if (!r.booked()) {
        ui::warn(r.refusal, this);
        CurrencyEdit1->setFocus();
        return;
    }
    using P = MemberPanelHost::PanelPart;
    // Comes before the announcement below, which reads the balance back from the panel and needs
    // the new one there.
    checkout::ShowBookedMember(dkfs, in.card, P::TotalPaid | P::Balance | P::Payments | P::BalanceJournal);
    // The new balance on the panel is told to a screen reader (the list's row shows its own).
    if (dkfs == 2)
        if (MemberPanelHost* panel = memberPanel(); panel && panel->currentCard() == in.card)
            panel->announce(QStringLiteral("卡内余额：") + panel->memberText(MemberPanelHost::Field::Balance));
    if (CheckBox1->isChecked() && hyjfreportForm) {
        ThyjfreportForm::Recharge receipt;
        fillReceiptHead(receipt, dqhylx, in.remark, in.employee);
        // The balance before comes from the booking itself, since the one shown in the window was
        // read when it opened and may be older.
        receipt.balanceBefore = r.before.balance;
        receipt.credited = in.credited;
        receipt.paid = in.paid;
        // The split is made of the amount paid, not the amount credited: with 500 paid and 550
        // credited, the ways of payment account for 500.
        const money::WaySplit split = money::WaySplit::of(in.way, in.paid);
        receipt.cash = split.cash;
        receipt.alipay = split.alipay;
        receipt.wechat = split.wechat;
        hyjfreportForm->fillRecharge(receipt);
        hyjfreportForm->preview();
    }
    // Sent for each booked recharge, whether or not a receipt was wanted.
    sms::SendMemberSms(sms::RechargeNotice{in.card, Label6->text(), Label7->text(), in.paid, in.credited});
    accept();
}
