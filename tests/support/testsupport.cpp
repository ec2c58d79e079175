#include "testsupport.h"

#include <QAccessible>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QTest>

#include "app/install.h"
#include "platform/db/dataset.h"

namespace testsupport {

namespace {

// The installation step runs once a process and key; every test database is
// a copy of that file, so a test starts from exactly what an installation gives.
QString templateDatabase(const QString& key) {
    static QTemporaryDir folder;
    static QHash<QString, QString> made;
    const auto it = made.constFind(key);
    if (it != made.constEnd())
        return *it;
    const QString path = folder.path() + QStringLiteral("/template%1.qxd").arg(made.size());
    install::createDatabase(path, key, install::kDefaultAdminPassword);
    made.insert(key, path);
    return path;
}

} // namespace

TestDb::TestDb(const QString& key) : m_key(key), m_conn(std::make_unique<db::Connection>()) {
    QDir(m_dir.path()).mkpath(QStringLiteral("data"));
    if (!QFile::copy(templateDatabase(m_key), dbPath()))
        qFatal("cannot copy the template database");
    QFile::setPermissions(dbPath(), QFile::ReadOwner | QFile::WriteOwner);
    m_conn->open(dbPath(), m_key);
}

TestDb::~TestDb() { m_conn->close(); }

QString TestDb::dbPath() const { return m_dir.path() + QStringLiteral("/data/qmsv.qxd"); }

void TestDb::exec(const QString& sql) { m_conn->execScript(sql); }

QString TestDb::scalar(const QString& sql) {
    const QStringList v = db::loadColumn(*m_conn, sql);
    return v.isEmpty() ? QString() : v.first();
}

QStringList TestDb::rows(const QString& sql) {
    db::DataSet ds(m_conn.get(), QString(), sql);
    ds.open();
    QStringList out;
    for (ds.first(); !ds.eof(); ds.next()) {
        QStringList cells;
        for (int c = 0; c < ds.fieldCount(); ++c)
            cells << ds.asString(c);
        out << cells.join(u'|');
    }
    return out;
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

void toggleThroughBus(QAbstractButton* button) {
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(button);
    QVERIFY(a && a->actionInterface());
    QVERIFY(a->actionInterface()->actionNames().contains(QAccessibleActionInterface::toggleAction()));
    a->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
}

} // namespace testsupport
