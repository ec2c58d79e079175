/*
 * Shows a fixed product introduction in a read-only, scrolling text box with one closing button.
 * The constructor does all the work: it builds the heading, the text and the button, lays them out
 * and fixes the window's size. Nothing is loaded or stored.
 */
#include "app/xtjs.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/ui/dialoglook.h"

TxtjsForm* xtjsForm = nullptr;

namespace {

// Product text of the installation.
const QString kIntroduction = QStringLiteral(
    "溪檀保健养生馆管理系统是为保健养生馆、足浴店、美容院、SPA会所、推拿按摩店等服务型门店设计的"
    "前台经营管理软件。\n\n"
    "会员管理：会员卡发放与充值、储值卡与套餐卡、会员积分与积分兑换、会员生日与到期提醒、"
    "身体状况与护理计划、会员照片、意向会员的登记与转正。\n\n"
    "消费收银：服务项目、产品和套餐次数的消费登记，会员折扣与促销方案，现金、储值卡、支付宝、微信、"
    "信用卡、代金券、组合支付和挂账等收款方式，挂单与解挂，小票打印，交班结算。\n\n"
    "员工提成：按轮单、点单和其它方式设置服务、产品、会员卡和套餐的提成策略，充值与续费提成，"
    "员工提成统计。\n\n"
    "库存管理：产品与套装产品、入库单与出库单、库存统计、库存变动明细和出入库查询。\n\n"
    "客户关怀：技师与床位预约、回访记录、会员提醒与自定义事件、商品寄存，短信通知与群发短信。\n\n"
    "统计报表：会员交费与消费统计、消费分析、员工提成、积分兑换、交班历史和综合统计，"
    "以列表和柱状图显示并可打印。\n\n"
    "系统维护：操作人员与操作权限、数据备份与恢复、数据压缩与清理。");

} // namespace

TxtjsForm::TxtjsForm(QWidget* parent) : QDialog(parent) {
    makeFixedDialog(this);
    setObjectName(QStringLiteral("xtjsForm"));
    setWindowTitle(QStringLiteral("软件简介"));

    Label1 = new QLabel(QStringLiteral("保健养生馆管理系统介绍"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    // Derived from the label's own font, so the heading keeps the program's font family: a 9 point
    // font becomes 13 point bold.
    QFont heading = Label1->font();
    heading.setPointSize(heading.pointSize() + 4);
    heading.setBold(true);
    Label1->setFont(heading);

    Memo1 = new QPlainTextEdit(kIntroduction, this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    // Names the heading as the label of the text box. It contains no "&", so no shortcut key
    // arises.
    Label1->setBuddy(Memo1);
    // The text can still be scrolled and selected for copying.
    Memo1->setReadOnly(true);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // The size does not depend on the length of the text; a longer introduction only scrolls
    // further.
    Memo1->setFixedSize(480, 280);

    BitBtn1 = new QPushButton(QStringLiteral("关闭"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BitBtn1);
    buttons->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Label1, 0, Qt::AlignHCenter);
    layout->addWidget(Memo1);
    layout->addLayout(buttons);
    fixSizeAndCentre(this);

    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::accept);
}
