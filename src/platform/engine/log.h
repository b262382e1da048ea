#pragma once
// The diagnostic log: lines for developers, never shown to the player. Kept in memory (the
// most recent lines, for tests and script expectations) and passed to spdlog.
//
// Lines carry values from outside (addresses, settings, downloaded text), so every line is made
// safe as it is written: a control character (CR, LF, ESC...) or a byte that is not UTF-8 is
// written as an escape ("\n", "\x1b"), so a value cannot start a line of its own; the password
// of an address ("http://user:secret@host") is replaced by "(redacted)"; and a line is cut to
// kMaxLineBytes.
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace spdlog {
class logger;
}

namespace sniper::engine {

// `value` made fit for a message: escaped and redacted as a log line is, and cut to
// kMaxValueBytes with a note of its full length.
std::string printable(std::string_view value);
// `text` with control characters and invalid UTF-8 escaped and passwords of addresses redacted.
std::string escapeLogText(std::string_view text);

enum class LogLevel { Info, Warning, Error };

struct LogLine {
  LogLevel level;
  std::string text;
};

class Log {
 public:
  static constexpr size_t kKeptLines = 10000;
  static constexpr size_t kMaxLineBytes = 4096;
  static constexpr size_t kMaxValueBytes = 256;

  // `echo`: print lines at this level and above to stderr (the command line sets it).
  explicit Log(LogLevel echo = LogLevel::Warning);
  ~Log();

  void info(std::string text) { write(LogLevel::Info, std::move(text)); }
  void warning(std::string text) { write(LogLevel::Warning, std::move(text)); }
  void error(std::string text) { write(LogLevel::Error, std::move(text)); }
  void write(LogLevel level, std::string text);

  const std::deque<LogLine>& lines() const { return lines_; }
  // True when some kept line contains `text`.
  bool contains(std::string_view text) const;
  void clear() { lines_.clear(); }
  // Called for every line as it is written (the command line's --events uses it).
  void setListener(std::function<void(const LogLine&)> listener) { listener_ = std::move(listener); }

 private:
  std::deque<LogLine> lines_;
  std::function<void(const LogLine&)> listener_;
  std::shared_ptr<spdlog::logger> echo_;
};

}  // namespace sniper::engine
