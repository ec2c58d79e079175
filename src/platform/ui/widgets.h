#pragma once
#include <QList>
#include <QString>
#include <QStyle>
#include <Qt>
#include <functional>

class QAbstractButton;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QToolButton;
class QWidget;
class QFont;
class QBoxLayout;
class QGridLayout;
class QHBoxLayout;
class QLayout;
class DataGrid;

// The small control factories every window uses: each control gets its
// objectName, and a caption is the buddy label of its field (screen readers
// and test drivers find a field by its label).
namespace ui {

// The program's font: a face with Chinese glyphs at 10 points (what the
// windows are laid out for).
QFont programFont();

QLabel* buddyLabel(const QString& text, QWidget* buddy, const QString& objectName, QWidget* parent);
// A label that shows a value rather than captions a field; width 0 leaves
// the width to the layout.
QLabel* valueLabel(const QString& objectName, QWidget* parent, int minimumWidth = 0);
// A push button that never becomes the dialog's default by itself.
QPushButton* button(const QString& text, const QString& objectName, QWidget* parent);
// A flat tool button with its standard icon over its text (24 x 24), as the
// list windows' tool bars have them; the caller places it.
QToolButton* speedButton(const QString& objectName, const QString& text, QStyle::StandardPixmap icon, QWidget* parent,
                         int minimumWidth);
// A label that acts on a mouse click (a value that leads to its tab, a
// link): Tab reaches it, and Enter or Space on it clicks it as the mouse does,
// so the window's handler of the click serves the keys as well.
void clickableByKeys(QLabel* label);
// A button whose click pops up a menu: at the mouse pointer for a mouse
// click, below the button for Space, Enter or Down (the keyboard has no pointer).
void popUpMenuOnClick(QAbstractButton* button, QMenu* menu);
// The small "…" button beside a field that opens the list its values come
// from; it takes no focus, so that Tab and Enter pass it by.
QToolButton* pickerButton(const QString& toolTip, const QString& objectName, QWidget* parent);
// width 0 leaves the width to the layout.
QLineEdit* lineEdit(const QString& objectName, QWidget* parent, int width = 0);
// A right-aligned edit for numbers (the key filters are installed by the caller).
QLineEdit* numberEdit(const QString& objectName, QWidget* parent, int width = 0);
// Edits that take the key filter of their kind and become "0" when they are
// left empty: whole counts (digits only) and amounts (digits and '.').
QLineEdit* countEdit(const QString& objectName, QWidget* parent, int width = 0);
QLineEdit* decimalEdit(const QString& objectName, QWidget* parent, int width = 0);
QCheckBox* checkBox(const QString& text, const QString& objectName, QWidget* parent);
// The wait cursor for as long as it lives: a long read or request blocks the
// one thread, and the cursor says so (also when it ends in an error).
class WaitCursor {
public:
    WaitCursor();
    ~WaitCursor();
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

// Runs chosen whenever the button becomes checked, by a click, a key or an
// assistive tool alike (clicked would miss all but the mouse).
void onChosen(QAbstractButton* button, QObject* context, std::function<void()> chosen);
// A drop-down list that accepts no typing.
QComboBox* dropDownList(const QString& objectName, QWidget* parent);
// "yyyy-MM-dd" with a calendar pop-up.
QDateEdit* dateEdit(const QString& objectName, QWidget* parent);
DataGrid* grid(const QString& objectName, QWidget* parent);
// The one button row of the dialogs: the buttons at its right end, or
// centred (Qt::AlignHCenter).
QHBoxLayout* buttonRow(const QList<QWidget*>& buttons, Qt::Alignment align = Qt::AlignRight);
// A hidden pick list laid over a window: a framed panel with its grid and the
// 选中/取消 buttons under it. The window shows it where a search needs it.
QWidget* pickListPanel(QWidget* parent, const QString& name, DataGrid*& grid, const QString& gridName,
                       QPushButton*& pick, const QString& pickName, QPushButton*& cancel, const QString& cancelName);

// One caption/field pair of a grid: the caption, the buddy of its field, at
// (row, column) and the field beside it over span columns. Returns the caption.
QLabel* captionRow(QGridLayout* grid, int row, int column, const QString& caption, QWidget* field,
                   const QString& labelName, QWidget* parent, Qt::Alignment align = {}, int span = 1);
// The same where the field stands in a layout of its own (a drop-down with its
// picker button, the birthday's two edits): buddy is the field the caption names.
QLabel* captionRow(QGridLayout* grid, int row, int column, const QString& caption, QWidget* buddy, QLayout* field,
                   const QString& labelName, QWidget* parent, Qt::Alignment align = {});
// The caption and its field side by side in a row.
QLabel* captionPair(QBoxLayout* row, const QString& caption, QWidget* field, const QString& labelName, QWidget* parent);

} // namespace ui
