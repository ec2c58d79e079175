#include "platform/db/dataset.h"

#include <QDate>
#include <QElapsedTimer>
#include <QRegularExpression>
#include <QStringEncoder>
#include <QTimer>
#include <atomic>
#include <climits>
#include <cstring>
#include <sqlcipher/sqlite3.h>
#include <string>
#include <thread>

#include "platform/db/dberror.h"
#include "platform/db/filter.h"
#include "platform/format/numbers.h"

namespace db {

namespace {

const QString kDateTimeFormat = QStringLiteral("yyyy-MM-dd HH:mm:ss");

QString bracket(const QString& name) { return QLatin1Char('[') + name + QLatin1Char(']'); }

// Names compare without case; most callers spell them as the SQL does, so
// the exact comparison comes first (folding never changes a name's length).
bool sameName(QStringView a, QStringView b) {
    return a.size() == b.size() && (a == b || a.compare(b, Qt::CaseInsensitive) == 0);
}

QString stripBrackets(QString n) {
    n = n.trimmed();
    if (n.startsWith(u'[') && n.endsWith(u']'))
        n = n.mid(1, n.size() - 2);
    return n;
}

FieldInfo::Type typeFromDecl(const char* decl) {
    if (!decl)
        return FieldInfo::Type::Unknown;
    const QByteArray d = QByteArray(decl).toUpper();
    if (d.contains("BOOL"))
        return FieldInfo::Type::Boolean;
    if (d.contains("INT"))
        return FieldInfo::Type::Integer;
    if (d.contains("DOUB") || d.contains("REAL") || d.contains("FLOA") || d.contains("NUM"))
        return FieldInfo::Type::Double;
    if (d.contains("DATE") || d.contains("TIME"))
        return FieldInfo::Type::DateTime;
    return FieldInfo::Type::Text;
}

void bindText(sqlite3_stmt* st, int idx, const QString& text, QByteArray* keep) {
    if (!keep) {
        const QByteArray t = text.toUtf8();
        sqlite3_bind_text(st, idx, t.constData(), int(t.size()), SQLITE_TRANSIENT);
        return;
    }
    // Into the parameter's own buffer, which stays until the statement is
    // bound again: once it has room, no allocation and no copy by the engine.
    QStringEncoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    keep->resize(qsizetype(utf8.requiredSpace(text.size())));
    const char* end = utf8.appendToBuffer(keep->data(), text);
    keep->resize(qsizetype(end - keep->constData()));
    sqlite3_bind_text(st, idx, keep->constData(), int(keep->size()), SQLITE_STATIC);
}

// keep: a buffer for a text that lives until the statement is bound again
// (or null: the engine takes a copy).
void bindValue(sqlite3_stmt* st, int idx, const QVariant& v, QByteArray* keep = nullptr) {
    if (!v.isValid() || v.isNull()) {
        sqlite3_bind_null(st, idx);
        return;
    }
    switch (v.typeId()) {
    case QMetaType::Bool: sqlite3_bind_int(st, idx, v.toBool() ? 1 : 0); return;
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort: sqlite3_bind_int64(st, idx, v.toLongLong()); return;
    case QMetaType::Double:
    case QMetaType::Float: sqlite3_bind_double(st, idx, v.toDouble()); return;
    case QMetaType::QDateTime: bindText(st, idx, v.toDateTime().toString(kDateTimeFormat), keep); return;
    case QMetaType::QDate: bindText(st, idx, QDateTime(v.toDate(), QTime(0, 0)).toString(kDateTimeFormat), keep); return;
    default: bindText(st, idx, v.toString(), keep); return;
    }
}

// The texts of one column read last, by a hash of their bytes: a text equal
// to one of them shares its QString instead of being decoded and stored again.
// Card types, genders, consultants and the like repeat over thousands of rows.
class TextCache {
public:
    QString text(const char* p, int n) {
        uint32_t h = 2166136261u;
        for (int i = 0; i < n; ++i)
            h = (h ^ uint8_t(p[i])) * 16777619u;
        Entry& e = m_slots[h % kSlots];
        if (e.used && e.hash == h && e.bytes.size() == size_t(n) && std::memcmp(e.bytes.data(), p, size_t(n)) == 0)
            return e.text;
        e.used = true;
        e.hash = h;
        e.bytes.assign(p, size_t(n));
        e.text = QString::fromUtf8(p, n);
        return e.text;
    }

private:
    static constexpr uint32_t kSlots = 31;
    struct Entry {
        bool used = false;
        uint32_t hash = 0;
        std::string bytes;
        QString text;
    };
    Entry m_slots[kSlots];
};

QVariant readValue(sqlite3_stmt* st, int col, FieldInfo::Type type, TextCache* texts = nullptr) {
    switch (sqlite3_column_type(st, col)) {
    case SQLITE_NULL: return QVariant();
    case SQLITE_INTEGER: {
        const qint64 n = sqlite3_column_int64(st, col);
        if (type == FieldInfo::Type::Boolean)
            return QVariant(n != 0);
        if (type == FieldInfo::Type::Double)
            return QVariant(double(n));
        return QVariant(qlonglong(n));
    }
    case SQLITE_FLOAT: return QVariant(sqlite3_column_double(st, col));
    default: {
        const char* p = reinterpret_cast<const char*>(sqlite3_column_text(st, col));
        const int n = sqlite3_column_bytes(st, col);
        return QVariant(texts ? texts->text(p, n) : QString::fromUtf8(p, n));
    }
    }
}

// A statement that finalizes itself and forgets a closed connection.
struct Stmt {
    sqlite3_stmt* st = nullptr;
    int generation = -1;
    std::shared_ptr<const int> token;
    ~Stmt() { reset(); }
    Stmt() = default;
    Stmt(const Stmt&) = delete;
    Stmt& operator=(const Stmt&) = delete;
    // Parameter names without the colon, by index - 1, read once per statement
    // rather than at every bind.
    std::vector<QString> params;
    // Where the value of each parameter is kept (see DataSet::Prepared::names),
    // -1 for one without a name.
    std::vector<int> places;
    // The bound texts, by index - 1 (see bindText).
    mutable std::vector<QByteArray> texts;
    void set(sqlite3_stmt* s, const Connection* c) {
        reset();
        st = s;
        token = c->generationToken();
        generation = *token;
        for (int i = 1; i <= sqlite3_bind_parameter_count(st); ++i) {
            const char* n = sqlite3_bind_parameter_name(st, i);
            params.push_back(n ? QString::fromUtf8(n + 1) : QString());
        }
        texts.resize(params.size());
    }
    void reset() {
        // A closed connection has finalized its statements already.
        if (st && token && *token == generation)
            sqlite3_finalize(st);
        st = nullptr;
        token.reset();
        params.clear();
        places.clear();
        texts.clear();
    }
    bool valid() const { return st && token && *token == generation; }
    // Done, and its bound texts freed: nothing of it stays open on the file.
    void rest() const {
        if (valid()) {
            sqlite3_reset(st);
            sqlite3_clear_bindings(st);
        }
    }
};

// The columns of a result as a statement declares them.
std::vector<FieldInfo> describeColumns(sqlite3_stmt* st) {
    const int n = sqlite3_column_count(st);
    std::vector<FieldInfo> fields;
    fields.reserve(size_t(std::max(0, n)));
    for (int i = 0; i < n; ++i) {
        FieldInfo f;
        f.name = QString::fromUtf8(sqlite3_column_name(st, i));
        if (const char* t = sqlite3_column_table_name(st, i))
            f.table = QString::fromUtf8(t);
        if (const char* c = sqlite3_column_origin_name(st, i))
            f.column = QString::fromUtf8(c);
        f.type = typeFromDecl(sqlite3_column_decltype(st, i));
        fields.push_back(f);
    }
    return fields;
}

QString errorText(sqlite3* h, const QString& dsName) {
    const QString msg = QString::fromUtf8(sqlite3_errmsg(h));
    return dsName.isEmpty() ? msg : QStringLiteral("%1（%2）").arg(msg, dsName);
}

sqlite3_stmt* prepareOrThrow(Connection* c, const QString& sql, const QString& dsName) {
    if (!c || !c->isOpen())
        throw Error(QStringLiteral("数据库没有连接（%1）").arg(dsName));
    sqlite3_stmt* st = nullptr;
    const QByteArray s = sql.toUtf8();
    if (sqlite3_prepare_v2(c->handle(), s.constData(), int(s.size()), &st, nullptr) != SQLITE_OK) {
        const QString msg = errorText(c->handle(), dsName);
        sqlite3_finalize(st);
        throw Error(msg);
    }
    return st;
}

void stepOrThrow(Connection* c, sqlite3_stmt* st, int rc, const QString& dsName) {
    if (rc != SQLITE_DONE && rc != SQLITE_ROW) {
        const QString msg = errorText(c->handle(), dsName);
        sqlite3_reset(st);
        throw Error(msg);
    }
}

// Sharing equal texts pays only on long results; a look-up of a few rows
// skips it.
constexpr int kShareTextsFrom = 64;

// Reads in steps: the first rows at once (a screen and more), then turns of
// at most this many rows and about this long, so the window stays quick.
constexpr int kFirstRows = 200;
constexpr int kTurnRows = 20000;
constexpr int kTurnMs = 15;
int g_firstRows = kFirstRows;
int g_turnRows = kTurnRows;
std::atomic<quint64> g_readSerial{0};

// Freeing the cells of a long result takes a good part of a second (millions
// of values); a result a read in steps leaves behind goes on a thread of its
// own, so the window is not stopped for it. Its values are no one else's: a
// text shared with the new rows counts its users atomically.
constexpr size_t kFreeAsideCells = 200000;
void releaseCells(CellStore& cells) {
    if (cells.size() < kFreeAsideCells) {
        cells.clear();
        return;
    }
    auto* doomed = new CellStore;
    doomed->swap(cells);
    std::thread([doomed] { delete doomed; }).detach();
}

// The cancel flag of the read a thread steps, seen by the engine's progress
// callback of the connection: it stops that statement only.
thread_local const std::atomic<bool>* t_cancel = nullptr;
int stopWhenCancelled(void*) { return t_cancel && t_cancel->load(std::memory_order_relaxed) ? 1 : 0; }

bool isSelect(const QString& sql) {
    static const QRegularExpression rx(QStringLiteral("^\\s*select\\b"), QRegularExpression::CaseInsensitiveOption);
    return rx.match(sql).hasMatch();
}

} // namespace

// Kept by the connection between uses of the same text (Connection::takeCached).
struct DataSet::Prepared : Connection::CachedStatement {
    Stmt plain;          // the SQL as written
    Stmt withRowids;     // the select with the rowid of each origin table in front
    QStringList rowidTables;
    // The parameter names (without case, in order of first use): a dataset
    // keeps the value of each at its place here, so binding searches no names.
    std::vector<QString> names;
    int slotOf(QStringView name) const {
        // The names differ without case, so one spelt exactly is the match.
        for (size_t i = 0; i < names.size(); ++i)
            if (names[i] == name)
                return int(i);
        for (size_t i = 0; i < names.size(); ++i)
            if (sameName(names[i], name))
                return int(i);
        return -1;
    }
    std::vector<int> slotsOf(const Stmt& s) const {
        std::vector<int> out;
        out.reserve(s.params.size());
        for (const QString& n : s.params)
            out.push_back(n.isNull() ? -1 : slotOf(n));
        return out;
    }
    // The schema the statement was prepared against: one kept in the cache
    // over a schema change is prepared anew, since its columns (and the
    // fields read from them) may have changed with it.
    int schema = -1;
    // The result columns as the statement declares them, read at the first
    // open; every later open of the same statement copies them.
    bool described = false;
    std::vector<FieldInfo> fields;
    bool namesDistinct = false;  // no two field names alike but for case
    // The dataset's m_fields is still the copy of fields made at an earlier
    // open (no column whose type a result decides).
    bool fieldsCopied = false;
    // The statement bindParams() binds: the one about to run.
    const Stmt* next = nullptr;
};

// A read in steps: its statement, and the result shown before it, kept
// until the new one is read whole (or back in its place when cancelled).
// The connection knows it while it lasts and ends it before closing.
struct DataSet::Reading : Connection::ActiveRead {
    DataSet* owner = nullptr;
    quint64 serial = ++g_readSerial;
    sqlite3_stmt* st = nullptr;
    // The handle st steps on: a read handle of the connection (then `own`
    // holds st) or the connection's own handle.
    sqlite3* handle = nullptr;
    bool onReadHandle = false;
    Stmt own;
    // The failed first step's own error text, taken right when it failed.
    QString firstError;
    std::vector<FieldInfo> fields;
    bool namesDistinct = false;
    std::vector<TextCache> texts;
    // The first row, found on a thread while the earlier result is shown.
    std::thread worker;
    std::atomic<bool> cancel{false};
    int firstRc = SQLITE_ROW;
    bool pendingRow = false;   // stepped to, not stored yet
    bool shown = false;        // the new rows replaced the earlier ones
    bool ended = false;
    bool turnScheduled = false;

    struct Earlier {
        State state = State::Inactive;
        std::vector<FieldInfo> fields;
        bool namesDistinct = false;
        QStringList tables;
        size_t stride = 0;
        CellStore cells;
        int rowCount = 0;
        std::vector<char> deleted;
        std::vector<int> visible;
        int cur = -1;
        bool eof = true;
        bool bof = true;
    } earlier;

    void endForClose() override { owner->endRead(true); }
    ~Reading() {
        if (worker.joinable()) {
            cancel = true;
            worker.join();
        }
        // The statement goes before its handle does.
        own.reset();
        if (onReadHandle)
            owner->m_conn->giveBackReadHandle(handle);
        owner->m_conn->removeRead(this);
    }
};

DataSet::DataSet(Connection* conn, const QString& name, const QString& sql, QObject* parent)
    : QObject(parent), m_conn(conn), m_name(name), m_sql(sql), m_prep(std::make_unique<Prepared>()) {
    setObjectName(name);
}

DataSet::~DataSet() {
    endRead(false);
    keepPrepared();
}

void DataSet::keepPrepared() {
    // A statement still valid means its connection is still open (closing
    // bumps the generation), so it can take the statement back.
    if (!m_prep || !m_prep->plain.valid())
        return;
    m_prep->plain.rest();
    m_prep->withRowids.rest();
    m_prep->fieldsCopied = false;
    m_prep->next = nullptr;
    try {
        m_conn->keepCached(m_sql, std::move(m_prep));
    } catch (...) {
        // Not kept: it is finalized instead.
    }
}

QString DataSet::describe() const { return m_name.isEmpty() ? QStringLiteral("查询") : m_name; }

void DataSet::setSql(const QString& sql) {
    close();
    clearParams();
    // The same statement again (one statement run row by row through one
    // dataset) keeps its preparation, as a fixed dataset does when reopened.
    if (sql == m_sql)
        return;
    keepPrepared();
    m_sql = sql;
    m_prep = std::make_unique<Prepared>();
    m_lastRows = 0;
}

void DataSet::prepare() {
    if (m_prep->plain.st && m_prep->plain.generation == m_conn->generation())
        return;
    m_prep = std::make_unique<Prepared>();
    if (m_conn && m_conn->isOpen()) {
        if (std::unique_ptr<Connection::CachedStatement> kept = m_conn->takeCached(m_sql)) {
            auto* p = dynamic_cast<Prepared*>(kept.get());
            if (p && p->plain.valid() && p->schema >= 0 && p->schema == m_conn->schemaVersion()) {
                kept.release();
                m_prep.reset(p);
                return;
            }
        }
    }
    m_prep->schema = m_conn ? m_conn->schemaVersion() : -1;
    m_prep->plain.set(prepareOrThrow(m_conn, m_sql, m_name), m_conn);
    for (const QString& n : m_prep->plain.params)
        if (!n.isNull() && m_prep->slotOf(n) < 0)
            m_prep->names.push_back(n);
    m_prep->plain.places = m_prep->slotsOf(m_prep->plain);
}

QStringList DataSet::paramNames() const {
    auto* self = const_cast<DataSet*>(this);
    self->prepare();
    QStringList names;
    for (const QString& n : m_prep->plain.params)
        if (!n.isNull())
            names << n;
    return names;
}

void DataSet::setParam(const QString& name, const QVariant& value) {
    const QStringView n = name.startsWith(u':') ? QStringView(name).mid(1) : QStringView(name);
    prepare();
    const int slot = m_prep->slotOf(n);
    if (slot < 0)
        throw Error(QStringLiteral("参数 %1 不存在（%2）").arg(n, describe()));
    if (m_given.size() < m_prep->names.size()) {
        m_values.resize(m_prep->names.size());
        m_given.resize(m_prep->names.size(), 0);
    }
    m_values[size_t(slot)] = value;
    m_given[size_t(slot)] = 1;
}

void DataSet::clearParams() {
    m_values.clear();
    m_given.clear();
}

void DataSet::bindParams() {
    // Only the statement about to run is bound (exec: the SQL as written;
    // open: the one whose rows are read).
    const Stmt& s = *m_prep->next;
    sqlite3_stmt* st = s.st;
    sqlite3_reset(st);
    sqlite3_clear_bindings(st);
    for (size_t i = 0; i < s.params.size(); ++i) {
        const QString& n = s.params[i];
        if (n.isNull())
            throw Error(QStringLiteral("语句中有未命名的参数（%1）").arg(describe()));
        const int slot = s.places[i];
        if (slot < 0 || size_t(slot) >= m_given.size() || !m_given[size_t(slot)])
            throw Error(QStringLiteral("参数 %1 没有赋值（%2）").arg(n, describe()));
        bindValue(st, int(i) + 1, m_values[size_t(slot)], &s.texts[i]);
    }
}

int DataSet::exec() {
    close();
    prepare();
    m_prep->next = &m_prep->plain;
    bindParams();
    sqlite3_stmt* st = m_prep->plain.st;
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
    }
    stepOrThrow(m_conn, st, rc, m_name);
    sqlite3_reset(st);
    return sqlite3_changes(m_conn->handle());
}

void DataSet::describeStatement() {
    Prepared& p = *m_prep;
    p.fields = describeColumns(p.plain.st);
    p.namesDistinct = true;
    for (size_t i = 0; i < p.fields.size() && p.namesDistinct; ++i)
        for (size_t j = i + 1; j < p.fields.size() && p.namesDistinct; ++j)
            p.namesDistinct = !sameName(p.fields[i].name, p.fields[j].name);
    QStringList tables;
    for (const FieldInfo& f : p.fields)
        if (!f.table.isEmpty() && !tables.contains(f.table))
            tables << f.table;

    // Rows can be posted back when the select names its origin tables plainly:
    // then the rowid of each is selected too, in front of the columns.
    static const QRegularExpression grouped(QStringLiteral("\\bgroup\\s+by\\b|^\\s*select\\s+distinct\\b|\\bunion\\b"),
                                            QRegularExpression::CaseInsensitiveOption);
    p.withRowids.reset();
    p.rowidTables.clear();
    if (!tables.isEmpty() && isSelect(m_sql) && !grouped.match(m_sql).hasMatch()) {
        QString extra;
        for (int i = 0; i < tables.size(); ++i)
            extra += QStringLiteral("%1.rowid,").arg(bracket(tables[i]));
        static const QRegularExpression head(QStringLiteral("^\\s*select\\s+"), QRegularExpression::CaseInsensitiveOption);
        const auto m = head.match(m_sql);
        QString sql = m_sql;
        sql.insert(m.capturedEnd(), extra);
        sqlite3_stmt* st = nullptr;
        const QByteArray s = sql.toUtf8();
        if (sqlite3_prepare_v2(m_conn->handle(), s.constData(), int(s.size()), &st, nullptr) == SQLITE_OK) {
            p.withRowids.set(st, m_conn);
            p.withRowids.places = p.slotsOf(p.withRowids);
            p.rowidTables = tables;
        } else {
            sqlite3_finalize(st);
        }
    }
    p.described = true;
}

void DataSet::open() {
    endRead(false);
    // Reopening keeps the row storage of the last result: the new rows go
    // into memory the process already holds instead of growing a new block.
    CellStore storage;
    storage.swap(m_cells);
    // Closed without a word: the views hear of the new rows once, below.
    const bool wasOpen = m_state != State::Inactive;
    {
        const QSignalBlocker quiet(this);
        close();
    }
    storage.clear(true);
    try {
        openRows(storage);
    } catch (...) {
        if (wasOpen)
            emit rowsReset();
        throw;
    }
    emit rowsReset();
    first();
}

void DataSet::openRows(CellStore& storage) {
    prepare();
    if (!m_prep->described)
        describeStatement();
    if (!m_prep->fieldsCopied) {
        m_fields = m_prep->fields;
        m_namesDistinct = m_prep->namesDistinct;
        m_prep->fieldsCopied = std::none_of(m_fields.begin(), m_fields.end(),
                                            [](const FieldInfo& f) { return f.type == FieldInfo::Type::Unknown; });
    }
    m_tables = m_prep->withRowids.st ? m_prep->rowidTables : QStringList();
    m_stride = m_fields.size() + size_t(m_tables.size());

    m_prep->next = m_tables.isEmpty() ? &m_prep->plain : &m_prep->withRowids;
    bindParams();
    m_cells.swap(storage);
    loadRows();
    m_state = State::Browse;
    applyFilter();
}

void DataSet::loadRows() {
    const bool withIds = !m_tables.isEmpty();
    sqlite3_stmt* st = withIds ? m_prep->withRowids.st : m_prep->plain.st;
    const int nf = int(m_fields.size());
    const int nt = int(m_tables.size());
    m_cells.clear();
    // A result read again is as long as the last one, most likely: room for
    // it at once rather than growing there step by step.
    if (m_lastRows >= kRoomFromRows)
        m_cells.reserve(size_t(m_lastRows) * m_stride);
    m_rowCount = 0;
    std::vector<TextCache> texts;
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        if (m_rowCount == kShareTextsFrom)
            texts.resize(size_t(nf));
        TextCache* rowTexts = texts.empty() ? nullptr : texts.data();
        for (int i = 0; i < nf; ++i)
            m_cells.push_back(readValue(st, i + (withIds ? nt : 0), m_fields[size_t(i)].type,
                                        rowTexts ? rowTexts + i : nullptr));
        for (int t = 0; t < nt; ++t)
            m_cells.emplace_back(qlonglong(sqlite3_column_int64(st, t)));
        ++m_rowCount;
    }
    stepOrThrow(m_conn, st, rc, m_name);
    sqlite3_reset(st);
    m_lastRows = m_rowCount;
    m_deleted.assign(size_t(m_rowCount), 0);
    inferTypes(0);
}

void DataSet::inferTypes(int fromRow) {
    // Expression columns take the type of their first value (sums read as numbers).
    const int nf = int(m_fields.size());
    for (int i = 0; i < nf; ++i) {
        FieldInfo& f = m_fields[size_t(i)];
        if (f.type != FieldInfo::Type::Unknown)
            continue;
        for (int r = fromRow; r < m_rowCount; ++r) {
            const QVariant& v = m_cells[size_t(r) * m_stride + size_t(i)];
            if (v.isNull())
                continue;
            f.type = v.typeId() == QMetaType::Double ? FieldInfo::Type::Double
                     : v.typeId() == QMetaType::LongLong ? FieldInfo::Type::Integer
                                                         : FieldInfo::Type::Text;
            break;
        }
    }
}

void DataSet::close() {
    endRead(false);
    if (m_state == State::Inactive)
        return;
    m_state = State::Inactive;
    releaseCells(m_cells);
    m_rowCount = 0;
    m_deleted.clear();
    m_visible.clear();
    m_buffer.clear();
    m_pending.clear();
    m_filterExpr.reset();
    m_cur = -1;
    m_eof = m_bof = true;
    emit rowsReset();
}

void DataSet::reopen() {
    const int row = m_cur;
    open();
    if (row >= 0 && !m_visible.empty())
        setRecNo(std::min(row, recordCount() - 1));
}

// --- reading in steps ---------------------------------------------------------

void DataSet::setReadSteps(int firstRows, int turnRows) {
    g_firstRows = firstRows > 0 ? firstRows : kFirstRows;
    g_turnRows = turnRows > 0 ? turnRows : kTurnRows;
}

void DataSet::openInSteps() {
    // A read still going gives way: what it replaced is what stays earlier.
    endRead(true);
    // The engine looks for the first row on a thread (the connection
    // serialises its calls), a closed dataset's too: a grouping or a sort
    // finds its first row only at the end of its work, and the window paints
    // meanwhile (what was shown, or nothing).
    startRead(sqlite3_threadsafe() == 1);
}

void DataSet::startRead(bool awaitOnThread) {
    prepare();
    if (!m_prep->described)
        describeStatement();
    auto r = std::make_unique<Reading>();
    r->owner = this;
    r->fields = m_prep->fields;
    r->namesDistinct = m_prep->namesDistinct;
    // A list read in steps is for reading: no rowids to post rows back by,
    // which keeps a million rows a fifth smaller.
    m_prep->fieldsCopied = false;
    // On a read handle of its own the read keeps no statement of the window
    // waiting. Inside a transaction of the connection it reads here: a read
    // handle sees committed rows only. A text the read handle cannot prepare
    // (a table only this handle has) reads here too.
    sqlite3* side = nullptr;
    if (sqlite3_get_autocommit(m_conn->handle())) {
        try {
            side = m_conn->takeReadHandle();
        } catch (const Error&) {
            // No handle to spare (the file cannot be opened once more): the
            // read shares the connection's, as it would without the log.
        }
    }
    if (side) {
        r->handle = side;
        r->onReadHandle = true;
        sqlite3_stmt* st = nullptr;
        const QByteArray text = m_sql.toUtf8();
        if (sqlite3_prepare_v2(side, text.constData(), int(text.size()), &st, nullptr) == SQLITE_OK && st) {
            r->own.set(st, m_conn);
            r->own.places = m_prep->slotsOf(r->own);
        } else {
            sqlite3_finalize(st);
            r->onReadHandle = false;
            m_conn->giveBackReadHandle(side);
        }
    }
    if (!r->onReadHandle)
        r->handle = m_conn->handle();
    m_prep->next = r->onReadHandle ? &r->own : &m_prep->plain;
    try {
        bindParams();
    } catch (...) {
        m_prep->next = &m_prep->plain;
        throw;
    }
    r->st = m_prep->next->st;
    m_prep->next = &m_prep->plain;
    m_read = std::move(r);
    m_conn->addRead(m_read.get());
    emit readingChanged(true);
    if (!awaitOnThread) {
        m_read->firstRc = sqlite3_step(m_read->st);
        if (m_read->firstRc != SQLITE_ROW && m_read->firstRc != SQLITE_DONE)
            m_read->firstError = errorText(m_read->handle, m_name);
        showFirstRows();
        return;
    }
    sqlite3_progress_handler(m_read->handle, 1000, &stopWhenCancelled, nullptr);
    m_awaitingFirst = true;
    Reading* rd = m_read.get();
    const quint64 serial = rd->serial;
    rd->worker = std::thread([this, rd, serial, name = m_name] {
        t_cancel = &rd->cancel;
        // The step and its error text as one: nothing else runs on the
        // handle in between.
        sqlite3_mutex* lock = sqlite3_db_mutex(rd->handle);
        sqlite3_mutex_enter(lock);
        rd->firstRc = sqlite3_step(rd->st);
        if (rd->firstRc != SQLITE_ROW && rd->firstRc != SQLITE_DONE)
            rd->firstError = errorText(rd->handle, name);
        sqlite3_mutex_leave(lock);
        t_cancel = nullptr;
        QMetaObject::invokeMethod(
            this, [this, serial] {
                if (m_read && m_read->serial == serial && m_awaitingFirst)
                    showFirstRows();
            },
            Qt::QueuedConnection);
    });
}

void DataSet::showFirstRows() {
    Reading& r = *m_read;
    if (r.worker.joinable())
        r.worker.join();
    m_awaitingFirst = false;
    if (r.firstRc != SQLITE_ROW && r.firstRc != SQLITE_DONE) {
        // Stopped on the thread (cancelled), or failed: the earlier rows stay.
        const bool cancelled = r.cancel.load();
        const QString msg = r.firstError;
        sqlite3_reset(r.st);
        m_read.reset();
        emit readingChanged(false);
        if (!cancelled)
            throw Error(msg);
        return;
    }
    // The earlier result steps aside, whole.
    Reading::Earlier& e = r.earlier;
    e.state = m_state;
    e.fields.swap(m_fields);
    e.namesDistinct = m_namesDistinct;
    e.tables.swap(m_tables);
    e.stride = m_stride;
    e.cells.swap(m_cells);
    e.rowCount = m_rowCount;
    e.deleted.swap(m_deleted);
    e.visible.swap(m_visible);
    e.cur = m_cur;
    e.eof = m_eof;
    e.bof = m_bof;
    m_fields = r.fields;
    m_namesDistinct = r.namesDistinct;
    m_tables.clear();
    m_stride = m_fields.size();
    m_filterExpr.reset(); // parsed over the earlier fields
    m_rowCount = 0;
    m_buffer.clear();
    m_pending.clear();
    m_state = State::Browse;
    m_cur = -1;
    r.shown = true;
    r.pendingRow = r.firstRc == SQLITE_ROW;
    r.ended = r.firstRc == SQLITE_DONE;
    if (!r.ended)
        readChunk(g_firstRows);
    emit rowsReset();
    rewind();
    if (!m_read)
        return;
    emit firstRowsShown();
    if (!m_read)
        return;
    if (m_read->ended) {
        completeRead();
        return;
    }
    if (!m_read->turnScheduled)
        scheduleTurn();
}

void DataSet::scheduleTurn() {
    m_read->turnScheduled = true;
    const quint64 serial = m_read->serial;
    QTimer::singleShot(0, this, [this, serial] {
        if (m_read && m_read->serial == serial)
            readTurn();
    });
}

void DataSet::parseFilter() {
    if (m_filtered && !m_filterExpr && !m_filterText.trimmed().isEmpty())
        m_filterExpr = FilterExpr::parse(m_filterText, *this);
}

bool DataSet::passesFilter(int rawRow) const {
    if (!m_filtered)
        return true;
    if (m_filterExpr && !m_filterExpr->matches(*this, rawRow))
        return false;
    return !m_filterFn || m_filterFn(*this, rawRow);
}

bool DataSet::readChunk(int rows) {
    Reading& r = *m_read;
    const int nf = int(m_fields.size());
    const int from = m_rowCount;
    parseFilter();
    // Turns stop after about kTurnMs; reading the rest at once does not.
    const bool timed = rows != INT_MAX;
    QElapsedTimer clock;
    clock.start();
    for (int n = 0; n < rows; ++n) {
        if (!r.pendingRow) {
            const int rc = sqlite3_step(r.st);
            if (rc != SQLITE_ROW) {
                if (rc != SQLITE_DONE) {
                    const QString msg = errorText(r.handle, m_name);
                    endRead(true);
                    throw Error(msg);
                }
                r.ended = true;
                break;
            }
        }
        r.pendingRow = false;
        if (m_rowCount == kShareTextsFrom && r.texts.empty())
            r.texts.resize(size_t(nf));
        TextCache* rowTexts = r.texts.empty() ? nullptr : r.texts.data();
        for (int i = 0; i < nf; ++i)
            m_cells.push_back(readValue(r.st, i, m_fields[size_t(i)].type, rowTexts ? rowTexts + i : nullptr));
        const int raw = m_rowCount++;
        m_deleted.push_back(0);
        if (passesFilter(raw))
            m_visible.push_back(raw);
        // Each row: a grouping hands over its groups one by one, a step may
        // sum thousands of lines.
        if (timed && clock.elapsed() >= kTurnMs)
            break;
    }
    inferTypes(from);
    return !r.ended;
}

void DataSet::readTurn() {
    m_read->turnScheduled = false;
    const quint64 serial = m_read->serial;
    const int before = loadedCount();
    readChunk(g_turnRows);
    announceAppended(before);
    if (!m_read || m_read->serial != serial)
        return;
    if (m_read->ended) {
        completeRead();
        return;
    }
    scheduleTurn();
}

void DataSet::announceAppended(int before) {
    if (loadedCount() <= before)
        return;
    emit rowsAppended(before, loadedCount() - 1);
    // The first row to pass the filter becomes current, as after an open.
    if (m_cur < 0 && m_state == State::Browse && m_walks == 0) {
        m_bof = true;
        m_eof = false;
        setCurrent(0);
    }
}

void DataSet::readUntilVisible(int rows) {
    settleFirst();
    while (m_read && loadedCount() < rows) {
        const int before = loadedCount();
        readChunk(g_turnRows);
        announceAppended(before);
        if (m_read && m_read->ended)
            completeRead();
    }
}

void DataSet::finishRead() const {
    auto* self = const_cast<DataSet*>(this);
    self->settleFirst();
    if (!m_read)
        return;
    const int before = loadedCount();
    self->readChunk(INT_MAX);
    self->announceAppended(before);
    if (m_read)
        self->completeRead();
}

void DataSet::completeRead() {
    std::unique_ptr<Reading> r = std::move(m_read);
    sqlite3_reset(r->st);
    m_lastRows = m_rowCount;
    releaseCells(r->earlier.cells); // the earlier rows go
    r.reset();
    emit readFinished();
    emit readingChanged(false);
}

void DataSet::cancelRead() {
    if (!m_read)
        return;
    endRead(true);
    emit readCancelled();
}

void DataSet::endRead(bool restore) {
    if (!m_read)
        return;
    std::unique_ptr<Reading> r = std::move(m_read);
    m_awaitingFirst = false;
    if (r->worker.joinable()) {
        r->cancel = true;
        r->worker.join();
    }
    sqlite3_reset(r->st);
    if (r->shown && restore) {
        Reading::Earlier& e = r->earlier;
        m_state = e.state;
        m_fields.swap(e.fields);
        m_namesDistinct = e.namesDistinct;
        m_tables.swap(e.tables);
        m_stride = e.stride;
        m_cells.swap(e.cells);
        m_rowCount = e.rowCount;
        m_deleted.swap(e.deleted);
        m_visible.swap(e.visible);
        m_filterExpr.reset();
        m_buffer.clear();
        m_pending.clear();
        m_cur = -1;
        emit rowsReset();
        if (m_state == State::Inactive) {
            m_eof = m_bof = true;
        } else {
            m_eof = e.eof;
            m_bof = e.bof;
            setCurrent(e.cur);
        }
    }
    releaseCells(r->earlier.cells);
    r.reset();
    emit readingChanged(false);
}

// --- navigation -------------------------------------------------------------

void DataSet::setCurrent(int row, bool notify) {
    const int old = m_cur;
    m_cur = row;
    if (notify && old != row && m_walks == 0)
        emit currentChanged(row);
}

DataSet::Walk::Walk(DataSet& ds) : m_ds(ds) {
    m_ds.finishRead();
    if (m_ds.m_walks++ == 0)
        m_ds.m_walkStart = m_ds.m_cur;
}

DataSet::Walk::~Walk() {
    if (--m_ds.m_walks > 0 || !m_ds.isOpen())
        return;
    if (!m_ds.m_visible.empty() && m_ds.m_state == State::Browse) {
        m_ds.m_cur = std::clamp(m_ds.m_walkStart, 0, m_ds.recordCount() - 1);
        m_ds.m_bof = m_ds.m_eof = false;
    }
    emit m_ds.currentChanged(m_ds.m_cur);
}

void DataSet::setRecNo(int row) {
    settleFirst();
    if (row >= loadedCount())
        finishRead();
    requireOpen("定位");
    if (m_visible.empty())
        return;
    // A row already read is made current as it is: the read goes on.
    row = std::clamp(row, 0, loadedCount() - 1);
    m_bof = m_eof = false;
    setCurrent(row);
}

bool DataSet::isEmpty() const {
    const_cast<DataSet*>(this)->readUntilVisible(1);
    return m_visible.empty();
}

void DataSet::first() {
    settleFirst();
    rewind();
}

void DataSet::rewind() {
    m_bof = true;
    m_eof = m_visible.empty();
    setCurrent(m_visible.empty() ? -1 : 0);
}

void DataSet::last() {
    finishRead();
    m_eof = true;
    m_bof = m_visible.empty();
    setCurrent(m_visible.empty() ? -1 : recordCount() - 1);
}

void DataSet::next() {
    readUntilVisible(m_cur + 2);
    if (m_cur + 1 < loadedCount()) {
        m_bof = false;
        m_eof = false;
        setCurrent(m_cur + 1);
    } else {
        m_eof = true;
    }
}

void DataSet::prior() {
    settleFirst();
    if (m_cur > 0) {
        m_bof = false;
        m_eof = false;
        setCurrent(m_cur - 1);
    } else {
        m_bof = true;
    }
}

bool DataSet::locate(const QString& field, const QVariant& value) {
    finishRead();
    requireOpen("查找");
    const int col = fieldIndexOrThrow(field);
    for (int r = 0; r < recordCount(); ++r) {
        const QVariant& v = rawValue(m_visible[size_t(r)], col);
        const bool same = (v.typeId() == QMetaType::QString || value.typeId() == QMetaType::QString)
                              ? compareText(v.toString(), value.toString()) == 0
                              : v == value;
        if (same) {
            setRecNo(r);
            return true;
        }
    }
    return false;
}

// --- fields -----------------------------------------------------------------

int DataSet::fieldIndex(const QString& name) const {
    // As stripBrackets(), without a copy: rules read fields by name row by row.
    QStringView n = QStringView(name).trimmed();
    if (n.startsWith(u'[') && n.endsWith(u']'))
        n = n.mid(1, n.size() - 2);
    // With no two names alike but for case, a name spelt exactly is the one
    // match; folding case (slow for Chinese names) is then left for the rest.
    if (m_namesDistinct)
        for (size_t i = 0; i < m_fields.size(); ++i)
            if (m_fields[i].name == n)
                return int(i);
    for (size_t i = 0; i < m_fields.size(); ++i)
        if (sameName(m_fields[i].name, n))
            return int(i);
    return -1;
}

int DataSet::fieldIndexOrThrow(const QString& name) const {
    const int i = fieldIndex(name);
    if (i < 0)
        throw Error(QStringLiteral("%1: 字段 %2 不存在").arg(describe(), name));
    return i;
}

void DataSet::requireOpen(const char* what) const {
    if (m_state == State::Inactive)
        throw Error(QStringLiteral("%1: 数据集没有打开，不能%2").arg(describe(), QString::fromUtf8(what)));
}

void DataSet::requireRow(const char* what) const {
    requireOpen(what);
    if (m_cur < 0)
        throw Error(QStringLiteral("%1: 没有当前记录，不能%2").arg(describe(), QString::fromUtf8(what)));
}

const QVariant& DataSet::currentCell(int col) const {
    static const QVariant null;
    if (m_state == State::Edit || m_state == State::Insert)
        return m_buffer[size_t(col)];
    if (m_cur < 0)
        return null;
    return rawValue(m_visible[size_t(m_cur)], col);
}

QVariant DataSet::value(int col) const {
    settleFirst();
    requireOpen("读取字段");
    if (col < 0 || col >= fieldCount())
        throw Error(QStringLiteral("%1: 字段序号 %2 超出范围").arg(describe()).arg(col));
    return currentCell(col);
}

QVariant DataSet::value(const QString& field) const { return value(fieldIndexOrThrow(field)); }

QString DataSet::asString(int col) const {
    return displayText(value(col), m_fields[size_t(col)].type);
}
QString DataSet::asString(const QString& field) const { return asString(fieldIndexOrThrow(field)); }

qint64 DataSet::asInt(int col) const {
    const QVariant v = value(col);
    if (v.typeId() == QMetaType::Double)
        return qint64(std::llround(v.toDouble()));
    return v.isNull() ? 0 : v.toString().trimmed().toLongLong();
}

double DataSet::asDouble(int col) const {
    const QVariant v = value(col);
    return v.isNull() ? 0.0 : v.toDouble();
}

bool DataSet::asBool(int col) const {
    const QVariant v = value(col);
    if (v.isNull())
        return false;
    if (v.typeId() == QMetaType::QString)
        return v.toString().compare(QStringLiteral("true"), Qt::CaseInsensitive) == 0 || v.toString().toLongLong() != 0;
    return v.toLongLong() != 0 || v.toBool();
}

QDateTime DataSet::asDateTime(const QString& field) const {
    const QVariant v = value(field);
    if (v.isNull())
        return QDateTime();
    const QString s = v.toString();
    QDateTime dt = QDateTime::fromString(s, kDateTimeFormat);
    if (!dt.isValid())
        dt = QDateTime(QDate::fromString(s.left(10), QStringLiteral("yyyy-MM-dd")), QTime(0, 0));
    return dt;
}

bool DataSet::isNull(const QString& field) const { return value(field).isNull(); }

QVariant DataSet::valueAt(int row, int col) const {
    if (row < 0 || row >= loadedCount() || col < 0 || col >= fieldCount())
        return QVariant();
    if (row == m_cur && (m_state == State::Edit || m_state == State::Insert))
        return m_buffer[size_t(col)];
    return rawValue(m_visible[size_t(row)], col);
}

QString DataSet::displayText(const QVariant& v, FieldInfo::Type type) {
    if (v.isNull())
        return QString();
    switch (v.typeId()) {
    case QMetaType::Bool: return v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case QMetaType::Double: return formatNumber(v.toDouble());
    default: break;
    }
    if (type == FieldInfo::Type::Boolean)
        return v.toLongLong() ? QStringLiteral("True") : QStringLiteral("False");
    return v.toString();
}

// --- editing ----------------------------------------------------------------

void DataSet::edit() {
    finishRead();
    requireRow("修改");
    if (m_state == State::Edit)
        return;
    const int raw = m_visible[size_t(m_cur)];
    m_cells.copyOut(size_t(raw) * m_stride, m_stride, m_buffer);
    m_touched.assign(m_stride, 0);
    m_state = State::Edit;
}

void DataSet::append() {
    finishRead();
    requireOpen("增加");
    if (m_tables.size() != 1)
        throw Error(QStringLiteral("%1: 不能在此数据集中增加记录").arg(describe()));
    m_buffer.assign(m_stride, QVariant());
    m_touched.assign(m_stride, 0);
    m_state = State::Insert;
}

void DataSet::setValue(int col, const QVariant& v) {
    if (m_state != State::Edit && m_state != State::Insert)
        throw Error(QStringLiteral("%1: 数据集不在编辑状态").arg(describe()));
    if (col < 0 || col >= fieldCount())
        throw Error(QStringLiteral("%1: 字段序号 %2 超出范围").arg(describe()).arg(col));
    if (m_fields[size_t(col)].table.isEmpty())
        throw Error(QStringLiteral("%1: 字段 %2 是计算字段，不能修改").arg(describe(), m_fields[size_t(col)].name));
    QVariant stored = v;
    if (m_fields[size_t(col)].type == FieldInfo::Type::Boolean && v.isValid() && !v.isNull())
        stored = QVariant(v.toBool());
    else if (v.typeId() == QMetaType::QDateTime)
        stored = QVariant(v.toDateTime().toString(kDateTimeFormat));
    else if (v.typeId() == QMetaType::Int)
        stored = QVariant(qlonglong(v.toInt()));
    m_buffer[size_t(col)] = stored;
    m_touched[size_t(col)] = 1;
}

void DataSet::setValue(const QString& field, const QVariant& v) { setValue(fieldIndexOrThrow(field), v); }

void DataSet::cancel() {
    if (m_state == State::Edit || m_state == State::Insert) {
        m_buffer.clear();
        m_state = State::Browse;
        if (m_cur >= 0)
            emit rowChanged(m_cur);
    }
}

void DataSet::writeRow(int rawRow, const std::vector<QVariant>& before, const std::vector<QVariant>& after) {
    const size_t nf = m_fields.size();
    for (int t = 0; t < m_tables.size(); ++t) {
        QStringList sets;
        std::vector<const QVariant*> vals;
        QStringList done;
        for (size_t c = 0; c < nf; ++c) {
            const FieldInfo& f = m_fields[c];
            if (f.table != m_tables[t] || f.column.isEmpty())
                continue;
            if (before[c] == after[c] && before[c].isNull() == after[c].isNull())
                continue;
            if (done.contains(f.column, Qt::CaseInsensitive))
                continue;
            done << f.column;
            sets << bracket(f.column) + QStringLiteral("=?");
            vals.push_back(&after[c]);
        }
        if (sets.isEmpty())
            continue;
        const QString sql = QStringLiteral("update %1 set %2 where rowid=?").arg(bracket(m_tables[t]), sets.join(u','));
        Stmt s;
        s.set(prepareOrThrow(m_conn, sql, m_name), m_conn);
        int i = 1;
        for (const QVariant* v : vals)
            bindValue(s.st, i++, *v);
        sqlite3_bind_int64(s.st, i, m_cells[size_t(rawRow) * m_stride + nf + size_t(t)].toLongLong());
        stepOrThrow(m_conn, s.st, sqlite3_step(s.st), m_name);
    }
}

qint64 DataSet::insertRow(const std::vector<QVariant>& values, std::vector<qint64>& rowids) {
    const QString table = m_tables.front();
    QStringList cols;
    std::vector<const QVariant*> vals;
    for (size_t c = 0; c < m_fields.size(); ++c) {
        const FieldInfo& f = m_fields[c];
        if (!m_touched[c] || f.table != table || cols.contains(f.column, Qt::CaseInsensitive))
            continue;
        cols << bracket(f.column);
        vals.push_back(&values[c]);
    }
    const QString sql = cols.isEmpty()
                            ? QStringLiteral("insert into %1 default values").arg(bracket(table))
                            : QStringLiteral("insert into %1 (%2) values (%3)")
                                  .arg(bracket(table), cols.join(u','), QStringList(cols.size(), QStringLiteral("?")).join(u','));
    Stmt s;
    s.set(prepareOrThrow(m_conn, sql, m_name), m_conn);
    int i = 1;
    for (const QVariant* v : vals)
        bindValue(s.st, i++, *v);
    stepOrThrow(m_conn, s.st, sqlite3_step(s.st), m_name);
    const qint64 id = sqlite3_last_insert_rowid(m_conn->handle());
    rowids.assign(1, id);
    return id;
}

void DataSet::refreshRawRow(int rawRow) {
    // Reads back what the database holds for the row (defaults, AutoNumber).
    for (int t = 0; t < m_tables.size(); ++t) {
        QStringList cols;
        std::vector<size_t> idx;
        for (size_t c = 0; c < m_fields.size(); ++c) {
            if (m_fields[c].table == m_tables[t] && !m_fields[c].column.isEmpty()) {
                cols << bracket(m_fields[c].column);
                idx.push_back(c);
            }
        }
        if (cols.isEmpty())
            continue;
        Stmt s;
        s.set(prepareOrThrow(m_conn,
                              QStringLiteral("select %1 from %2 where rowid=?").arg(cols.join(u','), bracket(m_tables[t])), m_name), m_conn);
        sqlite3_bind_int64(s.st, 1, m_cells[size_t(rawRow) * m_stride + m_fields.size() + size_t(t)].toLongLong());
        const int rc = sqlite3_step(s.st);
        stepOrThrow(m_conn, s.st, rc, m_name);
        if (rc != SQLITE_ROW)
            continue;
        for (size_t k = 0; k < idx.size(); ++k)
            m_cells[size_t(rawRow) * m_stride + idx[k]] = readValue(s.st, int(k), m_fields[idx[k]].type);
    }
}

void DataSet::post() {
    finishRead();
    if (m_state == State::Edit) {
        if (m_tables.isEmpty())
            throw Error(QStringLiteral("%1: 不能修改此数据集的记录").arg(describe()));
        const int raw = m_visible[size_t(m_cur)];
        const size_t rowBegin = size_t(raw) * m_stride;
        std::vector<QVariant> before;
        m_cells.copyOut(rowBegin, m_stride, before);
        if (m_batch) {
            const bool known = std::any_of(m_pending.begin(), m_pending.end(), [&](const PendingRow& p) { return p.rawRow == raw; });
            if (!known)
                m_pending.push_back({raw, before});
        } else {
            writeRow(raw, before, m_buffer);
        }
        m_cells.copyIn(rowBegin, m_buffer);
        m_buffer.clear();
        m_state = State::Browse;
        if (!m_batch)
            refreshRawRow(raw);
        emit rowChanged(m_cur);
    } else if (m_state == State::Insert) {
        std::vector<qint64> ids;
        insertRow(m_buffer, ids);
        std::copy(ids.begin(), ids.end(), m_buffer.begin() + qsizetype(m_fields.size()));
        for (const QVariant& v : m_buffer)
            m_cells.push_back(v);
        const int raw = m_rowCount++;
        m_deleted.push_back(0);
        m_buffer.clear();
        m_state = State::Browse;
        refreshRawRow(raw);
        m_visible.push_back(raw);
        emit rowsReset();
        m_bof = m_eof = false;
        m_cur = -1;
        setCurrent(recordCount() - 1);
        return;
    } else {
        return;
    }
    // A posted row that no longer passes the filter leaves the view.
    if (m_filtered && (m_filterExpr || m_filterFn)) {
        const int keep = m_cur;
        applyFilter();
        emit rowsReset();
        if (m_visible.empty())
            first();
        else {
            m_cur = -1;
            setRecNo(std::min(keep, recordCount() - 1));
        }
    }
}

void DataSet::deleteRow() {
    finishRead();
    requireRow("删除");
    if (m_state == State::Edit || m_state == State::Insert)
        cancel();
    if (m_tables.size() != 1)
        throw Error(QStringLiteral("%1: 不能删除此数据集的记录").arg(describe()));
    const int raw = m_visible[size_t(m_cur)];
    Stmt s;
    s.set(prepareOrThrow(m_conn, QStringLiteral("delete from %1 where rowid=?").arg(bracket(m_tables.front())), m_name), m_conn);
    sqlite3_bind_int64(s.st, 1, m_cells[size_t(raw) * m_stride + m_fields.size()].toLongLong());
    stepOrThrow(m_conn, s.st, sqlite3_step(s.st), m_name);
    m_deleted[size_t(raw)] = 1;
    m_pending.erase(std::remove_if(m_pending.begin(), m_pending.end(), [&](const PendingRow& p) { return p.rawRow == raw; }),
                    m_pending.end());
    const int keep = m_cur;
    m_visible.erase(m_visible.begin() + keep);
    emit rowsReset();
    m_cur = -1;
    if (m_visible.empty())
        first();
    else
        setRecNo(std::min(keep, recordCount() - 1));
}

void DataSet::updateBatch() {
    finishRead();
    if (m_pending.empty())
        return;
    Transaction tx(*m_conn);
    for (const PendingRow& p : m_pending) {
        std::vector<QVariant> now;
        m_cells.copyOut(size_t(p.rawRow) * m_stride, m_stride, now);
        writeRow(p.rawRow, p.before, now);
    }
    tx.commit();
    m_pending.clear();
}

void DataSet::cancelBatch() {
    for (const PendingRow& p : m_pending)
        m_cells.copyIn(size_t(p.rawRow) * m_stride, p.before);
    const bool any = !m_pending.empty();
    m_pending.clear();
    if (any)
        emit rowsReset();
}

// --- filter -----------------------------------------------------------------

void DataSet::setFilter(const QString& filter) {
    m_filterText = filter;
    m_filterExpr.reset();
    if (m_state != State::Inactive && m_filtered) {
        applyFilter();
        emit rowsReset();
        rewind();
    }
}

void DataSet::setFiltered(bool on) {
    if (m_filtered == on && !on)
        return;
    m_filtered = on;
    if (m_state != State::Inactive) {
        applyFilter();
        emit rowsReset();
        rewind();
    }
}

void DataSet::replaceFilter(const QString& filter) {
    const bool wasFiltered = m_filtered;
    const bool on = !filter.isEmpty();
    m_filterText = filter;
    m_filterExpr.reset();
    if (m_state == State::Inactive || (!on && !wasFiltered)) {
        m_filtered = on;
        return;
    }
    m_filtered = on;
    try {
        applyFilter();
    } catch (...) {
        // A filter that does not parse: every row, as with the filter off.
        m_filtered = false;
        applyFilter();
        m_filtered = true;
        emit rowsReset();
        rewind();
        throw;
    }
    emit rowsReset();
    rewind();
}

void DataSet::setFilterFunction(std::function<bool(const DataSet&, int)> f) {
    m_filterFn = std::move(f);
    if (m_state != State::Inactive && m_filtered) {
        applyFilter();
        emit rowsReset();
        rewind();
    }
}

void DataSet::applyFilter() {
    parseFilter(); // may throw: the view stays as it was
    m_visible.clear();
    m_visible.reserve(size_t(m_rowCount));
    for (int r = 0; r < m_rowCount; ++r)
        if (!m_deleted[size_t(r)] && passesFilter(r))
            m_visible.push_back(r);
    m_cur = -1;
}

// --- one-column loader -------------------------------------------------------

QStringList loadColumn(Connection& conn, const QString& sql, const QString& column) {
    Stmt s;
    s.set(prepareOrThrow(&conn, sql, QString()), &conn);
    int col = 0;
    if (!column.isEmpty()) {
        col = -1;
        const QString want = stripBrackets(column);
        for (int i = 0; i < sqlite3_column_count(s.st); ++i)
            if (QString::fromUtf8(sqlite3_column_name(s.st, i)).compare(want, Qt::CaseInsensitive) == 0)
                col = i;
        if (col < 0)
            throw Error(QStringLiteral("字段 %1 不存在").arg(column));
    }
    QStringList out;
    int rc;
    while ((rc = sqlite3_step(s.st)) == SQLITE_ROW)
        out << DataSet::displayText(readValue(s.st, col, FieldInfo::Type::Unknown), FieldInfo::Type::Unknown);
    stepOrThrow(&conn, s.st, rc, QString());
    return out;
}

} // namespace db
