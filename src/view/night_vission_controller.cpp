/*
 * Runs a timed night view: a shader swap on a list of materials, the gun's night vision, and a
 * gauge that drains while the view is on and refills afterwards. ActivateNV(true) locks the
 * button, and onUpdate empties the gauge over NV_Time, then calls ActivateNV(false) itself. The
 * refill over NV_ResetTime follows, and only a full gauge unlocks the button. The lock therefore
 * spans the whole cycle, and both gauge steps test it.
 */
#include "view/night_vission_controller.h"

#include "platform/engine/runtime.h"
#include "platform/kits/player_controller.h"

namespace sniper {

void NightVissionController::onStart() {
  shaderOld = shaderNamed(normalShaderName);
  shaderNew = shaderNamed(nightShaderName);
  applyLook(shaderOld);
  if (!NV_Btn || !NV_Image)
    runtime().log().error(gameObject().path() + ": NightVissionController needs NV_Btn and NV_Image; the gauge stands still");
}

std::shared_ptr<media::Shader> NightVissionController::shaderNamed(const std::string& name) {
  auto shader = runtime().assets().get<media::Shader>(name);
  if (!shader) runtime().log().error(gameObject().path() + ": NightVissionController finds no shader '" + name + "'");
  return shader;
}

void NightVissionController::applyLook(const std::shared_ptr<media::Shader>& shader) {
  if (!shader) return;  // a missing look (logged on the first frame) leaves the materials as they are
  // The list shares its materials, so whatever else holds one of them changes its look too.
  for (const auto& material : AnimalMaterials)
    if (material) material->setShader(shader);
}

void NightVissionController::setButtonInteractable(bool interactable) {
  if (ui::Button* button = NV_Btn.get()) button->setInteractable(interactable);
}

// Without a button this is false, so onUpdate neither drains nor refills the gauge.
bool NightVissionController::buttonLocked() const {
  const ui::Button* button = NV_Btn.get();
  return button && !button->interactable();
}

float NightVissionController::share(float seconds) const {
  const auto dt = static_cast<float>(runtime().time().deltaTime());
  // A frame of 0.02 s against 10 s moves the gauge by 0.002.
  return seconds > 0 ? dt / seconds : 1;  // no time set: at once
}

void NightVissionController::ActivateNV(bool state) {
  if (state) {
    setButtonInteractable(false);
    resetNV = false;
    NV_Active = true;
    applyLook(shaderNew);
  } else {
    applyLook(shaderOld);
    // The button stays locked here; the refill in onUpdate frees it once the gauge is full.
    resetNV = true;
    NV_Active = false;
  }
  seeInTheDark(state);
}

void NightVissionController::seeInTheDark(bool on) {
  const auto* player = runtime().findObjectOfType<kits::PlayerController>();
  // Without a player or a gun in hand, only the materials change.
  if (kits::Weapon* gun = player ? player->weapon() : nullptr) gun->setNightVision(on);
}

void NightVissionController::onUpdate() {
  ui::Image* gauge = NV_Image.get();
  if (!gauge) return;
  if (resetNV) {
    if (!NV_Active && buttonLocked()) {
      gauge->setFillAmount(gauge->fillAmount() + share(NV_ResetTime));
      if (gauge->fillAmount() >= 1) {
        resetNV = false;
        setButtonInteractable(true);
      }
    }
    // Still refilling, so the drain below must wait. On the frame that fills the gauge the code
    // runs on, but NV_Active is false and nothing drains.
    if (resetNV) return;
  }
  if (NV_Active && buttonLocked()) {
    gauge->setFillAmount(gauge->fillAmount() - share(NV_Time));
    if (gauge->fillAmount() <= 0) {
      resetNV = true;
      NV_Active = false;
      // Restores the materials and the gun; the refill starts on the next frame.
      ActivateNV(false);
    }
  }
}

void NightVissionController::bind(engine::TypeBuilder<NightVissionController>& t) {
  using Self = NightVissionController;
  t.field(SNIPER_M(NV_Btn))
      .field(SNIPER_M(NV_Image))
      .field(SNIPER_M(AnimalMaterials))
      .field(SNIPER_M(NV_ResetTime))
      .field(SNIPER_M(NV_Time))
      .state(SNIPER_M(resetNV))
      .state(SNIPER_M(NV_Active))
      .state(SNIPER_M(shaderOld))
      .state(SNIPER_M(shaderNew))
      .field(SNIPER_M(normalShaderName))
      .field(SNIPER_M(nightShaderName))
      .op(SNIPER_M(ActivateNV));
}

SNIPER_REGISTER_COMPONENT(NightVissionController)

}  // namespace sniper
