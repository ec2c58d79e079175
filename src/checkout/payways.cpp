/*
 * Builds the payment dialog, keeps the change in step with the amount tendered and turns the
 * checked radio into a money::FeeWay. A derived dialog calls resetPayment to load an amount and
 * chosenWay to read the way back. The radio captions, ways() and FeeWay share one order, and a
 * change to one must be made in all three. ConfirmStoredValue works without the dialog: balance
 * first, then password.
 */
#include "checkout/payways.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "checkout/amounts.h"
#include "checkout/hymm.h"
#include "platform/input/inputrules.h"
#include "platform/ui/dialoglook.h"
#include "platform/ui/messages.h"

namespace checkout {

PayWayDialog::PayWayDialog(QWidget* parent, const QString& objectName, const Look& look) : QDialog(parent) {
    makeFixedDialog(this);
    setObjectName(objectName);
    setWindowTitle(QStringLiteral("付款"));
    setAccessibleName(windowTitle());

    CurrencyEdit1 = moneyEdit(QStringLiteral("CurrencyEdit1"), this, 140);
    CurrencyEdit1->setReadOnly(true);
    CurrencyEdit2 = moneyEdit(QStringLiteral("CurrencyEdit2"), this, 140);
    CurrencyEdit3 = moneyEdit(QStringLiteral("CurrencyEdit3"), this, 140);
    CurrencyEdit3->setReadOnly(true);
    CurrencyEdit1->setFrame(look.framedFigures);
    CurrencyEdit3->setFrame(look.framedFigures);
    auto* amounts = new QGridLayout;
    captionRows(amounts,
                {{look.dueCaption, CurrencyEdit1},
                 {look.tenderedCaption, CurrencyEdit2},
                 {look.changeCaption, CurrencyEdit3}},
                1, this);

    auto* group = new QButtonGroup(this);
    QRadioButton** radios[] = {&RadioButton1, &RadioButton2, &RadioButton3,
                               &RadioButton4, &RadioButton5, &RadioButton6};
    const char* texts[] = {"现金", "信用卡", "代金券", "储值卡", "支付宝", "微信"};
    QGridLayout* wayGrid = look.rows == WayRows::Two ? new QGridLayout : nullptr;
    QHBoxLayout* wayRow = wayGrid ? nullptr : new QHBoxLayout;
    for (int i = 0; i < 6; ++i) {
        *radios[i] = new QRadioButton(QString::fromUtf8(texts[i]), this);
        (*radios[i])->setObjectName(QStringLiteral("RadioButton%1").arg(i + 1));
        group->addButton(*radios[i]);
        if (wayGrid)
            wayGrid->addWidget(*radios[i], i / 3, i % 3);
        else
            wayRow->addWidget(*radios[i]);
    }

    auto* body = new QVBoxLayout;
    body->addLayout(amounts);
    if (!look.wayNote.isEmpty())
        body->addWidget(noteLabel(look.wayNote, QStringLiteral("Label4"), this));
    if (wayGrid)
        body->addLayout(wayGrid);
    else
        body->addLayout(wayRow);
    layOutFieldsAndButtons(this, body, okCancelButtons(this, BitBtn1, BitBtn2));
    NextFieldOnEnter::install(this);

    // The mode is captured by value because look may be gone when the signal fires. With 80 due
    // and 50 tendered, Signed shows -30 and NotBelowZero shows 0; text that does not parse also
    // gives 0.
    connect(CurrencyEdit2, &QLineEdit::textChanged, this, [this, change = look.change] {
        const auto due = parseAmount(CurrencyEdit1->text());
        const auto paid = parseAmount(CurrencyEdit2->text());
        const bool shown = due && paid && (change == Change::Signed || *paid > *due);
        setAmount(CurrencyEdit3, shown ? *paid - *due : 0);
    });
}

QList<QRadioButton*> PayWayDialog::ways() const {
    return {RadioButton1, RadioButton2, RadioButton3, RadioButton4, RadioButton5, RadioButton6};
}

void PayWayDialog::resetPayment(double amount) {
    setAmount(CurrencyEdit1, amount);
    setAmount(CurrencyEdit2, amount);
    // Set explicitly, since an unchanged text emits no textChanged. If 80 was tendered on 100 and
    // the dialog is reset to 80, the tendered text stays the same and the old -20 would remain.
    setAmount(CurrencyEdit3, 0);
    RadioButton1->setChecked(true);
    CurrencyEdit2->setFocus();
}

money::FeeWay PayWayDialog::chosenWay() const {
    // The position in ways() is the enum value: 支付宝 is at index 4, which is FeeWay::Alipay. With
    // nothing checked indexOf gives -1, which is raised to 0, Cash.
    auto* checked = qobject_cast<QRadioButton*>(RadioButton1->group()->checkedButton());
    return money::FeeWay(std::max(0, int(ways().indexOf(checked))));
}

std::optional<QString> ConfirmStoredValue(const QString& card, double amount, const QString& refusal,
                                          QLineEdit* focus, QWidget* parent) {
    const money::MemberFigures m = money::ReadMemberFigures(card);
    // Compared in cents, so a balance equal to the amount passes. An unknown card reads as balance
    // 0 and is refused for any positive amount, before a password is asked.
    if (MoneyCents(m.balance) < MoneyCents(amount)) {
        ui::warn(refusal, parent);
        if (focus)
            focus->setFocus();
        return std::nullopt;
    }
    // Stored value leaves the card only with the member's password.
    if (!AskCardPassword(m.passwordHash))
        return std::nullopt;
    return m.passwordHash;
}

} // namespace checkout
