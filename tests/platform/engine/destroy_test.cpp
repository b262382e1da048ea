// Destruction: at the end of the frame or after a delay of scaled time, children included;
// references report the target gone, following one fails detectably, and a shared instance
// keeps its component's own data.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/engine/engine_fixture.h"

namespace sniper::engine {
namespace {

using ::testing::ElementsAre;
using testing::countOf;
using testing::lifecycle;
using testing::probeObject;
using testing::TestProbe;

// Destroys its target in its per-frame call and checks that the target survives the frame.
class TestDestroyer : public Component {
 public:
  void onUpdate() override {
    if (!target) return;
    runtime().destroy(*target);
    stillThere = static_cast<bool>(target);
  }
  Ref<GameObject> target;
  bool stillThere = false;
};

TEST(Destroy, TakesEffectAtTheEndOfTheFrameWithTheChildren) {
  Runtime rt;
  TestProbe& parent = probeObject(rt, "Parent");
  TestProbe& child = probeObject(rt, "Child", &parent.gameObject());
  const Ref<GameObject> childRef = refTo(child.gameObject());
  const Ref<TestProbe> probeRef = refTo(child);
  auto& destroyer = rt.createObject("Destroyer").addComponent<TestDestroyer>();
  destroyer.target = refTo(parent.gameObject());
  probeObject(rt, "Later");  // runs after the destroyer in the same frame
  rt.step();
  EXPECT_TRUE(destroyer.stillThere);
  EXPECT_EQ(countOf(rt, "Child.update"), 1u);
  EXPECT_FALSE(childRef);
  EXPECT_EQ(probeRef.get(), nullptr);
  EXPECT_EQ(rt.findByPath("/Parent"), nullptr);
  EXPECT_EQ(rt.findByPath("/Parent/Child"), nullptr);
  EXPECT_EQ(rt.findObjectOfType<TestProbe>()->Label, "Later");
  EXPECT_EQ(countOf(rt, "Parent.destroy"), 1u);
  EXPECT_EQ(countOf(rt, "Child.destroy"), 1u);
}

TEST(Destroy, AfterADelayOfScaledTime) {
  Runtime rt;
  GameObject& o = rt.createObject("Smoke");
  const Ref<GameObject> ref = refTo(o);
  rt.destroy(o, 2);
  rt.runFrames(119);
  EXPECT_TRUE(ref);
  rt.step();  // the 120th frame ends at 2 s
  EXPECT_FALSE(ref);
}

TEST(Destroy, DelayedDestructionWaitsWhileTimeIsStopped) {
  Runtime rt;
  GameObject& o = rt.createObject("Smoke");
  const Ref<GameObject> ref = refTo(o);
  rt.destroy(o, 0.5);
  rt.time().setTimeScale(0);
  rt.runFrames(600);
  EXPECT_TRUE(ref);
  rt.time().setTimeScale(1);
  rt.runFrames(30);
  EXPECT_FALSE(ref);
}

TEST(Destroy, OneComponentLeavesTheObject) {
  Runtime rt;
  TestProbe& p = probeObject(rt, "O");
  GameObject& o = p.gameObject();
  rt.step();
  rt.destroy(p);
  rt.runFrames(2);
  EXPECT_EQ(o.getComponent<TestProbe>(), nullptr);
  EXPECT_TRUE(o.components().empty());
  EXPECT_TRUE(o.activeInHierarchy());
  EXPECT_THAT(lifecycle(rt), ElementsAre("O.create", "O.enable", "O.start", "O.disable", "O.destroy"));
  EXPECT_EQ(countOf(rt, "O.update"), 2u);  // the frame it was destroyed in still ran it
}

TEST(Destroy, TwiceIsHarmless) {
  Runtime rt;
  TestProbe& p = probeObject(rt, "O");
  rt.destroy(p.gameObject());
  rt.destroy(p.gameObject(), 1);
  rt.destroy(p);
  rt.runFrames(70);
  EXPECT_EQ(countOf(rt, "O.destroy"), 1u);
}

// Destroys another object from its own destruction.
class TestTakesAlong : public Component {
 public:
  void onDestroy() override {
    if (other) runtime().destroy(*other);
  }
  Ref<GameObject> other;
};

TEST(Destroy, DestructionStartedDuringDestructionHappensInTheSameFrame) {
  Runtime rt;
  auto& first = rt.createObject("First").addComponent<TestTakesAlong>();
  TestProbe& second = probeObject(rt, "Second");
  first.other = refTo(second.gameObject());
  const Ref<GameObject> secondRef = refTo(second.gameObject());
  rt.destroy(first.gameObject());
  rt.step();
  EXPECT_FALSE(secondRef);
}

// Follows a reference that may have gone.
class TestFollower : public Component {
 public:
  void onUpdate() override {
    ++updates;
    target->setName("renamed");  // throws once the target is gone
  }
  Ref<GameObject> target;
  int updates = 0;
  static void bind(TypeBuilder<TestFollower>& t) { t.field("target", &TestFollower::target); }
};
SNIPER_REGISTER_COMPONENT(TestFollower)

TEST(Destroy, FollowingAGoneReferenceIsLoggedAtTheCallbackAndTheGameGoesOn) {
  Runtime rt;
  GameObject& target = rt.createObject("Target");
  auto& f = rt.createObject("Follower").addComponent<TestFollower>();
  f.target = refTo(target);
  rt.step();
  rt.destroy(target);
  rt.runFrames(3);
  EXPECT_EQ(f.updates, 4);
  EXPECT_TRUE(rt.log().contains("TestFollower.onUpdate on /Follower: the referenced object is missing"));
  EXPECT_THROW(f.target->name(), MissingReference);
  EXPECT_THROW(*f.target, MissingReference);
}

TEST(Destroy, ReferenceToAComponentOfADestroyedObjectIsGone) {
  Runtime rt;
  TestProbe& p = probeObject(rt, "O");
  Ref<Component> asBase = refTo<Component>(p);
  Ref<TestProbe> asProbe = refTo(p);
  Ref<TestProbe> copy = asProbe;
  rt.destroy(p.gameObject());
  rt.step();
  EXPECT_FALSE(asBase);
  EXPECT_FALSE(asProbe);
  EXPECT_FALSE(copy);
  EXPECT_TRUE(copy.sameAs(asProbe));
  EXPECT_TRUE(asProbe == nullptr);
}

// Publishes itself as the runtime's shared instance when created, as a mission controller does.
class TestShared : public Component {
 public:
  void onCreate() override { sharedInstance<TestShared>(runtime()) = std::static_pointer_cast<TestShared>(shared_from_this()); }
  Routine later() {
    co_await WaitSeconds{1};
    ++score;
  }
  int score = 7;
  std::vector<int> history{1, 2, 3};
};

TEST(Destroy, SharedInstanceKeepsItsDataAfterItsObjectIsDestroyed) {
  Runtime rt;
  GameObject& o = rt.createObject("GameManager");
  o.addComponent<TestShared>();
  auto& shared = sharedInstance<TestShared>(rt);
  ASSERT_TRUE(shared);
  shared->startRoutine(shared->later());
  rt.destroy(o);
  rt.runFrames(120);
  EXPECT_EQ(shared->score, 7);  // its routine ended with the object
  EXPECT_THAT(shared->history, ElementsAre(1, 2, 3));
  EXPECT_TRUE(shared->destroyed());
  EXPECT_THROW(shared->gameObject(), MissingReference);
  EXPECT_THROW(shared->transform(), MissingReference);
  EXPECT_EQ(rt.findObjectOfType<TestShared>(), nullptr);
  EXPECT_FALSE(rt.scheduler().running(shared->startRoutine(shared->later())));
  EXPECT_FALSE(refTo<TestShared>(*shared));
}

TEST(Destroy, SharedInstanceIsOnePerRuntime) {
  Runtime first;
  Runtime second;
  first.createObject("GameManager").addComponent<TestShared>().score = 1;
  EXPECT_EQ(sharedInstance<TestShared>(first)->score, 1);
  EXPECT_EQ(sharedInstance<TestShared>(second), nullptr);
  second.createObject("GameManager").addComponent<TestShared>().score = 2;
  EXPECT_EQ(sharedInstance<TestShared>(first)->score, 1);
  EXPECT_EQ(sharedInstance<TestShared>(second)->score, 2);
}

TEST(Destroy, RuntimeEndsWithLiveObjectsRoutinesAndSharedInstances) {
  Runtime rt;
  auto& o = rt.createObject("GameManager");
  o.addComponent<TestShared>();
  sharedInstance<TestShared>(rt)->startRoutine(sharedInstance<TestShared>(rt)->later());
  probeObject(rt, "Child", &o);
  rt.destroy(o, 5);
  rt.step();
  // Nothing to assert beyond a clean end (the sanitizer build checks it).
}

}  // namespace
}  // namespace sniper::engine
