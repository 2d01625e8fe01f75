/*
 * Wraps SQLite connections, statements and transactions in owning objects that turn error codes
 * into DatabaseError. A Connection hands out a TransactionScope from Begin, and both remember the
 * transaction's number; the scope acts only while the two agree, so a transaction ended elsewhere
 * is left alone. Commit ends it for good, and a scope destroyed without it rolls back. Statements
 * are prepared, bound by name, then stepped for rows or run to the end, and need a Reset before
 * being bound again after Step.
 */
#include "persistence/Sqlite.h"

#include <sqlite3.h>

#include <atomic>
#include <utility>

#include "persistence/DatabaseError.h"

namespace qm::sqlite {

namespace {
// Transactions are numbered across every connection of the process, so a scope can never take
// a later transaction (on a connection opened again in the same place) for its own.
std::atomic<uint64_t> lastTransaction{0};
}  // namespace

// The v2 close accepts a connection with unfinalized statements and frees it when the last of them
// goes, so destruction order does not matter.
void CloseConnection::operator()(sqlite3* handle) const noexcept {
    sqlite3_close_v2(handle);
}

void FinalizeStatement::operator()(sqlite3_stmt* handle) const noexcept {
    sqlite3_finalize(handle);
}

// ---------------------------------------------------------------------------------------------
// Connection

Connection Connection::Open(const std::string& path, int flags, const char* vfs) {
    sqlite3* raw = nullptr;
    const int rc = sqlite3_open_v2(path.c_str(), &raw, flags, vfs);
    Connection connection;
    // Ownership is taken before the code is tested, so the handle is closed when Fail throws.
    connection.handle_.reset(raw);  // SQLite gives a handle even when opening fails
    if (rc != SQLITE_OK) connection.Fail(rc);
    return connection;
}

// The number moves with the handle. A scope begun earlier still points at the old object, whose
// number is now 0, so it no longer owns the transaction.
Connection::Connection(Connection&& other) noexcept
    : handle_(std::move(other.handle_)), transaction_(std::exchange(other.transaction_, 0)) {}

Connection& Connection::operator=(Connection&& other) noexcept {
    if (this != &other) {
        handle_ = std::move(other.handle_);
        transaction_ = std::exchange(other.transaction_, 0);
    }
    return *this;
}

void Connection::Close() noexcept {
    // With the number cleared, a scope that outlives the connection does nothing instead of
    // rolling back on a closed handle.
    transaction_ = 0;
    handle_.reset();
}

void Connection::Exec(const char* sql) {
    const int rc = sqlite3_exec(handle_.get(), sql, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) Fail(rc);
}

void Connection::ExecQuietly(const char* sql) noexcept {
    sqlite3_exec(handle_.get(), sql, nullptr, nullptr, nullptr);
}

// SQLite keeps only the latest error of a connection, so call this straight after the failing
// call. Without a handle the text comes from the code alone.
void Connection::Fail(int rc) const {
    throw DatabaseError(handle_ ? sqlite3_errmsg(handle_.get()) : sqlite3_errstr(rc), rc);
}

TransactionScope Connection::Begin() {
    Exec("BEGIN;");
    // The number changes only after BEGIN succeeded. SQLite refuses a BEGIN inside a transaction,
    // and the throw then leaves the outer scope's number in force.
    transaction_ = ++lastTransaction;
    return TransactionScope(*this, transaction_);
}

void Connection::Rollback() noexcept {
    if (transaction_ == 0) return;
    transaction_ = 0;
    // Some errors, such as a full disk, make SQLite roll back by itself; it is then in autocommit
    // mode and a second ROLLBACK would only fail.
    if (handle_ && !sqlite3_get_autocommit(handle_.get())) ExecQuietly("ROLLBACK;");
}

// ---------------------------------------------------------------------------------------------
// TransactionScope

TransactionScope::TransactionScope(TransactionScope&& other) noexcept
    : connection_(std::exchange(other.connection_, nullptr)),
      number_(std::exchange(other.number_, 0)) {}

TransactionScope& TransactionScope::operator=(TransactionScope&& other) noexcept {
    if (this != &other) {
        // The transaction this scope already holds is rolled back first, as if the scope had been
        // destroyed.
        RollbackIfOwned();
        connection_ = std::exchange(other.connection_, nullptr);
        number_ = std::exchange(other.number_, 0);
    }
    return *this;
}

TransactionScope::~TransactionScope() {
    RollbackIfOwned();
}

// If scope 7 was rolled back through its connection and a new Begin took number 8, scope 7
// compares 8 with 7 and leaves the newer transaction alone.
bool TransactionScope::owns() const {
    return connection_ && number_ != 0 && connection_->transaction_ == number_;
}

void TransactionScope::Commit() {
    if (!owns()) return;
    // If COMMIT throws, a busy database for instance, the fields below are untouched: the scope
    // can try again, or its destructor rolls back.
    connection_->Exec("COMMIT;");
    connection_->transaction_ = 0;
    connection_ = nullptr;
    number_ = 0;
}

void TransactionScope::RollbackIfOwned() noexcept {
    if (owns()) connection_->Rollback();
    connection_ = nullptr;
    number_ = 0;
}

// ---------------------------------------------------------------------------------------------
// Statement

Statement Statement::Prepare(sqlite3* connection, std::string_view sql) {
    sqlite3_stmt* raw = nullptr;
    // The length is passed, so `sql` needs no terminating zero. Only the first statement in it is
    // compiled; text holding none succeeds with a null handle.
    const int rc =
        sqlite3_prepare_v2(connection, sql.data(), static_cast<int>(sql.size()), &raw, nullptr);
    Statement statement;
    statement.handle_.reset(raw);
    if (rc != SQLITE_OK)
        throw DatabaseError(connection ? sqlite3_errmsg(connection) : sqlite3_errstr(rc), rc);
    return statement;
}

void Statement::Fail(int rc) const {
    sqlite3* connection = handle_ ? sqlite3_db_handle(handle_.get()) : nullptr;
    throw DatabaseError(connection ? sqlite3_errmsg(connection) : sqlite3_errstr(rc), rc);
}

// The name includes its prefix, as in ":id". SQLite numbers parameters from 1, so 0 means not
// found; throwing here catches a misspelt name before anything runs.
int Statement::ParameterIndex(const char* name) const {
    const int index = sqlite3_bind_parameter_index(handle_.get(), name);
    if (index == 0)
        throw DatabaseError(std::string("the statement has no parameter ") + name, SQLITE_RANGE);
    return index;
}

void Statement::Bind(const char* name, int value) {
    const int rc = sqlite3_bind_int(handle_.get(), ParameterIndex(name), value);
    if (rc != SQLITE_OK) Fail(rc);
}

void Statement::Bind(const char* name, double value) {
    const int rc = sqlite3_bind_double(handle_.get(), ParameterIndex(name), value);
    if (rc != SQLITE_OK) Fail(rc);
}

void Statement::Bind(const char* name, std::string_view value) {
    // An empty view may have no data pointer, which SQLite would bind as NULL: keep it text.
    const int rc =
        sqlite3_bind_text(handle_.get(), ParameterIndex(name), value.data() ? value.data() : "",
                          static_cast<int>(value.size()), SQLITE_TRANSIENT);
    if (rc != SQLITE_OK) Fail(rc);
}

void Statement::BindNull(const char* name) {
    const int rc = sqlite3_bind_null(handle_.get(), ParameterIndex(name));
    if (rc != SQLITE_OK) Fail(rc);
}

bool Statement::Step() {
    const int rc = sqlite3_step(handle_.get());
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    Fail(rc);
}

// For statements whose rows do not matter. The reset releases the statement's hold on the database
// and makes it ready to bind and run again; its bindings stay.
void Statement::Run() {
    int rc;
    while ((rc = sqlite3_step(handle_.get())) == SQLITE_ROW) {
    }
    if (rc != SQLITE_DONE) Fail(rc);
    sqlite3_reset(handle_.get());
}

void Statement::Reset() noexcept {
    // sqlite3_reset repeats the error of the last step, which Step or Run has already thrown, so
    // its result is dropped.
    sqlite3_reset(handle_.get());
}

void Statement::ClearBindings() noexcept {
    sqlite3_clear_bindings(handle_.get());
}

bool Statement::ReadOnly() const {
    // SQLite also counts BEGIN, COMMIT and ROLLBACK as read-only, since they do not write to the
    // file directly.
    return sqlite3_stmt_readonly(handle_.get()) != 0;
}

int Statement::Int(int column) const {
    // NULL reads as 0; call IsNull first where the difference matters.
    return sqlite3_column_int(handle_.get(), column);
}

double Statement::Double(int column) const {
    return sqlite3_column_double(handle_.get(), column);
}

std::string Statement::Text(int column) const {
    // Text is fetched before the byte count, because fetching may convert the value and change its
    // length. Using the count keeps embedded zero bytes.
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(handle_.get(), column));
    if (!text) return {};
    return std::string(text, static_cast<size_t>(sqlite3_column_bytes(handle_.get(), column)));
}

bool Statement::IsNull(int column) const {
    return Type(column) == SQLITE_NULL;
}

// Ask before reading the value: once a getter has converted the column, SQLite no longer defines
// its type.
int Statement::Type(int column) const {
    return sqlite3_column_type(handle_.get(), column);
}

}  // namespace qm::sqlite
