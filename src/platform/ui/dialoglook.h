#pragma once
#include <QString>
#include <Qt>
#include <initializer_list>
#include <optional>

class QDialog;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QLayout;
class QLineEdit;
class QPushButton;
class QWidget;

// Small looks shared by the operator and company windows.

// A password edit that shows "*" for every character typed.
void maskWithStars(QLineEdit* edit);

// Fixed single border with only the close box.
void makeFixedDialog(QDialog* dialog);

// Lays the window out at its natural size, fixes that size and places it in
// the middle of the primary screen.
void fixSizeAndCentre(QWidget* window);

// A label with a text of its own that captions no field (a note, a hint, a
// link).
QLabel* noteLabel(const QString& text, const QString& objectName, QWidget* parent);

// The dialogs' one confirm/cancel row: BitBtn1 (okText) and BitBtn2 "取消",
// centred or at the right end (ui::buttonRow); 取消 rejects the dialog, the
// caller connects BitBtn1. Neither becomes the default by itself. The
// buttons are created here: call it where they belong in tab order.
QHBoxLayout* okCancelButtons(QDialog* dialog, QPushButton*& ok, QPushButton*& cancel,
                             const QString& okText = QStringLiteral("确定"), Qt::Alignment align = Qt::AlignHCenter);

// One row of a caption column: the label is the buddy of its edit.
struct CaptionedEdit {
    QLabel*& label;
    QLineEdit*& edit;
    QString caption;
};
// Label1.., right-aligned, beside Edit1.. of the given minimum width, in the
// order given (which is also the order Tab and Enter take).
QGridLayout* captionedEdits(QWidget* parent, std::initializer_list<CaptionedEdit> rows, int minimumWidth);

// The dialogs' one finisher: the fields above the button row, with the
// margins of the look; then sized and centred. The card dialogs' look has
// wider margins and Enter moving to the next field.
enum class FieldDialogLook { Small, Card };
void layOutFieldsAndButtons(QDialog* dialog, QLayout* fields, QLayout* buttons,
                            FieldDialogLook look = FieldDialogLook::Small);
void layOutFieldsAndButtons(QDialog* dialog, QWidget* fields, QLayout* buttons);

// A password and its confirmation that differ: the message (as an error or
// a warning), both emptied, the focus on the password, and true so that the
// save stops.
bool refusePasswordMismatch(QLineEdit* password, QLineEdit* confirm, const QString& message, bool asError = false);

// A new password and its repetition: refused when empty (emptyMessage, as an
// error) or when the two differ (mismatchMessage). The trimmed password, or nullopt.
std::optional<QString> newPassword(QLineEdit* password, QLineEdit* repeated, const QString& emptyMessage,
                                   const QString& mismatchMessage, bool mismatchAsError);
