// Scene objects: active in the hierarchy through their ancestors, re-parenting, and what
// deactivating an object or disabling one component does to its routines and per-frame calls.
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

// A chain /A/B/C, all active.
struct Chain {
  // Members are initialised in the order they are declared, so a is bound before &a is passed for
  // b, and b before c. Reordering the fields would break this. They are references, so the Runtime
  // must outlive the Chain.
  explicit Chain(Runtime& rt)
      : a(rt.createObject("A")), b(rt.createObject("B", &a)), c(rt.createObject("C", &b)) {}
  GameObject& a;
  GameObject& b;
  GameObject& c;
};

TEST(Object, ActiveInHierarchyNeedsEveryAncestorActive) {
  Runtime rt;
  Chain chain(rt);
  chain.a.setActive(false);
  EXPECT_FALSE(chain.c.activeInHierarchy());
  EXPECT_TRUE(chain.c.activeSelf());
  // Clears c's own flag while a is still inactive. Activating a then brings b back but leaves c
  // off, because an ancestor never overrides a child's own flag.
  chain.c.setActive(false);
  chain.a.setActive(true);
  EXPECT_TRUE(chain.b.activeInHierarchy());
  EXPECT_FALSE(chain.c.activeInHierarchy());
  chain.c.setActive(true);
  EXPECT_TRUE(chain.c.activeInHierarchy());
}

TEST(Object, ActivatingAChildUnderAnInactiveParentChangesNothingYet) {
  Runtime rt;
  Chain chain(rt);
  chain.b.setActive(false);
  // The probe is added while b is inactive, so even its creation call is held back. Switching c
  // off and on changes c's own flag only, and the record stays empty until b is activated.
  TestProbe& p = probeObject(rt, "P", &chain.c);
  chain.c.setActive(false);
  chain.c.setActive(true);
  EXPECT_FALSE(p.isActiveAndEnabled());
  EXPECT_TRUE(lifecycle(rt).empty());
  chain.b.setActive(true);
  EXPECT_THAT(lifecycle(rt), ElementsAre("P.create", "P.enable"));
}

TEST(Object, ReparentingFollowsTheNewParentsActiveState) {
  Runtime rt;
  GameObject& hidden = rt.createObject("Hidden");
  hidden.setActive(false);
  TestProbe& p = probeObject(rt, "P");
  // Moving under an inactive parent disables the probe and moving to the root enables it again.
  // Creation is not repeated: P.create appears once in the record.
  p.gameObject().setParent(&hidden);
  EXPECT_FALSE(p.gameObject().activeInHierarchy());
  p.gameObject().setParent(nullptr);
  EXPECT_TRUE(p.gameObject().activeInHierarchy());
  EXPECT_THAT(lifecycle(rt), ElementsAre("P.create", "P.enable", "P.disable", "P.enable"));
  EXPECT_EQ(p.gameObject().path(), "/P");
}

TEST(Object, ReparentingUnderItsOwnDescendantIsRefused) {
  Runtime rt;
  Chain chain(rt);
  // Neither a descendant nor the object itself is accepted as parent. The calls return without
  // throwing and leave the tree as it was.
  chain.a.setParent(&chain.c);
  chain.a.setParent(&chain.a);
  EXPECT_EQ(chain.a.parent(), nullptr);
  EXPECT_EQ(chain.c.path(), "/A/B/C");
}

// Counts the turns of a routine that wakes every frame, and its own per-frame calls.
class TestTicker : public Component {
 public:
  // The wait comes before the count, so starting the routine adds nothing and each later frame
  // adds one. The loop has no exit, so the routine lasts until something stops it.
  Routine everyFrame() {
    for (;;) {
      co_await NextFrame{};
      ++turns;
    }
  }
  void onUpdate() override { ++updates; }
  int turns = 0;
  int updates = 0;
};

TEST(Object, DeactivatingStopsTheRoutinesOfComponentsOnItAndBelow) {
  Runtime rt;
  Chain chain(rt);
  auto& top = chain.a.addComponent<TestTicker>();
  auto& below = chain.c.addComponent<TestTicker>();
  auto& beside = rt.createObject("Beside").addComponent<TestTicker>();
  for (TestTicker* t : {&top, &below, &beside}) t->startRoutine(t->everyFrame());
  rt.runFrames(2);
  // Reaches the routine on c too, though c's own flag stays set. The one beside the chain goes on:
  // 2 + 3 = 5 turns.
  chain.a.setActive(false);
  chain.a.setActive(true);  // stopped routines do not come back
  rt.runFrames(3);
  EXPECT_EQ(top.turns, 2);
  EXPECT_EQ(below.turns, 2);
  EXPECT_EQ(beside.turns, 5);
}

TEST(Object, DisablingAComponentStopsItsUpdatesNotItsRoutines) {
  Runtime rt;
  auto& t = rt.createObject("T").addComponent<TestTicker>();
  t.startRoutine(t.everyFrame());
  rt.runFrames(2);
  // Per-frame calls halt at 2, while the routine takes its 3 further turns because the object
  // itself is still active.
  t.setEnabled(false);
  rt.runFrames(3);
  EXPECT_EQ(t.updates, 2);
  EXPECT_EQ(t.turns, 5);
  EXPECT_FALSE(t.isActiveAndEnabled());
}

TEST(Object, InactiveObjectStartsNoRoutine) {
  Runtime rt;
  auto& t = rt.createObject("T").addComponent<TestTicker>();
  t.gameObject().setActive(false);
  // A refused start still returns an id, one the scheduler reports as not running. Activating the
  // object afterwards does not make up for it.
  const RoutineId id = t.startRoutine(t.everyFrame());
  t.gameObject().setActive(true);
  rt.runFrames(2);
  EXPECT_EQ(t.turns, 0);
  EXPECT_FALSE(rt.scheduler().running(id));
  EXPECT_TRUE(rt.log().contains("routine not started: a component on /T is not active"));
}

TEST(Object, ComponentAddedDuringActivationIsCreatedOnce) {
  Runtime rt;
  GameObject& parent = rt.createObject("Parent");
  parent.setActive(false);
  GameObject& child = rt.createObject("Child", &parent);
  // Adds a component from inside onEnable, while its object is still being activated. The check
  // keeps a second enable from adding another probe.
  struct TestAddsProbe : Component {
    void onEnable() override {
      if (!gameObject().getComponent<TestProbe>()) gameObject().addComponent<TestProbe>("Added");
    }
  };
  child.addComponent<TestAddsProbe>();
  parent.setActive(true);
  // The step brings the start call; creation and enabling belong to the activation. A probe
  // handled twice would show as a count of 2.
  rt.step();
  EXPECT_EQ(countOf(rt, "Added.create"), 1u);
  EXPECT_EQ(countOf(rt, "Added.enable"), 1u);
  EXPECT_EQ(countOf(rt, "Added.start"), 1u);
}

}  // namespace
}  // namespace sniper::engine
