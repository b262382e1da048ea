/*
 * Turns the wind of the player's gun into two short texts and shows an object while that gun
 * reloads. Each frame onUpdate reads the gun in hand, and showWind splits its wind into a part
 * across the view and a part along it, both level with the ground. The static windLine and
 * holdLine then put those numbers into words without touching the scene.
 */
#include "view/gun_readout.h"

#include <cmath>

#include "platform/engine/runtime.h"
#include "platform/kits/weapon.h"
#include "platform/kits/weapon_shot.h"
#include "platform/media/camera.h"

namespace sniper {

std::string GunReadout::windLine(float across, float along) {
  const float speed = std::hypot(across, along);
  if (!(speed >= kStillAir)) return "";  // still air, or no number at all
  // The arrow follows the stronger part, across winning a tie, while the speed counts both: 3
  // across and -4 along give "Wind ↓ 5 m/s".
  const char* arrow = std::abs(across) >= std::abs(along) ? (across > 0 ? "→" : "←") : (along > 0 ? "↑" : "↓");
  return std::string("Wind ") + arrow + " " + std::to_string(std::lround(speed)) + " m/s";
}

std::string GunReadout::holdLine(float across) {
  if (!(std::abs(across) >= kStillAir)) return "";
  // Tenths of a metre, so "0.4" rather than a string of digits.
  const long tenths = std::lround(std::abs(across) * 100 / kits::kBulletSpeed * 10);
  // Both digits come from one rounded number, so a drift of 1.17 m is 12 tenths and reads 1.2.
  return "aim " + std::to_string(tenths / 10) + "." + std::to_string(tenths % 10) + " m " +
         (across > 0 ? "left" : "right") + " per 100 m";
}

void GunReadout::onStart() {
  if (!windText) windText = engine::refTo(getComponent<ui::Text>());
  if (!Player) runtime().log().error(gameObject().path() + ": GunReadout has no Player to read");
}

void GunReadout::onUpdate() {
  const kits::Weapon* gun = Player ? Player->weapon() : nullptr;
  // Without a gun the object is hidden, while the texts keep their last words.
  if (reloading && reloading->activeSelf() != (gun && gun->reloading())) reloading->setActive(gun && gun->reloading());
  if (gun) showWind(*gun);
}

void GunReadout::showWind(const kits::Weapon& gun) {
  if (!windText) return;
  const engine::GameObject* sight = gun.mainCamera();
  if (!sight) {
    const media::Camera* main = media::mainCamera(runtime());
    sight = main ? &main->gameObject() : nullptr;
  }
  if (!sight) return;
  const engine::Transform& view = sight->transform();
  // Along the ground: looking up at a helicopter does not turn a crosswind into a headwind.
  engine::Vec3 ahead = view.forward();
  if (std::abs(ahead.y) > 0.999f) ahead = view.up();  // straight up or down: the top of the view
  ahead.y = 0;
  ahead = glm::normalize(ahead);
  // A quarter turn on the ground: ahead (0, 0, 1) gives right (1, 0, 0), so a wind of (4, 0, 0) is
  // 4 across.
  const engine::Vec3 right{ahead.z, 0, -ahead.x};
  const engine::Vec3 wind = gun.wind();
  const float across = glm::dot(wind, right);
  std::string line = windLine(across, glm::dot(wind, ahead));
  if (line != windText->text()) windText->setText(std::move(line));
  if (!holdText) return;
  std::string hold = holdLine(across);
  if (hold != holdText->text()) holdText->setText(std::move(hold));
}

void GunReadout::bind(engine::TypeBuilder<GunReadout>& t) {
  using Self = GunReadout;
  t.field(SNIPER_M(Player)).field(SNIPER_M(windText)).field(SNIPER_M(reloading)).field(SNIPER_M(holdText));
}

SNIPER_REGISTER_COMPONENT(GunReadout)

}  // namespace sniper
