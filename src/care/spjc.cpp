/*
 * Runs the window that lists deposited goods and their take-outs, over two datasets held by the
 * data module and printed by the reports too. prepare opens both lists afresh, and BitBtn1Click
 * narrows them by customer name. The buttons start a new deposit, or act on the current deposit
 * row to take goods out or delete it; the dialogs answer with signals that reload the lists. done
 * closes both datasets and lifts their filters, so each showing has to start with prepare.
 */
#include "care/spjc.h"

#include <QCheckBox>
#include <QDateTime>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "care/depositrules.h"
#include "care/qcjcsp.h"
#include "care/spjcreport.h"
#include "care/spqcreport.h"
#include "care/tjjc.h"
#include "members/memberdialogs.h"
#include "platform/db/dataset.h"
#include "platform/grid/datagrid.h"
#include "platform/input/inputrules.h"
#include "platform/ui/dialoglook.h"
#include "platform/ui/messages.h"
#include "platform/ui/widgets.h"
#include "shared/datepresetstrip.h"
#include "shared/opening.h"
#include "shared/qmsvkrDM.h"

TspjcForm* spjcForm = nullptr;

namespace {

// Both accessors dereference the data module, so it must exist before either is called. The
// constructor and done test for it first because they can run without it.
db::DataSet& deposits() { return *qmsvkrDMForm->ADODS_spjc; }
db::DataSet& takeOuts() { return *qmsvkrDMForm->ADODS_spqc; }

} // namespace

TspjcForm::TspjcForm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("spjcForm"));
    setWindowTitle(QStringLiteral("商品寄存"));
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint);

    auto* bar = new QHBoxLayout;
    SpeedButton1 = members::speedButton(this, bar, QStringLiteral("SpeedButton1"), QStringLiteral("寄存"),
                                        QStyle::SP_FileDialogNewFolder, 50);
    SpeedButton2 = members::speedButton(this, bar, QStringLiteral("SpeedButton2"), QStringLiteral("取出"),
                                        QStyle::SP_ArrowUp, 50);
    SpeedButton3 = members::speedButton(this, bar, QStringLiteral("SpeedButton3"), QStringLiteral("删除"),
                                        QStyle::SP_TrashIcon, 50);
    SpeedButton4 = members::speedButton(this, bar, QStringLiteral("SpeedButton4"), QStringLiteral("打印"),
                                        QStyle::SP_FileDialogDetailedView, 50);
    Label1 = noteLabel(QStringLiteral("注：默认只显示剩余数量大于0的商品或未到有效期的商品。选择全部显示可以全部显示。"),
                       QStringLiteral("Label1"), this);
    Label1->setStyleSheet(QStringLiteral("color: rgb(200, 0, 0)"));
    bar->addWidget(Label1);
    bar->addStretch();

    Edit1 = ui::lineEdit(QStringLiteral("Edit1"), this, 120);
    Label2 = ui::buddyLabel(QStringLiteral("客人姓名："), Edit1, QStringLiteral("Label2"), this);
    BitBtn1 = ui::button(QStringLiteral("查询"), QStringLiteral("BitBtn1"), this);
    CheckBox1 = ui::checkBox(QStringLiteral("显示全部"), QStringLiteral("CheckBox1"), this);
    auto* search = new QHBoxLayout;
    search->addWidget(Label2);
    search->addWidget(Edit1);
    search->addWidget(BitBtn1);
    search->addWidget(CheckBox1);
    search->addStretch();

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    TabSheet1 = new QWidget;
    TabSheet1->setObjectName(QStringLiteral("TabSheet1"));
    TabSheet2 = new QWidget;
    TabSheet2->setObjectName(QStringLiteral("TabSheet2"));
    DBGrid1 = ui::grid(QStringLiteral("DBGrid1"), TabSheet1);
    DBGrid2 = ui::grid(QStringLiteral("DBGrid2"), TabSheet2);
    // Spelling out the type of the first pair lets the compiler deduce the element type of the
    // list; the second entry is converted to it.
    for (auto [tab, grid] : {std::pair<QWidget*, DataGrid*>{TabSheet1, DBGrid1}, {TabSheet2, DBGrid2}}) {
        auto* v = new QVBoxLayout(tab);
        v->setContentsMargins(2, 2, 2, 2);
        v->addWidget(grid);
    }
    PageControl1->addTab(TabSheet1, QStringLiteral("寄存记录"));
    PageControl1->addTab(TabSheet2, QStringLiteral("取出记录"));

    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(4, 4, 4, 4);
    v->addLayout(bar);
    v->addLayout(search);
    v->addWidget(PageControl1, 1);
    resize(1000, 580);

    // Without a data module the form is still built, with its grids bound to no dataset.
    if (qmsvkrDMForm) {
        DBGrid1->setDataSet(&deposits());
        DBGrid2->setDataSet(&takeOuts());
    }

    connect(SpeedButton1, &QToolButton::clicked, this, &TspjcForm::SpeedButton1Click);
    connect(SpeedButton2, &QToolButton::clicked, this, &TspjcForm::SpeedButton2Click);
    connect(SpeedButton3, &QToolButton::clicked, this, &TspjcForm::SpeedButton3Click);
    connect(SpeedButton4, &QToolButton::clicked, this, &TspjcForm::SpeedButton4Click);
    connect(BitBtn1, &QPushButton::clicked, this, &TspjcForm::BitBtn1Click);
}

void TspjcForm::openFromMain() { showPrepared(spjcForm); }

// The comparison is >=, so goods whose last day is today are still listed, and a line with nothing
// left is dropped whatever its expiry.
QString TspjcForm::defaultFilter() {
    return QStringLiteral("[剩余数量]>0 and [有效期]>='") + dateperiod::dayText(dateperiod::today()) + u'\'';
}

// The default filter is in place before the deposits open. The take-outs open unfiltered, so a
// name searched for in an earlier showing does not linger. reloadLists then runs mainly for the
// column widths and hidden columns, which are set nowhere else.
void TspjcForm::prepare() {
    db::DataSet& d = deposits();
    d.close();
    d.setFilter(defaultFilter());
    d.setFiltered(true);
    d.open();
    takeOuts().close();
    takeOuts().setFiltered(false);
    takeOuts().open();
    reloadLists();
    // The search controls go back to the state that matches the filters just set: no name, and
    // 显示全部 off.
    Edit1->clear();
    CheckBox1->setChecked(false);
    PageControl1->setCurrentIndex(0);
}

void TspjcForm::reloadDeposits() {
    db::DataSet& d = deposits();
    if (d.isOpen())
        d.reopen();
    else
        d.open();
    // Widths go by column position, 13 here, so a change to the columns of the query has to be
    // matched in this list. Column 0 is hidden.
    DBGrid1->layout({0, 90, 70, 70, 90, 90, 50, 70, 50, 100, 70, 70, 200});
    DBGrid1->hideColumns({0});
}

void TspjcForm::reloadTakeOuts() {
    db::DataSet& t = takeOuts();
    if (t.isOpen())
        t.reopen();
    else
        t.open();
    // Here there are 14 positions, and both the first (0) and the last (13) are hidden.
    DBGrid2->layout({0, 100, 90, 70, 70, 90, 90, 70, 70, 50, 100, 70, 200, 0});
    DBGrid2->hideColumns({0, 13});
}

void TspjcForm::reloadLists() {
    reloadDeposits();
    reloadTakeOuts();
}

// Typing a name or ticking the box changes nothing until this runs. With the box off, deposits
// must pass the default filter and the name match together; with it on, the name match alone. The
// take-outs are matched by name in either case, since the default filter concerns deposits.
void TspjcForm::BitBtn1Click() {
    const QString name = Edit1->text().trimmed();
    FilterBuilder f;
    if (!CheckBox1->isChecked())
        f.add(defaultFilter());
    f.like(QStringLiteral("[客人姓名]"), name);
    f.applyTo(deposits());
    FilterBuilder().like(QStringLiteral("[客人姓名]"), name).applyTo(takeOuts());
}

void TspjcForm::SpeedButton1Click() {
    if (!tjjcForm)
        return;
    tjjcForm->prepare();
    // The form is reused, so this line runs at each click; UniqueConnection keeps a second click
    // from adding a second connection and a second reload. The signal comes while the entry dialog
    // is still open. Only the deposits reload, as a new deposit brings no take-outs.
    connect(tjjcForm, &TtjjcForm::saved, this, &TspjcForm::reloadDeposits, Qt::UniqueConnection);
    ui::execDialog(tjjcForm);
}

void TspjcForm::SpeedButton2Click() {
    db::DataSet& d = deposits();
    if (!d.isOpen() || d.isEmpty() || !qcjcspForm)
        return;
    // Rows with nothing left are hidden by the default filter, but a search with 显示全部 ticked
    // brings them back, so the quantity is tested here as well.
    if (d.asInt(QStringLiteral("剩余数量")) <= 0) {
        ui::warn(QStringLiteral("该寄存商品已全部取出！"), this);
        return;
    }
    qcjcspForm->prepare(d);
    // A take-out changes the remaining quantity and adds a record, so both lists reload.
    connect(qcjcspForm, &TqcjcspForm::linesChanged, this, &TspjcForm::reloadLists, Qt::UniqueConnection);
    ui::execDialog(qcjcspForm);
}

void TspjcForm::SpeedButton3Click() {
    db::DataSet& d = deposits();
    if (!d.isOpen() || d.isEmpty())
        return;
    if (!ui::confirm(QStringLiteral("删除该寄存单其取出记录将一并删除，确定删除吗？"), this))
        return;
    // The row is identified by its 编号, read from the current row once the user has agreed. Both
    // lists reload because the take-outs go with the deposit.
    deposit::DeleteDeposit(d.asInt(QStringLiteral("编号")));
    reloadLists();
}

// Prints the list of the tab in front: index 1 is the take-outs, otherwise the deposits. The
// captions are set anew before each preview, with the record count of the same dataset the report
// was bound to, or 0 if it is closed.
void TspjcForm::SpeedButton4Click() {
    const QDateTime now = QDateTime::currentDateTime();
    if (PageControl1->currentIndex() == 1) {
        if (!spqcreportForm)
            return;
        spqcreportForm->setCaptions(now, takeOuts().isOpen() ? takeOuts().recordCount() : 0);
        spqcreportForm->preview();
        return;
    }
    if (!spjcreportForm)
        return;
    spjcreportForm->setCaptions(now, deposits().isOpen() ? deposits().recordCount() : 0);
    spjcreportForm->preview();
}

// Accepting, rejecting and the window's close button all end up in QDialog::done, so the clean-up
// sits here. The filters are lifted because the datasets outlive this showing.
void TspjcForm::done(int r) {
    if (qmsvkrDMForm)
        for (db::DataSet* ds : {&deposits(), &takeOuts()}) {
            ds->setFiltered(false);
            ds->close();
        }
    QDialog::done(r);
}
