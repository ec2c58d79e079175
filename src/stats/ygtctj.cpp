/*
 * Runs a dialog of two tabs, a commission summary per employee and the single entries, each with
 * its own period panel. The panels' signals carry a period to runSummary or runEntries, which
 * reopen a dataset of the shared data module, filter it on request and lay out the grid. The print
 * buttons hand the same datasets to the report forms. openFromMain calls prepare before it runs
 * the dialog, and done closes the queries again.
 */
#include "stats/ygtctj.h"

#include <QLabel>
#include <QHBoxLayout>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "platform/db/dataset.h"
#include "platform/grid/datagrid.h"
#include "platform/ui/messages.h"
#include "platform/ui/widgets.h"
#include "shared/qmsvkrDM.h"
#include "stats/ygtchzreport.h"
#include "stats/ygtcmxreport.h"

TygtctjForm* ygtctjForm = nullptr;

namespace {

// Needs qmsvkrDMForm to be set before the first call.
TqmsvkrDMForm& dm() { return *qmsvkrDMForm; }

const QList<int> kSummaryWidths = {190, 190, 190, 190, 190};
// The widths go to the columns by position, so they depend on the column order of the query.
const QList<int> kEntryWidths = {70, 70, 100, 90, 70, 100, 70, 70, 90, 70, 70, 70, 380};

// Puts a label and its field into the filter row, in that order. The label's name is built from
// the field's, so the field must be named before the call: ComboBox1 gives Label_ComboBox1.
// Returning W* keeps the field's own type for the assignment.
template <class W>
W* addField(periodquery::PeriodPanel* p, const QString& caption, W* field) {
    p->filterBar->addWidget(ui::buddyLabel(caption, field, QStringLiteral("Label_") + field->objectName(), p));
    p->filterBar->addWidget(field);
    return field;
}

} // namespace

TygtctjForm::TygtctjForm(QWidget* parent)
    : stats::StatsWindow(QStringLiteral("ygtctjForm"), QStringLiteral("员工提成统计"), parent) {
    using stats::panelNames;
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    // Both tabs get the addresses of the same qsrq and jsrq, so the two panels share these
    // variables.
    Panel1 = stats::addPanelTab(PageControl1, QStringLiteral("员工提成汇总"), QStringLiteral("TabSheet1"), &qsrq, &jsrq,
                                panelNames(QStringLiteral("Image1"), 1, QStringLiteral("Label1"),
                                           QStringLiteral("SpeedButton1"), QStringLiteral("SpeedButton3")));
    Panel2 = stats::addPanelTab(PageControl1, QStringLiteral("员工提成明细"), QStringLiteral("TabSheet2"), &qsrq, &jsrq,
                                panelNames(QStringLiteral("Image2"), 3, QStringLiteral("Label2"),
                                           QStringLiteral("SpeedButton4"), QStringLiteral("SpeedButton6")));
    // The first entry must stay at index 0, which summary() and runSummary take as no choice of
    // type. The other texts are used as query and filter values, so rewording one changes what is
    // searched for.
    const QStringList types = {QStringLiteral("所有提成项目"), QStringLiteral("项目服务提成"), QStringLiteral("产品销售提成"),
                               QStringLiteral("会员卡销售提成"), QStringLiteral("套餐销售提成"), QStringLiteral("储值卡充值提成"),
                               QStringLiteral("套餐续费提成"), QStringLiteral("套餐服务提成")};
    ComboBox1 = addField(Panel1, QStringLiteral("提成类型："), ui::dropDownList(QStringLiteral("ComboBox1"), Panel1));
    Edit1 = addField(Panel1, QStringLiteral("员工姓名："), ui::lineEdit(QStringLiteral("Edit1"), Panel1, 110));
    BitBtn1 = Panel1->addQueryButton(QStringLiteral("BitBtn1"));
    Panel1->filterBar->addStretch();
    DBGrid1 = ui::grid(QStringLiteral("DBGrid1"), Panel1);
    Panel1->body->addWidget(DBGrid1);
    ComboBox2 = addField(Panel2, QStringLiteral("提成类型："), ui::dropDownList(QStringLiteral("ComboBox2"), Panel2));
    Edit2 = addField(Panel2, QStringLiteral("项目："), ui::lineEdit(QStringLiteral("Edit2"), Panel2, 110));
    Edit3 = addField(Panel2, QStringLiteral("员工姓名："), ui::lineEdit(QStringLiteral("Edit3"), Panel2, 110));
    BitBtn2 = Panel2->addQueryButton(QStringLiteral("BitBtn2"));
    Panel2->filterBar->addStretch();
    DBGrid2 = ui::grid(QStringLiteral("DBGrid2"), Panel2);
    Panel2->body->addWidget(DBGrid2);
    ComboBox1->addItems(types);
    ComboBox2->addItems(types);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(PageControl1);
    resize(894, 506);

    using PP = periodquery::PeriodPanel;
    using periodquery::Period;
    // The query button passes true, so the typed fields become a filter; a preset period passes
    // false and sets no filter of its own.
    connect(Panel1, &PP::queryClicked, this, [this](const Period& p) { runSummary(p, true); });
    connect(Panel1, &PP::presetChosen, this, [this](const Period& p) { runSummary(p, false); });
    connect(Panel2, &PP::queryClicked, this, [this](const Period& p) { runEntries(p, true); });
    connect(Panel2, &PP::presetChosen, this, [this](const Period& p) { runEntries(p, false); });
    connect(Panel1, &PP::printClicked, this, [this] {
        // summary() is asked at the click, because the list can switch between two datasets after
        // the form is built.
        stats::previewList(ygtchzreportForm, summary(), QStringLiteral("提成类型：") + ComboBox1->currentText(),
                           stats::periodCaption(QStringLiteral("统计日期："), Panel1->typedPeriod()));
    });
    connect(Panel2, &PP::printClicked, this, [this] {
        stats::previewList(ygtcmxreportForm, dm().ADOQ_ygtcmx,
                           stats::periodCaption(QStringLiteral("统计日期："), Panel2->typedPeriod()),
                           stats::printDateCaption());
    });
    for (PP* p : {Panel1, Panel2})
        connect(p, &PP::exitClicked, this, &QDialog::reject);
}

void TygtctjForm::openFromMain() {
    if (!ygtctjForm)
        return;
    ygtctjForm->prepare();
    // The OR adds the maximized state and keeps the other state flags.
    ygtctjForm->setWindowState(ygtctjForm->windowState() | Qt::WindowMaximized);
    ui::execDialog(ygtctjForm);
}

// The lists and edits are reset first because runSummary reads ComboBox1: at index 0 it takes
// ADOQ_ygtchz and sends no type.
void TygtctjForm::prepare() {
    ComboBox1->setCurrentIndex(0);
    ComboBox2->setCurrentIndex(0);
    for (QLineEdit* e : {Edit1, Edit2, Edit3})
        e->clear();
    const periodquery::Period today = periodquery::Period::today();
    // Set once here, since runEntries works with a single dataset; runSummary sets DBGrid1's
    // itself.
    DBGrid2->setDataSet(dm().ADOQ_ygtcmx);
    runSummary(today, false);
    runEntries(today, false);
    // The opening shows today's first rows at once.
    dm().ADOQ_ygtchz->isOpen();
    dm().ADOQ_ygtcmx->isOpen();
    Panel1->resetToToday();
    Panel2->resetToToday();
    PageControl1->setCurrentIndex(0);
}

// Index 0, or no selection (-1), gives the dataset without a type; a higher index gives the one
// that takes tclx.
db::DataSet* TygtctjForm::summary() const {
    return ComboBox1->currentIndex() > 0 ? dm().ADOQ_ygtchzX : dm().ADOQ_ygtchz;
}

// With 项目服务提成 chosen (index 1), ADOQ_ygtchzX is reopened with tclx set to that text; with index 0,
// ADOQ_ygtchz is reopened and the extra parameters stay empty.
void TygtctjForm::runSummary(const periodquery::Period& p, bool newFilter) {
    db::DataSet* ds = summary();
    QVariantMap more;
    if (ComboBox1->currentIndex() > 0)
        more.insert(QStringLiteral("tclx"), ComboBox1->currentText());
    // Grid and panel are pointed at the dataset before it is reopened, as the list may have
    // changed it since the last run.
    DBGrid1->setDataSet(ds);
    Panel1->followRead(ds);
    periodquery::reopen(*ds, p, more);
    // Only the name is filtered here; the type has already gone into the query as a parameter.
    if (newFilter)
        periodquery::Filter().like(QStringLiteral("[员工姓名]"), Edit1->text()).applyTo(*ds);
    stats::layoutByPosition(DBGrid1, kSummaryWidths);
}

// Unlike in the summary, the type is a filter condition on one dataset here, not a query
// parameter, so it takes effect only when newFilter is true.
void TygtctjForm::runEntries(const periodquery::Period& p, bool newFilter) {
    db::DataSet& ds = *dm().ADOQ_ygtcmx;
    Panel2->followRead(&ds);
    periodquery::reopen(ds, p);
    if (newFilter)
        periodquery::Filter()
            .listChoice(QStringLiteral("[提成类型]"), ComboBox2)
            .like(QStringLiteral("[项目名称]"), Edit2->text())
            .like(QStringLiteral("[员工姓名]"), Edit3->text())
            .applyTo(ds);
    stats::layoutByPosition(DBGrid2, kEntryWidths);
}

// QDialog's accept and reject both end here. Both summary datasets are closed because each may
// have been opened while the dialog was up.
void TygtctjForm::done(int r) {
    for (db::DataSet* ds : {dm().ADOQ_ygtchz, dm().ADOQ_ygtchzX, dm().ADOQ_ygtcmx})
        periodquery::closeQuery(ds);
    stats::StatsWindow::done(r);
}
