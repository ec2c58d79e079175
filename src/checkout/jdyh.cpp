/*
 * Works out how much of a bill an operator signs off as a discount and returns it to the checkout
 * window. The entry can be the discount, a rate or the final payment; all three are turned into
 * one signed amount, shown live while typing and calculated again on confirmation. It is then held
 * against the bill and the operator's limit. The checkout takes the result only when the
 * confirmation flag is set, which each opening clears first.
 */
#include "checkout/jdyh.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QVBoxLayout>
#include <cmath>

#include "checkout/amounts.h"
#include "checkout/booking.h"
#include "checkout/checkoutrules.h"
#include "checkout/tjxf.h"
#include "platform/format/numbers.h"
#include "platform/input/inputrules.h"
#include "platform/ui/dialoglook.h"
#include "platform/ui/messages.h"
#include "platform/ui/widgets.h"
#include "shared/coderules.h"
#include "shared/session.h"

TjdyhForm* jdyhForm = nullptr;


namespace {

// A plain decimal number (digits, at most one point), not rounded: a rate
// may have more decimals than money.
std::optional<double> parseDecimal(const QString& text) {
    static const QRegularExpression pattern(QStringLiteral("^\\s*(\\d+\\.?\\d*|\\.\\d+)\\s*$"));
    const QString t = text.trimmed();
    // An empty field counts as 0 rather than as an error, so clearing it to type a new value is no
    // mistake.
    if (t.isEmpty())
        return 0.0;
    if (!pattern.match(t).hasMatch())
        return std::nullopt;
    bool ok = false;
    const double v = t.toDouble(&ok);
    if (!ok || !std::isfinite(v) || v >= 1e12)
        return std::nullopt;
    return v;
}

QRadioButton* radio(const QString& text, const QString& name, QWidget* parent) {
    auto* b = new QRadioButton(text, parent);
    b->setObjectName(name);
    return b;
}

QLabel* value(const QString& name, QWidget* parent) {
    QLabel* l = ui::valueLabel(name, parent, 80);
    l->setStyleSheet(QStringLiteral("color: red;"));
    return l;
}

} // namespace

TjdyhForm::TjdyhForm(QWidget* parent) : QDialog(parent) {
    makeFixedDialog(this);
    setObjectName(QStringLiteral("jdyhForm"));
    setWindowTitle(QStringLiteral("签单优惠"));

    Label7 = value(QStringLiteral("Label7"), this);
    Label8 = value(QStringLiteral("Label8"), this);
    auto* amounts = new QGridLayout;
    amounts->addWidget(ui::buddyLabel(QStringLiteral("本单消费："), Label7, QStringLiteral("Label1"), this), 0, 0);
    amounts->addWidget(Label7, 0, 1);
    amounts->addWidget(ui::buddyLabel(QStringLiteral("签单金额："), Label8, QStringLiteral("Label2"), this), 0, 2);
    amounts->addWidget(Label8, 0, 3);

    auto* signer = new QGroupBox(QStringLiteral("签单人信息"), this);
    signer->setObjectName(QStringLiteral("GroupBox1"));
    Label9 = value(QStringLiteral("Label9"), signer);
    Label10 = value(QStringLiteral("Label10"), signer);
    auto* signerGrid = new QGridLayout(signer);
    signerGrid->addWidget(ui::buddyLabel(QStringLiteral("签单人："), Label9, QStringLiteral("Label3"), signer), 0, 0);
    signerGrid->addWidget(Label9, 0, 1);
    signerGrid->addWidget(ui::buddyLabel(QStringLiteral("最高签单金额："), Label10, QStringLiteral("Label4"), signer), 0, 2);
    signerGrid->addWidget(Label10, 0, 3);

    auto* modes = new QGroupBox(QStringLiteral("签单方式"), this);
    modes->setObjectName(QStringLiteral("GroupBox2"));
    RadioButton1 = radio(QStringLiteral("输入优惠金额"), QStringLiteral("RadioButton1"), modes);
    RadioButton2 = radio(QStringLiteral("输入折扣比率"), QStringLiteral("RadioButton2"), modes);
    RadioButton3 = radio(QStringLiteral("输入最后收款"), QStringLiteral("RadioButton3"), modes);
    auto* modeGroup = new QButtonGroup(this);
    auto* modeRow = new QHBoxLayout(modes);
    for (QRadioButton* b : {RadioButton1, RadioButton2, RadioButton3}) {
        modeGroup->addButton(b);
        modeRow->addWidget(b);
    }

    Edit1 = ui::numberEdit(QStringLiteral("Edit1"), this, 120);
    DecimalKeyFilter::install(Edit1);
    Label5 = ui::buddyLabel(QStringLiteral("签单金额："), Edit1, QStringLiteral("Label5"), this);
    Label6 = noteLabel(QStringLiteral("请输入折扣比率，如0.8为八折"), QStringLiteral("Label6"), this);
    auto* entry = new QHBoxLayout;
    entry->addWidget(Label5);
    entry->addWidget(Edit1);
    entry->addWidget(Label6);
    entry->addStretch();

    auto* body = new QVBoxLayout;
    body->addLayout(amounts);
    body->addWidget(signer);
    body->addWidget(modes);
    body->addLayout(entry);
    layOutFieldsAndButtons(this, body, okCancelButtons(this, BitBtn1, BitBtn2));

    ui::onChosen(RadioButton1, this, [this] { RadioButton1Click(); });
    ui::onChosen(RadioButton2, this, [this] { RadioButton2Click(); });
    ui::onChosen(RadioButton3, this, [this] { RadioButton3Click(); });
    connect(Edit1, &QLineEdit::textChanged, this, &TjdyhForm::Edit1Change);
    connect(BitBtn1, &QPushButton::clicked, this, &TjdyhForm::BitBtn1Click);
}

void TjdyhForm::prepare(double receivable, const QString& operatorName, double limit) {
    // The form is reused, so an earlier confirmation must be cleared or a later cancel would pass
    // for one.
    qdbz = false;
    qdje = 0;
    m_bill = receivable;
    m_limit = limit;
    Label7->setText(formatNumber(receivable));
    Label9->setText(operatorName);
    Label10->setText(formatNumber(limit));
    RadioButton1->setChecked(true);
    // Called directly because checking a button that is still checked from the last opening emits
    // no signal, and the entry would keep its old value.
    RadioButton1Click();
}

void TjdyhForm::RadioButton1Click() {
    Label5->setText(QStringLiteral("优惠金额："));
    Label6->hide();
    Edit1->setText(QStringLiteral("0"));
    // Set explicitly because the entry may already read 0, in which case no change is signalled.
    // Coming from the final payment mode, this label would otherwise still show the whole bill.
    Label8->setText(QStringLiteral("0"));
    Edit1->setFocus();
    Edit1->selectAll();
}

void TjdyhForm::RadioButton2Click() {
    Label5->setText(QStringLiteral("折扣比率："));
    Label6->show();
    // A rate of 1 means full price, so the signed amount starts at 0.
    Edit1->setText(QStringLiteral("1"));
    Label8->setText(QStringLiteral("0"));
    Edit1->setFocus();
    Edit1->selectAll();
}

void TjdyhForm::RadioButton3Click() {
    Label5->setText(QStringLiteral("付款金额："));
    Label6->hide();
    Edit1->setText(QStringLiteral("0"));
    // A final payment of 0 signs the whole bill, so the starting value is the bill itself.
    Label8->setText(Label7->text());
    Edit1->setFocus();
    Edit1->selectAll();
}

// Turns the entry into the signed amount for the chosen mode. For a bill of 200, a discount of 30
// gives 30, a rate of 0.8 gives 200 × 0.2 = 40 and a final payment of 150 gives 50. A payment of
// 250 gives -50, which is returned as it is and refused on confirmation. Unreadable text gives no
// value.
std::optional<double> TjdyhForm::signedFromEntry() const {
    const std::optional<double> entry = parseDecimal(Edit1->text());
    if (!entry)
        return std::nullopt;
    if (RadioButton2->isChecked())
        return RoundMoney(m_bill * (1 - std::min(*entry, 1.0)));
    if (RadioButton3->isChecked())
        return RoundMoney(m_bill - *entry);
    return RoundMoney(*entry);
}

void TjdyhForm::Edit1Change() {
    if (RadioButton2->isChecked()) {
        const std::optional<double> rate = parseDecimal(Edit1->text());
        if (rate && *rate > 1) {
            Edit1->setText(QStringLiteral("1")); // comes back here once
            // The nested call has already updated the signed amount for the rate of 1.
            return;
        }
    }
    const std::optional<double> s = signedFromEntry();
    // Unreadable text blanks the amount, so no figure from an earlier entry stays beside it.
    Label8->setText(s ? formatNumber(*s) : QString());
}

void TjdyhForm::BitBtn1Click() {
    // Empty already counts as 0; writing it shows the operator which value is being judged. In
    // rate mode that 0 signs the whole bill.
    if (Edit1->text().trimmed().isEmpty())
        Edit1->setText(QStringLiteral("0"));
    const std::optional<double> s = signedFromEntry();
    const auto refuse = [this](const QString& text) {
        ui::warn(text, this);
        Edit1->setFocus();
        Edit1->selectAll();
    };
    if (!s)
        return refuse(checkout::kBadAmountText);
    // A final amount above the bill would sign a negative discount and
    // collect more than the bill: refused.
    if (MoneyCents(*s) < 0)
        return refuse(checkout::kSignedNegativeText);
    // Amounts are compared through MoneyCents, not as raw doubles, so signing exactly the bill or
    // exactly the limit passes. The bill is checked before the limit: with a bill of 200 and a
    // limit of 30, signing 250 is refused for the bill and 40 for the limit.
    if (MoneyCents(*s) > MoneyCents(m_bill))
        return refuse(checkout::kSignedOverBillText);
    if (MoneyCents(*s) > MoneyCents(m_limit))
        return refuse(checkout::SignedOverLimitText(m_limit));
    // Set only after all checks have passed; a refusal returns earlier and leaves the flag false.
    qdje = *s;
    qdbz = true;
    accept();
}

void TjdyhForm::openFromCheckout() {
    if (!jdyhForm || !tjxfForm || tjxfForm->zjje <= 0)
        return;
    const std::optional<double> receivable = checkout::parseAmount(tjxfForm->Edit3->text());
    const QString op = CurrentOperator();
    // An unreadable receivable becomes a bill of 0, against which any discount above 0 is refused.
    // The limit is looked up at each opening, for the operator logged in at that time.
    jdyhForm->prepare(receivable.value_or(0), op, checkout::SignedLimit(op));
    ui::execDialog(jdyhForm);
    // After a cancel, the checkout keeps the discount and the amount to collect it had before.
    if (!jdyhForm->qdbz)
        return;
    tjxfForm->qdje = jdyhForm->qdje;
    tjxfForm->Label30->setText(formatMoney(jdyhForm->qdje));
    // Uses the bill as it was when the dialog opened, the same figure the signed amount was
    // checked against.
    tjxfForm->Label31->setText(formatMoney(AmountToCollect(jdyhForm->m_bill, jdyhForm->qdje)));
}
