/*
 * Collects the sessions a member buys in a renewal and passes the amount due to the payment
 * dialog. Both entry points end in prepare, which refills the scratch table [临时套餐续费] from the
 * member's items, zeroes the totals and runs the dialog. Changing or adding an item goes through
 * tcxftjxmForm, and a whole package through addPackage. The scratch lines hold the detail while
 * bcyf and xmhj hold the running amounts, so they have to be kept in step. BitBtn4Click then runs
 * fkForm while the lines are still there.
 */
#include "checkout/tcxf.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "checkout/fk.h"
#include "checkout/memberbox.h"
#include "checkout/moneyrules.h"
#include "checkout/tcxfxztc.h"
#include "members/memberrules.h"
#include "platform/db/connection.h"
#include "platform/db/dataset.h"
#include "platform/grid/datagrid.h"
#include "platform/ui/dialoglook.h"
#include "platform/ui/messages.h"
#include "platform/ui/widgets.h"
#include "settings/packagerules.h"
#include "settings/tcxftjxm.h"
#include "shared/catalogue.h"
#include "shared/qmsvkrDM.h"
#include "shared/rights.h"
#include "shared/session.h"

TtcxfForm* tcxfForm = nullptr;

namespace {

// Dereferences the global data module without a check, so qmsvkrDMForm must exist before any
// method here that touches data is called.
TqmsvkrDMForm& dm() { return *qmsvkrDMForm; }

// The member's items whose service item exists, as renewal lines.
const QString kFillLines = QStringLiteral(
    "insert into [临时套餐续费] select [会员套餐].[项目编号],[项目名称],[所属类别],[剩余次数],[单价],0,[单价],"
    "[周期(天)],0,0,[会员套餐].[备注] from [会员套餐],[服务项目] where [会员套餐].[项目编号]=[服务项目].[项目编号] "
    "and [会员卡号]=:hykh order by [会员套餐].[项目编号]");

// Returns an empty string when the member has no package or its code matches no package row, as
// the join then yields nothing. The name is copied out before the result set is closed.
QString packageNameOf(const QString& card) {
    db::DataSet& ds = dm().openChange(
        QStringLiteral("select [套餐名称] from [会员信息],[套餐信息] where [会员信息].[套餐编号]=[套餐信息].[套餐编号] "
                       "and [会员卡号]=:hykh"),
        {{QStringLiteral("hykh"), card}});
    const QString name = ds.isEmpty() ? QString() : ds.asString(0);
    ds.close();
    return name;
}

} // namespace

TtcxfForm::TtcxfForm(QWidget* parent)
    : MemberDialog(parent, QStringLiteral("tcxfForm"), QStringLiteral("套餐续费"), Border::Sizeable) {

    GroupBox2 = new QGroupBox(this);
    GroupBox2->setObjectName(QStringLiteral("GroupBox2"));
    DBGrid1 = ui::grid(QStringLiteral("DBGrid1"), GroupBox2);
    DBGrid1->setMinimumSize(640, 220);
    BitBtn1 = ui::button(QStringLiteral("续费"), QStringLiteral("BitBtn1"), GroupBox2);
    BitBtn2 = ui::button(QStringLiteral("添加项目"), QStringLiteral("BitBtn2"), GroupBox2);
    BitBtn3 = ui::button(QStringLiteral("添加套餐"), QStringLiteral("BitBtn3"), GroupBox2);
    auto* lineBox = new QHBoxLayout(GroupBox2);
    lineBox->addWidget(DBGrid1, 1);
    auto* side = new QVBoxLayout;
    side->addWidget(BitBtn1);
    side->addWidget(BitBtn2);
    side->addWidget(BitBtn3);
    side->addStretch();
    lineBox->addLayout(side);

    ComboBox1 = ui::dropDownList(QStringLiteral("ComboBox1"), this);
    CheckBox1 = ui::checkBox(QStringLiteral("打印小票"), QStringLiteral("CheckBox1"), this);
    CheckBox1->setChecked(true);
    BitBtn4 = ui::button(QStringLiteral("确定"), QStringLiteral("BitBtn4"), this);
    BitBtn5 = ui::button(QStringLiteral("取消"), QStringLiteral("BitBtn5"), this);
    auto* foot = new QHBoxLayout;
    foot->addWidget(ui::buddyLabel(QStringLiteral("经办员工："), ComboBox1, QStringLiteral("Label9"), this));
    foot->addWidget(ComboBox1);
    foot->addWidget(CheckBox1);
    auto* notes = new QVBoxLayout;
    // These notes tell the operator the pricing rule behind keeping two totals: packages alone are
    // charged at the package price, but once an item is renewed or added the final amount follows
    // the item total.
    notes->addWidget(noteLabel(QStringLiteral("添加套餐后如果操作续费或添加项目，最终金额"), QStringLiteral("Label10"), this));
    notes->addWidget(noteLabel(QStringLiteral("按项目合计，只操作添加套餐按照套餐价格。"), QStringLiteral("Label11"), this));
    foot->addLayout(notes);
    foot->addStretch();
    foot->addWidget(BitBtn4);
    foot->addWidget(BitBtn5);

    auto* body = new QVBoxLayout(this);
    // GroupBox1 comes from MemberDialog and is placed here with the rest. Only GroupBox2 has a
    // stretch factor, so the lines take the extra height when the dialog is enlarged.
    body->addWidget(GroupBox1);
    body->addWidget(GroupBox2, 1);
    body->addLayout(foot);

    connect(BitBtn1, &QPushButton::clicked, this, &TtcxfForm::BitBtn1Click);
    // A double click on a line does the same as 续费.
    connect(DBGrid1, &QAbstractItemView::doubleClicked, this, &TtcxfForm::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &TtcxfForm::BitBtn2Click);
    connect(BitBtn3, &QPushButton::clicked, this, &TtcxfForm::BitBtn3Click);
    connect(BitBtn4, &QPushButton::clicked, this, &TtcxfForm::BitBtn4Click);
    connect(BitBtn5, &QPushButton::clicked, this, &QDialog::reject);
}

// Called after each open of the lines in this file, in prepare and in addPackage. The names must
// match the columns of [临时套餐续费]; 所属类别 and the cycle are left out of this layout although the table
// stores them.
void TtcxfForm::layoutLines() {
    catalogue::layoutColumns(DBGrid1, {{QStringLiteral("项目编号"), 60},
                                       {QStringLiteral("项目名称"), 80},
                                       {QStringLiteral("剩余次数"), 60},
                                       {QStringLiteral("原价"), 50},
                                       {QStringLiteral("本次(次)"), 60},
                                       {QStringLiteral("优惠价"), 50},
                                       {QStringLiteral("合计"), 60},
                                       {QStringLiteral("实收"), 60},
                                       {QStringLiteral("备注"), 150}});
}

void TtcxfForm::prepare(const QString& card, const QString& name, const QString& phone, const QString& balanceText,
                        const QString& packageName, const QString& birthday, int from) {
    FillStaffCombo(ComboBox1);
    showMember(card, name, phone, balanceText);
    db::DataSet& lines = *dm().ADODS_tmptcxf;
    // The shared dataset is closed while its table is rewritten and opened again afterwards, so
    // the grid shows the new rows.
    lines.close();
    {
        // Emptying the table and filling it for this member are committed together. Lines left
        // from an earlier renewal, finished or cancelled, are removed here.
        db::Transaction tx(dm().mainADOC);
        dm().execChange(QStringLiteral("delete from [临时套餐续费]"));
        // Each held item starts with 0 sessions this time and 0 in both totals, and the list price
        // serves as its discount price too. An item whose service no longer exists drops out
        // through the join.
        dm().execChange(kFillLines, {{QStringLiteral("hykh"), card}});
        tx.commit();
    }
    lines.open();
    DBGrid1->setDataSet(&lines);
    layoutLines();
    lines.first();
    GroupBox2->setTitle(packageName);
    // Matches the fresh lines, which all start at zero; a leftover amount from the previous member
    // would be added to this one's bill.
    bcyf = 0;
    xmhj = 0;
    dqhysr = birthday;
    dkfs = from;
    ui::execDialog(this);
}

// Takes the member from the main panel and does nothing when no card is current there. The 2
// passed last records that origin in dkfs, which goes on to the payment dialog.
void TtcxfForm::openFromMain() {
    MemberPanelHost* panel = memberPanel();
    if (!tcxfForm || !panel || panel->currentCard().isEmpty())
        return;
    using F = MemberPanelHost::Field;
    const QString card = panel->currentCard();
    tcxfForm->prepare(card, panel->memberText(F::Name), panel->memberText(F::Phone), panel->memberText(F::Balance),
                      packageNameOf(card), panel->memberText(F::Birthday), 2);
}

// Takes the member from the current row of the member list, after checking the operator's right.
// It does nothing when the list is closed or empty, and passes 1 as the origin.
void TtcxfForm::openFromList() {
    if (!tcxfForm || !CheckOperatorRight(QStringLiteral("套餐续费")))
        return;
    db::DataSet& list = *dm().ADODS_hyxx;
    if (!list.isOpen() || list.isEmpty())
        return;
    // Copied out of the row once, since both the member box and the package lookup need the same
    // card.
    const QString card = list.asString(QStringLiteral("会员卡号"));
    tcxfForm->prepare(card, list.asString(QStringLiteral("会员姓名")), list.asString(QStringLiteral("联系电话")),
                      checkout::yuan(list.asDouble(QStringLiteral("卡内余额"))), packageNameOf(card),
                      list.asString(QStringLiteral("会员生日")), 1);
}

void TtcxfForm::BitBtn1Click() {
    // The item dialog opens only if setUpRenewalChange agrees to it; adding an item below has no
    // such condition. Both are given the running totals.
    if (tcxftjxmForm && tcxftjxmForm->setUpRenewalChange(bcyf, xmhj))
        ui::execDialog(tcxftjxmForm);
}

void TtcxfForm::BitBtn2Click() {
    if (!tcxftjxmForm)
        return;
    tcxftjxmForm->setUpRenewalAdd(bcyf, xmhj);
    ui::execDialog(tcxftjxmForm);
}

void TtcxfForm::BitBtn3Click() {
    // The chooser reports its pick through this callback, so nothing is added unless it calls
    // back.
    if (tcxfxztcForm)
        tcxfxztcForm->choose(
            [this](const QString& code, const QString& name, double price) { addPackage(code, name, price); });
}

// Adds every item of a package to the scratch lines and then updates the totals. The steps are
// ordered so that a refused package leaves lines and totals untouched, the package is read in full
// before the first write, and the new totals are set after the lines are committed.
void TtcxfForm::addPackage(const QString& code, const QString& name, double price) {
    // A package that lost one of its items would be renewed at its full price
    // without that item's sessions.
    if (const QString refusal = PackageSaleRefusal(dm().mainADOC, code, name); !refusal.isEmpty()) {
        ui::warn(refusal, this);
        return;
    }
    // The sum of the package's item totals, which can differ from its selling price: items worth
    // 120 may be sold for 100. AfterPackageAdded needs both figures.
    const double items =
        dm().changeAggregate(QStringLiteral("select sum([合计]) from [套餐明细] where [套餐编号]=:tcbh"),
                             {{QStringLiteral("tcbh"), code}});
    struct Item {
        QString code, name, kind;
        double listPrice = 0, price = 0;
        int count = 0, cycle = 0;
        QString remark;
    };
    std::vector<Item> package;
    {
        db::DataSet& ds = *dm().ADOQ_tcbhmx;
        // The query is shared and may still be open for another package, so it is closed before
        // the parameter changes and opened again to fetch this one.
        ds.close();
        ds.setParam(QStringLiteral("tcbh"), code);
        ds.open();
        db::DataSet::Walk walk(ds); // the member window's package grid does not follow
        for (ds.first(); !ds.eof(); ds.next())
            package.push_back({ds.asString(QStringLiteral("项目编号")), ds.asString(QStringLiteral("项目名称")),
                               ds.asString(QStringLiteral("所属类别")), ds.asDouble(QStringLiteral("原价")),
                               ds.asDouble(QStringLiteral("优惠价")),
                               int(ds.asInt(QStringLiteral("服务次数"))), int(ds.asInt(QStringLiteral("周期"))),
                               ds.asString(QStringLiteral("备注"))});
        ds.close();
    }
    db::DataSet& lines = *dm().ADODS_tmptcxf;
    // Closed for the writes below, as in prepare, and reopened once they are committed.
    lines.close();
    {
        // One transaction covers the whole package, so its items are committed together rather
        // than one at a time.
        db::Transaction tx(dm().mainADOC);
        // The right-hand sides of the update use the values before it. A line with 2 sessions at
        // 10, of which 15 is to be collected, gets 3 more: sessions become 5, 合计 becomes 5*10=50
        // and 实收 becomes 15+3*10=45. 实收 is increased instead of recalculated, so an amount that
        // differs from 合计 keeps its difference. min(rowid) limits the update to the first line of
        // an item, otherwise several lines with the same code would each receive the sessions.
        for (const Item& it : package) {
            // A held item grows at its own price per session.
            const int changed = dm().execChange(
                QStringLiteral("update [临时套餐续费] set [本次(次)]=[本次(次)]+:n,[合计]=([本次(次)]+:n)*[优惠价],"
                               "[实收]=[实收]+:n*[优惠价] where rowid=(select min(rowid) from [临时套餐续费] "
                               "where [项目编号]=:xmbh)"),
                {{QStringLiteral("n"), it.count}, {QStringLiteral("xmbh"), it.code}});
            // No row changed means the item is not among the lines yet, so it is inserted with 0
            // remaining sessions and the package's own price. With 4 sessions at 25, both 合计 and
            // 实收 start at 100. An item listed twice in the package is inserted the first time and
            // increased the second.
            if (changed == 0)
                dm().execChange(QStringLiteral("insert into [临时套餐续费] values(:xmbh,:xmmc,:sslb,0,:yj,:n,:yhj,:zq,:hj,:hj,:bz)"),
                                {{QStringLiteral("xmbh"), it.code},
                                 {QStringLiteral("xmmc"), it.name},
                                 {QStringLiteral("sslb"), it.kind},
                                 {QStringLiteral("yj"), it.listPrice},
                                 {QStringLiteral("n"), it.count},
                                 {QStringLiteral("yhj"), it.price},
                                 {QStringLiteral("zq"), it.cycle},
                                 {QStringLiteral("hj"), it.count * it.price},
                                 {QStringLiteral("bz"), it.remark}});
        }
        tx.commit();
    }
    lines.open();
    layoutLines();
    // Works from the totals before this package plus the package's item sum and price. Both
    // results are stored, since a later package or item change starts from this pair.
    const money::RenewalDue d = money::AfterPackageAdded({bcyf, xmhj}, items, price);
    bcyf = d.due;
    xmhj = d.items;
    // The caption now names the package added last, with its code, in place of the one the member
    // holds.
    GroupBox2->setTitle(name + QStringLiteral("(") + code + QStringLiteral(")"));
}

void TtcxfForm::BitBtn4Click() {
    if (!fkForm)
        return;
    // Passes bcyf as it stands, so it has to be current by now. If the payment is cancelled, this
    // dialog stays open with its lines and totals, and the operator can go on editing.
    fkForm->prepare(bcyf, Label5->text(), Label6->text(), dqhysr, ComboBox1->currentText(), dkfs,
                    CheckBox1->isChecked());
    // The renewal is booked once the payment is confirmed.
    if (ui::execDialog(fkForm) == QDialog::Accepted)
        accept();
}

// QDialog sends both accept and reject through done, so the dataset is closed however the dialog
// ends. The rows themselves stay in the table until the next prepare deletes them.
void TtcxfForm::done(int r) {
    dm().ADODS_tmptcxf->close();
    QDialog::done(r);
}
