#pragma once

// What the screen reader hears beyond the toolkit's own accessible interfaces.
//
// A password field: the toolkit's line edit reports every typed character in
// its text events, whatever its echo mode, and the screen reader speaks them.
// Every text event of a field that hides its text passes here first and leaves
// with a mask character in place of each typed one ("*"), or not at all when
// the field shows nothing.
//
// A drop-down list: the toolkit's bridge to the screen reader offers no
// selection interface, so the screen reader finds no current entry and reads
// the list as its caption and "combo box" alone. The list's own interface
// offers its entry as a read-only text, all of it selected, and a change of
// entry is told as that text newly put in, which the screen reader speaks.
namespace ui {

// Installs both, once, before the first window is made: the toolkit keeps
// the interface it made first for a control for the control's life.
void installAccessibleInterfaces();

} // namespace ui
