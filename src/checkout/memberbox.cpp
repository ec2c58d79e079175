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

MemberBox makeMemberBox(QWidget* parent, const QString& caption3, const QString& caption4) {
    MemberBox m;
    m.box = new QGroupBox(QStringLiteral("会员资料"), parent);
    m.box->setObjectName(QStringLiteral("GroupBox1"));
    auto* grid = new QGridLayout(m.box);
    QLabel** values[] = {&m.Label5, &m.Label6, &m.Label7, &m.Label8};
    QLabel** captions[] = {&m.Label1, &m.Label2, &m.Label3, &m.Label4};
    const QString texts[] = {QStringLiteral("会员卡号："), QStringLiteral("会员姓名："), caption3, caption4};
    for (int i = 0; i < 4; ++i) {
        *values[i] = ui::valueLabel(QStringLiteral("Label%1").arg(5 + i), m.box, 120);
        *captions[i] = ui::buddyLabel(texts[i], *values[i], QStringLiteral("Label%1").arg(1 + i), m.box);
        grid->addWidget(*captions[i], i / 2, (i % 2) * 2, Qt::AlignRight);
        grid->addWidget(*values[i], i / 2, (i % 2) * 2 + 1);
    }
    return m;
}

MemberDialog::MemberDialog(QWidget* parent, const QString& objectName, const QString& title, Border border,
                           const QString& caption3, const QString& caption4)
    : QDialog(parent) {
    if (border == Border::Fixed)
        makeFixedDialog(this);
    setObjectName(objectName);
    setWindowTitle(title);
    setAccessibleName(windowTitle());
    const MemberBox m = makeMemberBox(this, caption3, caption4);
    GroupBox1 = m.box;
    Label5 = m.Label5;
    Label6 = m.Label6;
    Label7 = m.Label7;
    Label8 = m.Label8;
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
        list.locate(QStringLiteral("会员卡号"), card);
    }
}

void ShowBookedMember(int from, const QString& card, MemberPanelHost::PanelParts parts) {
    if (from == 1)
        ReopenMemberList(card);
    else if (MemberPanelHost* panel = memberPanel())
        panel->RefreshMemberPanel(parts);
}

QString yuan(double amount) { return moneyYuan(RoundMoney(amount)); }

} // namespace checkout
