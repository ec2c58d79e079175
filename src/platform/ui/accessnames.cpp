#include "platform/ui/accessnames.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSet>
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

// A field one types into; a list reads as its entry and is left alone.
bool isInput(const QWidget* w) {
    if (qobject_cast<const QLineEdit*>(w))
        return !qobject_cast<const QComboBox*>(w->parentWidget()) && !qobject_cast<const QAbstractSpinBox*>(w->parentWidget());
    return qobject_cast<const QAbstractSpinBox*>(w) || qobject_cast<const QPlainTextEdit*>(w) ||
           qobject_cast<const QTextEdit*>(w);
}

// A text of nothing but signs: "+", "…", "...".
bool isSymbol(const QString& text) {
    for (QChar c : text)
        if (c.isLetterOrNumber())
            return false;
    return true;
}

} // namespace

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
    QSet<const QWidget*> captioned;
    for (QLabel* label : window->findChildren<QLabel*>())
        if (label->buddy())
            captioned.insert(label->buddy());
    for (QGroupBox* group : window->findChildren<QGroupBox*>()) {
        QList<QWidget*> fields;
        for (QWidget* w : group->findChildren<QWidget*>())
            if (isInput(w) || qobject_cast<QComboBox*>(w))
                fields << w;
        if (fields.size() == 1 && isInput(fields.first()) && !captioned.contains(fields.first()) &&
            fields.first()->accessibleName().isEmpty())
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
