/*
 * Replaces an operator's password after checking the old one. showFor() sets the operator and
 * empties the edits; the confirm button then checks the old password, reads the new one and writes
 * it. A failed check leaves the window open, and a finished update ends in accept().
 */
#include "app/changemm.h"

#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>

#include "platform/ui/dialoglook.h"
#include "app/login.h"
#include "shared/qmsvkrDM.h"
#include "platform/input/inputrules.h"
#include "platform/security/passwords.h"
#include "platform/ui/messages.h"

TchangemmForm* changemmForm = nullptr;

TchangemmForm::TchangemmForm(QWidget* parent) : QDialog(parent) {
    makeFixedDialog(this);
    setObjectName(QStringLiteral("changemmForm"));
    setWindowTitle(QStringLiteral("更改密码"));

    QGridLayout* fields = captionedEdits(this,
                                         {{Label1, Edit1, QStringLiteral("原密码：")},
                                          {Label2, Edit2, QStringLiteral("新密码：")},
                                          {Label3, Edit3, QStringLiteral("确认密码：")}},
                                         160);
    // captionedEdits() has to run first, since it fills the edit pointers.
    for (QLineEdit* e : {Edit1, Edit2, Edit3})
        maskWithStars(e);
    layOutFieldsAndButtons(this, fields, okCancelButtons(this, BitBtn1, BitBtn2));

    NextFieldOnEnter::install(this);
    connect(BitBtn1, &QPushButton::clicked, this, &TchangemmForm::BitBtn1Click);
}

void TchangemmForm::showFor(const QString& operatorName) {
    Edit1->clear();
    Edit2->clear();
    Edit3->clear();
    // Both the password check and the update use this name as their key.
    ggczry = operatorName;
    Edit1->setFocus();
    ui::execDialog(this);
}

void TchangemmForm::BitBtn1Click() {
    if (checkOperatorPassword(ggczry, Edit1->text()) != PasswordCheck::Right) {
        ui::error(QStringLiteral("原密码不正确！"), this);
        Edit1->clear();
        Edit1->setFocus();
        return;
    }
    const std::optional<QString> typed = newPassword(Edit2, Edit3, QStringLiteral("操作密码不能为空！"), QStringLiteral("两次密码不同，请重新输入！"), false);
    // No value means the entry was turned down; nothing has been written yet.
    if (!typed)
        return;
    const QString password = *typed;
    // The table receives the hash, not the typed text.
    qmsvkrDMForm->execChange(QStringLiteral("update [操作人员] set [操作密码]=:czmm where [操作人员]=:czry"),
                             {{QStringLiteral("czmm"), passwords::hash(password)}, {QStringLiteral("czry"), ggczry}});
    accept();
}
