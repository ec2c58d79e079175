#include "app/changemm.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/dialoglook.h"
#include "app/login.h"
#include "app/qmsvkrDM.h"
#include "platform/input/inputrules.h"
#include "platform/security/passwords.h"
#include "platform/ui/messages.h"

TchangemmForm* changemmForm = nullptr;

TchangemmForm::TchangemmForm(QWidget* parent) : QDialog(parent) {
    makeFixedDialog(this);
    setObjectName(QStringLiteral("changemmForm"));
    setWindowTitle(QStringLiteral("更改密码"));

    const QString captions[] = {QStringLiteral("原密码："), QStringLiteral("新密码："), QStringLiteral("确认密码：")};
    QLabel** labels[] = {&Label1, &Label2, &Label3};
    QLineEdit** edits[] = {&Edit1, &Edit2, &Edit3};
    auto* fields = new QGridLayout;
    for (int i = 0; i < 3; ++i) {
        *labels[i] = new QLabel(captions[i], this);
        (*labels[i])->setObjectName(QStringLiteral("Label%1").arg(i + 1));
        *edits[i] = new QLineEdit(this);
        (*edits[i])->setObjectName(QStringLiteral("Edit%1").arg(i + 1));
        (*edits[i])->setMinimumWidth(160);
        maskWithStars(*edits[i]);
        (*labels[i])->setBuddy(*edits[i]);
        fields->addWidget(*labels[i], i, 0, Qt::AlignRight);
        fields->addWidget(*edits[i], i, 1);
    }

    BitBtn1 = new QPushButton(QStringLiteral("确定"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->setAutoDefault(false);
    BitBtn2 = new QPushButton(QStringLiteral("取消"), this);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    BitBtn2->setAutoDefault(false);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BitBtn1);
    buttons->addWidget(BitBtn2);
    buttons->addStretch();

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 16, 16, 12);
    layout->addLayout(fields);
    layout->addSpacing(8);
    layout->addLayout(buttons);
    fixSizeAndCentre(this);

    NextFieldOnEnter::install(this);
    connect(BitBtn1, &QPushButton::clicked, this, &TchangemmForm::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
}

void TchangemmForm::showFor(const QString& operatorName) {
    Edit1->clear();
    Edit2->clear();
    Edit3->clear();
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
    const QString password = Edit2->text().trimmed();
    if (password.isEmpty()) {
        ui::error(QStringLiteral("操作密码不能为空！"), this);
        Edit2->setFocus();
        return;
    }
    if (password != Edit3->text().trimmed()) {
        ui::warn(QStringLiteral("两次密码不同，请重新输入！"), this);
        Edit2->clear();
        Edit3->clear();
        Edit2->setFocus();
        return;
    }
    qmsvkrDMForm->execChange(QStringLiteral("update [操作人员] set [操作密码]=:czmm where [操作人员]=:czry"),
                             {{QStringLiteral("czmm"), passwords::hash(password)}, {QStringLiteral("czry"), ggczry}});
    accept();
}
