/*
 * Extends the shared search list window to products: the constructor adds a category list and a
 * stock button, then moves the base window's widgets into the first of two tabs, with the stock
 * journal as the second. prepare clears the filters before it opens the list and the journal.
 * Adding and modifying are left to cpxxForm, whose productListClosed signal makes the list reopen.
 * done closes the journal's list before the base class finishes.
 */
#include "stock/cpgl.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "platform/db/connection.h"
#include "platform/db/dataset.h"
#include "platform/grid/datagrid.h"
#include "platform/input/inputrules.h"
#include "platform/ui/messages.h"
#include "platform/ui/widgets.h"
#include "shared/opening.h"
#include "shared/qmsvkrDM.h"
#include "stock/cpxx.h"
#include "stock/cpxxreport.h"
#include "stock/kcbdmx.h"
#include "stock/productrules.h"

TcpglForm* cpglForm = nullptr;

namespace {

catalogue::ListShape shape() {
    catalogue::ListShape s;
    s.caption = QStringLiteral("产品管理");
    // The constructor needs this button: it looks for it to place 库存明细.
    s.printButton = true;
    s.menuTexts = {QStringLiteral("添加产品"), QStringLiteral("修改产品"), QStringLiteral("删除产品")};
    s.disableItem = true;
    s.deleteQuestion = QStringLiteral("是否要删除该产品？");
    s.variant = GridVariant::CheckBoxes;
    // Hidden: [编号], [底价], [启用积分], [积分].
    s.columns = {{QStringLiteral("产品编号"), 70}, {QStringLiteral("产品名称"), 90}, {QStringLiteral("类别"), 70},
                 {QStringLiteral("条码"), 90},     {QStringLiteral("单位"), 40},     {QStringLiteral("规格"), 70},
                 {QStringLiteral("进价"), 50},     {QStringLiteral("售价"), 50},     {QStringLiteral("成本价"), 60},
                 {QStringLiteral("库存数量"), 60}, {QStringLiteral("库存总价"), 60}, {QStringLiteral("禁用"), 40},
                 {QStringLiteral("套装组合"), 60}, {QStringLiteral("备注"), 200}};
    s.size = QSize(1000, 600);
    return s;
}

} // namespace

TcpglForm::TcpglForm(QWidget* parent) : catalogue::SearchListWindow(shape(), parent) {
    setObjectName(QStringLiteral("cpglForm"));

    // 库存明细 between 删除 and 打印, looking like its neighbours.
    stockButton = new QToolButton(ToolBar1);
    stockButton->setObjectName(QStringLiteral("ToolButton6"));
    stockButton->setText(QStringLiteral("库存明细"));
    stockButton->setIcon(style()->standardIcon(QStyle::SP_FileDialogListView));
    stockButton->setIconSize(QSize(24, 24));
    stockButton->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    stockButton->setAutoRaise(true);
    stockButton->setMinimumWidth(56);
    // A tool bar inserts in front of an action, not a widget, so the action that carries
    // printButton is looked up first. If none matched, the new button would not be placed.
    for (QAction* a : ToolBar1->actions())
        if (ToolBar1->widgetForAction(a) == printButton) {
            ToolBar1->insertWidget(a, stockButton);
            break;
        }

    ComboBox1 = ui::dropDownList(QStringLiteral("ComboBox1"), Panel1);
    ComboBox1->setMinimumWidth(120);
    Label1 = ui::buddyLabel(QStringLiteral("产品类别："), ComboBox1, QStringLiteral("Label1"), Panel1);
    filterBar->addWidget(Label1);
    filterBar->addWidget(ComboBox1);
    filterBar->addSpacing(12);
    Label2 = addSearchBar({QStringLiteral("产品名称："), QStringLiteral("Label2"), 140, QStringLiteral("显示禁用项目"),
                           QStringLiteral("[产品名称]")});

    // The list's tool bar, filter row and grid become the first of two tabs.
    auto* outer = static_cast<QVBoxLayout*>(layout());
    // removeWidget only takes the widgets out of the layout; they live on and get TabSheet1 as
    // parent when the page's layout takes them in.
    for (QWidget* w : {static_cast<QWidget*>(ToolBar1), Panel1, static_cast<QWidget*>(DBGrid1)})
        outer->removeWidget(w);
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    TabSheet1 = new QWidget(PageControl1);
    TabSheet1->setObjectName(QStringLiteral("TabSheet1"));
    auto* page = new QVBoxLayout(TabSheet1);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);
    page->addWidget(ToolBar1);
    page->addWidget(Panel1);
    // The stretch of 1 gives the grid the spare height.
    page->addWidget(DBGrid1, 1);
    journal = new StockJournalPanel(PageControl1);
    journal->setObjectName(QStringLiteral("TabSheet2"));
    PageControl1->addTab(TabSheet1, QStringLiteral("产品基本信息"));
    PageControl1->addTab(journal, QStringLiteral("库存变动明细"));
    outer->addWidget(PageControl1, 1);

    // activated fires on a user's choice only, so refilling the list in prepare does not set off a
    // filter run.
    connect(ComboBox1, &QComboBox::activated, this, &TcpglForm::refilter);
    connect(stockButton, &QToolButton::clicked, this, &TcpglForm::stockClicked);
    connect(journal, &StockJournalPanel::exitRequested, this, &TcpglForm::exitClicked);
}

void TcpglForm::prepareAndShow() { showPrepared(cpglForm); }

// Gives nullptr without a data module; the methods here that use the result directly count on it
// being there.
db::DataSet* TcpglForm::dataSet() const { return qmsvkrDMForm ? qmsvkrDMForm->ADODS_cpxx : nullptr; }

void TcpglForm::prepare() {
    // Connected here because cpxxForm may not exist yet in the constructor. prepare runs again at
    // each showing, and UniqueConnection keeps reopenList from being called several times for one
    // signal.
    if (cpxxForm)
        connect(cpxxForm, &TcpxxForm::productListClosed, this, &TcpglForm::reopenList, Qt::UniqueConnection);
    FillCategoryFilter(ComboBox1);
    journal->resetFilter();
    Edit1->clear();
    // Unchecked goes with EnabledOnly below: the box and the opened list must agree.
    CheckBox1->setChecked(false);
    openList(catalogue::EnabledOnly);
    journal->openToday();
    journal->preparePeriod();
    PageControl1->setCurrentIndex(0);
}

// Adds the chosen category to the conditions that the base class collects.
void TcpglForm::addOwnConditions(FilterBuilder& f) const { f.listChoice(QStringLiteral("[类别]"), ComboBox1); }

void TcpglForm::addClicked() {
    if (!cpxxForm)
        return;
    cpxxForm->prepareAdd();
    ui::execDialog(cpxxForm);
}

// Needs a current row, since prepareModify is handed the dataset to work on; an empty list ends
// here.
void TcpglForm::modifyClicked() {
    if (!cpxxForm || !hasRows())
        return;
    cpxxForm->prepareModify(*dataSet());
    ui::execDialog(cpxxForm);
}

// The product number is read while the row still exists, and the components go before the product
// itself. commit comes after both deletes, so that neither is committed alone.
void TcpglForm::deleteCurrent() {
    db::DataSet* ds = dataSet();
    db::Transaction tx(qmsvkrDMForm->mainADOC);
    DeleteSetComponents(ds->asString(QStringLiteral("产品编号")));
    ds->deleteRow();
    tx.commit();
}

void TcpglForm::printClicked() {
    if (!cpxxreportForm)
        return;
    const db::DataSet* ds = dataSet();
    // A closed dataset is reported as 0 records without being asked for its count.
    cpxxreportForm->setRecordCount(ds->isOpen() ? ds->recordCount() : 0);
    cpxxreportForm->preview();
}

// The period is set before the tab comes forward.
void TcpglForm::stockClicked() {
    journal->preparePeriod();
    PageControl1->setCurrentIndex(1);
}

// The journal is this form's own addition, so its list is closed here and the rest is left to the
// base class.
void TcpglForm::done(int r) {
    journal->closeList();
    catalogue::SearchListWindow::done(r);
}
