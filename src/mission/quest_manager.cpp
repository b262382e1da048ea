/*
 * Runs one mission from the launch values in the progress store to its win or loss. Creation reads
 * those values and then hands over to the tutorial, a cut scene or the instruction panel;
 * StartGame begins play once the instructions are confirmed. From then on the frame update runs
 * the clock, kills lead through CheckQuestProgress to levelUp, and deaths, lost time and struck
 * innocents lead to QuestFail. isCompleted and Failed close the mission for both outcomes. Panel
 * visibility is state as well: the clock, the back key and the offers all test which panels are
 * shown.
 */
#include "mission/quest_manager.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <iterator>

#include "ads/ads_sequence.h"
#include "state/store_links.h"
#include "mission/mission_texts.h"
#include "platform/kits/game_hooks.h"
#include "platform/kits/spline_mover.h"
#include "platform/media/renderer.h"
#include "platform/sdk/analytics.h"
#include "platform/store/coin_wallet.h"
#include "platform/store/progress_store.h"
#include "state/progress_keys.h"
#include "state/saturating.h"
#include "state/screen.h"
#include "view/ready_gun.h"
#include "world/active_enemy_after_time.h"

namespace sniper {

namespace {

using engine::GameObject;
using engine::Ref;
using screen::entry;
using screen::setInteractable;
using screen::show;
using screen::shown;
using screen::write;

// Missions in which the player rides the level's first child along its path.
struct Ride {
  sniper::LevelType kind;
  int number;
};
// Numbers count from 0, like currentQuest: by the target names, story 2 is the Oil Tanker, story
// 13 the Vehicles and daily 6 the Bus. Inserting a mission before one of these means changing its
// number here.
constexpr Ride kRides[] = {{sniper::LevelType::MainStory, 2},
                           {sniper::LevelType::MainStory, 13},
                           {sniper::LevelType::DailyMissions, 6}};

// What a revival restores: the whole maximum plus a margin, as a whole number of hit points.
int revivalHitPoints(float maximum) {
  // A maximum of 99.5 counts as 99 before the margin is added. The sum is made in double and
  // clamped, so the cast to int stays in range even for a huge maximum.
  const double amount = std::floor(static_cast<double>(maximum)) + QuestManager::kRevivalExtraHitPoints;
  return static_cast<int>(std::clamp(amount, 0.0, static_cast<double>(INT_MAX)));
}

// Compares the stored integer with the enum's code, so an unknown stored value simply matches no
// kind. Inside QuestManager the member LevelType hides the enum of that name, which is why the
// enum is written sniper::LevelType there.
bool is(int code, sniper::LevelType kind) { return code == static_cast<int>(kind); }

}  // namespace

std::shared_ptr<QuestManager>& QuestManager::ins(engine::Runtime& rt) { return engine::sharedInstance<QuestManager>(rt); }

// ---- creation ----------------------------------------------------------------------------

void QuestManager::onCreate() {
  // Pause leaves the time scale at 0 and RetryQuest does not restore it, so the new scene's
  // manager does.
  setTimeScale(1);
  const auto self = std::static_pointer_cast<QuestManager>(shared_from_this());
  // The same object is registered under its own type and under the two interfaces through which
  // other code reports to it or questions it.
  ins(runtime()) = self;
  MissionEvents::ins(runtime()) = self;
  BulletCamMission::ins(runtime()) = self;
  show(water, false);
  if (!Player) runtime().log().error(where() + ": QuestManager has no Player");
  // Must come before StartUpChecks, which matches the kind and number read here against the cut
  // scenes and the mission lists.
  readLaunchedMission();
  FPS_Component = Ref<kits::PlayerController>(
      Player ? refTo(Player->getComponentInChildren<kits::PlayerController>(true)) : nullptr);
  enemyDead = 0;
  setInteractable(pauseBtn, false);
  installKitHooks();
  StartUpChecks();
}

void QuestManager::readLaunchedMission() {
  store::ProgressStore& store = runtime().store();
  // A test run writes the designer's choice into the store and then reads it back like a real
  // launch, so both take the same path. The values stay in the store afterwards.
  if (Test) {
    store.setInt(keys::LevelType, MissionType);
    store.setInt(keys::CurrentLevel, ForTestLevel);
    store.setString(keys::Info, "Test");
    store.setInt(keys::Points, 1500);
    store.setInt(keys::P_Type, withGun);
    store.setInt(keys::P_Level, GunLevel);
  }
  LevelType = store.getInt(keys::LevelType);
  currentQuest = store.getInt(keys::CurrentLevel);
  lvl_ins = store.getString(keys::Info);
  RewardScore = store.getInt(keys::Points);
  if (RewardScore < 0) {
    runtime().log().error(where() + ": the stored reward " + std::to_string(RewardScore) + " is negative; it pays 0");
    RewardScore = 0;
  }
  // Kept apart from RewardScore, which grows with kills and hits, because the consolation after a
  // loss is a share of the launch reward alone.
  launchedReward_ = RewardScore;
  // The store counts guns from 0 and the weapon list is asked from 1: a stored 0 selects weapon
  // number 1.
  pId = saturatingAdd(store.getInt(keys::P_Type), 1);
  texId = store.getInt(keys::P_Level);
}

void QuestManager::installKitHooks() {
  kits::GameHooks& hooks = kits::gameHooks(runtime());
  // The hooks are held for the runtime and not by this component, so each callback tests its
  // reference before using the manager.
  const Ref<QuestManager> self = refTo(*this);
  hooks.playerDied = [self] {
    // A death after the mission was won or lost changes nothing.
    if (self && !self->ended()) self->startRoutine(self->PlayerDie());
  };
  hooks.bodyPartHit = [self](const std::string& part) {
    if (self) self->showHitLabel(part);
  };
}

void QuestManager::onEnable() {
  // Paired with onDisable, so that a watched video is answered only while this component is
  // enabled.
  AdsSequence::onRewardedVideoAdCompletedEvent(runtime()).subscribe(*this, &QuestManager::videoWatched);
}

void QuestManager::onDisable() {
  AdsSequence::onRewardedVideoAdCompletedEvent(runtime()).unsubscribe(*this, &QuestManager::videoWatched);
}

// ---- start-up ----------------------------------------------------------------------------

void QuestManager::StartUpChecks() {
  // StartGame shows this panel again only when the mission requires kills. The player stays hidden
  // until Setplayer has placed it.
  show(TargetPnl, false);
  show(Player, false);
  if (runtime().store().getInt(keys::Tutorial, 0) != 1 && !Test) {
    show(TutorialPnl, true);  // the tutorial takes the scene over
    return;
  }
  for (size_t i = 0; i < CutScenes.size(); ++i) {
    // The first entry matching both number and kind is played and any later match is ignored. This
    // path returns without LoadLevel, so the mission itself is prepared later, in StartGame.
    if (CutScenes[i].UseInLevel != currentQuest || CutScenes[i].ForLevelType != LevelType) continue;
    cutSceneNo = static_cast<int>(i);
    inCutScene = true;
    startRoutine(CutSceneController(cutSceneNo));
    return;
  }
  LoadLevel();
}

engine::Routine QuestManager::CutSceneController(int i) {
  setTimeScale(1);
  show(GameBtns, false);
  if (const cutSceneManager* scene = entry(CutScenes, i)) show(scene->CutScene, true);
  // The instructions appear one second into the cut scene, over it; confirming them calls
  // StartGame, which switches the scene off.
  co_await engine::WaitSeconds{1};
  show(InstructionPanel, true);
  write(LevelDiscriptionField, lvl_ins);
}

void QuestManager::LoadLevel() {
  setTimeScale(1);
  show(GameBtns, false);
  // When no mission can be prepared the instruction panel is not shown, and Level stays unset,
  // which keeps CheckQuestProgress from completing anything.
  if (!Setplayer()) return;
  if (InstructionPanel) {
    show(InstructionPanel, true);
    write(LevelDiscriptionField, lvl_ins);
  }
  isCompleted = false;
}

bool QuestManager::findMission(Mission& out) const {
  // The three record types are unrelated structs that share member names, so a generic lambda
  // copies them all. The track is passed separately because the training record has no such
  // member.
  const auto pickFrom = [&](const auto* record, engine::GameObject* track) {
    if (!record) return false;
    out = {record->Level.get(), track,          record->EnemyKillInLevel, record->TimeToComplete,
           record->SpareRounds, record->Wind, record->Night};
    return true;
  };
  bool found = false;
  if (is(LevelType, sniper::LevelType::MainStory)) {
    const LevelInfo* r = entry(Levels, currentQuest);
    found = pickFrom(r, r ? r->Track.get() : nullptr);
  } else if (is(LevelType, sniper::LevelType::DailyMissions)) {
    const DailyMissions* r = entry(DailyMission, currentQuest);
    found = pickFrom(r, r ? r->Track.get() : nullptr);
  } else if (is(LevelType, sniper::LevelType::TrainingLevels)) {
    found = pickFrom(entry(Hunt, currentQuest), nullptr);
  }
  if (!found) {
    runtime().log().error(where() + ": the stored mission (kind " + std::to_string(LevelType) + ", number " +
                          std::to_string(currentQuest) + ") selects no mission record");
  } else if (!out.level) {
    runtime().log().error(where() + ": mission " + std::to_string(currentQuest) + " of kind " +
                          std::to_string(LevelType) + " has no Level object");
    // Setplayer dereferences the level without a test of its own, so a record lacking one has to
    // count as not found.
    found = false;
  }
  return found;
}

bool QuestManager::ridesVehicle() const {
  for (const Ride& r : kRides)
    if (is(LevelType, r.kind) && currentQuest == r.number) return true;
  return false;
}

bool QuestManager::Setplayer() {
  Mission mission{};
  if (!findMission(mission)) return false;
  GameObject& level = *mission.level;
  if (Player) {
    // The player takes the level object's place and facing before it may be attached to a vehicle
    // below.
    Player->transform().setRotation(level.transform().rotation());
    Player->transform().setPosition(level.transform().position());
  }
  Level = refTo(level);
  // A training mission leaves the Track set in the scene as it is: it is neither replaced nor
  // shown.
  const bool hasTrack = !is(LevelType, sniper::LevelType::TrainingLevels);
  if (hasTrack) Track = refTo(mission.track);
  TimeToComplete = mission.time;
  KillsInLevel = mission.kills;
  // Reads Level, so it has to follow that assignment, and it has to precede switching the level
  // on, or the activators would come alive enabled. StartGame enables them.
  setLevelActivators(false);  // nothing appears before the mission starts
  if (hasTrack) show(Track, true);
  level.setActive(true);
  show(Player, true);
  if (Player && ridesVehicle()) {
    if (level.childCount() == 0) {
      runtime().log().error(where() + ": " + level.path() + " has no first child for the player to ride");
    } else {
      GameObject& vehicle = level.child(0);
      // As a child of the vehicle the player is carried along with it; levelUp undoes this. A
      // vehicle without a SplineMover still takes the player but is not started here.
      Player->setParent(&vehicle, true);
      if (auto* mover = vehicle.getComponent<kits::SplineMover>()) mover->startMoving();
    }
  }
  prepareGun(mission);
  return true;
}

void QuestManager::prepareGun(const Mission& mission) {
  // A weapon manager set in the scene wins; otherwise the one found under the player is taken and
  // kept, since dropWeapon uses it later.
  if (!NewWeaponScript && Player)
    NewWeaponScript = refTo(Player->getComponentInChildren<kits::WeaponManager>(true));
  kits::WeaponManager* weapons = NewWeaponScript.get();
  if (!weapons) return;
  GameObject* gun = weapons->weaponObject(pId);
  if (!gun) {
    runtime().log().error(where() + ": the stored gun (weapon number " + std::to_string(pId) +
                          ") is not in the player's weapon list");
    return;
  }
  weapons->setFirstWeapon(pId);
  // The stored gun level is passed on only when the gun has variants to choose from.
  if (ReadyGun* variant = gun->getComponent<ReadyGun>()) variant->ReadyGunNow(texId);
  if (auto* weapon = gun->getComponent<kits::Weapon>()) {
    // A negative count keeps the gun's own spare rounds, while 0 really gives none: -1 and 0 are
    // different orders.
    if (mission.spareRounds >= 0) weapon->setSpareRounds(mission.spareRounds);
    weapon->setWind(mission.wind);
    // A day mission passes 0 explicitly, so the sight range does not depend on what the gun was
    // set to before.
    weapon->setSightRange(mission.night ? kNightSight : 0);
  }
}

void QuestManager::setLevelActivators(bool enabled) const {
  if (const GameObject* level = Level.get())
    for (ActiveEnemyAfterTime* activator : level->getComponents<ActiveEnemyAfterTime>()) activator->setEnabled(enabled);
}

void QuestManager::StartGame() {
  show(InstructionPanel, false);
  // After a cut scene the mission is prepared only now. If that fails, the method returns before
  // the controls appear and before OkPressed is set, so play does not begin.
  if (inCutScene) {
    if (const cutSceneManager* scene = entry(CutScenes, cutSceneNo)) show(scene->CutScene, false);
    if (!Setplayer()) return;
  }
  if (TimerPnl) {
    // The panel's visibility is also what tells runCountdown that there is a limit: with a time of
    // 0 or less it is hidden and no clock runs.
    show(TimerPnl, TimeToComplete > 0);
    if (TimeToComplete > 0) {
      TimeLeft = TimeToComplete;
      write(TimerText, countdownText(TimeLeft));
    }
  }
  if (KillsInLevel > 0) showTargetCounter();
  if (GameObject* level = Level.get()) {
    if (!level->activeSelf())
      level->setActive(true);
    else
      setLevelActivators(true);  // their timers count from the start of play
  }
  show(GameBtns, true);
  setInteractable(pauseBtn, true);
  // Opens the ammunition display, which showBullets leaves alone until the instructions are
  // confirmed.
  OkPressed = true;
  show(water, true);
}

void QuestManager::showTargetCounter() {
  show(TargetPnl, true);
  // The target's name goes into the panel's first child. A panel without a child, or whose child
  // has no text, still shows the counter.
  if (GameObject* panel = TargetPnl.get(); panel && panel->childCount() > 0)
    if (auto* name = panel->child(0).getComponent<ui::Text>()) name->setText(std::string(targetName(LevelType, currentQuest)));
  write(TargetText, counterText());
}

std::string QuestManager::counterText() const {
  // Kills made come first, then kills required: "3 - 10".
  return std::to_string(enemyDead) + " - " + std::to_string(KillsInLevel);
}

void QuestManager::TagPlayer(bool) {}

// ---- every frame -------------------------------------------------------------------------

void QuestManager::onUpdate() {
  answerBackKey();
  runCountdown();
  showBullets();
}

void QuestManager::answerBackKey() {
  if (!runtime().device().backKeyDown()) return;
  // The pause panel is asked first, so the key toggles between pausing and resuming. With neither
  // it nor the controls shown, as under the instructions or a result panel, the key does nothing.
  if (shown(pausePanel)) Resume();
  else if (shown(GameBtns)) Pause();
}

void QuestManager::runCountdown() {
  if (!shown(TimerPnl) || isCompleted || Failed) return;
  // The clock moves only while the play controls are shown, so whatever hides them, such as a
  // pause, an offer or a death, also holds the time.
  if (!StopTime && shown(GameBtns) && !shown(TutorialPnl)) {
    TimeLeft -= static_cast<float>(runtime().time().deltaTime());
    write(TimerText, countdownText(TimeLeft));
    // The time counts as over once less than a whole second is left: 0.9 rounds down to 0. The
    // closing text replaces the one just written.
    if (std::floor(TimeLeft) <= 0) {
      TimeLeft = 0;
      write(TimerText, std::string(kCountdownOver));
    }
  }
  // Also when no time was taken this frame: a limit that is already over still ends.
  if (TimeLeft <= 0 && !StopTime) {
    // Set before the offer so that the next frame does not make it again. It stays set when the
    // offer is declined, and failureReason then reads it as lost time.
    StopTime = true;
    GetMoreTime(true);
  }
}

void QuestManager::showBullets() {
  kits::PlayerController* player = FPS_Component.get();
  kits::Weapon* weapon = player ? player->weapon() : nullptr;
  if (!weapon || isCompleted || Failed || !OkPressed || !shown(Player)) return;
  write(C_Amo, std::to_string(weapon->roundsLeft()));
  write(Max_Amo, std::to_string(weapon->roundsPerClip()));
  write(Spare_Amo, std::to_string(weapon->spareRounds()));
}

void QuestManager::ReloadGun() {
  kits::PlayerController* player = FPS_Component.get();
  // With the mission ended or no weapon in hand the request is dropped.
  if (kits::Weapon* weapon = player && !ended() ? player->weapon() : nullptr) weapon->startReload();
}

// ---- completion --------------------------------------------------------------------------

void QuestManager::CheckQuestProgress() {
  if (tutorialRunning()) return;  // the tutorial's shots complete nothing
  if (shown(TargetPnl) && KillsInLevel > 0) write(TargetText, counterText());
  // Missions of every kind are measured against the main-story list, as stored content expects.
  // No mission prepared (a stored mission that selects none, a cut scene not yet confirmed):
  // nothing to complete.
  if (!Level) return;
  // The test is "at least", so kills beyond the required number start levelUp again; its
  // isCompleted branch deals with those.
  if (currentQuest < std::ssize(Levels) && enemyDead >= KillsInLevel && !Failed) startRoutine(levelUp(0.5f));
}

void QuestManager::AddKill(int points) {
  if (tutorialRunning()) return;  // kills during the tutorial do not count
  // Reward and count are raised before the check, so the kill that completes the mission is
  // included in both. The saturating sums stop at the integer limit and do not wrap.
  RewardScore = saturatingAdd(RewardScore, std::max(points, 0));  // a kill never costs coins
  enemyDead = saturatingAdd(enemyDead, 1);
  CheckQuestProgress();
}

engine::Routine QuestManager::levelUp(float x) {
  show(GameBtns, false);
  if (isCompleted) {  // a later kill does not complete the mission twice
    sdk::analytics(runtime()).logLevelUp();
    co_return;
  }
  // Set before the first wait: from here the clock stops, QuestFail refuses, and a further kill
  // takes the branch above. The payment follows about two seconds later (0.5 + 1.5), so kills made
  // in between still add to the reward.
  isCompleted = true;
  if (shown(Player)) TagPlayer(false);
  co_await engine::WaitSeconds{x};
  show(TargetPnl, false);
  co_await engine::WaitSeconds{1.5};
  if (GameObject* player = Player.get(); player && player->parent()) {
    player->setParent(nullptr, true);  // off the vehicle it rode
    // Having left the vehicle, the player is moved to where the first story level stands, whatever
    // kind of mission was won.
    if (!Levels.empty() && Levels.front().Level)
      player->transform().setPosition(Levels.front().Level->transform().position());
  }
  QuestCompleted();
  sdk::analytics(runtime()).logLevelUp();
}

void QuestManager::QuestCompleted() {
  // From here currentQuest is the number of the next mission, and the rest of the method relies on
  // that. With 32 story missions, winning number 31 makes it 32: progress is stored as 32, the
  // story counts as complete, and the chapter panel is read from entry 31.
  currentQuest = saturatingAdd(currentQuest, 1);
  show(GameBtns, false);
  setInteractable(pauseBtn, false);
  writeProgress();
  show(SuccessPanel, true);
  runtime().wallet().add(RewardScore);
  write(scoreOnSuccess, std::to_string(RewardScore));
  if (is(LevelType, sniper::LevelType::MainStory)) {
    if (currentQuest == std::ssize(Levels)) show(StoryCompletePanel, true);
    if (const LevelInfo* won = entry(Levels, currentQuest - 1LL)) show(won->ChapterEnd, true);
  }
  askForRating();
}

void QuestManager::askForRating() {
  store::ProgressStore& store = runtime().store();
  const int wins = saturatingAdd(store.getInt(keys::Wins), 1);
  store.setInt(keys::Wins, wins);
  // The win is counted before this test, so the count goes on even when nothing is asked. A
  // missing panel leaves RatingAsked unset, and the question can still be put once a panel exists.
  if (wins < kWinsBeforeRating || store.getInt(keys::RatingAsked) == 1 || !RateUsPanel) return;
  store.setInt(keys::RatingAsked, 1);
  show(RateUsPanel, true);
}

void QuestManager::RateGame() {
  // With no page to open, the button just closes the panel.
  if (const std::string page = links::ratingPage(runtime()); !page.empty()) runtime().device().openUrl(page);
  CloseRating();
}

void QuestManager::CloseRating() { show(RateUsPanel, false); }

void QuestManager::writeProgress() {
  store::ProgressStore& store = runtime().store();
  // Only ever up: replaying an earlier mission keeps the furthest one reached.
  const auto raise = [&](std::string_view key) {
    // With 10 stored, winning mission 3 again makes currentQuest 4 and the stored 10 stays.
    if (currentQuest > store.getInt(key)) store.setInt(key, currentQuest);
  };
  if (is(LevelType, sniper::LevelType::TrainingLevels)) {
    raise(keys::TrainingLevels);
  } else if (is(LevelType, sniper::LevelType::DailyMissions)) {
    store.setInt(keys::D_Mission, 1);
    raise(keys::DailyMissions);
  } else if (is(LevelType, sniper::LevelType::MainStory)) {
    raise(keys::MainStory);
  }
}

void QuestManager::DoubleReward() {
  // QuestCompleted has already paid the reward once, so one more payment doubles it, and only then
  // is the figure doubled for display: 1500 paid, 1500 more, 3000 shown. Doubling first would pay
  // 4500 in all.
  runtime().wallet().add(RewardScore);
  RewardScore = saturatingMul(RewardScore, 2);
  write(scoreOnSuccess, std::to_string(RewardScore));
  if (DblRwrd) DblRwrd->gameObject().setActive(false);  // the offer is made once
}

void QuestManager::NextQuest() {
  OkPressed = false;
  show(SuccessPanel, false);
  setTimeScale(1);
  runtime().store().setInt(keys::S_Name, 0);
  runtime().loadScene(SceneToLoad);
}

// ---- failure, revival, extra time --------------------------------------------------------

void QuestManager::QuestFail(bool revive) {
  // A mission ends once: no failure over a completion, and no second consolation; and none
  // before it began, while the tutorial holds the scene.
  if (ended() || tutorialRunning()) return;
  // Without a revival panel there is nothing to offer: the death fails at once.
  if (revive && RevivePanel && !shown(RevivePanel)) {
    setTimeScale(0);
    // Only greys out the button; RevivePlayer checks the balance again before it charges.
    setInteractable(ReviveCoinsBtn, runtime().wallet().balance() >= kRevivalPrice);
    show(RevivePanel, true);
    show(FailurePanel, false);
    show(GameBtns, false);
  } else {
    setTimeScale(1);
    show(RevivePanel, false);
    show(FailurePanel, true);
    write(scoreOnFail, std::to_string(consolation()));
    write(FailReasonText, failureReason());
    // Makes ended() true, which turns away later failures, deaths and revivals, and stops the
    // clock and the ammunition display.
    Failed = true;
    dropWeapon();
    runtime().wallet().add(consolation());
  }
  sdk::analytics(runtime()).logEvent("progress", "Fail", "LevelNo " + std::to_string(currentQuest));
}

// Whole-number division drops the remainder, and a launch reward smaller than the divisor pays
// nothing.
int QuestManager::consolation() const { return launchedReward_ / kConsolationShare; }

// What lost the mission, told by what stands: the countdown held at 0, the player down, or
// else an innocent struck (the failures that come without an offer).
std::string QuestManager::failureReason() const {
  if (StopTime) return std::string(kFailedTimeUp);
  if (const kits::PlayerController* player = FPS_Component.get(); player && player->dead())
    return std::string(kFailedPlayerDown);
  return std::string(kFailedInnocentHit);
}

void QuestManager::dropWeapon() {
  kits::WeaponManager* weapons = NewWeaponScript.get();
  if (!weapons) return;
  if (kits::Weapon* gun = weapons->currentWeapon()) {
    // The permission to drop comes before the drop itself at the end, and the muzzle flash is
    // switched off so that it does not show on the falling gun.
    gun->setDroppable(true);
    if (GameObject* flash = gun->muzzleFlash())
      if (auto* renderer = flash->getComponent<media::Renderer>()) renderer->setEnabled(false);
  }
  weapons->setDroppedOnDeath(true);
  weapons->dropCurrentWeapon();
}

engine::Routine QuestManager::PlayerDie() {
  // With the controls hidden the clock is held too, so time cannot run out while the death plays.
  show(GameBtns, false);
  if (FPS_Component) FPS_Component->setBulletInAction(true);
  setTimeScale(0.1);
  co_await engine::WaitSeconds{0.6};
  setTimeScale(1);
  if (FPS_Component) FPS_Component->setBulletInAction(false);
  co_await engine::WaitSeconds{0.25};
  // The mission may have been completed during the waits above; QuestFail tests for that itself
  // and then does nothing.
  QuestFail(true);  // every death offers a revival; revivals are not limited
}

void QuestManager::RevivePlayer(bool useCash) {
  // Guards both ways in, the coin button and the video. useCash is false for a video, which
  // revives without touching the wallet.
  if (!offerOpen(RevivePanel)) return;
  store::CoinWallet& wallet = runtime().wallet();
  if (useCash) {
    if (wallet.balance() < kRevivalPrice) return;  // the offer stays open
    wallet.add(-kRevivalPrice);
  }
  if (kits::PlayerController* player = FPS_Component.get())
    player->revive(revivalHitPoints(player->maximumHitPoints()));
  setTimeScale(1);
  setInteractable(pauseBtn, true);
  show(RevivePanel, false);
  // Showing the controls also lets the clock run on from where the death stopped it.
  show(GameBtns, true);
}

void QuestManager::GetMoreTime(bool GetNow) {
  // Without an extra-time panel there is nothing to offer: time running out fails at once.
  if (GetNow && GetTimePnl) {
    setTimeScale(0);
    show(GetTimePnl, true);
    show(GameBtns, false);
    return;
  }
  setTimeScale(0);
  show(GetTimePnl, false);
  QuestFail(false);
}

void QuestManager::AddMoreTime() {
  if (!offerOpen(GetTimePnl)) return;
  // Both lines are needed: with StopTime cleared but the time still at 0, the next frame would
  // open the offer again. The extra time replaces what is left and is not added to it.
  StopTime = false;
  TimeLeft = kExtraTime;
  show(GetTimePnl, false);
  show(GameBtns, true);
  setTimeScale(1);
}

void QuestManager::WatchVideoForReviveAndReward(int val) {
  // The completion event brings no reason with it, so the purpose is remembered here for
  // videoWatched. A second request overwrites the first.
  ad = val;
  if (const auto& mediation = AdsSequence::instance(runtime())) mediation->ShowRewardedAds(kRewardedSlot);
}

void QuestManager::videoWatched() {
  switch (ad) {
    case kAdRevive: RevivePlayer(false); break;
    case kAdDoubleReward: DoubleReward(); break;
    case kAdMoreTime: AddMoreTime(); break;
    default: break;
  }
}

// ---- pause and leaving -------------------------------------------------------------------

void QuestManager::Pause() {
  show(pausePanel, true);
  setInteractable(pauseBtn, false);
  show(GameBtns, false);
  // Stops game time; the back key still works because onUpdate reads it from the device, and it
  // then finds the pause panel shown.
  setTimeScale(0);
}

void QuestManager::Resume() {
  setTimeScale(1);
  show(GameBtns, true);
  setInteractable(pauseBtn, true);
  show(pausePanel, false);
}

void QuestManager::GotoHome() {
  // Leaving may start from a pause, where time stands still, so the scale is restored before the
  // menu loads.
  setTimeScale(1);
  show(FailurePanel, false);
  show(SuccessPanel, false);
  runtime().store().setInt(keys::S_Name, 0);
  runtime().loadScene(std::string(scenes::MainMenu));
}

void QuestManager::GotoInApp() {
  setTimeScale(1);
  runtime().store().setInt(keys::S_Name, 0);
  runtime().loadScene(std::string(scenes::MainMenu));  // the gun shop lives there
}

// The launch values in the store are left as they were, so the reloaded scene reads the same
// mission. Winning does not change this, since currentQuest is advanced only in memory and in the
// progress keys.
void QuestManager::RetryQuest() { runtime().loadScene(runtime().sceneName()); }

void QuestManager::ResetGame() {
  runtime().store().setInt(keys::CurrentQuest, 0);
  runtime().loadScene(runtime().sceneName());
}

void QuestManager::GoToShop() {
  // Only the canvases are swapped; the time scale and the state of the panels on them stay, so
  // CloseShop returns to the same screen.
  show(MainCanvas, false);
  show(PopUpCanvas, false);
  show(IAPCanvas, true);
}

void QuestManager::CloseShop() {
  show(MainCanvas, true);
  show(PopUpCanvas, true);
  show(IAPCanvas, false);
}

// ---- hit label ---------------------------------------------------------------------------

void QuestManager::showHitLabel(const std::string& part) {
  // Without this the earlier routine would hide the new label at its own end: a hit 1.5 s after
  // another would be shown for only half a second.
  stopRoutine(hitLabel_);  // a new label gets its own full time
  hitLabel_ = startRoutine(HitInfo(part + " Shot"));
}

engine::Routine QuestManager::HitInfo(std::string pos) {
  if (!HitText) co_return;
  GameObject& label = HitText->gameObject();
  if (label.activeSelf()) {
    label.setActive(false);
    HitText->setText("");
  }
  label.setActive(true);
  HitText->setText(pos);
  co_await engine::WaitSeconds{2};
  // Tested again because the text may have gone during the two seconds of waiting.
  if (HitText) HitText->gameObject().setActive(false);
}

// ---- what the world and the view report -------------------------------------------------

bool QuestManager::tutorialRunning() const { return shown(TutorialPnl); }

void QuestManager::scorePoints(int points) { RewardScore = saturatingAdd(RewardScore, points); }

void QuestManager::boardHit(int points) { startRoutine(ShotInfo(points)); }

engine::Routine QuestManager::ShotInfo(int points) {
  const bool nice = runtime().random().range(1, 3) == 1;
  show(niceShotPnl, false);
  show(PerfectShotPnl, false);
  if (HitText) HitText->gameObject().setActive(false);
  // The choice is kept in a local so that the panel hidden after the waits is the one shown now.
  const Ref<GameObject> praise = nice ? niceShotPnl : PerfectShotPnl;
  show(praise, true);
  co_await engine::WaitSeconds{0.5};
  if (ui::Text* label = HitText.get()) {
    label->gameObject().setActive(true);
    label->setText(std::to_string(points));
  }
  co_await engine::WaitSeconds{2};
  if (ui::Text* label = HitText.get()) {
    label->gameObject().setActive(false);
    label->setText("");
  }
  scorePoints(points);
  show(praise, false);
}

void QuestManager::innocentDestroyed(double warning) { startRoutine(wrongVehicleMessage(warning)); }

engine::Routine QuestManager::wrongVehicleMessage(double warning) {
  show(GameBtns, false);
  co_await engine::WaitSeconds{warning};
  show(GameBtns, false);  // a resume while the warning ran does not bring them back
  show(WrongVehicleDestroyed, true);
  co_await engine::WaitSeconds{kInnocentMessageTime};
  show(WrongVehicleDestroyed, false);
  // No revival is offered for a struck innocent. If the mission was completed while the messages
  // ran, QuestFail does nothing.
  QuestFail(false);
}

// True only for the one kill that reaches the goal: with 5 required, 4 dead gives true and 5 dead
// gives false. The sum is widened because enemyDead can stand at the integer maximum, where adding
// 1 would overflow.
bool QuestManager::nextKillCompletes() const { return static_cast<long long>(enemyDead) + 1 == KillsInLevel; }

void QuestManager::showPlayControls(bool visible) { show(GameBtns, visible); }

// ---- helpers -----------------------------------------------------------------------------

bool QuestManager::ended() const { return isCompleted || Failed; }

// A video may complete long after it was asked for: by then the offer may have been declined
// and the mission failed, and a late revival would bring the controls back over the failure.
bool QuestManager::offerOpen(const engine::Ref<engine::GameObject>& offer) const { return shown(offer) && !ended(); }

void QuestManager::setTimeScale(double scale) const { runtime().time().setTimeScale(scale); }

std::string QuestManager::where() const { return gameObject().path(); }

void QuestManager::bind(engine::TypeBuilder<QuestManager>& t) {
  using Self = QuestManager;
  // Values the mission works out as it runs are bound as state, scene settings as fields, and the
  // methods that can be called by name as ops. DoubleReward and AddMoreTime are not among the ops:
  // they are reached through videoWatched.
  t.field(SNIPER_M(Player))
      .state(SNIPER_M(Level))
      .field(SNIPER_M(Track))
      .field(SNIPER_M(Levels))
      .field(SNIPER_M(DailyMission))
      .field(SNIPER_M(Hunt))
      .field(SNIPER_M(MainCanvas))
      .field(SNIPER_M(PopUpCanvas))
      .field(SNIPER_M(IAPCanvas))
      .field(SNIPER_M(TutorialPnl))
      .field(SNIPER_M(GameBtns))
      .field(SNIPER_M(InstructionPanel))
      .field(SNIPER_M(SuccessPanel))
      .field(SNIPER_M(FailurePanel))
      .field(SNIPER_M(WrongVehicleDestroyed))
      .field(SNIPER_M(pausePanel))
      .field(SNIPER_M(RevivePanel))
      .field(SNIPER_M(ReviveCoinsBtn))
      .field(SNIPER_M(GetTimePnl))
      .field(SNIPER_M(RateUsPanel))
      .field(SNIPER_M(StoryCompletePanel))
      .field(SNIPER_M(TargetPnl))
      .field(SNIPER_M(TimerPnl))
      .field(SNIPER_M(niceShotPnl))
      .field(SNIPER_M(PerfectShotPnl))
      .field(SNIPER_M(LevelDiscriptionField))
      .field(SNIPER_M(TargetText))
      .field(SNIPER_M(TimerText))
      .field(SNIPER_M(scoreOnSuccess))
      .field(SNIPER_M(scoreOnFail))
      .field(SNIPER_M(FailReasonText))
      .field(SNIPER_M(C_Amo))
      .field(SNIPER_M(Max_Amo))
      .field(SNIPER_M(Spare_Amo))
      .field(SNIPER_M(HitText))
      .field(SNIPER_M(DblRwrd))
      .field(SNIPER_M(pauseBtn))
      .field(SNIPER_M(resumeBtn))
      .field(SNIPER_M(nextLevelBtn))
      .state(SNIPER_M(LevelType))
      .state(SNIPER_M(currentQuest))
      .state(SNIPER_M(KillsInLevel))
      .state(SNIPER_M(enemyDead))
      .state(SNIPER_M(RewardScore))
      .state(SNIPER_M(TimeToComplete))
      .state(SNIPER_M(TimeLeft))
      .state(SNIPER_M(cutSceneNo))
      .state(SNIPER_M(pId))
      .state(SNIPER_M(texId))
      .state(SNIPER_M(isCompleted))
      .state(SNIPER_M(Failed))
      .state(SNIPER_M(OkPressed))
      .field(SNIPER_M(CutScenes))
      .state(SNIPER_M(inCutScene))
      .field(SNIPER_M(SceneToLoad))
      .field(SNIPER_M(Test))
      .field(SNIPER_M(MissionType))
      .field(SNIPER_M(ForTestLevel))
      .field(SNIPER_M(withGun))
      .field(SNIPER_M(GunLevel))
      .field(SNIPER_M(NewWeaponScript))
      .state(SNIPER_M(StopTime))
      .state(SNIPER_M(lvl_ins))
      .field(SNIPER_M(water))
      .state(SNIPER_M(FPS_Component))
      .state(SNIPER_M(ad))
      .op(SNIPER_M(StartGame))
      .op(SNIPER_M(TagPlayer))
      .op(SNIPER_M(CheckQuestProgress))
      .op(SNIPER_M(AddKill))
      .op(SNIPER_M(QuestFail))
      .op(SNIPER_M(GetMoreTime))
      .op(SNIPER_M(RevivePlayer))
      .op(SNIPER_M(WatchVideoForReviveAndReward))
      .op(SNIPER_M(NextQuest))
      .op(SNIPER_M(Pause))
      .op(SNIPER_M(Resume))
      .op(SNIPER_M(GotoHome))
      .op(SNIPER_M(GotoInApp))
      .op(SNIPER_M(RetryQuest))
      .op(SNIPER_M(ResetGame))
      .op(SNIPER_M(GoToShop))
      .op(SNIPER_M(CloseShop))
      .op(SNIPER_M(NativeDestroy))
      .op(SNIPER_M(ReloadGun))
      .op(SNIPER_M(RateGame))
      .op(SNIPER_M(CloseRating));
}

SNIPER_REGISTER_COMPONENT(QuestManager)

}  // namespace sniper
