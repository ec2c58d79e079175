/*
 * Steers the keyboard between a search field, a list panel and the panel's two buttons. A filter
 * on the panel follows its Show and Hide events; while the panel is shown, a second filter on the
 * application sees key presses before their widgets do. Those that pass the checks in eventFilter
 * go to keyPressed, which clicks a button, moves into the list or lets the key through.
 */
#include "platform/ui/picklistkeys.h"

#include <QAbstractButton>
#include <QTableView>
#include <QApplication>
#include <QKeyEvent>

// The panel owns this object, which therefore goes with it. The search field is optional and held
// by a QPointer, so it may be null or be destroyed earlier.
PickListKeys::PickListKeys(QWidget* panel, QTableView* list, QAbstractButton* pick, QAbstractButton* cancel,
                           QWidget* search)
    : QObject(panel), m_panel(panel), m_list(list), m_pick(pick), m_cancel(cancel), m_search(search) {}

PickListKeys* PickListKeys::install(QWidget* panel, QTableView* list, QAbstractButton* pick,
                                    QAbstractButton* cancel, QWidget* search) {
    auto* keys = new PickListKeys(panel, list, pick, cancel, search);
    list->setTabKeyNavigation(false);
    for (QAbstractButton* b : {pick, cancel})
        b->setFocusPolicy(Qt::StrongFocus);
    if (search) {
        QWidget::setTabOrder(search, list);
        QWidget::setTabOrder(list, pick);
        QWidget::setTabOrder(pick, cancel);
    }
    panel->installEventFilter(keys);
    // A panel that is already visible sends no Show event, so its opening is handled here.
    if (panel->isVisible())
        keys->shown();
    return keys;
}

void PickListKeys::shown() {
    if (!m_watching) {
        // Installed last, the filter runs before the application-wide filters
        // of the window (Enter to the next field would take Enter from the list).
        qApp->installEventFilter(this);
        m_watching = true;
    }
    QWidget* focus = QApplication::focusWidget();
    const bool typing = focus && focus == m_search.data();
    if (!typing && !(focus && m_panel->isAncestorOf(focus)))
        focusList();
}

void PickListKeys::hidden() {
    if (m_watching) {
        qApp->removeEventFilter(this);
        m_watching = false;
    }
    // Qt would move the focus on to whatever follows the panel.
    QWidget* focus = QApplication::focusWidget();
    if (focus && m_panel->isAncestorOf(focus) && m_search && m_search->isVisible() && m_search->isEnabled())
        m_search->setFocus(Qt::OtherFocusReason);
}

void PickListKeys::focusList() {
    m_list->setFocus(Qt::TabFocusReason);
    QAbstractItemModel* model = m_list->model();
    // An entry that is already current is kept. Otherwise the first row is chosen through its
    // first visible column: with column 0 hidden, that is the cell at row 0, column 1.
    if (model && !m_list->currentIndex().isValid() && model->rowCount() > 0)
        for (int c = 0; c < model->columnCount(); ++c)
            if (!m_list->isColumnHidden(c)) {
                m_list->setCurrentIndex(model->index(0, c));
                break;
            }
}

bool PickListKeys::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_panel) {
        if (event->type() == QEvent::Show)
            shown();
        else if (event->type() == QEvent::Hide)
            hidden();
        return false;
    }
    if (event->type() != QEvent::KeyPress || !watched->isWidgetType() || !m_panel->isVisible())
        return false;
    auto* target = static_cast<QWidget*>(watched);
    // A key that a widget ignores is delivered again to its parents and passes this filter each
    // time; only the delivery to the focused widget counts.
    if (target != QApplication::focusWidget())
        return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    // The keypad's Enter carries KeypadModifier and must pass. With Shift, Ctrl or Alt held the
    // key is left to others.
    if (key->modifiers() & ~(Qt::KeypadModifier))
        return false;
    return keyPressed(target, key->key());
}

bool PickListKeys::keyPressed(QWidget* target, int key) {
    const bool inPanel = m_panel->isAncestorOf(target);
    const bool inSearch = target == m_search.data();
    if (!inPanel && !inSearch)
        return false;
    const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
    if (key == Qt::Key_Escape) {
        // The key is consumed, or a dialog under the panel would take Esc as its own and close.
        m_cancel->click();
        return true;
    }
    if (inSearch && key == Qt::Key_Down) {
        focusList();
        return true;
    }
    // Enter on 选中 or 取消 presses the button, as on every button.
    if (target != m_list || !enter)
        return false;
    if (m_pick->isEnabled())
        m_pick->click();
    // Consumed even when the pick button is disabled, so that Enter in the list does not reach the
    // window's own key rules.
    return true;
}
