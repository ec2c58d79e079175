/*
 * Runs the query window for one kind of stock document, with everything specific to the kind taken
 * from m_shape: captions, types, datasets and reports. One page shows the documents with the lines
 * of the current one below, the other a flat list of details. Both pages share the period, type
 * and number filters, so runPeriod and typeChanged treat the two datasets alike. Whatever may move
 * the current document must be followed by showLinesOfCurrent, which reruns the query for its
 * lines. prepare puts the window back to today without filters, and done closes all three
 * datasets.
 */
#include "stock/documentquery.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "platform/db/dataset.h"
#include "platform/grid/datagrid.h"
#include "platform/ui/widgets.h"
#include "shared/catalogue.h"
#include "shared/qmsvkrDM.h"
#include "shared/session.h"

namespace {

const QString kNone = QStringLiteral("无");

// Hidden: the row identity, [单据号] and [变动前库存].
const QList<catalogue::Column> kLineColumns = {
    {QStringLiteral("产品编号"), 80}, {QStringLiteral("产品名称"), 120}, {QStringLiteral("单位"), 60},
    {QStringLiteral("规格"), 70},     {QStringLiteral("单价"), 70},      {QStringLiteral("数量"), 70},
    {QStringLiteral("金额"), 80},     {QStringLiteral("备注"), 200}};

// m is the movement word of the shape and forms part of the field names: with 入库 the first column
// is 入库单号 and the fifth 入库类型. The dataset must have fields named this way.
QList<catalogue::Column> documentColumns(const QString& m) {
    return {{m + QStringLiteral("单号"), 90}, {QStringLiteral("日期"), 120},   {QStringLiteral("应付金额"), 80},
            {QStringLiteral("实付金额"), 80}, {m + QStringLiteral("类型"), 80}, {QStringLiteral("操作员"), 80},
            {QStringLiteral("备注"), 220}};
}

QList<catalogue::Column> detailColumns(const QString& m) {
    return {{m + QStringLiteral("日期"), 120}, {QStringLiteral("单据号"), 90},   {QStringLiteral("产品编号"), 70},
            {QStringLiteral("产品名称"), 90},  {QStringLiteral("单位"), 50},     {m + QStringLiteral("类型"), 70},
            {m + QStringLiteral("单价"), 70},  {m + QStringLiteral("数量"), 70}, {QStringLiteral("金额"), 70},
            {QStringLiteral("备注"), 200}};
}

} // namespace

DocumentQueryWindow::DocumentQueryWindow(const DocumentQueryShape& shape, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMaximizeButtonHint |
                          Qt::CustomizeWindowHint),
      m_shape(shape) {
    setObjectName(shape.objectName);
    setWindowTitle(shape.caption);
    const QString& m = shape.movement;

    Panel1 = new periodquery::PeriodPanel(&qsrq, &jsrq, {}, this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    ComboBox1 = ui::dropDownList(QStringLiteral("ComboBox1"), Panel1);
    // The entry for all types has to stay at index 0, since prepare selects that index to clear
    // the choice.
    ComboBox1->addItem(QStringLiteral("所有类型"));
    ComboBox1->addItems(shape.types);
    ComboBox1->setCurrentIndex(0);
    Edit1 = ui::lineEdit(QStringLiteral("Edit1"), Panel1, 140);
    auto* Label2 = ui::buddyLabel(m + QStringLiteral("类型："), ComboBox1, QStringLiteral("Label2"), Panel1);
    auto* Label3 = ui::buddyLabel(QStringLiteral("单据号："), Edit1, QStringLiteral("Label3"), Panel1);
    RadioButton1 = new QRadioButton(QStringLiteral("单据表"), Panel1);
    RadioButton1->setObjectName(QStringLiteral("RadioButton1"));
    RadioButton2 = new QRadioButton(QStringLiteral("汇总表"), Panel1);
    RadioButton2->setObjectName(QStringLiteral("RadioButton2"));
    RadioButton1->setChecked(true);
    Panel1->filterBar->addWidget(Label2);
    Panel1->filterBar->addWidget(ComboBox1);
    Panel1->filterBar->addSpacing(12);
    Panel1->filterBar->addWidget(Label3);
    Panel1->filterBar->addWidget(Edit1);
    BitBtn3 = Panel1->addQueryButton(QStringLiteral("BitBtn3"));
    Panel1->filterBar->addSpacing(24);
    Panel1->filterBar->addWidget(RadioButton1);
    Panel1->filterBar->addWidget(RadioButton2);
    Panel1->filterBar->addStretch();

    // The pages switch by the radio buttons; they show no tabs of their own.
    PageControl1 = new QStackedWidget(Panel1);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    auto* TabSheet1 = new QWidget(PageControl1);
    TabSheet1->setObjectName(QStringLiteral("TabSheet1"));
    DBGrid1 = ui::grid(QStringLiteral("DBGrid1"), TabSheet1);
    DBGrid2 = ui::grid(QStringLiteral("DBGrid2"), TabSheet1);
    Label4 = ui::buddyLabel(m + QStringLiteral("明细，单号："), DBGrid2, QStringLiteral("Label4"), TabSheet1);
    Label5 = ui::valueLabel(QStringLiteral("Label5"), TabSheet1);
    Label5->setText(kNone);
    Label5->setStyleSheet(QStringLiteral("color: rgb(255,0,0); font-weight: bold;"));
    auto* caption = new QHBoxLayout;
    caption->addWidget(Label4);
    caption->addWidget(Label5);
    caption->addStretch();
    auto* page1 = new QVBoxLayout(TabSheet1);
    page1->setContentsMargins(0, 0, 0, 0);
    page1->addWidget(DBGrid1, 3);
    page1->addLayout(caption);
    page1->addWidget(DBGrid2, 2);
    auto* TabSheet2 = new QWidget(PageControl1);
    TabSheet2->setObjectName(QStringLiteral("TabSheet2"));
    DBGrid3 = ui::grid(QStringLiteral("DBGrid3"), TabSheet2);
    auto* page2 = new QVBoxLayout(TabSheet2);
    page2->setContentsMargins(0, 0, 0, 0);
    page2->addWidget(DBGrid3);
    PageControl1->addWidget(TabSheet1);
    PageControl1->addWidget(TabSheet2);
    Panel1->body->addWidget(PageControl1);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(Panel1);
    resize(960, 600);

    connect(Panel1, &periodquery::PeriodPanel::presetChosen, this, &DocumentQueryWindow::runPeriod);
    connect(Panel1, &periodquery::PeriodPanel::queryClicked, this, &DocumentQueryWindow::runPeriod);
    connect(Panel1, &periodquery::PeriodPanel::printClicked, this, &DocumentQueryWindow::printClicked);
    connect(Panel1, &periodquery::PeriodPanel::exitClicked, this, &QDialog::reject);
    // activated is sent for a choice by the user and not for setCurrentIndex, so prepare can reset
    // the list without running typeChanged.
    connect(ComboBox1, &QComboBox::activated, this, &DocumentQueryWindow::typeChanged);
    connect(DBGrid1, &QAbstractItemView::clicked, this, &DocumentQueryWindow::documentClicked);
    // One connection is enough: the two buttons exclude each other, so checking RadioButton2
    // unchecks this one and the toggled signal arrives with false.
    connect(RadioButton1, &QRadioButton::toggled, this,
            [this](bool first) { PageControl1->setCurrentIndex(first ? 0 : 1); });
}

// The shape holds a pointer to a member of the data module, which is resolved at each call. The
// module must exist by then.
db::DataSet* DocumentQueryWindow::documents() const { return qmsvkrDMForm->*(m_shape.documents); }
db::DataSet* DocumentQueryWindow::details() const { return qmsvkrDMForm->*(m_shape.details); }
db::DataSet* DocumentQueryWindow::lines() const { return qmsvkrDMForm->ADOQ_djmxdjh; }

QString DocumentQueryWindow::numberField() const { return m_shape.movement + QStringLiteral("单号"); }
// Bracketed for use in filter expressions, whereas numberField is the plain name that asString
// needs; the filter in runPeriod adds the brackets to it.
QString DocumentQueryWindow::typeField() const { return u'[' + m_shape.movement + QStringLiteral("类型]"); }

void DocumentQueryWindow::layoutGrids() {
    catalogue::layoutColumns(DBGrid1, documentColumns(m_shape.movement));
    catalogue::layoutColumns(DBGrid3, detailColumns(m_shape.movement));
}

// Reads the number from the current row, so the documents must be positioned first. With no
// document the query still runs, with NoMatchKey as its parameter, so that the lines of the
// previous document don't stay in the grid.
void DocumentQueryWindow::showLinesOfCurrent() {
    db::DataSet* docs = documents();
    const bool any = docs->isOpen() && !docs->isEmpty();
    const QString number = any ? docs->asString(numberField()) : QString();
    Label5->setText(any ? number : kNone);
    db::DataSet* ds = lines();
    // Close, set the parameter, open: the new number takes effect when the query is opened again.
    ds->close();
    ds->setParam(QStringLiteral("djh"), any ? number : NoMatchKey);
    DBGrid2->setDataSet(ds);
    ds->open();
    catalogue::layoutColumns(DBGrid2, kLineColumns);
}

void DocumentQueryWindow::prepare() {
    const periodquery::Period today = periodquery::Period::today();
    db::DataSet* docs = documents();
    db::DataSet* all = details();
    DBGrid1->setDataSet(docs);
    DBGrid3->setDataSet(all);
    for (db::DataSet* ds : {docs, all}) {
        // An empty filter replaces the one left from the last use; otherwise today's rows could be
        // hidden by an old type or number.
        periodquery::Filter().applyTo(*ds);
        periodquery::reopen(*ds, today);
    }
    layoutGrids();
    docs->first();
    showLinesOfCurrent();
    Panel1->resetToToday();
    ComboBox1->setCurrentIndex(0);
    Edit1->clear();
    // The page is also set directly below, because toggled is not sent when this button is already
    // checked.
    RadioButton1->setChecked(true);
    PageControl1->setCurrentIndex(0);
}

void DocumentQueryWindow::runPeriod(const periodquery::Period& period) {
    db::DataSet* docs = documents();
    db::DataSet* all = details();
    DBGrid1->setDataSet(docs);
    DBGrid3->setDataSet(all);
    const QString number = Edit1->text();
    // The documents are reopened, filtered and moved to the first row before their lines are
    // shown. In any other order the lower grid could show the lines of a document that the filter
    // hides.
    periodquery::reopen(*docs, period);
    periodquery::Filter().listChoice(typeField(), ComboBox1).like(u'[' + numberField() + u']', number).applyTo(*docs);
    docs->first();
    showLinesOfCurrent();
    periodquery::reopen(*all, period);
    // The same number is matched against another field here: the details call it 单据号, while the
    // documents use the movement word, as in 入库单号.
    periodquery::Filter().listChoice(typeField(), ComboBox1).like(QStringLiteral("[单据号]"), number).applyTo(*all);
    layoutGrids();
}

// Applies the type to the period last opened, without reopening it. The number in Edit1 is left
// out here and takes part again at the next runPeriod.
void DocumentQueryWindow::typeChanged() {
    db::DataSet* docs = documents();
    db::DataSet* all = details();
    // The datasets may be closed, and then there is nothing to filter; showLinesOfCurrent makes
    // the same check itself.
    if (docs->isOpen()) {
        periodquery::Filter().listChoice(typeField(), ComboBox1).applyTo(*docs);
        docs->first();
    }
    showLinesOfCurrent();
    if (all->isOpen())
        periodquery::Filter().listChoice(typeField(), ComboBox1).applyTo(*all);
    layoutGrids();
}

void DocumentQueryWindow::documentClicked() { showLinesOfCurrent(); }

// Prints the page in view: the checked radio button selects both the report and the dataset that
// is counted, so the two must be chosen by the same flag. A shape function may return null, and
// then nothing is printed.
void DocumentQueryWindow::printClicked() {
    const bool documentsPage = RadioButton1->isChecked();
    periodquery::PeriodReportForm* r = documentsPage ? m_shape.documentReport() : m_shape.detailReport();
    if (!r)
        return;
    const db::DataSet* ds = documentsPage ? documents() : details();
    // A closed dataset is reported as 0 records instead of being asked for its count.
    r->setCaptions(Panel1->typedPeriod().caption(), ds->isOpen() ? ds->recordCount() : 0);
    r->preview();
}

// The datasets belong to the data module and outlive the window, so they are closed here and
// opened afresh by the next prepare.
void DocumentQueryWindow::done(int r) {
    periodquery::closeQuery(documents());
    periodquery::closeQuery(details());
    lines()->close();
    QDialog::done(r);
}
