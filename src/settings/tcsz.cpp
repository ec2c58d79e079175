/*
 * Lists the packages and passes adding, changing and printing on to separate forms. The base
 * window works on the dataset returned by dataSet(), and this class supplies the captions, the
 * columns and the reactions to the buttons. Each editor is loaded before it is run: a new package
 * gets the next free code, a changed one is read from the current row.
 */
#include "settings/tcsz.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "shared/qmsvkrDM.h"
#include "platform/db/dataset.h"
#include "platform/ui/messages.h"
#include "shared/coderules.h"
#include "shared/opening.h"
#include "settings/tcxx.h"
#include "settings/tcxxreport.h"

TtcszForm* tcszForm = nullptr;

namespace {

const QString kDeleteLines = QStringLiteral("delete from [套餐明细] where [套餐编号]=:tcbh");

catalogue::ListShape shape() {
    catalogue::ListShape s;
    s.caption = QStringLiteral("套餐设置");
    s.addText = QStringLiteral("添加");
    s.printButton = true;
    s.menuTexts = {QStringLiteral("添加套餐"), QStringLiteral("修改套餐"), QStringLiteral("删除套餐")};
    s.disableItem = true;
    s.deleteQuestion = QStringLiteral("是否要删除该套餐？");
    s.variant = GridVariant::CheckBoxes;
    // [编号] hidden.
    s.columns = {{QStringLiteral("套餐编号"), 70},  {QStringLiteral("套餐名称"), 90},
                 {QStringLiteral("售价"), 70},      {QStringLiteral("有效期(天)"), 80},
                 {QStringLiteral("禁用"), 50},      {QStringLiteral("所包含的服务项目"), 200},
                 {QStringLiteral("备注"), 250}};
    s.size = QSize(900, 520);
    return s;
}

} // namespace

TtcszForm::TtcszForm(QWidget* parent) : catalogue::SearchListWindow(shape(), parent) {
    setObjectName(QStringLiteral("tcszForm"));
    Label1 = addSearchBar({QStringLiteral("请输入套餐名称："), QStringLiteral("Label1"), 160,
                           QStringLiteral("显示禁用项目"), QStringLiteral("[套餐名称]")});
}

void TtcszForm::prepareAndShow() { showPrepared(tcszForm); }

db::DataSet* TtcszForm::dataSet() const { return qmsvkrDMForm ? qmsvkrDMForm->ADODS_tcxx : nullptr; }

void TtcszForm::prepare() {
    // The search row is reset before the list is opened, so what it shows agrees with the
    // EnabledOnly list.
    Edit1->clear();
    CheckBox1->setChecked(false);
    openList(catalogue::EnabledOnly);
}

void TtcszForm::addClicked() {
    TtcxxForm* editor = tcxxForm;
    if (!editor)
        return;
    editor->prepareAdd(NextCode(qmsvkrDMForm->mainADOC, CodeKind::Package));
    follow(editor);
    ui::execDialog(editor);
}

void TtcszForm::modifyClicked() {
    TtcxxForm* editor = tcxxForm;
    // Without a current row there is no package to load into the editor.
    if (!editor || !hasRows())
        return;
    editor->prepareModify(*dataSet());
    follow(editor);
    ui::execDialog(editor);
}

void TtcszForm::deleteCurrent() {
    db::DataSet* ds = dataSet();
    // The code is read while the row still exists, because it is the key for deleting the
    // package's lines.
    const QString code = ds->asString(QStringLiteral("套餐编号"));
    db::Transaction tx(qmsvkrDMForm->mainADOC);
    qmsvkrDMForm->execChange(kDeleteLines, {{QStringLiteral("tcbh"), code}});
    ds->deleteRow();
    // Reached only when both deletes succeeded; an exception skips it and leaves the transaction
    // uncommitted.
    tx.commit();
}

void TtcszForm::printClicked() {
    if (!tcxxreportForm)
        return;
    // A closed list is reported as zero records instead of being asked for its count.
    tcxxreportForm->setRecordCount(dataSet()->isOpen() ? dataSet()->recordCount() : 0);
    tcxxreportForm->preview();
}
