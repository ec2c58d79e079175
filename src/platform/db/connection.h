#pragma once
#include <QString>
#include <list>
#include <memory>
#include <utility>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace db {

// The one password-protected database file (SQLCipher). Write-ahead log and
// full sync: a committed write survives a power cut, and long reads run on
// read handles of their own (same file, same key) beside the writes. Before
// the file is copied as a whole, checkpoint() writes the log into it.
class Connection {
public:
    // A read that steps a statement over several turns of the event loop.
    // The connection ends every one it knows of before it closes: none is
    // left holding a statement the close finalizes.
    class ActiveRead {
    public:
        // Stops the read (cancelling and waiting for its thread) and gives
        // back its statement; removeRead() is called on the way.
        virtual void endForClose() = 0;

    protected:
        ~ActiveRead() = default;
    };

    // How long a statement waits for another program's lock on the file
    // before it fails as busy.
    static constexpr int kBusyWaitMs = 2000;

    Connection() = default;
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    // Opens an existing file with the key and checks that the key is right.
    // Throws db::Error naming the file (never the key) when it cannot; a file
    // that another program holds locked beyond kBusyWaitMs is said to be in use.
    void open(const QString& path, const QString& key);
    // Creates a new, empty file protected by the key (the installation step).
    void create(const QString& path, const QString& key);
    // Ends the reads in steps first, then closes the read handles and the
    // file (its log written into it).
    void close();
    // Closes and opens again with the same file and key (after restore or compaction).
    void reopen();
    bool isOpen() const { return m_db != nullptr; }
    const QString& path() const { return m_path; }

    // Runs one or more statements without parameters (schema scripts, pragmas).
    void execScript(const QString& sql);
    qint64 lastInsertRowId() const;
    int changes() const;
    sqlite3* handle() const { return m_db; }
    // Bumped whenever a dataset must forget its prepared statements (reopen).
    int generation() const { return *m_generation; }
    // Shared with prepared statements, so one that outlives its handle (or the
    // connection) knows not to finalize it again.
    std::shared_ptr<const int> generationToken() const { return m_generation; }

    // Statements kept prepared between uses, by their SQL text, so that a text
    // run again is neither prepared nor described anew. An entry is reset and
    // unbound before it is kept: it holds no read open that would stand in the
    // way of a write, a commit or a schema change. The cache forgets the least
    // recently kept entry beyond kCachedStatements and everything on close.
    struct CachedStatement {
        virtual ~CachedStatement() = default;
    };
    static constexpr int kCachedStatements = 32;
    // The entry for the text, removed from the cache; null when there is none.
    std::unique_ptr<CachedStatement> takeCached(const QString& sql);
    // Keeps the entry (replacing one of the same text); ignored when closed.
    void keepCached(const QString& sql, std::unique_ptr<CachedStatement> entry);
    int cachedCount() const { return int(m_cache.size()); }
    // The file's schema cookie, changed by every change of the schema; -1 when
    // it cannot be read.
    int schemaVersion();

    // --- reads beside the writes ---------------------------------------------
    void addRead(ActiveRead* read);
    void removeRead(ActiveRead* read);
    int activeReads() const { return int(m_reads.size()); }
    // Ends every read in steps of the connection.
    void endReads();
    // A read handle on the same file, for reading only: an idle one or one
    // opened now; null when the file keeps a rollback journal (a read open
    // there would keep every write waiting). Throws db::Error when opening fails.
    sqlite3* takeReadHandle();
    // Back from takeReadHandle(), with its statements finalized.
    void giveBackReadHandle(sqlite3* h);
    // Enough for every list a statistics window opens at once: opening a
    // handle derives the key again (tens of milliseconds).
    static constexpr int kIdleReadHandles = 8;
    // Ends the reads and writes the log into the file, so that a copy of the
    // file alone holds every committed row. Throws db::Error when it cannot.
    void checkpoint();

private:
    void openWith(const QString& path, const QString& key, bool mustExist);
    void closeReadHandles();
    sqlite3* m_db = nullptr;
    bool m_wal = false;
    QString m_path;
    QString m_key;
    std::shared_ptr<int> m_generation = std::make_shared<int>(0);
    sqlite3_stmt* m_schemaQuery = nullptr;
    // Most recently kept first.
    std::list<std::pair<QString, std::unique_ptr<CachedStatement>>> m_cache;
    std::vector<ActiveRead*> m_reads;
    std::vector<sqlite3*> m_idleReadHandles;
};

// Runs its statements as one unit: committed by commit(), rolled back when
// it goes out of scope without it (an exception half way leaves nothing
// half-written). Nests through savepoints.
class Transaction {
public:
    explicit Transaction(Connection& c);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    void commit();

private:
    Connection& m_conn;
    QString m_name;
    bool m_done = false;
};

} // namespace db
