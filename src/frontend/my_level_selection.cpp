/*
 * Runs the mission selection screen. Opening it loads each kind's progress from the store, settles
 * the daily mission's state, reads the player's gun and selects kind 0. Lvl_Type and C_Level form
 * the current selection; changing it hides the old description and restarts SetInformation, which
 * refills the panel after a short delay. Starting a mission of kind 0 first checks the gun, then
 * the mission is written to the store and the next scene loads. A detour to the shop uses the same
 * store to pass on the gun required.
 */
#include "frontend/my_level_selection.h"

#include <tuple>

#include "platform/engine/runtime.h"
#include "platform/store/coin_wallet.h"
#include "platform/store/progress_store.h"
#include "state/saturating.h"
#include "state/screen.h"

namespace sniper {

using screen::show;

namespace {

// Seconds the information panel stays hidden when the selection changes.
constexpr double kRefreshDelay = 0.2;

// Tuples compare year first, then month, then day, so 1 January ranks after 31 December of the
// year before; the time of day is ignored.
auto dayOf(const engine::DateTime& t) { return std::tuple(t.year, t.month, t.day); }

// "YYYY-MM-DD": the one form "Date" is written in, whatever the device's language.
std::string isoDate(const engine::DateTime& t) { return engine::DeviceClock::format(t).substr(0, 10); }

// Reads the text from the object's Text component; a missing object or component gives empty text.
std::string textOf(const engine::Ref<engine::GameObject>& field) {
  const ui::Text* t = field ? field->getComponent<ui::Text>() : nullptr;
  return t ? t->text() : std::string();
}

float progressFill(const Level& l) {
  // MaxLevel is the index of the last mission: progress 5 with MaxLevel 10 fills 0.5. The cast to
  // double prevents an integer division, which would give 0.
  if (l.MaxLevel > 0) return static_cast<float>(static_cast<double>(l.CurrentLevel) / l.MaxLevel);
  // A single mission: nothing to show until it is passed.
  return l.MaxLevel == 0 && l.CurrentLevel > 0 ? 1.0f : 0.0f;
}

}  // namespace

void GunRequirements::bind(engine::RecordBuilder<GunRequirements>& r) {
  using Self = GunRequirements;
  r.field(SNIPER_M(Description_Field))
      .field(SNIPER_M(Score))
      .field(SNIPER_M(ReqGunType))
      .field(SNIPER_M(RecGunLevel))
      .field(SNIPER_M(ReqGunTypeMsg))
      .field(SNIPER_M(ReqGunLevelMsg))
      .field(SNIPER_M(KillCoins));
}

void Level::bind(engine::RecordBuilder<Level>& r) {
  using Self = Level;
  // CurrentLevel is bound as state because onStart fills it from the store.
  r.field(SNIPER_M(Title))
      .field(SNIPER_M(Type))
      .state(SNIPER_M(CurrentLevel))
      .field(SNIPER_M(MaxLevel))
      .field(SNIPER_M(ImageProgressBar))
      .field(SNIPER_M(LevelInfo))
      .field(SNIPER_M(KindBtn));
}

std::string MyLevelSelection::where() const { return gameObject().path() + ": MyLevelSelection"; }

// Null when either the kind or the mission has no entry, so every caller has to test it.
GunRequirements* MyLevelSelection::selected() {
  Level* kind = selectedKind();
  return kind ? screen::entry(kind->LevelInfo, C_Level) : nullptr;
}

Level* MyLevelSelection::selectedKind() { return screen::entry(GameLevels, Lvl_Type); }

void MyLevelSelection::showDescription(bool visible) {
  if (GunRequirements* e = selected()) show(e->Description_Field, visible);
}

// Logs mistakes in the designer's lists and changes nothing.
void MyLevelSelection::checkLists() const {
  engine::Log& log = runtime().log();
  if (GameLevels.size() < 3)
    log.error(where() + " lists " + std::to_string(GameLevels.size()) + " mission kinds in GameLevels; it needs 3");
  for (size_t i = 0; i < GameLevels.size(); ++i) {
    const Level& l = GameLevels[i];
    const std::string at = where() + ".GameLevels[" + std::to_string(i) + "]";
    // Mission indices run from 0 to MaxLevel, so MaxLevel 9 needs 10 entries. The negative test
    // comes first because a negative value would not survive the cast to size_t, and the message
    // adds 1 in long long to avoid overflow.
    if (l.MaxLevel < 0) log.error(at + ".MaxLevel is " + std::to_string(l.MaxLevel) + "; it cannot be negative");
    else if (l.LevelInfo.size() < static_cast<size_t>(l.MaxLevel) + 1)
      log.error(at + ".LevelInfo has " + std::to_string(l.LevelInfo.size()) + " missions; MaxLevel " +
                std::to_string(l.MaxLevel) + " needs " + std::to_string(static_cast<long long>(l.MaxLevel) + 1));
    // Progress is stored under the key of Type, but a launch records the list position, so the two
    // should agree.
    if (static_cast<size_t>(l.Type) != i)
      log.warning(at + " is of kind " + std::string(progressKey(l.Type)) + " but launches as kind " + std::to_string(i));
  }
}

// ---- opening ---------------------------------------------------------------------------

void MyLevelSelection::onStart() {
  runtime().time().setTimeScale(1);
  screen::write(CurrentScore, std::to_string(runtime().wallet().balance()));
  checkLists();
  store::ProgressStore& store = runtime().store();
  for (Level& l : GameLevels) {
    const std::string_view key = progressKey(l.Type);
    // A kind without a key starts at 0, which also keeps the repair below from writing under an
    // empty key.
    l.CurrentLevel = key.empty() ? 0 : store.getInt(key, 0);
    if (l.CurrentLevel < 0) {
      runtime().log().error(where() + ": the stored progress " + std::to_string(l.CurrentLevel) + " of " +
                            std::string(key) + " is negative; it counts as 0");
      l.CurrentLevel = 0;
      store.setInt(key, 0);
    }
    if (l.ImageProgressBar) l.ImageProgressBar->setFillAmount(progressFill(l));
  }
  // Has to follow the loop above, since the daily lock depends on the progress loaded for kind 0.
  const DailyState daily = dailyState();
  screen::setInteractable(DailyMissionBtn, daily == DailyState::Open);
  show(DailyLockedNote, daily == DailyState::Locked);
  show(DailyDoneNote, daily == DailyState::DoneToday);
  readPlayersGun();
  selectMissionType(0);
}

// The gun the player chose in the shop; before any choice was stored apart from a mission's
// loan, the gun last carried.
void MyLevelSelection::readPlayersGun() {
  const store::ProgressStore& store = runtime().store();
  // The presence of "Own_Type" decides the source of both values, so kind and level always come
  // from the same pair of keys.
  const bool chosen = store.hasKey(keys::Own_Type);
  ReqGunType = store.getInt(chosen ? keys::Own_Type : keys::P_Type, 0);
  ReqGunLvl = store.getInt(chosen ? keys::Own_Level : keys::P_Level, 0);
}

MyLevelSelection::DailyState MyLevelSelection::dailyState() {
  // The comparison is strict: with a threshold of 5, progress 5 is still locked and 6 opens the
  // kind. A locked kind leaves the stored date and the done flag untouched.
  if (GameLevels.empty() || GameLevels[0].CurrentLevel <= Unlock_AllLevelTypes_After) return DailyState::Locked;
  store::ProgressStore& store = runtime().store();
  TodaysDate = runtime().clock().now();
  // A daily mission completed on an earlier day: today's cycle starts with this opening, so
  // the one completed today keeps the kind closed until tomorrow.
  if (store.getInt(keys::D_Mission, 0) == 1) {
    // Returns before the date is rewritten, so the stored day stays the one the completed mission
    // is measured against.
    if (!dailyDoneBefore(TodaysDate)) return DailyState::DoneToday;
    store.setInt(keys::D_Mission, 0);
  }
  // Every opening that finds the kind open stores the day, which is what a later dailyDoneBefore
  // compares with.
  sampleData = isoDate(TodaysDate);
  store.setString(keys::Date, sampleData);
  OldDate = {TodaysDate.year, TodaysDate.month, TodaysDate.day};  // the day just written
  return DailyState::Open;
}

// Whether the completed daily mission was done on a day before `today`.
bool MyLevelSelection::dailyDoneBefore(const engine::DateTime& today) {
  sampleData = runtime().store().getString(keys::Date);
  const auto stored = engine::DeviceClock::parse(sampleData);
  if (!stored) {
    // Only the first 40 characters are logged, which bounds the message whatever the store holds.
    runtime().log().warning(where() + ": the stored date \"" + sampleData.substr(0, 40) +
                            "\" cannot be read; it counts as an earlier day");
    return true;
  }
  OldDate = *stored;
  // Strictly later: with the 9th stored, the 10th gives true, while the 9th, or a clock set back
  // to the 8th, gives false.
  return dayOf(today) > dayOf(OldDate);
}

// ---- selection -------------------------------------------------------------------------

void MyLevelSelection::selectMissionType(int x) {
  Level* l = screen::entry(GameLevels, x);
  if (!l) {
    runtime().log().error(where() + ": selectMissionType(" + std::to_string(x) + ") names no kind of the " +
                          std::to_string(GameLevels.size()) + " in GameLevels");
    return;
  }
  // Must come before Lvl_Type and C_Level change, because it finds the description to hide through
  // the old selection.
  showDescription(false);
  Lvl_Type = x;
  for (size_t k = 0; k < GameLevels.size(); ++k)
    if (GameLevels[k].KindBtn) GameLevels[k].KindBtn->setSelected(static_cast<int>(k) == x);
  // Progress past the last mission: with MaxLevel 9 and progress 10, daily missions start over at
  // 0 and other kinds stay on 9. The corrected value is stored, and the max keeps a negative
  // MaxLevel from becoming an index.
  if (l->CurrentLevel > l->MaxLevel) {
    l->CurrentLevel = l->Type == LevelType::DailyMissions ? 0 : std::max(l->MaxLevel, 0);
    const std::string_view key = progressKey(l->Type);
    if (!key.empty()) runtime().store().setInt(key, l->CurrentLevel);
  }
  // Opens on the furthest mission reached, so there is no next one to offer yet.
  C_Level = l->CurrentLevel;
  show(nextLvlBtn, false);
  stopRoutine(refresh_);  // a newer selection supersedes a pending refresh
  refresh_ = startRoutine(SetInformation());
}

// Refills the panel for the current selection. The panel is hidden during the wait, and everything
// below reads the selection after it.
engine::Routine MyLevelSelection::SetInformation() {
  show(InsPnl, false);
  co_await engine::WaitSeconds{kRefreshDelay};
  show(InsPnl, true);
  showDescription(true);
  const Level* l = selectedKind();
  if (!l) co_return;
  if (const GunRequirements* e = selected()) {
    screen::write(ScoreText, std::to_string(e->Score));
    // The line is left empty unless there are coins to earn: 50 gives "+50 for the kills".
    screen::write(KillCoinsText, e->KillCoins > 0 ? "+" + std::to_string(e->KillCoins) + " for the kills" : "");
  } else runtime().log().error(where() + ": mission " + std::to_string(C_Level) + " of kind " +
                             std::to_string(Lvl_Type) + " has no LevelInfo entry");
  // Daily missions have no paging or numbering, so this branch swaps the number for the challenge
  // label and ends before the button logic.
  if (l->Type == LevelType::DailyMissions) {
    show(nextLvlBtn, false);
    show(prevLvlBtn, false);
    if (l->ImageProgressBar) l->ImageProgressBar->gameObject().setActive(false);
    screen::showObjectOf(LevelNo, false);
    screen::showObjectOf(TodaysChallenge, true);
    co_return;
  }
  screen::showObjectOf(LevelNo, true);
  screen::showObjectOf(TodaysChallenge, false);
  // Indices count from 0 but are shown from 1: C_Level 2 with MaxLevel 9 reads "3 / 10". The sums
  // use long long so that the largest int does not overflow.
  screen::write(LevelNo, std::to_string(static_cast<long long>(C_Level) + 1) + " / " +
                             std::to_string(static_cast<long long>(l->MaxLevel) + 1));
  const int progress = l->CurrentLevel;
  // With progress 3, mission 0 offers only next, missions 1 and 2 offer both buttons, and mission
  // 3 only previous. With progress 0 the next button stays hidden, as selectMissionType left it.
  if (C_Level == 0) {
    show(prevLvlBtn, false);
    if (progress > 0) show(nextLvlBtn, true);
  } else if (C_Level == progress) {
    show(nextLvlBtn, false);
    show(prevLvlBtn, true);
  } else {
    show(nextLvlBtn, true);
    show(prevLvlBtn, true);
  }
}

void MyLevelSelection::NextLevel() {
  const Level* l = selectedKind();
  if (!l) return;
  showDescription(false);
  // The limit is the progress and not MaxLevel, so missions not yet reached cannot be opened. The
  // pending refresh is stopped first, leaving one routine to fill the panel.
  if (C_Level < l->CurrentLevel) {
    ++C_Level;
    stopRoutine(refresh_);
    refresh_ = startRoutine(SetInformation());
  } else {
    C_Level = l->CurrentLevel;
  }
}

void MyLevelSelection::PreviousLevel() {
  showDescription(false);
  if (C_Level > 0) {
    // The old description was hidden above, while C_Level still pointed to it.
    --C_Level;
    stopRoutine(refresh_);
    refresh_ = startRoutine(SetInformation());
  } else {
    C_Level = 0;
  }
}

// ---- launching -------------------------------------------------------------------------

void MyLevelSelection::StartLevel() {
  // Only kind 0 is checked against the player's gun; the other kinds skip the check because they
  // lend one.
  if (Lvl_Type != 0 || CheckGunRequirements()) ReadyAndLaunch();
}

bool MyLevelSelection::CheckGunRequirements() {
  const GunRequirements* e = selected();
  if (!e) {
    runtime().log().error(where() + ": mission " + std::to_string(C_Level) + " of kind " + std::to_string(Lvl_Type) +
                          " has no LevelInfo entry to check the gun against");
    return false;
  }
  // ReqGunType counts kinds from 1 in the mission data and the shop counts from 0, so 1 becomes 0.
  // The saturating sum keeps the smallest int from overflowing; RecGunLevel is used as it is.
  const int kind = saturatingAdd(e->ReqGunType, -1);
  bool passed = false;
  // The kind is compared first, since a level only means something within the right kind. A higher
  // level passes too: level 3 satisfies a mission that asks for 2.
  if (kind != ReqGunType) {
    show(SuggestionPanel, true);
    screen::showObjectOf(SuggestionText, true);
    screen::write(SuggestionText, e->ReqGunTypeMsg);
    show(Sug_Level, false);
    show(Sug_Type, true);
  } else if (ReqGunLvl < e->RecGunLevel) {
    show(SuggestionPanel, true);
    screen::showObjectOf(SuggestionText, false);
    show(Sug_Level, true);
    screen::write(Sug_LevelText, e->ReqGunLevelMsg);
    show(Sug_Type, false);
  } else {
    passed = true;
  }
  // Stored whether or not the check passes, because the shop opens on this gun if the player goes
  // there from the suggestion panel.
  runtime().store().setInt(keys::G_Type, kind);
  runtime().store().setInt(keys::G_Lvl, e->RecGunLevel);
  return passed;
}

// Passes the mission on through the store; the text comes from the description object itself. A
// mission without an entry leaves empty text and 0 points.
void MyLevelSelection::Set_Info() {
  const GunRequirements* e = selected();
  store::ProgressStore& store = runtime().store();
  store.setInt(keys::LevelType, Lvl_Type);
  store.setInt(keys::CurrentLevel, C_Level);
  store.setString(keys::Info, e ? textOf(e->Description_Field) : std::string());
  store.setInt(keys::Points, e ? e->Score : 0);
}

void MyLevelSelection::ReadyAndLaunch() {
  const GunRequirements* e = selected();
  // Tested before anything is written, so a missing entry leaves the store as it was.
  if (!e) {
    runtime().log().error(where() + ": mission " + std::to_string(C_Level) + " of kind " + std::to_string(Lvl_Type) +
                          " has no LevelInfo entry; nothing is launched");
    return;
  }
  Set_Info();
  store::ProgressStore& store = runtime().store();
  const int kind = saturatingAdd(e->ReqGunType, -1);
  // Daily and training missions lend their gun for the mission, keeping the player's own for
  // the story's gun check; the main story records the requirement.
  if (Lvl_Type != 0) {
    // Saves the player's gun before the lines below replace "P_Type" and "P_Level" with the lent
    // one. On the next opening readPlayersGun prefers this pair and finds the player's gun again.
    store.setInt(keys::Own_Type, ReqGunType);
    store.setInt(keys::Own_Level, ReqGunLvl);
  }
  store.setInt(Lvl_Type != 0 ? keys::P_Type : keys::G_Type, kind);
  store.setInt(Lvl_Type != 0 ? keys::P_Level : keys::G_Lvl, e->RecGunLevel);
  if (SceneToload.empty()) {
    runtime().log().error(where() + " has no SceneToload; nothing is launched");
    return;
  }
  runtime().loadScene(SceneToload);
}

void MyLevelSelection::GoToInApp() {
  runtime().time().setTimeScale(1);
  show(SuggestionPanel, false);
  // A 1 makes the main-menu scene open on the shop, and lets play() there go straight to the
  // mission when the required gun is chosen.
  runtime().store().setInt(keys::S_Name, 1);
  Set_Info();
  runtime().loadScene(std::string(scenes::MainMenu));
}

void MyLevelSelection::onUpdate() {
  if (runtime().device().backKeyDown()) GoToMainMenu();
}

void MyLevelSelection::GoToMainMenu() {
  runtime().time().setTimeScale(1);
  // Clears the detour mark so that the main-menu scene opens on its menu and not on the shop.
  runtime().store().setInt(keys::S_Name, 0);
  runtime().loadScene(std::string(scenes::MainMenu));
}

void MyLevelSelection::bind(engine::TypeBuilder<MyLevelSelection>& t) {
  using Self = MyLevelSelection;
  // The selection, the player's gun and the date values are bound as state because the code fills
  // them; the lists, labels and panels are fields.
  t.field(SNIPER_M(GameLevels))
      .field(SNIPER_M(CurrentScore))
      .field(SNIPER_M(LevelNo))
      .field(SNIPER_M(TodaysChallenge))
      .field(SNIPER_M(ScoreText))
      .field(SNIPER_M(KillCoinsText))
      .field(SNIPER_M(SuggestionText))
      .field(SNIPER_M(InsPnl))
      .field(SNIPER_M(nextLvlBtn))
      .field(SNIPER_M(prevLvlBtn))
      .field(SNIPER_M(SuggestionPanel))
      .field(SNIPER_M(Sug_Type))
      .field(SNIPER_M(Sug_Level))
      .field(SNIPER_M(Sug_LevelText))
      .field(SNIPER_M(DailyMissionBtn))
      .field(SNIPER_M(DailyLockedNote))
      .field(SNIPER_M(DailyDoneNote))
      .field(SNIPER_M(Unlock_AllLevelTypes_After))
      .field(SNIPER_M(SceneToload))
      .state(SNIPER_M(Lvl_Type))
      .state(SNIPER_M(C_Level))
      .state(SNIPER_M(ReqGunType))
      .state(SNIPER_M(ReqGunLvl))
      .state(SNIPER_M(TodaysDate))
      .state(SNIPER_M(OldDate))
      .state(SNIPER_M(sampleData))
      .op(SNIPER_M(selectMissionType))
      .op(SNIPER_M(NextLevel))
      .op(SNIPER_M(PreviousLevel))
      .op(SNIPER_M(StartLevel))
      .op(SNIPER_M(CheckGunRequirements))
      .op(SNIPER_M(GoToInApp))
      .op(SNIPER_M(GoToMainMenu));
}

SNIPER_REGISTER_COMPONENT(MyLevelSelection)

}  // namespace sniper
