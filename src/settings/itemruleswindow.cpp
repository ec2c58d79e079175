/*
 * Shows a list of items with the rules of the selected one below it, and opens the rules dialog
 * for that item. ItemTabShape supplies texts, sizes and kinds, while fillItemList(), fillDetail()
 * and openRulesDialog() do the work that depends on the sort of rule. prepareItems() has to run
 * before the window is used, and done() closes both data sets again. Moving through the list
 * refreshes the detail through a signal; m_open and m_loading silence it while the list is being
 * loaded, filtered or closed, and the detail is then refreshed once at the end.
 */
#include "settings/itemruleswindow.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QTabWidget>
#include <QVBoxLayout>

#include "platform/ui/dialoglook.h"
#include "shared/qmsvkrDM.h"
#include "platform/db/dataset.h"
#include "platform/grid/datagrid.h"
#include "platform/input/inputrules.h"
#include "platform/ui/messages.h"
#include "platform/ui/widgets.h"

ItemRulesWindow::ItemRulesWindow(const ItemTabShape& shape, db::DataSet* detail, QWidget* parent)
    : QDialog(parent), m_shape(shape), m_detail(detail) {
    makeFixedDialog(this);

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));

    TabSheet1 = new QWidget;
    TabSheet1->setObjectName(QStringLiteral("TabSheet1"));
    QWidget* tab = TabSheet1;
    ComboBox1 = ui::dropDownList(QStringLiteral("ComboBox1"), tab);
    // This entry takes index 0, so the kinds of the shape start at index 1; kindCondition() allows
    // for the shift.
    ComboBox1->addItem(QStringLiteral("所有类型"));
    ComboBox1->addItems(shape.kindTexts);
    ComboBox1->setMinimumWidth(shape.kindWidth);
    Label1 = ui::buddyLabel(shape.kindCaption, ComboBox1, QStringLiteral("Label1"), tab);
    Edit1 = ui::lineEdit(QStringLiteral("Edit1"), tab, 150);
    Label3 = ui::buddyLabel(QStringLiteral("查询名称："), Edit1, QStringLiteral("Label3"), tab);
    BitBtn1 = ui::button(QStringLiteral("查询"), QStringLiteral("BitBtn1"), tab);
    BitBtn2 = ui::button(shape.setText, QStringLiteral("BitBtn2"), tab);
    BitBtn3 = ui::button(QStringLiteral("退出"), QStringLiteral("BitBtn3"), tab);

    DBGrid1 = ui::grid(QStringLiteral("DBGrid1"), tab);
    DBGrid1->setFixedSize(shape.listSize);
    DBGrid2 = ui::grid(QStringLiteral("DBGrid2"), tab);
    DBGrid2->setFixedSize(shape.detailSize);
    Label2 = ui::valueLabel(QStringLiteral("Label2"), tab);
    Label2->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
    Label4 = ui::buddyLabel(shape.detailCaption, DBGrid2, QStringLiteral("Label4"), tab);

    auto* bar = new QHBoxLayout;
    bar->addWidget(Label1);
    bar->addWidget(ComboBox1);
    bar->addSpacing(12);
    bar->addWidget(Label3);
    bar->addWidget(Edit1);
    bar->addWidget(BitBtn1);
    bar->addStretch();
    bar->addWidget(BitBtn2);
    bar->addWidget(BitBtn3);
    auto* title = new QHBoxLayout;
    title->addWidget(Label4);
    title->addWidget(Label2);
    title->addStretch();
    auto* v = new QVBoxLayout(tab);
    v->addLayout(bar);
    v->addWidget(DBGrid1);
    v->addLayout(title);
    v->addWidget(DBGrid2);
    PageControl1->addTab(TabSheet1, shape.tabTitle);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(PageControl1);

    // items() dereferences the data module, so the module must exist before this window is
    // constructed.
    DBGrid1->setDataSet(&items());
    DBGrid2->setDataSet(m_detail);

    connect(ComboBox1, &QComboBox::currentIndexChanged, this, &ItemRulesWindow::kindChanged);
    connect(BitBtn1, &QPushButton::clicked, this, &ItemRulesWindow::queryClicked);
    connect(BitBtn2, &QPushButton::clicked, this, &ItemRulesWindow::setRulesClicked);
    connect(DBGrid1, &QAbstractItemView::doubleClicked, this, &ItemRulesWindow::setRulesClicked);
    // A click and the arrow keys both move the list's current row; the detail
    // always belongs to that row, since the rules dialog edits a copy of it.
    connect(&items(), &db::DataSet::currentChanged, this, [this] {
        // Loading and filtering can move the current row several times. Those moves are skipped
        // here, and the caller refreshes when it has finished.
        if (m_open && !m_loading)
            refreshDetail();
    });
    connect(BitBtn3, &QPushButton::clicked, this, &QDialog::reject);
}

void ItemRulesWindow::addOwnTab(QWidget* tab, const QString& title) {
    // The tab widget becomes the parent of the added page. It comes after the item page, which
    // stays at index 0.
    TabSheet2 = tab;
    PageControl1->addTab(tab, title);
}

db::DataSet& ItemRulesWindow::items() const { return *qmsvkrDMForm->ADODS_tmptcxm; }

bool ItemRulesWindow::hasItems() const { return items().isOpen() && !items().isEmpty(); }

void ItemRulesWindow::prepareItems() {
    m_open = true;
    {
        // The rollback object restores m_loading when the block is left, by an exception too, so
        // the detail cannot stay cut off from the list.
        QScopedValueRollback<bool> loading(m_loading, true);
        items().close();
        // A filter left from the previous use is switched off, so the window starts with the full
        // list.
        items().setFiltered(false);
        fillItemList();
        items().open();
        layoutItemGrid();
    }
    refreshDetail();
    {
        // The kind is reset without applying it: the list is unfiltered already.
        QScopedValueRollback<bool> loading(m_loading, true);
        // Without the flag, resetting the box would reach kindChanged() and filter and refresh a
        // second time.
        ComboBox1->setCurrentIndex(0);
    }
    Edit1->clear();
    PageControl1->setCurrentIndex(0);
}

void ItemRulesWindow::layoutItemGrid() {
    // The five widths belong to the list's columns in order; the first is 0 because that column is
    // hidden in the next line.
    DBGrid1->layout({0, 120, 160, 100, 336});
    DBGrid1->hideColumns({0});
    // The grid's cursor must not stay on the hidden column, or the arrow keys
    // would not move it.
    if (hasItems())
        DBGrid1->setCurrentIndex(DBGrid1->model()->index(items().recNo(), 1));
}

void ItemRulesWindow::refreshDetail() {
    // The label is cleared first, so an empty list does not keep the name of the item shown
    // before. fillDetail() runs in that case too.
    Label2->clear();
    if (hasItems())
        Label2->setText(items().asString(QStringLiteral("名称")));
    fillDetail();
}

QString ItemRulesWindow::kindCondition() const {
    const int pos = ComboBox1->currentIndex();
    // For index 0 or no selection the condition is empty and does not restrict the list. Index 2
    // yields the second kind, at position 1 of the shape's list.
    if (pos < 1 || pos > m_shape.kinds.size())
        return {};
    return equalsCondition(QStringLiteral("[类别]"), m_shape.kinds.at(pos - 1));
}

void ItemRulesWindow::kindChanged() {
    if (m_loading || !items().isOpen())
        return;
    {
        QScopedValueRollback<bool> loading(m_loading, true);
        // The kind is applied alone; a name typed in Edit1 has no effect until the query button is
        // pressed.
        applyFilter(items(), kindCondition());
    }
    refreshDetail();
}

void ItemRulesWindow::queryClicked() {
    if (!items().isOpen())
        return;
    {
        QScopedValueRollback<bool> loading(m_loading, true);
        FilterBuilder f;
        // Kind and name are put into one filter, so a query searches within the chosen kind.
        f.add(kindCondition());
        f.like(QStringLiteral("[名称]"), Edit1->text());
        f.applyTo(items());
    }
    // The filter may have put another row first or left none, so the detail is loaded for whatever
    // is current now.
    refreshDetail();
}

void ItemRulesWindow::setRulesClicked() {
    if (!hasItems())
        return;
    // An item with a price of 0 gets a warning instead of the dialog. A double click on the list
    // passes through the same check.
    if (items().asDouble(QStringLiteral("单价")) == 0) {
        ui::warn(m_shape.zeroPriceWarning, this);
        return;
    }
    openRulesDialog();
}

void ItemRulesWindow::done(int r) {
    // Cleared first, so row changes caused by closing the list no longer refill the detail.
    m_open = false;
    // The window can be closed after the data module is gone; the data sets are then left
    // untouched.
    if (qmsvkrDMForm) {
        items().setFiltered(false);
        items().close();
        m_detail->close();
    }
    // Accepting and rejecting a dialog both end here, so the cleanup above covers either way of
    // closing.
    QDialog::done(r);
}
