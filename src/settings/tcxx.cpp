/*
 * Edits one package: its basic fields sit in the upper group and its item lines in a scratch table
 * shown by the grid. prepareAdd or prepareModify has to run before each showing, because they set
 * tjbz, open the scratch table and reset the count xmsl and the total zjz. The line dialog then
 * writes lines into that table and reports each one to lineWritten, which moves the two running
 * figures along without recounting. save checks the input and hands over to writePackage, which
 * copies all scratch lines and the package row to the real tables in one transaction.
 */
#include "settings/tcxx.h"

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStringList>
#include <QVBoxLayout>

#include "shared/qmsvkrDM.h"
#include "platform/ui/dialoglook.h"
#include "platform/db/dataset.h"
#include "platform/format/numbers.h"
#include "platform/grid/datagrid.h"
#include "platform/input/inputrules.h"
#include "platform/ui/messages.h"
#include "platform/ui/widgets.h"
#include "shared/coderules.h"
#include "settings/tcxftjxm.h"

TtcxxForm* tcxxForm = nullptr;

// Bound as :deleted in kCopyLines. As the line's name it also enters the package's joined list of
// item names at the next save.
const QString TtcxxForm::kDeletedItemName = QStringLiteral("已删除项目");

namespace {

// No where clause: the scratch lines carry no package code, so the table holds one package at a
// time and is emptied whole before it is filled.
const QString kEmptyLines = QStringLiteral("delete from [临时套餐明细]");
// Every line of the package, also one whose service item has been deleted
// since: it is shown under a mark and kept by the next save.
const QString kCopyLines = QStringLiteral(
    "insert into [临时套餐明细] ([项目编号],[项目名称],[所属类别],[原价],[服务次数],[优惠价],[合计],[周期],[备注]) "
    "select [套餐明细].[项目编号],"
    "case when [服务项目].[项目编号] is null then :deleted else [服务项目].[项目名称] end,"
    "ifnull([服务项目].[所属类别],''),[原价],[服务次数],[优惠价],[合计],[周期],[套餐明细].[备注] "
    "from [套餐明细] left join [服务项目] on [套餐明细].[项目编号]=[服务项目].[项目编号] "
    "where [套餐编号]=:tcbh order by [套餐明细].[项目编号]");
// Changing a package deletes all its lines and inserts the scratch lines again, so added, changed
// and removed lines need no tracking of their own.
const QString kDeletePackageLines = QStringLiteral("delete from [套餐明细] where [套餐编号]=:tcbh");
// Name and category are not stored with the line; kCopyLines looks them up in [服务项目] at each load.
const QString kInsertLine = QStringLiteral(
    "insert into [套餐明细] ([套餐编号],[项目编号],[原价],[服务次数],[优惠价],[合计],[周期],[备注]) "
    "values(:tcbh,:xmbh,:yj,:fwcs,:yhj,:hj,:zq,:bz)");
const QString kInsertPackage = QStringLiteral(
    "insert into [套餐信息] ([套餐编号],[套餐名称],[售价],[有效期(天)],[禁用],[所包含的服务项目],[备注]) "
    "values(:tcbh,:tcmc,:sj,:yxq,:jy,:fwxm,:bz)");
// [禁用] is left out on purpose of the set list, so changing a disabled package keeps it disabled.
// The code appears only in the where clause and therefore cannot be changed here.
const QString kUpdatePackage = QStringLiteral(
    "update [套餐信息] set [套餐名称]=:tcmc,[售价]=:sj,[有效期(天)]=:yxq,[所包含的服务项目]=:fwxm,[备注]=:bz "
    "where [套餐编号]=:tcbh");

} // namespace

TtcxxForm::TtcxxForm(QWidget* parent) : catalogue::EditDialog(QStringLiteral("添加套餐"), parent) {
    setObjectName(QStringLiteral("tcxxForm"));

    // Created in tab order.
    GroupBox1 = new QGroupBox(QStringLiteral("套餐基本信息"), this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    Edit1 = ui::lineEdit(QStringLiteral("Edit1"), GroupBox1, 160);
    Edit2 = ui::lineEdit(QStringLiteral("Edit2"), GroupBox1, 200);
    CurrencyEdit1 = catalogue::makeMoneyEdit(GroupBox1, QStringLiteral("CurrencyEdit1"));
    CurrencyEdit1->setFixedWidth(160);
    Edit3 = ui::countEdit(QStringLiteral("Edit3"), GroupBox1, 80);
    Edit4 = ui::lineEdit(QStringLiteral("Edit4"), GroupBox1);
    QLabel* Label1 = ui::buddyLabel(QStringLiteral("套餐编号："), Edit1, QStringLiteral("Label1"), GroupBox1);
    QLabel* Label2 = ui::buddyLabel(QStringLiteral("套餐名称："), Edit2, QStringLiteral("Label2"), GroupBox1);
    QLabel* Label3 = ui::buddyLabel(QStringLiteral("售    价："), CurrencyEdit1, QStringLiteral("Label3"), GroupBox1);
    QLabel* Label4 = ui::buddyLabel(QStringLiteral("有 效 期："), Edit3, QStringLiteral("Label4"), GroupBox1);
    QLabel* Label5 = noteLabel(QStringLiteral("天"), QStringLiteral("Label5"), GroupBox1);
    QLabel* Label6 = ui::buddyLabel(QStringLiteral("备注信息："), Edit4, QStringLiteral("Label6"), GroupBox1);

    auto* days = new QHBoxLayout;
    days->addWidget(Edit3);
    days->addWidget(Label5);
    days->addStretch();
    auto* basics = new QGridLayout(GroupBox1);
    basics->setHorizontalSpacing(8);
    basics->setVerticalSpacing(8);
    basics->addWidget(Label1, 0, 0);
    basics->addWidget(Edit1, 0, 1);
    basics->addWidget(Label2, 0, 2);
    basics->addWidget(Edit2, 0, 3);
    basics->addWidget(Label3, 1, 0);
    basics->addWidget(CurrencyEdit1, 1, 1);
    basics->addWidget(Label4, 1, 2);
    basics->addLayout(days, 1, 3);
    basics->addWidget(Label6, 2, 0);
    basics->addWidget(Edit4, 2, 1, 1, 3);
    basics->setColumnStretch(3, 1);

    GroupBox2 = new QGroupBox(QStringLiteral("套餐包含服务项目列表"), this);
    GroupBox2->setObjectName(QStringLiteral("GroupBox2"));
    BitBtn3 = ui::button(QStringLiteral("添加"), QStringLiteral("BitBtn3"), GroupBox2);
    BitBtn4 = ui::button(QStringLiteral("修改"), QStringLiteral("BitBtn4"), GroupBox2);
    BitBtn5 = ui::button(QStringLiteral("删除"), QStringLiteral("BitBtn5"), GroupBox2);
    DBGrid1 = ui::grid(QStringLiteral("DBGrid1"), GroupBox2);
    DBGrid1->setMinimumSize(600, 220);
    Panel1 = ui::valueLabel(QStringLiteral("Panel1"), GroupBox2);
    Panel1->setFrameShape(QFrame::Panel);
    Panel1->setFrameShadow(QFrame::Sunken);
    Panel1->setMinimumHeight(24);
    auto* lineButtons = new QHBoxLayout;
    lineButtons->addWidget(BitBtn3);
    lineButtons->addWidget(BitBtn4);
    lineButtons->addWidget(BitBtn5);
    lineButtons->addStretch();
    auto* lineBox = new QVBoxLayout(GroupBox2);
    lineBox->addLayout(lineButtons);
    lineBox->addWidget(DBGrid1, 1);
    lineBox->addWidget(Panel1);

    CheckBox1 = makeContinueBox(QStringLiteral("CheckBox1"));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, 12, 12, 10);
    layout->addWidget(GroupBox1);
    layout->addWidget(GroupBox2, 1);
    layout->addSpacing(4);
    layout->addLayout(buttonRow());
    finishLayout();

    connect(BitBtn3, &QPushButton::clicked, this, &TtcxxForm::addLine);
    connect(BitBtn4, &QPushButton::clicked, this, &TtcxxForm::modifyLine);
    // A double click reaches modifyLine even when the grid has no rows; the hasLines check there
    // turns it into nothing.
    connect(DBGrid1, &QAbstractItemView::doubleClicked, this, &TtcxxForm::modifyLine);
    connect(BitBtn5, &QPushButton::clicked, this, &TtcxxForm::deleteLine);
    showSummary();
}

db::DataSet* TtcxxForm::lines() const { return qmsvkrDMForm ? qmsvkrDMForm->ADODS_tmptcmx : nullptr; }

// A missing data module, a closed table and an empty one all count as no lines, so the slots can
// guard on this call alone.
bool TtcxxForm::hasLines() const {
    const db::DataSet* ds = lines();
    return ds && ds->isOpen() && !ds->isEmpty();
}

// With 3 lines the text is "  由 3 项服务组成套餐，总价值 " followed by the formatted total, a space and
// kYuan.
QString TtcxxForm::summaryText(int lines, double total) {
    return QStringLiteral("  由 ") + QString::number(lines) + QStringLiteral(" 项服务组成套餐，总价值 ") +
           formatNumber(total) + u' ' + kYuan;
}

void TtcxxForm::showSummary() { Panel1->setText(summaryText(xmsl, zjz)); }

void TtcxxForm::layoutLines() {
    catalogue::layoutColumns(DBGrid1, {{QStringLiteral("项目编号"), 60},
                                       {QStringLiteral("项目名称"), 80},
                                       {QStringLiteral("原价"), 50},
                                       {QStringLiteral("服务次数"), 60},
                                       {QStringLiteral("优惠价"), 50},
                                       {QStringLiteral("合计"), 50},
                                       {QStringLiteral("周期"), 40},
                                       {QStringLiteral("备注"), 150}});
}

// Needs the data module to exist. The count and the total are not touched here; the callers zero
// them and refresh the summary.
void TtcxxForm::emptyLines() {
    db::DataSet* ds = lines();
    DBGrid1->setDataSet(ds);
    // The delete runs as a statement of its own, not through the dataset, so the dataset is closed
    // around it and reads the emptied table on open.
    ds->close();
    qmsvkrDMForm->execChange(kEmptyLines);
    ds->open();
    layoutLines();
}

void TtcxxForm::loadLines(const QString& packageCode) {
    db::DataSet* ds = lines();
    DBGrid1->setDataSet(ds);
    ds->close();
    {
        // Emptying and copying belong together: without the commit neither takes effect, so a
        // failed copy does not leave the table merely emptied. The block ends the transaction
        // before the dataset is opened again.
        db::Transaction tx(qmsvkrDMForm->mainADOC);
        qmsvkrDMForm->execChange(kEmptyLines);
        qmsvkrDMForm->execChange(kCopyLines, {{QStringLiteral("tcbh"), packageCode},
                                              {QStringLiteral("deleted"), kDeletedItemName}});
        tx.commit();
    }
    ds->open();
    layoutLines();
}

// Runs on every prepare call, hence the unique connection: a second ordinary one would call
// lineWritten twice per written line, and adding one item would raise xmsl by 2.
void TtcxxForm::followLineDialog() {
    if (tcxftjxmForm)
        connect(tcxftjxmForm, &TtcxftjxmForm::packageLineWritten, this, &TtcxxForm::lineWritten, Qt::UniqueConnection);
}

// change is a difference, not the line's amount. A line going from 100 to 80 arrives as added =
// false and change = -20, so a total of 500 becomes 480 and xmsl stays.
void TtcxxForm::lineWritten(bool added, double change) {
    if (added)
        ++xmsl;
    // Rounding at every step keeps binary fractions from piling up over a long run of edits.
    zjz = RoundMoney(zjz + change);
    showSummary();
}

void TtcxxForm::prepareAdd(const QString& proposedCode) {
    followLineDialog();
    Edit1->setText(proposedCode);
    Edit2->clear();
    Edit3->setText(QStringLiteral("0"));
    Edit4->clear();
    CurrencyEdit1->setValue(0);
    emptyLines();
    setWindowTitle(QStringLiteral("添加套餐"));
    // The code is open to editing only for a new package; prepareModify locks it because the
    // update and the line delete find the package by it.
    Edit1->setEnabled(true);
    CheckBox1->setVisible(true);
    // From here on tjbz makes save check for a duplicate code and writePackage insert instead of
    // update.
    tjbz = true;
    xmsl = 0;
    zjz = 0;
    showSummary();
    Edit1->setFocus();
}

void TtcxxForm::prepareModify(const db::DataSet& package) {
    followLineDialog();
    const QString code = package.asString(QStringLiteral("套餐编号"));
    Edit1->setText(code);
    Edit2->setText(package.asString(QStringLiteral("套餐名称")));
    Edit3->setText(QString::number(package.asInt(QStringLiteral("有效期(天)"))));
    Edit4->setText(package.asString(QStringLiteral("备注")));
    CurrencyEdit1->setValue(package.asDouble(QStringLiteral("售价")));
    loadLines(code);
    // The summary counts and totals exactly the lines shown.
    db::DataSet* ds = lines();
    // Both figures come from the scratch table just loaded, so lines whose service item is gone
    // are counted too.
    xmsl = ds->recordCount();
    zjz = 0;
    // Reads by row number instead of stepping the dataset, so the grid's current line is not
    // moved.
    for (int row = 0; row < ds->recordCount(); ++row)
        zjz += ds->valueAt(row, ds->fieldIndexOrThrow(QStringLiteral("合计"))).toDouble();
    // Rounded once after the loop: in binary, 0.1 + 0.2 already comes out slightly above 0.3.
    zjz = RoundMoney(zjz);
    showSummary();
    setWindowTitle(QStringLiteral("修改套餐"));
    Edit1->setEnabled(false);
    CheckBox1->setVisible(false);
    tjbz = false;
    Edit2->setFocus();
}

// --- lines --------------------------------------------------------------------

void TtcxxForm::addLine() {
    if (!tcxftjxmForm)
        return;
    // Nothing is refreshed after the dialog closes, since lineWritten has already updated the
    // summary for a written line, and a cancelled dialog changes nothing.
    tcxftjxmForm->setUpPackageAdd();
    ui::execDialog(tcxftjxmForm);
}

void TtcxxForm::modifyLine() {
    if (!tcxftjxmForm || !hasLines())
        return;
    // The set-up returns false when there is no current line, and then the dialog is not shown.
    if (tcxftjxmForm->setUpPackageChange())
        ui::execDialog(tcxftjxmForm);
}

void TtcxxForm::deleteLine() {
    if (!hasLines())
        return;
    if (!ui::confirm(QStringLiteral("是否要从套餐中删除该服务项目？"), this))
        return;
    db::DataSet* ds = lines();
    // The amount has to be read before deleteRow, because afterwards the current row is no longer
    // the deleted one.
    const double total = ds->asDouble(QStringLiteral("合计"));
    ds->deleteRow();
    --xmsl;
    zjz = RoundMoney(zjz - total);
    showSummary();
}

// --- 保存 ----------------------------------------------------------------------

void TtcxxForm::save() {
    using catalogue::refuseEmpty;
    // The second check runs only when the first passes, so the operator gets one message at a
    // time.
    if (refuseEmpty(Edit1, QStringLiteral("套餐编号不能为空！")) || refuseEmpty(Edit2, QStringLiteral("套餐名称不能为空！")))
        return;
    if (!hasLines()) {
        ui::warn(QStringLiteral("请选择套餐项目！"), this);
        return;
    }
    const QString code = Edit1->text().trimmed();
    // Checked for a new package only: when changing one, its own code is already in the table and
    // would be refused as a duplicate.
    if (tjbz && catalogue::refuseExisting(qmsvkrDMForm->ADOQ_tcbhxx, QStringLiteral("tcbh"), code, Edit1,
                                          QStringLiteral("重复的套餐编号！")))
        return;
    // An empty validity counts as 0 days, and the field shows that before it is parsed.
    if (Edit3->text().isEmpty())
        Edit3->setText(QStringLiteral("0"));
    // Read before anything is written: a days text out of range stops here.
    const int days = parseInteger(Edit3->text());

    writePackage(code, days);

    if (!continuesAdding()) {
        lines()->close();
        accept();
        return;
    }
    // The next code is worked out after the write, starting from the code just saved. It is set
    // before clearForNext, which leaves Edit1 alone.
    Edit1->setText(NextCode(qmsvkrDMForm->mainADOC, CodeKind::Package, code));
    clearForNext();
}

// Expects input already checked by save. An exception passes through to the caller, so save
// neither closes the window nor clears the fields, and the operator's entries stay.
void TtcxxForm::writePackage(const QString& code, int days) {
    db::DataSet* list = qmsvkrDMForm->ADODS_tcxx;
    // A list that was closed before stays closed, and then saved is not emitted either.
    const bool listWasOpen = list->isOpen();
    list->close();
    // The list is open again whatever the outcome; its window lays it out.
    const auto reopenList = [&] {
        if (!listWasOpen)
            return;
        list->open();
        // Emitted after a failed write as well: it tells that the list was reopened, not that the
        // package was stored.
        emit saved();
    };
    try {
        db::Transaction tx(qmsvkrDMForm->mainADOC);
        const QString tcbh = QStringLiteral("tcbh");
        // Must come before the loop, which would otherwise add the scratch lines to the stored
        // ones.
        if (!tjbz)
            qmsvkrDMForm->execChange(kDeletePackageLines, {{tcbh, code}});
        QStringList names;
        db::DataSet* ds = lines();
        db::DataSet::Walk walk(*ds); // the lines' grid stays where it is
        for (ds->first(); !ds->eof(); ds->next()) {
            qmsvkrDMForm->execChange(kInsertLine, {{tcbh, code},
                                                   {QStringLiteral("xmbh"), ds->asString(QStringLiteral("项目编号"))},
                                                   {QStringLiteral("yj"), ds->asDouble(QStringLiteral("原价"))},
                                                   {QStringLiteral("fwcs"), ds->asInt(QStringLiteral("服务次数"))},
                                                   {QStringLiteral("yhj"), ds->asDouble(QStringLiteral("优惠价"))},
                                                   {QStringLiteral("hj"), ds->asDouble(QStringLiteral("合计"))},
                                                   {QStringLiteral("zq"), ds->asInt(QStringLiteral("周期"))},
                                                   {QStringLiteral("bz"), ds->asString(QStringLiteral("备注"))}});
            // Collected in line order for [所包含的服务项目]; items 甲 and 乙 give "甲,乙".
            names << ds->asString(QStringLiteral("项目名称"));
        }
        QVariantMap params{{tcbh, code},
                           {QStringLiteral("tcmc"), Edit2->text().trimmed()},
                           {QStringLiteral("sj"), RoundMoney(CurrencyEdit1->value())},
                           {QStringLiteral("yxq"), days},
                           {QStringLiteral("fwxm"), names.join(QLatin1Char(','))},
                           {QStringLiteral("bz"), Edit4->text().trimmed()}};
        if (tjbz) {
            // Only the insert statement has a :jy parameter, so it is added here and not to the
            // shared set. A new package starts enabled.
            params.insert(QStringLiteral("jy"), false);
            qmsvkrDMForm->execChange(kInsertPackage, params);
        } else {
            qmsvkrDMForm->execChange(kUpdatePackage, params);
        }
        tx.commit();
    } catch (...) {
        // The transaction object is already destroyed when the handler runs, so the list is read
        // after the uncommitted changes are dropped.
        reopenList();
        throw;
    }
    reopenList();
}

// tjbz stays as it is, so the next save adds again.
void TtcxxForm::clearForNext() {
    Edit2->clear();
    Edit4->clear();
    CurrencyEdit1->setValue(0);
    Edit3->setText(QStringLiteral("0"));
    xmsl = 0;
    zjz = 0;
    emptyLines();
    showSummary();
    Edit1->setFocus();
}

// Accepting and rejecting both end here, so the scratch table is closed however the dialog is
// left. Its rows remain until the next prepare call empties it.
void TtcxxForm::done(int r) {
    if (db::DataSet* ds = lines())
        ds->close();
    catalogue::EditDialog::done(r);
}
