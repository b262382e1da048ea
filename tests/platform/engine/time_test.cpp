// The frame clock: one global time scale (last writer wins), scaled time = real time x scale,
// real waits that ignore the scale, and scaled waits that never end at scale 0.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "../param_names.h"

#include "platform/engine/engine_fixture.h"

namespace sniper::engine {
namespace {

using ::testing::ElementsAre;

// Sets the time scale every frame to its own value, as pausing and slow-motion code does.
class TestScaleWriter : public Component {
 public:
  explicit TestScaleWriter(double s) : scale(s) {}
  void onUpdate() override { runtime().time().setTimeScale(scale); }
  double scale;
};

TEST(Time, LastWriterOfTheScaleWinsFromTheNextFrame) {
  Runtime rt;
  // Created first, so it also updates first: in each frame the scale is set to 0 and then to 0.1.
  rt.createObject("Pause").addComponent<TestScaleWriter>(0.0);
  rt.createObject("SlowMotion").addComponent<TestScaleWriter>(0.1);
  rt.step();
  EXPECT_DOUBLE_EQ(rt.time().timeScale(), 0.1);
  EXPECT_DOUBLE_EQ(rt.time().time(), 1.0 / 60);  // the first frame ran at the old scale
  rt.step();
  // The second frame adds a tenth of 1/60. The 0 written in between never slows a frame, because
  // the scale that counts is the one standing when the next frame begins.
  EXPECT_DOUBLE_EQ(rt.time().time(), 1.0 / 60 + 0.1 / 60);
}

struct ScaleCase {
  double scale;
  int frames;
  // The frames make frames / 60 real seconds, and the scale multiplies that: 120 frames at 1.25
  // are 2 x 1.25 = 2.5, and 600 frames at 0.07 are 10 x 0.07 = 0.7.
  double scaledSeconds;
};
void PrintTo(const ScaleCase& c, std::ostream* os) {
  *os << "scale: " << ::testing::PrintToString(c.scale) << ", "
      << "frames: " << ::testing::PrintToString(c.frames) << ", "
      << "scaledSeconds: " << ::testing::PrintToString(c.scaledSeconds);
}

class ScaledTime : public ::testing::TestWithParam<ScaleCase> {};

TEST_P(ScaledTime, IsRealTimeTimesTheScale) {
  Runtime rt;
  rt.time().setTimeScale(GetParam().scale);
  rt.runFrames(GetParam().frames);
  // The total is a sum of up to 600 rounded steps, so it is compared with a tolerance.
  EXPECT_NEAR(rt.time().time(), GetParam().scaledSeconds, 1e-9);
  EXPECT_NEAR(rt.time().realtime(), GetParam().frames / 60.0, 1e-9);
  // The last frame's step can still be read after the frames have run. It carries the scale, while
  // the unscaled step below does not.
  EXPECT_NEAR(rt.time().deltaTime(), GetParam().scale / 60, 1e-12);
  EXPECT_DOUBLE_EQ(rt.time().unscaledDeltaTime(), 1.0 / 60);
  EXPECT_EQ(rt.time().frameCount(), static_cast<uint64_t>(GetParam().frames));
}

INSTANTIATE_TEST_SUITE_P(Time, ScaledTime,
                         ::testing::Values(ScaleCase{1, 60, 1}, ScaleCase{0.5, 60, 0.5},
                                           ScaleCase{0, 60, 0}, ScaleCase{1.25, 120, 2.5},
                                           ScaleCase{0.07, 600, 0.7}),
                         [](const ::testing::TestParamInfo<ScaleCase>& info) {
                           // Test names may hold just letters, digits and underscores, so the
                           // decimal point of a scale like 0.5 has to be spelled another way.
                           return "Scale" + param_names::number(info.param.scale) + "For" +
                                  param_names::whole(info.param.frames) + "Frames";
                         });

TEST(Time, NegativeScaleIsTreatedAsZero) {
  Runtime rt;
  rt.time().setTimeScale(-1);
  rt.runFrames(10);
  // The value is limited when it is stored, not when it is used, so reading it back gives 0 and
  // time cannot run backwards.
  EXPECT_EQ(rt.time().timeScale(), 0);
  EXPECT_EQ(rt.time().time(), 0);
}

TEST(Time, EachRuntimeHasItsOwnClock) {
  Runtime paused;
  Runtime playing;
  paused.time().setTimeScale(0);
  paused.runFrames(30);
  playing.runFrames(30);
  EXPECT_EQ(paused.time().time(), 0);
  EXPECT_NEAR(playing.time().time(), 0.5, 1e-9);
}

TEST(Time, FrameTimeIsASetting) {
  // Replaces the usual 1/60 second per frame: ten frames of 0.1 make one second.
  Runtime rt({.frameTime = 0.1});
  rt.runFrames(10);
  EXPECT_NEAR(rt.time().realtime(), 1.0, 1e-9);
}

// Records the frame in which each kind of wait ends. The tests start the waits from outside, so
// the starting frame is known exactly.
class TestClockWaits : public Component {
 public:
  Routine scaled(double s) {
    co_await WaitSeconds{s};
    scaledDone = static_cast<int>(runtime().time().frameCount());
  }
  Routine real(double s) {
    co_await WaitRealSeconds{s};
    realDone = static_cast<int>(runtime().time().frameCount());
  }
  // -1 means the wait has not ended; it cannot be mistaken for a frame number, since those start
  // at 0.
  int scaledDone = -1;
  int realDone = -1;
};

TEST(Time, RealWaitIgnoresTheScale) {
  for (double scale : {0.0, 0.1, 1.0, 2.0}) {
    Runtime rt;
    auto& w = rt.createObject("W").addComponent<TestClockWaits>();
    rt.time().setTimeScale(scale);
    w.startRoutine(w.real(1));
    rt.runFrames(61);
    // The sixtieth frame completes the second. While a frame runs, the count holds the frames
    // finished before it, so the sixtieth reads 59. The scale of 0 is the strongest case: scaled
    // time stands still and the wait ends all the same.
    EXPECT_EQ(w.realDone, 59) << "scale " << scale;
  }
}

TEST(Time, ScaledWaitNeverEndsAtScaleZeroAndResumesCountingAfterwards) {
  Runtime rt;
  auto& w = rt.createObject("W").addComponent<TestClockWaits>();
  w.startRoutine(w.scaled(1));
  rt.runFrames(30);  // half a second
  rt.time().setTimeScale(0);
  // Long enough that a wait measured in frames or real time would have ended many times over.
  rt.runFrames(10000);
  EXPECT_EQ(w.scaledDone, -1);
  rt.time().setTimeScale(0.5);
  rt.runFrames(59);
  EXPECT_EQ(w.scaledDone, -1);
  rt.step();  // 60 frames at half speed make the missing half second
  // The wait ends in frame 30 + 10000 + 60 = 10090, which reads 10089 from inside. Before the
  // pause 30 frames gave half a second, and after it 60 frames at half speed give the other half.
  EXPECT_EQ(w.scaledDone, 10089);
}

}  // namespace
}  // namespace sniper::engine
