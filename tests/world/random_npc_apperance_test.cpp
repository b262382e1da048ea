// Random looks: one material from the list on every renderer of a person or a vehicle.
#include "world/random_npc_apperance.h"

#include <gtest/gtest.h>

#include <set>

#include "platform/engine/engine_fixture.h"
#include "platform/engine/runtime.h"
#include "platform/media/material.h"
#include "support/case_printer.h"

namespace sniper {
namespace {

// A model with two skinned body parts and a plain body, all in "Original" at first.
std::string model(const std::string& looks) {
  // looks is a complete component in flow style, placed as the only component of the root.
  return R"(objects:
  - name: Model
    components:
      - )" + looks + R"(
    children:
      - { name: Torso, components: [{ type: SkinnedMeshRenderer, materials: [Original] }] }
      - { name: Legs, components: [{ type: SkinnedMeshRenderer, materials: [Original] }] }
      - { name: Body, components: [{ type: Renderer, materials: [Original] }] }
)";
}

// These fragments carry no leading comma; the callers put ", " between them.
const char* const kParts = "BodyParts: [/Model/Torso, /Model/Legs]";
const char* const kBody = "VehicleBody: [/Model/Body]";

using ::sniper::testing::PrintTo;  // cases print as their names

// What one model is given and which of its renderers should change; partsDressed covers torso and
// legs together, since both must carry the same material.
struct LooksCase {
  const char* name;
  std::string fields;
  bool partsDressed;
  bool bodyDressed;
};

class Looks : public ::testing::TestWithParam<LooksCase> {};

TEST_P(Looks, DressTheRightRenderersWithOneMaterial) {
  const LooksCase c = GetParam();
  engine::Runtime rt({.seed = 3});
  for (const char* name : {"Original", "Red", "Blue", "Green"}) rt.assets().add(std::make_shared<media::Material>(name));
  testing::addScene(rt, model("{ type: RandomNPCApperance, " + c.fields + " }"));
  rt.step();
  // Asking for the base Renderer also finds a SkinnedMeshRenderer, so the same lookup serves the
  // body parts and the plain body.
  const auto materialOf = [&](const char* path) {
    return rt.findByPath(path)->getComponent<media::Renderer>()->material()->name();
  };
  const auto& looks = *rt.findByPath("/Model")->getComponent<RandomNPCApperance>();
  // The expected name comes from the component's own pick, x, so the test does not depend on which
  // colour seed 3 gives. An empty list has no valid index and must be handled before at(), which
  // would throw.
  const std::string chosen = looks.materials.empty() ? "Original" : looks.materials.at(static_cast<size_t>(looks.x))->name();
  EXPECT_EQ(materialOf("/Model/Torso"), c.partsDressed ? chosen : "Original");
  EXPECT_EQ(materialOf("/Model/Legs"), c.partsDressed ? chosen : "Original");
  EXPECT_EQ(materialOf("/Model/Body"), c.bodyDressed ? chosen : "Original");
}

// The renderer left alone is checked as well: a person keeps its body in "Original", a vehicle its
// torso and legs. The name field becomes the test's suffix, so it must be unique and free of
// spaces.
INSTANTIATE_TEST_SUITE_P(
    Models, Looks,
    ::testing::Values(LooksCase{"Person", std::string(kParts) + ", " + kBody + ", materials: [Red, Blue, Green]", true, false},
                      LooksCase{"Vehicle", std::string(kParts) + ", " + kBody + ", isVehicle: true, materials: [Red, Blue, Green]", false, true},
                      // A vehicle without body renderers is dressed like a person.
                      LooksCase{"VehicleWithoutBody", std::string(kParts) + ", isVehicle: true, materials: [Red, Blue, Green]", true, false},
                      // Without materials everything keeps its scene materials.
                      LooksCase{"PersonWithoutMaterials", std::string(kParts) + ", " + kBody + ", materials: []", false, false},
                      LooksCase{"VehicleWithoutMaterials", std::string(kParts) + ", " + kBody + ", isVehicle: true, materials: []", false, false}),
    [](const ::testing::TestParamInfo<LooksCase>& info) { return std::string(info.param.name); });

TEST(RandomNPCApperance, CopiesOfOneModelSpreadOverTheMaterials) {
  std::set<std::string> seen;
  // A fresh runtime per seed gives one pick each. With three equally likely materials, 30 picks
  // would miss one with a chance of about 1 in 60000, and the seeds are fixed, so the result does
  // not vary between runs.
  for (uint64_t seed = 0; seed < 30; ++seed) {
    engine::Runtime rt({.seed = seed});
    for (const char* name : {"Original", "Red", "Blue", "Green"}) rt.assets().add(std::make_shared<media::Material>(name));
    testing::addScene(rt, model(std::string("{ type: RandomNPCApperance, ") + kParts + ", materials: [Red, Blue, Green] }"));
    rt.step();
    seen.insert(rt.findByPath("/Model/Torso")->getComponent<media::Renderer>()->material()->name());
  }
  // Equality also rules out "Original", so the torso must have been dressed in all 30 runs.
  EXPECT_EQ(seen, (std::set<std::string>{"Red", "Blue", "Green"}));
}

TEST(RandomNPCApperance, AnAbsentMaterialIsLoggedAndTheModelKeepsItsLooks) {
  engine::Runtime rt;
  rt.assets().add(std::make_shared<media::Material>("Original"));
  // In YAML ~ is null, so the list has one entry without a material, unlike the empty list above.
  // With a single entry the pick can only be index 0, the number the log message names.
  testing::addScene(rt, model(std::string("{ type: RandomNPCApperance, ") + kParts + ", materials: [~] }"));
  rt.step();
  EXPECT_TRUE(rt.log().contains("/Model: RandomNPCApperance's material 0 is absent"));
  EXPECT_EQ(rt.findByPath("/Model/Torso")->getComponent<media::Renderer>()->material()->name(), "Original");
}

}  // namespace
}  // namespace sniper
