/*
 * Gives the current member a new card number through one modal dialog. The opener copies the
 * number and name from the shared member list into two labels, empties the entry field and runs
 * the dialog. The confirm handler checks the entry, moves the rows kept under the old number,
 * rewrites the member's own row and then updates the panel. The list has to stay on the same
 * member in between: the old number comes from the label, but the edit goes to the list's current
 * row.
 */
#include "members/ghkh.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/ui/dialoglook.h"
#include "shared/qmsvkrDM.h"
#include "members/cardtables.h"
#include "members/memberdialogs.h"
#include "platform/db/connection.h"
#include "platform/db/dataset.h"
#include "platform/input/inputrules.h"
#include "platform/ui/messages.h"
#include "platform/ui/widgets.h"

TghkhForm* ghkhForm = nullptr;

namespace {

const QString kCard = QStringLiteral("会员卡号");

} // namespace

TghkhForm::TghkhForm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("ghkhForm"));
    setWindowTitle(QStringLiteral("更换卡号"));
    makeFixedDialog(this);

    Label3 = members::boldValue(QStringLiteral("Label3"), this, 160);
    Label4 = members::boldValue(QStringLiteral("Label4"), this, 160);
    Edit1 = ui::lineEdit(QStringLiteral("Edit1"), this, 170);
    Label1 = ui::buddyLabel(QStringLiteral("会员卡号："), Label3, QStringLiteral("Label1"), this);
    Label2 = ui::buddyLabel(QStringLiteral("会员姓名："), Label4, QStringLiteral("Label2"), this);
    Label5 = ui::buddyLabel(QStringLiteral("更换后的卡号："), Edit1, QStringLiteral("Label5"), this);
    // This call fills in BitBtn1 and BitBtn2, so it has to come before the connect below.
    QHBoxLayout* buttons = members::confirmCancelRow(this, QStringLiteral("确定"), BitBtn1, BitBtn2);

    auto* grid = new QGridLayout;
    grid->setVerticalSpacing(10);
    grid->addWidget(Label1, 0, 0, Qt::AlignRight);
    grid->addWidget(Label3, 0, 1);
    grid->addWidget(Label2, 1, 0, Qt::AlignRight);
    grid->addWidget(Label4, 1, 1);
    grid->addWidget(Label5, 2, 0, Qt::AlignRight);
    grid->addWidget(Edit1, 2, 1);
    members::layOutFieldDialog(this, grid, buttons);

    connect(BitBtn1, &QPushButton::clicked, this, &TghkhForm::BitBtn1Click);
}

void TghkhForm::openForCurrentMember() {
    if (!ghkhForm || !qmsvkrDMForm)
        return;
    const db::DataSet& list = *qmsvkrDMForm->ADODS_hyxx;
    if (!list.isOpen() || list.isEmpty())
        return;
    ghkhForm->Label3->setText(list.asString(kCard));
    ghkhForm->Label4->setText(list.asString(QStringLiteral("会员姓名")));
    ghkhForm->Edit1->clear();
    ghkhForm->Edit1->setFocus();
    ui::execDialog(ghkhForm);
}

void TghkhForm::BitBtn1Click() {
    const QString newCard = Edit1->text().trimmed();
    if (newCard.isEmpty()) {
        ui::error(QStringLiteral("会员卡号不能为空！"), this);
        Edit1->setFocus();
        return;
    }
    // True means the number was refused: the dialog stays open and nothing has been written yet.
    if (cards::refuseNewCard(Edit1, newCard, QStringLiteral("新卡号已存在，请重新输入！")))
        return;
    const QString oldCard = Label3->text();
    db::DataSet& list = *qmsvkrDMForm->ADODS_hyxx;
    // The moved rows and the member's own row are both written before the commit, so that the old
    // and the new number are not left side by side in different tables.
    db::Transaction transaction(qmsvkrDMForm->mainADOC);
    cards::moveCardRows(oldCard, newCard, cards::Holder::Member);
    list.edit();
    list.setValue(kCard, newCard);
    members::postOrCancel(list);
    transaction.commit();
    cards::showRenamedInPanel(oldCard, newCard);
    accept();
}
