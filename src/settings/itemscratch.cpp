/*
 * Copies the enabled items of several kinds into one scratch table with common columns.
 * ItemSourceOf says which shared list holds a kind and what its columns are called,
 * ForEachEnabledItem walks that list, and FillItemScratch joins the two, inserting one row per
 * visit.
 */
#include "settings/itemscratch.h"

#include <QScopeGuard>
#include <QStringList>
#include <QVariantMap>

#include "shared/qmsvkrDM.h"
#include "platform/db/connection.h"
#include "platform/db/dataset.h"
#include "settings/commissionrules.h"

// The data module must exist even for an unknown kind, because it is dereferenced first. Callers
// read through the returned names: a product's price comes from [售价], a service item's from [单价].
// A result with a null list must not be passed to ForEachEnabledItem.
ItemSource ItemSourceOf(const QString& kind) {
    TqmsvkrDMForm& dm = *qmsvkrDMForm;
    if (kind == commission::KindService)
        return {dm.ADODS_listfwxm, kind, QStringLiteral("项目编号"), QStringLiteral("项目名称"), QStringLiteral("单价")};
    if (kind == commission::KindProduct)
        return {dm.ADODS_listcpxx, kind, QStringLiteral("产品编号"), QStringLiteral("产品名称"), QStringLiteral("售价")};
    // asString of the card type's AutoNumber gives its decimal text.
    if (kind == commission::KindCard)
        return {dm.ADODS_listhyk, kind, QStringLiteral("编号"), QStringLiteral("会员卡名称"), QStringLiteral("售价")};
    if (kind == commission::KindPackage)
        return {dm.ADODS_listtcxx, kind, QStringLiteral("套餐编号"), QStringLiteral("套餐名称"), QStringLiteral("售价")};
    return {};
}

// The visitor gets the shared list itself, standing on the visited row, so it must not move or
// close it.
void ForEachEnabledItem(const ItemSource& source, const std::function<void(const db::DataSet&)>& visit) {
    db::DataSet& list = *source.list;
    list.close();
    list.setFilter(QStringLiteral("[禁用]=0"));
    list.setFiltered(true);
    // The list datasets are shared: no filter is left behind.
    const auto restore = qScopeGuard([&list] {
        // The guard is declared before walk, so walk is destroyed first, while the list is still
        // open; only then is the list closed and its filter removed.
        list.close();
        list.setFiltered(false);
        list.setFilter(QString());
    });
    list.open();
    db::DataSet::Walk walk(list); // the windows' grids on the list stay where they are
    for (list.first(); !list.eof(); list.next())
        visit(list);
}

void FillItemScratch(ItemScratchKinds kinds) {
    TqmsvkrDMForm& dm = *qmsvkrDMForm;
    dm.ADODS_tmptcxm->close();

    QStringList order{commission::KindService, commission::KindProduct};
    if (kinds == ItemScratchKinds::Commission)
        order << commission::KindCard;
    order << commission::KindPackage;

    db::Transaction tx(dm.mainADOC);
    dm.execChange(QStringLiteral("delete from [临时提成项目]"));
    for (const QString& kind : order) {
        const ItemSource src = ItemSourceOf(kind);
        ForEachEnabledItem(src, [&](const db::DataSet& item) {
            dm.execChange(QStringLiteral("insert into [临时提成项目] ([类别],[编号],[名称],[单价],[备注]) "
                                         "values(:lb,:bh,:mc,:dj,:bz)"),
                          {{QStringLiteral("lb"), src.kind},
                           {QStringLiteral("bh"), item.asString(src.codeField)},
                           {QStringLiteral("mc"), item.asString(src.nameField)},
                           {QStringLiteral("dj"), item.asDouble(src.priceField)},
                           {QStringLiteral("bz"), item.asString(QStringLiteral("备注"))}});
        });
    }
    tx.commit();
}
