// Renderers share their materials; skinned renderers apart from plain ones.
#include <gtest/gtest.h>

#include <memory>

#include "platform/engine/engine_fixture.h"
#include "platform/engine/runtime.h"
#include "platform/media/material.h"
#include "platform/media/renderer.h"
#include "platform/media/skinned_mesh_renderer.h"

namespace sniper::media {
namespace {

using engine::GameObject;
using engine::Runtime;
using testing::addScene;

// Sets up one scene with three cases: Car with two materials, Person with one it shares with Car,
// and below Person two skinned renderers, of which Legs is inactive and has no materials.
class RendererTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Registered first, because the scene text refers to the materials by name.
    rt.assets().add(std::make_shared<Material>("Paint"));
    rt.assets().add(std::make_shared<Material>("Rust"));
    rt.assets().add(std::make_shared<Texture>("Camo"));
    addScene(rt, R"(
objects:
  - name: Car
    components: [{ type: Renderer, materials: [Paint, Rust] }]
  - name: Person
    components: [{ type: Renderer, materials: [Paint] }]
    children:
      - name: Head
        components: [{ type: SkinnedMeshRenderer, materials: [Rust] }]
      - name: Legs
        active: false
        components: [{ type: SkinnedMeshRenderer }]
)");
  }
  // Dereferences both lookups, so the path must exist and carry a Renderer or a type derived from
  // it.
  Renderer& rendererOf(const char* path) { return *rt.findByPath(path)->getComponent<Renderer>(); }

  Runtime rt;
};

TEST_F(RendererTest, MaterialsAreSharedSoAChangeShowsOnEveryRendererUsingThem) {
  // Written through Car and read through Person: both hold the same Paint object. Head holds Rust
  // and must not change.
  rendererOf("/Car").material()->setTexture("_MainTexture", rt.assets().get<Texture>("Camo"));
  EXPECT_EQ(rendererOf("/Person").material()->texture("_MainTexture"), rt.assets().get<Texture>("Camo"));
  EXPECT_EQ(rt.assets().get<Material>("Paint")->texture("_MainTexture"), rt.assets().get<Texture>("Camo"));
  EXPECT_EQ(rendererOf("/Person/Head").material()->texture("_MainTexture"), nullptr);
}

TEST_F(RendererTest, SetMaterialReplacesOnlyTheFirstOrFillsAnEmptyList) {
  auto rust = rt.assets().get<Material>("Rust");
  auto paint = rt.assets().get<Material>("Paint");
  Renderer& car = rendererOf("/Car");
  // Only slot 0 is replaced: [Paint, Rust] becomes [Rust, Rust].
  car.setMaterial(rust);
  EXPECT_EQ(car.materials(), (Renderer::Materials{rust, rust}));
  Renderer& legs = *rt.findByPath("/Person/Legs")->getComponent<Renderer>();
  EXPECT_EQ(legs.material(), nullptr);
  // The list was empty, so this adds the first entry and gives [Paint].
  legs.setMaterial(paint);
  EXPECT_EQ(legs.materials(), Renderer::Materials{paint});
}

TEST_F(RendererTest, SkinnedRenderersAreFoundApartFromPlainOnes) {
  GameObject& person = *rt.findByPath("/Person");
  // The flag true takes in inactive objects, so Head and Legs both count. Without it only Head is
  // left.
  EXPECT_EQ(person.getComponentsInChildren<SkinnedMeshRenderer>(true).size(), 2u);
  EXPECT_EQ(person.getComponentsInChildren<SkinnedMeshRenderer>().size(), 1u);  // Legs is inactive
  EXPECT_EQ(person.getComponentsInChildren<Renderer>(true).size(), 3u);
  // Person's own renderer is plain, and the lookup neither accepts it as skinned nor searches the
  // children.
  EXPECT_EQ(person.getComponent<SkinnedMeshRenderer>(), nullptr);
}

}  // namespace
}  // namespace sniper::media
