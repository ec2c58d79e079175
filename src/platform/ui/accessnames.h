#pragma once
#include <QString>

class QWidget;

// What a screen reader calls each control: its caption. A field's caption is
// its buddy label; where the caption is something else (a check box that
// switches the field on, a group box the field fills alone, a table heading)
// the window names the field itself with setCaption. A button that shows a
// symbol ("+", "…") is called by its command, its tool tip.
namespace ui {

// Makes a combo box report its caption as its name (the platform's own
// accessible combo box reports its current entry). Once, before any window.
void installAccessibleNames();

// The field's caption as a screen reader tells it.
void setCaption(QWidget* field, const QString& caption);
// Names every control of the window that has no name yet: each field after
// its buddy label, a field that fills a group box alone after the group's
// title, a symbol button after its tool tip.
void nameControls(QWidget* window);

// The caption of a field: its name, else its buddy label's text ("" when none).
QString fieldCaption(const QWidget* field);

} // namespace ui
