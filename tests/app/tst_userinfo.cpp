/*
 * Drives the company-data dialog and a few plain windows of the program against a database made
 * anew for each test. Qt Test runs init() before and cleanup() after each test slot, so the global
 * form pointers are valid only in between. A dialog is not operated by hand: a handler stored in
 * the ScriptedSeam under the dialog's name plays the user, fills the edits and clicks the buttons.
 * The tests then compare the stored row, the messages and the other windows' texts with what was
 * entered.
 */
#include <QDesktopServices>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

#include "app/bqxx.h"
#include "app/changemm.h"
#include "app/czsz.h"
#include "app/login.h"
#include "app/main.h"
#include "shared/qmsvkrDM.h"
#include "app/userinfo.h"
#include "app/xtjs.h"
#include "app_fixture.h"
#include "testsupport.h"

class TestUserInfo : public QObject {
    Q_OBJECT

    std::unique_ptr<testsupport::TestDb> tdb;
    std::unique_ptr<TqmsvkrDMForm> dm;
    // One folder for the whole test object: the main window of each test gets the same INI path.
    QTemporaryDir programDir;

    // Reads the columns in the order of edits(), so index 2 is the e-mail address in both. The
    // query has no condition and so counts on a single row.
    QStringList companyRow() {
        const QStringList cols = {QStringLiteral("用户名称"), QStringLiteral("联系电话"), QStringLiteral("电子邮箱"),
                                  QStringLiteral("公司网址"), QStringLiteral("联系地址")};
        QStringList row;
        for (const QString& c : cols)
            row << tdb->scalar(QStringLiteral("select [%1] from [用户信息]").arg(c));
        return row;
    }
    QList<QLineEdit*> edits() {
        TuserinfoForm& f = *userinfoForm;
        return {f.Edit1, f.Edit2, f.Edit3, f.Edit4, f.Edit5};
    }

private slots:
    void init() {
        appfixture::freshDatabase(tdb, dm);
        // Updates without a condition, so the fresh database must already hold the row. Five
        // different values make swapped fields show.
        tdb->exec(QStringLiteral("update [用户信息] set [用户名称]='老店',[联系电话]='123',[电子邮箱]='a@b.c',"
                                 "[公司网址]='w',[联系地址]='路'"));
        // Creation order of the program: company dialog, main window, then the others.
        LoginForm = new TLoginForm;
        userinfoForm = new TuserinfoForm;
        mainForm = new TmainForm(nullptr, programDir.filePath(QStringLiteral("qmsvkr.INI")), programDir.path());
        bqxxForm = new TbqxxForm;
        xtjsForm = new TxtjsForm;
        changemmForm = new TchangemmForm;
        czszForm = new TczszForm;
    }
    void cleanup() {
        // Deletes in reverse order of creation. The list holds copies of the pointers, so the
        // globals must be cleared separately below.
        for (QWidget* w : std::initializer_list<QWidget*>{czszForm, changemmForm, xtjsForm, bqxxForm, mainForm,
                                                            userinfoForm, LoginForm})
            delete w;
        czszForm = nullptr;
        changemmForm = nullptr;
        xtjsForm = nullptr;
        bqxxForm = nullptr;
        mainForm = nullptr;
        userinfoForm = nullptr;
        LoginForm = nullptr;
    }

    void saveStoresTrimmedTextsAndRelabelsMainWindow() {
        testsupport::ScriptedSeam seam;
        QStringList loaded;
        seam.dialogs[QStringLiteral("userinfoForm")] = [&](QDialog*) {
            // Read before any edit is changed: these are the texts loaded from the table.
            for (QLineEdit* e : edits())
                loaded << e->text();
            edits()[0]->setText(QStringLiteral("  新店 "));
            // Only index 2 gets a text within blanks; the others get blanks alone, which must be
            // stored as empty texts.
            for (int i = 1; i < 5; ++i)
                edits()[i]->setText(i == 2 ? QStringLiteral(" x@y.z ") : QStringLiteral("  "));
            userinfoForm->BitBtn1->click();
            // 0 equals QDialog::Rejected, so the Accepted expected below has to come from the
            // button.
            return 0;
        };
        userinfoForm->showCompanyInfo();

        QCOMPARE(loaded, (QStringList{"老店", "123", "a@b.c", "w", "路"}));
        QVERIFY(seam.shown.isEmpty());
        QCOMPARE(userinfoForm->result(), int(QDialog::Accepted));
        QCOMPARE(companyRow(), (QStringList{"新店", "", "x@y.z", "", ""}));
        QCOMPARE(userinfoForm->gsmc, QStringLiteral("新店"));
        QCOMPARE(mainForm->windowTitle(), QStringLiteral("溪檀保健养生馆管理系统5.5版     用户名称：新店"));
        QCOMPARE(mainForm->statusPanel(2)->text(), QStringLiteral(" 本软件使用单位：新店"));
    }

    void emptyNameIsRefusedAndCancelKeepsNothing() {
        testsupport::ScriptedSeam seam;
        seam.dialogs[QStringLiteral("userinfoForm")] = [&](QDialog*) {
            // Three blanks must count as an empty name.
            edits()[0]->setText(QStringLiteral("   "));
            // A changed telephone number would betray a partial save when the row is compared.
            edits()[1]->setText(QStringLiteral("999"));
            userinfoForm->BitBtn1->click();
            userinfoForm->BitBtn2->click();
            return 0;
        };
        userinfoForm->showCompanyInfo();
        QCOMPARE(seam.texts(), QStringList{QStringLiteral("公司名称不能为空！")});
        QCOMPARE(seam.shown[0].icon, ui::Icon::Warning);
        QCOMPARE(userinfoForm->focusWidget(), userinfoForm->Edit1);
        QCOMPARE(userinfoForm->result(), int(QDialog::Rejected));
        QCOMPARE(companyRow(), (QStringList{"老店", "123", "a@b.c", "w", "路"}));

        // Shown again: the stored row, not the abandoned edits.
        seam.dialogs[QStringLiteral("userinfoForm")] = [&](QDialog*) {
            // QCOMPARE returns without a value when it fails, which a handler returning int cannot
            // do; the inner lambda returns void.
            [&] { QCOMPARE(edits()[1]->text(), QStringLiteral("123")); }();
            return 0;
        };
        userinfoForm->showCompanyInfo();
    }

    void saveRestoresALostCompanyRow() {
        tdb->exec(QStringLiteral("delete from [用户信息]"));
        testsupport::ScriptedSeam seam;
        seam.dialogs[QStringLiteral("userinfoForm")] = [&](QDialog*) {
            edits()[0]->setText(QStringLiteral("新店"));
            userinfoForm->BitBtn1->click();
            return 0;
        };
        userinfoForm->showCompanyInfo();
        // Updating the missing row would leave the count at 0; saving has to insert one.
        QCOMPARE(tdb->count(QStringLiteral("用户信息")), 1);
        QCOMPARE(companyRow(), (QStringList{"新店", "", "", "", ""}));
    }

    void mainWindowOpensTheseWindowsWithoutRights() {
        // An operator with no rights at all.
        tdb->exec(QStringLiteral("insert into [操作人员] ([操作人员],[操作密码],[签单额度]) values ('张三','',0.5)"));
        LoginForm->dlczry = QStringLiteral("张三");
        testsupport::ScriptedSeam seam;
        QStringList opened;
        // The handlers run after this loop has ended, so each keeps its own copy of the name
        // pointer. "czsz" gets none, as it must be refused.
        for (const char* name : {"bqxxForm", "xtjsForm", "changemmForm", "userinfoForm"})
            seam.dialogs[QString::fromLatin1(name)] = [&opened, name](QDialog* d) {
                opened << QString::fromLatin1(name);
                return 0;
            };
        for (const char* key : {"bqxx", "xtjs", "changemm", "userinfo", "czsz"}) {
            // Even "czsz" is enabled; its refusal comes as a message when the command runs.
            QVERIFY2(mainForm->commandEnabled(QString::fromLatin1(key)), key);
            mainForm->runCommand(QString::fromLatin1(key));
        }
        QCOMPARE(opened, (QStringList{"bqxxForm", "xtjsForm", "changemmForm", "userinfoForm"}));
        QCOMPARE(changemmForm->ggczry, QStringLiteral("张三"));
        QCOMPARE(seam.texts(), QStringList{QStringLiteral("对不起，您无权进行操作权限设置！")});
    }

    void productWindowsShowFixedTexts() {
        appfixture::UrlRecorder catcher;
        QDesktopServices::setUrlHandler(QStringLiteral("mailto"), &catcher, "open");
        QDesktopServices::setUrlHandler(QStringLiteral("http"), &catcher, "open");
        bqxxForm->show();
        QTest::mouseClick(bqxxForm->Label5, Qt::LeftButton);
        QTest::mouseClick(bqxxForm->Label4, Qt::LeftButton);
        QTest::mouseClick(bqxxForm->Label1, Qt::LeftButton);  // not a link
        // URL handlers hold for the whole process. They are removed before the checks, because a
        // failing check leaves the function at once.
        QDesktopServices::unsetUrlHandler(QStringLiteral("mailto"));
        QDesktopServices::unsetUrlHandler(QStringLiteral("http"));
        QCOMPARE(catcher.opened, (QList<QUrl>{QUrl(QStringLiteral("mailto:") + bqxxForm->Label5->text()),
                                              QUrl(bqxxForm->Label4->text())}));
        QCOMPARE(bqxxForm->windowTitle(), QStringLiteral("版权信息"));
        QVERIFY(bqxxForm->Memo1->isReadOnly() && !bqxxForm->Memo1->toPlainText().isEmpty());

        QCOMPARE(xtjsForm->windowTitle(), QStringLiteral("软件简介"));
        QCOMPARE(xtjsForm->Label1->text(), QStringLiteral("保健养生馆管理系统介绍"));
        QVERIFY(xtjsForm->Memo1->isReadOnly());
        // Shown first, so that being invisible after the click proves the button closed it.
        xtjsForm->show();
        xtjsForm->BitBtn1->click();
        QVERIFY(!xtjsForm->isVisible());
    }
};

QTEST_MAIN(TestUserInfo)
#include "moc_app_fixture.cpp"
#include "tst_userinfo.moc"
