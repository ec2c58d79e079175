#pragma once
#include <QUrl>
#include <QWidget>
#include <functional>

class QTextBrowser;

// The operator's manual in a window of the program's own: shown when the
// desktop has no viewer for the page (a machine without a browser).
class ThelpViewerForm : public QWidget {
    Q_OBJECT
public:
    explicit ThelpViewerForm(const QString& page, QWidget* parent = nullptr);
    QTextBrowser* TextBrowser1;
};

namespace help {

// Hands a page to the desktop's viewer; false when the desktop could not.
using Opener = std::function<bool(const QUrl&)>;
// The hand-over in use (QDesktopServices by default); replaceable so that
// a desktop without a viewer can be tried.
Opener& desktopOpener();

// Shows the manual page: in the desktop's viewer, else in our own window
// (one at a time, raised when already open). Returns that window, or
// nullptr when the desktop took the page.
ThelpViewerForm* showManual(const QString& page, QWidget* owner);

} // namespace help
