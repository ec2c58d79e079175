/*
 * Runs the dialog that takes part of one deposited item out of store: prepare() copies the chosen
 * list row into labels and into jcsysl and jcbh, and the confirm button runs BitBtn1Click(). The
 * click first checks the typed quantity against the listed remainder, then hands it to
 * deposit::TakeOut, whose result has the last word. prepare() has to run before each showing,
 * because the click works from those two fields.
 */
#include "care/qcjcsp.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "care/depositrules.h"
#include "platform/db/dataset.h"
#include "platform/input/inputrules.h"
#include "platform/ui/dialoglook.h"
#include "platform/ui/messages.h"
#include "platform/ui/widgets.h"
#include "shared/session.h"

TqcjcspForm* qcjcspForm = nullptr;

TqcjcspForm::TqcjcspForm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("qcjcspForm"));
    setWindowTitle(QStringLiteral("取出寄存商品"));
    makeFixedDialog(this);

    GroupBox1 = new QGroupBox(this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    auto* group = new QGridLayout(GroupBox1);
    // The arrays hold the addresses of the member pointers, so the loop fills the members
    // themselves. Row i pairs caption Label(i+1) with value Label(i+5): row 0 gives Label1 and
    // Label5.
    QLabel** captions[] = {&Label1, &Label2, &Label3, &Label4};
    QLabel** values[] = {&Label5, &Label6, &Label7, &Label8};
    const char* const texts[] = {"寄存单号：", "客人姓名：", "商品名称：", "剩余数量："};
    for (int i = 0; i < 4; ++i) {
        *values[i] = ui::valueLabel(QStringLiteral("Label%1").arg(i + 5), GroupBox1, 150);
        *captions[i] = ui::buddyLabel(QString::fromUtf8(texts[i]), *values[i], QStringLiteral("Label%1").arg(i + 1), GroupBox1);
        group->addWidget(*captions[i], i, 0, Qt::AlignRight);
        group->addWidget(*values[i], i, 1);
    }

    Label9 = noteLabel(QStringLiteral("计量单位："), QStringLiteral("Label9"), this);
    Edit1 = ui::countEdit(QStringLiteral("Edit1"), this, 100);
    Label10 = ui::buddyLabel(QStringLiteral("取出数量："), Edit1, QStringLiteral("Label10"), this);
    Edit2 = ui::lineEdit(QStringLiteral("Edit2"), this, 200);
    Label11 = ui::buddyLabel(QStringLiteral("取出备注："), Edit2, QStringLiteral("Label11"), this);
    auto* fields = new QGridLayout;
    fields->addWidget(GroupBox1, 0, 0, 1, 2);
    fields->addWidget(Label9, 1, 1);
    fields->addWidget(Label10, 2, 0, Qt::AlignRight);
    fields->addWidget(Edit1, 2, 1, Qt::AlignLeft);
    fields->addWidget(Label11, 3, 0, Qt::AlignRight);
    fields->addWidget(Edit2, 3, 1, Qt::AlignLeft);
    layOutFieldsAndButtons(this, fields, okCancelButtons(this, BitBtn1, BitBtn2));
    NextFieldOnEnter::install(this);

    connect(BitBtn1, &QPushButton::clicked, this, &TqcjcspForm::BitBtn1Click);
}

void TqcjcspForm::prepare(const db::DataSet& deposit) {
    jcsysl = int(deposit.asInt(QStringLiteral("剩余数量")));
    jcbh = deposit.asInt(QStringLiteral("编号"));
    Label5->setText(deposit.asString(QStringLiteral("寄存单号")));
    Label6->setText(deposit.asString(QStringLiteral("客人姓名")));
    Label7->setText(deposit.asString(QStringLiteral("商品名称")));
    Label8->setText(QString::number(jcsysl));
    Label9->setText(QStringLiteral("计量单位：") + deposit.asString(QStringLiteral("单位")));
    Edit1->clear();
    Edit2->clear();
}

void TqcjcspForm::BitBtn1Click() {
    // An empty box is turned into 0, so that it meets the same "enter a quantity" warning as a
    // typed zero; that branch then clears the box again.
    if (Edit1->text().trimmed().isEmpty())
        Edit1->setText(QStringLiteral("0"));
    const int quantity = deposit::readQuantity(Edit1->text());
    if (quantity == 0) {
        ui::warn(QStringLiteral("请输入取出数量！"), this);
        Edit1->clear();
        Edit1->setFocus();
        return;
    }
    const QString tooMuch = QStringLiteral("取出数量不能大于剩余数量！");
    // A first check against the listed remainder: with 5 left, 6 and -1 are refused and 5 goes on.
    // The dialog stays open and keeps the text for correcting.
    if (quantity < 0 || quantity > jcsysl) {
        ui::warn(tooMuch, this);
        Edit1->setFocus();
        return;
    }
    // The table decides: another take-out may have lowered the line since the list was read.
    const deposit::TakenOut r = deposit::TakeOut(jcbh, quantity, Edit2->text().trimmed(), CurrentOperator());
    switch (r) {
    case deposit::TakenOut::Done: break;
    case deposit::TakenOut::MoreThanLeft: ui::warn(tooMuch, this); break;
    case deposit::TakenOut::NothingLeft: ui::warn(QStringLiteral("该寄存商品已全部取出！"), this); break;
    case deposit::TakenOut::Missing: ui::warn(QStringLiteral("该寄存记录已不存在！"), this); break;
    }
    // Sent after a refusal too, since the listed row is then out of date. The dialog closes as
    // Rejected in that case, so another try starts from the list again.
    emit linesChanged();
    done(r == deposit::TakenOut::Done ? QDialog::Accepted : QDialog::Rejected);
}
