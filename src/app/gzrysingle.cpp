#include "app/gzrysingle.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/czsz.h"
#include "app/dialoglook.h"
#include "app/qmsvkrDM.h"
#include "platform/db/connection.h"
#include "platform/db/dataset.h"
#include "platform/format/numbers.h"
#include "platform/input/inputrules.h"
#include "platform/security/passwords.h"
#include "platform/ui/messages.h"

TgzrysingleForm* gzrysingleForm = nullptr;

namespace {

bool operatorExists(const QString& name) {
    db::DataSet& q = *qmsvkrDMForm->ADOQ_findsamery;
    q.close();
    q.setParam(QStringLiteral("czry"), name);
    q.open();
    const bool found = !q.isEmpty();
    q.close();
    return found;
}

} // namespace

TgzrysingleForm::TgzrysingleForm(QWidget* parent) : QDialog(parent) {
    makeFixedDialog(this);
    setObjectName(QStringLiteral("gzrysingleForm"));
    setWindowTitle(QStringLiteral("操作人员"));

    const QString captions[] = {QStringLiteral("操作人员："), QStringLiteral("操作密码："),
                                QStringLiteral("重复密码："), QStringLiteral("签单额度：")};
    QLabel** labels[] = {&Label1, &Label2, &Label3, &Label4};
    QLineEdit** edits[] = {&Edit1, &Edit2, &Edit3, &Edit4};
    auto* fields = new QGridLayout;
    for (int i = 0; i < 4; ++i) {
        *labels[i] = new QLabel(captions[i], this);
        (*labels[i])->setObjectName(QStringLiteral("Label%1").arg(i + 1));
        *edits[i] = new QLineEdit(this);
        (*edits[i])->setObjectName(QStringLiteral("Edit%1").arg(i + 1));
        (*edits[i])->setMinimumWidth(160);
        (*labels[i])->setBuddy(*edits[i]);
        fields->addWidget(*labels[i], i, 0, Qt::AlignRight);
        fields->addWidget(*edits[i], i, 1);
    }
    maskWithStars(Edit2);
    maskWithStars(Edit3);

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
    connect(BitBtn1, &QPushButton::clicked, this, &TgzrysingleForm::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
}

void TgzrysingleForm::BitBtn1Click() {
    const QString name = Edit1->text().trimmed();
    if (name.isEmpty()) {
        ui::error(QStringLiteral("操作人员不能为空！"), this);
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
        ui::error(QStringLiteral("两次密码不同，请重新输入！"), this);
        Edit2->clear();
        Edit3->clear();
        Edit2->setFocus();
        return;
    }
    if (operatorExists(name)) {
        ui::error(QStringLiteral("该操作人员已存在！"), this);
        Edit1->clear();
        Edit1->setFocus();
        return;
    }
    // A limit that is not a number stops here, before anything is written.
    const double signLimit = parseFloat(Edit4->text());

    insertOperator(name, password, signLimit);

    if (czszForm) {
        czszForm->openOperators();
        czszForm->openRightsOfCurrentOperator();
    }
    accept();
}

void TgzrysingleForm::insertOperator(const QString& name, const QString& password, double signLimit) {
    TqmsvkrDMForm& dm = *qmsvkrDMForm;
    const QString hashed = passwords::hash(password);
    db::Transaction tx(dm.mainADOC);
    dm.execChange(QStringLiteral("insert into [操作人员] ([操作人员],[操作密码],[签单额度]) values(:zyxm,:czmm,:qded)"),
                  {{QStringLiteral("zyxm"), name}, {QStringLiteral("czmm"), hashed}, {QStringLiteral("qded"), signLimit}});

    // Every guarded function, refused until granted in the rights window.
    db::DataSet& catalogue = *dm.ADODS_gzqx;
    catalogue.close();
    catalogue.open();
    for (catalogue.first(); !catalogue.eof(); catalogue.next()) {
        dm.execChange(QStringLiteral("insert into [工作人员操作权限] ([操作人员],[系统功能类别],[系统功能名称],[操作权限]) "
                                     "values(:czry,:gnlb,:gnmc,:czqx)"),
                      {{QStringLiteral("czry"), name},
                       {QStringLiteral("gnlb"), catalogue.asString(QStringLiteral("系统功能类别"))},
                       {QStringLiteral("gnmc"), catalogue.asString(QStringLiteral("系统功能名称"))},
                       {QStringLiteral("czqx"), false}});
    }
    catalogue.close();
    tx.commit();
}
