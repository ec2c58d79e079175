// Prints the window map as Markdown: build/qmsvkr-windowmap > docs/windows.md
#include <cstdio>

#include "app/windowmap.h"

// Writes a fixed Markdown heading and introduction to stdout, then the generated map, without
// creating a Qt application object first.
int main() {
    std::fputs("# Windows\n\nEvery window the program builds, in creation order: its codename (class T<codename>Form, "
               "global <codename>Form), the caption it shows when it is created, the file it is built in and how the "
               "operator reaches it (menu › item and command key of the main window, or the windows it is opened "
               "from). Generated from src/app/windowmap.cpp by qmsvkr-windowmap; tests/app/tst_windowmap.cpp checks "
               "that every built window has its line.\n\n",
               stdout);
    // The temporary byte array from toUtf8() lives until the end of this full expression, so
    // constData() stays valid for fputs, which adds no newline.
    std::fputs(windowMapMarkdown().toUtf8().constData(), stdout);
    return 0;
}
