// Timed routines: each kind of wait, exact timing over long loops, stopping (from outside and
// from inside), failures, and the repeating calls.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "../param_names.h"

#include "platform/engine/engine_fixture.h"

namespace sniper::engine {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

// Routines that note the frame (0-based) in which each of their steps ran.
class TestWaiter : public Component {
 public:
  int frame() const { return static_cast<int>(runtime().time().frameCount()); }

  // Starting the routine runs it up to the wait, so the frame noted is the one in which the wait
  // ended.
  Routine seconds(double s) {
    co_await WaitSeconds{s};
    woke.push_back(frame());
  }
  Routine realSeconds(double s) {
    co_await WaitRealSeconds{s};
    woke.push_back(frame());
  }
  // Notes a frame on both sides of the wait: the first entry appears during startRoutine itself,
  // the second when the scheduler resumes it.
  Routine nextFrame() {
    woke.push_back(frame());
    co_await NextFrame{};
    woke.push_back(frame());
  }
  // The condition reads the member through this, so a test can change ready between frames and the
  // waiting routine sees it.
  Routine until() {
    co_await WaitUntil{[this] { return ready; }};
    woke.push_back(frame());
  }
  Routine loop(double interval, int turns) {
    for (int i = 0; i < turns; ++i) {
      co_await WaitSeconds{interval};
      woke.push_back(frame());
    }
  }
  Routine stopsItself() {
    // This wait is needed: startRoutine returns the id only after the routine has run to its first
    // wait, so self can be filled in before stopRoutine reads it.
    co_await NextFrame{};
    stopRoutine(self);
    woke.push_back(frame());  // runs: stopping ends the routine at its next wait
    co_await NextFrame{};
    // The value -1 is no frame number. Finding it in woke means that a stopped routine was
    // resumed.
    woke.push_back(-1);
  }
  Routine stopsAll() {
    co_await WaitSeconds{1};
    stopAllRoutines();
    woke.push_back(frame());
    co_await NextFrame{};
    woke.push_back(-1);
  }
  Routine fails() {
    // Waiting first makes the exception arise while the scheduler resumes the routine, not inside
    // the startRoutine call.
    co_await NextFrame{};
    throw std::runtime_error("routine broke on purpose");
  }
  Routine startsAnother() {
    co_await NextFrame{};
    startRoutine(nextFrame());  // runs to its first wait at once
    // 100 marks the point after the inner start, so its place in woke shows which code ran first.
    woke.push_back(100);
  }
  // The counter belongs to the caller and rises before the wait, so it also counts the turn made
  // by startRoutine.
  Routine spins(int* turns) {
    for (;;) {
      ++*turns;
      co_await WaitSeconds{0};
    }
  }

  void tick() { calls.push_back(frame()); }

  std::vector<int> woke;
  std::vector<int> calls;
  bool ready = false;
  RoutineId self;
};

struct Fixture {
  Runtime rt;
  // Initialised from rt, so rt must stay declared above it.
  TestWaiter& w = rt.createObject("W").addComponent<TestWaiter>();
};

TEST(Routine, ScaledWaitEndsInTheFrameWhereItsTimeHasPassed) {
  Fixture f;
  f.w.startRoutine(f.w.seconds(1));
  // 59 frames come to about 0.983 s, just short of the wait.
  f.rt.runFrames(59);
  EXPECT_TRUE(f.w.woke.empty());
  f.rt.step();
  EXPECT_THAT(f.w.woke, ElementsAre(59));  // the 60th frame ends at 1.0 s
}

TEST(Routine, WaitOfZeroEndsInTheSameFrame) {
  Fixture f;
  f.w.startRoutine(f.w.seconds(0));
  f.rt.step();
  EXPECT_THAT(f.w.woke, ElementsAre(0));
}

TEST(Routine, RealWaitCountsRealFrames) {
  Fixture f;
  f.w.startRoutine(f.w.realSeconds(0.5));
  // Half a second is 30 frames, so the wake falls in frame 29. The ten extra frames would show a
  // second wake.
  f.rt.runFrames(40);
  EXPECT_THAT(f.w.woke, ElementsAre(29));
}

TEST(Routine, NextFrameResumesInTheFollowingFrameOnly) {
  Fixture f;
  f.rt.step();
  f.w.startRoutine(f.w.nextFrame());
  EXPECT_THAT(f.w.woke, ElementsAre(1));  // frameCount is the next frame's index between frames
  f.rt.step();
  EXPECT_THAT(f.w.woke, ElementsAre(1, 1));
}

TEST(Routine, ConditionIsTestedOncePerFrame) {
  Fixture f;
  f.w.startRoutine(f.w.until());
  f.rt.runFrames(3);
  EXPECT_TRUE(f.w.woke.empty());
  f.w.ready = true;
  // Frames 0 to 2 have passed with the condition false, so frame 3 is the first that can see it
  // true.
  f.rt.runFrames(3);
  EXPECT_THAT(f.w.woke, ElementsAre(3));
}

TEST(Routine, ConditionAlreadyTrueDoesNotWait) {
  Fixture f;
  f.w.ready = true;
  f.w.startRoutine(f.w.until());
  // No frame has been run: the routine went past its wait inside startRoutine.
  EXPECT_THAT(f.w.woke, ElementsAre(0));
}

struct LoopCase {
  double interval;
  int turns;
};
void PrintTo(const LoopCase& c, std::ostream* os) {
  *os << "interval: " << ::testing::PrintToString(c.interval) << ", "
      << "turns: " << ::testing::PrintToString(c.turns);
}

class RoutineLoop : public ::testing::TestWithParam<LoopCase> {};

TEST_P(RoutineLoop, KeepsExactTimeWithoutDrift) {
  Fixture f;
  const auto [interval, turns] = GetParam();
  f.w.startRoutine(f.w.loop(interval, turns));
  // The cast can cut a product such as 0.7 * 30 * 60 to one frame too few. The two added frames
  // make up for that.
  f.rt.runFrames(static_cast<int>(interval * turns * 60) + 2);
  std::vector<int> expected;
  for (int k = 1; k <= turns; ++k) {
    // The first frame whose end reaches k * interval seconds.
    const int frames = static_cast<int>(std::ceil(k * interval * 60 - 1e-6));
    // Frames are numbered from 0. With an interval of 0.7 the first turn needs 42 frames and is
    // noted as 41, and the second needs 84 and is noted as 83. Measuring from k, not from the last
    // wake, is what exposes drift.
    expected.push_back(frames - 1);
  }
  EXPECT_THAT(f.w.woke, ElementsAreArray(expected));
}

INSTANTIATE_TEST_SUITE_P(Routine, RoutineLoop,
                         ::testing::Values(LoopCase{1, 60}, LoopCase{0.25, 40}, LoopCase{0.7, 30},
                                           LoopCase{1.0 / 60, 120}),
                         [](const ::testing::TestParamInfo<LoopCase>& info) {
                           if (info.param.interval == 1.0 / 60) return std::string("EverySixtiethOfASecond");
                           return "Every" + param_names::number(info.param.interval) + "Seconds";
                         });

TEST(Routine, StopAllRoutinesStopsEveryRoutineOfTheComponentAndNoOther) {
  Fixture f;
  auto& other = f.rt.createObject("Other").addComponent<TestWaiter>();
  f.w.startRoutine(f.w.seconds(1));
  f.w.startRoutine(f.w.until());
  f.w.startRoutine(f.w.realSeconds(1));
  other.startRoutine(other.seconds(1));
  f.w.invoke(&TestWaiter::tick, 0.5);
  f.w.stopAllRoutines();
  // Set after the stop, so the until routine would wake at once if it were still waiting.
  f.w.ready = true;
  f.rt.runFrames(90);
  EXPECT_TRUE(f.w.woke.empty());
  EXPECT_THAT(f.w.calls, ElementsAre(29));  // an invoke is no routine
  EXPECT_THAT(other.woke, ElementsAre(59));
}

TEST(Routine, StoppingItselfEndsTheRoutineAtItsNextWait) {
  Fixture f;
  // The id must be stored before the first frame, in which the routine uses it to stop itself.
  f.w.self = f.w.startRoutine(f.w.stopsItself());
  f.rt.runFrames(3);
  EXPECT_THAT(f.w.woke, ElementsAre(0));
  EXPECT_FALSE(f.rt.scheduler().running(f.w.self));
}

TEST(Routine, StoppingAllFromInsideAlsoStopsOneDueInTheSameFrame) {
  Fixture f;
  f.w.startRoutine(f.w.stopsAll());
  f.w.startRoutine(f.w.seconds(1));  // due at the same moment, after the first
  f.w.startRoutine(f.w.nextFrame());
  f.rt.runFrames(62);
  // The first 0 is noted by nextFrame while it starts and the second when frame 0 resumes it. In
  // frame 59 only stopsAll notes anything, because the one-second wait due in that frame has just
  // been stopped.
  EXPECT_THAT(f.w.woke, ElementsAre(0, 0, 59));
}

TEST(Routine, StoppingAnEndedRoutineLeavesTheSlotsNextRoutineAlone) {
  Fixture f;
  const RoutineId old = f.w.startRoutine(f.w.seconds(0));
  f.rt.step();  // ends; its slot is free again
  const RoutineId fresh = f.w.startRoutine(f.w.seconds(1));
  // The old id may point at the slot that fresh now uses, so it has to be recognised as out of
  // date or this call would stop the wrong routine.
  f.w.stopRoutine(old);
  EXPECT_FALSE(f.rt.scheduler().running(old));
  EXPECT_TRUE(f.rt.scheduler().running(fresh));
  f.rt.runFrames(60);
  // The second wait starts before frame 1 and takes 60 frames, so it ends in frame 60.
  EXPECT_THAT(f.w.woke, ElementsAre(0, 60));
}

TEST(Routine, ExceptionIsLoggedAndEndsOnlyThatRoutine) {
  Fixture f;
  const RoutineId bad = f.w.startRoutine(f.w.fails());
  f.w.startRoutine(f.w.seconds(0.1));
  f.rt.runFrames(10);
  EXPECT_FALSE(f.rt.scheduler().running(bad));
  EXPECT_TRUE(f.rt.log().contains("routine broke on purpose"));
  EXPECT_TRUE(f.rt.log().contains("on /W"));
  // 0.1 s is six frames, so this routine wakes in frame 5, well after the other one failed in
  // frame 0.
  EXPECT_THAT(f.w.woke, ElementsAre(5));
  EXPECT_EQ(f.rt.scheduler().pendingCount(), 0u);
}

TEST(Routine, RoutineStartedFromARoutineRunsToItsFirstWaitAtOnce) {
  Fixture f;
  f.w.startRoutine(f.w.startsAnother());
  f.rt.runFrames(2);
  // In frame 0 the inner routine notes 0 before startRoutine returns and 100 is added. Its second
  // note comes one frame later.
  EXPECT_THAT(f.w.woke, ElementsAre(0, 100, 1));
}

TEST(Routine, LoopOfZeroWaitsRunsOnceAFrameInsteadOfSpinning) {
  Fixture f;
  int turns = 0;
  f.w.startRoutine(f.w.spins(&turns));
  f.rt.runFrames(3);
  EXPECT_EQ(turns, 4);  // the start, then once in each frame
}

TEST(Routine, DestroyingTheOwnerEndsItsRoutines) {
  Fixture f;
  f.w.startRoutine(f.w.seconds(0.5));
  // A routine and a repeating call are both pending when the owner goes, so the final count covers
  // both kinds.
  f.w.invokeRepeating(&TestWaiter::tick, 0.1, 0.1);
  f.rt.step();
  f.rt.destroy(f.w.gameObject());
  f.rt.runFrames(60);
  EXPECT_EQ(f.rt.scheduler().pendingCount(), 0u);
}

// Arguments live in the routine's own frame, so they outlast the caller's copies.
Routine countDown(TestWaiter* w, std::string label, int times) {
  for (int i = 0; i < times; ++i) {
    co_await NextFrame{};
    w->woke.push_back(static_cast<int>(label.size()));
  }
}

TEST(Routine, FreeFunctionKeepsItsArgumentsAcrossWaits) {
  Fixture f;
  {
    // The string dies at the end of this block, before any frame runs, so each 40 in woke comes
    // from the routine's own copy.
    std::string label(40, 'x');
    f.w.startRoutine(countDown(&f.w, label, 2));
  }
  f.rt.runFrames(3);
  EXPECT_THAT(f.w.woke, ElementsAre(40, 40));
}

TEST(Routine, InvokeRepeatingCallsAfterTheDelayThenEveryIntervalExactly) {
  Fixture f;
  f.w.invokeRepeating(&TestWaiter::tick, 3, 3);
  f.rt.runFrames(12 * 60 + 30);
  EXPECT_THAT(f.w.calls, ElementsAre(179, 359, 539, 719));  // at 3, 6, 9 and 12 s
}

TEST(Routine, InvokeRepeatingWithADifferentFirstDelay) {
  Fixture f;
  f.w.invokeRepeating(&TestWaiter::tick, 1, 0.5);
  f.rt.runFrames(121);
  // The first call comes after 60 frames, the later ones 30 frames apart.
  EXPECT_THAT(f.w.calls, ElementsAre(59, 89, 119));
}

TEST(Routine, InvokeCallsOnceAfterItsDelay) {
  Fixture f;
  f.w.invoke(&TestWaiter::tick, 0.5);
  f.rt.runFrames(120);
  EXPECT_THAT(f.w.calls, ElementsAre(29));
}

TEST(Routine, CancelInvokesStopsRepeatingCallsButNotRoutines) {
  Fixture f;
  f.w.invokeRepeating(&TestWaiter::tick, 1, 1);
  f.w.invoke(&TestWaiter::tick, 1.5);
  f.w.startRoutine(f.w.seconds(2));
  // The repeating call has fired once by now. Its next turn at 2 s and the single call at 1.5 s
  // are still pending and must both be dropped.
  f.rt.runFrames(60);
  f.w.cancelInvokes();
  f.rt.runFrames(180);
  EXPECT_THAT(f.w.calls, ElementsAre(59));
  EXPECT_THAT(f.w.woke, ElementsAre(119));
}

TEST(Routine, RepeatingCallsFollowScaledTime) {
  Fixture f;
  f.rt.time().setTimeScale(0.5);
  f.w.invokeRepeating(&TestWaiter::tick, 1, 1);
  f.rt.runFrames(241);
  // At half speed one scaled second takes 120 frames.
  EXPECT_THAT(f.w.calls, ElementsAre(119, 239));
}

TEST(Routine, PostedCallRunsInTheNextFramesRoutinePhase) {
  Runtime rt;
  testing::probeObject(rt, "P");
  rt.step();
  // The first step leaves its own entries in the trail. Clearing them leaves just what the posted
  // calls and the next frame add.
  testing::trail(rt).clear();
  rt.post([&] {
    testing::trail(rt).push_back("posted");
    // Posted from inside a posted call, so it waits for the following frame instead of joining the
    // running phase. It is queued before the throw and has to survive it.
    rt.post([&] { testing::trail(rt).push_back("posted from a post"); });
    throw std::runtime_error("posted call broke on purpose");
  });
  EXPECT_TRUE(testing::trail(rt).empty());
  rt.step();
  EXPECT_THAT(testing::trail(rt), ElementsAre("P.fixed", "P.update", "posted"));
  EXPECT_TRUE(rt.log().contains("posted call broke on purpose"));
  rt.step();
  EXPECT_EQ(testing::trail(rt).back(), "posted from a post");
}

// Starts a one-second wait in its first frame, as a loading screen does.
class TestWaitsFromStart : public Component {
 public:
  void onStart() override { startRoutine(waitOneSecond()); }
  Routine waitOneSecond() {
    co_await WaitSeconds{1};
    done = true;
  }
  bool done = false;
};

TEST(Routine, OneSecondWaitFromTheFirstFrameEndsAfterSixtyFrames) {
  Runtime rt;
  rt.step();
  auto& c = rt.createObject("Loading").addComponent<TestWaitsFromStart>();
  // The frame that runs onStart already counts towards the second, so 59 frames are still one
  // short and the next completes it.
  rt.runFrames(59);
  EXPECT_FALSE(c.done);
  rt.step();
  EXPECT_TRUE(c.done);
}

}  // namespace
}  // namespace sniper::engine
