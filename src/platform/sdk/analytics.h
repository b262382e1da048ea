#pragma once
// Analytics: the stand-in for the analytics service. Each event becomes one JSON line in
// "analytics.jsonl" in the data folder:
//   {"event":"progress","params":{"Fail":"LevelNo 3"}}
//   {"event":"level_up"}
// The runtime keeps the lines it recorded too (scripts check them); a game that saves nothing
// (--no-save) keeps them only there and writes no file. The service never fails the game: a
// line that cannot be written is logged as a warning.
#include <cstddef>
#include <deque>
#include <filesystem>
#include <string>
#include <string_view>

namespace sniper::engine {
class Runtime;
}

namespace sniper::sdk {

class Analytics {
 public:
  static constexpr std::string_view kFileName = "analytics.jsonl";
  static constexpr std::string_view kLevelUp = "level_up";
  static constexpr size_t kMaxKeptLines = 10000;  // the newest are kept

  explicit Analytics(engine::Runtime& rt) : rt_(rt) {}

  // A named event with one text parameter.
  void logEvent(std::string_view name, std::string_view parameter, std::string_view value);
  // The service's standard level-up event; its parameters are fixed and carry no game data.
  void logLevelUp();
  // The file the events go to when the game saves.
  std::filesystem::path file() const;
  // The lines this runtime recorded, oldest first (at most kMaxKeptLines).
  const std::deque<std::string>& lines() const { return lines_; }

 private:
  void append(std::string line);

  engine::Runtime& rt_;
  std::deque<std::string> lines_;
};

// The analytics service of `rt`, one per runtime.
Analytics& analytics(engine::Runtime& rt);

}  // namespace sniper::sdk
