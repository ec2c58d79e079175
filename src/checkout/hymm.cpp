#include "checkout/hymm.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

#include "platform/input/inputrules.h"
#include "platform/security/passwords.h"
#include "platform/ui/dialoglook.h"
#include "platform/ui/messages.h"

ThymmForm* hymmForm = nullptr;

ThymmForm::ThymmForm(QWidget* parent) : QDialog(parent) {
    makeFixedDialog(this);
    setObjectName(QStringLiteral("hymmForm"));
    setWindowTitle(QStringLiteral("请输入卡密码："));
    setAccessibleName(windowTitle());

    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setAccessibleName(windowTitle());
    Edit1->setMinimumWidth(180);
    maskWithStars(Edit1);
    layOutFieldsAndButtons(this, Edit1, okCancelButtons(this, BitBtn1, BitBtn2));
    connect(BitBtn1, &QPushButton::clicked, this, &ThymmForm::BitBtn1Click);
    NextFieldOnEnter::install(this);
}

void ThymmForm::BitBtn1Click() {
    // A card without a password is never prompted; an empty stored text here
    // would let any typed text through, so it confirms nothing.
    if (!zqmm.isEmpty() && passwords::verify(Edit1->text().trimmed(), zqmm)) {
        qdbz = true;
        accept();
        return;
    }
    ui::warn(QStringLiteral("密码错误，请再次输入！"), this);
    Edit1->clear();
    Edit1->setFocus();
}

void ThymmForm::reject() {
    qdbz = false;
    QDialog::reject();
}

bool AskCardPassword(const QString& storedHash) {
    if (storedHash.isEmpty())
        return true;
    if (!hymmForm)
        return false;
    hymmForm->Edit1->clear();
    hymmForm->qdbz = false;
    hymmForm->zqmm = storedHash;
    hymmForm->Edit1->setFocus();
    ui::execDialog(hymmForm);
    const bool confirmed = hymmForm->qdbz;
    // The hash stays in memory no longer than the question.
    hymmForm->zqmm.clear();
    hymmForm->Edit1->clear();
    return confirmed;
}
