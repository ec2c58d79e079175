/*
 * Lists one member's suspended bills and carries a chosen one back into the checkout window, or
 * deletes it. The lists are shared datasets of the data module: prepare opens them for a card, a
 * search or click reloads the lines, and done closes them. Resuming reads the bill, the settings
 * and the member afresh, fills the labels and fields of tjxfForm, rebuilds the scratch line tables
 * and then runs that window. After a resume or a delete the lists are read again, since the bill
 * may be gone.
 */
#include "checkout/gd.h"

#include "checkout/billlines.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSplitter>
#include <QTabWidget>
#include <QVBoxLayout>

#include "checkout/billlines.h"
#include "checkout/booking.h"
#include "checkout/checkoutrules.h"
#include "checkout/tjxf.h"
#include "platform/db/dataset.h"
#include "platform/format/numbers.h"
#include "platform/grid/datagrid.h"
#include "platform/input/inputrules.h"
#include "platform/ui/messages.h"
#include "platform/ui/widgets.h"
#include "shared/coderules.h"
#include "shared/qmsvkrDM.h"
#include "shared/session.h"

TgdForm* gdForm = nullptr;

namespace {

TqmsvkrDMForm& dm() { return *qmsvkrDMForm; }

using checkout::lookUp;

// sum([column]) of one kind of the bill's lines (0 without such lines).
double billSum(const QString& column, const QString& bill, const QString& kind) {
    return dm().changeAggregate(
        QStringLiteral("select sum([%1]) from [消费明细] where [消费单号]=:xfdh and [消费类型]=:xflx").arg(column),
        {{QStringLiteral("xfdh"), bill}, {QStringLiteral("xflx"), kind}});
}

// Zero minutes, which also stands for an item no longer found, gives an empty text; 45 gives
// "本次服务需要45分钟".
QString serviceTimeText(qint64 minutes) {
    return minutes == 0 ? QString() : QStringLiteral("本次服务需要") + QString::number(minutes) + QStringLiteral("分钟");
}

// What a service or product line takes over from the bill's line as it was
// suspended; the columns of code, name and count are the line kind's own.
QVariantMap pricedFromBill(const db::DataSet& bill, const QString& code, const QString& name, const QString& count) {
    // Two columns change their name on the way: the bill's 单价 becomes 优惠价 and its 总额 becomes 合计.
    // Prices, discount and staff are thus those of the suspension, even if the item has been
    // repriced since.
    return {{code, bill.asString(QStringLiteral("项目编号"))},
            {name, bill.asString(QStringLiteral("项目名称"))},
            {count, bill.asInt(QStringLiteral("数量"))},
            {QStringLiteral("原价"), bill.asDouble(QStringLiteral("原价"))},
            {QStringLiteral("折扣"), bill.asDouble(QStringLiteral("折扣"))},
            {QStringLiteral("优惠价"), bill.asDouble(QStringLiteral("单价"))},
            {QStringLiteral("合计"), bill.asDouble(QStringLiteral("总额"))},
            {QStringLiteral("积分"), bill.asInt(QStringLiteral("积分"))},
            {QStringLiteral("促销方案"), bill.asString(QStringLiteral("促销方案"))},
            {QStringLiteral("员工"), bill.asString(QStringLiteral("员工"))},
            {QStringLiteral("原编号"), bill.asInt(QStringLiteral("原编号"))}};
}

// The checkout's scratch tables from the pending bill's lines, with the items
// as they are now and the member's package items with their sessions now.
void refillCheckoutLines(const QString& bill, const QString& card) {
    LineSet services = checkout::ServiceLines(), products = checkout::ProductLines(),
            packages = checkout::PackageLines();
    // Emptying and refilling all three tables share one transaction, committed after the last
    // package row, so the refill counts as a whole.
    db::Transaction tx(dm().mainADOC);
    for (LineSet* l : {&services, &products, &packages})
        l->reset();
    db::DataSet& lines = *dm().ADOQ_xfmxdhlx;
    lookUp(&lines, {{QStringLiteral("xfdh"), bill}, {QStringLiteral("xflx"), QStringLiteral("护理消费")}});
    for (lines.first(); !lines.eof(); lines.next()) {
        db::DataSet& item = lookUp(dm().ADOQ_xmbhxx, {{QStringLiteral("xmbh"), lines.asString(QStringLiteral("项目编号"))}});
        // An item that no longer exists does not drop the line: what the bill holds is kept, and
        // the columns that come from the item become 0, false or empty.
        const bool found = !item.isEmpty();
        QVariantMap line = pricedFromBill(lines, QStringLiteral("项目编号"), QStringLiteral("项目名称"), QStringLiteral("次数"));
        line.insert({{QStringLiteral("床位"), lines.asString(QStringLiteral("床位"))},
                     {QStringLiteral("服务时间"), serviceTimeText(found ? item.asInt(QStringLiteral("服务时间(分钟)")) : 0)},
                     {QStringLiteral("启用积分"), found && item.asBool(QStringLiteral("启用积分"))},
                     {QStringLiteral("项目积分"), found ? item.asInt(QStringLiteral("积分")) : 0},
                     {QStringLiteral("几天后回访"), found ? item.asInt(QStringLiteral("几天后回访")) : 0},
                     {QStringLiteral("几天护理一次"), found ? item.asInt(QStringLiteral("几天护理一次")) : 0},
                     {QStringLiteral("底价"), found ? item.asDouble(QStringLiteral("底价")) : 0.0}});
        services.append(line);
        item.close();
    }
    // The same dataset is opened again for the other kind of line, so the service loop has to be
    // finished before this point.
    lookUp(&lines, {{QStringLiteral("xfdh"), bill}, {QStringLiteral("xflx"), QStringLiteral("产品消费")}});
    for (lines.first(); !lines.eof(); lines.next()) {
        db::DataSet& product = lookUp(dm().ADOQ_cpbhxx, {{QStringLiteral("cpbh"), lines.asString(QStringLiteral("项目编号"))}});
        const bool found = !product.isEmpty();
        QVariantMap line = pricedFromBill(lines, QStringLiteral("产品编号"), QStringLiteral("产品名称"), QStringLiteral("数量"));
        line.insert({{QStringLiteral("套装"), found && product.asBool(QStringLiteral("套装组合"))},
                     {QStringLiteral("启用积分"), found && product.asBool(QStringLiteral("启用积分"))},
                     {QStringLiteral("产品积分"), found ? product.asInt(QStringLiteral("积分")) : 0},
                     {QStringLiteral("库存数量"), found ? product.asDouble(QStringLiteral("库存数量")) : 0.0},
                     {QStringLiteral("底价"), found ? product.asDouble(QStringLiteral("底价")) : 0.0}});
        products.append(line);
        product.close();
    }
    lines.close();
    // Every package item the member holds now, with what the bill drew of it.
    db::DataSet& held = lookUp(dm().ADOQ_hytcxx, {{QStringLiteral("hykh"), card}});
    db::DataSet::Walk walk(held); // the package grids on this list do not follow
    for (held.first(); !held.eof(); held.next()) {
        const QString code = held.asString(QStringLiteral("项目编号"));
        db::DataSet& item = lookUp(dm().ADOQ_xmbhxx, {{QStringLiteral("xmbh"), code}});
        // Unlike service and product lines, a package row shows the item's price as it is now, or
        // 0 when the item is not found.
        const double price = item.isEmpty() ? 0.0 : item.asDouble(QStringLiteral("单价"));
        const qint64 minutes = item.isEmpty() ? 0 : item.asInt(QStringLiteral("服务时间(分钟)"));
        item.close();
        // A held item gets a row whether or not the bill drew on it. With 10 sessions left and 2
        // on the bill the row says 10 and 2, the 2 not being deducted here; without a bill line it
        // says 10 and 0, with no bed or staff.
        db::DataSet& line = lookUp(dm().ADOQ_xfmxtcxx, {{QStringLiteral("xfdh"), bill}, {QStringLiteral("xmbh"), code}});
        const bool drawn = !line.isEmpty();
        packages.append({{QStringLiteral("项目编号"), code},
                         {QStringLiteral("项目名称"), held.asString(QStringLiteral("项目名称"))},
                         {QStringLiteral("卡内剩余次数"), held.asInt(QStringLiteral("剩余次数"))},
                         {QStringLiteral("本次消费次数"), drawn ? line.asInt(QStringLiteral("数量")) : 0},
                         {QStringLiteral("床位"), drawn ? line.asString(QStringLiteral("床位")) : QString()},
                         {QStringLiteral("服务时间"), minutes},
                         {QStringLiteral("单价"), price},
                         {QStringLiteral("员工"), drawn ? line.asString(QStringLiteral("员工")) : QString()},
                         {QStringLiteral("原编号"), drawn ? line.asInt(QStringLiteral("原编号")) : 0}});
        line.close();
    }
    held.close();
    tx.commit();
}

} // namespace

TgdForm::TgdForm(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint) {
    setObjectName(QStringLiteral("gdForm"));
    setWindowTitle(QStringLiteral("挂单"));

    auto* top = new QWidget(this);
    top->setObjectName(QStringLiteral("Panel1"));
    Edit1 = ui::lineEdit(QStringLiteral("Edit1"), top, 160);
    Label1 = ui::buddyLabel(QStringLiteral("账单号："), Edit1, QStringLiteral("Label1"), top);
    BitBtn1 = ui::button(QStringLiteral("查询"), QStringLiteral("BitBtn1"), top);
    BitBtn2 = ui::button(QStringLiteral("解挂"), QStringLiteral("BitBtn2"), top);
    BitBtn3 = ui::button(QStringLiteral("删除单据"), QStringLiteral("BitBtn3"), top);
    BitBtn4 = ui::button(QStringLiteral("关闭"), QStringLiteral("BitBtn4"), top);
    auto* row = new QHBoxLayout(top);
    row->setContentsMargins(8, 4, 8, 4);
    row->addWidget(Label1);
    row->addWidget(Edit1);
    for (QPushButton* b : {BitBtn1, BitBtn2, BitBtn3, BitBtn4})
        row->addWidget(b);
    row->addStretch();

    DBGrid1 = ui::grid(QStringLiteral("DBGrid1"), this);
    DBGrid2 = ui::grid(QStringLiteral("DBGrid2"), this);
    auto* split = new QSplitter(Qt::Vertical, this);
    split->setObjectName(QStringLiteral("Splitter1"));
    split->addWidget(DBGrid1);
    split->addWidget(DBGrid2);
    split->setStretchFactor(0, 3);
    split->setStretchFactor(1, 2);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(top);
    layout->addWidget(split, 1);
    resize(760, 480);

    connect(BitBtn1, &QPushButton::clicked, this, &TgdForm::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &TgdForm::BitBtn2Click);
    connect(BitBtn3, &QPushButton::clicked, this, &TgdForm::BitBtn3Click);
    // Closing by the button ends in done, as does every other way of finishing a QDialog, and that
    // is where the datasets are released.
    connect(BitBtn4, &QPushButton::clicked, this, &QDialog::reject);
    connect(DBGrid1, &QAbstractItemView::clicked, this, &TgdForm::billClick);
}

db::DataSet& TgdForm::bills() const { return *qmsvkrDMForm->ADOQ_gd; }
db::DataSet& TgdForm::lines() const { return *qmsvkrDMForm->ADOQ_gdmx; }

// Guards each read of the current bill: the list must be open and have a row left, which a search
// without hits does not provide.
bool TgdForm::hasBill() const { return bills().isOpen() && !bills().isEmpty(); }

void TgdForm::openFromMain() {
    MemberPanelHost* panel = memberPanel();
    if (!gdForm || !panel || panel->currentCard().isEmpty())
        return;
    // The bills are loaded before the window is shown, so a member without any gets the message
    // instead of an empty list.
    if (!gdForm->prepare(panel->currentCard())) {
        ui::warn(QStringLiteral("该会员没有挂单记录！"), panel->panelWindow());
        return;
    }
    ui::execDialog(gdForm);
}

bool TgdForm::prepare(const QString& card) {
    db::DataSet& b = bills();
    // A search filter still in force would hide bills of the new card and could make the test
    // below report that there are none.
    b.setFiltered(false);
    b.close();
    b.setParam(QStringLiteral("hykh"), card);
    b.open();
    // Without bills the dataset is closed again, and dqhykh and the grids keep their former state;
    // the caller must not show the window.
    if (b.isEmpty()) {
        b.close();
        return false;
    }
    DBGrid1->setDataSet(&b);
    DBGrid2->setDataSet(&lines());
    layoutBills();
    // Needs the bill list open, because the lines shown belong to its current row.
    openLines();
    dqhykh = card;
    Edit1->clear();
    return true;
}

void TgdForm::layoutBills() {
    // 账单号, 挂账时间, 会员卡号, 会员姓名, 消费金额, 操作员, 备注; 签单金额 hidden.
    DBGrid1->layout({100, 120, 65, 65, 65, 65, 200});
    // Columns count from 0, so 7 is the eighth one, for which the seven widths above hold no
    // entry.
    DBGrid1->hideColumns({7});
}

void TgdForm::openLines() {
    db::DataSet& l = lines();
    l.close();
    // Without a current bill the query still runs, with NoMatchKey in place of a bill number, so
    // that the grid does not keep the lines of a bill that is no longer shown.
    l.setParam(QStringLiteral("xfdh"), hasBill() ? bills().asString(QStringLiteral("账单号")) : NoMatchKey);
    l.open();
    DBGrid2->layout({144, 130, 110, 110, 110});
}

void TgdForm::reopenLists() {
    db::DataSet& b = bills();
    b.close();
    b.setParam(QStringLiteral("hykh"), dqhykh);
    b.open();
    layoutBills();
    openLines();
}

void TgdForm::BitBtn1Click() {
    // The search narrows the rows already loaded and can move the current row to another bill, so
    // the lines have to be opened again after it.
    applyFilter(bills(), orFilter({QStringLiteral("账单号"), QStringLiteral("备注")}, Edit1->text()));
    openLines();
}

void TgdForm::billClick() { openLines(); }

void TgdForm::BitBtn3Click() {
    if (!hasBill())
        return;
    if (!ui::confirm(QStringLiteral("是否要删除该单据？"), this))
        return;
    // An empty answer means the bill was deleted, any other text is the reason why not. The lists
    // are read again in both cases, since a refusal can mean that the list on screen is out of
    // date.
    const QString refusal = checkout::DeletePendingBill(bills().asString(QStringLiteral("账单号")));
    if (!refusal.isEmpty())
        ui::warn(refusal, this);
    reopenLists();
}

// Accepting and rejecting both pass through here. The filter is taken off before the close so that
// it does not outlive the window on the shared dataset.
void TgdForm::done(int r) {
    bills().setFiltered(false);
    bills().close();
    lines().close();
    QDialog::done(r);
}

// Everything the checkout shows is set before it opens, in an order that matters: the pending
// check first, then the bill, the settings and the member, and only when the member is found the
// labels and the scratch tables. The checkout window is one shared instance, so each field it may
// still hold from an earlier bill has to be set here.
void TgdForm::BitBtn2Click() {
    if (!hasBill() || !tjxfForm)
        return;
    const QString bill = bills().asString(QStringLiteral("账单号"));
    // The list may be older than the bill: only a bill still pending resumes.
    if (!checkout::IsPendingBill(bill)) {
        ui::warn(checkout::kNotPendingText, this);
        reopenLists();
        return;
    }
    // The amounts come from the bill's own record, not from the list row, and are copied into
    // locals before the dataset is closed.
    db::DataSet& h = dm().openChange(QStringLiteral("select * from [会员消费] where [消费单号]=:xfdh"),
                                     {{QStringLiteral("xfdh"), bill}});
    const QString card = h.asString(QStringLiteral("会员卡号"));
    const double receivable = h.asDouble(QStringLiteral("应收金额"));
    const double signedAmount = h.asDouble(QStringLiteral("签单金额"));
    const QString remark = h.asString(QStringLiteral("消费备注"));
    h.close();

    TtjxfForm& f = *tjxfForm;
    db::DataSet& settings = *dm().ADODS_xtcs;
    // Closed and opened again so that a rounding rule changed since the last use takes effect;
    // without a settings row both rules are off.
    settings.close();
    settings.open();
    f.ysqz = !settings.isEmpty() && settings.asBool(QStringLiteral("应收取整"));
    f.yssswr = !settings.isEmpty() && settings.asBool(QStringLiteral("应收四舍五入"));
    settings.close();

    db::DataSet& m = lookUp(dm().ADOQ_hykhxx, {{QStringLiteral("hykh"), card}});
    // Without a member record the resume ends here, before any label or scratch line of the
    // checkout has changed.
    if (m.isEmpty()) {
        m.close();
        return;
    }
    const double balance = m.asDouble(QStringLiteral("卡内余额"));
    const QString packageCode = m.asString(QStringLiteral("套餐编号"));
    f.Label7->setText(card);
    f.Label8->setText(m.asString(QStringLiteral("会员姓名")));
    f.Label9->setText(m.asString(QStringLiteral("会员类型")));
    f.Label10->setText(moneyYuan(m.asDouble(QStringLiteral("已消费金额"))));
    f.Label11->setText(pointsFen(int(m.asInt(QStringLiteral("积分")))));
    f.Label12->setText(moneyYuan(balance));
    m.close();
    f.Label16->setText(QStringLiteral("无"));
    // "无" as the package code stands for no package, so nothing is looked up. The label already
    // says the same, and it also stays that way when the code is not found.
    if (packageCode != QStringLiteral("无")) {
        db::DataSet& p = lookUp(dm().ADOQ_tcbhxx, {{QStringLiteral("tcbh"), packageCode}});
        if (!p.isEmpty())
            f.Label16->setText(p.asString(QStringLiteral("套餐名称")));
        p.close();
    }

    // Each sum is rounded by itself before the two are added, so the total equals the two figures
    // shown beside it: 120.50 and 30.00 give 150.50. Package lines count as sessions and add no
    // money.
    const double services = RoundMoney(billSum(QStringLiteral("总额"), bill, QStringLiteral("护理消费")));
    const double products = RoundMoney(billSum(QStringLiteral("总额"), bill, QStringLiteral("产品消费")));
    const int sessions = int(billSum(QStringLiteral("数量"), bill, QStringLiteral("套餐消费")));
    f.Label21->setText(moneyYuan(services));
    f.Label22->setText(moneyYuan(products));
    f.Label24->setText(moneyYuan(services + products));
    f.Label23->setText(QString::number(sessions) + QStringLiteral("次"));
    f.Label30->setText(formatMoney(signedAmount));
    f.Edit1->clear();
    f.Edit2->clear();
    // The receivable is the one stored with the bill, not the sum of the lines above. It is
    // rounded by the settings first, and the signed amount is taken into account only afterwards,
    // on the rounded figure.
    const double rounded = RoundReceivable(receivable, f.ysqz, f.yssswr);
    f.Edit3->setText(formatMoney(rounded));
    f.Label31->setText(formatMoney(AmountToCollect(rounded, signedAmount)));
    f.Edit4->setText(remark);
    f.Edit5->clear();

    // An earlier resume may have left the second button disabled, so all are enabled before the
    // balance decides.
    for (QRadioButton* r : {f.RadioButton1, f.RadioButton2, f.RadioButton3, f.RadioButton4, f.RadioButton5,
                            f.RadioButton6, f.RadioButton7, f.RadioButton8})
        r->setEnabled(true);
    // A balance of 0 or less selects the first way and locks the second; with 50.00 on the card
    // the second is preselected and stays available.
    const bool noBalance = balance <= 0;
    (noBalance ? f.RadioButton1 : f.RadioButton2)->setChecked(true);
    f.RadioButton2->setEnabled(!noBalance);

    // The tables have to be filled before the line grids open, or the grids would open on the
    // lines of the previous checkout.
    refillCheckoutLines(bill, card);
    f.openLineGrids();
    dm().ADODS_tmpxffw->first();
    dm().ADODS_tmpxfcp->first();
    dm().ADODS_tmpxftc->first();
    // The tab depends on what the member holds, not on what the bill drew: held items with 0
    // sessions on this bill still show it.
    f.showPackageTab(!dm().ADODS_tmpxftc->isEmpty());

    // The same figures as in the labels, kept as numbers for the checkout. The amounts per way of
    // payment start at 0 so that nothing entered for an earlier bill is carried over, and xfdh
    // ties the checkout to this bill.
    f.fwhj = services;
    f.cphj = products;
    f.zjje = RoundMoney(services + products);
    f.tccs = sessions;
    f.qdje = signedAmount;
    f.xjje = f.czkje = f.zfbje = f.wxje = f.xykje = f.djqje = f.qkje = 0;
    f.xfdh = bill;
    f.tjbz = false;
    f.BitBtn6->setEnabled(false);
    f.PageControl1->setCurrentIndex(0);
    // Called directly because QTabWidget signals no change when the first page is already the
    // current one.
    f.tabChanged();
    ui::execDialog(&f);
    // Booked or abandoned, the list shows the bills pending now.
    reopenLists();
}
