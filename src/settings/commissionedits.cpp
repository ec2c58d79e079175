/*
 * Sets up the three caption/edit pairs of a commission rule and turns their texts into numbers.
 * PairFields::make creates the controls under the parent, and the struct merely points to them, so
 * it may be copied but must not be used after the parent is gone. showFor and enableFor adapt the
 * pairs to the kind and the method, and read collects the values through readNumberOrZero and
 * readNumber.
 */
#include "settings/commissionedits.h"

#include <QLabel>
#include <QLineEdit>

#include "platform/input/inputrules.h"
#include "platform/format/numbers.h"
#include "platform/ui/messages.h"
#include "platform/ui/widgets.h"
#include "settings/commissionrules.h"

namespace commissionedit {

// On a failed conversion value keeps what it held before. Only ConversionError is handled here.
bool readNumber(QLineEdit* edit, double& value) {
    try {
        value = decimalValue(edit);
        return true;
    } catch (const ConversionError& e) {
        ui::error(e.message(), edit->window());
        edit->setFocus();
        return false;
    }
}

bool readNumberOrZero(QLineEdit* edit, double& value) {
    if (edit->text().isEmpty())
        edit->setText(QStringLiteral("0"));
    return readNumber(edit, value);
}

// Tests for the two kinds with three values, so an unknown kind counts as having a single one.
bool hasSingleValue(const QString& kind) { return kind != commission::KindService && kind != commission::KindProduct; }

PairFields PairFields::make(QWidget* parent, QLabel*& label10, QLineEdit*& edit1, QLabel*& label11,
                            QLineEdit*& edit2, QLabel*& label12, QLineEdit*& edit3) {
    PairFields f;
    for (int k = 0; k < 3; ++k) {
        f.edits[k] = ui::decimalEdit(QStringLiteral("Edit%1").arg(k + 1), parent, 72);
        f.edits[k]->setText(QStringLiteral("0"));
    }
    f.captions[0] = ui::buddyLabel(QStringLiteral("轮单提成："), f.edits[0], QStringLiteral("Label10"), parent);
    f.captions[1] = ui::buddyLabel(QStringLiteral("点单提成："), f.edits[1], QStringLiteral("Label11"), parent);
    f.captions[2] = ui::buddyLabel(QStringLiteral("其它："), f.edits[2], QStringLiteral("Label12"), parent);
    label10 = f.captions[0];
    label11 = f.captions[1];
    label12 = f.captions[2];
    edit1 = f.edits[0];
    edit2 = f.edits[1];
    edit3 = f.edits[2];
    return f;
}

void PairFields::showFor(bool singleValue) const {
    captions[0]->setText(singleValue ? QStringLiteral("销售提成：") : QStringLiteral("轮单提成："));
    for (int k = 1; k < 3; ++k) {
        captions[k]->setVisible(!singleValue);
        edits[k]->setVisible(!singleValue);
    }
}

// Only index 0 disables; a list without a selection (-1) leaves the edits enabled.
void PairFields::enableFor(int methodIndex) const {
    for (QLineEdit* e : edits)
        e->setEnabled(methodIndex != 0);
}

// All three edits are parsed even with a single value, and then the first overwrites the others:
// 5, 0, 0 becomes 5, 5, 5. After false, values may already hold the numbers read before the bad
// one.
bool PairFields::read(bool singleValue, std::array<double, 3>& values) const {
    for (int k = 0; k < 3; ++k)
        if (!readNumberOrZero(edits[k], values[k]))
            return false;
    if (singleValue)
        values[1] = values[2] = values[0];
    return true;
}

} // namespace commissionedit
