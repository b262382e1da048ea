// When a component's callbacks run: creation, activation, first frame, per frame, per physics
// step and destruction, in scene order, phase by phase.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "../param_names.h"

#include <map>

#include "platform/engine/engine_fixture.h"

namespace sniper::engine {
namespace {

using ::testing::ElementsAre;
using testing::addScene;
using testing::ContentFolder;
using testing::countOf;
using testing::lifecycle;
using testing::probeObject;
using testing::TestProbe;
using testing::trail;

// Drives a Runtime frame by frame and compares the order in which components' callbacks ran with
// the order expected. Probe components append entries such as "A.start" to a trail kept per
// runtime; lifecycle() reads the same trail without the per-frame entries, and countOf() counts
// one entry. Creating, activating, enabling and disabling take effect inside the call that asks
// for them, while first frames, updates and destruction wait for step() or runFrames(). Tests that
// look at a single frame therefore clear the trail just before it. By default a frame lasts 1/60 s
// and a physics step 0.02 s, so a new runtime's first frame has no physics step and its second has
// one.
TEST(ComponentCallbacks, SceneLoadCreatesActiveObjectsAndStartsThemOnTheFirstFrame) {
  Runtime rt;
  addScene(rt, R"(
objects:
  - name: A
    components: [{ type: TestProbe, Label: A }]
  - name: B
    components: [{ type: TestProbe, Label: B, enabled: false }]
  - name: C
    active: false
    components: [{ type: TestProbe, Label: C }]
)");
  // Creation runs for a disabled component too; an inactive object waits.
  EXPECT_THAT(lifecycle(rt), ElementsAre("A.create", "A.enable", "B.create"));
  rt.step();
  EXPECT_THAT(trail(rt), ElementsAre("A.create", "A.enable", "B.create", "A.start", "A.update"));
}

TEST(ComponentCallbacks, DisabledAtLoadGetsItsFirstFrameWhenFirstEnabled) {
  Runtime rt;
  addScene(rt, "objects: [{ name: B, components: [{ type: TestProbe, Label: B, enabled: false }] }]");
  rt.runFrames(5);
  EXPECT_EQ(countOf(rt, "B.start"), 0u);
  rt.findByPath("/B")->getComponent<TestProbe>()->setEnabled(true);
  // Enabling has already recorded its own entry inside setEnabled, so the trail is cleared after
  // it and holds only what the next frame does.
  trail(rt).clear();
  rt.step();
  EXPECT_THAT(trail(rt), ElementsAre("B.start", "B.update"));
}

// Four toggles give two disable and enable pairs, but create and start appear once: both belong to
// the component's whole life, not to each activation. The last step is there to show that start
// does not come back.
TEST(ComponentCallbacks, InactiveObjectIsCreatedOnFirstActivationOnly) {
  Runtime rt;
  TestProbe& p = probeObject(rt, "C");
  GameObject& c = p.gameObject();
  rt.step();
  c.setActive(false);
  c.setActive(true);
  c.setActive(false);
  c.setActive(true);
  rt.step();
  EXPECT_THAT(lifecycle(rt), ElementsAre("C.create", "C.enable", "C.start", "C.disable", "C.enable",
                                         "C.disable", "C.enable"));
}

TEST(ComponentCallbacks, ObjectMadeInactiveIsCreatedWhenItsParentActivates) {
  Runtime rt;
  GameObject& parent = rt.createObject("Parent");
  parent.setActive(false);
  probeObject(rt, "Child", &parent);
  rt.step();
  EXPECT_TRUE(trail(rt).empty());
  // No step follows before the check, so the child's component must be created inside this call,
  // although it is the parent that changes.
  parent.setActive(true);
  EXPECT_THAT(lifecycle(rt), ElementsAre("Child.create", "Child.enable"));
}

TEST(ComponentCallbacks, AddedAtRunTimeIsCreatedAtOnceAndStartsBeforeItsFirstUpdate) {
  Runtime rt;
  GameObject& o = rt.createObject("O");
  rt.step();
  o.addComponent<TestProbe>("late");
  EXPECT_THAT(trail(rt), ElementsAre("late.create", "late.enable"));
  trail(rt).clear();
  // This second frame has a physics step, yet no "late.fixed" is expected: physics steps come
  // before first frames, and a component gets none until it has started.
  rt.step();
  EXPECT_THAT(trail(rt), ElementsAre("late.start", "late.update"));
}

TEST(ComponentCallbacks, FirstFrameWaitsWhileTheObjectIsInactive) {
  Runtime rt;
  TestProbe& p = probeObject(rt, "P");
  // The first frame stays owed while the object is inactive. It is neither run for the hidden
  // object nor dropped, so it comes in the first step after reactivation.
  p.gameObject().setActive(false);  // before its first frame
  rt.runFrames(3);
  EXPECT_EQ(countOf(rt, "P.start"), 0u);
  p.gameObject().setActive(true);
  rt.step();
  EXPECT_EQ(countOf(rt, "P.start"), 1u);
}

TEST(ComponentCallbacks, FirstFrameRunsOnceAcrossDisableAndEnable) {
  Runtime rt;
  TestProbe& p = probeObject(rt, "P");
  rt.step();
  p.setEnabled(false);
  rt.step();
  p.setEnabled(true);
  rt.runFrames(2);
  EXPECT_EQ(countOf(rt, "P.start"), 1u);
  // One update comes from the frame before the disabling and two from the frames after the
  // enabling.
  EXPECT_EQ(countOf(rt, "P.update"), 3u);  // none while disabled
  EXPECT_THAT(lifecycle(rt), ElementsAre("P.create", "P.enable", "P.start", "P.disable", "P.enable"));
}

// Disables itself in its first frame: it must never get a per-frame call.
class TestQuitsOnStart : public TestProbe {
 public:
  using TestProbe::TestProbe;
  void onStart() override {
    // The base call records "Q.start", which the test counts; without it the count would be 0.
    TestProbe::onStart();
    setEnabled(false);
  }
};

// Starting and updating are separate phases of one frame, so a component that disables itself in
// the first must already be left out of the second.
TEST(ComponentCallbacks, ComponentDisabledInItsFirstFrameGetsNoUpdate) {
  Runtime rt;
  GameObject& o = rt.createObject("Q");
  o.addComponent<TestQuitsOnStart>("Q");
  rt.runFrames(3);
  EXPECT_EQ(countOf(rt, "Q.start"), 1u);
  EXPECT_EQ(countOf(rt, "Q.update"), 0u);
}

// One run: `frames` frames of 1/60 s at time scale `scale` should give `steps` whole physics steps
// of 0.02 s. Three frames at scale 1 make 0.05 s, which is two steps with 0.01 s left over.
struct StepCase {
  double scale;
  int frames;
  int steps;
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// StepCase; without it a failing case would print as raw bytes.
void PrintTo(const StepCase& c, std::ostream* os) {
  *os << "scale: " << ::testing::PrintToString(c.scale) << ", "
      << "frames: " << ::testing::PrintToString(c.frames) << ", "
      << "steps: " << ::testing::PrintToString(c.steps);
}

class PhysicsSteps : public ::testing::TestWithParam<StepCase> {};

TEST_P(PhysicsSteps, CountFixedStepsOfScaledTime) {
  Runtime rt;
  probeObject(rt, "P");
  // The probe must have started before the counted time begins, because a component gets no
  // physics step before its first frame. At scale 2 the first frame alone lasts 1/30 s and has a
  // step, so without this the probe would miss it and count 49 instead of 50.
  rt.time().setTimeScale(0);
  rt.step();  // its first frame, with no time passing
  rt.time().setTimeScale(GetParam().scale);
  rt.runFrames(GetParam().frames);
  EXPECT_EQ(countOf(rt, "P.fixed"), static_cast<size_t>(GetParam().steps));
}

// The cases cover a long run, where rounding errors would add up (600 frames are 10 s, so exactly
// 500 steps), a remainder that is carried and not rounded up, slowed and doubled time, and stopped
// time, which gives no step however many frames pass.
INSTANTIATE_TEST_SUITE_P(ComponentCallbacks, PhysicsSteps,
                         ::testing::Values(StepCase{1, 60, 50}, StepCase{1, 600, 500},
                                           StepCase{1, 3, 2}, StepCase{0.5, 60, 25},
                                           StepCase{2, 30, 50}, StepCase{0, 600, 0}),
                         [](const ::testing::TestParamInfo<StepCase>& info) {
                           // GoogleTest accepts only letters, digits and underscores here, so a
                           // scale of 0.5 can't be used as printed. The step count is not part of
                           // the name, so two cases with the same scale and frames would clash.
                           return "Scale" + param_names::number(info.param.scale) + "For" +
                                  param_names::whole(info.param.frames) + "Frames";
                         });

// Reads the clock where the engine promises the fixed step.
class TestStepClock : public Component {
 public:
  void onFixedUpdate() override { seen.push_back(runtime().time().deltaTime()); }
  std::vector<double> seen;
};

TEST(ComponentCallbacks, DeltaTimeDuringAPhysicsStepIsTheFixedStep) {
  Runtime rt;
  auto& c = rt.createObject("C").addComponent<TestStepClock>();
  rt.runFrames(10);
  // An empty list would let the loop below pass without checking anything. Ten frames make about
  // 0.167 s, enough for eight steps.
  ASSERT_FALSE(c.seen.empty());
  for (double d : c.seen) EXPECT_DOUBLE_EQ(d, 0.02);
  // Once the frame is over the clock shows the frame's own time again, not the fixed step.
  EXPECT_DOUBLE_EQ(rt.time().deltaTime(), 1.0 / 60);
}

TEST(ComponentCallbacks, DestructionDisablesThenDestroys) {
  Runtime rt;
  TestProbe& p = probeObject(rt, "P");
  rt.step();
  rt.destroy(p.gameObject());
  rt.step();
  EXPECT_THAT(lifecycle(rt), ElementsAre("P.create", "P.enable", "P.start", "P.disable", "P.destroy"));
}

// The parent is inactive before the probe is added, so the probe is never created. Having had no
// create or enable, it must get no disable or destroy either.
TEST(ComponentCallbacks, NeverCreatedComponentIsNotToldOfItsDestruction) {
  Runtime rt;
  GameObject& hidden = rt.createObject("Hidden");
  hidden.setActive(false);
  probeObject(rt, "H", &hidden);
  rt.destroy(hidden);
  rt.step();
  EXPECT_TRUE(trail(rt).empty());
}

// Scene order is depth first: an object's components in their listed order, then its children,
// then the next object. Each phase goes through the whole scene before the next begins, so C
// starts before A1 updates.
TEST(ComponentCallbacks, PhasesRunInSceneOrder) {
  Runtime rt;
  addScene(rt, R"(
objects:
  - name: A
    components: [{ type: TestProbe, Label: A1 }, { type: TestProbe, Label: A2 }]
    children:
      - name: B
        components: [{ type: TestProbe, Label: B }]
  - name: C
    components: [{ type: TestProbe, Label: C }]
)");
  rt.findByPath("/A")->getComponent<TestProbe>()->setEnabled(false);
  rt.findByPath("/A")->getComponent<TestProbe>()->setEnabled(true);  // keeps its place
  trail(rt).clear();
  rt.runFrames(2);  // the second frame has a physics step
  EXPECT_THAT(trail(rt), ElementsAre("A1.start", "A2.start", "B.start", "C.start",  //
                                     "A1.update", "A2.update", "B.update", "C.update",  //
                                     "A1.fixed", "A2.fixed", "B.fixed", "C.fixed",      //
                                     "A1.update", "A2.update", "B.update", "C.update"));
}

TEST(ComponentCallbacks, ReenabledComponentKeepsItsPlaceInTheFrame) {
  Runtime rt;
  TestProbe& first = probeObject(rt, "First");
  probeObject(rt, "Second");
  rt.step();
  first.setEnabled(false);
  rt.step();
  first.setEnabled(true);
  trail(rt).clear();
  // The third frame: 0.05 s have passed by now, so the second physics step falls here and the
  // order shows in both phases.
  rt.step();
  EXPECT_THAT(trail(rt), ElementsAre("First.fixed", "Second.fixed", "First.update", "Second.update"));
}

// Does each phase's work once, at the frame it is told to, so one frame shows every phase.
class TestFramePhases : public TestProbe {
 public:
  using TestProbe::TestProbe;
  // Started between frames, it leaves its note in the following frame, after all the updates.
  Routine nextFrame() {
    co_await NextFrame{};
    note("routine");
  }
};

TEST(ComponentCallbacks, OneFrameRunsItsPhasesInOrder) {
  ContentFolder content({"Next"});
  content.scene("Next", "objects: [{ name: N, components: [{ type: TestProbe, Label: N }] }]");
  Runtime rt({.contentDir = content.path(), .frameTime = Time::kFixedStep});  // a step a frame
  auto& phases = rt.createObject("Old").addComponent<TestFramePhases>("Old");
  TestProbe& gone = probeObject(rt, "Gone");
  rt.setPhysicsStep([&](double) { trail(rt).push_back("world.step"); });
  // Lets Old and Gone have their first frame now, so that in the frame under test they get a
  // physics step while New, added below, does not.
  rt.step();
  probeObject(rt, "New");                   // a first frame due
  phases.startRoutine(phases.nextFrame());  // a routine due
  rt.destroy(gone.gameObject());            // a deferred destruction
  rt.loadScene("Next");                     // a scene load
  trail(rt).clear();
  rt.step();
  // The work was asked for in a different order from the one expected here, so the sequence is the
  // engine's own. Gone still gets its physics step and update because destruction waits until
  // after the routines. The scene load comes last: it takes down Old and New before it creates N,
  // whose first frame is left for the next step.
  EXPECT_THAT(trail(rt), ElementsAre("Old.fixed", "Gone.fixed", "world.step",                  //
                                     "New.start",                                              //
                                     "Old.update", "Gone.update", "New.update",                //
                                     "Old.routine",                                            //
                                     "Gone.disable", "Gone.destroy",                           //
                                     "Old.disable", "Old.destroy", "New.disable", "New.destroy",  //
                                     "N.create", "N.enable"));
  trail(rt).clear();
  rt.step();
  EXPECT_THAT(trail(rt), ElementsAre("world.step", "N.start", "N.update"));
}

// Hides its own object when created, as a panel that starts closed may.
class TestHidesOnCreate : public Component {
 public:
  void onCreate() override { gameObject().setActive(false); }
};

// Hiding the object from its first component's create callback stops the activation there, so
// "after" and "child" are not created yet. The second activation does not create the first
// component again, so nothing hides the panel and the others get their create, enable and start.
TEST(ComponentCallbacks, ObjectHiddenDuringItsCreationDefersTheRestUntilShown) {
  Runtime rt;
  GameObject& panel = rt.createObject("Panel");
  panel.setActive(false);
  panel.addComponent<TestHidesOnCreate>();
  panel.addComponent<TestProbe>("after");
  probeObject(rt, "child", &panel);
  panel.setActive(true);  // the first component hides it again at once
  EXPECT_FALSE(panel.activeInHierarchy());
  EXPECT_TRUE(lifecycle(rt).empty());  // nothing is disabled that was never enabled
  panel.setActive(true);
  rt.step();
  EXPECT_THAT(lifecycle(rt), ElementsAre("after.create", "after.enable", "child.create", "child.enable",
                                         "after.start", "child.start"));
}

// Turns its object back on when it is disabled.
class TestStaysOn : public TestProbe {
 public:
  using TestProbe::TestProbe;
  void onDisable() override {
    // Recorded before the object is turned back on, so that this disable stands in the trail ahead
    // of any enable the nested activation causes.
    TestProbe::onDisable();
    gameObject().setActive(true);
  }
};

// The activation runs nested inside the unfinished deactivation, when "second" may not have been
// told of either. The exact order is left open; what must hold is that no component gets two
// enables or two disables in a row and that both end enabled.
TEST(ComponentCallbacks, EnableAndDisableAlwaysAlternate) {
  Runtime rt;
  GameObject& o = rt.createObject("O");
  o.addComponent<TestStaysOn>("first");
  o.addComponent<TestProbe>("second");
  o.setActive(false);  // the first turns it back on during its own deactivation
  EXPECT_TRUE(o.activeInHierarchy());
  std::map<std::string, int> balance;
  for (const std::string& e : lifecycle(rt)) {
    const auto dot = e.find('.');
    const std::string who = e.substr(0, dot), what = e.substr(dot + 1);
    if (what == "enable") {
      // A new name starts at 0 in the map, so an enable must bring it to exactly 1 and a disable
      // back to 0. A repeated enable would give 2, a repeated disable -1.
      EXPECT_EQ(++balance[who], 1) << e;
    } else if (what == "disable") {
      EXPECT_EQ(--balance[who], 0) << e;
    }
  }
  EXPECT_EQ(balance["first"], 1);
  EXPECT_EQ(balance["second"], 1);
}

// Throws from its per-frame call.
class TestThrowsOnUpdate : public Component {
 public:
  void onUpdate() override { throw std::runtime_error("broken on purpose"); }
  static void bind(TypeBuilder<TestThrowsOnUpdate>&) {}
};
SNIPER_REGISTER_COMPONENT(TestThrowsOnUpdate)

TEST(ComponentCallbacks, ExceptionFromACallbackIsLoggedAndTheFrameGoesOn) {
  Runtime rt;
  // Bad is created before Good and so is called first in each frame; if its exception ended the
  // frame, Good would get no update at all.
  rt.createObject("Bad").addComponent<TestThrowsOnUpdate>();
  probeObject(rt, "Good");
  rt.runFrames(2);
  EXPECT_EQ(countOf(rt, "Good.update"), 2u);
  EXPECT_TRUE(rt.log().contains("TestThrowsOnUpdate.onUpdate on /Bad: broken on purpose"));
}

}  // namespace
}  // namespace sniper::engine
