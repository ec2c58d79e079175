/*
 * Edits one employee and writes the record with a parameterised SQL statement. The caller fills
 * the fields and sets tjbz, which chooses between insert and update. save checks the required
 * fields, on insert also looks for a duplicate code, then binds the trimmed values, writes and
 * closes the dialog. The staff types come from their own table, and a button beside the box opens
 * the list in which they are kept.
 */
#include "settings/ygxx.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "shared/qmsvkrDM.h"
#include "platform/ui/widgets.h"
#include "settings/fwlbsz.h"

TygxxForm* ygxxForm = nullptr;

namespace {

// A new row needs all six parameters, jy included; the update below has no :jy, so save binds it
// only for an insert.
const QString kInsert = QStringLiteral(
    "insert into [员工信息] ([员工编号],[员工姓名],[员工类型],[员工电话],[禁用],[备注]) "
    "values (:ygbh,:ygxm,:yglx,:ygdh,:jy,:bz)");
// [禁用] is the list's own toggle and stays as it is.
const QString kUpdate = QStringLiteral(
    "update [员工信息] set [员工姓名]=:ygxm,[员工类型]=:yglx,[员工电话]=:ygdh,[备注]=:bz where [员工编号]=:ygbh");

} // namespace

TygxxForm::TygxxForm(QWidget* parent) : catalogue::EditDialog(QStringLiteral("员工信息"), parent) {
    setObjectName(QStringLiteral("ygxxForm"));

    // Created in tab order.
    Edit1 = ui::lineEdit(QStringLiteral("Edit1"), this, 180);
    Edit2 = ui::lineEdit(QStringLiteral("Edit2"), this, 180);
    ComboBox1 = ui::dropDownList(QStringLiteral("ComboBox1"), this);
    ComboBox1->setFixedWidth(156);
    SpeedButton1 = ui::pickerButton(QStringLiteral("设置员工类型"), QStringLiteral("SpeedButton1"), this);
    Edit3 = ui::lineEdit(QStringLiteral("Edit3"), this, 180);
    Edit4 = ui::lineEdit(QStringLiteral("Edit4"), this, 180);

    auto* type = new QHBoxLayout;
    type->setSpacing(2);
    type->addWidget(ComboBox1);
    type->addWidget(SpeedButton1);
    type->addStretch();

    auto* grid = new QGridLayout;
    grid->setVerticalSpacing(8);
    ui::captionRow(grid, 0, 0, QStringLiteral("员工编号："), Edit1, QStringLiteral("Label1"), this);
    ui::captionRow(grid, 1, 0, QStringLiteral("员工姓名："), Edit2, QStringLiteral("Label2"), this);
    // The row shows the layout holding box and button, while the caption belongs to ComboBox1.
    ui::captionRow(grid, 2, 0, QStringLiteral("员工类型："), ComboBox1, type, QStringLiteral("Label3"), this);
    ui::captionRow(grid, 3, 0, QStringLiteral("联系电话："), Edit3, QStringLiteral("Label4"), this);
    ui::captionRow(grid, 4, 0, QStringLiteral("备注信息："), Edit4, QStringLiteral("Label5"), this);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 16, 20, 12);
    layout->addLayout(grid);
    layout->addSpacing(8);
    layout->addLayout(buttonRow());
    finishLayout();

    connect(SpeedButton1, &QToolButton::clicked, this, &TygxxForm::staffTypesClicked);
}

// Uses the data module directly, so qmsvkrDMForm must exist by then.
void TygxxForm::fillStaffTypes() {
    catalogue::fillList(ComboBox1, qmsvkrDMForm->listColumn(QStringLiteral("select [类型名称] from [员工类型]")));
}

// Hands over ComboBox1 along with the kind of list to open.
void TygxxForm::staffTypesClicked() { TfwlbszForm::openList(TfwlbszForm::StaffTypes, ComboBox1); }

void TygxxForm::save() {
    using catalogue::refuseEmpty;
    // The test stops at the first empty field, so the user gets one message at a time, the code
    // before the name.
    if (refuseEmpty(Edit1, QStringLiteral("员工编号不能为空！")) || refuseEmpty(Edit2, QStringLiteral("员工姓名不能为空！")))
        return;
    // The duplicate check and the statement use the same trimmed text, so "001 " is compared and
    // stored as "001".
    const QString code = Edit1->text().trimmed();
    // Checked only for an insert: in an update the code is already in the table, as the edited
    // row's own key.
    if (tjbz && catalogue::refuseExisting(qmsvkrDMForm->ADOQ_ygbhxx, QStringLiteral("ygbh"), code, Edit1,
                                          QStringLiteral("重复的员工编号！")))
        return;
    QVariantMap params{
        {QStringLiteral("ygbh"), code},
        {QStringLiteral("ygxm"), Edit2->text().trimmed()},
        {QStringLiteral("yglx"), ComboBox1->currentText().trimmed()},
        {QStringLiteral("ygdh"), Edit3->text().trimmed()},
        {QStringLiteral("bz"), Edit4->text().trimmed()},
    };
    // New employees start enabled.
    if (tjbz)
        params.insert(QStringLiteral("jy"), false);
    const QString& sql = tjbz ? kInsert : kUpdate;
    // If the write throws, accept() is not reached and the dialog keeps its input.
    write(sql, params);
    accept();
}
