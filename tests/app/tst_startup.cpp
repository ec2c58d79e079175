/*
 * Tests the program's start-up through QTest: connecting to the database, the single-instance
 * lock, file modes, the input-method window, the splash, toolkit translation, error handling and
 * form creation. Some tests call the start-up functions in this process; others copy the built
 * program into a temporary folder, run it as a child process and judge it by exit code and
 * standard error. Tests that break something first set up a complete installation or test
 * database, then spoil one thing, so a refusal can be traced to it. Small helper objects restore
 * environment variables and the file mask when a test leaves early on a failed check.
 */
#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QSettings>
#include <QSemaphore>
#include <QTemporaryDir>
#include <QThread>
#include <QTest>
#include <QTextEdit>
#include <stdexcept>
#include <sys/stat.h>

#include "app/application.h"
#include "app/autobackup.h"
#include "app/backup.h"
#include "app/forms.h"
#include "app/install.h"
#include "app/login.h"
#include "app/restore.h"
#include "app/sjys.h"
#include "shared/qmsvkrDM.h"
#include "app/splash.h"
#include "app/srf.h"
#include "app/startup.h"
#include "platform/db/dberror.h"
#include "platform/input/inputmethods.h"
#include "testsupport.h"

namespace {

// Two distinct keys, so a test can search a message for either one and show that neither the
// stored nor the expected password leaks into it.
const QString kRightKey = QStringLiteral("rightkey1234");
const QString kWrongKey = QStringLiteral("wrongkey9876");

// Adds or replaces keys in the group "qmsvkr" and leaves the other entries of an existing INI
// alone. A key such as DbKey becomes qmsvkr/DbKey, the place startup::readDbKey is expected to
// find it.
void writeIni(const QString& iniFile, const QMap<QString, QString>& values) {
    QSettings ini(iniFile, QSettings::IniFormat);
    for (auto it = values.begin(); it != values.end(); ++it)
        ini.setValue(QStringLiteral("qmsvkr/") + it.key(), it.value());
    // Puts the values on disk now, before a child process or another reader opens the file.
    ini.sync();
}

// A program folder with a copy of the real program (its folder decides
// where the database and the INI are), named with a space and Chinese.
class ProgramFolder {
public:
    // m_path is derived from m_tmp, so m_tmp has to stay declared before it. QTemporaryDir removes
    // the whole folder, program copy included, when the object goes.
    ProgramFolder() : m_path(m_tmp.path() + QStringLiteral("/溪檀 程序")) {
        QDir().mkpath(m_path);
        // QMSV_TEST_BIN names the folder that holds the built program. When it is unset the path
        // becomes "/qmsvkr", the copy normally fails and ok() reports false.
        const QString bin = qEnvironmentVariable("QMSV_TEST_BIN") + QStringLiteral("/qmsvkr");
        // The permissions are touched only if the copy succeeded. The owner's execute bit is added
        // to the bits of the original, since the copy must be startable.
        m_ok = QFile::copy(bin, program()) &&
               QFile::setPermissions(program(), QFile::permissions(bin) | QFile::ExeOwner);
    }
    bool ok() const { return m_ok; }
    QString path() const { return m_path; }
    QString program() const { return m_path + QStringLiteral("/qmsvkr"); }
    QString dbFile() const { return install::databasePath(m_path); }
    QString iniFile() const { return m_path + QStringLiteral("/qmsvkr.INI"); }

    // Returns at once, as QProcess::start does; callers have to wait for the start or the end
    // themselves. The process belongs to the caller and must not outlive the folder, whose files
    // it uses.
    void start(QProcess& p) const {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // The child gets no screen and no user: its messages are read from standard error, and the
        // offscreen platform lets it create windows without a display.
        env.insert(QStringLiteral("QMSV_NONINTERACTIVE"), QStringLiteral("1"));
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        p.setProcessEnvironment(env);
        p.start(program(), {});
    }

private:
    QTemporaryDir m_tmp;
    QString m_path;
    bool m_ok = false;
};

// Sets an environment variable for the life of the object.
class ScopedEnv {
public:
    // m_had is read before the variable is overwritten. It tells an unset variable from one set to
    // an empty value, which qgetenv alone returns alike as an empty array.
    ScopedEnv(const char* name, const QByteArray& value) : m_name(name), m_had(qEnvironmentVariableIsSet(name)) {
        m_old = qgetenv(name);
        qputenv(name, value);
    }
    // Several objects for the same variable must end in reverse order of creation, or an older
    // value is put back too early.
    ~ScopedEnv() {
        if (m_had)
            qputenv(m_name, m_old);
        else
            qunsetenv(m_name);
    }

private:
    // Only the pointer is kept, so the name must outlive the object; the uses here pass string
    // literals.
    const char* m_name;
    bool m_had;
    QByteArray m_old;
};

// A machine whose only input-method framework is fcitx5 with this profile.
class FakeInputMethods {
public:
    // Points both the configuration folder and PATH at one temporary folder. With PATH replaced,
    // tools installed on the real machine are not found through it, so the test result does not
    // depend on them.
    explicit FakeInputMethods(const QString& profile)
        : m_config("XDG_CONFIG_HOME", QFile::encodeName(m_dir.path())),
          m_path("PATH", QFile::encodeName(m_dir.path())) {
        QDir(m_dir.path()).mkpath(QStringLiteral("fcitx5"));
        QFile f(m_dir.path() + QStringLiteral("/fcitx5/profile"));
        if (f.open(QIODevice::WriteOnly))
            f.write(profile.toUtf8());
    }

private:
    // Declared first because the two members below take its path in their initialisers. On
    // destruction the order reverses: the variables are restored before the folder is deleted.
    QTemporaryDir m_dir;
    ScopedEnv m_config;
    ScopedEnv m_path;
};

// Three items stand under the group, while the Name=Default lines of the group itself must not be
// counted as input methods. The blanks around " pinyin " are deliberate test data: the window test
// expects the INI to receive "pinyin" without them.
const char* kProfile = R"([Groups/0]
# Group Name
Name=Default
Default Layout=us
DefaultIM=pinyin

[Groups/0/Items/0]
# Name
Name=keyboard-us
Layout=

[Groups/0/Items/1]
Name= pinyin 
Layout=

[Groups/0/Items/2]
Name=shuangpin
Layout=

[GroupOrder]
0=Default
)";

// Runs raise for every event it receives, so a test can make an event handler throw at will. raise
// has to be set before the first event: calling an empty std::function throws
// std::bad_function_call.
class Thrower : public QObject {
public:
    std::function<void()> raise;
    bool event(QEvent*) override {
        raise();
        return true;
    }
};

} // namespace

// QTest runs the private slots in the order they are declared. A slot ending in _data is not a
// test of its own; it fills the table of rows for the slot with the same name, which then runs
// once per row.
class TestStartup : public QObject {
    Q_OBJECT

private slots:
    void connectStep_data();
    void connectStep();
    void programRefusesToStart_data();
    void programRefusesToStart();
    void databaseInUseOrNotOurs_data();
    void databaseInUseOrNotOurs();
    void aLockReleasedWithinTheWaitIsWaitedFor();
    void programRunsOnceOnItsDatabase();
    void programRunsOnceOnALinkedDatabase();
    void lockIsReleased();
    void installationHasItsBackupFolder();
    void databaseFilesAreOwnerOnly();
    void inputMethodWindowWritesInput_data();
    void inputMethodWindowWritesInput();
    void inputMethodFieldTable();
    void applyInputMethodRecordsListedFieldsOnly();
    void ibusEngineList();
    void splashPicture();
    void splashGivesWayToTheLogin();
    void toolkitSpeaksChinese();
    void uncaughtErrorsEndOnlyTheHandler_data();
    void uncaughtErrorsEndOnlyTheHandler();
    void formsAreCreatedOnceInOrder();
};

// An empty iniKey makes connectStep skip writing the INI altogether, so the last row runs with no
// INI file on disk.
void TestStartup::connectStep_data() {
    QTest::addColumn<bool>("fileThere");
    QTest::addColumn<QString>("iniKey");
    QTest::addColumn<bool>("connects");
    QTest::newRow("right key") << true << kRightKey << true;
    QTest::newRow("database missing") << false << kRightKey << false;
    QTest::newRow("wrong key") << true << kWrongKey << false;
    QTest::newRow("no key in the INI") << true << QString() << false;
}

// connectMainDatabase reports through its return value: an empty text means connected, anything
// else is the message for the user. The test checks that this text and the state of mainADOC
// agree.
void TestStartup::connectStep() {
    QFETCH(bool, fileThere);
    QFETCH(QString, iniKey);
    QFETCH(bool, connects);
    testsupport::TestDb tdb(kRightKey);
    // none.qxd is just a path; nothing creates it.
    const QString dbFile = fileThere ? tdb.dbPath() : tdb.dir() + QStringLiteral("/data/none.qxd");
    const QString iniFile = tdb.dir() + QStringLiteral("/qmsvkr.INI");
    if (!iniKey.isEmpty())
        writeIni(iniFile, {{QStringLiteral("DbKey"), iniKey}});

    TqmsvkrDMForm dm;
    const QString text = startup::connectMainDatabase(dm, dbFile, iniFile);
    QCOMPARE(dm.mainADOC.isOpen(), connects);
    if (connects) {
        QCOMPARE(text, QString());
        return;
    }
    // The message must name the file in full, so that the user can tell which database was meant,
    // but must not show either key.
    QVERIFY2(text.contains(QFileInfo(dbFile).absoluteFilePath()), qPrintable(text));
    QVERIFY(!text.contains(kRightKey));
    QVERIFY(!text.contains(kWrongKey));
}

// The first column selects what programRefusesToStart spoils; the second is a fragment that must
// occur in the child's standard error. All five rows share the same exit code, so the text is what
// tells the causes apart.
void TestStartup::programRefusesToStart_data() {
    QTest::addColumn<QString>("broken");
    QTest::addColumn<QString>("says");
    QTest::newRow("database missing") << "database" << "找不到数据库文件";
    QTest::newRow("wrong key") << "key" << "文件已损坏或数据库密码不对";
    QTest::newRow("INI missing") << "ini" << "没有数据库密码";
    QTest::newRow("zero-length database") << "empty" << "不是本系统的数据库";
    QTest::newRow("held by another program") << "locked" << "正被其他程序使用";
}

// Builds a complete installation, spoils one part of it and runs the real program on it. A correct
// refusal is an orderly exit with ExitDatabase and a message naming the database file but neither
// key.
void TestStartup::programRefusesToStart() {
    QFETCH(QString, broken);
    QFETCH(QString, says);
    ProgramFolder folder;
    QVERIFY2(folder.ok(), "the program qmsvkr must be built beside the tests");
    install::createInstallation(folder.path(), kRightKey, install::kDefaultAdminPassword);
    if (broken == QLatin1String("database"))
        QVERIFY(QFile::remove(folder.dbFile()));
    else if (broken == QLatin1String("key"))
        writeIni(folder.iniFile(), {{QStringLiteral("DbKey"), kWrongKey}});
    else if (broken == QLatin1String("empty"))
        QVERIFY(QFile::resize(folder.dbFile(), 0));
    else if (broken == QLatin1String("ini"))
        QVERIFY(QFile::remove(folder.iniFile()));
    // Another program writing to the file for longer than the program waits.
    db::Connection holder;
    // holder is declared outside this block on purpose: its open transaction has to last until the
    // child has ended. Inside the block the connection would close at once and the lock with it.
    if (broken == QLatin1String("locked")) {
        holder.open(folder.dbFile(), kRightKey);
        holder.execScript(QStringLiteral("begin exclusive"));
    }

    QProcess p;
    folder.start(p);
    // The limit has to cover the program's own wait for a locked database as well as its start.
    QVERIFY(p.waitForFinished(30000));
    const QString err = QString::fromUtf8(p.readAllStandardError());
    QVERIFY2(err.contains(says), qPrintable(err));
    // Checked before the exit code, because QProcess gives a meaningful code only after a normal
    // exit, not after a crash.
    QCOMPARE(p.exitStatus(), QProcess::NormalExit);
    QCOMPARE(p.exitCode(), int(startup::ExitDatabase));
    QVERIFY2(err.contains(folder.dbFile()), qPrintable(err));
    QVERIFY(!err.contains(kRightKey));
    QVERIFY(!err.contains(kWrongKey));
}

// Runs three processes on one folder in turn: the first stays up, the second is refused while the
// first lives, and the third must get in after the first was killed.
void TestStartup::programRunsOnceOnItsDatabase() {
    ProgramFolder folder;
    QVERIFY2(folder.ok(), "the program qmsvkr must be built beside the tests");
    install::createInstallation(folder.path(), kRightKey, install::kDefaultAdminPassword);

    QProcess first;
    folder.start(first);
    QVERIFY(first.waitForStarted());
    // Still running: connected, windows created, waiting in its message loop.
    QVERIFY2(!first.waitForFinished(2500), first.readAllStandardError().constData());

    QProcess second;
    folder.start(second);
    QVERIFY(second.waitForFinished(30000));
    QCOMPARE(second.exitCode(), int(startup::ExitAlreadyRunning));
    const QString err = QString::fromUtf8(second.readAllStandardError());
    QVERIFY2(err.contains(QStringLiteral("已经在运行")) && err.contains(folder.dbFile()), qPrintable(err));

    // A program that died without releasing its lock does not keep the next one out.
    first.kill();
    // The third start has to come after the first process is really gone; kill() only asks for its
    // end and returns.
    QVERIFY(first.waitForFinished(10000));
    QProcess third;
    folder.start(third);
    QVERIFY(third.waitForStarted());
    // The outcome and the error text are taken before kill(), after which the process has ended in
    // any case and no longer shows whether it would have stayed.
    const bool thirdStays = !third.waitForFinished(2500);
    const QByteArray thirdErr = third.readAllStandardError();
    third.kill();
    third.waitForFinished(10000);
    QVERIFY2(thirdStays, thirdErr.constData());
}

// Opening a file that another connection holds, or that holds no database of
// ours, says so instead of blaming the password.
void TestStartup::databaseInUseOrNotOurs_data() {
    QTest::addColumn<QString>("state");
    QTest::addColumn<QString>("says");
    QTest::newRow("written by another program") << "exclusive" << "数据库正被其他程序使用";
    QTest::newRow("zero-length file") << "empty" << "这个文件不是本系统的数据库";
    QTest::newRow("a database without our tables") << "foreign" << "这个文件不是本系统的数据库";
}

// The INI holds the right key in every row, so a message about a wrong password would be false
// here.
void TestStartup::databaseInUseOrNotOurs() {
    QFETCH(QString, state);
    QFETCH(QString, says);
    testsupport::TestDb tdb(kRightKey);
    const QString iniFile = tdb.dir() + QStringLiteral("/qmsvkr.INI");
    writeIni(iniFile, {{QStringLiteral("DbKey"), kRightKey}});
    QString dbFile = tdb.dbPath();
    db::Connection other;
    if (state == QLatin1String("exclusive")) {
        other.open(dbFile, kRightKey);
        // The transaction is left open; other lives until the end of the test and so holds the
        // lock across the connection attempt.
        other.execScript(QStringLiteral("begin exclusive"));
    } else if (state == QLatin1String("empty")) {
        dbFile = tdb.dir() + QStringLiteral("/empty.qxd");
        QFile f(dbFile);
        // Opening for writing is enough to create the file with length zero; f closes it at the
        // end of this branch.
        QVERIFY(f.open(QIODevice::WriteOnly));
    } else {
        dbFile = tdb.dir() + QStringLiteral("/foreign.qxd");
        // Uses the right key, so the file can be opened and read; only its tables are foreign. It
        // is closed afterwards so that no lock can be mistaken for the cause.
        other.create(dbFile, kRightKey);
        other.execScript(QStringLiteral("create table [别的] (x)"));
        other.close();
    }
    TqmsvkrDMForm dm;
    const QString text = startup::connectMainDatabase(dm, dbFile, iniFile);
    QVERIFY(!dm.mainADOC.isOpen());
    QVERIFY2(text.contains(says), qPrintable(text));
    QVERIFY2(text.contains(QFileInfo(dbFile).absoluteFilePath()), qPrintable(text));
    QVERIFY(!text.contains(QStringLiteral("密码不对")));
    QVERIFY(!text.contains(kRightKey));
    // Nothing was written into the file that was not ours.
    if (state == QLatin1String("empty"))
        QCOMPARE(QFileInfo(dbFile).size(), 0);
}

// Another program that finishes its write while the start-up waits does not
// keep the program from starting: the wait starts before the first read.
void TestStartup::aLockReleasedWithinTheWaitIsWaitedFor() {
    // The writer thread takes the lock, signals, holds it for 300 ms and commits, while this
    // thread is already trying to connect. The connection is opened, used and destroyed inside the
    // one thread.
    testsupport::TestDb tdb(kRightKey);
    const QString iniFile = tdb.dir() + QStringLiteral("/qmsvkr.INI");
    writeIni(iniFile, {{QStringLiteral("DbKey"), kRightKey}});
    // Starts at zero, so acquire() below blocks until the writer holds its lock. Without it the
    // connection could be made first and the test would pass without any waiting.
    QSemaphore locked;
    std::unique_ptr<QThread> writer(QThread::create([&] {
        db::Connection other;
        other.open(tdb.dbPath(), kRightKey);
        other.execScript(QStringLiteral("begin exclusive"));
        locked.release();
        // Has to stay shorter than the time the start-up is willing to wait for a lock, or the
        // connection is rightly refused.
        QThread::msleep(300);
        other.execScript(QStringLiteral("commit"));
    }));
    writer->start();
    locked.acquire();
    TqmsvkrDMForm dm;
    const QString text = startup::connectMainDatabase(dm, tdb.dbPath(), iniFile);
    // Comes before the checks: a failed QCOMPARE leaves the function, and destroying a QThread
    // that still runs aborts the program. The thread also uses locals of this function by
    // reference.
    writer->wait();
    QCOMPARE(text, QString());
    QVERIFY(dm.mainADOC.isOpen());
}

// A second program folder whose database is a link to the first one's file
// works on the same file: it is refused like a second start of the first.
void TestStartup::programRunsOnceOnALinkedDatabase() {
    ProgramFolder first, second;
    QVERIFY2(first.ok() && second.ok(), "the program qmsvkr must be built beside the tests");
    install::createInstallation(first.path(), kRightKey, install::kDefaultAdminPassword);
    // The second folder gets no installation of its own, just the database's parent folder, the
    // link and an INI with the same key.
    QVERIFY(QDir().mkpath(QFileInfo(second.dbFile()).absolutePath()));
    QVERIFY(QFile::link(first.dbFile(), second.dbFile()));
    writeIni(second.iniFile(), {{QStringLiteral("DbKey"), kRightKey}});

    QProcess running;
    first.start(running);
    QVERIFY(running.waitForStarted());
    QVERIFY2(!running.waitForFinished(2500), running.readAllStandardError().constData());

    QProcess alongside;
    second.start(alongside);
    // The result is kept and both processes are ended before anything is checked, so a failed
    // check does not leave the test with a running program.
    const bool ended = alongside.waitForFinished(30000);
    if (!ended)
        alongside.kill();
    running.kill();
    running.waitForFinished(10000);
    QVERIFY(ended);
    QCOMPARE(alongside.exitCode(), int(startup::ExitAlreadyRunning));
    QVERIFY(QString::fromUtf8(alongside.readAllStandardError()).contains(QStringLiteral("已经在运行")));

    // In one process too, through either path.
    startup::InstanceLock a(first.dbFile());
    startup::InstanceLock b(second.dbFile());
    // The running program was killed and waited for above, so its lock does not stand in the way
    // of this one.
    QCOMPARE(a.acquire(), QString());
    QVERIFY(b.acquire().contains(QStringLiteral("已经在运行")));
    // Equal lock files show why the second path is refused: the lock follows the file the link
    // leads to, not the path it was given.
    QCOMPARE(a.lockFile(), b.lockFile());
}

// The backup window offers the program folder's "backup" first: a fresh
// installation has it, so the first backup to it works.
void TestStartup::installationHasItsBackupFolder() {
    QTemporaryDir dir;
    install::createInstallation(dir.path(), kRightKey, install::kDefaultAdminPassword);
    const QFileInfo backups(dir.path() + QStringLiteral("/backup"));
    QVERIFY(backups.isDir());
    QVERIFY(backups.isWritable());
    // Nothing may have been put there by the installation itself.
    QVERIFY(QDir(backups.filePath()).isEmpty());
}

namespace {

// Gives the nine permission bits without the file type, so a regular file with mode 0100600 yields
// 0600. On failure it gives -1, which equals no real mode, so a missing file fails the comparison.
int fileMode(const QString& path) {
    struct stat st {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? int(st.st_mode & 0777) : -1;
}

} // namespace

// The database and every copy of it are the owner's alone, like the INI
// with its password; a copy of a file that was readable by all is no less
// private.
void TestStartup::databaseFilesAreOwnerOnly() {
    // The usual mask, under which a new file is readable by all.
    struct Mask {
        // umask sets the new mask and returns the old one, which the destructor puts back even
        // when a check ends the test early; the mask is shared by the whole process. With 022 a
        // file created as 0666 ends up as 0644, so 0600 can come only from code that asks for it.
        mode_t old = ::umask(022);
        ~Mask() { ::umask(old); }
    } mask;
    QTemporaryDir dir;
    install::createInstallation(dir.path(), kRightKey, install::kDefaultAdminPassword);
    const QString dbFile = install::databasePath(dir.path());
    QCOMPARE(fileMode(dbFile), 0600);
    QCOMPARE(fileMode(install::iniPath(dir.path())), 0600);

    // Loosens a file on purpose before an operation. A copy that merely took over the mode of its
    // source would then come out as 0644 and fail.
    const auto openToAll = [](const QString& f) { return ::chmod(QFile::encodeName(f).constData(), 0644) == 0; };
    QVERIFY(openToAll(dbFile));
    const QString backup = dir.path() + QStringLiteral("/backup/qmsv.qxb");
    QVERIFY(maintenance::copyFileOver(dbFile, backup));
    QCOMPARE(fileMode(backup), 0600);
    const QDate day(2026, 5, 4);
    QVERIFY(autobackup::copyDatabase(dbFile, dir.path() + QStringLiteral("/exit"), day));
    QCOMPARE(fileMode(dir.path() + QStringLiteral("/exit/") + autobackup::backupFileName(day)), 0600);

    // openToAll left the database readable by all, so this also checks that compacting replaces
    // that mode and does not carry it over.
    QVERIFY(maintenance::compactDatabaseFile(dbFile, kRightKey) == maintenance::CompactResult::Compacted);
    QCOMPARE(fileMode(dbFile), 0600);

    // The same for the way back: a backup that became readable by all must still be restored as an
    // owner-only database.
    QVERIFY(openToAll(backup));
    TqmsvkrDMForm dm;
    // The data module is connected before the restore and must be connected again after it, which
    // the isOpen() check below shows.
    dm.connectDatabase(dbFile, kRightKey);
    QVERIFY(maintenance::restoreDatabase(dm, backup, dbFile, kRightKey) == maintenance::RestoreResult::Restored);
    QVERIFY(dm.mainADOC.isOpen());
    QCOMPARE(fileMode(dbFile), 0600);
    dm.disconnectDatabase();
}

// Two locks on one path exclude each other even within a single process, and release() frees the
// lock while the first object still exists. The database file itself is never created here: the
// lock needs only its path.
void TestStartup::lockIsReleased() {
    QTemporaryDir dir;
    const QString dbFile = dir.path() + QStringLiteral("/qmsv.qxd");
    startup::InstanceLock first(dbFile);
    startup::InstanceLock second(dbFile);
    QCOMPARE(first.acquire(), QString());
    QVERIFY(second.acquire().contains(QStringLiteral("已经在运行")));
    first.release();
    QCOMPARE(second.acquire(), QString());
}

// The INI starts with "old-im". Choosing index 1 stores "pinyin", confirming with nothing chosen
// overwrites the old value with an empty one, and cancelling keeps "old-im" although index 2 was
// selected.
void TestStartup::inputMethodWindowWritesInput_data() {
    QTest::addColumn<int>("choice");  // -1: nothing chosen
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("expected");
    QTest::newRow("chosen") << 1 << "BitBtn1" << "pinyin";
    QTest::newRow("nothing chosen") << -1 << "BitBtn1" << "";
    QTest::newRow("cancel") << 2 << "BitBtn2" << "old-im";
}

void TestStartup::inputMethodWindowWritesInput() {
    QFETCH(int, choice);
    QFETCH(QString, button);
    QFETCH(QString, expected);
    testsupport::ScriptedSeam seam;
    // Must exist before the form is built, because the list is already filled when the constructor
    // returns.
    FakeInputMethods machine(QString::fromUtf8(kProfile));
    QTemporaryDir dir;
    const QString iniFile = dir.path() + QStringLiteral("/qmsvkr.INI");
    writeIni(iniFile, {{QStringLiteral("DbKey"), kRightKey}, {QStringLiteral("Input"), QStringLiteral("old-im")}});
    // Starts from a private file, so the permission check at the end can notice a rewrite that
    // creates the INI anew with wider access.
    QFile::setPermissions(iniFile, QFile::ReadOwner | QFile::WriteOwner);

    TsrfForm form(nullptr, iniFile);
    QCOMPARE(form.windowTitle(), QStringLiteral("设置输入法"));
    auto* list = form.findChild<QComboBox*>(QStringLiteral("ComboBox1"));
    QVERIFY(list && !list->isEditable());
    // "old-im" is none of the three listed methods, and the window opens with no entry selected.
    QCOMPARE(list->currentIndex(), -1);
    QCOMPARE(list->count(), 3);
    QCOMPARE(list->itemText(0), QStringLiteral("keyboard-us"));

    // Found under the name "srfForm", this handler plays the user for ui::execDialog. The click
    // does the work: in the first row the choice is stored although the handler returns Rejected.
    seam.dialogs[QStringLiteral("srfForm")] = [&](QDialog* d) {
        list->setCurrentIndex(choice);
        QTest::mouseClick(d->findChild<QPushButton*>(button), Qt::LeftButton);
        return QDialog::Rejected;
    };
    ui::execDialog(&form);

    QCOMPARE(startup::readInputMethod(iniFile), expected);
    QCOMPARE(startup::readDbKey(iniFile), kRightKey);
    // The INI holds the database password: rewriting it must not open it to others.
    QCOMPARE(QFile::permissions(iniFile) & (QFile::ReadOther | QFile::ReadGroup), QFile::Permissions());
    QVERIFY(seam.shown.isEmpty());
}

// Guards the table against slips when it is edited: an unknown window class, a window listed twice
// or a field repeated within one window. The fixed totals make an entry lost or added by mistake
// show up.
void TestStartup::inputMethodFieldTable() {
    const auto& table = input::inputMethodFields();
    const QStringList forms = formClassNames();
    QSet<QString> windows;
    int fields = 0;
    for (const auto& entry : table) {
        const QString cls = QString::fromLatin1(entry.windowClass);
        QVERIFY2(forms.contains(cls), entry.windowClass);
        windows.insert(cls);
        fields += int(entry.fields.size());
        // Putting the names in a set drops repeats, so the sizes agree only if each field occurs
        // once.
        QCOMPARE(QSet<QString>(entry.fields.begin(), entry.fields.end()).size(), entry.fields.size());
    }
    QCOMPARE(int(table.size()), 60);
    QCOMPARE(windows.size(), 60);
    QCOMPARE(fields, 124);
}

// The method is recorded as a dynamic property on each matching child, and the return value counts
// the fields that were set. Fields are matched by object name, so the names given here are
// essential.
void TestStartup::applyInputMethodRecordsListedFieldsOnly() {
    QWidget window;
    auto* edit1 = new QLineEdit(&window);
    edit1->setObjectName(QStringLiteral("Edit1"));
    // A plain panel without a name puts Memo1 one level deeper, so a search of direct children
    // alone would miss it.
    auto* inner = new QWidget(&window);
    auto* memo1 = new QTextEdit(inner);
    memo1->setObjectName(QStringLiteral("Memo1"));
    auto* edit2 = new QLineEdit(&window);
    edit2->setObjectName(QStringLiteral("Edit2"));
    const char* prop = input::kInputMethodProperty;

    // TxzzpForm lists Edit1 and Memo1 (found inside panels too), not Edit2.
    QCOMPARE(input::applyInputMethodTo(&window, QStringLiteral("TxzzpForm"), QStringLiteral("中文 - 拼音")), 2);
    QCOMPARE(edit1->property(prop).toString(), QStringLiteral("中文 - 拼音"));
    QCOMPARE(memo1->property(prop).toString(), QStringLiteral("中文 - 拼音"));
    QVERIFY(!edit2->property(prop).isValid());

    // An empty name is recorded as well: the field then imposes none.
    QCOMPARE(input::applyInputMethodTo(&window, QStringLiteral("TxzzpForm"), QString()), 2);
    // isValid() is what separates a recorded empty name from a property that was never set;
    // toString() gives an empty text for both.
    QVERIFY(edit1->property(prop).isValid());
    QCOMPARE(edit1->property(prop).toString(), QString());

    // A window outside the list gets nothing.
    QLineEdit other;
    other.setObjectName(QStringLiteral("Edit1"));
    QWidget unlisted;
    other.setParent(&unlisted);
    QCOMPARE(input::applyInputMethodTo(&unlisted, QStringLiteral("TsrfForm"), QStringLiteral("pinyin")), 0);
    QVERIFY(!other.property(prop).isValid());
    // unlisted was declared later and is destroyed first, deleting its children. other lives on
    // the stack, so it must be detached before that happens.
    other.setParent(nullptr);
}

// Engine lines are indented and carry the name before " - "; the language headings are skipped.
// Colons inside a name stay, as in xkb:us::eng, and the second libpinyin is dropped while the
// first keeps its place.
void TestStartup::ibusEngineList() {
    const QString output = QStringLiteral(
        "language: Chinese\n"
        "  libpinyin - Intelligent Pinyin\n"
        "  rime - 中州韻\n"
        "language: English\n"
        "  xkb:us::eng - English (US)\n"
        "  libpinyin - duplicate\n");
    QCOMPARE(input::parseIbusEngineList(output),
             QStringList({QStringLiteral("libpinyin"), QStringLiteral("rime"), QStringLiteral("xkb:us::eng")}));
    QCOMPARE(input::parseIbusEngineList(QString()), QStringList());
}

void TestStartup::splashPicture() {
    QImageReader reader(QStringLiteral(":/assets/splash.jpg"));
    // Also shows that the picture is built into the resources and that Qt recognises it as JPEG; a
    // missing resource would give an empty format.
    QCOMPARE(reader.format(), QByteArray("jpeg"));

    TsplashForm splash;
    QVERIFY(!splash.picture().isNull());
    QVERIFY(splash.windowFlags().testFlag(Qt::FramelessWindowHint));
    QCOMPARE(splash.size(), QSize(500, 228));
    splash.showAndPaint();
    const QImage shot = splash.grab().toImage().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(shot.size(), QSize(500, 228));
    // The picture fills the window: corners and centre are the picture's own pixels.
    const QImage pic = splash.picture().scaled(500, 228).convertToFormat(QImage::Format_RGB32);
    // The window's pixels run from 0,0 to 499,227, so the first two points lie two pixels in from
    // opposite corners and the third is the centre. A border or an unscaled picture would differ
    // at one of them.
    for (const QPoint& pt : {QPoint(2, 2), QPoint(497, 225), QPoint(250, 114)}) {
        const QColor a = shot.pixelColor(pt), b = pic.pixelColor(pt);
        // Each colour channel may differ by up to 7, which allows for small differences in scaling
        // and drawing.
        QVERIFY2(qAbs(a.red() - b.red()) < 8 && qAbs(a.green() - b.green()) < 8 && qAbs(a.blue() - b.blue()) < 8,
                 qPrintable(QStringLiteral("%1,%2").arg(pt.x()).arg(pt.y())));
    }
}

// The splash is larger than the login window: it goes when the login shows,
// instead of framing it.
void TestStartup::splashGivesWayToTheLogin() {
    TsplashForm splash;
    splash.showAndPaint();
    QWidget login;
    login.resize(300, 200);
    // Only arranges the handover: the splash stays visible after this call and goes when the login
    // is actually shown.
    splash.giveWayTo(&login);
    QVERIFY(splash.isVisible());
    login.show();
    QVERIFY(!splash.isVisible());
}

namespace {

// The texts a dialog shows: title, labels, buttons, group boxes, actions.
QStringList shownTexts(QWidget* dialog) {
    // findChildren searches all levels and includes hidden children, so texts on pages not yet
    // opened are collected as well. Empty texts are removed at the end.
    QStringList texts{dialog->windowTitle()};
    for (auto* l : dialog->findChildren<QLabel*>())
        texts << l->text();
    for (auto* b : dialog->findChildren<QAbstractButton*>())
        texts << b->text();
    for (auto* g : dialog->findChildren<QGroupBox*>())
        texts << g->title();
    for (auto* a : dialog->findChildren<QAction*>())
        texts << a->text();
    texts.removeAll(QString());
    return texts;
}

} // namespace

// The toolkit's own dialogs and the standard buttons read in Chinese; the
// program's texts are left as they are.
void TestStartup::toolkitSpeaksChinese() {
    QVERIFY(startup::loadToolkitTranslation());
    // Repeated on purpose: a second call must report success too.
    QVERIFY(startup::loadToolkitTranslation());

    QMessageBox box;
    box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel | QMessageBox::Yes | QMessageBox::No);
    QCOMPARE(box.button(QMessageBox::Ok)->text(), QStringLiteral("确定"));
    QCOMPARE(box.button(QMessageBox::Cancel)->text(), QStringLiteral("取消"));
    // The translation may add a shortcut letter, as in 是(&Y); removing the ampersand and keeping
    // the first character leaves 是 either way.
    QCOMPARE(box.button(QMessageBox::Yes)->text().remove(QLatin1Char('&')).left(1), QStringLiteral("是"));

    // contains() compares whole texts, so "Print" does not match "&Print"; words that can carry a
    // shortcut mark are listed in both forms.
    const QStringList english = {"Print", "Printer", "Copies", "Cancel", "Properties", "&Print", "&Cancel",
                                 "Page Setup", "Next page", "Previous page", "First page", "Last page"};
    // Declared before both dialogs, which keep a pointer to it, so that it is destroyed after
    // them.
    QPrinter printer;
    QPrintDialog print(&printer);
    const QStringList printTexts = shownTexts(&print);
    QVERIFY2(printTexts.contains(QStringLiteral("打印")), qPrintable(printTexts.join(u'|')));
    QVERIFY2(printTexts.contains(QStringLiteral("打印机")), qPrintable(printTexts.join(u'|')));
    QPrintPreviewDialog preview(&printer);
    const QStringList previewTexts = shownTexts(&preview);
    for (const QString& word : english) {
        QVERIFY2(!printTexts.contains(word), qPrintable(word));
        QVERIFY2(!previewTexts.contains(word), qPrintable(word));
    }
    QVERIFY2(previewTexts.contains(QStringLiteral("打印")), qPrintable(previewTexts.join(u'|')));
}

void TestStartup::uncaughtErrorsEndOnlyTheHandler_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("text");
    QTest::newRow("database error") << "db" << QStringLiteral("无法打开数据库文件：x（表 [会员信息] 不存在）");
    QTest::newRow("other exception") << "std" << QStringLiteral("bad value");
}

// sendEvent passes through the application object made in main, which has to catch what the
// handler throws. The event then counts as not handled (false), and one error message with the
// exception's own text appears.
void TestStartup::uncaughtErrorsEndOnlyTheHandler() {
    QFETCH(QString, kind);
    QFETCH(QString, text);
    testsupport::ScriptedSeam seam;
    Thrower thrower;
    thrower.raise = [&] {
        if (kind == QLatin1String("db"))
            throw db::Error(text);
        throw std::runtime_error(text.toStdString());
    };
    QEvent event(QEvent::User);
    QCOMPARE(QCoreApplication::sendEvent(&thrower, &event), false);
    QCOMPARE(seam.shown.size(), 1);
    QCOMPARE(seam.shown.first().icon, ui::Icon::Error);
    QCOMPARE(seam.shown.first().text, text);

    // The program goes on: the next event is delivered normally.
    thrower.raise = [] {};
    // True is the return value of Thrower::event, so the handler ran to its end; the count of
    // messages stays at one.
    QCOMPARE(QCoreApplication::sendEvent(&thrower, &event), true);
    QCOMPARE(seam.shown.size(), 1);
}

// Compares the fixed list of class names with the windows really created. The list has 155
// distinct names; the created windows may be fewer but must follow its order.
void TestStartup::formsAreCreatedOnceInOrder() {
    const QStringList names = formClassNames();
    QCOMPARE(names.size(), 155);
    QCOMPARE(QSet<QString>(names.begin(), names.end()).size(), 155);
    QCOMPARE(names.first(), QStringLiteral("TLoginForm"));
    QCOMPARE(names.last(), QStringLiteral("TsrfForm"));

    testsupport::ScriptedSeam seam;
    testsupport::TestDb tdb;
    TqmsvkrDMForm dm;
    dm.connectDatabase(tdb.dbPath(), tdb.key());
    createAllForms();
    const QList<QWidget*> forms = createdForms();
    QVERIFY(!forms.isEmpty());
    QCOMPARE(forms.first(), static_cast<QWidget*>(LoginForm));
    QVERIFY(forms.contains(srfForm));
    // Starting at -1 lets index 0 pass. The strict comparison rejects a window out of order, a
    // class created twice and, since indexOf then gives -1, a class missing from the list.
    int last = -1;
    for (QWidget* w : forms) {
        // Matched by class name (ApplyInputMethod relies on it), in creation order, hidden.
        const int at = names.indexOf(QString::fromLatin1(w->metaObject()->className()));
        QVERIFY2(at > last, w->metaObject()->className());
        last = at;
        QVERIFY(!w->isVisible());
    }
    QCOMPARE(LoginForm->windowTitle(), QStringLiteral("欢迎使用溪檀保健养生馆管理系统"));
    // A second call must create nothing: the list still holds the same pointers.
    createAllForms();
    QCOMPARE(createdForms(), forms);
    destroyAllForms();
    QVERIFY(createdForms().isEmpty());
    // The global pointers must be null after the forms are destroyed, or later code would take a
    // deleted window for a live one.
    QVERIFY(!LoginForm);
    QVERIFY(!srfForm);
}

// Written out instead of using QTEST_MAIN because the tests need QmsvApplication: the error test
// depends on its event delivery. The application must exist before any widget is made. The include
// below brings in the meta-object code that Q_OBJECT needs for a class defined in a .cpp file.
int main(int argc, char** argv) {
    QmsvApplication app(argc, argv);
    TestStartup test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_startup.moc"
