#pragma once
// MyLevelSelection: the level-selection screen. The player picks a mission kind (main story,
// daily missions, training), browses its missions from the first up to the furthest reached,
// and starts one. A main-story mission first checks the player's gun against the mission's
// requirement; a failed check offers a detour through the gun shop that keeps the mission.
// Launching writes the mission keys and loads the designer-set mission scene.
//
// Rules:
//   - GameLevels is indexed by LevelType: the index is the kind launched, the entry's Type
//     names its progress key.
//   - Daily missions open once main-story progress exceeds Unlock_AllLevelTypes_After, then
//     once per calendar day: a completed daily mission ("D_Mission" 1) keeps them closed until
//     the first opening on a day later than "Date", which starts that day's cycle (it writes
//     the day into "Date"): one daily mission a day. "Date" is written "YYYY-MM-DD", whatever
//     the device's language; a stored date that cannot be read is logged and counts as an
//     earlier day, so the screen always opens and the daily kind is not locked for good.
//     While the kind is closed one note says why: DailyLockedNote (the story is not far
//     enough) or DailyDoneNote (today's is done); an open kind shows neither.
//   - The gun check uses the gun chosen in the shop ("Own_Type"/"Own_Level", else
//     "P_Type"/"P_Level"): the gun a daily or training mission lends (written into
//     "P_Type"/"P_Level" for the mission controller) is for that mission only.
//   - A kind's progress beyond its last mission is repaired on selection (the daily kind wraps
//     to 0, the others clamp to the last mission); a negative stored progress counts as 0.
//   - The progress bar shows CurrentLevel / MaxLevel; a kind with a single mission
//     (MaxLevel 0) shows an empty bar until that mission is passed, then a full one.
//   - A designer list too short for the numbers it is read with is logged, never read past.
#include <string>
#include <vector>

#include "platform/engine/count.h"
#include "platform/engine/date_field.h"
#include "platform/engine/registry.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "state/progress_keys.h"

namespace sniper {

// One mission as the selection screen sees it.
struct GunRequirements {
  static constexpr const char* kRecordName = "GunRequirements";
  engine::Ref<engine::GameObject> Description_Field;  // carries the briefing text
  int Score = 0;        // coins paid on completion
  int ReqGunType = 0;   // gun kind required, counted from 1
  int RecGunLevel = 0;  // lowest gun level accepted
  std::string ReqGunTypeMsg;   // shown for a gun of another kind
  std::string ReqGunLevelMsg;  // shown in Sug_LevelText: the level needed and what it costs
  engine::Count KillCoins = 0;  // what the required kills pay on top of Score
  static void bind(engine::RecordBuilder<GunRequirements>& r);
};

// One mission kind.
struct Level {
  static constexpr const char* kRecordName = "Level";
  std::string Title;
  LevelType Type = LevelType::MainStory;
  int CurrentLevel = 0;  // progress, loaded from the store when the screen opens
  int MaxLevel = 0;      // number of the last mission
  engine::Ref<ui::Image> ImageProgressBar;
  std::vector<GunRequirements> LevelInfo;  // by mission number
  engine::Ref<ui::Button> KindBtn;  // optional: the button selecting the kind, marked while it is selected
  static void bind(engine::RecordBuilder<Level>& r);
};

class MyLevelSelection : public engine::Component {
 public:
  std::vector<Level> GameLevels;
  engine::Ref<ui::Text> CurrentScore;  // optional: the coin balance
  engine::Ref<ui::Text> LevelNo;
  engine::Ref<ui::Text> TodaysChallenge;
  engine::Ref<ui::Text> ScoreText;
  // Optional: what the required kills pay on top of the reward ("+100 for the kills"), so the
  // player reads what completing the mission brings.
  engine::Ref<ui::Text> KillCoinsText;
  engine::Ref<ui::Text> SuggestionText;
  engine::Ref<engine::GameObject> InsPnl;
  engine::Ref<engine::GameObject> nextLvlBtn;
  engine::Ref<engine::GameObject> prevLvlBtn;
  engine::Ref<engine::GameObject> SuggestionPanel;
  engine::Ref<engine::GameObject> Sug_Type;   // wrong gun kind
  engine::Ref<engine::GameObject> Sug_Level;  // gun level too low
  engine::Ref<ui::Text> Sug_LevelText;        // its words: the mission's ReqGunLevelMsg
  engine::Ref<ui::Button> DailyMissionBtn;
  // Optional notes on why the daily button is greyed, one shown at a time: the story has not
  // gone far enough, or today's daily mission is done.
  engine::Ref<engine::GameObject> DailyLockedNote;
  engine::Ref<engine::GameObject> DailyDoneNote;
  int Unlock_AllLevelTypes_After = 0;
  std::string SceneToload;
  int Lvl_Type = 0;
  int C_Level = 0;
  int ReqGunType = 0;  // the gun kind the player chose in the shop, 0-based (not a mission's loan)
  int ReqGunLvl = 0;
  engine::DateTime TodaysDate;
  engine::DateTime OldDate;
  std::string sampleData;  // the date text read from or written to "Date"

  // Selects mission kind `x` (an index into GameLevels) at its furthest mission reached,
  // repairing a progress beyond its last mission first.
  void selectMissionType(int x);
  // The next mission of the kind, up to the furthest reached.
  void NextLevel();
  // The previous mission of the kind, down to the first.
  void PreviousLevel();
  // Launches the selected mission; a main-story one only once the gun check passes.
  void StartLevel();
  // Whether the player's gun meets the selected mission's requirement; records the
  // requirement in "G_Type" and "G_Lvl" either way.
  bool CheckGunRequirements();
  // Off to the gun shop on the required gun, keeping the selected mission ("S_Name" 1).
  void GoToInApp();
  // Back to the main menu ("S_Name" 0).
  void GoToMainMenu();

  void onStart() override;
  // The back key goes back to the main menu.
  void onUpdate() override;

  static void bind(engine::TypeBuilder<MyLevelSelection>& t);

 private:
  engine::Routine SetInformation();
  void ReadyAndLaunch();
  void Set_Info();
  void readPlayersGun();
  enum class DailyState { Locked, DoneToday, Open };
  DailyState dailyState();
  bool dailyDoneBefore(const engine::DateTime& today);
  GunRequirements* selected();
  Level* selectedKind();
  void showDescription(bool visible);
  void checkLists() const;
  std::string where() const;

  engine::RoutineId refresh_;
};

}  // namespace sniper
