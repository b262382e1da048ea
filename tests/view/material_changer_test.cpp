// Random skins for every skinned mesh below.
#include "view/decorative_fixture.h"

namespace sniper {
namespace {

using testing::DecorativeTest;

// %SKINS% stands where the YAML list goes. The three children differ in one respect each: an
// active skinned mesh, an inactive one and a plain renderer.
const char* kCharacter = R"(objects:
  - name: Walker
    components: [{ type: MaterialChanger, Skins: %SKINS% }]
    children:
      - { name: Body, components: [{ type: SkinnedMeshRenderer, materials: [Original] }] }
      - { name: Hat, active: false, components: [{ type: SkinnedMeshRenderer, materials: [Original] }] }
      - { name: Sign, components: [{ type: Renderer, materials: [Original] }] })";

std::string character(const std::string& skins) {
  std::string s = kCharacter;
  // 7 is the length of "%SKINS%"; the two must change together. The replacement works on a copy,
  // so the template serves further tests.
  return s.replace(s.find("%SKINS%"), 7, skins);
}

TEST_F(DecorativeTest, MaterialChangerDressesEverySkinnedMeshBelowInOneSkin) {
  // A list of one makes the random choice certain.
  load(character("[Skin A]"));
  rt.step();
  EXPECT_EQ(at("/Walker/Body").getComponent<media::Renderer>()->material()->name(), "Skin A");
  // Only active skinned meshes are found, and plain renderers keep their look.
  EXPECT_EQ(at("/Walker/Hat").getComponent<media::Renderer>()->material()->name(), "Original");
  EXPECT_EQ(at("/Walker/Sign").getComponent<media::Renderer>()->material()->name(), "Original");
  // Body alone was collected.
  EXPECT_EQ(at("/Walker").getComponent<MaterialChanger>()->Rend.size(), 1u);
}

TEST_F(DecorativeTest, MaterialChangerWithoutSkinsLeavesTheCharacterAsItIs) {
  load(character("[]"));
  rt.step();
  EXPECT_EQ(at("/Walker/Body").getComponent<media::Renderer>()->material()->name(), "Original");
  // With no skins to choose from, not even the active mesh is collected.
  EXPECT_TRUE(at("/Walker").getComponent<MaterialChanger>()->Rend.empty());
}

}  // namespace
}  // namespace sniper
