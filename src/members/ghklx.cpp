/*
 * Changes the card type of the current member in the shared list. The opener shows the present
 * type in a label and preselects it in a freshly filled drop-down. The confirm handler writes the
 * chosen type into the list's current row, so the list must not move while the dialog is open.
 */
#include "members/ghklx.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/ui/dialoglook.h"
#include "shared/qmsvkrDM.h"
#include "members/cardtables.h"
#include "members/memberdialogs.h"
#include "platform/db/dataset.h"
#include "platform/input/inputrules.h"
#include "platform/ui/messages.h"
#include "platform/ui/widgets.h"
#include "shared/catalogue.h"

TghklxForm* ghklxForm = nullptr;

namespace {

const QString kType = QStringLiteral("会员类型");

} // namespace

TghklxForm::TghklxForm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("ghklxForm"));
    setWindowTitle(QStringLiteral("更换卡类型"));
    makeFixedDialog(this);

    Label3 = members::boldValue(QStringLiteral("Label3"), this);
    ComboBox1 = ui::dropDownList(QStringLiteral("ComboBox1"), this);
    ComboBox1->setFixedWidth(170);
    Label1 = ui::buddyLabel(QStringLiteral("现在的会员卡类别："), Label3, QStringLiteral("Label1"), this);
    Label2 = ui::buddyLabel(QStringLiteral("将要更换的卡类别："), ComboBox1, QStringLiteral("Label2"), this);
    QHBoxLayout* buttons = members::confirmCancelRow(this, QStringLiteral("确定"), BitBtn1, BitBtn2);

    auto* grid = new QGridLayout;
    grid->setVerticalSpacing(10);
    grid->addWidget(Label1, 0, 0, Qt::AlignRight);
    grid->addWidget(Label3, 0, 1);
    grid->addWidget(Label2, 1, 0, Qt::AlignRight);
    grid->addWidget(ComboBox1, 1, 1);
    members::layOutFieldDialog(this, grid, buttons);

    connect(BitBtn1, &QPushButton::clicked, this, &TghklxForm::BitBtn1Click);
}

void TghklxForm::openForCurrentMember() {
    if (!ghklxForm || !qmsvkrDMForm)
        return;
    const db::DataSet& list = *qmsvkrDMForm->ADODS_hyxx;
    if (!list.isOpen() || list.isEmpty())
        return;
    const QString type = list.asString(kType);
    // Filled on each opening, so the choices follow the card types as they are now. The selection
    // has to come after the filling, which replaces the items. A type that is no longer in the
    // list leaves nothing selected, and confirming then ends in the warning of BitBtn1Click.
    catalogue::fillList(ghklxForm->ComboBox1, cards::memberCardTypes());
    catalogue::selectItem(ghklxForm->ComboBox1, type);
    ghklxForm->Label3->setText(type);
    ghklxForm->ComboBox1->setFocus();
    ui::execDialog(ghklxForm);
}

void TghklxForm::BitBtn1Click() {
    // With no type chosen the member would be left with none at all.
    const QString type = ComboBox1->currentText();
    if (ComboBox1->currentIndex() < 0 || type.isEmpty()) {
        ui::warn(QStringLiteral("请选择将要更换的卡类别！"), this);
        ComboBox1->setFocus();
        return;
    }
    db::DataSet& list = *qmsvkrDMForm->ADODS_hyxx;
    // Read before the row is edited and posted, so the panel call below does not depend on where
    // the list stands afterwards.
    const QString card = list.asString(QStringLiteral("会员卡号"));
    // One field of one row changes here and the card number stays, so no other table has to
    // follow.
    list.edit();
    list.setValue(kType, type);
    members::postOrCancel(list);
    // The number goes in as both the old and the new one, because it has not changed.
    cards::showRenamedInPanel(card, card);
    accept();
}
