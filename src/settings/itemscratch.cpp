#include "settings/itemscratch.h"

#include <QVariantMap>

#include "app/qmsvkrDM.h"
#include "platform/db/connection.h"
#include "platform/db/dataset.h"

namespace {

struct ItemSource {
    db::DataSet* list;
    QString kind;
    QString codeField;
    QString nameField;
    QString priceField;
};

// Copies the enabled rows of one list into [临时提成项目].
void copyEnabledItems(TqmsvkrDMForm& dm, const ItemSource& src) {
    db::DataSet& list = *src.list;
    list.close();
    // The list datasets are shared: whatever filter another window left on
    // them is replaced here and switched off again afterwards.
    list.setFilter(QStringLiteral("[禁用]=0"));
    list.setFiltered(true);
    list.open();
    for (list.first(); !list.eof(); list.next()) {
        dm.execChange(QStringLiteral("insert into [临时提成项目] ([类别],[编号],[名称],[单价],[备注]) "
                                     "values(:lb,:bh,:mc,:dj,:bz)"),
                      {{QStringLiteral("lb"), src.kind},
                       {QStringLiteral("bh"), list.asString(src.codeField)},
                       {QStringLiteral("mc"), list.asString(src.nameField)},
                       {QStringLiteral("dj"), list.asDouble(src.priceField)},
                       {QStringLiteral("bz"), list.asString(QStringLiteral("备注"))}});
    }
    list.close();
    list.setFiltered(false);
    list.setFilter(QString());
}

} // namespace

void FillItemScratch(ItemScratchKinds kinds) {
    TqmsvkrDMForm& dm = *qmsvkrDMForm;
    dm.ADODS_tmptcxm->close();

    std::vector<ItemSource> sources{
        {dm.ADODS_listfwxm, QStringLiteral("服务项目"), QStringLiteral("项目编号"), QStringLiteral("项目名称"),
         QStringLiteral("单价")},
        {dm.ADODS_listcpxx, QStringLiteral("产品"), QStringLiteral("产品编号"), QStringLiteral("产品名称"),
         QStringLiteral("售价")},
    };
    if (kinds == ItemScratchKinds::Commission) {
        // asString of the AutoNumber gives its decimal text.
        sources.push_back({dm.ADODS_listhyk, QStringLiteral("会员卡"), QStringLiteral("编号"),
                           QStringLiteral("会员卡名称"), QStringLiteral("售价")});
    }
    sources.push_back({dm.ADODS_listtcxx, QStringLiteral("套餐"), QStringLiteral("套餐编号"),
                       QStringLiteral("套餐名称"), QStringLiteral("售价")});

    db::Transaction tx(dm.mainADOC);
    dm.execChange(QStringLiteral("delete from [临时提成项目]"));
    for (const ItemSource& src : sources)
        copyEnabledItems(dm, src);
    tx.commit();
}
