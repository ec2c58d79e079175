#pragma once
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class QComboBox;
class QLineEdit;
class QWidget;

namespace db {
class DataSet;
}

// --- Enter on a button ----------------------------------------------------------
// Enter (or the keypad's Enter) on a focused push or tool button acts as Space
// does: it presses the button and clicks it on release, and a tool button
// with a menu opens the menu. In every window of the program from the
// application's start; Enter in an edit field is left to the field and its
// window. Returns true when the event was a button's Enter, now handled.
bool enterActsAsSpace(QObject* watched, QEvent* event);

// --- Enter moves to the next field -------------------------------------------
// Installed on a dialog: the dialog sees every key before its fields do. Enter
// (or the keypad's Enter) is swallowed and the focus moves to the next field in
// tab order, wrapping after the last; other keys go on to the field. So Enter
// in a field never confirms such a dialog; Enter on a focused button presses
// that button (enterActsAsSpace).
class NextFieldOnEnter : public QObject {
    Q_OBJECT
public:
    enum class Memo {
        Swallow,    // Enter moves on from every field
        KeepsEnter, // a multi-line memo with the focus takes Enter as a new line
    };
    // The filter lives as long as the dialog.
    static NextFieldOnEnter* install(QWidget* dialog, Memo memo = Memo::Swallow);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    NextFieldOnEnter(QWidget* dialog, Memo memo);
    QWidget* m_dialog;
    Memo m_memo;
};

// A button beside a field (a list's "+" or "...", an edit button) that Tab
// reaches but the Enter walk of NextFieldOnEnter passes by: Enter goes on
// from field to field.
void passedByEnter(QWidget* button);

// --- key filters of number edits ---------------------------------------------
// A typed character passes only when it is '0'..'9' or backspace; every other
// character is discarded, also control characters such as Ctrl+V, so text
// cannot be pasted in. Keys that type nothing (arrows, Delete, Home, Enter)
// keep working. Pasting through the context menu or dropping text is refused
// as well when it would bring in a character the filter does not allow.
class DigitKeyFilter : public QObject {
    Q_OBJECT
public:
    static DigitKeyFilter* install(QLineEdit* edit);
    // An editable combo box (the day and month lists of the reminders).
    static DigitKeyFilter* install(QComboBox* combo);

    // Whether the filter lets the character into the edit.
    virtual bool allows(QChar c) const;
    // Whether the whole text the edit would then hold is one the field takes.
    virtual bool allowsText(const QString& text) const { return true; }

protected:
    explicit DigitKeyFilter(QObject* parent);
    bool eventFilter(QObject* watched, QEvent* event) override;
    void guard(QLineEdit* edit);
};

// As DigitKeyFilter, and '.' passes too, once: a second point typed or
// pasted into the field is refused.
class DecimalKeyFilter : public DigitKeyFilter {
    Q_OBJECT
public:
    static DecimalKeyFilter* install(QLineEdit* edit);
    static DecimalKeyFilter* install(QComboBox* combo);
    bool allows(QChar c) const override;
    bool allowsText(const QString& text) const override;

protected:
    explicit DecimalKeyFilter(QObject* parent) : DigitKeyFilter(parent) {}
};

// --- reading a number field ------------------------------------------------------
// The number the field holds ("12", "0.5", ".5", "5."). A text that is still no
// number (a lone ".", letters set by the program) throws ConversionError with
// the field's own message: "<its caption>不是有效的数字！".
double decimalValue(const QLineEdit* edit);
// That message; the caption is the field's name for screen readers (its buddy
// label as a rule) without its colon.
QString notANumberMessage(const QWidget* field);

// --- default text when a number edit is left ----------------------------------
// When the edit loses the focus and its text is empty, the text becomes the
// default; then, for edits with a limit, the text is converted to a number and
// replaced by the limit when it lies beyond it; then the dependent value is
// recomputed. A text that is not a number shows the field's own message and
// is kept as it stands (nothing is recomputed).
//
//   DefaultOnExit::install(Edit2, "1").atMost(1);
//   DefaultOnExit::install(Edit1, "3").atLeast(3);
//   DefaultOnExit::install(Edit1, "1").atMost(1).then([this] { recomputePrice(); });
class DefaultOnExit : public QObject {
    Q_OBJECT
public:
    static DefaultOnExit& install(QLineEdit* edit, const QString& defaultText);

    // Above the limit the text becomes the limit ("1.5" -> "1").
    DefaultOnExit& atMost(double limit);
    // Below the limit the text becomes the limit ("2" -> "3").
    DefaultOnExit& atLeast(double limit);
    // The limit applies only while the condition holds (a discount mode chosen).
    DefaultOnExit& limitWhen(std::function<bool()> condition);
    // Runs after the default and the limit, e.g. to recompute a line price.
    DefaultOnExit& then(std::function<void()> recompute);

    // What leaving the edit does; public so that a save can run it too.
    void apply();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    DefaultOnExit(QLineEdit* edit, const QString& defaultText);
    QLineEdit* m_edit;
    QString m_default;
    std::optional<double> m_upper;
    std::optional<double> m_lower;
    std::function<bool()> m_limitWhen;
    std::function<void()> m_then;
};

// --- client-side search filters ----------------------------------------------
// Every value placed in a filter text, typed or picked from a list, goes
// through here: each single quote is doubled.
QString quoteForFilter(const QString& value);
// "[col] like '*T*'" with T the trimmed text.
QString likeCondition(const QString& column, const QString& text);
// "[col]='V'".
QString equalsCondition(const QString& column, const QString& value);
// One search box over several columns: their like conditions joined by " or ";
// an empty (or blank) text gives the empty filter, i.e. no filter.
QString orFilter(const QStringList& columns, const QString& text);
// Switches the filter off, then on with the text when it is not empty.
void applyFilter(db::DataSet& ds, const QString& filter);

// A query panel's filter: conditions appended in the window's order, the first
// alone and every further one after " and ". Conditions that are not present
// (a blank edit, a list on its first entry such as "所有类型") add nothing.
class FilterBuilder {
public:
    // A text condition when the trimmed text is not empty.
    FilterBuilder& like(const QString& column, const QString& text);
    // A list condition unless the list stands on its first entry (or none).
    FilterBuilder& listChoice(const QString& column, const QComboBox* list);
    // An equality condition on a value that is always present.
    FilterBuilder& equals(const QString& column, const QString& value);
    // A condition as it stands, e.g. "[禁用]=0"; an empty one adds nothing.
    FilterBuilder& add(const QString& condition);

    bool isEmpty() const { return m_parts.isEmpty(); }
    QString text() const { return m_parts.join(QStringLiteral(" and ")); }
    void applyTo(db::DataSet& ds) const { applyFilter(ds, text()); }

private:
    QStringList m_parts;
};
