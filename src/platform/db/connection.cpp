#include "platform/db/connection.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <sqlcipher/sqlite3.h>

#include "platform/db/dberror.h"

namespace db {

namespace {

QString lastError(sqlite3* h) { return h ? QString::fromUtf8(sqlite3_errmsg(h)) : QStringLiteral("no connection"); }

void run(sqlite3* h, const char* sql) {
    char* err = nullptr;
    if (sqlite3_exec(h, sql, nullptr, nullptr, &err) != SQLITE_OK) {
        QString msg = err ? QString::fromUtf8(err) : lastError(h);
        sqlite3_free(err);
        throw Error(msg);
    }
}

// The first column of the first row, or an empty text.
QString firstValue(sqlite3* h, const char* sql) {
    QString out;
    char* err = nullptr;
    auto take = [](void* to, int n, char** values, char**) {
        if (n > 0 && values[0])
            *static_cast<QString*>(to) = QString::fromUtf8(values[0]);
        return 0;
    };
    if (sqlite3_exec(h, sql, take, &out, &err) != SQLITE_OK) {
        QString msg = err ? QString::fromUtf8(err) : lastError(h);
        sqlite3_free(err);
        throw Error(msg);
    }
    return out;
}

// Opens the file and checks the key; throws with the engine's error code
// left in *code (0 when the file did not open at all).
sqlite3* openKeyed(const QString& path, const QString& key, int flags, int* code) {
    *code = 0;
    sqlite3* h = nullptr;
    const QByteArray file = QFile::encodeName(path);
    if (sqlite3_open_v2(file.constData(), &h, flags, nullptr) != SQLITE_OK) {
        const QString msg = lastError(h);
        sqlite3_close(h);
        throw Error(msg);
    }
    const QByteArray k = key.toUtf8();
    sqlite3_key(h, k.constData(), k.size());
    // The wait comes before the first read: another program's write holds
    // the file only for a moment, and the first read must wait it out too.
    sqlite3_busy_timeout(h, Connection::kBusyWaitMs);
    try {
        // Reading the schema is the first access that needs the key.
        run(h, "select count(*) from sqlite_master");
    } catch (const Error&) {
        *code = sqlite3_errcode(h) & 0xff;
        sqlite3_close(h);
        throw;
    }
    return h;
}

bool busyCode(int code) { return code == SQLITE_BUSY || code == SQLITE_LOCKED; }

} // namespace

Connection::~Connection() { close(); }

void Connection::open(const QString& path, const QString& key) { openWith(path, key, true); }

void Connection::create(const QString& path, const QString& key) {
    if (QFileInfo::exists(path))
        throw Error(QStringLiteral("数据库文件已存在：%1").arg(QFileInfo(path).absoluteFilePath()));
    openWith(path, key, false);
}

void Connection::openWith(const QString& path, const QString& key, bool mustExist) {
    close();
    const QString shown = QFileInfo(path).absoluteFilePath();
    if (mustExist && !QFileInfo(path).isFile())
        throw Error(QStringLiteral("找不到数据库文件：%1").arg(shown));
    const QString inUse =
        QStringLiteral("无法打开数据库文件：%1（数据库正被其他程序使用，请关闭那个程序后再试）").arg(shown);
    const QString unreadable = QStringLiteral("无法打开数据库文件：%1（文件已损坏或数据库密码不对）").arg(shown);
    sqlite3* h = nullptr;
    int code = 0;
    try {
        h = openKeyed(path, key, SQLITE_OPEN_READWRITE | (mustExist ? 0 : SQLITE_OPEN_CREATE), &code);
    } catch (const Error& e) {
        if (code == 0)
            throw Error(QStringLiteral("无法打开数据库文件：%1（%2）").arg(shown, e.message()));
        throw Error(busyCode(code) ? inUse : unreadable);
    }
    bool wal = false;
    try {
        // The log stays set in the file; asking again at every open costs
        // nothing and brings a file back that an older program reset. Where
        // the file system cannot share the log's index, the rollback journal
        // stays and reads in steps share this handle. An existing file with
        // no schema is no database of ours yet: nothing is written into it.
        const bool empty = mustExist && firstValue(h, "select count(*) from sqlite_master") == QLatin1String("0");
        if (!empty)
            wal = firstValue(h, "pragma journal_mode=wal").compare(QLatin1String("wal"), Qt::CaseInsensitive) == 0;
        if (!wal && !empty)
            run(h, "pragma journal_mode=delete");
        run(h, "pragma synchronous=full");
        run(h, "pragma foreign_keys=off");
        // With the log, another program's write no longer keeps this open
        // from reading; it is still told at once rather than at the first
        // booking.
        if (!empty)
            run(h, "begin immediate; commit");
    } catch (const Error&) {
        code = sqlite3_errcode(h) & 0xff;
        sqlite3_close(h);
        throw Error(busyCode(code) ? inUse : unreadable);
    }
    m_db = h;
    m_wal = wal;
    m_path = path;
    m_key = key;
    ++*m_generation;
}

void Connection::close() {
    if (!m_db)
        return;
    // Reads first: each gives back its statement and its read handle.
    endReads();
    closeReadHandles();
    m_cache.clear();
    sqlite3_finalize(m_schemaQuery);
    m_schemaQuery = nullptr;
    // Datasets finalize their statements when the generation changes; any left
    // over are finalized here so the file is really released.
    ++*m_generation;
    sqlite3_stmt* st = nullptr;
    while ((st = sqlite3_next_stmt(m_db, nullptr)) != nullptr)
        sqlite3_finalize(st);
    // The last handle on the file writes the log into it and removes it.
    sqlite3_close(m_db);
    m_db = nullptr;
    m_wal = false;
}

void Connection::reopen() {
    const QString path = m_path;
    const QString key = m_key;
    close();
    open(path, key);
}

void Connection::addRead(ActiveRead* read) {
    if (std::find(m_reads.begin(), m_reads.end(), read) == m_reads.end())
        m_reads.push_back(read);
}

void Connection::removeRead(ActiveRead* read) {
    const auto it = std::find(m_reads.begin(), m_reads.end(), read);
    if (it != m_reads.end())
        m_reads.erase(it);
}

void Connection::endReads() {
    // Each removes itself; a read that did not is dropped all the same, so
    // this always ends.
    while (!m_reads.empty()) {
        ActiveRead* read = m_reads.back();
        read->endForClose();
        removeRead(read);
    }
}

sqlite3* Connection::takeReadHandle() {
    if (!m_db || !m_wal)
        return nullptr;
    sqlite3* h = nullptr;
    if (!m_idleReadHandles.empty()) {
        h = m_idleReadHandles.back();
        m_idleReadHandles.pop_back();
    } else {
        int code = 0;
        try {
            h = openKeyed(m_path, m_key, SQLITE_OPEN_READWRITE, &code);
        } catch (const Error& e) {
            throw Error(QStringLiteral("无法打开数据库文件：%1（%2）").arg(QFileInfo(m_path).absoluteFilePath(), e.message()));
        }
    }
    return h;
}

void Connection::giveBackReadHandle(sqlite3* h) {
    if (!h)
        return;
    sqlite3_stmt* st = nullptr;
    while ((st = sqlite3_next_stmt(h, nullptr)) != nullptr)
        sqlite3_finalize(st);
    if (!m_db || int(m_idleReadHandles.size()) >= kIdleReadHandles) {
        sqlite3_close(h);
        return;
    }
    m_idleReadHandles.push_back(h);
}

void Connection::closeReadHandles() {
    for (sqlite3* h : m_idleReadHandles) {
        sqlite3_stmt* st = nullptr;
        while ((st = sqlite3_next_stmt(h, nullptr)) != nullptr)
            sqlite3_finalize(st);
        sqlite3_close(h);
    }
    m_idleReadHandles.clear();
}

void Connection::checkpoint() {
    if (!m_db)
        throw Error(QStringLiteral("数据库没有连接"));
    // A read still open keeps the log's later pages from the file.
    endReads();
    if (!m_wal)
        return;
    if (sqlite3_wal_checkpoint_v2(m_db, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr) != SQLITE_OK)
        throw Error(QStringLiteral("数据库日志不能写入数据库文件（%1）").arg(lastError(m_db)));
}

void Connection::execScript(const QString& sql) {
    if (!m_db)
        throw Error(QStringLiteral("数据库没有连接"));
    run(m_db, sql.toUtf8().constData());
}

std::unique_ptr<Connection::CachedStatement> Connection::takeCached(const QString& sql) {
    for (auto it = m_cache.begin(); it != m_cache.end(); ++it) {
        if (it->first == sql) {
            std::unique_ptr<CachedStatement> entry = std::move(it->second);
            m_cache.erase(it);
            return entry;
        }
    }
    return nullptr;
}

void Connection::keepCached(const QString& sql, std::unique_ptr<CachedStatement> entry) {
    if (!m_db || !entry)
        return;
    for (auto it = m_cache.begin(); it != m_cache.end(); ++it) {
        if (it->first == sql) {
            m_cache.erase(it);
            break;
        }
    }
    m_cache.emplace_front(sql, std::move(entry));
    while (int(m_cache.size()) > kCachedStatements)
        m_cache.pop_back();
}

int Connection::schemaVersion() {
    if (!m_db)
        return -1;
    if (!m_schemaQuery && sqlite3_prepare_v2(m_db, "pragma schema_version", -1, &m_schemaQuery, nullptr) != SQLITE_OK) {
        sqlite3_finalize(m_schemaQuery);
        m_schemaQuery = nullptr;
        return -1;
    }
    const int version = sqlite3_step(m_schemaQuery) == SQLITE_ROW ? sqlite3_column_int(m_schemaQuery, 0) : -1;
    sqlite3_reset(m_schemaQuery);
    return version;
}

qint64 Connection::lastInsertRowId() const { return m_db ? sqlite3_last_insert_rowid(m_db) : 0; }
int Connection::changes() const { return m_db ? sqlite3_changes(m_db) : 0; }

// --- Transaction ------------------------------------------------------------

namespace {
int g_savepointSeq = 0;
}

Transaction::Transaction(Connection& c) : m_conn(c), m_name(QStringLiteral("tx%1").arg(++g_savepointSeq)) {
    m_conn.execScript(QStringLiteral("savepoint %1").arg(m_name));
}

Transaction::~Transaction() {
    if (m_done || !m_conn.isOpen())
        return;
    try {
        m_conn.execScript(QStringLiteral("rollback to %1; release %1").arg(m_name));
    } catch (...) {
        // Nothing sensible to do in a destructor; the connection reports the next error.
    }
}

void Transaction::commit() {
    if (m_done)
        return;
    m_conn.execScript(QStringLiteral("release %1").arg(m_name));
    m_done = true;
}

} // namespace db
