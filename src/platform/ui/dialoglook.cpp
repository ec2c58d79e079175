/*
 * Builds small fixed-size dialogs from shared pieces and checks the passwords typed into them. A
 * caller creates the edits first and the buttons after them, since Qt's default tab order follows
 * creation, then hands both to layOutFieldsAndButtons, which installs the dialog's layout and
 * measures the window last. The password checks show their message through the ui functions and
 * leave the focus on the field to retype.
 */
#include "platform/ui/dialoglook.h"
#include "platform/ui/messages.h"
#include "platform/input/inputrules.h"

#include <QDialog>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include "platform/ui/widgets.h"

void maskWithStars(QLineEdit* edit) {
    edit->setEchoMode(QLineEdit::Password);
    // The platform's own mask character is a bullet on most systems.
    edit->setStyleSheet(QStringLiteral("lineedit-password-character: 42;"));
}

// Call this before the dialog is shown: setWindowFlags replaces the whole set of flags and hides a
// window that is already visible.
void makeFixedDialog(QDialog* dialog) {
    dialog->setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                           Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint);
}

void fixSizeAndCentre(QWidget* window) {
    if (QLayout* layout = window->layout())
        layout->setSizeConstraint(QLayout::SetFixedSize);
    // The size must be settled before the centring below reads it. Content that grows later
    // resizes the window through the layout constraint but does not centre it again.
    window->adjustSize();
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect frame(QPoint(), window->size());
        // On an available area of 1920x1040 at 0,0 the centre is 959,519, so a 400x300 window
        // moves to 760,370.
        frame.moveCenter(screen->availableGeometry().center());
        window->move(frame.topLeft());
    }
}

QLabel* noteLabel(const QString& text, const QString& objectName, QWidget* parent) {
    auto* l = new QLabel(text, parent);
    l->setObjectName(objectName);
    return l;
}

QHBoxLayout* okCancelButtons(QDialog* dialog, QPushButton*& ok, QPushButton*& cancel, const QString& okText,
                             Qt::Alignment align) {
    ok = ui::button(okText, QStringLiteral("BitBtn1"), dialog);
    cancel = ui::button(QStringLiteral("取消"), QStringLiteral("BitBtn2"), dialog);
    QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
    return ui::buttonRow({ok, cancel}, align);
}

QGridLayout* captionedEdits(QWidget* parent, std::initializer_list<CaptionedEdit> rows, int minimumWidth) {
    auto* grid = new QGridLayout;
    int i = 0;
    for (const CaptionedEdit& r : rows) {
        // The row holds references to the caller's pointers, so this assignment fills the caller's
        // variable. The edit has to exist before its label, which takes it as buddy.
        r.edit = ui::lineEdit(QStringLiteral("Edit%1").arg(i + 1), parent);
        r.edit->setMinimumWidth(minimumWidth);
        r.label = ui::buddyLabel(r.caption, r.edit, QStringLiteral("Label%1").arg(i + 1), parent);
        grid->addWidget(r.label, i, 0, Qt::AlignRight);
        grid->addWidget(r.edit, i, 1);
        ++i;
    }
    return grid;
}

namespace {

// Constructing the layout on the dialog installs it there, so the dialog must not have a layout
// yet.
QVBoxLayout* dialogLayout(QDialog* dialog, FieldDialogLook look) {
    auto* layout = new QVBoxLayout(dialog);
    if (look == FieldDialogLook::Card)
        layout->setContentsMargins(24, 18, 24, 14);
    else
        layout->setContentsMargins(16, 16, 16, 12);
    return layout;
}

void finish(QDialog* dialog, QVBoxLayout* layout, QLayout* buttons, FieldDialogLook look) {
    layout->addSpacing(look == FieldDialogLook::Card ? 10 : 8);
    layout->addLayout(buttons);
    if (look == FieldDialogLook::Card)
        NextFieldOnEnter::install(dialog);
    // Last, because the natural size depends on everything added above.
    fixSizeAndCentre(dialog);
}

} // namespace

void layOutFieldsAndButtons(QDialog* dialog, QLayout* fields, QLayout* buttons, FieldDialogLook look) {
    QVBoxLayout* layout = dialogLayout(dialog, look);
    layout->addLayout(fields);
    finish(dialog, layout, buttons, look);
}

void layOutFieldsAndButtons(QDialog* dialog, QWidget* fields, QLayout* buttons) {
    QVBoxLayout* layout = dialogLayout(dialog, FieldDialogLook::Small);
    layout->addWidget(fields);
    finish(dialog, layout, buttons, FieldDialogLook::Small);
}

bool refusePasswordMismatch(QLineEdit* password, QLineEdit* confirm, const QString& message, bool asError) {
    // Spaces at either end do not count, so "ab1 " matches "ab1", and two blank fields match as
    // well.
    if (password->text().trimmed() == confirm->text().trimmed())
        return false;
    if (asError)
        ui::error(message, password->window());
    else
        ui::warn(message, password->window());
    password->clear();
    confirm->clear();
    password->setFocus();
    return true;
}

std::optional<QString> newPassword(QLineEdit* password, QLineEdit* repeated, const QString& emptyMessage,
                                   const QString& mismatchMessage, bool mismatchAsError) {
    const QString typed = password->text().trimmed();
    // Tested before the comparison, which would accept two blank fields as equal. A password of
    // spaces alone is empty here too.
    if (typed.isEmpty()) {
        ui::error(emptyMessage, password->window());
        password->setFocus();
        return std::nullopt;
    }
    if (refusePasswordMismatch(password, repeated, mismatchMessage, mismatchAsError))
        return std::nullopt;
    return typed;
}
