#pragma once
#include <QString>
#include <initializer_list>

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

// The centred "确定" (BitBtn1) and "取消" (BitBtn2) under a dialog's fields;
// 取消 closes the dialog. Neither becomes the default by itself.
QHBoxLayout* okCancelButtons(QDialog* dialog, QPushButton*& ok, QPushButton*& cancel);

// One row of a caption column: the label is the buddy of its edit.
struct CaptionedEdit {
    QLabel*& label;
    QLineEdit*& edit;
    QString caption;
};
// Label1.., right-aligned, beside Edit1.. of the given minimum width, in the
// order given (which is also the order Tab and Enter take).
QGridLayout* captionedEdits(QWidget* parent, std::initializer_list<CaptionedEdit> rows, int minimumWidth);

// The fields above the button row, with the margins of the small dialogs;
// then sized and centred.
void layOutFieldsAndButtons(QDialog* dialog, QLayout* fields, QLayout* buttons);
void layOutFieldsAndButtons(QDialog* dialog, QWidget* fields, QLayout* buttons);
