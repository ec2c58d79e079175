#include "testsupport.h"

#include <QDir>
#include <QTest>

#include "app/install.h"
#include "platform/db/dataset.h"

namespace testsupport {

TestDb::TestDb(const QString& key) : m_key(key), m_conn(std::make_unique<db::Connection>()) {
    QDir(m_dir.path()).mkpath(QStringLiteral("data"));
    install::createDatabase(dbPath(), m_key, install::kDefaultAdminPassword);
    m_conn->open(dbPath(), m_key);
}

TestDb::~TestDb() { m_conn->close(); }

QString TestDb::dbPath() const { return m_dir.path() + QStringLiteral("/data/qmsv.qxd"); }

void TestDb::exec(const QString& sql) { m_conn->execScript(sql); }

QString TestDb::scalar(const QString& sql) {
    const QStringList v = db::loadColumn(*m_conn, sql);
    return v.isEmpty() ? QString() : v.first();
}

int TestDb::count(const QString& table) {
    return scalar(QStringLiteral("select count(*) from [%1]").arg(table)).toInt();
}

ScriptedSeam::ScriptedSeam() { ui::setSeam(this); }
ScriptedSeam::~ScriptedSeam() { ui::setSeam(nullptr); }

bool ScriptedSeam::message(QWidget*, ui::Icon icon, const QString& title, const QString& text, ui::Buttons buttons) {
    shown.append({icon, title, text});
    if (buttons == ui::Buttons::Ok)
        return true;
    return answers.isEmpty() ? true : answers.takeFirst();
}

int ScriptedSeam::execDialog(QDialog* dialog) {
    auto it = dialogs.find(dialog->objectName());
    if (it == dialogs.end())
        it = dialogs.find(QString::fromLatin1(dialog->metaObject()->className()));
    if (it == dialogs.end()) {
        dialog->setResult(QDialog::Rejected);
        return QDialog::Rejected;
    }
    // The dialog is shown (not modal) so that its show handlers run and its
    // buttons can be pressed; a handler that closes it sets the result itself.
    dialog->setResult(-1);
    dialog->show();
    QTest::qWait(0);
    const int r = it->second(dialog);
    // A script that leaves the dialog open closes it like the user would, so
    // the dialog's own closing work runs as it does after a real exec().
    if (dialog->isVisible())
        dialog->done(dialog->result() == -1 ? r : dialog->result());
    return dialog->result();
}

QStringList ScriptedSeam::texts() const {
    QStringList out;
    for (const Shown& s : shown)
        out << s.text;
    return out;
}

} // namespace testsupport
