#pragma once
#include <QDialog>
#include <QScopeGuard>
#include <QString>
#include <QStringList>
#include <utility>

#include "app/ysgc.h"

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

// The two looks the maintenance windows share.

// Backup and restore: a heading, the path field with its choose button
// beside it, and the action with 取消 (which closes the window) below.
class TpathDialog : public QDialog {
    Q_OBJECT
public:
    QLabel* Label1;        // heading
    QLabel* Label2;        // the field's caption
    QLineEdit* Edit1;      // the path
    QPushButton* BitBtn1;  // choose
    QPushButton* BitBtn2;  // the action
    QPushButton* BitBtn3;  // 取消

protected:
    // The heading is the window title as well.
    TpathDialog(QWidget* parent, const QString& objectName, const QString& title, const QString& fieldCaption,
                const QString& chooseText, const QString& actionText);
};

// Compaction and cleaning: a read-only note on what the step does and the
// one button that starts it.
class TnoteDialog : public QDialog {
    Q_OBJECT
public:
    QPlainTextEdit* Memo1;  // the note
    QPushButton* BitBtn1;   // starts the step

protected:
    TnoteDialog(QWidget* parent, const QString& objectName, const QString& title, const QStringList& noteLines,
                int noteHeight, const QString& buttonText);
};

namespace maintenance {

// Runs a long step with the small progress window up; it goes away however
// the step ends.
template <class Step>
auto withProgress(const QString& caption, const QString& text, Step&& step) {
    if (ysgcForm)
        ysgcForm->showProgress(caption, text);
    const auto hideProgress = qScopeGuard([] {
        if (ysgcForm)
            ysgcForm->hide();
    });
    return std::forward<Step>(step)();
}

} // namespace maintenance
