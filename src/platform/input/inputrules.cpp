/*
 * Qt event filters that decide what a key does in a window, and string builders that turn search
 * boxes into dataset filters. One filter joins the application at startup and each dialog may add
 * its own later; Qt runs the newest first, so the dialog's walk sees Enter before the startup rule
 * does, and both rely on enterActsAsSpace. A number edit is checked in stages: the key filter
 * judges the key, a validator using the same allows and allowsText judges the resulting text, and
 * DefaultOnExit fills, limits and recomputes when the focus leaves.
 */
#include "platform/ui/accessnames.h"
#include "platform/input/inputrules.h"

#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextEdit>
#include <QToolButton>
#include <QValidator>

#include "platform/db/dataset.h"
#include "platform/format/numbers.h"
#include "platform/ui/messages.h"

namespace {

bool isEnter(const QKeyEvent* k) { return k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter; }

// The application's own filter: it sees every key before any window does.
class ButtonEnterRule : public QObject {
protected:
    bool eventFilter(QObject* watched, QEvent* event) override { return enterActsAsSpace(watched, event); }
};

void installButtonEnterRule() {
    // Runs while the application object is being constructed, so qApp is already set; as its child
    // the rule is deleted with it.
    auto* rule = new ButtonEnterRule;
    rule->setParent(qApp);
    qApp->installEventFilter(rule);
}

} // namespace

// Buttons ignore Enter unless they are a dialog's default; without this rule
// a keyboard user could reach a button and not press it.
Q_COREAPP_STARTUP_FUNCTION(installButtonEnterRule)

// --- Enter on a button ----------------------------------------------------------

bool enterActsAsSpace(QObject* watched, QEvent* event) {
    // Press and release are both translated: a button that went down on a Space press clicks only
    // when the matching Space release arrives.
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease)
        return false;
    if (!qobject_cast<QPushButton*>(watched) && !qobject_cast<QToolButton*>(watched))
        return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    // The keypad's Enter carries KeypadModifier, so that bit is masked out; Ctrl+Enter or
    // Shift+Enter is not taken and goes on unchanged.
    if (!isEnter(key) || (key->modifiers() & ~Qt::KeypadModifier))
        return false;
    // The button's own Space handling (down while pressed, the click on
    // release, a tool button's menu) and any filter on it run as for Space.
    QKeyEvent space(event->type(), Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "), key->isAutoRepeat());
    // This event passes through the application filters again, but its key is Space, so isEnter
    // fails there and the call does not recurse.
    QCoreApplication::sendEvent(watched, &space);
    return true;
}

// --- NextFieldOnEnter ---------------------------------------------------------

namespace {

// Dynamic property set by passedByEnter and read by nextField; a widget without it reads as false.
const char* const kPassedByEnter = "qmsvPassedByEnter";

bool isMemo(const QObject* o) { return qobject_cast<const QPlainTextEdit*>(o) || qobject_cast<const QTextEdit*>(o); }

// The next widget of the dialog that Tab would reach, wrapping after the last.
QWidget* nextField(QWidget* dialog, QWidget* from) {
    // The focus chain is a ring, so coming back to the start means no other field qualifies; the
    // result is then null and the focus stays where it is.
    QWidget* w = from;
    for (;;) {
        w = w->nextInFocusChain();
        if (!w || w == from)
            return nullptr;
        // The ring also holds the dialog itself and may hold widgets of child windows; neither is
        // a field of this dialog.
        if (w->window() != dialog || w->isWindow())
            continue;
        // TabFocus is one bit of the policy: StrongFocus contains it and passes, ClickFocus does
        // not.
        if ((w->focusPolicy() & Qt::TabFocus) != Qt::TabFocus)
            continue;
        // isVisibleTo leaves out fields on a hidden page even though the dialog is showing. A
        // widget with a focus proxy would only hand the focus to another widget.
        if (!w->isEnabled() || !w->isVisibleTo(dialog) || w->focusProxy() || w->property(kPassedByEnter).toBool())
            continue;
        return w;
    }
}

} // namespace

void passedByEnter(QWidget* button) {
    // TabFocus without ClickFocus: a mouse click on the button leaves the focus in the field
    // beside it.
    button->setFocusPolicy(Qt::TabFocus);
    button->setProperty(kPassedByEnter, true);
}

NextFieldOnEnter::NextFieldOnEnter(QWidget* dialog, Memo memo) : QObject(dialog), m_dialog(dialog), m_memo(memo) {}

NextFieldOnEnter* NextFieldOnEnter::install(QWidget* dialog, Memo memo) {
    auto* f = new NextFieldOnEnter(dialog, memo);
    // On the application, so that the dialog sees a key before any of its
    // fields (and their inner editors) does.
    qApp->installEventFilter(f);
    return f;
}

bool NextFieldOnEnter::eventFilter(QObject* watched, QEvent* event) {
    // An application filter also receives events for windows and other objects that are not
    // widgets; the casts below hold only for widgets.
    if (!watched->isWidgetType())
        return false;
    // Must come before the walk, which would otherwise swallow Enter on a focused button and move
    // on instead of pressing it. Buttons of other windows are left to the startup rule.
    if (static_cast<QWidget*>(watched)->window() == m_dialog && enterActsAsSpace(watched, event))
        return true;
    if (event->type() != QEvent::KeyPress)
        return false;
    auto* key = static_cast<QKeyEvent*>(event);
    if (!isEnter(key))
        return false;
    auto* w = static_cast<QWidget*>(watched);
    if (w->window() != m_dialog)
        return false;
    // Returning false hands the key to the memo, which inserts the line break itself.
    if (m_memo == Memo::KeepsEnter && isMemo(w))
        return false;
    // The walk starts from the dialog's own focus widget; the receiver of the key serves only when
    // the dialog has none.
    QWidget* from = m_dialog->focusWidget() ? m_dialog->focusWidget() : w;
    if (QWidget* next = nextField(m_dialog, from))
        next->setFocus(Qt::TabFocusReason);
    // Swallowed even when there is no next field, so Enter cannot fall through to the dialog's
    // default button.
    return true;
}

// --- DigitKeyFilter / DecimalKeyFilter ----------------------------------------

namespace {

// Refuses an edit that brings in a character the key filter does not allow
// (context-menu paste, drag and drop, an input method). Characters already in
// a text set by the program stay editable.
class AllowedCharsGuard : public QValidator {
public:
    // The edit owns the guard. m_last starts with the text already present, because a text set
    // before the install sends no signal to the guard.
    AllowedCharsGuard(QLineEdit* edit, const DigitKeyFilter* filter)
        : QValidator(edit), m_filter(filter), m_last(edit->text()) {
        // textChanged, not textEdited, so that a text set by the program also becomes the base for
        // the next comparison.
        connect(edit, &QLineEdit::textChanged, this, [this](const QString& t) { m_last = t; });
    }
    // Compares the new text with the last one instead of demanding a clean text. With digits only
    // and "12a" set by the program, "1a" still has one foreign character and is accepted, while
    // "12ab" has two and is refused. The answer is never Intermediate, since QLineEdit holds back
    // editingFinished for a text that is not Acceptable.
    State validate(QString& input, int&) const override {
        if (disallowed(input) > disallowed(m_last))
            return Invalid;
        // The whole-text rule refuses only the step from a good text to a bad one: "1.2" to
        // "1.2.5" is refused in a decimal edit, but a "1.2.3" set by the program can still be
        // edited.
        return !m_filter->allowsText(input) && m_filter->allowsText(m_last) ? Invalid : Acceptable;
    }

private:
    int disallowed(const QString& s) const {
        int n = 0;
        for (QChar c : s)
            n += m_filter->allows(c) ? 0 : 1;
        return n;
    }
    const DigitKeyFilter* m_filter;
    QString m_last;
};

// Keys that type no character keep their editing function.
bool typesNothing(int key) {
    // Some of these, such as Tab, Return and Escape, carry a control character as their text, so
    // the empty-text test in eventFilter would not let them through.
    switch (key) {
    case Qt::Key_Delete:
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape: return true;
    default: return false;
    }
}

} // namespace

DigitKeyFilter::DigitKeyFilter(QObject* parent) : QObject(parent) {}

// A plain range test, not QChar::isDigit, which would also accept full-width and other Unicode
// digits.
bool DigitKeyFilter::allows(QChar c) const { return c >= u'0' && c <= u'9'; }

void DigitKeyFilter::guard(QLineEdit* edit) {
    // An edit holds a single validator, so this one takes the place of any set before. A null edit
    // is skipped.
    if (edit)
        edit->setValidator(new AllowedCharsGuard(edit, this));
}

DigitKeyFilter* DigitKeyFilter::install(QLineEdit* edit) {
    auto* f = new DigitKeyFilter(edit);
    edit->installEventFilter(f);
    f->guard(edit);
    return f;
}

DigitKeyFilter* DigitKeyFilter::install(QComboBox* combo) {
    auto* f = new DigitKeyFilter(combo);
    combo->installEventFilter(f);
    // Keys can arrive at the combo box or at its inner edit, so the filter sits on both. A list
    // that is not editable has no inner edit and gets no guard.
    if (combo->lineEdit()) {
        combo->lineEdit()->installEventFilter(f);
        f->guard(combo->lineEdit());
    }
    return f;
}

bool DigitKeyFilter::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress)
        return false;
    auto* k = static_cast<QKeyEvent*>(event);
    // Backspace carries a control character as text, so it has to be let through before the text
    // is examined.
    if (k->key() == Qt::Key_Backspace)
        return false;
    // Covers all the platform's paste shortcuts, including one like Shift+Insert that may carry no
    // text and would pass the test further down.
    if (k->matches(QKeySequence::Paste))
        return true;
    const Qt::KeyboardModifiers mods = k->modifiers() & ~(Qt::KeypadModifier | Qt::ShiftModifier);
    if (typesNothing(k->key()) && !(mods & Qt::ControlModifier))
        return false;
    const QString text = k->text();
    if (text.isEmpty())
        return false; // a modifier or function key
    const bool plain = !(mods & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
    // Here true discards the key. Exactly one allowed character without Ctrl, Alt or Meta gets
    // past this point.
    if (!(plain && text.size() == 1 && allows(text[0])))
        return true;
    // The text the key would leave: the selection, or nothing, replaced at the cursor.
    QLineEdit* edit = qobject_cast<QLineEdit*>(watched);
    if (!edit)
        if (auto* combo = qobject_cast<QComboBox*>(watched))
            edit = combo->lineEdit();
    // A combo box that is not editable has no text to check; the allowed character goes on to it.
    if (!edit)
        return false;
    QString after = edit->text();
    // With "1.5" in a decimal edit, a "." typed at the end would give "1.5." and is refused; typed
    // over a selected ".5" it gives "1." and passes.
    if (edit->hasSelectedText())
        after.replace(edit->selectionStart(), edit->selectedText().size(), text);
    else
        after.insert(edit->cursorPosition(), text);
    return !allowsText(after);
}

bool DecimalKeyFilter::allows(QChar c) const { return DigitKeyFilter::allows(c) || c == u'.'; }

// An empty text or a lone "." is accepted here, since it may be the start of a number;
// decimalValue judges the finished text.
bool DecimalKeyFilter::allowsText(const QString& text) const { return text.count(u'.') <= 1; }

DecimalKeyFilter* DecimalKeyFilter::install(QLineEdit* edit) {
    // The install functions are repeated for this class because the inherited ones would create a
    // plain DigitKeyFilter, which refuses the point.
    auto* f = new DecimalKeyFilter(edit);
    edit->installEventFilter(f);
    f->guard(edit);
    return f;
}

DecimalKeyFilter* DecimalKeyFilter::install(QComboBox* combo) {
    auto* f = new DecimalKeyFilter(combo);
    combo->installEventFilter(f);
    if (combo->lineEdit()) {
        combo->lineEdit()->installEventFilter(f);
        f->guard(combo->lineEdit());
    }
    return f;
}

// --- DefaultOnExit --------------------------------------------------------------

DefaultOnExit::DefaultOnExit(QLineEdit* edit, const QString& defaultText)
    : QObject(edit), m_edit(edit), m_default(defaultText) {}

DefaultOnExit& DefaultOnExit::install(QLineEdit* edit, const QString& defaultText) {
    auto* f = new DefaultOnExit(edit, defaultText);
    // The edit owns the filter, so the returned reference, meant for chaining the calls below, is
    // good only as long as the edit exists.
    edit->installEventFilter(f);
    return *f;
}

DefaultOnExit& DefaultOnExit::atMost(double limit) {
    m_upper = limit;
    return *this;
}

DefaultOnExit& DefaultOnExit::atLeast(double limit) {
    m_lower = limit;
    return *this;
}

DefaultOnExit& DefaultOnExit::limitWhen(std::function<bool()> condition) {
    // Asked anew on each apply, not once at install; whatever it captures must live as long as the
    // edit.
    m_limitWhen = std::move(condition);
    return *this;
}

DefaultOnExit& DefaultOnExit::then(std::function<void()> recompute) {
    m_then = std::move(recompute);
    return *this;
}

// --- reading a number field ------------------------------------------------------

QString notANumberMessage(const QWidget* field) {
    QString caption = ui::fieldCaption(field);
    // A label "数量(&N)：" becomes "数量(N)": the shortcut mark goes first, then outer blanks, then
    // trailing colons of either width.
    caption.remove(u'&');
    caption = caption.trimmed();
    while (caption.endsWith(u'：') || caption.endsWith(u':'))
        caption.chop(1);
    if (caption.isEmpty())
        caption = QStringLiteral("输入的内容");
    return caption + QStringLiteral("不是有效的数字！");
}

double decimalValue(const QLineEdit* edit) {
    try {
        return parseFloat(edit->text());
    } catch (const ConversionError&) {
        // Replaces the parser's message with one that names the field; callers other than apply
        // have to catch it themselves.
        throw ConversionError(notANumberMessage(edit));
    }
}

void DefaultOnExit::apply() {
    // The default goes in first, so that an empty edit is not reported as a bad number when a
    // limit makes the text be read.
    if (m_edit->text().isEmpty())
        m_edit->setText(m_default);
    try {
        // Without a limit, or while its condition does not hold, the text is not read as a number
        // here.
        if ((m_upper || m_lower) && (!m_limitWhen || m_limitWhen())) {
            const double v = decimalValue(m_edit);
            if (m_upper && v > *m_upper)
                m_edit->setText(formatNumber(*m_upper));
            else if (m_lower && v < *m_lower)
                m_edit->setText(formatNumber(*m_lower));
        }
        // Runs after the text has its final value. A ConversionError thrown by the callback ends
        // in the same message below.
        if (m_then)
            m_then();
    } catch (const ConversionError& e) {
        // The text stays as typed; the operator corrects it.
        ui::error(e.message(), m_edit->window());
    }
}

bool DefaultOnExit::eventFilter(QObject*, QEvent* event) {
    if (event->type() != QEvent::FocusOut)
        return false;
    // Only a move to another field counts as leaving: not a message box or a
    // pop-up taking the focus for a moment, nor the window closing.
    const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
    if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason)
        return false;
    // The edit of a closing window is already hidden when it loses the focus.
    if (!m_edit->isVisible())
        return false;
    apply();
    // The edit still has to process the event itself, so it is never swallowed.
    return false;
}

// --- filters ---------------------------------------------------------------------

namespace {

QString bracketed(const QString& column) {
    // A column that already starts with a bracket is taken as it is, so "Name" and "[Name]" give
    // the same condition.
    return column.startsWith(u'[') ? column : QLatin1Char('[') + column + QLatin1Char(']');
}

} // namespace

QString quoteForFilter(const QString& value) {
    QString s = value;
    // An undoubled quote would end the literal early: 5'6 becomes 5''6 inside the condition.
    s.replace(u'\'', QStringLiteral("''"));
    return s;
}

QString likeCondition(const QString& column, const QString& text) {
    return bracketed(column) + QStringLiteral(" like '*") + quoteForFilter(text.trimmed()) + QStringLiteral("*'");
}

QString equalsCondition(const QString& column, const QString& value) {
    // Unlike likeCondition, the value is not trimmed: the comparison is with the exact text.
    return bracketed(column) + QStringLiteral("='") + quoteForFilter(value) + QLatin1Char('\'');
}

QString orFilter(const QStringList& columns, const QString& text) {
    if (text.trimmed().isEmpty())
        return QString();
    QStringList parts;
    for (const QString& c : columns)
        parts << likeCondition(c, text);
    // The result has no parentheses; joined to another condition with " and ", that "and" would
    // bind more tightly than these "or"s.
    return parts.join(QStringLiteral(" or "));
}

void applyFilter(db::DataSet& ds, const QString& filter) { ds.replaceFilter(filter); }

FilterBuilder& FilterBuilder::like(const QString& column, const QString& text) {
    if (!text.trimmed().isEmpty())
        m_parts << likeCondition(column, text);
    return *this;
}

FilterBuilder& FilterBuilder::listChoice(const QString& column, const QComboBox* list) {
    // Index 0 is the entry that stands for no choice and -1 means nothing is selected. The entry's
    // displayed text is what gets compared with the column.
    if (list && list->currentIndex() > 0)
        m_parts << equalsCondition(column, list->currentText());
    return *this;
}

FilterBuilder& FilterBuilder::equals(const QString& column, const QString& value) {
    // Added even for an empty value, which then asks for rows where the column is the empty text.
    m_parts << equalsCondition(column, value);
    return *this;
}

FilterBuilder& FilterBuilder::add(const QString& condition) {
    if (!condition.isEmpty())
        m_parts << condition;
    return *this;
}
