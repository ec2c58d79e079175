/*
 * Opens the manual in the desktop's viewer and falls back to a text browser window when that
 * reports failure. showManual() tries desktopOpener() first on every call, even while the fallback
 * window is open.
 */
#include "app/helpviewer.h"

#include <QDesktopServices>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QTextBrowser>
#include <QVBoxLayout>

ThelpViewerForm::ThelpViewerForm(const QString& page, QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("helpViewerForm"));
    setWindowTitle(QStringLiteral("操作手册"));
    setAttribute(Qt::WA_DeleteOnClose);
    TextBrowser1 = new QTextBrowser(this);
    TextBrowser1->setObjectName(QStringLiteral("TextBrowser1"));
    TextBrowser1->setAccessibleName(QStringLiteral("操作手册"));
    // Links to other sites are the desktop's business; the manual's own stay here.
    TextBrowser1->setOpenExternalLinks(true);
    TextBrowser1->setSource(QUrl::fromLocalFile(page));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(TextBrowser1);
    // The size is capped at 90% of the available screen: 1024 x 600 allows 922 x 540, so the
    // window becomes 900 x 540.
    QSize size(900, 680);
    if (QScreen* screen = QGuiApplication::primaryScreen())
        size = size.boundedTo(screen->availableGeometry().size() * 0.9);
    resize(size);
}

namespace help {

Opener& desktopOpener() {
    static Opener opener = [](const QUrl& url) { return QDesktopServices::openUrl(url); };
    return opener;
}

ThelpViewerForm* showManual(const QString& page, QWidget* owner) {
    if (desktopOpener()(QUrl::fromLocalFile(page)))
        return nullptr;
    // The window deletes itself on close, which resets this pointer, and the next call builds a
    // new one. A window still open keeps the page it was built with.
    static QPointer<ThelpViewerForm> open;
    if (!open)
        open = new ThelpViewerForm(page, owner);
    open->show();
    open->raise();
    open->activateWindow();
    return open;
}

} // namespace help
