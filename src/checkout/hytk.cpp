/*
 * Books a refund of stored value from a member's card and then shows its receipt. The list's
 * current row is copied into the one shared dialog, which runs until it is saved or cancelled;
 * saving reads both amounts, hands them to the booking and closes the dialog only when that
 * succeeds. The member panel and the receipt follow the booking, so both show what is already
 * recorded.
 */
#include "checkout/hytk.h"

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

ThytkForm* hytkForm = nullptr;

ThytkForm::ThytkForm(QWidget* parent)
    : MemberDialog(parent, QStringLiteral("hytkForm"), QStringLiteral("会员退款"), Border::Fixed) {
    auto* box = new QGroupBox(QStringLiteral("储值卡退款"), this);
    box->setObjectName(QStringLiteral("GroupBox2"));
    CurrencyEdit1 = checkout::moneyEdit(QStringLiteral("CurrencyEdit1"), box, 140);
    CurrencyEdit2 = checkout::moneyEdit(QStringLiteral("CurrencyEdit2"), box, 140);
    ComboBox1 = ui::dropDownList(QStringLiteral("ComboBox1"), box);
    Edit1 = ui::lineEdit(QStringLiteral("Edit1"), box, 140);
    auto* grid = new QGridLayout(box);
    checkout::captionRows(grid,
                          {{QStringLiteral("所退储值："), CurrencyEdit1},
                           {QStringLiteral("实退金额："), CurrencyEdit2},
                           {QStringLiteral("经办员工："), ComboBox1},
                           {QStringLiteral("备注信息："), Edit1}},
                          9, box);
    auto* body = new QVBoxLayout;
    body->addWidget(box);
    layOutBelowMember(body, BitBtn1, BitBtn2);
    BitBtn1->setText(QStringLiteral("保存"));
    BitBtn1->setAccessibleName(BitBtn1->text());

    // Cash follows stored value but not the other way round: typing 100 above puts 100 below,
    // which may then be lowered to 80. Changing the stored value again overwrites that 80.
    connect(CurrencyEdit1, &QLineEdit::textChanged, this, [this](const QString& t) { CurrencyEdit2->setText(t); });
    connect(BitBtn1, &QPushButton::clicked, this, &ThytkForm::BitBtn1Click);
}

void ThytkForm::openFromList() {
    if (!hytkForm || !CheckOperatorRight(QStringLiteral("退款")))
        return;
    db::DataSet& list = *qmsvkrDMForm->ADODS_hyxx;
    if (!list.isOpen() || list.isEmpty())
        return;
    // The balance goes along as display text only; the booking input carries no balance from this
    // dialog.
    hytkForm->prepare(list.asString(QStringLiteral("会员卡号")), list.asString(QStringLiteral("会员姓名")),
                      list.asString(QStringLiteral("联系电话")), checkout::yuan(list.asDouble(QStringLiteral("卡内余额"))),
                      list.asString(QStringLiteral("会员类型")));
}

void ThytkForm::prepare(const QString& card, const QString& name, const QString& phone, const QString& balanceText,
                        const QString& type) {
    FillStaffCombo(ComboBox1);
    showMember(card, name, phone, balanceText);
    CurrencyEdit1->clear();
    // Emptying the first field empties this one only if the first field's text changes. With the
    // first already empty and 50 left here by a cancelled refund, the 50 would stay.
    CurrencyEdit2->clear();
    Edit1->clear();
    dqhylx = type;
    CurrencyEdit1->setFocus();
    ui::execDialog(this);
}

void ThytkForm::BitBtn1Click() {
    const auto amounts = checkout::readAmounts(CurrencyEdit1, CurrencyEdit2, QStringLiteral("实退金额"));
    if (!amounts)
        return;
    money::StoredValueRefundInput in;
    // The card is read from the dialog's label, not from the list's current row.
    in.card = Label5->text();
    std::tie(in.storedValue, in.cash) = *amounts;
    in.employee = ComboBox1->currentText();
    in.remark = Edit1->text();
    const money::StoredValueRefundResult r = money::BookStoredValueRefund(in);
    // A refusal leaves the dialog open with the entries intact, so they can be corrected and saved
    // again.
    if (!r.booked()) {
        ui::warn(r.refusal, this);
        CurrencyEdit1->setFocus();
        return;
    }
    using P = MemberPanelHost::PanelPart;
    checkout::ShowBookedMember(1, in.card, P::TotalPaid | P::Balance | P::Payments | P::BalanceJournal);
    if (hyjfreportForm) {
        ThyjfreportForm::Refund receipt;
        fillReceiptHead(receipt, dqhylx, in.remark, in.employee);
        // The booking returns the new balance, so the receipt does not derive it from the balance
        // text shown.
        receipt.balanceAfter = r.balanceAfter;
        receipt.storedValueRefunded = in.storedValue;
        receipt.cashRefunded = in.cash;
        hyjfreportForm->fillRefund(receipt);
        hyjfreportForm->preview();
    }
    accept();
}
