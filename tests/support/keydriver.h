#pragma once
// Drives the program's modal windows by keys alone, as an operator at the
// keyboard does.
#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QTimer>
#include <QWindow>
#include <QtTest>

#include "testsupport.h"
#include <deque>
#include <functional>

namespace testsupport {

// Each step waits until its window (by objectName) has the keyboard focus,
// then sends its keys to that window's QWindow, so that modal blocking applies
// as it does to real keys. Steps run from the event loop: the key that opens
// a modal dialog returns only when the dialog closes, while the next steps
// drive the dialog. A step that waits too long for its window rejects every
// open dialog (so the test does not hang) and the driver reports where.
class KeyDriver : public QObject {
public:
    using Keys = std::function<void(QWindow*)>;

    KeyDriver& in(const QString& window, Keys keys) {
        m_steps.push_back({window, std::move(keys)});
        return *this;
    }
    void start() { QTimer::singleShot(0, this, [this] { next(); }); }
    bool finished() const { return m_steps.empty() && m_stuck.isEmpty(); }
    // The window a step waited for in vain, with the window that had the focus.
    QString stuck() const { return m_stuck; }

    // The key n times.
    static void press(QWindow* w, Qt::Key key, int n = 1, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        for (int i = 0; i < n; ++i)
            QTest::keyClick(w, key, mods);
    }
    static void type(QWindow* w, const char* text) {
        for (const char* c = text; *c; ++c)
            QTest::keyClick(w, *c);
    }
    // Tab until the focus is on the control (the operator watches the screen);
    // false when a whole round of the window did not reach it.
    static bool tabTo(QWindow* w, const QString& objectName) {
        for (int i = 0; i < 200; ++i) {
            if (QApplication::focusWidget() && QApplication::focusWidget()->objectName() == objectName)
                return true;
            QTest::keyClick(w, Qt::Key_Tab);
        }
        return false;
    }
    static QString focusName() {
        return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString();
    }

private:
    struct Step {
        QString window;
        Keys keys;
    };
    static QWidget* focusedWindow() {
        QWidget* active = QApplication::activeWindow();
        if (!active || !active->windowHandle() || QGuiApplication::focusWindow() != active->windowHandle())
            return nullptr;
        return active;
    }
    void next() {
        if (m_steps.empty())
            return;
        QWidget* window = focusedWindow();
        if (!window || window->objectName() != m_steps.front().window) {
            // A window manager gives the focus back to the dialog under a
            // closed one; the offscreen platform does not.
            if (!window)
                if (QWidget* modal = QApplication::activeModalWidget(); modal && modal->isVisible()) {
                    modal->activateWindow();
                    QApplication::setActiveWindow(modal);
                }
            if (++m_waits < 300) {
                QTimer::singleShot(10, this, [this] { next(); });
                return;
            }
            const QWindow* focus = QGuiApplication::focusWindow();
            m_stuck = m_steps.front().window + QStringLiteral(" (active: ") +
                      (QApplication::activeWindow() ? QApplication::activeWindow()->objectName() : QString()) +
                      QStringLiteral(", focus: ") + (focus ? focus->objectName() : QString()) + u')';
            m_steps.clear();
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* d = qobject_cast<QDialog*>(w); d && d->isVisible())
                    d->reject();
            return;
        }
        m_waits = 0;
        Step step = std::move(m_steps.front());
        m_steps.pop_front();
        // Scheduled first: the keys may open a modal dialog and return only
        // after it closes; the next steps run inside it.
        QTimer::singleShot(20, this, [this] { next(); });
        step.keys(window->windowHandle());
    }

    std::deque<Step> m_steps;
    int m_waits = 0;
    QString m_stuck;
};

// The scripted seam for key drivers: every dialog is shown modally (exec)
// and answers to keys; message boxes stay scripted.
class ModalSeam : public ScriptedSeam {
public:
    int execDialog(QDialog* dialog) override { return dialog->exec(); }
};

} // namespace testsupport
