#pragma once
// QuestManager: the mission controller of the mission scene. The scene holds every mission of
// every kind side by side; when the controller is created it reads from the progress store
// which mission the front end launched and prepares exactly that one (player, level, track,
// gun and variant), then shows the tutorial, a cut scene or the briefing. Confirming the
// briefing starts the mission: the countdown, the target counter and the bullet display.
//
// The same controller ends the mission. Kills counted by the targets complete it (0.5 s and
// 1.5 s later the progress of the kind is raised, the reward paid and the results shown on the
// success panel, every time; the second win of the game also asks, once, for a rating, over
// the results; the last story mission also shows the story-complete panel). An innocent
// vehicle or person, the player's death (after a revival offer) or the time running out
// (after an extra-time offer) fail it: the failure panel says which, and pays a consolation of
// a tenth of the mission's reward. Rewarded videos revive the player, double the reward or
// add 60 s.
//
// The mission record's conditions go to the gun when the player is set up: its spare rounds,
// the wind and, on a night mission, a sight cut to kNightSight that night vision lifts.
//
// Rules:
//   - The mission's identity (kind, number, gun, reward, briefing) is fixed at creation; the
//     scene is reloaded to play another mission.
//   - The countdown runs on scaled time and only while the in-play controls are shown and no
//     tutorial is, so it stands still while paused and behind every end panel.
//   - isCompleted and Failed never return to false within a scene, and a mission ends once:
//     after either, failures and the player's death change nothing.
//   - While the tutorial panel is shown the tutorial holds the scene: nothing completes,
//     fails or counts a kill. It ends by loading the scene again, which starts the mission.
//     Without a prepared mission (no Level) nothing completes either.
//   - Completion raises a kind's stored progress and never lowers it: a replayed earlier
//     mission keeps the furthest reached.
//   - A revival or extra time is granted only while its offer is shown and the mission has
//     not ended: a video that completes after the offer was declined grants nothing.
//   - The world and the view report to the controller through the interfaces they own
//     (MissionEvents, BulletCamMission), which it implements; the front end and the mission
//     records reach it through ins(rt). Each shared instance is set at creation, never cleared.
//   - A stored mission kind or number that selects no mission record is logged as an error and
//     leaves the scene without a briefing.
#include <memory>
#include <string>
#include <vector>

#include "mission/mission_records.h"
#include "platform/engine/registry.h"
#include "platform/engine/runtime.h"
#include "platform/kits/player_controller.h"
#include "platform/kits/weapon_manager.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "view/bullet_cam_mission.h"
#include "world/mission_events.h"

namespace sniper {

class QuestManager : public MissionEvents, public BulletCamMission {
 public:
  // Coins and time the outcome deals in.
  static constexpr int kConsolationShare = 10;  // a failure pays the reward / this
  static constexpr int kWinsBeforeRating = 2;    // the win that asks for a rating
  static constexpr int kRevivalPrice = 1000;
  static constexpr int kRevivalExtraHitPoints = 75;
  static constexpr float kExtraTime = 60;
  static constexpr int kRewardedSlot = 3;
  // What a requested rewarded video is for (`ad`).
  static constexpr int kAdRevive = 1;
  static constexpr int kAdDoubleReward = 2;
  static constexpr int kAdMoreTime = 3;

  engine::Ref<engine::GameObject> Player;  // the player; carries the kit's controller and guns
  engine::Ref<engine::GameObject> Level;   // the level of the mission being played
  engine::Ref<engine::GameObject> Track;   // the mission's track
  std::vector<LevelInfo> Levels;           // main-story missions by number
  std::vector<DailyMissions> DailyMission;  // daily missions by number
  std::vector<HuntingMissions> Hunt;        // training missions by number
  engine::Ref<engine::GameObject> MainCanvas;   // the in-game interface
  engine::Ref<engine::GameObject> PopUpCanvas;  // the pop-up layer
  engine::Ref<engine::GameObject> IAPCanvas;    // the shop layer
  engine::Ref<engine::GameObject> TutorialPnl;  // while shown, time stands still
  engine::Ref<engine::GameObject> GameBtns;     // in-play controls; the countdown runs only while shown
  engine::Ref<engine::GameObject> InstructionPanel;  // the briefing (optional)
  engine::Ref<engine::GameObject> SuccessPanel;
  engine::Ref<engine::GameObject> FailurePanel;
  engine::Ref<engine::GameObject> WrongVehicleDestroyed;  // an innocent vehicle was destroyed
  engine::Ref<engine::GameObject> pausePanel;
  engine::Ref<engine::GameObject> RevivePanel;  // the revival offer
  engine::Ref<ui::Button> ReviveCoinsBtn;       // its revival for coins, greyed while they fall short (optional)
  engine::Ref<engine::GameObject> GetTimePnl;   // the extra-time offer
  engine::Ref<engine::GameObject> RateUsPanel;  // the rating request, over the results, once
  engine::Ref<engine::GameObject> StoryCompletePanel;  // over the results of the last story mission
  engine::Ref<engine::GameObject> TargetPnl;    // the target counter; its first child names the target
  engine::Ref<engine::GameObject> TimerPnl;     // the countdown (optional: no panel, no time limit)
  engine::Ref<engine::GameObject> niceShotPnl;
  engine::Ref<engine::GameObject> PerfectShotPnl;
  engine::Ref<ui::Text> LevelDiscriptionField;  // briefing text
  engine::Ref<ui::Text> TargetText;             // "kills - required"
  engine::Ref<ui::Text> TimerText;
  engine::Ref<ui::Text> scoreOnSuccess;
  engine::Ref<ui::Text> scoreOnFail;
  engine::Ref<ui::Text> FailReasonText;  // why the mission was lost
  engine::Ref<ui::Text> C_Amo;    // rounds left in the clip
  engine::Ref<ui::Text> Max_Amo;  // rounds per clip
  engine::Ref<ui::Text> Spare_Amo;  // spare rounds beside the clip
  engine::Ref<ui::Text> HitText;  // the short hit label
  engine::Ref<ui::Button> DblRwrd;  // double-reward offer on the success panel
  engine::Ref<ui::Button> pauseBtn;
  engine::Ref<ui::Button> resumeBtn;
  engine::Ref<ui::Button> nextLevelBtn;
  int LevelType = 0;     // the mission's kind (a LevelType code)
  int currentQuest = 0;  // the mission's number; raised by one on completion
  int KillsInLevel = 0;  // kills required
  int enemyDead = 0;     // kills counted
  int RewardScore = 0;   // coins the mission pays; grows with every kill
  float TimeToComplete = 0;  // time limit in seconds; 0 or less: none
  float TimeLeft = 30;
  int cutSceneNo = 0;
  int pId = 0;    // gun in the kit's weapon numbering (stored gun kind + 1)
  int texId = 0;  // gun variant
  bool isCompleted = false;
  bool Failed = false;
  bool OkPressed = false;  // the briefing was confirmed and the mission runs
  std::vector<cutSceneManager> CutScenes;
  bool inCutScene = false;
  std::string SceneToLoad = "LevelSelection";  // where the next-mission button goes
  bool Test = false;  // developer test mode: plays MissionType/ForTestLevel with withGun/GunLevel
  int MissionType = 0;
  int ForTestLevel = 0;
  int withGun = 0;
  int GunLevel = 0;
  engine::Ref<kits::WeaponManager> NewWeaponScript;  // the player's guns; found when unset
  bool StopTime = false;  // the countdown is held: time ran out
  std::string lvl_ins;    // the briefing text
  engine::Ref<engine::GameObject> water;  // optional; hidden until the mission starts
  engine::Ref<kits::PlayerController> FPS_Component;  // found among Player's children
  int ad = 0;  // what the pending rewarded video is for

  // The mission controller of `rt`'s mission scene: set at creation, never cleared.
  static std::shared_ptr<QuestManager>& ins(engine::Runtime& rt);

  // ---- start-up and play ----
  // Tutorial, cut scene or briefing, as the stored progress and the cut-scene list decide.
  void StartUpChecks();
  // Plays cut scene `i`, then shows the briefing over it.
  engine::Routine CutSceneController(int i);
  // Prepares the mission and shows the briefing.
  void LoadLevel();
  // Places the player at the mission's level, switches level and track on, picks the gun and
  // its variant. Returns false (logged) when the stored mission selects no record.
  bool Setplayer();
  // Starts the mission: countdown, target counter, delayed enemies, in-play controls.
  void StartGame();
  // A hook for the tips and the completion; it does nothing.
  void TagPlayer(bool val);

  // ---- outcome ----
  // Rewrites the target counter and completes the mission once enough kills are counted.
  void CheckQuestProgress() override;
  // Counts one kill worth `points` coins, then checks progress (what an enemy's destruction
  // reports; scripts use it in place of a shot).
  void AddKill(int points) override;
  // true: offer a revival (or fail when the offer is already open); false: fail.
  void QuestFail(bool revive);
  // The player died: slow motion, then the revival offer.
  engine::Routine PlayerDie();
  // What a failure pays: a tenth of the launched reward.
  int consolation() const;
  // The player's reload: the gun in hand reloads from its spare rounds (Weapon::startReload).
  void ReloadGun();
  // The answers to the rating request: rate (opens the rating page) or not now. Either one
  // closes the request; it is asked only once anyway.
  void RateGame();
  void CloseRating();
  // Shows the hit label `pos` for 2 s.
  engine::Routine HitInfo(std::string pos);
  // A board went down: "nice" or "perfect" praise, its `points` shown on the hit label and
  // paid 2.5 s later.
  engine::Routine ShotInfo(int points);
  // true: time ran out, offer more; false: the offer was declined, fail.
  void GetMoreTime(bool GetNow);
  // Revives the player, for 1000 coins (useCash) or after a video; only while the revival
  // offer is open and the mission has not ended.
  void RevivePlayer(bool useCash);
  // Asks for a rewarded video for `val` (an `ad` code).
  void WatchVideoForReviveAndReward(int val);
  // Leaves for SceneToLoad (level selection) at normal speed, "S_Name" 0.
  void NextQuest();
  // Shows the pause menu and stops time.
  void Pause();
  // Closes the pause menu and lets time run again.
  void Resume();
  // Leaves for the main menu at normal speed, "S_Name" 0.
  void GotoHome();
  // Leaves for the main menu, where the gun shop lives.
  void GotoInApp();
  // Loads this scene again: the same mission from its start.
  void RetryQuest();
  // Writes 0 to "CurrentQuest" and loads this scene again.
  void ResetGame();
  // Shows the shop layer over the in-game and pop-up layers, which it hides.
  void GoToShop();
  // Hides the shop layer and brings the other two back.
  void CloseShop();
  void NativeDestroy() {}  // there is no native ad on this screen

  // ---- what the world and the view report (MissionEvents, BulletCamMission) ----
  bool tutorialRunning() const override;  // TutorialPnl is shown
  int missionKind() const override { return LevelType; }
  int missionNumber() const override { return currentQuest; }
  void scorePoints(int points) override;  // adds to RewardScore, which never wraps
  void boardHit(int points) override;     // starts ShotInfo(points)
  // Hides the in-play controls, shows WrongVehicleDestroyed `warning` s later for 4 s, then fails.
  void innocentDestroyed(double warning) override;
  bool nextKillCompletes() const override;  // enemyDead + 1 == KillsInLevel
  void showPlayControls(bool visible) override;  // shows or hides GameBtns

  void onCreate() override;
  void onEnable() override;
  void onDisable() override;
  void onUpdate() override;

  static void bind(engine::TypeBuilder<QuestManager>& t);

 private:
  // The launched mission's record, whatever its kind.
  struct Mission {
    engine::GameObject* level;
    engine::GameObject* track;  // null for a training mission
    int kills;
    float time;
    int spareRounds;
    engine::Vec3 wind;
    bool night;
  };

  engine::Routine levelUp(float x);
  engine::Routine wrongVehicleMessage(double warning);
  void QuestCompleted();
  void videoWatched();
  void DoubleReward();
  void AddMoreTime();

  void readLaunchedMission();
  void installKitHooks();
  // The record the stored kind and number select, or nothing (logged).
  bool findMission(Mission& out) const;
  bool ridesVehicle() const;
  void prepareGun(const Mission& mission);
  void askForRating();
  std::string failureReason() const;
  void setLevelActivators(bool enabled) const;
  void showTargetCounter();
  void runCountdown();
  // The back key pauses a mission in play and resumes a paused one.
  void answerBackKey();
  void showBullets();
  void writeProgress();
  void dropWeapon();
  void showHitLabel(const std::string& part);
  bool ended() const;  // completed or failed
  bool offerOpen(const engine::Ref<engine::GameObject>& offer) const;  // shown, and the mission goes on
  void setTimeScale(double scale) const;
  std::string counterText() const;
  std::string where() const;  // the object path, for messages

  engine::RoutineId hitLabel_;
  int launchedReward_ = 0;  // the reward as launched, before any kill
};

}  // namespace sniper
