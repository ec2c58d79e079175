#pragma once
#include <QString>
#include <QStringList>
#include <QVariantMap>

namespace db {
class DataSet;
}

// The lines of a document being collected, held in a scratch table of their
// own: one row per line, numbered in a line-number column, each with an
// amount. The total is always the sum of the rows that are there, so it
// cannot drift from the lines whatever adds, changes or removes them.
//
// A line set is a view of one data-module dataset over "select * from
// [table]"; it owns nothing and is cheap to make where it is needed.
class LineSet {
public:
    struct Columns {
        QString lineNumber; // "行号"; empty: the table numbers its lines itself
        QString amount;     // "金额"
    };

    LineSet(db::DataSet* lines, const QString& table, Columns columns);

    db::DataSet* dataSet() const { return m_lines; }
    const QString& table() const { return m_table; }
    const Columns& columns() const { return m_columns; }

    // Closes the dataset, empties the table and opens it again, empty.
    void reset();
    void close();
    bool isOpen() const;
    // Open and holding at least one line.
    bool hasLines() const;
    int count() const;
    // The sum of the amounts of every line, to whole fen; 0 when closed.
    double total() const;
    // The plain sum of a column over every line (counts, points); 0 when closed.
    double sum(const QString& column) const;

    // Appends a line from values by field name and posts it; its number is
    // one more than the lines held before. Returns that number. A post the
    // database refuses adds no line, and throws.
    int append(const QVariantMap& values);
    // Sets fields of the current line and posts it. A post the database
    // refuses leaves the line as the table holds it, and throws.
    void updateCurrent(const QVariantMap& values);
    void removeCurrent();
    // Appends a copy of every line of `from`, numbered on after the lines
    // held here (its own number + the count before); returns the sum of
    // the amounts copied. Both sets have the same columns.
    double appendAll(const LineSet& from);

private:
    db::DataSet* m_lines;
    QString m_table;
    Columns m_columns;
};

// The product list that lines are picked from: a search box over some of its
// columns on top of conditions of its own, and the look-up by barcode.
namespace productpick {

// The client-side filter of a search: the like conditions of the text on the
// columns joined by " or ", put in parentheses when the list has conditions
// of its own, which come first ("[禁用]=0 and ([a] like '*x*' or [b] like
// '*x*')"). An empty text: the list's own conditions alone.
QString searchFilter(const QStringList& columns, const QString& text, const QString& ownConditions = QString());
// Switches the list's filter off and then on with the search filter.
void search(db::DataSet& list, const QStringList& columns, const QString& text,
            const QString& ownConditions = QString());
// Opens the look-up "... where [条码]=:tm" for the trimmed barcode; true when
// it found a product, the first found being its current row. An empty
// barcode finds nothing without a look-up.
bool findByBarcode(db::DataSet& lookup, const QString& barcode);

} // namespace productpick
