/*
 * Keeps the lines of a document in a work table, reached through a dataset that the caller
 * supplies, and offers product search for picking them. A set is started with reset(), which
 * leaves the table empty and open; lines are then appended, changed or copied in from another set,
 * and totals are read from the open rows. The queries on state and sums also work on a closed set,
 * while the editing methods go straight to the dataset.
 */
#include "shared/lineset.h"

#include "platform/db/dataset.h"
#include "platform/input/inputrules.h"
#include "shared/catalogue.h"
#include "shared/coderules.h"
#include "shared/qmsvkrDM.h"

LineSet::LineSet(db::DataSet* lines, const QString& table, Columns columns)
    : m_lines(lines), m_table(table), m_columns(std::move(columns)) {}

void LineSet::reset() {
    // Closed before the delete and opened after it, so that the dataset holds none of the deleted
    // rows.
    m_lines->close();
    qmsvkrDMForm->execChange(QStringLiteral("delete from [%1]").arg(m_table));
    m_lines->open();
}

void LineSet::close() { m_lines->close(); }

bool LineSet::isOpen() const { return m_lines && m_lines->isOpen(); }

bool LineSet::hasLines() const { return isOpen() && !m_lines->isEmpty(); }

int LineSet::count() const { return isOpen() ? m_lines->recordCount() : 0; }

namespace {

// Summed wide, so whole-fen amounts stay exact however many lines there are.
long double columnSum(const db::DataSet& lines, const QString& column) {
    // The column is looked up once, ahead of the loop, and rows are read by index, so the current
    // line stays where it is.
    const int col = lines.fieldIndexOrThrow(column);
    long double sum = 0;
    for (int r = 0; r < lines.recordCount(); ++r)
        sum += lines.valueAt(r, col).toDouble();
    return sum;
}

} // namespace

// Rounded once, after adding, so that rounding differences of single lines do not pile up.
double LineSet::total() const { return isOpen() ? RoundMoney(double(columnSum(*m_lines, m_columns.amount))) : 0; }

double LineSet::sum(const QString& column) const { return isOpen() ? double(columnSum(*m_lines, column)) : 0; }

int LineSet::append(const QVariantMap& values) {
    // Taken before the append, while the count covers only the existing lines: after three lines
    // the new one is number 4.
    const int number = count() + 1;
    m_lines->append();
    if (!m_columns.lineNumber.isEmpty())
        m_lines->setValue(m_columns.lineNumber, number);
    // Set after the line number, so a value given for that column replaces it.
    for (auto it = values.begin(); it != values.end(); ++it)
        m_lines->setValue(it.key(), it.value());
    catalogue::postOrCancel(*m_lines);
    return number;
}

void LineSet::updateCurrent(const QVariantMap& values) {
    m_lines->edit();
    for (auto it = values.begin(); it != values.end(); ++it)
        m_lines->setValue(it.key(), it.value());
    catalogue::postOrCancel(*m_lines);
}

void LineSet::removeCurrent() { m_lines->deleteRow(); }

double LineSet::appendAll(const LineSet& from) {
    db::DataSet& src = *from.dataSet();
    const int before = count();
    long double sum = 0;
    db::DataSet::Walk walk(src); // the picker's grid does not follow
    for (src.first(); !src.eof(); src.next()) {
        m_lines->append();
        for (int c = 0; c < src.fieldCount(); ++c) {
            // Fields are matched by name, so this set needs each field of the source.
            const QString field = src.fieldName(c);
            if (!m_columns.lineNumber.isEmpty() && field.compare(m_columns.lineNumber, Qt::CaseInsensitive) == 0)
                m_lines->setValue(field, src.asInt(c) + before);
            else
                m_lines->setValue(field, src.value(c));
        }
        m_lines->post();
        // Only the copied lines are summed; the result is not this set's total.
        sum += src.asDouble(from.columns().amount);
    }
    return RoundMoney(double(sum));
}

namespace productpick {

QString searchFilter(const QStringList& columns, const QString& text, const QString& ownConditions) {
    const QString group = orFilter(columns, text);
    if (group.isEmpty())
        return ownConditions;
    if (ownConditions.isEmpty())
        return group;
    // Without the parentheses "a and b or c" would read "(a and b) or c".
    return ownConditions + QStringLiteral(" and (") + group + QLatin1Char(')');
}

void search(db::DataSet& list, const QStringList& columns, const QString& text, const QString& ownConditions) {
    applyFilter(list, searchFilter(columns, text, ownConditions));
}

bool findByBarcode(db::DataSet& lookup, const QString& barcode) {
    const QString code = barcode.trimmed();
    // A blank code returns before the lookup is touched, so its earlier rows may remain; the
    // result tells whether they belong to this code.
    if (code.isEmpty())
        return false;
    // Reopened so that the query runs with the new code; on success the lookup stays open on the
    // match.
    lookup.close();
    lookup.setParam(QStringLiteral("tm"), code);
    lookup.open();
    return !lookup.isEmpty();
}

} // namespace productpick
