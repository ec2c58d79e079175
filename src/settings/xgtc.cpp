/*
 * Edits the commission rule of one employee type: a method and up to three values. prepare reads
 * the line into the controls, methodChanged adapts the edits when the user picks another method,
 * and save derives six numbers from the input and posts them together with the method. The flag
 * xsbz, set in prepare from the item's kind, decides how the fields are shown and how save reads
 * them, so prepare has to run before save.
 */
#include "settings/xgtc.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

#include "platform/db/dataset.h"
#include "platform/format/numbers.h"
#include "platform/input/inputrules.h"
#include "platform/ui/widgets.h"
#include "settings/commissionedits.h"
#include "settings/commissionrules.h"

TxgtcForm* xgtcForm = nullptr;

namespace {

// Columns of a per-type line by position.
constexpr int kMethodColumn = 2;
// Six value columns start here as three pairs, percentage first and amount second: 3 and 4, 5 and
// 6, 7 and 8.
constexpr int kFirstValueColumn = 3;

} // namespace

// The order of the methods matters: prepare selects them by index 0, 1 and 2, and methodChanged
// passes the index on.
TxgtcForm::TxgtcForm(QWidget* parent)
    : TypeLineDialog(QStringLiteral("员工类型"), QStringLiteral("提成方式："),
                     {commission::MethodNone, commission::MethodPercent, commission::MethodFixed}, parent) {
    setObjectName(QStringLiteral("xgtcForm"));
    setWindowTitle(QStringLiteral("修改提成"));

    auto* box = new QGridLayout(GroupBox1);
    box->addWidget(Label1, 0, 0);
    box->addWidget(Label3, 0, 1);
    box->addWidget(Label2, 1, 0);
    box->addWidget(Label4, 1, 1);
    box->setColumnMinimumWidth(1, 160);

    // Sets the label and edit pointers, so it must come before the grid below uses them.
    m_pairs = commissionedit::PairFields::make(this, Label10, Edit1, Label11, Edit2, Label12, Edit3);

    auto* fields = new QGridLayout;
    fields->addWidget(Label5, 0, 0);
    fields->addWidget(ComboBox1, 0, 1);
    fields->addWidget(Label10, 1, 0);
    fields->addWidget(Edit1, 1, 1, Qt::AlignLeft);
    fields->addWidget(Label11, 2, 0);
    fields->addWidget(Edit2, 2, 1, Qt::AlignLeft);
    fields->addWidget(Label12, 3, 0);
    fields->addWidget(Edit3, 3, 1, Qt::AlignLeft);
    fields->setColumnStretch(2, 1);
    finishLayout(fields, {Edit1, Edit2, Edit3}, Buttons::Right);

    // activated fires only on a choice by the user, so setCurrentIndex in prepare does not get
    // here and prepare sets the enabled state itself.
    connect(ComboBox1, &QComboBox::activated, this, &TxgtcForm::methodChanged);
}

void TxgtcForm::prepare(db::DataSet& line, const QString& priceText, const QString& kind) {
    showLine(line, line.asString(1), priceText);

    const QString method = line.asString(kMethodColumn);
    QLineEdit* edits[3] = {Edit1, Edit2, Edit3};
    if (method == commission::MethodNone) {
        ComboBox1->setCurrentIndex(0);
        for (QLineEdit* e : edits) {
            e->setText(QStringLiteral("0"));
            e->setEnabled(false);
        }
    } else {
        // Any method other than none or percentage is shown as the fixed amount.
        const bool percent = method == commission::MethodPercent;
        ComboBox1->setCurrentIndex(percent ? 1 : 2);
        for (int k = 0; k < 3; ++k) {
            // Picks one column of the pair: for k = 1 a percentage comes from 3 + 2 + 0 = 5, a
            // fixed amount from 3 + 2 + 1 = 6.
            edits[k]->setText(formatNumber(line.asDouble(kFirstValueColumn + 2 * k + (percent ? 0 : 1))));
            edits[k]->setEnabled(true);
        }
    }

    xsbz = commissionedit::hasSingleValue(kind);
    m_pairs.showFor(xsbz);
    Edit1->setFixedWidth(xsbz ? 120 : 72);
}

void TxgtcForm::methodChanged() { m_pairs.enableFor(ComboBox1->currentIndex()); }

void TxgtcForm::save() {
    if (!line())
        return;
    // The line changes only when every number reads.
    std::array<double, 3> given{};
    if (!m_pairs.read(xsbz, given))
        return;
    // The price is taken back from the label text that prepare set; the dialog keeps no other
    // copy.
    const double price = parseFloat(Label4->text());
    const QString method = ComboBox1->currentText();

    const std::array<double, 6> values = DerivePairValues(method, given, price);
    postLine([&](db::DataSet& l) {
        l.setValue(kMethodColumn, method);
        for (int k = 0; k < 6; ++k)
            l.setValue(kFirstValueColumn + k, values[size_t(k)]);
    });
}
