#include "platform/ui/accessnames.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QSet>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace ui {

namespace {

QString buddyCaption(const QWidget* field) {
    if (!field || !field->window())
        return QString();
    for (const QLabel* label : field->window()->findChildren<QLabel*>())
        if (label->buddy() == field)
            return label->text();
    return QString();
}

// A combo box told by its caption, with its entry as its value.
class AccessibleComboBox : public QAccessibleWidget {
public:
    explicit AccessibleComboBox(QComboBox* combo) : QAccessibleWidget(combo, QAccessible::ComboBox) {}
    QComboBox* combo() const { return static_cast<QComboBox*>(widget()); }

    QString text(QAccessible::Text t) const override {
        switch (t) {
        case QAccessible::Name:
            return fieldCaption(combo());
        case QAccessible::Value:
            return combo()->currentText();
        default:
            return QAccessibleWidget::text(t);
        }
    }
    int childCount() const override { return combo()->view() ? 1 : 0; }
    QAccessibleInterface* child(int index) const override {
        return index == 0 && combo()->view() ? QAccessible::queryAccessibleInterface(combo()->view()) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        return child && child->object() == combo()->view() ? 0 : -1;
    }
};

QAccessibleInterface* comboFactory(const QString& key, QObject* object) {
    if (key == QLatin1String("QComboBox"))
        if (auto* combo = qobject_cast<QComboBox*>(object))
            return new AccessibleComboBox(combo);
    return nullptr;
}

bool isField(const QWidget* w) {
    if (qobject_cast<const QLineEdit*>(w))
        return !qobject_cast<const QComboBox*>(w->parentWidget()) && !qobject_cast<const QAbstractSpinBox*>(w->parentWidget());
    return qobject_cast<const QComboBox*>(w) || qobject_cast<const QAbstractSpinBox*>(w) ||
           qobject_cast<const QPlainTextEdit*>(w) || qobject_cast<const QTextEdit*>(w);
}

// A text of nothing but signs: "+", "…", "...".
bool isSymbol(const QString& text) {
    for (QChar c : text)
        if (c.isLetterOrNumber())
            return false;
    return true;
}

} // namespace

void installAccessibleNames() {
    static bool installed = false;
    if (!installed)
        QAccessible::installFactory(comboFactory);
    installed = true;
}

void setCaption(QWidget* field, const QString& caption) {
    if (field)
        field->setAccessibleName(caption);
}

QString fieldCaption(const QWidget* field) {
    if (!field)
        return QString();
    if (!field->accessibleName().isEmpty())
        return field->accessibleName();
    return buddyCaption(field);
}

void nameControls(QWidget* window) {
    if (!window)
        return;
    // A field is captioned by the first label that names it, as buddyCaption
    // finds it; walking the labels once keeps a window of many labels cheap.
    QSet<const QWidget*> captioned;
    for (QLabel* label : window->findChildren<QLabel*>()) {
        QWidget* field = label->buddy();
        if (!field || captioned.contains(field))
            continue;
        captioned.insert(field);
        // A button is told by its own text; a label beside it captions its group.
        if (field->accessibleName().isEmpty() && !qobject_cast<QAbstractButton*>(field))
            field->setAccessibleName(label->text());
    }
    for (QGroupBox* group : window->findChildren<QGroupBox*>()) {
        QList<QWidget*> fields;
        for (QWidget* w : group->findChildren<QWidget*>())
            if (isField(w))
                fields << w;
        if (fields.size() == 1 && fields.first()->accessibleName().isEmpty())
            fields.first()->setAccessibleName(group->title());
    }
    for (QAbstractButton* button : window->findChildren<QAbstractButton*>()) {
        QString text = button->text();
        text.remove(u'&');
        if (button->accessibleName().isEmpty() && isSymbol(text) && !button->toolTip().isEmpty())
            button->setAccessibleName(button->toolTip());
    }
}

} // namespace ui
