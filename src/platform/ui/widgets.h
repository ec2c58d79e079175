#pragma once
#include <QString>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;
class DataGrid;

// The small control factories every window uses: each control gets its
// objectName, and a caption is the buddy label of its field (screen readers
// and test drivers find a field by its label).
namespace ui {

QLabel* buddyLabel(const QString& text, QWidget* buddy, const QString& objectName, QWidget* parent);
// A push button that never becomes the dialog's default by itself.
QPushButton* button(const QString& text, const QString& objectName, QWidget* parent);
// width 0 leaves the width to the layout.
QLineEdit* lineEdit(const QString& objectName, QWidget* parent, int width = 0);
// A right-aligned edit for numbers (the key filters are installed by the caller).
QLineEdit* numberEdit(const QString& objectName, QWidget* parent, int width = 0);
QCheckBox* checkBox(const QString& text, const QString& objectName, QWidget* parent);
// A drop-down list that accepts no typing.
QComboBox* dropDownList(const QString& objectName, QWidget* parent);
// "yyyy-MM-dd" with a calendar pop-up.
QDateEdit* dateEdit(const QString& objectName, QWidget* parent);
DataGrid* grid(const QString& objectName, QWidget* parent);

} // namespace ui
