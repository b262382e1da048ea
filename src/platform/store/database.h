#pragma once
// The progress database: one SQLite connection to <data folder>/progress.db, and RAII handles
// for the connection and for prepared statements that their owners keep and reuse.
//
// All calls come from the runtime's main thread. One Database at a time may have a data
// folder open (in this process or any other); it must outlive every Statement it prepared,
// and so every store built on it.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace sniper::store {

// Any failure of the store; the message names the database file and the reason.
class StoreError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct ConnectionCloser {
  void operator()(sqlite3* connection) const noexcept;
};
struct StatementFinalizer {
  void operator()(sqlite3_stmt* statement) const noexcept;
};
using Connection = std::unique_ptr<sqlite3, ConnectionCloser>;
using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

// One run of a prepared statement: bind, step, read columns. Resets the statement and clears
// its bindings when it goes out of scope, so a cached statement never keeps a read snapshot
// open (which would stall WAL checkpoints) nor carries values into its next run.
class Query {
 public:
  explicit Query(const Statement& statement);  // the statement must be idle (no other Query)
  ~Query();
  Query(const Query&) = delete;
  Query& operator=(const Query&) = delete;

  Query& bind(int index, int64_t value);          // 1-based parameter index
  Query& bind(int index, std::string_view text);  // binds the bytes as TEXT (copied)
  bool step();  // true: a row is ready; false: finished; throws StoreError
  int columnType(int column) const;               // SQLITE_INTEGER, SQLITE_TEXT, ...
  int64_t columnInt64(int column) const;          // converted as SQLite converts
  std::string_view columnText(int column) const;  // valid until the next step

 private:
  [[noreturn]] void fail(int code) const;

  sqlite3_stmt* statement_;
};

class Database {
 public:
  // Opens or creates <dataFolder>/progress.db (making the folder as needed) and its tables,
  // and holds the file until destroyed. Throws StoreError naming the path when it cannot,
  // when the file is not a database, or when another Database has it open.
  explicit Database(const std::filesystem::path& dataFolder);
  Database(const Database&) = delete;
  Database& operator=(const Database&) = delete;

  const std::filesystem::path& file() const { return file_; }  // the database file
  Statement prepare(std::string_view sql);  // compiled once, for the caller to keep; throws

 private:
  void execute(const char* sql);  // fixed SQL without values only
  [[noreturn]] void fail(int code, std::string_view doing) const;

  std::filesystem::path file_;
  Connection connection_;
};

}  // namespace sniper::store
