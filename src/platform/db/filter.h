#pragma once
#include <QString>
#include <memory>

namespace db {

class DataSet;

// A parsed client-side filter text, evaluated against the raw rows of a
// dataset. Column names are resolved once against the dataset's fields
// (aliases included). Throws db::Error on a malformed text or an unknown column.
class FilterExpr {
public:
    static std::unique_ptr<FilterExpr> parse(const QString& text, const DataSet& ds);
    virtual ~FilterExpr() = default;
    virtual bool matches(const DataSet& ds, int rawRow) const = 0;
};

// Jet-like text comparison used by filters and locate: without case.
int compareText(const QString& a, const QString& b);

} // namespace db
