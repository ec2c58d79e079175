#pragma once
#include <QString>
#include <memory>

class QApplication;
class QLockFile;
class TqmsvkrDMForm;

// The steps of bringing the program up, kept apart from main() so that they
// can be run one by one.
namespace startup {

// The application's title (the task-bar text).
inline const QString kAppTitle = QStringLiteral("溪檀保健养生馆管理系统");
// Section of every key of the program's INI file.
inline const QString kIniSection = QStringLiteral("qmsvkr");
inline const QString kKeyDbKey = QStringLiteral("DbKey");
inline const QString kKeyInput = QStringLiteral("Input");

// Exit statuses of a start-up that cannot go on.
enum ExitCode { ExitDatabase = 1, ExitAlreadyRunning = 2 };

// The folder of the running program, with a trailing separator.
QString programFolder();
// The program's own path with its extension replaced by ".INI".
QString iniPath();
QString iniPathFor(const QString& programFile);
// The program folder + data/qmsv.qxd.
QString databasePath();

// A text of section qmsvkr of an INI file (defaultValue when absent).
QString iniText(const QString& iniFile, const QString& key, const QString& defaultValue = QString());
// Writes a text of section qmsvkr, keeping the other keys; false when the
// file could not be written.
bool setIniText(const QString& iniFile, const QString& key, const QString& value);

// The database password written by the installation ("" when absent).
QString readDbKey(const QString& iniFile);
// The configured input method ("" when absent).
QString readInputMethod(const QString& iniFile);

// Opens the data module's connection to dbFile with the password of iniFile.
// Returns "" on success, otherwise the text to show: it names the file and
// never holds the password.
QString connectMainDatabase(TqmsvkrDMForm& dm, const QString& dbFile, const QString& iniFile);

// Keeps a second program off the same database: both would empty and refill
// the same scratch tables under each other. The lock belongs to the file
// itself, whatever links lead to it.
class InstanceLock {
public:
    explicit InstanceLock(const QString& dbFile);
    ~InstanceLock();
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;

    // Takes the lock; "" on success, otherwise the text to show.
    QString acquire();
    void release();
    // The lock file (known once acquire() ran).
    QString lockFile() const { return m_path; }

private:
    QString m_dbFile;
    QString m_path;
    std::unique_ptr<QLockFile> m_lock;
};

// A start-up failure: always on standard error; also in a box unless
// QMSV_NONINTERACTIVE is set (unattended runs must never wait on a box).
void reportFatal(const QString& text);

// One style and a font with Chinese glyphs for the whole application.
void applyLookAndFeel(QApplication& app);

// The toolkit's own texts in Chinese: the standard dialogs (print, page
// set-up, file choice) and the standard buttons of message boxes. The
// translation ships apart from the toolkit (qt6-translations-l10n); false
// when it is not installed, and the toolkit then speaks English.
bool loadToolkitTranslation();

} // namespace startup
