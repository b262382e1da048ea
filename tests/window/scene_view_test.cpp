#include "platform/window/world/scene_view.h"

#include <gtest/gtest.h>
#include <yaml-cpp/yaml.h>

#include <algorithm>
#include <optional>
#include <regex>

#include "platform/kits/character_damage.h"
#include "platform/kits/damage_target.h"
#include "platform/kits/player_controller.h"
#include "platform/kits/shot_log.h"
#include "platform/kits/vehicle_driver.h"
#include "platform/kits/weapon_manager.h"
#include "platform/media/camera.h"
#include "platform/media/explosion.h"
#include "platform/media/marker.h"
#include "platform/media/model.h"
#include "platform/media/texture.h"
#include "platform/physics/rigidbody.h"
#include "platform/ui/image.h"
#include "platform/engine/scene_loader.h"
#include "platform/media/renderer.h"
#include "platform/media/scene_light.h"
#include "platform/media/scene_look.h"
#include "platform/media/skinned_mesh_renderer.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/sphere_collider.h"
#include "platform/window/world/palette.h"

namespace sniper::window {
namespace {

using engine::GameObject;

// This name is given to gatherView and also to a shader below; a material whose shader bears it
// switches night vision on.
constexpr const char* kNight = "Night";

class SceneViewTest : public ::testing::Test {
 protected:
  GameObject& camera(const char* name, float depth, glm::vec3 at = {0, 0, -10}) {
    GameObject& o = rt_.createObject(name);
    o.transform().setPosition(at);
    o.addComponent<media::Camera>().setDepth(depth);
    return o;
  }
  std::shared_ptr<media::Material> material(const char* name, std::optional<media::Colour> colour = std::nullopt) {
    auto m = std::make_shared<media::Material>(name);
    media::Surface surface;
    surface.colour = colour;
    m->setSurface(surface);
    rt_.assets().add(m);
    return m;
  }
  engine::Runtime rt_;
};

TEST_F(SceneViewTest, TheCameraInViewIsTheDeepestEnabledOne) {
  camera("Low", 0);
  GameObject& high = camera("High", 2);
  // Off and Gone both have a greater depth than High, so each would win if it were not skipped:
  // one for its disabled component, the other for its inactive object.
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
  EXPECT_EQ(v.skyTop, kDaySkyTop);
}

// A night level's own light, after the scene's daylight, replaces it with its sky while the
// level is played.
TEST_F(SceneViewTest, ALevelsOwnLightAndSkyReplaceTheScenesWhileItIsActive) {
  camera("Eye", 0);
  material("NightSky")->setSkyColours(media::SkyColours{media::Colour{6, 10, 26}, media::Colour{28, 42, 72}});
  const char* scene = R"(objects:
  - { name: Sky, components: [{ type: SceneLight, ambient: "#767a84" }] }
  - name: Level
    children:
      - { name: Night, components: [{ type: SceneLight, ambient: "#202830", fogDistance: 600, sky: NightSky }] }
)";
  for (auto& root : engine::SceneLoader(rt_).buildFrom(YAML::Load(scene), "night.yaml")) rt_.addRoot(std::move(root));
  SceneView v = gatherView(rt_, kNight);
  EXPECT_FLOAT_EQ(v.light.fogDistance, 600);
  EXPECT_EQ(v.light.ambient, (media::Colour{32, 40, 48}.linear()));
  EXPECT_EQ(v.skyTop, (media::Colour{6, 10, 26}.linear()));
  rt_.findByPath("/Level")->setActive(false);
  v = gatherView(rt_, kNight);
  EXPECT_EQ(v.light.ambient, (media::Colour{118, 122, 132}.linear()));
  EXPECT_EQ(v.skyTop, kDaySkyTop);  // the scene's sky: none set here
}

// The sky a scene draws at random lights the world as it declares, over the scene's daylight:
// a night sky is not drawn over a sunlit town. A level's light that names its sky keeps its own.
TEST_F(SceneViewTest, ASkyDrawnOverTheScenesLightCastsTheLightItDeclares) {
  camera("Eye", 0);
  const auto night = material("NightSky");
  night->setSkyColours(media::SkyColours{media::Colour{6, 10, 26}, media::Colour{28, 42, 72}});
  night->setSkyLight(media::SkyLight{media::Colour{106, 120, 152}, media::Colour{58, 68, 88}});
  rt_.service<media::SceneLook>().setSkybox(night);
  const char* scene = R"(objects:
  - { name: Sky, components: [{ type: SceneLight, sunColour: "#fff4e0", ambient: "#767a84" }] }
  - name: Level
    active: false
    children:
      - { name: Night, components: [{ type: SceneLight, sunColour: "#4a5878", ambient: "#202830", sky: NightSky }] }
)";
  for (auto& root : engine::SceneLoader(rt_).buildFrom(YAML::Load(scene), "night.yaml")) rt_.addRoot(std::move(root));
  SceneView v = gatherView(rt_, kNight);
  EXPECT_EQ(v.light.sunColour, (media::Colour{106, 120, 152}.linear()));
  EXPECT_EQ(v.light.ambient, (media::Colour{58, 68, 88}.linear()));
  rt_.findByPath("/Level")->setActive(true);
  v = gatherView(rt_, kNight);
  EXPECT_EQ(v.light.sunColour, (media::Colour{0x4a, 0x58, 0x78}.linear()));
  EXPECT_EQ(v.light.ambient, (media::Colour{32, 40, 48}.linear()));
  // A sky that declares no light leaves the scene's.
  rt_.findByPath("/Level")->setActive(false);
  night->setSkyLight(std::nullopt);
  EXPECT_EQ(gatherView(rt_, kNight).light.ambient, (media::Colour{118, 122, 132}.linear()));
}

TEST_F(SceneViewTest, APlayersHitFlashesTheEdgesHarderForAHarderHitAndFades) {
  camera("Eye", 0);
  auto& player = rt_.createObject("Player").addComponent<kits::PlayerController>();  // 100 hit points
  ViewGatherer gatherer(kNight);
  EXPECT_EQ(gatherer.gather(rt_).hurt, 0);  // first seen: nothing to compare with
  player.applyDamage(5);
  const float light = gatherer.gather(rt_).hurt;
  EXPECT_GT(light, 0.4f);
  rt_.runFrames(12);  // a fifth of a second
  EXPECT_LT(gatherer.gather(rt_).hurt, light);
  player.applyDamage(40);
  EXPECT_FLOAT_EQ(gatherer.gather(rt_).hurt, 1);
  rt_.runFrames(40);
  EXPECT_EQ(gatherer.gather(rt_).hurt, 0);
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
  // Column 3 of a glm matrix holds the position. The diagonal equals the size here only because
  // the crate is not rotated.
  EXPECT_EQ(glm::vec3(v.shapes[0].model[3]), glm::vec3(1, 2, 3));
  EXPECT_EQ(glm::vec3(v.shapes[0].model[0][0], v.shapes[0].model[1][1], v.shapes[0].model[2][2]), glm::vec3(2, 4, 6));
  EXPECT_EQ(v.shapes[1].primitive, Primitive::Sphere);
  // A radius of 2 is a diameter of 4, hence a scale of 4.
  EXPECT_FLOAT_EQ(v.shapes[1].model[0][0], 4);  // the unit sphere has a diameter of 1
  EXPECT_EQ(v.shapes[2].primitive, Primitive::Cylinder);
  // The capsule's height of 2 less two radii of 0.5 leaves 1 for the cylinder.
  EXPECT_FLOAT_EQ(v.shapes[2].model[1][1], 1);  // the height between the two half balls
  EXPECT_EQ(v.shapes[3].primitive, Primitive::Hemisphere);
  EXPECT_EQ(v.shapes[4].primitive, Primitive::Hemisphere);
}

TEST_F(SceneViewTest, ARendererColoursItsColliderOrDrawsItselfAndNightVisionGlows) {
  camera("Eye", 0);
  GameObject& car = rt_.createObject("Car");
  car.addComponent<physics::BoxCollider>();
  GameObject& paint = rt_.createObject("Paint", &car);
  paint.addComponent<media::Renderer>().setMaterials({material("Red", media::Colour{200, 30, 20})});
  GameObject& deer = rt_.createObject("Deer");
  auto skin = material("Skin");  // it declares no colour: grey
  deer.addComponent<media::SkinnedMeshRenderer>().setMaterials({skin});
  SceneView v = gatherView(rt_, kNight);
  ASSERT_EQ(v.shapes.size(), 2u);
  EXPECT_EQ(v.shapes[0].colour, (media::Colour{200, 30, 20}.linear()));
  EXPECT_EQ(v.shapes[1].primitive, Primitive::Cylinder);
  EXPECT_EQ(v.shapes[1].colour, kUnpainted);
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
  // The box is 1 high and centred at -0.5, so its top lies at 0, below the eye at 1.6. It is
  // therefore kept, while the head's box, centred on the eye, is dropped.
  ground.transform().setPosition({0, -0.5f, 0});
  ground.addComponent<physics::BoxCollider>().size = {400, 1, 400};
  rt_.createObject("Head").transform().setPosition({0, 1.6f, 0});
  rt_.findByPath("/Head")->addComponent<physics::BoxCollider>();
  const SceneView v = gatherView(rt_, kNight);
  ASSERT_EQ(v.shapes.size(), 1u);
  EXPECT_EQ(v.shapes[0].colour, kGround);
}

// ---- models, markers, bars, roads, blasts and shots ---------------------------------------

class WorldLookTest : public SceneViewTest {
 protected:
  WorldLookTest() {
    paint_ = material("Paint", media::Colour{240, 240, 236});
    tyre_ = material("Tyre", media::Colour{20, 20, 20});
    media::ModelPart body;
    body.size = {2, 1, 4};
    media::ModelPart wheel;
    wheel.shape = media::PartShape::Cylinder;
    wheel.size = {0.6f, 0.2f, 0.6f};
    wheel.offset = {1, -0.4f, 1.5f};
    wheel.rotation = {0, 0, 90};
    wheel.material = tyre_;
    wheel.roll = true;
    car_ = std::make_shared<media::Model>("Car", std::vector<media::ModelPart>{body, wheel});
    rt_.assets().add(car_);
    camera("Eye", 0, {0, 2, -20});
  }
  // A car with its collider and a renderer drawing the model, at `at`.
  GameObject& car(const char* name, glm::vec3 at) {
    GameObject& o = rt_.createObject(name);
    o.transform().setPosition(at);
    o.addComponent<physics::BoxCollider>().size = {2, 1.5f, 4.5f};
    auto& r = o.addComponent<media::Renderer>();
    r.setModel(car_);
    r.setMaterials({paint_});
    return o;
  }
  void addScene(const std::string& yaml) {
    for (auto& root : engine::SceneLoader(rt_).buildFrom(YAML::Load(yaml), "test.yaml")) rt_.addRoot(std::move(root));
  }
  std::shared_ptr<media::Material> paint_, tyre_;
  std::shared_ptr<media::Model> car_;
};

TEST_F(WorldLookTest, AModelIsDrawnInsteadOfItsCollidersAndItsPartsWearTheirOwnOrThePaint) {
  car("White Sedan", {0, 0.75f, 10});
  const SceneView v = gatherView(rt_, kNight);
  ASSERT_EQ(v.shapes.size(), 2u);  // the body and the wheel; the collider's box is not drawn
  EXPECT_EQ(v.shapes[0].colour, (media::Colour{240, 240, 236}.linear()));
  EXPECT_EQ(v.shapes[1].primitive, Primitive::Cylinder);
  EXPECT_EQ(v.shapes[1].colour, (media::Colour{20, 20, 20}.linear()));
  ASSERT_EQ(v.objects.size(), 1u);
  EXPECT_EQ(v.objects[0].path, "/White Sedan");
  EXPECT_EQ(v.objects[0].model, "Car");
  EXPECT_EQ(v.objects[0].colour, glm::u8vec3(240, 240, 236));
  glm::vec4 rect;
  ASSERT_TRUE(screenRect(v, v.objects[0].min, v.objects[0].max, 1280, 720, rect));
  EXPECT_NEAR(rect.x + rect.z / 2, 640, 40);  // straight ahead
  EXPECT_GT(rect.z, 30);
}

// A skin's picture is what tells a gun's variants apart: the shapes wear the picture of the
// texture last set on the material, the body's and the part's own alike; a texture without a
// picture file leaves the colour.
TEST_F(WorldLookTest, ShapesWearThePictureOfTheirMaterialsMainTextureAsItChanges) {
  const auto arctic = std::make_shared<media::Texture>("AWP 1", "/pictures/arctic.png", 0.5f);
  const auto inferno = std::make_shared<media::Texture>("AWP 2", "/pictures/inferno.png", 0.5f);
  car("Rifle", {0, 0.75f, 10});
  EXPECT_EQ(gatherView(rt_, kNight).shapes[0].picture, nullptr);
  paint_->setTexture(media::Material::kMainTexture, arctic);
  paint_->setTextureScale(media::Material::kMainTexture, {2, 2});
  SceneView v = gatherView(rt_, kNight);
  EXPECT_EQ(v.shapes[0].picture, arctic.get());
  EXPECT_FLOAT_EQ(v.shapes[0].pictureRepeat, 4);  // tiled twice over a picture of half a metre
  EXPECT_EQ(v.shapes[1].picture, nullptr);         // the tyre wears its own material
  paint_->setTexture(media::Material::kMainTexture, inferno);
  EXPECT_EQ(gatherView(rt_, kNight).shapes[0].picture, inferno.get());
  // "_MainTex" is the main texture when both are set; one without a picture file shows none.
  paint_->setTexture(media::Material::kMainTex, std::make_shared<media::Texture>("Bricks"));
  EXPECT_EQ(gatherView(rt_, kNight).shapes[0].picture, nullptr);
}

// The gun in the hands stays where the eye holds it as the player aims, and it is not seen
// through the scope nor from another camera (the bullet camera's).
TEST_F(WorldLookTest, TheGunInTheHandsIsDrawnBeforeTheAimingEyeOnly) {
  rt_.assets().add(std::make_shared<media::Model>("Rifle", std::vector<media::ModelPart>{car_->parts().front()}));
  addScene(R"(
objects:
  - name: Scope
    active: false
  - name: Player
    position: [0, 0, 30]
    components:
      - { type: PlayerController, scopeImage: /Scope }
    children:
      - name: Main Camera
        tag: MainCamera
        position: [0, 1.6, 0]
        components: [{ type: Camera, depth: 1 }]
      - name: Weapons
        components: [{ type: WeaponManager, weaponOrder: [/Player/Weapons/Gun] }]
        children:
          - name: Gun
            components: [{ type: Weapon }]
            children:
              - { name: View Model, position: [0.3, -0.3, 1], components: [{ type: Renderer, model: Rifle }] }
)");
  rt_.findObjectOfType<kits::WeaponManager>()->selectWeapon(0);
  GameObject& eye = *rt_.findByPath("/Player/Main Camera");
  const auto heldAt = [&]() -> std::optional<glm::vec3> {
    for (const ViewedObject& o : gatherView(rt_, kNight).objects)
      if (o.path == "/Player/Weapons/Gun/View Model") return (o.min + o.max) / 2.0f;
    return std::nullopt;
  };
  const auto ahead = heldAt();
  ASSERT_TRUE(ahead);
  EXPECT_NEAR(ahead->x, 0.3f, 0.01f);
  EXPECT_NEAR(ahead->y, 1.3f, 0.1f);
  EXPECT_NEAR(ahead->z, 31, 0.01f);
  eye.transform().setRotation(engine::quatFromEuler({0, 90, 0}));  // aimed to the right (+x)
  const auto right = heldAt();
  ASSERT_TRUE(right);
  EXPECT_NEAR(right->x, 1, 0.01f);
  EXPECT_NEAR(right->z, 29.7f, 0.01f);
  // A shot flashes at the front of the gun held (2 m ahead of its middle), kicked up a little.
  rt_.service<kits::ShotLog>().record({{0, 1.6f, 30}, {300, 1.6f, 30}, false, rt_.time().realtime()});
  const SceneView fired = gatherView(rt_, kNight);
  ASSERT_FALSE(fired.glows.empty());
  EXPECT_NEAR(fired.glows.front().at.x, 3, 0.1f);
  EXPECT_NEAR(fired.glows.front().at.z, 29.7f, 0.05f);
  EXPECT_GT(fired.glows.front().at.y, 1.3f);
  rt_.findByPath("/Scope")->setActive(true);
  EXPECT_FALSE(heldAt()) << "seen through the scope";
  rt_.findByPath("/Scope")->setActive(false);
  camera("Bullet Camera", 5);
  EXPECT_FALSE(heldAt()) << "seen from another camera";
}

// After dark a lamp's small glowing part shines with a halo, which grows as it nears; a large
// glowing surface is no lamp, and by day nothing shines.
TEST_F(WorldLookTest, AtNightSmallGlowingPartsShineWithAHalo) {
  const auto glow = std::make_shared<media::Material>("Lamp Glow");
  media::Surface lit;
  lit.colour = media::Colour{255, 240, 192};
  lit.emissive = 1;
  glow->setSurface(lit);
  media::ModelPart bulb;
  bulb.size = {0.5f, 0.2f, 0.3f};
  bulb.offset = {0, 6, 0};
  bulb.material = glow;
  media::ModelPart screen = bulb;
  screen.size = {4, 2, 0.1f};
  screen.offset = {10, 3, 0};
  rt_.assets().add(std::make_shared<media::Model>("Lamp Post", std::vector<media::ModelPart>{bulb, screen}));
  addScene(R"(
objects:
  - { name: Lamp, position: [0, 0, 40], components: [{ type: Renderer, model: Lamp Post }] }
  - { name: Sun, components: [{ type: SceneLight, ambient: "#767a84" }] }
  - { name: Moon, active: false, components: [{ type: SceneLight, ambient: "#2a3242" }] }
)");
  EXPECT_TRUE(gatherView(rt_, kNight).glows.empty()) << "a lamp shines by day";
  rt_.findByPath("/Moon")->setActive(true);
  SceneView night = gatherView(rt_, kNight);
  ASSERT_EQ(night.glows.size(), 1u) << "one bulb; the large panel is no lamp";
  EXPECT_NEAR(night.glows[0].at.y, 6, 0.01f);
  rt_.findByPath("/Lamp")->transform().setPosition({0, 0, 10});
  EXPECT_GT(gatherView(rt_, kNight).glows[0].radius, night.glows[0].radius);
}

TEST_F(WorldLookTest, WheelsRollWithTheDistanceDrivenFrameAfterFrame) {
  GameObject& sedan = car("Sedan", {0, 0.75f, 10});
  ViewGatherer gatherer(kNight);
  const glm::mat4 before = gatherer.gather(rt_).shapes[1].model;
  sedan.transform().setPosition({0, 0.75f, 11});
  rt_.step();
  const glm::mat4 after = gatherer.gather(rt_).shapes[1].model;
  // Moved by a metre, turned by a metre over its 0.3 m radius; its axis stays where it was.
  const glm::vec3 axisBefore = glm::normalize(glm::vec3(before[1])), axisAfter = glm::normalize(glm::vec3(after[1]));
  EXPECT_NEAR(glm::dot(axisBefore, axisAfter), 1, 1e-4);
  const glm::vec3 spokeBefore = glm::normalize(glm::vec3(before[0])), spokeAfter = glm::normalize(glm::vec3(after[0]));
  const float turned = 1 / 0.3f;  // radians; acos reads the smaller way round
  EXPECT_NEAR(std::acos(std::clamp(glm::dot(spokeBefore, spokeAfter), -1.0f, 1.0f)), 2 * 3.14159265f - turned, 0.02f);
}

TEST_F(WorldLookTest, AMarkerIsShownWhileActiveAndNotOverTheDead) {
  GameObject& enemy = car("Enemy", {0, 0.75f, 10});
  GameObject& arrow = rt_.createObject("Arrow", &enemy);
  arrow.transform().setLocalPosition({0, 3, 0});
  arrow.addComponent<media::Marker>();
  GameObject& innocent = car("Innocent", {5, 0.75f, 10});
  GameObject& none = rt_.createObject("Arrow", &innocent);
  none.addComponent<media::Marker>();
  none.setActive(false);
  addScene(R"(
objects:
  - { name: Thug, components: [{ type: CharacterDamage, hitPoints: 50 }], children: [{ name: Marker, components: [{ type: Marker }] }] }
  - { name: Dead, components: [{ type: CharacterDamage, hitPoints: 0 }], children: [{ name: Marker, components: [{ type: Marker }] }] }
)");
  const SceneView v = gatherView(rt_, kNight);
  ASSERT_EQ(v.markers.size(), 2u);  // the enemy car's and the living thug's
  EXPECT_EQ(v.markers[0].at, glm::vec3(0, 3.75f, 10));
  EXPECT_EQ(v.markers[0].colour, (media::Colour{230, 30, 30}.linear()));
}

TEST_F(WorldLookTest, ABarOverAWorldObjectIsShownOnceDamaged) {
  GameObject& thug = rt_.createObject("Thug");
  thug.addComponent<physics::CapsuleCollider>();
  GameObject& bar = rt_.createObject("Bar", &thug);
  auto& image = bar.addComponent<ui::Image>();
  EXPECT_TRUE(gatherView(rt_, kNight).healthBars.empty());  // full: untouched
  image.setFillAmount(0.4f);
  const SceneView v = gatherView(rt_, kNight);
  ASSERT_EQ(v.healthBars.size(), 1u);
  EXPECT_FLOAT_EQ(v.healthBars[0].fill, 0.4f);
}

// A target that has taken half its hit points.
class HalfHurt : public engine::Component, public kits::DamageTarget {
 public:
  void takeDamage(float) override {}
  float health() const override { return hurt ? 0.5f : 1.0f; }
  bool hurt = false;
};

TEST_F(WorldLookTest, ADamagedTargetShowsItsHealthOverItsModel) {
  GameObject& taxi = car("Taxi", {0, 0.75f, 10});
  auto& target = taxi.addComponent<HalfHurt>();
  EXPECT_TRUE(gatherView(rt_, kNight).healthBars.empty());  // unhurt: no bar
  target.hurt = true;
  const SceneView v = gatherView(rt_, kNight);
  ASSERT_EQ(v.healthBars.size(), 1u);
  EXPECT_FLOAT_EQ(v.healthBars[0].fill, 0.5f);
  EXPECT_GT(v.healthBars[0].at.y, 0.75f + 0.5f);  // over the model's top
}

TEST_F(WorldLookTest, RoadsRunUnderGroundDriversPathsOnceEachAndNotUnderFlyers) {
  const char* sedan = R"(
  - name: NAME
    position: [-20, 0.75, 10]
    components:
      - { type: BoxCollider, size: [2, 1.5, 4.5] }
      - { type: Renderer, model: Car, materials: [Paint] }
      - { type: VehicleDriver, path: [[-20, 0.75, 10], [20, 0.75, 10]] })";
  std::string two = "objects:";
  for (const char* name : {"Sedan 1", "Sedan 2"}) two += std::regex_replace(sedan, std::regex("NAME"), name);
  addScene(two);
  const size_t withRoad = gatherView(rt_, kNight).shapes.size();
  // A bus on that road stands a centimetre lower on its wheels: its road is the same one.
  addScene(R"(
objects:
  - name: Bus
    position: [-20, 0.75, 10]
    components:
      - { type: BoxCollider, size: [2.5, 1.52, 8] }
      - { type: Renderer, model: Car, materials: [Paint] }
      - { type: VehicleDriver, path: [[-20, 0.75, 10], [20, 0.75, 10]] }
  - name: Helicopter
    position: [0, 30, 50]
    components:
      - { type: BoxCollider, size: [3, 3, 10] }
      - { type: Rigidbody, useGravity: false }
      - { type: Renderer, model: Car, materials: [Paint] }
      - { type: VehicleDriver, path: [[-20, 30, 50], [20, 30, 50]] }
)");
  const SceneView v = gatherView(rt_, kNight);
  EXPECT_EQ(v.shapes.size(), withRoad + 4);  // the bus's and the helicopter's own parts only
  // The asphalt lies under the cars: its top just over the ground below their colliders.
  const auto asphalt = std::find_if(v.shapes.begin(), v.shapes.end(), [](const Shape& s) { return glm::length(glm::vec3(s.model[0])) > 6.5f; });
  ASSERT_NE(asphalt, v.shapes.end());
  EXPECT_NEAR(asphalt->model[3].y + asphalt->model[1][1] / 2, 0.1f, 1e-3f);
  EXPECT_NEAR(glm::length(glm::vec3(asphalt->model[2])), 47, 1e-3f);  // 40 m of road, half a width beyond each end
  EXPECT_EQ(withRoad - 4, 1u);  // two cars of two shapes, and one slab whose lines the shader paints
  EXPECT_EQ(asphalt->pattern, kRoadPattern);
  EXPECT_GT(std::min({asphalt->lines.x, asphalt->lines.y, asphalt->lines.z}), 0.8f);  // white lines when the content has none
}

TEST_F(WorldLookTest, ABlastBurnsThenSmokesAndTheWreckIsDarkened) {
  GameObject& sedan = car("Sedan", {0, 0.75f, 10});
  GameObject& blast = rt_.createObject("Blast", &sedan);
  blast.setActive(false);
  auto& boom = blast.addComponent<media::Explosion>();
  const size_t calm = gatherView(rt_, kNight).shapes.size();
  blast.setActive(true);
  rt_.step();
  SceneView v = gatherView(rt_, kNight);
  const auto fiery = std::count_if(v.shapes.begin(), v.shapes.end(), [](const Shape& s) { return s.emissive == 1 && s.opacity < 1; });
  EXPECT_GE(fiery, 1);
  for (int i = 0; i < 180; ++i) rt_.step();  // three seconds on
  v = gatherView(rt_, kNight);
  EXPECT_GT(v.shapes.size(), calm);
  EXPECT_TRUE(std::none_of(v.shapes.begin(), v.shapes.end(), [](const Shape& s) { return s.emissive == 1 && s.opacity < 1; }));
  EXPECT_LT(v.shapes[0].colour.x, 0.4f);  // the paint is burnt
  EXPECT_GE(boom.startedAt(), 0);
}

TEST_F(WorldLookTest, AShotShowsItsTracerAndFlashThenFades) {
  rt_.service<kits::ShotLog>().record({{0.3f, 1.4f, 0}, {0, 1, 80}, true, rt_.time().realtime()});
  SceneView v = gatherView(rt_, kNight);
  ASSERT_EQ(v.streaks.size(), 1u);
  EXPECT_EQ(v.glows.size(), 1u);
  for (int i = 0; i < 30; ++i) rt_.step();  // half a second
  v = gatherView(rt_, kNight);
  EXPECT_TRUE(v.streaks.empty());
  EXPECT_TRUE(v.glows.empty());
}

}  // namespace
}  // namespace sniper::window
