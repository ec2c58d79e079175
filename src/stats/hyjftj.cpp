/*
 * Runs a three-tab window over member payments: a filtered fee list, a detail list and a bar chart
 * of package renewals. openFromMain() calls prepare() before the window is shown and done() closes
 * the queries afterwards, so the one global form can be opened repeatedly. Panel signals lead to
 * the run and reopen methods, which start a read for the given period; the lists are then
 * filtered, while the chart is drawn once its read has ended. The three panels are given the same
 * two period variables, qsrq and jsrq.
 */
#include "stats/hyjftj.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "checkout/sk.h"
#include "platform/db/dataset.h"
#include "platform/grid/datagrid.h"
#include "platform/grid/readbar.h"
#include "platform/ui/messages.h"
#include "platform/ui/widgets.h"
#include "shared/barchart.h"
#include "shared/qmsvkrDM.h"
#include "shared/rights.h"
#include "stats/hyjftjreport.h"
#include "stats/statsrules.h"

ThyjftjForm* hyjftjForm = nullptr;

namespace {

const QString kMemberTypes = QStringLiteral("select [会员卡名称] from [会员卡信息]");

// Gives 19 widths by column position: 4 for the head, 14 of 70, and a last one of 200. Both grids
// use them, so a column moved in either query needs a change here.
QList<int> feeWidths() {
    QList<int> w{70, 70, 120, 80};
    for (int i = 0; i < 14; ++i)
        w << 70;
    return w << 200;
}

// These go straight through qmsvkrDMForm, so the data form must exist before prepare() or a query
// runs.
db::DataSet& fees() { return *qmsvkrDMForm->ADOQ_hyjftj; }
db::DataSet& details() { return *qmsvkrDMForm->ADOQ_hyjfmx; }

} // namespace

ThyjftjForm::ThyjftjForm(QWidget* parent)
    : stats::StatsWindow(QStringLiteral("hyjftjForm"), QStringLiteral("会员交费统计"), parent) {
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    using stats::panelNames;
    Panel1 = stats::addPanelTab(PageControl1, QStringLiteral("会员交费统计"), QStringLiteral("TabSheet1"), &qsrq, &jsrq,
                                panelNames(QStringLiteral("Image1"), 1, QStringLiteral("Label1"),
                                           QStringLiteral("SpeedButton1"), QStringLiteral("SpeedButton3")));
    Panel2 = stats::addPanelTab(PageControl1, QStringLiteral("会员交费明细"), QStringLiteral("TabSheet2"), &qsrq, &jsrq,
                                panelNames(QStringLiteral("Image2"), 3, QStringLiteral("Label2"),
                                           QStringLiteral("SpeedButton4"), QStringLiteral("SpeedButton6")));
    Panel3 = stats::addPanelTab(PageControl1, QStringLiteral("套餐交费排行"), QStringLiteral("TabSheet3"), &qsrq, &jsrq,
                                panelNames(QStringLiteral("Image3"), 5, QStringLiteral("Label3"),
                                           QStringLiteral("SpeedButton7"), QStringLiteral("SpeedButton9")));

    // The fee list.
    ComboBox1 = ui::dropDownList(QStringLiteral("ComboBox1"), Panel1);
    ComboBox1->addItems({QStringLiteral("所有类型"), QStringLiteral("储值卡交费"), QStringLiteral("套餐续费"),
                         QStringLiteral("套餐退费"), QStringLiteral("储值卡退费")});
    Edit1 = ui::lineEdit(QStringLiteral("Edit1"), Panel1, 100);
    Edit2 = ui::lineEdit(QStringLiteral("Edit2"), Panel1, 100);
    CheckBox1 = ui::checkBox(QStringLiteral("只显示欠款记录"), QStringLiteral("CheckBox1"), Panel1);
    Panel1->filterBar->addWidget(ui::buddyLabel(QStringLiteral("交费类型："), ComboBox1, QStringLiteral("Label4"), Panel1));
    Panel1->filterBar->addWidget(ComboBox1);
    Panel1->filterBar->addWidget(ui::buddyLabel(QStringLiteral("员工姓名："), Edit1, QStringLiteral("Label5"), Panel1));
    Panel1->filterBar->addWidget(Edit1);
    Panel1->filterBar->addWidget(ui::buddyLabel(QStringLiteral("会员姓名："), Edit2, QStringLiteral("Label6"), Panel1));
    Panel1->filterBar->addWidget(Edit2);
    Panel1->filterBar->addWidget(CheckBox1);
    BitBtn1 = Panel1->addQueryButton(QStringLiteral("BitBtn1"));
    Panel1->filterBar->addStretch();
    BitBtn4 = ui::button(QStringLiteral("收款"), QStringLiteral("BitBtn4"), Panel1);
    // collectDebt() returns true only with the list open and not empty, so the card number and
    // name are read from a real row.
    connect(BitBtn4, &QPushButton::clicked, this, [this] {
        if (collectDebt())
            TskForm::openFor(fees().asString(QStringLiteral("会员卡号")), fees().asString(QStringLiteral("会员姓名")));
    });
    Panel1->buttonBar->addWidget(BitBtn4);
    DBGrid1 = ui::grid(QStringLiteral("DBGrid1"), Panel1);
    DBGrid1->setVariant(GridVariant::DebtInRed);
    Panel1->body->addWidget(DBGrid1);

    // The fee detail.
    Edit3 = ui::lineEdit(QStringLiteral("Edit3"), Panel2, 160);
    Panel2->filterBar->addWidget(ui::buddyLabel(QStringLiteral("会员信息："), Edit3, QStringLiteral("Label7"), Panel2));
    Panel2->filterBar->addWidget(Edit3);
    BitBtn2 = Panel2->addQueryButton(QStringLiteral("BitBtn2"));
    Panel2->filterBar->addStretch();
    DBGrid2 = ui::grid(QStringLiteral("DBGrid2"), Panel2);
    DBGrid2->setVariant(GridVariant::DebtInRed);
    Panel2->body->addWidget(DBGrid2);

    // The renewal chart.
    ComboBox2 = ui::dropDownList(QStringLiteral("ComboBox2"), Panel3);
    Panel3->filterBar->addWidget(ui::buddyLabel(QStringLiteral("会员类别："), ComboBox2, QStringLiteral("Label8"), Panel3));
    Panel3->filterBar->addWidget(ComboBox2);
    BitBtn3 = Panel3->addQueryButton(QStringLiteral("BitBtn3"));
    Panel3->filterBar->addStretch();
    DBChart1 = new barchart::BarChartView(Panel3);
    DBChart1->setObjectName(QStringLiteral("DBChart1"));
    chartBar = new ReadBar(DBChart1);
    DBChart1->setAccessibleName(QStringLiteral("套餐交费排行"));
    Panel3->body->addWidget(DBChart1);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(PageControl1);
    resize(1024, 640);

    connect(Panel1, &periodquery::PeriodPanel::queryClicked, this, &ThyjftjForm::runFees);
    connect(Panel1, &periodquery::PeriodPanel::presetChosen, this, &ThyjftjForm::reopenFees);
    // QComboBox::activated comes from user choices only, so prepare() can set the index without
    // filtering again. QCheckBox::toggled also comes from code: clearing a ticked box in prepare()
    // does run feeChoiceChanged().
    connect(ComboBox1, &QComboBox::activated, this, &ThyjftjForm::feeChoiceChanged);
    connect(CheckBox1, &QCheckBox::toggled, this, &ThyjftjForm::feeChoiceChanged);
    connect(Panel2, &periodquery::PeriodPanel::queryClicked, this, &ThyjftjForm::runDetail);
    connect(Panel2, &periodquery::PeriodPanel::presetChosen, this, &ThyjftjForm::reopenDetail);
    connect(Panel3, &periodquery::PeriodPanel::queryClicked, this, &ThyjftjForm::runChart);
    // The chart has no kept filter; runChart() reads ComboBox2 each time, so the query button and
    // the presets can share it.
    connect(Panel3, &periodquery::PeriodPanel::presetChosen, this, &ThyjftjForm::runChart);
    connect(Panel1, &periodquery::PeriodPanel::printClicked, this, [this] { printList(false); });
    connect(Panel2, &periodquery::PeriodPanel::printClicked, this, [this] { printList(true); });
    connect(Panel3, &periodquery::PeriodPanel::printClicked, this, [this] { periodquery::printChart(DBChart1, this); });
    // QDialog::reject() ends in done(), where the queries are closed.
    for (periodquery::PeriodPanel* p : {Panel1, Panel2, Panel3})
        connect(p, &periodquery::PeriodPanel::exitClicked, this, &QDialog::reject);
}

void ThyjftjForm::openFromMain() {
    if (!hyjftjForm)
        return;
    hyjftjForm->prepare();
    hyjftjForm->setWindowState(hyjftjForm->windowState() | Qt::WindowMaximized);
    ui::execDialog(hyjftjForm);
}

// Must run before each showing, because done() has closed the queries and cleared the chart.
void ThyjftjForm::prepare() {
    const periodquery::Period today = periodquery::Period::today();
    DBGrid1->setDataSet(&fees());
    DBGrid2->setDataSet(&details());
    reopenFees(today);
    reopenDetail(today);
    Panel1->resetToToday();
    Panel2->resetToToday();
    Panel3->resetToToday();
    stats::refillList(ComboBox2, QStringLiteral("所有会员"), kMemberTypes);
    // Set before CheckBox1 is cleared: if that box was ticked, feeChoiceChanged() runs at once and
    // must find the first entry selected.
    ComboBox1->setCurrentIndex(0);
    Edit1->clear();
    Edit2->clear();
    Edit3->clear();
    CheckBox1->setChecked(false);
    // Comes after ComboBox2 is refilled, since its index decides which chart query is opened.
    runChart(today);
    // The opening shows today's first rows and chart at once.
    fees().isOpen();
    // The result is dropped here as for fees(); the call is made for its effect on the read.
    details().isOpen();
    if (chartBar->dataSet())
        chartBar->dataSet()->finishRead();
    PageControl1->setCurrentIndex(0);
}

// Used for the presets: only the period changes and no filter is built, so names typed since the
// last query have no effect yet.
void ThyjftjForm::reopenFees(const periodquery::Period& p) {
    Panel1->followRead(&fees());
    periodquery::reopen(fees(), p);
    stats::layoutByPosition(DBGrid1, feeWidths());
}

// Reads the period anew and then builds the whole filter from the type, both names and the debt
// box.
void ThyjftjForm::runFees(const periodquery::Period& p) {
    Panel1->followRead(&fees());
    periodquery::reopen(fees(), p);
    periodquery::Filter f;
    f.listChoice(QStringLiteral("[交费类型]"), ComboBox1)
        .like(QStringLiteral("[经办员工]"), Edit1->text())
        .like(QStringLiteral("[会员姓名]"), Edit2->text());
    // The condition is "not zero", so a negative amount would stay in the list as well.
    if (CheckBox1->isChecked())
        f.add(QStringLiteral("[欠款金额]<>0"));
    f.applyTo(fees());
    stats::layoutByPosition(DBGrid1, feeWidths());
}

// Leaves out the names in Edit1 and Edit2, unlike runFees(). With a name typed and the type then
// changed, the filter built here holds the type alone.
periodquery::Filter ThyjftjForm::feeChoiceFilter() const {
    periodquery::Filter f;
    f.listChoice(QStringLiteral("[交费类型]"), ComboBox1);
    if (CheckBox1->isChecked())
        f.add(QStringLiteral("[欠款金额]<>0"));
    return f;
}

// Filters the rows of the period already opened, without a new read; a closed list is left closed.
void ThyjftjForm::feeChoiceChanged() {
    if (fees().isOpen())
        feeChoiceFilter().applyTo(fees());
    stats::layoutByPosition(DBGrid1, feeWidths());
}

void ThyjftjForm::reopenDetail(const periodquery::Period& p) {
    Panel2->followRead(&details());
    periodquery::reopen(details(), p);
    stats::layoutByPosition(DBGrid2, feeWidths());
}

// One text is tried on two fields, so the user can enter either a card number or a name.
void ThyjftjForm::runDetail(const periodquery::Period& p) {
    Panel2->followRead(&details());
    periodquery::reopen(details(), p);
    periodquery::Filter()
        .anyLike({QStringLiteral("[会员卡号]"), QStringLiteral("[会员姓名]")}, Edit3->text())
        .applyTo(details());
    stats::layoutByPosition(DBGrid2, feeWidths());
}

void ThyjftjForm::runChart(const periodquery::Period& p) {
    TqmsvkrDMForm& dm = *qmsvkrDMForm;
    // Two queries serve the chart: the first entry of ComboBox2 uses the one without a type, any
    // later entry the one that takes the type as parameter hylx.
    db::DataSet* ds = dm.ADOQ_tcxftj;
    QVariantMap more;
    if (ComboBox2->currentIndex() > 0) {
        ds = dm.ADOQ_tcxftjS;
        more.insert(QStringLiteral("hylx"), ComboBox2->currentText());
    }
    Panel3->followRead(ds);
    // Also tells prepare() and done() which of the two chart queries is in use, as both ask
    // chartBar for it.
    chartBar->setDataSet(ds);
    periodquery::reopen(*ds, p, more);
    // Drawn when its rows are in; the earlier chart stays till then.
    periodquery::whenRead(*ds, this, [this, ds] {
        zxt = periodquery::buildBarChart(DBChart1, *ds, QStringLiteral("会员姓名"), QStringLiteral("交费金额"),
                                         barchart::Measure::Money, QString(), QStringLiteral("会员"));
    });
}

// Checks go from cheap to costly: a row, then the operator's right, then the debt lookup.
bool ThyjftjForm::collectDebt() {
    if (!fees().isOpen() || fees().isEmpty())
        return false;
    // Taking money is the right of 还款, not of the statistics.
    if (!CheckOperatorRight(QStringLiteral("还款")))
        return false;
    // Looked up by card number instead of taken from the row. A row with 欠款金额 0 can still lead to
    // collection when the member owes 50 from another bill.
    const MemberDebt d = MemberDebtOf(fees().asString(QStringLiteral("会员卡号")));
    if (d.debt == 0) {
        ui::warn(QStringLiteral("该会员没有欠款，不需要进行收款！"), this);
        return false;
    }
    return true;
}

void ThyjftjForm::printList(bool detail) {
    auto* r = hyjftjreportForm;
    if (!r)
        return;
    // Both lists print through the same report form, so the title is set on each call; otherwise
    // the one from the previous print would remain.
    r->QuickRep1.setTitle(detail ? QStringLiteral("会员交费明细") : QStringLiteral("会员交费统计"));
    const periodquery::Period p = (detail ? Panel2 : Panel1)->typedPeriod();
    stats::previewList(r, detail ? &details() : &fees(), p.caption(), periodquery::printTimeCaption());
}

// Every way of closing that ends in reject() or accept() passes here, so the clean-up stands in
// one place.
void ThyjftjForm::done(int r) {
    periodquery::closeQuery(&fees());
    periodquery::closeQuery(&details());
    // A chart read still going is of no use once the window is closed.
    if (chartBar->dataSet())
        chartBar->dataSet()->cancelRead();
    periodquery::clearChart(DBChart1);
    // The chart has just been cleared, so the pointer to its series must not be kept.
    zxt = nullptr;
    stats::StatsWindow::done(r);
}
