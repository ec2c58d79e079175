#include "members/ghkh.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/dialoglook.h"
#include "app/qmsvkrDM.h"
#include "members/cardtables.h"
#include "platform/db/connection.h"
#include "platform/db/dataset.h"
#include "platform/input/inputrules.h"
#include "platform/ui/messages.h"
#include "settings/catalogue.h"

TghkhForm* ghkhForm = nullptr;

namespace {

const QString kCard = QStringLiteral("会员卡号");

QLabel* makeValue(QWidget* parent, const char* name) {
    auto* l = new QLabel(parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setMinimumWidth(160);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    return l;
}

} // namespace

TghkhForm::TghkhForm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("ghkhForm"));
    setWindowTitle(QStringLiteral("更换卡号"));
    makeFixedDialog(this);
    using catalogue::makeLabel;

    Label3 = makeValue(this, "Label3");
    Label4 = makeValue(this, "Label4");
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setFixedWidth(170);
    Label1 = makeLabel(QStringLiteral("会员卡号："), Label3, this, QStringLiteral("Label1"));
    Label2 = makeLabel(QStringLiteral("会员姓名："), Label4, this, QStringLiteral("Label2"));
    Label5 = makeLabel(QStringLiteral("更换后的卡号："), Edit1, this, QStringLiteral("Label5"));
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
    grid->addWidget(Label4, 1, 1);
    grid->addWidget(Label5, 2, 0, Qt::AlignRight);
    grid->addWidget(Edit1, 2, 1);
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

    connect(BitBtn1, &QPushButton::clicked, this, &TghkhForm::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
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
    if (cards::isReservedCardNumber(newCard)) {
        ui::warn(cards::kReservedCardMessage, this);
        Edit1->setFocus();
        return;
    }
    // Also the member's own number and a prospect's count as taken.
    if (cards::cardExists(newCard)) {
        ui::warn(QStringLiteral("新卡号已存在，请重新输入！"), this);
        Edit1->setFocus();
        return;
    }
    const QString oldCard = Label3->text();
    db::DataSet& list = *qmsvkrDMForm->ADODS_hyxx;
    db::Transaction transaction(qmsvkrDMForm->mainADOC);
    cards::moveCardRows(oldCard, newCard, cards::Holder::Member);
    list.edit();
    list.setValue(kCard, newCard);
    try {
        list.post();
    } catch (...) {
        list.cancel();
        throw;
    }
    transaction.commit();
    cards::showRenamedInPanel(oldCard, newCard);
    accept();
}
