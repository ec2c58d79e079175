#include "app/install.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <sodium.h>

#include "platform/db/connection.h"
#include "platform/db/dataset.h"
#include "platform/db/dberror.h"
#include "platform/security/passwords.h"

namespace install {

namespace {

const QString kSuperUser = QStringLiteral("超级用户");
// Signed-bill limit of the built-in operator, the same as proposed for a new operator.
constexpr double kSuperUserSignLimit = 0.5;

QString readScript(const QString& resource) {
    QFile f(resource);
    if (!f.open(QIODevice::ReadOnly))
        throw db::Error(QStringLiteral("安装文件缺少数据库脚本：%1").arg(resource));
    return QString::fromUtf8(f.readAll());
}

void fillDatabase(db::Connection& conn, const QString& adminPassword) {
    const QString schema = readScript(QStringLiteral(":/schema/schema.sql"));
    const QString seed = readScript(QStringLiteral(":/schema/seed.sql"));
    db::Transaction tx(conn);
    conn.execScript(schema);
    conn.execScript(seed);
    db::DataSet q(&conn, QStringLiteral("install_superuser"),
                  QStringLiteral("insert into [操作人员] ([操作人员],[操作密码],[签单额度]) values(:czry,:czmm,:qded)"));
    q.setParam(QStringLiteral("czry"), kSuperUser);
    q.setParam(QStringLiteral("czmm"), passwords::hash(adminPassword));
    q.setParam(QStringLiteral("qded"), kSuperUserSignLimit);
    q.exec();
    tx.commit();
}

// The INI holds the database password.
void restrictIniToOwner(const QString& path) {
    if (!restrictToOwner(path))
        throw db::Error(QStringLiteral("无法设置配置文件的权限：%1").arg(QFileInfo(path).absoluteFilePath()));
}

void writeKey(const QString& ini, const QString& key) {
    // Create the file private before the key goes in; the settings writer
    // keeps the permissions of an existing file.
    if (!QFileInfo::exists(ini)) {
        QFile f(ini);
        if (!f.open(QIODevice::WriteOnly))
            throw db::Error(QStringLiteral("无法创建配置文件：%1").arg(QFileInfo(ini).absoluteFilePath()));
        f.close();
    }
    restrictIniToOwner(ini);
    {
        QSettings s(ini, QSettings::IniFormat);
        s.setValue(QStringLiteral("qmsvkr/DbKey"), key);
        s.sync();
        if (s.status() != QSettings::NoError)
            throw db::Error(QStringLiteral("无法写入配置文件：%1").arg(QFileInfo(ini).absoluteFilePath()));
    }
    restrictIniToOwner(ini);
}

} // namespace

bool restrictToOwner(const QString& path) {
    return QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

QString randomKey() {
    if (sodium_init() < 0)
        throw db::Error(QStringLiteral("无法初始化随机数生成器"));
    static const char alphabet[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    QString key;
    for (int i = 0; i < 12; ++i)
        key += QLatin1Char(alphabet[randombytes_uniform(36)]);
    return key;
}

QString databasePath(const QString& dir) { return QDir(dir).filePath(QStringLiteral("data/qmsv.qxd")); }

QString iniPath(const QString& dir) { return QDir(dir).filePath(QStringLiteral("qmsvkr.INI")); }

QString manualPath(const QString& dir) { return QDir(dir).filePath(QStringLiteral("readme.htm")); }

void writeManual(const QString& dir) {
    QFile bundled(QStringLiteral(":/assets/readme.htm"));
    QFile target(manualPath(dir));
    if (!bundled.open(QIODevice::ReadOnly) || !target.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        target.write(bundled.readAll()) != bundled.size() || !target.flush())
        throw db::Error(QStringLiteral("无法写入操作手册：%1").arg(QFileInfo(target).absoluteFilePath()));
}

void createDatabase(const QString& dbFile, const QString& key, const QString& adminPassword) {
    // The file is made private while still empty, before any row goes in;
    // the connection then opens it as an empty database.
    if (QFileInfo::exists(dbFile))
        throw db::Error(QStringLiteral("数据库文件已存在：%1").arg(QFileInfo(dbFile).absoluteFilePath()));
    QFile empty(dbFile);
    if (!empty.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        throw db::Error(QStringLiteral("无法创建数据库文件：%1").arg(QFileInfo(dbFile).absoluteFilePath()));
    empty.close();
    db::Connection conn;
    try {
        if (!restrictToOwner(dbFile))
            throw db::Error(QStringLiteral("无法设置数据库文件的权限：%1").arg(QFileInfo(dbFile).absoluteFilePath()));
        conn.open(dbFile, key);
        fillDatabase(conn, adminPassword);
        conn.close();
    } catch (...) {
        // An empty or half-built file would block the next attempt.
        conn.close();
        QFile::remove(dbFile);
        throw;
    }
}

void createInstallation(const QString& dir, const QString& key, const QString& adminPassword) {
    const QString dbFile = databasePath(dir);
    if (QFileInfo::exists(dbFile))
        throw db::Error(QStringLiteral("数据库文件已存在：%1，安装已停止，原有数据未改动。")
                            .arg(QFileInfo(dbFile).absoluteFilePath()));
    if (!QDir().mkpath(QFileInfo(dbFile).absolutePath()))
        throw db::Error(QStringLiteral("无法创建数据文件夹：%1").arg(QFileInfo(dbFile).absolutePath()));
    // The backup window offers this folder first, and a copy needs it to exist.
    const QString backups = QDir(dir).filePath(QStringLiteral("backup"));
    if (!QDir().mkpath(backups))
        throw db::Error(QStringLiteral("无法创建备份文件夹：%1").arg(QDir::toNativeSeparators(backups)));
    writeManual(dir);
    createDatabase(dbFile, key, adminPassword);
    try {
        writeKey(iniPath(dir), key);
    } catch (...) {
        // Without its key in the INI the new file could never be opened.
        QFile::remove(dbFile);
        throw;
    }
}

} // namespace install
