/*
 * Takes a cash payment and works out the change. The caller runs prepare with the amount due
 * before showing the dialog; each edit of the tendered amount then recalculates the change, and
 * BitBtn1Click checks the payment before it accepts. qdbz tells the caller whether the payment was
 * confirmed.
 */
#include "checkout/xjjz.h"

#include <QHBoxLayout>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "checkout/amounts.h"
#include "platform/input/inputrules.h"
#include "platform/ui/dialoglook.h"
#include "platform/ui/messages.h"
#include "platform/ui/widgets.h"

TxjjzForm* xjjzForm = nullptr;

using checkout::parseAmount;
using checkout::readAmount;
using checkout::setAmount;

TxjjzForm::TxjjzForm(QWidget* parent) : QDialog(parent) {
    makeFixedDialog(this);
    setObjectName(QStringLiteral("xjjzForm"));
    setWindowTitle(QStringLiteral("现金结账"));

    CurrencyEdit1 = checkout::moneyEdit(QStringLiteral("CurrencyEdit1"), this, 160);
    CurrencyEdit2 = checkout::moneyEdit(QStringLiteral("CurrencyEdit2"), this, 160);
    CurrencyEdit3 = checkout::moneyEdit(QStringLiteral("CurrencyEdit3"), this, 160);
    CurrencyEdit1->setReadOnly(true);
    CurrencyEdit3->setReadOnly(true);
    Label1 = ui::buddyLabel(QStringLiteral("消费金额"), CurrencyEdit1, QStringLiteral("Label1"), this);
    Label2 = ui::buddyLabel(QStringLiteral("付款金额"), CurrencyEdit2, QStringLiteral("Label2"), this);
    Label3 = ui::buddyLabel(QStringLiteral("找零金额"), CurrencyEdit3, QStringLiteral("Label3"), this);

    auto* rule = new QFrame(this);
    rule->setObjectName(QStringLiteral("Bevel1"));
    rule->setFrameShape(QFrame::HLine);
    rule->setFrameShadow(QFrame::Sunken);
    rule->setStyleSheet(QStringLiteral("border-top: 1px dotted gray;"));

    auto* fields = new QGridLayout;
    fields->addWidget(Label1, 0, 0, Qt::AlignRight);
    fields->addWidget(CurrencyEdit1, 0, 1);
    fields->addWidget(Label2, 1, 0, Qt::AlignRight);
    fields->addWidget(CurrencyEdit2, 1, 1);
    fields->addWidget(rule, 2, 0, 1, 2);
    fields->addWidget(Label3, 3, 0, Qt::AlignRight);
    fields->addWidget(CurrencyEdit3, 3, 1);
    layOutFieldsAndButtons(this, fields, okCancelButtons(this, BitBtn1, BitBtn2));

    NextFieldOnEnter::install(this);
    connect(CurrencyEdit2, &QLineEdit::textChanged, this, &TxjjzForm::CurrencyEdit2Change);
    connect(BitBtn1, &QPushButton::clicked, this, &TxjjzForm::BitBtn1Click);
}

// The amount due is set before the tendered one, because changing the latter triggers
// CurrencyEdit2Change, which reads both. The tendered amount is selected so that typing replaces
// it.
void TxjjzForm::prepare(double amount) {
    qdbz = false;
    setAmount(CurrencyEdit1, amount);
    setAmount(CurrencyEdit2, amount);
    // Needed although the handler calculates the change: if the last customer owed 50 and gave 80,
    // and the next owes 80, the tendered text stays the same, no signal comes and the old change
    // of 30 would remain.
    setAmount(CurrencyEdit3, 0);
    CurrencyEdit2->setFocus();
    CurrencyEdit2->selectAll();
}

// Runs on every keystroke, so half-typed input is normal: text that is not an amount clears the
// change. With 80 due, 100 gives 20, while 50 gives -30, which is shown here and refused only on
// 确定.
void TxjjzForm::CurrencyEdit2Change() {
    const std::optional<double> tendered = parseAmount(CurrencyEdit2->text());
    const std::optional<double> due = parseAmount(CurrencyEdit1->text());
    if (tendered && due)
        setAmount(CurrencyEdit3, *tendered - *due);
    else
        CurrencyEdit3->clear();
}

void TxjjzForm::BitBtn1Click() {
    const std::optional<double> tendered = readAmount(CurrencyEdit2);
    if (!tendered)
        return;
    const double due = parseAmount(CurrencyEdit1->text()).value_or(0);
    // Compared in whole cents so that binary fractions cannot decide: 79.99 against 80 is 7999 <
    // 8000 and is refused, while the exact amount passes.
    if (MoneyCents(*tendered) < MoneyCents(due)) {
        ui::warn(QStringLiteral("付款金额不能小于应收金额！"), this);
        CurrencyEdit2->setFocus();
        return;
    }
    // Set only after the checks have passed; prepare resets it, so a cancelled dialog leaves it
    // false.
    qdbz = true;
    accept();
}
