#include "platform/ui/accessnames.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QAccessibleWidget>
#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>
#include <QPlainTextEdit>
#include <QSet>
#include <QPicture>
#include <QTextDocument>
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

// A label as the toolkit reads it, except that a value label with a caption
// beside it reads its own (empty) text and not the caption.
class LabelAccess : public QAccessibleWidget, public QAccessibleImageInterface {
public:
    explicit LabelAccess(QLabel* label) : QAccessibleWidget(label, QAccessible::StaticText) {}
    QLabel* label() const { return static_cast<QLabel*>(widget()); }
    bool showsPicture() const { return !label()->pixmap().isNull() || !label()->picture().isNull(); }

    QAccessible::Role role() const override {
        if (label()->movie())
            return QAccessible::Animation;
        return showsPicture() ? QAccessible::Graphic : QAccessible::StaticText;
    }

    QString text(QAccessible::Text t) const override {
        if (t != QAccessible::Name)
            return QAccessibleWidget::text(t);
        if (!widget()->accessibleName().isEmpty())
            return widget()->accessibleName();
        QString shown = label()->text();
        if (label()->textFormat() == Qt::RichText || (label()->textFormat() == Qt::AutoText && Qt::mightBeRichText(shown))) {
            QTextDocument doc;
            doc.setHtml(shown);
            shown = doc.toPlainText();
        }
        shown = stripMnemonic(shown);
        if (!shown.isEmpty() || showsPicture() || !hasCaptionBeside())
            return shown.isEmpty() ? QAccessibleWidget::text(t) : shown;
        return QString();
    }

    QList<QPair<QAccessibleInterface*, QAccessible::Relation>> relations(QAccessible::Relation match) const override {
        auto rels = QAccessibleWidget::relations(match);
        if ((match & QAccessible::Labelled) && label()->buddy())
            if (QAccessibleInterface* buddy = QAccessible::queryAccessibleInterface(label()->buddy()))
                rels.append({buddy, QAccessible::Labelled});
        return rels;
    }

    void* interface_cast(QAccessible::InterfaceType t) override {
        if (t == QAccessible::ImageInterface)
            return static_cast<QAccessibleImageInterface*>(this);
        return QAccessibleWidget::interface_cast(t);
    }
    QString imageDescription() const override { return widget()->toolTip(); }
    QSize imageSize() const override { return label()->pixmap().size(); }
    QPoint imagePosition() const override {
        return label()->pixmap().isNull() ? QPoint() : label()->mapToGlobal(QPoint(0, 0));
    }

private:
    // A single '&' marks a mnemonic; "&&" is a shown '&'.
    static QString stripMnemonic(const QString& text) {
        QString out;
        for (qsizetype i = 0; i < text.size(); ++i) {
            if (text[i] == u'&') {
                if (i + 1 < text.size() && text[i + 1] == u'&')
                    out += u'&', ++i;
                continue;
            }
            out += text[i];
        }
        return out;
    }
    // Where the toolkit finds the caption it would read: a sibling label.
    bool hasCaptionBeside() const {
        const QWidget* parent = widget()->parentWidget();
        if (!parent)
            return false;
        for (const QObject* o : parent->children())
            if (const auto* l = qobject_cast<const QLabel*>(o); l && l->buddy() == widget())
                return true;
        return false;
    }
};

// The window's announcer: a widget of no size that nobody sees or reaches,
// on the bus a notification whose name is the text told. The screen reader
// speaks a notification each time it is shown; the toolkit's bridge passes a
// changed description or name only as the object itself, which the reader
// cannot speak.
const QString kAnnouncer = QStringLiteral("announcer");

QAccessibleInterface* announcerFactory(const QString& className, QObject* object) {
    if (className == QLatin1String("QWidget") && object && object->objectName() == kAnnouncer && object->isWidgetType())
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Notification);
    return nullptr;
}

QWidget* announcerOf(QWidget* window, bool make) {
    auto* announcer = window->findChild<QWidget*>(kAnnouncer, Qt::FindDirectChildrenOnly);
    if (announcer || !make)
        return announcer;
    static const bool installed = [] {
        QAccessible::installFactory(announcerFactory);
        return true;
    }();
    (void)installed;
    announcer = new QWidget(window);
    announcer->setObjectName(kAnnouncer);
    announcer->setFocusPolicy(Qt::NoFocus);
    announcer->setAttribute(Qt::WA_TransparentForMouseEvents);
    announcer->setGeometry(0, 0, 0, 0);
    announcer->hide();
    return announcer;
}

// One announcement on its announcer. It is shown at once in the active
// window; in another (under a dialog that is closing) only when that window
// is active again and has given the focus back, or the reader would cut it
// short to tell the window. It is taken back at the focused control's next
// key, click or focus loss, so that nothing stale stays on the bus.
class Announcement : public QObject {
public:
    Announcement(QWidget* control, QWidget* announcer) : QObject(announcer), control(control), window(control->window()) {
        setObjectName(QStringLiteral("announcement"));
        control->installEventFilter(this);
        if (window->isActiveWindow())
            announcer->show();
        else
            window->installEventFilter(this);
    }
    ~Announcement() override {
        if (control)
            control->removeEventFilter(this);
        if (window)
            window->removeEventFilter(this);
    }
    QWidget* announcer() const { return static_cast<QWidget*>(parent()); }
    // Hides the announcer and forgets its text.
    void end() {
        QWidget* shown = announcer();
        if (!shown)
            return;
        if (control)
            control->removeEventFilter(this);
        if (window)
            window->removeEventFilter(this);
        shown->hide();
        shown->setAccessibleName(QString());
        setParent(nullptr);
        deleteLater();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == window && watched != control) {
            if (event->type() == QEvent::WindowActivate) {
                window->removeEventFilter(this);
                QTimer::singleShot(0, this, [this] { announcer()->show(); });
            }
            return false;
        }
        switch (event->type()) {
        case QEvent::KeyPress:
            // Modifiers alone (a screen reader's own keys, an input method's
            // switch) type nothing.
            switch (static_cast<QKeyEvent*>(event)->key()) {
            case Qt::Key_Shift: case Qt::Key_Control: case Qt::Key_Alt: case Qt::Key_Meta:
            case Qt::Key_AltGr: case Qt::Key_CapsLock: case Qt::Key_NumLock: case Qt::Key_Super_L:
            case Qt::Key_Super_R:
                return false;
            default:
                break;
            }
            end();
            break;
        case QEvent::MouseButtonPress:
        case QEvent::FocusOut:
            end();
            break;
        default:
            break;
        }
        return false;
    }

private:
    QPointer<QWidget> control;
    QPointer<QWidget> window;
};

QAccessibleInterface* labelFactory(const QString& className, QObject* object) {
    if (className == QLatin1String("QLabel") && object && object->isWidgetType())
        return new LabelAccess(static_cast<QLabel*>(object));
    return nullptr;
}

} // namespace

void installLabelAccess() {
    static const bool installed = [] {
        QAccessible::installFactory(labelFactory);
        return true;
    }();
    (void)installed;
}

void announce(QWidget* focused, const QString& text) {
    if (!focused)
        return;
    QWidget* announcer = announcerOf(focused->window(), !text.isEmpty());
    if (!announcer)
        return;
    if (auto* standing = announcer->findChild<Announcement*>(QString(), Qt::FindDirectChildrenOnly))
        standing->end();
    if (text.isEmpty())
        return;
    announcer->setAccessibleName(text);
    new Announcement(focused, announcer);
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
