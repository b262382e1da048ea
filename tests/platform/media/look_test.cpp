// The look the content declares: material colours and surfaces, sky colours, models of parts.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/engine_fixture.h"
#include "platform/engine/load_context.h"
#include "platform/engine/runtime.h"
#include "platform/media/manifest_fixture.h"
#include "platform/media/material.h"
#include "platform/media/model.h"
#include "platform/media/renderer.h"
#include "platform/media/texture.h"

namespace sniper::media {
namespace {

using engine::Vec3;

// Loads small manifests through the shared fixture and checks how materials, skies, textures and
// models look once read. Valid manifests are inspected through the runtime's asset library; faulty
// ones are turned into an error text that must mention the place and the cause. The texture tests
// also write files into and beside the content folder, because loading checks that a named picture
// exists there. Incomplete looks that still load are reported separately by lookMistake, and the
// last test follows a model on to the renderer that names it.
class LookManifest : public testing::ManifestFixture {};

// Covers three ways to write a colour: "#rrggbb", a list of three channels, and "#rgb", where each
// digit is doubled, so "#fc0" becomes ff, cc, 00.
TEST_F(LookManifest, AMaterialsSurfaceAndASkysColoursAreRead) {
  auto rt = load(R"(
materials:
  Paint: { colour: "#f4f4f0", metallic: 0.4 }
  Glass: { colour: [48, 72, 88], opacity: 0.8 }
  Flash: { colour: "#fc0", emissive: 1 }
  Grass: { colour: "#5f8a3c", pattern: Grass }
  Bare: ~
skies:
  Dusk: { top: "#2c3e78", horizon: "#f0a878", sun: "#ffb070", ambient: "#5a4a58" }
  Day: { top: "#4080c0", horizon: "#cfe2f0" }
)");
  const auto& assets = rt->assets();
  const Surface& paint = assets.get<Material>("Paint")->surface();
  // The colour is optional and dereferenced next, so a missing one has to end the test here.
  ASSERT_TRUE(paint.colour);
  EXPECT_EQ(*paint.colour, (Colour{0xf4, 0xf4, 0xf0}));
  EXPECT_FLOAT_EQ(paint.metallic, 0.4f);
  // Paint declares no opacity, so this is the default: fully opaque.
  EXPECT_FLOAT_EQ(paint.opacity, 1);
  EXPECT_EQ(*assets.get<Material>("Glass")->surface().colour, (Colour{48, 72, 88}));
  EXPECT_FLOAT_EQ(assets.get<Material>("Glass")->surface().opacity, 0.8f);
  EXPECT_EQ(*assets.get<Material>("Flash")->surface().colour, (Colour{0xff, 0xcc, 0}));
  EXPECT_EQ(assets.get<Material>("Grass")->surface().pattern, SurfacePattern::Grass);
  // An entry written as ~ still becomes a material, just one with no colour set.
  EXPECT_FALSE(assets.get<Material>("Bare")->surface().colour);
  const auto& sky = assets.get<Material>("Dusk")->skyColours();
  ASSERT_TRUE(sky);
  EXPECT_EQ(sky->top, (Colour{0x2c, 0x3e, 0x78}));
  EXPECT_EQ(sky->horizon, (Colour{0xf0, 0xa8, 0x78}));
  const auto& light = assets.get<Material>("Dusk")->skyLight();
  ASSERT_TRUE(light);
  EXPECT_EQ(light->sun, (Colour{0xff, 0xb0, 0x70}));
  EXPECT_EQ(light->ambient, (Colour{0x5a, 0x4a, 0x58}));
  // Day gives only top and horizon, so it has sky colours but no light. Sun and ambient come as a
  // pair, as the sky_sun_alone case below also shows.
  EXPECT_FALSE(assets.get<Material>("Day")->skyLight());
}

// Only what cannot load is refused here; a material that declares no colour loads (it is
// `sniper check`'s to name), so content without colours still plays.
TEST_F(LookManifest, LookMistakesAreRefusedNamingTheLineAndAsset) {
  struct Case {
    const char* name;
    const char* manifest;
    std::vector<std::string> mentions;
  };
  const std::vector<Case> cases = {
      {"colour_by_word", "materials:\n  Paint:\n    colour: red\n", {"assets.yaml:3:", "materials/Paint", "#rrggbb"}},
      {"hex_digit", "materials:\n  Paint: { colour: \"#12345g\" }\n", {"assets.yaml:2:", "#rrggbb"}},
      {"channel_over_255", "materials:\n  Paint: { colour: [256, 0, 0] }\n", {"assets.yaml:2:", "out of range"}},
      {"two_channels", "materials:\n  Paint: { colour: [1, 2] }\n", {"assets.yaml:2:", "#rrggbb"}},
      {"opacity_over_1", "materials:\n  Glass: { colour: \"#fff\", opacity: 1.5 }\n", {"materials/Glass", "'opacity' is a share"}},
      {"negative_glow", "materials:\n  Lamp: { colour: \"#fff\", emissive: -1 }\n", {"'emissive' is a share"}},
      {"unknown_pattern", "materials:\n  Ground: { colour: \"#fff\", pattern: Moss }\n", {"materials/Ground", "Moss"}},
      {"sky_top_alone", "skies:\n  Day: { top: \"#4080c0\" }\n", {"assets.yaml:2:", "skies/Day", "'horizon'"}},
      {"sky_sun_alone", "skies:\n  Night: { sun: \"#4080c0\" }\n", {"assets.yaml:2:", "skies/Night", "'ambient'"}},
      {"model_without_parts", "models:\n  Car: { parts: [] }\n", {"assets.yaml:2:", "models/Car", "at least one part"}},
      {"flat_part", "models:\n  Car:\n    parts:\n      - { size: [1, 0, 1] }\n", {"assets.yaml:4:", "models/Car", "more than 0"}},
      {"unknown_shape", "models:\n  Car:\n    parts:\n      - { shape: Torus }\n", {"assets.yaml:4:", "Torus"}},
      {"part_material_missing", "models:\n  Car:\n    parts:\n      - { material: Paint }\n", {"assets.yaml:4:", "unknown asset 'Paint'"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Every listed fragment must occur in the one message, in no set order; a failure prints the
    // manifest next to the error.
    const std::string error = errorOf(c.manifest);
    for (const std::string& m : c.mentions) EXPECT_NE(error.find(m), std::string::npos) << c.manifest << "\n-> " << error;
  }
}

TEST_F(LookManifest, ATextureNamesItsPictureFileFromTheContentFolderAndItsSize) {
  // Written before the load, which refuses a picture that is not there. Plain text will do, since
  // loading does not decode the picture.
  testing::writeFile(content.path() / "textures" / "arctic.png", "a picture");
  auto rt = load(R"(
textures:
  - Bricks
  - { name: "AWP 1", file: textures/arctic.png, size: 0.3 }
  - { name: "AWP 2", file: textures/../textures/arctic.png }
)");
  // A bare name in the list makes a texture with no file.
  EXPECT_TRUE(rt->assets().get<Texture>("Bricks")->file().empty());
  const auto arctic = rt->assets().get<Texture>("AWP 1");
  // Compares which file the paths lead to, not how they are spelled. AWP 2 takes a detour through
  // ".." yet loads too, because it ends up inside the content folder.
  EXPECT_TRUE(std::filesystem::equivalent(arctic->file(), content.path() / "textures" / "arctic.png"));
  EXPECT_FLOAT_EQ(arctic->size(), 0.3f);
  // AWP 2 gives no size and gets 1.
  EXPECT_FLOAT_EQ(rt->assets().get<Texture>("AWP 2")->size(), 1);
}

// A picture is read by the window only: the loader makes sure now that there is one to read,
// and that it lies inside the content folder.
TEST_F(LookManifest, ATexturesPictureFileMistakesNameTheLineAndTexture) {
  testing::writeFile(content.path() / "textures" / "arctic.png", "a picture");
  // This file really exists, so the out_of_the_folder case is refused for where it lies and not
  // for being missing.
  testing::writeFile(content.path().parent_path() / "outside.png", "a picture");
  struct Case {
    const char* name;
    const char* manifest;
    std::vector<std::string> mentions;
  };
  // Two kinds of refusal are kept apart: a path inside the folder with no regular file behind it
  // has "no picture file", while an outside, absolute or empty path must be "inside the content
  // folder".
  const std::vector<Case> cases = {
      {"missing_file", "textures:\n  - { name: Skin, file: textures/none.png }\n",
       {"assets.yaml:2:", "textures/Skin", "no picture file", "none.png"}},
      {"a_folder", "textures:\n  - { name: Skin, file: textures }\n", {"assets.yaml:2:", "no picture file"}},
      {"out_of_the_folder", "textures:\n  - { name: Skin, file: ../outside.png }\n",
       {"assets.yaml:2:", "textures/Skin", "inside the content folder"}},
      {"absolute", "textures:\n  - { name: Skin, file: /etc/passwd }\n", {"inside the content folder"}},
      {"empty_name", "textures:\n  - { name: Skin, file: \"\" }\n", {"inside the content folder"}},
      {"no_size", "textures:\n  - { name: Skin, file: textures/arctic.png, size: 0 }\n",
       {"assets.yaml:2:", "textures/Skin", "'size'"}},
      {"size_by_word", "textures:\n  - { name: Skin, file: textures/arctic.png, size: big }\n", {"assets.yaml:2:", "size"}},
      {"size_without_file", "textures:\n  - { name: Skin, size: 2 }\n", {"assets.yaml:2:", "give its 'file' too"}},
      {"unknown_key", "textures:\n  - { name: Skin, file: textures/arctic.png, tint: red }\n", {"assets.yaml:2:", "tint"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string error = errorOf(c.manifest);
    for (const std::string& m : c.mentions) EXPECT_NE(error.find(m), std::string::npos) << c.manifest << "\n-> " << error;
  }
}

TEST_F(LookManifest, LookMistakeNamesAMaterialWithoutColourAndASkyWithoutItsColours) {
  auto rt = load("materials:\n  Paint: { colour: \"#fff\" }\n  Bare: ~\nskies:\n  Day: ~\n  Dusk: { top: \"#000\", horizon: \"#fff\" }\n");
  // Skies are looked up as Material too, so one helper serves both sections. The name must exist,
  // as the result is dereferenced unchecked.
  const auto mistakeOf = [&](const char* name) { return lookMistake(*rt->assets().get<Material>(name)); };
  // An empty string means that nothing is wrong.
  EXPECT_EQ(mistakeOf("Paint"), "");
  EXPECT_EQ(mistakeOf("Dusk"), "");
  EXPECT_NE(mistakeOf("Bare").find("assets.yaml:3: materials/Bare: a material declares its colour"), std::string::npos);
  EXPECT_NE(mistakeOf("Day").find("assets.yaml:5: skies/Day"), std::string::npos);
  EXPECT_NE(mistakeOf("Day").find("'top', 'horizon'"), std::string::npos);
}

TEST_F(LookManifest, AModelsPartsKeepTheirSettingsAndAPartWithoutMaterialWearsTheRenderers) {
  auto rt = load(R"(
materials:
  Tyre: { colour: "#111" }
models:
  Car:
    parts:
      - { size: [2, 1, 4], offset: [0, 0.5, 0] }
      - { shape: Cylinder, size: [0.6, 0.2, 0.6], offset: [1, 0.3, 1.5], rotation: [0, 0, 90], material: Tyre, roll: true }
      - { shape: Box, size: [0.2, 0.05, 6], offset: [0, 1.2, 0], spin: [0, 720, 0], swing: 10 }
)");
  auto car = rt->assets().get<Model>("Car");
  ASSERT_TRUE(car);
  ASSERT_EQ(car->parts().size(), 3u);
  // The first part names no shape, so Box is the default.
  EXPECT_EQ(car->parts()[0].shape, PartShape::Box);
  // Null stands for the renderer's own material; a named one must be the very asset in the
  // library, as the next check shows.
  EXPECT_EQ(car->parts()[0].material, nullptr);
  EXPECT_EQ(car->parts()[1].material, rt->assets().get<Material>("Tyre"));
  EXPECT_TRUE(car->parts()[1].roll);
  EXPECT_EQ(car->parts()[2].spin, Vec3(0, 720, 0));
  EXPECT_FLOAT_EQ(car->parts()[2].swing, 10);
  // The bounds hold every part, the turned wheel included: it reaches 1 + 0.1 along x.
  EXPECT_NEAR(car->boundsMax().x, 1.1f, 1e-4f);
  // The long flat box is 6 deep around z = 0 and reaches 3, beyond the body's 2 and the wheel's
  // 1.5 + 0.3. Its spin is left out of the bounds: turned about y it would reach 3 along x as
  // well, not 1.1.
  EXPECT_NEAR(car->boundsMax().z, 3.0f, 1e-4f);
  // Body and wheel both touch the ground: 0.5 - 0.5 for the body, and 0.3 - 0.3 for the wheel,
  // whose 0.6 diameter stands upright after the 90 degree turn.
  EXPECT_NEAR(car->boundsMin().y, 0.0f, 1e-4f);
  // The flat box sits highest: 1.2 plus half of 0.05.
  EXPECT_NEAR(car->boundsMax().y, 1.225f, 1e-4f);
}

TEST_F(LookManifest, ARendererNamesItsModelAndOneNamingNoModelIsRefused) {
  // The model has to be in the library before a scene refers to it by name.
  auto rt = load("models:\n  Crate:\n    parts: [{ size: [1, 1, 1] }]\n");
  testing::addScene(*rt, "objects:\n  - name: Box\n    components: [{ type: Renderer, model: Crate }]\n");
  EXPECT_EQ(rt->findByPath("/Box")->getComponent<Renderer>()->model(), rt->assets().get<Model>("Crate"));
  try {
    testing::addScene(*rt, "objects:\n  - name: Van\n    components: [{ type: Renderer, model: Van }]\n");
    // Reached only when addScene does not throw; without it a silently accepted name would pass
    // the test.
    FAIL() << "a missing model loaded";
  } catch (const engine::LoadError& e) {
    EXPECT_NE(std::string(e.what()).find("unknown asset 'Van'"), std::string::npos) << e.what();
  }
}

}  // namespace
}  // namespace sniper::media
