/*
 * Base of the dialogs that edit one item's rules per type: a box with the item's values above a
 * grid over a scratch copy of the caller's detail table. showItem fills the box,
 * copyDetailToWorkingList refills the copy and opens it, and done closes it. The base never
 * creates DBGrid1, so a subclass must do so before it asks for the copy. The datasets come in
 * through SchemeTables as plain pointers and must outlive the dialog.
 */
#include "settings/itemschemedialog.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>

#include "platform/ui/dialoglook.h"
#include "shared/qmsvkrDM.h"
#include "platform/db/connection.h"
#include "platform/db/dataset.h"
#include "platform/format/numbers.h"
#include "platform/grid/datagrid.h"
#include "platform/ui/widgets.h"
#include "settings/commissionrules.h"

namespace {

struct ItemBoxCaptions {
    QString kind;
    QString box;
    QString code;
    QString name;
};

// The table is built at the first call and reused afterwards. showItem looks a kind up here, so a
// new kind needs its own entry to get its own captions.
const QList<ItemBoxCaptions>& itemBoxCaptions() {
    static const QList<ItemBoxCaptions> all{
        {commission::KindService, QStringLiteral("服务项目信息"), QStringLiteral("项目编号："), QStringLiteral("项目名称：")},
        {commission::KindProduct, QStringLiteral("产品信息"), QStringLiteral("产品编号："), QStringLiteral("产品名称：")},
        {commission::KindCard, QStringLiteral("会员卡信息"), QStringLiteral("卡 编 号："), QStringLiteral("卡 名 称：")},
        {commission::KindPackage, QStringLiteral("套餐信息"), QStringLiteral("套餐编号："), QStringLiteral("套餐名称：")},
    };
    return all;
}

} // namespace

ItemSchemeDialog::ItemSchemeDialog(const SchemeTables& tables, int valueWidth, QWidget* parent)
    : QDialog(parent), m_tables(tables) {
    makeFixedDialog(this);

    GroupBox1 = new QGroupBox(QStringLiteral("服务项目信息"), this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    QLabel* values[4];
    // i = 0 makes "Label5" and i = 3 makes "Label8", so the order of this array must match the
    // four assignments below.
    for (int i = 0; i < 4; ++i) {
        values[i] = ui::valueLabel(QStringLiteral("Label%1").arg(5 + i), GroupBox1, valueWidth);
        values[i]->setStyleSheet(QStringLiteral("color: blue;"));
    }
    Label5 = values[0];
    Label6 = values[1];
    Label7 = values[2];
    Label8 = values[3];
    Label1 = ui::buddyLabel(QStringLiteral("项目编号："), Label5, QStringLiteral("Label1"), GroupBox1);
    Label2 = ui::buddyLabel(QStringLiteral("项目名称："), Label6, QStringLiteral("Label2"), GroupBox1);
    Label3 = ui::buddyLabel(QStringLiteral("单    价："), Label7, QStringLiteral("Label3"), GroupBox1);
    Label4 = ui::buddyLabel(QStringLiteral("备    注："), Label8, QStringLiteral("Label4"), GroupBox1);
    auto* itemGrid = new QGridLayout(GroupBox1);
    itemGrid->addWidget(Label1, 0, 0);
    itemGrid->addWidget(Label5, 0, 1);
    itemGrid->addWidget(Label2, 0, 2);
    itemGrid->addWidget(Label6, 0, 3);
    itemGrid->addWidget(Label3, 1, 0);
    itemGrid->addWidget(Label7, 1, 1);
    itemGrid->addWidget(Label4, 1, 2);
    itemGrid->addWidget(Label8, 1, 3);
    itemGrid->setColumnStretch(3, 1);
}

// Reads the row the item list stands on. The values are set first, then the captions; a kind
// without an entry keeps the captions already showing.
void ItemSchemeDialog::showItem(const db::DataSet& item) {
    const QString kind = item.asString(QStringLiteral("类别"));
    Label5->setText(item.asString(QStringLiteral("编号")));
    Label6->setText(item.asString(QStringLiteral("名称")));
    Label7->setText(formatNumber(item.asDouble(QStringLiteral("单价"))));
    Label8->setText(item.asString(QStringLiteral("备注")));
    for (const ItemBoxCaptions& c : itemBoxCaptions()) {
        if (c.kind != kind)
            continue;
        GroupBox1->setTitle(c.box);
        Label1->setText(c.code);
        Label2->setText(c.name);
        return;
    }
}

db::DataSet& ItemSchemeDialog::workingList() const { return *m_tables.working; }

bool ItemSchemeDialog::hasWorkingLines() const { return workingList().isOpen() && !workingList().isEmpty(); }

void ItemSchemeDialog::copyDetailToWorkingList(const QList<int>& widths) {
    db::DataSet& list = workingList();
    // Closed before its table is rewritten and reopened after the commit, so that the list reads
    // the new rows.
    list.close();
    {
        db::Transaction tx(qmsvkrDMForm->mainADOC);
        qmsvkrDMForm->execChange(QStringLiteral("delete from [%1]").arg(m_tables.workingTable));
        // No columns are named, so the working table must keep columns that match the detail
        // table. Table names cannot be bound as SQL parameters, which is why they are put into the
        // text.
        qmsvkrDMForm->execChange(
            QStringLiteral("insert into [%1] select * from [%2]").arg(m_tables.workingTable, m_tables.detailTable));
        tx.commit();
    }
    list.open();
    DBGrid1->setColumnWidths(widths);
    DBGrid1->hideColumns({0});
    list.first();
    m_tables.detail->first();
}

// QDialog's accept and reject both end in done, so the copy is closed whichever way the user
// leaves.
void ItemSchemeDialog::done(int r) {
    if (qmsvkrDMForm)
        workingList().close();
    QDialog::done(r);
}
