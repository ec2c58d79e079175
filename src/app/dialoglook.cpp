/*
 * Stateless helpers for the look of windows; fixSizeAndCentre() measures the layout, so it belongs
 * after the last widget has been added.
 */
#include "app/dialoglook.h"

#include <QDialog>
#include <QGuiApplication>
#include <QLayout>
#include <QLineEdit>
#include <QScreen>

void maskWithStars(QLineEdit* edit) {
    edit->setEchoMode(QLineEdit::Password);
    // The platform's own mask character is a bullet on most systems.
    edit->setStyleSheet(QStringLiteral("lineedit-password-character: 42;"));
}

void makeFixedDialog(QDialog* dialog) {
    dialog->setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                           Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint);
}

void fixSizeAndCentre(QWidget* window) {
    if (QLayout* layout = window->layout())
        layout->setSizeConstraint(QLayout::SetFixedSize);
    // Must come before the centring, which uses the resulting size: 400 by 300 on a free area of
    // 1920 by 1080 lands near (760, 390).
    window->adjustSize();
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect frame(QPoint(), window->size());
        frame.moveCenter(screen->availableGeometry().center());
        window->move(frame.topLeft());
    }
}
