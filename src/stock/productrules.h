#pragma once
#include <QList>
#include <QString>

class QComboBox;

namespace db {
class DataSet;
}

// The rules of the product records and product sets: what a save writes,
// what a component is worth, how the set's totals move, and the filter of
// the product lists. Statements go through the data module's ADOQ_change
// with named parameters; each save runs as one unit.

// A product as the product dialog saves it (texts trimmed, prices rounded).
struct ProductRecord {
    QString code;     // 产品编号, the key; never changed after adding
    QString name;     // 产品名称
    QString category; // 类别, empty when none is chosen
    QString barcode;  // 条码
    QString unit;     // 单位, empty when none is chosen
    QString spec;     // 规格
    double purchasePrice = 0; // 进价; a new product's 成本价 too
    double salePrice = 0;     // 售价
    double floorPrice = 0;    // 底价
    QString remark;           // 备注
    bool isSet = false;       // 套装组合
};

// One component of a set, a row of [临时套装产品] / [套装产品].
struct SetComponent {
    QString code;
    QString name;
    double quantity = 0; // units of the component in one set, may have decimals
    double value = 0;    // Round(100 × 售价 × 数量) / 100 when it was entered
};

// Saves the product in one db::Transaction: adding inserts it with no
// stock (库存数量 and 库存总价 0, 成本价 = 进价, not disabled, no points);
// modifying rewrites its data and never its stock, cost price, 禁用 or
// points, and first removes its components whether or not it is still a
// set. The components are then written when it is a set. A failure half
// way throws and leaves nothing of the save.
void SaveProduct(const ProductRecord& product, bool adding, const QList<SetComponent>& components);

// Deletes a set's components ([套装产品] rows of the set) in the running
// transaction of the caller, who then deletes the product row.
void DeleteSetComponents(const QString& setCode);

// The rows of the component scratch list, in order.
QList<SetComponent> ReadComponents(db::DataSet& scratch);

// The units and the value of all components of the set being edited
// (`cpsl`, `zjz` of the product dialog).
struct SetTotals {
    double units = 0;
    double value = 0;
};

// The value of a component: Round(100 × price × quantity) / 100, half to even.
double ComponentValue(double salePrice, double quantity);

// The line under the component grid: "  由 " + units + " 件产品组成套装，
// 总价值 " + value + " 元", both as decimal texts without trailing zeros.
QString SetSummaryText(const SetTotals& totals);

// A quantity typed into a component field: an empty text is 0; anything that
// is not a finite decimal number ("1.2.3", letters, "1e309") is refused.
// Returns false, with no value, for a refused text.
bool ReadQuantity(const QString& text, double& quantity);
// What the quantity fields say when they refuse a text.
inline const QString kBadQuantityText = QStringLiteral("请输入正确的数量！");

// The product lists' filter ([产品信息]): the category unless "所有类别" is
// shown, the trimmed name when given (查询 only), and the enabled products
// unless the disabled ones are shown; joined by " and ", empty for none.
QString ProductFilter(const QComboBox* categories, const QString& name, bool showDisabled);
inline const QString kAllCategories = QStringLiteral("所有类别");

// "所有类别" and every [产品类别].[类别名称] in table order, the first selected.
void FillCategoryFilter(QComboBox* list);
