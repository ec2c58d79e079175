/*
 * Takes the employee and the text of a follow-up and writes them through followup::RecordFollowUp
 * under the id that prepare stored. prepare must run before each showing, since it also reloads
 * the staff and clears the last text. After the write the dialog emits recorded and closes, so a
 * listener can refresh its list.
 */
#include "care/xfhf.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

#include "care/followuprules.h"
#include "members/memberrules.h"
#include "platform/input/inputrules.h"
#include "platform/ui/dialoglook.h"
#include "platform/ui/messages.h"
#include "platform/ui/widgets.h"
#include "shared/datepresetstrip.h"

TxfhfForm* xfhfForm = nullptr;

TxfhfForm::TxfhfForm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("xfhfForm"));
    setWindowTitle(QStringLiteral("消费回访"));
    makeFixedDialog(this);

    ComboBox1 = ui::dropDownList(QStringLiteral("ComboBox1"), this);
    ComboBox1->setMinimumWidth(150);
    Label1 = ui::buddyLabel(QStringLiteral("回访员工："), ComboBox1, QStringLiteral("Label1"), this);
    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setAccessibleName(QStringLiteral("回访内容："));
    Memo1->setFixedSize(320, 120);
    Label2 = ui::buddyLabel(QStringLiteral("回访内容："), Memo1, QStringLiteral("Label2"), this);

    auto* fields = new QGridLayout;
    fields->addWidget(Label1, 0, 0, Qt::AlignRight);
    fields->addWidget(ComboBox1, 0, 1, Qt::AlignLeft);
    fields->addWidget(Label2, 1, 0, Qt::AlignRight | Qt::AlignTop);
    fields->addWidget(Memo1, 1, 1);
    layOutFieldsAndButtons(this, fields, okCancelButtons(this, BitBtn1, BitBtn2));
    NextFieldOnEnter::install(this, NextFieldOnEnter::Memo::KeepsEnter);

    connect(BitBtn1, &QPushButton::clicked, this, &TxfhfForm::BitBtn1Click);
}

void TxfhfForm::prepare(qint64 followUpId) {
    FillStaffCombo(ComboBox1);
    // With no staff the combo has no current item, and an empty name is passed on when the
    // follow-up is recorded.
    if (ComboBox1->count() > 0)
        ComboBox1->setCurrentIndex(0);
    Memo1->clear();
    hfbh = followUpId;
}

void TxfhfForm::BitBtn1Click() {
    // Trimming makes a text of blanks or line breaks count as empty.
    const QString content = Memo1->toPlainText().trimmed();
    if (content.isEmpty()) {
        ui::warn(QStringLiteral("请填写回访内容！"), this);
        Memo1->setFocus();
        return;
    }
    const followup::Recorded r = followup::RecordFollowUp(hfbh, content, ComboBox1->currentText(), dateperiod::today());
    // This result is reported but not treated as a failure: the code goes on to recorded() and
    // accept(), so the list is refreshed in this case too.
    if (r == followup::Recorded::AlreadyRecorded)
        ui::warn(QStringLiteral("已经回访过了！"), this);
    emit recorded();
    accept();
}
