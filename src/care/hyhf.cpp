/*
 * Runs a two-tab window over two queries of the shared data module: follow-ups due after
 * purchases, and free notes. Each tab goes the same way: a period from its strip reopens the
 * query, the grid is laid out again, and a filter built from the search fields narrows the rows.
 * Recording and adding happen in separate dialogs, whose signals bring the control back here to
 * reload. The datasets outlive the window, so prepare() has to run before showing and done()
 * leaves them closed and unfiltered.
 */
#include "care/hyhf.h"

#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "care/dyhf.h"
#include "care/followuprules.h"
#include "care/hyhfreport.h"
#include "care/hyxfhfreport.h"
#include "care/xfhf.h"
#include "members/memberdialogs.h"
#include "platform/db/dataset.h"
#include "platform/grid/datagrid.h"
#include "platform/input/inputrules.h"
#include "platform/ui/messages.h"
#include "platform/ui/widgets.h"
#include "shared/datepresetstrip.h"
#include "shared/opening.h"
#include "shared/qmsvkrDM.h"

ThyhfForm* hyhfForm = nullptr;

namespace {

db::DataSet& followUps() { return *qmsvkrDMForm->ADOQ_hyxfhf; }
db::DataSet& notes() { return *qmsvkrDMForm->ADOQ_hfxx; }

const QString kAll = QStringLiteral("全部");
const QString kNotDone = QStringLiteral("未回访");
const QString kDone = QStringLiteral("已回访");

// Closes first, so that the parameters are set on a closed query and the next open() runs with the
// new values. The keys of the map must be the parameter names of that query.
void reopen(db::DataSet& ds, const QVariantMap& times) {
    ds.close();
    for (auto it = times.begin(); it != times.end(); ++it)
        ds.setParam(it.key(), it.value());
    ds.open();
}

} // namespace

ThyhfForm::ThyhfForm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("hyhfForm"));
    setWindowTitle(QStringLiteral("会员回访"));

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    PageControl1->addTab(buildFollowUpTab(), QStringLiteral("会员消费回访"));
    PageControl1->addTab(buildNotesTab(), QStringLiteral("自定义回访"));
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(4, 4, 4, 4);
    v->addWidget(PageControl1);
    resize(900, 560);

    // followUps() and notes() dereference the data module, so the grids are bound only when it
    // exists.
    if (qmsvkrDMForm) {
        DBGrid1->setDataSet(&followUps());
        DBGrid2->setDataSet(&notes());
    }

    // The strips' own signal opens the stored period, while the 查询 buttons further down open the
    // typed one. Neither of these two handlers touches the filter.
    connect(Strip1, &DatePresetStrip::queryRequested, this, [this] { openFollowUps(Strip1->storedParams()); });
    connect(Strip2, &DatePresetStrip::queryRequested, this, [this] { openNotes(Strip2->storedParams()); });
    connect(ComboBox1, &QComboBox::activated, this, &ThyhfForm::statusChanged);
    connect(BitBtn1, &QPushButton::clicked, this, &ThyhfForm::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &ThyhfForm::BitBtn2Click);
    connect(SpeedButton1, &QToolButton::clicked, this, &ThyhfForm::SpeedButton1Click);
    connect(SpeedButton3, &QToolButton::clicked, this, &QDialog::reject);
    connect(BitBtn3, &QPushButton::clicked, this, &ThyhfForm::BitBtn3Click);
    connect(BitBtn4, &QPushButton::clicked, this, &ThyhfForm::BitBtn4Click);
    connect(BitBtn5, &QPushButton::clicked, this, &ThyhfForm::BitBtn5Click);
    connect(SpeedButton4, &QToolButton::clicked, this, &ThyhfForm::SpeedButton4Click);
    connect(SpeedButton6, &QToolButton::clicked, this, &QDialog::reject);
}

QWidget* ThyhfForm::buildFollowUpTab() {
    TabSheet1 = new QWidget;
    TabSheet1->setObjectName(QStringLiteral("TabSheet1"));
    auto* bar = new QHBoxLayout;
    // Both strips get the addresses of the same two strings, so a period stored through one tab
    // replaces the one stored through the other.
    Strip1 = new DatePresetStrip(&qsrq, &jsrq,
                                 {QStringLiteral("Image1"), QStringLiteral("DateEdit1"), QStringLiteral("DateEdit2"),
                                  QStringLiteral("Label1")},
                                 TabSheet1);
    Strip1->setObjectName(QStringLiteral("Strip1"));
    bar->addWidget(Strip1);
    bar->addStretch();
    SpeedButton1 = members::speedButton(TabSheet1, bar, QStringLiteral("SpeedButton1"), QStringLiteral("打印"),
                                        QStyle::SP_FileDialogDetailedView, 50);
    SpeedButton3 = members::speedButton(TabSheet1, bar, QStringLiteral("SpeedButton3"), QStringLiteral("退出"),
                                        QStyle::SP_DialogCloseButton, 50);

    ComboBox1 = ui::dropDownList(QStringLiteral("ComboBox1"), TabSheet1);
    ComboBox1->addItems({kAll, kNotDone, kDone});
    Label2 = ui::buddyLabel(QStringLiteral("状态："), ComboBox1, QStringLiteral("Label2"), TabSheet1);
    Edit1 = ui::lineEdit(QStringLiteral("Edit1"), TabSheet1, 120);
    Label3 = ui::buddyLabel(QStringLiteral("会员姓名："), Edit1, QStringLiteral("Label3"), TabSheet1);
    BitBtn1 = ui::button(QStringLiteral("查询"), QStringLiteral("BitBtn1"), TabSheet1);
    BitBtn2 = ui::button(QStringLiteral("回访"), QStringLiteral("BitBtn2"), TabSheet1);
    auto* search = new QHBoxLayout;
    for (QWidget* w : {static_cast<QWidget*>(Label2), static_cast<QWidget*>(ComboBox1), static_cast<QWidget*>(Label3),
                       static_cast<QWidget*>(Edit1), static_cast<QWidget*>(BitBtn1), static_cast<QWidget*>(BitBtn2)})
        search->addWidget(w);
    search->addStretch();

    DBGrid1 = ui::grid(QStringLiteral("DBGrid1"), TabSheet1);
    auto* v = new QVBoxLayout(TabSheet1);
    v->addLayout(bar);
    v->addLayout(search);
    v->addWidget(DBGrid1, 1);
    return TabSheet1;
}

QWidget* ThyhfForm::buildNotesTab() {
    TabSheet2 = new QWidget;
    TabSheet2->setObjectName(QStringLiteral("TabSheet2"));
    auto* bar = new QHBoxLayout;
    Strip2 = new DatePresetStrip(&qsrq, &jsrq,
                                 {QStringLiteral("Image2"), QStringLiteral("DateEdit3"), QStringLiteral("DateEdit4"),
                                  QStringLiteral("Label4")},
                                 TabSheet2);
    Strip2->setObjectName(QStringLiteral("Strip2"));
    bar->addWidget(Strip2);
    bar->addStretch();
    SpeedButton4 = members::speedButton(TabSheet2, bar, QStringLiteral("SpeedButton4"), QStringLiteral("打印"),
                                        QStyle::SP_FileDialogDetailedView, 50);
    SpeedButton6 = members::speedButton(TabSheet2, bar, QStringLiteral("SpeedButton6"), QStringLiteral("退出"),
                                        QStyle::SP_DialogCloseButton, 50);

    Edit2 = ui::lineEdit(QStringLiteral("Edit2"), TabSheet2, 120);
    Label5 = ui::buddyLabel(QStringLiteral("会员姓名："), Edit2, QStringLiteral("Label5"), TabSheet2);
    BitBtn3 = ui::button(QStringLiteral("查询"), QStringLiteral("BitBtn3"), TabSheet2);
    BitBtn4 = ui::button(QStringLiteral("添加回访"), QStringLiteral("BitBtn4"), TabSheet2);
    BitBtn5 = ui::button(QStringLiteral("删除回访"), QStringLiteral("BitBtn5"), TabSheet2);
    auto* search = new QHBoxLayout;
    for (QWidget* w : {static_cast<QWidget*>(Label5), static_cast<QWidget*>(Edit2), static_cast<QWidget*>(BitBtn3),
                       static_cast<QWidget*>(BitBtn4), static_cast<QWidget*>(BitBtn5)})
        search->addWidget(w);
    search->addStretch();

    DBGrid2 = ui::grid(QStringLiteral("DBGrid2"), TabSheet2);
    auto* v = new QVBoxLayout(TabSheet2);
    v->addLayout(bar);
    v->addLayout(search);
    v->addWidget(DBGrid2, 1);
    return TabSheet2;
}

void ThyhfForm::openFromMain() { showPrepared(hyhfForm); }

// The strips are reset before storedParams() is read, otherwise the lists would open over the
// period of the previous showing.
void ThyhfForm::prepare() {
    followUps().setFiltered(false);
    notes().setFiltered(false);
    Strip1->resetToToday();
    Strip2->resetToToday();
    openFollowUps(Strip1->storedParams());
    openNotes(Strip2->storedParams());
    Edit1->clear();
    Edit2->clear();
    ComboBox1->setCurrentIndex(0);
    PageControl1->setCurrentIndex(0);
}

void ThyhfForm::openFollowUps(const QVariantMap& times) {
    reopen(followUps(), times);
    // One width for each column in query order. The first has width 0 and is also hidden; the
    // layout is given again after every reopening.
    DBGrid1->layout({0, 80, 80, 100, 100, 120, 80, 200, 80});
    DBGrid1->hideColumns({0});
}

void ThyhfForm::openNotes(const QVariantMap& times) {
    reopen(notes(), times);
    DBGrid2->layout({0, 80, 80, 100, 80, 330, 80});
    DBGrid2->hideColumns({0});
}

// Works from the dates now in the edits, so a period typed but not yet stored with the strip is
// respected when a dialog reports a change.
void ThyhfForm::reloadFollowUps() { openFollowUps(Strip1->typedParams()); }

void ThyhfForm::reloadNotes() { openNotes(Strip2->typedParams()); }

// Compares the shown text with the constants that filled the list, so the order of the entries
// does not matter. An empty 回访日期 means not yet followed up, the same test that BitBtn2Click()
// makes on the current row.
QString ThyhfForm::statusFilter() const {
    const QString status = ComboBox1->currentText();
    if (status == kNotDone)
        return QStringLiteral("[回访日期]=null");
    if (status == kDone)
        return QStringLiteral("[回访日期]<>null");
    return QString();
}

// Filters the rows already loaded, without a new query. Only the status goes into this condition;
// the name in Edit1 is added by BitBtn1Click().
void ThyhfForm::statusChanged() { applyFilter(followUps(), statusFilter()); }

void ThyhfForm::BitBtn1Click() {
    openFollowUps(Strip1->typedParams());
    // Status and name are put into one filter after the reopening, so both apply to the new rows.
    // With 未回访 chosen and a name typed, a row has to meet both.
    FilterBuilder().add(statusFilter()).like(QStringLiteral("[会员姓名]"), Edit1->text()).applyTo(followUps());
}

void ThyhfForm::BitBtn2Click() {
    db::DataSet& list = followUps();
    if (!list.isOpen() || list.isEmpty() || !xfhfForm)
        return;
    // Stops a second recording before the dialog opens. The row shown may be out of date, which is
    // why RecordFollowUp() checks the table again when it writes.
    if (!list.isNull(QStringLiteral("回访日期"))) {
        ui::warn(QStringLiteral("已经回访过了！"), this);
        return;
    }
    xfhfForm->prepare(list.asInt(QStringLiteral("编号")));
    // This line runs at every click, and the unique connection keeps it at one; plain connections
    // would pile up and reload the list once for each earlier click.
    connect(xfhfForm, &TxfhfForm::recorded, this, &ThyhfForm::reloadFollowUps, Qt::UniqueConnection);
    ui::execDialog(xfhfForm);
}

void ThyhfForm::SpeedButton1Click() {
    if (!hyxfhfreportForm)
        return;
    // A closed list is reported as 0 rows instead of being asked for its count. The caption must
    // be set before preview() shows the report.
    hyxfhfreportForm->setRecordCount(followUps().isOpen() ? followUps().recordCount() : 0);
    hyxfhfreportForm->preview();
}

void ThyhfForm::BitBtn3Click() {
    openNotes(Strip2->typedParams());
    // The one text is looked for in the card number or the name, so a hit in either column keeps
    // the row.
    applyFilter(notes(), orFilter({QStringLiteral("[会员卡号]"), QStringLiteral("[会员姓名]")}, Edit2->text()));
}

void ThyhfForm::BitBtn4Click() {
    if (!dyhfForm)
        return;
    // The dialog is emptied before each showing because the same instance is used again. Its
    // noteAdded signal then reloads this list while the dialog may still be open.
    dyhfForm->prepare();
    connect(dyhfForm, &TdyhfForm::noteAdded, this, &ThyhfForm::reloadNotes, Qt::UniqueConnection);
    ui::execDialog(dyhfForm);
}

void ThyhfForm::BitBtn5Click() {
    db::DataSet& list = notes();
    if (!list.isOpen() || list.isEmpty())
        return;
    if (!ui::confirm(QStringLiteral("是否要删除该回访？"), this))
        return;
    // The number comes from the current row, so it has to be read before openNotes() closes the
    // list.
    followup::DeleteNote(list.asInt(QStringLiteral("编号")));
    // Over the period last chosen with a strip, whatever was typed since.
    openNotes(Strip2->storedParams());
}

void ThyhfForm::SpeedButton4Click() {
    if (!hyhfreportForm)
        return;
    hyhfreportForm->setRecordCount(notes().isOpen() ? notes().recordCount() : 0);
    hyhfreportForm->preview();
}

// The close button and the 退出 buttons come through here by way of reject(). The filter text is
// cleared as well as switched off, so the next showing cannot pick up an old condition.
void ThyhfForm::done(int r) {
    if (qmsvkrDMForm)
        for (db::DataSet* ds : {&followUps(), &notes()}) {
            ds->setFiltered(false);
            ds->setFilter(QString());
            ds->close();
        }
    QDialog::done(r);
}
