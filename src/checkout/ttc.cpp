/*
 * Takes unused package sessions back from one member. openFromList copies his package lines into
 * the working table [临时退套餐], resets the one shared window and runs it. From there BitBtn1 hands
 * the running total and the amount field to tcxftjxmForm, and BitBtn2 passes the amount, card,
 * staff name and remark on to tkfsForm. The statements here write to the working table and leave
 * [会员套餐] as it is. Accepting and rejecting both end in done, which closes the working data set.
 */
#include "checkout/ttc.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "checkout/amounts.h"
#include "checkout/tkfs.h"
#include "members/memberrules.h"
#include "platform/db/connection.h"
#include "platform/db/dataset.h"
#include "platform/grid/datagrid.h"
#include "platform/ui/dialoglook.h"
#include "platform/ui/messages.h"
#include "platform/ui/widgets.h"
#include "settings/tcxftjxm.h"
#include "shared/catalogue.h"
#include "shared/qmsvkrDM.h"
#include "shared/rights.h"

TttcForm* ttcForm = nullptr;

namespace {

TqmsvkrDMForm& dm() { return *qmsvkrDMForm; }

// There is no column list, so the values land by position and the select order must match the
// column order of [临时退套餐]. 单价 is selected twice to fill two columns, and two others start at 0.
// The join is an inner one: a package line whose 项目编号 is not in [服务项目] does not appear.
const QString kFillLines = QStringLiteral(
    "insert into [临时退套餐] select [会员套餐].[项目编号],[项目名称],[所属类别],0,[剩余次数],[单价],[单价],"
    "[周期(天)],0,[会员套餐].[备注] from [会员套餐],[服务项目] where [会员套餐].[项目编号]=[服务项目].[项目编号] "
    "and [会员卡号]=:hykh order by [会员套餐].[项目编号]");

} // namespace

TttcForm::TttcForm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("ttcForm"));
    setWindowTitle(QStringLiteral("退套餐"));
    setAccessibleName(windowTitle());

    auto* box = new QGroupBox(QStringLiteral("原套餐"), this);
    box->setObjectName(QStringLiteral("GroupBox1"));
    DBGrid1 = ui::grid(QStringLiteral("DBGrid1"), box);
    DBGrid1->setMinimumSize(600, 220);
    BitBtn1 = ui::button(QStringLiteral("退价"), QStringLiteral("BitBtn1"), box);
    auto* lineBox = new QHBoxLayout(box);
    lineBox->addWidget(DBGrid1, 1);
    auto* side = new QVBoxLayout;
    side->addWidget(noteLabel(QStringLiteral("选中项目后占右侧按钮定退价"), QStringLiteral("Label1"), box));
    side->addWidget(BitBtn1);
    side->addStretch();
    lineBox->addLayout(side);

    CurrencyEdit1 = catalogue::makeMoneyEdit(this, QStringLiteral("CurrencyEdit1"));
    ComboBox1 = ui::dropDownList(QStringLiteral("ComboBox1"), this);
    Edit1 = ui::lineEdit(QStringLiteral("Edit1"), this, 200);
    auto* fields = new QGridLayout;
    fields->addWidget(ui::buddyLabel(QStringLiteral("实退金额："), CurrencyEdit1, QStringLiteral("Label2"), this), 0, 0,
                      Qt::AlignRight);
    fields->addWidget(CurrencyEdit1, 0, 1);
    fields->addWidget(ui::buddyLabel(QStringLiteral("经办员工："), ComboBox1, QStringLiteral("Label3"), this), 0, 2,
                      Qt::AlignRight);
    fields->addWidget(ComboBox1, 0, 3);
    fields->addWidget(ui::buddyLabel(QStringLiteral("备注信息："), Edit1, QStringLiteral("Label4"), this), 1, 0,
                      Qt::AlignRight);
    fields->addWidget(Edit1, 1, 1, 1, 3);
    BitBtn2 = ui::button(QStringLiteral("确定"), QStringLiteral("BitBtn2"), this);
    BitBtn3 = ui::button(QStringLiteral("取消"), QStringLiteral("BitBtn3"), this);

    auto* body = new QVBoxLayout(this);
    body->addWidget(box, 1);
    body->addLayout(fields);
    body->addLayout(ui::buttonRow({BitBtn2, BitBtn3}));

    connect(BitBtn1, &QPushButton::clicked, this, &TttcForm::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &TttcForm::BitBtn2Click);
    connect(BitBtn3, &QPushButton::clicked, this, &QDialog::reject);
}

// Returns without opening the window when the operator lacks the right or the member list has no
// current row to read.
void TttcForm::openFromList() {
    if (!ttcForm || !CheckOperatorRight(QStringLiteral("退套餐")))
        return;
    db::DataSet& list = *dm().ADODS_hyxx;
    if (!list.isOpen() || list.isEmpty())
        return;
    TttcForm& f = *ttcForm;
    FillStaffCombo(f.ComboBox1);
    f.Edit1->clear();
    f.CurrencyEdit1->setValue(0);
    f.dqhykh = list.asString(QStringLiteral("会员卡号"));
    f.dqhyxm = list.asString(QStringLiteral("会员姓名"));
    db::DataSet& lines = *dm().ADODS_tmpttc;
    // Closed while its table is refilled and reopened after the commit, so that the grid shows
    // this member's lines and not those of the previous run.
    lines.close();
    {
        // Emptying and refilling belong together in one transaction. The delete has no condition:
        // the table holds one member's lines at a time, and whatever the last run left must go
        // first.
        db::Transaction tx(dm().mainADOC);
        dm().execChange(QStringLiteral("delete from [临时退套餐]"));
        dm().execChange(kFillLines, {{QStringLiteral("hykh"), f.dqhykh}});
        tx.commit();
    }
    lines.open();
    f.DBGrid1->setDataSet(&lines);
    catalogue::layoutColumns(f.DBGrid1, {{QStringLiteral("项目编号"), 60},
                                         {QStringLiteral("项目名称"), 70},
                                         {QStringLiteral("本次所退次数"), 80},
                                         {QStringLiteral("剩余次数"), 60},
                                         {QStringLiteral("原价"), 50},
                                         {QStringLiteral("优惠价"), 50},
                                         {QStringLiteral("合计"), 60},
                                         {QStringLiteral("备注"), 150}});
    lines.first();
    // The form object is reused, so the total of the previous member has to be cleared before the
    // window runs.
    f.stze = 0;
    ui::execDialog(&f);
}

// The line dialog opens only if setUpRefundChange returns true; it is given the field 实退金额 as well
// as the total.
void TttcForm::BitBtn1Click() {
    if (tcxftjxmForm && tcxftjxmForm->setUpRefundChange(stze, CurrencyEdit1))
        ui::execDialog(tcxftjxmForm);
}

void TttcForm::BitBtn2Click() {
    if (!tkfsForm)
        return;
    // The amount passed on is what stands in 实退金额, not stze. tkfsForm is shared too, so cash is
    // selected afresh and card, staff and remark are overwritten on each call. If it is cancelled,
    // this window stays open with its entries.
    checkout::setAmount(tkfsForm->CurrencyEdit1, CurrencyEdit1->value());
    tkfsForm->RadioButton1->setChecked(true);
    tkfsForm->dqhykh = dqhykh;
    tkfsForm->jbyg = ComboBox1->currentText();
    tkfsForm->bzxx = Edit1->text().trimmed();
    ui::execDialog(tkfsForm);
    // A booked refund ends this window too.
    if (tkfsForm->result() == QDialog::Accepted)
        accept();
}

// QDialog's accept and reject both call done, so closing the data set here covers 确定, 取消 and Esc
// alike.
void TttcForm::done(int r) {
    dm().ADODS_tmpttc->close();
    QDialog::done(r);
}
