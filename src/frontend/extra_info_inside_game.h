#pragma once
// extraInfoInsideGame: one tip for particular missions. Some seconds (game time) after the
// mission scene starts, the tip of the running mission's kind and number shows with a
// pointing hand (a story tip never shows in a training or daily mission of the same number);
// closing it sets "info<n>" (n = the tip's position in Info) so it never shows again. A tip
// shown but not closed shows again the next time.
#include <string>
#include <vector>

#include "platform/engine/registry.h"
#include "platform/ui/text.h"

namespace sniper {

struct extraInfo {
  static constexpr const char* kRecordName = "extraInfo";
  int levelNo = 0;  // the mission number within its kind
  std::string instruction;
  engine::Ref<engine::GameObject> Hand;
  int levelType = 0;  // the mission's kind (a LevelType code); the story's by default
  static void bind(engine::RecordBuilder<extraInfo>& r);
};

class extraInfoInsideGame : public engine::Component {
 public:
  std::vector<extraInfo> Info;
  engine::Ref<engine::GameObject> infoPnl;
  engine::Ref<ui::Text> InfoField;
  float waitTime = 10;  // seconds of game time from the mission start to the tip
  int Level = 0;        // the position in Info of the current mission's tip

  // Picks and starts the tip of mission number `no` of the running mission's kind; the first
  // match in list order wins.
  void CheckIfInfoAvailable(int no);
  // Closes the tip for good: "info<position>" 1, panel, hand and text cleared.
  void CloseInfo();

  void onStart() override;

  static void bind(engine::TypeBuilder<extraInfoInsideGame>& t);

 private:
  engine::Routine GiveInfo(int no);
  void tagPlayer(bool val) const;
};

}  // namespace sniper
