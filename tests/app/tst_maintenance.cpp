/*
 * Tests backup, restore, compaction and cleaning of the database through their windows, on real
 * files in a temporary folder. Each test gets a new database, an INI file with its key and the
 * full set of windows; dialogs and messages are answered by the seam. Two connections are in play:
 * the program's own in dm, which restore and compaction have to give up and reopen, and the test's
 * in tdb, which prepares rows and can stand for another program using the file. Results are judged
 * by the message shown, the files on disk and the state of the main window's member panel.
 */
#include <QCheckBox>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QtTest>
#include <functional>
#include <map>
#include <memory>

#include "app/backup.h"
#include "app/login.h"
#include "app/main.h"
#include "shared/qmsvkrDM.h"
#include "app/restore.h"
#include "app/selctdirectory.h"
#include "app/sjql.h"
#include "app/sjys.h"
#include "app/startup.h"
#include "app/ysgc.h"
#include "platform/db/connection.h"
#include "platform/db/dataset.h"
#include "platform/db/dberror.h"
#include "app_fixture.h"
#include "testsupport.h"

namespace {

const QString kNotOurs = QStringLiteral("所选文件不是本系统的数据备份文件，或者文件已经损坏，不能恢复！");
const QString kMissing = QStringLiteral("恢复文件不存在，请重新选择！");

// Tells whether a file changed by even one byte. An unreadable file gives an empty array, which
// cannot be mistaken for the 32-byte hash of an empty file.
QByteArray fileHash(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

QStringList cards(db::Connection& c) {
    // Sorted by card, so the expected lists do not depend on the order in which members were
    // inserted.
    return db::loadColumn(c, QStringLiteral("select [会员卡号] from [会员信息] order by [会员卡号]"));
}

// Rows of every table, by name.
std::map<QString, int> tableCounts(db::Connection& c) {
    std::map<QString, int> out;
    // Reads the table names from SQLite's own catalogue, so new tables are included by themselves.
    // sqlite_sequence, which SQLite keeps for AutoNumbers, is among them. A table name cannot be a
    // query parameter and is therefore put into the text in brackets.
    for (const QString& t : db::loadColumn(c, QStringLiteral("select [name] from sqlite_master where [type]='table'")))
        out[t] = db::loadColumn(c, QStringLiteral("select count(*) from [%1]").arg(t)).value(0).toInt();
    return out;
}

// Takes the connection as an argument because it matters who writes: tests use it with their own
// handle, with the program's connection and with one opened afterwards to check a result.
void addMember(db::Connection& c, const QString& card, const QString& remark = QString()) {
    db::DataSet ins(&c, QString(), QStringLiteral("insert into [会员信息] ([会员卡号],[会员姓名],[会员生日],[备注]) values (:k,:n,'01-01',:b)"));
    ins.setParam(QStringLiteral("k"), card);
    ins.setParam(QStringLiteral("n"), QStringLiteral("会员") + card);
    ins.setParam(QStringLiteral("b"), remark);
    ins.exec();
}

} // namespace

class TestMaintenance : public QObject {
    Q_OBJECT

    std::unique_ptr<testsupport::TestDb> tdb;
    // Declared after tdb so that the module and its connection are destroyed before the database.
    std::unique_ptr<TqmsvkrDMForm> dm;
    std::unique_ptr<testsupport::ScriptedSeam> seam;
    QString ini;

    // Taken from the database file itself, since the data folder need not be the same as the
    // test's main folder.
    QString dataDir() const { return QFileInfo(tdb->dbPath()).absolutePath(); }
    QString folder(const QString& name) {
        const QString path = tdb->dir() + u'/' + name;
        QDir().mkpath(path);
        return path;
    }
    // The member 0001 current in the panel, with the panel's odd states set
    // that a reset must undo.
    void showMember() {
        // The row is written through the test's handle and loaded through the program's
        // connection, so it has to be committed before loadMember() runs.
        addMember(tdb->conn(), QStringLiteral("0001"));
        QVERIFY(mainForm->loadMember(QStringLiteral("0001")));
        mainForm->CheckBox1->setChecked(true);
        mainForm->BitBtn9->hide();
    }
    // Checks that the panel is back to having no member. A failing check here returns from this
    // helper alone; the calling test goes on but is marked as failed.
    void verifyPanelReset() {
        QVERIFY(mainForm->Label11->text().isEmpty());
        QVERIFY(mainForm->Label12->text().isEmpty());
        QCOMPARE(mainForm->Label20->text(), QStringLiteral("消费总额：0元"));
        // isHidden() tells whether the button itself was hidden and works although the main window
        // is not on screen. isVisible() would be false in that case whatever the button's state.
        QVERIFY(!mainForm->BitBtn9->isHidden());
        QVERIFY(!mainForm->CheckBox1->isChecked());
        // The member's bill query has to be open again after the reset, or its grid would be left
        // without a source.
        QVERIFY(dm->ADOQ_mainhyxf->isOpen());
    }
    // The files in the data folder but the log and its index the engine
    // keeps beside a database while it is open.
    QStringList dataFiles() const {
        QStringList out;
        // The two suffixes belong to SQLite's write-ahead log and its shared index. They come and
        // go with open connections, whereas any other extra file would be a working copy that was
        // not removed.
        for (const QString& f : QDir(dataDir()).entryList(QDir::Files))
            if (!f.endsWith(QLatin1String("-wal")) && !f.endsWith(QLatin1String("-shm")))
                out << f;
        return out;
    }
    // A separate connection sees what is really in the file, independent of anything the program
    // or the test has open. It holds the file open for as long as the caller keeps it.
    std::unique_ptr<db::Connection> openAgain() {
        auto c = std::make_unique<db::Connection>();
        c->open(tdb->dbPath(), tdb->key());
        return c;
    }

private slots:
    void init() {
        tdb = std::make_unique<testsupport::TestDb>();
        ini = tdb->dir() + QStringLiteral("/qmsvkr.INI");
        // Each test database has its own key, so the INI file must carry it before the maintenance
        // functions are pointed to that file.
        QVERIFY(startup::setIniText(ini, startup::kKeyDbKey, tdb->key()));
        maintenance::setIniFile(ini);
        dm = appfixture::connectedDataModule(*tdb);
        seam = std::make_unique<testsupport::ScriptedSeam>();
        // Provides the LoginForm that the windows ask for the current operator. The tests act as
        // the super operator except where they change dlczry.
        testsupport::loginAs(kSuperOperator);
        mainForm = new TmainForm(nullptr, ini, tdb->dir());
        backupForm = new TbackupForm;
        selctdirectoryForm = new TselctdirectoryForm;
        restoreForm = new TrestoreForm;
        sjysForm = new TsjysForm;
        sjqlForm = new TsjqlForm;
        ysgcForm = new TysgcForm;
    }
    // The windows go in reverse order of their creation, and before the module whose datasets they
    // show. The INI path is kept outside this object, so it is cleared to stop it from pointing to
    // a deleted folder.
    void cleanup() {
        testsupport::freeGlobal(ysgcForm);
        testsupport::freeGlobal(sjqlForm);
        testsupport::freeGlobal(sjysForm);
        testsupport::freeGlobal(restoreForm);
        testsupport::freeGlobal(selctdirectoryForm);
        testsupport::freeGlobal(backupForm);
        testsupport::freeGlobal(mainForm);
        testsupport::freeGlobal(LoginForm);
        maintenance::setIniFile(QString());
        seam.reset();
        dm.reset();
        tdb.reset();
    }

    // Each opener checks its right first; allowed, it shows its window.
    void openers_data() {
        QTest::addColumn<QString>("right");
        QTest::addColumn<QString>("dialog");
        QTest::addColumn<bool>("startsInBackupFolder");
        // The first column is the name of the right as it appears in the refusal message. The last
        // marks the two windows that start with a folder already filled in.
        QTest::newRow("backup") << "数据备份" << "backupForm" << true;
        QTest::newRow("restore") << "数据恢复" << "restoreForm" << true;
        QTest::newRow("compaction") << "数据压缩" << "sjysForm" << false;
        QTest::newRow("cleaning") << "数据清理" << "sjqlForm" << false;
    }
    void openers() {
        QFETCH(QString, right);
        QFETCH(QString, dialog);
        QFETCH(bool, startsInBackupFolder);
        // The main menu's commands of the four windows.
        const std::map<QString, std::function<void()>> open = {
            {QStringLiteral("backupForm"), [] { testsupport::runCommand(QStringLiteral("backup")); }},
            {QStringLiteral("restoreForm"), [] { testsupport::runCommand(QStringLiteral("restore")); }},
            {QStringLiteral("sjysForm"), [] { testsupport::runCommand(QStringLiteral("sjys")); }},
            {QStringLiteral("sjqlForm"), [] { testsupport::runCommand(QStringLiteral("sjql")); }},
        };
        int shown = 0;
        QString edit;
        // Called in place of running the dialog, under the dialog's object name. It counts the
        // calls, notes the text of Edit1 if the window has one, and answers with Rejected so that
        // no maintenance is started.
        seam->dialogs[dialog] = [&](QDialog* d) {
            ++shown;
            if (auto* e = d->findChild<QLineEdit*>(QStringLiteral("Edit1")))
                edit = e->text();
            return int(QDialog::Rejected);
        };
        // An operator who has been given no rights. The command must stop at the message, and the
        // dialog handler must not be reached.
        LoginForm->dlczry = QStringLiteral("张三");
        open.at(dialog)();
        QCOMPARE(seam->texts(), QStringList{QStringLiteral("对不起，您无权进行") + right + QStringLiteral("操作！")});
        QCOMPARE(shown, 0);

        // Removes the recorded refusal so that the second half can ask for no messages. The dialog
        // handler has to stay, as the count of 1 below shows.
        seam->clear();
        LoginForm->dlczry = kSuperOperator;
        open.at(dialog)();
        QCOMPARE(shown, 1);
        QVERIFY(seam->shown.isEmpty());
        if (startsInBackupFolder)
            QCOMPARE(edit, startup::programFolder() + QStringLiteral("backup"));
    }

    // A backup is a copy that opens with the key; the next one to the same
    // folder replaces it.
    void backupCopiesTheDatabase() {
        const QString bak = folder(QStringLiteral("bak"));
        const QString copy = bak + QStringLiteral("/qmsv.qxb");
        addMember(tdb->conn(), QStringLiteral("0001"));
        backupForm->Edit1->setText(bak);
        backupForm->BitBtn2->click();
        QCOMPARE(seam->texts(), QStringList{QStringLiteral("恭喜，您已经备份数据成功！")});
        QCOMPARE(seam->shown.last().icon, ui::Icon::Warning);
        QCOMPARE(backupForm->result(), int(QDialog::Accepted));
        QVERIFY(dm->mainADOC.isOpen());
        {
            // The inner block closes this connection before the second backup, which has to
            // replace the file it is reading.
            db::Connection c;
            c.open(copy, tdb->key());
            // Card 00000 is the member a new database already has.
            QCOMPARE(cards(c), (QStringList{"00000", "0001"}));
        }

        addMember(tdb->conn(), QStringLiteral("0002"));
        backupForm->BitBtn2->click();
        // Checked before the copy is opened again, since an open connection could add files of its
        // own. A single entry means that the second backup replaced the first and left no
        // temporary file.
        QCOMPARE(QDir(bak).entryList(QDir::Files), QStringList{QStringLiteral("qmsv.qxb")});
        db::Connection c;
        c.open(copy, tdb->key());
        QCOMPARE(cards(c), (QStringList{"00000", "0001", "0002"}));
    }

    void backupFailsWithoutItsFolder_data() {
        QTest::addColumn<QString>("target");
        QTest::newRow("missing folder") << "nowhere/at/all";
        QTest::newRow("empty text") << "";
        QTest::newRow("a file, not a folder") << "plain.txt";
    }
    void backupFailsWithoutItsFolder() {
        QFETCH(QString, target);
        QFile plain(tdb->dir() + QStringLiteral("/plain.txt"));
        QVERIFY(plain.open(QIODevice::WriteOnly));
        plain.close();
        // Set to Rejected beforehand, so that an Accepted result could only come from the click.
        backupForm->setResult(QDialog::Rejected);
        // The empty text is passed on unchanged. Joined to the folder like the others, it would
        // name the test folder itself, which exists and would let the backup succeed.
        backupForm->Edit1->setText(target.isEmpty() ? target : tdb->dir() + u'/' + target);
        backupForm->BitBtn2->click();
        QCOMPARE(seam->texts(), QStringList{QStringLiteral("备份失败，请确认备份路径存在并且可以写入！")});
        QCOMPARE(backupForm->result(), int(QDialog::Rejected));
        // The backup must not create a missing folder on its own; a mistyped path would otherwise
        // go unnoticed.
        QVERIFY(!QFileInfo::exists(tdb->dir() + QStringLiteral("/nowhere")));
    }

    void folderPicker_data() {
        QTest::addColumn<bool>("confirm");
        QTest::newRow("确定") << true;
        QTest::newRow("取消") << false;
    }
    void folderPicker() {
        QFETCH(bool, confirm);
        const QString picked = folder(QStringLiteral("picked"));
        backupForm->Edit1->setText(QStringLiteral("typed"));
        QString title;
        // Plays the user inside the folder window: select a folder, then press one of the two
        // buttons.
        seam->dialogs[QStringLiteral("selctdirectoryForm")] = [&](QDialog* d) {
            title = d->windowTitle();
            selctdirectoryForm->selectFolder(picked);
            (confirm ? selctdirectoryForm->BitBtn1 : selctdirectoryForm->BitBtn2)->click();
            // The answer is the same for both buttons, so the chosen folder must reach Edit1
            // through the click on BitBtn1 and not through the dialog's result.
            return int(QDialog::Rejected);
        };
        backupForm->BitBtn1->click();
        QCOMPARE(title, QStringLiteral("硬盘备份路径选择"));
        QCOMPARE(backupForm->Edit1->text(), confirm ? QDir::toNativeSeparators(picked) : QStringLiteral("typed"));
    }

    // A file that is no database of ours is refused before anything changes:
    // the connection stays up, the file and the panel as they were.
    void restoreRefuses_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("message");
        // The cases go from cheap to costly to detect: no name, no file, a folder, not a database,
        // a wrong key, missing tables, and a file that starts correctly but is cut off. The last
        // four share one message.
        QTest::newRow("only spaces") << "blank" << "恢复文件名称不能为空！";
        QTest::newRow("missing file") << "missing" << kMissing;
        QTest::newRow("the default folder") << "folder" << kMissing;
        QTest::newRow("a text file") << "text" << kNotOurs;
        QTest::newRow("a database with another key") << "otherkey" << kNotOurs;
        QTest::newRow("our key, not our tables") << "foreign" << kNotOurs;
        QTest::newRow("a truncated backup") << "truncated" << kNotOurs;
    }
    void restoreRefuses() {
        QFETCH(QString, kind);
        QFETCH(QString, message);
        QString file = tdb->dir() + QStringLiteral("/chosen.qxb");
        if (kind == QLatin1String("blank")) {
            file = QStringLiteral("   ");
        } else if (kind == QLatin1String("folder")) {
            file = folder(QStringLiteral("backup"));
        } else if (kind == QLatin1String("text")) {
            QFile f(file);
            QVERIFY(f.open(QIODevice::WriteOnly));
            // The text begins like a plain SQLite file. The length is given because the zero byte
            // would end the string early: 15 characters, the zero and 11 more make 27.
            f.write("SQLite format 3\0 not really", 27);
        } else if (kind == QLatin1String("otherkey") || kind == QLatin1String("foreign")) {
            db::Connection c;
            c.create(file, kind == QLatin1String("otherkey") ? QStringLiteral("another-key") : tdb->key());
            c.execScript(QStringLiteral("create table [别的] (x); insert into [别的] values (1);"));
            // The file with the wrong key gets tables with the expected names, so that the key is
            // the only thing wrong with it. The other file has the right key and lacks those
            // tables.
            if (kind == QLatin1String("otherkey"))
                c.execScript(QStringLiteral("create table [会员信息] (x); create table [会员消费] (x); create table [会员交费] (x);"
                                            "create table [操作人员] (x); create table [工作人员操作权限] (x);"
                                            "create table [系统参数] (x); create table [提醒设置] (x);"));
        } else if (kind == QLatin1String("truncated")) {
            QFile whole(tdb->dbPath());
            QVERIFY(whole.open(QIODevice::ReadOnly));
            QFile f(file);
            QVERIFY(f.open(QIODevice::WriteOnly));
            // Half of a genuine database: its beginning is correct, so looking at the start of the
            // file or at the key alone would not reveal the damage.
            f.write(whole.read(whole.size() / 2));
        }
        showMember();
        // Taken after the member was added, because that write could itself change the file.
        const QByteArray before = fileHash(tdb->dbPath());
        restoreForm->setResult(QDialog::Rejected);
        restoreForm->Edit1->setText(file);
        restoreForm->BitBtn2->click();
        QCOMPARE(seam->texts(), QStringList{message});
        QCOMPARE(seam->shown.last().icon, ui::Icon::Error);
        QCOMPARE(restoreForm->result(), int(QDialog::Rejected));
        QCOMPARE(fileHash(tdb->dbPath()), before);
        // A reconnect would have closed this query.
        QVERIFY(dm->ADOQ_mainhyxf->isOpen());  // never disconnected
        QCOMPARE(mainForm->Label11->text(), QStringLiteral("0001"));
        QCOMPARE(dataFiles(), QStringList{QStringLiteral("qmsv.qxd")});
    }

    // A backup picked in the dialog replaces the database; the panel is emptied.
    void restoreReplacesTheDatabase() {
        const QString bak = folder(QStringLiteral("bak"));
        // Member 0100 is saved before the backup and 0001, by showMember(), after it. Restoring
        // must therefore bring back 0100 and lose 0001, which tells the backup apart from the
        // database as it was.
        addMember(tdb->conn(), QStringLiteral("0100"));
        backupForm->Edit1->setText(bak);
        backupForm->BitBtn2->click();
        seam->clear();
        showMember();

        QStringList filters;
        // The file dialog is reached under the name OpenDialog1. fileNameEdit is the name box of
        // Qt's own file dialog, and Accepted stands for the user confirming it.
        seam->dialogs[QStringLiteral("OpenDialog1")] = [&](QDialog* d) {
            auto* fd = qobject_cast<QFileDialog*>(d);
            filters = fd->nameFilters();
            // Typed as a user would: the file's full path in the name box.
            if (auto* name = fd->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
                name->setText(bak + QStringLiteral("/qmsv.qxb"));
            return int(QDialog::Accepted);
        };
        restoreForm->BitBtn1->click();
        QCOMPARE(filters, QStringList{QStringLiteral("*.qxb")});
        // The window may show the path with the platform's separators, so both sides are brought
        // to forward slashes.
        QCOMPARE(QDir::fromNativeSeparators(restoreForm->Edit1->text()), bak + QStringLiteral("/qmsv.qxb"));
        restoreForm->BitBtn2->click();

        QCOMPARE(seam->texts(), QStringList{QStringLiteral("恭喜，您已经恢复数据成功！")});
        QCOMPARE(restoreForm->result(), int(QDialog::Accepted));
        QVERIFY(dm->mainADOC.isOpen());
        QCOMPARE(dm->listColumn(QStringLiteral("select [会员卡号] from [会员信息] order by [会员卡号]")),
                 (QStringList{"00000", "0100"}));
        verifyPanelReset();
        // Nothing left over beside the database.
        QCOMPARE(dataFiles(), QStringList{QStringLiteral("qmsv.qxd")});
    }

    // A member saved on the program's connection while a list of its reads
    // in steps (holding the rows as they were when it began): backup,
    // compaction and restore all work on the file with that member in it.
    void maintenanceAfterAWriteDuringARead_data() {
        QTest::addColumn<QString>("step");
        QTest::newRow("backup") << "backup";
        QTest::newRow("compaction") << "compaction";
        QTest::newRow("restore") << "restore";
    }
    void maintenanceAfterAWriteDuringARead() {
        QFETCH(QString, step);
        // Eight members and the one already there give nine rows, enough for a list read in small
        // steps to be unfinished when the write happens.
        for (int i = 0; i < 8; ++i)
            addMember(tdb->conn(), QStringLiteral("R%1").arg(i));
        // The step setting is global. The guard resets it on each way out, including the early
        // return of a failed check, so that later tests read normally.
        const auto steps = qScopeGuard([] { db::DataSet::setReadSteps(0, 0); });
        db::DataSet::setReadSteps(2, 1);
        db::DataSet list(&dm->mainADOC, QStringLiteral("list"),
                         QStringLiteral("select [会员卡号] from [会员信息] order by [会员卡号]"));
        // Starts the stepwise read and asks for the row number to bring in the first rows. The
        // final check makes sure that rows are still outstanding, as otherwise the test would not
        // cover its case.
        auto readOn = [&] {
            list.openInSteps();
            list.recNo(); // the first rows shown, the rest to come
            QVERIFY(list.reading());
        };
        list.open();
        readOn();
        // Written on the same connection that is still reading, so the new row is committed while
        // an older view of the table is in use.
        addMember(dm->mainADOC, QStringLiteral("B001"));
        // True for exactly one row with that card, so a member stored twice would fail as well as
        // a missing one.
        auto hasMember = [](db::Connection& c, const QString& card) {
            return db::loadColumn(c, QStringLiteral("select count(*) from [会员信息] where [会员卡号]='%1'").arg(card)) ==
                   QStringList{QStringLiteral("1")};
        };
        const QString bak = folder(QStringLiteral("bak"));
        const QString copy = bak + QStringLiteral("/qmsv.qxb");
        // Restore needs a backup to go back to, so it runs this step too and carries on with the
        // copy.
        if (step == QLatin1String("backup") || step == QLatin1String("restore")) {
            backupForm->Edit1->setText(bak);
            backupForm->BitBtn2->click();
            QCOMPARE(seam->texts(), QStringList{QStringLiteral("恭喜，您已经备份数据成功！")});
            db::Connection c;
            c.open(copy, tdb->key());
            QVERIFY(hasMember(c, QStringLiteral("B001")));
        }
        if (step == QLatin1String("compaction")) {
            // Compaction needs the file to itself.
            tdb->conn().close();
            sjysForm->BitBtn1->click();
            QCOMPARE(seam->texts(), QStringList{QStringLiteral("恭喜，您已经压缩数据成功！")});
            auto c = openAgain();
            // B001 was saved during the read. If compaction worked from the older view, the member
            // would be missing from the new file.
            QVERIFY(hasMember(*c, QStringLiteral("B001")));
            QCOMPARE(db::loadColumn(*c, QStringLiteral("pragma integrity_check")), QStringList{QStringLiteral("ok")});
        }
        if (step == QLatin1String("restore")) {
            // A later member, still in the log beside the file (the test's
            // own handle keeps it there), must not come back into the
            // restored file.
            readOn();
            // Saved after the backup was made, so B002 exists in the current database but not in
            // the copy.
            addMember(dm->mainADOC, QStringLiteral("B002"));
            seam->clear();
            restoreForm->Edit1->setText(copy);
            restoreForm->BitBtn2->click();
            QCOMPARE(seam->texts(), QStringList{QStringLiteral("恭喜，您已经恢复数据成功！")});
            QVERIFY(hasMember(dm->mainADOC, QStringLiteral("B001")));
            QVERIFY(!hasMember(dm->mainADOC, QStringLiteral("B002")));
            // A log from the old database applied to the restored file would damage it. SQLite's
            // own check answers with a single ok when all pages and indexes fit together.
            QCOMPARE(db::loadColumn(dm->mainADOC, QStringLiteral("pragma integrity_check")), QStringList{QStringLiteral("ok")});
            QCOMPARE(dataFiles(), QStringList{QStringLiteral("qmsv.qxd")});
        }
        // Whichever step ran, it must have ended the stepwise read; rows fetched later would come
        // from a file or a state that has been left behind.
        QVERIFY(!list.reading());
    }

    void restoreDialogCancelled() {
        restoreForm->Edit1->setText(QStringLiteral("kept"));
        // The user cancels the file dialog, so the name typed earlier has to stay.
        seam->dialogs[QStringLiteral("OpenDialog1")] = [](QDialog*) { return int(QDialog::Rejected); };
        restoreForm->BitBtn1->click();
        QCOMPARE(restoreForm->Edit1->text(), QStringLiteral("kept"));
    }

    // Every row stays, the file gets no larger, the AutoNumbers go on, a
    // leftover copy of an earlier run is gone.
    void compactionKeepsEveryRow() {
        {
            // One transaction for all 600 rows; otherwise each insert would be committed to disk
            // by itself.
            db::Transaction tx(tdb->conn());
            // The numbers are padded to four digits, M0000 to M0599. The remark of 400 characters
            // makes the table large enough for the deletion to free a noticeable part of the file.
            for (int i = 0; i < 600; ++i)
                addMember(tdb->conn(), QStringLiteral("M%1").arg(i, 4, 10, QChar(u'0')), QString(400, QChar(u'备')));
            tx.commit();
        }
        // Deletes 599 of the 600 rows. SQLite keeps the freed pages inside the file, which is the
        // space that compaction has to win back.
        tdb->exec(QStringLiteral("delete from [会员信息] where [会员卡号] like 'M%' and [会员卡号]<>'M0599'"));
        showMember();
        const auto before = tableCounts(tdb->conn());
        // The highest number belongs to 0001, which showMember() has just added after the 600
        // others.
        const QString lastId = tdb->scalar(QStringLiteral("select max([编号]) from [会员信息]"));
        const qint64 sizeBefore = QFileInfo(tdb->dbPath()).size();
        // An unreadable file under the name of the working copy, as an interrupted run might leave
        // it. Compaction has to clear it away and may not stumble over it.
        const QString leftover = dataDir() + QStringLiteral("/qmsv1.qxd");
        {
            QFile f(leftover);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("left over");
        }

        // Compaction needs the file to itself.
        tdb->conn().close();
        sjysForm->BitBtn1->click();
        QCOMPARE(seam->texts(), QStringList{QStringLiteral("恭喜，您已经压缩数据成功！")});
        QCOMPARE(sjysForm->result(), int(QDialog::Accepted));
        QVERIFY(!QFileInfo::exists(leftover));
        const qint64 sizeAfter = QFileInfo(tdb->dbPath()).size();
        // Strictly smaller here, since almost all of the bulk was deleted; the repeated run
        // further down is only required not to grow.
        QVERIFY2(sizeAfter < sizeBefore, qPrintable(QStringLiteral("%1 -> %2").arg(sizeBefore).arg(sizeAfter)));
        QVERIFY(dm->mainADOC.isOpen());
        verifyPanelReset();
        // The progress window has been used, as its title and text show, and must be hidden again
        // at the end.
        QVERIFY(ysgcForm->isHidden());
        QCOMPARE(ysgcForm->windowTitle(), QStringLiteral("压缩数据"));
        QCOMPARE(ysgcForm->Panel1->text(), QStringLiteral("正在压缩，请稍候......"));

        auto c = openAgain();
        QCOMPARE(tableCounts(*c), before);
        QCOMPARE(db::loadColumn(*c, QStringLiteral("pragma integrity_check")), QStringList{QStringLiteral("ok")});
        addMember(*c, QStringLiteral("NEW"));
        // Three members are left with large gaps between their numbers. If compaction had
        // renumbered them, NEW would get 4; it must get the number after the old highest.
        QCOMPARE(db::loadColumn(*c, QStringLiteral("select [编号] from [会员信息] where [会员卡号]='NEW'")),
                 QStringList{QString::number(lastId.toInt() + 1)});
        // Closed so that the second compaction again has the file to itself.
        c->close();

        // Already compact: no larger again.
        seam->clear();
        sjysForm->BitBtn1->click();
        QCOMPARE(seam->texts(), QStringList{QStringLiteral("恭喜，您已经压缩数据成功！")});
        QVERIFY(QFileInfo(tdb->dbPath()).size() <= sizeAfter);
    }

    // Another connection reading the file: the failure box, the file as it
    // was, the program connected again with its member shown.
    void compactionOfAFileInUse() {
        showMember();
        // The select inside an open transaction keeps a read lock on the file until the rollback,
        // just as another program in the middle of reading would.
        tdb->exec(QStringLiteral("begin; select count(*) from [会员信息];"));
        const QByteArray before = fileHash(tdb->dbPath());
        sjysForm->setResult(QDialog::Rejected);
        sjysForm->BitBtn1->click();
        // Ends the read before any check can leave the test, so that cleanup() finds no
        // transaction open.
        tdb->exec(QStringLiteral("rollback"));
        QCOMPARE(seam->texts(), QStringList{QStringLiteral("压缩失败,可能是其它程序也打开了此数据库，请退出其它程序后再试。")});
        QCOMPARE(sjysForm->result(), int(QDialog::Rejected));
        QCOMPARE(fileHash(tdb->dbPath()), before);
        QCOMPARE(dataFiles(), QStringList{QStringLiteral("qmsv.qxd")});
        QVERIFY(dm->mainADOC.isOpen());
        QVERIFY(ysgcForm->isHidden());
        // A successful compaction empties the panel, but a failed one changed no data and must put
        // the member back after reconnecting.
        QCOMPARE(mainForm->Label11->text(), QStringLiteral("0001"));
        QVERIFY(dm->ADOQ_mainhyxf->isOpen());
    }

    // The business records go; members, their money and packages, payments,
    // care plans, promotions, catalogue and settings stay.
    void cleaningEmptiesTheBusinessRecords_data() {
        QTest::addColumn<bool>("confirmed");
        QTest::newRow("confirmed") << true;
        QTest::newRow("declined") << false;
    }
    void cleaningEmptiesTheBusinessRecords() {
        QFETCH(bool, confirmed);
        // The complete list of tables that cleaning empties. All others have to keep their rows,
        // so a new business table must be added here as well as to the cleaning itself.
        const QStringList emptied = {"出库单号", "单据汇总", "单据明细", "回访信息", "会员护理", "会员回访", "会员积分管理", "会员消费",
                                     "交班信息", "入库单号", "商品寄存", "商品取出", "事件提醒", "提成明细", "消费明细", "预约信息"};
        // Two rows of default values go into each table, so that an unchanged count and an emptied
        // table can be told apart. sqlite_sequence is left out because SQLite fills it by itself.
        for (const auto& [table, rows] : tableCounts(tdb->conn()))
            if (table != QLatin1String("sqlite_sequence"))
                tdb->exec(QStringLiteral("insert into [%1] default values; insert into [%1] default values;").arg(table));
        showMember();
        const auto before = tableCounts(tdb->conn());
        // The one answer for the confirmation box: true confirms, false declines.
        seam->answers = {confirmed};
        sjqlForm->setResult(QDialog::Rejected);
        sjqlForm->BitBtn1->click();

        const QString question = QStringLiteral("确定要清理数据吗？清理后的数据不能恢复！");
        const auto after = tableCounts(tdb->conn());
        if (!confirmed) {
            // After a refusal the question is the only message, and neither the tables nor the
            // panel may have changed.
            QCOMPARE(seam->texts(), QStringList{question});
            QCOMPARE(after, before);
            QCOMPARE(mainForm->Label11->text(), QStringLiteral("0001"));
            return;
        }
        QCOMPARE(seam->texts(), (QStringList{question, QStringLiteral("数据清理完毕！")}));
        QCOMPARE(sjqlForm->result(), int(QDialog::Accepted));
        for (const auto& [table, rows] : before) {
            // The loop runs over all tables counted before, sqlite_sequence among them. 会员消费, for
            // instance, must drop to 0, while 会员信息 must keep the exact count it had.
            const int expected = emptied.contains(table) ? 0 : rows;
            QVERIFY2(after.at(table) == expected, qPrintable(table));
        }
        // Their names resemble those of emptied tables. The equal counts above would also hold for
        // a table that was empty from the start, so this makes sure that rows were there to be
        // kept.
        QVERIFY(after.at(QStringLiteral("会员护理计划")) > 0);
        QVERIFY(after.at(QStringLiteral("促销设置")) > 0);
        verifyPanelReset();
        QVERIFY(ysgcForm->isHidden());
        QCOMPARE(ysgcForm->windowTitle(), QStringLiteral("清理数据"));
        QCOMPARE(ysgcForm->Panel1->text(), QStringLiteral("正在清理，请稍候......"));
    }

    // A failure half way leaves every table as it was.
    void cleaningIsOneUnit() {
        for (const char* t : {"出库单号", "会员消费", "提成明细", "预约信息"})
            tdb->exec(QStringLiteral("insert into [%1] default values;").arg(QString::fromUtf8(t)));
        // The trigger makes the delete on 提成明细 fail with an error. Tables cleaned before that
        // point have already lost their rows by then, and those have to come back.
        tdb->exec(QStringLiteral("create trigger [keep] before delete on [提成明细] begin select raise(abort, 'kept'); end;"));
        const auto before = tableCounts(tdb->conn());
        // Calls the function directly, without the window and its question, so that the exception
        // reaches the test.
        QVERIFY_THROWS_EXCEPTION(db::Error, maintenance::cleanBusinessData(*dm));
        // Equal counts show that the deletions form one transaction that was rolled back as a
        // whole.
        QCOMPARE(tableCounts(tdb->conn()), before);
    }
};

QTEST_MAIN(TestMaintenance)
#include "tst_maintenance.moc"
