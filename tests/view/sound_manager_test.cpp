// SoundManager: hit sounds chosen by the name of what was struck.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/engine/engine_fixture.h"
#include "platform/engine/runtime.h"
#include "platform/media/audio_log.h"
#include "platform/media/sound_clip.h"
#include "view/sound_manager.h"
#include "support/case_printer.h"

namespace sniper {
namespace {

using engine::Vec3;

// Loads a scene with a SoundManager, passes it object names and reads from the AudioLog which clip
// was played. The constructor registers the clips before load names them in the scene, and played
// reduces the log to one string, empty for silence. The parameterised cases fix which name gives
// which clip; the single tests cover a missing clip, a missing source and overlapping sounds.
class SoundManagerTest : public ::testing::Test {
 protected:
  SoundManagerTest() {
    for (const char* clip : {"Wood", "Metal", "Grass", "Tree", "Building", "Car"})
      rt_.assets().add(std::make_shared<media::SoundClip>(clip));
  }
  SoundManager& load() {
    testing::addScene(rt_, R"(objects:
  - name: Sounds
    components:
      - { type: AudioSource }
      - { type: SoundManager, MetalSound: Metal, WoodSound: Wood, GrassSound: Grass, TreeSound: Tree,
          BuildingHitSound: Building, CarHitSound: Car }
)");
    rt_.step();
    return *SoundManager::ins(rt_);
  }
  // The clip of the only sound played so far, or "" when none was.
  std::string played() {
    const auto& plays = rt_.service<media::AudioLog>().plays();
    return plays.empty() ? "" : plays.back().clip;
  }
  engine::Runtime rt_;
};

using ::sniper::testing::PrintTo;  // cases print as their names

struct SoundCase {
  const char* name;
  const char* clip;
};

class HitSound : public SoundManagerTest, public ::testing::WithParamInterface<SoundCase> {};

TEST_P(HitSound, IsChosenByTheFirstGroupTheNameMentions) {
  load().PlaySound(GetParam().name);
  EXPECT_EQ(played(), GetParam().clip) << GetParam().name;
  // An expected silence is an empty string, whose first character is 0; the check is skipped then,
  // as back() needs a non-empty list.
  if (*GetParam().clip) {
    EXPECT_TRUE(rt_.service<media::AudioLog>().plays().back().oneShot);
  }
}

// Some names pin the order of the groups: "Crate Cube" gives Wood though "Crate" alone gives
// Metal, and "palm tree" gives Grass although a Tree clip is set.
INSTANTIATE_TEST_SUITE_P(Names, HitSound,
                         ::testing::Values(SoundCase{"Crate Cube", "Wood"}, SoundCase{"Park Bench 2", "Wood"},
                                           SoundCase{"Crate", "Metal"}, SoundCase{"StreetLight_04", "Metal"},
                                           SoundCase{"palm tree", "Grass"}, SoundCase{"Old Building", "Building"},
                                           SoundCase{"Vehicle Bus", "Car"}, SoundCase{"crate", ""},  // case matters
                                           SoundCase{"Rock", ""}),
    [](const ::testing::TestParamInfo<SoundCase>& info) {
      std::string name;
      // GoogleTest takes only letters, digits and underscores here and wants unique names, so the
      // spaces go: "Park Bench 2" becomes ParkBench2.
      for (const char* c = info.param.name; *c != 0; ++c)
        if (*c != ' ') name += *c;
      return name;
    });

TEST_F(SoundManagerTest, AGroupWithoutItsClipPlaysNothingRatherThanALaterGroup) {
  SoundManager& sounds = load();
  // The name used below also holds "Crate", which alone plays Metal; silence shows that the search
  // stops at the wood group.
  sounds.WoodSound = nullptr;
  sounds.PlaySound("Crate Cube");
  EXPECT_EQ(played(), "");
}

TEST_F(SoundManagerTest, WithoutASoundSourceNothingPlays) {
  testing::addScene(rt_, "objects: [{ name: Mute, components: [{ type: SoundManager, WoodSound: Wood }] }]");
  rt_.step();
  ASSERT_TRUE(SoundManager::ins(rt_));
  // "Bench" belongs to the wood group and that clip is set, so the missing AudioSource is what
  // keeps it silent.
  SoundManager::ins(rt_)->PlaySound("Bench");
  EXPECT_EQ(played(), "");
}

TEST_F(SoundManagerTest, SoundsPlayOverEachOther) {
  SoundManager& sounds = load();
  sounds.PlaySound("Bench");
  sounds.PlaySound("Vehicle");
  EXPECT_EQ(rt_.service<media::AudioLog>().plays().size(), 2u);
  EXPECT_TRUE(sounds.AS->isPlaying());
}

}  // namespace
}  // namespace sniper
