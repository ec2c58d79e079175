/*
 * Shows the products with their stock figures, narrows them by category, name and disabled state,
 * and leads on to the movement journal or the printed product report. prepare has to run before
 * the window is shown, because it binds the grid to the list and opens it; filtering and 查看明细 do
 * nothing while the list is closed. The list is the data module's ADODS_cpxx and not a copy, so
 * done takes the filter off and closes it when the window ends.
 */
#include "stock/kctj.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/db/dataset.h"
#include "platform/grid/datagrid.h"
#include "platform/input/inputrules.h"
#include "platform/ui/messages.h"
#include "platform/ui/widgets.h"
#include "shared/catalogue.h"
#include "shared/qmsvkrDM.h"
#include "stock/cpxxreport.h"
#include "stock/kcbdmx.h"
#include "stock/productrules.h"

TkctjForm* kctjForm = nullptr;

namespace {

// Unlike the product management list the purchase price is not shown.
// Hidden: [编号], [进价], [底价], [启用积分], [积分].
const QList<catalogue::Column> kColumns = {
    {QStringLiteral("产品编号"), 70}, {QStringLiteral("产品名称"), 90}, {QStringLiteral("类别"), 70},
    {QStringLiteral("条码"), 90},     {QStringLiteral("单位"), 40},     {QStringLiteral("规格"), 70},
    {QStringLiteral("售价"), 50},     {QStringLiteral("成本价"), 60},   {QStringLiteral("库存数量"), 60},
    {QStringLiteral("库存总价"), 60}, {QStringLiteral("禁用"), 40},     {QStringLiteral("套装组合"), 60},
    {QStringLiteral("备注"), 200}};

db::DataSet& products() { return *qmsvkrDMForm->ADODS_cpxx; }

} // namespace

TkctjForm::TkctjForm(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMaximizeButtonHint |
                          Qt::CustomizeWindowHint) {
    setObjectName(QStringLiteral("kctjForm"));
    setWindowTitle(QStringLiteral("库存统计"));

    BitBtn1 = ui::button(QStringLiteral("查看明细"), QStringLiteral("BitBtn1"), this);
    BitBtn2 = ui::button(QStringLiteral("打印"), QStringLiteral("BitBtn2"), this);
    BitBtn3 = ui::button(QStringLiteral("退出"), QStringLiteral("BitBtn3"), this);
    ComboBox1 = ui::dropDownList(QStringLiteral("ComboBox1"), this);
    ComboBox1->setMinimumWidth(120);
    Edit1 = ui::lineEdit(QStringLiteral("Edit1"), this, 140);
    BitBtn4 = ui::button(QStringLiteral("查询"), QStringLiteral("BitBtn4"), this);
    CheckBox1 = ui::checkBox(QStringLiteral("显示禁用项目"), QStringLiteral("CheckBox1"), this);
    DBGrid1 = ui::grid(QStringLiteral("DBGrid1"), this);
    DBGrid1->setVariant(GridVariant::CheckBoxes);
    auto* Label1 = ui::buddyLabel(QStringLiteral("产品类别："), ComboBox1, QStringLiteral("Label1"), this);
    auto* Label2 = ui::buddyLabel(QStringLiteral("产品名称："), Edit1, QStringLiteral("Label2"), this);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(BitBtn1);
    buttons->addWidget(BitBtn2);
    buttons->addWidget(BitBtn3);
    buttons->addStretch();
    auto* filters = new QHBoxLayout;
    filters->addWidget(Label1);
    filters->addWidget(ComboBox1);
    filters->addSpacing(12);
    filters->addWidget(Label2);
    filters->addWidget(Edit1);
    filters->addWidget(BitBtn4);
    filters->addSpacing(12);
    filters->addWidget(CheckBox1);
    filters->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addLayout(buttons);
    layout->addLayout(filters);
    layout->addWidget(DBGrid1, 1);
    resize(1000, 600);

    connect(BitBtn1, &QPushButton::clicked, this, &TkctjForm::detailClicked);
    connect(BitBtn2, &QPushButton::clicked, this, &TkctjForm::printClicked);
    connect(BitBtn3, &QPushButton::clicked, this, &QDialog::reject);
    connect(BitBtn4, &QPushButton::clicked, this, &TkctjForm::queryClicked);
    // activated comes only from a choice by the user, but toggled on the next line also fires when
    // code changes the box, as prepare may do.
    connect(ComboBox1, &QComboBox::activated, this, &TkctjForm::refilter);
    connect(CheckBox1, &QCheckBox::toggled, this, &TkctjForm::refilter);
}

// Does nothing until the window has been created. prepare runs on each opening, so filters from
// the last visit do not carry over.
void TkctjForm::prepareAndShow() {
    if (!kctjForm)
        return;
    kctjForm->prepare();
    ui::execDialog(kctjForm);
}

void TkctjForm::prepare() {
    FillCategoryFilter(ComboBox1);
    Edit1->clear();
    // If the box was still ticked, this emits toggled and runs refilter at once. That has no
    // lasting effect, since the filter is set again below.
    CheckBox1->setChecked(false);
    db::DataSet& ds = products();
    DBGrid1->setDataSet(&ds);
    // Closed and opened again so that the rows are read afresh and show stock changes made since
    // the last opening. The filter is set in between, before the rows appear.
    ds.close();
    applyFilter(ds, catalogue::EnabledOnly);
    ds.open();
    catalogue::layoutColumns(DBGrid1, kColumns);
}

// Each call replaces the whole condition. With a category chosen, a name typed and the box
// unticked, 查询 combines category, name and the enabled-only rule; refilter passes an empty name
// instead, although the text stays in the field.
void TkctjForm::applyFilterRule(bool withName) {
    db::DataSet& ds = products();
    if (!ds.isOpen())
        return;
    applyFilter(ds, ProductFilter(ComboBox1, withName ? Edit1->text() : QString(), CheckBox1->isChecked()));
}

void TkctjForm::queryClicked() { applyFilterRule(true); }

void TkctjForm::refilter() { applyFilterRule(false); }

// Works on the current row of the list. The journal is asked for by product name, not by code, so
// products that share a name appear in it together.
void TkctjForm::detailClicked() {
    db::DataSet& ds = products();
    if (!kcbdmxForm || !ds.isOpen() || ds.isEmpty())
        return;
    kcbdmxForm->prepare(ds.asString(QStringLiteral("产品名称")));
    ui::execDialog(kcbdmxForm);
}

void TkctjForm::printClicked() {
    if (!cpxxreportForm)
        return;
    const db::DataSet& ds = products();
    // A closed list is reported as 0 records instead of being asked for its count.
    cpxxreportForm->setRecordCount(ds.isOpen() ? ds.recordCount() : 0);
    cpxxreportForm->preview();
}

void TkctjForm::done(int r) {
    // The filter would otherwise stay on the shared list and narrow it for the next user of
    // ADODS_cpxx.
    applyFilter(products(), QString());
    products().close();
    QDialog::done(r);
}
