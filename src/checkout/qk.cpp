/*
 * Lets the operator leave a whole bill as debt, or pay part of it by one way and owe the rest.
 * prepare loads the bill into bcxf and starts on 全部欠款; the two kind radios then lock or open the
 * payment panel, and typing an amount updates the debt shown. BitBtn1Click works out the figures
 * again from bcxf and the field, not from the label, and fills payment and qdbz before it accepts.
 * The caller must run prepare before each showing, because the checks rest on bcxf and the card
 * data given there.
 */
#include "checkout/qk.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "checkout/amounts.h"
#include "checkout/singleway.h"
#include "platform/format/numbers.h"
#include "platform/input/inputrules.h"
#include "platform/ui/dialoglook.h"
#include "platform/ui/messages.h"
#include "platform/ui/widgets.h"
#include "shared/coderules.h"

TqkForm* qkForm = nullptr;

using checkout::parseAmount;

namespace {

QRadioButton* radio(const QString& text, const QString& name, QWidget* parent) {
    auto* b = new QRadioButton(text, parent);
    b->setObjectName(name);
    return b;
}

} // namespace

TqkForm::TqkForm(QWidget* parent) : QDialog(parent) {
    makeFixedDialog(this);
    setObjectName(QStringLiteral("qkForm"));
    setWindowTitle(QStringLiteral("欠款"));

    Label4 = new QLabel(this);
    Label4->setObjectName(QStringLiteral("Label4"));
    Label4->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
    RadioButton1 = radio(QStringLiteral("全部欠款"), QStringLiteral("RadioButton1"), this);
    RadioButton2 = radio(QStringLiteral("部分欠款"), QStringLiteral("RadioButton2"), this);
    // The kind and the way sit in separate exclusive groups, so choosing a way does not uncheck
    // 部分欠款.
    auto* kinds = new QButtonGroup(this);
    kinds->addButton(RadioButton1);
    kinds->addButton(RadioButton2);

    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFrameShape(QFrame::StyledPanel);
    CurrencyEdit1 = checkout::moneyEdit(QStringLiteral("CurrencyEdit1"), Panel1, 120);
    Label1 = ui::buddyLabel(QStringLiteral("付款金额："), CurrencyEdit1, QStringLiteral("Label1"), Panel1);
    Label5 = ui::valueLabel(QStringLiteral("Label5"), Panel1, 80);
    Label2 = ui::buddyLabel(QStringLiteral("欠款金额："), Label5, QStringLiteral("Label2"), Panel1);
    RadioButton3 = radio(QStringLiteral("现金"), QStringLiteral("RadioButton3"), Panel1);
    RadioButton4 = radio(QStringLiteral("储值卡"), QStringLiteral("RadioButton4"), Panel1);
    RadioButton5 = radio(QStringLiteral("信用卡"), QStringLiteral("RadioButton5"), Panel1);
    RadioButton6 = radio(QStringLiteral("代金券"), QStringLiteral("RadioButton6"), Panel1);
    RadioButton7 = radio(QStringLiteral("支付宝"), QStringLiteral("RadioButton7"), Panel1);
    RadioButton8 = radio(QStringLiteral("微信"), QStringLiteral("RadioButton8"), Panel1);
    auto* wayGroup = new QButtonGroup(this);
    for (QRadioButton* b : ways())
        wayGroup->addButton(b);

    auto* panel = new QGridLayout(Panel1);
    panel->addWidget(Label1, 0, 0, Qt::AlignRight);
    panel->addWidget(CurrencyEdit1, 0, 1);
    panel->addWidget(Label2, 0, 2, Qt::AlignRight);
    panel->addWidget(Label5, 0, 3);
    auto* wayRow = new QHBoxLayout;
    for (QRadioButton* b : ways())
        wayRow->addWidget(b);
    panel->addLayout(wayRow, 1, 0, 1, 4);

    auto* body = new QVBoxLayout;
    auto* first = new QHBoxLayout;
    first->addWidget(noteLabel(QStringLiteral("本次消费"), QStringLiteral("Label3"), this));
    first->addWidget(Label4);
    first->addStretch();
    body->addLayout(first);
    auto* kindRow = new QHBoxLayout;
    kindRow->addWidget(RadioButton1);
    kindRow->addWidget(RadioButton2);
    kindRow->addStretch();
    body->addLayout(kindRow);
    body->addWidget(Panel1);
    layOutFieldsAndButtons(this, body, okCancelButtons(this, BitBtn1, BitBtn2));

    NextFieldOnEnter::install(this);
    ui::onChosen(RadioButton1, this, [this] { RadioButton1Click(); });
    ui::onChosen(RadioButton2, this, [this] { RadioButton2Click(); });
    connect(CurrencyEdit1, &QLineEdit::textChanged, this, &TqkForm::CurrencyEdit1Change);
    connect(BitBtn1, &QPushButton::clicked, this, &TqkForm::BitBtn1Click);
}

// The order on screen, with 储值卡 second. It differs from money::FeeWay, where 信用卡 is second, so an
// index into this list must not be cast to that enum.
QList<QRadioButton*> TqkForm::ways() const {
    return {RadioButton3, RadioButton4, RadioButton5, RadioButton6, RadioButton7, RadioButton8};
}

// Opens or locks the part payment as a whole. The checked way is left as it is, so a way can still
// be checked while 全部欠款 is chosen.
void TqkForm::enablePart(bool on) {
    CurrencyEdit1->setEnabled(on);
    for (QRadioButton* b : ways())
        b->setEnabled(on);
    const QString caption = on ? QStringLiteral("color: black;") : QStringLiteral("color: gray;");
    Label1->setStyleSheet(caption);
    Label2->setStyleSheet(caption);
    Label5->setStyleSheet(on ? QStringLiteral("color: red;") : QStringLiteral("color: gray;"));
}

void TqkForm::prepare(double amount, double balance, const QString& passwordHash) {
    beginPayment(balance, passwordHash);
    bcxf = amount;
    Label4->setText(amountWithYuan(amount));
    RadioButton1->setChecked(true);
    RadioButton3->setChecked(true);
    // Called directly because setChecked on a radio that is already checked emits no signal; a
    // second showing would otherwise keep the amount typed in the first.
    RadioButton1Click();
}

void TqkForm::RadioButton1Click() {
    enablePart(false);
    // Signals are blocked so that clearing the field does not run CurrencyEdit1Change, which would
    // write bcxf less 0 into Label5. The label is set here instead and has no part in the debt
    // booked.
    CurrencyEdit1->blockSignals(true);
    checkout::setAmount(CurrencyEdit1, 0);
    CurrencyEdit1->blockSignals(false);
    Label5->setText(QStringLiteral("0元"));
}

void TqkForm::RadioButton2Click() { enablePart(true); }

void TqkForm::CurrencyEdit1Change() {
    const std::optional<double> paid = parseAmount(CurrencyEdit1->text());
    // With bcxf 100 and 30 typed, the debt shown is 70. Text that does not parse empties the
    // label. An amount above the bill shows a negative debt while typing; it is refused only on
    // 确定.
    Label5->setText(paid ? formatNumber(RoundMoney(bcxf - *paid)) + QStringLiteral("元") : QString());
}

void TqkForm::BitBtn1Click() {
    // With 全部欠款 nothing is paid now, whatever the field last held.
    const std::optional<double> read =
        RadioButton1->isChecked() ? std::optional<double>(0.0) : checkout::readAmount(CurrencyEdit1);
    if (!read)
        return;
    const double paid = *read;
    // Compared in cents. Paying exactly the bill is accepted and leaves a debt of 0; this check
    // also keeps the debt below from going negative.
    if (MoneyCents(paid) > MoneyCents(bcxf)) {
        ui::warn(QStringLiteral("付款金额不能大于本次消费金额！"), this);
        CurrencyEdit1->setFocus();
        return;
    }
    // Both radios are tested because 储值卡 may still be checked from before while 全部欠款 is chosen,
    // and then no stored value is used.
    const bool storedValue = RadioButton2->isChecked() && RadioButton4->isChecked();
    if (storedValue && !storedValuePartAllowed(paid, CurrencyEdit1, this))
        return;
    // Cleared only once every check has passed, so a refusal leaves the earlier payment untouched,
    // and an amount from an earlier confirmation cannot stay in another way. At most one way is
    // filled below; with 全部欠款 none is.
    payment = {};
    if (RadioButton2->isChecked()) {
        if (RadioButton3->isChecked())
            payment.cash = paid;
        else if (RadioButton4->isChecked())
            payment.storedValue = paid;
        else if (RadioButton5->isChecked())
            payment.creditCard = paid;
        else if (RadioButton6->isChecked())
            payment.voucher = paid;
        else if (RadioButton7->isChecked())
            payment.alipay = paid;
        else if (RadioButton8->isChecked())
            payment.wechat = paid;
    }
    // Debt and part paid add up to the bill: 100 with 30 in cash gives cash 30 and debt 70, and
    // 全部欠款 gives debt 100.
    payment.debt = RoundMoney(bcxf - paid);
    // Set before accept(), so that it is in place when the dialog closes. The early returns above
    // never reach it.
    qdbz = true;
    accept();
}
