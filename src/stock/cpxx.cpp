/*
 * Edits one product and, when it is a set, the list of its components. prepareAdd or prepareModify
 * fills the fields and sets tjbz, which later tells save whether the product is new. The
 * components are worked on in a scratch dataset shared with the grid and emptied by
 * resetComponents at the start of each product, while cpsl and zjz carry their running totals.
 * Adding, changing or deleting a component must therefore be followed by setTotals. save checks
 * the input, closes the product list, stores everything and then either closes the dialog or
 * clears it for another product.
 */
#include "stock/cpxx.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "platform/db/dataset.h"
#include "platform/grid/datagrid.h"
#include "platform/ui/messages.h"
#include "platform/ui/widgets.h"
#include "settings/fwlbsz.h"
#include "shared/coderules.h"
#include "shared/qmsvkrDM.h"
#include "shared/session.h"
#include "stock/tzzhcp.h"
#include "stock/xgcpsl.h"

TcpxxForm* cpxxForm = nullptr;

namespace {

const QList<catalogue::Column> kComponentColumns = {{QStringLiteral("产品编号"), 70},
                                                    {QStringLiteral("产品名称"), 90},
                                                    {QStringLiteral("数量"), 64},
                                                    {QStringLiteral("价值"), 64}};
constexpr int kWidth = 540;

QDoubleSpinBox* priceEdit(QWidget* parent, const QString& name) {
    QDoubleSpinBox* e = catalogue::makeMoneyEdit(parent, name);
    e->setFixedWidth(150);
    e->setStyleSheet(QStringLiteral("color: rgb(255,0,0); font-weight: bold;"));
    return e;
}

// The one dataset behind the grid, the totals and the save. It belongs to the data module, which
// must exist before any method that calls this.
db::DataSet& scratch() { return *qmsvkrDMForm->ADODS_tmptzcp; }

} // namespace

TcpxxForm::TcpxxForm(QWidget* parent) : catalogue::EditDialog(QStringLiteral("产品信息"), parent) {
    setObjectName(QStringLiteral("cpxxForm"));

    GroupBox1 = new QGroupBox(QStringLiteral("产品基本信息"), this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    // Created in tab order.
    Edit1 = ui::lineEdit(QStringLiteral("Edit1"), GroupBox1, 150);
    Edit2 = ui::lineEdit(QStringLiteral("Edit2"), GroupBox1, 150);
    Edit3 = ui::lineEdit(QStringLiteral("Edit3"), GroupBox1, 150);
    ComboBox1 = ui::dropDownList(QStringLiteral("ComboBox1"), GroupBox1);
    ComboBox1->setFixedWidth(126);
    SpeedButton1 = ui::pickerButton(QStringLiteral("设置产品类别"), QStringLiteral("SpeedButton1"), GroupBox1);
    ComboBox2 = ui::dropDownList(QStringLiteral("ComboBox2"), GroupBox1);
    ComboBox2->setFixedWidth(126);
    SpeedButton2 = ui::pickerButton(QStringLiteral("设置单位信息"), QStringLiteral("SpeedButton2"), GroupBox1);
    Edit4 = ui::lineEdit(QStringLiteral("Edit4"), GroupBox1, 150);
    CurrencyEdit1 = priceEdit(GroupBox1, QStringLiteral("CurrencyEdit1"));
    CurrencyEdit2 = priceEdit(GroupBox1, QStringLiteral("CurrencyEdit2"));
    CurrencyEdit3 = priceEdit(GroupBox1, QStringLiteral("CurrencyEdit3"));
    CheckBox1 = ui::checkBox(QStringLiteral("套装组合"), QStringLiteral("CheckBox1"), GroupBox1);
    Edit5 = ui::lineEdit(QStringLiteral("Edit5"), GroupBox1);

    auto* Label1 = ui::buddyLabel(QStringLiteral("产品编号："), Edit1, QStringLiteral("Label1"), GroupBox1);
    auto* Label2 = ui::buddyLabel(QStringLiteral("产品名称："), Edit2, QStringLiteral("Label2"), GroupBox1);
    auto* Label3 = ui::buddyLabel(QStringLiteral("产品条码："), Edit3, QStringLiteral("Label3"), GroupBox1);
    auto* Label4 = ui::buddyLabel(QStringLiteral("产品类别："), ComboBox1, QStringLiteral("Label4"), GroupBox1);
    auto* Label5 = ui::buddyLabel(QStringLiteral("产品单位："), ComboBox2, QStringLiteral("Label5"), GroupBox1);
    auto* Label6 = ui::buddyLabel(QStringLiteral("产品规格："), Edit4, QStringLiteral("Label6"), GroupBox1);
    auto* Label7 = ui::buddyLabel(QStringLiteral("进货价格："), CurrencyEdit1, QStringLiteral("Label7"), GroupBox1);
    auto* Label8 = ui::buddyLabel(QStringLiteral("销售价格："), CurrencyEdit2, QStringLiteral("Label8"), GroupBox1);
    auto* Label9 = ui::buddyLabel(QStringLiteral("底    价："), CurrencyEdit3, QStringLiteral("Label9"), GroupBox1);
    auto* Label10 = ui::buddyLabel(QStringLiteral("备注信息："), Edit5, QStringLiteral("Label10"), GroupBox1);

    auto withButton = [](QComboBox* list, QToolButton* button) {
        auto* row = new QHBoxLayout;
        row->setSpacing(2);
        row->addWidget(list);
        row->addWidget(button);
        // The stretch takes the spare width, so the button stays right beside its list.
        row->addStretch();
        return row;
    };
    auto* fields = new QGridLayout(GroupBox1);
    fields->setHorizontalSpacing(8);
    fields->setVerticalSpacing(6);
    fields->addWidget(Label1, 0, 0);
    fields->addWidget(Edit1, 0, 1);
    fields->addWidget(Label2, 0, 2);
    fields->addWidget(Edit2, 0, 3);
    fields->addWidget(Label3, 1, 0);
    fields->addWidget(Edit3, 1, 1);
    fields->addWidget(Label4, 1, 2);
    fields->addLayout(withButton(ComboBox1, SpeedButton1), 1, 3);
    fields->addWidget(Label5, 2, 0);
    fields->addLayout(withButton(ComboBox2, SpeedButton2), 2, 1);
    fields->addWidget(Label6, 2, 2);
    fields->addWidget(Edit4, 2, 3);
    fields->addWidget(Label7, 3, 0);
    fields->addWidget(CurrencyEdit1, 3, 1);
    fields->addWidget(Label8, 3, 2);
    fields->addWidget(CurrencyEdit2, 3, 3);
    fields->addWidget(Label9, 4, 0);
    fields->addWidget(CurrencyEdit3, 4, 1);
    fields->addWidget(CheckBox1, 4, 3);
    fields->addWidget(Label10, 5, 0);
    fields->addWidget(Edit5, 5, 1, 1, 3);

    CheckBox2 = makeContinueBox(QStringLiteral("CheckBox2"));

    GroupBox2 = new QGroupBox(QStringLiteral("套装组合产品列表"), this);
    GroupBox2->setObjectName(QStringLiteral("GroupBox2"));
    BitBtn3 = ui::button(QStringLiteral("添加"), QStringLiteral("BitBtn3"), GroupBox2);
    BitBtn4 = ui::button(QStringLiteral("修改"), QStringLiteral("BitBtn4"), GroupBox2);
    BitBtn5 = ui::button(QStringLiteral("删除"), QStringLiteral("BitBtn5"), GroupBox2);
    DBGrid1 = ui::grid(QStringLiteral("DBGrid1"), GroupBox2);
    Label12 = ui::valueLabel(QStringLiteral("Label12"), GroupBox2);
    Label12->setStyleSheet(QStringLiteral("color: rgb(0,0,255);"));
    auto* setButtons = new QVBoxLayout;
    setButtons->addWidget(BitBtn3);
    setButtons->addWidget(BitBtn4);
    setButtons->addWidget(BitBtn5);
    setButtons->addStretch();
    auto* setRow = new QHBoxLayout;
    setRow->addLayout(setButtons);
    setRow->addWidget(DBGrid1, 1);
    auto* setLayout = new QVBoxLayout(GroupBox2);
    setLayout->setContentsMargins(8, 4, 8, 4);
    setLayout->addLayout(setRow, 1);
    setLayout->addWidget(Label12);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(10, 8, 10, 8);
    layout->addWidget(GroupBox1);
    layout->addLayout(buttonRow());
    layout->addWidget(GroupBox2, 1);
    finishLayout();
    // The height follows the component group, not the layout.
    layout->setSizeConstraint(QLayout::SetDefaultConstraint);
    // The signal is connected further down, so the starting state is set by direct calls. They
    // come after the size constraint is reset, since showComponents fixes the size itself.
    showComponents(false);
    setTotals({});

    // toggled fires on a real change of state and not when setChecked repeats the present one.
    // That is why prepareAdd and prepareModify also call showComponents themselves.
    connect(CheckBox1, &QCheckBox::toggled, this, &TcpxxForm::showComponents);
    connect(SpeedButton1, &QToolButton::clicked, this, &TcpxxForm::categoriesClicked);
    connect(SpeedButton2, &QToolButton::clicked, this, &TcpxxForm::unitsClicked);
    connect(BitBtn3, &QPushButton::clicked, this, &TcpxxForm::addComponentClicked);
    connect(BitBtn4, &QPushButton::clicked, this, &TcpxxForm::modifyComponentClicked);
    connect(BitBtn5, &QPushButton::clicked, this, &TcpxxForm::deleteComponentClicked);
    connect(DBGrid1, &QAbstractItemView::doubleClicked, this, &TcpxxForm::modifyComponentClicked);
}

// Sets both totals and redraws the summary in one step. Assigning cpsl or zjz directly would leave
// the old figures in Label12.
void TcpxxForm::setTotals(const SetTotals& t) {
    cpsl = t.units;
    zjz = t.value;
    writeSummary();
}

void TcpxxForm::writeSummary() { Label12->setText(SetSummaryText(totals())); }

QString TcpxxForm::code() const { return Edit1->text().trimmed(); }

// The lists are read from the database at each call, so categories and units added since the last
// opening appear. Callers choose the selection afterwards, as refilling does not keep the earlier
// one.
void TcpxxForm::fillLists() {
    catalogue::fillList(ComboBox1, qmsvkrDMForm->listColumn(QStringLiteral("select [类别名称] from [产品类别]")));
    catalogue::fillList(ComboBox2, qmsvkrDMForm->listColumn(QStringLiteral("select [单位名称] from [单位]")));
}

// The window is 540 wide and either 312 or 474 high, so showing the component group adds 162
// pixels.
void TcpxxForm::showComponents(bool on) {
    GroupBox2->setVisible(on);
    setFixedSize(kWidth, on ? kHeightWithSet : kHeightWithoutSet);
}

void TcpxxForm::layoutComponents() { catalogue::layoutColumns(DBGrid1, kComponentColumns); }

// The dataset is closed before the delete, because an open one could go on showing rows that are
// gone from the table, and opened after it to start empty. The delete has no condition: the table
// holds the components of one product at a time.
void TcpxxForm::resetComponents() {
    db::DataSet& ds = scratch();
    ds.close();
    qmsvkrDMForm->execChange(QStringLiteral("delete from [临时套装产品]"));
    DBGrid1->setDataSet(&ds);
    ds.open();
    layoutComponents();
}

void TcpxxForm::prepareAdd() {
    // The proposed code is a suggestion the user may overwrite, so save still checks it for
    // duplicates.
    const QString proposal = NextCode(qmsvkrDMForm->mainADOC, CodeKind::Product);
    fillLists();
    // An empty list has no entry 0 to select; the product then starts without a category.
    if (ComboBox1->count() > 0)
        ComboBox1->setCurrentIndex(0);
    if (ComboBox2->count() > 0)
        ComboBox2->setCurrentIndex(0);
    Edit1->setText(proposal);
    for (QLineEdit* e : {Edit2, Edit3, Edit4, Edit5})
        e->clear();
    for (QDoubleSpinBox* e : {CurrencyEdit1, CurrencyEdit2, CurrencyEdit3})
        e->setValue(0);
    CheckBox1->setChecked(false);
    CheckBox2->setVisible(true);
    resetComponents();
    showComponents(false);
    setTotals({});
    setWindowTitle(QStringLiteral("添加产品"));
    // Marks the product as new. save uses this for the duplicate check and for SaveProduct, and
    // addComponentClicked for the key it hands to the picker.
    tjbz = true;
    // prepareModify leaves this field disabled, and a disabled widget can't take the focus, so it
    // is enabled first.
    Edit1->setEnabled(true);
    Edit1->setFocus();
}

void TcpxxForm::prepareModify(const db::DataSet& p) {
    // The lists have to be filled before the product's category and unit can be selected in them.
    fillLists();
    catalogue::selectItem(ComboBox1, p.asString(QStringLiteral("类别")));
    catalogue::selectItem(ComboBox2, p.asString(QStringLiteral("单位")));
    const QString productCode = p.asString(QStringLiteral("产品编号"));
    Edit1->setText(productCode);
    Edit2->setText(p.asString(QStringLiteral("产品名称")));
    Edit3->setText(p.asString(QStringLiteral("条码")));
    Edit4->setText(p.asString(QStringLiteral("规格")));
    Edit5->setText(p.asString(QStringLiteral("备注")));
    CurrencyEdit1->setValue(p.asDouble(QStringLiteral("进价")));
    CurrencyEdit2->setValue(p.asDouble(QStringLiteral("售价")));
    CurrencyEdit3->setValue(p.asDouble(QStringLiteral("底价")));
    const bool isSet = p.asBool(QStringLiteral("套装组合"));
    CheckBox1->setChecked(isSet);
    CheckBox2->setVisible(false);

    // Runs for a plain product too, so that components left from the previous use don't turn up if
    // the user ticks 套装组合.
    resetComponents();
    SetTotals t;
    if (isSet) {
        db::DataSet& parts = *qmsvkrDMForm->ADOQ_tzcpxx;
        // Closed before the parameter changes and opened after, so that the query runs for this
        // product and not for the one before.
        parts.close();
        parts.setParam(QStringLiteral("tzbh"), productCode);
        parts.open();
        db::DataSet& ds = scratch();
        // Copies the stored components row by row into the scratch dataset. Edits in the dialog
        // then work on the copies, and cancelling leaves the stored set as it was.
        for (parts.first(); !parts.eof(); parts.next()) {
            ds.append();
            for (const QString& f : {QStringLiteral("产品编号"), QStringLiteral("产品名称"), QStringLiteral("数量"),
                                     QStringLiteral("价值")})
                ds.setValue(f, parts.value(f));
            ds.post();
        }
        parts.close();
        // The loop ends on the last appended row. Going back to the first gives 修改 and 删除 a
        // predictable current row.
        ds.first();
        // The opening totals are summed from the stored rows. Two components with 数量 2 and 1 and
        // 价值 30 and 15 give 3 units and a value of 45.
        db::DataSet& sums = qmsvkrDMForm->openChange(
            QStringLiteral("select sum([数量]),sum([价值]) from [套装产品] where [套装编号]=:tzbh"),
            {{QStringLiteral("tzbh"), productCode}});
        if (!sums.isEmpty())
            t = {sums.asDouble(0), sums.asDouble(1)};
        sums.close();
    }
    showComponents(isSet);
    setTotals(t);
    setWindowTitle(QStringLiteral("修改产品"));
    tjbz = false;
    // The code is the key under which the product and its components are stored, so it can't be
    // edited here; code() then returns what was loaded.
    Edit1->setEnabled(false);
    Edit2->setFocus();
}

void TcpxxForm::categoriesClicked() { TfwlbszForm::openList(TfwlbszForm::ProductCategories, ComboBox1); }

void TcpxxForm::unitsClicked() { TfwlbszForm::openList(TfwlbszForm::Units, ComboBox2); }

// Returns true when a price was refused, in line with the other refuse functions that save calls.
// It stops at the first bad price, so the user sees one message at a time.
bool TcpxxForm::refuseBadPrices() {
    const std::pair<QDoubleSpinBox*, const char*> prices[] = {
        {CurrencyEdit1, "进货价格"}, {CurrencyEdit2, "销售价格"}, {CurrencyEdit3, "底价"}};
    for (const auto& [edit, caption] : prices) {
        // Looks at the text as typed. value() alone would not show that the text is incomplete or
        // out of range.
        if (edit->hasAcceptableInput())
            continue;
        ui::error(QStringLiteral("请输入正确的%1！").arg(QString::fromUtf8(caption)), this);
        edit->setFocus();
        return true;
    }
    return false;
}

// Takes a snapshot of the fields, with texts trimmed and prices rounded, so that saving and the
// later clearForNext don't depend on the widgets.
ProductRecord TcpxxForm::record() const {
    ProductRecord p;
    p.code = code();
    p.name = Edit2->text().trimmed();
    p.category = ComboBox1->currentText();
    p.barcode = Edit3->text().trimmed();
    p.unit = ComboBox2->currentText();
    p.spec = Edit4->text().trimmed();
    p.purchasePrice = RoundMoney(CurrencyEdit1->value());
    p.salePrice = RoundMoney(CurrencyEdit2->value());
    p.floorPrice = RoundMoney(CurrencyEdit3->value());
    p.remark = Edit5->text().trimmed();
    p.isSet = CheckBox1->isChecked();
    return p;
}

// All checks come before the product list is closed, so a refusal leaves both the list and the
// dialog as they were. If SaveProduct throws, accept is not reached and the input stays on screen
// for another try.
void TcpxxForm::save() {
    using catalogue::refuseEmpty;
    if (refuseEmpty(Edit1, QStringLiteral("产品编号不能为空！")) || refuseEmpty(Edit2, QStringLiteral("产品名称不能为空！")))
        return;
    // A set needs at least one component; a scratch dataset that isn't open counts as having none.
    if (CheckBox1->isChecked() && (!scratch().isOpen() || scratch().isEmpty())) {
        ui::warn(QStringLiteral("您勾选了套装组合，请添加套装组合产品！"), this);
        return;
    }
    // When modifying, the code is already stored and the product would be found as its own
    // duplicate, so the check is for adding alone.
    if (tjbz && catalogue::refuseExisting(qmsvkrDMForm->ADOQ_cpbhxx, QStringLiteral("cpbh"), code(), Edit1,
                                          QStringLiteral("重复的产品编号！")))
        return;
    if (refuseBadPrices())
        return;

    const ProductRecord p = record();
    // The product list behind the dialog shows the saved product at once,
    // and stays open over its filter also when the save fails.
    db::DataSet* list = qmsvkrDMForm->ADODS_cpxx;
    // Remembered before closing, so that a list that was not open beforehand is not opened by the
    // save.
    const bool listOpen = list->isOpen();
    list->close();
    auto reopenList = [&] {
        if (listOpen)
            emit productListClosed();
    };
    // ReadComponents is inside the try as well, so a failure while reading the scratch rows also
    // gets the list reopened before the exception travels on.
    try {
        SaveProduct(p, tjbz, ReadComponents(scratch()));
    } catch (...) {
        reopenList();
        throw;
    }
    reopenList();

    if (!continuesAdding()) {
        accept();
        return;
    }
    // The saved code is passed on as the starting point for the next proposal.
    clearForNext(p.code);
}

void TcpxxForm::clearForNext(const QString& savedCode) {
    // Category, unit and the 套装组合 tick stay for the next product.
    Edit1->setText(NextCode(qmsvkrDMForm->mainADOC, CodeKind::Product, savedCode));
    for (QLineEdit* e : {Edit2, Edit3, Edit4, Edit5})
        e->clear();
    for (QDoubleSpinBox* e : {CurrencyEdit1, CurrencyEdit2, CurrencyEdit3})
        e->setValue(0);
    // Empties the components although the tick stays, so the next set has to be given its own
    // before it can be saved.
    resetComponents();
    setTotals({});
    Edit1->setFocus();
}

void TcpxxForm::addComponentClicked() {
    if (!tzzhcpForm)
        return;
    // A new product is not stored yet, so the picker gets NoMatchKey in place of a code the user
    // may still change.
    tzzhcpForm->prepare(tjbz ? NoMatchKey : code());
    if (ui::execDialog(tzzhcpForm) != QDialog::Accepted)
        return;
    // The picker reports what it added, not a new total. With 3 units worth 45 present and 2 units
    // worth 20 added, the set becomes 5 units worth 65.
    setTotals({cpsl + tzzhcpForm->added.units, zjz + tzzhcpForm->added.value});
}

void TcpxxForm::modifyComponentClicked() {
    // The dialog rewrites the current row; the totals follow it here.
    if (!xgcpslForm || !xgcpslForm->prepare())
        return;
    if (ui::execDialog(xgcpslForm) != QDialog::Accepted)
        return;
    // Works on copies, so that the members change together with the summary line in setTotals.
    double units = cpsl;
    double value = zjz;
    xgcpslForm->applyToTotals(units, value);
    setTotals({units, value});
}

void TcpxxForm::deleteComponentClicked() {
    db::DataSet& ds = scratch();
    if (!ds.isOpen() || ds.isEmpty())
        return;
    if (!ui::confirm(QStringLiteral("是否要从套装组合中删除该产品？"), this))
        return;
    // Worked out before deleteRow, because afterwards the current row is a different one or none.
    // Removing a row of 2 units worth 20 from 5 worth 65 leaves 3 worth 45.
    const SetTotals t{cpsl - ds.asDouble(QStringLiteral("数量")), zjz - ds.asDouble(QStringLiteral("价值"))};
    ds.deleteRow();
    setTotals(t);
}

// QDialog's accept and reject both end in done, so the scratch dataset is closed after a save and
// after a cancel. Its table is not emptied here; the next resetComponents does that.
void TcpxxForm::done(int r) {
    scratch().close();
    catalogue::EditDialog::done(r);
}
