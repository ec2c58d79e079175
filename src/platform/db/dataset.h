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
    bool isOpen() const {
        settleFirst();
        return m_state != State::Inactive;
    }
    State state() const {
        settleFirst();
        return m_state;
    }

    // --- reading in steps (long lists of a period) -------------------------
    // Opens like open(), but reads only the first rows now and the rest in
    // short turns of the event loop; each turn announces the rows it added
    // (rowsAppended). The engine finds the first row on a thread of its own
    // (a sorted or grouped result is all sorted or summed before its first
    // row), so the window keeps painting; an earlier result stays (and stays
    // current) till then, a closed dataset stays closed. Whatever needs the
    // whole result reads the rest first: recordCount(), last(), locate(), a
    // Walk, editing, raw access, setRecNo() past the rows read; next() reads
    // on at the last row read. Any other use of the dataset waits for the
    // first rows (those who need not wait follow firstRowsShown and
    // readFinished). Its rows are for reading only: they cannot be edited or
    // deleted.
    void openInSteps();
    // Rows of the result are still unread (or the first ones still awaited).
    bool reading() const { return m_read != nullptr; }
    // The earlier result is still shown while the first new rows are awaited.
    bool awaitingFirstRows() const { return m_awaitingFirst; }
    // Reads the rest now.
    void finishRead() const;
    // Stops reading: the result shown before openInSteps() is back, as it
    // was, and nothing of the new one stays.
    void cancelRead();
    // Rows read so far (visible ones): what a grid shows while reading.
    int loadedCount() const { return int(m_visible.size()); }
    // Rows read at once and at most in each later turn (tests set small
    // numbers; 0 restores the defaults).
    static void setReadSteps(int firstRows, int turnRows);

    // --- rows ---------------------------------------------------------------
    // Counts and positions are of the rows the filter lets through.
    int recordCount() const {
        finishRead();
        return int(m_visible.size());
    }
    bool isEmpty() const;
    int recNo() const { // 0-based, -1 when empty
        settleFirst();
        return m_cur;
    }
    void setRecNo(int row);
    void first();
    void last();
    void next();
    void prior();
    bool eof() const {
        settleFirst();
        return m_eof;
    }
    bool bof() const {
        settleFirst();
        return m_bof;
    }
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

    // Any visible row read so far, for models and reports.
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
    // setFiltered(false), setFilter(filter), then setFiltered(true) unless
    // the filter is empty, with one change of the rows.
    void replaceFilter(const QString& filter);
    // A filter by a predicate over the row (for cases a text cannot say).
    void setFilterFunction(std::function<bool(const DataSet&, int rawRow)> f);

    // Raw (unfiltered) access, mainly for filters and tools.
    int rawRowCount() const {
        finishRead();
        return m_rowCount;
    }
    const QVariant& rawValue(int rawRow, int col) const { return m_cells[size_t(rawRow) * m_stride + size_t(col)]; }

signals:
    // The set of rows changed (open, close, filter, append, delete).
    void rowsReset();
    // The values of one visible row changed (post).
    void rowChanged(int row);
    // The current row moved.
    void currentChanged(int row);
    // A read in steps added the visible rows first..last at the end.
    void rowsAppended(int first, int last);
    // A read in steps began (true) or ended, read whole or cancelled (false).
    void readingChanged(bool reading);
    // A read in steps shows its first rows (its first row is current).
    void firstRowsShown();
    // A read in steps has all its rows (just before readingChanged(false)).
    void readFinished();
    // cancelRead() stopped a read: the earlier result is back.
    void readCancelled();

private:
    // What a client filter reads.
    int filterField(const QString& name) const override { return fieldIndex(name); }
    const QVariant& filterCell(int rawRow, int col) const override { return rawValue(rawRow, col); }

    struct Prepared;
    struct Reading;
    // Waits for the first rows of a read in steps.
    void settleFirst() const {
        if (m_awaitingFirst)
            const_cast<DataSet*>(this)->showFirstRows();
    }
    void showFirstRows();
    void startRead(bool awaitOnThread);
    // Reads up to rows more rows of a read in steps; false once it ended.
    bool readChunk(int rows);
    void readTurn();
    void endRead(bool restore);
    void scheduleTurn();
    void inferTypes(int fromRow);
    // The filter text parsed once; passesFilter then reads only its parsed form.
    void parseFilter();
    bool passesFilter(int rawRow) const;
    void rewind();
    void prepare();
    void describeStatement();
    // Gives the statement to the connection's cache for the next use of its text.
    void keepPrepared();
    void bindParams();
    void loadRows();
    void openRows(CellStore& storage);
    void completeRead();
    void readUntilVisible(int rows);
    void announceAppended(int before);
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

    std::unique_ptr<Reading> m_read;
    bool m_awaitingFirst = false;  // a thread steps to the first row
};

// Reads one column of a select into a list, in the order returned (combo boxes).
QStringList loadColumn(Connection& conn, const QString& sql, const QString& column = QString());

} // namespace db
