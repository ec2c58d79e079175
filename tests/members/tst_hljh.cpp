/*
 * Works the dialog for care-plan lines against the scratch table 临时护理计划, with the adding, changing
 * and deleting that lead to it. A test seeds care items and plan rows, registers what to do in the
 * dialog through onLineDialog(), calls the static ThljhForm method and compares the table with the
 * expected rows. Changing and deleting act on the current record of the plan data set, so that has
 * to be open and positioned first. The bench with database, data module and seam is opened before
 * the forms and closed after them.
 */
#include <QComboBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <QtTest>
#include <memory>

#include "shared/qmsvkrDM.h"
#include "members/hljh.h"
#include "platform/db/dataset.h"
#include "settings/fwlbsz.h"
#include "card_fixture.h"
#include "testsupport.h"

using cardfixture::freeGlobal;
using cardfixture::items;

// The care-plan line dialog and the page's three buttons over the scratch plan.
class TestCarePlan : public QObject, cardfixture::Bench {
    Q_OBJECT


    db::DataSet& plan() { return *dm->ADODS_tmphljh; }

    // The scratch plan as the member window leaves it after its preparation.
    void openPlan(const QString& rows = QString()) {
        // Old rows go and new ones come before open(), so that the data set reads them. Called
        // without rows, this gives a plan that is open but empty, which is a different case from a
        // closed one.
        tdb->exec(QStringLiteral("delete from [临时护理计划];") + rows);
        plan().open();
    }
    // "number|item|content" of every scratch row, in table order.
    QStringList planRows() {
        // Read from the table and not from the data set, so a change shows only once it is stored.
        // A null in any of the three columns would make the whole text null.
        return db::loadColumn(tdb->conn(), QStringLiteral("select [序号]||'|'||[护理项目名称]||'|'||[护理内容] "
                                                          "from [临时护理计划] order by rowid"));
    }
    void careItems(const QStringList& names) {
        for (const QString& n : names)
            tdb->exec(QStringLiteral("insert into [护理项目] ([项目名称]) values ('%1');").arg(n));
    }
    // The line dialog is worked by the body when it opens.
    void onLineDialog(std::function<void(ThljhForm&)> body) {
        // The body is copied into the handler because it runs after this function has returned,
        // and it stays registered for later openings. The fixed Rejected says nothing about the
        // outcome; tests look at the dialog's result or at the table.
        seam->dialogs[QStringLiteral("hljhForm")] = [body](QDialog* d) {
            body(*static_cast<ThljhForm*>(d));
            return int(QDialog::Rejected);
        };
    }
    bool dialogOpens(std::function<void()> action) {
        bool opened = false;
        onLineDialog([&](ThljhForm&) { opened = true; });
        action();
        return opened;
    }

private slots:
    void init() {
        openBench();
        hljhForm = new ThljhForm;
        fwlbszForm = new TfwlbszForm;
    }
    void cleanup() {
        freeGlobal(fwlbszForm);
        freeGlobal(hljhForm);
        closeBench();
    }

    // Two lines added, the second with the same item: both kept, numbered by
    // the plan's size, contents trimmed.
    void addLines() {
        careItems({QStringLiteral("面部护理"), QStringLiteral("肩颈护理")});
        openPlan();
        QStringList atOpen;
        const QStringList contents = {QStringLiteral("  每周一次 "), QStringLiteral("加强保湿\n")};
        for (const QString& content : contents) {
            onLineDialog([&](ThljhForm& d) {
                // The first pass gives 面部护理,肩颈护理|面部护理||1: both items offered, the first one
                // chosen, no text, and tjbz 1 for a new line. The second pass must give the same,
                // which shows that the text typed before is gone.
                atOpen << items(d.ComboBox1).join(u',') + u'|' + d.ComboBox1->currentText() + u'|' +
                              d.Memo1->toPlainText() + u'|' + QString::number(d.tjbz);
                d.Memo1->setPlainText(content);
                d.BitBtn1->click();
                QCOMPARE(d.result(), int(QDialog::Accepted));
            });
            ThljhForm::addLine();
        }
        QCOMPARE(atOpen, (QStringList{QStringLiteral("面部护理,肩颈护理|面部护理||1"),
                                      QStringLiteral("面部护理,肩颈护理|面部护理||1")}));
        QCOMPARE(planRows(), (QStringList{QStringLiteral("0|面部护理|每周一次"), QStringLiteral("1|面部护理|加强保湿")}));
        QCOMPARE(plan().recordCount(), 2);
        // Record numbers start at 0, so 1 is the second line: the one just added is current.
        QCOMPARE(plan().recNo(), 1);
        QVERIFY(seam->shown.isEmpty());
    }

    // Without an item the line is refused; "设置护理项目" then offers the
    // care items and the line can be saved.
    void emptyItemRefused() {
        openPlan();
        onLineDialog([&](ThljhForm& d) {
            QCOMPARE(d.ComboBox1->count(), 0);
            d.BitBtn1->click();
            QCOMPARE(seam->texts(), QStringList{QStringLiteral("项目名称不能为空！")});
            QCOMPARE(seam->shown.first().icon, ui::Icon::Error);
            // The refused press has not closed the dialog; the same opening is used for the second
            // try below.
            QCOMPARE(d.result(), -1);
            QCOMPARE(d.focusWidget(), d.ComboBox1);

            careItems({QStringLiteral("足部护理")});
            seam->dialogs[QStringLiteral("fwlbszForm")] = [](QDialog* w) {
                auto* lists = static_cast<TfwlbszForm*>(w);
                // This handler returns int and so cannot hold a QCOMPARE; with the wrong list it
                // leaves without pressing 确定.
                if (lists->jbxxlx != TfwlbszForm::CareItems || lists->windowTitle() != QStringLiteral("护理项目"))
                    return int(QDialog::Rejected);
                lists->BitBtn3->click(); // 确定 on the first item
                return int(QDialog::Accepted);
            };
            d.SpeedButton1->click();
            QCOMPARE(d.ComboBox1->currentText(), QStringLiteral("足部护理"));
            d.Memo1->setPlainText(QStringLiteral("泡脚"));
            d.BitBtn1->click();
        });
        ThljhForm::addLine();
        QCOMPARE(planRows(), QStringList{QStringLiteral("0|足部护理|泡脚")});
    }

    void modifyCurrentLine() {
        careItems({QStringLiteral("面部护理"), QStringLiteral("肩颈护理")});
        openPlan(QStringLiteral("insert into [临时护理计划] values (0,'面部护理','甲'),(1,'肩颈护理','乙');"));
        // Counted from 0, so this picks 肩颈护理|乙; the first line must come through unchanged.
        plan().setRecNo(1);
        QString atOpen;
        onLineDialog([&](ThljhForm& d) {
            atOpen = d.ComboBox1->currentText() + u'|' + d.Memo1->toPlainText() + u'|' + QString::number(d.tjbz);
            d.ComboBox1->setCurrentIndex(0);
            d.Memo1->setPlainText(QStringLiteral(" 丙 "));
            d.BitBtn1->click();
        });
        ThljhForm::modifyLine();
        QCOMPARE(atOpen, QStringLiteral("肩颈护理|乙|0"));
        // The changed line keeps its number 1 and its place, while the item is replaced and " 丙 "
        // is stored trimmed.
        QCOMPARE(planRows(), (QStringList{QStringLiteral("0|面部护理|甲"), QStringLiteral("1|面部护理|丙")}));
    }

    // A line whose item is no longer a care item opens with none selected and
    // must get one before it is saved.
    void modifyLineOfRemovedItem() {
        careItems({QStringLiteral("面部护理")});
        openPlan(QStringLiteral("insert into [临时护理计划] values (0,'已停项目','旧内容');"));
        onLineDialog([&](ThljhForm& d) {
            QCOMPARE(d.ComboBox1->currentIndex(), -1);
            d.BitBtn1->click();
            QCOMPARE(seam->texts(), QStringList{QStringLiteral("项目名称不能为空！")});
            d.ComboBox1->setCurrentIndex(0);
            d.BitBtn1->click();
        });
        ThljhForm::modifyLine();
        // The text was not touched in the dialog, so 旧内容 survives the refused press and the change
        // of item.
        QCOMPARE(planRows(), QStringList{QStringLiteral("0|面部护理|旧内容")});
    }

    void cancelChangesNothing() {
        careItems({QStringLiteral("面部护理")});
        openPlan(QStringLiteral("insert into [临时护理计划] values (0,'面部护理','甲');"));
        // One handler serves both calls below, so a cancelled change and a cancelled addition are
        // both covered.
        onLineDialog([&](ThljhForm& d) {
            d.Memo1->setPlainText(QStringLiteral("不要"));
            d.BitBtn2->click();
        });
        ThljhForm::modifyLine();
        ThljhForm::addLine();
        QCOMPARE(planRows(), QStringList{QStringLiteral("0|面部护理|甲")});
    }

    void noLineNoAction_data() {
        QTest::addColumn<bool>("open");
        QTest::newRow("plan closed") << false;
        QTest::newRow("plan empty") << true;
    }
    void noLineNoAction() {
        QFETCH(bool, open);
        // Without openPlan() the data set stays closed, as the bench leaves it.
        if (open)
            openPlan();
        QVERIFY(!dialogOpens([] { ThljhForm::modifyLine(); }));
        ThljhForm::deleteLine();
        // With no current line even the question before a deletion must not appear, and no answer
        // is scripted for it.
        QVERIFY(seam->shown.isEmpty());
    }

    void deleteLine_data() {
        QTest::addColumn<bool>("answer");
        QTest::addColumn<QStringList>("left");
        // The remaining line keeps its number 1: a deletion does not renumber the plan.
        QTest::newRow("confirmed") << true << QStringList{QStringLiteral("1|肩颈护理|乙")};
        QTest::newRow("cancelled") << false << QStringList{QStringLiteral("0|面部护理|甲"), QStringLiteral("1|肩颈护理|乙")};
    }
    void deleteLine() {
        QFETCH(bool, answer);
        QFETCH(QStringList, left);
        openPlan(QStringLiteral("insert into [临时护理计划] values (0,'面部护理','甲'),(1,'肩颈护理','乙');"));
        plan().first();
        seam->answers = {answer};
        ThljhForm::deleteLine();
        QCOMPARE(seam->texts(), QStringList{QStringLiteral("是否要删除该计划？")});
        QCOMPARE(seam->shown.first().icon, ui::Icon::Question);
        QCOMPARE(planRows(), left);
        // The open data set has to agree with the table, not just the table with the expected
        // rows.
        QCOMPARE(plan().recordCount(), left.size());
    }
};

// The Q_OBJECT class is declared in a .cpp, so its moc output has to be included after it.
QTEST_MAIN(TestCarePlan)
#include "tst_hljh.moc"
