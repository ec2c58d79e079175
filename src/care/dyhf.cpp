/*
 * Dialog that records a follow-up note for one member. The operator finds the member by typing in
 * Edit1 and pressing Enter: an exact card is taken at once, other text filters the list in
 * DBGrid1, where a double click picks. Either way the chosen card lands in hfkh, which is what
 * BitBtn1Click() saves under. prepare() resets the fields for a new note, and done() releases the
 * shared member list when the dialog ends.
 */
#include "care/dyhf.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "care/followuprules.h"
#include "members/memberrules.h"
#include "platform/db/dataset.h"
#include "platform/grid/datagrid.h"
#include "platform/input/inputrules.h"
#include "platform/ui/dialoglook.h"
#include "platform/ui/messages.h"
#include "platform/ui/widgets.h"
#include "shared/datepresetstrip.h"
#include "shared/qmsvkrDM.h"

TdyhfForm* dyhfForm = nullptr;

namespace {

db::DataSet& activeMembers() { return *qmsvkrDMForm->ADODS_xfhy; }

} // namespace

TdyhfForm::TdyhfForm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("dyhfForm"));
    setWindowTitle(QStringLiteral("自定义回访"));
    makeFixedDialog(this);

    Edit1 = ui::lineEdit(QStringLiteral("Edit1"), this, 150);
    Label1 = ui::buddyLabel(QStringLiteral("会员卡号："), Edit1, QStringLiteral("Label1"), this);
    Label5 = ui::valueLabel(QStringLiteral("Label5"), this, 150);
    Label2 = ui::buddyLabel(QStringLiteral("会员姓名："), Label5, QStringLiteral("Label2"), this);
    Label6 = ui::valueLabel(QStringLiteral("Label6"), this, 150);
    Label3 = ui::buddyLabel(QStringLiteral("电话："), Label6, QStringLiteral("Label3"), this);
    ComboBox1 = ui::dropDownList(QStringLiteral("ComboBox1"), this);
    ComboBox1->setMinimumWidth(150);
    Label4 = ui::buddyLabel(QStringLiteral("回访员工："), ComboBox1, QStringLiteral("Label4"), this);
    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setAccessibleName(QStringLiteral("回访内容："));
    Memo1->setFixedSize(430, 110);
    Label7 = ui::buddyLabel(QStringLiteral("回访内容："), Memo1, QStringLiteral("Label7"), this);

    DBGrid1 = ui::grid(QStringLiteral("DBGrid1"), this);
    DBGrid1->setFixedSize(470, 150);
    DBGrid1->hide();
    // Without the data module the dialog can still be built; the grid then has no dataset.
    if (qmsvkrDMForm)
        DBGrid1->setDataSet(&activeMembers());

    auto* fields = new QGridLayout;
    fields->addWidget(Label1, 0, 0, Qt::AlignRight);
    fields->addWidget(Edit1, 0, 1, Qt::AlignLeft);
    fields->addWidget(DBGrid1, 1, 0, 1, 2);
    fields->addWidget(Label2, 2, 0, Qt::AlignRight);
    fields->addWidget(Label5, 2, 1);
    fields->addWidget(Label3, 3, 0, Qt::AlignRight);
    fields->addWidget(Label6, 3, 1);
    fields->addWidget(Label4, 4, 0, Qt::AlignRight);
    fields->addWidget(ComboBox1, 4, 1, Qt::AlignLeft);
    fields->addWidget(Label7, 5, 0, Qt::AlignRight | Qt::AlignTop);
    fields->addWidget(Memo1, 5, 1);
    // Creates BitBtn1 and BitBtn2, so it must run before the clicked signal of BitBtn1 is
    // connected below.
    QHBoxLayout* buttons = okCancelButtons(this, BitBtn1, BitBtn2);
    auto* v = new QVBoxLayout(this);
    // Keeps the dialog at the size its layout asks for, so it grows and shrinks as the grid is
    // shown and hidden.
    v->setSizeConstraint(QLayout::SetFixedSize);
    v->addLayout(fields);
    v->addLayout(buttons);

    connect(Edit1, &QLineEdit::returnPressed, this, &TdyhfForm::Edit1Enter);
    connect(DBGrid1, &QAbstractItemView::doubleClicked, this, &TdyhfForm::DBGrid1DblClick);
    connect(BitBtn1, &QPushButton::clicked, this, &TdyhfForm::BitBtn1Click);
}

void TdyhfForm::prepare() {
    // The list is filled before an index is set; the first employee becomes the default, and an
    // empty list stays without a selection.
    FillStaffCombo(ComboBox1);
    if (ComboBox1->count() > 0)
        ComboBox1->setCurrentIndex(0);
    Edit1->clear();
    Memo1->clear();
    Label5->clear();
    Label6->clear();
    DBGrid1->hide();
    // Forgets the member chosen last time, so that a new note cannot be saved under the earlier
    // card.
    hfkh.clear();
}

void TdyhfForm::Edit1Enter() {
    const QString text = Edit1->text().trimmed();
    TqmsvkrDMForm& dm = *qmsvkrDMForm;
    // An empty text skips the card search and goes straight to the list.
    if (!text.isEmpty()) {
        // An exact card finds any member, disabled or the walk-in card too.
        db::DataSet& member = *dm.ADOQ_hykhxx;
        member.close();
        member.setParam(QStringLiteral("hykh"), text);
        member.open();
        const bool found = !member.isEmpty();
        if (found) {
            // The card is taken from the record, not from the typed text, so hfkh holds it as it
            // is stored.
            hfkh = member.asString(QStringLiteral("会员卡号"));
            Label5->setText(member.asString(QStringLiteral("会员姓名")));
            Label6->setText(member.asString(QStringLiteral("联系电话")));
        }
        member.close();
        if (found)
            return;
    }
    db::DataSet& list = activeMembers();
    list.close();
    // The filter of an earlier search is switched off before the list is opened, and the new one
    // is then applied to the whole list.
    list.setFiltered(false);
    list.open();
    applyFilter(list, orFilter({QStringLiteral("[会员卡号]"), QStringLiteral("[会员姓名]"), QStringLiteral("[会员类型]"),
                                QStringLiteral("[联系电话]"), QStringLiteral("[备注]")},
                               text));
    // No match also hides a list left from the search before.
    if (list.isEmpty()) {
        DBGrid1->hide();
        return;
    }
    // Columns 2 and 3 get width 0 here and are hidden next; the seven widths go by column
    // position, so a change in the dataset's columns must be matched in both calls.
    DBGrid1->layout({70, 70, 0, 0, 70, 80, 136});
    DBGrid1->hideColumns({2, 3});
    DBGrid1->show();
}

void TdyhfForm::DBGrid1DblClick() {
    db::DataSet& list = activeMembers();
    if (!list.isOpen() || list.isEmpty())
        return;
    // Card, name and phone are read before the list is closed, while the double-clicked row is
    // still the current record.
    hfkh = list.asString(QStringLiteral("会员卡号"));
    Label5->setText(list.asString(QStringLiteral("会员姓名")));
    Label6->setText(list.asString(QStringLiteral("联系电话")));
    list.setFiltered(false);
    list.close();
    DBGrid1->hide();
}

void TdyhfForm::BitBtn1Click() {
    // Text typed into Edit1 is not enough: hfkh is filled only by an exact card or a double click.
    if (hfkh.isEmpty()) {
        ui::warn(QStringLiteral("请选择要回访的会员！"), this);
        Edit1->setFocus();
        return;
    }
    const QString content = Memo1->toPlainText().trimmed();
    if (content.isEmpty()) {
        ui::error(QStringLiteral("回访内容不能为空！"), this);
        Memo1->setFocus();
        return;
    }
    // The note is stored before the signal goes out, so a listener that reloads its list finds it.
    // If storing throws, neither the signal nor accept() is reached and the typed text remains.
    followup::AddNote(hfkh, content, ComboBox1->currentText(), dateperiod::today());
    emit noteAdded();
    accept();
}

// QDialog sends both accept() and reject() through here, so the shared list is left unfiltered and
// closed whether the note was saved or cancelled.
void TdyhfForm::done(int r) {
    if (qmsvkrDMForm) {
        activeMembers().setFiltered(false);
        activeMembers().close();
    }
    QDialog::done(r);
}
