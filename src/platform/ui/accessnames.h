#pragma once
#include <QString>

class QWidget;

// What a screen reader calls each control. On Linux the toolkit reads a
// field's caption through the labelled-by relation of its buddy label, an
// input field by that caption, and a value label or a list by what it shows,
// so a field with a caption label gets no name of its own: it would hide the
// value, or stay behind when the caption changes. Only a field whose caption
// is something else (a check box that switches the field on, a group box the
// field fills alone, a table heading, the end of a range whose caption is the
// joining "至") is named by the window with setCaption.
// A button that shows a symbol ("+", "…") is called by its command, its tool tip.
namespace ui {

// The field's caption as a screen reader tells it.
void setCaption(QWidget* field, const QString& caption);
// Names the controls of the window that have no caption label: an input field
// that fills a group box alone after the group's title, a symbol button after
// its tool tip.
void nameControls(QWidget* window);

// The caption of a field: its name, else its buddy label's text ("" when none).
QString fieldCaption(const QWidget* field);

// Labels on the bus read what they show. A value label beside its caption
// that shows nothing reads nothing (the toolkit would read the caption in its
// place, so an empty panel read its captions twice). Installed once, before
// the first caption is made; every caption label calls it.
void installLabelAccess();

// Tells a screen reader what just changed elsewhere in the focused control's
// window while the focus stays where it is: a notification of the text,
// spoken once. It is taken back at the control's next key, click or focus
// loss, or by announcing an empty text.
void announce(QWidget* focused, const QString& text);

} // namespace ui
