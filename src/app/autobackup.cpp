#include "app/autobackup.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <filesystem>
#include <system_error>

#include "app/install.h"
#include "shared/qmsvkrDM.h"
#include "app/startup.h"
#include "platform/db/dberror.h"

namespace autobackup {

QString backupFolder(const QString& iniFile) {
    const QString configured = startup::iniText(iniFile, kKeyBackupDir).trimmed();
    if (!configured.isEmpty())
        return configured;
    return QDir(QDir::homePath()).filePath(QStringLiteral("qmsv-backup"));
}

QString backupFileName(const QDate& day) {
    return QStringLiteral("qmsv") + day.toString(QStringLiteral("yyMMdd")) + QStringLiteral(".qxb");
}

QDateTime creationTime(const QFileInfo& file) {
    const QDateTime born = file.birthTime();
    if (born.isValid())
        return born;
    return file.lastModified();
}

bool copyDatabase(const QString& dbFile, const QString& folder, const QDate& today) {
    if (dbFile.isEmpty() || !QFileInfo(dbFile).isFile())
        return false;
    QDir dir(folder);
    if (!dir.exists() && !QDir().mkdir(folder))
        return false;
    const QString target = dir.filePath(backupFileName(today));
    // Copy beside the target first: a failed copy leaves the day's earlier backup intact.
    const QString partial = target + QStringLiteral(".part");
    QFile::remove(partial);
    if (!QFile::copy(dbFile, partial) || !install::restrictToOwner(partial)) {
        QFile::remove(partial);
        return false;
    }
    std::error_code ec;
    std::filesystem::rename(std::filesystem::path(partial.toStdU16String()), std::filesystem::path(target.toStdU16String()), ec);
    if (ec) {
        QFile::remove(partial);
        return false;
    }
    return true;
}

int purgeOldBackups(const QString& folder, const QDate& today, const CreationTimeFn& createdAt) {
    const QDate limit = today.addDays(-kKeepDays);
    const QFileInfoList files = QDir(folder).entryInfoList({QStringLiteral("*.qxb")},
                                                           QDir::Files | QDir::Hidden | QDir::System);
    int deleted = 0;
    for (const QFileInfo& fi : files) {
        const QDateTime made = createdAt(fi);
        if (!made.isValid())
            continue;
        if (limit > made.toLocalTime().date() && QFile::remove(fi.absoluteFilePath()))
            ++deleted;
    }
    return deleted;
}

} // namespace autobackup

bool AutoBackupOnExit(TqmsvkrDMForm& dm, const QString& folder, const QDate& today) {
    const QString dbFile = dm.mainADOC.path();
    // The log goes into the file before the copy: the reads in steps end,
    // and closing the last handle writes what is left.
    if (dm.mainADOC.isOpen()) {
        try {
            dm.mainADOC.checkpoint();
        } catch (const db::Error&) {
            // The close below writes it all the same as the last handle; the
            // check after it tells.
        }
    }
    dm.disconnectDatabase();
    // A log still beside the file holds committed rows a copy would lack.
    if (QFileInfo(dbFile + QStringLiteral("-wal")).size() > 0)
        return false;
    if (!autobackup::copyDatabase(dbFile, folder, today))
        return false;
    // Old copies go only once today's exists, so a failing backup never thins out the others.
    autobackup::purgeOldBackups(folder, today);
    return true;
}
