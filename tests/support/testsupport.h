#pragma once
#include <QAbstractButton>
#include <QDialog>
#include <QList>
#include <QString>
#include <QTemporaryDir>
#include <functional>
#include <map>
#include <memory>

#include "platform/db/connection.h"
#include "platform/ui/messages.h"

namespace testsupport {

// The key of the test databases: a raw 256-bit key, which SQLCipher takes as
// it is, without deriving one from a password at every connection (the
// program's own password keys are tested where the installation and the
// start-up are).
inline const QString kTestKey = QStringLiteral("x'2DD29CA851E7B56E4697B0E1F08507293D761A05CE4D1B628663F411A8086D99'");

// A fresh installed database built from schema/ in a temporary folder: a copy
// of the one installed template of the test process.
class TestDb {
public:
    explicit TestDb(const QString& key = kTestKey);
    ~TestDb();
    db::Connection& conn() { return *m_conn; }
    QString dir() const { return m_dir.path(); }
    QString dbPath() const;
    QString key() const { return m_key; }
    // Runs a script of statements (fixtures).
    void exec(const QString& sql);
    // First column of the first row of a select, as text ("" when none).
    QString scalar(const QString& sql);
    // Every row of a select, its columns joined by "|".
    QStringList rows(const QString& sql);
    int count(const QString& table);

private:
    QTemporaryDir m_dir;
    QString m_key;
    std::unique_ptr<db::Connection> m_conn;
};

// A message seam that records every box and answers from a script.
class ScriptedSeam : public ui::MessageSeam {
public:
    struct Shown {
        ui::Icon icon;
        QString title;
        QString text;
    };
    ScriptedSeam();  // installs itself
    ~ScriptedSeam() override;  // restores the real seam

    bool message(QWidget* parent, ui::Icon icon, const QString& title, const QString& text, ui::Buttons buttons) override;
    int execDialog(QDialog* dialog) override;

    // Answers of the next confirmations, in order (default true when empty).
    QList<bool> answers;
    // Handler of a dialog by its objectName (or class name): fill it, press its
    // buttons; the return value is the dialog's result when the handler did not
    // close it itself. Without a handler a dialog is rejected.
    std::map<QString, std::function<int(QDialog*)>> dialogs;

    QList<Shown> shown;
    QString lastText() const { return shown.isEmpty() ? QString() : shown.last().text; }
    QStringList texts() const;
    void clear() { shown.clear(); }
};

// Checks a check box or a radio button the way a screen reader does, through
// the accessibility bus's toggle action: no mouse click.
void toggleThroughBus(QAbstractButton* button);

} // namespace testsupport
