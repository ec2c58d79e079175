#pragma once
#include <QString>
#include <initializer_list>
#include <optional>
#include <utility>

#include "platform/format/money.h"

class QGridLayout;
class QLineEdit;
class QWidget;

// The money fields of the checkout's dialogs: at most two decimals, 0 shown
// as an empty field, an empty field read as 0. Typing is limited to digits
// and points; what is read is checked again, since a text can also arrive by
// other ways than the keyboard.
namespace checkout {

inline const QString kBadAmountText = QStringLiteral("请输入正确的金额！");
inline const QString kNegativeAmountText = QStringLiteral("金额不能小于零，请重新输入！");

// A right-aligned edit that takes digits and points only.
QLineEdit* moneyEdit(const QString& objectName, QWidget* parent, int width = 0);

// Rounded to cents; 0 shows as the empty text.
void setAmount(QLineEdit* edit, double value);

// Digits with at most one point (and a leading minus, so that the refusal
// can name it); no exponent, no thousands separator. The empty text is 0.
// The value is rounded to cents. nullopt for anything else.
std::optional<double> parseAmount(const QString& text);

// The amount of a field, or a refusal shown in a box ("请输入正确的金额！",
// or for a negative amount "金额不能小于零，请重新输入！") with the focus on
// the field (nullopt).
std::optional<double> readAmount(QLineEdit* edit);

// A field that money flows through, read as readAmount: left empty it would
// book as 0, so it is refused by its name ("请输入实际存入！") with the focus on it.
std::optional<double> readFilledAmount(QLineEdit* edit, const QString& name);

// Two fields read in turn (readAmount), stopping at the first refusal. With a
// name for the second, money flows from the first into it: once the first is
// not 0 the second must be filled in (readFilledAmount); a first of 0 is left
// to the booking's own refusal.
std::optional<std::pair<double, double>> readAmounts(QLineEdit* first, QLineEdit* second,
                                                     const QString& secondName = QString());

// Rows of captions and fields from row 0 on: each caption, right-aligned, is
// the buddy of its field and named Label<firstLabel>, Label<firstLabel + 1>, ….
// Returns the number of rows.
int captionRows(QGridLayout* grid, std::initializer_list<std::pair<QString, QWidget*>> rows, int firstLabel,
                QWidget* parent);

} // namespace checkout
