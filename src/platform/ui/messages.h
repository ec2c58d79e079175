#pragma once
#include <QDialog>
#include <QString>
#include <functional>

class QWidget;

// Every message box and every modal dialog of the program goes through this
// seam, so that tests can answer them without blocking and can read the
// exact texts shown.
namespace ui {

enum class Icon { Warning, Error, Information, Question };
enum class Buttons { Ok, OkCancel, YesNo };

// The program's standard box caption.
inline const QString kPromptTitle = QStringLiteral("提示信息");

class MessageSeam {
public:
    virtual ~MessageSeam() = default;
    // Returns true for OK / Yes.
    virtual bool message(QWidget* parent, Icon icon, const QString& title, const QString& text, Buttons buttons) = 0;
    // Shows a dialog modally; returns QDialog::Accepted or Rejected.
    virtual int execDialog(QDialog* dialog) = 0;
};

// The seam in force (the real one unless a test installs its own).
MessageSeam& seam();
// Installs a seam; nullptr restores the real one. Not owned.
void setSeam(MessageSeam* s);

// "提示信息" boxes.
void warn(const QString& text, QWidget* parent = nullptr);
void error(const QString& text, QWidget* parent = nullptr);
void info(const QString& text, QWidget* parent = nullptr);
// Question icon, OK and Cancel; true on OK.
bool confirm(const QString& text, QWidget* parent = nullptr);
// Any box.
bool message(Icon icon, const QString& title, const QString& text, Buttons buttons = Buttons::Ok, QWidget* parent = nullptr);

// Shows a modal dialog through the seam.
int execDialog(QDialog* dialog);

} // namespace ui
