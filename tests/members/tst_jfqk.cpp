/*
 * Drives the habits dialog through its own controls and checks the text it writes into a memo.
 * Instead of a user, a scripted handler works the dialog: openWith registers it and opens the form
 * on the memo, and the handler ticks boxes, fills in notes and clicks a button before the test
 * compares the memo. The form is a global that init creates and cleanup deletes, so each test
 * starts with a fresh form, memo and seam.
 */
#include <QCheckBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QtTest>
#include <memory>

#include "members/jfqk.h"
#include "testsupport.h"

// The habits dialog and the five lines it composes.
class TestHabits : public QObject {
    Q_OBJECT

    std::unique_ptr<testsupport::ScriptedSeam> seam;
    std::unique_ptr<QPlainTextEdit> memo;

    // The handler has to be registered before openFor, which runs it. It returns Rejected
    // whichever button the body clicked, so the text in the memo comes from that button's own
    // click and not from the dialog's result.
    void openWith(std::function<void(TjfqkForm&)> body) {
        seam->dialogs[QStringLiteral("jfqkForm")] = [body](QDialog* d) {
            body(*static_cast<TjfqkForm*>(d));
            return int(QDialog::Rejected);
        };
        TjfqkForm::openFor(memo.get());
    }

private slots:
    void init() {
        seam = std::make_unique<testsupport::ScriptedSeam>();
        jfqkForm = new TjfqkForm;
        memo = std::make_unique<QPlainTextEdit>();
        memo->setPlainText(QStringLiteral("原有的个人习惯"));
    }
    void cleanup() {
        memo.reset();
        delete jfqkForm;
        jfqkForm = nullptr;
        seam.reset();
    }

    void composedText_data() {
        QTest::addColumn<QList<int>>("ticked");
        QTest::addColumn<QStringList>("notes");
        QTest::addColumn<QString>("text");
        QTest::newRow("nothing") << QList<int>{} << QStringList{"", "", ""}
                                 << "个人不好的习惯：\n治疗方案：\n减肥史综述：\n保健品及其他口服品记录：\n生活习惯及饮食习惯：";
        // The ticks come shuffled, yet the text follows the box numbers: 1, 7 and 10 fill the
        // first heading, 11 and 16 the second.
        QTest::newRow("ticks in control order")
            << QList<int>{7, 1, 10, 16, 11} << QStringList{"", "", ""}
            << "个人不好的习惯：有吃零食习惯；脂肪型；激素型；\n治疗方案：全身；瘦臀；\n减肥史综述：\n"
               "保健品及其他口服品记录：\n生活习惯及饮食习惯：";
        QTest::newRow("notes trimmed")
            << QList<int>{13} << QStringList{"  节食两次\n", " 维生素C ", "\n 晚睡 "}
            << "个人不好的习惯：\n治疗方案：瘦腿；\n减肥史综述：节食两次\n保健品及其他口服品记录：维生素C\n"
               "生活习惯及饮食习惯：晚睡";
    }
    void composedText() {
        QFETCH(QList<int>, ticked);
        QFETCH(QStringList, notes);
        QFETCH(QString, text);
        openWith([&](TjfqkForm& d) {
            for (int i : ticked)
                d.findChild<QCheckBox*>(QStringLiteral("CheckBox%1").arg(i))->click();
            d.Memo1->setPlainText(notes[0]);
            d.Memo2->setPlainText(notes[1]);
            d.Memo3->setPlainText(notes[2]);
            d.BitBtn1->click();
        });
        QCOMPARE(memo->toPlainText(), text);
    }

    // "取消" leaves the memo; the next opening starts empty again.
    void cancelThenReopen() {
        openWith([&](TjfqkForm& d) {
            d.CheckBox[0]->click();
            d.Memo1->setPlainText(QStringLiteral("上次"));
            d.BitBtn2->click();
        });
        QCOMPARE(memo->toPlainText(), QStringLiteral("原有的个人习惯"));
        openWith([&](TjfqkForm& d) {
            for (QCheckBox* c : d.CheckBox)
                QVERIFY(!c->isChecked());
            for (QPlainTextEdit* m : {d.Memo1, d.Memo2, d.Memo3})
                QVERIFY(m->toPlainText().isEmpty());
        });
    }
};

QTEST_MAIN(TestHabits)
#include "tst_jfqk.moc"
