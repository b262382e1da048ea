#include "platform/store/database.h"

#include <sqlite3.h>

#include <string>
#include <system_error>

namespace sniper::store {

namespace {

// The file is held exclusively (below), so a lock met here belongs to another program that
// may let go soon (a backup, a database viewer); waiting longer would only stall start-up.
constexpr int kBusyTimeoutMs = 500;

constexpr const char* kCreateTables[] = {
    // No declared type on `value`: SQLite keeps each value as written, INTEGER or TEXT, so a
    // key holds one type at a time and a string of digits never reads as a number.
    "CREATE TABLE IF NOT EXISTS progress("
    "key TEXT PRIMARY KEY NOT NULL, value NOT NULL) WITHOUT ROWID",
    "CREATE TABLE IF NOT EXISTS wallet(currency TEXT PRIMARY KEY, balance INTEGER)",
};

std::string describe(sqlite3* connection, int code) {
  std::string reason = connection != nullptr ? sqlite3_errmsg(connection) : sqlite3_errstr(code);
  if ((code & 0xff) == SQLITE_BUSY) reason += " (the file is open in another connection)";
  return reason;
}

}  // namespace

void ConnectionCloser::operator()(sqlite3* connection) const noexcept {
  sqlite3_close_v2(connection);
}

void StatementFinalizer::operator()(sqlite3_stmt* statement) const noexcept {
  sqlite3_finalize(statement);
}

Query::Query(const Statement& statement) : statement_(statement.get()) {}

Query::~Query() {
  // The step's error, if any, was already thrown; reset only repeats it.
  sqlite3_reset(statement_);
  sqlite3_clear_bindings(statement_);
}

Query& Query::bind(int index, int64_t value) {
  int code = sqlite3_bind_int64(statement_, index, value);
  if (code != SQLITE_OK) fail(code);
  return *this;
}

Query& Query::bind(int index, std::string_view text) {
  // A null pointer would bind NULL, not an empty string.
  const char* bytes = text.data() != nullptr ? text.data() : "";
  int code = sqlite3_bind_text64(statement_, index, bytes, text.size(), SQLITE_TRANSIENT,
                                 SQLITE_UTF8);
  if (code != SQLITE_OK) fail(code);
  return *this;
}

bool Query::step() {
  int code = sqlite3_step(statement_);
  if (code == SQLITE_ROW) return true;
  if (code == SQLITE_DONE) return false;
  fail(code);
}

int Query::columnType(int column) const { return sqlite3_column_type(statement_, column); }

int64_t Query::columnInt64(int column) const { return sqlite3_column_int64(statement_, column); }

std::string_view Query::columnText(int column) const {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement_, column));
  if (text == nullptr) return {};
  return {text, static_cast<size_t>(sqlite3_column_bytes(statement_, column))};
}

void Query::fail(int code) const {
  sqlite3* connection = sqlite3_db_handle(statement_);
  const char* file = sqlite3_db_filename(connection, "main");
  throw StoreError(std::string("progress store ") + (file != nullptr ? file : "?") + ": " +
                   describe(connection, code) + " (in: " + sqlite3_sql(statement_) + ")");
}

Database::Database(const std::filesystem::path& dataFolder) : file_(dataFolder / "progress.db") {
  std::error_code error;
  std::filesystem::create_directories(dataFolder, error);
  if (error) {
    throw StoreError("progress store: cannot create data folder " + dataFolder.string() + ": " +
                     error.message());
  }

  sqlite3* raw = nullptr;
  // One connection used from one thread, so SQLite's own connection mutex is not needed.
  int code = sqlite3_open_v2(file_.c_str(), &raw,
                             SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                             nullptr);
  connection_.reset(raw);  // a failed open still hands back a handle to close
  if (code != SQLITE_OK) {
    throw StoreError("progress store " + file_.string() + ": cannot open: " + describe(raw, code));
  }
  sqlite3_busy_timeout(raw, kBusyTimeoutMs);

  // One connection owns the file for as long as it is open. Besides refusing a second runtime
  // that would overwrite this one's progress, it lets WAL keep its index in memory instead of
  // in a shared file guarded by a handful of lock calls per transaction: that halves a write.
  execute("PRAGMA locking_mode=EXCLUSIVE");
  // Rows are small, and each commit appends one page to the log that a checkpoint later
  // flushes, so small pages make both cheaper. Applies to a new file only.
  execute("PRAGMA page_size=1024");
  // A file that is not a database is first noticed here, when SQLite reads its header.
  execute("PRAGMA journal_mode=WAL");
  // With WAL, NORMAL makes a commit durable once it is in the log file: it survives the
  // process being killed at any point. Surviving power loss too would take FULL, which syncs
  // the log to flash on every commit (milliseconds per write on a phone instead of
  // microseconds); what a power cut can lose is the last few writes, never the file.
  execute("PRAGMA synchronous=NORMAL");
  for (const char* sql : kCreateTables) execute(sql);
}

Statement Database::prepare(std::string_view sql) {
  sqlite3_stmt* raw = nullptr;
  int code = sqlite3_prepare_v3(connection_.get(), sql.data(), static_cast<int>(sql.size()),
                                SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
  Statement statement(raw);
  if (code != SQLITE_OK) fail(code, sql);
  return statement;
}

void Database::execute(const char* sql) {
  int code = sqlite3_exec(connection_.get(), sql, nullptr, nullptr, nullptr);
  if (code != SQLITE_OK) fail(code, sql);
}

void Database::fail(int code, std::string_view doing) const {
  throw StoreError("progress store " + file_.string() + ": " + describe(connection_.get(), code) +
                   " (in: " + std::string(doing) + ")");
}

}  // namespace sniper::store
