#include "platform/store/database.h"

#include <sqlite3.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <ctime>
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

// Beyond this many pages in the write-ahead log, logIsLong() asks for a settle() between
// frames, so a scene that never ends cannot grow the log without bound.
constexpr int kMaxLogFrames = 4096;
constexpr uintmax_t kLogHeaderBytes = 32;  // a log file of this size or less holds no page

constexpr const char* kUpserts[] = {
    "INSERT INTO progress(key, value) VALUES(?1, ?2) "
    "ON CONFLICT(key) DO UPDATE SET value = excluded.value",
    "INSERT INTO wallet(currency, balance) VALUES(?1, ?2) "
    "ON CONFLICT(currency) DO UPDATE SET balance = excluded.balance",
};

// A file SQLite cannot read as a database, found while opening it.
class DamagedFile : public StoreError {
 public:
  using StoreError::StoreError;
};

bool isDamage(int code) {
  const int primary = code & 0xff;
  return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

// "20261224-113525": when the damaged file was set aside, in UTC.
std::string timeStamp() {
  const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm utc{};
  gmtime_r(&now, &utc);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &utc);
  return text;
}

// Renames `file` (and its log, if any) to an unused "<file>.damaged-<time>[-n]" beside it.
std::filesystem::path moveAside(const std::filesystem::path& file) {
  const std::string base = file.string() + ".damaged-" + timeStamp();
  std::filesystem::path kept = base;
  for (int n = 2; std::filesystem::exists(kept); ++n) kept = base + "-" + std::to_string(n);
  std::filesystem::rename(file, kept);
  for (const char* suffix : {"-wal", "-shm"}) {
    std::error_code missing;
    std::filesystem::rename(file.string() + suffix, kept.string() + suffix, missing);
  }
  return kept;
}

// True when nothing can be written in `folder`: a read-only file system, or no write permission.
bool isReadOnly(const std::filesystem::path& folder) {
  struct statvfs fs {};
  if (::statvfs(folder.c_str(), &fs) == 0 && (fs.f_flag & ST_RDONLY) != 0) return true;
  return ::access(folder.c_str(), W_OK) != 0 && (errno == EACCES || errno == EROFS);
}

std::string describe(sqlite3* connection, int code) {
  std::string reason = connection != nullptr ? sqlite3_errmsg(connection) : sqlite3_errstr(code);
  if ((code & 0xff) == SQLITE_BUSY)
    reason += " (the data folder is held by another running game or program: the file is open in another connection)";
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
  std::string message = std::string("progress store ") + (file != nullptr ? file : "?") + ": " +
                        describe(connection, code) + " (in: " + sqlite3_sql(statement_) + ")";
  if (isDamage(code)) throw DamagedFile(message);
  throw StoreError(message);
}

Database::Database(const std::filesystem::path& dataFolder, Report report)
    : file_(dataFolder / "progress.db"), report_(std::move(report)) {
  std::error_code error;
  std::filesystem::create_directories(dataFolder, error);
  if (error) {
    throw StoreError("progress store: cannot create data folder " + dataFolder.string() + ": " +
                     error.message());
  }
  try {
    openOrReplaceDamaged();
  } catch (const StoreError& e) {
    // SQLite only sees a write that fails ("disk I/O error"); the player needs the cause.
    if (isReadOnly(dataFolder))
      throw StoreError("progress store " + file_.string() + ": the data folder " + dataFolder.string() +
                       " is read-only (" + e.what() + ")");
    throw;
  }
}

Database::Database(InMemory, Report report) : file_(":memory:"), report_(std::move(report)) {
  open(":memory:");
}

Database::~Database() {
  // Closing copies what was written since the last settle() into the file (and removes the
  // log); with nothing written it keeps the log as it is, and costs no sync.
  if (commitPending() && !unsettled_) sqlite3_db_config(connection_.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
}

void Database::openOrReplaceDamaged() {
  try {
    open(file_.c_str());
  } catch (const DamagedFile& damage) {
    // A save that cannot be read would stop every later start of the game: keep it for
    // whoever wants to look at it, and start again from nothing.
    connection_.reset();
    std::filesystem::path kept;
    try {
      kept = moveAside(file_);
    } catch (const std::filesystem::filesystem_error& e) {
      throw StoreError(std::string(damage.what()) + "; it could not be moved aside: " + e.what());
    }
    tell(Severity::Problem, "progress store " + file_.string() + " was damaged (" + damage.what() +
                                "); it was moved to " + kept.string() + " and a new one started");
    open(file_.c_str());
  }
}

void Database::open(const char* name) {
  std::error_code missing;
  const auto bytes = std::filesystem::file_size(name, missing);
  const bool fresh = missing || bytes == 0;  // also ":memory:"
  sqlite3* raw = nullptr;
  // One connection used from one thread, so SQLite's own connection mutex is not needed.
  int code = sqlite3_open_v2(name, &raw,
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
  // A new file holds nothing a power cut could lose (at worst it is set aside as damaged and
  // started again), so it is made without a sync: the tables first, in the file itself, then
  // the log, started at once (see startLog). Syncs start with the first settle().
  if (fresh) {
    execute("PRAGMA synchronous=OFF");
    for (const char* sql : kCreateTables) execute(sql);
  }
  // A file that is not a database is first noticed here, when SQLite reads its header.
  execute("PRAGMA journal_mode=WAL");
  if (fresh) startLog();
  // With WAL, NORMAL makes a commit durable once it is in the log file: it survives the
  // process being killed at any point. Surviving power loss too would take FULL, which syncs
  // the log to flash on every commit (milliseconds per write on a phone instead of
  // microseconds); what a power cut can lose is the writes since the last checkpoint, never
  // the file.
  execute("PRAGMA synchronous=NORMAL");
  // A damaged page elsewhere in the file would otherwise surface mid-game, at some read.
  checkIntact();
  for (const char* sql : kCreateTables) execute(sql);
  // Counting the log's pages ourselves replaces SQLite's automatic checkpoint, which would
  // copy the log into the file in the middle of whichever write crossed its limit.
  sqlite3_wal_hook(raw, &Database::countLog, this);
  for (size_t i = 0; i < std::size(kUpserts); ++i) upserts_[i] = prepare(kUpserts[i]);
  // A log removed at the last close is started now, at start-up.
  std::error_code noLog;
  const auto logBytes = std::filesystem::file_size(file_.string() + "-wal", noLog);
  if (!fresh && (noLog || logBytes <= kLogHeaderBytes)) startLog();
}

void Database::startLog() {
  // The first page written into an empty (or fully copied) log starts it afresh, and SQLite
  // syncs the new log's header then. A write of the header's user version (which nothing else
  // uses) makes that happen here, off the frame, rather than inside the game's next write.
  execute("PRAGMA user_version=1");
}

void Database::checkIntact() {
  const Statement check = prepare("PRAGMA quick_check(1)");
  Query query(check);
  if (!query.step()) return;
  const std::string_view answer = query.columnText(0);
  if (answer != "ok") {
    throw DamagedFile("progress store " + file_.string() + ": " + std::string(answer) + " (in: quick_check)");
  }
}

int Database::countLog(void* self, sqlite3*, const char*, int frames) {
  static_cast<Database*>(self)->logFrames_ = frames;
  return SQLITE_OK;
}

Statement Database::prepare(std::string_view sql) {
  sqlite3_stmt* raw = nullptr;
  int code = sqlite3_prepare_v3(connection_.get(), sql.data(), static_cast<int>(sql.size()),
                                SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
  Statement statement(raw);
  if (code != SQLITE_OK) fail(code, sql);
  return statement;
}

void Database::write(Table table, std::string_view key, Value value) {
  pending_.insert_or_assign({table, std::string(key)}, std::move(value));
  ++revision_;
  if (commitPending()) unsettled_ = true;
}

const Value* Database::pending(Table table, std::string_view key) const {
  if (pending_.empty()) return nullptr;  // the usual case: no key copied
  auto it = pending_.find(std::pair(table, std::string(key)));
  return it != pending_.end() ? &it->second : nullptr;
}

bool Database::logIsLong() const { return logFrames_ > kMaxLogFrames; }

void Database::settle() {
  if (commitPending() && unsettled_ && checkpoint()) startLog();
}

bool Database::commitPending() {
  if (pending_.empty()) return true;
  sqlite3* connection = connection_.get();
  // Several writes (a retry) go in one transaction: all of them land, or none.
  const bool several = pending_.size() > 1;
  try {
    if (several) execute("BEGIN IMMEDIATE");
    for (const auto& [target, value] : pending_) {
      Query query(upserts_[static_cast<size_t>(target.first)]);
      query.bind(1, target.second);
      std::visit([&query](const auto& v) { query.bind(2, v); }, value);
      query.step();
    }
    if (several) execute("COMMIT");
  } catch (const StoreError& e) {
    if (!sqlite3_get_autocommit(connection)) sqlite3_exec(connection, "ROLLBACK", nullptr, nullptr, nullptr);
    failure_ = e.what();
    if (!failing_) {
      tell(Severity::Problem, std::string(e.what()) + ": progress is kept in memory and written again at the next " +
                                  "write or scene change");
    }
    failing_ = true;
    return false;
  }
  pending_.clear();
  if (std::exchange(failing_, false)) tell(Severity::Notice, "progress store " + file_.string() + ": the waiting progress is saved");
  return true;
}

std::string Database::unsaved() const {
  if (pending_.empty()) return {};
  constexpr size_t kNamedKeys = 6;  // the rest are counted
  std::string coins;
  std::string keys;
  size_t count = 0;
  for (const auto& [target, value] : pending_) {
    if (target.first == Table::Wallet) {
      coins = "the coin balance";
    } else if (++count <= kNamedKeys) {
      keys += (count == 1 ? "'" : ", '") + target.second + "'";
    }
  }
  if (count > kNamedKeys) keys += " and " + std::to_string(count - kNamedKeys) + " more";
  std::string what = coins;
  if (count > 0) what += (coins.empty() ? "" : " and ") + std::string(count == 1 ? "the progress key " : "the progress keys ") + keys;
  return what + " (" + failure_ + ")";
}

bool Database::checkpoint() {
  // Passive: copies what it can without waiting; what is left goes at the next one. A
  // failure (a full disk) leaves every commit safe in the log.
  if (sqlite3_wal_checkpoint_v2(connection_.get(), "main", SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr) !=
      SQLITE_OK)
    return false;
  logFrames_ = 0;
  unsettled_ = false;
  return true;
}

void Database::execute(const char* sql) {
  int code = sqlite3_exec(connection_.get(), sql, nullptr, nullptr, nullptr);
  if (code != SQLITE_OK) fail(code, sql);
}

void Database::fail(int code, std::string_view doing) const {
  std::string message = "progress store " + file_.string() + ": " + describe(connection_.get(), code) +
                        " (in: " + std::string(doing) + ")";
  if (isDamage(code)) throw DamagedFile(message);
  throw StoreError(message);
}

void Database::tell(Severity severity, const std::string& message) const {
  if (report_) report_(severity, message);
}

}  // namespace sniper::store
