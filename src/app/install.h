#pragma once
#include <QString>

// The installation step: a new, password-protected database with the whole
// schema and the rows an installed database must hold, and the INI entry
// that tells the program the database password.
namespace install {

// Initial password of the built-in operator 超级用户, a setting of the
// installation (the login window tells it to the user).
inline const QString kDefaultAdminPassword = QStringLiteral("8888");

// Readable and writable by the owner only (the INI, the database file and
// every copy of it); false when the mode could not be set.
bool restrictToOwner(const QString& path);

// A new database password: 12 characters of a-z and 0-9, from libsodium's
// random source.
QString randomKey();

// Creates dbFile protected by key, runs the bundled schema and seed scripts
// and adds 超级用户 with the hash of adminPassword, all as one unit. Throws
// db::Error; a file that could not be completed is removed again.
void createDatabase(const QString& dbFile, const QString& key, const QString& adminPassword);

// Installs into dir: dir/data/qmsv.qxd, the empty backup folder dir/backup,
// the manual dir/readme.htm and the key DbKey in section qmsvkr of
// dir/qmsvkr.INI (other keys kept, file readable by the owner only).
// Refuses with db::Error when dir/data/qmsv.qxd already exists.
void createInstallation(const QString& dir, const QString& key, const QString& adminPassword);

// Paths inside an installation folder.
QString databasePath(const QString& dir);
QString iniPath(const QString& dir);
// The operator's manual, the page 软件帮助 opens.
QString manualPath(const QString& dir);

// Writes the manual bundled with the program into dir, replacing the one of
// an older version. Throws db::Error when it cannot.
void writeManual(const QString& dir);

} // namespace install
