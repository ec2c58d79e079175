#include "members/yxhyzz.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/dialoglook.h"
#include "app/qmsvkrDM.h"
#include "members/cardtables.h"
#include "members/memberrules.h"
#include "members/yxhy.h"
#include "platform/db/connection.h"
#include "platform/db/dataset.h"
#include "platform/format/numbers.h"
#include "platform/input/inputrules.h"
#include "platform/security/passwords.h"
#include "platform/ui/messages.h"
#include "settings/catalogue.h"

TyxhyzzForm* yxhyzzForm = nullptr;

namespace {

// Type, consultant and password make the prospect a member; his deposit in
// [卡内余额] and everything else of the row stay.
const QString kConvert = QStringLiteral(
    "update [会员信息] set [会员卡号]=:newkh,[会员类型]=:hylx,[会员顾问]=:hygw,[会员密码]=:hymm where [会员卡号]=:oldkh");

QLineEdit* makeEdit(QWidget* parent, const char* name) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    e->setFixedWidth(170);
    return e;
}

QComboBox* makeList(QWidget* parent, const char* name) {
    auto* c = new QComboBox(parent);
    c->setObjectName(QString::fromLatin1(name));
    c->setFixedWidth(170);
    return c;
}

} // namespace

TyxhyzzForm::TyxhyzzForm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("yxhyzzForm"));
    setWindowTitle(QStringLiteral("意向会员转正"));
    makeFixedDialog(this);
    using catalogue::makeLabel;

    // Created in tab order.
    Edit1 = makeEdit(this, "Edit1");
    ComboBox1 = makeList(this, "ComboBox1");
    Label7 = new QLabel(this);
    Label7->setObjectName(QStringLiteral("Label7"));
    QPalette blue = Label7->palette();
    blue.setColor(QPalette::WindowText, Qt::blue);
    Label7->setPalette(blue);
    QFont bold = Label7->font();
    bold.setBold(true);
    Label7->setFont(bold);
    ComboBox2 = makeList(this, "ComboBox2");
    Label8 = new QLabel(this);
    Label8->setObjectName(QStringLiteral("Label8"));
    Label8->setFixedHeight(6);
    Label8->setStyleSheet(QStringLiteral("QLabel { border-top: 1px dotted gray; }"));
    Edit2 = makeEdit(this, "Edit2");
    Edit3 = makeEdit(this, "Edit3");
    maskWithStars(Edit2);
    maskWithStars(Edit3);
    BitBtn1 = new QPushButton(QStringLiteral("确定"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn2 = new QPushButton(QStringLiteral("取消"), this);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    for (QPushButton* b : {BitBtn1, BitBtn2})
        b->setAutoDefault(false);

    Label1 = makeLabel(QStringLiteral("会员卡号："), Edit1, this, QStringLiteral("Label1"));
    Label2 = makeLabel(QStringLiteral("会员类型："), ComboBox1, this, QStringLiteral("Label2"));
    Label3 = makeLabel(QStringLiteral("意向金转储值："), Label7, this, QStringLiteral("Label3"));
    Label4 = makeLabel(QStringLiteral("跟踪顾问："), ComboBox2, this, QStringLiteral("Label4"));
    Label5 = makeLabel(QStringLiteral("会员密码："), Edit2, this, QStringLiteral("Label5"));
    Label6 = makeLabel(QStringLiteral("确认密码："), Edit3, this, QStringLiteral("Label6"));

    auto* grid = new QGridLayout;
    grid->setVerticalSpacing(8);
    grid->addWidget(Label1, 0, 0, Qt::AlignRight);
    grid->addWidget(Edit1, 0, 1);
    grid->addWidget(Label2, 1, 0, Qt::AlignRight);
    grid->addWidget(ComboBox1, 1, 1);
    grid->addWidget(Label3, 2, 0, Qt::AlignRight);
    grid->addWidget(Label7, 2, 1);
    grid->addWidget(Label4, 3, 0, Qt::AlignRight);
    grid->addWidget(ComboBox2, 3, 1);
    grid->addWidget(Label8, 4, 0, 1, 2);
    grid->addWidget(Label5, 5, 0, Qt::AlignRight);
    grid->addWidget(Edit2, 5, 1);
    grid->addWidget(Label6, 6, 0, Qt::AlignRight);
    grid->addWidget(Edit3, 6, 1);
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

    connect(BitBtn1, &QPushButton::clicked, this, &TyxhyzzForm::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
}

void TyxhyzzForm::openForCurrentProspect() {
    if (!yxhyzzForm || !qmsvkrDMForm)
        return;
    const db::DataSet& prospect = *qmsvkrDMForm->ADOQ_yxhy;
    if (!prospect.isOpen() || prospect.isEmpty())
        return;
    TyxhyzzForm& f = *yxhyzzForm;
    // The row is read before the look-ups below reuse the data module.
    const QString number = prospect.asString(QStringLiteral("编号"));
    const QString consultant = prospect.asString(QStringLiteral("跟踪顾问"));
    const double deposit = prospect.asDouble(QStringLiteral("意向订金"));
    catalogue::fillList(f.ComboBox1, cards::memberCardTypes());
    f.ComboBox1->setCurrentIndex(f.ComboBox1->count() > 0 ? 0 : -1);
    FillStaffCombo(f.ComboBox2);
    catalogue::selectItem(f.ComboBox2, consultant);
    f.Edit1->setText(number);
    f.Edit2->clear();
    f.Edit3->clear();
    f.Label7->setText(formatNumber(deposit));
    f.dqhykh = number;
    f.Edit1->setFocus();
    ui::execDialog(&f);
}

void TyxhyzzForm::BitBtn1Click() {
    const QString card = Edit1->text().trimmed();
    if (card.isEmpty()) {
        ui::error(QStringLiteral("会员卡号不能为空！"), this);
        Edit1->setFocus();
        return;
    }
    const QString password = Edit2->text().trimmed();
    if (password != Edit3->text().trimmed()) {
        ui::warn(QStringLiteral("会员密码与确认密码不同，请重新输入！"), this);
        Edit2->clear();
        Edit3->clear();
        Edit2->setFocus();
        return;
    }
    // Without a type the new member would belong nowhere (and no longer be a prospect).
    if (ComboBox1->currentIndex() < 0 || ComboBox1->currentText().isEmpty()) {
        ui::warn(QStringLiteral("请选择会员类型！"), this);
        ComboBox1->setFocus();
        return;
    }
    const bool renumbered = card != dqhykh;
    if (renumbered) {
        if (cards::isReservedCardNumber(card)) {
            ui::warn(cards::kReservedCardMessage, this);
            Edit1->setFocus();
            return;
        }
        if (cards::cardExists(card)) {
            ui::warn(QStringLiteral("会员卡号已存在(不能和会员及现有意向会员有重复)，请重新输入！"), this);
            Edit1->setFocus();
            return;
        }
    }
    const QString stored = password.isEmpty() ? QString() : passwords::hash(password);
    db::Transaction transaction(qmsvkrDMForm->mainADOC);
    if (renumbered)
        cards::moveCardRows(dqhykh, card, cards::Holder::Prospect);
    qmsvkrDMForm->execChange(kConvert, {{QStringLiteral("newkh"), card},
                                        {QStringLiteral("oldkh"), dqhykh},
                                        {QStringLiteral("hylx"), ComboBox1->currentText()},
                                        {QStringLiteral("hygw"), ComboBox2->currentText()},
                                        {QStringLiteral("hymm"), stored}});
    transaction.commit();
    if (yxhyForm)
        yxhyForm->reopenList();
    cards::showRenamedInPanel(dqhykh, card);
    accept();
}
