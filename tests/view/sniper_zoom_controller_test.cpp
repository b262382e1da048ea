// The zoom slider spans the held weapon's zoom range on its first use and steers the weapon's
// zoomed field of view from then on.
#include "view/sniper_zoom_controller.h"

#include <gtest/gtest.h>
#include <yaml-cpp/yaml.h>

#include "platform/engine/runtime.h"
#include "platform/engine/scene_loader.h"
#include "platform/kits/iron_sights.h"
#include "platform/kits/weapon_manager.h"
#include "platform/media/camera.h"

namespace sniper {
namespace {

// Drives the slider through the whole chain: IronSights.zoom shows the scope image, its
// onScopeShown event calls Zoom_UnZoom on the SniperZoomController, and that call matches the
// slider and the held weapon. The tests then read the slider, the weapon and, after some frames,
// the camera. SetUp builds a new runtime for each test, so the first zoom in each is a first use.
class SniperZoomTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The zoom ranges differ at both ends, AWP 5 to 20 and SVD 12 to 30, so the slider's bounds
    // tell which weapon they came from.
    const char* scene = R"(objects:
  - name: Player
    components:
      - type: PlayerController
        scopeImage: /Canvas/Scope
      - type: IronSights
        normalFieldOfView: 60
        zoomSpeed: 600
        onScopeShown: [{ target: /Player#SniperZoomController, call: Zoom_UnZoom }]
      - { type: SniperZoomController, zoomer: /Canvas/Zoom }
    children:
      - { name: Camera, tag: MainCamera, components: [{ type: Camera, fieldOfView: 60 }] }
      - name: Weapons
        components: [{ type: WeaponManager, weaponOrder: [/Player/Weapons/AWP, /Player/Weapons/SVD] }]
        children:
          - { name: AWP, components: [{ type: Weapon, zoomFieldOfView: 20, zoomLimit: 5 }] }
          - { name: SVD, components: [{ type: Weapon, zoomFieldOfView: 30, zoomLimit: 12 }] }
  - name: Canvas
    children:
      - { name: Scope, active: false }
      - { name: Zoom, components: [{ type: Slider, minValue: 0, maxValue: 1, value: 0 }] }
)";
    for (auto& root : engine::SceneLoader(rt_).buildFrom(YAML::Load(scene), "zoom.yaml")) rt_.addRoot(std::move(root));
    rt_.step();
  }

  kits::IronSights& sights() { return *rt_.findByPath("/Player")->getComponent<kits::IronSights>(); }
  ui::Slider& slider() { return *rt_.findByPath("/Canvas/Zoom")->getComponent<ui::Slider>(); }
  kits::Weapon& weapon(const char* name) {
    return *rt_.findByPath(std::string("/Player/Weapons/") + name)->getComponent<kits::Weapon>();
  }
  float fieldOfView() { return rt_.findByPath("/Player/Camera")->getComponent<media::Camera>()->fieldOfView(); }

  engine::Runtime rt_;
};

TEST_F(SniperZoomTest, FirstZoomSpansTheSliderAndStartsAtTheWidestView) {
  sights().zoom(true);
  EXPECT_FLOAT_EQ(slider().maxValue(), 20);
  EXPECT_FLOAT_EQ(slider().minValue(), 5);
  EXPECT_FLOAT_EQ(slider().value(), 20);
  EXPECT_FLOAT_EQ(weapon("AWP").zoomFieldOfView(), 20);
  // The camera is read after ten frames, which give it time to go from 60 to 20.
  rt_.runFrames(10);
  EXPECT_FLOAT_EQ(fieldOfView(), 20);
}

TEST_F(SniperZoomTest, LaterZoomsKeepTheSliderWhereThePlayerLeftIt) {
  sights().zoom(true);
  slider().setValue(8);
  sights().zoom(false);
  rt_.runFrames(10);
  EXPECT_FLOAT_EQ(fieldOfView(), 60);
  sights().zoom(true);
  EXPECT_FLOAT_EQ(slider().value(), 8);
  EXPECT_FLOAT_EQ(weapon("AWP").zoomFieldOfView(), 8);
  rt_.runFrames(10);
  EXPECT_FLOAT_EQ(fieldOfView(), 8);
}

TEST_F(SniperZoomTest, ZoomingInWithTheScopeAlreadyShownLeavesTheSliderAlone) {
  sights().zoom(true);
  slider().setValue(8);
  sights().zoom(true);  // the scope image was already on: the kit does not call again
  // Moving the slider does not reach the weapon by itself. The value goes over with the event
  // call, which the second zoom did not make, so the 20 stands.
  EXPECT_FLOAT_EQ(weapon("AWP").zoomFieldOfView(), 20);
}

TEST_F(SniperZoomTest, AnotherWeaponSpansTheSliderAgain) {
  sights().zoom(true);
  slider().setValue(8);
  sights().zoom(false);
  // By the end of this second zoom the AWP holds the slider's 8, which the last check needs.
  sights().zoom(true);
  sights().zoom(false);
  rt_.findByPath("/Player/Weapons")->getComponent<kits::WeaponManager>()->selectWeapon(1);
  sights().zoom(true);
  // A newly held weapon counts as a first use: the value goes to the SVD's widest view, 30, rather
  // than keeping 8, which lies below the new minimum.
  EXPECT_FLOAT_EQ(slider().minValue(), 12);
  EXPECT_FLOAT_EQ(slider().value(), 30);
  EXPECT_FLOAT_EQ(weapon("SVD").zoomFieldOfView(), 30);
  EXPECT_FLOAT_EQ(weapon("AWP").zoomFieldOfView(), 8);
}

TEST_F(SniperZoomTest, WithoutASliderTheWeaponKeepsItsView) {
  // The scene names a slider, so the field is cleared after loading; the event call still arrives
  // and must cope with null.
  rt_.findByPath("/Player")->getComponent<SniperZoomController>()->zoomer = nullptr;
  sights().zoom(true);
  EXPECT_FLOAT_EQ(weapon("AWP").zoomFieldOfView(), 20);
}

}  // namespace
}  // namespace sniper
