/*
 * Configures a general search list for service items and adds a category filter to it. Preparing
 * resets all filters before the list opens, so it starts with enabled items of every category.
 * Adding and modifying share one dialog: its fields are filled here, tjbz tells it which of the
 * two is meant, and it is then shown modally. Because the dialog keeps its old contents between
 * uses, both paths must set every field.
 */
#include "settings/fwxmsz.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "shared/qmsvkrDM.h"
#include "platform/report/vasppreview.h"
#include "platform/db/dataset.h"
#include "platform/input/inputrules.h"
#include "platform/ui/messages.h"
#include "platform/ui/widgets.h"
#include "shared/coderules.h"
#include "settings/fwxmszreport.h"
#include "settings/fwxmszs.h"
#include "shared/opening.h"

TfwxmszForm* fwxmszForm = nullptr;

namespace {

// Added first in the category list, at index 0, which prepare selects.
const QString kAllCategories = QStringLiteral("所有类别");

catalogue::ListShape shape() {
    catalogue::ListShape s;
    s.caption = QStringLiteral("服务项目设置");
    s.addText = QStringLiteral("添加");
    s.printButton = true;
    s.menuTexts = {QStringLiteral("添加项目"), QStringLiteral("修改项目"), QStringLiteral("删除项目")};
    s.disableItem = true;
    s.deleteQuestion = QStringLiteral("是否要删除该服务项目？");
    s.variant = GridVariant::CheckBoxes;
    // Hidden: [编号], [底价], [是否回访], [是否护理], [启用积分], [积分].
    s.columns = {{QStringLiteral("项目编号"), 70},       {QStringLiteral("项目名称"), 90},
                 {QStringLiteral("所属类别"), 70},       {QStringLiteral("单价"), 70},
                 {QStringLiteral("服务时间(分钟)"), 90}, {QStringLiteral("禁用"), 40},
                 {QStringLiteral("几天后回访"), 70},     {QStringLiteral("几天护理一次"), 90},
                 {QStringLiteral("备注"), 200}};
    // The nine column widths add up to 790, which leaves 70 of the 860 for margins and a scroll
    // bar.
    s.size = QSize(860, 520);
    return s;
}

} // namespace

TfwxmszForm::TfwxmszForm(QWidget* parent) : catalogue::SearchListWindow(shape(), parent) {
    setObjectName(QStringLiteral("fwxmszForm"));

    // Panel1 and filterBar come from the base class. The category filter is added before the
    // search bar, so it stands in front of it.
    ComboBox1 = ui::dropDownList(QStringLiteral("ComboBox1"), Panel1);
    ComboBox1->setMinimumWidth(120);
    Label1 = ui::buddyLabel(QStringLiteral("项目类别："), ComboBox1, QStringLiteral("Label1"), Panel1);
    filterBar->addWidget(Label1);
    filterBar->addWidget(ComboBox1);
    filterBar->addSpacing(12);
    Label2 = addSearchBar({QStringLiteral("项目名称："), QStringLiteral("Label2"), 140,
                           QStringLiteral("显示禁用项目"), QStringLiteral("[项目名称]")});

    // activated fires only for a choice made by the user, so refilling the list in prepare does
    // not start a filter run.
    connect(ComboBox1, &QComboBox::activated, this, &TfwxmszForm::refilter);
}

void TfwxmszForm::prepareAndShow() { showPrepared(fwxmszForm); }

// Null without a data module.
db::DataSet* TfwxmszForm::dataSet() const { return qmsvkrDMForm ? qmsvkrDMForm->ADODS_fwxm : nullptr; }

void TfwxmszForm::prepare() {
    // The categories are read afresh on each preparation, so ones added since the last opening
    // appear. All three filter controls are reset before openList.
    ComboBox1->clear();
    ComboBox1->addItem(kAllCategories);
    ComboBox1->addItems(qmsvkrDMForm->listColumn(QStringLiteral("select [类别名称] from [服务类别]")));
    ComboBox1->setCurrentIndex(0);
    Edit1->clear();
    CheckBox1->setChecked(false);
    openList(catalogue::EnabledOnly);
}

void TfwxmszForm::addOwnConditions(FilterBuilder& f) const { f.listChoice(QStringLiteral("[所属类别]"), ComboBox1); }

void TfwxmszForm::addClicked() {
    TfwxmszsForm* d = fwxmszsForm;
    if (!d)
        return;
    // The next code is only a proposal; the edit is enabled so that it can be changed.
    d->Edit1->setText(NextCode(qmsvkrDMForm->mainADOC, CodeKind::ServiceItem));
    d->Edit1->setEnabled(true);
    d->fillCategories();
    // With no categories defined there is nothing to select.
    if (d->ComboBox1->count() > 0)
        d->ComboBox1->setCurrentIndex(0);
    d->Edit2->clear();
    d->Edit4->clear();
    d->Edit3->setText(QStringLiteral("0"));
    d->CurrencyEdit1->setValue(0);
    d->CurrencyEdit2->setValue(0);
    d->RadioButton1->setChecked(true);
    d->CheckBox1->setChecked(false);
    d->CheckBox2->setChecked(false);
    d->showFollowUp(false);
    d->showCare(false);
    // Set after the check boxes, since unticking one empties its days edit and would wipe the 0.
    d->Edit5->setText(QStringLiteral("0"));
    d->Edit6->setText(QStringLiteral("0"));
    d->CheckBox3->setVisible(true);
    d->setWindowTitle(QStringLiteral("添加服务项目"));
    // Tells the dialog to add a new item; modifyClicked sets it to false.
    d->tjbz = true;
    d->Edit1->setFocus();
    // Must precede execDialog, which returns only when the dialog has been closed.
    follow(d);
    ui::execDialog(d);
}

void TfwxmszForm::modifyClicked() {
    TfwxmszsForm* d = fwxmszsForm;
    if (!d || !hasRows())
        return;
    const db::DataSet& row = *dataSet();
    // The categories have to be in the list before the row's own one can be selected.
    d->fillCategories();
    catalogue::selectItem(d->ComboBox1, row.asString(QStringLiteral("所属类别")));
    d->Edit1->setText(row.asString(QStringLiteral("项目编号")));
    // The code identifies the existing item, so it is shown but cannot be edited.
    d->Edit1->setEnabled(false);
    d->Edit2->setText(row.asString(QStringLiteral("项目名称")));
    d->Edit4->setText(row.asString(QStringLiteral("备注")));
    d->Edit3->setText(QString::number(row.asInt(QStringLiteral("服务时间(分钟)"))));
    d->CurrencyEdit1->setValue(row.asDouble(QStringLiteral("单价")));
    d->CurrencyEdit2->setValue(row.asDouble(QStringLiteral("底价")));
    (row.asBool(QStringLiteral("禁用")) ? d->RadioButton2 : d->RadioButton1)->setChecked(true);
    // The check boxes first: unticking one empties its days edit.
    d->CheckBox1->setChecked(row.asBool(QStringLiteral("是否回访")));
    d->CheckBox2->setChecked(row.asBool(QStringLiteral("是否护理")));
    // Called outright, because setChecked signals nothing when the box already has that state.
    d->showFollowUp(d->CheckBox1->isChecked());
    d->showCare(d->CheckBox2->isChecked());
    // The days come last. If the box was left ticked and this row has no follow-up, unticking it
    // empties Edit5, and the row's number is then written into the empty edit.
    d->Edit5->setText(QString::number(row.asInt(QStringLiteral("几天后回访"))));
    d->Edit6->setText(QString::number(row.asInt(QStringLiteral("几天护理一次"))));
    d->CheckBox3->setVisible(false);
    d->setWindowTitle(QStringLiteral("修改服务项目"));
    d->tjbz = false;
    d->Edit2->setFocus();
    follow(d);
    ui::execDialog(d);
}

void TfwxmszForm::printClicked() {
    if (!fwxmszreportForm)
        return;
    // A closed list is reported as 0 records; the count is set before the preview is built.
    fwxmszreportForm->setRecordCount(dataSet()->isOpen() ? dataSet()->recordCount() : 0);
    fwxmszreportForm->preview();
}
