#include "checkout/hytk.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "checkout/amounts.h"
#include "checkout/memberbox.h"
#include "checkout/moneyrules.h"
#include "members/hyjfreport.h"
#include "members/memberrules.h"
#include "platform/db/dataset.h"
#include "platform/input/inputrules.h"
#include "platform/ui/dialoglook.h"
#include "platform/ui/messages.h"
#include "platform/ui/widgets.h"
#include "shared/qmsvkrDM.h"
#include "shared/rights.h"
#include "shared/session.h"

ThytkForm* hytkForm = nullptr;

ThytkForm::ThytkForm(QWidget* parent) : QDialog(parent) {
    makeFixedDialog(this);
    setObjectName(QStringLiteral("hytkForm"));
    setWindowTitle(QStringLiteral("会员退款"));
    setAccessibleName(windowTitle());

    const checkout::MemberBox m = checkout::makeMemberBox(this);
    GroupBox1 = m.box;
    Label5 = m.Label5;
    Label6 = m.Label6;
    Label7 = m.Label7;
    Label8 = m.Label8;

    auto* box = new QGroupBox(QStringLiteral("储值卡退款"), this);
    box->setObjectName(QStringLiteral("GroupBox2"));
    CurrencyEdit1 = checkout::moneyEdit(QStringLiteral("CurrencyEdit1"), box, 140);
    CurrencyEdit2 = checkout::moneyEdit(QStringLiteral("CurrencyEdit2"), box, 140);
    ComboBox1 = ui::dropDownList(QStringLiteral("ComboBox1"), box);
    Edit1 = ui::lineEdit(QStringLiteral("Edit1"), box, 140);
    auto* grid = new QGridLayout(box);
    const std::pair<const char*, QWidget*> rows[] = {
        {"所退储值：", CurrencyEdit1}, {"实退金额：", CurrencyEdit2}, {"经办员工：", ComboBox1}, {"备注信息：", Edit1}};
    int r = 0;
    for (const auto& [caption, field] : rows) {
        grid->addWidget(ui::buddyLabel(QString::fromUtf8(caption), field, QStringLiteral("Label%1").arg(9 + r), box), r,
                        0, Qt::AlignRight);
        grid->addWidget(field, r, 1);
        ++r;
    }
    auto* body = new QVBoxLayout;
    body->addWidget(GroupBox1);
    body->addWidget(box);
    layOutFieldsAndButtons(this, body, okCancelButtons(this, BitBtn1, BitBtn2));
    BitBtn1->setText(QStringLiteral("保存"));
    BitBtn1->setAccessibleName(BitBtn1->text());
    NextFieldOnEnter::install(this);

    connect(CurrencyEdit1, &QLineEdit::textChanged, this, [this](const QString& t) { CurrencyEdit2->setText(t); });
    connect(BitBtn1, &QPushButton::clicked, this, &ThytkForm::BitBtn1Click);
}

void ThytkForm::openFromList() {
    if (!hytkForm || !CheckOperatorRight(QStringLiteral("退款")))
        return;
    db::DataSet& list = *qmsvkrDMForm->ADODS_hyxx;
    if (!list.isOpen() || list.isEmpty())
        return;
    ThytkForm& f = *hytkForm;
    FillStaffCombo(f.ComboBox1);
    f.Label5->setText(list.asString(QStringLiteral("会员卡号")));
    f.Label6->setText(list.asString(QStringLiteral("会员姓名")));
    f.Label7->setText(list.asString(QStringLiteral("联系电话")));
    f.Label8->setText(checkout::yuan(list.asDouble(QStringLiteral("卡内余额"))));
    f.CurrencyEdit1->clear();
    f.CurrencyEdit2->clear();
    f.Edit1->clear();
    f.dqhylx = list.asString(QStringLiteral("会员类型"));
    f.CurrencyEdit1->setFocus();
    ui::execDialog(&f);
}

void ThytkForm::BitBtn1Click() {
    const auto stored = checkout::readAmount(CurrencyEdit1);
    if (!stored)
        return;
    const auto cash = checkout::readAmount(CurrencyEdit2);
    if (!cash)
        return;
    money::StoredValueRefundInput in;
    in.card = Label5->text();
    in.storedValue = *stored;
    in.cash = *cash;
    in.employee = ComboBox1->currentText();
    in.remark = Edit1->text();
    const money::StoredValueRefundResult r = money::BookStoredValueRefund(in);
    if (!r.booked()) {
        ui::warn(r.refusal, this);
        CurrencyEdit1->setFocus();
        return;
    }
    db::DataSet& list = *qmsvkrDMForm->ADODS_hyxx;
    if (list.isOpen()) {
        list.reopen();
        list.locate(QStringLiteral("会员卡号"), in.card);
    }
    if (hyjfreportForm) {
        ThyjfreportForm::Refund receipt;
        receipt.card = in.card;
        receipt.name = Label6->text();
        receipt.cardType = dqhylx;
        receipt.remark = in.remark.trimmed();
        receipt.employee = in.employee;
        receipt.operatorName = CurrentOperator();
        receipt.balanceAfter = r.balanceAfter;
        receipt.storedValueRefunded = in.storedValue;
        receipt.cashRefunded = in.cash;
        hyjfreportForm->fillRefund(receipt);
        hyjfreportForm->preview();
    }
    accept();
}
