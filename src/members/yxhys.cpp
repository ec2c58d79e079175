/*
 * Edits one prospect and writes him as a row of the member table, by an insert or an update. The
 * caller fills the fields, sets tjbz (true for a new prospect, false for an existing one) and the
 * title, and then runs the dialog. save() checks the input, binds one set of values to the
 * statement that tjbz selects, emits saved() so that the list can reload, and closes. A refused
 * check returns before anything is written and leaves the dialog open.
 */
#include "members/yxhys.h"

#include <QComboBox>
#include <QDateTime>
#include <QDoubleSpinBox>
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
#include "platform/input/inputrules.h"
#include "platform/ui/messages.h"
#include "platform/ui/widgets.h"
#include "shared/coderules.h"

TyxhysForm* yxhysForm = nullptr;

namespace {

// A prospect is a member row of type "意向会员": permanent, without expiry,
// package or password, every figure 0 but the deposit in [卡内余额].
const QString kInsert = QStringLiteral(
    "insert into [会员信息] ([会员卡号],[会员姓名],[性别],[会员类型],[卡内余额],[已消费金额],[积分],[身高(cm)],[体重(kg)],"
    "[年龄],[会员生日],[永久会员],[到期日期],[售价],[禁用],[联系电话],[地址],[办理时间],[备注],[套餐编号],[皮肤状况],"
    "[减肥情况],[会员密码],[会员顾问],[信息来源],[腰围开始],[腰围结束],[腹围开始],[腹围结束],[臂围左开始],[臂围左结束],"
    "[臂围右开始],[臂围右结束],[臀围开始],[臀围结束],[腿围左开始],[腿围左结束],[腿围右开始],[腿围右结束],[余额累计],"
    "[累计交费],[最后一次消费时间]) values(:hykh,:hyxm,:xb,'意向会员',:knye,0,0,0,0,0,:hysr,1,null,0,0,:lxdh,'',:blsj,"
    ":bz,'无','','','',:hygw,'',0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,null)");
// Only what the dialog shows changes; the number is locked while modifying.
const QString kUpdate = QStringLiteral(
    "update [会员信息] set [会员姓名]=:hyxm,[性别]=:xb,[会员生日]=:hysr,[联系电话]=:lxdh,[会员顾问]=:hygw,"
    "[卡内余额]=:knye,[备注]=:bz where [会员卡号]=:hykh");

} // namespace

TyxhysForm::TyxhysForm(QWidget* parent) : catalogue::EditDialog(QString(), parent) {
    setObjectName(QStringLiteral("yxhysForm"));
    using ui::buddyLabel;

    // Created in tab order.
    Edit1 = ui::lineEdit(QStringLiteral("Edit1"), this, 170);
    Edit2 = ui::lineEdit(QStringLiteral("Edit2"), this, 170);
    Edit3 = ui::lineEdit(QStringLiteral("Edit3"), this, 170);
    ComboBox1 = members::fixedList(QStringLiteral("ComboBox1"), this, 170);
    // The order matters: the list form selects index 0 for a new prospect, so the first entry is
    // the preset gender.
    ComboBox1->addItems({QStringLiteral("女"), QStringLiteral("男")});
    Edit4 = ui::countEdit(QStringLiteral("Edit4"), this, 50);
    Edit5 = ui::countEdit(QStringLiteral("Edit5"), this, 50);
    ComboBox2 = members::fixedList(QStringLiteral("ComboBox2"), this, 170);
    CurrencyEdit1 = catalogue::makeMoneyEdit(this, QStringLiteral("CurrencyEdit1"));
    CurrencyEdit1->setFixedWidth(170);
    Edit6 = ui::lineEdit(QStringLiteral("Edit6"), this, 300);

    Label9 = new QLabel(QStringLiteral("编号可以作为会员卡号进行临时消费"), this);
    Label9->setObjectName(QStringLiteral("Label9"));
    // palette() gives read-only access, so a copy is changed and set back; the label's other
    // colours stay as they were.
    QPalette red = Label9->palette();
    red.setColor(QPalette::WindowText, Qt::red);
    Label9->setPalette(red);

    auto* number = new QHBoxLayout;
    number->addWidget(Edit1);
    number->addWidget(Label9);
    number->addStretch();
    auto* birthday = new QHBoxLayout;
    birthday->setSpacing(4);
    birthday->addWidget(Edit4);
    birthday->addWidget(noteLabel(QStringLiteral("月"), QStringLiteral("Label11"), this));
    birthday->addWidget(Edit5);
    birthday->addWidget(buddyLabel(QStringLiteral("日"), Edit5, QStringLiteral("Label12"), this));
    birthday->addStretch();

    auto* grid = new QGridLayout;
    grid->setVerticalSpacing(8);
    int r = 0;
    // Adds one caption and field per call, in the order of the calls, since r is captured by
    // reference and counts up. Where the field shares its row with other widgets, content is the
    // layout that already holds it; the field then serves only as the caption's buddy.
    auto addRow = [&](const QString& caption, QWidget* field, const char* labelName, QLayout* content = nullptr) {
        grid->addWidget(buddyLabel(caption, field, QString::fromLatin1(labelName), this), r, 0, Qt::AlignRight);
        if (content)
            grid->addLayout(content, r, 1);
        else
            grid->addWidget(field, r, 1, Qt::AlignLeft);
        ++r;
    };
    addRow(QStringLiteral("编    号："), Edit1, "Label1", number);
    addRow(QStringLiteral("会员姓名："), Edit2, "Label2");
    addRow(QStringLiteral("联系电话："), Edit3, "Label3");
    addRow(QStringLiteral("会员性别："), ComboBox1, "Label4");
    addRow(QStringLiteral("会员生日："), Edit4, "Label5", birthday);
    addRow(QStringLiteral("跟踪顾问："), ComboBox2, "Label6");
    addRow(QStringLiteral("意向定金："), CurrencyEdit1, "Label7");
    addRow(QStringLiteral("备注信息："), Edit6, "Label8");

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 16, 20, 12);
    layout->addLayout(grid);
    layout->addSpacing(8);
    layout->addLayout(buttonRow());
    finishLayout();
    fixSizeAndCentre(this);
}

void TyxhysForm::save() {
    using catalogue::refuseEmpty;
    if (refuseEmpty(Edit1, QStringLiteral("编号不能为空！")) || refuseEmpty(Edit2, QStringLiteral("会员姓名不能为空！")))
        return;
    const QString card = Edit1->text().trimmed();
    // Only a new number is checked for being taken. While modifying, the number belongs to the
    // prospect's own row, and the check would find him.
    if (tjbz &&
        cards::refuseNewCard(Edit1, card, QStringLiteral("会员编号已存在(不能和会员及现有意向会员有重复)，请重新输入！")))
        return;
    // No value means the month or day was refused. Otherwise this is the text stored as the
    // birthday, which the list form later splits back into the two edits by character position.
    const std::optional<QString> birthday = CheckBirthdayText(Edit4, Edit5);
    if (!birthday)
        return;

    // These eight values fill every placeholder of kUpdate; kInsert needs one more. A field added
    // to the dialog has to be added here and in both statements.
    QVariantMap params{
        {QStringLiteral("hykh"), card},
        {QStringLiteral("hyxm"), Edit2->text().trimmed()},
        {QStringLiteral("xb"), ComboBox1->currentText()},
        {QStringLiteral("hysr"), *birthday},
        {QStringLiteral("lxdh"), Edit3->text().trimmed()},
        {QStringLiteral("hygw"), ComboBox2->currentText()},
        {QStringLiteral("knye"), RoundMoney(CurrencyEdit1->value())},
        {QStringLiteral("bz"), Edit6->text().trimmed()},
    };
    // The registration time is set once, at the insert, and kUpdate has no placeholder for it, so
    // a later change does not move the prospect to another period. The text has the same form as
    // the list's period bounds: 2024-05-10 14:05:00 falls within 2024-05-10 00:00:00 to 23:59:59.
    if (tjbz)
        params.insert(QStringLiteral("blsj"), QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
    qmsvkrDMForm->execChange(tjbz ? kInsert : kUpdate, params);
    // Emitted after the write, so that the reopened list reads the new values. If the write
    // throws, neither this nor accept() is reached.
    emit saved();
    accept();
}
