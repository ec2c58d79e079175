/*
 * Supplies the separate steps of program start: finding the INI and database paths, reading and
 * writing settings, connecting the database, locking out a second instance, reporting failures and
 * setting style and language. The password goes from the INI file through readDbKey() into
 * connectMainDatabase(). Steps that can fail for the user return a text, empty on success, rather
 * than ending the program themselves.
 */
#include "app/startup.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QFont>
#include <QFontDatabase>
#include <QLibraryInfo>
#include <QLocale>
#include <QLockFile>
#include <QPointer>
#include <QSettings>
#include <QStyleFactory>
#include <QTranslator>
#include <cstdio>
#include <memory>

#include "app/install.h"
#include "shared/qmsvkrDM.h"
#include "platform/db/dberror.h"
#include "platform/ui/messages.h"
#include "platform/ui/widgets.h"

namespace startup {

QString programFolder() {
    QString folder = QDir::toNativeSeparators(QCoreApplication::applicationDirPath());
    // A root folder already ends with a separator, so one is added only where it is missing.
    if (!folder.endsWith(QDir::separator()))
        folder += QDir::separator();
    return folder;
}

QString iniPathFor(const QString& programFile) {
    const QFileInfo fi(programFile);
    // Only the last extension goes: "shop.v2.exe" gives "shop.v2.INI". A name without an
    // extension, such as "shop", is kept whole and gives "shop.INI".
    const QString name = fi.suffix().isEmpty() ? fi.fileName() : fi.completeBaseName();
    return QDir(fi.absolutePath()).filePath(name + QStringLiteral(".INI"));
}

QString iniPath() { return iniPathFor(QCoreApplication::applicationFilePath()); }

QString databasePath() { return install::databasePath(programFolder()); }

QString iniText(const QString& iniFile, const QString& key, const QString& defaultValue) {
    QSettings ini(iniFile, QSettings::IniFormat);
    return ini.value(kIniSection + QLatin1Char('/') + key, defaultValue).toString();
}

bool setIniText(const QString& iniFile, const QString& key, const QString& value) {
    QSettings ini(iniFile, QSettings::IniFormat);
    ini.setValue(kIniSection + QLatin1Char('/') + key, value);
    // Writes now rather than when the object is destroyed, so that status() can report a failed
    // write.
    ini.sync();
    return ini.status() == QSettings::NoError;
}

QString readDbKey(const QString& iniFile) { return iniText(iniFile, kKeyDbKey); }

QString readInputMethod(const QString& iniFile) { return iniText(iniFile, kKeyInput); }

QString connectMainDatabase(TqmsvkrDMForm& dm, const QString& dbFile, const QString& iniFile) {
    const QString shownFile = QDir::toNativeSeparators(QFileInfo(dbFile).absoluteFilePath());
    const QString key = readDbKey(iniFile);
    // A missing or empty password ends here, before the data module is touched, and the text names
    // the INI file to look at.
    if (key.isEmpty())
        return QStringLiteral("无法打开数据库文件：%1（配置文件 %2 中没有数据库密码，请先运行安装程序）")
            .arg(shownFile, QDir::toNativeSeparators(iniFile));
    try {
        dm.connectDatabase(dbFile, key);
        return QString();
    } catch (const db::Error& e) {
        QString text = e.message();
        // The connection names the file; make sure no layer below let the password through.
        text.replace(key, QStringLiteral("******"));
        // The path is added only if the message does not name it yet, so it is not shown twice.
        // Exceptions other than db::Error pass on to the caller.
        if (!text.contains(shownFile))
            text = QStringLiteral("无法打开数据库文件：%1（%2）").arg(shownFile, text);
        return text;
    }
}

// --- InstanceLock -------------------------------------------------------------

namespace {

// The lock sits beside the file the path finally names: two program folders
// whose database is a link to one file share one lock.
QString lockPathFor(const QString& dbFile) {
    const QFileInfo fi(dbFile);
    // The canonical path is empty while the file does not exist; the absolute path then serves.
    // With a link /a/qmsv.qxd to /srv/qmsv.qxd, both names lead to /srv/qmsv.qxd.lock.
    const QString real = fi.canonicalFilePath();
    return (real.isEmpty() ? fi.absoluteFilePath() : real) + QStringLiteral(".lock");
}

} // namespace

InstanceLock::InstanceLock(const QString& dbFile) : m_dbFile(dbFile) {}

InstanceLock::~InstanceLock() { release(); }

QString InstanceLock::acquire() {
    // A repeated call while the lock is held succeeds without making a new lock.
    if (m_lock && m_lock->isLocked())
        return QString();
    m_path = lockPathFor(m_dbFile);
    m_lock = std::make_unique<QLockFile>(m_path);
    // A lock is stale only when its program has gone, however long it has been held.
    m_lock->setStaleLockTime(0);
    // Tries once without waiting, so a second program gets its answer immediately.
    if (m_lock->tryLock(0))
        return QString();
    const QString shownFile = QDir::toNativeSeparators(QFileInfo(m_dbFile).absoluteFilePath());
    // Read before the reset below destroys the lock object. LockFailedError means another holder;
    // other errors, such as a folder without write permission, get the second text.
    const QLockFile::LockError err = m_lock->error();
    m_lock.reset();
    if (err == QLockFile::LockFailedError)
        return QStringLiteral("本系统已经在运行，不能再次打开同一个数据库：%1").arg(shownFile);
    return QStringLiteral("无法创建锁文件：%1").arg(QDir::toNativeSeparators(m_path));
}

// Works without a prior acquire() and can be repeated; the destructor relies on that.
void InstanceLock::release() {
    if (m_lock)
        m_lock->unlock();
    m_lock.reset();
}

// --- reporting and look ---------------------------------------------------------

void reportFatal(const QString& text) {
    std::fprintf(stderr, "%s\n", text.toUtf8().constData());
    // Flushed first, so the text is out while the box below waits for the user.
    std::fflush(stderr);
    if (qEnvironmentVariableIsEmpty("QMSV_NONINTERACTIVE"))
        ui::error(text);
}

bool loadToolkitTranslation() {
    // Once per application object (the application owns it).
    static QPointer<QTranslator> toolkit;
    // The QPointer turns null when the application object deletes its translator, so a later
    // application object loads a new one.
    if (toolkit)
        return true;
    auto translator = std::make_unique<QTranslator>();
    if (!translator->load(QLocale(QLocale::Chinese, QLocale::China), QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        std::fprintf(stderr, "qtbase_zh_CN.qm not found: the standard dialogs stay in English\n");
        return false;
    }
    toolkit = translator.release();
    toolkit->setParent(QCoreApplication::instance());
    QCoreApplication::installTranslator(toolkit);
    return true;
}

void applyLookAndFeel(QApplication& app) {
    // If the style cannot be created, the current one stays in use.
    if (QStyle* fusion = QStyleFactory::create(QStringLiteral("Fusion")))
        QApplication::setStyle(fusion);
    app.setFont(ui::programFont());
}

} // namespace startup
