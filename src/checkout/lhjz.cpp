/*
 * Splits one amount over four kinds of payment and hands the split back in payment. prepare loads
 * the amount and the card data and clears the parts; a mouse press in a part fills it with what
 * the other three leave. 确定 then reads the parts, compares their sum with the amount, has the
 * stored-value part checked, and after that fills payment, sets qdbz and accepts. A refusal at any
 * of these steps leaves the form open and payment untouched.
 */
#include "checkout/lhjz.h"

#include <QHBoxLayout>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "checkout/amounts.h"
#include "platform/format/numbers.h"
#include "platform/input/inputrules.h"
#include "platform/ui/dialoglook.h"
#include "platform/ui/messages.h"
#include "platform/ui/widgets.h"

TlhjzForm* lhjzForm = nullptr;

using checkout::parseAmount;
using checkout::setAmount;

TlhjzForm::TlhjzForm(QWidget* parent) : QDialog(parent) {
    makeFixedDialog(this);
    setObjectName(QStringLiteral("lhjzForm"));
    setWindowTitle(QStringLiteral("联合结账"));

    const QStringList captions = {QStringLiteral("消费金额"), QStringLiteral("现金付款"), QStringLiteral("储值卡付款"),
                                  QStringLiteral("信用卡付款"), QStringLiteral("代金券付款")};
    // Addresses of the members, so the loop can assign them; the order must match captions, as one
    // index picks the caption, the edit and the label.
    QLineEdit** edits[] = {&CurrencyEdit1, &CurrencyEdit2, &CurrencyEdit3, &CurrencyEdit4, &CurrencyEdit5};
    QLabel** labels[] = {&Label1, &Label2, &Label3, &Label4, &Label5};
    auto* fields = new QGridLayout;
    for (int i = 0; i < 5; ++i) {
        *edits[i] = checkout::moneyEdit(QStringLiteral("CurrencyEdit%1").arg(i + 1), this, 160);
        *labels[i] = ui::buddyLabel(captions[i], *edits[i], QStringLiteral("Label%1").arg(i + 1), this);
        fields->addWidget(*labels[i], i, 0, Qt::AlignRight);
        fields->addWidget(*edits[i], i, 1);
    }
    CurrencyEdit1->setReadOnly(true);
    CurrencyEdit1->setFocusPolicy(Qt::NoFocus);
    Label8 = ui::valueLabel(QStringLiteral("Label8"), this);
    Label8->setStyleSheet(QStringLiteral("color: red;"));
    Label7 = ui::buddyLabel(QStringLiteral("卡内余额："), Label8, QStringLiteral("Label7"), this);
    fields->addWidget(Label7, 5, 0, Qt::AlignRight);
    fields->addWidget(Label8, 5, 1);
    layOutFieldsAndButtons(this, fields, okCancelButtons(this, BitBtn1, BitBtn2));

    for (QLineEdit* e : parts())
        e->installEventFilter(this);
    NextFieldOnEnter::install(this);
    connect(BitBtn1, &QPushButton::clicked, this, &TlhjzForm::BitBtn1Click);
}

// The order matters: BitBtn1Click reads the parts by index, 0 cash, 1 stored value, 2 credit card,
// 3 voucher.
QList<QLineEdit*> TlhjzForm::parts() const { return {CurrencyEdit2, CurrencyEdit3, CurrencyEdit4, CurrencyEdit5}; }

void TlhjzForm::prepare(double amount, double balance, const QString& passwordHash) {
    beginPayment(balance, passwordHash);
    setAmount(CurrencyEdit1, amount);
    for (QLineEdit* e : parts())
        setAmount(e, 0);
    Label8->setText(moneyYuan(balance));
    Label7->hide();
    Label8->hide();
    CurrencyEdit2->setFocus();
}

bool TlhjzForm::eventFilter(QObject* watched, QEvent* event) {
    // The press is not consumed: after the fill the edit still gets it and places its cursor.
    // Reaching a part by keyboard fills nothing.
    if (event->type() == QEvent::MouseButtonPress)
        if (auto* e = qobject_cast<QLineEdit*>(watched); e && parts().contains(e))
            partClicked(e);
    return QDialog::eventFilter(watched, event);
}

void TlhjzForm::partClicked(QLineEdit* part) {
    // Only parts that read as amounts take part in the fill; a text that is
    // not one is left for 确定 to refuse.
    double rest = parseAmount(CurrencyEdit1->text()).value_or(0);
    // With an amount of 100, cash 30 and the others 0, clicking the credit card part gives 100 -
    // 30 = 70. The clicked part's old value does not count.
    for (QLineEdit* e : parts())
        if (e != part)
            rest -= parseAmount(e->text()).value_or(0);
    setAmount(part, rest);
    // The balance shows while the stored-value part was the last one clicked; a click into another
    // part hides it again.
    const bool storedValue = part == CurrencyEdit3;
    Label7->setVisible(storedValue);
    Label8->setVisible(storedValue);
}

void TlhjzForm::BitBtn1Click() {
    double values[4];
    const QList<QLineEdit*> edits = parts();
    for (int i = 0; i < 4; ++i) {
        const std::optional<double> v = checkout::readAmount(edits[i]);
        if (!v)
            return;
        values[i] = *v;
    }
    const double amount = parseAmount(CurrencyEdit1->text()).value_or(0);
    qint64 sum = 0;
    for (double v : values)
        sum += MoneyCents(v);
    // Compared in whole cents, because sums of doubles are inexact: 0.1 + 0.2 is not equal to 0.3,
    // but 10 + 20 cents is 30.
    if (sum != MoneyCents(amount)) {
        ui::warn(QStringLiteral("联合结账金额不等于消费金额，请重新输入！"), this);
        return;
    }
    const double storedValue = values[1];
    if (!storedValuePartAllowed(storedValue, CurrencyEdit3, this))
        return;
    // Reset first, so that no field keeps a value from an earlier payment.
    payment = {};
    payment.cash = values[0];
    payment.storedValue = storedValue;
    payment.creditCard = values[2];
    payment.voucher = values[3];
    qdbz = true;
    accept();
}
