// Sound through SDL's audio device, written by its disk driver to a file of samples (32-bit
// floats, left and right) instead of a speaker.
#include "platform/window/sound/sound_output.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>

#include "platform/kits/vehicle_driver.h"
#include "platform/media/audio_log.h"
#include "platform/media/audio_source.h"
#include "platform/media/camera.h"
#include "support/temp_dir.h"

namespace sniper::window {
namespace {

using engine::GameObject;

struct Levels {
  float left = 0, right = 0;  // the loudest sample of each channel
};

class SoundOutputTest : public ::testing::Test {
 protected:
  SoundOutputTest() {
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", file_.c_str(), 1);
    GameObject& ear = rt_.createObject("Ear");
    ear.addComponent<media::Camera>();
    media::SynthVoice tone;
    tone.pitch = 300;
    clip_ = std::make_shared<media::SoundClip>("Tone", 0.3, std::vector<media::SynthVoice>{tone});
  }
  media::AudioSource& source(glm::vec3 at, bool spatial) {
    GameObject& o = rt_.createObject("Speaker");
    o.transform().setPosition(at);
    auto& s = o.addComponent<media::AudioSource>();
    s.setClip(clip_);
    s.setSpatial(spatial);
    return s;
  }
  // Plays what `play` starts for about a quarter of a second, then reads the file.
  template <class Play>
  Levels heard(Play play) {
    {
      SoundOutput out;
      if (!out.open()) return {-1, -1};
      out.update(rt_);
      play();
      out.update(rt_);
      SDL_Delay(250);
    }
    std::ifstream in(file_, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    Levels levels;
    for (size_t i = 0; i + 2 * sizeof(float) <= bytes.size(); i += 2 * sizeof(float)) {
      float lr[2];
      std::memcpy(lr, bytes.data() + i, sizeof lr);
      levels.left = std::max(levels.left, std::abs(lr[0]));
      levels.right = std::max(levels.right, std::abs(lr[1]));
    }
    return levels;
  }

  testing::TempDir dir_;
  std::string file_ = (dir_.path() / "sound.raw").string();
  engine::Runtime rt_;
  std::shared_ptr<media::SoundClip> clip_;
};

TEST_F(SoundOutputTest, APlayedClipIsHeard) {
  media::AudioSource& s = source({0, 0, 5}, false);
  const Levels l = heard([&] { s.play(); });
  if (l.left < 0) GTEST_SKIP() << "SDL's disk audio driver is not available";
  EXPECT_GT(l.left, 0.1f);
  EXPECT_NEAR(l.left, l.right, 1e-4f);  // a flat sound sits in the middle
}

// A script or a slow display lets the game run past a shot's sound before the device mixes it.
TEST_F(SoundOutputTest, AOneShotIsHeardWhenTheGameRanPastItsEndBeforeItWasMixed) {
  media::AudioSource& s = source({0, 0, 5}, false);
  const Levels l = heard([&] {
    s.playOneShot(clip_);
    rt_.runFrames(60);  // a second of game time; the clip lasts 0.3 s
  });
  if (l.left < 0) GTEST_SKIP() << "SDL's disk audio driver is not available";
  EXPECT_GT(l.left, 0.1f);
}

TEST_F(SoundOutputTest, TheMasterVolumeAtZeroSilencesEverything) {
  media::AudioSource& s = source({0, 0, 5}, false);
  rt_.device().setMasterVolume(0);
  const Levels l = heard([&] { s.play(); });
  if (l.left < 0) GTEST_SKIP() << "SDL's disk audio driver is not available";
  EXPECT_EQ(l.left, 0);
  EXPECT_EQ(l.right, 0);
}

TEST_F(SoundOutputTest, ASpatialSoundIsPannedToItsSideAndFadesWithDistance) {
  media::AudioSource& nearRight = source({5, 0, 0}, true);
  const Levels close = heard([&] { nearRight.play(); });
  if (close.left < 0) GTEST_SKIP() << "SDL's disk audio driver is not available";
  EXPECT_GT(close.right, 3 * close.left);
  nearRight.transform().setPosition({200, 0, 0});
  const Levels far = heard([&] { nearRight.play(); });
  EXPECT_LT(far.right, close.right / 4);
  EXPECT_GT(far.right, 0);  // faint, not gone
}

TEST_F(SoundOutputTest, AStoppedSourceFallsSilent) {
  media::AudioSource& s = source({0, 0, 5}, false);
  s.setLoop(true);
  SoundOutput out;
  if (!out.open()) GTEST_SKIP() << "SDL's disk audio driver is not available";
  s.play();
  out.update(rt_);
  EXPECT_EQ(out.voices(), 1);
  s.stop();
  out.update(rt_);
  EXPECT_EQ(out.voices(), 0);
}

// The world's hum is the window's own: heard, followed and stopped, never in the game's record.
TEST_F(SoundOutputTest, AVehicleUnderWayHumsOutsideTheGamesRecordUntilItBrakes) {
  rt_.assets().add(std::make_shared<media::SoundClip>("EngineHum", 0.3, clip_->synth()));
  GameObject& car = rt_.createObject("Car");
  car.transform().setPosition({0, 0, 5});
  auto& driver = car.addComponent<kits::VehicleDriver>();
  driver.setForwardSpeed(8);
  SoundOutput out;
  if (!out.open()) GTEST_SKIP() << "SDL's disk audio driver is not available";
  out.update(rt_);
  out.update(rt_);
  EXPECT_EQ(out.voices(), 1);  // one voice, kept from frame to frame
  EXPECT_TRUE(rt_.service<media::AudioLog>().plays().empty());
  driver.setBrake(true);
  out.update(rt_);
  EXPECT_EQ(out.voices(), 0);
}

}  // namespace
}  // namespace sniper::window
