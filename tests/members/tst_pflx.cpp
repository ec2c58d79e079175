/*
 * Drives the option-list editor as a user would and compares the rows of a list's table, the
 * buttons shown in the body-condition dialog and the messages recorded by seam. Opening the editor
 * hands it to a handler registered in seam->dialogs under "pflxForm", which must be set before the
 * opening call; the handler types into Memo1 and clicks a button. Both forms are globals, created
 * anew for each test, and the groups are read from pfzkForm after its prepare(). The failing save
 * is called directly, without a handler, so that its exception reaches the test.
 */
#include <QAbstractButton>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextCursor>
#include <QtTest>
#include <memory>

#include "shared/qmsvkrDM.h"
#include "members/pflx.h"
#include "members/pfzk.h"
#include "platform/db/dataset.h"
#include "platform/db/dberror.h"
#include "card_fixture.h"
#include "testsupport.h"

using cardfixture::freeGlobal;

namespace {

// Lists 1, 2 and 5 start with options; 3, 4 and 6 start empty. The memo column of opening_data
// repeats these rows, so the two change together.
const char* const kOptions = R"(
insert into [皮肤之类型] values ('平和质'),('气虚质');
insert into [皮肤之观察] values ('面色红润'),('面色萎黄'),('眼圈发黑');
insert into [皮肤之毛孔] values ('血压偏高');
)";

// The position is the list number less one: list 5 reads kTables[4]. The order must therefore
// follow lbbh, and the table names do not match the captions the editor shows.
const QStringList kTables = {QStringLiteral("皮肤之类型"), QStringLiteral("皮肤之观察"), QStringLiteral("皮肤之面疮"),
                             QStringLiteral("皮肤之皱纹"), QStringLiteral("皮肤之毛孔"), QStringLiteral("皮肤之过敏")};

} // namespace

// The option-list editor: its limits per list, and a save that replaces the
// list's table and the body-condition dialog's group together.
class TestOptionListEditor : public QObject, cardfixture::Bench {
    Q_OBJECT


    QStringList stored(int lbbh) {
        // Ordering by rowid gives the rows in the order they were inserted, which has to equal the
        // order of the memo's lines.
        return db::loadColumn(tdb->conn(),
                              QStringLiteral("select [名称] from [%1] order by rowid").arg(kTables[lbbh - 1]));
    }
    // A group has a fixed number of buttons, and those without an option are hidden: list 1 starts
    // with 2 of its 7 in use. isHidden() is asked because isVisible() would be false for each
    // button while the dialog itself is not on screen.
    QStringList shownOptions(int lbbh) {
        QStringList out;
        for (QAbstractButton* b : pfzkForm->groupControls(lbbh))
            if (!b->isHidden())
                out << b->text();
        return out;
    }
    // Goes through all six groups, hidden buttons included, so a tick left on an unused button
    // would show up too.
    QStringList tickedControls() {
        QStringList out;
        for (int l = 1; l <= 6; ++l)
            for (QAbstractButton* b : pfzkForm->groupControls(l))
                if (b->isChecked())
                    out << b->objectName();
        return out;
    }
    void onEditor(std::function<void(TpflxForm&)> body) {
        // The body is captured by value because the handler stays registered after this function
        // returns. Returning Rejected does not undo a save made by the button inside the body.
        seam->dialogs[QStringLiteral("pflxForm")] = [body](QDialog* d) {
            body(*static_cast<TpflxForm*>(d));
            return int(QDialog::Rejected);
        };
    }
    // The editor opened on the list with the memo text typed, then "确定".
    // Returns whether the editor closed.
    bool saveText(int lbbh, const QString& text) {
        // The result is read inside the handler, right after the click. The handler refers to
        // locals of this call, so a later opening needs a handler of its own.
        bool closed = false;
        seam->dialogs[QStringLiteral("pflxForm")] = [&](QDialog* d) {
            auto* editor = static_cast<TpflxForm*>(d);
            editor->Memo1->setPlainText(text);
            editor->BitBtn1->click();
            closed = d->result() == QDialog::Accepted;
            return int(QDialog::Rejected);
        };
        TpflxForm::editList(lbbh);
        return closed;
    }

private slots:
    // The bench comes first because it puts in the options that pfzkForm->prepare() needs to find.
    // cleanup() frees the forms before it closes the bench.
    void init() {
        openBench(QString::fromUtf8(kOptions));
        pfzkForm = new TpfzkForm;
        pflxForm = new TpflxForm;
        pfzkForm->prepare();
    }
    void cleanup() {
        freeGlobal(pflxForm);
        freeGlobal(pfzkForm);
        closeBench();
    }

    void createdZero() {
        const TpflxForm fresh;
        QCOMPARE(fresh.lbbh, 0);
        QCOMPARE(fresh.zdzl, 0);
        QCOMPARE(fresh.zdzs, 0);
    }

    // zdzl is the most options a list may hold, and zdzs the longest option in Chinese characters.
    void opening_data() {
        QTest::addColumn<int>("lbbh");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<int>("zdzl");
        QTest::addColumn<int>("zdzs");
        QTest::addColumn<QString>("memo");
        QTest::newRow("1") << 1 << "体质类型" << 7 << 3 << "平和质\n气虚质";
        QTest::newRow("2") << 2 << "身体观察" << 15 << 5 << "面色红润\n面色萎黄\n眼圈发黑";
        QTest::newRow("3") << 3 << "医生诊断情况" << 10 << 5 << "";
        QTest::newRow("4") << 4 << "颈椎腰椎情况" << 8 << 7 << "";
        QTest::newRow("5") << 5 << "血压血脂情况" << 4 << 7 << "血压偏高";
        QTest::newRow("6") << 6 << "其它情况" << 8 << 7 << "";
    }
    void opening() {
        QFETCH(int, lbbh);
        QFETCH(QString, caption);
        QFETCH(int, zdzl);
        QFETCH(int, zdzs);
        QFETCH(QString, memo);
        // Leftover text from an earlier opening. Lists 3, 4 and 6 expect an empty memo, so they
        // would fail if opening did not replace it.
        pflxForm->Memo1->setPlainText(QStringLiteral("上次的内容"));
        QString seen;
        seam->dialogs[QStringLiteral("pflxForm")] = [&](QDialog* d) {
            auto* e = static_cast<TpflxForm*>(d);
            // The values are gathered into one string and compared after the click: QCOMPARE
            // leaves by a plain return, which a handler returning int cannot contain.
            seen = QStringLiteral("%1|%2|%3|%4|%5").arg(e->windowTitle()).arg(e->lbbh).arg(e->zdzl).arg(e->zdzs)
                       .arg(e->Memo1->toPlainText());
            return int(QDialog::Rejected);
        };
        // Uses the dialog's own edit button instead of editList(), so the link from each button to
        // its list is tested as well. The buttons count from 0, the lists from 1.
        pfzkForm->EditButton[size_t(lbbh - 1)]->click();
        QCOMPARE(seen, QStringLiteral("%1|%2|%3|%4|%5").arg(caption).arg(lbbh).arg(zdzl).arg(zdzs).arg(memo));
        // The editor's limit must equal the number of buttons in the group, or an accepted option
        // would have no button to show it.
        QCOMPARE(pfzkForm->groupControls(lbbh).size(), zdzl);
    }

    // A Chinese character or full-width sign counts 2 and an ASCII character 1, so "A型血" gives 1 +
    // 2 + 2 = 5.
    void gbkLength_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("bytes");
        QTest::newRow("empty") << "" << 0;
        QTest::newRow("latin") << "abc12" << 5;
        QTest::newRow("chinese") << "平和质" << 6;
        QTest::newRow("mixed") << "A型血" << 5;
        QTest::newRow("full-width punctuation") << "（）" << 4;
        QTest::newRow("spaces") << "   " << 3;
    }
    void gbkLength() {
        QFETCH(QString, text);
        QFETCH(int, bytes);
        QCOMPARE(TpflxForm::gbkLength(text), bytes);
    }

    // Options up to 2 * zdzs bytes pass; a longer one is refused with its
    // line selected and nothing saved.
    void lengthLimit_data() {
        // List 1 allows 3 characters, which is 6 bytes: "abcdef" just fits and "阳虚质a" has 7. List
        // 2 allows 10 bytes and list 6 allows 14, so the added digit makes 15. Six spaces are
        // neither trimmed nor taken for an empty line.
        QTest::addColumn<int>("lbbh");
        QTest::addColumn<QString>("option");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("3 chinese characters") << 1 << "阳虚质" << "";
        QTest::newRow("6 latin letters") << 1 << "abcdef" << "";
        QTest::newRow("spaces are an option") << 1 << "      " << "";
        QTest::newRow("one byte too many") << 1 << "阳虚质a" << "体质类型不能超过3个字！";
        QTest::newRow("7 latin letters") << 1 << "abcdefg" << "体质类型不能超过3个字！";
        QTest::newRow("4 chinese characters") << 1 << "阳虚体质" << "体质类型不能超过3个字！";
        QTest::newRow("5 characters of list 2") << 2 << "眼圈黑眼袋" << "";
        QTest::newRow("6 characters of list 2") << 2 << "眼圈发黑眼袋" << "身体观察不能超过5个字！";
        QTest::newRow("7 characters of list 6") << 6 << "经常性偏头疼痛" << "";
        QTest::newRow("7 characters and a digit of list 6") << 6 << "经常性偏头疼痛1" << "其它情况不能超过7个字！";
    }
    void lengthLimit() {
        QFETCH(int, lbbh);
        QFETCH(QString, option);
        QFETCH(QString, refusal);
        const QStringList before = stored(lbbh);
        QString selected;
        onEditor([&](TpflxForm& e) {
            // The option stands on the third line, behind an empty one, so the selection has to
            // find the right line and not just the first or the last.
            e.Memo1->setPlainText(QStringLiteral("甲\n\n") + option + QStringLiteral("\n乙"));
            e.BitBtn1->click();
            selected = e.Memo1->textCursor().selectedText();
            if (!refusal.isEmpty()) {
                // -1 is neither Accepted nor Rejected, so the refusal has left the editor open.
                // focusWidget() gives the child that was last given the focus, even if the window
                // is not active.
                QCOMPARE(e.result(), -1);
                QCOMPARE(e.focusWidget(), e.Memo1);
            }
        });
        TpflxForm::editList(lbbh);
        if (refusal.isEmpty()) {
            QVERIFY(seam->shown.isEmpty());
            QCOMPARE(stored(lbbh), (QStringList{QStringLiteral("甲"), option, QStringLiteral("乙")}));
        } else {
            QCOMPARE(seam->texts(), QStringList{refusal});
            QCOMPARE(seam->shown.first().icon, ui::Icon::Warning);
            QCOMPARE(seam->shown.first().title, QStringLiteral("提示信息"));
            QCOMPARE(selected, option);
            QCOMPARE(stored(lbbh), before);
        }
    }

    // Only non-empty lines count towards zdzl.
    void countLimit_data() {
        // Fifteen options and one empty line make 16 lines for list 2 and still pass, whereas 16
        // options do not.
        QTest::addColumn<int>("lbbh");
        QTest::addColumn<int>("lines");
        QTest::addColumn<int>("emptyLines");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("7 for list 1") << 1 << 7 << 0 << "";
        QTest::newRow("7 and empty lines for list 1") << 1 << 7 << 5 << "";
        QTest::newRow("8 for list 1") << 1 << 8 << 0 << "体质类型不能超过7种！";
        QTest::newRow("15 for list 2") << 2 << 15 << 1 << "";
        QTest::newRow("16 for list 2") << 2 << 16 << 0 << "身体观察不能超过15种！";
        QTest::newRow("5 for list 5") << 5 << 5 << 0 << "血压血脂情况不能超过4种！";
    }
    void countLimit() {
        QFETCH(int, lbbh);
        QFETCH(int, lines);
        QFETCH(int, emptyLines);
        QFETCH(QString, refusal);
        QStringList options, text;
        for (int i = 0; i < lines; ++i) {
            // The names stay short so that only the count can be refused: "项15" takes 4 bytes, and
            // the tightest list allows 6.
            options << QStringLiteral("项%1").arg(i + 1);
            text << options.last();
            // Empty lines go between the options, not at the end; 7 options with 5 empty lines
            // give 12 lines.
            if (i < emptyLines)
                text << QString();
        }
        const QStringList before = stored(lbbh);
        const bool closed = saveText(lbbh, text.join(u'\n'));
        QCOMPARE(closed, refusal.isEmpty());
        QCOMPARE(seam->texts(), refusal.isEmpty() ? QStringList() : QStringList{refusal});
        QCOMPARE(stored(lbbh), refusal.isEmpty() ? options : before);
        QCOMPARE(shownOptions(lbbh), refusal.isEmpty() ? options : before);
    }

    // A save replaces the table and the group at once; the group's ticks are
    // lost, the other groups keep theirs.
    void saveReplacesListAndGroup() {
        // One tick goes in the group about to be replaced and one in a group that must stay
        // untouched. The first is on "面色红润", which the new list keeps, and it is lost all the
        // same.
        pfzkForm->groupControls(2)[0]->setChecked(true);
        pfzkForm->groupControls(1)[1]->setChecked(true);
        // The empty line is dropped, but the leading space of the last option is kept.
        QVERIFY(saveText(2, QStringLiteral("面色红润\n\n头发干枯\n 指甲发白")));
        QCOMPARE(stored(2), (QStringList{QStringLiteral("面色红润"), QStringLiteral("头发干枯"), QStringLiteral(" 指甲发白")}));
        QCOMPARE(shownOptions(2), stored(2));
        QCOMPARE(tickedControls(), QStringList{QStringLiteral("RadioButton2")});
        QCOMPARE(stored(1), (QStringList{QStringLiteral("平和质"), QStringLiteral("气虚质")}));
    }

    // An empty memo is a valid save, not a refusal: it clears the table and hides the group's
    // buttons.
    void emptyMemoEmptiesList() {
        QVERIFY(saveText(2, QString()));
        QVERIFY(stored(2).isEmpty());
        QVERIFY(shownOptions(2).isEmpty());
    }

    void cancelSavesNothing() {
        seam->dialogs[QStringLiteral("pflxForm")] = [&](QDialog* d) {
            auto* e = static_cast<TpflxForm*>(d);
            // The text is changed before cancelling, so a save by mistake would be seen in the
            // table and the group.
            e->Memo1->setPlainText(QStringLiteral("别的"));
            e->BitBtn2->click();
            return int(QDialog::Rejected);
        };
        TpflxForm::editList(1);
        QCOMPARE(stored(1), (QStringList{QStringLiteral("平和质"), QStringLiteral("气虚质")}));
        QCOMPARE(shownOptions(1), stored(1));
    }

    // A failing insert leaves the list whole: table and group as before.
    void failedSaveKeepsList() {
        // The trigger refuses only "坏", so "好" is inserted first. Getting the old list back then
        // means undoing both that insert and the removal of the old rows.
        tdb->exec(QStringLiteral("create trigger refuse before insert on [皮肤之类型] when new.[名称]='坏' "
                                 "begin select raise(abort, 'refused'); end;"));
        pflxForm->prepare(1);
        pflxForm->Memo1->setPlainText(QStringLiteral("好\n坏"));
        // save() is called directly because Qt does not support exceptions passing through its
        // signal and slot calls, as they would from a button click.
        QVERIFY_THROWS_EXCEPTION(db::Error, pflxForm->save());
        QCOMPARE(stored(1), (QStringList{QStringLiteral("平和质"), QStringLiteral("气虚质")}));
        // The group must change only after the table has been saved; otherwise it would show
        // options that were rolled back.
        QCOMPARE(shownOptions(1), stored(1));
    }
};

QTEST_MAIN(TestOptionListEditor)
#include "tst_pflx.moc"
