/*
 * Turns the list's current prospect into a member by updating his existing row, so that his
 * deposit and personal data need no copying. openForCurrentProspect() loads the fields from the
 * list and keeps the old number in dqhykh; BitBtn1Click() checks the input and then changes
 * everything in one transaction. If the number was edited, rows elsewhere are moved to it before
 * the member row itself is updated. Only after the commit do the converted() signal and the panel
 * learn of the change.
 */
#include "members/yxhyzz.h"

#include <QComboBox>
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
#include "members/memberrules.h"
#include "platform/db/connection.h"
#include "platform/db/dataset.h"
#include "platform/format/numbers.h"
#include "platform/input/inputrules.h"
#include "platform/security/passwords.h"
#include "platform/ui/messages.h"
#include "platform/ui/widgets.h"
#include "shared/catalogue.h"

TyxhyzzForm* yxhyzzForm = nullptr;

namespace {

// Type, consultant and password make the prospect a member; his deposit in
// [卡内余额] and everything else of the row stay.
const QString kConvert = QStringLiteral(
    "update [会员信息] set [会员卡号]=:newkh,[会员类型]=:hylx,[会员顾问]=:hygw,[会员密码]=:hymm where [会员卡号]=:oldkh");

const int kFieldWidth = 170;

} // namespace

TyxhyzzForm::TyxhyzzForm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("yxhyzzForm"));
    setWindowTitle(QStringLiteral("意向会员转正"));
    makeFixedDialog(this);

    // Created in tab order.
    Edit1 = ui::lineEdit(QStringLiteral("Edit1"), this, kFieldWidth);
    ComboBox1 = members::fixedList(QStringLiteral("ComboBox1"), this, kFieldWidth);
    Label7 = members::boldValue(QStringLiteral("Label7"), this);
    QPalette blue = Label7->palette();
    blue.setColor(QPalette::WindowText, Qt::blue);
    Label7->setPalette(blue);
    ComboBox2 = members::fixedList(QStringLiteral("ComboBox2"), this, kFieldWidth);
    Label8 = new QLabel(this);
    Label8->setObjectName(QStringLiteral("Label8"));
    // A label without text, kept just high enough to show its dotted top border; it spans both
    // grid columns between the card data and the passwords.
    Label8->setFixedHeight(6);
    Label8->setStyleSheet(QStringLiteral("QLabel { border-top: 1px dotted gray; }"));
    Edit2 = ui::lineEdit(QStringLiteral("Edit2"), this, kFieldWidth);
    Edit3 = ui::lineEdit(QStringLiteral("Edit3"), this, kFieldWidth);
    maskWithStars(Edit2);
    maskWithStars(Edit3);
    // The row supplies the two button pointers, so it has to be built before BitBtn1 is connected
    // below.
    QHBoxLayout* buttons = members::confirmCancelRow(this, QStringLiteral("确定"), BitBtn1, BitBtn2);

    Label1 = ui::buddyLabel(QStringLiteral("会员卡号："), Edit1, QStringLiteral("Label1"), this);
    Label2 = ui::buddyLabel(QStringLiteral("会员类型："), ComboBox1, QStringLiteral("Label2"), this);
    Label3 = ui::buddyLabel(QStringLiteral("意向金转储值："), Label7, QStringLiteral("Label3"), this);
    Label4 = ui::buddyLabel(QStringLiteral("跟踪顾问："), ComboBox2, QStringLiteral("Label4"), this);
    Label5 = ui::buddyLabel(QStringLiteral("会员密码："), Edit2, QStringLiteral("Label5"), this);
    Label6 = ui::buddyLabel(QStringLiteral("确认密码："), Edit3, QStringLiteral("Label6"), this);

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
    members::layOutFieldDialog(this, grid, buttons);

    connect(BitBtn1, &QPushButton::clicked, this, &TyxhyzzForm::BitBtn1Click);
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
    // With no card types there is nothing to preselect; the index stays at -1 and BitBtn1Click()
    // refuses until a type is chosen.
    f.ComboBox1->setCurrentIndex(f.ComboBox1->count() > 0 ? 0 : -1);
    FillStaffCombo(f.ComboBox2);
    catalogue::selectItem(f.ComboBox2, consultant);
    f.Edit1->setText(number);
    f.Edit2->clear();
    f.Edit3->clear();
    // For display only: kConvert does not touch the balance, so the deposit stays in the row as it
    // is.
    f.Label7->setText(formatNumber(deposit));
    // Edit1 may be overwritten by the user, so the old number is kept apart; it is both the test
    // for a new number and the key of the update.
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
    if (members::refusePasswordMismatch(Edit2, Edit3))
        return;
    const QString password = Edit2->text().trimmed();
    // Without a type the new member would belong nowhere (and no longer be a prospect).
    if (ComboBox1->currentIndex() < 0 || ComboBox1->currentText().isEmpty()) {
        ui::warn(QStringLiteral("请选择会员类型！"), this);
        ComboBox1->setFocus();
        return;
    }
    // Keeping the number is allowed: with dqhykh "Y015" and "Y015" entered, the check for a taken
    // number is skipped, as it would find the prospect himself, and no rows are moved. Entering
    // "8001" triggers both.
    const bool renumbered = card != dqhykh;
    if (renumbered &&
        cards::refuseNewCard(Edit1, card, QStringLiteral("会员卡号已存在(不能和会员及现有意向会员有重复)，请重新输入！")))
        return;
    // The password is optional; a blank one is passed on blank instead of being hashed.
    const QString stored = password.isEmpty() ? QString() : passwords::hash(password);
    // The moved rows and the member row must change together. If a step before commit() throws,
    // the destructor rolls back to the savepoint, and the prospect keeps his old number
    // everywhere.
    db::Transaction transaction(qmsvkrDMForm->mainADOC);
    if (renumbered)
        cards::moveCardRows(dqhykh, card, cards::Holder::Prospect);
    // The member row is found by the old number even after moveCardRows(), and receives the new
    // one in this same statement. Without a new number, both parameters are equal.
    qmsvkrDMForm->execChange(kConvert, {{QStringLiteral("newkh"), card},
                                        {QStringLiteral("oldkh"), dqhykh},
                                        {QStringLiteral("hylx"), ComboBox1->currentText()},
                                        {QStringLiteral("hygw"), ComboBox2->currentText()},
                                        {QStringLiteral("hymm"), stored}});
    transaction.commit();
    // Listeners query the database again, so they are told only once the change is committed.
    // dqhykh still holds the old number here, which both calls need as their first argument.
    emit converted(dqhykh, card);
    cards::showRenamedInPanel(dqhykh, card);
    accept();
}
