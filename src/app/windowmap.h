#pragma once
#include <QString>
#include <vector>

// The map of the program's windows: for each window its codename (the class
// name without T and Form), the caption it shows, the file it is built in and
// how the operator reaches it. Windows that share a caption (hyxx, the member
// list, and hyxxs, the member window, both show 会员信息) are told apart here.
// docs/windows.md is this table as text (qmsvkr-windowmap prints it).
struct WindowMapRow {
    const char* codename;
    const char* caption;
    const char* file;
    const char* opener;
};

const std::vector<WindowMapRow>& windowMap();
// The row of a codename, or nullptr.
const WindowMapRow* findWindow(const QString& codename);
// The table in Markdown.
QString windowMapMarkdown();
