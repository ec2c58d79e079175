/*
 * Routes message boxes and modal dialogs through one replaceable object. The short functions fill
 * in the caption, icon and buttons and call message, which asks seam() for the object in force at
 * that moment. Without an installed one, the calls reach RealSeam, which blocks in a nested event
 * loop until the user answers.
 */
#include "platform/ui/messages.h"

#include <QApplication>
#include <QAbstractButton>
#include <QMessageBox>

namespace ui {

namespace {

class RealSeam : public MessageSeam {
public:
    bool message(QWidget* parent, Icon icon, const QString& title, const QString& text, Buttons buttons) override {
        // Without a parent the box attaches to the active window, so that it is modal over the
        // window in use.
        QMessageBox box(parent ? parent : QApplication::activeWindow());
        box.setWindowTitle(title);
        box.setText(text);
        switch (icon) {
        case Icon::Warning: box.setIcon(QMessageBox::Warning); break;
        case Icon::Error: box.setIcon(QMessageBox::Critical); break;
        case Icon::Information: box.setIcon(QMessageBox::Information); break;
        case Icon::Question: box.setIcon(QMessageBox::Question); break;
        }
        switch (buttons) {
        case Buttons::Ok: box.setStandardButtons(QMessageBox::Ok); break;
        case Buttons::OkCancel:
            box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
            // The captions can be set only now: setStandardButtons creates the buttons, and
            // button() returns null for one that is not there.
            box.button(QMessageBox::Ok)->setText(QStringLiteral("确定"));
            box.button(QMessageBox::Cancel)->setText(QStringLiteral("取消"));
            break;
        case Buttons::YesNo:
            box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
            box.button(QMessageBox::Yes)->setText(QStringLiteral("是"));
            box.button(QMessageBox::No)->setText(QStringLiteral("否"));
            break;
        }
        if (buttons == Buttons::Ok)
            box.button(QMessageBox::Ok)->setText(QStringLiteral("确定"));
        const int r = box.exec();
        // Cancel and No give false, and so does closing an OkCancel box, which Qt reports as
        // Cancel.
        return r == QMessageBox::Ok || r == QMessageBox::Yes;
    }
    int execDialog(QDialog* dialog) override { return dialog->exec(); }
};

RealSeam g_real;
// Null means that g_real answers. An installed seam must outlive its use here or be reset with
// setSeam(nullptr), as only the pointer is kept.
MessageSeam* g_seam = nullptr;

} // namespace

MessageSeam& seam() { return g_seam ? *g_seam : g_real; }
void setSeam(MessageSeam* s) { g_seam = s; }

bool message(Icon icon, const QString& title, const QString& text, Buttons buttons, QWidget* parent) {
    return seam().message(parent, icon, title, text, buttons);
}

void warn(const QString& text, QWidget* parent) { message(Icon::Warning, kPromptTitle, text, Buttons::Ok, parent); }
void error(const QString& text, QWidget* parent) { message(Icon::Error, kPromptTitle, text, Buttons::Ok, parent); }
void info(const QString& text, QWidget* parent) { message(Icon::Information, kPromptTitle, text, Buttons::Ok, parent); }
bool confirm(const QString& text, QWidget* parent) {
    return message(Icon::Question, kPromptTitle, text, Buttons::OkCancel, parent);
}

int execDialog(QDialog* dialog) { return seam().execDialog(dialog); }

} // namespace ui
