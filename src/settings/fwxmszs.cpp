/*
 * Edits one service item and writes it to [服务项目], either as a new row or over the row with the
 * same code. The flag tjbz decides between the two, and save() checks the input, collects the
 * values into one parameter map and picks the matching statement. The follow-up and care check
 * boxes each control a day count, which is disabled and set back to 0 when its box is unticked.
 * After an insert the dialog either closes or, when the user keeps adding, moves on to the next
 * code with the item's own fields emptied.
 */
#include "settings/fwxmszs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "shared/qmsvkrDM.h"
#include "platform/ui/dialoglook.h"
#include "platform/format/numbers.h"
#include "platform/input/inputrules.h"
#include "platform/ui/widgets.h"
#include "shared/coderules.h"
#include "settings/fwlbsz.h"

TfwxmszsForm* fwxmszsForm = nullptr;

namespace {

// The placeholder names are the keys of the map built in save(), so a column added here needs an
// entry there as well. This statement takes 14 values: the 12 it shares with the update plus :qyjf
// and :jf.
const QString kInsert = QStringLiteral(
    "insert into [服务项目] ([项目编号],[项目名称],[所属类别],[单价],[底价],[服务时间(分钟)],[禁用],[是否回访],"
    "[几天后回访],[是否护理],[几天护理一次],[备注],[启用积分],[积分]) "
    "values (:xmbh,:xmmc,:sslb,:dj1,:dj2,:fwsj,:jy,:sfhf,:hfsj,:sfhl,:hlsj,:bz,:qyjf,:jf)");
// [启用积分] and [积分] belong to the per-item points and stay as they are.
const QString kUpdate = QStringLiteral(
    "update [服务项目] set [项目名称]=:xmmc,[所属类别]=:sslb,[单价]=:dj1,[底价]=:dj2,[服务时间(分钟)]=:fwsj,"
    "[禁用]=:jy,[是否回访]=:sfhf,[几天后回访]=:hfsj,[是否护理]=:sfhl,[几天护理一次]=:hlsj,[备注]=:bz "
    "where [项目编号]=:xmbh");

} // namespace

TfwxmszsForm::TfwxmszsForm(QWidget* parent) : catalogue::EditDialog(QStringLiteral("添加服务项目"), parent) {
    setObjectName(QStringLiteral("fwxmszsForm"));

    // Created in tab order.
    Edit1 = ui::lineEdit(QStringLiteral("Edit1"), this, 160);
    Edit2 = ui::lineEdit(QStringLiteral("Edit2"), this, 160);
    ComboBox1 = ui::dropDownList(QStringLiteral("ComboBox1"), this);
    ComboBox1->setFixedWidth(136);
    SpeedButton1 = ui::pickerButton(QStringLiteral("设置服务项目类别"), QStringLiteral("SpeedButton1"), this);
    Edit3 = ui::countEdit(QStringLiteral("Edit3"), this, 60);
    CurrencyEdit1 = catalogue::makeMoneyEdit(this, QStringLiteral("CurrencyEdit1"));
    CurrencyEdit1->setFixedWidth(160);
    CurrencyEdit2 = catalogue::makeMoneyEdit(this, QStringLiteral("CurrencyEdit2"));
    CurrencyEdit2->setFixedWidth(160);
    Edit4 = ui::lineEdit(QStringLiteral("Edit4"), this);
    CheckBox1 = ui::checkBox(QStringLiteral("是否回访"), QStringLiteral("CheckBox1"), this);
    Edit5 = ui::countEdit(QStringLiteral("Edit5"), this, 60);
    CheckBox2 = ui::checkBox(QStringLiteral("是否有护理周期"), QStringLiteral("CheckBox2"), this);
    Edit6 = ui::countEdit(QStringLiteral("Edit6"), this, 60);
    RadioButton1 = new QRadioButton(QStringLiteral("可用"), this);
    RadioButton1->setObjectName(QStringLiteral("RadioButton1"));
    // The two radio buttons share this dialog as parent, so Qt makes them exclusive. Reading
    // RadioButton2 alone is therefore enough for save() to know the state.
    RadioButton1->setChecked(true);
    RadioButton2 = new QRadioButton(QStringLiteral("禁用"), this);
    RadioButton2->setObjectName(QStringLiteral("RadioButton2"));
    CheckBox3 = makeContinueBox(QStringLiteral("CheckBox3"));

    QLabel* Label1 = ui::buddyLabel(QStringLiteral("项目编号："), Edit1, QStringLiteral("Label1"), this);
    QLabel* Label2 = ui::buddyLabel(QStringLiteral("项目名称："), Edit2, QStringLiteral("Label2"), this);
    QLabel* Label3 = ui::buddyLabel(QStringLiteral("所属类别："), ComboBox1, QStringLiteral("Label3"), this);
    QLabel* Label4 = ui::buddyLabel(QStringLiteral("服务时间："), Edit3, QStringLiteral("Label4"), this);
    QLabel* Label5 = noteLabel(QStringLiteral("分钟"), QStringLiteral("Label5"), this);
    QLabel* Label6 = ui::buddyLabel(QStringLiteral("单    价："), CurrencyEdit1, QStringLiteral("Label6"), this);
    QLabel* Label7 = ui::buddyLabel(QStringLiteral("底    价："), CurrencyEdit2, QStringLiteral("Label7"), this);
    QLabel* Label8 = ui::buddyLabel(QStringLiteral("备注信息："), Edit4, QStringLiteral("Label8"), this);
    Label9 = ui::buddyLabel(QStringLiteral("消费此服务项目："), Edit5, QStringLiteral("Label9"), this);
    Label10 = noteLabel(QStringLiteral("天后进行回访"), QStringLiteral("Label10"), this);
    Label11 = ui::buddyLabel(QStringLiteral("此项目每隔："), Edit6, QStringLiteral("Label11"), this);
    Label12 = noteLabel(QStringLiteral("天护理一次"), QStringLiteral("Label12"), this);
    QLabel* Label13 = ui::buddyLabel(QStringLiteral("可用状态："), RadioButton1, QStringLiteral("Label13"), this);

    // Nested rows keep the picker button and the unit caption next to their fields. The trailing
    // stretch takes up the spare width of the grid cell.
    auto* category = new QHBoxLayout;
    category->setSpacing(2);
    category->addWidget(ComboBox1);
    category->addWidget(SpeedButton1);
    category->addStretch();
    auto* minutes = new QHBoxLayout;
    minutes->addWidget(Edit3);
    minutes->addWidget(Label5);
    minutes->addStretch();

    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(8);
    grid->addWidget(Label1, 0, 0);
    grid->addWidget(Edit1, 0, 1);
    grid->addWidget(Label2, 0, 2);
    grid->addWidget(Edit2, 0, 3);
    grid->addWidget(Label3, 1, 0);
    grid->addLayout(category, 1, 1);
    grid->addWidget(Label4, 1, 2);
    grid->addLayout(minutes, 1, 3);
    grid->addWidget(Label6, 2, 0);
    grid->addWidget(CurrencyEdit1, 2, 1);
    grid->addWidget(Label7, 2, 2);
    grid->addWidget(CurrencyEdit2, 2, 3);
    grid->addWidget(Label8, 3, 0);
    // The remark spans columns 1 to 3, so it runs to the right edge of the second field column.
    grid->addWidget(Edit4, 3, 1, 1, 3);

    // The two cycles line up: box, caption, days, unit.
    auto* cycles = new QGridLayout;
    cycles->setHorizontalSpacing(8);
    // Column 1 holds no widget; it is an extra gap between the check box and the caption of its
    // cycle.
    cycles->setColumnMinimumWidth(1, 8);
    cycles->addWidget(CheckBox1, 0, 0);
    cycles->addWidget(Label9, 0, 2, Qt::AlignRight);
    cycles->addWidget(Edit5, 0, 3);
    cycles->addWidget(Label10, 0, 4);
    cycles->addWidget(CheckBox2, 1, 0);
    cycles->addWidget(Label11, 1, 2, Qt::AlignRight);
    cycles->addWidget(Edit6, 1, 3);
    cycles->addWidget(Label12, 1, 4);
    // Column 5 is empty as well and absorbs the remaining width, which keeps the first five
    // columns packed to the left.
    cycles->setColumnStretch(5, 1);
    auto* state = new QHBoxLayout;
    state->addWidget(Label13);
    state->addWidget(RadioButton1);
    state->addWidget(RadioButton2);
    state->addStretch();

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 16, 16, 12);
    layout->addLayout(grid);
    layout->addSpacing(6);
    layout->addLayout(cycles);
    layout->addLayout(state);
    layout->addSpacing(8);
    layout->addLayout(buttonRow());
    finishLayout();

    // The boxes start unticked and toggled fires on a change, not on creation, so the disabled
    // state has to be set by hand once.
    showFollowUp(false);
    showCare(false);
    // Unticking overwrites the day count: with 7 entered, clearing the box leaves 0, and the item
    // is stored with [是否回访] false and [几天后回访] 0. Code that fills the dialog must therefore set the
    // box before the days, or a change to unticked would wipe the number just loaded.
    connect(CheckBox1, &QCheckBox::toggled, this, [this](bool on) {
        showFollowUp(on);
        if (!on)
            Edit5->setText(QStringLiteral("0"));
    });
    // The care cycle follows the same pattern with its own box and count, independent of the
    // follow-up.
    connect(CheckBox2, &QCheckBox::toggled, this, [this](bool on) {
        showCare(on);
        if (!on)
            Edit6->setText(QStringLiteral("0"));
    });
    connect(SpeedButton1, &QToolButton::clicked, this, &TfwxmszsForm::categoriesClicked);
}

void TfwxmszsForm::fillCategories() {
    // The names are queried again on each call, so categories added since the last one show up.
    // The data module must exist by then.
    catalogue::fillList(ComboBox1, qmsvkrDMForm->listColumn(QStringLiteral("select [类别名称] from [服务类别]")));
}

void TfwxmszsForm::showFollowUp(bool on) {
    // The captions are greyed together with the field, so the whole phrase around the number reads
    // as inactive.
    Label9->setEnabled(on);
    Label10->setEnabled(on);
    Edit5->setEnabled(on);
}

void TfwxmszsForm::showCare(bool on) {
    Label11->setEnabled(on);
    Label12->setEnabled(on);
    Edit6->setEnabled(on);
}

// The combo box is handed over along with the kind of list, which ties the category window to this
// dialog's own selection.
void TfwxmszsForm::categoriesClicked() { TfwlbszForm::openList(TfwlbszForm::ServiceCategories, ComboBox1); }

void TfwxmszsForm::save() {
    using catalogue::refuseEmpty;
    // The checks stop at the first empty field, because the second is not evaluated once the first
    // has refused.
    if (refuseEmpty(Edit1, QStringLiteral("项目编号不能为空！")) || refuseEmpty(Edit2, QStringLiteral("项目名称不能为空！")))
        return;
    // An emptied count means 0. Filling it in before the values are read keeps parseInteger from
    // meeting an empty text.
    for (QLineEdit* count : {Edit3, Edit5, Edit6})
        if (count->text().isEmpty())
            count->setText(QStringLiteral("0"));
    // The trimmed code is used for the duplicate check, the statement and the next code alike, so
    // all three see the same value.
    const QString code = Edit1->text().trimmed();
    // The duplicate check applies to new items alone; when modifying, the item's own row would be
    // found under its code and every save would be refused.
    if (tjbz && catalogue::refuseExisting(qmsvkrDMForm->ADOQ_xmbhxx, QStringLiteral("xmbh"), code, Edit1,
                                          QStringLiteral("重复的项目编号！")))
        return;

    // Read everything before anything is written: a count that is not a
    // whole number stops the save here.
    QVariantMap params{
        {QStringLiteral("xmbh"), code},
        {QStringLiteral("xmmc"), Edit2->text().trimmed()},
        {QStringLiteral("sslb"), ComboBox1->currentText().trimmed()},
        {QStringLiteral("dj1"), RoundMoney(CurrencyEdit1->value())},
        {QStringLiteral("dj2"), RoundMoney(CurrencyEdit2->value())},
        {QStringLiteral("fwsj"), parseInteger(Edit3->text())},
        {QStringLiteral("jy"), RadioButton2->isChecked()},
        {QStringLiteral("sfhf"), CheckBox1->isChecked()},
        {QStringLiteral("hfsj"), parseInteger(Edit5->text())},
        {QStringLiteral("sfhl"), CheckBox2->isChecked()},
        {QStringLiteral("hlsj"), parseInteger(Edit6->text())},
        {QStringLiteral("bz"), Edit4->text().trimmed()},
    };
    // These two keys belong to the insert alone, as the update has no placeholder for them.
    if (tjbz) {
        // A new item starts without per-item points.
        params.insert(QStringLiteral("qyjf"), false);
        params.insert(QStringLiteral("jf"), 0);
    }
    const QString& sql = tjbz ? kInsert : kUpdate;
    // The statement is written before the dialog closes or moves on, so the next code is worked
    // out with the new row already in the table.
    write(sql, params);

    if (!continuesAdding()) {
        accept();
        return;
    }
    // The code just saved is the starting point for the next one, so a series the user began by
    // hand is carried on.
    Edit1->setText(NextCode(qmsvkrDMForm->mainADOC, CodeKind::ServiceItem, code));
    clearForNext();
}

void TfwxmszsForm::clearForNext() {
    // Category, state and the two check boxes stay for the next item.
    Edit2->clear();
    Edit4->clear();
    // Setting the texts leaves the boxes alone: with CheckBox1 still ticked, Edit5 stays enabled
    // and starts again at 0 for the next item.
    for (QLineEdit* count : {Edit3, Edit5, Edit6})
        count->setText(QStringLiteral("0"));
    CurrencyEdit1->setValue(0);
    CurrencyEdit2->setValue(0);
    // The focus returns to the code so that the suggested value can be changed before the rest is
    // typed.
    Edit1->setFocus();
}
