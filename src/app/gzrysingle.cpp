/*
 * Checks the typed data and stores a new operator together with his rights rows. BitBtn1Click()
 * tests name, password, duplicate and limit in that order and leaves the dialog open at the first
 * failure; only after them does insertOperator() write, inside one transaction. Once that has
 * committed, operatorAdded passes on the trimmed name and the dialog closes. The name lookup and
 * the rights catalogue use data sets shared through qmsvkrDMForm, so both are closed again after
 * use.
 */
#include "app/gzrysingle.h"

#include <QGridLayout>
#include <QPushButton>

#include "platform/ui/dialoglook.h"
#include "shared/qmsvkrDM.h"
#include "platform/db/connection.h"
#include "platform/db/dataset.h"
#include "platform/format/numbers.h"
#include "platform/input/inputrules.h"
#include "platform/security/passwords.h"
#include "platform/ui/messages.h"

TgzrysingleForm* gzrysingleForm = nullptr;

namespace {

// The largest amount any money field of the program takes.
constexpr double kMaxSignLimit = 999999999.99;

// The query is closed before the new name is set, since an earlier use may have left it open, and
// again once the answer is held in found.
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

    // Edit1 to Edit4 come from this call, so the masking and the key filter have to follow it.
    QGridLayout* fields = captionedEdits(this,
                                         {{Label1, Edit1, QStringLiteral("操作人员：")},
                                          {Label2, Edit2, QStringLiteral("操作密码：")},
                                          {Label3, Edit3, QStringLiteral("重复密码：")},
                                          {Label4, Edit4, QStringLiteral("签单额度：")}},
                                         160);
    maskWithStars(Edit2);
    maskWithStars(Edit3);
    Edit4->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    DecimalKeyFilter::install(Edit4);
    layOutFieldsAndButtons(this, fields, okCancelButtons(this, BitBtn1, BitBtn2));

    NextFieldOnEnter::install(this);
    connect(BitBtn1, &QPushButton::clicked, this, &TgzrysingleForm::BitBtn1Click);
}

void TgzrysingleForm::BitBtn1Click() {
    const QString name = Edit1->text().trimmed();
    if (name.isEmpty()) {
        ui::error(QStringLiteral("操作人员不能为空！"), this);
        Edit1->setFocus();
        return;
    }
    const std::optional<QString> typed = newPassword(Edit2, Edit3, QStringLiteral("操作密码不能为空！"), QStringLiteral("两次密码不同，请重新输入！"), true);
    // No value means the password pair was not accepted; nothing has been written yet.
    if (!typed)
        return;
    const QString password = *typed;
    if (operatorExists(name)) {
        ui::error(QStringLiteral("该操作人员已存在！"), this);
        Edit1->clear();
        Edit1->setFocus();
        return;
    }
    // A limit that is not an amount stops here, before anything is written.
    const double signLimit = decimalValue(Edit4);
    // The negated range also refuses a NaN, for which both comparisons are false. 0 and
    // 999999999.99 themselves pass.
    if (!(signLimit >= 0 && signLimit <= kMaxSignLimit)) {
        ui::error(QStringLiteral("签单额度必须在0到999999999.99元之间！"), this);
        Edit4->setFocus();
        return;
    }

    insertOperator(name, password, signLimit);

    emit operatorAdded(name);
    accept();
}

void TgzrysingleForm::insertOperator(const QString& name, const QString& password, double signLimit) {
    TqmsvkrDMForm& dm = *qmsvkrDMForm;
    // Only the hash goes into the insert, not the typed password.
    const QString hashed = passwords::hash(password);
    // The operator row and his rights rows belong together: commit comes after the last of them,
    // so an error in the loop leaves it uncalled.
    db::Transaction tx(dm.mainADOC);
    dm.execChange(QStringLiteral("insert into [操作人员] ([操作人员],[操作密码],[签单额度]) values(:zyxm,:czmm,:qded)"),
                  {{QStringLiteral("zyxm"), name}, {QStringLiteral("czmm"), hashed}, {QStringLiteral("qded"), signLimit}});

    // Every guarded function, refused until granted in the rights window.
    db::DataSet& catalogue = *dm.ADODS_gzqx;
    // Reopening rereads the catalogue, so the loop writes one rights row for each function listed
    // now.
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
