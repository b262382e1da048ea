// Sounds from an animator state: on entering it, again whenever the state has run past its
// point and the sound has ended, and a behaviour that plays its own way.
#include "world/sound_behavior.h"

#include <gtest/gtest.h>
#include <yaml-cpp/yaml.h>

#include "platform/engine/runtime.h"
#include "platform/engine/scene_loader.h"
#include "platform/media/audio_log.h"

namespace sniper {
namespace {

class StateSoundTest : public ::testing::Test {
 protected:
  // The dog barks first (a 2 s state); `fields` go to its SoundBehavior, `more` are further
  // components of the dog.
  void load(const std::string& fields, const std::string& more = "") {
    rt_.assets().add(std::make_shared<media::AnimatorController>(
        "Dog", std::vector<media::AnimatorState>{{"Bark", 2}, {"Sit", 1}}));
    rt_.assets().add(std::make_shared<media::SoundClip>("Woof", 0.5));
    rt_.assets().add(std::make_shared<media::SoundClip>("Yap", 0.5));
    const std::string scene = R"(objects:
  - name: Dog
    components:
      - { type: Animator, controller: Dog }
      - { type: SoundBehavior, sounds: [Woof, Yap])" + fields + R"( }
)" + more;
    for (auto& root : engine::SceneLoader(rt_).buildFrom(YAML::Load(scene), "dog.yaml")) rt_.addRoot(std::move(root));
    rt_.step();
  }
  size_t plays() { return rt_.service<media::AudioLog>().plays().size(); }
  media::AudioSource* source() { return rt_.findByPath("/Dog")->getComponent<media::AudioSource>(); }

  engine::Runtime rt_;
};

TEST_F(StateSoundTest, EnteringTheStateAddsAPositionalSourceAndPlays) {
  load(", State: Bark, pitch: 1.5, volume: 0.25");
  ASSERT_NE(source(), nullptr);
  EXPECT_TRUE(source()->spatial());
  EXPECT_TRUE(source()->isPlaying());
  EXPECT_FLOAT_EQ(source()->pitch(), 1.5f);
  EXPECT_FLOAT_EQ(source()->volume(), 0.25f);
  const std::string clip = source()->clip()->name();
  EXPECT_TRUE(clip == "Woof" || clip == "Yap");
  EXPECT_EQ(plays(), 1u);
}

TEST_F(StateSoundTest, TheCharactersOwnSourceIsUsed) {
  load(", State: Bark", "      - { type: AudioSource, spatial: false }\n");
  EXPECT_EQ(rt_.findByPath("/Dog")->getComponents<media::AudioSource>().size(), 1u);
  EXPECT_EQ(rt_.findByPath("/Dog")->getComponent<SoundBehavior>()->_audio.get(), source());
  EXPECT_TRUE(source()->spatial());
  EXPECT_EQ(plays(), 1u);
}

TEST_F(StateSoundTest, OtherStatesStaySilent) {
  load(", State: Sit");
  EXPECT_EQ(source(), nullptr);
  EXPECT_EQ(plays(), 0u);
}

TEST_F(StateSoundTest, PlayingOnTimeRepeatsOnceTheStateIsPastItsPointAndTheSoundHasEnded) {
  load(", State: Bark, playOnEnter: false, playOnTime: true, NormalizedTime: 0.5");
  EXPECT_EQ(plays(), 0u);
  rt_.runFrames(55);  // 0.93 s of a 2 s state: not past half yet
  EXPECT_EQ(plays(), 0u);
  rt_.runFrames(10);
  EXPECT_EQ(plays(), 1u);
  rt_.runFrames(15);  // the half-second sound is still playing
  EXPECT_EQ(plays(), 1u);
  rt_.runFrames(20);
  EXPECT_EQ(plays(), 2u);
}

TEST_F(StateSoundTest, ADisabledSourcePlaysNothing) {
  load("", "      - { type: AudioSource, enabled: false }\n");
  EXPECT_EQ(plays(), 0u);
}

// A behaviour that plays its own way.
class CountingSound : public SoundBehavior {
 public:
  int calls = 0;
  void PlaySound() override { ++calls; }
};

TEST(StateSound, PlaySoundCanBeOverridden) {
  engine::Runtime rt;
  engine::GameObject& dog = rt.createObject("Dog");
  auto& animator = dog.addComponent<media::Animator>();
  animator.setController(std::make_shared<media::AnimatorController>("Dog"));
  auto& sound = dog.addComponent<CountingSound>();
  animator.play("Bark");
  EXPECT_EQ(sound.calls, 1);
  EXPECT_TRUE(rt.service<media::AudioLog>().plays().empty());
}

}  // namespace
}  // namespace sniper
