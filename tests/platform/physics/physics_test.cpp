/*
 * Runs small scenes through a real runtime and checks what the physics world does to them:
 * resting, contacts, ignored pairs, queries, forces, switches, colliders leaving and character
 * moves. Each test gets its own runtime from the shared fixture, whose frame lasts exactly one
 * physics step, so elapsed time is counted in steps of 0.02 seconds. The usual path is to create
 * objects, attach colliders and bodies, run some steps and then read transforms, velocities or
 * recorded contacts. Queries, forces and character moves also take effect between steps, and
 * several tests depend on that.
 */
#include <gtest/gtest.h>

#include "../param_names.h"
#include <yaml-cpp/yaml.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "platform/engine/runtime.h"
#include "platform/engine/scene_loader.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/character_controller.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"

namespace sniper::physics {
namespace {

using engine::GameObject;
using engine::Vec3;

// Writes the contacts its object hears of: "enter Zone", "stay Zone", "exit Zone", "hit Ground".
class ContactLog : public engine::Component {
 public:
  // Entry i here and entry i of the collider list describe the same contact, since both are filled
  // together. The collision list has entries for solid hits only, so its indices differ.
  std::vector<std::string> events;
  std::vector<Collision> hits;
  // Plain pointers that own nothing: they can be compared at any time, but read through only while
  // the collider still exists.
  std::vector<Collider*> others;

  void onTriggerEnter(Collider& other) override { note("enter", other); }
  void onTriggerStay(Collider& other) override { note("stay", other); }
  void onTriggerExit(Collider& other) override { note("exit", other); }
  void onCollisionEnter(const Collision& c) override {
    // Stored whole, so a test can examine the point, normal and velocities after the steps have
    // finished.
    hits.push_back(c);
    note("hit", *c.collider);
  }
  size_t count(const std::string& event) const {
    // Matches the whole text, so "enter Ball" does not count an object called "Ball 2".
    return static_cast<size_t>(std::count(events.begin(), events.end(), event));
  }

 private:
  void note(const std::string& what, Collider& other) {
    // The name is copied into the text at once, so the record stays readable after the other
    // object is gone.
    events.push_back(what + " " + other.gameObject().name());
    others.push_back(&other);
  }
};

// Every error line of the runtime's log, one per line.
std::string errors(engine::Runtime& rt) {
  // Stays empty when nothing went wrong, so a test that compares it with "" shows the offending
  // lines when it fails.
  std::string out;
  for (const engine::LogLine& line : rt.log().lines())
    if (line.level == engine::LogLevel::Error) out += line.text + "\n";
  return out;
}

class PhysicsTest : public ::testing::Test {
 protected:
  // One physics step per frame, so a frame count is a step count.
  engine::Runtime rt{{.frameTime = engine::Time::kFixedStep}};
  // Must be declared after the runtime, which it is fetched from. Fixtures derived from this one
  // can call the makers in their own member initialisers because both members are ready by then.
  PhysicsWorld& world = rt.service<PhysicsWorld>();

  GameObject& object(const std::string& name, Vec3 position, GameObject* parent = nullptr) {
    GameObject& o = rt.createObject(name, parent);
    // Set after the parent is known and taken in world space: a child placed at x = -2 stands
    // there whatever its parent's position.
    o.transform().setPosition(position);
    return o;
  }
  BoxCollider& box(GameObject& o, Vec3 size) {
    auto& c = o.addComponent<BoxCollider>();
    // The size is set once the component is already on its object, so the physics must pick up
    // fields changed after adding. The other makers rely on the same thing.
    c.size = size;
    return c;
  }
  SphereCollider& ball(GameObject& o, float radius) {
    auto& c = o.addComponent<SphereCollider>();
    c.radius = radius;
    return c;
  }
  // A 20 x 1 x 20 static slab whose top is at y = 0.
  BoxCollider& ground() { return box(object("Ground", {0, -0.5f, 0}), {20, 1, 20}); }
  Rigidbody& body(GameObject& o, bool gravity = true) {
    auto& b = o.addComponent<Rigidbody>();
    b.useGravity = gravity;
    return b;
  }
  void steps(int n) { rt.runFrames(n); }
  std::vector<GameObject*> scene(const std::string& yaml) {
    std::vector<GameObject*> out;
    for (auto& root : engine::SceneLoader(rt).buildFrom(YAML::Load(yaml), "test.yaml")) {
      // The pointer is noted before ownership moves to the runtime, because the moved-from handle
      // no longer leads to the object.
      out.push_back(root.get());
      rt.addRoot(std::move(root));
    }
    return out;
  }
};

// ---- falling and resting ----

struct RestCase {
  const char* name;
  // Pasted into the scene as one list entry, so it must be a complete inline YAML map with its own
  // braces.
  const char* collider;  // scene text of the falling object's collider
  Vec3 scale;
  float restY;  // where the object comes to rest on a slab whose top is at 0
};

class RestTest : public PhysicsTest, public ::testing::WithParamInterface<RestCase> {};

TEST_P(RestTest, AFallingBodyComesToRestOnTopOfTheGround) {
  const RestCase& c = GetParam();
  ground();
  // Built as scene text rather than through the makers, so scale and collider fields go through
  // the loader as well.
  scene(std::string("objects:\n") +
        "  - name: Crate\n"
        "    position: [0, 4, 0]\n"
        "    scale: [" + std::to_string(c.scale.x) + ", " + std::to_string(c.scale.y) + ", " +
        std::to_string(c.scale.z) + "]\n"
        "    components:\n"
        "      - { type: Rigidbody, mass: 2 }\n"
        "      - " + c.collider + "\n");
  GameObject& crate = *rt.findByPath("/Crate");
  // Five seconds: a fall of about 3.5 units takes under one, and the rest is for settling.
  steps(250);
  EXPECT_NEAR(crate.transform().position().y, c.restY, 0.02f) << c.name;
  // Sideways drift is limited too, so a shape that rolls or slides off its landing place fails
  // even at the right height.
  EXPECT_LT(glm::length(Vec3(crate.transform().position().x, 0, crate.transform().position().z)), 0.1f) << c.name;
  EXPECT_LT(glm::length(crate.getComponent<Rigidbody>()->velocity()), 0.05f) << c.name;
}

// Each height is the distance from the pivot down to the collider's lowest point. The scaled box
// gives 0.5 * 2 = 1, the standing capsule 3 / 2 = 1.5 and the lying one its radius. The off-centre
// box has its bottom 1 - 0.5 = 0.5 above the pivot, so the pivot ends at -0.5.
INSTANTIATE_TEST_SUITE_P(
    Shapes, RestTest,
    ::testing::Values(RestCase{"box", "{ type: BoxCollider, size: [1, 1, 1] }", {1, 1, 1}, 0.5f},
                      RestCase{"scaled box", "{ type: BoxCollider, size: [1, 1, 1] }", {2, 2, 2}, 1.0f},
                      RestCase{"box off centre", "{ type: BoxCollider, center: [0, 1, 0], size: [1, 1, 1] }",
                               {1, 1, 1}, -0.5f},
                      RestCase{"sphere", "{ type: SphereCollider, radius: 0.25 }", {1, 1, 1}, 0.25f},
                      RestCase{"standing capsule", "{ type: CapsuleCollider, radius: 0.5, height: 3 }", {1, 1, 1},
                               1.5f},
                      RestCase{"lying capsule", "{ type: CapsuleCollider, radius: 0.5, height: 3, direction: Z }",
                               {1, 1, 1}, 0.5f}),
    [](const auto& info) {
      std::string n = info.param.name;
      // Spaces are not allowed in test names, so "scaled box" becomes "scaled_box".
      std::replace(n.begin(), n.end(), ' ', '_');
      return n;
    });

TEST_F(PhysicsTest, ADynamicBodyWritesItsPoseBackEachStepAndIsPlacedWhereGameCodePutsIt) {
  GameObject& crate = object("Crate", {0, 10, 0});
  box(crate, {1, 1, 1});
  Rigidbody& rb = body(crate);
  steps(10);
  const float fallen = crate.transform().position().y;
  EXPECT_LT(fallen, 10);
  // Free fall for 10 steps of 0.02 s: v = g t.
  EXPECT_NEAR(rb.velocity().y, -9.81f * 0.2f, 0.01f);

  crate.transform().setPosition({5, 20, 0});  // game code moves it: it keeps falling from there
  // The body keeps its speed through the move: about 2.16 units a second after this step, which
  // lowers it by some 0.04. That is why y must lie between 19.9 and 20.
  steps(1);
  EXPECT_NEAR(crate.transform().position().x, 5, 1e-4f);
  EXPECT_LT(crate.transform().position().y, 20);
  EXPECT_GT(crate.transform().position().y, 19.9f);
}

TEST_F(PhysicsTest, AStaticColliderFollowsItsTransformAndWhatRestsOnItFollowsDown) {
  BoxCollider& floor = ground();
  GameObject& crate = object("Crate", {0, 1, 0});
  box(crate, {1, 1, 1});
  Rigidbody& rb = body(crate);
  // Sleeping matters here, since a sleeping body has to be woken when the ground under it moves
  // away.
  steps(200);  // long enough to fall asleep
  ASSERT_NEAR(crate.transform().position().y, 0.5f, 0.02f);
  EXPECT_TRUE(rb.isSleeping());

  // The slab's top moves to -3.5 + 0.5 = -3, so the unit crate should come to rest with its centre
  // at -2.5.
  floor.transform().setPosition({0, -3.5f, 0});
  steps(150);
  EXPECT_NEAR(crate.transform().position().y, -2.5f, 0.02f);
}

TEST_F(PhysicsTest, ADisabledColliderTakesNoPartUntilEnabledAgain) {
  BoxCollider& floor = ground();
  floor.setEnabled(false);
  GameObject& crate = object("Crate", {0, 1, 0});
  box(crate, {1, 1, 1});
  body(crate);
  // In 0.6 seconds the crate falls about 1.8 units from y = 1, well past the level where the slab
  // would have held it.
  steps(30);
  EXPECT_LT(crate.transform().position().y, 0);

  // Lifted clear before the floor returns, so that it lands on the slab instead of starting out
  // embedded in it.
  crate.transform().setPosition({0, 3, 0});
  floor.setEnabled(true);
  steps(150);
  EXPECT_NEAR(crate.transform().position().y, 0.5f, 0.02f);
}

// ---- contacts ----

// A ball of radius 0.25 flying at 5 units a second along x through a 2-unit trigger box.
class TriggerPassTest : public PhysicsTest {
 protected:
  // Colliders and speed are added here, after the member initialisers have created the objects and
  // their logs, so no contact can come before there is a log to record it.
  void SetUp() override {
    box(zone, {2, 2, 2}).isTrigger = true;
    ball(flyer, 0.25f);
    body(flyer, false).setVelocity({5, 0, 0});
  }
  GameObject& zone = object("Zone", {0, 0, 0});
  ContactLog& zoneLog = zone.addComponent<ContactLog>();
  // The shapes touch while the centres are less than 1 + 0.25 apart along x, so from -3 the ball
  // has 1.75 units to fly, or 18 steps of 0.1.
  GameObject& flyer = object("Ball", {-3, 0, 0});
  ContactLog& ballLog = flyer.addComponent<ContactLog>();
};

TEST_F(TriggerPassTest, EnterStaysAndExitComeOnceEachInOrderToBothSides) {
  // The ball ends at x = -3 + 70 * 0.1 = 4, far beyond the zone, so the exit has been delivered by
  // then.
  steps(70);
  // The centre is within 1.25 of the zone's centre for 25 of the 0.1-unit steps.
  for (ContactLog* log : {&zoneLog, &ballLog}) {
    const std::string other = log == &zoneLog ? "Ball" : "Zone";
    ASSERT_FALSE(log->events.empty());
    EXPECT_EQ(log->events.front(), "enter " + other);
    EXPECT_EQ(log->events.back(), "exit " + other);
    EXPECT_EQ(log->count("enter " + other), 1u);
    EXPECT_EQ(log->count("stay " + other), 24u);
    EXPECT_EQ(log->count("exit " + other), 1u);
    // The three counts above add up to this total, so nothing else was reported to either side.
    EXPECT_EQ(log->events.size(), 26u);
  }
  EXPECT_EQ(zoneLog.others.front(), flyer.getComponent<SphereCollider>());
  EXPECT_EQ(ballLog.others.front(), zone.getComponent<BoxCollider>());
  EXPECT_EQ(flyer.transform().position().y, 0);  // a trigger is not solid
}

TEST_F(TriggerPassTest, DisabledComponentsStillHearContacts) {
  // The log is disabled before the first contact, so its enter can arrive only if delivery
  // disregards the enabled flag.
  zoneLog.setEnabled(false);
  steps(25);
  EXPECT_EQ(zoneLog.count("enter Ball"), 1u);
}

TEST_F(TriggerPassTest, LeavingTheWorldReportsNoExitAndComingBackEntersAgain) {
  steps(25);  // inside by now
  ASSERT_EQ(zoneLog.count("enter Ball"), 1u);
  // The ball flies on to x = -0.2 while the zone is inactive and is still inside when it returns,
  // so the contact starts over.
  zone.setActive(false);
  steps(3);
  zone.setActive(true);
  steps(3);
  // No exit marks the departure, so code that keeps track of who is inside must not wait for one.
  EXPECT_EQ(zoneLog.count("exit Ball"), 0u);
  EXPECT_EQ(ballLog.count("exit Zone"), 0u);
  EXPECT_EQ(zoneLog.count("enter Ball"), 2u);
  EXPECT_EQ(ballLog.count("enter Zone"), 2u);
}

TEST_F(TriggerPassTest, TwoStaticCollidersNeverTouch) {
  // Disabling the body, not removing it, is enough to make its collider static.
  flyer.getComponent<Rigidbody>()->setEnabled(false);  // the ball is now a static collider inside nothing
  flyer.transform().setPosition({0, 0, 0});            // ... inside the static zone
  steps(5);
  EXPECT_TRUE(zoneLog.events.empty());
}

TEST_F(PhysicsTest, AColliderOnAChildTellsBothItsObjectAndTheBodysObject) {
  GameObject& zone = object("Zone", {0, 0, 0});
  box(zone, {2, 2, 2}).isTrigger = true;
  ContactLog& zoneLog = zone.addComponent<ContactLog>();
  GameObject& car = object("Car", {-3, 0, 0});
  body(car, false).setVelocity({5, 0, 0});
  ContactLog& carLog = car.addComponent<ContactLog>();
  // Placed on the car in world space, with the only collider; the car itself carries just the
  // body.
  GameObject& hull = object("Hull", {-3, 0, 0}, &car);
  box(hull, {0.5f, 0.5f, 0.5f});
  ContactLog& hullLog = hull.addComponent<ContactLog>();
  steps(25);
  EXPECT_EQ(zoneLog.count("enter Hull"), 1u);  // the collider, not the body's object
  EXPECT_EQ(hullLog.count("enter Zone"), 1u);
  // The body's object hears of contacts made by a collider on its child, in addition to the child
  // itself.
  EXPECT_EQ(carLog.count("enter Zone"), 1u);
  EXPECT_EQ(hull.getComponent<BoxCollider>()->attachedRigidbody(), car.getComponent<Rigidbody>());
}

TEST_F(PhysicsTest, ABodyLandingReportsOneCollisionEnterToEachSide) {
  BoxCollider& floor = ground();
  ContactLog& groundLog = floor.gameObject().addComponent<ContactLog>();
  GameObject& ballObj = object("Ball", {0, 2.5f, 0});
  SphereCollider& sphere = ball(ballObj, 0.5f);
  Rigidbody& rb = body(ballObj);
  ContactLog& ballLog = ballObj.addComponent<ContactLog>();
  steps(200);  // lands after about 32 steps, then rests

  // Contact lasts from about step 32 to step 200, so a single hit shows that only the beginning of
  // a touch is reported.
  ASSERT_EQ(ballLog.hits.size(), 1u);
  ASSERT_EQ(groundLog.hits.size(), 1u);
  const Collision& onBall = ballLog.hits[0];
  EXPECT_EQ(onBall.collider, &floor);
  EXPECT_EQ(onBall.gameObject, &floor.gameObject());
  EXPECT_EQ(onBall.rigidbody, nullptr);
  // The normal leads from the other collider to the one being told, so the two sides see opposite
  // signs.
  EXPECT_NEAR(onBall.normal.y, 1, 1e-3f);
  // The ball can move about 0.13 units in the step in which it lands, hence the loose tolerance on
  // the point.
  EXPECT_NEAR(onBall.point.y, 0, 0.15f);
  // Falling 2 units: about 6.3 units a second toward the ground, seen from the ball.
  EXPECT_NEAR(onBall.relativeVelocity.y, std::sqrt(2 * 9.81f * 2), 0.3f);

  const Collision& onGround = groundLog.hits[0];
  EXPECT_EQ(onGround.collider, &sphere);
  EXPECT_EQ(onGround.rigidbody, &rb);
  EXPECT_NEAR(onGround.normal.y, -1, 1e-3f);
  // Each side gets the other's velocity minus its own, so the ball sees the ground come up at
  // about 6.3 and the ground sees the ball come down at the same rate.
  EXPECT_NEAR(onGround.relativeVelocity.y, -onBall.relativeVelocity.y, 1e-4f);
  EXPECT_TRUE(groundLog.events == std::vector<std::string>{"hit Ball"});
}

TEST_F(PhysicsTest, AKinematicBodyTouchingStaticGroundIsNoCollision) {
  ContactLog& groundLog = ground().gameObject().addComponent<ContactLog>();
  // Half the crate's height is 0.5, so at y = 0.4 it reaches 0.1 into the slab: the two overlap,
  // and still no hit may be reported.
  GameObject& crate = object("Crate", {0, 0.4f, 0});
  box(crate, {1, 1, 1});
  body(crate).isKinematic = true;
  steps(5);
  EXPECT_TRUE(groundLog.events.empty());
  EXPECT_FLOAT_EQ(crate.transform().position().y, 0.4f);
}

// ---- ignoring ----

enum class Ignore { Pair, Layers, PairAfterLanding };

class IgnoreTest : public PhysicsTest, public ::testing::WithParamInterface<Ignore> {};

TEST_P(IgnoreTest, AnIgnoredPairPassesThroughWithoutEvents) {
  BoxCollider& floor = ground();
  // The layers are set in every case but matter only when layer 4 is told to ignore layer 9.
  floor.gameObject().setLayer(4);
  ContactLog& groundLog = floor.gameObject().addComponent<ContactLog>();
  GameObject& crate = object("Crate", {0, 2, 0});
  crate.setLayer(9);
  BoxCollider& crateBox = box(crate, {1, 1, 1});
  body(crate);
  steps(1);  // both in the world
  // The pair is given as floor then crate here and the other way round below; the order makes no
  // difference.
  if (GetParam() == Ignore::Pair) world.ignoreCollision(floor, crateBox);
  if (GetParam() == Ignore::Layers) world.ignoreLayerCollision(9, 4);
  if (GetParam() == Ignore::PairAfterLanding) {
    // The hardest case: the crate already rests on the floor, so an existing contact has to be
    // dropped, not just a future one prevented.
    steps(200);
    ASSERT_NEAR(crate.transform().position().y, 0.5f, 0.02f);
    // The landing itself was a proper hit, so it is cleared to leave only events from after the
    // pair is ignored.
    groundLog.events.clear();
    world.ignoreCollision(crateBox, floor);
  }
  steps(100);
  // The slab's bottom is at -1, so a crate whose centre is below -2 has passed right through it.
  EXPECT_LT(crate.transform().position().y, -2);
  EXPECT_TRUE(groundLog.events.empty());
}

INSTANTIATE_TEST_SUITE_P(Ways, IgnoreTest, ::testing::Values(Ignore::Pair, Ignore::Layers, Ignore::PairAfterLanding),
                         [](const ::testing::TestParamInfo<Ignore>& info) {
                           switch (info.param) {
                             case Ignore::Pair:
                               return std::string("Pair");
                             case Ignore::Layers:
                               return std::string("Layers");
                             case Ignore::PairAfterLanding:
                               return std::string("PairAfterLanding");
                           }
                           // Reached by no listed case; it gives the function a result for a value
                           // outside the enum.
                           return std::string("Unknown");
                         });

TEST_F(PhysicsTest, IgnoringIsUndoneAndForgottenWhenAColliderLeaves) {
  BoxCollider& floor = ground();
  GameObject& crate = object("Crate", {0, 2, 0});
  BoxCollider& crateBox = box(crate, {1, 1, 1});
  body(crate);
  steps(1);
  world.ignoreCollision(floor, crateBox);
  EXPECT_TRUE(world.collisionIgnored(crateBox, floor));
  // Passing false takes the ignoring back, and the crate must then land as usual.
  world.ignoreCollision(floor, crateBox, false);
  EXPECT_FALSE(world.collisionIgnored(crateBox, floor));
  steps(150);
  EXPECT_NEAR(crate.transform().position().y, 0.5f, 0.02f);

  world.ignoreCollision(floor, crateBox);
  // Switching the collider off makes it leave the world, which clears its ignored pairs. Code that
  // wants the pair ignored after re-enabling has to ask again.
  crateBox.setEnabled(false);
  crateBox.setEnabled(true);
  EXPECT_FALSE(world.collisionIgnored(crateBox, floor));

  // Layer 40 is outside the 32 layers, so the call is answered with a log message.
  world.ignoreLayerCollision(3, 40);
  EXPECT_TRUE(rt.log().contains("layers are 0 to 31"));
  world.ignoreLayerCollision(3, 7);
  // The layer pair works in both directions: it is set as (3, 7), read as (7, 3), undone as (7, 3)
  // and read again as (3, 7).
  EXPECT_TRUE(world.layerCollisionIgnored(7, 3));
  world.ignoreLayerCollision(7, 3, false);
  EXPECT_FALSE(world.layerCollisionIgnored(3, 7));
}

// ---- queries ----

// Boxes of size 2 along +z: A (layer 10) at z 10, B (layer 13) at z 20, C (layer 0) at z 30,
// and a trigger (layer 0) at z 5.
class RayTest : public PhysicsTest {
 protected:
  void SetUp() override {
    for (auto [name, z, layer] : {std::tuple{"A", 10.0f, 10}, std::tuple{"B", 20.0f, 13}, std::tuple{"C", 30.0f, 0}}) {
      GameObject& o = object(name, {0, 0, z});
      o.setLayer(layer);
      box(o, {2, 2, 2});
    }
    // The gate is half a unit thick, so its near face is at 5 - 0.25 = 4.75. It stands in front of
    // all three boxes although it is created last.
    box(object("Gate", {0, 0, 5}), {2, 2, 0.5f}).isTrigger = true;
  }
  static constexpr uint32_t kNotTheGate = ~1u;  // everything but layer 0
};

struct RayCase {
  uint32_t mask;
  // The pointer itself selects the test's branch, so "no hit" must be nullptr and not an empty
  // name.
  const char* hit;  // nullptr: nothing
  float distance;
};

class RayMaskTest : public RayTest, public ::testing::WithParamInterface<RayCase> {};

TEST_P(RayMaskTest, TheNearestColliderOnAMaskedLayerIsHitAtItsFace) {
  const RayCase& c = GetParam();
  // Leaving triggers out keeps the gate from answering for layer 0, so mask 1 reaches C at 30 - 1
  // = 29.
  const std::optional<RaycastHit> hit = world.raycast({0, 0, 0}, {0, 0, 1}, 100, c.mask, TriggerQuery::Ignore);
  if (!c.hit) {
    EXPECT_FALSE(hit.has_value());
    // Nothing more can be checked without a hit, and the fields read below would not exist.
    return;
  }
  ASSERT_TRUE(hit.has_value());
  EXPECT_EQ(hit->gameObject->name(), c.hit);
  EXPECT_EQ(hit->collider, hit->gameObject->getComponent<BoxCollider>());
  EXPECT_NEAR(hit->distance, c.distance, 1e-3f);
  EXPECT_NEAR(hit->point.z, c.distance, 1e-3f);
  EXPECT_NEAR(hit->normal.z, -1, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Masks, RayMaskTest,
                         ::testing::Values(RayCase{PhysicsWorld::kAllLayers, "A", 9}, RayCase{1u << 10, "A", 9},
                                           RayCase{1u << 13, "B", 19}, RayCase{(1u << 13) | 1u, "B", 19},
                                           RayCase{1u, "C", 29}, RayCase{1u << 5, nullptr, 0}, RayCase{0, nullptr, 0}),
                         [](const ::testing::TestParamInfo<RayCase>& info) {
                           const RayCase& c = info.param;
                           // The number of the mask goes into the name so that the two cases that
                           // hit B stay distinct: 8192 and 8193.
                           const std::string mask =
                               c.mask == PhysicsWorld::kAllLayers ? "AllLayers" : "Mask" + param_names::whole(c.mask);
                           return mask + (c.hit ? std::string("Hits") + c.hit : std::string("HitsNothing"));
                         });

TEST_F(RayTest, TriggersAreHitUnlessTheQueryOrTheWorldSaysOtherwise) {
  EXPECT_EQ(world.raycast({0, 0, 0}, {0, 0, 1})->gameObject->name(), "Gate");
  EXPECT_EQ(world.raycast({0, 0, 0}, {0, 0, 1}, 100, PhysicsWorld::kAllLayers, TriggerQuery::Ignore)->gameObject->name(),
            "A");
  // This changes only queries that leave the mode open. The last check asks for Collide and still
  // gets the gate while the switch is off.
  world.setQueriesHitTriggers(false);
  EXPECT_EQ(world.raycast({0, 0, 0}, {0, 0, 1})->gameObject->name(), "A");
  EXPECT_EQ(world.raycast({0, 0, 0}, {0, 0, 1}, 100, PhysicsWorld::kAllLayers, TriggerQuery::Collide)->gameObject->name(),
            "Gate");
}

TEST_F(RayTest, RaycastAllReturnsEveryHitNearestFirst) {
  std::vector<std::string> names;
  std::vector<float> distances;
  // The direction is twice unit length, but the last distance is still 29 and not 14.5, so lengths
  // are measured in world units.
  for (const RaycastHit& h : world.raycastAll({0, 0, 0}, {0, 0, 2})) {
    names.push_back(h.gameObject->name());
    distances.push_back(h.distance);
  }
  EXPECT_EQ(names, (std::vector<std::string>{"Gate", "A", "B", "C"}));
  ASSERT_EQ(distances.size(), 4u);
  EXPECT_NEAR(distances[0], 4.75f, 1e-3f);
  EXPECT_NEAR(distances[3], 29, 1e-3f);
}

TEST_F(RayTest, MissesAndNonsenseGiveNothing) {
  EXPECT_FALSE(world.raycast({0, 0, 0}, {0, 1, 0}).has_value());            // into nothing
  // The nearest face on this path is the gate's at 4.75, beyond the limit of 4.
  EXPECT_FALSE(world.raycast({0, 0, 0}, {0, 0, 1}, 4).has_value());         // too short
  EXPECT_FALSE(world.raycast({0, 0, 0}, {0, 0, 0}).has_value());            // no direction
  // A negative length, a NaN origin and an infinite direction are all answered with an empty
  // result.
  EXPECT_FALSE(world.raycast({0, 0, 0}, {0, 0, 1}, -1).has_value());
  EXPECT_FALSE(world.raycast({0, 0, NAN}, {0, 0, 1}).has_value());
  EXPECT_FALSE(world.raycast({0, 0, 0}, {0, 0, INFINITY}).has_value());
}

TEST_F(RayTest, ARayStartingInsideAColliderPassesOutOfIt) {
  // The origin is the centre of A, whose far face at 11 is not counted as a hit, so B is the first
  // collider found.
  const auto hit = world.raycast({0, 0, 10}, {0, 0, 1}, 100, kNotTheGate);
  ASSERT_TRUE(hit.has_value());
  EXPECT_EQ(hit->gameObject->name(), "B");
  // The same from inside round shapes.
  GameObject& bubble = object("Bubble", {0, 0, 15});
  ball(bubble, 1);
  GameObject& pill = object("Pill", {0, 0, 15});
  pill.addComponent<CapsuleCollider>().direction = CapsuleDirection::Z;
  EXPECT_EQ(world.raycast({0, 0, 15.2f}, {0, 0, 1}, 100, kNotTheGate)->gameObject->name(), "B");
  EXPECT_EQ(world.raycast({0, 0, 15.2f}, {0, 0, -1}, 100, kNotTheGate)->gameObject->name(), "A");
}

TEST_F(RayTest, QueriesSeeTransformsAsGameCodeLeftThemWithoutAStep) {
  // Only the transform changes and no step follows. The distance of 2 is the new centre at 3 less
  // the half size of 1.
  rt.findByPath("/A")->transform().setPosition({0, 0, 3});
  const auto hit = world.raycast({0, 0, 0}, {0, 0, 1}, 100, kNotTheGate);
  ASSERT_TRUE(hit.has_value());
  EXPECT_NEAR(hit->distance, 2, 1e-3f);

  object("D", {0, 0, 1.5f});
  // Added between two queries: its face at 1 must already be in front of A's at 2 for the next
  // one.
  box(*rt.findByPath("/D"), {1, 1, 1});
  EXPECT_EQ(world.raycast({0, 0, 0}, {0, 0, 1})->gameObject->name(), "D");
}

TEST_F(PhysicsTest, ARayHitNamesThePartOfABodyItStruck) {
  GameObject& truck = object("Truck", {0, 0, 10});
  Rigidbody& rb = body(truck, false);
  GameObject& cab = object("Cab", {-2, 0, 10}, &truck);
  box(cab, {1, 1, 1});
  GameObject& trailer = object("Trailer", {2, 0, 10}, &truck);
  box(trailer, {1, 1, 1});
  // One body with two colliders on children: each ray must tell them apart by object while
  // reporting the same body.
  for (auto [x, part] : {std::pair{-2.0f, &cab}, std::pair{2.0f, &trailer}}) {
    const auto hit = world.raycast({x, 0, 0}, {0, 0, 1});
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->gameObject, part);
    EXPECT_EQ(hit->rigidbody, &rb);
    EXPECT_NEAR(hit->distance, 9.5f, 1e-3f);
  }
}

TEST_F(PhysicsTest, AGroundProbeFindsTheGroundBelowAndMissesFromUnderneath) {
  ground();
  // The start is off the slab's centre and 20 units up; only the height of the top shows in the
  // point.
  const auto down = world.raycast({3, 20, 4}, {0, -1, 0}, 1000);
  ASSERT_TRUE(down.has_value());
  EXPECT_NEAR(down->point.y, 0, 1e-3f);
  EXPECT_NEAR(down->normal.y, 1, 1e-3f);
  EXPECT_FALSE(world.raycast({3, -0.2f, 4}, {0, -1, 0}, 1000).has_value());  // starts inside the slab
}

TEST_F(PhysicsTest, OverlapSphereFindsWhatTouchesItByLayerAndTrigger) {
  GameObject& near = object("Near", {1.5f, 0, 0});
  ball(near, 0.6f);
  // The nearest point of this ball is 2.5 from the origin, between the radii of 1 and 2.6 used
  // below.
  GameObject& far = object("Far", {3, 0, 0});
  ball(far, 0.5f);
  GameObject& zone = object("Zone", {0, 0, 0});
  box(zone, {1, 1, 1}).isTrigger = true;
  zone.setLayer(2);
  const auto names = [](const std::vector<Collider*>& found) {
    std::vector<std::string> out;
    for (Collider* c : found) out.push_back(c->gameObject().name());
    return out;
  };
  // Zone contains the sphere's centre yet is listed after Near: results come in creation order
  // here, so callers should not take the first as the closest.
  EXPECT_EQ(names(world.overlapSphere({0, 0, 0}, 1)), (std::vector<std::string>{"Near", "Zone"}));
  // Every bit except 2 is set, so Zone is left out because of its layer rather than for being a
  // trigger.
  EXPECT_EQ(names(world.overlapSphere({0, 0, 0}, 1, ~(1u << 2))), (std::vector<std::string>{"Near"}));
  EXPECT_EQ(names(world.overlapSphere({0, 0, 0}, 1, PhysicsWorld::kAllLayers, TriggerQuery::Ignore)),
            (std::vector<std::string>{"Near"}));
  EXPECT_EQ(names(world.overlapSphere({0, 0, 0}, 2.6f)), (std::vector<std::string>{"Near", "Far", "Zone"}));
  EXPECT_TRUE(world.overlapSphere({0, 10, 0}, 1).empty());
}

// ---- forces ----

struct ForceCase {
  ForceMode mode;
  Vec3 velocity;  // after one step, for (10, 0, 0) on a 2 kg body without gravity
};

class ForceModeTest : public PhysicsTest, public ::testing::WithParamInterface<ForceCase> {};

TEST_P(ForceModeTest, EachModeScalesByMassAndStepAsItSays) {
  GameObject& o = object("Puck", {0, 0, 0});
  ball(o, 0.5f);
  Rigidbody& rb = body(o, false);
  // A mass other than 1 is what tells the modes that divide by mass from those that do not.
  rb.mass = 2;
  rb.addForce({10, 0, 0}, GetParam().mode);
  steps(1);
  EXPECT_NEAR(rb.velocity().x, GetParam().velocity.x, 1e-4f);
}

// With mass 2 and a 0.02 s step, Force gives 10 / 2 * 0.02 = 0.1 and Acceleration 10 * 0.02 = 0.2.
// Impulse gives 10 / 2 = 5, and VelocityChange adds the 10 as it is.
INSTANTIATE_TEST_SUITE_P(Modes, ForceModeTest,
                         ::testing::Values(ForceCase{ForceMode::Force, {0.1f, 0, 0}},
                                           ForceCase{ForceMode::Acceleration, {0.2f, 0, 0}},
                                           ForceCase{ForceMode::Impulse, {5, 0, 0}},
                                           ForceCase{ForceMode::VelocityChange, {10, 0, 0}}),
                         [](const ::testing::TestParamInfo<ForceCase>& info) {
                           switch (info.param.mode) {
                             case ForceMode::Force:
                               return std::string("Force");
                             case ForceMode::Acceleration:
                               return std::string("Acceleration");
                             case ForceMode::Impulse:
                               return std::string("Impulse");
                             case ForceMode::VelocityChange:
                               return std::string("VelocityChange");
                           }
                           return std::string("Unknown");
                         });

TEST_F(PhysicsTest, TorqueSpinsADynamicBodyAboutItsAxis) {
  GameObject& o = object("Wheel", {0, 0, 0});
  ball(o, 0.5f);
  Rigidbody& rb = body(o, false);
  // Without drag the spin stays constant, so the angle turned is simply speed times time.
  rb.angularDrag = 0;
  rb.addTorque({0, 3, 0}, ForceMode::VelocityChange);
  // No step has run yet: this kind of torque shows in the angular velocity at once and takes no
  // account of inertia.
  EXPECT_NEAR(rb.angularVelocity().y, 3, 1e-5f);
  // A ball's inertia is 2/5 m r^2 = 0.1: an impulse of 0.2 adds 2 radians a second.
  rb.addTorque({0, 0.2f, 0}, ForceMode::Impulse);
  EXPECT_NEAR(rb.angularVelocity().y, 5, 1e-4f);
  steps(25);  // half a second at 5 radians a second
  // 5 radians a second for 0.5 seconds is 2.5, which is under half a turn, so the angle of the
  // rotation can be read without ambiguity.
  EXPECT_NEAR(glm::angle(o.transform().rotation()), 2.5f, 0.01f);
}

struct SpinCase {
  const char* name;
  // A limit of 0 is a real limit and not the same as nullopt; the case that holds the ball still
  // depends on the difference.
  std::optional<float> limit;  // the body's maxAngularVelocity; nullopt keeps the default
  float given;                 // radians a second about y
  float expected;              // after one step
};

void PrintTo(const SpinCase& c, std::ostream* os) { *os << c.name; }

class SpinLimitTest : public PhysicsTest, public ::testing::WithParamInterface<SpinCase> {};

TEST_P(SpinLimitTest, SpinIsHeldToTheBodysMaximum) {
  const SpinCase& c = GetParam();
  GameObject& o = object("Wheel", {0, 0, 0});
  ball(o, 0.5f);
  Rigidbody& rb = body(o, false);
  rb.angularDrag = 0;
  if (c.limit) rb.maxAngularVelocity = *c.limit;
  // A ball's inertia is 0.1: the impulse gives `given` radians a second at once.
  rb.addTorque({0, 0.1f * c.given, 0}, ForceMode::Impulse);
  // The impulse may set any spin; the limit is checked once a step has run.
  steps(1);
  EXPECT_NEAR(glm::length(rb.angularVelocity()), c.expected, 1e-3f);
  // The rotation is held back as well as the reported speed: at the limit of 7 the first step
  // turns the ball 7 * 0.02 = 0.14 radians, not 1440 * 0.02.
  EXPECT_NEAR(glm::angle(o.transform().rotation()), c.expected * engine::Time::kFixedStep, 5e-3f);  // turned at that rate
  steps(50);
  // A second of further steps must neither bring back the excess nor wear the spin down.
  EXPECT_NEAR(glm::length(rb.angularVelocity()), c.expected, 1e-3f);
}

// The default limit is 7 radians a second, so 1440 is cut to 7 while 5 passes unchanged. Raising
// the limit to 50 lets 40 through.
INSTANTIATE_TEST_SUITE_P(Limits, SpinLimitTest,
                         ::testing::Values(SpinCase{"DefaultSevenRadiansASecond", std::nullopt, 1440, 7},
                                           SpinCase{"BelowTheLimitUntouched", std::nullopt, 5, 5},
                                           SpinCase{"ARaisedLimit", 50, 40, 40},
                                           SpinCase{"ZeroHoldsItStill", 0, 5, 0}),
                         [](const ::testing::TestParamInfo<SpinCase>& info) { return std::string(info.param.name); });

TEST_F(PhysicsTest, SpinFromAContactIsHeldToo) {
  ground();
  // A long bar dropped on its end topples; whatever spin the contact gives stays under 2.
  GameObject& bar = object("Bar", {0, 3, 0});
  // The tilt makes the bar fall over; standing exactly upright, it could balance on its end.
  bar.transform().setEulerAngles({10, 0, 0});
  box(bar, {0.2f, 4, 0.2f});
  Rigidbody& rb = body(bar);
  rb.maxAngularVelocity = 2;
  float fastest = 0;
  for (int i = 0; i < 150; ++i) {
    steps(1);
    // The highest speed over all steps is kept, because a brief excess right after the impact
    // would be gone by the end.
    fastest = std::max(fastest, glm::length(rb.angularVelocity()));
  }
  EXPECT_LE(fastest, 2 + 1e-4f);
  // Guards the check above, which a bar that never toppled would also pass.
  EXPECT_GT(fastest, 1);  // it did topple
}

struct ExplosionCase {
  const char* name;
  Vec3 at;        // the body's centre of mass
  float mass;
  // Zero means no fall-off at all, so the full push reaches any distance.
  float radius;
  float speed;    // expected
};

class ExplosionTest : public PhysicsTest, public ::testing::WithParamInterface<ExplosionCase> {};

TEST_P(ExplosionTest, PushFallsOffWithDistanceAndLiftsFromBelowTheBlast) {
  const ExplosionCase& c = GetParam();
  GameObject& o = object("Crate", c.at);
  ball(o, 0.5f);
  Rigidbody& rb = body(o, false);
  rb.mass = c.mass;
  // The 3 lowers the point the push comes from, but not the point from which distance is measured.
  rb.addExplosionForce(100, {0, 0, 0}, c.radius, 3, ForceMode::Impulse);
  const Vec3 v = rb.velocity();
  EXPECT_NEAR(glm::length(v), c.speed, 1e-3f) << c.name;
  // At speed 0 there is no direction to check, and normalising a zero vector would give NaN.
  if (c.speed > 0) {
    // Away from the explosion lowered by 3 units.
    const Vec3 expected = glm::normalize(c.at - Vec3(0, -3, 0));
    EXPECT_NEAR(glm::dot(glm::normalize(v), expected), 1, 1e-5f) << c.name;
    EXPECT_GT(v.y, 0) << c.name;
  }
}

// The speed is 100 * (1 - distance / radius) / mass: at 2 of 10 units 80, at 6 units 40, and 10
// for mass 4. At or beyond the radius it is 0. A body right at the blast has no direction of its
// own but is still thrown straight up, because the push comes from 3 units below.
INSTANTIATE_TEST_SUITE_P(
    Distances, ExplosionTest,
    ::testing::Values(ExplosionCase{"near", {2, 0, 0}, 1, 10, 80}, ExplosionCase{"far", {6, 0, 0}, 1, 10, 40},
                      ExplosionCase{"heavy", {6, 0, 0}, 4, 10, 10}, ExplosionCase{"at the edge", {10, 0, 0}, 1, 10, 0},
                      ExplosionCase{"beyond", {0, 12, 0}, 1, 10, 0},
                      ExplosionCase{"no fall-off", {50, 0, 0}, 1, 0, 100},
                      ExplosionCase{"at the blast", {0, 0, 0}, 1, 10, 100}),
    [](const auto& info) {
      std::string n = info.param.name;
      std::replace(n.begin(), n.end(), ' ', '_');
      // "no fall-off" also contains a hyphen, which test names do not allow either.
      std::replace(n.begin(), n.end(), '-', '_');
      return n;
    });

TEST_F(PhysicsTest, AnExplosionMeasuresFromTheCentreOfMassNotThePivot) {
  GameObject& o = object("Van", {2, 0, -4});
  // This puts the centre of mass at z = -4 + 4 = 0, so only x separates it from the blast.
  box(o, {1, 1, 1}).center = {0, 0, 4};  // the van's body sits 4 units in front of its pivot
  Rigidbody& rb = body(o, false);
  EXPECT_NEAR(glm::distance(rb.worldCenterOfMass(), Vec3(2, 0, 0)), 0, 1e-5f);
  rb.addExplosionForce(100, {0, 0, 0}, 10, 0, ForceMode::Impulse);
  // 80 means a distance of 2. Measured from the pivot it would be about 4.47, giving roughly 55
  // and a push that also runs along z.
  EXPECT_NEAR(rb.velocity().x, 80, 1e-3f);
  EXPECT_NEAR(rb.velocity().z, 0, 1e-3f);
  EXPECT_NEAR(glm::length(rb.angularVelocity()), 0, 1e-5f);  // pushed at its centre: no spin
}

TEST_F(PhysicsTest, ForcesDoNothingToKinematicBodiesOrBodiesOutsideTheWorld) {
  GameObject& o = object("Post", {0, 0, 0});
  ball(o, 0.5f);
  Rigidbody& rb = body(o);
  rb.isKinematic = true;
  // A change of 100 units a second would be unmistakable over the five steps below, yet the
  // kinematic body must not move at all.
  rb.addForce({0, 100, 0}, ForceMode::VelocityChange);
  rb.addExplosionForce(100, {0, -1, 0}, 10, 0, ForceMode::Impulse);
  steps(5);
  EXPECT_EQ(o.transform().position(), Vec3(0, 0, 0));

  // An inactive object's body is out of the world: the force is dropped, not kept for later, and
  // the velocity reads as zero.
  o.setActive(false);
  rb.addForce({0, 100, 0}, ForceMode::VelocityChange);
  EXPECT_EQ(rb.velocity(), Vec3(0));
}

// ---- switches ----

TEST_F(PhysicsTest, TheKinematicSwitchHoldsABodyAndLetsItGo) {
  GameObject& board = object("Board", {0, 5, 0});
  box(board, {1, 1, 1});
  Rigidbody& rb = body(board);
  rb.isKinematic = true;
  steps(20);
  EXPECT_FLOAT_EQ(board.transform().position().y, 5);

  // The switch is a plain field, so the change has to be noticed by the next step. In 0.4 seconds
  // the board falls about 0.8, to roughly 4.2.
  rb.isKinematic = false;
  steps(20);
  EXPECT_LT(board.transform().position().y, 4.5f);
  const Vec3 stoppedAt = board.transform().position();
  rb.isKinematic = true;  // held where it is
  steps(20);
  // Exact equality: the falling speed from before the switch must not carry the board any further.
  EXPECT_EQ(board.transform().position(), stoppedAt);
}

TEST_F(PhysicsTest, TheGravitySwitchDropsEvenABodyThatFellAsleepFloating) {
  GameObject& balloon = object("Balloon", {0, 5, 0});
  ball(balloon, 1);
  Rigidbody& rb = body(balloon, false);
  // With nothing acting on it, the balloon is asleep after three seconds, and a sleeping body
  // would not react to gravity unless woken.
  steps(150);
  EXPECT_FLOAT_EQ(balloon.transform().position().y, 5);
  EXPECT_TRUE(rb.isSleeping());

  rb.useGravity = true;
  steps(20);
  EXPECT_LT(balloon.transform().position().y, 4.5f);

  // With gravity gone, the fall already gained would still carry the balloon, so its velocity is
  // cleared too. Only then must the height stay the same.
  world.setGravity({0, 0, 0});
  rb.setVelocity({0, 0, 0});
  const float y = balloon.transform().position().y;
  steps(10);
  EXPECT_FLOAT_EQ(balloon.transform().position().y, y);
}

TEST_F(PhysicsTest, AKinematicBodyMovedByGameCodePushesADynamicOne) {
  ground();
  GameObject& crate = object("Crate", {0, 0.5f, 0});
  box(crate, {1, 1, 1});
  body(crate);
  GameObject& pusher = object("Pusher", {-3, 0.5f, 0});
  box(pusher, {1, 1, 1});
  Rigidbody& rb = body(pusher);
  rb.isKinematic = true;
  steps(10);
  for (int i = 0; i < 60; ++i) {
    // Each target is worked out from the current position, so a step has to run in between. Sixty
    // moves of 0.05 cover 3 units, from x = -3 to 0.
    rb.movePosition(pusher.transform().position() + Vec3(0.05f, 0, 0));
    steps(1);
  }
  EXPECT_NEAR(pusher.transform().position().x, 0, 1e-4f);
  // The pusher's front ends at 0.5 and the crate is half a unit deep, so its centre should be near
  // 1 or beyond; 0.9 leaves some slack.
  EXPECT_GT(crate.transform().position().x, 0.9f);  // kept ahead of the pusher
}

// ---- leaving mid-contact ----

// Reacts to the first contact it hears of by making one of the two colliders leave the world.
class Reactor : public engine::Component {
 public:
  enum class Act { DestroyOther, DeactivateOther, DisableOtherCollider, DeactivateSelf, DestroySelf };
  Act act = Act::DestroyOther;
  std::string target;  // the other object of that first contact
  void onTriggerEnter(Collider& other) override { react(other); }
  void onCollisionEnter(const Collision& c) override { react(*c.collider); }

 private:
  void react(Collider& other) {
    // Only the first contact triggers the act. The name stored next doubles as the mark for that,
    // so it relies on objects having non-empty names.
    if (!target.empty()) return;
    // Saved before the act, which may take the other object away.
    target = other.gameObject().name();
    switch (act) {
      // The acts differ in timing as well as in target: deactivating takes hold during the
      // callback, while destroying waits for the end of the frame.
      case Act::DestroyOther:
        runtime().destroy(other.gameObject());
        break;
      case Act::DeactivateOther:
        other.gameObject().setActive(false);
        break;
      case Act::DisableOtherCollider:
        other.setEnabled(false);
        break;
      case Act::DeactivateSelf:
        gameObject().setActive(false);
        break;
      case Act::DestroySelf:
        runtime().destroy(gameObject());
        break;
    }
  }
};

class LeaveTest : public PhysicsTest, public ::testing::WithParamInterface<std::tuple<Reactor::Act, bool>> {};

TEST_P(LeaveTest, AColliderLeavingInTheMiddleOfAContactIsForgottenSafely) {
  const auto [act, trigger] = GetParam();
  BoxCollider& floor = ground();
  floor.isTrigger = trigger;
  // Held here: the ground's components may be destroyed with it.
  const auto log = std::static_pointer_cast<ContactLog>(floor.gameObject().addComponent<ContactLog>().shared_from_this());
  // The ground may be destroyed during the run, so the test shares ownership in order to read the
  // reactor afterwards.
  const auto keepReactor = floor.gameObject().addComponent<Reactor>().shared_from_this();
  Reactor& reactor = static_cast<Reactor&>(*keepReactor);
  reactor.act = act;
  // Says whose departure the checks below deal with: the ground when it acts on itself, otherwise
  // the ball heard first.
  const std::string departed =
      act == Reactor::Act::DeactivateSelf || act == Reactor::Act::DestroySelf ? "Ground" : "Left";
  // Two balls reach the ground on the same step; the first contact makes one collider leave.
  for (auto [name, x] : {std::pair{"Left", -1.0f}, std::pair{"Right", 1.0f}}) {
    // Same height and radius for both balls, so they arrive together. That lets one contact remove
    // a collider while another from the same step is still waiting.
    GameObject& o = object(name, {x, 1, 0});
    ball(o, 0.5f);
    body(o);
  }
  steps(120);
  // Checked first, because a departure that was handled badly may show up only as an error in the
  // log.
  EXPECT_EQ(errors(rt), "");
  ASSERT_EQ(reactor.target.empty() ? "" : "heard", "heard");
  EXPECT_EQ(log->events.front(), std::string(trigger ? "enter" : "hit") + " Left");
  if (departed == "Ground") {
    // Destroying takes effect at the end of the frame, deactivating at once.
    EXPECT_EQ(log->events.size(), act == Reactor::Act::DestroySelf ? 2u : 1u);
  } else {
    // The departed ball must leave exactly one event behind; a stay or exit after it would come
    // from a contact that was not forgotten.
    EXPECT_EQ(std::count_if(log->events.begin(), log->events.end(),
                            [](const std::string& e) { return e.ends_with(" Left"); }),
              1);
    // The ball that stayed must still be heard, so dropping one contact does not drop its
    // neighbour.
    EXPECT_GE(log->count(std::string(trigger ? "enter" : "hit") + " Right"), 1u);
  }
}

INSTANTIATE_TEST_SUITE_P(Acts, LeaveTest,
                         ::testing::Combine(::testing::Values(Reactor::Act::DestroyOther, Reactor::Act::DeactivateOther,
                                                              Reactor::Act::DisableOtherCollider,
                                                              Reactor::Act::DeactivateSelf, Reactor::Act::DestroySelf),
                                            ::testing::Bool()),
                         [](const auto& info) {
                           // The act and the kind of ground together make each of the ten names
                           // unique, as in "DestroySelfOnASolid".
                           std::string act = "Unknown";
                           switch (std::get<0>(info.param)) {
                             case Reactor::Act::DestroyOther:
                               act = "DestroyOther";
                               break;
                             case Reactor::Act::DeactivateOther:
                               act = "DeactivateOther";
                               break;
                             case Reactor::Act::DisableOtherCollider:
                               act = "DisableOtherCollider";
                               break;
                             case Reactor::Act::DeactivateSelf:
                               act = "DeactivateSelf";
                               break;
                             case Reactor::Act::DestroySelf:
                               act = "DestroySelf";
                               break;
                           }
                           return act + (std::get<1>(info.param) ? "OnATrigger" : "OnASolid");
                         });

TEST_F(PhysicsTest, ABodyRemovedFromUnderItsCollidersLeavesThemStatic) {
  GameObject& crate = object("Crate", {0, 5, 0});
  BoxCollider& part = box(crate, {1, 1, 1});
  Rigidbody& rb = body(crate);
  steps(5);
  rt.destroy(rb);
  // Destruction is not immediate, so the resting place is read only after a frame has passed.
  steps(1);
  const Vec3 at = crate.transform().position();
  steps(20);
  EXPECT_EQ(crate.transform().position(), at);
  // The collider must drop its link to the destroyed body, or this would return a dangling
  // pointer.
  EXPECT_EQ(part.attachedRigidbody(), nullptr);
  // It can still be found by a ray, so losing the body does not take the collider out of the
  // world.
  EXPECT_EQ(world.raycast({0, 10, 0}, {0, -1, 0})->collider, &part);
}

// ---- character controller ----

class CharacterTest : public PhysicsTest {
 protected:
  void SetUp() override {
    ground();
    box(object("Wall", {5, 1, 0}), {1, 4, 40});  // its face at x = 4.5
    // With a height of 2 the centre stands at y = 1 on the ground, and with this radius it stops
    // at x = 4 in front of the wall.
    cc.radius = 0.5f;
    cc.height = 2;
    player.setTag("Player");
  }
  // Its feet are half a unit above the ground at the start, so nothing is grounded until a move
  // goes down.
  GameObject& player = object("Player", {0, 1.5f, 0});
  CharacterController& cc = player.addComponent<CharacterController>();
  Vec3 at() const { return player.transform().position(); }
};

TEST_F(CharacterTest, FallingOntoTheGroundStopsAndGrounds) {
  EXPECT_FALSE(cc.isGrounded());
  // Blocked after about 0.5 of the 2 units. The small push down that follows must leave it both in
  // place and grounded.
  const uint8_t flags = cc.move({0, -2, 0});
  EXPECT_EQ(flags, CharacterController::Below);
  EXPECT_TRUE(cc.isGrounded());
  EXPECT_NEAR(at().y, 1, 0.02f);
  cc.move({0, -0.1f, 0});
  EXPECT_NEAR(at().y, 1, 0.02f);
  EXPECT_TRUE(cc.isGrounded());
  // Moving up clears the grounded state in the same call, without a physics step.
  cc.move({0, 1, 0});
  EXPECT_FALSE(cc.isGrounded());
}

TEST_F(CharacterTest, AWallStopsItAndAnAngledMoveSlidesAlongTheWall) {
  cc.move({0, -0.6f, 0});  // stand on the ground
  const uint8_t flags = cc.move({10, 0, 0});
  EXPECT_EQ(flags, CharacterController::Sides);
  EXPECT_NEAR(at().x, 4, 0.02f);
  // Already at the wall, so the x part is lost while the z part is kept in full: the controller
  // slides 3 units along it.
  cc.move({3, 0, 3});
  EXPECT_NEAR(at().x, 4, 0.02f);
  EXPECT_NEAR(at().z, 3, 0.02f);
  EXPECT_NEAR(at().y, 1, 0.02f);  // walking along the ground does not catch on it
}

TEST_F(CharacterTest, PassesThroughIgnoredCollidersAndTriggersButTriggersSeeIt) {
  GameObject& zone = object("Zone", {2, 1, 0});
  box(zone, {1, 2, 1}).isTrigger = true;
  ContactLog& zoneLog = zone.addComponent<ContactLog>();
  // The controller can be ignored against a collider like any other, since it takes part as one.
  world.ignoreCollision(cc, *rt.findByPath("/Wall")->getComponent<BoxCollider>());
  cc.move({2, 0, 0});
  // A step is run before the zone's log is read; the controller stands at x = 2, in the middle of
  // the zone, while it runs.
  steps(1);
  EXPECT_NEAR(at().x, 2, 1e-4f);
  EXPECT_EQ(zoneLog.count("enter Player"), 1u);
  ASSERT_FALSE(zoneLog.others.empty());
  EXPECT_TRUE(zoneLog.others.front()->gameObject().compareTag("Player"));
  // From x = 2 this passes the wall between 4.5 and 5.5 and ends at exactly 10, so the wall
  // neither stops nor slows it.
  cc.move({8, 0, 0});
  EXPECT_NEAR(at().x, 10, 1e-4f);
}

TEST_F(CharacterTest, APenetratingStartIsPushedOutAndADisabledControllerDoesNotMove) {
  player.transform().setPosition({0, 0.8f, 0});  // sunk 0.2 into the ground
  // The move itself is sideways, yet it first has to free the capsule: its feet are at 0.8 - 1 =
  // -0.2, and y returns to 1.
  cc.move({0, 0, 0.5f});
  EXPECT_NEAR(at().y, 1, 0.02f);
  cc.setEnabled(false);
  // None means nothing was touched, and here also that nothing moved; x would be 5 otherwise.
  EXPECT_EQ(cc.move({5, 0, 0}), CharacterController::None);
  EXPECT_NEAR(at().x, 0, 1e-4f);
}

// ---- scene files ----

TEST_F(PhysicsTest, SceneFilesSetEveryFieldAndCopiesKeepThem) {
  scene(R"(
objects:
  - name: Truck
    components:
      - { type: Rigidbody, mass: 1200, drag: 0.5, angularDrag: 2, useGravity: false, isKinematic: true, maxAngularVelocity: 12 }
      - { type: BoxCollider, isTrigger: true, center: [0, 1, 0], size: [2, 2, 5] }
      - { type: SphereCollider, center: [1, 0, 0], radius: 3 }
      - { type: CapsuleCollider, center: [0, 2, 0], radius: 0.25, height: 4, direction: X }
      - { type: CharacterController, center: [0, 1, 0], radius: 0.4, height: 1.8, slopeLimit: 30 }
)");
  GameObject& truck = *rt.findByPath("/Truck");
  // Copied straight after loading, before any frame has run, so the copy gets the values as the
  // file gave them.
  GameObject& copy = rt.instantiate(truck);
  for (GameObject* o : {&truck, &copy}) {
    const Rigidbody& rb = *o->getComponent<Rigidbody>();
    EXPECT_EQ(rb.mass, 1200);
    EXPECT_EQ(rb.drag, 0.5f);
    EXPECT_EQ(rb.angularDrag, 2);
    EXPECT_FALSE(rb.useGravity);
    EXPECT_TRUE(rb.isKinematic);
    EXPECT_EQ(rb.maxAngularVelocity, 12);
    const BoxCollider& b = *o->getComponent<BoxCollider>();
    EXPECT_TRUE(b.isTrigger);
    EXPECT_EQ(b.center, Vec3(0, 1, 0));
    EXPECT_EQ(b.size, Vec3(2, 2, 5));
    EXPECT_EQ(o->getComponent<SphereCollider>()->radius, 3);
    const CapsuleCollider& cap = *o->getComponent<CapsuleCollider>();
    EXPECT_EQ(cap.direction, CapsuleDirection::X);
    EXPECT_EQ(cap.height, 4);
    const CharacterController& ch = *o->getComponent<CharacterController>();
    EXPECT_EQ(ch.slopeLimit, 30);
    EXPECT_EQ(ch.height, 1.8f);
    // Both objects must have their colliders in the world without a step having been run.
    EXPECT_TRUE(o->getComponent<BoxCollider>()->inWorld());
  }
}

TEST_F(PhysicsTest, DesignerMistakesAreLoggedWithTheObjectAndDoNoHarm) {
  scene(R"(
objects:
  - name: Odd
    position: [0, 5, 0]
    components:
      - { type: Rigidbody, mass: 0, maxAngularVelocity: -3 }
      - { type: CapsuleCollider }
)");
  // The messages are looked for only after some steps, which also gives the body time to fall
  // despite its mass of 0 in the file.
  steps(10);
  EXPECT_TRUE(rt.log().contains("Rigidbody on /Odd: mass 0"));
  EXPECT_TRUE(rt.log().contains("Rigidbody on /Odd: maxAngularVelocity -3"));
  // Reporting a bad mass must not freeze the body.
  EXPECT_LT(rt.findByPath("/Odd")->transform().position().y, 5);  // it still falls
}

}  // namespace
}  // namespace sniper::physics
