/*
 * Edits one bed, its number and its note, and writes it to the table. The window that opens the
 * dialog sets tjbz first: when true, save checks for a duplicate and inserts, otherwise it updates
 * the note of the existing row. After adding, the dialog either closes or stays open for the next
 * bed.
 */
#include "settings/cwxx.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "shared/qmsvkrDM.h"
#include "platform/ui/widgets.h"

TcwxxForm* cwxxForm = nullptr;

namespace {

const QString kInsert = QStringLiteral("insert into [床位信息] ([座号],[备注]) values(:zh,:bz)");
// Changes the note only; the number serves to find the row.
const QString kUpdate = QStringLiteral("update [床位信息] set [备注]=:bz where [座号]=:zh");

} // namespace

TcwxxForm::TcwxxForm(QWidget* parent) : catalogue::EditDialog(QStringLiteral("座位信息"), parent) {
    setObjectName(QStringLiteral("cwxxForm"));

    GroupBox1 = new QGroupBox(QStringLiteral("座号信息"), this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    Edit1 = ui::lineEdit(QStringLiteral("Edit1"), GroupBox1, 200);
    Edit2 = ui::lineEdit(QStringLiteral("Edit2"), GroupBox1, 200);
    CheckBox1 = makeContinueBox(QStringLiteral("CheckBox1"));

    auto* fields = new QGridLayout(GroupBox1);
    fields->setVerticalSpacing(8);
    ui::captionRow(fields, 0, 0, QStringLiteral("座号："), Edit1, QStringLiteral("Label1"), GroupBox1);
    ui::captionRow(fields, 1, 0, QStringLiteral("备注："), Edit2, QStringLiteral("Label2"), GroupBox1);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 12, 16, 12);
    layout->addWidget(GroupBox1);
    layout->addSpacing(6);
    layout->addLayout(buttonRow());
    finishLayout();
}

void TcwxxForm::save() {
    if (catalogue::refuseEmpty(Edit1, QStringLiteral("座号不能为空！")))
        return;
    const QString number = Edit1->text().trimmed();
    // Checked only when adding: a bed being modified is already in the table and would be refused
    // as its own duplicate. The trimmed number is compared and stored, so " 12 " counts as "12".
    if (tjbz && catalogue::refuseExisting(qmsvkrDMForm->ADOQ_zhxx, QStringLiteral("zh"), number, Edit1,
                                          QStringLiteral("重复的座号！")))
        return;
    // Both statements use the same two parameter names, so one map serves either.
    const QVariantMap params{{QStringLiteral("zh"), number}, {QStringLiteral("bz"), Edit2->text().trimmed()}};
    const QString& sql = tjbz ? kInsert : kUpdate;
    write(sql, params);

    if (!continuesAdding()) {
        accept();
        return;
    }
    // The emptied fields keep the last bed from being entered twice, and the focus returns to the
    // number.
    Edit1->clear();
    Edit2->clear();
    Edit1->setFocus();
}
