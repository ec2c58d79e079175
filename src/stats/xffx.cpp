/*
 * Runs a dialog that analyses the service and product consumption of a period, each side with a
 * summary, a line list and a bar chart. The constructor builds the controls and connects the
 * signals; prepare resets the choices and queries today before the dialog is shown. After that a
 * panel's query button or day preset calls the matching run method, which reopens a dataset of the
 * shared data module. Lists take a new filter on a query click only, and charts are drawn once
 * their rows are in. The six panels are given the same two period strings. done closes the lists
 * and clears the charts.
 */
#include "stats/xffx.h"

#include <QSignalBlocker>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "platform/db/dataset.h"
#include "platform/grid/datagrid.h"
#include "platform/grid/readbar.h"
#include "platform/ui/messages.h"
#include "platform/ui/widgets.h"
#include "shared/barchart.h"
#include "shared/qmsvkrDM.h"
#include "stats/cpxfhzreport.h"
#include "stats/cpxfmxreport.h"
#include "stats/hlxfhzreport.h"
#include "stats/hlxfmxreport.h"

TxffxForm* xffxForm = nullptr;

namespace {

// Dereferenced without a null test, so the data module must exist before prepare or a handler
// runs; the constructor uses it only inside its handlers.
TqmsvkrDMForm& dm() { return *qmsvkrDMForm; }

// Matched to the columns by position, not by name: a column added to or moved in one of the
// queries needs the same change here.
const QList<int> kServiceSummaryWidths = {130, 200, 130, 90, 108, 108};
const QList<int> kServiceLineWidths = {70, 70, 100, 70, 92, 100, 70, 70, 60, 70, 70};
const QList<int> kProductSummaryWidths = {100, 185, 100, 90, 100, 100, 90};
const QList<int> kProductLineWidths = {70, 100, 70, 92, 100, 70, 70, 60, 60, 70};
// Stands at index 0 of the category lists. The chart queries test that index rather than this
// text, so the entry has to stay first.
const QString kAllCategories = QStringLiteral("所有类别");

// Label and list are appended to the filter bar, so the order of the calls in the constructor is
// the order on screen from left to right.
QComboBox* addList(periodquery::PeriodPanel* p, const QString& caption, const QString& name) {
    QComboBox* list = ui::dropDownList(name, p);
    p->filterBar->addWidget(ui::buddyLabel(caption, list, QStringLiteral("Label_") + name, p));
    p->filterBar->addWidget(list);
    return list;
}

QLineEdit* addEdit(periodquery::PeriodPanel* p, const QString& caption, const QString& name) {
    QLineEdit* edit = ui::lineEdit(name, p, 110);
    p->filterBar->addWidget(ui::buddyLabel(caption, edit, QStringLiteral("Label_") + name, p));
    p->filterBar->addWidget(edit);
    return edit;
}

// Radio buttons with a common parent exclude each other, so the choices of one chart must share
// their parent and those of the two charts must not.
QRadioButton* addRadio(QHBoxLayout* row, const QString& text, const QString& name, QWidget* parent) {
    auto* b = new QRadioButton(text, parent);
    b->setObjectName(name);
    row->addWidget(b);
    return b;
}

barchart::BarChartView* addChart(periodquery::PeriodPanel* p, const QString& name, const QString& caption) {
    auto* chart = new barchart::BarChartView(p);
    chart->setObjectName(name);
    chart->setAccessibleName(caption);
    p->body->addWidget(chart);
    return chart;
}

void addPackageNote(periodquery::PeriodPanel* p) {
    auto* note = new QLabel(QStringLiteral("注：套餐只统计次数不统计金额"), p);
    note->setStyleSheet(QStringLiteral("color: rgb(255,0,0);"));
    p->filterBar->addWidget(note);
}

} // namespace

// Builds the controls once and reads no data; what changes between two openings is set in prepare.
TxffxForm::TxffxForm(QWidget* parent) : stats::StatsWindow(QStringLiteral("xffxForm"), QStringLiteral("消费分析"), parent) {
    using stats::panelNames;
    // Replaces the flags set by the base class, leaving out its maximize button, as the window
    // gets a fixed size below.
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    PageControl2 = new QTabWidget(PageControl1);
    PageControl2->setObjectName(QStringLiteral("PageControl2"));
    PageControl3 = new QTabWidget(PageControl1);
    PageControl3->setObjectName(QStringLiteral("PageControl3"));
    PageControl1->addTab(PageControl2, QStringLiteral("消费服务分析"));
    PageControl1->addTab(PageControl3, QStringLiteral("产品消费分析"));
    // Turns the bare numbers into control names: names(13, 7, 4, 8, 11) gives Image13, DateEdit7
    // with DateEdit8, Label4, SpeedButton8 for print and SpeedButton11 for exit.
    auto names = [](int image, int edit, int label, int print, int exit) {
        return panelNames(QStringLiteral("Image%1").arg(image), edit, QStringLiteral("Label%1").arg(label),
                          QStringLiteral("SpeedButton%1").arg(print), QStringLiteral("SpeedButton%1").arg(exit));
    };
    Panel1 = stats::addPanelTab(PageControl2, QStringLiteral("护理消费汇总"), QStringLiteral("TabSheet3"), &qsrq, &jsrq, names(1, 1, 1, 1, 3));
    Panel2 = stats::addPanelTab(PageControl2, QStringLiteral("护理消费明细"), QStringLiteral("TabSheet4"), &qsrq, &jsrq, names(2, 3, 2, 4, 6));
    Panel3 = stats::addPanelTab(PageControl2, QStringLiteral("图表分析"), QStringLiteral("TabSheet5"), &qsrq, &jsrq, names(3, 5, 3, 7, 9));
    Panel4 = stats::addPanelTab(PageControl3, QStringLiteral("产品销售汇总"), QStringLiteral("TabSheet6"), &qsrq, &jsrq, names(13, 7, 4, 8, 11));
    Panel5 = stats::addPanelTab(PageControl3, QStringLiteral("产品销售明细"), QStringLiteral("TabSheet7"), &qsrq, &jsrq, names(14, 9, 5, 12, 14));
    Panel6 = stats::addPanelTab(PageControl3, QStringLiteral("图表分析"), QStringLiteral("TabSheet8"), &qsrq, &jsrq, names(15, 11, 6, 15, 17));

    // Index 0 means no restriction. The text of the other two is itself sent to the queries as the
    // xflx parameter, so rewording an entry changes what is asked for, not just what is shown.
    const QStringList kinds = {QStringLiteral("所有消费"), QStringLiteral("护理消费"), QStringLiteral("套餐消费")};
    ComboBox1 = addList(Panel1, QStringLiteral("消费类型："), QStringLiteral("ComboBox1"));
    Edit2 = addEdit(Panel1, QStringLiteral("护理名称："), QStringLiteral("Edit2"));
    BitBtn1 = Panel1->addQueryButton(QStringLiteral("BitBtn1"));
    DBGrid1 = ui::grid(QStringLiteral("DBGrid1"), Panel1);
    Panel1->body->addWidget(DBGrid1);
    ComboBox2 = addList(Panel2, QStringLiteral("消费类型："), QStringLiteral("ComboBox2"));
    Edit1 = addEdit(Panel2, QStringLiteral("护理名称："), QStringLiteral("Edit1"));
    BitBtn2 = Panel2->addQueryButton(QStringLiteral("BitBtn2"));
    DBGrid2 = ui::grid(QStringLiteral("DBGrid2"), Panel2);
    Panel2->body->addWidget(DBGrid2);
    ComboBox3 = addList(Panel3, QStringLiteral("消费类型："), QStringLiteral("ComboBox3"));
    ComboBox4 = addList(Panel3, QStringLiteral("项目类别："), QStringLiteral("ComboBox4"));
    BitBtn3 = Panel3->addQueryButton(QStringLiteral("BitBtn3"));
    for (QComboBox* c : {ComboBox1, ComboBox2, ComboBox3})
        c->addItems(kinds);
    auto* serviceMeasures = new QHBoxLayout;
    RadioButton1 = addRadio(serviceMeasures, QStringLiteral("按消费金额统计"), QStringLiteral("RadioButton1"), Panel3);
    RadioButton2 = addRadio(serviceMeasures, QStringLiteral("按消费次数统计"), QStringLiteral("RadioButton2"), Panel3);
    serviceMeasures->addStretch();
    Panel3->body->addLayout(serviceMeasures);
    DBChart1 = addChart(Panel3, QStringLiteral("DBChart1"), QStringLiteral("护理项目"));
    // Gets its dataset only when the chart is first run; until then it has none, which done allows
    // for.
    serviceChartBar = new ReadBar(DBChart1);
    // Done after the query buttons are in, since the bar fills in call order: the note follows the
    // button and the stretch at the end keeps the whole row to the left.
    for (periodquery::PeriodPanel* p : {Panel1, Panel2, Panel3}) {
        p->filterBar->addSpacing(12);
        addPackageNote(p);
        p->filterBar->addStretch();
    }

    ComboBox5 = addList(Panel4, QStringLiteral("产品类别："), QStringLiteral("ComboBox5"));
    Edit3 = addEdit(Panel4, QStringLiteral("产品名称："), QStringLiteral("Edit3"));
    BitBtn4 = Panel4->addQueryButton(QStringLiteral("BitBtn4"));
    DBGrid3 = ui::grid(QStringLiteral("DBGrid3"), Panel4);
    Panel4->body->addWidget(DBGrid3);
    ComboBox6 = addList(Panel5, QStringLiteral("产品类别："), QStringLiteral("ComboBox6"));
    Edit4 = addEdit(Panel5, QStringLiteral("产品名称："), QStringLiteral("Edit4"));
    BitBtn5 = Panel5->addQueryButton(QStringLiteral("BitBtn5"));
    DBGrid4 = ui::grid(QStringLiteral("DBGrid4"), Panel5);
    Panel5->body->addWidget(DBGrid4);
    ComboBox7 = addList(Panel6, QStringLiteral("产品类别："), QStringLiteral("ComboBox7"));
    BitBtn6 = Panel6->addQueryButton(QStringLiteral("BitBtn6"));
    auto* productMeasures = new QHBoxLayout;
    RadioButton3 = addRadio(productMeasures, QStringLiteral("按销售金额统计"), QStringLiteral("RadioButton3"), Panel6);
    RadioButton4 = addRadio(productMeasures, QStringLiteral("按销售数量统计"), QStringLiteral("RadioButton4"), Panel6);
    RadioButton5 = addRadio(productMeasures, QStringLiteral("按销售利润统计"), QStringLiteral("RadioButton5"), Panel6);
    productMeasures->addStretch();
    Panel6->body->addLayout(productMeasures);
    DBChart2 = addChart(Panel6, QStringLiteral("DBChart2"), QStringLiteral("产品"));
    productChartBar = new ReadBar(DBChart2);
    for (periodquery::PeriodPanel* p : {Panel4, Panel5, Panel6})
        p->filterBar->addStretch();

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(PageControl1);
    // 832 x 486 is the least size: a minimum hint of 900 x 400 would give 900 x 486. The layout
    // must be filled before this, or the hint would not cover the controls.
    setFixedSize(QSize(832, 486).expandedTo(minimumSizeHint()));

    using PP = periodquery::PeriodPanel;
    using periodquery::Period;
    // The flag tells the two triggers apart: the query button applies what is typed in the filter
    // fields, while a day preset changes the period and leaves the filter as it is. The chart
    // panels need no flag, because their choices are part of the query.
    connect(Panel1, &PP::queryClicked, this, [this](const Period& p) { runServiceSummary(p, true); });
    connect(Panel1, &PP::presetChosen, this, [this](const Period& p) { runServiceSummary(p, false); });
    connect(Panel2, &PP::queryClicked, this, [this](const Period& p) { runServiceLines(p, true); });
    connect(Panel2, &PP::presetChosen, this, [this](const Period& p) { runServiceLines(p, false); });
    connect(Panel3, &PP::queryClicked, this, &TxffxForm::runServiceChart);
    connect(Panel3, &PP::presetChosen, this, &TxffxForm::runServiceChart);
    connect(Panel4, &PP::queryClicked, this, [this](const Period& p) { runProductSummary(p, true); });
    connect(Panel4, &PP::presetChosen, this, [this](const Period& p) { runProductSummary(p, false); });
    connect(Panel5, &PP::queryClicked, this, [this](const Period& p) { runProductLines(p, true); });
    connect(Panel5, &PP::presetChosen, this, [this](const Period& p) { runProductLines(p, false); });
    connect(Panel6, &PP::queryClicked, this, &TxffxForm::runProductChart);
    connect(Panel6, &PP::presetChosen, this, &TxffxForm::runProductChart);
    // Another measure is drawn from the rows already read; no query is run for it.
    for (QRadioButton* b : {RadioButton1, RadioButton2})
        ui::onChosen(b, this, [this] { rebuildServiceChart(); });
    for (QRadioButton* b : {RadioButton3, RadioButton4, RadioButton5})
        ui::onChosen(b, this, [this] { rebuildProductChart(); });

    const QString on = QStringLiteral("消费日期：");
    // The dataset is picked at the click and not here, because the services summary changes with
    // the consumption type. The prefix is captured by value, as the handler outlives the
    // constructor.
    connect(Panel1, &PP::printClicked, this, [this, on] {
        stats::previewList(hlxfhzreportForm, serviceSummary(), stats::periodCaption(on, Panel1->typedPeriod()),
                           stats::printDateCaption());
    });
    connect(Panel2, &PP::printClicked, this, [this, on] {
        stats::previewList(hlxfmxreportForm, dm().ADOQ_hlxfmx, stats::periodCaption(on, Panel2->typedPeriod()),
                           stats::printDateCaption());
    });
    connect(Panel4, &PP::printClicked, this, [this, on] {
        stats::previewList(cpxfhzreportForm, dm().ADOQ_cpxfhz, stats::periodCaption(on, Panel4->typedPeriod()),
                           stats::printDateCaption());
    });
    connect(Panel5, &PP::printClicked, this, [this, on] {
        stats::previewList(cpxfmxreportForm, dm().ADOQ_cpxfmx, stats::periodCaption(on, Panel5->typedPeriod()),
                           stats::printDateCaption());
    });
    connect(Panel3, &PP::printClicked, this, [this] { periodquery::printChart(DBChart1, this); });
    connect(Panel6, &PP::printClicked, this, [this] { periodquery::printChart(DBChart2, this); });
    // reject ends in done, so leaving by this button goes through the same cleanup as closing the
    // window.
    for (PP* p : {Panel1, Panel2, Panel3, Panel4, Panel5, Panel6})
        connect(p, &PP::exitClicked, this, &QDialog::reject);
}

// Does nothing while the window has not been created. The data is prepared before the dialog
// starts, so it does not appear with the choices of the last visit.
void TxffxForm::openFromMain() {
    if (!xffxForm)
        return;
    xffxForm->prepare();
    ui::execDialog(xffxForm);
}

// Brings the window back to its opening state. The order counts: the run methods read the lists,
// edits and radio buttons, so these are reset before the first query.
void TxffxForm::prepare() {
    stats::refillList(ComboBox4, kAllCategories, QStringLiteral("select [类别名称] from [服务类别]"));
    // Read once and shared by the three product lists, instead of one query for each as refillList
    // would do.
    const QStringList categories = dm().listColumn(QStringLiteral("select [类别名称] from [产品类别]"));
    for (QComboBox* c : {ComboBox5, ComboBox6, ComboBox7}) {
        c->clear();
        c->addItem(kAllCategories);
        c->addItems(categories);
    }
    // The first three lists got their entries in the constructor, so for them only the selection
    // goes back; the category lists have just been refilled.
    for (QComboBox* c : {ComboBox1, ComboBox2, ComboBox3, ComboBox4, ComboBox5, ComboBox6, ComboBox7})
        c->setCurrentIndex(0);
    for (QLineEdit* e : {Edit1, Edit2, Edit3, Edit4})
        e->clear();
    {
        // The charts are built below, over today's period.
        const QSignalBlocker quiet1(RadioButton1), quiet3(RadioButton3);
        // With the signals of these two buttons blocked, checking them does not set off a redraw
        // over the rows of an earlier period.
        RadioButton1->setChecked(true);
        RadioButton3->setChecked(true);
    }
    const periodquery::Period today = periodquery::Period::today();
    // These three grids keep one dataset each and are bound here. DBGrid1 is bound in
    // runServiceSummary, because its dataset depends on the chosen type.
    DBGrid2->setDataSet(dm().ADOQ_hlxfmx);
    DBGrid3->setDataSet(dm().ADOQ_cpxfhz);
    DBGrid4->setDataSet(dm().ADOQ_cpxfmx);
    runServiceSummary(today, false);
    runServiceLines(today, false);
    runServiceChart(today);
    runProductSummary(today, false);
    runProductLines(today, false);
    runProductChart(today);
    // The opening shows today's lists and both charts at once.
    for (db::DataSet* ds : {dm().ADOQ_hlxfhz, dm().ADOQ_hlxfmx, dm().ADOQ_cpxfhz, dm().ADOQ_cpxfmx})
        ds->isOpen();
    // With the lists at index 0 these are the two datasets that the chart runs above have picked;
    // another default selection would need other datasets here.
    dm().ADOQ_hlxffx->finishRead();
    dm().ADOQ_cpxffx->finishRead();
    for (periodquery::PeriodPanel* p : {Panel1, Panel2, Panel3, Panel4, Panel5, Panel6})
        p->resetToToday();
    PageControl1->setCurrentIndex(0);
    PageControl2->setCurrentIndex(0);
    PageControl3->setCurrentIndex(0);
}

// Two datasets serve one grid: the one ending in X takes the type as a parameter, the other has no
// such parameter. Callers ask again each time, since the answer changes with the list.
db::DataSet* TxffxForm::serviceSummary() const {
    return ComboBox1->currentIndex() > 0 ? dm().ADOQ_hlxfhzX : dm().ADOQ_hlxfhz;
}

// The type selects the dataset and its parameter, so it takes effect on a day preset too; the
// typed name is a filter and counts only when newFilter is set.
void TxffxForm::runServiceSummary(const periodquery::Period& p, bool newFilter) {
    db::DataSet* ds = serviceSummary();
    QVariantMap more;
    if (ComboBox1->currentIndex() > 0)
        more.insert(QStringLiteral("xflx"), ComboBox1->currentText());
    // Grid and panel are attached on each run, before the reopen, as the type may have switched to
    // the other dataset since the last one.
    DBGrid1->setDataSet(ds);
    Panel1->followRead(ds);
    periodquery::reopen(*ds, p, more);
    if (newFilter)
        periodquery::Filter().like(QStringLiteral("[护理名称]"), Edit2->text()).applyTo(*ds);
    // Laid out after the reopen, because a read in steps brings its columns only with the first
    // rows; layoutByPosition waits for them.
    stats::layoutByPosition(DBGrid1, kServiceSummaryWidths);
}

// Unlike in the summary, the type is part of the filter here: one dataset serves all types, and a
// changed type shows only after a query click.
void TxffxForm::runServiceLines(const periodquery::Period& p, bool newFilter) {
    db::DataSet& ds = *dm().ADOQ_hlxfmx;
    Panel2->followRead(&ds);
    periodquery::reopen(ds, p);
    if (newFilter)
        periodquery::Filter()
            .listChoice(QStringLiteral("[消费类型]"), ComboBox2)
            .like(QStringLiteral("[项目名称]"), Edit1->text())
            .applyTo(ds);
    stats::layoutByPosition(DBGrid2, kServiceLineWidths);
}

// Two yes-or-no choices pick one of four datasets, and params gets just the values that dataset
// needs. With 护理消费 and all categories it returns ADOQ_hlxffxlx and inserts xflx alone; with both
// chosen it returns ADOQ_hlxffxlxlb and inserts xflx and sslb. Callers that only want the dataset
// pass null.
db::DataSet* TxffxForm::serviceChartQuery(QVariantMap* params) const {
    const bool kind = ComboBox3->currentIndex() > 0;
    const bool category = ComboBox4->currentIndex() > 0;
    if (params) {
        if (kind)
            params->insert(QStringLiteral("xflx"), ComboBox3->currentText());
        if (category)
            params->insert(QStringLiteral("sslb"), ComboBox4->currentText());
    }
    if (kind)
        return category ? dm().ADOQ_hlxffxlxlb : dm().ADOQ_hlxffxlx;
    return category ? dm().ADOQ_hlxffxlb : dm().ADOQ_hlxffx;
}

// Dataset and parameters come from one call, so they fit each other. Panel and read bar are
// pointed at the dataset before it is reopened, because it may differ from that of the last run.
void TxffxForm::runServiceChart(const periodquery::Period& p) {
    QVariantMap more;
    db::DataSet* ds = serviceChartQuery(&more);
    Panel3->followRead(ds);
    serviceChartBar->setDataSet(ds);
    periodquery::reopen(*ds, p, more);
    // Drawn when its rows are in; the earlier chart stays till then.
    periodquery::whenRead(*ds, this, [this] { rebuildServiceChart(); });
}

// Reached both from the end of a read and from the radio buttons. A measure changed in the middle
// of a read returns at once and is picked up by the redraw that runServiceChart has lined up.
void TxffxForm::rebuildServiceChart() {
    // Rows still on their way: the chart follows them when they are in.
    if (serviceChartQuery(nullptr)->reading())
        return;
    // Value column and measure are chosen by the same button and must change together, or amounts
    // would be drawn as counts.
    hlzxt = periodquery::buildBarChart(DBChart1, *serviceChartQuery(nullptr), QStringLiteral("项目名称"),
                                       RadioButton1->isChecked() ? QStringLiteral("消费金额") : QStringLiteral("消费次数"),
                                       RadioButton1->isChecked() ? barchart::Measure::Money : barchart::Measure::Count,
                                       QString(), QStringLiteral("护理项目"));
}

// Category and name are both filters over one dataset, so after a day preset the earlier filter
// still applies, whatever the list and the edit show by then.
void TxffxForm::runProductSummary(const periodquery::Period& p, bool newFilter) {
    db::DataSet& ds = *dm().ADOQ_cpxfhz;
    Panel4->followRead(&ds);
    periodquery::reopen(ds, p);
    if (newFilter)
        periodquery::Filter()
            .listChoice(QStringLiteral("[产品类别]"), ComboBox5)
            .like(QStringLiteral("[产品名称]"), Edit3->text())
            .applyTo(ds);
    stats::layoutByPosition(DBGrid3, kProductSummaryWidths);
}

void TxffxForm::runProductLines(const periodquery::Period& p, bool newFilter) {
    db::DataSet& ds = *dm().ADOQ_cpxfmx;
    Panel5->followRead(&ds);
    periodquery::reopen(ds, p);
    if (newFilter)
        periodquery::Filter()
            .listChoice(QStringLiteral("[产品类别]"), ComboBox6)
            .like(QStringLiteral("[产品名称]"), Edit4->text())
            .applyTo(ds);
    stats::layoutByPosition(DBGrid4, kProductLineWidths);
}

// The category is a query parameter for the chart, not a filter as in the two product lists. Only
// index 0 means all; an empty list has index -1 and would take the category branch, so prepare
// must have filled the list first.
db::DataSet* TxffxForm::productChartQuery(QVariantMap* params) const {
    if (ComboBox7->currentIndex() == 0)
        return dm().ADOQ_cpxffx;
    if (params)
        params->insert(QStringLiteral("lb"), ComboBox7->currentText());
    return dm().ADOQ_cpxffxlb;
}

// The same path as the services chart: the redraw waits for the end of the read and takes the
// measure checked at that moment.
void TxffxForm::runProductChart(const periodquery::Period& p) {
    QVariantMap more;
    db::DataSet* ds = productChartQuery(&more);
    Panel6->followRead(ds);
    productChartBar->setDataSet(ds);
    periodquery::reopen(*ds, p, more);
    periodquery::whenRead(*ds, this, [this] { rebuildProductChart(); });
}

void TxffxForm::rebuildProductChart() {
    if (productChartQuery(nullptr)->reading())
        return;
    // RadioButton5 is not tested: profit is what remains when neither of the other two is checked.
    // Profit is money like the sales amount, so only the quantity is drawn as a count.
    const QString value = RadioButton3->isChecked()   ? QStringLiteral("消费金额")
                          : RadioButton4->isChecked() ? QStringLiteral("消费数量")
                                                      : QStringLiteral("利润");
    cpzxt = periodquery::buildBarChart(DBChart2, *productChartQuery(nullptr), QStringLiteral("项目名称"), value,
                                       RadioButton4->isChecked() ? barchart::Measure::Count : barchart::Measure::Money,
                                       QString(), QStringLiteral("产品"));
}

// Runs however the dialog ends, by the exit buttons or by the window's own close button, and so is
// the one place for cleanup.
void TxffxForm::done(int r) {
    // Both services summaries are in the list, since either may have been opened while the window
    // was up.
    for (db::DataSet* ds : {dm().ADOQ_hlxfhz, dm().ADOQ_hlxfhzX, dm().ADOQ_hlxfmx, dm().ADOQ_cpxfhz, dm().ADOQ_cpxfmx})
        periodquery::closeQuery(ds);
    // A chart read still going is of no use once the window is closed; the
    // chart queries keep their last rows.
    for (ReadBar* b : {serviceChartBar, productChartBar})
        if (b->dataSet())
            b->dataSet()->cancelRead();
    periodquery::clearChart(DBChart1);
    periodquery::clearChart(DBChart2);
    // The series belonged to the charts just cleared, so the pointers are dropped until the next
    // rebuild sets them.
    hlzxt = nullptr;
    cpzxt = nullptr;
    // Called last, so that the dialog is hidden and its result reported only after the queries and
    // charts are put away.
    stats::StatsWindow::done(r);
}
