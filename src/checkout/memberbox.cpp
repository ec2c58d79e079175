/*
 * Builds a group box of four captioned value labels for a dialog about one member, and brings the
 * member list and main panel up to date after a booking. The constructor creates the box without
 * placing it in the dialog's layout; layOutBelowMember does that, and showMember fills the values.
 * The receipt head reads card and name back from the first two labels, so showMember has to run
 * before a receipt is filled.
 */
#include "checkout/memberbox.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>

#include "platform/db/dataset.h"
#include "platform/format/numbers.h"
#include "platform/input/inputrules.h"
#include "platform/ui/dialoglook.h"
#include "platform/ui/widgets.h"
#include "shared/coderules.h"
#include "shared/qmsvkrDM.h"

namespace checkout {

MemberDialog::MemberDialog(QWidget* parent, const QString& objectName, const QString& title, Border border,
                           const QString& caption3, const QString& caption4)
    : QDialog(parent) {
    if (border == Border::Fixed)
        makeFixedDialog(this);
    setObjectName(objectName);
    setWindowTitle(title);
    setAccessibleName(windowTitle());
    GroupBox1 = new QGroupBox(QStringLiteral("会员资料"), this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    auto* grid = new QGridLayout(GroupBox1);
    QLabel** values[] = {&Label5, &Label6, &Label7, &Label8};
    const QString texts[] = {QStringLiteral("会员卡号："), QStringLiteral("会员姓名："), caption3, caption4};
    for (int i = 0; i < 4; ++i) {
        *values[i] = ui::valueLabel(QStringLiteral("Label%1").arg(5 + i), GroupBox1, 120);
        QLabel* caption = ui::buddyLabel(texts[i], *values[i], QStringLiteral("Label%1").arg(1 + i), GroupBox1);
        // i / 2 is the row and i % 2 picks the caption and value pair: i = 3 puts its caption in
        // row 1, column 2 and its value in column 3.
        grid->addWidget(caption, i / 2, (i % 2) * 2, Qt::AlignRight);
        grid->addWidget(*values[i], i / 2, (i % 2) * 2 + 1);
    }
}

void MemberDialog::showMember(const QString& card, const QString& name, const QString& third, const QString& fourth) {
    Label5->setText(card);
    Label6->setText(name);
    Label7->setText(third);
    Label8->setText(fourth);
}

void MemberDialog::layOutBelowMember(QVBoxLayout* body, QPushButton*& ok, QPushButton*& cancel) {
    body->insertWidget(0, GroupBox1);
    layOutFieldsAndButtons(this, body, okCancelButtons(this, ok, cancel));
    NextFieldOnEnter::install(this);
}

void ReopenMemberList(const QString& card) {
    db::DataSet& list = *qmsvkrDMForm->ADODS_hyxx;
    if (list.isOpen()) {
        list.reopen();
        // The search follows the reopen so that it runs on the fresh rows.
        list.locate(QStringLiteral("会员卡号"), card);
    }
}

void ShowBookedMember(int from, const QString& card, MemberPanelHost::PanelParts parts) {
    if (from == 1)
        ReopenMemberList(card);
    MemberBooked(card, parts);
}

QString yuan(double amount) { return moneyYuan(RoundMoney(amount)); }

} // namespace checkout
