#pragma once
#include <QDateTime>

#include "platform/db/cellstore.h"
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <memory>
#include <vector>

#include "platform/db/connection.h"
#include "platform/db/filter.h"

struct sqlite3_stmt;

namespace db {

class FilterExpr;

// One column of an open dataset.
struct FieldInfo {
    enum class Type { Text, Integer, Double, Boolean, DateTime, Unknown };
    QString name;         // result column name (alias when the SQL gives one)
    QString table;        // origin table, empty for expressions
    QString column;       // origin column, empty for expressions
    Type type = Type::Unknown;
};

// A query or dataset of the data module: SQL text with :name parameters,
// executed alone or opened with all rows in memory, a current row, fields
// read by name, client-side filters, and edits posted back to the origin
// table by rowid (also through column aliases).
//
// Reading a field: Null reads as "" / 0 / false through the typed readers.
class DataSet : public QObject, public FilterSource {
    Q_OBJECT
public:
    enum class State { Inactive, Browse, Edit, Insert };

    DataSet(Connection* conn, const QString& name, const QString& sql = QString(), QObject* parent = nullptr);
    ~DataSet() override;

    Connection* connection() const { return m_conn; }
    const QString& name() const { return m_name; }

    // --- SQL and parameters -------------------------------------------------
    // Setting the SQL closes the dataset and forgets the parameters.
    void setSql(const QString& sql);
    const QString& sql() const { return m_sql; }
    // Value types: QString, int/qint64, double, bool, QDateTime, QDate, or a
    // null QVariant for Null. Date-times pass as "yyyy-MM-dd HH:mm:ss".
    void setParam(const QString& name, const QVariant& value);
    void setParamNull(const QString& name) { setParam(name, QVariant()); }
    void clearParams();
    // Parameter names in the SQL text, without the colon, in order of first use.
    QStringList paramNames() const;

    // Runs an insert, update or delete; returns the rows changed.
    int exec();
    // Opens a select with all rows in memory and moves to the first row.
    void open();
    void close();
    // close() + open() with the same parameters, keeping the filter and,
    // where it is still there, the current row.
    void reopen();
    bool isOpen() const { return m_state != State::Inactive; }
    State state() const { return m_state; }

    // --- rows ---------------------------------------------------------------
    // Counts and positions are of the rows the filter lets through.
    int recordCount() const { return int(m_visible.size()); }
    bool isEmpty() const { return m_visible.empty(); }
    int recNo() const { return m_cur; } // 0-based, -1 when empty
    void setRecNo(int row);
    void first();
    void last();
    void next();
    void prior();
    bool eof() const { return m_eof; }
    bool bof() const { return m_bof; }
    // A walk over the rows (first() … next() until eof()) inside a Walk does not
    // announce its moves: a grid bound to the dataset does not follow every
    // row. When the outermost Walk ends, the row that was current when it began
    // is current again and is announced once.
    class Walk {
    public:
        explicit Walk(DataSet& ds);
        ~Walk();
        Walk(const Walk&) = delete;
        Walk& operator=(const Walk&) = delete;

    private:
        DataSet& m_ds;
    };
    bool walking() const { return m_walks > 0; }
    // Finds the first row whose field equals the value (texts without case), makes it current.
    bool locate(const QString& field, const QVariant& value);

    // --- fields -------------------------------------------------------------
    int fieldCount() const { return int(m_fields.size()); }
    const FieldInfo& fieldInfo(int i) const { return m_fields[size_t(i)]; }
    QString fieldName(int i) const { return m_fields[size_t(i)].name; }
    // -1 when absent. Names compare without case, brackets allowed.
    int fieldIndex(const QString& name) const;
    int fieldIndexOrThrow(const QString& name) const;

    // The current row (or the edit buffer while editing).
    QVariant value(const QString& field) const;
    QVariant value(int col) const;
    QString asString(const QString& field) const;
    QString asString(int col) const;
    qint64 asInt(const QString& field) const { return asInt(fieldIndexOrThrow(field)); }
    qint64 asInt(int col) const;
    double asDouble(const QString& field) const { return asDouble(fieldIndexOrThrow(field)); }
    double asDouble(int col) const;
    bool asBool(const QString& field) const { return asBool(fieldIndexOrThrow(field)); }
    bool asBool(int col) const;
    QDateTime asDateTime(const QString& field) const;
    bool isNull(const QString& field) const;

    // Any visible row, for models and reports.
    QVariant valueAt(int row, int col) const;
    // The display text of a value the way grids and reports show it.
    static QString displayText(const QVariant& v, FieldInfo::Type type);

    // --- editing ------------------------------------------------------------
    void edit();
    void append();
    void setValue(const QString& field, const QVariant& value);
    void setValue(int col, const QVariant& value);
    void post();
    void cancel();
    void deleteRow();

    // Edits are kept back until updateBatch() (the rights grid).
    void setBatchUpdates(bool on) { m_batch = on; }
    bool batchUpdates() const { return m_batch; }
    bool hasPendingUpdates() const { return !m_pending.empty(); }
    void updateBatch();
    void cancelBatch();

    // --- client-side filter -------------------------------------------------
    // Jet-style filter text: [col] like '*x*', =, <>, <, <=, >, >=, =null,
    // <>null, joined by and / or. Never sent to the database.
    void setFilter(const QString& filter);
    const QString& filter() const { return m_filterText; }
    void setFiltered(bool on);
    bool filtered() const { return m_filtered; }
    // A filter by a predicate over the row (for cases a text cannot say).
    void setFilterFunction(std::function<bool(const DataSet&, int rawRow)> f);

    // Raw (unfiltered) access, mainly for filters and tools.
    int rawRowCount() const { return m_rowCount; }
    const QVariant& rawValue(int rawRow, int col) const { return m_cells[size_t(rawRow) * m_stride + size_t(col)]; }

signals:
    // The set of rows changed (open, close, filter, append, delete).
    void rowsReset();
    // The values of one visible row changed (post).
    void rowChanged(int row);
    // The current row moved.
    void currentChanged(int row);

private:
    // What a client filter reads.
    int filterField(const QString& name) const override { return fieldIndex(name); }
    const QVariant& filterCell(int rawRow, int col) const override { return rawValue(rawRow, col); }

    struct Prepared;
    void prepare();
    void describeStatement();
    // Gives the statement to the connection's cache for the next use of its text.
    void keepPrepared();
    void bindParams();
    void loadRows();
    void applyFilter();
    void setCurrent(int row, bool notify = true);
    void requireOpen(const char* what) const;
    void requireRow(const char* what) const;
    void writeRow(int rawRow, const std::vector<QVariant>& before, const std::vector<QVariant>& after);
    qint64 insertRow(const std::vector<QVariant>& values, std::vector<qint64>& rowids);
    void refreshRawRow(int rawRow);
    const QVariant& currentCell(int col) const;
    QString describe() const;

    Connection* m_conn;
    QString m_name;
    QString m_sql;
    // Parameter values by their place in Prepared::names; m_given marks those set.
    std::vector<QVariant> m_values;
    std::vector<char> m_given;
    std::unique_ptr<Prepared> m_prep;

    State m_state = State::Inactive;
    std::vector<FieldInfo> m_fields;
    bool m_namesDistinct = false;   // see fieldIndex()
    // Origin tables that rows can be posted back to, with the rowid column of each.
    QStringList m_tables;
    size_t m_stride = 0;            // fields + one rowid per origin table
    CellStore m_cells;              // m_rowCount * m_stride
    int m_rowCount = 0;
    int m_lastRows = 0;             // rows of the last result read (kept over close)
    static constexpr int kRoomFromRows = 64;
    std::vector<char> m_deleted;    // raw rows removed by deleteRow()
    std::vector<int> m_visible;     // raw row of each visible row
    int m_cur = -1;
    int m_walks = 0;        // Walk scopes open
    int m_walkStart = -1;   // the row current when the outermost one began
    bool m_eof = true;
    bool m_bof = true;

    std::vector<QVariant> m_buffer; // edit/insert buffer (stride wide)
    std::vector<char> m_touched;

    bool m_batch = false;
    struct PendingRow { int rawRow; std::vector<QVariant> before; };
    std::vector<PendingRow> m_pending;

    QString m_filterText;
    bool m_filtered = false;
    std::unique_ptr<FilterExpr> m_filterExpr;
    std::function<bool(const DataSet&, int)> m_filterFn;
};

// Reads one column of a select into a list, in the order returned (combo boxes).
QStringList loadColumn(Connection& conn, const QString& sql, const QString& column = QString());

} // namespace db
