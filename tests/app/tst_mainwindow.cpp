/*
 * Drives a real main window over a fresh test database and checks what the operator would see:
 * titles, menus, status panels, refusals, opened windows, help and exit. Setup for each test
 * builds the database, data module, message recorder, INI file and login window, and the test then
 * creates the main window itself, because the operator and the help folder vary. Commands are run
 * by clicking controls found by object name, or directly by key. Where a test needs no real
 * window, it swaps the command's opener for a counter. Results are read back from the recorder,
 * from the widgets and from files in the database's folder. The main and login windows are
 * globals, so teardown must free them before the objects they were built over.
 */
#include <QAction>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollArea>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QStatusBar>
#include <QToolBar>
#include <QToolBox>
#include <QToolButton>
#include <QUrl>
#include <QtTest>
#include <memory>

#include "app/autobackup.h"
#include "app/helpviewer.h"
#include "app/install.h"
#include "app/login.h"
#include "app/main.h"
#include "shared/qmsvkrDM.h"
#include "app/srf.h"
#include "app/startup.h"
#include "app_fixture.h"
#include "testsupport.h"

namespace {

// The operator name that passes the rights checks in these tests although init() inserts no rights
// row for it. It is the default for makeWindow(), so tests that are not about rights are not
// stopped by them.
const QString kSuper = QStringLiteral("超级用户");

} // namespace

// Qt Test calls init() before and cleanup() after each test function, and again for each data row,
// so no row sees the database, INI or windows of the row before it.
class TestMainWindow : public QObject {
    Q_OBJECT

    std::unique_ptr<testsupport::TestDb> tdb;
    std::unique_ptr<TqmsvkrDMForm> dm;
    // Records the messages shown in `shown`, and supplies the scripted replies: `answers` for
    // questions and `dialogs` for modal windows.
    std::unique_ptr<testsupport::ScriptedSeam> seam;
    QString ini;

    // A main window over a fresh database, with the INI and help page in its folder.
    void makeWindow(const QString& operatorName = kSuper) {
        // Assigns the global that child() and trigger() search, so this must run before either of
        // them. LoginForm already exists from init(), and cleanup() frees both. The operator's
        // name is set after construction, so the tests rely on commands reading it when they run.
        mainForm = new TmainForm(nullptr, ini, tdb->dir());
        LoginForm->dlczry = operatorName;
    }

    // Looks a control up by object name and type together, so a control of the right name but
    // another class counts as missing.
    template <class T>
    T* child(const QString& name) {
        T* w = mainForm->findChild<T*>(name);
        if (!w)
            qFatal("no control %s", qPrintable(name));
        // Never null: a missing control has already ended the program through qFatal, which lets
        // callers dereference the result without a check.
        return w;
    }

    // Runs a command the way the operator would: menu item, navigation twin or tool button.
    void trigger(const QString& key, const QString& via) {
        // The three routes differ by object name prefix: "nav_", "tb_", and "mnu_" or "act_" for
        // the menu. The "mnu_" lookup calls findChild directly because a miss is normal there and
        // falls through to "act_", while child() would abort. Any other `via` value is treated as
        // the menu.
        if (via == u"nav")
            child<QToolButton>(QStringLiteral("nav_") + key)->click();
        else if (via == u"toolbar")
            child<QToolButton>(QStringLiteral("tb_") + key)->click();
        else if (auto* topLevel = mainForm->findChild<QAction*>(QStringLiteral("mnu_") + key))
            topLevel->trigger();
        else
            child<QAction>(QStringLiteral("act_") + key)->trigger();
    }

private slots:
    void init() {
        tdb = std::make_unique<testsupport::TestDb>();
        // The operator 张三 covers three cases: rights set to 1 (会员信息, 会员交费统计), a right set to 0
        // (会员预约), and no row at all for everything else. The SMS switches are set to 1, 0, 1,
        // which creationReadsSmsState() expects to find again in the window.
        tdb->exec(QStringLiteral(
            "insert into [操作人员] ([操作人员],[操作密码],[签单额度]) values ('张三','',0);"
            "insert into [工作人员操作权限] ([操作人员],[系统功能类别],[系统功能名称],[操作权限]) values "
            " ('张三','会员管理','会员信息',1),('张三','会员管理','会员预约',0),('张三','统计报表','会员交费统计',1);"
            "update [短信设置] set [消费短信]=1,[充值短信]=0,[预约短信]=1;"));
        dm = appfixture::connectedDataModule(*tdb);
        seam = std::make_unique<testsupport::ScriptedSeam>();
        ini = tdb->dir() + QStringLiteral("/qmsvkr.INI");
        // The INI has to be written before a test builds its main window, since the window is
        // given this path in its constructor. The backup folder points inside the test's own
        // folder, where exitAsksThenBacksUp() looks for the copy.
        startup::setIniText(ini, TmainForm::kIniSmsSign, QStringLiteral("溪檀"));
        startup::setIniText(ini, autobackup::kKeyBackupDir, tdb->dir() + QStringLiteral("/bak"));
        LoginForm = new TLoginForm;
    }
    // Windows go first, then the recorder, the data module and last the database, the reverse of
    // the order in init(). The data module was connected to the database, so it must not outlive
    // it.
    void cleanup() {
        testsupport::freeGlobal(mainForm);
        testsupport::freeGlobal(LoginForm);
        seam.reset();
        dm.reset();
        tdb.reset();
    }

    // The start values of the SMS state: INI, built-in default, [短信设置].
    void creationReadsSmsState() {
        makeWindow();
        QCOMPARE(mainForm->windowTitle(), QStringLiteral("溪檀保健养生馆管理系统"));
        QCOMPARE(mainForm->dxqm, QStringLiteral("溪檀"));
        QCOMPARE(mainForm->dxurl, TmainForm::kDefaultSmsUrl);
        QVERIFY(mainForm->dxurl.endsWith(u"/smsgbk.aspx"));
        // No SMS account has been given to the window, so the state is "not logged in", with
        // account and password empty and a remaining count of "0" held as text.
        QCOMPARE(mainForm->dxdlzt, QStringLiteral("未登录"));
        QVERIFY(mainForm->dxzh.isEmpty() && mainForm->dxmm.isEmpty());
        QCOMPARE(mainForm->dxsyts, QStringLiteral("0"));
        QVERIFY(mainForm->xfdxtz);
        QVERIFY(!mainForm->czdxtz);
        QVERIFY(mainForm->yydxtz);
        // The settings dataset must be closed again once the switches have been read.
        QVERIFY(!dm->ADODS_dxsz->isOpen());
        QVERIFY(seam->shown.isEmpty());
    }

    // Every menu item of the six groups has its twin on the navigation page of
    // the same group, running the very same action.
    void menuItemsHaveNavigationTwins() {
        makeWindow();
        const QStringList groups = {"会员管理", "库存管理", "统计报表", "系统设置", "系统维护", "关于系统"};
        const QList<QAction*> top = mainForm->menuBar()->actions();
        QStringList titles;
        for (QAction* a : top)
            titles << a->text();
        // Also guards the indexing below: a failed QCOMPARE leaves the function, so top[0] to
        // top[5] are known to be the six groups. The last two entries are not groups and are left
        // out of the loop.
        QCOMPARE(titles, (groups + QStringList{"设置输入法", "退出系统"}));
        auto* nav = child<QToolBox>(QStringLiteral("ToolBox1"));
        QCOMPARE(nav->width(), 160);
        QCOMPARE(nav->count(), groups.size());
        for (int g = 0; g < groups.size(); ++g) {
            QCOMPARE(nav->itemText(g), groups[g]);
            const QList<QAction*> items = top[g]->menu()->actions();
            QVERIFY(!items.isEmpty());
            QStringList menuTexts, navTexts;
            for (QAction* a : items) {
                menuTexts << a->text().trimmed();
                // Drops the four characters of "act_", so "act_hyxx" gives "hyxx" and its twin is
                // "nav_hyxx".
                const QString key = a->objectName().mid(4);
                auto* twin = child<QToolButton>(QStringLiteral("nav_") + key);
                // Compares pointers, not texts: a button sharing the action also shares its
                // enabled state and its handler.
                QCOMPARE(twin->defaultAction(), a);
                QVERIFY(nav->widget(g)->isAncestorOf(twin));
            }
            for (QToolButton* b : nav->widget(g)->findChildren<QToolButton*>())
                navTexts << b->text().trimmed();
            // Comparing whole lists catches a wrong order and extra buttons on the page, which the
            // twin lookup above would miss. Both sides are trimmed because some texts carry
            // padding, such as the trailing space checked just below.
            QCOMPARE(navTexts, menuTexts);
        }
        QCOMPARE(top[0]->menu()->actions().last()->text(), QStringLiteral("意向会员 "));
        QCOMPARE(top[1]->menu()->actions().size(), 6);
        QCOMPARE(top[2]->menu()->actions().size(), 7);
        QCOMPARE(top[3]->menu()->actions().size(), 9);

        QStringList tools;
        // Separators become "|" so that their position is compared along with the button texts.
        for (QAction* a : child<QToolBar>(QStringLiteral("ToolBar1"))->actions())
            tools << (a->isSeparator() ? QStringLiteral("|") : a->text());
        QCOMPARE(tools, (QStringList{"每日提醒", "群发短信", "商品寄存", "综合统计", "软件帮助", "|", "更改密码", "用户信息", "换班登录", "退出系统"}));
        // The tool bar's 综合统计 and 退出系统 are the menu items themselves.
        QCOMPARE(child<QToolButton>(QStringLiteral("tb_zhtj"))->defaultAction(), child<QAction>(QStringLiteral("act_zhtj")));
    }

    void loginLabelsCaptionAndStatusBar() {
        makeWindow();
        QCOMPARE(mainForm->statusPanel(0)->width(), 400);
        QCOMPARE(mainForm->statusPanel(1)->width(), 160);
        QCOMPARE(mainForm->statusPanel(2)->width(), 300);
        // Panel 0 is checked for being filled before login, not for a particular text.
        QVERIFY(!mainForm->statusPanel(0)->text().trimmed().isEmpty());
        // Takes the name of the using organisation first and the operator second. The first goes
        // to the caption and panel 2, the second to panel 1.
        mainForm->showAfterLogin(QStringLiteral("溪檀总店"), QStringLiteral("张三"));
        QVERIFY(mainForm->isVisible());
        QCOMPARE(mainForm->windowTitle(), QStringLiteral("溪檀保健养生馆管理系统5.5版     用户名称：溪檀总店"));
        QCOMPARE(mainForm->statusPanel(1)->text(), QStringLiteral(" 操作人员：张三"));
        QCOMPARE(mainForm->statusPanel(2)->text(), QStringLiteral(" 本软件使用单位：溪檀总店"));
        // Changing the operator must refresh panel 1 at once, without going through
        // showAfterLogin() again.
        mainForm->setOperatorName(QStringLiteral("李四"));
        QCOMPARE(mainForm->statusPanel(1)->text(), QStringLiteral(" 操作人员：李四"));
        mainForm->hide();
    }

    // The rights gate runs before anything else, whichever control runs the command.
    void rightsGateCommands_data() {
        // An empty `denial` means the command must open; otherwise it holds the exact message
        // expected. The rows for 张三 rest on the rights inserted in init(): 会员预约 is 0 and refused,
        // while 会员提醒 has no row and is refused just the same.
        QTest::addColumn<QString>("operatorName");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("via");
        QTest::addColumn<QString>("denial");
        QTest::newRow("super user, menu") << kSuper << "hyyy" << "menu" << "";
        QTest::newRow("granted, navigation") << "张三" << "hyxx" << "nav" << "";
        QTest::newRow("right off, menu") << "张三" << "hyyy" << "menu" << "对不起，您无权进行会员预约操作！";
        QTest::newRow("right off, navigation") << "张三" << "hyyy" << "nav" << "对不起，您无权进行会员预约操作！";
        QTest::newRow("no rights row") << "张三" << "hytx" << "menu" << "对不起，您无权进行会员提醒操作！";
        // The key hyjftj2 is covered by the right 会员交费统计, which 张三 holds under 统计报表.
        QTest::newRow("same right in the second group") << "张三" << "hyjftj2" << "nav" << "";
        QTest::newRow("rights window worded apart") << "张三" << "czsz" << "menu" << "对不起，您无权进行操作权限设置！";
        QTest::newRow("tool button") << "张三" << "zhtj" << "toolbar" << "对不起，您无权进行综合统计操作！";
        QTest::newRow("deposits on the tool bar") << "张三" << "spjc" << "toolbar" << "对不起，您无权进行商品寄存操作！";
        QTest::newRow("ungated for an operator without rights") << "张三" << "xtjs" << "nav" << "";
        QTest::newRow("ungated tool button") << "张三" << "jbtj" << "toolbar" << "";
    }
    void rightsGateCommands() {
        QFETCH(QString, operatorName);
        QFETCH(QString, key);
        QFETCH(QString, via);
        QFETCH(QString, denial);
        makeWindow(operatorName);
        int opened = 0;
        // The counter replaces the window's opener but not the gate in front of it, so `opened`
        // tells whether the command got past the rights check.
        mainForm->setCommandOpener(key, [&] { ++opened; });
        trigger(key, via);
        if (denial.isEmpty()) {
            QCOMPARE(opened, 1);
            QVERIFY(seam->shown.isEmpty());
        } else {
            QCOMPARE(opened, 0);
            // Comparing the whole list also proves that one message appeared, not several.
            QCOMPARE(seam->texts(), QStringList{denial});
            QCOMPARE(seam->shown.first().icon, ui::Icon::Error);
            QCOMPARE(seam->shown.first().title, QStringLiteral("提示信息"));
        }
    }

    // A window not built yet (every window is built now: its opener is taken
    // away): every control of its command is disabled and running it does
    // nothing at all.
    void unbuiltWindowsAreDisabled_data() {
        // Each row pairs a command key with the object names of the controls that must follow its
        // state. These names need not contain the key, as BitBtn8 and N47 show for hk.
        QTest::addColumn<QString>("key");
        QTest::addColumn<QStringList>("controls");
        QTest::newRow("shift handover") << "jbtj" << QStringList{"tb_jbtj"};
        QTest::newRow("repayment and its menu twin") << "hk" << QStringList{"BitBtn8", "N47"};
        QTest::newRow("points exchange") << "dhjf" << QStringList{"BitBtn13"};
        QTest::newRow("recharge") << "hyjf" << QStringList{"BitBtn9"};
    }
    void unbuiltWindowsAreDisabled() {
        QFETCH(QString, key);
        QFETCH(QStringList, controls);
        makeWindow();
        // An empty opener marks the command as having no window, which must turn off its controls
        // immediately.
        mainForm->setCommandOpener(key, {});
        QVERIFY(!mainForm->commandEnabled(key));
        for (const QString& name : controls) {
            // A menu entry is a QAction and not a QWidget, so actions are tried first and any
            // other name is looked up as a widget.
            if (auto* a = mainForm->findChild<QAction*>(name))
                QVERIFY2(!a->isEnabled(), qPrintable(name));
            else
                QVERIFY2(!child<QWidget>(name)->isEnabled(), qPrintable(name));
        }
        // Called directly because a disabled button would swallow the click and the command itself
        // would go untested.
        mainForm->runCommand(key);
        QVERIFY(seam->shown.isEmpty());
        // Wiring the window later enables every control of the command at once.
        mainForm->setCommandOpener(key, [] {});
        for (const QString& name : controls) {
            if (auto* a = mainForm->findChild<QAction*>(name))
                QVERIFY(a->isEnabled());
            else
                QVERIFY(child<QWidget>(name)->isEnabled());
        }
    }

    // No opener is replaced here, so this checks the ones the window sets up by itself during
    // construction.
    void builtWindowsAreEnabled() {
        makeWindow();
        for (const char* key : {"srf", "exit", "help", "czsz", "bqxx", "xtjs", "changemm", "userinfo", "hyjftj", "hyjftj2",
                                "hyxftj", "xffx", "jblscx", "ygtccx", "jfdhtj", "zhtj"})
            QVERIFY2(mainForm->commandEnabled(QString::fromLatin1(key)), key);
    }

    // The panel's openers refuse without a current member and refuse prospects
    // where their window says so, after the rights check.
    void panelCommandsNeedAMember_data() {
        // An empty `card` means no member is loaded. An empty `message` with `opens` false is a
        // silent refusal: nothing opens and nothing is said.
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("card");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("opens");
        QTest::newRow("checkout, no member") << "tjxf" << "" << "请先选择会员，再添加消费！" << false;
        QTest::newRow("checkout, member") << "tjxf" << "0001" << "" << true;
        // Card 00000 is not among the members inserted by the test, yet it must load and count as
        // a current member.
        QTest::newRow("checkout, walk-in") << "tjxf" << "00000" << "" << true;
        QTest::newRow("recharge, no member") << "hyjf" << "" << "请先选择会员，再进行交费！" << false;
        QTest::newRow("recharge, prospect") << "hyjf" << "0002" << "意向会员不能进行充值，请先将意向会员转为正式会员！" << false;
        QTest::newRow("renewal, no member") << "tcxf" << "" << "请先选择会员，再进行续费！" << false;
        QTest::newRow("renewal, prospect") << "tcxf" << "0002" << "意向会员不能进行续费，请先将意向会员转为正式会员！" << false;
        QTest::newRow("renewal, member") << "tcxf" << "0001" << "" << true;
        QTest::newRow("pending bills, silently") << "jg" << "" << "" << false;
        QTest::newRow("points exchange, silently") << "dhjf" << "" << "" << false;
        QTest::newRow("points exchange, prospect") << "dhjf" << "0002" << "" << true;
        QTest::newRow("add member needs none") << "tjhy" << "" << "" << true;
    }
    void panelCommandsNeedAMember() {
        QFETCH(QString, key);
        QFETCH(QString, card);
        QFETCH(QString, message);
        QFETCH(bool, opens);
        // Card 0001 is a full member and 0002 a prospect, told apart by the member type 意向会员.
        tdb->exec(QStringLiteral("insert into [会员信息] ([会员卡号],[会员姓名],[会员类型]) values "
                                 "('0001','张三','金卡'),('0002','李四','意向会员');"));
        // Runs as the super user, so a refusal here comes from the member check and not from the
        // rights gate.
        makeWindow();
        if (!card.isEmpty())
            QVERIFY(mainForm->loadMember(card));
        int opened = 0;
        mainForm->setCommandOpener(key, [&] { ++opened; });
        mainForm->runCommand(key);
        QCOMPARE(opened, opens ? 1 : 0);
        QCOMPARE(seam->texts(), message.isEmpty() ? QStringList() : QStringList{message});
        // Member refusals carry the warning icon, whereas rights denials carry the error icon.
        if (!message.isEmpty())
            QCOMPARE(seam->shown.first().icon, ui::Icon::Warning);
    }

    // A denied operator sees the denial only: the member check never runs.
    void panelRightCheckedFirst() {
        // No member is loaded and 张三 has no right for 添加消费, so both checks would refuse. The
        // single recorded text shows which one ran first.
        makeWindow(QStringLiteral("张三"));
        int opened = 0;
        mainForm->setCommandOpener(QStringLiteral("tjxf"), [&] { ++opened; });
        child<QPushButton>(QStringLiteral("BitBtn6"))->click();
        QCOMPARE(seam->texts(), QStringList{"对不起，您无权进行添加消费操作！"});
        QCOMPARE(opened, 0);
    }

    // An ungated command opens its real window for an operator without any right.
    void inputMethodOpensWithoutRights() {
        makeWindow(QStringLiteral("张三"));
        srfForm = new TsrfForm(nullptr, ini);
        int shown = 0;
        // Stands in for the modal run of the dialog: it counts the call and returns Rejected, so
        // the test does not wait for somebody to close the window.
        seam->dialogs[QStringLiteral("srfForm")] = [&](QDialog*) { ++shown; return int(QDialog::Rejected); };
        trigger(QStringLiteral("srf"), QStringLiteral("menu"));
        // Freed before the comparisons because a failing one returns at once, and cleanup() does
        // not free this global.
        testsupport::freeGlobal(srfForm);
        QCOMPARE(shown, 1);
        QVERIFY(seam->shown.isEmpty());
    }

    // A fresh installation brings the manual: 软件帮助 opens it there.
    void helpPage_data() {
        // `present` says whether the manual should be found, `installed` whether an installation
        // put it there. With `present` alone the test writes a stub page itself.
        QTest::addColumn<bool>("present");
        QTest::addColumn<bool>("installed");
        QTest::newRow("missing") << false << false;
        QTest::newRow("present") << true << false;
        QTest::newRow("installed") << true << true;
    }
    void helpPage() {
        QFETCH(bool, present);
        QFETCH(bool, installed);
        QTemporaryDir installation;
        const QString folder = installed ? installation.path() : tdb->dir();
        const QString page = folder + QStringLiteral("/readme.htm");
        if (installed) {
            // The manual must come from the installation itself, so the test only reads the page
            // here and checks that it covers the main topics.
            install::createInstallation(folder, QStringLiteral("k3y0f12chars"), install::kDefaultAdminPassword);
            QFile f(page);
            QVERIFY(f.open(QIODevice::ReadOnly));
            const QString manual = QString::fromUtf8(f.readAll());
            for (const char* topic : {"超级用户", "8888", "更改密码", "会员管理", "库存管理", "统计报表", "系统设置",
                                      "系统维护", "添加消费", "收费确定", "数据备份", "数据恢复", "qmsv-backup"})
                QVERIFY2(manual.contains(QString::fromUtf8(topic)), topic);
        } else if (present) {
            // The stream is closed when `f` leaves this block, so the page is complete on disk
            // before the help command looks for it.
            QFile f(page);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("<html></html>");
        }
        // makeWindow() is not used because it would pass the database's folder, and here the help
        // folder may be the installation.
        mainForm = new TmainForm(nullptr, ini, folder);
        LoginForm->dlczry = QStringLiteral("张三");
        appfixture::UrlRecorder shell;
        // Diverts file URLs to the recorder, so no real browser starts. The handler is removed
        // before the checks because `shell` is a local object and a failing check would leave it
        // registered after its destruction.
        QDesktopServices::setUrlHandler(QStringLiteral("file"), &shell, "open");
        trigger(QStringLiteral("help"), QStringLiteral("toolbar"));
        QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
        if (present) {
            QVERIFY(seam->shown.isEmpty());
            QCOMPARE(shell.opened, QList<QUrl>{QUrl::fromLocalFile(page)});
        } else {
            QVERIFY(shell.opened.isEmpty());
            QCOMPARE(seam->texts(), QStringList{"操作手册不存在！"});
            QCOMPARE(seam->shown.first().icon, ui::Icon::Error);
        }
    }

    // A desktop that cannot show the page (no browser): the manual shows in
    // the program's own window, the same one for a second click.
    void helpWithoutDesktopViewer() {
        QTemporaryDir folder;
        install::writeManual(folder.path());
        const QString page = install::manualPath(folder.path());
        mainForm = new TmainForm(nullptr, ini, folder.path());
        LoginForm->dlczry = QStringLiteral("张三");
        QList<QUrl> handed;
        // desktopOpener() hands out a reference to a shared opener, so the old value is kept and
        // put back before the first check; otherwise a failure would leave later tests with a
        // lambda whose captured list is gone.
        const help::Opener platform = help::desktopOpener();
        help::desktopOpener() = [&](const QUrl& url) {
            handed << url;
            // Reports that the desktop could not show the page, which is what sends the command to
            // the built-in viewer.
            return false;
        };
        trigger(QStringLiteral("help"), QStringLiteral("toolbar"));
        trigger(QStringLiteral("help"), QStringLiteral("toolbar"));
        help::desktopOpener() = platform;
        // Two entries: the second click tries the desktop again before falling back, even though
        // the viewer is already open.
        QCOMPARE(handed, (QList<QUrl>{QUrl::fromLocalFile(page), QUrl::fromLocalFile(page)}));
        QVERIFY(seam->shown.isEmpty());
        const QList<ThelpViewerForm*> viewers = mainForm->findChildren<ThelpViewerForm*>();
        QCOMPARE(viewers.size(), 1);
        QVERIFY(viewers.first()->isVisible());
        const QString text = viewers.first()->TextBrowser1->toPlainText();
        for (const char* topic : {"溪檀保健养生馆管理系统 操作手册", "超级用户", "数据备份"})
            QVERIFY2(text.contains(QString::fromUtf8(topic)), topic);
        // The tag must not appear as text, which shows that the page was rendered as HTML and not
        // displayed as source.
        QVERIFY(!text.contains(QLatin1String("<h1>")));
    }

    // Cancel keeps the window and the database; OK backs the database up,
    // disconnects it and closes the login window.
    void exitAsksThenBacksUp_data() {
        QTest::addColumn<QString>("via");
        QTest::addColumn<bool>("answer");
        QTest::newRow("close box, cancel") << "close" << false;
        QTest::newRow("menu, cancel") << "menu" << false;
        QTest::newRow("tool bar, ok") << "toolbar" << true;
        QTest::newRow("close box, ok") << "close" << true;
    }
    void exitAsksThenBacksUp() {
        QFETCH(QString, via);
        QFETCH(bool, answer);
        makeWindow(QStringLiteral("张三"));
        mainForm->show();
        // The login window has to be visible beforehand, or its being hidden after OK would prove
        // nothing.
        LoginForm->show();
        // The reply is queued before the exit starts, since the question is asked while close() or
        // the command is still running.
        seam->answers = {answer};
        // The copy is named by the day of the exit, which may turn over while it runs.
        const QDate before = QDate::currentDate();
        if (via == u"close")
            mainForm->close();
        else
            trigger(QStringLiteral("exit"), via);
        const QDate after = QDate::currentDate();
        QCOMPARE(seam->texts(), QStringList{"确定退出本系统吗？"});
        QCOMPARE(seam->shown.first().icon, ui::Icon::Question);
        // Looks in the "bak" folder that init() entered in the INI, under the file name for the
        // given day.
        const auto backupOf = [&](const QDate& day) {
            return QFile::exists(tdb->dir() + QStringLiteral("/bak/") + autobackup::backupFileName(day));
        };
        QCOMPARE(mainForm->isVisible(), !answer);
        QCOMPARE(dm->mainADOC.isOpen(), !answer);
        // If the exit starts just before midnight, the copy may bear either day's name, so one of
        // the two is enough after OK. After cancel neither may exist.
        QCOMPARE(backupOf(before) || backupOf(after), answer);
        QCOMPARE(LoginForm->isVisible(), !answer);
        // After a cancel the window is still open. hide() takes it away without a close event, so
        // the exit question is not raised a second time.
        mainForm->hide();
    }
};

// Supplies main() with a QApplication, which widgets need. The test class is declared in this
// .cpp, so its moc output is included below, after the class definition.
QTEST_MAIN(TestMainWindow)
#include "moc_app_fixture.cpp"
#include "tst_mainwindow.moc"
