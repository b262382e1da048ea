// Random skies.
#include "view/decorative_fixture.h"

namespace sniper {
namespace {

using engine::Runtime;
using testing::DecorativeTest;

// Steps scenes that hold a SkyBoxChanger and reads the skybox then set in the SceneLook service. A
// single listed sky must be the one shown, and two listed skies must both turn up over a run of
// seeds. With no skies the skybox stays unset and the log tells the mistake.
TEST_F(DecorativeTest, SkyChangerPicksOneOfItsSkies) {
  load("objects: [{ name: Sky, components: [{ type: SkyBoxChanger, Skyboxes: [Day] }] }]");
  rt.step();
  ASSERT_TRUE(rt.service<media::SceneLook>().skybox());
  EXPECT_EQ(rt.service<media::SceneLook>().skybox()->name(), "Day");
}

TEST_F(DecorativeTest, SkyChangersSpreadOverTheirSkies) {
  std::set<std::string> seen;
  // One draw shows one sky, so runtimes with seeds 0 to 19 are tried; the set keeps each name
  // once.
  for (uint64_t seed = 0; seed < 20; ++seed) {
    Runtime other({.seed = seed});
    other.assets().add(std::make_shared<media::Material>("Day"));
    other.assets().add(std::make_shared<media::Material>("Dusk"));
    for (auto& root : engine::SceneLoader(other).buildFrom(
             YAML::Load("objects: [{ name: Sky, components: [{ type: SkyBoxChanger, Skyboxes: [Day, Dusk] }] }]"), "t"))
      other.addRoot(std::move(root));
    other.step();
    seen.insert(other.service<media::SceneLook>().skybox()->name());
  }
  EXPECT_EQ(seen, (std::set<std::string>{"Day", "Dusk"}));
}

TEST_F(DecorativeTest, SkyChangerWithoutSkiesLogsTheMistakeAndLeavesTheSky) {
  load("objects: [{ name: Sky, components: [{ type: SkyBoxChanger }] }]");
  rt.step();
  EXPECT_FALSE(rt.service<media::SceneLook>().skybox());
  EXPECT_TRUE(rt.log().contains("Skyboxes is empty"));
}

}  // namespace
}  // namespace sniper
