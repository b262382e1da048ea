#pragma once
// The progress database: one SQLite connection to <data folder>/progress.db (or to memory
// only), RAII handles for the connection and for prepared statements, and the writes that
// are in effect but not yet on disk.
//
// All calls come from the runtime's main thread. One Database at a time may have a data
// folder open (in this process or any other); it must outlive every Statement it prepared,
// and so every store built on it.
//
// Failures, as trusted stores handle them:
// - a folder that cannot be opened (made, written, held by another program) is a StoreError;
// - a damaged file is moved aside beside it, with a time stamp, and a fresh one started;
// - a write that cannot be committed (a full disk, an I/O error) is reported once, stays in
//   effect for every later read, and is committed with the next write or at settle().
// A commit is durable against the process being killed once the write returns; a power cut
// can lose the writes since the last settle() (each settle() syncs the log to the file).
// No write waits for a sync: they happen in settle(), at start-up when the log must be
// started, and at close when anything was written since the last settle().
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <variant>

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

// The database's two tables, each a key and one value.
enum class Table { Progress, Wallet };
using Value = std::variant<int64_t, std::string>;

enum class Severity { Notice, Problem };
// Where the database tells what went wrong and what it did about it (the runtime's log).
using Report = std::function<void(Severity, const std::string&)>;

class Database {
 public:
  // Opens or creates <dataFolder>/progress.db (making the folder as needed) and its tables,
  // and holds the file until destroyed. Throws StoreError naming the path when it cannot, or
  // when another Database has it open. A damaged file is moved aside and reported.
  explicit Database(const std::filesystem::path& dataFolder, Report report = {});
  struct InMemory {};
  // A database that keeps nothing once destroyed (playing without saving).
  explicit Database(InMemory, Report report = {});
  ~Database();  // a last try at what is pending; then what was written since settle() is synced
  Database(const Database&) = delete;
  Database& operator=(const Database&) = delete;

  const std::filesystem::path& file() const { return file_; }  // the database file
  Statement prepare(std::string_view sql);  // compiled once, for the caller to keep; throws

  // Puts `value` under `key`, in effect at once (pending() answers it until it is committed),
  // and commits it with every write still pending. Never throws for a failed commit.
  void write(Table table, std::string_view key, Value value);
  // The written value not yet committed, or nullptr.
  const Value* pending(Table table, std::string_view key) const;
  bool hasPending() const { return !pending_.empty(); }
  // Counts the writes made so far: a reader that keeps what it read (a screen's text) reads
  // again only once this has moved.
  uint64_t revision() const { return revision_; }
  // What is not saved and why, for a command's last word: "the coin balance and the progress
  // keys 'MainStory', 'Points' (progress store ...: database or disk is full ...)". Empty when
  // nothing is pending.
  std::string unsaved() const;
  // Off the frame (scene changes): retries what is pending, then, when anything was written
  // since the last settle, copies the log into the file in one passive checkpoint (syncing
  // both) and starts the log afresh.
  void settle();
  // True once the log has grown past its bound within one scene: the runtime settles between
  // two frames then.
  bool logIsLong() const;

 private:
  void open(const char* name);
  void openOrReplaceDamaged();
  void checkIntact();  // throws when SQLite's quick check finds damage
  bool commitPending();
  bool checkpoint();  // false when nothing could be copied
  void startLog();
  void execute(const char* sql);  // fixed SQL without values only
  [[noreturn]] void fail(int code, std::string_view doing) const;
  void tell(Severity severity, const std::string& message) const;
  static int countLog(void* self, sqlite3*, const char*, int frames);

  std::filesystem::path file_;
  Report report_;
  Connection connection_;
  Statement upserts_[2];  // by Table; finalized before the connection closes
  std::map<std::pair<Table, std::string>, Value, std::less<>> pending_;
  bool failing_ = false;  // the last commit failed and was reported
  std::string failure_;   // why it failed
  int logFrames_ = 0;     // pages in the write-ahead log since the last checkpoint
  bool unsettled_ = false;  // a write committed since the last checkpoint
  uint64_t revision_ = 0;
};

}  // namespace sniper::store
