// The asset manifest: every section with its settings, and its mistakes refused.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/engine_fixture.h"
#include "platform/engine/load_context.h"
#include "platform/engine/runtime.h"
#include "platform/media/manifest_fixture.h"
#include "platform/media/animator.h"
#include "platform/media/material.h"
#include "platform/media/scene_look.h"
#include "platform/media/sound_clip.h"
#include "platform/media/sprite.h"

namespace sniper::media {
namespace {

using engine::Vec2;

// Feeds whole manifests to the loader, first a valid one that uses the sections together, then a
// table of faulty ones. References between entries are checked by asking the asset library for
// both ends and comparing them, so a material must hold the same shader and texture that the
// library hands out. Faulty manifests yield an error text through the fixture, and each is
// searched for file, line, asset and cause.
class ManifestTest : public testing::ManifestFixture {};

TEST_F(ManifestTest, EverySectionLoadsWithItsSettingsWhateverTheirOrderInTheFile) {
  // Materials, skies and sprites come before the textures and shaders they name, so references
  // cannot be resolved in a single pass from top to bottom.
  auto rt = load(R"(
materials:
  GunSkin:
    shader: Mobile/Bumped Diffuse
    textures: { _MainTexture: AWP 0 }
    tiling: { _MainTexture: [2, 1] }
    offset: { _MainTexture: [0, 0.5] }
  Plain: ~
skies:
  - name: Dusk
    textures: { _MainTex: DuskTex }
sprites:
  - SoundOn
  - { name: SoundOff, texture: DuskTex }
textures: [AWP 0, DuskTex]
shaders: [Mobile/Bumped Diffuse]
clips:
  WoodHit: { length: 0.4 }
  Blast: ~
controllers:
  Walker: { states: [Idle, { name: Walk, length: 0.8 }] }
  FollowCam: ~
)");
  const engine::AssetLibrary& assets = rt->assets();
  auto gun = assets.get<Material>("GunSkin");
  // Ends the test when the entry is missing, since the lines below dereference it.
  ASSERT_TRUE(gun);
  EXPECT_EQ(gun->shader(), assets.get<Shader>("Mobile/Bumped Diffuse"));
  EXPECT_EQ(gun->texture("_MainTexture"), assets.get<Texture>("AWP 0"));
  EXPECT_EQ(gun->textureScale("_MainTexture"), Vec2(2, 1));
  EXPECT_EQ(gun->textureOffset("_MainTexture"), Vec2(0, 0.5f));
  auto plain = assets.get<Material>("Plain");
  ASSERT_TRUE(plain);
  EXPECT_FALSE(plain->shader());
  auto sky = assets.get<Material>("Dusk");
  ASSERT_TRUE(sky);
  // A sky is stored as a Material, and its picture is found under the main texture key.
  EXPECT_EQ(sky->texture(Material::kMainTex), assets.get<Texture>("DuskTex"));
  ASSERT_TRUE(assets.get<Sprite>("SoundOn"));
  // A sprite given by name alone exists but has no texture, unlike SoundOff, which names one.
  EXPECT_FALSE(assets.get<Sprite>("SoundOn")->texture());
  EXPECT_EQ(assets.get<Sprite>("SoundOff")->texture(), assets.get<Texture>("DuskTex"));
  EXPECT_DOUBLE_EQ(assets.get<SoundClip>("WoodHit")->length(), 0.4);
  // An entry of ~ falls back to the default length.
  EXPECT_DOUBLE_EQ(assets.get<SoundClip>("Blast")->length(), SoundClip::kDefaultLength);
  auto walker = assets.get<AnimatorController>("Walker");
  ASSERT_TRUE(walker);
  ASSERT_EQ(walker->states().size(), 2u);
  // The first listed state is the default one; Walk shows that a state may also be a record with
  // its own length.
  EXPECT_EQ(walker->defaultState()->name, "Idle");
  EXPECT_DOUBLE_EQ(walker->findState("Walk")->length, 0.8);
  EXPECT_FALSE(walker->accepts("Run"));
  // FollowCam lists no states and accepts a name it was never given, while Walker, which has a
  // list, refuses Run.
  EXPECT_TRUE(assets.get<AnimatorController>("FollowCam")->accepts("Still"));
}

TEST_F(ManifestTest, MistakesAreRefusedNamingFileLineAndAsset) {
  struct Case {
    const char* manifest;
    std::vector<std::string> mentions;
  };
  // Each case holds one mistake. The last shows that names are shared across kinds: a sprite
  // cannot be called Logo once a texture is. The Standard case names an asset that exists, so it
  // fails for its kind and not as unknown.
  const std::vector<Case> cases = {
      {"shaders: [Standard]\nmaterials:\n  Gun:\n    shader: Nope\n",
       {"assets.yaml:4:", "materials/Gun", "unknown asset 'Nope'"}},
      {"materials:\n  Gun: { textures: { _MainTex: Missing } }\n",
       {"assets.yaml:2:", "materials/Gun", "textures._MainTex", "unknown asset 'Missing'"}},
      {"shaders: [Standard]\nmaterials:\n  Gun: { textures: { _MainTex: Standard } }\n",
       {"assets.yaml:3:", "materials/Gun", "wrong kind"}},
      {"textures: [A]\nmaterials:\n  Gun:\n    colur: red\n", {"assets.yaml:4:", "materials/Gun", "unknown key 'colur'"}},
      {"textures:\n  - { name: A, tint: 3 }\n", {"assets.yaml:2:", "textures/A", "unknown key 'tint'"}},
      {"materials:\n  Gun: { tiling: { _MainTex: 2 } }\n", {"assets.yaml:2:", "tiling._MainTex", "[x, y]"}},
      {"clips:\n  Hit: { length: 0 }\n", {"assets.yaml:2:", "clips/Hit", "more than 0"}},
      {"sprites:\n  Logo: LogoTexture\n", {"assets.yaml:2:", "sprites/Logo", "expected a record"}},
      {"controllers:\n  Walker: { states: [Idle, Idle] }\n", {"assets.yaml:2:", "controllers/Walker", "listed twice"}},
      {"textures: [Logo]\nsprites: [Logo]\n", {"assets.yaml:2:", "sprites/Logo", "already used by the texture"}},
  };
  for (const Case& c : cases) {
    const std::string error = errorOf(c.manifest);
    // Looks for each fragment separately, so the wording between them may change without breaking
    // the test.
    for (const std::string& m : c.mentions) EXPECT_NE(error.find(m), std::string::npos) << c.manifest << "\n-> " << error;
  }
}

}  // namespace
}  // namespace sniper::media
