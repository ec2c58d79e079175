/*
 * Takes the amount and discount for collecting a member's debt and checks them against the total
 * owed. openFor works on the global skForm: it reads the debt, fills the fields and runs the
 * dialog. BitBtn1Click validates the input and passes it to skfkForm, where the way of payment is
 * chosen and the booking is made. This dialog writes nothing to the database itself and closes as
 * accepted only when that second dialog does.
 */
#include "checkout/sk.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "checkout/amounts.h"
#include "checkout/memberbox.h"
#include "checkout/moneyrules.h"
#include "checkout/skfk.h"
#include "platform/input/inputrules.h"
#include "platform/ui/dialoglook.h"
#include "platform/ui/messages.h"
#include "platform/ui/widgets.h"
#include "shared/qmsvkrDM.h"

TskForm* skForm = nullptr;

TskForm::TskForm(QWidget* parent)
    : MemberDialog(parent, QStringLiteral("skForm"), QStringLiteral("收款"), Border::Fixed, QStringLiteral("欠款金额："),
                   QStringLiteral("优惠金额：")) {
    auto* box = new QGroupBox(QStringLiteral("收款"), this);
    box->setObjectName(QStringLiteral("GroupBox2"));
    CurrencyEdit1 = checkout::moneyEdit(QStringLiteral("CurrencyEdit1"), box, 140);
    CurrencyEdit2 = checkout::moneyEdit(QStringLiteral("CurrencyEdit2"), box, 140);
    Edit1 = ui::lineEdit(QStringLiteral("Edit1"), box, 140);
    auto* grid = new QGridLayout(box);
    // captionRows returns the row at which the note below is placed, so adding a field to the list
    // moves the note down with it.
    const int r = checkout::captionRows(grid,
                                        {{QStringLiteral("收款金额："), CurrencyEdit1},
                                         {QStringLiteral("优惠金额："), CurrencyEdit2},
                                         {QStringLiteral("备注信息："), Edit1}},
                                        9, box);
    grid->addWidget(noteLabel(QStringLiteral("收款后系统会将欠款的记录补平"), QStringLiteral("Label12"), box), r, 0, 1, 2);
    CheckBox1 = ui::checkBox(QStringLiteral("收款后打印收款单据"), QStringLiteral("CheckBox1"), this);
    CheckBox1->setChecked(true);
    auto* body = new QVBoxLayout;
    body->addWidget(box);
    body->addWidget(CheckBox1);
    // Sets BitBtn1 and BitBtn2, so it has to run before the connect below.
    layOutBelowMember(body, BitBtn1, BitBtn2);
    connect(BitBtn1, &QPushButton::clicked, this, &TskForm::BitBtn1Click);
}

void TskForm::openFor(const QString& card, const QString& name) {
    if (!skForm)
        return;
    const double debt = money::FeeDebt(card);
    if (MoneyCents(debt) <= 0) {
        ui::warn(QStringLiteral("该会员没有欠款，不需要进行收款！"));
        return;
    }
    // Adds up the discounts over all of the member's fee rows, for display in the member box; the
    // limit checked in BitBtn1Click does not use it.
    const double discounts = qmsvkrDMForm->changeAggregate(
        QStringLiteral("select sum([优惠金额]) from [会员交费] where [会员卡号]=:hykh"), {{QStringLiteral("hykh"), card}});
    TskForm& f = *skForm;
    f.showMember(card, name, checkout::yuan(debt), checkout::yuan(discounts));
    // Offers full repayment without a discount as the default; the operator lowers the amount for
    // a partial collection.
    checkout::setAmount(f.CurrencyEdit1, debt);
    checkout::setAmount(f.CurrencyEdit2, 0);
    f.Edit1->clear();
    // Keeps the debt as read at opening. BitBtn1Click checks against this figure, not against a
    // fresh query.
    f.qkze = debt;
    f.CurrencyEdit1->setFocus();
    ui::execDialog(&f);
}

void TskForm::BitBtn1Click() {
    const auto amounts = checkout::readAmounts(CurrencyEdit1, CurrencyEdit2);
    if (!amounts)
        return;
    const auto [amount, discount] = *amounts;
    if (!money::IsMoney(amount) || !money::IsMoney(discount)) {
        ui::warn(money::kBadAmountText, this);
        CurrencyEdit1->setFocus();
        return;
    }
    // A discount alone cannot settle a debt here: amount 0 with discount 20 is refused even when
    // 20 is owed.
    if (MoneyCents(amount) == 0) {
        ui::warn(money::kCollectZeroText, this);
        CurrencyEdit1->setFocus();
        return;
    }
    // Amount and discount together may reach the debt but not pass it. With 100.00 owed, 95.00
    // plus 5.00 is accepted and 95.00 plus 5.01 is refused. Adding in cents keeps binary fractions
    // from tipping the equal case.
    if (MoneyCents(amount) + MoneyCents(discount) > MoneyCents(qkze)) {
        ui::warn(money::kCollectOverText, this);
        CurrencyEdit1->setFocus();
        return;
    }
    if (!skfkForm)
        return;
    skfkForm->prepare(Label5->text(), Label6->text(), qkze, amount, discount, CheckBox1->isChecked(), Edit1->text());
    // The collection is booked once the payment is confirmed.
    if (ui::execDialog(skfkForm) == QDialog::Accepted)
        accept();
}
