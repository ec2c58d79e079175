#pragma once
#include <QString>

class QComboBox;
class QWidget;

// The day and month lists of the reminder windows.
namespace care {

// An editable list "01".."last" that takes digits and backspace only.
QComboBox* numberCombo(const QString& objectName, QWidget* parent, int last);
// The number typed or chosen; 0 when the text is no number.
int comboNumber(const QComboBox* combo);
// Selects the item equal to the text; a text that is no item leaves the
// list without a selection (and its text empty).
void selectItem(QComboBox* combo, const QString& text);

// A two-digit day or month: "05".
QString twoDigits(int n);

} // namespace care
