/*
 * Checks what the body-condition dialog shows for given option lists and what text it leaves in a
 * memo. A handler registered in the seam under the dialog's name plays the operator: it gets the
 * open dialog, runs the test's lambda on it and returns a result code. The option rows go to the
 * bench before the dialog is created, so init has to keep that order. Results are read from the
 * memo after the opening has returned.
 */
#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>
#include <memory>

#include "shared/qmsvkrDM.h"
#include "members/pflx.h"
#include "members/pfzk.h"
#include "card_fixture.h"
#include "testsupport.h"

using cardfixture::freeGlobal;

namespace {

// Fewer options than controls in most lists, so that hidden controls show up.
const char* const kOptions = R"(
insert into [皮肤之类型] values ('平和质'),('气虚质'),('阳虚质'),('阴虚质');
insert into [皮肤之观察] values ('面色红润'),('面色萎黄'),('眼圈发黑'),('舌苔厚腻'),('手脚冰凉'),('易出汗');
insert into [皮肤之面疮] values ('高血压'),('糖尿病');
insert into [皮肤之皱纹] values ('颈椎轻度增生'),('腰椎间盘突出'),('腰肌劳损');
insert into [皮肤之过敏] values ('失眠多梦'),('容易疲劳');
)";

// The six captions with nothing behind the colons. A note would add a seventh line, so this is
// also the expected text for a note that trims to nothing.
const QString kEmptyLines = QStringLiteral("体质类型：\n身体观察：\n医生诊断情况：\n颈椎腰椎情况：\n血压血脂情况：\n其它情况：");

} // namespace

// The body-condition dialog: its groups filled from the option lists, and
// the text it composes into the member window's memo.
class TestBodyCondition : public QObject, cardfixture::Bench {
    Q_OBJECT

    std::unique_ptr<QPlainTextEdit> memo;

    // Stops the whole run on an unknown name, so a misspelt control in a data row cannot lead to a
    // null dereference.
    QAbstractButton* control(const QString& name) {
        auto* b = pfzkForm->findChild<QAbstractButton*>(name);
        if (!b)
            qFatal("no control %s", qPrintable(name));
        return b;
    }
    // The shown captions of a group, in control order.
    QStringList shownOptions(int lbbh) {
        // isHidden reports an explicit hide of the control itself, so the result does not depend
        // on the dialog being on screen, as isVisible would.
        QStringList out;
        for (QAbstractButton* b : pfzkForm->groupControls(lbbh))
            if (!b->isHidden())
                out << b->objectName() + u'=' + b->text();
        return out;
    }
    // Opens the dialog for the memo and works it with the body.
    void openWith(std::function<void(TpfzkForm&)> body) {
        // The handler keeps its own copy of body, but what body captures by reference must outlive
        // the opening. A failed QCOMPARE inside body leaves only the lambda; the test still counts
        // as failed.
        seam->dialogs[QStringLiteral("pfzkForm")] = [body](QDialog* d) {
            body(*static_cast<TpfzkForm*>(d));
            return int(QDialog::Rejected);
        };
        TpfzkForm::openFor(memo.get());
    }

private slots:
    void init() {
        openBench(QString::fromUtf8(kOptions));
        pfzkForm = new TpfzkForm;
        memo = std::make_unique<QPlainTextEdit>();
        // Text of its own tells a cancelled dialog, which must leave it standing, from a saved
        // one, which must replace it rather than append to it.
        memo->setPlainText(QStringLiteral("会员原有的身体状况"));
    }
    void cleanup() {
        memo.reset();
        freeGlobal(pfzkForm);
        closeBench();
    }

    // Each list gives its group one option per control from the group's
    // first control; the other controls stay hidden.
    void groupsFromLists_data() {
        // controls counts the hidden ones too. Group 1 has 7 controls and 4 options, so three of
        // them must stay hidden.
        QTest::addColumn<int>("lbbh");
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<int>("controls");
        QTest::newRow("体质类型") << 1
                              << QStringList{"RadioButton1=平和质", "RadioButton2=气虚质", "RadioButton3=阳虚质",
                                             "RadioButton4=阴虚质"}
                              << 7;
        QTest::newRow("身体观察") << 2
                              << QStringList{"CheckBox1=面色红润", "CheckBox2=面色萎黄", "CheckBox3=眼圈发黑",
                                             "CheckBox4=舌苔厚腻", "CheckBox5=手脚冰凉", "CheckBox6=易出汗"}
                              << 15;
        // Check boxes are numbered on across the groups: the 15 of group 2 end at CheckBox15, so
        // group 3 starts at 16, and its 10 controls put group 4 at 26.
        QTest::newRow("医生诊断情况") << 3 << QStringList{"CheckBox16=高血压", "CheckBox17=糖尿病"} << 10;
        QTest::newRow("颈椎腰椎情况") << 4
                                  << QStringList{"CheckBox26=颈椎轻度增生", "CheckBox27=腰椎间盘突出", "CheckBox28=腰肌劳损"}
                                  << 8;
        // kOptions inserts nothing for this list, so all four controls must be hidden.
        QTest::newRow("血压血脂情况 (empty list)") << 5 << QStringList{} << 4;
        QTest::newRow("其它情况") << 6 << QStringList{"CheckBox38=失眠多梦", "CheckBox39=容易疲劳"} << 8;
    }
    void groupsFromLists() {
        QFETCH(int, lbbh);
        QFETCH(QStringList, shown);
        QFETCH(int, controls);
        openWith([&](TpfzkForm& d) {
            QCOMPARE(shownOptions(lbbh), shown);
            QCOMPARE(d.groupControls(lbbh).size(), controls);
        });
    }

    void composedText_data() {
        QTest::addColumn<QStringList>("ticked");
        QTest::addColumn<QString>("note");
        QTest::addColumn<QString>("text");
        QTest::newRow("nothing ticked") << QStringList{} << QString() << kEmptyLines;
        // CheckBox5 is clicked before CheckBox2, yet option 2 comes first in the text: the order
        // is that of the controls, not of the clicks.
        QTest::newRow("observation options 2 and 5")
            << QStringList{"CheckBox5", "CheckBox2"} << QString()
            << QStringLiteral("体质类型：\n身体观察：面色萎黄；手脚冰凉；\n医生诊断情况：\n颈椎腰椎情况：\n血压血脂情况：\n其它情况：");
        QTest::newRow("the last radio button chosen wins")
            << QStringList{"RadioButton2", "RadioButton4"} << QString()
            << QStringLiteral("体质类型：阴虚质；\n身体观察：\n医生诊断情况：\n颈椎腰椎情况：\n血压血脂情况：\n其它情况：");
        QTest::newRow("several groups")
            << QStringList{"RadioButton1", "CheckBox17", "CheckBox16", "CheckBox28", "CheckBox39"} << QString()
            << QStringLiteral("体质类型：平和质；\n身体观察：\n医生诊断情况：高血压；糖尿病；\n颈椎腰椎情况：腰肌劳损；\n"
                              "血压血脂情况：\n其它情况：容易疲劳；");
        QTest::newRow("note of spaces only") << QStringList{} << "   " << kEmptyLines;
        // Unlike the options, the note is written without a closing "；".
        QTest::newRow("note trimmed") << QStringList{"CheckBox1"} << "  腰部酸痛 "
                                      << QStringLiteral("体质类型：\n身体观察：面色红润；\n医生诊断情况：\n颈椎腰椎情况：\n"
                                                        "血压血脂情况：\n其它情况：\n其它说明：腰部酸痛");
    }
    void composedText() {
        QFETCH(QStringList, ticked);
        QFETCH(QString, note);
        QFETCH(QString, text);
        openWith([&](TpfzkForm& d) {
            for (const QString& name : ticked)
                control(name)->click();
            d.Edit1->setText(note);
            d.BitBtn1->click();
        });
        QCOMPARE(memo->toPlainText(), text);
    }

    // Each opening starts from nothing: ticks and note of the last use are gone.
    void reopeningStartsEmpty() {
        // init creates the dialog once, so both openings use the same object and anything left
        // over from the first would show in the second.
        openWith([&](TpfzkForm& d) {
            control(QStringLiteral("RadioButton3"))->click();
            control(QStringLiteral("CheckBox38"))->click();
            d.Edit1->setText(QStringLiteral("上次"));
            d.BitBtn2->click();
        });
        QCOMPARE(memo->toPlainText(), QStringLiteral("会员原有的身体状况"));
        openWith([&](TpfzkForm& d) {
            QVERIFY(d.Edit1->text().isEmpty());
            // Saving at once proves that the ticks are gone, as a remaining one would put its
            // option into the text.
            d.BitBtn1->click();
        });
        QCOMPARE(memo->toPlainText(), kEmptyLines);
    }

    // The "编辑" button of a group opens the option-list editor on its list.
    void editButtonOpensEditor_data() {
        QTest::addColumn<int>("lbbh");
        QTest::addColumn<QString>("caption");
        QTest::newRow("体质类型") << 1 << "体质类型";
        QTest::newRow("其它情况") << 6 << "其它情况";
    }
    void editButtonOpensEditor() {
        QFETCH(int, lbbh);
        QFETCH(QString, caption);
        pflxForm = new TpflxForm;
        QString seen;
        seam->dialogs[QStringLiteral("pflxForm")] = [&](QDialog* d) {
            // Title and list number are joined, as in "其它情况|6", so one comparison checks both, and
            // an editor that never opened leaves the string empty.
            seen = d->windowTitle() + u'|' + QString::number(static_cast<TpflxForm*>(d)->lbbh);
            return int(QDialog::Rejected);
        };
        // Group numbers start at 1 and the button array at 0, so group 6 is EditButton[5]. The
        // editor's handler runs nested inside the dialog's.
        openWith([&](TpfzkForm& d) { d.EditButton[size_t(lbbh - 1)]->click(); });
        QCOMPARE(seen, caption + u'|' + QString::number(lbbh));
        freeGlobal(pflxForm);
    }
};

QTEST_MAIN(TestBodyCondition)
#include "tst_pfzk.moc"
