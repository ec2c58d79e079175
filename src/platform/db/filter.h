#pragma once
#include <QString>
#include <QVariant>
#include <memory>

namespace db {

// What a filter reads of the rows it is evaluated on: the column of a field
// name (aliases included; -1 when none) and a raw cell.
class FilterSource {
public:
    virtual int filterField(const QString& name) const = 0;
    virtual const QVariant& filterCell(int rawRow, int col) const = 0;

protected:
    ~FilterSource() = default;
};

// A parsed client-side filter text, evaluated against the raw rows of a
// dataset. Column names are resolved once against the dataset's fields
// (aliases included). Throws db::Error on a malformed text or an unknown column.
class FilterExpr {
public:
    static std::unique_ptr<FilterExpr> parse(const QString& text, const FilterSource& ds);
    virtual ~FilterExpr() = default;
    virtual bool matches(const FilterSource& ds, int rawRow) const = 0;
};

// Jet-like text comparison used by filters and locate: without case.
int compareText(const QString& a, const QString& b);

} // namespace db
