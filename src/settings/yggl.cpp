/*
 * Shows the list of employees and opens the shared employee dialog to add or change one. The
 * search bar, the grid and the opening of the list come from the base class, which is configured
 * through shape(). addClicked and modifyClicked use the same dialog object, so both set all of its
 * fields, the state of the code edit and the flag tjbz before running it.
 */
#include "settings/yggl.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "shared/qmsvkrDM.h"
#include "platform/db/dataset.h"
#include "platform/ui/messages.h"
#include "shared/opening.h"
#include "settings/ygxx.h"

TygglForm* ygglForm = nullptr;

namespace {

catalogue::ListShape shape() {
    catalogue::ListShape s;
    s.caption = QStringLiteral("员工管理");
    s.addText = QStringLiteral("增加");
    s.menuTexts = {QStringLiteral("添加员工"), QStringLiteral("修改员工"), QStringLiteral("删除员工")};
    s.disableItem = true;
    s.deleteQuestion = QStringLiteral("是否要删除该员工？");
    s.variant = GridVariant::CheckBoxes;
    s.columns = {{QStringLiteral("员工编号"), 80}, {QStringLiteral("员工姓名"), 80}, {QStringLiteral("员工类型"), 80},
                 {QStringLiteral("员工电话"), 120}, {QStringLiteral("禁用"), 50},  {QStringLiteral("备注"), 250}};
    s.size = QSize(720, 480);
    return s;
}

} // namespace

TygglForm::TygglForm(QWidget* parent) : catalogue::SearchListWindow(shape(), parent) {
    setObjectName(QStringLiteral("ygglForm"));
    Label1 = addSearchBar({QStringLiteral("请输入员工姓名："), QStringLiteral("Label1"), 140,
                           QStringLiteral("显示禁用员工"), QStringLiteral("[员工姓名]")});
}

void TygglForm::prepareAndShow() { showPrepared(ygglForm); }

// Null as long as the data module does not exist.
db::DataSet* TygglForm::dataSet() const { return qmsvkrDMForm ? qmsvkrDMForm->ADODS_ygxx : nullptr; }

void TygglForm::prepare() {
    openList(catalogue::EnabledOnly);
    Edit1->clear();
    CheckBox1->setChecked(false);
}

void TygglForm::addClicked() {
    TygxxForm* d = ygxxForm;
    if (!d)
        return;
    // Refilled on opening, so that types added since the last time are offered.
    d->fillStaffTypes();
    // With no staff types there is nothing to select and the box stays empty.
    if (d->ComboBox1->count() > 0)
        d->ComboBox1->setCurrentIndex(0);
    for (QLineEdit* e : {d->Edit1, d->Edit2, d->Edit3, d->Edit4})
        e->clear();
    // The dialog is reused, and modifyClicked may have left this edit locked.
    d->Edit1->setEnabled(true);
    // true makes the dialog's save insert a new row, false makes it update the existing one.
    d->tjbz = true;
    d->setWindowTitle(QStringLiteral("添加员工"));
    d->Edit1->setFocus();
    follow(d);
    ui::execDialog(d);
}

void TygglForm::modifyClicked() {
    TygxxForm* d = ygxxForm;
    // Without a row there is nothing to load, and dataSet() is dereferenced right below.
    if (!d || !hasRows())
        return;
    const db::DataSet& row = *dataSet();
    d->fillStaffTypes();
    // Selection goes by text, so the list has to be filled first.
    catalogue::selectItem(d->ComboBox1, row.asString(QStringLiteral("员工类型")));
    d->Edit1->setText(row.asString(QStringLiteral("员工编号")));
    // The update finds its row by this code, so it must not change here.
    d->Edit1->setEnabled(false);
    d->Edit2->setText(row.asString(QStringLiteral("员工姓名")));
    d->Edit3->setText(row.asString(QStringLiteral("员工电话")));
    d->Edit4->setText(row.asString(QStringLiteral("备注")));
    d->tjbz = false;
    d->setWindowTitle(QStringLiteral("修改员工"));
    d->Edit2->setFocus();
    follow(d);
    ui::execDialog(d);
}
