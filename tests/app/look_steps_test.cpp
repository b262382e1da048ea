// What scripts can observe of looks and sounds, and the object steps beside them, on a small
// content folder of their own: materials, the sky, animators, animations, sounds, analytics,
// a component's enabled flag and n-th component, parents, moves and pointer drags.
#include <gtest/gtest.h>

#include <sstream>

#include "platform/engine/engine_fixture.h"
#include "script_runner.h"

namespace sniper::app {
namespace {

// GunSkin sets everything a material can be asked about here, while Plain sets nothing and so
// shows the defaults: no shader, no texture and a tiling of [1, 1]. No material uses Bricks, which
// lets a mismatch case name a real texture that is the wrong one.
constexpr const char* kAssets = R"(
textures: [Bricks, "AWP 1"]
shaders: ["Mobile/Bumped Diffuse"]
materials:
  GunSkin: { shader: Mobile/Bumped Diffuse, textures: { _MainTex: "AWP 1" }, tiling: { _MainTex: [2, 1] } }
  Plain: ~
skies: [Dusk]
clips: { WoodHit: { length: 0.4 } }
controllers:
  Walker: { states: [Idle, Walk] }
)";

// Gun carries two Images so that indexed addresses can be told apart: #Image is the first, with
// fill 0.25, and #Image[1] the second, with fill 0.75 and disabled. Speaker plays on awake, so a
// sound is there to observe without any step asking for it.
constexpr const char* kScene = R"(
objects:
  - name: Gun
    components:
      - { type: Renderer, materials: [GunSkin] }
      - { type: Image, fillAmount: 0.25 }
      - { type: Image, fillAmount: 0.75, enabled: false }
  - name: Sky
    components: [{ type: SkyBoxChanger, Skyboxes: [Dusk] }]
  - name: Deer
    components: [{ type: Animator, controller: Walker }]
    children:
      - name: Rex
        components: [{ type: Animation }, { type: playAnimation }]
  - name: Speaker
    components: [{ type: AudioSource, clip: WoodHit, pitch: 1.5, volume: 0.5, playOnAwake: true }]
  - name: Model
    components: [{ type: RotateObjectWithSwipe, horizontalSpeed: 1, verticalSpeed: 1, rotationSpeed: 0 }]
)";

// The code is 0 when all steps pass and 1 when one fails; err holds what runScript wrote to its
// error stream.
struct Outcome {
  int code;
  std::string err;
};

class LookSteps : public ::testing::Test {
 protected:
  LookSteps() {
    testing::writeFile(content_.path() / "assets.yaml", kAssets);
    content_.scene("Look", kScene);
  }
  // Steps are pasted below a list that is already open, so each must begin with two spaces and a
  // dash. The folder comes in through the options, which is why the script has no content line,
  // and no data folder is set, so stored progress doesn't pass from one run to the next.
  Outcome run(const std::string& steps) {
    const auto file = content_.path() / "script.yaml";
    testing::writeFile(file, "steps:\n  - frames: 1\n" + steps);
    std::ostringstream out, err;
    ScriptOptions options;
    options.content = content_.path();
    const int code = runScript(file, options, out, err);
    return {code, err.str()};
  }
  testing::ContentFolder content_{{"Look"}};
};

// A material can be named directly, as GunSkin, or reached through the object that wears it, as
// /Gun. After mark_sounds only later sounds count: WoodHit satisfies the first expectation, yet
// the list must be empty one frame after the mark.
TEST_F(LookSteps, MaterialsSkyAnimatorsAnimationsAndSoundsAreObservable) {
  const Outcome r = run(R"(  - expect:
      material:
        GunSkin: { shader: Mobile/Bumped Diffuse, textures: { _MainTex: "AWP 1" }, tiling: { _MainTex: [2, 1] } }
        /Gun: { shader: Mobile/Bumped Diffuse }
        Plain: { shader: ~, textures: { _MainTex: ~ }, tiling: { _MainTex: [1, 1] } }
      sky: Dusk
      animator: { /Deer: { state: Idle, params: { AnimState: 0, Running: false } } }
      animation: { /Deer/Rex: "Rex|Stand1B1" }
      sounds: [{ clip: WoodHit, source: /Speaker, pitch: 1.5, volume: { near: 0.5, within: 0.01 } }]
  - mark_sounds: true
  - frames: 1
  - expect: { sounds: [] }
)");
  EXPECT_EQ(r.code, 0) << r.err;
}

// Each case breaks one expectation against the same scene. Image indices count from zero, so with
// two Images [2] is already out of range. A fill near 0.5 within 0.1 accepts 0.4 to 0.6 and
// therefore rejects Gun's 0.25.
TEST_F(LookSteps, EachMismatchNamesWhatWasExpectedAndFound) {
  const struct {
    const char* expect;
    const char* message;
  } cases[] = {
      {"material: { GunSkin: { textures: { _MainTex: Bricks } } }", "textures _MainTex of GunSkin: expected \"Bricks\", found \"AWP 1\""},
      {"material: { GunSkn: { shader: ~ } }", "no material 'GunSkn' (did you mean 'GunSkin'?)"},
      {"sky: Noon", "sky: expected Noon, found Dusk"},
      {"animator: { /Deer: { state: Walk } }", "state of /Deer: expected Walk, found Idle"},
      {"animation: { /Deer/Rex: Sleep }", "animation of /Deer/Rex: expected Sleep"},
      {"sounds: [{ clip: Blast }]", "sound {clip: Blast}: expected played, found { clip: WoodHit"},
      {"analytics: progress", "an event containing \"progress\""},
      {"field: { \"/Gun#Image[1].enabled\": true }", "/Gun#Image[1].enabled: expected \"true\", found \"false\""},
      {"field: { \"/Gun#Image[2].fillAmount\": 1 }", "/Gun has 2 Image component(s), no [2]"},
      {"fill: { /Gun: { near: 0.5, within: 0.1 } }", "fill of /Gun: expected {near: 0.5, within: 0.1}, found 0.25"},
      {"parent: { /Deer/Rex: ~ }", "parent of /Deer/Rex: expected ~, found /Deer"},
  };
  for (const auto& c : cases) {
    // The case text goes inside a one-line YAML map, so it must itself be valid there; that is why
    // keys holding a # or brackets are quoted.
    const Outcome r = run(std::string("  - expect: { ") + c.expect + " }\n");
    EXPECT_EQ(r.code, 1) << c.expect;
    EXPECT_NE(r.err.find(c.message), std::string::npos) << c.expect << "\n" << r.err;
  }
}

// Fill reads the first Image: 0.25 lies within 0.2 to 0.4. Rex has no offset of its own, so moving
// its parent Deer to [1, 2, 3] puts Rex there too. For the drag, an axis value of 2 at speed 1
// turns Model by -2 degrees a step; nine steps make -18, which reads as 342 because angles wrap at
// 360.
TEST_F(LookSteps, ComponentsObjectsAndThePointerCanBeSteeredAndRead) {
  const Outcome r = run(R"(  - expect:
      field: { "/Gun#Image[1].fillAmount": 0.75, "/Gun#Image[1].enabled": false, /Gun#Image.enabled: true }
      fill: { /Gun: { near: 0.3, within: 0.1 } }
      parent: { /Deer/Rex: /Deer, /Deer: ~ }
  - set: { target: "/Gun#Image[1]", field: enabled, value: true }
  - expect: { field: { "/Gun#Image[1].enabled": true } }
  - move: { target: /Deer, to: [1, 2, 3], rotation: [0, 90, 0] }
  - expect: { position: { /Deer/Rex: [1, 2, 3] }, rotation: { /Deer: [0, 90, 0] } }
  - drag: { button: 1, axes: { Mouse X: 2 }, frames: 10 }
  - expect: { rotation: { /Model: [0, 342, 0] } }   # nine physics steps of -2 degrees
)");
  EXPECT_EQ(r.code, 0) << r.err;
}

}  // namespace
}  // namespace sniper::app
