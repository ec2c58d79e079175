#include "platform/db/connection.h"

#include <QFile>
#include <QFileInfo>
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
    sqlite3* h = nullptr;
    const int flags = SQLITE_OPEN_READWRITE | (mustExist ? 0 : SQLITE_OPEN_CREATE);
    const QByteArray file = QFile::encodeName(path);
    if (sqlite3_open_v2(file.constData(), &h, flags, nullptr) != SQLITE_OK) {
        const QString msg = lastError(h);
        sqlite3_close(h);
        throw Error(QStringLiteral("无法打开数据库文件：%1（%2）").arg(shown, msg));
    }
    const QByteArray k = key.toUtf8();
    sqlite3_key(h, k.constData(), k.size());
    // The wait comes before the first read: another program's write holds
    // the file only for a moment, and the first read must wait it out too.
    sqlite3_busy_timeout(h, kBusyWaitMs);
    try {
        // Reading the schema is the first access that needs the key.
        run(h, "select count(*) from sqlite_master");
        run(h, "pragma journal_mode=delete");
        run(h, "pragma synchronous=full");
        run(h, "pragma foreign_keys=off");
    } catch (const Error&) {
        const int code = sqlite3_errcode(h) & 0xff;
        sqlite3_close(h);
        if (code == SQLITE_BUSY || code == SQLITE_LOCKED)
            throw Error(QStringLiteral("无法打开数据库文件：%1（数据库正被其他程序使用，请关闭那个程序后再试）").arg(shown));
        throw Error(QStringLiteral("无法打开数据库文件：%1（文件已损坏或数据库密码不对）").arg(shown));
    }
    m_db = h;
    m_path = path;
    m_key = key;
    ++*m_generation;
}

void Connection::close() {
    if (!m_db)
        return;
    m_cache.clear();
    sqlite3_finalize(m_schemaQuery);
    m_schemaQuery = nullptr;
    // Datasets finalize their statements when the generation changes; any left
    // over are finalized here so the file is really released.
    ++*m_generation;
    sqlite3_stmt* st = nullptr;
    while ((st = sqlite3_next_stmt(m_db, nullptr)) != nullptr)
        sqlite3_finalize(st);
    sqlite3_close(m_db);
    m_db = nullptr;
}

void Connection::reopen() {
    const QString path = m_path;
    const QString key = m_key;
    close();
    open(path, key);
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
