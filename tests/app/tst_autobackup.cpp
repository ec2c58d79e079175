#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QtTest>

#include "app/autobackup.h"
#include "platform/db/dataset.h"
#include "shared/qmsvkrDM.h"
#include "app/startup.h"
#include "testsupport.h"

namespace {

const QDate kToday(2024, 3, 31);

void writeFile(const QString& path, const QByteArray& content) {
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(content);
}

QByteArray readFile(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// An earlier copy last written the given number of days ago.
void writeAgedCopy(const QString& path, int daysAgo) {
    writeFile(path, "old");
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadWrite));
    f.setFileTime(QDateTime::currentDateTime().addDays(-daysAgo), QFileDevice::FileModificationTime);
}

QStringList filesIn(const QString& folder) {
    QStringList names = QDir(folder).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot);
    names.sort();
    return names;
}

} // namespace

class TestAutoBackup : public QObject {
    Q_OBJECT

private slots:
    void fileNameIsOnePerDay() {
        QCOMPARE(autobackup::backupFileName(QDate(2024, 3, 5)), QStringLiteral("qmsv240305.qxb"));
        QCOMPARE(autobackup::backupFileName(QDate(2009, 12, 31)), QStringLiteral("qmsv091231.qxb"));
    }

    void folderFromIniOrHome() {
        QTemporaryDir dir;
        const QString ini = dir.filePath(QStringLiteral("qmsvkr.INI"));
        QCOMPARE(autobackup::backupFolder(ini), QDir(QDir::homePath()).filePath(QStringLiteral("qmsv-backup")));
        QVERIFY(startup::setIniText(ini, autobackup::kKeyBackupDir, QStringLiteral("  /srv/backup  ")));
        QCOMPARE(autobackup::backupFolder(ini), QStringLiteral("/srv/backup"));
    }

    // The folder is made when missing; a later exit of the same day replaces
    // the day's copy with the newer database.
    void copyMadeAndReplacedSameDay() {
        QTemporaryDir dir;
        const QString db = dir.filePath(QStringLiteral("qmsv.qxd"));
        const QString folder = dir.filePath(QStringLiteral("bak"));
        writeFile(db, "first");
        QVERIFY(autobackup::copyDatabase(db, folder, kToday));
        QCOMPARE(readFile(folder + QStringLiteral("/qmsv240331.qxb")), QByteArray("first"));
        writeFile(db, "second, longer");
        QVERIFY(autobackup::copyDatabase(db, folder, kToday));
        QCOMPARE(filesIn(folder), QStringList{QStringLiteral("qmsv240331.qxb")});
        QCOMPARE(readFile(folder + QStringLiteral("/qmsv240331.qxb")), QByteArray("second, longer"));
    }

    void copyFailsWithoutSourceOrFolder_data() {
        QTest::addColumn<bool>("sourceExists");
        QTest::addColumn<QString>("folder");
        QTest::newRow("no database file") << false << "bak";
        QTest::newRow("folder two levels deep") << true << "missing/bak";
    }
    void copyFailsWithoutSourceOrFolder() {
        QFETCH(bool, sourceExists);
        QFETCH(QString, folder);
        QTemporaryDir dir;
        const QString db = dir.filePath(QStringLiteral("qmsv.qxd"));
        if (sourceExists)
            writeFile(db, "data");
        QVERIFY(!autobackup::copyDatabase(db, dir.filePath(folder), kToday));
        QVERIFY(!QFileInfo::exists(dir.filePath(folder) + QStringLiteral("/qmsv240331.qxb")));
    }

    // Ages by creation date against today: 30 days stays, 31 goes; an age that
    // cannot be read keeps the file; other files and folders are never touched.
    void purgeKeepsThirtyDays() {
        QTemporaryDir dir;
        const QString folder = dir.path();
        const QHash<QString, QDateTime> made = {
            {QStringLiteral("a29.qxb"), QDateTime(kToday.addDays(-29), QTime(8, 0))},
            {QStringLiteral("b30.qxb"), QDateTime(kToday.addDays(-30), QTime(0, 0))},
            {QStringLiteral("c31.qxb"), QDateTime(kToday.addDays(-31), QTime(23, 59, 59))},
            {QStringLiteral("d90.QXB"), QDateTime(kToday.addDays(-90), QTime(12, 0))},
            {QStringLiteral("e-unknown.qxb"), QDateTime()},
            {QStringLiteral("f40.qxd"), QDateTime(kToday.addDays(-40), QTime(12, 0))},
            {QStringLiteral("g-today.qxb"), QDateTime(kToday, QTime(7, 0))},
        };
        for (auto it = made.cbegin(); it != made.cend(); ++it)
            writeFile(dir.filePath(it.key()), "x");
        QVERIFY(QDir(folder).mkdir(QStringLiteral("h-folder.qxb")));

        const int deleted = autobackup::purgeOldBackups(folder, kToday, [&](const QFileInfo& fi) {
            return made.value(fi.fileName(), QDateTime(kToday.addDays(-100), QTime(1, 0)));
        });
        QCOMPARE(deleted, 2);
        QCOMPARE(filesIn(folder), (QStringList{"a29.qxb", "b30.qxb", "e-unknown.qxb", "f40.qxd", "g-today.qxb", "h-folder.qxb"}));
    }

    // A file written now is dated today whether the file system gives its
    // birth time or only its modification time.
    void freshFileCountsAsNew() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("qmsv240331.qxb"));
        // Read around the write: the day may turn over in between.
        const QDate before = QDate::currentDate();
        writeFile(path, "x");
        const QDateTime made = autobackup::creationTime(QFileInfo(path));
        const QDate after = QDate::currentDate();
        QVERIFY(made.isValid());
        const QDate madeOn = made.toLocalTime().date();
        QVERIFY2(madeOn == before || madeOn == after, qPrintable(madeOn.toString(Qt::ISODate)));
        QCOMPARE(autobackup::purgeOldBackups(dir.path(), after), 0);
        QVERIFY(QFileInfo::exists(path));
    }

    // The whole exit step on a real database: disconnected, copied, a copy
    // older than 30 days gone, a fresh one kept.
    void exitBackupOfTheDatabase() {
        testsupport::TestDb tdb;
        TqmsvkrDMForm dm;
        dm.connectDatabase(tdb.dbPath(), tdb.key());
        const QString folder = tdb.dir() + QStringLiteral("/bak");
        QVERIFY(QDir().mkdir(folder));
        const QString old = folder + QStringLiteral("/qmsv240101.qxb");
        // Modification time stands in where the file system keeps no birth time.
        writeAgedCopy(old, 45);
        const bool oldHasBirthTime = QFileInfo(old).birthTime().isValid();

        const QDate day = QDate::currentDate();
        QVERIFY(AutoBackupOnExit(dm, folder, day));
        QVERIFY(!dm.mainADOC.isOpen());
        const QString today = folder + QLatin1Char('/') + autobackup::backupFileName(day);
        QCOMPARE(readFile(today), readFile(tdb.dbPath()));
        // The copy is a working database with the same key.
        db::Connection copy;
        copy.open(today, tdb.key());
        QCOMPARE(db::loadColumn(copy, QStringLiteral("select [会员卡号] from [会员信息]")), QStringList{"00000"});
        copy.close();
        if (!oldHasBirthTime)
            QVERIFY(!QFileInfo::exists(old));
    }

    // A member saved while a list reads in steps (its rows as they were when
    // it began): the exit backup holds him all the same, and nothing of the
    // log stays beside the file.
    void exitBackupAfterAWriteDuringARead() {
        testsupport::TestDb tdb;
        tdb.conn().close(); // the program's handle alone on the file
        TqmsvkrDMForm dm;
        dm.connectDatabase(tdb.dbPath(), tdb.key());
        const auto steps = qScopeGuard([] { db::DataSet::setReadSteps(0, 0); });
        db::DataSet::setReadSteps(2, 1);
        db::DataSet list(&dm.mainADOC, QStringLiteral("list"), QStringLiteral("select [会员卡号] from [会员信息]"));
        dm.mainADOC.execScript(QStringLiteral("insert into [会员信息] ([会员卡号],[会员姓名],[会员生日]) values "
                                              "('R1','甲','01-01'),('R2','乙','01-01'),('R3','丙','01-01')"));
        list.open();
        list.openInSteps();
        list.recNo();
        QVERIFY(list.reading());
        dm.mainADOC.execScript(QStringLiteral("insert into [会员信息] ([会员卡号],[会员姓名],[会员生日]) values ('B001','丁','01-01')"));

        const QString folder = tdb.dir() + QStringLiteral("/bak");
        QVERIFY(AutoBackupOnExit(dm, folder, kToday));
        QVERIFY(!list.reading());
        QVERIFY(!QFileInfo::exists(tdb.dbPath() + QStringLiteral("-wal")));
        db::Connection copy;
        copy.open(folder + QLatin1Char('/') + autobackup::backupFileName(kToday), tdb.key());
        QCOMPARE(db::loadColumn(copy, QStringLiteral("select count(*) from [会员信息] where [会员卡号]='B001'")),
                 QStringList{QStringLiteral("1")});
    }

    // No copy made: the older copies are left as they are.
    void failedCopyPurgesNothing() {
        testsupport::TestDb tdb;
        TqmsvkrDMForm dm; // never connected: there is no file to copy
        const QString folder = tdb.dir() + QStringLiteral("/bak");
        QVERIFY(QDir().mkdir(folder));
        const QString old = folder + QStringLiteral("/qmsv240101.qxb");
        writeAgedCopy(old, 45);
        QVERIFY(!AutoBackupOnExit(dm, folder, QDate::currentDate()));
        QVERIFY(QFileInfo::exists(old));
    }
};

QTEST_MAIN(TestAutoBackup)
#include "tst_autobackup.moc"
