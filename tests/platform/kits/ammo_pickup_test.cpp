// Rounds lying in the world refill the gun they point at when the player walks over them.
#include "platform/kits/ammo_pickup.h"

#include <gtest/gtest.h>
#include <yaml-cpp/yaml.h>

#include "platform/engine/runtime.h"
#include "platform/engine/scene_loader.h"
#include "platform/kits/weapon.h"

namespace sniper::kits {
namespace {

// The deer and the player have the same collider and body and differ in their tag, so the test
// shows that the tag decides who may pick up.
TEST(AmmoPickup, ThePlayerWalkingOverItRefillsThePointedGunAndItGoes) {
  engine::Runtime rt;
  const char* scene = R"(objects:
  - { name: Rifle, components: [{ type: Weapon, roundsPerClip: 5, roundsLeft: 1, roundsPerReload: 5 }] }
  - name: Rounds
    components:
      - { type: AmmoPickup }
      - { type: BoxCollider, isTrigger: true, size: [2, 2, 2] }
  - name: Deer
    position: [0, 0, 10]
    components: [{ type: SphereCollider }, { type: Rigidbody, isKinematic: true }]
  - name: Player
    tag: Player
    position: [0, 0, -10]
    components: [{ type: SphereCollider }, { type: Rigidbody, isKinematic: true }]
)";
  for (auto& root : engine::SceneLoader(rt).buildFrom(YAML::Load(scene), "ammo.yaml")) rt.addRoot(std::move(root));
  rt.step();
  auto& pickup = *rt.findByPath("/Rounds")->getComponent<AmmoPickup>();
  pickup.pointAt(*rt.findByPath("/Rifle"));
  EXPECT_EQ(pickup.weaponObject(), rt.findByPath("/Rifle"));
  // The trigger box reaches 1 unit from the origin and both bodies start 10 away, so moving one to
  // the origin is what makes it enter.
  rt.findByPath("/Deer")->transform().setPosition({0, 0, 0});
  rt.runFrames(4);
  EXPECT_TRUE(rt.findByPath("/Rounds")->activeSelf());
  // The deer leaves first, so the refill can come from nobody but the player.
  rt.findByPath("/Deer")->transform().setPosition({0, 0, 10});
  rt.findByPath("/Player")->transform().setPosition({0, 0, 0});
  rt.runFrames(4);
  // From 1 round the gun goes to 5, its clip size, not to 1 + 5 = 6.
  EXPECT_EQ(rt.findByPath("/Rifle")->getComponent<Weapon>()->roundsLeft(), 5);
  EXPECT_FALSE(rt.findByPath("/Rounds")->activeSelf());
}

}  // namespace
}  // namespace sniper::kits
