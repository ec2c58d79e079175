/*
 * Writes products with their set components to the database and supplies the conversions, texts
 * and list conditions that go with them. For a save, ReadComponents turns the scratch rows into
 * the list that SaveProduct stores, with the product row and its components in one transaction.
 * For a list, FillCategoryFilter loads the category choices and ProductFilter later turns the
 * chosen one, a name and the disabled switch into a filter text.
 */
#include "stock/productrules.h"

#include <QComboBox>
#include <cmath>

#include "platform/db/connection.h"
#include "platform/db/dataset.h"
#include "platform/format/numbers.h"
#include "platform/input/inputrules.h"
#include "shared/catalogue.h"
#include "shared/coderules.h"
#include "shared/qmsvkrDM.h"

namespace {

const QString kInsertProduct = QStringLiteral(
    "insert into [产品信息] ([产品编号],[产品名称],[类别],[条码],[单位],[规格],[进价],[售价],[成本价],[底价],[库存数量],"
    "[库存总价],[禁用],[套装组合],[备注],[启用积分],[积分])"
    " values(:cpbh,:cpmc,:lb,:tm,:dw,:gg,:jj,:sj,:cbj,:dj,:kcsl,:kczj,:jy,:tzzh,:bz,:qyjf,:jf)");
// Stock, cost price, 禁用 and the points stay as they are.
const QString kUpdateProduct = QStringLiteral(
    "update [产品信息] set [产品名称]=:cpmc,[类别]=:lb,[条码]=:tm,[单位]=:dw,[规格]=:gg,[进价]=:jj,[售价]=:sj,[底价]=:dj,"
    "[套装组合]=:tzzh,[备注]=:bz where [产品编号]=:cpbh");
// Matches the set's own code only; rows in which the product is a component of some other set
// stay.
const QString kDeleteComponents = QStringLiteral("delete from [套装产品] where [套装编号]=:tzbh");
const QString kInsertComponent = QStringLiteral(
    "insert into [套装产品] ([套装编号],[产品编号],[产品名称],[数量],[价值]) values(:tzbh,:cpbh,:cpmc,:sl,:jz)");

} // namespace

// Components are replaced, not compared: a set stored with three components and saved with two has
// three rows deleted and two inserted. When isSet is false the list is ignored, so a set turned
// into an ordinary product loses its components. An update finds its row by p.code and cannot
// change that code.
void SaveProduct(const ProductRecord& p, bool adding, const QList<SetComponent>& components) {
    TqmsvkrDMForm& dm = *qmsvkrDMForm;
    db::Transaction tx(dm.mainADOC);
    if (!adding)
        DeleteSetComponents(p.code);
    QVariantMap params{
        {QStringLiteral("cpbh"), p.code},         {QStringLiteral("cpmc"), p.name},
        {QStringLiteral("lb"), p.category},       {QStringLiteral("tm"), p.barcode},
        {QStringLiteral("dw"), p.unit},           {QStringLiteral("gg"), p.spec},
        {QStringLiteral("jj"), p.purchasePrice},  {QStringLiteral("sj"), p.salePrice},
        {QStringLiteral("dj"), p.floorPrice},     {QStringLiteral("tzzh"), p.isSet},
        {QStringLiteral("bz"), p.remark},
    };
    // These values are bound for the insert only, as the update statement has no such parameters.
    // A product added with purchase price 12.5 starts with cost price 12.5, stock 0 and stock
    // value 0, not disabled and without points.
    if (adding) {
        params.insert(QStringLiteral("cbj"), p.purchasePrice);
        params.insert(QStringLiteral("kcsl"), 0.0);
        params.insert(QStringLiteral("kczj"), 0.0);
        params.insert(QStringLiteral("jy"), false);
        params.insert(QStringLiteral("qyjf"), false);
        params.insert(QStringLiteral("jf"), 0);
    }
    dm.execChange(adding ? kInsertProduct : kUpdateProduct, params);
    if (p.isSet)
        for (const SetComponent& c : components)
            dm.execChange(kInsertComponent, {{QStringLiteral("tzbh"), p.code},
                                             {QStringLiteral("cpbh"), c.code},
                                             {QStringLiteral("cpmc"), c.name},
                                             {QStringLiteral("sl"), c.quantity},
                                             {QStringLiteral("jz"), c.value}});
    // Reached only when every statement has succeeded; an exception before it leaves the old
    // product and components in place.
    tx.commit();
}

// Opens no transaction itself. Within SaveProduct it runs inside the caller's, so the deletion
// stands or falls with the rest of the save.
void DeleteSetComponents(const QString& setCode) {
    qmsvkrDMForm->execChange(kDeleteComponents, {{QStringLiteral("tzbh"), setCode}});
}

// A closed or empty scratch list gives an empty result before any field is looked up. The four
// fields are then resolved once ahead of the loop, so a missing one throws before a row is read.
QList<SetComponent> ReadComponents(db::DataSet& scratch) {
    QList<SetComponent> out;
    if (!scratch.isOpen() || scratch.isEmpty())
        return out;
    const int code = scratch.fieldIndexOrThrow(QStringLiteral("产品编号"));
    const int name = scratch.fieldIndexOrThrow(QStringLiteral("产品名称"));
    const int quantity = scratch.fieldIndexOrThrow(QStringLiteral("数量"));
    const int value = scratch.fieldIndexOrThrow(QStringLiteral("价值"));
    for (int row = 0; row < scratch.recordCount(); ++row)
        out.append({scratch.valueAt(row, code).toString(), scratch.valueAt(row, name).toString(),
                    scratch.valueAt(row, quantity).toDouble(), scratch.valueAt(row, value).toDouble()});
    return out;
}

double ComponentValue(double salePrice, double quantity) { return RoundMoney(salePrice, quantity); }

QString SetSummaryText(const SetTotals& totals) {
    return QStringLiteral("  由 ") + formatNumber(totals.units) + QStringLiteral(" 件产品组成套装，总价值 ") +
           formatNumber(totals.value) + QStringLiteral(" 元");
}

// Blank text counts as 0 and succeeds. Text that parseFloat rejects returns false and leaves
// quantity unchanged, because the exception comes before the assignment. Zero and negative numbers
// are not refused here.
bool ReadQuantity(const QString& text, double& quantity) {
    if (text.trimmed().isEmpty()) {
        quantity = 0;
        return true;
    }
    try {
        quantity = parseFloat(text);
    } catch (const ConversionError&) {
        return false;
    }
    return true;
}

// The enabled-only condition is added unless disabled products are wanted, so the default view
// hides them whatever the category and name.
QString ProductFilter(const QComboBox* categories, const QString& name, bool showDisabled) {
    FilterBuilder f;
    f.listChoice(QStringLiteral("[类别]"), categories);
    f.like(QStringLiteral("[产品名称]"), name);
    if (!showDisabled)
        f.add(catalogue::EnabledOnly);
    return f.text();
}

// Cleared first so that repeated openings do not add the categories twice. The fixed entry goes in
// ahead of the stored names, which makes index 0 the choice for all categories; an earlier
// selection is lost.
void FillCategoryFilter(QComboBox* list) {
    list->clear();
    list->addItem(kAllCategories);
    list->addItems(qmsvkrDMForm->listColumn(QStringLiteral("select [类别名称] from [产品类别]")));
    list->setCurrentIndex(0);
}
