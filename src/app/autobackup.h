#pragma once
#include <QDate>
#include <QDateTime>
#include <QString>
#include <functional>

class QFileInfo;
class TqmsvkrDMForm;

// The backup made each time the program is left: one copy of the database per
// day in the backup folder, copies older than 30 days purged.
namespace autobackup {

// INI key (section qmsvkr) of the backup folder.
inline const QString kKeyBackupDir = QStringLiteral("BackupDir");
inline constexpr int kKeepDays = 30;

// The folder from the INI, or ~/qmsv-backup when the key is absent or empty.
QString backupFolder(const QString& iniFile);
// "qmsv" + yymmdd + ".qxb".
QString backupFileName(const QDate& day);

// When a backup file was made: its birth time where the file system keeps
// one, else its last modification; invalid when neither can be read.
QDateTime creationTime(const QFileInfo& file);
using CreationTimeFn = std::function<QDateTime(const QFileInfo&)>;

// Copies dbFile to folder/qmsv<yymmdd>.qxb, replacing a copy of the same day
// only once the new one is complete. The folder is created when missing (one
// level). False when no copy was made.
bool copyDatabase(const QString& dbFile, const QString& folder, const QDate& today);

// Deletes the *.qxb files of the folder (files only) whose creation date, in
// local time, lies more than 30 days before today; a file whose age cannot be
// read stays. Returns the number deleted.
int purgeOldBackups(const QString& folder, const QDate& today, const CreationTimeFn& createdAt = creationTime);

} // namespace autobackup

// Disconnects the database, copies it into the folder and, when the copy was
// made, purges the old copies. Silent: the exit goes on whatever happens.
// Returns whether today's copy was made.
bool AutoBackupOnExit(TqmsvkrDMForm& dm, const QString& folder, const QDate& today = QDate::currentDate());
