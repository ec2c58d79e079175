#pragma once
#include <QString>
#include <QStringList>
#include <vector>

class QWidget;

// The machine's input methods: which are installed, and which text fields
// switch to the configured one when they get the focus.
namespace input {

// The dynamic property that holds a field's input method name.
inline constexpr const char* kInputMethodProperty = "inputMethod";

// Names of the input methods installed on this machine, in the order the
// input-method framework lists them (fcitx5 profile, then ibus engines);
// empty when neither is present.
QStringList installedInputMethods();

// The item names of a fcitx5 profile, in its order.
QStringList parseFcitx5Profile(const QString& text);
// The engine names of "ibus list-engine" output, in its order.
QStringList parseIbusEngineList(const QString& output);

// One window of the fixed list of fields that take the configured input method.
struct WindowFields {
    const char* windowClass;
    QStringList fields;  // objectNames
};
const std::vector<WindowFields>& inputMethodFields();

// Records name on the listed fields of window (of class windowClass) and
// returns how many were found. A window class outside the list records nothing.
int applyInputMethodTo(QWidget* window, const QString& windowClass, const QString& name);

// Records name on every listed field of the windows that exist (the
// application's top-level widgets, matched by class name); where the
// platform has a switcher and name is not empty, such a field switches to it
// while it has the focus. Returns the number of fields recorded.
int ApplyInputMethod(const QString& name);

} // namespace input
