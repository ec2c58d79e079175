#include "settings/yggl.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "app/qmsvkrDM.h"
#include "app/rights.h"
#include "platform/db/dataset.h"
#include "platform/input/inputrules.h"
#include "platform/ui/messages.h"
#include "settings/ygxx.h"

TygglForm* ygglForm = nullptr;

namespace {

const QString kEnabledOnly = QStringLiteral("[禁用]=0");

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

TygglForm::TygglForm(QWidget* parent) : catalogue::ListWindow(shape(), parent) {
    setObjectName(QStringLiteral("ygglForm"));

    Edit1 = new QLineEdit(Panel1);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setFixedWidth(140);
    Label1 = catalogue::makeLabel(QStringLiteral("请输入员工姓名："), Edit1, Panel1, QStringLiteral("Label1"));
    Button1 = new QPushButton(QStringLiteral("查询"), Panel1);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setAutoDefault(false);
    CheckBox1 = new QCheckBox(QStringLiteral("显示禁用员工"), Panel1);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));

    filterBar->addWidget(Label1);
    filterBar->addWidget(Edit1);
    filterBar->addWidget(Button1);
    filterBar->addSpacing(12);
    filterBar->addWidget(CheckBox1);
    filterBar->addStretch();
    Panel1->show();

    connect(Button1, &QPushButton::clicked, this, &TygglForm::queryClicked);
    connect(CheckBox1, &QCheckBox::clicked, this, &TygglForm::showDisabledClicked);
}

void TygglForm::openFromMain() {
    if (!CheckOperatorRight(QStringLiteral("员工管理")))
        return;
    prepareAndShow();
}

void TygglForm::prepareAndShow() {
    if (!ygglForm)
        return;
    ygglForm->prepare();
    ui::execDialog(ygglForm);
}

db::DataSet* TygglForm::dataSet() const { return qmsvkrDMForm ? qmsvkrDMForm->ADODS_ygxx : nullptr; }

void TygglForm::prepare() {
    openList(kEnabledOnly);
    Edit1->clear();
    CheckBox1->setChecked(false);
}

void TygglForm::queryClicked() {
    FilterBuilder f;
    f.like(QStringLiteral("[员工姓名]"), Edit1->text());
    if (!CheckBox1->isChecked())
        f.add(kEnabledOnly);
    f.applyTo(*dataSet());
}

void TygglForm::showDisabledClicked() { applyFilter(*dataSet(), CheckBox1->isChecked() ? QString() : kEnabledOnly); }

void TygglForm::addClicked() {
    TygxxForm* d = ygxxForm;
    if (!d)
        return;
    d->fillStaffTypes();
    if (d->ComboBox1->count() > 0)
        d->ComboBox1->setCurrentIndex(0);
    for (QLineEdit* e : {d->Edit1, d->Edit2, d->Edit3, d->Edit4})
        e->clear();
    d->Edit1->setEnabled(true);
    d->tjbz = true;
    d->setWindowTitle(QStringLiteral("添加员工"));
    d->Edit1->setFocus();
    ui::execDialog(d);
}

void TygglForm::modifyClicked() {
    TygxxForm* d = ygxxForm;
    if (!d || !hasRows())
        return;
    const db::DataSet& row = *dataSet();
    d->fillStaffTypes();
    catalogue::selectItem(d->ComboBox1, row.asString(QStringLiteral("员工类型")));
    d->Edit1->setText(row.asString(QStringLiteral("员工编号")));
    d->Edit1->setEnabled(false);
    d->Edit2->setText(row.asString(QStringLiteral("员工姓名")));
    d->Edit3->setText(row.asString(QStringLiteral("员工电话")));
    d->Edit4->setText(row.asString(QStringLiteral("备注")));
    d->tjbz = false;
    d->setWindowTitle(QStringLiteral("修改员工"));
    d->Edit2->setFocus();
    ui::execDialog(d);
}
