/*
 * Rebuilds the scratch table [库存变动明细] from the document lines of a period and shows it in a
 * filtered grid, in a panel that a host window embeds or in a dialog around that panel. A query
 * runs through runPeriod: the table is emptied and refilled in one transaction, the list is opened
 * again, and then the kind and name conditions are put on it. Every panel works on the same
 * ADODS_kcbdmx list, so a rebuild or filter made through one replaces what another was showing.
 * The data module has to exist before any of these calls.
 */
#include "stock/kcbdmx.h"

#include <QApplication>
#include <QComboBox>
#include <QCursor>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/db/dataset.h"
#include "platform/grid/datagrid.h"
#include "platform/input/inputrules.h"
#include "platform/ui/widgets.h"
#include "shared/catalogue.h"
#include "shared/qmsvkrDM.h"
#include "stock/kcbdmxreport.h"

TkcbdmxForm* kcbdmxForm = nullptr;

namespace {

const QString kAllKinds = QStringLiteral("所有类型");
// Used both as an entry of the kind list and as the value compared with 业务类型 during the rebuild,
// so its text has to match the stored one exactly.
const QString kStockIn = QStringLiteral("产品入库");

// The parameter names are the keys bound in RebuildStockJournal; a column added here needs its
// value there as well.
const QString kInsertRow = QStringLiteral(
    "insert into [库存变动明细] ([日期],[产品编号],[产品名称],[单位],[规格],[变动说明],[业务类型],[增加库存],[减少库存],"
    "[变动前库存],[备注]) values(:rq,:cpbh,:cpmc,:dw,:gg,:bdsm,:ywlx,:zjkc,:jskc,:bdkc,:bz)");

// Hidden: [业务类型].
const QList<catalogue::Column> kColumns = {
    {QStringLiteral("日期"), 120},    {QStringLiteral("产品编号"), 70}, {QStringLiteral("产品名称"), 90},
    {QStringLiteral("单位"), 40},     {QStringLiteral("规格"), 70},     {QStringLiteral("变动说明"), 70},
    {QStringLiteral("增加库存"), 65}, {QStringLiteral("减少库存"), 65}, {QStringLiteral("变动前库存"), 75},
    {QStringLiteral("备注"), 150}};

db::DataSet& journalList() { return *qmsvkrDMForm->ADODS_kcbdmx; }

} // namespace

void RebuildStockJournal(const periodquery::Period& period) {
    TqmsvkrDMForm& dm = *qmsvkrDMForm;
    journalList().close();
    // Covers the delete and all inserts together. An exception from the source query or from one
    // of the inserts skips the commit at the end, which keeps the previous journal rows.
    db::Transaction tx(dm.mainADOC);
    dm.execChange(QStringLiteral("delete from [库存变动明细]"));
    db::DataSet& lines = *dm.ADOQ_djhzmx;
    periodquery::reopen(lines, period);
    for (lines.first(); !lines.eof(); lines.next()) {
        // Any kind other than 产品入库 counts as a removal. A line of 5 pieces is written as 增加库存 5
        // and 减少库存 0 when it is 产品入库, otherwise as 0 and 5. 变动前库存 is copied from the line, not
        // calculated here.
        const bool in = lines.asString(QStringLiteral("业务类型")) == kStockIn;
        const double quantity = lines.asDouble(QStringLiteral("数量"));
        dm.execChange(kInsertRow, {{QStringLiteral("rq"), lines.value(QStringLiteral("日期"))},
                                   {QStringLiteral("cpbh"), lines.asString(QStringLiteral("产品编号"))},
                                   {QStringLiteral("cpmc"), lines.asString(QStringLiteral("产品名称"))},
                                   {QStringLiteral("dw"), lines.asString(QStringLiteral("单位"))},
                                   {QStringLiteral("gg"), lines.asString(QStringLiteral("规格"))},
                                   {QStringLiteral("bdsm"), lines.asString(QStringLiteral("出入类型"))},
                                   {QStringLiteral("ywlx"), lines.asString(QStringLiteral("业务类型"))},
                                   {QStringLiteral("zjkc"), in ? quantity : 0.0},
                                   {QStringLiteral("jskc"), in ? 0.0 : quantity},
                                   {QStringLiteral("bdkc"), lines.asDouble(QStringLiteral("变动前库存"))},
                                   {QStringLiteral("bz"), lines.asString(QStringLiteral("备注"))}});
    }
    lines.close();
    tx.commit();
}

// --- panel -----------------------------------------------------------------------

StockJournalPanel::StockJournalPanel(QWidget* parent) : QWidget(parent) {
    // The strip works on the addresses of this panel's own period strings, so two panels keep
    // separate periods even though they share one list.
    Panel1 = new periodquery::PeriodPanel(&qsrq, &jsrq, {}, this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    ComboBox1 = ui::dropDownList(QStringLiteral("ComboBox1"), Panel1);
    ComboBox1->addItems({kAllKinds, kStockIn, QStringLiteral("产品出库")});
    ComboBox1->setCurrentIndex(0);
    Edit1 = ui::lineEdit(QStringLiteral("Edit1"), Panel1, 140);
    auto* Label2 = ui::buddyLabel(QStringLiteral("变动类型："), ComboBox1, QStringLiteral("Label2"), Panel1);
    auto* Label3 = ui::buddyLabel(QStringLiteral("产品名称："), Edit1, QStringLiteral("Label3"), Panel1);
    Panel1->filterBar->addWidget(Label2);
    Panel1->filterBar->addWidget(ComboBox1);
    Panel1->filterBar->addSpacing(12);
    Panel1->filterBar->addWidget(Label3);
    Panel1->filterBar->addWidget(Edit1);
    BitBtn3 = Panel1->addQueryButton(QStringLiteral("BitBtn3"));
    Panel1->filterBar->addStretch();
    DBGrid1 = ui::grid(QStringLiteral("DBGrid1"), Panel1);
    Panel1->body->addWidget(DBGrid1);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(Panel1);

    connect(Panel1, &periodquery::PeriodPanel::presetChosen, this, &StockJournalPanel::runPeriod);
    connect(Panel1, &periodquery::PeriodPanel::queryClicked, this, &StockJournalPanel::runPeriod);
    connect(Panel1, &periodquery::PeriodPanel::printClicked, this, &StockJournalPanel::printClicked);
    connect(Panel1, &periodquery::PeriodPanel::exitClicked, this, &StockJournalPanel::exitRequested);
    // QComboBox emits activated for a choice by the user only. The setCurrentIndex(0) calls in
    // resetFilter and in the dialog's prepare therefore do not filter the list.
    connect(ComboBox1, &QComboBox::activated, this, &StockJournalPanel::kindChanged);
}

void StockJournalPanel::preparePeriod() { Panel1->resetToToday(); }

void StockJournalPanel::resetFilter() {
    ComboBox1->setCurrentIndex(0);
    Edit1->clear();
}

void StockJournalPanel::layoutGrid() { catalogue::layoutColumns(DBGrid1, kColumns); }

// Leaves the list open whether or not the refill succeeds; the callers set the filter and the
// column layout afterwards.
void StockJournalPanel::rebuild(const periodquery::Period& period) {
    const ui::WaitCursor wait;
    db::DataSet& ds = journalList();
    DBGrid1->setDataSet(&ds);
    try {
        RebuildStockJournal(period);
    } catch (...) {
        // The journal is as it was: show it again rather than a closed list.
        ds.open();
        // The rethrow below skips the layoutGrid call that follows rebuild in openToday and
        // runPeriod, so the columns are laid out here.
        layoutGrid();
        throw;
    }
    ds.open();
}

// The condition is set before the rebuild closes and reopens the list, so it replaces whatever an
// earlier query left there. An empty filter shows all of today's rows.
void StockJournalPanel::openToday(const QString& filter) {
    applyFilter(journalList(), filter);
    rebuild(periodquery::Period::today());
    layoutGrid();
}

// The filter comes after the rebuild because applyListFilter does nothing on a closed list. Until
// then the list still carries its previous condition.
void StockJournalPanel::runPeriod(const periodquery::Period& period) {
    rebuild(period);
    applyListFilter(true);
    layoutGrid();
}

// Builds the condition from the controls as they stand now and replaces the old one. With 产品入库
// chosen and a name typed, 查询 applies both conditions, while changing the kind passes false and
// leaves the typed name in the field without using it.
void StockJournalPanel::applyListFilter(bool withName) {
    db::DataSet& ds = journalList();
    if (!ds.isOpen())
        return;
    periodquery::Filter f;
    f.listChoice(QStringLiteral("[业务类型]"), ComboBox1);
    if (withName)
        f.like(QStringLiteral("[产品名称]"), Edit1->text());
    f.applyTo(ds);
}

void StockJournalPanel::kindChanged() { applyListFilter(false); }

void StockJournalPanel::printClicked() {
    if (!kcbdmxreportForm)
        return;
    const db::DataSet& ds = journalList();
    // The caption takes its period from the panel's typedPeriod, and a closed list is reported
    // with 0 records.
    kcbdmxreportForm->setCaptions(Panel1->typedPeriod().caption(), ds.isOpen() ? ds.recordCount() : 0);
    kcbdmxreportForm->preview();
}

void StockJournalPanel::closeList() { periodquery::closeQuery(&journalList()); }

// --- window ----------------------------------------------------------------------

TkcbdmxForm::TkcbdmxForm(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMaximizeButtonHint |
                          Qt::CustomizeWindowHint) {
    setObjectName(QStringLiteral("kcbdmxForm"));
    setWindowTitle(QStringLiteral("库存变动明细"));
    journal = new StockJournalPanel(this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(journal);
    resize(900, 520);
    connect(journal, &StockJournalPanel::exitRequested, this, &QDialog::reject);
}

// The first view is narrowed by an equality condition on the name. The controls are set afterwards
// only to match it; a later 查询 builds its own like condition from the name field.
void TkcbdmxForm::prepare(const QString& productName) {
    journal->openToday(equalsCondition(QStringLiteral("[产品名称]"), productName));
    journal->preparePeriod();
    journal->ComboBox1->setCurrentIndex(0);
    journal->Edit1->setText(productName);
}

// QDialog brings accept, reject and the title bar's close button here, so the shared list is
// closed on each of these ways out.
void TkcbdmxForm::done(int r) {
    journal->closeList();
    QDialog::done(r);
}
