#pragma once
// The diagnostic log: lines for developers, never shown to the player. Kept in memory (the
// most recent lines, for tests and script expectations) and passed to spdlog.
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace spdlog {
class logger;
}

namespace sniper::engine {

enum class LogLevel { Info, Warning, Error };

struct LogLine {
  LogLevel level;
  std::string text;
};

class Log {
 public:
  static constexpr size_t kKeptLines = 10000;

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
