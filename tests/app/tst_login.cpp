/*
 * Drives the login window with real widgets and a test database, from the operator list to the
 * hand-over to the main window. Tests first put operators and passwords into the tables and then
 * call createWindows(), because the login window reads its list when it is built. The windows live
 * in the program's global pointers, through which they reach each other, and cleanup() deletes
 * them. Message boxes are caught by a ScriptedSeam, so a test can compare their texts and go on
 * without anyone clicking.
 */
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

#include "app/login.h"
#include "app/main.h"
#include "shared/qmsvkrDM.h"
#include "app/splash.h"
#include "app/userinfo.h"
#include "platform/db/dataset.h"
#include "platform/db/dberror.h"
#include "platform/security/passwords.h"
#include "app_fixture.h"
#include "testsupport.h"

namespace {

// The fixed front part of the main window's title; the company name from 用户信息 is expected directly
// after it.
const QString kCaption = QStringLiteral("溪檀保健养生馆管理系统5.5版     用户名称：");

} // namespace

class TestLogin : public QObject {
    Q_OBJECT

    std::unique_ptr<testsupport::TestDb> tdb;
    // Declared after tdb so that it is destroyed first, while the database it is connected to
    // still exists.
    std::unique_ptr<TqmsvkrDMForm> dm;
    std::unique_ptr<QTemporaryDir> programDir;

    // Stores the text exactly as given. The caller thereby picks the case under test: a hash, a
    // plain password or an empty one.
    void setPassword(const QString& name, const QString& stored) {
        qmsvkrDMForm->execChange(QStringLiteral("update [操作人员] set [操作密码]=:p where [操作人员]=:n"),
                                 {{QStringLiteral("p"), stored}, {QStringLiteral("n"), name}});
    }
    void addOperator(const QString& name, const QString& stored) {
        qmsvkrDMForm->execChange(QStringLiteral("insert into [操作人员] ([操作人员],[操作密码],[签单额度]) values(:n,:p,0.5)"),
                                 {{QStringLiteral("n"), name}, {QStringLiteral("p"), stored}});
    }
    QString storedPassword(const QString& name) {
        return tdb->scalar(QStringLiteral("select [操作密码] from [操作人员] where [操作人员]='%1'").arg(name));
    }
    // Creation fills the list: the windows are made after the fixture rows.
    void createWindows() {
        // Plain new into the globals: ownership stays there until cleanup(). The main window gets
        // an INI path and folder inside programDir, so a test neither reads nor changes the
        // settings of an installed program.
        LoginForm = new TLoginForm;
        userinfoForm = new TuserinfoForm;
        mainForm = new TmainForm(nullptr, programDir->filePath(QStringLiteral("qmsvkr.INI")), programDir->path());
    }
    void choose(const QString& name) {
        // findText() gives -1 for a name that is not in the list, which would clear the selection,
        // so the operator has to exist before createWindows() is called.
        LoginForm->ComboBox1->setCurrentIndex(LoginForm->ComboBox1->findText(name));
    }

private slots:
    void init() {
        appfixture::freshDatabase(tdb, dm);
        programDir = std::make_unique<QTemporaryDir>();
        // A shift time far in the past makes it visible whether a login wrote a new one. Daily
        // reminders are off unless a test turns them on.
        tdb->exec(QStringLiteral("update [当前时间] set [当前时间]='2001-01-01 08:00:00';"
                                 "update [提醒设置] set [每日提醒]=0"));
    }
    void cleanup() {
        // The pointers are set to null as well, because the next test starts with the same
        // globals. Deleting a null pointer does nothing, which covers tests that never made a
        // splash window or whose login has already removed it.
        delete mainForm;
        mainForm = nullptr;
        delete userinfoForm;
        userinfoForm = nullptr;
        delete LoginForm;
        LoginForm = nullptr;
        delete splashForm;
        splashForm = nullptr;
    }

    void startsOnFirstOperator() {
        addOperator(QStringLiteral("张三"), QString());
        addOperator(QStringLiteral("李四"), QString());
        createWindows();
        TLoginForm& f = *LoginForm;
        QCOMPARE(f.windowTitle(), QStringLiteral("欢迎使用溪檀保健养生馆管理系统"));
        // The database's order, the first entry chosen.
        const QStringList names = db::loadColumn(tdb->conn(), QStringLiteral("select [操作人员] from [操作人员]"));
        // The operator that comes with a new database plus the two added here.
        QCOMPARE(names.size(), 3);
        for (int i = 0; i < names.size(); ++i)
            QCOMPARE(f.ComboBox1->itemText(i), names[i]);
        QCOMPARE(f.ComboBox1->currentIndex(), 0);
        QCOMPARE(f.dlczry, names[0]);
        QVERIFY(!f.ComboBox1->isEditable());
        f.Edit1->setText(QStringLiteral("ab c"));
        // Four characters, the space among them, show as four stars.
        QCOMPARE(f.Edit1->displayText(), QStringLiteral("****"));
        f.Edit1->clear();
        QVERIFY(f.BitBtn1->isDefault());
        QVERIFY(f.Label3->text().contains(QStringLiteral("8888")));

        choose(QStringLiteral("李四"));
        // dlczry follows the selection as it changes, without waiting for a login.
        QCOMPARE(f.dlczry, QStringLiteral("李四"));

        // Enter at once: 超级用户 with an empty password.
        testsupport::ScriptedSeam seam;
        f.show();
        QVERIFY(QTest::qWaitForWindowActive(&f));
        choose(kSuperOperator);
        f.Edit1->setFocus();
        QTest::keyClick(f.Edit1, Qt::Key_Return);
        // An empty entry is refused, as the operator of a new database has a password. Return in
        // the password box therefore did trigger the login button.
        QCOMPARE(seam.texts(), QStringList{QStringLiteral("您输入的密码不对，不能登录！")});
        QVERIFY(f.isVisible());
    }

    // The window opens with the first operator chosen and the focus in the
    // password: typing it and Enter log in at once.
    void typingThePasswordAtOnceLogsIn() {
        tdb->exec(QStringLiteral("update [用户信息] set [用户名称]='北门店'"));
        setPassword(kSuperOperator, passwords::hash(QStringLiteral("8888")));
        createWindows();
        testsupport::ScriptedSeam seam;
        LoginForm->show();
        QVERIFY(QTest::qWaitForWindowActive(LoginForm));
        QCOMPARE(LoginForm->focusWidget(), LoginForm->Edit1);
        // The keys go to whatever widget has the focus and not to Edit1 by name. If the window
        // opened with the focus elsewhere, the password would end up there and the login would
        // fail.
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("8888"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(seam.texts(), QStringList());
        QVERIFY(!LoginForm->isVisible());
        QCOMPARE(LoginForm->dlczry, kSuperOperator);
    }

    void loginHandsOverToMainWindow() {
        addOperator(QStringLiteral("张三"), passwords::hash(QStringLiteral("pw 1")));
        tdb->exec(QStringLiteral("update [用户信息] set [用户名称]='北门店'; update [提醒设置] set [每日提醒]=1"));
        createWindows();
        // Stands for the splash window that is still up while the user logs in. A successful login
        // has to delete it and clear the global pointer.
        splashForm = new TsplashForm;
        splashForm->show();
        LoginForm->show();
        choose(QStringLiteral("张三"));
        LoginForm->Edit1->setText(QStringLiteral("pw 1"));

        testsupport::ScriptedSeam seam;
        // The database keeps whole seconds. A login at 10:00:05.7 is stored as 10:00:05, which
        // would lie before an exact start time; taking one second off puts the lower limit at
        // 10:00:04.7.
        const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
        LoginForm->BitBtn1->click();

        // No message box at all: a login that succeeds says nothing.
        QVERIFY(seam.shown.isEmpty());
        QVERIFY(!splashForm);
        QVERIFY(!LoginForm->isVisible());
        QVERIFY(mainForm->isVisible());
        QCOMPARE(mainForm->windowTitle(), kCaption + QStringLiteral("北门店"));
        QCOMPARE(mainForm->statusPanel(1)->text(), QStringLiteral(" 操作人员：张三"));
        QCOMPARE(mainForm->statusPanel(2)->text(), QStringLiteral(" 本软件使用单位：北门店"));
        // The company name is read once at login and kept in userinfoForm, from where it must
        // agree with the title and the status bar.
        QCOMPARE(userinfoForm->gsmc, QStringLiteral("北门店"));
        QCOMPARE(LoginForm->dlczry, QStringLiteral("张三"));
        const QDateTime shift =
            QDateTime::fromString(tdb->scalar(QStringLiteral("select [当前时间] from [当前时间]")), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        QVERIFY(shift >= before && shift <= QDateTime::currentDateTime());

        // The main window's exit closes the hidden login window, which ends the run.
        LoginForm->close();
        // Closing the login window, even while hidden, is what releases the database connection.
        QVERIFY(!dm->mainADOC.isOpen());
    }

    void refusedLogins_data() {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("storeHash");
        QTest::addColumn<QString>("typed");

        // The entry is compared exactly: case counts, and spaces before or after it are not
        // trimmed. The fourth row covers an operator without a password, for whom any typed text
        // is wrong.
        QTest::newRow("wrong") << "secret" << true << "secreT";
        QTest::newRow("trailing space") << "secret" << true << "secret ";
        QTest::newRow("empty for a password") << "secret" << true << "";
        QTest::newRow("text for none") << "" << false << "x";
        QTest::newRow("plain, wrong") << "1234" << false << " 1234";
    }
    void refusedLogins() {
        QFETCH(QString, stored);
        QFETCH(bool, storeHash);
        QFETCH(QString, typed);
        // Hashes the password or stores it as it is, so hashed and plain entries go through the
        // same checks.
        addOperator(QStringLiteral("张三"), storeHash ? passwords::hash(stored) : stored);
        createWindows();
        LoginForm->show();
        choose(QStringLiteral("张三"));
        const QString before = storedPassword(QStringLiteral("张三"));

        testsupport::ScriptedSeam seam;
        // Two attempts, since the window must be ready for another try after a refusal. Each one
        // has to give the same message, and the second must not lock or close anything.
        for (int attempt = 0; attempt < 2; ++attempt) {
            LoginForm->Edit1->setText(typed);
            LoginForm->BitBtn1Click();
        }
        QCOMPARE(seam.texts(), QStringList(2, QStringLiteral("您输入的密码不对，不能登录！")));
        QCOMPARE(seam.shown[0].icon, ui::Icon::Error);
        QCOMPARE(seam.shown[0].title, QStringLiteral("提示信息"));
        QVERIFY(LoginForm->Edit1->text().isEmpty());
        QCOMPARE(LoginForm->focusWidget(), LoginForm->Edit1);
        QCOMPARE(LoginForm->dlczry, QStringLiteral("张三"));
        QVERIFY(LoginForm->isVisible());
        QVERIFY(!mainForm->isVisible());
        // A refused login may not touch the table. For the plain entry this means it is not
        // converted to a hash until the right password has been typed.
        QCOMPARE(storedPassword(QStringLiteral("张三")), before);
        // The shift time is still the one set in init(), so no shift was started.
        QCOMPARE(tdb->scalar(QStringLiteral("select [当前时间] from [当前时间]")), QStringLiteral("2001-01-01 08:00:00"));
    }

    void emptyPasswordLogsInWithEmptyEntry() {
        addOperator(QStringLiteral("张三"), QString());
        createWindows();
        choose(QStringLiteral("张三"));
        testsupport::ScriptedSeam seam;
        // Both the stored and the typed password are empty here, which counts as a match.
        LoginForm->BitBtn1Click();
        QVERIFY(seam.shown.isEmpty());
        QVERIFY(mainForm->isVisible());
    }

    void plainPasswordIsHashedAtFirstLogin() {
        setPassword(kSuperOperator, QStringLiteral("1234"));
        createWindows();
        LoginForm->Edit1->setText(QStringLiteral("1234"));
        testsupport::ScriptedSeam seam;
        LoginForm->BitBtn1Click();
        QVERIFY(seam.shown.isEmpty());
        // The table must now hold a hash that accepts the same password, so the operator notices
        // no difference at the next login.
        const QString stored = storedPassword(kSuperOperator);
        QVERIFY(passwords::isHash(stored));
        QVERIFY(passwords::verify(QStringLiteral("1234"), stored));
    }

    void vanishedOperatorIsNotFound() {
        addOperator(QStringLiteral("张三"), QString());
        createWindows();
        choose(QStringLiteral("张三"));
        // The row disappears after the list was filled, so the name can still be chosen but no
        // longer be found.
        tdb->exec(QStringLiteral("delete from [操作人员] where [操作人员]='张三'"));
        testsupport::ScriptedSeam seam;
        LoginForm->BitBtn1Click();
        QCOMPARE(seam.texts(), QStringList{QStringLiteral("查无此人！")});
        QCOMPARE(seam.shown[0].icon, ui::Icon::Error);
        // The selection is cleared and gets the focus so that the user picks again. dlczry
        // nevertheless keeps the last name: an index of -1 must not overwrite it.
        QCOMPARE(LoginForm->ComboBox1->currentIndex(), -1);
        QCOMPARE(LoginForm->focusWidget(), LoginForm->ComboBox1);
        QCOMPARE(LoginForm->dlczry, QStringLiteral("张三"));
        QVERIFY(!mainForm->isVisible());
    }

    void missingCompanyRowKeepsLoginWindowUp() {
        setPassword(kSuperOperator, QString());
        // Without this row the login has no company name to show. The password is emptied above so
        // that the attempt gets past the password check and fails at this point.
        tdb->exec(QStringLiteral("delete from [用户信息]"));
        createWindows();
        splashForm = new TsplashForm;
        LoginForm->show();
        // The slot is called directly and not through a click, because Qt does not support
        // exceptions passing through its signal and event handling.
        QVERIFY_THROWS_EXCEPTION(db::Error, LoginForm->BitBtn1Click());
        QVERIFY(LoginForm->isVisible());
        // The splash window and the shift time are unchanged too, so the company row must be read
        // before the login does anything that cannot be taken back.
        QVERIFY(splashForm);
        QVERIFY(!mainForm->isVisible());
        QCOMPARE(tdb->scalar(QStringLiteral("select [当前时间] from [当前时间]")), QStringLiteral("2001-01-01 08:00:00"));
    }

    void closingBeforeLoginDisconnects() {
        createWindows();
        LoginForm->show();
        // Leaving through the second button, with nobody logged in, must free the connection just
        // as closing the window after a login does.
        LoginForm->BitBtn2->click();
        QVERIFY(!LoginForm->isVisible());
        QVERIFY(!dm->mainADOC.isOpen());
        QVERIFY(!mainForm->isVisible());
    }
};

QTEST_MAIN(TestLogin)
#include "tst_login.moc"
