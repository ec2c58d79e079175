/*
 * Edits the promotion of one card type: a mode and one value whose meaning, discount factor or
 * amount, depends on that mode. prepare loads the line into the controls, and modeChanged opens or
 * locks the value edit. save parses the input, has it checked by the promotion rules and posts the
 * mode with the three derived numbers. Bad input is reported and leaves both the dialog open and
 * the line unchanged.
 */
#include "settings/xgyh.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

#include "platform/ui/accessnames.h"
#include "platform/db/dataset.h"
#include "platform/format/numbers.h"
#include "platform/input/inputrules.h"
#include "platform/ui/messages.h"
#include "platform/ui/widgets.h"
#include "settings/promotionrules.h"

TxgyhForm* xgyhForm = nullptr;

// The modes are listed in the order that prepare relies on when it selects index 0, 1 or 2.
TxgyhForm::TxgyhForm(QWidget* parent)
    : TypeLineDialog(QStringLiteral("会员类型"), QStringLiteral("优惠方式："),
                     {promotion::ModeNone, promotion::ModeDiscount, promotion::ModeFixed}, parent) {
    setObjectName(QStringLiteral("xgyhForm"));
    setWindowTitle(QStringLiteral("修改优惠"));

    for (QLabel* value : {Label3, Label4})
        value->setMinimumWidth(180);
    auto* box = new QGridLayout(GroupBox1);
    box->addWidget(Label1, 0, 0, Qt::AlignRight);
    box->addWidget(Label3, 0, 1);
    box->addWidget(Label2, 0, 2, Qt::AlignRight);
    box->addWidget(Label4, 0, 3);
    box->setColumnStretch(3, 1);

    Edit1 = ui::lineEdit(QStringLiteral("Edit1"), this, 90);
    Edit1->setText(QStringLiteral("1"));
    DecimalKeyFilter::install(Edit1);
    // A discount factor above 1 would charge more than the price.
    DefaultOnExit::install(Edit1, QStringLiteral("0")).atMost(1).limitWhen([this] {
        return ComboBox1->currentText() == promotion::ModeDiscount;
    });

    auto* modeRow = new QHBoxLayout;
    modeRow->addWidget(Label5);
    modeRow->addWidget(ComboBox1);
    modeRow->addWidget(Edit1);
    modeRow->addStretch();
    finishLayout(modeRow, {Edit1}, Buttons::Centred);

    // Unlike activated, this signal also follows changes made by code, but it stays silent when
    // the index does not change.
    connect(ComboBox1, &QComboBox::currentIndexChanged, this, &TxgyhForm::modeChanged);
    // The value is a factor or an amount, as the mode says; its name follows.
    ui::setCaption(Edit1, PromotionValueCaption(ComboBox1->currentText()));
    // Covers later mode changes; the call before it names the edit for the mode selected at
    // construction.
    connect(ComboBox1, &QComboBox::currentTextChanged, Edit1,
            [this](const QString& mode) { ui::setCaption(Edit1, PromotionValueCaption(mode)); });
}

void TxgyhForm::prepare(db::DataSet& line, const QString& priceText) {
    showLine(line, line.asString(QStringLiteral("会员类型")), priceText);
    const QString mode = line.asString(QStringLiteral("优惠方式"));
    if (mode == promotion::ModeNone) {
        ComboBox1->setCurrentIndex(0);
        Edit1->setText(QStringLiteral("0"));
    } else if (mode == promotion::ModeDiscount) {
        ComboBox1->setCurrentIndex(1);
        Edit1->setText(formatNumber(line.asDouble(QStringLiteral("优惠折扣"))));
    } else {
        // Any mode other than none or discount is treated as a fixed amount.
        ComboBox1->setCurrentIndex(2);
        Edit1->setText(formatNumber(line.asDouble(QStringLiteral("优惠金额"))));
    }
    // Needed when the stored mode is already the selected one: no signal comes then, and the
    // enabled state would not be set.
    modeChanged();
    ComboBox1->setFocus();
}

void TxgyhForm::modeChanged() { Edit1->setEnabled(ComboBox1->currentText() != promotion::ModeNone); }

void TxgyhForm::save() {
    if (!line())
        return;
    const QString mode = ComboBox1->currentText();
    double price = 0;
    double value = 0;
    // Both conversions finish before the line is touched, so a number that does not parse costs
    // only a message.
    try {
        price = parseFloat(Label4->text());
        // Without a promotion the value stays 0, whatever text the locked edit still holds.
        if (mode != promotion::ModeNone) {
            // An emptied edit counts as 0, and the 0 is written back so that the user sees what
            // was taken.
            if (Edit1->text().isEmpty())
                Edit1->setText(QStringLiteral("0"));
            value = decimalValue(Edit1);
        }
    } catch (const ConversionError& e) {
        ui::error(e.message(), this);
        Edit1->setFocus();
        return;
    }
    // An empty text means that the rules accept the value.
    if (const QString problem = PromotionValueProblem(mode, price, value); !problem.isEmpty()) {
        ui::warn(problem, this);
        Edit1->setFocus();
        return;
    }
    // Factor, amount and final price come from one calculation and are posted together, so they
    // cannot disagree with the mode.
    const PromotionAmounts a = PromotionValues(mode, price, value);
    postLine([&](db::DataSet& l) {
        l.setValue(QStringLiteral("优惠方式"), mode);
        l.setValue(QStringLiteral("优惠折扣"), a.factor);
        l.setValue(QStringLiteral("优惠金额"), a.amountOff);
        l.setValue(QStringLiteral("最终售价"), a.finalPrice);
    });
}
