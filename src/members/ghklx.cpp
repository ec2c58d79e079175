#include "members/ghklx.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/dialoglook.h"
#include "app/qmsvkrDM.h"
#include "members/cardtables.h"
#include "platform/db/dataset.h"
#include "platform/input/inputrules.h"
#include "platform/ui/messages.h"
#include "settings/catalogue.h"

TghklxForm* ghklxForm = nullptr;

namespace {

const QString kType = QStringLiteral("会员类型");

} // namespace

TghklxForm::TghklxForm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("ghklxForm"));
    setWindowTitle(QStringLiteral("更换卡类型"));
    makeFixedDialog(this);
    using catalogue::makeLabel;

    Label3 = new QLabel(this);
    Label3->setObjectName(QStringLiteral("Label3"));
    QFont bold = Label3->font();
    bold.setBold(true);
    Label3->setFont(bold);
    ComboBox1 = new QComboBox(this);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox1->setFixedWidth(170);
    Label1 = makeLabel(QStringLiteral("现在的会员卡类别："), Label3, this, QStringLiteral("Label1"));
    Label2 = makeLabel(QStringLiteral("将要更换的卡类别："), ComboBox1, this, QStringLiteral("Label2"));
    BitBtn1 = new QPushButton(QStringLiteral("确定"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn2 = new QPushButton(QStringLiteral("取消"), this);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    for (QPushButton* b : {BitBtn1, BitBtn2})
        b->setAutoDefault(false);

    auto* grid = new QGridLayout;
    grid->setVerticalSpacing(10);
    grid->addWidget(Label1, 0, 0, Qt::AlignRight);
    grid->addWidget(Label3, 0, 1);
    grid->addWidget(Label2, 1, 0, Qt::AlignRight);
    grid->addWidget(ComboBox1, 1, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BitBtn1);
    buttons->addWidget(BitBtn2);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 18, 24, 14);
    layout->addLayout(grid);
    layout->addSpacing(10);
    layout->addLayout(buttons);
    NextFieldOnEnter::install(this);
    fixSizeAndCentre(this);

    connect(BitBtn1, &QPushButton::clicked, this, &TghklxForm::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
}

void TghklxForm::openForCurrentMember() {
    if (!ghklxForm || !qmsvkrDMForm)
        return;
    const db::DataSet& list = *qmsvkrDMForm->ADODS_hyxx;
    if (!list.isOpen() || list.isEmpty())
        return;
    const QString type = list.asString(kType);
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
    const QString card = list.asString(QStringLiteral("会员卡号"));
    list.edit();
    list.setValue(kType, type);
    try {
        list.post();
    } catch (...) {
        list.cancel();
        throw;
    }
    cards::showRenamedInPanel(card, card);
    accept();
}
