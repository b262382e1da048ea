#include "platform/window/world/scene_view.h"

#include <gtest/gtest.h>

#include "platform/media/camera.h"
#include "platform/media/renderer.h"
#include "platform/media/skinned_mesh_renderer.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/sphere_collider.h"
#include "platform/window/world/palette.h"

namespace sniper::window {
namespace {

using engine::GameObject;

constexpr const char* kNight = "Night";

class SceneViewTest : public ::testing::Test {
 protected:
  GameObject& camera(const char* name, float depth, glm::vec3 at = {0, 0, -10}) {
    GameObject& o = rt_.createObject(name);
    o.transform().setPosition(at);
    o.addComponent<media::Camera>().setDepth(depth);
    return o;
  }
  std::shared_ptr<media::Material> material(const char* name) {
    auto m = std::make_shared<media::Material>(name);
    rt_.assets().add(m);
    return m;
  }
  engine::Runtime rt_;
};

TEST_F(SceneViewTest, TheCameraInViewIsTheDeepestEnabledOne) {
  camera("Low", 0);
  GameObject& high = camera("High", 2);
  GameObject& off = camera("Off", 5);
  off.getComponent<media::Camera>()->setEnabled(false);
  GameObject& gone = camera("Gone", 9);
  gone.setActive(false);
  const SceneView v = gatherView(rt_, kNight);
  ASSERT_NE(v.camera, nullptr);
  EXPECT_EQ(&v.camera->gameObject(), &high);
  EXPECT_FLOAT_EQ(v.fieldOfView, 60);
}

TEST_F(SceneViewTest, WithoutACameraNothingOfTheWorldIsGathered) {
  rt_.createObject("Crate").addComponent<physics::BoxCollider>();
  const SceneView v = gatherView(rt_, kNight);
  EXPECT_EQ(v.camera, nullptr);
  EXPECT_TRUE(v.shapes.empty());
  EXPECT_EQ(v.sky, kDaySky);
}

TEST_F(SceneViewTest, CollidersBecomePrimitivesAndTriggersAreNotSeen) {
  camera("Eye", 0);
  GameObject& crate = rt_.createObject("Crate");
  crate.transform().setPosition({1, 2, 3});
  crate.addComponent<physics::BoxCollider>().size = {2, 4, 6};
  rt_.createObject("Ball").addComponent<physics::SphereCollider>().radius = 2;
  rt_.createObject("Body").addComponent<physics::CapsuleCollider>();  // radius 0.5, height 2
  rt_.createObject("Zone").addComponent<physics::BoxCollider>().isTrigger = true;
  const SceneView v = gatherView(rt_, kNight);
  ASSERT_EQ(v.shapes.size(), 5u);  // box, sphere, capsule = cylinder + two half balls
  EXPECT_EQ(v.shapes[0].primitive, Primitive::Box);
  EXPECT_EQ(glm::vec3(v.shapes[0].model[3]), glm::vec3(1, 2, 3));
  EXPECT_EQ(glm::vec3(v.shapes[0].model[0][0], v.shapes[0].model[1][1], v.shapes[0].model[2][2]), glm::vec3(2, 4, 6));
  EXPECT_EQ(v.shapes[1].primitive, Primitive::Sphere);
  EXPECT_FLOAT_EQ(v.shapes[1].model[0][0], 4);  // the unit sphere has a diameter of 1
  EXPECT_EQ(v.shapes[2].primitive, Primitive::Cylinder);
  EXPECT_FLOAT_EQ(v.shapes[2].model[1][1], 1);  // the height between the two half balls
  EXPECT_EQ(v.shapes[3].primitive, Primitive::Hemisphere);
  EXPECT_EQ(v.shapes[4].primitive, Primitive::Hemisphere);
}

TEST_F(SceneViewTest, ARendererColoursItsColliderOrDrawsItselfAndNightVisionGlows) {
  camera("Eye", 0);
  GameObject& car = rt_.createObject("Car");
  car.addComponent<physics::BoxCollider>();
  GameObject& paint = rt_.createObject("Paint", &car);
  paint.addComponent<media::Renderer>().setMaterials({material("Red")});
  GameObject& deer = rt_.createObject("Deer");
  auto skin = material("Skin");
  deer.addComponent<media::SkinnedMeshRenderer>().setMaterials({skin});
  SceneView v = gatherView(rt_, kNight);
  ASSERT_EQ(v.shapes.size(), 2u);
  EXPECT_EQ(v.shapes[0].colour, colourOfName("Red"));
  EXPECT_EQ(v.shapes[1].primitive, Primitive::Cylinder);
  EXPECT_FALSE(v.nightVision);
  EXPECT_FALSE(v.shapes[1].glows);

  skin->setShader(std::make_shared<media::Shader>(kNight));
  v = gatherView(rt_, kNight);
  EXPECT_TRUE(v.nightVision);
  EXPECT_TRUE(v.shapes[1].glows);
  EXPECT_FALSE(v.shapes[0].glows);
}

TEST_F(SceneViewTest, AWideFlatBoxIsGroundAndAShapeAroundTheEyeIsLeftOut) {
  camera("Eye", 0, {0, 1.6f, 0});
  GameObject& ground = rt_.createObject("Ground");
  ground.transform().setPosition({0, -0.5f, 0});
  ground.addComponent<physics::BoxCollider>().size = {400, 1, 400};
  rt_.createObject("Head").transform().setPosition({0, 1.6f, 0});
  rt_.findByPath("/Head")->addComponent<physics::BoxCollider>();
  const SceneView v = gatherView(rt_, kNight);
  ASSERT_EQ(v.shapes.size(), 1u);
  EXPECT_EQ(v.shapes[0].colour, kGround);
}

}  // namespace
}  // namespace sniper::window
