// Queries: rays, every hit of a ray, ground probes and sphere overlaps.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "../param_names.h"
#include "platform/physics/physics_fixture.h"

namespace sniper::physics {
namespace {

using engine::GameObject;
using testing::PhysicsTest;
using testing::errors;

// Boxes of size 2 along +z: A (layer 10) at z 10, B (layer 13) at z 20, C (layer 0) at z 30,
// and a trigger (layer 0) at z 5.
class RayTest : public PhysicsTest {
 protected:
  // The faces a ray from the origin meets are at 4.75 for the gate and 9, 19 and 29 for A, B and
  // C. The gate is added last, so nearest-first results cannot come from creation order.
  void SetUp() override {
    for (auto [name, z, layer] : {std::tuple{"A", 10.0f, 10}, std::tuple{"B", 20.0f, 13}, std::tuple{"C", 30.0f, 0}}) {
      GameObject& o = object(name, {0, 0, z});
      o.setLayer(layer);
      box(o, {2, 2, 2});
    }
    box(object("Gate", {0, 0, 5}), {2, 2, 0.5f}).isTrigger = true;
  }
  // C is on layer 0 as well, so this mask hides it together with the gate.
  static constexpr uint32_t kNotTheGate = ~1u;  // everything but layer 0
};

struct RayCase {
  // Bit n admits layer n, so 1u << 13 admits B alone.
  uint32_t mask;
  const char* hit;  // nullptr: nothing
  float distance;
};
void PrintTo(const RayCase& c, std::ostream* os) {
  *os << "mask: " << ::testing::PrintToString(c.mask) << ", "
      << "hit: " << ::testing::PrintToString(c.hit) << ", "
      << "distance: " << ::testing::PrintToString(c.distance);
}

class RayMaskTest : public RayTest, public ::testing::WithParamInterface<RayCase> {};

TEST_P(RayMaskTest, TheNearestColliderOnAMaskedLayerIsHitAtItsFace) {
  const RayCase& c = GetParam();
  // Triggers are ignored here because the gate shares layer 0 with C: with mask 1 it would
  // otherwise be hit first, at 4.75.
  const std::optional<RaycastHit> hit = world.raycast({0, 0, 0}, {0, 0, 1}, 100, c.mask, TriggerQuery::Ignore);
  if (!c.hit) {
    EXPECT_FALSE(hit.has_value());
    return;
  }
  ASSERT_TRUE(hit.has_value());
  EXPECT_EQ(hit->gameObject->name(), c.hit);
  EXPECT_EQ(hit->collider, hit->gameObject->getComponent<BoxCollider>());
  // Distance and point agree because the ray starts at the origin and runs along z: both are the
  // box's centre less its half size, 10 - 1 = 9 for A.
  EXPECT_NEAR(hit->distance, c.distance, 1e-3f);
  EXPECT_NEAR(hit->point.z, c.distance, 1e-3f);
  EXPECT_NEAR(hit->normal.z, -1, 1e-3f);
}

// The mask with bits 13 and 0 admits both B and C, so that case shows that the nearer one wins. An
// empty mask and one naming an unused layer both find nothing.
INSTANTIATE_TEST_SUITE_P(Masks, RayMaskTest,
                         ::testing::Values(RayCase{PhysicsWorld::kAllLayers, "A", 9}, RayCase{1u << 10, "A", 9},
                                           RayCase{1u << 13, "B", 19}, RayCase{(1u << 13) | 1u, "B", 19},
                                           RayCase{1u, "C", 29}, RayCase{1u << 5, nullptr, 0}, RayCase{0, nullptr, 0}),
                         [](const ::testing::TestParamInfo<RayCase>& info) {
                           const RayCase& c = info.param;
                           // The mask's number keeps the names apart: 1u << 13 gives
                           // "Mask8192HitsB" and the same with bit 0 gives "Mask8193HitsB".
                           const std::string mask =
                               c.mask == PhysicsWorld::kAllLayers ? "AllLayers" : "Mask" + param_names::whole(c.mask);
                           return mask + (c.hit ? std::string("Hits") + c.hit : std::string("HitsNothing"));
                         });

// A query that names a trigger mode overrides the world's switch in both directions; one that
// names none follows the switch.
TEST_F(RayTest, TriggersAreHitUnlessTheQueryOrTheWorldSaysOtherwise) {
  EXPECT_EQ(world.raycast({0, 0, 0}, {0, 0, 1})->gameObject->name(), "Gate");
  EXPECT_EQ(world.raycast({0, 0, 0}, {0, 0, 1}, 100, PhysicsWorld::kAllLayers, TriggerQuery::Ignore)->gameObject->name(),
            "A");
  world.setQueriesHitTriggers(false);
  EXPECT_EQ(world.raycast({0, 0, 0}, {0, 0, 1})->gameObject->name(), "A");
  EXPECT_EQ(world.raycast({0, 0, 0}, {0, 0, 1}, 100, PhysicsWorld::kAllLayers, TriggerQuery::Collide)->gameObject->name(),
            "Gate");
}

TEST_F(RayTest, RaycastAllReturnsEveryHitNearestFirst) {
  std::vector<std::string> names;
  std::vector<float> distances;
  // The direction has length 2, yet the distances below come out in world units, so its length
  // does not scale them.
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
  // The limit of 4 ends the ray short of the gate's face at 4.75.
  EXPECT_FALSE(world.raycast({0, 0, 0}, {0, 0, 1}, 4).has_value());         // too short
  EXPECT_FALSE(world.raycast({0, 0, 0}, {0, 0, 0}).has_value());            // no direction
  EXPECT_FALSE(world.raycast({0, 0, 0}, {0, 0, 1}, -1).has_value());
  EXPECT_FALSE(world.raycast({0, 0, NAN}, {0, 0, 1}).has_value());
  EXPECT_FALSE(world.raycast({0, 0, 0}, {0, 0, INFINITY}).has_value());
}

TEST_F(RayTest, ARayStartingInsideAColliderPassesOutOfIt) {
  // The ray starts at A's centre, and A is not reported; B is the first thing it enters.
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
  // A's face is now at 3 - 1 = 2. No step runs in this test, so the query itself has to take
  // account of the move.
  rt.findByPath("/A")->transform().setPosition({0, 0, 3});
  const auto hit = world.raycast({0, 0, 0}, {0, 0, 1}, 100, kNotTheGate);
  ASSERT_TRUE(hit.has_value());
  EXPECT_NEAR(hit->distance, 2, 1e-3f);

  // D's face is at 1.5 - 0.5 = 1, nearer than A's, so a collider created a moment ago must be
  // found as well.
  object("D", {0, 0, 1.5f});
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
  // The hit names the child that holds the collider, while the rigidbody is the one on the parent.
  // Both boxes have their face at 10 - 0.5 = 9.5.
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
  const auto down = world.raycast({3, 20, 4}, {0, -1, 0}, 1000);
  ASSERT_TRUE(down.has_value());
  EXPECT_NEAR(down->point.y, 0, 1e-3f);
  EXPECT_NEAR(down->normal.y, 1, 1e-3f);
  // The slab reaches from -1 to 0 and nothing lies below it, so a ray that passes out of it finds
  // nothing.
  EXPECT_FALSE(world.raycast({3, -0.2f, 4}, {0, -1, 0}, 1000).has_value());  // starts inside the slab
}

TEST_F(PhysicsTest, OverlapSphereFindsWhatTouchesItByLayerAndTrigger) {
  // Near comes within 1.5 - 0.6 = 0.9 of the origin and Far within 3 - 0.5 = 2.5. A radius of 1
  // therefore takes in only Near, and 2.6 takes in both.
  GameObject& near = object("Near", {1.5f, 0, 0});
  ball(near, 0.6f);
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
  // The expected order is that of creation, not of distance: Zone surrounds the centre and still
  // comes last.
  EXPECT_EQ(names(world.overlapSphere({0, 0, 0}, 1)), (std::vector<std::string>{"Near", "Zone"}));
  // The mask clears bit 2 alone, which drops Zone by its layer; the next query drops it for being
  // a trigger.
  EXPECT_EQ(names(world.overlapSphere({0, 0, 0}, 1, ~(1u << 2))), (std::vector<std::string>{"Near"}));
  EXPECT_EQ(names(world.overlapSphere({0, 0, 0}, 1, PhysicsWorld::kAllLayers, TriggerQuery::Ignore)),
            (std::vector<std::string>{"Near"}));
  EXPECT_EQ(names(world.overlapSphere({0, 0, 0}, 2.6f)), (std::vector<std::string>{"Near", "Far", "Zone"}));
  EXPECT_TRUE(world.overlapSphere({0, 10, 0}, 1).empty());
}

}  // namespace
}  // namespace sniper::physics
