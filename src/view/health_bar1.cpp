/*
 * Eases a bar's fill toward the share of hit points left, for the player or for one enemy. onStart
 * finds the character and stores its full health, which onUpdate then compares with the current
 * hit points, calling ease only while they are lower. An enemy's bar is also turned with the
 * camera each frame, as long as its object is active.
 */
#include "view/health_bar1.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "platform/engine/runtime.h"
#include "platform/media/camera.h"
#include "state/screen.h"

namespace sniper {

namespace {

constexpr float kEaseRate = 2.5f;  // times the physics step: the share of the gap closed per frame

// Hit points rounded down, kept inside the int range.
int wholeHitPoints(float hitPoints) {
  if (!std::isfinite(hitPoints)) return 0;
  // The clamp runs in double because a float cannot hold INT_MAX exactly, and casting a value
  // outside the int range is undefined. 37.9 becomes 37.
  return static_cast<int>(std::clamp<double>(std::floor(hitPoints), INT_MIN, INT_MAX));
}

}  // namespace

void HealthBar1::hideHealth() { screen::show(Health_GO, false); }

void HealthBar1::onStart() {
  if (isPlayer) {
    if (!Player) Player = engine::refTo(getComponent<kits::PlayerController>());
    if (!Player) {
      runtime().log().error(gameObject().path() + ": HealthBar1 has no PlayerController to show");
      return;
    }
    _maxHealth = Player->maximumHitPoints();
    return;
  }
  if (!Enemy) Enemy = engine::refTo(getComponent<kits::CharacterDamage>());
  if (!Enemy) {
    runtime().log().error(gameObject().path() + ": HealthBar1 has no CharacterDamage to show");
    return;
  }
  // The enemy's hit points at this moment count as full, so damage taken earlier never shows on
  // the bar.
  _maxHealth = Enemy->hitPoints();
  if (Health_GO) Health_GO->setActive(true);
}

void HealthBar1::onUpdate() {
  if (isPlayer) {
    if (Player && _maxHealth > Player->hitPoints()) ease(Player->hitPoints());
    return;
  }
  // A hidden bar is neither eased nor turned. faceCamera uses Health_GO unchecked and relies on
  // this test.
  if (!Enemy || !Health_GO || !Health_GO->activeInHierarchy()) return;
  if (_maxHealth > Enemy->hitPoints()) ease(Enemy->hitPoints());
  faceCamera();
}

void HealthBar1::ease(float hitPoints) {
  _currentHealth = wholeHitPoints(hitPoints);
  ui::Image* bar = _healthSlider.get();
  if (!bar) return;
  const auto rate = static_cast<float>(runtime().time().fixedDeltaTime()) * kEaseRate;
  // With 50 of 100 hit points left, a full bar and a rate of 0.05, the fill goes to 0.975, then to
  // 0.95125, nearing 0.5 ever more slowly.
  bar->setFillAmount(engine::lerp(bar->fillAmount(), static_cast<float>(_currentHealth) / _maxHealth, rate));
}

void HealthBar1::faceCamera() {
  // The camera is looked up again only when it is gone or off: a lookup walks the scene.
  if (!camera_ || !camera_->enabled() || !camera_->gameObject().activeInHierarchy())
    camera_ = engine::refTo(media::mainCamera(runtime()));
  const media::Camera* camera = camera_.get();
  if (!camera) return;
  const engine::Transform& view = camera->transform();
  Health_GO->transform().setRotation(engine::lookRotation(view.forward(), view.up()));
}

void HealthBar1::bind(engine::TypeBuilder<HealthBar1>& t) {
  using Self = HealthBar1;
  t.field(SNIPER_M(Health_GO))
      .field(SNIPER_M(_healthSlider))
      .field(SNIPER_M(isPlayer))
      .state(SNIPER_M(_currentHealth))
      .state(SNIPER_M(_maxHealth))
      .field(SNIPER_M(Player))
      .field(SNIPER_M(Enemy));
}

SNIPER_REGISTER_COMPONENT(HealthBar1)

}  // namespace sniper
