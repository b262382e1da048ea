#pragma once
// Analytics: the stand-in for the analytics service. Each event becomes one JSON line in
// "analytics.jsonl" in the data folder:
//   {"event":"progress","params":{"Fail":"LevelNo 3"}}
//   {"event":"level_up"}
// The service never fails the game: a line that cannot be written is logged as a warning.
#include <filesystem>
#include <string_view>

namespace sniper::engine {
class Runtime;
}

namespace sniper::sdk {

class Analytics {
 public:
  static constexpr std::string_view kFileName = "analytics.jsonl";
  static constexpr std::string_view kLevelUp = "level_up";

  explicit Analytics(engine::Runtime& rt) : rt_(rt) {}

  // A named event with one text parameter.
  void logEvent(std::string_view name, std::string_view parameter, std::string_view value);
  // The service's standard level-up event; its parameters are fixed and carry no game data.
  void logLevelUp();
  // The file the events go to.
  std::filesystem::path file() const;

 private:
  void append(const std::string& line);

  engine::Runtime& rt_;
};

// The analytics service of `rt`, one per runtime.
Analytics& analytics(engine::Runtime& rt);

}  // namespace sniper::sdk
