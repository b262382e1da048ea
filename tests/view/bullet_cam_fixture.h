#pragma once
// A small mission scene for the bullet camera's tests: a mission controller whose one mission
// plays /Level, and the player with a rifle that carries a bullet camera. The rifle's follow
// camera (with its animator and orbit) and muzzle are children of the rifle; the kit's object
// pool holds the gun bullet as template 0. The test gives the level's contents as YAML.
//
// Geometry: the player's main camera stands at (0, 1.6, 0); the rifle's muzzle at
// (0.5, 1.2, 1.5), so the bullet's way to a target differs from the aiming ray.
#include <gtest/gtest.h>
#include <yaml-cpp/yaml.h>

#include <string>
#include <vector>

#include "support/scene_queries.h"
#include "mission/quest_manager.h"
#include "platform/engine/runtime.h"
#include "platform/engine/scene_loader.h"
#include "platform/kits/player_controller.h"
#include "platform/kits/weapon_shot.h"
#include "platform/media/animator.h"
#include "platform/physics/collider.h"
#include "platform/store/progress_store.h"
#include "state/progress_keys.h"
#include "support/mission_scene_text.h"
#include "support/temp_dir.h"
#include "view/follow_bullet_cam.h"
#include "view/rotate_camera_around.h"

namespace sniper::testing {

class BulletCamTest : public ::testing::Test {
 public:
  static constexpr const char* kRifle = "/Player/FPS Player/Weapons/Rifle";
  static constexpr const char* kFollowCam = "/Player/FPS Player/Weapons/Rifle/Follow Cam";
  static constexpr const char* kMainCamera = "/Player/FPS Player/Main Camera";
  static constexpr int kGunDamage = 40;
  static constexpr float kBulletDamage = 100;  // the bullet's base damage; it adds the gun's

  TempDir dir_;
  engine::Runtime rt_;
  std::vector<double> scales_;  // the time scale after each frame, when it changed

  explicit BulletCamTest(engine::Settings::Overrides settings = {})
      : rt_({.dataDir = dir_.path(), .settings = std::move(settings)}) {}

  // Loads the scene with `level` (YAML list items: the level object's children), requiring
  // `kills` kills, and starts play as the briefing's confirm button would.
  void play(const std::string& level, int kills = 1) {
    rt_.assets().add(std::make_shared<media::AnimatorController>("FollowCamAnim"));
    rt_.store().setInt(keys::Tutorial, 1);
    rt_.store().setInt(keys::P_Type, 0);  // weapon number 1: the rifle
    for (auto& root : engine::SceneLoader(rt_).buildFrom(YAML::Load(scene(level, kills)), "bulletcam.yaml"))
      rt_.addRoot(std::move(root));
    rt_.step();
    QuestManager::ins(rt_)->StartGame();
    rt_.step();
    scales_ = {rt_.time().timeScale()};
  }

  void step() {
    rt_.step();
    if (rt_.time().timeScale() != scales_.back()) scales_.push_back(rt_.time().timeScale());
  }
  // Steps until `done` holds (at most `frames` frames); whether it did.
  template <class Done>
  bool stepUntil(Done done, int frames = 20000) {
    for (int i = 0; i < frames && !done(); ++i) step();
    return done();
  }
  // Steps until `seconds` of scaled time have passed.
  void advance(double seconds) {
    const double end = rt_.time().time() + seconds - 1e-9;
    while (rt_.time().time() < end) step();
  }

  engine::GameObject& object(const std::string& path) { return testing::objectAt(rt_, path); }
  template <class T>
  T& component(const std::string& path) {
    return testing::componentAt<T>(rt_, path);
  }
  bool active(const std::string& path) { return testing::activeAt(rt_, path); }
  QuestManager& qm() { return *QuestManager::ins(rt_); }
  FollowBulletCam& cam() { return component<FollowBulletCam>(kRifle); }
  // The follow camera wherever it is (off the rifle it has another path).
  engine::GameObject& followCam() { return *cam().FollowCam; }
  RotateCameraAround& orbit() { return *followCam().getComponent<RotateCameraAround>(); }
  media::Animator& camAnimator() { return *followCam().getComponent<media::Animator>(); }
  kits::Weapon& gun() { return component<kits::Weapon>(kRifle); }
  kits::PlayerController& player() { return component<kits::PlayerController>("/Player/FPS Player"); }
  bool gameButtonsShown() { return active("/Canvas/GameBtns"); }

  // Aims at the centre of the object's first collider and fires; what the ray struck.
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

  // The camera's rest pose under the rifle, and the scope view, are back.
  void expectRestored() {
    EXPECT_FALSE(followCam().activeSelf());
    EXPECT_EQ(followCam().parent(), &object(kRifle));
    EXPECT_NEAR(engine::distance(followCam().transform().localPosition(), {0, 0.2f, -0.5f}), 0, 1e-4);
    EXPECT_NEAR(followCam().transform().localEulerAngles().x, 5, 1e-3);
    EXPECT_TRUE(active(kMainCamera));
    EXPECT_FALSE(player().bulletInAction());
    EXPECT_DOUBLE_EQ(rt_.time().timeScale(), 1);
    EXPECT_TRUE(gameButtonsShown());
  }

 private:
  static std::string missionList(const char* record, int kills, bool track) {
    return std::string("        ") + record + ": [{ Level: /Level, " + (track ? "Track: ~, " : "") +
           "EnemyKillInLevel: " + std::to_string(kills) + ", TimeToComplete: 0 }]\n";
  }

  static std::string scene(const std::string& level, int kills) {
    return R"(objects:
  - name: GameManager
    components:
      - type: QuestManager
        Player: /Player
)" + missionList("Levels", kills, true) +
           missionList("DailyMission", kills, true) + missionList("Hunt", kills, false) +
           testing::kQuestPanels + testing::playerWithWeapons("Rifle") + R"(              - name: Rifle
                position: [0.5, 1.2, 0.5]
                components:
                  - type: Weapon
                    damage: 40
                    range: 500
                    roundsPerClip: 100
                    roundsLeft: 100
                    muzzleFlash: /Player/FPS Player/Weapons/Rifle/Flash
                  - type: FollowBulletCam
                    FollowCam: /Player/FPS Player/Weapons/Rifle/Follow Cam
                    Muzzle: /Player/FPS Player/Weapons/Rifle/Muzzle
                    projectilePoolIndex: 0
                children:
                  - { name: Flash, active: false }
                  - { name: Muzzle, active: false, position: [0, 0, 1] }
                  - name: Follow Cam
                    position: [0, 0.2, -0.5]
                    rotation: [5, 0, 0]
                    components:
                      - { type: Camera, depth: 1 }
                      - { type: Animator, controller: FollowCamAnim, enabled: false }
                      - { type: RotateCameraAround, cam: "/Player/FPS Player/Weapons/Rifle/Follow Cam", enabled: false }
  - name: Pool
    components: [{ type: ObjectPool, templates: [/Pool/Bullet] }]
    children:
      - name: Bullet
        active: false
        components:
          - { type: PooledProjectile, baseDamage: 100, speed: 0, gunBullet: true, cameraAnchor: /Pool/Bullet/Anchor, sound: /Pool/Bullet }
          - { type: AudioSource, enabled: false }
          - { type: Rigidbody }
        children:
          - { name: Anchor, position: [0, 0.3, -1] }
  - name: Ground
    position: [0, -0.5, 0]
    components: [{ type: BoxCollider, size: [2000, 1, 2000] }]
  - name: Level
    active: false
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
)";
  }
};

}  // namespace sniper::testing
