// A component leaving the per-frame calls while it has nothing to do, and coming back.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/engine/engine_fixture.h"
#include "support/case_printer.h"

namespace sniper::engine {
namespace {

using ::testing::ElementsAre;
using testing::countOf;
using testing::lifecycle;
using testing::probeObject;
using testing::TestProbe;
using testing::trail;

TEST(Updating, ARestingComponentGetsNoPerFrameCallsAndNoActivationCallbacks) {
  Runtime rt;
  TestProbe& p = probeObject(rt, "P");
  rt.step();
  // The first step has recorded the creation, enabling and start, so from here on an empty trail
  // means that no callback came at all.
  trail(rt).clear();
  p.setUpdating(false);
  rt.runFrames(6);  // a tenth of a second: the physics steps are due too
  EXPECT_TRUE(trail(rt).empty());
  EXPECT_TRUE(p.isActiveAndEnabled());
  p.setUpdating(true);
  rt.step();
  EXPECT_EQ(countOf(rt, "P.update"), 1u);
  // Coming back is not an enabling: the update calls resume without another enable or start.
  EXPECT_TRUE(lifecycle(rt).empty());
}

TEST(Updating, ItsFirstFrameStillComesOnTimeAndItsRoutinesGoOn) {
  Runtime rt;
  TestProbe& p = probeObject(rt, "P");
  p.setUpdating(false);
  bool ran = false;
  // The coroutine takes the pointer as a parameter, which is copied into its frame. A lambda's
  // captures would stay in the lambda object, which may be gone when the routine resumes.
  struct Waiter {
    static Routine after(bool* ran) {
      co_await WaitSeconds{0.05};
      *ran = true;
    }
  };
  p.startRoutine(Waiter::after(&ran));
  rt.runFrames(5);
  // Exact list: the start still comes although the component rested before its first frame, and no
  // update follows. Five frames last 0.083 seconds, enough for the wait of 0.05.
  EXPECT_THAT(trail(rt), ElementsAre("P.create", "P.enable", "P.start"));
  EXPECT_TRUE(ran);
}

// Resting is kept apart from being enabled or active, so switching either off and on doesn't bring
// the updates back; setUpdating(true) has to.
TEST(Updating, TheFlagOutlastsDisablingAndDeactivating) {
  Runtime rt;
  TestProbe& p = probeObject(rt, "P");
  rt.step();
  p.setUpdating(false);
  p.setEnabled(false);
  p.setEnabled(true);
  p.gameObject().setActive(false);
  p.gameObject().setActive(true);
  trail(rt).clear();
  rt.step();
  EXPECT_EQ(countOf(rt, "P.update"), 0u);
  p.setUpdating(true);
  rt.step();
  EXPECT_EQ(countOf(rt, "P.update"), 1u);
}

// Wakes `Sleeper` from its own per-frame call, as a gun starts a pooled projectile.
class TestWaker : public Component {
 public:
  void onUpdate() override {
    if (sleeper) sleeper->setUpdating(true);
    // Clearing the pointer makes the waker act once, so later frames show what the sleeper does by
    // itself.
    sleeper = nullptr;
  }
  TestProbe* sleeper = nullptr;
};

using ::sniper::testing::PrintTo;  // cases print as their names

struct WakeCase {
  const char* name;
  bool wakerFirst;
  size_t updatesInThatFrame;
};

class WokenDuringThePass : public ::testing::TestWithParam<WakeCase> {};

// As a component polling a flag would: called in that same pass when its turn is still to come.
TEST_P(WokenDuringThePass, IsCalledInThatPassOnlyIfItsTurnIsStillToCome) {
  Runtime rt;
  TestWaker* waker = nullptr;
  // Creation order sets the order of turns within a frame, so making the waker before or after the
  // probe is the whole difference between the cases.
  if (GetParam().wakerFirst) waker = &rt.createObject("W").addComponent<TestWaker>();
  TestProbe& p = probeObject(rt, "P");
  if (!GetParam().wakerFirst) waker = &rt.createObject("W").addComponent<TestWaker>();
  rt.step();
  p.setUpdating(false);
  waker->sleeper = &p;
  trail(rt).clear();
  rt.step();
  EXPECT_EQ(countOf(rt, "P.update"), GetParam().updatesInThatFrame);
  rt.step();
  // From the following frame on the order no longer matters: one more call in both cases, for
  // totals of 2 and 1.
  EXPECT_EQ(countOf(rt, "P.update"), GetParam().updatesInThatFrame + 1);
}

INSTANTIATE_TEST_SUITE_P(Order, WokenDuringThePass,
                         ::testing::Values(WakeCase{"ByAnEarlierComponent", true, 1},
                                           WakeCase{"ByALaterComponent", false, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Updating, ACopyRestsAsItsOriginalDoes) {
  Runtime rt;
  GameObject& original = rt.createObject("Original", &rt.templateHolder());
  original.addComponent<TestProbe>("Copy").setUpdating(false);
  GameObject& copy = rt.instantiate(original);
  rt.runFrames(3);
  EXPECT_FALSE(copy.getComponent<TestProbe>()->updating());
  // The original and its copy record under the same label, so a count of one also shows that the
  // original under the template holder didn't start.
  EXPECT_EQ(countOf(rt, "Copy.start"), 1u);
  EXPECT_EQ(countOf(rt, "Copy.update"), 0u);
}

}  // namespace
}  // namespace sniper::engine
