/*
 * Asks how much of a package to refund and whether in cash or as stored value, then books it. The
 * card dqhykh, jbyg and bzxx are not asked for here, so they must be set before the button is
 * clicked. The dialog is accepted only after a successful booking, so its result tells the caller
 * whether money was booked.
 */
#include "checkout/tkfs.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "checkout/amounts.h"
#include "checkout/memberbox.h"
#include "checkout/moneyrules.h"
#include "platform/ui/dialoglook.h"
#include "platform/ui/messages.h"
#include "platform/ui/widgets.h"

TtkfsForm* tkfsForm = nullptr;

TtkfsForm::TtkfsForm(QWidget* parent) : QDialog(parent) {
    makeFixedDialog(this);
    setObjectName(QStringLiteral("tkfsForm"));
    setWindowTitle(QStringLiteral("退款方式"));
    setAccessibleName(windowTitle());
    CurrencyEdit1 = checkout::moneyEdit(QStringLiteral("CurrencyEdit1"), this, 180);
    CurrencyEdit1->setStyleSheet(QStringLiteral("color: red; font-size: 16pt; font-weight: bold;"));
    RadioButton1 = new QRadioButton(QStringLiteral("现金"), this);
    RadioButton1->setObjectName(QStringLiteral("RadioButton1"));
    RadioButton2 = new QRadioButton(QStringLiteral("退为储值"), this);
    RadioButton2->setObjectName(QStringLiteral("RadioButton2"));
    // The group is exclusive, so checking one way unchecks the other.
    auto* group = new QButtonGroup(this);
    group->addButton(RadioButton1);
    group->addButton(RadioButton2);
    auto* amount = new QHBoxLayout;
    amount->addWidget(ui::buddyLabel(QStringLiteral("交费金额:"), CurrencyEdit1, QStringLiteral("Label1"), this));
    amount->addWidget(CurrencyEdit1);
    auto* ways = new QHBoxLayout;
    ways->addWidget(RadioButton1);
    ways->addWidget(RadioButton2);
    auto* body = new QVBoxLayout;
    body->addLayout(amount);
    body->addWidget(noteLabel(QStringLiteral("选择退款方式..................................."), QStringLiteral("Label2"), this));
    body->addLayout(ways);
    layOutFieldsAndButtons(this, body, okCancelButtons(this, BitBtn1, BitBtn2));
    connect(BitBtn1, &QPushButton::clicked, this, &TtkfsForm::BitBtn1Click);
}

void TtkfsForm::BitBtn1Click() {
    // Without a usable amount nothing is booked and the dialog stays open.
    const auto amount = checkout::readAmount(CurrencyEdit1);
    if (!amount)
        return;
    // The last value is true for 退为储值 and false otherwise.
    const money::PackageRefundResult r =
        money::BookPackageRefund({dqhykh, jbyg, bzxx, *amount, RadioButton2->isChecked()});
    if (!r.booked()) {
        ui::warn(r.refusal, this);
        CurrencyEdit1->setFocus();
        return;
    }
    using P = MemberPanelHost::PanelPart;
    // Runs only once the refund is booked, and names the parts of the member's panel to show anew,
    // the balance among them because a refund may go there.
    checkout::ShowBookedMember(1, dqhykh, P::TotalPaid | P::Balance | P::Payments | P::Packages | P::BalanceJournal);
    accept();
}
