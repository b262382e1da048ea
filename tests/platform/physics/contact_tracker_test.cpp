// Contacts: trigger enter, stay and exit, collision enter, and colliders leaving in the middle of one.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <tuple>
#include <vector>

#include "platform/physics/physics_fixture.h"

namespace sniper::physics {
namespace {

using engine::GameObject;
using engine::Vec3;
using testing::ContactLog;
using testing::PhysicsTest;
using testing::errors;

// ---- contacts ----

// A ball of radius 0.25 flying at 5 units a second along x through a 2-unit trigger box.
class TriggerPassTest : public PhysicsTest {
 protected:
  // The objects and their logs already exist when this runs, because member initialisers come
  // first. Both logs are therefore in place before any collider can touch.
  void SetUp() override {
    box(zone, {2, 2, 2}).isTrigger = true;
    ball(flyer, 0.25f);
    body(flyer, false).setVelocity({5, 0, 0});
  }
  GameObject& zone = object("Zone", {0, 0, 0});
  ContactLog& zoneLog = zone.addComponent<ContactLog>();
  // At 5 units a second a step covers 0.1, so step 17 leaves the ball at x = -1.3, still outside,
  // and step 18 at -1.2, touching.
  GameObject& flyer = object("Ball", {-3, 0, 0});
  ContactLog& ballLog = flyer.addComponent<ContactLog>();
};

TEST_F(TriggerPassTest, EnterStaysAndExitComeOnceEachInOrderToBothSides) {
  // Seventy steps carry the ball from x = -3 to x = 4. It touches from step 18 (x = -1.2) to step
  // 42 (x = 1.2) and is out at step 43.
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
    // One enter, 24 stays and one exit make 26, so this also rules out any other event, such as a
    // solid hit.
    EXPECT_EQ(log->events.size(), 26u);
  }
  // Each side is handed the other's collider, not its own.
  EXPECT_EQ(zoneLog.others.front(), flyer.getComponent<SphereCollider>());
  EXPECT_EQ(ballLog.others.front(), zone.getComponent<BoxCollider>());
  EXPECT_EQ(flyer.transform().position().y, 0);  // a trigger is not solid
}

TEST_F(TriggerPassTest, DisabledComponentsStillHearContacts) {
  // Disabling the listener does not mute it: contact callbacks reach components whether or not
  // they are enabled.
  zoneLog.setEnabled(false);
  steps(25);
  EXPECT_EQ(zoneLog.count("enter Ball"), 1u);
}

TEST_F(TriggerPassTest, LeavingTheWorldReportsNoExitAndComingBackEntersAgain) {
  steps(25);  // inside by now
  ASSERT_EQ(zoneLog.count("enter Ball"), 1u);
  // The ball is at x = -0.5 here and moves only 0.3 while the zone is away, so it is still inside
  // when the zone returns. That makes the second contact a fresh enter.
  zone.setActive(false);
  steps(3);
  zone.setActive(true);
  steps(3);
  // A zone that leaves takes its contact with it silently: neither side may count on an exit to
  // pair with each enter.
  EXPECT_EQ(zoneLog.count("exit Ball"), 0u);
  EXPECT_EQ(ballLog.count("exit Zone"), 0u);
  EXPECT_EQ(zoneLog.count("enter Ball"), 2u);
  EXPECT_EQ(ballLog.count("enter Zone"), 2u);
}

TEST_F(TriggerPassTest, TwoStaticCollidersNeverTouch) {
  // Without an enabled body the ball's collider counts as static, and a static pair is not
  // reported even when one of the two is a trigger.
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
  // Positions given to the object helper are in world space, so the hull sits exactly on the car
  // although it is the car's child.
  GameObject& hull = object("Hull", {-3, 0, 0}, &car);
  box(hull, {0.5f, 0.5f, 0.5f});
  ContactLog& hullLog = hull.addComponent<ContactLog>();
  steps(25);
  EXPECT_EQ(zoneLog.count("enter Hull"), 1u);  // the collider, not the body's object
  EXPECT_EQ(hullLog.count("enter Zone"), 1u);
  // The car has no collider of its own. It hears the contact because its body is the one the
  // hull's collider belongs to.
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

  // The ball rests for well over a hundred steps after landing, yet each side holds one hit: a
  // lasting contact is not reported again.
  ASSERT_EQ(ballLog.hits.size(), 1u);
  ASSERT_EQ(groundLog.hits.size(), 1u);
  const Collision& onBall = ballLog.hits[0];
  EXPECT_EQ(onBall.collider, &floor);
  EXPECT_EQ(onBall.gameObject, &floor.gameObject());
  // The ground has no body, so a listener must expect a null rigidbody when it hits something
  // static.
  EXPECT_EQ(onBall.rigidbody, nullptr);
  // The normal points from the other collider toward the listener: up for the ball, down for the
  // ground.
  EXPECT_NEAR(onBall.normal.y, 1, 1e-3f);
  // The tolerance is wide because one step at 6.3 units a second covers about 0.13 units, so the
  // point can be off by that much.
  EXPECT_NEAR(onBall.point.y, 0, 0.15f);
  // Falling 2 units: about 6.3 units a second toward the ground, seen from the ball.
  EXPECT_NEAR(onBall.relativeVelocity.y, std::sqrt(2 * 9.81f * 2), 0.3f);

  const Collision& onGround = groundLog.hits[0];
  EXPECT_EQ(onGround.collider, &sphere);
  EXPECT_EQ(onGround.rigidbody, &rb);
  EXPECT_NEAR(onGround.normal.y, -1, 1e-3f);
  // Relative velocity is the other side's velocity minus the listener's own: 0 - (-6.3) for the
  // ball and -6.3 - 0 for the ground.
  EXPECT_NEAR(onGround.relativeVelocity.y, -onBall.relativeVelocity.y, 1e-4f);
  EXPECT_TRUE(groundLog.events == std::vector<std::string>{"hit Ball"});
}

TEST_F(PhysicsTest, AKinematicBodyTouchingStaticGroundIsNoCollision) {
  ContactLog& groundLog = ground().gameObject().addComponent<ContactLog>();
  // The crate's bottom is at 0.4 - 0.5 = -0.1, so it really overlaps the ground. The missing event
  // comes from the kinematic-static pairing, not from a gap.
  GameObject& crate = object("Crate", {0, 0.4f, 0});
  box(crate, {1, 1, 1});
  body(crate).isKinematic = true;
  steps(5);
  EXPECT_TRUE(groundLog.events.empty());
  EXPECT_FLOAT_EQ(crate.transform().position().y, 0.4f);
}

// ---- leaving mid-contact ----

// Reacts to the first contact it hears of by making one of the two colliders leave the world.
class Reactor : public engine::Component {
 public:
  enum class Act { DestroyOther, DeactivateOther, DisableOtherCollider, DeactivateSelf, DestroySelf };
  friend void PrintTo(Act a, std::ostream* os) {
    // Indexed by the enum's value, so the names must stay in the order in which the enumerators
    // are declared.
    static constexpr const char* kNames[] = {"DestroyOther", "DeactivateOther", "DisableOtherCollider", "DeactivateSelf",
                                             "DestroySelf"};
    *os << kNames[static_cast<int>(a)];
  }
  Act act = Act::DestroyOther;
  std::string target;  // the other object of that first contact
  // Both kinds of contact end in the same reaction, so one component serves the trigger and the
  // solid cases.
  void onTriggerEnter(Collider& other) override { react(other); }
  void onCollisionEnter(const Collision& c) override { react(*c.collider); }

 private:
  void react(Collider& other) {
    // The stored name doubles as the "already reacted" mark, so later contacts change nothing.
    if (!target.empty()) return;
    // The name is taken before acting, while the other object is certainly still there to be
    // asked.
    target = other.gameObject().name();
    switch (act) {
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

// Five acts, each on a solid and on a trigger ground, make ten cases.
class LeaveTest : public PhysicsTest, public ::testing::WithParamInterface<std::tuple<Reactor::Act, bool>> {};

TEST_P(LeaveTest, AColliderLeavingInTheMiddleOfAContactIsForgottenSafely) {
  const auto [act, trigger] = GetParam();
  BoxCollider& floor = ground();
  floor.isTrigger = trigger;
  // Held here: the ground's components may be destroyed with it.
  const auto log = std::static_pointer_cast<ContactLog>(floor.gameObject().addComponent<ContactLog>().shared_from_this());
  // Sharing ownership keeps the reactor readable after the ground is destroyed; the plain
  // reference below relies on it.
  const auto keepReactor = floor.gameObject().addComponent<Reactor>().shared_from_this();
  Reactor& reactor = static_cast<Reactor&>(*keepReactor);
  reactor.act = act;
  // The acts on "self" remove the ground, since the reactor sits there. The others remove the ball
  // that touches first, which is expected to be the one created first.
  const std::string departed =
      act == Reactor::Act::DeactivateSelf || act == Reactor::Act::DestroySelf ? "Ground" : "Left";
  // Two balls reach the ground on the same step; the first contact makes one collider leave.
  for (auto [name, x] : {std::pair{"Left", -1.0f}, std::pair{"Right", 1.0f}}) {
    GameObject& o = object(name, {x, 1, 0});
    ball(o, 0.5f);
    body(o);
  }
  // The balls have only 0.5 units to fall, so 120 steps leave plenty of time after the departure
  // for a stale contact to show up.
  steps(120);
  EXPECT_EQ(errors(rt), "");
  ASSERT_EQ(reactor.target.empty() ? "" : "heard", "heard");
  EXPECT_EQ(log->events.front(), std::string(trigger ? "enter" : "hit") + " Left");
  if (departed == "Ground") {
    // Destroying takes effect at the end of the frame, deactivating at once.
    EXPECT_EQ(log->events.size(), act == Reactor::Act::DestroySelf ? 2u : 1u);
  } else {
    // One event in total for the left ball: no stay, exit or second contact may follow once its
    // collider has left.
    EXPECT_EQ(std::count_if(log->events.begin(), log->events.end(),
                            [](const std::string& e) { return e.ends_with(" Left"); }),
              1);
    // Removing one ball must not lose the other's contact from the same step.
    EXPECT_GE(log->count(std::string(trigger ? "enter" : "hit") + " Right"), 1u);
  }
}

INSTANTIATE_TEST_SUITE_P(Acts, LeaveTest,
                         ::testing::Combine(::testing::Values(Reactor::Act::DestroyOther, Reactor::Act::DeactivateOther,
                                                              Reactor::Act::DisableOtherCollider,
                                                              Reactor::Act::DeactivateSelf, Reactor::Act::DestroySelf),
                                            ::testing::Bool()),
                         [](const auto& info) {
                           // Test names must be unique, so the ground's kind is added to the act,
                           // as in "DestroyOtherOnATrigger".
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
  // This step gives the removal time to take effect, so the position saved next is one the crate
  // should keep.
  steps(1);
  const Vec3 at = crate.transform().position();
  steps(20);
  // An exact comparison: a static object must not move at all, however little.
  EXPECT_EQ(crate.transform().position(), at);
  EXPECT_EQ(part.attachedRigidbody(), nullptr);
  // The collider must outlive its body in the queries too, not just stop falling.
  EXPECT_EQ(world.raycast({0, 10, 0}, {0, -1, 0})->collider, &part);
}

}  // namespace
}  // namespace sniper::physics
