/*
 * Lists the card types and lets the user add, change and delete them. Adding and modifying go
 * through the shared hykxxForm dialog, which is prepared for the task before it is run. Deleting
 * replaces the base window's handler, because a type is referred to from members, promotions and
 * commission rules: members block the deletion, while the rules are removed with the type.
 */
#include "settings/hyksz.h"

#include <QAction>
#include <QToolButton>

#include "shared/qmsvkrDM.h"
#include "platform/db/connection.h"
#include "platform/ui/messages.h"
#include "settings/hykxx.h"
#include "shared/opening.h"

ThykszForm* hykszForm = nullptr;

namespace {

const QString kNameField = QStringLiteral("会员卡名称");
// The card type of prospective members.
const QString kProspectType = QStringLiteral("意向会员");

// Members and promotions refer to a card type by its name, so both statements match on text.
const QString kMembersOfType = QStringLiteral("select [会员卡号] from [会员信息] where [会员类型]=:hylx");
const QString kDeletePromotions = QStringLiteral("delete from [促销设置] where [会员类型]=:hylx");
// Commission rules name a card type by its counter.
const QString kDeleteCommissions = QStringLiteral("delete from [销售提成设置] where [类别]=:lb and [编号]=:bh");

catalogue::ListShape shape() {
    catalogue::ListShape s;
    s.caption = QStringLiteral("设置会员卡信息");
    s.addText = QStringLiteral("增加");
    s.menuTexts = {QStringLiteral("添加会员卡"), QStringLiteral("修改会员卡"), QStringLiteral("删除会员卡")};
    s.disableItem = true;
    s.deleteQuestion = QStringLiteral("是否要删除该会员卡？");
    s.variant = GridVariant::CheckBoxes;
    s.columns = {{kNameField, 80},           {QStringLiteral("卡内金额"), 70}, {QStringLiteral("售价"), 60},
                 {QStringLiteral("服务折扣"), 70}, {QStringLiteral("产品折扣"), 70}, {QStringLiteral("禁用"), 50},
                 {QStringLiteral("备注"), 200}};
    s.size = QSize(700, 460);
    return s;
}

} // namespace

// The base constructor has already connected its delete handler to the button and the menu item.
// Both links are cut first, or one click would run the plain deletion as well as this one.
ThykszForm::ThykszForm(QWidget* parent) : catalogue::ListWindow(shape(), parent) {
    setObjectName(QStringLiteral("hykszForm"));
    // Deleting a card type takes its rules along, in one transaction.
    disconnect(ToolButton3, &QToolButton::clicked, this, &ListWindow::deleteClicked);
    disconnect(N3, &QAction::triggered, this, &ListWindow::deleteClicked);
    connect(ToolButton3, &QToolButton::clicked, this, &ThykszForm::deleteCardType);
    connect(N3, &QAction::triggered, this, &ThykszForm::deleteCardType);
}

void ThykszForm::prepareAndShow() { showPrepared(hykszForm); }

db::DataSet* ThykszForm::dataSet() const { return qmsvkrDMForm ? qmsvkrDMForm->ADODS_hykxx : nullptr; }

void ThykszForm::prepare() { openList(); }

void ThykszForm::addClicked() {
    if (!hykxxForm)
        return;
    // The 1 marks the dialog as opened from this window, so saving does not hand the values to a
    // member edit window.
    hykxxForm->prepareAdd(1);
    follow(hykxxForm);
    ui::execDialog(hykxxForm);
}

void ThykszForm::modifyClicked() {
    if (!hykxxForm || !hasRows())
        return;
    // The dialog reads the current row now, so the row must still be the selected one at this
    // point.
    hykxxForm->prepareModify(*dataSet());
    follow(hykxxForm);
    ui::execDialog(hykxxForm);
}

void ThykszForm::deleteCardType() {
    // The checks run from cheapest to dearest and the question comes last, so the user is not
    // asked about a deletion that would be refused.
    if (!hasRows())
        return;
    db::DataSet* ds = dataSet();
    const QString name = ds->asString(kNameField);
    if (name == kProspectType) {
        ui::warn(QStringLiteral("此类型是系统类型，不能删除！"), this);
        return;
    }
    // Every member row counts, disabled members and prospects included.
    if (!qmsvkrDMForm->openChange(kMembersOfType, {{QStringLiteral("hylx"), name}}).isEmpty()) {
        ui::warn(QStringLiteral("有会员使用该会员卡，请先处理这些会员后进行删除！"), this);
        return;
    }
    if (!ui::confirm(QStringLiteral("是否要删除该会员卡？"), this))
        return;
    // Name and counter are taken while the row is still current; after deleteRow() the data set no
    // longer stands on it.
    const QString counter = QString::number(ds->asInt(QStringLiteral("编号")));
    // The three deletions belong together, and the commit follows the last one.
    db::Transaction t(qmsvkrDMForm->mainADOC);
    qmsvkrDMForm->execChange(kDeletePromotions, {{QStringLiteral("hylx"), name}});
    // The counter is passed as text together with the kind: for type 5 this removes the rules with
    // [类别] 会员卡 and [编号] 5, and leaves a rule of another kind that is also numbered 5.
    qmsvkrDMForm->execChange(kDeleteCommissions, {{QStringLiteral("lb"), QStringLiteral("会员卡")},
                                                  {QStringLiteral("bh"), counter}});
    ds->deleteRow();
    t.commit();
}
