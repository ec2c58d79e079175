/*
 * Checks the input rules by driving real Qt widgets with key presses, focus changes and pastes,
 * then checks the filter and number helpers by comparing texts and row counts. Table-driven tests
 * come in pairs: a _data slot supplies rows and the slot of the same name runs once per row.
 * Widget tests build their own fields, install the rule under test, act on the widget and compare
 * its text, its focus or the signals it sent. Focus tests first wait until their window is active,
 * because focus events depend on it. The clipboard is the one thing the tests share, so a test
 * sets it before it pastes.
 */
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolButton>
#include <QVBoxLayout>
#include <QtTest>

#include "platform/db/connection.h"
#include "platform/db/dataset.h"
#include "platform/format/numbers.h"
#include "platform/input/inputrules.h"
#include "testsupport.h"

namespace {

// A dialog with the usual fields, shown and active so that focus moves for real.
struct FieldsDialog {
    // Declared first, so it exists before the fields below take it as parent. It owns them and
    // deletes them with itself.
    QDialog dialog;
    // The Enter walk follows the focus chain, which is the order in which these children are
    // created. Reordering the declarations changes what the tab order tests expect.
    QLineEdit* edit1 = new QLineEdit(&dialog);
    QLineEdit* disabled = new QLineEdit(&dialog);
    QComboBox* combo = new QComboBox(&dialog);
    QLineEdit* hidden = new QLineEdit(&dialog);
    QPlainTextEdit* memo = new QPlainTextEdit(&dialog);
    QLineEdit* edit2 = new QLineEdit(&dialog);
    QPushButton* ok = new QPushButton(QStringLiteral("确定"), &dialog);
    QCheckBox* box = new QCheckBox(QStringLiteral("打印"), &dialog);

    FieldsDialog() {
        dialog.setObjectName(QStringLiteral("TestDialog"));
        auto* l = new QVBoxLayout(&dialog);
        for (QWidget* w : std::initializer_list<QWidget*>{edit1, disabled, combo, hidden, memo, edit2, ok, box})
            l->addWidget(w);
        // An editable combo box holds an inner line edit, so the Enter walk has to cope with a
        // field whose focus may sit in a child widget.
        combo->setEditable(true);
        disabled->setEnabled(false);
        ok->setDefault(true);
        // Pressing the button accepts the dialog, which hides it and sets its result. Tests use
        // visibility and result to see whether an Enter reached the default button.
        QObject::connect(ok, &QPushButton::clicked, &dialog, &QDialog::accept);
        dialog.show();
        // Hidden explicitly after show(), so the field sits in the focus chain but cannot take
        // focus.
        hidden->hide();
        // Activation is only requested here and arrives later, so tests that move focus still wait
        // with qWaitForWindowActive.
        dialog.activateWindow();
    }
};

// Types a text key by key, also characters that QTest cannot click (Chinese).
void typeText(QWidget* w, const QString& text) {
    // Sends one event per character, so a filter judges each against the text as it stands at that
    // moment. For "1.2.3" the second point is judged when the field already holds "1.2".
    for (QChar c : text) {
        if (c.unicode() < 128) {
            QTest::keyClick(w, c.toLatin1());
        } else {
            // The character travels as the event's text, with no key code of its own, so a filter
            // must look at the text to refuse it. sendEvent delivers at once and takes no
            // ownership, so an event on the stack is enough.
            QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
            QApplication::sendEvent(w, &press);
        }
    }
}

} // namespace

// QtTest runs each private slot as a test, apart from the _data slots, which only fill tables.
// Widgets are local to their test, so no field text or installed rule carries over from one to the
// next.
class TestInputRules : public QObject {
    Q_OBJECT

private slots:
    // --- key filters ---------------------------------------------------------
    void keyFilters_data() {
        QTest::addColumn<bool>("decimal");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("expected");
        QTest::newRow("digits pass") << false << QStringLiteral("0123456789") << QStringLiteral("0123456789");
        QTest::newRow("letters dropped") << false << QStringLiteral("1a2B3") << QStringLiteral("123");
        QTest::newRow("minus dropped") << false << QStringLiteral("-5") << QStringLiteral("5");
        // A field for counts drops the point but keeps the digits around it, so "1.5" ends up as
        // "15", not as "1".
        QTest::newRow("point dropped in a count") << false << QStringLiteral("1.5") << QStringLiteral("15");
        QTest::newRow("space and chinese dropped") << false << QStringLiteral("1 二3") << QStringLiteral("13");
        QTest::newRow("point passes in money") << true << QStringLiteral("12.50") << QStringLiteral("12.50");
        // Only the offending key is lost: "1." takes 2, refuses the second point and still takes
        // 3, which gives "1.23".
        QTest::newRow("a second point is refused") << true << QStringLiteral("1.2.3") << QStringLiteral("1.23");
        QTest::newRow("two points in a row") << true << QStringLiteral("1..2") << QStringLiteral("1.2");
        // A lone point has to pass, since it may be the start of ".5". That it is no number yet
        // comes out only when the value is read.
        QTest::newRow("a lone point") << true << QStringLiteral(".") << QStringLiteral(".");
        QTest::newRow("minus dropped in money") << true << QStringLiteral("-1.5") << QStringLiteral("1.5");
        QTest::newRow("comma dropped") << true << QStringLiteral("1,5") << QStringLiteral("15");
    }
    void keyFilters() {
        QFETCH(bool, decimal);
        QFETCH(QString, typed);
        QFETCH(QString, expected);
        QLineEdit edit;
        if (decimal)
            DecimalKeyFilter::install(&edit);
        else
            DigitKeyFilter::install(&edit);
        // The filter is installed on an empty edit before typing, so the final text holds exactly
        // the characters it let through.
        typeText(&edit, typed);
        QCOMPARE(edit.text(), expected);
    }

    void keyFiltersKeepEditingKeysButRefusePaste() {
        QLineEdit edit;
        DigitKeyFilter::install(&edit);
        QTest::keyClicks(&edit, QStringLiteral("1234"));
        // Backspace turns "1234" into "123", then Home and Delete take the 1 away. End puts the
        // cursor behind "23", where the later paste has to land.
        QTest::keyClick(&edit, Qt::Key_Backspace);
        QTest::keyClick(&edit, Qt::Key_Home);
        QTest::keyClick(&edit, Qt::Key_Delete);
        QTest::keyClick(&edit, Qt::Key_End);
        QCOMPARE(edit.text(), QStringLiteral("23"));

        // Pasting through control keys is discarded, even digits.
        QApplication::clipboard()->setText(QStringLiteral("99"));
        // Both common paste shortcuts are tried. If either got through, the field would read
        // "2399".
        QTest::keyClick(&edit, Qt::Key_V, Qt::ControlModifier);
        QTest::keyClick(&edit, Qt::Key_Insert, Qt::ShiftModifier);
        QCOMPARE(edit.text(), QStringLiteral("23"));

        // The context menu's paste may not bring in what the keys refuse.
        QApplication::clipboard()->setText(QStringLiteral("4x"));
        // paste() sends no key event, so the refusal has to work on the inserted text as well.
        // "4x" is refused whole and not cut down to "4".
        edit.paste();
        QCOMPARE(edit.text(), QStringLiteral("23"));
        QApplication::clipboard()->setText(QStringLiteral("45"));
        edit.paste();
        QCOMPARE(edit.text(), QStringLiteral("2345"));

        // A text the program set keeps its other characters editable.
        edit.setText(QStringLiteral("-5"));
        QTest::keyClick(&edit, Qt::Key_End);
        QTest::keyClicks(&edit, QStringLiteral("6a"));
        QCOMPARE(edit.text(), QStringLiteral("-56"));
        QTest::keyClick(&edit, Qt::Key_Backspace);
        QCOMPARE(edit.text(), QStringLiteral("-5"));
    }

    // One point at most, however it comes: typed over a selection that holds
    // the point, typed beside it, pasted.
    void decimalFieldTakesOnePoint() {
        QLineEdit edit;
        DecimalKeyFilter::install(&edit);
        QTest::keyClicks(&edit, QStringLiteral("12.5"));
        QTest::keyClick(&edit, Qt::Key_Home);
        // The cursor stands before the 1, so the point already in "12.5" lies to its right. The
        // rule must look at the whole text and not just at what precedes the cursor.
        QTest::keyClicks(&edit, QStringLiteral("."));
        QCOMPARE(edit.text(), QStringLiteral("12.5"));
        // The selected text is about to be replaced, so its point does not count. Typing over ".5"
        // leaves "12" plus the new point.
        edit.setSelection(2, 2); // ".5"
        QTest::keyClicks(&edit, QStringLiteral("."));
        QCOMPARE(edit.text(), QStringLiteral("12."));
        QApplication::clipboard()->setText(QStringLiteral("3.4"));
        // Inserted at the cursor, "3.4" would make "12.3.4" with two points, so nothing is pasted.
        // With everything selected the same clipboard text replaces the field and is accepted.
        edit.paste();
        QCOMPARE(edit.text(), QStringLiteral("12."));
        edit.selectAll();
        edit.paste();
        QCOMPARE(edit.text(), QStringLiteral("3.4"));

        QComboBox combo;
        combo.setEditable(true);
        combo.setEditText(QString());
        DecimalKeyFilter::install(&combo);
        // The keys go to the combo box itself, which hands them to its line edit, so the filter
        // has to act on that path too.
        QTest::keyClicks(&combo, QStringLiteral("1..5"));
        QCOMPARE(combo.currentText(), QStringLiteral("1.5"));
    }

    // A text that is no number is told by the field's caption.
    void notANumberNamesTheField() {
        QDialog d;
        auto* edit = new QLineEdit(&d);
        auto* caption = new QLabel(QStringLiteral("服务折扣："), &d);
        // The buddy link ties the caption to the edit. The error text uses the caption without its
        // closing colon.
        caption->setBuddy(edit);
        auto* bare = new QLineEdit(&d);
        edit->setText(QStringLiteral("."));
        bare->setText(QStringLiteral("1..2"));
        try {
            decimalValue(edit);
            // Reached only if no exception was thrown, and then ends the test as failed.
            QFAIL("\".\" read as a number");
        } catch (const ConversionError& e) {
            QCOMPARE(e.message(), QStringLiteral("服务折扣不是有效的数字！"));
        }
        // This edit has no caption, so only the exception type is checked and not its wording.
        QVERIFY_THROWS_EXCEPTION(ConversionError, decimalValue(bare));
        // Surrounding spaces and a missing digit on one side of the point are accepted: " .5 "
        // reads as 0.5 and "5." as 5.
        edit->setText(QStringLiteral(" .5 "));
        QCOMPARE(decimalValue(edit), 0.5);
        edit->setText(QStringLiteral("5."));
        QCOMPARE(decimalValue(edit), 5.0);
    }

    void keyFilterOnAnEditableCombo() {
        QComboBox combo;
        combo.setEditable(true);
        combo.addItems({QStringLiteral("01"), QStringLiteral("02")});
        // Adding items to an empty combo box selects the first one, so the edit would start with
        // "01". Clearing it leaves only typed characters to compare.
        combo.setEditText(QString());
        DigitKeyFilter::install(&combo);
        QTest::keyClicks(&combo, QStringLiteral("1a.2"));
        QCOMPARE(combo.currentText(), QStringLiteral("12"));
        QApplication::clipboard()->setText(QStringLiteral("x"));
        combo.lineEdit()->paste();
        QCOMPARE(combo.currentText(), QStringLiteral("12"));
    }

    // --- Enter moves to the next field ------------------------------------------
    void enterMovesInTabOrderAndWraps() {
        FieldsDialog d;
        NextFieldOnEnter::install(&d.dialog);
        QVERIFY(QTest::qWaitForWindowActive(&d.dialog));
        // Counts Enter presses that reach the line edit itself. It must stay at 0, because the
        // rule takes the key before the edit sees it.
        QSignalSpy returned(d.edit1, &QLineEdit::returnPressed);
        d.edit1->setFocus();

        QTest::keyClick(d.edit1, Qt::Key_Return);
        QCOMPARE(d.dialog.focusWidget(), d.combo); // past the disabled field
        QTest::keyClick(d.combo, Qt::Key_Enter);
        QCOMPARE(d.dialog.focusWidget(), d.memo); // past the hidden field
        QTest::keyClick(d.memo, Qt::Key_Return);
        QCOMPARE(d.memo->toPlainText(), QString()); // swallowed, no new line
        QCOMPARE(d.dialog.focusWidget(), d.edit2);
        QTest::keyClick(d.edit2, Qt::Key_Return);
        QCOMPARE(d.dialog.focusWidget(), d.ok);
        QVERIFY(d.dialog.isVisible()); // Enter in a field never confirmed the dialog
        // The check box is the last field created, so the next step has to go round to edit1.
        // Focus is set directly, since Enter on the OK button would press it.
        d.box->setFocus();
        QTest::keyClick(d.box, Qt::Key_Return);
        QVERIFY(!d.box->isChecked()); // a check box is a field: Enter moves on
        QCOMPARE(d.dialog.focusWidget(), d.edit1); // wrapped
        // No Enter so far accepted the dialog, although the OK button is its default.
        QCOMPARE(d.dialog.result(), 0);
        QCOMPARE(returned.count(), 0);

        // Other keys still reach the field.
        QTest::keyClicks(d.edit1, QStringLiteral("ab"));
        QCOMPARE(d.edit1->text(), QStringLiteral("ab"));

        // Enter on the focused button presses it.
        QSignalSpy clicked(d.ok, &QPushButton::clicked);
        d.ok->setFocus();
        // Sent to the window, the key goes to whichever widget has the focus, as a real key press
        // does. A count of exactly 1 also shows that it is not clicked twice.
        QTest::keyClick(d.dialog.windowHandle(), Qt::Key_Return);
        QCOMPARE(clicked.count(), 1);
        QCOMPARE(d.dialog.result(), int(QDialog::Accepted));
    }

    // Enter on a focused push or tool button clicks it once, as Space does,
    // in any window, also where a default button waits; a tool button's menu
    // opens. Enter with Ctrl, and Enter in an edit, press no button.
    void enterPressesTheFocusedButton() {
        QDialog window;
        auto* edit = new QLineEdit(&window);
        auto* push = new QPushButton(QStringLiteral("统计"), &window);
        // Without auto-default a push button does not react to Enter by itself in plain Qt, and
        // the key would go on to the dialog's default button.
        push->setAutoDefault(false);
        auto* fallback = new QPushButton(QStringLiteral("确定"), &window);
        fallback->setDefault(true);
        auto* tool = new QToolButton(&window);
        tool->setText(QStringLiteral("打印"));
        auto* withMenu = new QToolButton(&window);
        withMenu->setText(QStringLiteral("其它操作"));
        QMenu menu;
        menu.addAction(QStringLiteral("更换卡号"));
        // The tool button does not take ownership, so the menu stays a local object.
        withMenu->setMenu(&menu);
        withMenu->setPopupMode(QToolButton::InstantPopup);
        auto* l = new QVBoxLayout(&window);
        for (QWidget* w : std::initializer_list<QWidget*>{edit, push, fallback, tool, withMenu})
            l->addWidget(w);
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        // Nothing is installed on this window, so the expected behaviour has to hold for a window
        // without any setup of its own. Keys go through the window handle to the focused widget.
        QWindow* keys = window.windowHandle();
        QSignalSpy pushed(push, &QPushButton::clicked);
        QSignalSpy fell(fallback, &QPushButton::clicked);
        QSignalSpy tooled(tool, &QToolButton::clicked);
        QSignalSpy returned(edit, &QLineEdit::returnPressed);

        push->setFocus();
        QTest::keyClick(keys, Qt::Key_Return);
        QTest::keyClick(keys, Qt::Key_Enter, Qt::KeypadModifier);
        QTest::keyClick(keys, Qt::Key_Return, Qt::ControlModifier);
        tool->setFocus();
        QTest::keyClick(keys, Qt::Key_Return);
        edit->setFocus();
        QTest::keyClick(keys, Qt::Key_Return);
        // Three keys went to this button: Return and the keypad's Enter each click it, while
        // Return with Ctrl does not.
        QCOMPARE(pushed.count(), 2);
        QCOMPARE(tooled.count(), 1);
        QCOMPARE(returned.count(), 1);
        // The single click comes from Return in the edit. One more would mean that a key meant for
        // a focused button, or the one with Ctrl, had leaked through to the default button.
        QCOMPARE(fell.count(), 1); // Enter in the edit: the dialog's default, as before
        // A button left down would show that a press was simulated without its release.
        QVERIFY(!push->isDown() && !tool->isDown());

        // The timer must be set before the key is sent: a tool button showing its menu does not
        // return until the menu closes, so only a callback inside that wait can check and close
        // it.
        QTimer::singleShot(0, &menu, [&menu] {
            QVERIFY(menu.isVisible());
            menu.close();
        });
        withMenu->setFocus();
        QTest::keyClick(keys, Qt::Key_Return);
        QTRY_VERIFY(!menu.isVisible());
        QCOMPARE(fell.count(), 1);
    }

    void memoKeepsEnterInTheMemoVariant() {
        FieldsDialog d;
        // This variant changes only the memo, where Enter breaks the line and focus stays. From
        // edit2 the same key still moves on to the button.
        NextFieldOnEnter::install(&d.dialog, NextFieldOnEnter::Memo::KeepsEnter);
        QVERIFY(QTest::qWaitForWindowActive(&d.dialog));
        d.memo->setFocus();
        QTest::keyClicks(d.memo, QStringLiteral("a"));
        QTest::keyClick(d.memo, Qt::Key_Return);
        QTest::keyClicks(d.memo, QStringLiteral("b"));
        QCOMPARE(d.memo->toPlainText(), QStringLiteral("a\nb"));
        QCOMPARE(d.dialog.focusWidget(), d.memo);
        d.edit2->setFocus();
        QTest::keyClick(d.edit2, Qt::Key_Return);
        QCOMPARE(d.dialog.focusWidget(), d.ok);
    }

    // A button beside a field takes Tab, but the Enter walk goes on from
    // field to field past it.
    void enterPassesTheButtonBesideAField() {
        QDialog d;
        auto* list = new QComboBox(&d);
        auto* beside = new QToolButton(&d);
        beside->setText(QStringLiteral("..."));
        auto* memo = new QLineEdit(&d);
        auto* l = new QVBoxLayout(&d);
        for (QWidget* w : std::initializer_list<QWidget*>{list, beside, memo})
            l->addWidget(w);
        // The mark affects only the Enter walk. Focus policy and Tab order stay as they are, which
        // the Tab step at the end confirms.
        passedByEnter(beside);
        NextFieldOnEnter::install(&d);
        d.show();
        QVERIFY(QTest::qWaitForWindowActive(&d));
        list->setFocus();
        QTest::keyClick(d.windowHandle(), Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), memo);
        list->setFocus();
        QTest::keyClick(d.windowHandle(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), beside);
    }

    void enterInAnotherWindowIsLeftAlone() {
        FieldsDialog d;
        NextFieldOnEnter::install(&d.dialog);
        // Not a child of the dialog, so the rule installed there must let its Enter through to
        // returnPressed.
        QLineEdit other;
        QSignalSpy returned(&other, &QLineEdit::returnPressed);
        QTest::keyClick(&other, Qt::Key_Return);
        QCOMPARE(returned.count(), 1);
    }

    // --- DefaultOnExit ---------------------------------------------------------
    void defaultOnExit_data() {
        QTest::addColumn<QString>("defaultText");
        QTest::addColumn<QString>("limit"); // "<=1", ">=3" or ""
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("expected");
        QTest::newRow("count left empty") << QStringLiteral("0") << QString() << QString() << QStringLiteral("0");
        QTest::newRow("count kept") << QStringLiteral("0") << QString() << QStringLiteral("12") << QStringLiteral("12");
        // Without a limit there is nothing to compare, so the text is never read as a number and
        // even "1.2.3" stays without a message.
        QTest::newRow("no limit, no conversion") << QStringLiteral("0.00") << QString() << QStringLiteral("1.2.3")
                                                 << QStringLiteral("1.2.3");
        QTest::newRow("discount empty") << QStringLiteral("1") << QStringLiteral("<=1") << QString() << QStringLiteral("1");
        QTest::newRow("discount 1.5") << QStringLiteral("1") << QStringLiteral("<=1") << QStringLiteral("1.5")
                                      << QStringLiteral("1");
        QTest::newRow("discount 0.85 kept") << QStringLiteral("1") << QStringLiteral("<=1") << QStringLiteral("0.85")
                                            << QStringLiteral("0.85");
        // A value on the limit is inside it, and an accepted text stays as typed: "1.0" is not
        // rewritten as "1".
        QTest::newRow("discount exactly 1") << QStringLiteral("1") << QStringLiteral("<=1") << QStringLiteral("1.0")
                                            << QStringLiteral("1.0");
        // An empty field takes the default and not the limit, so it becomes 0 although up to 1 is
        // allowed.
        QTest::newRow("rate empty is 0") << QStringLiteral("0") << QStringLiteral("<=1") << QString() << QStringLiteral("0");
        QTest::newRow("code length 2") << QStringLiteral("3") << QStringLiteral(">=3") << QStringLiteral("2")
                                       << QStringLiteral("3");
        QTest::newRow("code length empty") << QStringLiteral("3") << QStringLiteral(">=3") << QString() << QStringLiteral("3");
        QTest::newRow("code length 6 kept") << QStringLiteral("3") << QStringLiteral(">=3") << QStringLiteral("6")
                                            << QStringLiteral("6");
    }
    void defaultOnExit() {
        QFETCH(QString, defaultText);
        QFETCH(QString, limit);
        QFETCH(QString, typed);
        QFETCH(QString, expected);
        // Collects the messages raised while it exists, so the test can demand that there were
        // none.
        testsupport::ScriptedSeam seam;
        FieldsDialog d;
        QVERIFY(QTest::qWaitForWindowActive(&d.dialog));
        QStringList seen;
        DefaultOnExit& rule = DefaultOnExit::install(d.edit1, defaultText).then([&] { seen << d.edit1->text(); });
        // The limit text is an operator and a number; mid(2) cuts the operator, so "<=1" gives
        // atMost(1). An empty limit matches neither branch and leaves the rule unlimited.
        if (limit.startsWith(QLatin1String("<=")))
            rule.atMost(limit.mid(2).toDouble());
        else if (limit.startsWith(QLatin1String(">=")))
            rule.atLeast(limit.mid(2).toDouble());
        d.edit1->setFocus();
        // Set by code and not typed, so texts such as "1.2.3" reach the rule unchanged.
        d.edit1->setText(typed);
        // Moving focus as Tab would makes edit1 lose it for a real reason, and that triggers the
        // rule.
        d.edit2->setFocus(Qt::TabFocusReason);
        QCOMPARE(d.edit1->text(), expected);
        // Comparing the whole list also proves that the callback ran exactly once per exit.
        QCOMPARE(seen, QStringList{expected}); // the dependent value sees the final text
        QVERIFY(seam.shown.isEmpty());
    }

    void defaultOnExitConversionErrorKeepsTheText() {
        testsupport::ScriptedSeam seam;
        FieldsDialog d;
        QVERIFY(QTest::qWaitForWindowActive(&d.dialog));
        int recomputed = 0;
        DefaultOnExit::install(d.edit1, QStringLiteral("1")).atMost(1).then([&] { ++recomputed; });
        DecimalKeyFilter::install(d.edit1);
        auto* caption = new QLabel(QStringLiteral("产品折扣："), &d.dialog);
        caption->setBuddy(d.edit1);
        d.edit1->setFocus();
        // The key filter lets a lone point in, but the limit needs a number to compare with, so
        // leaving the field fails to convert.
        QTest::keyClicks(d.edit1, QStringLiteral("."));
        d.edit2->setFocus(Qt::TabFocusReason);
        QCOMPARE(d.edit1->text(), QStringLiteral("."));
        // After a failed conversion the dependent value is not recalculated, so it never works
        // from a text that is no number.
        QCOMPARE(recomputed, 0);
        QCOMPARE(seam.shown.size(), 1);
        QCOMPARE(seam.shown[0].icon, ui::Icon::Error);
        QCOMPARE(seam.shown[0].title, QStringLiteral("提示信息"));
        QCOMPARE(seam.shown[0].text, QStringLiteral("产品折扣不是有效的数字！"));

        // A box or pop-up taking the focus for a moment is not leaving the edit.
        d.edit1->setText(QString());
        // The event is sent directly with the reason Qt gives when the window loses activation.
        // Had the rule treated it as leaving, the empty text would have become "1".
        QFocusEvent away(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
        QApplication::sendEvent(d.edit1, &away);
        QCOMPARE(d.edit1->text(), QString());
    }

    void defaultOnExitLimitOnlyWhileItsConditionHolds() {
        testsupport::ScriptedSeam seam;
        FieldsDialog d;
        QVERIFY(QTest::qWaitForWindowActive(&d.dialog));
        bool byDiscount = false;
        // The condition is asked at each exit and not once at installation: flipping byDiscount
        // later changes the outcome for the same text.
        DefaultOnExit::install(d.edit1, QStringLiteral("0")).atMost(1).limitWhen([&] { return byDiscount; });
        d.edit1->setText(QStringLiteral("30"));
        d.edit1->setFocus();
        d.edit2->setFocus(Qt::TabFocusReason);
        QCOMPARE(d.edit1->text(), QStringLiteral("30")); // a fixed amount is no discount
        byDiscount = true;
        d.edit1->setFocus();
        d.edit2->setFocus(Qt::TabFocusReason);
        // A value over the limit becomes the limit and not the default: 30 turns into 1, while the
        // default here is 0.
        QCOMPARE(d.edit1->text(), QStringLiteral("1"));
    }

    // --- filters -----------------------------------------------------------------
    void filterTexts() {
        QCOMPARE(quoteForFilter(QStringLiteral("O'Brien's")), QStringLiteral("O''Brien''s"));
        // The search text is trimmed first, then its quote is doubled and stars are put around it:
        // "  O'B " becomes '*O''B*'.
        QCOMPARE(likeCondition(QStringLiteral("会员姓名"), QStringLiteral("  O'B ")),
                 QStringLiteral("[会员姓名] like '*O''B*'"));
        // A field name already in brackets is not bracketed again.
        QCOMPARE(equalsCondition(QStringLiteral("[所属类别]"), QStringLiteral("a'b")), QStringLiteral("[所属类别]='a''b'"));
        QCOMPARE(orFilter({QStringLiteral("会员卡号"), QStringLiteral("会员姓名")}, QStringLiteral("张")),
                 QStringLiteral("[会员卡号] like '*张*' or [会员姓名] like '*张*'"));
        // A blank search gives an empty filter, which lets every row through, instead of a pattern
        // made of stars alone.
        QCOMPARE(orFilter({QStringLiteral("会员卡号")}, QStringLiteral("   ")), QString());

        QComboBox kinds;
        kinds.addItems({QStringLiteral("所有类别"), QStringLiteral("美容"), QStringLiteral("保健")});
        FilterBuilder none;
        // The first entry stands for all kinds and adds no condition, and neither does a blank
        // search text. The builder therefore stays empty.
        none.listChoice(QStringLiteral("所属类别"), &kinds).like(QStringLiteral("项目名称"), QStringLiteral(" "));
        QVERIFY(none.isEmpty());
        QCOMPARE(none.text(), QString());
        kinds.setCurrentIndex(1);
        FilterBuilder some;
        some.listChoice(QStringLiteral("所属类别"), &kinds)
            .like(QStringLiteral("项目名称"), QStringLiteral("面"))
            .add(QStringLiteral("[禁用]=0"));
        // Parts are joined with "and" in the order of the calls.
        QCOMPARE(some.text(), QStringLiteral("[所属类别]='美容' and [项目名称] like '*面*' and [禁用]=0"));
    }

    void filtersOnAnOpenDataSet() {
        // Locals are destroyed in reverse order, so the data set and the connection are gone
        // before the directory is removed.
        QTemporaryDir dir;
        db::Connection conn;
        conn.create(dir.path() + QStringLiteral("/f.qxd"), QStringLiteral("k"));
        conn.execScript(QStringLiteral(
            "create table [项目] ([编号] INTEGER PRIMARY KEY AUTOINCREMENT, [名称] TEXT COLLATE NOCASE,"
            " [类别] TEXT COLLATE NOCASE, [禁用] BOOLEAN NOT NULL DEFAULT 0);"
            "insert into [项目] ([名称],[类别],[禁用]) values ('O''Neil 面部','美容',0), ('足疗','保健',0),"
            " ('面膜','美容',1), ('it''s','保''健',0);"));
        db::DataSet ds(&conn, QStringLiteral("ds"), QStringLiteral("select * from [项目]"));
        ds.open();

        // A quote in the search text filters for the quote.
        applyFilter(ds, orFilter({QStringLiteral("名称"), QStringLiteral("类别")}, QStringLiteral("'")));
        // The quote occurs in the name of the first row and in both columns of the last, and a row
        // that matches twice counts once.
        QCOMPARE(ds.recordCount(), 2);
        // The lower-case search finds "O'Neil", so matching ignores case.
        applyFilter(ds, orFilter({QStringLiteral("名称"), QStringLiteral("类别")}, QStringLiteral("o'n")));
        QCOMPARE(ds.recordCount(), 1);
        QCOMPARE(ds.asString(QStringLiteral("名称")), QStringLiteral("O'Neil 面部"));
        applyFilter(ds, orFilter({QStringLiteral("名称")}, QString()));
        QCOMPARE(ds.recordCount(), 4);

        // A picked value with a quote.
        FilterBuilder picked;
        picked.equals(QStringLiteral("类别"), QStringLiteral("保'健"));
        picked.applyTo(ds);
        QCOMPARE(ds.recordCount(), 1);

        // Nothing chosen but the fixed condition: every row it lets through.
        QComboBox kinds;
        kinds.addItems({QStringLiteral("所有类别"), QStringLiteral("美容")});
        FilterBuilder panel;
        panel.listChoice(QStringLiteral("类别"), &kinds).like(QStringLiteral("名称"), QString()).add(QStringLiteral("[禁用]=0"));
        panel.applyTo(ds);
        // Three of the four rows have [禁用]=0; only 面膜 is left out.
        QCOMPARE(ds.recordCount(), 3);
        kinds.setCurrentIndex(1);
        FilterBuilder panel2;
        panel2.listChoice(QStringLiteral("类别"), &kinds).like(QStringLiteral("名称"), QStringLiteral("面")).add(QStringLiteral("[禁用]=0"));
        panel2.applyTo(ds);
        // The kind and the name part match both O'Neil 面部 and 面膜, and the fixed condition then
        // removes 面膜.
        QCOMPARE(ds.recordCount(), 1);
        // Applying an empty builder switches filtering off, so a filter left from an earlier
        // choice does not linger.
        FilterBuilder().applyTo(ds);
        QVERIFY(!ds.filtered());
        QCOMPARE(ds.recordCount(), 4);
    }

    // --- number texts ----------------------------------------------------------
    void formatNumber_data() {
        QTest::addColumn<double>("x");
        QTest::addColumn<QString>("expected");
        // Numbers are rounded to 15 significant digits, which hides binary noise:
        // 30.299999999999997 becomes 30.3.
        QTest::newRow("shortest-repr artefact") << 30.299999999999997 << QStringLiteral("30.3");
        QTest::newRow("0.1+0.2") << (0.1 + 0.2) << QStringLiteral("0.3");
        QTest::newRow("no trailing zeros") << 12.5 << QStringLiteral("12.5");
        QTest::newRow("whole") << 100.0 << QStringLiteral("100");
        QTest::newRow("negative") << -2.25 << QStringLiteral("-2.25");
        QTest::newRow("zero") << 0.0 << QStringLiteral("0");
        // The sign of a negative zero must not show in the text.
        QTest::newRow("negative zero") << -0.0 << QStringLiteral("0");
        QTest::newRow("a third") << (1.0 / 3.0) << QStringLiteral("0.333333333333333");
        QTest::newRow("15 digits fixed") << 999999999999999.0 << QStringLiteral("999999999999999");
        // 1e15 would need 16 digits before the point, one more than the fixed form holds, so it
        // switches to an exponent written without a plus sign.
        QTest::newRow("16 digits exponent") << 1e15 << QStringLiteral("1E15");
        QTest::newRow("large rounded") << 123456789012345678.0 << QStringLiteral("1.23456789012346E17");
        QTest::newRow("0.0001 fixed") << 0.0001 << QStringLiteral("0.0001");
        // On the small side 0.0001 is the last power of ten written out; the next one down takes
        // the exponent form.
        QTest::newRow("0.00001 exponent") << 0.00001 << QStringLiteral("1E-5");
        QTest::newRow("small") << 1.5e-7 << QStringLiteral("1.5E-7");
    }
    void formatNumber() {
        QFETCH(double, x);
        QFETCH(QString, expected);
        // The leading :: is needed because this slot has the same name and would hide the global
        // function.
        QCOMPARE(::formatNumber(x), expected);
    }

    void moneyTexts() {
        QCOMPARE(formatMoney(12.5), QStringLiteral("12.50"));
        // 2.675 is stored as slightly less than that, so rounding to two places goes down to 2.67.
        QCOMPARE(formatMoney(2.675), QStringLiteral("2.67")); // the double lies below the half
        QCOMPARE(formatMoney(-0.001), QStringLiteral("0.00")); // never "-0.00"
        QCOMPARE(formatMoney(-3), QStringLiteral("-3.00"));
        QCOMPARE(moneyYuan(12.5), QStringLiteral("12.50元"));
        QCOMPARE(pointsFen(12), QStringLiteral("12分"));
    }

    void parseNumbers_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<double>("value");
        QTest::newRow("decimal") << QStringLiteral("1.5") << true << 1.5;
        QTest::newRow("spaces") << QStringLiteral(" 2 ") << true << 2.0;
        QTest::newRow("leading point") << QStringLiteral(".5") << true << 0.5;
        QTest::newRow("trailing point") << QStringLiteral("1.") << true << 1.0;
        QTest::newRow("signs") << QStringLiteral("-3") << true << -3.0;
        QTest::newRow("exponent") << QStringLiteral("1e3") << true << 1000.0;
        // In rows marked invalid the value column is only a filler and is not compared.
        QTest::newRow("empty") << QString() << false << 0.0;
        QTest::newRow("two points") << QStringLiteral("1.2.3") << false << 0.0;
        QTest::newRow("lone point") << QStringLiteral(".") << false << 0.0;
        QTest::newRow("comma") << QStringLiteral("1,5") << false << 0.0;
        // Qt's own text conversion accepts "inf", so parseFloat has to refuse it separately.
        QTest::newRow("inf") << QStringLiteral("inf") << false << 0.0;
        QTest::newRow("letters") << QStringLiteral("abc") << false << 0.0;
    }
    void parseNumbers() {
        QFETCH(QString, text);
        QFETCH(bool, valid);
        QFETCH(double, value);
        if (valid) {
            QCOMPARE(parseFloat(text), value);
        } else {
            try {
                parseFloat(text);
                QFAIL("accepted");
            } catch (const ConversionError& e) {
                // The message must quote the rejected text unchanged between single quotes, as in
                // 'abc'.
                QVERIFY(e.message().contains(QLatin1Char('\'') + text + QLatin1Char('\'')));
            }
        }
    }

    void parseIntegers() {
        QCOMPARE(parseInteger(QStringLiteral(" 42")), 42);
        QCOMPARE(parseInteger(QStringLiteral("-7")), -7);
        QVERIFY_THROWS_EXCEPTION(ConversionError, parseInteger(QStringLiteral("1.5")));
        QVERIFY_THROWS_EXCEPTION(ConversionError, parseInteger(QString()));
        // 99999999999 consists of digits only but exceeds 2147483647, the top of a 32-bit integer,
        // so it must throw and not wrap round.
        QVERIFY_THROWS_EXCEPTION(ConversionError, parseInteger(QStringLiteral("99999999999")));
    }
};

// Creates the application object the widgets need and runs the slots. The moc file has to be
// included after the class, because a Q_OBJECT class defined in a source file gets its meta-object
// code from there.
QTEST_MAIN(TestInputRules)
#include "tst_inputrules.moc"
