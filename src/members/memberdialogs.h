#pragma once
#include <QString>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QStyle>

#include "platform/ui/dialoglook.h"
#include "shared/catalogue.h"

class QComboBox;
class QDialog;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
class QWidget;

namespace db {
class DataSet;
}

// Pieces the member windows share beyond the plain control factories.
namespace members {

// The foot of a member dialog: the dialog kit's confirm/cancel row at the
// right end (platform/ui/dialoglook.h).
inline QHBoxLayout* confirmCancelRow(QDialog* dialog, const QString& confirmText, QPushButton*& confirm,
                                     QPushButton*& cancel) {
    return okCancelButtons(dialog, confirm, cancel, confirmText, Qt::AlignRight);
}

// The card dialogs' frame: the kit's finisher in the card look.
inline void layOutFieldDialog(QDialog* dialog, QGridLayout* fields, QHBoxLayout* buttons) {
    layOutFieldsAndButtons(dialog, fields, buttons, FieldDialogLook::Card);
}

// A drop-down list of a fixed width.
QComboBox* fixedList(const QString& objectName, QWidget* parent, int width);

// A flat tool-bar button of the list windows: icon over text, in the Tab
// order (these windows have no menu bar), added to the row.
QToolButton* speedButton(QWidget* bar, QHBoxLayout* row, const QString& objectName, const QString& text,
                         QStyle::StandardPixmap icon, int minimumWidth);

// A bold label showing a value of the current row.
QLabel* boldValue(const QString& objectName, QWidget* parent, int minimumWidth = 0);

// The card password and its confirmation differ: the kit's refusal with the
// member windows' message.
inline bool refusePasswordMismatch(QLineEdit* password, QLineEdit* confirm) {
    return ::refusePasswordMismatch(password, confirm, QStringLiteral("会员密码与确认密码不同，请重新输入！"));
}

// Posts the row being edited; a failed post cancels the edit before the error goes on.
using catalogue::postOrCancel;

} // namespace members
