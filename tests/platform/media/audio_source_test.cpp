// Sound sources: plays in real time over the pitch, loops, one-shots, refusals, copies.
#include <gtest/gtest.h>

#include <memory>

#include "platform/engine/engine_fixture.h"
#include "platform/engine/runtime.h"
#include "platform/media/audio_log.h"
#include "platform/media/audio_source.h"
#include "platform/media/sound_clip.h"

namespace sniper::media {
namespace {

using engine::GameObject;
using engine::Runtime;
using testing::addScene;

// Runs sources against a frame clock and checks both isPlaying and the AudioLog, which records the
// plays that really started. The fixture has a one-second clip on /Target and a three-second one
// for one-shots, so frame counts turn directly into play lengths. Tests change settings through
// source(), start a play, advance the runtime and look again. Order matters throughout: a play
// keeps the pitch it began with, and a source that is off starts nothing.
class AudioTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The clips are added before the scene, whose AudioSource refers to Hit by name.
    rt.assets().add(std::make_shared<SoundClip>("Hit", 1.0));
    rt.assets().add(std::make_shared<SoundClip>("Blast", 3.0));
    addScene(rt, R"(
objects:
  - name: Target
    components: [{ type: AudioSource, clip: Hit, volume: 0.5 }]
)");
  }
  AudioSource& source() { return *rt.findByPath("/Target")->getComponent<AudioSource>(); }
  const std::deque<AudioPlay>& plays() { return rt.service<AudioLog>().plays(); }

  Runtime rt;  // 60 frames a second
};

TEST_F(AudioTest, APlayLastsTheClipLengthOverThePitchInRealTime) {
  struct Case {
    float pitch;
    int stillPlayingAfter;  // frames
    int doneAfter;
  };
  // Hit needs 60 frames divided by the size of the pitch: 60 at 1, 120 at 0.5, 30 at 2 and also at
  // -2, since the sign does not alter the length. Each case looks one frame before and one after
  // that point.
  for (const Case& c : {Case{1, 59, 61}, Case{0.5f, 119, 121}, Case{2, 29, 31}, Case{-2, 29, 31}}) {
    source().setPitch(c.pitch);
    source().play();
    rt.runFrames(c.stillPlayingAfter);
    EXPECT_TRUE(source().isPlaying()) << "pitch " << c.pitch;
    rt.runFrames(c.doneAfter - c.stillPlayingAfter);
    EXPECT_FALSE(source().isPlaying()) << "pitch " << c.pitch;
  }
}

TEST_F(AudioTest, SoundIgnoresTheTimeScaleAndPitchZeroHoldsIt) {
  rt.time().setTimeScale(0);
  source().play();
  rt.runFrames(61);
  EXPECT_FALSE(source().isPlaying());
  source().setPitch(0);
  source().play();
  // Ten seconds is ten times the clip's length, so a play at pitch 0 does not run out by itself;
  // stop ends it.
  rt.runFrames(600);
  EXPECT_TRUE(source().isPlaying());
  source().stop();
  EXPECT_FALSE(source().isPlaying());
}

TEST_F(AudioTest, PitchIsTakenWhenThePlayStarts) {
  source().play();
  source().setPitch(0.1f);  // too late for this play
  rt.runFrames(61);
  EXPECT_FALSE(source().isPlaying());
  // The log keeps the pitch at the start, 1, and not the 0.1 set afterwards.
  EXPECT_FLOAT_EQ(plays().back().pitch, 1);
}

TEST_F(AudioTest, ALoopPlaysUntilStopped) {
  source().setLoop(true);
  source().play();
  rt.runFrames(600);
  EXPECT_TRUE(source().isPlaying());
  source().stop();
  EXPECT_FALSE(source().isPlaying());
}

TEST_F(AudioTest, OneShotsPlayOverTheClipAndEveryPlayIsRecorded) {
  source().setPitch(0.95f);
  source().play();
  source().playOneShot(rt.assets().get<SoundClip>("Blast"));
  // ASSERT ends the test here if a play is missing, before the entries are indexed.
  ASSERT_EQ(plays().size(), 2u);
  EXPECT_EQ(plays()[0].clip, "Hit");
  EXPECT_EQ(plays()[0].source, "/Target");
  EXPECT_FLOAT_EQ(plays()[0].pitch, 0.95f);
  EXPECT_FLOAT_EQ(plays()[0].volume, 0.5f);
  EXPECT_FALSE(plays()[0].oneShot);
  EXPECT_EQ(plays()[1].clip, "Blast");
  EXPECT_TRUE(plays()[1].oneShot);
  EXPECT_EQ(source().clip()->name(), "Hit");  // the one-shot leaves the clip alone
  rt.runFrames(120);                          // the clip is over, the blast is not
  // At pitch 0.95 Hit is over after about 63 frames (60 / 0.95), so at frame 120 isPlaying can be
  // true only through the one-shot.
  EXPECT_TRUE(source().isPlaying());
  rt.runFrames(120);
  EXPECT_FALSE(source().isPlaying());
}

TEST_F(AudioTest, AnOffSourceRefusesToPlayAndSwitchingOffStopsIt) {
  source().play();
  source().setEnabled(false);
  EXPECT_FALSE(source().isPlaying());
  source().play();
  source().playOneShot(rt.assets().get<SoundClip>("Blast"));
  EXPECT_FALSE(source().isPlaying());
  // The refused play and one-shot add nothing to the log's plays; just the first one counts.
  EXPECT_EQ(plays().size(), 1u);
  EXPECT_TRUE(rt.log().contains("/Target#AudioSource: play refused"));

  source().setEnabled(true);
  source().play();
  // Deactivating the object silences the source even though the component itself stays enabled.
  source().gameObject().setActive(false);
  EXPECT_FALSE(source().isPlaying());
}

TEST_F(AudioTest, PlayingWithoutAClipIsRefused) {
  source().setClip(nullptr);
  source().play();
  source().playOneShot(nullptr);
  EXPECT_FALSE(source().isPlaying());
  EXPECT_TRUE(plays().empty());
  EXPECT_TRUE(rt.log().contains("there is no clip"));
}

TEST_F(AudioTest, PlayOnAwakePlaysEachTimeTheSourceComesOn) {
  GameObject& blast = rt.createObject("BlastEffect");
  // Switched off before the component is added, so clip and play-on-awake are both set by the time
  // the source first comes on.
  blast.setActive(false);
  AudioSource& s = blast.addComponent<AudioSource>();
  s.setClip(rt.assets().get<SoundClip>("Blast"));
  s.setPlayOnAwake(true);
  blast.setActive(true);
  EXPECT_TRUE(s.isPlaying());
  blast.setActive(false);
  blast.setActive(true);
  // Two activations give two records, although the three-second blast had not finished when the
  // object went off.
  EXPECT_EQ(plays().size(), 2u);
}

TEST_F(AudioTest, ACopyOfAPlayingSourceStartsSilent) {
  source().setLoop(true);
  source().play();
  GameObject& copy = rt.instantiate(*rt.findByPath("/Target"));
  AudioSource& copied = *copy.getComponent<AudioSource>();
  // The copy takes over the settings, loop and volume, but not the running play.
  EXPECT_FALSE(copied.isPlaying());
  EXPECT_TRUE(copied.loop());
  EXPECT_FLOAT_EQ(copied.volume(), 0.5f);
}

}  // namespace
}  // namespace sniper::media
