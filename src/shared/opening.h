#pragma once
#include <QString>

#include "shared/rights.h"
#include "platform/ui/messages.h"

// How the settings windows are opened. Each window is a global that may not
// exist; one that does is prepared and then shown modally.
template <class Window>
void showPrepared(Window* window) {
    if (!window)
        return;
    window->prepare();
    ui::execDialog(window);
}

// The main menu's way in: the operator's right first.
template <class Window>
void openWithRight(const QString& right, Window* window) {
    if (!CheckOperatorRight(right))
        return;
    showPrepared(window);
}
