/*
 * Edits the company's name and contacts, kept in [用户信息]. showCompanyInfo() loads the row into the
 * five edits and runs the dialog; BitBtn1Click() checks the name, writes the edits back in one
 * transaction, and then updates gsmc and emits companyNameSaved(). Both work through the shared
 * data module, which must exist by then.
 */
#include "app/userinfo.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>

#include "platform/ui/dialoglook.h"
#include "shared/qmsvkrDM.h"
#include "platform/db/connection.h"
#include "platform/db/dataset.h"
#include "platform/input/inputrules.h"
#include "platform/ui/messages.h"

TuserinfoForm* userinfoForm = nullptr;

namespace {

// The columns of [用户信息] in the order of the edits.
const QString kColumns[] = {QStringLiteral("用户名称"), QStringLiteral("联系电话"), QStringLiteral("电子邮箱"),
                            QStringLiteral("公司网址"), QStringLiteral("联系地址")};

} // namespace

TuserinfoForm::TuserinfoForm(QWidget* parent) : QDialog(parent) {
    makeFixedDialog(this);
    setObjectName(QStringLiteral("userinfoForm"));
    setWindowTitle(QStringLiteral("公司信息设置"));

    GroupBox1 = new QGroupBox(QStringLiteral("公司信息"), this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    GroupBox1->setLayout(captionedEdits(GroupBox1,
                                        {{Label1, Edit1, QStringLiteral("公司名称：")},
                                         {Label2, Edit2, QStringLiteral("公司电话：")},
                                         {Label3, Edit3, QStringLiteral("电子邮箱：")},
                                         {Label4, Edit4, QStringLiteral("公司网址：")},
                                         {Label5, Edit5, QStringLiteral("公司地址：")}},
                                        280));
    layOutFieldsAndButtons(this, GroupBox1, okCancelButtons(this, BitBtn1, BitBtn2));

    // Installed after the edits and buttons have been created.
    NextFieldOnEnter::install(this);
    connect(BitBtn1, &QPushButton::clicked, this, &TuserinfoForm::BitBtn1Click);
}

void TuserinfoForm::showCompanyInfo() {
    // This data set belongs to the data module, so its SQL is set anew on each call instead of
    // relying on what it held before.
    db::DataSet& row = *qmsvkrDMForm->ADODS_list;
    row.setSql(QStringLiteral("select * from [用户信息]"));
    row.open();
    // Same order as kColumns: edits[i] shows kColumns[i]. A field added to one array must be added
    // to the other at the same place, and the loop count raised.
    QLineEdit* edits[] = {Edit1, Edit2, Edit3, Edit4, Edit5};
    for (int i = 0; i < 5; ++i)
        edits[i]->setText(row.asString(kColumns[i]));
    // Closed before the dialog runs, so the data set is not held open while the user is typing.
    row.close();
    Edit1->setFocus();
    ui::execDialog(this);
}

void TuserinfoForm::BitBtn1Click() {
    const QString name = Edit1->text().trimmed();
    // The text is trimmed first, so a name of blanks counts as empty. Nothing has been written at
    // this point and the dialog stays open.
    if (name.isEmpty()) {
        ui::warn(QStringLiteral("公司名称不能为空！"), this);
        Edit1->setFocus();
        return;
    }
    const QVariantMap values = {{QStringLiteral("yhmc"), name},
                                {QStringLiteral("lxdh"), Edit2->text().trimmed()},
                                {QStringLiteral("dzyx"), Edit3->text().trimmed()},
                                {QStringLiteral("gswz"), Edit4->text().trimmed()},
                                {QStringLiteral("lxdz"), Edit5->text().trimmed()}};
    TqmsvkrDMForm& dm = *qmsvkrDMForm;
    // The update and the insert that may replace it are committed together.
    db::Transaction tx(dm.mainADOC);
    // There is no where clause: the table is treated as holding one company row, and any further
    // rows would get the same values. The count returned decides whether an insert is needed.
    const int changed = dm.execChange(QStringLiteral("update [用户信息] set [用户名称]=:yhmc,[联系电话]=:lxdh,"
                                                     "[电子邮箱]=:dzyx,[公司网址]=:gswz,[联系地址]=:lxdz"),
                                      values);
    // A database that lost its company row gets it back, so the name shown is the name stored.
    if (changed == 0)
        dm.execChange(QStringLiteral("insert into [用户信息] ([用户名称],[联系电话],[电子邮箱],[公司网址],[联系地址]) "
                                     "values(:yhmc,:lxdh,:dzyx,:gswz,:lxdz)"),
                      values);
    tx.commit();

    // Set and announced only after the commit, so receivers of the signal get a name that is
    // already stored. An exception from the database skips these steps.
    gsmc = name;
    emit companyNameSaved(gsmc);
    accept();
}
