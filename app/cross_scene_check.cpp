/*
 * Looks for mistakes that show only when several built scenes are compared, and returns them as
 * messages. The checker first finds one controller each for missions, level selection, tips and
 * shop. A missing controller skips the checks that rest on it. A run then notes, for each of the
 * three mission kinds, which records have a level and how many missions can be launched. The
 * checks of tips and cut scenes ask those notes whether a mission can be played, so they come
 * after all three kinds are filled in. Each check appends to one shared list, so a single run
 * reports every mistake found.
 */
#include "cross_scene_check.h"

#include <algorithm>
#include <array>
#include <map>

#include "frontend/extra_info_inside_game.h"
#include "frontend/inappurchase.h"
#include "frontend/my_level_selection.h"
#include "mission/quest_manager.h"
#include "platform/kits/character_damage.h"
#include "platform/kits/non_player_character.h"
#include "platform/kits/weapon_manager.h"
#include "world/active_enemy_after_time.h"
#include "world/death_controller.h"
#include "world/target_object.h"

namespace sniper::app {

namespace {

using engine::GameObject;

// A component found in one of the scenes, with what a message needs to name it.
template <class C>
struct Found {
  // Points into the caller's scenes, which must outlive this. Both pointers are null when nothing
  // was found, so test component before using scene.
  const BuiltScene* scene = nullptr;
  const C* component = nullptr;
  std::string at;  // "/GameManager#QuestManager"
};

// The first match wins, in scene order and then root order; a second component of the same type is
// ignored.
template <class C>
Found<C> findFirst(const std::vector<BuiltScene>& scenes, const char* type) {
  for (const BuiltScene& scene : scenes)
    for (const auto& root : scene.roots)
      if (const C* c = root->getComponentInChildren<C>(true)) return {&scene, c, c->gameObject().path() + "#" + type};
  return {};
}

// "1 entry" or "3 entries".
std::string count(long long n, const char* one, const char* many) { return std::to_string(n) + " " + (n == 1 ? one : many); }

// "mission 4" or "missions 4 to 6".
std::string missions(long long first, long long last) {
  return first == last ? "mission " + std::to_string(first)
                       : "missions " + std::to_string(first) + " to " + std::to_string(last);
}

// One mission kind as the controller prepares it and the selection screen reaches it.
struct Kind {
  const char* label;  // "main-story"
  const char* list;   // the controller's list of its records
  // The index is the mission number, here and in levelAndKills, so records without a level keep
  // their place.
  std::vector<bool> hasLevel;  // per record: whether it names a level
  std::vector<std::pair<const GameObject*, int>> levelAndKills;  // per record
  // Can be larger than the number of records, because it comes from the selection screen and not
  // from the controller.
  long long reachable = 0;     // missions 0 to reachable - 1 can be launched
  std::string reachedBy;       // the selection field that decides it, for messages

  // The range tests come first because they guard the index. With 5 records and 7 reachable
  // missions, number 5 passes the first two tests and stops at the third, so it is not playable.
  bool playable(long long number) const {
    return number >= 0 && number < reachable && number < std::ssize(hasLevel) && hasLevel[static_cast<size_t>(number)];
  }
};

template <class R>
std::vector<bool> levelsOf(const std::vector<R>& records) {
  std::vector<bool> out;
  for (const R& r : records) out.push_back(static_cast<bool>(r.Level));
  return out;
}

// Keeps a null level as a null pointer, so that the index still equals the mission number;
// checkKillCoins skips those.
template <class R>
std::vector<std::pair<const GameObject*, int>> killsOf(const std::vector<R>& records) {
  std::vector<std::pair<const GameObject*, int>> out;
  for (const R& r : records) out.emplace_back(r.Level.get(), r.EnemyKillInLevel);
  return out;
}

// What each kill of `level` pays, for mission `number` of `kind`: an enemy vehicle (one the
// level switches on as an enemy, or set as one) its points; an armed enemy the controller's
// reward where the mission counts characters' deaths as kills.
std::vector<int> coinsPerKill(const GameObject& level, int kind, int number, const kits::CombatSettings& combat) {
  // Vehicles the level's own activators switch on as enemies. They are gathered first because a
  // vehicle's own type need not say Gangster for it to pay.
  std::vector<const GameObject*> listed;
  for (const auto* activator : level.getComponents<ActiveEnemyAfterTime>())
    for (const VehicleInfo& v : activator->Vehicles)
      if (!v.IsInnocent) listed.push_back(v.VehicleGO.get());
  std::vector<int> coins;
  // One test joined by "or", so a vehicle that is both listed and set as Gangster still pays once.
  for (const TargetObject* t : level.getComponentsInChildren<TargetObject>(true))
    if (t->isVehicle && (t->VehicleType == NPCType::Gangster || std::find(listed.begin(), listed.end(), &t->gameObject()) != listed.end()))
      coins.push_back(t->PointsGain);
  if (DeathController::charactersCountAsKills(kind, number))
    for (const kits::CharacterDamage* c : level.getComponentsInChildren<kits::CharacterDamage>(true))
      if (const auto* npc = c->gameObject().getComponent<kits::NonPlayerCharacter>(); npc && combat.isEnemyFaction(npc->faction()))
        coins.push_back(DeathController::kEnemyReward);
  // Cheapest first: checkKillCoins adds up the first entries to get the least a mission can pay.
  std::sort(coins.begin(), coins.end());
  return coins;
}

// Made for a single run: mistakes_ is never cleared, and the scenes and build list are borrowed,
// not copied.
class CrossSceneCheck {
 public:
  CrossSceneCheck(const std::vector<std::string>& buildList, const std::vector<BuiltScene>& scenes,
                  const kits::CombatSettings& combat)
      : buildList_(buildList),
        combat_(combat),
        mission_(findFirst<QuestManager>(scenes, "QuestManager")),
        selection_(findFirst<MyLevelSelection>(scenes, "MyLevelSelection")),
        tips_(findFirst<extraInfoInsideGame>(scenes, "extraInfoInsideGame")),
        shop_(findFirst<inappurchase>(scenes, "inappurchase")) {}

  std::vector<std::string> run() {
    // These two need only the selection screen, so they run even when no mission controller was
    // found.
    checkSceneToLoad();
    checkSelectionEntries();
    if (!mission_.component) return mistakes_;
    const QuestManager& qm = *mission_.component;
    // The order matters: the position here is also the index into GameLevels and the number that
    // tips and cut scenes use for a kind. The main story must stay at 0, where checkCompletion
    // takes its limit from.
    kinds_ = {Kind{"main-story", "Levels", levelsOf(qm.Levels), killsOf(qm.Levels), 0, ""},
              Kind{"daily", "DailyMission", levelsOf(qm.DailyMission), killsOf(qm.DailyMission), 0, ""},
              Kind{"training", "Hunt", levelsOf(qm.Hunt), killsOf(qm.Hunt), 0, ""}};
    // setReach goes first in each round, because the other two read the reach it stores.
    for (size_t k = 0; k < kinds_.size(); ++k) {
      setReach(k);
      checkRecords(kinds_[k]);
      // The main story is left out because its playable numbers lie within its own list by
      // definition.
      if (k > 0) checkCompletion(kinds_[k]);
    }
    checkTips();
    checkCutScenes();
    checkGuns();
    checkKillCoins();
    return mistakes_;
  }

 private:
  // Needs a component that was found, since it reads the scene's file. The message runs file,
  // object path, field, then text.
  template <class C>
  void add(const Found<C>& where, const std::string& field, const std::string& message) {
    mistakes_.push_back(where.scene->file.string() + ": " + where.at + "." + field + ": " + message);
  }

  void checkSceneToLoad() {
    if (!selection_.component) return;
    const std::string& target = selection_.component->SceneToload;
    if (std::find(buildList_.begin(), buildList_.end(), target) == buildList_.end())
      add(selection_, "SceneToload", "'" + target + "' is not a scene of the build list");
  }

  // Each mission the screen reaches has its own entry (briefing, reward, gun) in LevelInfo.
  void checkSelectionEntries() {
    if (!selection_.component) return;
    const std::vector<Level>& levels = selection_.component->GameLevels;
    for (size_t k = 0; k < levels.size(); ++k) {
      const long long entries = std::ssize(levels[k].LevelInfo);
      // MaxLevel is the last mission number, not a count. With 4 entries (0 to 3) and MaxLevel 6,
      // missions 4 to 6 are reported; MaxLevel 3 would pass.
      if (levels[k].MaxLevel < entries) continue;
      add(selection_, "GameLevels[" + std::to_string(k) + "].LevelInfo",
          "has " + count(entries, "entry", "entries") + ", but MaxLevel " + std::to_string(levels[k].MaxLevel) + " reaches " +
              missions(entries, levels[k].MaxLevel) + ", which would show no briefing, reward or gun");
    }
  }

  // Which of kind k's missions the selection screen reaches; without one, all its records.
  void setReach(size_t k) {
    Kind& kind = kinds_[k];
    // Reach equal to the record count keeps both range messages of checkRecords silent, so
    // selectionNamed is not called without a selection screen.
    if (!selection_.component) {
      kind.reachable = std::ssize(kind.hasLevel);
      return;
    }
    const std::vector<Level>& levels = selection_.component->GameLevels;
    // Reach stays 0 here, so no mission of this kind counts as playable and its records are
    // reported as unreachable.
    if (k >= levels.size()) {
      kind.reachedBy = selection_.at + ".GameLevels has no entry " + std::to_string(k);
      return;
    }
    // Turns the last number into a count: MaxLevel 6 gives 7 missions, and -1 or lower gives none.
    // Widening before the addition keeps the largest int from overflowing.
    kind.reachable = std::max<long long>(0, static_cast<long long>(levels[k].MaxLevel) + 1);
    kind.reachedBy = "GameLevels[" + std::to_string(k) + "].MaxLevel " + std::to_string(levels[k].MaxLevel);
  }

  // Call only with a selection screen present, since it reads that scene's file.
  std::string selectionNamed(const Kind& kind) const {
    return selection_.scene->file.string() + " " + selection_.at + "." + kind.reachedBy;
  }

  void checkRecords(const Kind& kind) {
    const long long records = std::ssize(kind.hasLevel);
    // With 5 records and 7 reachable missions, numbers 5 and 6 have nothing to open, so "missions
    // 5 to 6" is reported.
    if (kind.reachable > records)
      add(mission_, kind.list,
          "has " + count(records, "record", "records") + ", but " + std::string(kind.label) + " " +
              missions(records, kind.reachable - 1) + " can be launched (" + selectionNamed(kind) +
              ") and would open on an empty briefing");
    // Stops at the smaller of the two counts. A record without a level beyond the reach is covered
    // by the next message instead.
    for (long long n = 0; n < std::min(records, kind.reachable); ++n)
      if (!kind.hasLevel[static_cast<size_t>(n)])
        add(mission_, std::string(kind.list) + "[" + std::to_string(n) + "].Level",
            "is not set, so " + std::string(kind.label) + " mission " + std::to_string(n) + " opens on an empty briefing");
    // The opposite case: 8 records with a reach of 5 leave missions 5 to 7 that nobody can start.
    if (selection_.component && records > kind.reachable)
      add(mission_, kind.list,
          std::string(kind.label) + " " + missions(kind.reachable, records - 1) +
              " can never be launched: level selection reaches " +
              (kind.reachable == 0 ? std::string("none") : "0 to " + std::to_string(kind.reachable - 1)) + " (" +
              selectionNamed(kind) + ")");
  }

  // The controller counts a completion only for numbers within its main-story list.
  void checkCompletion(const Kind& kind) {
    const long long limit = std::ssize(kinds_[0].hasLevel);
    long long first = -1;
    // Starts at the limit, as lower numbers can complete. With 10 main-story records and 12
    // playable daily missions, the search stops at 10 and the message names missions 10 to 11.
    for (long long n = limit; n < kind.reachable; ++n)
      if (kind.playable(n)) {
        first = n;
        break;
      }
    if (first < 0) return;
    add(mission_, kind.list,
        std::string(kind.label) + " " + missions(first, kind.reachable - 1) +
            " can never complete: a mission completes only when its number is below the " +
            std::to_string(limit) + " records of Levels");
  }

  void checkTips() {
    if (!tips_.component) return;
    // Remembers the index of the first tip for each mission, so a third tip for it also names the
    // first one and not the second.
    std::map<std::pair<int, int>, size_t> firstTip;  // by kind and number
    const std::vector<extraInfo>& tips = tips_.component->Info;
    for (size_t i = 0; i < tips.size(); ++i) {
      const std::string field = "Info[" + std::to_string(i) + "].levelNo";
      const int number = tips[i].levelNo;
      const int kind = tips[i].levelType;
      // Tested before the kind is used as an index, because the number comes from scene data and
      // may be negative or too large.
      const bool knownKind = kind >= 0 && static_cast<size_t>(kind) < kinds_.size();
      // Every tip is entered, playable or not. A repeat gets only the repeat message, even when
      // its mission cannot be played.
      if (const auto [it, fresh] = firstTip.emplace(std::pair{kind, number}, i); !fresh)
        add(tips_, field, std::to_string(number) + " repeats Info[" + std::to_string(it->second) + "]'s: only the first tip of a mission ever shows");
      else if (!knownKind || !kinds_[static_cast<size_t>(kind)].playable(number))
        add(tips_, field, std::to_string(number) + " is no mission of its kind that can be played: the tip never shows");
    }
  }

  void checkCutScenes() {
    const std::vector<cutSceneManager>& scenes = mission_.component->CutScenes;
    for (size_t i = 0; i < scenes.size(); ++i) {
      const cutSceneManager& c = scenes[i];
      // Also decides the wording below: a kind outside the list has no label, so its number is
      // printed instead.
      const bool known = c.ForLevelType >= 0 && static_cast<size_t>(c.ForLevelType) < kinds_.size();
      if (known && kinds_[static_cast<size_t>(c.ForLevelType)].playable(c.UseInLevel)) continue;
      add(mission_, "CutScenes[" + std::to_string(i) + "]",
          "is for " + (known ? std::string(kinds_[static_cast<size_t>(c.ForLevelType)].label) : "kind " + std::to_string(c.ForLevelType)) +
              " mission " + std::to_string(c.UseInLevel) + ", which cannot be played: the cut scene never runs");
    }
  }

  // Every launchable mission's gun (ReqGunType counted from 1, RecGunLevel the variant) is one
  // the shop sells and the mission scene's player carries as weapon ReqGunType.
  void checkGuns() {
    if (!selection_.component) return;
    const GameObject* player = mission_.component->Player.get();
    // Null when the controller has no player or the player carries no weapon manager; checkGun
    // then checks against the shop alone.
    const kits::WeaponManager* weapons = player ? player->getComponentInChildren<kits::WeaponManager>(true) : nullptr;
    const std::vector<Level>& levels = selection_.component->GameLevels;
    for (size_t k = 0; k < levels.size(); ++k) {
      // The last mission that is both reachable and has an entry: MaxLevel 6 with 4 entries gives
      // 3. An empty list gives -1 and the loop does not run. Missing entries were already reported
      // by checkSelectionEntries.
      const long long last = std::min<long long>(levels[k].MaxLevel, std::ssize(levels[k].LevelInfo) - 1);
      for (long long m = 0; m <= last; ++m) checkGun(k, static_cast<size_t>(m), weapons);
    }
  }

  void checkGun(size_t k, size_t m, const kits::WeaponManager* weapons) {
    const GunRequirements& need = selection_.component->GameLevels[k].LevelInfo[m];
    const std::string at = "GameLevels[" + std::to_string(k) + "].LevelInfo[" + std::to_string(m) + "]";
    // Shop lists count from 0 while ReqGunType counts from 1, so type 1 reads PlayerData[0] and
    // type 0 becomes -1, which is rejected.
    const long long kind = static_cast<long long>(need.ReqGunType) - 1;
    if (const inappurchase* shop = shop_.component) {
      const std::string sold = "the shop (" + shop_.scene->file.string() + " " + shop_.at + ".PlayerData) sells ";
      if (kind < 0 || kind >= std::ssize(shop->PlayerData)) {
        add(selection_, at + ".ReqGunType", std::to_string(need.ReqGunType) + " is no gun kind: " + sold + "kinds 1 to " +
                                                std::to_string(shop->PlayerData.size()));
        // An unknown kind has no variants to look up, and the weapon test would only report the
        // same field again.
        return;
      }
      const long long variants = std::ssize(shop->PlayerData[static_cast<size_t>(kind)].GunTextures);
      // Variants count from 0, so 3 textures allow levels 0 to 2. A wrong variant does not end the
      // check: the weapon test below depends on the kind alone.
      if (need.RecGunLevel < 0 || need.RecGunLevel >= variants)
        add(selection_, at + ".RecGunLevel", std::to_string(need.RecGunLevel) + " is no variant of gun kind " +
                                                 std::to_string(need.ReqGunType) + ": " + sold + "variants 0 to " +
                                                 std::to_string(variants - 1) + " of it");
    }
    // The lower bound matters when there is no shop, as nothing has rejected a type below 1 by
    // then.
    if (weapons && kind >= 0 && !weapons->weaponObject(static_cast<int>(kind) + 1))
      add(selection_, at + ".ReqGunType",
          std::to_string(need.ReqGunType) + " has no weapon in the mission scene: " + mission_.scene->file.string() + " " +
              weapons->gameObject().path() + "#WeaponManager.weaponOrder has no entry " + std::to_string(kind + 1));
  }

  // A reward shown beside a mission's ("+N for the kills") is what its required kills pay at
  // the least; 0 shows nothing and is not checked.
  void checkKillCoins() {
    if (!selection_.component) return;
    const std::vector<Level>& levels = selection_.component->GameLevels;
    // Entry m and record m describe the same mission, so the walk stops at the shorter list. It
    // does not look at reach.
    for (size_t k = 0; k < levels.size() && k < kinds_.size(); ++k)
      for (size_t m = 0; m < levels[k].LevelInfo.size() && m < kinds_[k].levelAndKills.size(); ++m) {
        const int shown = levels[k].LevelInfo[m].KillCoins;
        const auto [level, kills] = kinds_[k].levelAndKills[m];
        if (shown == 0 || !level) continue;
        const std::vector<int> perKill = coinsPerKill(*level, static_cast<int>(k), static_cast<int>(m), combat_);
        long long paid = 0;
        // With kills worth 20, 50 and 100 and 2 required, the least is 70. A negative requirement
        // counts as 0, and when fewer enemies pay than are required, the sum covers those there
        // are.
        for (size_t i = 0; i < perKill.size() && i < static_cast<size_t>(std::max(kills, 0)); ++i) paid += perKill[i];
        // Must match exactly: a figure below the least pay is reported as well as one above it.
        if (paid == shown) continue;
        add(selection_, "GameLevels[" + std::to_string(k) + "].LevelInfo[" + std::to_string(m) + "].KillCoins",
            std::to_string(shown) + ", but the " + count(std::max(kills, 0), "kill", "kills") + " " + level->path() +
                " requires pay " + std::to_string(paid) + " at the least");
      }
  }

  const std::vector<std::string>& buildList_;
  const kits::CombatSettings& combat_;
  Found<QuestManager> mission_;
  Found<MyLevelSelection> selection_;
  Found<extraInfoInsideGame> tips_;
  Found<inappurchase> shop_;
  // Filled by run() once a mission controller is known; until then the entries are empty.
  std::array<Kind, 3> kinds_{};
  std::vector<std::string> mistakes_;
};

}  // namespace

std::vector<std::string> checkAcrossScenes(const std::vector<std::string>& buildList, const std::vector<BuiltScene>& scenes,
                                           const kits::CombatSettings& combat) {
  // A fresh checker per call, so no mistakes carry over from an earlier one.
  return CrossSceneCheck(buildList, scenes, combat).run();
}

}  // namespace sniper::app
