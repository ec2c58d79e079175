#pragma once
#include <QString>
#include <QStyle>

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

// The foot of a member dialog: BitBtn1 (the confirming text) and BitBtn2
// "取消", right-aligned; 取消 rejects the dialog, the caller connects BitBtn1.
// The buttons are created here, so call it where they belong in tab order.
QHBoxLayout* confirmCancelRow(QDialog* dialog, const QString& confirmText, QPushButton*& confirm,
                              QPushButton*& cancel);

// The card dialogs' frame: the fields' grid over the buttons row; Enter
// moves to the next field; fixed size, centred.
void layOutFieldDialog(QDialog* dialog, QGridLayout* fields, QHBoxLayout* buttons);

// A drop-down list of a fixed width.
QComboBox* fixedList(const QString& objectName, QWidget* parent, int width);

// A flat tool-bar button of the list windows: icon over text, never focused,
// added to the row.
QToolButton* speedButton(QWidget* bar, QHBoxLayout* row, const QString& objectName, const QString& text,
                         QStyle::StandardPixmap icon, int minimumWidth);

// A bold label showing a value of the current row.
QLabel* boldValue(const QString& objectName, QWidget* parent, int minimumWidth = 0);

// The password and its confirmation differ: a warning, both emptied, the
// focus on the password, and true so that the save stops.
bool refusePasswordMismatch(QLineEdit* password, QLineEdit* confirm);

// Posts the row being edited; a failed post leaves the dataset as it was
// (the edit cancelled) before the error goes on.
void postOrCancel(db::DataSet& ds);

} // namespace members
