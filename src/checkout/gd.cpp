#include "checkout/gd.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSplitter>
#include <QVBoxLayout>

#include "checkout/booking.h"
#include "platform/db/dataset.h"
#include "platform/grid/datagrid.h"
#include "platform/input/inputrules.h"
#include "platform/ui/messages.h"
#include "platform/ui/widgets.h"
#include "shared/qmsvkrDM.h"
#include "shared/session.h"

TgdForm* gdForm = nullptr;

TgdForm::TgdForm(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint) {
    setObjectName(QStringLiteral("gdForm"));
    setWindowTitle(QStringLiteral("挂单"));

    auto* top = new QWidget(this);
    top->setObjectName(QStringLiteral("Panel1"));
    Edit1 = ui::lineEdit(QStringLiteral("Edit1"), top, 160);
    Label1 = ui::buddyLabel(QStringLiteral("账单号："), Edit1, QStringLiteral("Label1"), top);
    BitBtn1 = ui::button(QStringLiteral("查询"), QStringLiteral("BitBtn1"), top);
    BitBtn2 = ui::button(QStringLiteral("解挂"), QStringLiteral("BitBtn2"), top);
    BitBtn3 = ui::button(QStringLiteral("删除单据"), QStringLiteral("BitBtn3"), top);
    BitBtn4 = ui::button(QStringLiteral("关闭"), QStringLiteral("BitBtn4"), top);
    auto* row = new QHBoxLayout(top);
    row->setContentsMargins(8, 4, 8, 4);
    row->addWidget(Label1);
    row->addWidget(Edit1);
    for (QPushButton* b : {BitBtn1, BitBtn2, BitBtn3, BitBtn4})
        row->addWidget(b);
    row->addStretch();

    DBGrid1 = ui::grid(QStringLiteral("DBGrid1"), this);
    DBGrid2 = ui::grid(QStringLiteral("DBGrid2"), this);
    auto* split = new QSplitter(Qt::Vertical, this);
    split->setObjectName(QStringLiteral("Splitter1"));
    split->addWidget(DBGrid1);
    split->addWidget(DBGrid2);
    split->setStretchFactor(0, 3);
    split->setStretchFactor(1, 2);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(top);
    layout->addWidget(split, 1);
    resize(760, 480);

    connect(BitBtn1, &QPushButton::clicked, this, &TgdForm::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &TgdForm::BitBtn2Click);
    connect(BitBtn3, &QPushButton::clicked, this, &TgdForm::BitBtn3Click);
    connect(BitBtn4, &QPushButton::clicked, this, &QDialog::reject);
    connect(DBGrid1, &QAbstractItemView::clicked, this, &TgdForm::billClick);
}

db::DataSet& TgdForm::bills() const { return *qmsvkrDMForm->ADOQ_gd; }
db::DataSet& TgdForm::lines() const { return *qmsvkrDMForm->ADOQ_gdmx; }

bool TgdForm::hasBill() const { return bills().isOpen() && !bills().isEmpty(); }

void TgdForm::openFromMain() {
    MemberPanelHost* panel = memberPanel();
    if (!gdForm || !panel || panel->currentCard().isEmpty())
        return;
    if (!gdForm->prepare(panel->currentCard())) {
        ui::warn(QStringLiteral("该会员没有挂单记录！"), panel->panelWindow());
        return;
    }
    ui::execDialog(gdForm);
}

bool TgdForm::prepare(const QString& card) {
    db::DataSet& b = bills();
    b.setFiltered(false);
    b.close();
    b.setParam(QStringLiteral("hykh"), card);
    b.open();
    if (b.isEmpty()) {
        b.close();
        return false;
    }
    DBGrid1->setDataSet(&b);
    DBGrid2->setDataSet(&lines());
    layoutBills();
    openLines();
    dqhykh = card;
    Edit1->clear();
    return true;
}

void TgdForm::layoutBills() {
    // 账单号, 挂账时间, 会员卡号, 会员姓名, 消费金额, 操作员, 备注; 签单金额 hidden.
    DBGrid1->layout({100, 120, 65, 65, 65, 65, 200});
    DBGrid1->hideColumns({7});
}

void TgdForm::openLines() {
    db::DataSet& l = lines();
    l.close();
    l.setParam(QStringLiteral("xfdh"), hasBill() ? bills().asString(QStringLiteral("账单号")) : NoMatchKey);
    l.open();
    DBGrid2->layout({144, 130, 110, 110, 110});
}

void TgdForm::reopenLists() {
    db::DataSet& b = bills();
    b.close();
    b.setParam(QStringLiteral("hykh"), dqhykh);
    b.open();
    layoutBills();
    openLines();
}

void TgdForm::BitBtn1Click() {
    applyFilter(bills(), orFilter({QStringLiteral("账单号"), QStringLiteral("备注")}, Edit1->text()));
    openLines();
}

void TgdForm::billClick() { openLines(); }

void TgdForm::BitBtn3Click() {
    if (!hasBill())
        return;
    if (!ui::confirm(QStringLiteral("是否要删除该单据？"), this))
        return;
    const QString refusal = checkout::DeletePendingBill(bills().asString(QStringLiteral("账单号")));
    if (!refusal.isEmpty())
        ui::warn(refusal, this);
    reopenLists();
}

void TgdForm::done(int r) {
    bills().setFiltered(false);
    bills().close();
    lines().close();
    QDialog::done(r);
}

void TgdForm::BitBtn2Click() {}
