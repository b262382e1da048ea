#pragma once
// A small mission scene for the world's tests: a mission controller whose one mission (of each
// kind) plays the level object /Level, the player with a gun and a main camera at the level's
// origin, ground under the level, and the panels the world's components touch. The test gives
// the level's contents as YAML and starts play as the briefing's confirm button would.
#include <gtest/gtest.h>
#include <yaml-cpp/yaml.h>

#include <string>

#include "support/scene_queries.h"
#include "mission/quest_manager.h"
#include "platform/engine/runtime.h"
#include "platform/engine/scene_loader.h"
#include "platform/kits/player_controller.h"
#include "platform/kits/weapon_shot.h"
#include "platform/physics/collider.h"
#include "platform/store/coin_wallet.h"
#include "platform/store/progress_store.h"
#include "state/progress_keys.h"
#include "support/mission_scene_text.h"
#include "support/temp_dir.h"

namespace sniper::testing {

struct Mission {
  LevelType kind = LevelType::MainStory;
  int number = 0;  // the mission played; every list holds number + 1 missions
  int kills = 1;   // kills the mission requires
  int reward = 300;
};

class WorldTest : public ::testing::Test {
 public:
  static constexpr int kGunDamage = 40;

  TempDir dir_;
  engine::Runtime rt_{{.dataDir = dir_.path()}};
  std::string levelComponents_ = "[]";  // the level object's own components, set before load()

  // Loads the scene with `level` (YAML list items: the level object's children) and `extra`
  // (more root objects), launched as mission `m`.
  void load(const std::string& level, const Mission& m = {}, const std::string& extra = "") {
    store::ProgressStore& store = rt_.store();
    store.setInt(keys::Tutorial, 1);
    store.setInt(keys::LevelType, static_cast<int>(m.kind));
    store.setInt(keys::CurrentLevel, m.number);
    store.setInt(keys::Points, m.reward);
    store.setInt(keys::P_Type, 0);  // weapon number 1: the gun
    for (auto& root : engine::SceneLoader(rt_).buildFrom(YAML::Load(scene(level, m, extra, levelComponents_)), "world.yaml"))
      rt_.addRoot(std::move(root));
    rt_.step();
  }

  // The same, then the briefing is confirmed and one frame runs: play has started.
  void play(const std::string& level, const Mission& m = {}, const std::string& extra = "") {
    load(level, m, extra);
    qm().StartGame();
    rt_.step();
  }

  QuestManager& qm() { return *QuestManager::ins(rt_); }
  engine::GameObject& object(const std::string& path) { return testing::objectAt(rt_, path); }
  template <class T>
  T& component(const std::string& path) {
    return testing::componentAt<T>(rt_, path);
  }
  bool exists(const std::string& path) { return rt_.findByPath(path) != nullptr; }
  bool active(const std::string& path) { return testing::activeAt(rt_, path); }
  kits::Weapon& gun() { return *object("/Player/FPS Player/Weapons/Gun").getComponent<kits::Weapon>(); }
  kits::PlayerController& player() { return *object("/Player/FPS Player").getComponent<kits::PlayerController>(); }

  // Aims the gun at the centre of the object's first collider and fires; what the ray struck.
  engine::GameObject* shootAt(const std::string& path) {
    engine::GameObject& target = object(path);
    const auto* collider = target.getComponentInChildren<physics::Collider>();
    const engine::Vec3 point =
        collider ? collider->gameObject().transform().transformPoint(collider->shapeDesc().center) : target.transform().position();
    kits::aimAt(gun(), point);
    const kits::ShotResult shot = kits::shoot(gun());
    EXPECT_TRUE(shot.fired);
    return shot.hit ? shot.hit->gameObject : nullptr;
  }

  // Runs frames until `seconds` of scaled time have passed (time scale 0 included: then the
  // frames pass and game time does not).
  void advance(double seconds) {
    const double end = rt_.time().time() + seconds - 1e-9;
    for (int guard = 0; rt_.time().time() < end && guard < 100000; ++guard) rt_.step();
  }

  int coins() { return rt_.wallet().balance(); }

 private:
  static std::string missionList(const char* record, const Mission& m, bool track) {
    std::string entry = std::string("{ Level: /Level, ") + (track ? "Track: ~, " : "") +
                        "EnemyKillInLevel: " + std::to_string(m.kills) + ", TimeToComplete: 0 }";
    std::string list = std::string("        ") + record + ":\n";
    for (int i = 0; i <= m.number; ++i) list += "          - " + entry + "\n";
    return list;
  }

  static std::string scene(const std::string& level, const Mission& m, const std::string& extra,
                           const std::string& levelComponents) {
    return R"(objects:
  - name: GameManager
    components:
      - type: QuestManager
        Player: /Player
)" + missionList("Levels", m, true) +
           missionList("DailyMission", m, true) + missionList("Hunt", m, false) +
           testing::kQuestPanels + testing::playerWithWeapons("Gun") + R"(              - { name: Gun, components: [{ type: Weapon, damage: 40, range: 500, roundsPerClip: 100, roundsLeft: 100 }] }
  - name: Ground
    position: [0, -0.5, 0]
    components: [{ type: BoxCollider, size: [2000, 1, 2000] }]
  - name: Level
    active: false
    components: )" + levelComponents + R"(
    children:
)" + (level.empty() ? "      []\n" : level) +
           R"(  - name: Canvas
    children:
      - { name: TutorialPnl, active: false }
      - { name: GameBtns, active: false }
      - { name: SuccessPanel, active: false }
      - { name: FailurePanel, active: false }
      - { name: WrongVehicleDestroyed, active: false }
      - name: TargetPnl
        active: false
        children:
          - { name: TargetName, components: [{ type: Text }] }
          - { name: Count, components: [{ type: Text }] }
      - { name: niceShotPnl, active: false }
      - { name: PerfectShotPnl, active: false }
      - { name: HitText, active: false, components: [{ type: Text }] }
)" + extra;
  }
};

}  // namespace sniper::testing
