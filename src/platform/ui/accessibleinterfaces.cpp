#include "platform/ui/accessibleinterfaces.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QComboBox>
#include <QKeySequence>
#include <QLineEdit>

namespace ui {

namespace {

// A drop-down list as the screen reader reads it. The name stays what the
// toolkit gives on Linux (the entry; the caption comes through the buddy's
// labelled-by relation); the entry is also the list's text, so that a reader
// without the selection interface finds it, and all of it is selected, so
// that a new entry put into it is spoken as the selection that replaced the
// old one.
class ComboBoxAccessible : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit ComboBoxAccessible(QComboBox* combo) : QAccessibleWidget(combo, QAccessible::ComboBox) {}

    void* interface_cast(QAccessible::InterfaceType t) override {
        if (t == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface*>(this);
        return QAccessibleWidget::interface_cast(t);
    }

    // The popup list first, then the line edit of an editable list.
    int childCount() const override {
        const QComboBox* c = combo();
        return c ? (c->isEditable() ? 2 : 1) : 0;
    }
    QAccessibleInterface* child(int index) const override {
        QComboBox* c = combo();
        if (!c)
            return nullptr;
        if (index == 0)
            return QAccessible::queryAccessibleInterface(c->view());
        if (index == 1 && c->isEditable())
            return QAccessible::queryAccessibleInterface(c->lineEdit());
        return nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        const QComboBox* c = combo();
        if (!c || !child)
            return -1;
        if (child->object() == c->view())
            return 0;
        if (c->isEditable() && child->object() == c->lineEdit())
            return 1;
        return -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override {
        const QComboBox* c = combo();
        if (c && c->isEditable() && c->lineEdit()->geometry().contains(c->mapFromGlobal(QPoint(x, y))))
            return child(1);
        return nullptr;
    }
    // An editable list hands its focus to its line edit, which does the typing.
    QAccessibleInterface* focusChild() const override {
        const QComboBox* c = combo();
        return c && c->isEditable() ? child(1) : nullptr;
    }

    QString text(QAccessible::Text t) const override {
        QString str;
        switch (t) {
        case QAccessible::Name:
        case QAccessible::Value:
            str = entry();
            break;
        case QAccessible::Accelerator:
            str = QKeySequence(Qt::Key_Down).toString(QKeySequence::NativeText);
            break;
        default:
            break;
        }
        // An empty list reads as its caption.
        return str.isEmpty() ? QAccessibleWidget::text(t) : str;
    }

    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        if (const QComboBox* c = combo()) {
            s.expandable = true;
            s.expanded = c->view()->isVisible();
            s.editable = c->isEditable();
        }
        return s;
    }

    QStringList actionNames() const override { return {showMenuAction(), pressAction()}; }
    void doAction(const QString& action) override {
        QComboBox* c = combo();
        if (!c || (action != showMenuAction() && action != pressAction()))
            return;
        if (c->view()->isVisible())
            c->hidePopup();
        else
            c->showPopup();
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

    // The entry as a read-only text, selected whole.
    void selection(int selectionIndex, int* startOffset, int* endOffset) const override {
        *startOffset = 0;
        *endOffset = selectionIndex == 0 ? int(entry().size()) : 0;
    }
    int selectionCount() const override { return entry().isEmpty() ? 0 : 1; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    QString text(int startOffset, int endOffset) const override {
        const QString e = entry();
        if (endOffset < 0 || endOffset > e.size())
            endOffset = int(e.size());
        if (startOffset < 0 || startOffset >= endOffset)
            return QString();
        return e.mid(startOffset, endOffset - startOffset);
    }
    int characterCount() const override { return int(entry().size()); }
    QRect characterRect(int) const override { return QRect(); }
    int offsetAtPoint(const QPoint&) const override { return -1; }
    void scrollToSubstring(int, int) override {}
    QString attributes(int, int* startOffset, int* endOffset) const override {
        *startOffset = 0;
        *endOffset = characterCount();
        return QString();
    }

private:
    QComboBox* combo() const { return qobject_cast<QComboBox*>(object()); }
    QString entry() const {
        const QComboBox* c = combo();
        if (!c)
            return QString();
        return c->isEditable() && c->lineEdit() ? c->lineEdit()->text() : c->currentText();
    }
};

QAccessibleInterface* makeInterface(const QString&, QObject* object) {
    // Asked for the most derived class first: any list, subclasses too.
    if (auto* combo = qobject_cast<QComboBox*>(object))
        return new ComboBoxAccessible(combo);
    return nullptr;
}

QAccessible::UpdateHandler nextHandler = nullptr;
void screenEvent(QAccessibleEvent* event);

// Hands an event on to whoever listened before: another handler, or the
// toolkit's bridge to the screen reader, reached by sending the event again
// with this handler out of the way.
void passOn(QAccessibleEvent* event) {
    if (nextHandler) {
        nextHandler(event);
        return;
    }
    // The toolkit hands a table its model change before any handler sees it;
    // sent again, the table would take the same change in a second time.
    // This toolkit's bridge does nothing further with it.
    if (event->type() == QAccessible::TableModelChanged)
        return;
    QAccessible::installUpdateHandler(nullptr);
    QAccessible::updateAccessibility(event);
    QAccessible::installUpdateHandler(&screenEvent);
}

QLineEdit* hiddenTextField(QAccessibleEvent* event) {
    auto* edit = qobject_cast<QLineEdit*>(event->object());
    return edit && edit->echoMode() != QLineEdit::Normal ? edit : nullptr;
}

QString masked(const QString& typed) { return QString(typed.size(), QLatin1Char('*')); }

bool isTextEvent(QAccessible::Event type) {
    return type == QAccessible::TextInserted || type == QAccessible::TextRemoved || type == QAccessible::TextUpdated;
}

// A field that hides its text tells how many characters changed, never which.
void screenHiddenText(QLineEdit* edit, QAccessibleEvent* event) {
    const QAccessible::Event type = event->type();
    if (edit->echoMode() == QLineEdit::NoEcho) {
        // It shows nothing, not even where the caret stands.
        if (isTextEvent(type) || type == QAccessible::TextCaretMoved || type == QAccessible::TextSelectionChanged)
            return;
        passOn(event);
        return;
    }
    switch (type) {
    case QAccessible::TextInserted: {
        auto* e = static_cast<QAccessibleTextInsertEvent*>(event);
        QAccessibleTextInsertEvent safe(edit, e->changePosition(), masked(e->textInserted()));
        safe.setCursorPosition(e->cursorPosition());
        passOn(&safe);
        return;
    }
    case QAccessible::TextRemoved: {
        auto* e = static_cast<QAccessibleTextRemoveEvent*>(event);
        QAccessibleTextRemoveEvent safe(edit, e->changePosition(), masked(e->textRemoved()));
        safe.setCursorPosition(e->cursorPosition());
        passOn(&safe);
        return;
    }
    case QAccessible::TextUpdated: {
        auto* e = static_cast<QAccessibleTextUpdateEvent*>(event);
        QAccessibleTextUpdateEvent safe(edit, e->changePosition(), masked(e->textRemoved()), masked(e->textInserted()));
        safe.setCursorPosition(e->cursorPosition());
        passOn(&safe);
        return;
    }
    default:
        passOn(event);
    }
}

void screenEvent(QAccessibleEvent* event) {
    if (QLineEdit* edit = hiddenTextField(event)) {
        screenHiddenText(edit, event);
        return;
    }
    passOn(event);
    // The toolkit tells a new entry as a value change, which its bridge turns
    // into a name change and a selection change the screen reader cannot
    // follow without the selection interface; the new entry put into the
    // list's text is what it speaks. An editable list's line edit tells its
    // own text.
    if (event->type() == QAccessible::ValueChanged) {
        auto* combo = qobject_cast<QComboBox*>(event->object());
        if (combo && !combo->isEditable() && !combo->currentText().isEmpty()) {
            QAccessibleTextInsertEvent entry(combo, 0, combo->currentText());
            passOn(&entry);
        }
    }
}

} // namespace

void installAccessibleInterfaces() {
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    QAccessible::installFactory(&makeInterface);
    nextHandler = QAccessible::installUpdateHandler(&screenEvent);
}

} // namespace ui
