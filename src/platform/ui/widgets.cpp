/*
 * Builds the controls of the windows and gives some of them their keyboard behaviour. A factory
 * creates its control under the given parent, which then owns it, names it and returns a plain
 * pointer. The composite helpers are put together from the simpler ones: a caption helper takes
 * its label from buddyLabel, and the pick list takes its grid, buttons and button row from the
 * factories here. Keys on labels and menu buttons go through event filters that are children of
 * the control they watch, so a filter lives exactly as long as its control.
 */
#include "platform/ui/widgets.h"
#include "platform/ui/accessnames.h"

#include <QBoxLayout>
#include <QGridLayout>

#include <QApplication>
#include <QGuiApplication>
#include <QFontDatabase>

#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QDateEdit>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "platform/grid/datagrid.h"
#include "platform/input/inputrules.h"

namespace ui {

// The families stand in order of preference and the first one installed wins. With none installed
// the application's own font stays, changed only in size. The font database needs the application
// object, so call this after it is constructed.
QFont programFont() {
    static const char* const cjkFamilies[] = {"Noto Sans CJK SC", "Noto Sans SC", "Source Han Sans SC",
                                              "WenQuanYi Micro Hei", "Microsoft YaHei", "SimSun"};
    const QStringList installed = QFontDatabase::families();
    QFont font = QApplication::font();
    for (const char* family : cjkFamilies) {
        if (installed.contains(QLatin1String(family))) {
            // Built from the family name alone, so the application font's weight or style does not
            // carry over.
            font = QFont(QString::fromLatin1(family));
            break;
        }
    }
    font.setPointSize(10);
    return font;
}

// The access hook is requested before each label is made, so that no window has to remember it.
// The buddy has to exist by then: build the field first and its caption after it.
QLabel* buddyLabel(const QString& text, QWidget* buddy, const QString& objectName, QWidget* parent) {
    installLabelAccess();
    auto* l = new QLabel(text, parent);
    l->setObjectName(objectName);
    l->setBuddy(buddy);
    return l;
}

// The parent must not be null, because its style supplies the icon.
QToolButton* speedButton(const QString& objectName, const QString& text, QStyle::StandardPixmap icon, QWidget* parent,
                         int minimumWidth) {
    auto* b = new QToolButton(parent);
    b->setObjectName(objectName);
    b->setText(text);
    b->setIcon(parent->style()->standardIcon(icon));
    b->setIconSize(QSize(24, 24));
    b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    b->setAutoRaise(true);
    b->setMinimumWidth(minimumWidth);
    return b;
}

QLabel* valueLabel(const QString& objectName, QWidget* parent, int minimumWidth) {
    auto* l = new QLabel(parent);
    l->setObjectName(objectName);
    if (minimumWidth > 0)
        l->setMinimumWidth(minimumWidth);
    return l;
}

QPushButton* button(const QString& text, const QString& objectName, QWidget* parent) {
    auto* b = new QPushButton(text, parent);
    b->setObjectName(objectName);
    // Inside a QDialog a push button starts out as autoDefault, so Enter in a field could press
    // it.
    b->setAutoDefault(false);
    b->setDefault(false);
    return b;
}

namespace {

// The keys that open a menu button's menu, below the button.
class MenuKeys : public QObject {
public:
    // The filter is a child of the button, but the menu is only pointed to: it has to stay alive
    // as long as the button takes keys.
    MenuKeys(QAbstractButton* button, QMenu* menu) : QObject(button), m_button(button), m_menu(menu) {}

protected:
    // Takes Space and Down away from the button by returning true, and opens the menu itself;
    // other events pass through untouched.
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease)
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool opens = key->key() == Qt::Key_Space || key->key() == Qt::Key_Down;
        // Keys of the numeric pad carry KeypadModifier, so it is masked out and Down there still
        // opens the menu. With Shift, Ctrl or Alt held the key is left to the button.
        if (!opens || (key->modifiers() & ~Qt::KeypadModifier))
            return false;
        // The release too: the button is never pressed, so no click follows.
        if (event->type() == QEvent::KeyPress && !key->isAutoRepeat())
            m_menu->popup(m_button->mapToGlobal(QPoint(0, m_button->height())));
        // Auto-repeated presses end here as well: a held key opens the menu once.
        return true;
    }

private:
    QAbstractButton* m_button;
    QMenu* m_menu;
};

} // namespace

namespace {

// Turns a key press on the focused label into a left click, sent to the label as a press and a
// release.
class LabelKeys : public QObject {
public:
    explicit LabelKeys(QLabel* label) : QObject(label), m_label(label) {}

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        // Return is the main key and Enter the one on the numeric pad; the latter arrives with
        // KeypadModifier, which the next test therefore ignores.
        const bool clicks = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter || key->key() == Qt::Key_Space;
        if (!clicks || (key->modifiers() & ~Qt::KeypadModifier))
            return false;
        // A held key clicks once; its repeats are swallowed.
        if (key->isAutoRepeat())
            return true;
        // The click lands in the middle, so a handler that checks the position finds it inside: a
        // label of 100 x 20 is hit at (50, 10).
        const QPointF at = QRectF(m_label->rect()).center();
        const QPointF global = m_label->mapToGlobal(at);
        for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            // The buttons argument tells what is down after the event: the left button on the
            // press, nothing on the release.
            QMouseEvent click(type, at, global, Qt::LeftButton,
                              type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
            // sendEvent runs the handler before it returns, which is why the event may live on the
            // stack. A handler of the press must leave the label alive, as the release follows to
            // the same pointer.
            QCoreApplication::sendEvent(m_label, &click);
        }
        return true;
    }

private:
    QLabel* m_label;
};

} // namespace

// TabFocus admits the Tab key but no focus by mouse, so clicking the label leaves the focus where
// it was.
void clickableByKeys(QLabel* label) {
    label->setFocusPolicy(Qt::TabFocus);
    label->installEventFilter(new LabelKeys(label));
}

// Two separate paths: clicked serves the mouse, while MenuKeys consumes its keys before the button
// can turn them into a click. The menu is the context of the connection, which ends when the menu
// is destroyed. Call this once per button, since a second call would connect a second pop-up.
void popUpMenuOnClick(QAbstractButton* button, QMenu* menu) {
    QObject::connect(button, &QAbstractButton::clicked, menu, [menu] { menu->popup(QCursor::pos()); });
    button->installEventFilter(new MenuKeys(button, menu));
}

QToolButton* pickerButton(const QString& toolTip, const QString& objectName, QWidget* parent) {
    auto* b = new QToolButton(parent);
    b->setObjectName(objectName);
    b->setText(QStringLiteral("…"));
    b->setToolTip(toolTip);
    // Tab reaches it; Enter goes on from the field it serves.
    passedByEnter(b);
    return b;
}

QLineEdit* lineEdit(const QString& objectName, QWidget* parent, int width) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(objectName);
    if (width > 0)
        e->setFixedWidth(width);
    return e;
}

QLineEdit* numberEdit(const QString& objectName, QWidget* parent, int width) {
    QLineEdit* e = lineEdit(objectName, parent, width);
    e->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return e;
}

// A plain lineEdit with two rules attached, one for the keys it takes and one for being left
// empty. decimalEdit differs only in the key filter.
QLineEdit* countEdit(const QString& objectName, QWidget* parent, int width) {
    QLineEdit* e = lineEdit(objectName, parent, width);
    DigitKeyFilter::install(e);
    DefaultOnExit::install(e, QStringLiteral("0"));
    return e;
}

QLineEdit* decimalEdit(const QString& objectName, QWidget* parent, int width) {
    QLineEdit* e = lineEdit(objectName, parent, width);
    DecimalKeyFilter::install(e);
    DefaultOnExit::install(e, QStringLiteral("0"));
    return e;
}

QCheckBox* checkBox(const QString& text, const QString& objectName, QWidget* parent) {
    auto* b = new QCheckBox(text, parent);
    b->setObjectName(objectName);
    return b;
}

// Qt keeps override cursors on a stack, so these objects may nest. Each constructor pushes one and
// each destructor pops one; a copy would pop without having pushed, hence no copying.
WaitCursor::WaitCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }

WaitCursor::~WaitCursor() { QGuiApplication::restoreOverrideCursor(); }

// toggled also reports the button that loses its check, as when another radio button of a group is
// chosen; that signal is dropped here. Setting the check from code runs chosen too, but only if
// the state changes. The connection ends with context, and chosen must not be an empty function.
void onChosen(QAbstractButton* button, QObject* context, std::function<void()> chosen) {
    QObject::connect(button, &QAbstractButton::toggled, context, [chosen = std::move(chosen)](bool on) {
        if (on)
            chosen();
    });
}

QComboBox* dropDownList(const QString& objectName, QWidget* parent) {
    auto* c = new QComboBox(parent);
    c->setObjectName(objectName);
    c->setEditable(false);
    return c;
}

QDateEdit* dateEdit(const QString& objectName, QWidget* parent) {
    auto* e = new QDateEdit(parent);
    e->setObjectName(objectName);
    e->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    e->setCalendarPopup(true);
    return e;
}

DataGrid* grid(const QString& objectName, QWidget* parent) {
    auto* g = new DataGrid(parent);
    g->setObjectName(objectName);
    return g;
}

// The leading stretch pushes the buttons to the right, and a second one behind them centres them.
// Only the AlignHCenter bit is looked at, so any other alignment gives the right end. The row has
// no parent yet: the caller must add it to a layout, which takes it over.
QHBoxLayout* buttonRow(const QList<QWidget*>& buttons, Qt::Alignment align) {
    auto* row = new QHBoxLayout;
    row->addStretch();
    for (QWidget* b : buttons)
        row->addWidget(b);
    if (align & Qt::AlignHCenter)
        row->addStretch();
    return row;
}

// Hands the grid and the two buttons back through the reference parameters; the panel owns them.
QWidget* pickListPanel(QWidget* parent, const QString& name, DataGrid*& grid, const QString& gridName,
                       QPushButton*& pick, const QString& pickName, QPushButton*& cancel, const QString& cancelName) {
    auto* panel = new QFrame(parent);
    panel->setObjectName(name);
    panel->setFrameShape(QFrame::StyledPanel);
    // A child widget does not paint its own background by default, so the controls under the panel
    // would show through.
    panel->setAutoFillBackground(true);
    // The parameter grid hides the function of that name, hence the qualified call.
    grid = ui::grid(gridName, panel);
    pick = button(QStringLiteral("选中"), pickName, panel);
    cancel = button(QStringLiteral("取消"), cancelName, panel);
    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(grid, 1);
    layout->addLayout(buttonRow({pick, cancel}));
    // Otherwise a panel created before its window is shown would appear along with it.
    panel->hide();
    return panel;
}

// span counts the columns of the field alone: with column 0 and span 3 the caption takes column 0
// and the field columns 1 to 3.
QLabel* captionRow(QGridLayout* grid, int row, int column, const QString& caption, QWidget* field,
                   const QString& labelName, QWidget* parent, Qt::Alignment align, int span) {
    QLabel* label = buddyLabel(caption, field, labelName, parent);
    grid->addWidget(label, row, column, align);
    grid->addWidget(field, row, column + 1, 1, span);
    return label;
}

// Only the layout is placed in the grid, so the caller must have put buddy into it.
QLabel* captionRow(QGridLayout* grid, int row, int column, const QString& caption, QWidget* buddy, QLayout* field,
                   const QString& labelName, QWidget* parent, Qt::Alignment align) {
    QLabel* label = buddyLabel(caption, buddy, labelName, parent);
    grid->addWidget(label, row, column, align);
    grid->addLayout(field, row, column + 1);
    return label;
}

QLabel* captionPair(QBoxLayout* row, const QString& caption, QWidget* field, const QString& labelName, QWidget* parent) {
    QLabel* label = buddyLabel(caption, field, labelName, parent);
    row->addWidget(label);
    row->addWidget(field);
    return label;
}

} // namespace ui
