/*
 * Builds list windows over a database dataset and the dialogs that edit their rows. A window's
 * constructor makes the controls from a shape. The grid gets its rows later, in openList(), which
 * binds, filters, opens and lays out in that order. An editor followed by a list emits saved()
 * after its statement has run, and the list then reopens its dataset and hides and sizes the
 * columns again. The search window swaps the dataset's filter for one built from its controls.
 * Closing goes through done(), which leaves the dataset unfiltered and closed.
 */
#include "shared/catalogue.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QPushButton>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "platform/ui/dialoglook.h"
#include "shared/qmsvkrDM.h"
#include "platform/db/dataset.h"
#include "platform/grid/datagrid.h"
#include "platform/input/inputrules.h"
#include "platform/ui/messages.h"
#include "platform/ui/widgets.h"

namespace catalogue {

namespace {

// The bare field name, for access through the dataset; the filter text in EnabledOnly writes the
// same field in brackets.
const QString kDisabledField = QStringLiteral("禁用");

QToolButton* makeToolButton(QToolBar* bar, const QString& objectName, const QString& text, QStyle::StandardPixmap icon) {
    QToolButton* b = ui::speedButton(objectName, text, icon, bar, 56);
    bar->addWidget(b);
    return b;
}

QAction* makeMenuItem(QMenu* menu, const QString& objectName, const QString& text) {
    QAction* a = menu->addAction(text);
    a->setObjectName(objectName);
    return a;
}

} // namespace

// --- helpers ------------------------------------------------------------------

void postOrCancel(db::DataSet& ds) {
    // The bare throw passes on the original exception after the cancel, so callers still see the
    // error of the failed post.
    try {
        ds.post();
    } catch (...) {
        ds.cancel();
        throw;
    }
}

// Everything is hidden first and the listed columns are then shown, so a field added to the query
// stays invisible until a shape names it. A listed field the dataset lacks is skipped. Without an
// open dataset the grid is left as it is.
void layoutColumns(DataGrid* grid, const QList<Column>& columns) {
    const db::DataSet* ds = grid->dataSet();
    if (!ds || !ds->isOpen())
        return;
    // The grid's columns are the dataset's fields in order.
    for (int c = 0; c < ds->fieldCount(); ++c)
        grid->setColumnHidden(c, true);
    for (const Column& col : columns) {
        const int c = ds->fieldIndex(col.field);
        if (c < 0)
            continue;
        grid->setColumnHidden(c, false);
        grid->fitColumn(c, col.width);
    }
}

void fillList(QComboBox* list, const QStringList& items) {
    list->clear();
    list->addItems(items);
    // Adding items to an empty combo box makes Qt select the first one, so the selection is
    // removed afterwards.
    list->setCurrentIndex(-1);
}

void selectItem(QComboBox* list, const QString& text) {
    // findText() gives -1 for an unknown text, and index -1 clears the selection instead of
    // keeping the previous item.
    list->setCurrentIndex(list->findText(text, Qt::MatchFixedString));
}

QDoubleSpinBox* makeMoneyEdit(QWidget* parent, const QString& objectName) {
    auto* e = new QDoubleSpinBox(parent);
    e->setObjectName(objectName);
    // The C locale fixes the decimal sign as a point, whatever the system's regional settings.
    e->setLocale(QLocale::c());
    e->setButtonSymbols(QAbstractSpinBox::NoButtons);
    e->setDecimals(2);
    e->setRange(0, 999999999.99);
    e->setGroupSeparatorShown(false);
    e->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return e;
}

bool refuseEmpty(QLineEdit* edit, const QString& message) {
    // Text made of blanks only counts as empty; the edit's own text is not trimmed by this check.
    if (!edit->text().trimmed().isEmpty())
        return false;
    ui::error(message, edit->window());
    edit->setFocus();
    return true;
}

bool refuseExisting(db::DataSet* lookup, const QString& param, const QString& value, QLineEdit* edit,
                    const QString& message) {
    // Closed before the parameter changes, so that open() runs with the new value, and closed
    // again before the message, so both outcomes leave the look-up closed. Any row found counts as
    // a duplicate: this function does not tell the row being modified from another one.
    lookup->close();
    lookup->setParam(param, value);
    lookup->open();
    const bool found = !lookup->isEmpty();
    lookup->close();
    if (!found)
        return false;
    ui::error(message, edit->window());
    edit->setFocus();
    return true;
}

// --- list window ----------------------------------------------------------------

ListWindow::ListWindow(const ListShape& shape, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMaximizeButtonHint |
                          Qt::CustomizeWindowHint),
      m_shape(shape) {
    setWindowTitle(shape.caption);

    ToolBar1 = new QToolBar(this);
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    ToolBar1->setMovable(false);
    ToolButton1 = makeToolButton(ToolBar1, QStringLiteral("ToolButton1"), shape.addText, QStyle::SP_FileDialogNewFolder);
    ToolButton2 = makeToolButton(ToolBar1, QStringLiteral("ToolButton2"), QStringLiteral("修改"),
                                 QStyle::SP_FileDialogContentsView);
    ToolButton3 = makeToolButton(ToolBar1, QStringLiteral("ToolButton3"), QStringLiteral("删除"), QStyle::SP_TrashIcon);
    // Numbers the buttons after the three fixed ones: with printing, print is ToolButton4 and exit
    // ToolButton5; without it, exit is ToolButton4.
    int next = 4;
    if (shape.printButton)
        printButton = makeToolButton(ToolBar1, QStringLiteral("ToolButton%1").arg(next++), QStringLiteral("打印"),
                                     QStyle::SP_DialogSaveButton);
    exitButton = makeToolButton(ToolBar1, QStringLiteral("ToolButton%1").arg(next), QStringLiteral("退出"),
                                QStyle::SP_DialogCloseButton);

    Panel1 = new QWidget(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    filterBar = new QHBoxLayout(Panel1);
    filterBar->setContentsMargins(4, 2, 4, 2);

    // The grid gets no dataset here, because dataSet() is pure virtual and must not be called from
    // this constructor.
    DBGrid1 = ui::grid(QStringLiteral("DBGrid1"), this);
    DBGrid1->setVariant(shape.variant);
    DBGrid1->setContextMenuPolicy(Qt::CustomContextMenu);

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    // value() yields an empty string for a missing entry, so a shape with fewer than three menu
    // texts gives blank items rather than an index out of range.
    N1 = makeMenuItem(PopupMenu1, QStringLiteral("N1"), shape.menuTexts.value(0));
    N2 = makeMenuItem(PopupMenu1, QStringLiteral("N2"), shape.menuTexts.value(1));
    N3 = makeMenuItem(PopupMenu1, QStringLiteral("N3"), shape.menuTexts.value(2));
    if (shape.disableItem) {
        PopupMenu1->addSeparator()->setObjectName(QStringLiteral("N4"));
        N5 = makeMenuItem(PopupMenu1, QStringLiteral("N5"), QStringLiteral("禁用"));
    }

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(ToolBar1);
    layout->addWidget(Panel1);
    layout->addWidget(DBGrid1, 1);
    Panel1->hide(); // shown by windows that put filter controls into it
    resize(shape.size);

    // Add and modify are forwarded without asking hasRows(), from the buttons, the menu and the
    // double click alike; an override that needs a current row has to check for itself.
    connect(ToolButton1, &QToolButton::clicked, this, [this] { addClicked(); });
    connect(ToolButton2, &QToolButton::clicked, this, [this] { modifyClicked(); });
    connect(ToolButton3, &QToolButton::clicked, this, &ListWindow::deleteClicked);
    if (printButton)
        connect(printButton, &QToolButton::clicked, this, [this] { printClicked(); });
    connect(exitButton, &QToolButton::clicked, this, &ListWindow::exitClicked);
    connect(N1, &QAction::triggered, this, [this] { addClicked(); });
    connect(N2, &QAction::triggered, this, [this] { modifyClicked(); });
    connect(N3, &QAction::triggered, this, &ListWindow::deleteClicked);
    if (N5)
        connect(N5, &QAction::triggered, this, &ListWindow::toggleDisabled);
    connect(DBGrid1, &QAbstractItemView::doubleClicked, this, [this] { modifyClicked(); });
    // A scroll area reports this position relative to its viewport, so mapping it from the grid
    // itself would shift the menu by the header and frame.
    connect(DBGrid1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { PopupMenu1->popup(DBGrid1->viewport()->mapToGlobal(at)); });
}

bool ListWindow::hasRows() const {
    const db::DataSet* ds = dataSet();
    return ds && ds->isOpen() && !ds->isEmpty();
}

void ListWindow::applyLayout() { layoutColumns(DBGrid1, m_shape.columns); }

void ListWindow::openList(const QString& filter) {
    db::DataSet* ds = dataSet();
    // Bound before the layout, since layoutColumns() reads the dataset from the grid. Setting the
    // filter even when it is empty removes one left by an earlier use.
    DBGrid1->setDataSet(ds);
    ds->close();
    applyFilter(*ds, filter);
    ds->open();
    applyLayout();
}

void ListWindow::reopenList() {
    dataSet()->open();
    applyLayout();
}

void ListWindow::follow(EditDialog* editor) {
    // The unique connection lets a window call this before every showing of the same dialog
    // without reopening the list several times per save. It works only with a member function as
    // the slot, not with a lambda.
    if (editor)
        connect(editor, &EditDialog::saved, this, &ListWindow::editorSaved, Qt::UniqueConnection);
}

void ListWindow::editorSaved() {
    // A save can arrive after done() has closed the dataset; the list then stays closed.
    if (dataSet() && dataSet()->isOpen())
        reopenList();
}

void ListWindow::deleteClicked() {
    // mayDelete() runs before the question, so a refused row is never asked about, and it can rely
    // on a current row being there.
    if (!hasRows() || !mayDelete())
        return;
    if (!ui::confirm(m_shape.deleteQuestion, this))
        return;
    deleteCurrent();
}

void ListWindow::deleteCurrent() { dataSet()->deleteRow(); }

void ListWindow::toggleDisabled() {
    if (!hasRows())
        return;
    db::DataSet* ds = dataSet();
    ds->edit();
    ds->setValue(kDisabledField, !ds->asBool(kDisabledField));
    postOrCancel(*ds);
}

// reject() leads to done(), as the title bar's close button does through QDialog, so the clean-up
// stands there alone.
void ListWindow::exitClicked() { reject(); }

void ListWindow::done(int r) {
    if (db::DataSet* ds = dataSet()) {
        applyFilter(*ds, QString());
        ds->close();
    }
    QDialog::done(r);
}

// --- search list window ------------------------------------------------------------

QLabel* SearchListWindow::addSearchBar(const SearchTexts& texts) {
    // Kept for applySearch(), which runs long after the texts are gone. No filter is applied while
    // the bar is built: the first rows depend on the filter given to openList().
    m_nameColumn = texts.nameColumn;
    Edit1 = ui::lineEdit(QStringLiteral("Edit1"), Panel1, texts.editWidth);
    QLabel* caption = ui::buddyLabel(texts.caption, Edit1, texts.captionName, Panel1);
    Button1 = ui::button(QStringLiteral("查询"), QStringLiteral("Button1"), Panel1);
    CheckBox1 = ui::checkBox(texts.showDisabled, QStringLiteral("CheckBox1"), Panel1);

    filterBar->addWidget(caption);
    filterBar->addWidget(Edit1);
    filterBar->addWidget(Button1);
    filterBar->addSpacing(12);
    filterBar->addWidget(CheckBox1);
    filterBar->addStretch();
    Panel1->show();

    connect(Button1, &QPushButton::clicked, this, &SearchListWindow::queryClicked);
    connect(CheckBox1, &QCheckBox::toggled, this, &SearchListWindow::refilter);
    return caption;
}

void SearchListWindow::applySearch(bool withName) {
    // Until addSearchBar() has run there are no controls to read, so a refilter() triggered early
    // by a window's own controls does nothing.
    if (!Edit1)
        return;
    FilterBuilder f;
    addOwnConditions(f);
    // Leaving the name out does not clear the edit. After a query for "王", ticking the box lists
    // rows of other names too while "王" still stands in the edit; pressing the query button
    // applies it again.
    if (withName)
        f.like(m_nameColumn, Edit1->text());
    if (!CheckBox1->isChecked())
        f.add(EnabledOnly);
    f.applyTo(*dataSet());
}

void SearchListWindow::queryClicked() { applySearch(true); }

void SearchListWindow::refilter() { applySearch(false); }

void EditDialog::write(const QString& sql, const QVariantMap& params) {
    // An exception from the statement skips the signal, so lists reload only after a completed
    // call. A following list is reopened before write() returns.
    qmsvkrDMForm->execChange(sql, params);
    emit saved();
}

// --- edit dialog ----------------------------------------------------------------

EditDialog::EditDialog(const QString& caption, QWidget* parent) : QDialog(parent) {
    makeFixedDialog(this);
    setWindowTitle(caption);
    // No default button: Enter moves on and never saves.
    BitBtn1 = ui::button(QStringLiteral("保存"), QStringLiteral("BitBtn1"), this);
    BitBtn2 = ui::button(QStringLiteral("取消"), QStringLiteral("BitBtn2"), this);
    connect(BitBtn1, &QPushButton::clicked, this, [this] { save(); });
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
}

// The tick counts only while adding: with tjbz false a ticked box still gives false.
bool EditDialog::continuesAdding() const { return tjbz && continueBox && continueBox->isChecked(); }

QCheckBox* EditDialog::makeContinueBox(const QString& objectName) {
    continueBox = ui::checkBox(QStringLiteral("保存后继续添加"), objectName, this);
    continueBox->setChecked(true);
    return continueBox;
}

QHBoxLayout* EditDialog::buttonRow() {
    // Call makeContinueBox() first; a box made later is not put into the row. It goes in front of
    // both buttons.
    QHBoxLayout* row = ui::buttonRow({BitBtn1, BitBtn2});
    if (continueBox)
        row->insertWidget(0, continueBox);
    return row;
}

void EditDialog::finishLayout() {
    // The buttons were made before the fields: they go to the end of the tab order.
    QWidget* last = nullptr;
    // The focus chain is a ring that ends back at the dialog. With BitBtn1, BitBtn2, field A, a
    // label, field B, the last tab stop found is B, and the order becomes A, B, BitBtn1, BitBtn2.
    // Skipping the buttons keeps either from being chosen as its own predecessor.
    for (QWidget* w = nextInFocusChain(); w && w != this; w = w->nextInFocusChain())
        if (w != BitBtn1 && w != BitBtn2 && (w->focusPolicy() & Qt::TabFocus))
            last = w;
    if (last) {
        setTabOrder(last, BitBtn1);
        setTabOrder(BitBtn1, BitBtn2);
    }
    NextFieldOnEnter::install(this);
    // Holds the dialog at its layout's preferred size. The layout must be set before this call, or
    // the constraint is not applied.
    if (layout())
        layout()->setSizeConstraint(QLayout::SetFixedSize);
}

} // namespace catalogue
