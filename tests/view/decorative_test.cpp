// Spinners, the drag-to-turn model, random skies and skins, and the one-state animation.
#include <gtest/gtest.h>

#include "platform/engine/registry.h"
#include "platform/engine/runtime.h"
#include "platform/engine/scene_loader.h"
#include "platform/media/animation.h"
#include "platform/media/material.h"
#include "platform/media/renderer.h"
#include "platform/media/scene_look.h"
#include "platform/media/skinned_mesh_renderer.h"
#include "view/material_changer.h"

namespace sniper {
namespace {

using engine::GameObject;
using engine::Runtime;

// Builds small YAML scenes in a headless runtime, runs a known number of frames and compares the
// resulting transforms, sky, materials and animation state with worked-out values. The constructor
// registers the materials first, because the scenes refer to them by name. load() only adds the
// objects; a test then steps the runtime so that the components can act. Random choices are pinned
// down either by offering a single candidate or by trying a fixed range of seeds.
class DecorativeTest : public ::testing::Test {
 protected:
  DecorativeTest() {
    for (const char* name : {"Day", "Dusk", "Skin A", "Skin B", "Original"})
      rt.assets().add(std::make_shared<media::Material>(name));
  }
  void load(const std::string& yaml) {
    for (auto& root : engine::SceneLoader(rt).buildFrom(YAML::Load(yaml), "test.yaml")) rt.addRoot(root);
  }
  GameObject& at(const char* path) { return *rt.findByPath(path); }
  // Converts to frames at 60 a second; adding 0.5 rounds to the nearest, so a product just under a
  // whole number does not lose a frame.
  void runSeconds(double s) { rt.runFrames(static_cast<int>(s * 60 + 0.5)); }

  Runtime rt;
};

TEST_F(DecorativeTest, SpinnersTurnAboutTheirOwnAxes) {
  // Default and Clock give no rates, so they check the components' own defaults: 5 degrees a
  // second about y and -10 about z.
  load(R"(objects:
  - { name: Default, components: [{ type: RotateObjectC }] }
  - { name: Tilted, rotation: [90, 0, 0], components: [{ type: RotateObjectC, rotateY: 0, rotateZ: 30 }] }
  - { name: Clock, components: [{ type: rotator }] })");
  runSeconds(1);
  EXPECT_NEAR(at("/Default").transform().eulerAngles().y, 5, 1e-3);
  // A turn about the tilted object's own z axis, which points down the world's y axis: that
  // axis stays put and the object's up swings 30 degrees within the ground plane.
  const engine::Vec3 forward = at("/Tilted").transform().forward();
  const engine::Vec3 up = at("/Tilted").transform().up();
  EXPECT_NEAR(forward.y, -1, 1e-4);
  // The up vector starts along world z after the tilt; 30 degrees takes it to (-sin 30, 0, cos 30)
  // = (-0.5, 0, 0.866).
  EXPECT_NEAR(up.x, -0.5, 1e-3);
  EXPECT_NEAR(up.y, 0, 1e-4);
  EXPECT_NEAR(up.z, 0.866, 1e-3);
  // Clockwise seen from the front: -10 degrees a second reads back as 350.
  EXPECT_NEAR(at("/Clock").transform().eulerAngles().z, 350, 1e-3);
}

TEST_F(DecorativeTest, SwipeModelTurnsSlowlyUntilDraggedThenFollowsTheDrag) {
  load("objects: [{ name: Model, components: [{ type: RotateObjectWithSwipe }] }]");
  runSeconds(1);  // 50 physics steps of 0.25 degrees
  EXPECT_NEAR(at("/Model").transform().eulerAngles().y, 12.5, 1e-2);

  // Both axes are zeroed along with the press, so the hold itself is the only thing that can stop
  // the turn.
  rt.device().setPointerHeld(1, true);
  rt.device().setAxis("Mouse X", 0);
  rt.device().setAxis("Mouse Y", 0);
  runSeconds(1);  // held without movement: no automatic turn
  EXPECT_NEAR(at("/Model").transform().eulerAngles().y, 12.5, 1e-2);

  rt.device().setAxis("Mouse X", -0.1f);  // per step: +0.1 degrees about y
  runSeconds(1);
  // 50 physics steps of 0.1 add 5 to 12.5. Had the automatic turn run as well, the angle would be
  // 30.
  EXPECT_NEAR(at("/Model").transform().eulerAngles().y, 17.5, 1e-2);
}

TEST_F(DecorativeTest, SkyChangerPicksOneOfItsSkies) {
  // With one sky in the list the random pick has a certain result.
  load("objects: [{ name: Sky, components: [{ type: SkyBoxChanger, Skyboxes: [Day] }] }]");
  rt.step();
  // An assertion that ends the test here, since the next line dereferences the sky.
  ASSERT_TRUE(rt.service<media::SceneLook>().skybox());
  EXPECT_EQ(rt.service<media::SceneLook>().skybox()->name(), "Day");
}

TEST_F(DecorativeTest, SkyChangersSpreadOverTheirSkies) {
  std::set<std::string> seen;
  // Fixed seeds 0 to 19 keep the outcome repeatable while giving both skies ample chance to come
  // up.
  for (uint64_t seed = 0; seed < 20; ++seed) {
    // The seed is given at construction, so each one needs its own runtime, with the skies
    // registered again; the fixture's runtime plays no part.
    Runtime other({.seed = seed});
    other.assets().add(std::make_shared<media::Material>("Day"));
    other.assets().add(std::make_shared<media::Material>("Dusk"));
    for (auto& root : engine::SceneLoader(other).buildFrom(
             YAML::Load("objects: [{ name: Sky, components: [{ type: SkyBoxChanger, Skyboxes: [Day, Dusk] }] }]"), "t"))
      other.addRoot(root);
    other.step();
    seen.insert(other.service<media::SceneLook>().skybox()->name());
  }
  // Comparing whole sets requires both skies to have appeared and nothing else.
  EXPECT_EQ(seen, (std::set<std::string>{"Day", "Dusk"}));
}

TEST_F(DecorativeTest, SkyChangerWithoutSkiesLogsTheMistakeAndLeavesTheSky) {
  load("objects: [{ name: Sky, components: [{ type: SkyBoxChanger }] }]");
  rt.step();
  EXPECT_FALSE(rt.service<media::SceneLook>().skybox());
  EXPECT_TRUE(rt.log().contains("Skyboxes is empty"));
}

// Body is the one child that qualifies: Hat is skinned but inactive, Sign is active but has a
// plain renderer. All start with the same material, so any change shows.
const char* kCharacter = R"(objects:
  - name: Walker
    components: [{ type: MaterialChanger, Skins: %SKINS% }]
    children:
      - { name: Body, components: [{ type: SkinnedMeshRenderer, materials: [Original] }] }
      - { name: Hat, active: false, components: [{ type: SkinnedMeshRenderer, materials: [Original] }] }
      - { name: Sign, components: [{ type: Renderer, materials: [Original] }] })";

std::string character(const std::string& skins) {
  std::string s = kCharacter;
  return s.replace(s.find("%SKINS%"), 7, skins);
}

TEST_F(DecorativeTest, MaterialChangerDressesEverySkinnedMeshBelowInOneSkin) {
  load(character("[Skin A]"));
  rt.step();
  // Asking for the base Renderer finds the skinned one too, so the same lookup serves all three
  // children.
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
  // Body would have qualified, so an empty list means that no renderers are kept when there is no
  // skin to give them.
  EXPECT_TRUE(at("/Walker").getComponent<MaterialChanger>()->Rend.empty());
}

TEST_F(DecorativeTest, PlayAnimationHoldsItsOneState) {
  load("objects: [{ name: Rex, components: [{ type: Animation }, { type: playAnimation }] }]");
  rt.step();
  EXPECT_EQ(at("/Rex").getComponent<media::Animation>()->stateName(), "Rex|Stand1B1");
  // Switching to another state from outside lasts at most until the next frame, which shows that
  // the component reasserts its state and does not merely set it at the start.
  at("/Rex").getComponent<media::Animation>()->play("Rex|Roar");
  rt.step();
  EXPECT_EQ(at("/Rex").getComponent<media::Animation>()->stateName(), "Rex|Stand1B1");
}

}  // namespace
}  // namespace sniper
