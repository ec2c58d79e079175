/*
 * Runs the main window's care commands against a seeded database and checks which window opens or
 * which refusal is shown. Each test gets a fresh bench and a full set of forms; the bench's seam
 * stands in for modal dialogs and message boxes, running the handler stored under a window's name
 * and recording the messages. One test goes through the visible controls with different operators,
 * the other calls the commands by key and inspects the prepared windows from inside the handlers.
 */
#include <QAction>
#include <QLineEdit>
#include <QToolButton>

#include "app/forms.h"
#include "app/main.h"
#include "care/hyhf.h"
#include "care/hytx.h"
#include "care/spjc.h"
#include "carebench_fixture.h"

// The main window's care commands open their windows, created by the
// window registry, after the operator's right.
class TestCareCommands : public QObject {
    Q_OBJECT

    std::unique_ptr<carebench::Bench> bench;

private slots:
    void init() {
        // Gives 张三 follow-ups (1), denies reminders (0) and leaves deposits without a row, so a
        // missing row can be tested apart from a zero.
        bench = std::make_unique<carebench::Bench>(QStringLiteral(
            "insert into [操作人员] ([操作人员],[操作密码],[签单额度]) values ('张三','',0);"
            "insert into [工作人员操作权限] ([操作人员],[系统功能类别],[系统功能名称],[操作权限]) values "
            " ('张三','会员管理','会员回访',1),('张三','会员管理','会员提醒',0);"));
        // The forms come after the bench and go before it in cleanup, so they exist only while its
        // database does.
        createAllForms();
    }
    void cleanup() {
        destroyAllForms();
        bench.reset();
    }

    void commands_data() {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("operatorName");
        QTest::addColumn<QString>("denial");
        QTest::newRow("follow-ups from the menu") << "hyhf" << "act_hyhf" << "hyhfForm" << "超级用户" << "";
        QTest::newRow("follow-ups from the navigation bar, granted") << "hyhf" << "nav_hyhf" << "hyhfForm" << "张三" << "";
        QTest::newRow("reminders from the menu") << "hytx" << "act_hytx" << "hytxForm" << "超级用户" << "";
        QTest::newRow("reminders, right off") << "hytx" << "nav_hytx" << "hytxForm" << "张三"
                                              << "对不起，您无权进行会员提醒操作！";
        QTest::newRow("deposits from the tool bar") << "spjc" << "tb_spjc" << "spjcForm" << "超级用户" << "";
        QTest::newRow("deposits, no right row") << "spjc" << "tb_spjc" << "spjcForm" << "张三"
                                                << "对不起，您无权进行商品寄存操作！";
    }
    void commands() {
        QFETCH(QString, key);
        QFETCH(QString, control);
        QFETCH(QString, window);
        QFETCH(QString, operatorName);
        QFETCH(QString, denial);
        OperatorName() = operatorName;
        // The command stays enabled even for an operator without the right; the refusal comes when
        // it is run.
        QVERIFY(mainForm->commandEnabled(key));
        int shown = 0;
        bench->seam.dialogs[window] = carebench::script([&] { ++shown; });
        if (auto* action = mainForm->findChild<QAction*>(control))
            action->trigger();
        else
            mainForm->findChild<QToolButton*>(control)->click();
        // A denied command must do both: leave the window unopened and show exactly its one
        // message.
        QCOMPARE(shown, denial.isEmpty() ? 1 : 0);
        QCOMPARE(bench->seam.texts(), denial.isEmpty() ? QStringList() : QStringList{denial});
    }

    // Each window is prepared by its opener: today's lists, the settings' days.
    void openersPrepare() {
        bench->tdb.exec(QStringLiteral("update [提醒设置] set [会员生日提醒]=12;"));
        bench->seam.dialogs["hytxForm"] = carebench::script([] { QCOMPARE(hytxForm->Edit1->text(), QStringLiteral("12")); });
        bench->seam.dialogs["hyhfForm"] = carebench::script([] {
            QCOMPARE(hyhfForm->qsrq, carebench::today());
            QVERIFY(qmsvkrDMForm->ADOQ_hyxfhf->isOpen());
        });
        bench->seam.dialogs["spjcForm"] = carebench::script([] {
            QVERIFY(qmsvkrDMForm->ADODS_spjc->filtered());
            QCOMPARE(qmsvkrDMForm->ADODS_spjc->filter(), TspjcForm::defaultFilter());
        });
        for (const char* key : {"hytx", "hyhf", "spjc"})
            mainForm->runCommand(QString::fromLatin1(key));
        QVERIFY(bench->seam.shown.isEmpty());
    }
};

QTEST_MAIN(TestCareCommands)
#include "tst_carecommands.moc"
