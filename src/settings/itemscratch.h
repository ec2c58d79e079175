#pragma once
#include <QString>
#include <functional>

namespace db {
class DataSet;
}

// The item list of the commission strategy and promotions windows: the
// scratch table [临时提成项目] ([类别], [编号], [名称], [单价], [备注]), read
// through the data module's ADODS_tmptcxm.
//
// Both windows rebuild the same table at each opening, each with its own
// kinds; they are modal, so one never sees the other's list. A fill closes
// ADODS_tmptcxm, empties the table and inserts one row per enabled item
// ([禁用] = 0; items priced 0 are listed), list by list in this order and
// each list in code order:
//
//   kind        source                        [编号]                 [单价]
//   "服务项目"  [服务项目] (ADODS_listfwxm)   [项目编号]             [单价]
//   "产品"      [产品信息] (ADODS_listcpxx)   [产品编号]             [售价]
//   "会员卡"    [会员卡信息] (ADODS_listhyk)  [编号] as decimal text [售价]   (commissions only)
//   "套餐"      [套餐信息] (ADODS_listtcxx)   [套餐编号]             [售价]
//
// [名称] is the item's name, [备注] its remark. ADODS_tmptcxm is left closed:
// the caller opens it (rows come in the order inserted) and lays out its grid.
// The fill runs as one transaction: a failure leaves the previous list.

enum class ItemScratchKinds {
    Promotion,  // service items, products, packages
    Commission, // service items, products, card types, packages
};

// Empties [临时提成项目] and fills it with the items of the given kinds.
void FillItemScratch(ItemScratchKinds kinds);

// The two windows' fills, by name.
inline void FillPromotionItemScratch() { FillItemScratch(ItemScratchKinds::Promotion); }
inline void FillCommissionItemScratch() { FillItemScratch(ItemScratchKinds::Commission); }

// --- the item lists by kind -----------------------------------------------------
// Where the items of one kind are listed: the data module's shared list
// dataset and its columns, as in the table above.
struct ItemSource {
    db::DataSet* list = nullptr;
    QString kind;
    QString codeField;
    QString nameField;
    QString priceField;
};

// The source of a kind ("服务项目", "产品", "会员卡", "套餐"); list is nullptr
// for any other text.
ItemSource ItemSourceOf(const QString& kind);

// Visits the enabled rows ([禁用] = 0) of a source in code order. The shared
// list is opened with that filter whatever filter another window left on it,
// and is left closed and unfiltered, also when the visit throws.
void ForEachEnabledItem(const ItemSource& source, const std::function<void(const db::DataSet&)>& visit);
