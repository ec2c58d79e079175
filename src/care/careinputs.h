#pragma once
#include <QString>

class QComboBox;
class QLineEdit;
class QWidget;

// The time and day controls of the reminder windows.
namespace care {

// A time edit with the mask "!99:99:99;1;0": two digits, ":", two digits,
// ":", two digits; a position left blank reads as "0".
QLineEdit* timeEdit(const QString& objectName, QWidget* parent);
// "hh:mm:ss" as the edit shows it, blanks read as "0".
QString timeText(const QLineEdit* edit);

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
