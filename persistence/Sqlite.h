#pragma once
// SQLite held by RAII. A Connection and a Statement each own their handle through a
// std::unique_ptr whose deleter closes or finalizes it, so a handle is released exactly once,
// when its owner goes (an early return, an exception), and a moved-from owner holds nothing. A
// TransactionScope rolls its transaction back when it is left without Commit.
//
// Every failure raises a DatabaseError carrying SQLite's message and result code.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace qm::sqlite {

struct CloseConnection {
    void operator()(sqlite3* handle) const noexcept;
};
struct FinalizeStatement {
    void operator()(sqlite3_stmt* handle) const noexcept;
};

class TransactionScope;

// One open database file.
class Connection {
public:
    Connection() = default;  // holds nothing
    // Opens `path` as sqlite3_open_v2 does (flags, VFS name or nullptr for the default). On
    // failure nothing stays open and the error is raised.
    static Connection Open(const std::string& path, int flags, const char* vfs = nullptr);

    Connection(Connection&& other) noexcept;
    Connection& operator=(Connection&& other) noexcept;
    ~Connection() = default;

    sqlite3* get() const { return handle_.get(); }
    explicit operator bool() const { return handle_ != nullptr; }
    // Closes the handle (statements still alive keep SQLite's side of it until they are
    // finalized); an open transaction ends with it.
    void Close() noexcept;

    // Runs statement text that returns no rows; raises on failure.
    void Exec(const char* sql);
    // The same for a setting SQLite may refuse (a journal mode the file system cannot hold).
    void ExecQuietly(const char* sql) noexcept;
    // Raises SQLite's last error on this connection (its result code's text when closed).
    [[noreturn]] void Fail(int rc) const;

    // BEGIN; the returned scope owns the transaction.
    TransactionScope Begin();
    // A transaction begun here is open: not yet committed, rolled back or closed with the
    // connection.
    bool InTransaction() const { return transaction_ != 0; }
    // Rolls back the open transaction, if any (SQLite may have rolled it back on its own after a
    // failed statement or commit). Never throws.
    void Rollback() noexcept;

private:
    friend class TransactionScope;
    std::unique_ptr<sqlite3, CloseConnection> handle_;
    uint64_t transaction_ = 0;  // the open transaction's number (unique in the process); 0: none
};

// Rolls back, when it is destroyed, the transaction it began unless it was committed. A
// default-made scope owns nothing: it stands for a transaction someone else commits, so code
// that joins an open transaction and code that begins its own read the same.
class TransactionScope {
public:
    TransactionScope() = default;
    TransactionScope(TransactionScope&& other) noexcept;
    TransactionScope& operator=(TransactionScope&& other) noexcept;
    ~TransactionScope();

    // COMMIT. A scope that owns nothing does nothing. A failed COMMIT raises and leaves the
    // transaction open, still owned, for the caller (or the destructor) to roll back.
    void Commit();
    // Its transaction is still the one open on its connection: a transaction rolled back
    // meanwhile, or a connection closed and opened again, leaves the scope owning nothing.
    bool owns() const;
    explicit operator bool() const { return owns(); }

private:
    friend class Connection;
    TransactionScope(Connection& connection, uint64_t number)
        : connection_(&connection), number_(number) {}
    void RollbackIfOwned() noexcept;

    Connection* connection_ = nullptr;
    uint64_t number_ = 0;
};

// One compiled statement: bind by @name, step, read columns. Columns are read from the current
// row (indexes from 0).
class Statement {
public:
    Statement() = default;  // holds nothing
    static Statement Prepare(sqlite3* connection, std::string_view sql);

    Statement(Statement&&) noexcept = default;
    Statement& operator=(Statement&&) noexcept = default;

    sqlite3_stmt* get() const { return handle_.get(); }
    explicit operator bool() const { return handle_ != nullptr; }

    // A text is copied by SQLite; an empty one binds as '' (never as NULL).
    void Bind(const char* name, int value);
    void Bind(const char* name, double value);
    void Bind(const char* name, std::string_view value);
    void BindNull(const char* name);

    // The next row: true; the end: false.
    bool Step();
    // Steps to the end, then resets. A failure raises before the reset.
    void Run();
    // Back to the start, bindings kept; a half-read result is let go.
    void Reset() noexcept;
    void ClearBindings() noexcept;
    // The statement never writes the file.
    bool ReadOnly() const;

    int Int(int column) const;
    double Double(int column) const;
    bool Bool(int column) const { return Int(column) != 0; }
    // NULL reads as "".
    std::string Text(int column) const;
    bool IsNull(int column) const;
    // SQLite's fundamental type of the value (SQLITE_INTEGER, SQLITE_FLOAT, ...).
    int Type(int column) const;

private:
    [[noreturn]] void Fail(int rc) const;
    int ParameterIndex(const char* name) const;

    std::unique_ptr<sqlite3_stmt, FinalizeStatement> handle_;
};

}  // namespace qm::sqlite
