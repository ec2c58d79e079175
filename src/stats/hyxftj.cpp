/*
 * Runs a five-tab window on what members bought: bills with their lines, all lines, pending bills
 * with their lines, members who stayed away, and a ranking as list or chart. prepare() loads
 * today's data before the window is shown, and done() closes it all again. A panel signal carries
 * a period to a run method, which reopens the query and, for the query button, sets a new filter.
 * Work that needs rows, such as the lines of the first bill or the chart, waits in a callback
 * until the read has got that far.
 */
#include "stats/hyxftj.h"

#include <QSignalBlocker>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QVBoxLayout>

#include "platform/db/dataset.h"
#include "platform/grid/datagrid.h"
#include "platform/grid/readbar.h"
#include "platform/input/inputrules.h"
#include "platform/ui/messages.h"
#include "platform/ui/widgets.h"
#include "shared/barchart.h"
#include "shared/qmsvkrDM.h"
#include "shared/session.h"
#include "stats/hygzdjreport.h"
#include "stats/hyxfmxreport.h"
#include "stats/hyxfphreport.h"
#include "stats/hyxftjreport.h"
#include "stats/hyzjxfreport.h"
#include "stats/statsrules.h"

ThyxftjForm* hyxftjForm = nullptr;

namespace {

// Builds a width list from a head, a run of equal widths and a tail. The head comes by value, so
// appending to it leaves the caller's list alone.
QList<int> repeat(QList<int> head, int width, int times, QList<int> tail) {
    for (int i = 0; i < times; ++i)
        head << width;
    return head + tail;
}

// Makes 5 + 15 + 1 = 21 widths. They are matched to columns by position, so a column added to the
// query shifts the ones behind it.
const QList<int> kBillWidths = repeat({100, 70, 70, 90, 86}, 65, 15, {200});
// Makes 6 + 10 + 1 = 17 widths, for the pending bills.
const QList<int> kPendingWidths = repeat({100, 70, 70, 90, 65, 86}, 65, 10, {200});
// 编号, 消费单号, 原编号 and 促销方案 hidden.
const QList<int> kLineWidths = {0, 0, 100, 100, 120, 75, 75, 75, 75, 75, 90, 90, 90, 0, 0};
// Positions count from 0 and are the same four that have width 0 above; change the two lists
// together.
const QList<int> kLineHidden = {0, 1, 13, 14};
const QList<int> kAllLineWidths = {80, 80, 120, 80, 80, 100, 80, 80, 80, 80, 90};
const QList<int> kDormantWidths = {90, 90, 90, 60, 110, 90, 110, 90, 90, 130};
const QList<int> kRankingWidths = {120, 120, 120, 80, 144, 120, 120, 120};

// The constructor already connects to datasets through this, so the data form has to exist before
// the window is made.
TqmsvkrDMForm& dm() { return *qmsvkrDMForm; }

// Puts a blue value between two fixed texts, such as 单据： and 的消费明细. The value label is made by the
// caller, who also keeps the pointer to change its text; the row gets its owner when it is added
// to a layout.
QHBoxLayout* captionRow(const QString& before, QLabel* value, const QString& after, QWidget* parent) {
    auto* row = new QHBoxLayout;
    auto* a = new QLabel(before, parent);
    auto* b = new QLabel(after, parent);
    value->setStyleSheet(QStringLiteral("color: rgb(0,0,255);"));
    row->addWidget(a);
    row->addWidget(value);
    row->addWidget(b);
    row->addStretch();
    return row;
}

// Shows the lines of the current bill, for the bill tab and the pending tab alike. The caller must
// have the bills on the wanted row, since the number is taken from there.
void showLines(db::DataSet& bills, QLabel* caption, db::DataSet& lines, DataGrid* grid) {
    caption->clear();
    // Stands in when there is no bill. The lines query still opens, so the grid keeps its columns
    // but shows no rows, and the caption stays blank.
    QString number = StatsNoMatchKey;
    if (bills.isOpen() && !bills.isEmpty()) {
        number = bills.asString(QStringLiteral("消费单号"));
        caption->setText(number);
    }
    // The open rows belong to the bill shown before, so the query is closed, given the new number
    // and opened again.
    lines.close();
    lines.setParam(QStringLiteral("xfdh"), number);
    grid->setDataSet(&lines);
    lines.open();
    stats::layoutByPosition(grid, kLineWidths, kLineHidden);
}

} // namespace

ThyxftjForm::ThyxftjForm(QWidget* parent)
    : stats::StatsWindow(QStringLiteral("hyxftjForm"), QStringLiteral("会员消费统计"), parent) {
    using stats::panelNames;
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    Panel1 = stats::addPanelTab(PageControl1, QStringLiteral("会员消费单据查询"), QStringLiteral("TabSheet1"), &qsrq, &jsrq,
                                panelNames(QStringLiteral("Image1"), 1, QStringLiteral("Label1"),
                                           QStringLiteral("SpeedButton1"), QStringLiteral("SpeedButton3")));
    Panel2 = stats::addPanelTab(PageControl1, QStringLiteral("会员消费明细"), QStringLiteral("TabSheet2"), &qsrq, &jsrq,
                                panelNames(QStringLiteral("Image2"), 3, QStringLiteral("Label2"),
                                           QStringLiteral("SpeedButton4"), QStringLiteral("SpeedButton6")));
    Panel3 = stats::addPanelTab(PageControl1, QStringLiteral("会员挂账统计"), QStringLiteral("TabSheet3"), &qsrq, &jsrq,
                                panelNames(QStringLiteral("Image3"), 5, QStringLiteral("Label3"),
                                           QStringLiteral("SpeedButton7"), QStringLiteral("SpeedButton9")));
    // This tab asks for a number of days, not a period, so it is a plain page with its own
    // buttons. It is added between Panel3 and Panel4, which makes Panel4 the fifth tab.
    auto* dormantPage = new QWidget(PageControl1);
    dormantPage->setObjectName(QStringLiteral("TabSheet4"));
    PageControl1->addTab(dormantPage, QStringLiteral("会员最近消费"));
    Panel4 = stats::addPanelTab(PageControl1, QStringLiteral("会员消费排行"), QStringLiteral("TabSheet5"), &qsrq, &jsrq,
                                panelNames(QStringLiteral("Image13"), 7, QStringLiteral("Label4"),
                                           QStringLiteral("SpeedButton10"), QStringLiteral("SpeedButton12")));

    // Makes an edit with its label and stores it through the reference, so the member pointer is
    // set by the call. The label is named after the edit, as in Label_Edit1.
    auto filterEdit = [](periodquery::PeriodPanel* p, const QString& caption, const QString& name, QLineEdit*& edit) {
        edit = ui::lineEdit(name, p, 110);
        p->filterBar->addWidget(ui::buddyLabel(caption, edit, QStringLiteral("Label_") + name, p));
        p->filterBar->addWidget(edit);
    };

    // Bills with the lines of the chosen one.
    filterEdit(Panel1, QStringLiteral("会员姓名："), QStringLiteral("Edit1"), Edit1);
    filterEdit(Panel1, QStringLiteral("消费单号："), QStringLiteral("Edit2"), Edit2);
    BitBtn1 = Panel1->addQueryButton(QStringLiteral("BitBtn1"));
    Panel1->filterBar->addStretch();
    DBGrid1 = ui::grid(QStringLiteral("DBGrid1"), Panel1);
    Label20 = ui::valueLabel(QStringLiteral("Label20"), Panel1);
    DBGrid2 = ui::grid(QStringLiteral("DBGrid2"), Panel1);
    // The stretch factors 3 and 2 share the spare height: of 500 pixels, the bills get about 300
    // and the lines about 200.
    Panel1->body->addWidget(DBGrid1, 3);
    Panel1->body->addLayout(captionRow(QStringLiteral("单据："), Label20, QStringLiteral("的消费明细"), Panel1));
    Panel1->body->addWidget(DBGrid2, 2);

    // Every line.
    filterEdit(Panel2, QStringLiteral("会员姓名："), QStringLiteral("Edit3"), Edit3);
    ComboBox1 = ui::dropDownList(QStringLiteral("ComboBox1"), Panel2);
    // The order matters: runLines() turns the index into the stored word through its own list, so
    // both lists must change together.
    ComboBox1->addItems({QStringLiteral("所有"), QStringLiteral("护理"), QStringLiteral("产品"), QStringLiteral("套餐")});
    Panel2->filterBar->addWidget(ui::buddyLabel(QStringLiteral("分类："), ComboBox1, QStringLiteral("Label5"), Panel2));
    Panel2->filterBar->addWidget(ComboBox1);
    filterEdit(Panel2, QStringLiteral("产品/护理："), QStringLiteral("Edit4"), Edit4);
    BitBtn2 = Panel2->addQueryButton(QStringLiteral("BitBtn2"));
    Panel2->filterBar->addStretch();
    DBGrid3 = ui::grid(QStringLiteral("DBGrid3"), Panel2);
    Panel2->body->addWidget(DBGrid3);

    // Pending bills.
    filterEdit(Panel3, QStringLiteral("会员姓名："), QStringLiteral("Edit5"), Edit5);
    filterEdit(Panel3, QStringLiteral("挂账单号："), QStringLiteral("Edit6"), Edit6);
    BitBtn3 = Panel3->addQueryButton(QStringLiteral("BitBtn3"));
    Panel3->filterBar->addStretch();
    DBGrid4 = ui::grid(QStringLiteral("DBGrid4"), Panel3);
    Label21 = ui::valueLabel(QStringLiteral("Label21"), Panel3);
    DBGrid5 = ui::grid(QStringLiteral("DBGrid5"), Panel3);
    Panel3->body->addWidget(DBGrid4, 3);
    Panel3->body->addLayout(captionRow(QStringLiteral("单据："), Label21, QStringLiteral("的消费明细"), Panel3));
    Panel3->body->addWidget(DBGrid5, 2);

    // Dormant members.
    Edit7 = ui::lineEdit(QStringLiteral("Edit7"), dormantPage, 60);
    DigitKeyFilter::install(Edit7);
    DefaultOnExit::install(Edit7, QStringLiteral("0"));
    Edit8 = ui::lineEdit(QStringLiteral("Edit8"), dormantPage, 110);
    SpeedButton16 = ui::button(QStringLiteral("查询"), QStringLiteral("SpeedButton16"), dormantPage);
    SpeedButton13 = ui::button(QStringLiteral("打印"), QStringLiteral("SpeedButton13"), dormantPage);
    SpeedButton14 = ui::button(QStringLiteral("退出"), QStringLiteral("SpeedButton14"), dormantPage);
    DBGrid6 = ui::grid(QStringLiteral("DBGrid6"), dormantPage);
    auto* dormantBar = new QHBoxLayout;
    dormantBar->addWidget(ui::buddyLabel(QStringLiteral("最后消费日期超过"), Edit7, QStringLiteral("Label17"), dormantPage));
    dormantBar->addWidget(Edit7);
    dormantBar->addWidget(ui::buddyLabel(QStringLiteral("天的会员    会员姓名："), Edit8, QStringLiteral("Label18"), dormantPage));
    dormantBar->addWidget(Edit8);
    dormantBar->addWidget(SpeedButton16);
    dormantBar->addStretch();
    dormantBar->addWidget(SpeedButton13);
    dormantBar->addWidget(SpeedButton14);
    auto* dormantLayout = new QVBoxLayout(dormantPage);
    dormantLayout->setContentsMargins(4, 4, 4, 4);
    dormantLayout->addLayout(dormantBar);
    dormantLayout->addWidget(DBGrid6);

    // Ranking.
    ComboBox2 = ui::dropDownList(QStringLiteral("ComboBox2"), Panel4);
    Panel4->filterBar->addWidget(ui::buddyLabel(QStringLiteral("会员类型："), ComboBox2, QStringLiteral("Label6"), Panel4));
    Panel4->filterBar->addWidget(ComboBox2);
    filterEdit(Panel4, QStringLiteral("会员姓名："), QStringLiteral("Edit9"), Edit9);
    BitBtn4 = Panel4->addQueryButton(QStringLiteral("BitBtn4"));
    RadioButton1 = new QRadioButton(QStringLiteral("列表显示"), Panel4);
    RadioButton1->setObjectName(QStringLiteral("RadioButton1"));
    RadioButton2 = new QRadioButton(QStringLiteral("图表显示"), Panel4);
    RadioButton2->setObjectName(QStringLiteral("RadioButton2"));
    Panel4->filterBar->addSpacing(24);
    Panel4->filterBar->addWidget(RadioButton1);
    Panel4->filterBar->addWidget(RadioButton2);
    Panel4->filterBar->addStretch();
    PageControl2 = new QStackedWidget(Panel4);
    PageControl2->setObjectName(QStringLiteral("PageControl2"));
    DBGrid7 = ui::grid(QStringLiteral("DBGrid7"), PageControl2);
    auto* chartPage = new QWidget(PageControl2);
    chartPage->setObjectName(QStringLiteral("TabSheet7"));
    // Radio buttons exclude each other within one parent. This pair sits on chartPage and the
    // other pair does not, so choosing a measure leaves the choice of view alone.
    RadioButton3 = new QRadioButton(QStringLiteral("按消费金额统计"), chartPage);
    RadioButton3->setObjectName(QStringLiteral("RadioButton3"));
    RadioButton4 = new QRadioButton(QStringLiteral("按消费次数统计"), chartPage);
    RadioButton4->setObjectName(QStringLiteral("RadioButton4"));
    DBChart1 = new barchart::BarChartView(chartPage);
    DBChart1->setObjectName(QStringLiteral("DBChart1"));
    DBChart1->setAccessibleName(QStringLiteral("会员消费排行"));
    chartBar = new ReadBar(DBChart1);
    auto* measures = new QHBoxLayout;
    measures->addWidget(RadioButton3);
    measures->addWidget(RadioButton4);
    measures->addStretch();
    auto* chartLayout = new QVBoxLayout(chartPage);
    chartLayout->setContentsMargins(0, 0, 0, 0);
    chartLayout->addLayout(measures);
    chartLayout->addWidget(DBChart1);
    // The list must be page 0 and the chart page 1, as the RadioButton1 handler switches by these
    // numbers.
    PageControl2->addWidget(DBGrid7);
    PageControl2->addWidget(chartPage);
    Panel4->body->addWidget(PageControl2);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(PageControl1);
    resize(1024, 640);

    using PP = periodquery::PeriodPanel;
    using periodquery::Period;
    // On all four panels the query button passes true and so sets the filter from the fields,
    // while a preset passes false and changes the period only.
    connect(Panel1, &PP::queryClicked, this, [this](const Period& p) { runBills(p, true); });
    connect(Panel1, &PP::presetChosen, this, [this](const Period& p) { runBills(p, false); });
    connect(Panel2, &PP::queryClicked, this, [this](const Period& p) { runLines(p, true); });
    connect(Panel2, &PP::presetChosen, this, [this](const Period& p) { runLines(p, false); });
    connect(Panel3, &PP::queryClicked, this, [this](const Period& p) { runPending(p, true); });
    connect(Panel3, &PP::presetChosen, this, [this](const Period& p) { runPending(p, false); });
    connect(Panel4, &PP::queryClicked, this, [this](const Period& p) { runRanking(p, true); });
    connect(Panel4, &PP::presetChosen, this, [this](const Period& p) { runRanking(p, false); });
    connect(DBGrid1, &QAbstractItemView::clicked, this, &ThyxftjForm::showBillLines);
    connect(DBGrid4, &QAbstractItemView::clicked, this, &ThyxftjForm::showPendingLines);
    // A cancelled read brings back the earlier bills: their lines come back with them.
    connect(dm().ADOQ_hyxfdj, &db::DataSet::readCancelled, this, &ThyxftjForm::showBillLines);
    connect(dm().ADOQ_hygzdj, &db::DataSet::readCancelled, this, &ThyxftjForm::showPendingLines);
    connect(SpeedButton16, &QPushButton::clicked, this, &ThyxftjForm::runDormant);
    // One connection serves both buttons: choosing RadioButton2 switches RadioButton1 off, which
    // arrives here as false and shows page 1.
    connect(RadioButton1, &QRadioButton::toggled, this, [this](bool list) { PageControl2->setCurrentIndex(list ? 0 : 1); });
    // Changing the measure redraws from rows already read; no query is run for it.
    for (QRadioButton* b : {RadioButton3, RadioButton4})
        ui::onChosen(b, this, [this] { rebuildRankingChart(); });

    // The period is taken from the panel at the moment of the click, not when the connection is
    // made.
    connect(Panel1, &PP::printClicked, this, [this] {
        stats::previewList(hyxftjreportForm, dm().ADOQ_hyxfdj, stats::periodCaption(QStringLiteral("消费日期："), Panel1->typedPeriod()),
                           stats::printDateCaption());
    });
    connect(Panel2, &PP::printClicked, this, [this] {
        stats::previewList(hyxfmxreportForm, dm().ADOQ_hyxfmx, stats::periodCaption(QStringLiteral("消费日期："), Panel2->typedPeriod()),
                           stats::printDateCaption());
    });
    connect(Panel3, &PP::printClicked, this, [this] {
        stats::previewList(hygzdjreportForm, dm().ADOQ_hygzdj, stats::periodCaption(QStringLiteral("消费日期："), Panel3->typedPeriod()),
                           stats::printDateCaption());
    });
    connect(SpeedButton13, &QPushButton::clicked, this, &ThyxftjForm::printDormant);
    // The ranking prints its list whichever view is shown.
    connect(Panel4, &PP::printClicked, this, [this] {
        stats::previewList(hyxfphreportForm, dm().ADOQ_hyxfph, stats::periodCaption(QStringLiteral("消费日期："), Panel4->typedPeriod()),
                           stats::printDateCaption());
    });
    for (PP* p : {Panel1, Panel2, Panel3, Panel4})
        connect(p, &PP::exitClicked, this, &QDialog::reject);
    connect(SpeedButton14, &QPushButton::clicked, this, &QDialog::reject);
}

void ThyxftjForm::openFromMain() {
    if (!hyxftjForm)
        return;
    {
        // The dormant list takes a while on a large member table.
        const ui::WaitCursor busy;
        // The block ends the wait cursor before the dialog is run; otherwise it would stay for as
        // long as the window is open.
        hyxftjForm->prepare();
    }
    hyxftjForm->setWindowState(hyxftjForm->windowState() | Qt::WindowMaximized);
    ui::execDialog(hyxftjForm);
}

// Resets the fields first and opens the queries after, because runRanking() reads ComboBox2 while
// it starts.
void ThyxftjForm::prepare() {
    stats::refillList(ComboBox2, QStringLiteral("所有会员"), QStringLiteral("select [会员卡名称] from [会员卡信息]"));
    ComboBox1->setCurrentIndex(0);
    for (QLineEdit* e : {Edit1, Edit2, Edit3, Edit4, Edit5, Edit6, Edit8, Edit9})
        e->clear();
    // Edit7 is left out of the clearing above. Its text must agree with the 7 passed to
    // RebuildDormantList() below, or the field would show another number than the list was made
    // with.
    Edit7->setText(QStringLiteral("7"));
    Label20->clear();
    Label21->clear();
    RadioButton1->setChecked(true);
    {
        // The ranking chart is built below, over today's period.
        const QSignalBlocker quiet(RadioButton3);
        // Without the blocker, a window last left on 按消费次数统计 would go to rebuildRankingChart()
        // here, before the ranking has been read.
        RadioButton3->setChecked(true);
    }
    // Set directly as well, because RadioButton1 sends no signal when it was already checked.
    PageControl2->setCurrentIndex(0);
    const periodquery::Period today = periodquery::Period::today();
    DBGrid1->setDataSet(dm().ADOQ_hyxfdj);
    DBGrid3->setDataSet(dm().ADOQ_hyxfmx);
    DBGrid4->setDataSet(dm().ADOQ_hygzdj);
    DBGrid6->setDataSet(dm().ADODS_hyzjxf);
    DBGrid7->setDataSet(dm().ADOQ_hyxfph);
    // The fields are empty at this point, so no filter is built from them.
    runBills(today, false);
    runLines(today, false);
    runPending(today, false);
    RebuildDormantList(7, QString());
    stats::layoutByPosition(DBGrid6, kDormantWidths);
    runRanking(today, false);
    // The opening shows today's first rows and the ranking chart at once.
    for (db::DataSet* ds : {dm().ADOQ_hyxfdj, dm().ADOQ_hyxfmx, dm().ADOQ_hygzdj})
        ds->isOpen();
    // The list is finished before the chart query, since it is the callback of the list's read in
    // runRanking() that opens ADOQ_hyxfphX.
    dm().ADOQ_hyxfph->finishRead();
    dm().ADOQ_hyxfphX->finishRead();
    for (periodquery::PeriodPanel* p : {Panel1, Panel2, Panel3, Panel4})
        p->resetToToday();
    PageControl1->setCurrentIndex(0);
}

// Reached by a click on a bill, by a cancelled read and at the end of runBills(), so the lower
// grid follows the bill in each case.
void ThyxftjForm::showBillLines() { showLines(*dm().ADOQ_hyxfdj, Label20, *dm().ADOQ_xfmxxfdh, DBGrid2); }

// Uses a lines query of its own, so the lines shown on the bill tab are not replaced.
void ThyxftjForm::showPendingLines() { showLines(*dm().ADOQ_hygzdj, Label21, *dm().ADOQ_hygzmx, DBGrid5); }

// Starts the read and returns; what depends on the first bill is left to the callback below. With
// newFilter false, the fields are not looked at.
void ThyxftjForm::runBills(const periodquery::Period& p, bool newFilter) {
    db::DataSet& ds = *dm().ADOQ_hyxfdj;
    Panel1->followRead(&ds);
    periodquery::reopen(ds, p);
    if (newFilter)
        periodquery::Filter()
            .like(QStringLiteral("[会员姓名]"), Edit1->text())
            .like(QStringLiteral("[消费单号]"), Edit2->text())
            .applyTo(ds);
    // The lines pane follows the new first bill when it is shown.
    periodquery::whenShown(ds, this, [this] {
        stats::layoutByPosition(DBGrid1, kBillWidths);
        showBillLines();
    });
}

void ThyxftjForm::runLines(const periodquery::Period& p, bool newFilter) {
    db::DataSet& ds = *dm().ADOQ_hyxfmx;
    Panel2->followRead(&ds);
    periodquery::reopen(ds, p);
    if (newFilter) {
        // Maps the ComboBox1 index to the word stored in 消费类型: index 2 shows 产品 and filters for
        // 产品消费. Entry 0 only fills the place of 所有, for which no condition is added.
        static const QStringList kinds = {QString(), QStringLiteral("护理消费"), QStringLiteral("产品消费"),
                                          QStringLiteral("套餐消费")};
        periodquery::Filter f;
        if (ComboBox1->currentIndex() > 0)
            f.equals(QStringLiteral("[消费类型]"), kinds.value(ComboBox1->currentIndex()));
        // The text of Edit4 is looked for in the item name; the item number is not searched.
        f.like(QStringLiteral("[会员姓名]"), Edit3->text()).like(QStringLiteral("[项目名称]"), Edit4->text()).applyTo(ds);
    }
    stats::layoutByPosition(DBGrid3, kAllLineWidths);
}

void ThyxftjForm::runPending(const periodquery::Period& p, bool newFilter) {
    db::DataSet& ds = *dm().ADOQ_hygzdj;
    Panel3->followRead(&ds);
    periodquery::reopen(ds, p);
    if (newFilter)
        periodquery::Filter()
            .like(QStringLiteral("[会员姓名]"), Edit5->text())
            .like(QStringLiteral("[消费单号]"), Edit6->text())
            .applyTo(ds);
    // Works as in runBills(): the lines need a current bill, which is there only after the new
    // rows are shown.
    periodquery::whenShown(ds, this, [this] {
        stats::layoutByPosition(DBGrid4, kPendingWidths);
        showPendingLines();
    });
}

// Makes the list anew from the day count and the name together; unlike the other tabs it uses no
// periodquery filter.
void ThyxftjForm::runDormant() {
    // The 0 is written into the field and not just used, so printDormant() names the same number
    // in its caption.
    if (Edit7->text().isEmpty())
        Edit7->setText(QStringLiteral("0"));
    bool ok = false;
    // int ends at 2147483647, so an entry of 3000000000 leaves ok false and takes the 99999999
    // below, while 365 is used as typed.
    int days = Edit7->text().toInt(&ok);
    if (!ok) {
        // Past the whole numbers: nobody's last day plus that lies in the calendar.
        days = 99999999;
    }
    RebuildDormantList(days, Edit8->text());
    stats::layoutByPosition(DBGrid6, kDormantWidths);
}

// Reads the list and then, for one member type, a second query for the chart. The steps are
// chained by callbacks, so the window can be used in between.
void ThyxftjForm::runRanking(const periodquery::Period& p, bool newFilter) {
    db::DataSet& list = *dm().ADOQ_hyxfph;
    Panel4->followRead(&list);
    // A chart read still going belongs to the period asked for before.
    dm().ADOQ_hyxfphX->cancelRead();
    periodquery::reopen(list, p);
    if (newFilter)
        periodquery::Filter()
            .listChoice(QStringLiteral("[会员类型]"), ComboBox2)
            .like(QStringLiteral("[会员姓名]"), Edit9->text())
            .applyTo(list);
    stats::layoutByPosition(DBGrid7, kRankingWidths);
    // The chart is drawn when its rows are in. That of one member type shows
    // every member of that type: its own query, read after the list's (one
    // engine call at a time on the connection).
    chartBar->setDataSet(&list);
    // Taken now and copied into the callback with the period: the user may pick another type while
    // the list is still being read.
    const QString type = ComboBox2->currentIndex() > 0 ? ComboBox2->currentText() : QString();
    periodquery::whenRead(list, this, [this, p, type] {
        // Without a type the list's own rows serve the chart, so the second query is not opened.
        if (type.isEmpty()) {
            rebuildRankingChart();
            return;
        }
        db::DataSet& chart = *dm().ADOQ_hyxfphX;
        // The read indicator moves to the second query, as the list is finished by now.
        chartBar->setDataSet(&chart);
        periodquery::reopen(chart, p, {{QStringLiteral("hylx"), type}});
        periodquery::whenRead(chart, this, [this] { rebuildRankingChart(); });
    });
}

// Draws from the rows at hand, either when a read ends or when the measure is changed. It picks
// the query by the same test on ComboBox2 as runRanking().
void ThyxftjForm::rebuildRankingChart() {
    db::DataSet& ds = ComboBox2->currentIndex() > 0 ? *dm().ADOQ_hyxfphX : *dm().ADOQ_hyxfph;
    // Rows still on their way: the chart follows them when they are in.
    if (ds.reading())
        return;
    // Asked at drawing time, so a measure chosen during the read is the one drawn when the rows
    // arrive.
    const bool amount = RadioButton3->isChecked();
    // Field, number style and title all depend on the one flag and must change together, or counts
    // would be shown as money.
    zxt = periodquery::buildBarChart(DBChart1, ds, QStringLiteral("会员姓名"),
                                     amount ? QStringLiteral("消费金额") : QStringLiteral("消费次数"),
                                     amount ? barchart::Measure::Money : barchart::Measure::Count,
                                     amount ? QStringLiteral("按消费金额统计") : QStringLiteral("按消费次数统计"));
}

// This list has no period, so the caption is built from the day field: 7 gives 超过7天没有消费的会员.
void ThyxftjForm::printDormant() {
    db::DataSet* ds = dm().ADODS_hyzjxf;
    stats::previewList(hyzjxfreportForm, ds,
                       QStringLiteral("超过") + Edit7->text().trimmed() + QStringLiteral("天没有消费的会员"),
                       stats::printDateCaption());
}

// Closes the nine datasets...
void ThyxftjForm::done(int r) {
    for (db::DataSet* ds : {dm().ADOQ_hyxfdj, dm().ADOQ_hyxfmx, dm().ADOQ_hygzdj, dm().ADOQ_hyxfph})
        periodquery::closeQuery(ds);
    for (db::DataSet* ds : {dm().ADOQ_xfmxxfdh, dm().ADOQ_hygzmx, dm().ADODS_hyzjxf, dm().ADOQ_hyxfphX})
        ds->close();
    chartBar->setDataSet(nullptr);
    periodquery::clearChart(DBChart1);
    zxt = nullptr;
    stats::StatsWindow::done(r);
}
