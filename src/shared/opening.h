#pragma once
#include <QString>

#include "platform/ui/messages.h"

// How the settings windows are opened. Each window is a global that may not
// exist; one that does is prepared and then shown modally. The main menu's
// command checks the operator's right before (src/app/main.cpp).
template <class Window>
void showPrepared(Window* window) {
    if (!window)
        return;
    window->prepare();
    ui::execDialog(window);
}
