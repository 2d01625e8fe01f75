// The SQLite wrapper's own promises: a transaction scope left without Commit rolls back, a
// scope never touches a later transaction, and every handle is released exactly once by its
// last owner.

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <utility>

#include "persistence/Sqlite.h"

namespace qm::testing {
namespace {

class SqliteTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "qm-sqlite-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
        connection_ = Open();
        connection_.Exec("CREATE TABLE t (x INTEGER);");
    }
    void TearDown() override {
        connection_.Close();
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }

    sqlite::Connection Open() {
        return sqlite::Connection::Open((dir_ / "t.db").string(),
                                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    }
    int Rows() {
        sqlite::Statement count =
            sqlite::Statement::Prepare(connection_.get(), "SELECT count(*) FROM t");
        return count.Step() ? count.Int(0) : -1;
    }
    // The statements still compiled on a connection.
    static int Statements(sqlite3* db) {
        int n = 0;
        for (sqlite3_stmt* st = sqlite3_next_stmt(db, nullptr); st; st = sqlite3_next_stmt(db, st))
            ++n;
        return n;
    }

    std::filesystem::path dir_;
    sqlite::Connection connection_;
};

TEST_F(SqliteTest, AScopeKeepsItsWritesOnlyWhenCommitted) {
    struct Case {
        const char* how;
        std::function<void(sqlite::Connection&)> change;  // inserts one row one way or another
        int rows;
    };
    auto insert = [](sqlite::Connection& c) { c.Exec("INSERT INTO t VALUES (1);"); };
    const Case cases[] = {
        {"committed",
         [&](sqlite::Connection& c) {
             sqlite::TransactionScope scope = c.Begin();
             insert(c);
             scope.Commit();
         },
         1},
        {"left by an exception",
         [&](sqlite::Connection& c) {
             try {
                 sqlite::TransactionScope scope = c.Begin();
                 insert(c);
                 throw std::runtime_error("the change could not go on");
             } catch (const std::runtime_error&) {
             }
         },
         0},
        {"left by an early return",
         [&](sqlite::Connection& c) {
             sqlite::TransactionScope scope = c.Begin();
             insert(c);
             if (c.InTransaction()) return;
             scope.Commit();
         },
         0},
        {"moved into a scope that commits (the moved-from one owns nothing)",
         [&](sqlite::Connection& c) {
             sqlite::TransactionScope first = c.Begin();
             insert(c);
             sqlite::TransactionScope second = std::move(first);
             EXPECT_FALSE(first.owns());
             EXPECT_TRUE(second.owns());
             second.Commit();
         },
         1},
        {"begun while another scope is assigned over it",
         [&](sqlite::Connection& c) {
             sqlite::TransactionScope scope = c.Begin();
             insert(c);
             scope = sqlite::TransactionScope();  // the overwritten one rolls back
             EXPECT_FALSE(c.InTransaction());
         },
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        connection_.Exec("DELETE FROM t;");
        c.change(connection_);
        EXPECT_FALSE(connection_.InTransaction());
        EXPECT_EQ(Rows(), c.rows);
    }
}

TEST_F(SqliteTest, AStaleScopeLeavesALaterTransactionAlone) {
    // Its transaction was rolled back by someone else, then a new one began on the connection.
    {
        sqlite::TransactionScope stale = connection_.Begin();
        connection_.Rollback();
        sqlite::TransactionScope current = connection_.Begin();
        connection_.Exec("INSERT INTO t VALUES (1);");
        { sqlite::TransactionScope gone = std::move(stale); }
        EXPECT_TRUE(current.owns());
        current.Commit();
    }
    EXPECT_EQ(Rows(), 1);

    // Its connection was closed and opened again in the same place.
    {
        sqlite::TransactionScope stale = connection_.Begin();
        connection_.Close();
        connection_ = Open();
        sqlite::TransactionScope current = connection_.Begin();
        connection_.Exec("INSERT INTO t VALUES (2);");
        { sqlite::TransactionScope gone = std::move(stale); }
        EXPECT_TRUE(current.owns());
        current.Commit();
    }
    EXPECT_EQ(Rows(), 2);
}

TEST_F(SqliteTest, EveryHandleIsReleasedOnceByItsLastOwner) {
    sqlite3* raw = nullptr;
    ASSERT_EQ(sqlite3_open((dir_ / "t.db").c_str(), &raw), SQLITE_OK);
    {
        sqlite::Statement first = sqlite::Statement::Prepare(raw, "SELECT 1");
        sqlite::Statement second = std::move(first);
        EXPECT_FALSE(first);
        EXPECT_EQ(Statements(raw), 1);
        // Assigned over, a statement is finalized at once; the one moved in lives on.
        second = sqlite::Statement::Prepare(raw, "SELECT 2");
        EXPECT_EQ(Statements(raw), 1);
        ASSERT_TRUE(second.Step());
        EXPECT_EQ(second.Int(0), 2);
        sqlite::Statement third = sqlite::Statement::Prepare(raw, "SELECT 3");
        EXPECT_EQ(Statements(raw), 2);
    }
    EXPECT_EQ(Statements(raw), 0);
    // A plain close refuses while a statement is still compiled on the connection.
    EXPECT_EQ(sqlite3_close(raw), SQLITE_OK);

    // A connection moved away takes its handle along; closing the moved-from one closes nothing.
    sqlite3* db = connection_.get();
    sqlite::Connection moved = std::move(connection_);
    EXPECT_FALSE(connection_);
    EXPECT_EQ(moved.get(), db);
    connection_.Close();
    moved.Exec("INSERT INTO t VALUES (3);");
    connection_ = std::move(moved);
    EXPECT_FALSE(moved);
    EXPECT_EQ(connection_.get(), db);
    EXPECT_EQ(Rows(), 1);
}

}  // namespace
}  // namespace qm::testing
