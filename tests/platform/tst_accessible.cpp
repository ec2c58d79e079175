#include <QAbstractItemView>
#include <algorithm>
#include <QAccessible>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>
#include <QtGui/private/qguiapplication_p.h>
#include <QtGui/qpa/qplatformaccessibility.h>
#include <QtGui/qpa/qplatformintegration.h>
#include <QtTest>
#include <memory>

#include "app/changemm.h"
#include "app/login.h"
#include "fixture.h"
#include "platform/ui/accessibleinterfaces.h"
#include "platform/ui/accessnames.h"

namespace {

// One event as the screen reader's bridge receives it.
struct Heard {
    QAccessible::Event type;
    QObject* object;
    QString inserted;
    QString removed;
};

QList<Heard> heard;

// Stands where the toolkit's bridge stands: behind the program's handler.
void hear(QAccessibleEvent* e) {
    Heard h{e->type(), e->object(), {}, {}};
    if (e->type() == QAccessible::TextInserted)
        h.inserted = static_cast<QAccessibleTextInsertEvent*>(e)->textInserted();
    else if (e->type() == QAccessible::TextRemoved)
        h.removed = static_cast<QAccessibleTextRemoveEvent*>(e)->textRemoved();
    else if (e->type() == QAccessible::TextUpdated) {
        h.inserted = static_cast<QAccessibleTextUpdateEvent*>(e)->textInserted();
        h.removed = static_cast<QAccessibleTextUpdateEvent*>(e)->textRemoved();
    }
    heard << h;
}

QList<Heard> heardFrom(const QObject* o) {
    QList<Heard> out;
    for (const Heard& h : heard)
        if (h.object == o)
            out << h;
    return out;
}

bool isText(QAccessible::Event t) {
    return t == QAccessible::TextInserted || t == QAccessible::TextRemoved || t == QAccessible::TextUpdated;
}

QAccessibleInterface* face(QObject* o) { return QAccessible::queryAccessibleInterface(o); }

// Every text the bridge can ask a field for, each joined in.
QString everythingReadable(QLineEdit* field) {
    QAccessibleInterface* a = face(field);
    QStringList out{a->text(QAccessible::Name), a->text(QAccessible::Value), a->text(QAccessible::Description)};
    QAccessibleTextInterface* t = a->textInterface();
    const int n = t->characterCount();
    out << t->text(0, n);
    const QList<QAccessible::TextBoundaryType> bounds{QAccessible::CharBoundary, QAccessible::WordBoundary,
                                                       QAccessible::SentenceBoundary, QAccessible::LineBoundary,
                                                       QAccessible::ParagraphBoundary, QAccessible::NoBoundary};
    for (int offset = -2; offset <= n; ++offset) {
        out << t->text(std::max(offset, 0), std::max(offset, 0) + 1);
        for (QAccessible::TextBoundaryType b : bounds) {
            int s = 0, e = 0;
            out << t->textAtOffset(offset, b, &s, &e) << t->textBeforeOffset(offset, b, &s, &e)
                << t->textAfterOffset(offset, b, &s, &e) << t->attributes(std::max(offset, 0), &s, &e);
        }
    }
    for (int i = 0; i < t->selectionCount(); ++i) {
        int s = 0, e = 0;
        t->selection(i, &s, &e);
        out << t->text(s, e);
    }
    return out.join(u'|');
}

// A small window with a captioned field or list, shown and active.
struct Window {
    QDialog dialog;
    QLabel* caption = new QLabel(QStringLiteral("会员类型"), &dialog);
    QVBoxLayout* layout = new QVBoxLayout(&dialog);
    Window() { layout->addWidget(caption); }
    template <class W>
    W* add(W* w) {
        layout->addWidget(w);
        caption->setBuddy(w);
        return w;
    }
    void show() {
        dialog.show();
        dialog.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
    }
};

// The window's announcer and what it tells while shown.
QWidget* announcer(QWidget* window) { return window->findChild<QWidget*>(QStringLiteral("announcer")); }
QString told(QWidget* window) {
    QWidget* a = announcer(window);
    if (!a || !a->isVisible())
        return QString();
    QAccessibleInterface* i = face(a);
    return i->role() == QAccessible::Notification ? i->text(QAccessible::Name) : QStringLiteral("(not a notification)");
}

} // namespace

class TestAccessible : public QObject {
    Q_OBJECT

    std::unique_ptr<testsupport::Database> data;

private slots:
    void initTestCase() {
        // The bridge hears what the program's handler passes on.
        QAccessible::installUpdateHandler(&hear);
        ui::installAccessibleInterfaces();
        // What a screen reader's arrival does on the desktop.
        QPlatformAccessibility* platform = QGuiApplicationPrivate::platformIntegration()->accessibility();
        QVERIFY(platform);
        platform->setActive(true);
        QVERIFY(QAccessible::isActive());
    }
    void init() {
        data = std::make_unique<testsupport::Database>(
            QStringLiteral("insert into [操作人员] ([操作人员],[操作密码],[签单额度]) values('张三','',0),('李四','',0)"));
        heard.clear();
    }
    void cleanup() {
        delete changemmForm;
        changemmForm = nullptr;
        delete LoginForm;
        LoginForm = nullptr;
        data.reset();
    }

    // Typing, deleting, replacing and clearing: the bridge hears how many
    // characters changed, never which; a field that shows nothing tells nothing.
    void passwordsAreNeverTold_data() {
        QTest::addColumn<QString>("field");
        QTest::newRow("用户密码") << QStringLiteral("login");
        QTest::newRow("原密码") << QStringLiteral("changemm1");
        QTest::newRow("新密码") << QStringLiteral("changemm2");
        QTest::newRow("确认密码") << QStringLiteral("changemm3");
        QTest::newRow("shown while edited") << QStringLiteral("echoOnEdit");
        QTest::newRow("shows nothing") << QStringLiteral("noEcho");
    }
    void passwordsAreNeverTold() {
        QFETCH(QString, field);
        Window plain;
        QLineEdit* edit = nullptr;
        if (field == QLatin1String("login")) {
            LoginForm = new TLoginForm;
            edit = LoginForm->Edit1;
        } else if (field.startsWith(QLatin1String("changemm"))) {
            changemmForm = new TchangemmForm;
            edit = changemmForm->findChild<QLineEdit*>(QStringLiteral("Edit") + field.right(1));
        } else {
            edit = plain.add(new QLineEdit);
            edit->setEchoMode(field == QLatin1String("noEcho") ? QLineEdit::NoEcho : QLineEdit::PasswordEchoOnEdit);
            plain.show();
            edit->setFocus();
        }
        QVERIFY(edit);
        QVERIFY(edit->echoMode() != QLineEdit::Normal);
        QVERIFY(face(edit));
        heard.clear();

        const QString typed = QStringLiteral("84x");
        QTest::keyClicks(edit, typed);
        QCOMPARE(edit->text(), typed);
        QVERIFY2(!everythingReadable(edit).contains(u'8'), qPrintable(everythingReadable(edit)));
        QVERIFY(!everythingReadable(edit).contains(u'x'));
        QTest::keyClick(edit, Qt::Key_Backspace);
        QTest::keyClick(edit, Qt::Key_Left);
        QTest::keyClick(edit, Qt::Key_Delete);
        edit->selectAll();
        QTest::keyClicks(edit, QStringLiteral("9y"));
        edit->setText(QStringLiteral("7z"));
        edit->clear();

        int textEvents = 0;
        for (const Heard& h : heardFrom(edit)) {
            if (!isText(h.type))
                continue;
            ++textEvents;
            for (const QString& told : {h.inserted, h.removed})
                QVERIFY2(told.count(u'*') == told.size(), qPrintable(QStringLiteral("told \"%1\"").arg(told)));
        }
        if (edit->echoMode() == QLineEdit::NoEcho) {
            QCOMPARE(textEvents, 0);
            for (const Heard& h : heardFrom(edit))
                QVERIFY(h.type != QAccessible::TextCaretMoved && h.type != QAccessible::TextSelectionChanged);
        } else {
            // One each for 8, 4, x, the two deletions, the replaced selection, 9, y, the set text, the clearing.
            QVERIFY2(textEvents >= 8, qPrintable(QString::number(textEvents)));
        }
    }

    // The handler only screens: a plain field still tells what is typed, and
    // the list's own events still reach the bridge.
    void plainFieldsAreTold() {
        Window w;
        auto* edit = w.add(new QLineEdit);
        heard.clear();
        QTest::keyClicks(edit, QStringLiteral("w5"));
        QStringList inserted;
        for (const Heard& h : heardFrom(edit))
            if (h.type == QAccessible::TextInserted)
                inserted << h.inserted;
        QCOMPARE(inserted, (QStringList{QStringLiteral("w"), QStringLiteral("5")}));
    }

    // A list reads as the bridge asks it: its role, its entry as name, value
    // and selected text, its caption through the buddy relation, the popup
    // list as its child; on focus and after the entry changes.
    void listTellsItsEntry() {
        LoginForm = new TLoginForm;
        QComboBox* combo = LoginForm->ComboBox1;
        LoginForm->show();
        LoginForm->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(LoginForm));
        heard.clear();
        combo->setFocus();
        QTRY_VERIFY(combo->hasFocus());
        bool focused = false;
        for (const Heard& h : heardFrom(combo))
            focused = focused || h.type == QAccessible::Focus;
        QVERIFY(focused);

        auto reads = [&](const QString& entry) {
            QAccessibleInterface* a = face(combo);
            QCOMPARE(a->role(), QAccessible::ComboBox);
            QCOMPARE(a->text(QAccessible::Value), entry);
            QCOMPARE(a->text(QAccessible::Name), entry);
            QVERIFY(a->state().focused);
            QVERIFY(a->state().expandable && !a->state().expanded);
            const auto labels = a->relations(QAccessible::Label);
            QCOMPARE(labels.size(), 1);
            QCOMPARE(labels.first().first->object(), LoginForm->Label1);
            QCOMPARE(a->childCount(), 1);
            QCOMPARE(a->child(0)->object(), combo->view());
            QCOMPARE(a->indexOfChild(a->child(0)), 0);
            QCOMPARE(a->child(0)->parent()->object(), combo);
            QAccessibleTextInterface* t = a->textInterface();
            QVERIFY(t);
            QCOMPARE(t->characterCount(), int(entry.size()));
            QCOMPARE(t->text(0, t->characterCount()), entry);
            QCOMPARE(t->text(0, -1), entry);
            QCOMPARE(t->selectionCount(), 1);
            int s = -1, e = -1;
            t->selection(0, &s, &e);
            QCOMPARE(t->text(s, e), entry);
        };
        reads(QStringLiteral("超级用户"));

        heard.clear();
        QTest::keyClick(combo, Qt::Key_Down);
        QCOMPARE(combo->currentText(), QStringLiteral("张三"));
        QStringList told;
        for (const Heard& h : heardFrom(combo))
            if (h.type == QAccessible::TextInserted)
                told << h.inserted;
        QCOMPARE(told, QStringList{QStringLiteral("张三")});
        // The login moves on to the password once an operator is chosen.
        combo->setFocus();
        reads(QStringLiteral("张三"));
    }

    // An empty list reads as its caption; an editable one as what is typed,
    // which its line edit tells, so the list adds nothing of its own.
    void listEdgeCases() {
        Window w;
        auto* combo = w.add(new QComboBox);
        QAccessibleInterface* a = face(combo);
        QCOMPARE(a->text(QAccessible::Name), QStringLiteral("会员类型"));
        QCOMPARE(a->text(QAccessible::Value), QString());
        QCOMPARE(a->textInterface()->selectionCount(), 0);

        combo->setEditable(true);
        combo->addItems({QStringLiteral("金卡"), QStringLiteral("银卡")});
        QCOMPARE(a->childCount(), 2);
        QCOMPARE(a->child(1)->object(), combo->lineEdit());
        QCOMPARE(a->focusChild()->object(), combo->lineEdit());
        QVERIFY(a->state().editable);
        heard.clear();
        combo->setCurrentIndex(1);
        QCOMPARE(a->text(QAccessible::Value), QStringLiteral("银卡"));
        for (const Heard& h : heardFrom(combo))
            QVERIFY(!isText(h.type));
    }

    // An announcement is a notification of its text that shows on the bus
    // while the focus stays in the field; it goes at the field's next key,
    // click or focus loss, or an empty announcement; a modifier alone keeps it.
    void announcementGivesWayToTheField_data() {
        QTest::addColumn<QString>("then");
        QTest::addColumn<bool>("stays");
        QTest::newRow("a key typed") << "key" << false;
        QTest::newRow("a click") << "click" << false;
        QTest::newRow("the focus gone") << "focus" << false;
        QTest::newRow("nothing to tell") << "empty" << false;
        QTest::newRow("a modifier alone") << "shift" << true;
    }
    void announcementGivesWayToTheField() {
        QFETCH(QString, then);
        QFETCH(bool, stays);
        Window w;
        auto* field = w.add(new QLineEdit);
        auto* other = new QLineEdit(&w.dialog);
        w.layout->addWidget(other);
        w.show();
        field->setFocus();
        heard.clear();
        ui::announce(field, QStringLiteral("已读入会员：张三"));
        QCOMPARE(told(&w.dialog), QStringLiteral("已读入会员：张三"));
        QVERIFY(std::any_of(heard.cbegin(), heard.cend(), [&w](const Heard& h) {
            return h.type == QAccessible::ObjectShow && h.object == announcer(&w.dialog);
        }));
        QCOMPARE(w.dialog.focusWidget(), field);

        if (then == u"key")
            QTest::keyClick(field, Qt::Key_1);
        else if (then == u"click")
            QTest::mouseClick(field, Qt::LeftButton);
        else if (then == u"focus")
            other->setFocus();
        else if (then == u"empty")
            ui::announce(field, QString());
        else
            QTest::keyClick(field, Qt::Key_Shift);
        QCOMPARE(told(&w.dialog), stays ? QStringLiteral("已读入会员：张三") : QString());
        // The next one is shown anew, which is what the reader speaks.
        field->setFocus();
        heard.clear();
        ui::announce(field, QStringLiteral("卡内余额：10.00元"));
        QCOMPARE(told(&w.dialog), QStringLiteral("卡内余额：10.00元"));
        QVERIFY(!heardFrom(announcer(&w.dialog)).isEmpty());
    }

    // Told for a window under another one, an announcement waits until that
    // window is active again, so that the reader's telling of the window does
    // not cut it short.
    void announcementWaitsForItsWindow() {
        Window w;
        auto* field = w.add(new QLineEdit);
        w.show();
        field->setFocus();
        QDialog over;
        over.show();
        over.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&over));
        ui::announce(field, QStringLiteral("卡内余额：10.00元"));
        QCOMPARE(told(&w.dialog), QString());
        over.hide();
        w.dialog.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w.dialog));
        QTRY_COMPARE(told(&w.dialog), QStringLiteral("卡内余额：10.00元"));
        QCOMPARE(w.dialog.focusWidget(), field);
    }
};

QTEST_MAIN(TestAccessible)
#include "tst_accessible.moc"
