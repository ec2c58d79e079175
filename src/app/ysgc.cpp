/*
 * Shows a small borderless notice while the caller does long work on the same thread.
 * showProgress() sets the text, centres the window, shows it and processes events once, then
 * returns so that the work can begin.
 */
#include "app/ysgc.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QVBoxLayout>

TysgcForm* ysgcForm = nullptr;

TysgcForm::TysgcForm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("ysgcForm"));
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    // Non-modal, so show() returns and the caller can carry on.
    setModal(false);
    Panel1 = new QLabel(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setAlignment(Qt::AlignCenter);
    Panel1->setFrameShape(QFrame::Panel);
    Panel1->setFrameShadow(QFrame::Raised);
    // Money green.
    Panel1->setStyleSheet(QStringLiteral("QLabel { background: rgb(192,220,192); font-size: 11pt; }"));
    auto* layout = new QVBoxLayout(this);
    // Without margins the panel fills the whole 300 by 80 window, and its raised frame serves as
    // the border.
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(Panel1);
    setFixedSize(300, 80);
}

void TysgcForm::showProgress(const QString& caption, const QString& text) {
    setWindowTitle(caption);
    Panel1->setText(text);
    // Moved before it is shown, so it does not jump.
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect frame(QPoint(), size());
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }
    show();
    raise();
    // Painted now: the work that follows keeps the event loop busy.
    QCoreApplication::processEvents();
}
