/*
 * Runs the commission settings window, with item rules on one tab and the recharge and renewal
 * schemes on the other. For the item tab, the current item's kind and code are looked up once per
 * employee type, and the answers go into a scratch table that feeds the detail grid. The recharge
 * tab works on two range tables, told apart by the number 1 or 2, and on one settings row. Editing
 * happens in global dialogs that are loaded first, then run, and report a save by signal so that
 * the grid here is refreshed. The datasets belong to the shared data module, which must exist
 * before the window is built.
 */
#include "settings/tccl.h"
#include "shared/session.h"

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "platform/ui/dialoglook.h"
#include "shared/qmsvkrDM.h"
#include "platform/db/dataset.h"
#include "platform/format/numbers.h"
#include "platform/grid/datagrid.h"
#include "platform/input/inputrules.h"
#include "platform/ui/messages.h"
#include "platform/ui/widgets.h"
#include "settings/commissionrules.h"
#include "settings/cztc.h"
#include "settings/itemscratch.h"
#include "shared/opening.h"
#include "settings/sztc.h"

TtcclForm* tcclForm = nullptr;

namespace {

// Dereferences the global pointer without a test, so a caller that may run without the data module
// has to test it first, as done() does.
TqmsvkrDMForm& dm() { return *qmsvkrDMForm; }
db::DataSet& detail() { return *qmsvkrDMForm->ADODS_tmpxstc1; }

// The open test comes first, so a closed dataset is never asked whether it is empty.
bool hasRows(const db::DataSet& ds) { return ds.isOpen() && !ds.isEmpty(); }

ItemTabShape itemTab() {
    ItemTabShape s;
    s.tabTitle = QStringLiteral("服务销售提成设置");
    s.kindCaption = QStringLiteral("提成类型：");
    s.kindTexts = {QStringLiteral("服务项目技师提成设置"), QStringLiteral("产品提成设置"), QStringLiteral("会员卡办卡提成设置"),
                   QStringLiteral("办卡套餐提成设置")};
    // Parallel to kindTexts: index 2, for example, pairs 会员卡办卡提成设置 with KindCard. Reordering one
    // list means reordering the other.
    s.kinds = {commission::KindService, commission::KindProduct, commission::KindCard, commission::KindPackage};
    s.kindWidth = 170;
    s.setText = QStringLiteral("设置提成");
    s.detailCaption = QStringLiteral("提成策略明细：");
    s.listSize = QSize(760, 250);
    s.detailSize = QSize(760, 170);
    s.zeroPriceWarning = QStringLiteral("设置提成时价格不能为零！");
    return s;
}

} // namespace

// The base class takes the item tab's shape and the detail dataset. buildRechargeTab must run
// before the wiring below, because it creates the grids and buttons that are connected here.
TtcclForm::TtcclForm(QWidget* parent) : ItemRulesWindow(itemTab(), &detail(), parent) {
    setObjectName(QStringLiteral("tcclForm"));
    setWindowTitle(QStringLiteral("提成策略"));
    addOwnTab(buildRechargeTab(), QStringLiteral("充值续费提成设置"));
    fixSizeAndCentre(this);

    // The grids are only attached here; loadRechargeTab opens the datasets each time the window is
    // prepared.
    DBGrid3->setDataSet(dm().ADODS_czkcztcsz);
    DBGrid4->setDataSet(dm().ADODS_tcxftcsz);

    // Each lambda fixes the range kind, so both groups share the same three methods. A double
    // click in a grid acts like that grid's 修改 button.
    connect(BitBtn4, &QPushButton::clicked, this, [this] { addRange(1); });
    connect(BitBtn5, &QPushButton::clicked, this, [this] { modifyRange(1); });
    connect(BitBtn6, &QPushButton::clicked, this, [this] { deleteRange(1); });
    connect(DBGrid3, &QAbstractItemView::doubleClicked, this, [this] { modifyRange(1); });
    connect(BitBtn7, &QPushButton::clicked, this, [this] { addRange(2); });
    connect(BitBtn8, &QPushButton::clicked, this, [this] { modifyRange(2); });
    connect(BitBtn9, &QPushButton::clicked, this, [this] { deleteRange(2); });
    connect(DBGrid4, &QAbstractItemView::doubleClicked, this, [this] { modifyRange(2); });
    connect(BitBtn10, &QPushButton::clicked, this, &TtcclForm::saveScheme);
    connect(BitBtn11, &QPushButton::clicked, this, &QDialog::reject);
}

QWidget* TtcclForm::buildRechargeTab() {
    auto* tab = new QWidget;
    tab->setObjectName(QStringLiteral("TabSheet2"));

    // Both radio buttons have the tab as parent, which makes Qt treat them as one exclusive pair.
    // loadRechargeTab has to work around that to clear them.
    RadioButton1 = new QRadioButton(QStringLiteral("方案一、按业绩金额范围提成"), tab);
    RadioButton1->setObjectName(QStringLiteral("RadioButton1"));
    RadioButton1->setStyleSheet(QStringLiteral("color: blue; font-weight: bold;"));
    RadioButton2 = new QRadioButton(QStringLiteral("方案二、统一按实付金额百分比提成"), tab);
    RadioButton2->setObjectName(QStringLiteral("RadioButton2"));

    // One group per range table: its grid with 添加, 修改, 删除 beneath.
    auto rangeGroup = [tab](const QString& caption, const QString& name, DataGrid*& grid, QPushButton*& add,
                            QPushButton*& modify, QPushButton*& remove, int firstButton) {
        auto* box = new QGroupBox(caption, tab);
        box->setObjectName(name);
        // firstButton also selects the grid: 4 gives DBGrid3 with BitBtn4 to BitBtn6, and 7 gives
        // DBGrid4 with BitBtn7 to BitBtn9. The pointer parameters are references, so these
        // assignments fill the members.
        grid = ui::grid(firstButton == 4 ? QStringLiteral("DBGrid3") : QStringLiteral("DBGrid4"), box);
        grid->setFixedSize(360, 200);
        add = ui::button(QStringLiteral("添加"), QStringLiteral("BitBtn%1").arg(firstButton), box);
        modify = ui::button(QStringLiteral("修改"), QStringLiteral("BitBtn%1").arg(firstButton + 1), box);
        remove = ui::button(QStringLiteral("删除"), QStringLiteral("BitBtn%1").arg(firstButton + 2), box);
        auto* buttons = new QHBoxLayout;
        buttons->addStretch();
        buttons->addWidget(add);
        buttons->addWidget(modify);
        buttons->addWidget(remove);
        buttons->addStretch();
        auto* v = new QVBoxLayout(box);
        v->addWidget(grid);
        v->addLayout(buttons);
        return box;
    };
    GroupBox1 = rangeGroup(QStringLiteral("储值卡充值提成设置"), QStringLiteral("GroupBox1"), DBGrid3, BitBtn4, BitBtn5,
                           BitBtn6, 4);
    GroupBox2 = rangeGroup(QStringLiteral("套餐续费提成设置"), QStringLiteral("GroupBox2"), DBGrid4, BitBtn7, BitBtn8,
                           BitBtn9, 7);

    // These starting texts remain visible only as long as no scheme row has been loaded over them.
    Edit2 = ui::decimalEdit(QStringLiteral("Edit2"), tab, 60);
    Edit2->setText(QStringLiteral("2"));
    Edit3 = ui::decimalEdit(QStringLiteral("Edit3"), tab, 60);
    Edit3->setText(QStringLiteral("3"));
    Label5 = ui::buddyLabel(QStringLiteral("储值卡充值按照充值金额的"), Edit2, QStringLiteral("Label5"), tab);
    // This text closes the recharge percentage and introduces the renewal one, so it belongs to
    // Edit3, the box on its right.
    Label6 = ui::buddyLabel(QStringLiteral("% 进行提成      套餐续费按照续费金额的"), Edit3, QStringLiteral("Label6"), tab);
    Label7 = noteLabel(QStringLiteral("% 进行提成"), QStringLiteral("Label7"), tab);
    CheckBox1 = ui::checkBox(QStringLiteral("套餐续费用储值卡付款也提成"), QStringLiteral("CheckBox1"), tab);
    BitBtn10 = ui::button(QStringLiteral("保存"), QStringLiteral("BitBtn10"), tab);
    BitBtn11 = ui::button(QStringLiteral("退出"), QStringLiteral("BitBtn11"), tab);

    auto* groups = new QHBoxLayout;
    groups->addWidget(GroupBox1);
    groups->addWidget(GroupBox2);
    auto* flat = new QHBoxLayout;
    flat->addSpacing(20);
    flat->addWidget(Label5);
    flat->addWidget(Edit2);
    flat->addWidget(Label6);
    flat->addWidget(Edit3);
    flat->addWidget(Label7);
    flat->addStretch();
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BitBtn10);
    buttons->addWidget(BitBtn11);
    buttons->addStretch();
    auto* v = new QVBoxLayout(tab);
    v->addWidget(RadioButton1);
    v->addLayout(groups);
    v->addSpacing(8);
    v->addWidget(RadioButton2);
    v->addLayout(flat);
    v->addSpacing(8);
    v->addWidget(CheckBox1);
    v->addStretch();
    v->addLayout(buttons);
    return tab;
}

void TtcclForm::prepareAndShow() { showPrepared(tcclForm); }

void TtcclForm::prepare() {
    prepareItems();
    loadRechargeTab();
}

void TtcclForm::fillItemList() { FillCommissionItemScratch(); }

void TtcclForm::fillDetail() { FillTypeCommissions(currentItem()); }

// Kind and code travel together because the rule query in FillTypeCommissions needs both.
std::optional<CommissionItem> TtcclForm::currentItem() const {
    if (!hasItems())
        return std::nullopt;
    return CommissionItem{items().asString(QStringLiteral("类别")), items().asString(QStringLiteral("编号"))};
}

// Runs one rule query per employee type and appends one row whether or not a rule was found. With
// three types of which only the second has a rule, the rows are numbered 0, 1 and 2, and rows 0
// and 2 show 不参与提成 with six zeros.
void TtcclForm::FillTypeCommissions(const std::optional<CommissionItem>& item) {
    db::DataSet& d = detail();
    // The dataset is closed while the SQL statement empties the table behind it, so reopening
    // shows no rows of the previous item.
    d.close();
    dm().execChange(QStringLiteral("delete from [临时销售提成1]"));
    d.open();
    DBGrid2->layout({0, 72, 90, 95, 88, 95, 88, 95, 88});
    DBGrid2->hideColumns({0});

    db::DataSet& types = *dm().ADODS_yglx;
    db::DataSet& rule = *dm().ADOQ_xstcsz;
    // Closing before opening runs the query again, so changes to the employee types are picked up.
    types.close();
    types.open();
    db::DataSet::Walk walk(types); // the lookup list's grid does not follow
    int i = 0;
    for (types.first(); !types.eof(); types.next(), ++i) {
        const QString type = types.asString(QStringLiteral("类型名称"));
        // These defaults stand for a type without a rule and are replaced only if the query below
        // returns a row.
        QString method = QStringLiteral("不参与提成");
        double values[6] = {0, 0, 0, 0, 0, 0};
        // The query is closed before its parameters change, so the open below runs it for this
        // type.
        rule.close();
        // Without an item both keys become NoMatchKey, so the lookup finds no rule and the
        // defaults stand.
        rule.setParam(QStringLiteral("lb"), item ? item->kind : NoMatchKey);
        rule.setParam(QStringLiteral("bh"), item ? item->code : NoMatchKey);
        rule.setParam(QStringLiteral("yglx"), type);
        rule.open();
        if (!rule.isEmpty()) {
            method = rule.asString(QStringLiteral("提成方式"));
            // The order must match detail columns 3 to 8, since values[k] is stored in column 3 +
            // k: k = 3 reads 点单提成金额 and ends up in column 6.
            const char16_t* columns[6] = {u"轮单提成比例(%)", u"轮单提成金额", u"点单提成比例(%)",
                                          u"点单提成金额",   u"其它提成比例(%)", u"其它提成金额"};
            for (int k = 0; k < 6; ++k)
                values[k] = rule.asDouble(QString::fromUtf16(columns[k]));
        }
        rule.close();
        d.append();
        // Fields are set by position here, so the numbers depend on the column order of the
        // scratch table.
        d.setValue(0, i);
        d.setValue(1, type);
        d.setValue(2, method);
        for (int k = 0; k < 6; ++k)
            d.setValue(3 + k, values[k]);
        d.post();
    }
    types.close();
    // Appending leaves the cursor on the last type; this brings it back to the top.
    d.first();
}

void TtcclForm::openRulesDialog() {
    if (!sztcForm)
        return;
    sztcForm->prepare(items());
    // Connected before the dialog runs, so a save made in it is noticed. The same dialog object is
    // used at every opening, and Qt::UniqueConnection prevents a second connection that would
    // rebuild the detail twice per save.
    connect(sztcForm, &TsztcForm::commissionsSaved, this, &TtcclForm::commissionsSaved, Qt::UniqueConnection);
    ui::execDialog(sztcForm);
}

// --- recharge and renewal schemes ---------------------------------------------

db::DataSet* TtcclForm::rangeDataSet(int czlx) const {
    // A value other than 1 means renewals. rangeGrid follows the same rule, which keeps each
    // dataset paired with its grid.
    return czlx == 1 ? dm().ADODS_czkcztcsz : dm().ADODS_tcxftcsz;
}

DataGrid* TtcclForm::rangeGrid(int czlx) const { return czlx == 1 ? DBGrid3 : DBGrid4; }

void TtcclForm::layoutRangeGrid(DataGrid* grid) {
    grid->layout({0, 110, 110, 100});
    grid->hideColumns({0});
}

void TtcclForm::loadRechargeTab() {
    // Qt refuses to uncheck the checked button of an exclusive group. Taking RadioButton1 out of
    // the group leaves RadioButton2 alone in it, so both can be cleared before exclusivity is
    // restored.
    RadioButton1->setAutoExclusive(false);
    RadioButton1->setChecked(false);
    RadioButton2->setChecked(false);
    RadioButton1->setAutoExclusive(true);
    db::DataSet& scheme = *dm().ADODS_cztcsz;
    scheme.close();
    scheme.open();
    // A 充值方案 other than 1 selects the second scheme. With no row, neither button is chosen and the
    // percentages and the check box keep what they showed.
    if (!scheme.isEmpty()) {
        (scheme.asInt(QStringLiteral("充值方案")) == 1 ? RadioButton1 : RadioButton2)->setChecked(true);
        Edit2->setText(formatNumber(scheme.asDouble(QStringLiteral("充值提成"))));
        Edit3->setText(formatNumber(scheme.asDouble(QStringLiteral("套餐提成"))));
        CheckBox1->setChecked(scheme.asBool(QStringLiteral("套餐储值提成")));
    }
    scheme.close();
    // done() closes both range datasets, so they are opened again for each showing and then stay
    // open, because changing and deleting work on their current row.
    for (int czlx : {1, 2}) {
        db::DataSet* ranges = rangeDataSet(czlx);
        ranges->close();
        ranges->open();
        layoutRangeGrid(rangeGrid(czlx));
    }
}

// Loads the range dialog with zeros and marks the job as an addition: tjbz is true and xgbh is 0,
// where modifyRange passes false and the row's number.
void TtcclForm::addRange(int czlx) {
    TcztcForm* d = cztcForm;
    if (!d)
        return;
    d->CurrencyEdit1->setValue(0);
    d->CurrencyEdit2->setValue(0);
    d->Edit1->setText(QStringLiteral("0"));
    d->czlx = czlx;
    d->tjbz = true;
    d->xgbh = 0;
    connect(d, &TcztcForm::rangesSaved, this, &TtcclForm::rangesSaved, Qt::UniqueConnection);
    ui::execDialog(d);
}

void TtcclForm::modifyRange(int czlx) {
    TcztcForm* d = cztcForm;
    db::DataSet* ranges = rangeDataSet(czlx);
    // A double click can arrive while the grid has no rows, and then there are no field values to
    // load into the dialog.
    if (!d || !hasRows(*ranges))
        return;
    d->CurrencyEdit1->setValue(ranges->asDouble(QStringLiteral("起始金额")));
    d->CurrencyEdit2->setValue(ranges->asDouble(QStringLiteral("结束金额")));
    d->Edit1->setText(formatNumber(ranges->asDouble(QStringLiteral("提成比率"))));
    d->czlx = czlx;
    d->tjbz = false;
    // The row's 编号 tells the dialog which range is being changed; it has to fit in an int.
    d->xgbh = int(ranges->asInt(QStringLiteral("编号")));
    connect(d, &TcztcForm::rangesSaved, this, &TtcclForm::rangesSaved, Qt::UniqueConnection);
    ui::execDialog(d);
}

void TtcclForm::deleteRange(int czlx) {
    db::DataSet* ranges = rangeDataSet(czlx);
    // Tested before the question is asked, so an empty table raises no prompt.
    if (!hasRows(*ranges))
        return;
    if (ui::confirm(QStringLiteral("是否要删除这个提成规则？"), this))
        ranges->deleteRow();
}

void TtcclForm::saveScheme() {
    double recharge = 0;
    double renewal = 0;
    // Both percentages must be readable before anything is written; the first failure ends the
    // save.
    if (!commissionedit::readNumberOrZero(Edit2, recharge) || !commissionedit::readNumberOrZero(Edit3, renewal))
        return;
    // The table is treated as a single row: there is no where clause, and loadRechargeTab reads
    // only the first row. Both percentages are stored whichever scheme is chosen, so switching
    // schemes does not lose them.
    dm().execChange(QStringLiteral("update [充值提成设置] set [充值方案]=:czfa,[充值提成]=:cztc,[套餐提成]=:tctc,"
                                   "[套餐储值提成]=:tccztc"),
                    {{QStringLiteral("czfa"), RadioButton1->isChecked() ? 1 : 2},
                     {QStringLiteral("cztc"), recharge},
                     {QStringLiteral("tctc"), renewal},
                     {QStringLiteral("tccztc"), CheckBox1->isChecked()}});
    ui::warn(QStringLiteral("设置保存成功！"), this);
}

void TtcclForm::done(int r) {
    if (qmsvkrDMForm) {
        dm().ADODS_czkcztcsz->close();
        dm().ADODS_tcxftcsz->close();
    }
    ItemRulesWindow::done(r);
}
