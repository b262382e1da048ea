#pragma once
// NightVissionController: the night-vision button. Pressing it (ActivateNV(true)) puts the
// night-vision look on the target materials while a gauge on the button drains; when the gauge
// is empty the normal look returns and the gauge refills before the button takes a press again.
//
//   state       NV_Active  resetNV  button            gauge (NV_Image fill)
//   Ready       false      false    interactable      as left (full after a recharge)
//   On          true       false    not interactable  drains: a full gauge lasts NV_Time s
//   Recharging  false      true     not interactable  fills: empty to full in NV_ResetTime s
//
// Both run on scaled time: they stand still while paused and slow down in slow motion. The two
// looks are shaders found by name on the first frame; the names are settings. While night
// vision is on, the player's gun sees in the dark: on a night mission its shots reach as far
// as the gun does (Weapon::nightVision).
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/registry.h"
#include "platform/media/material.h"
#include "platform/media/shader.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"

namespace sniper {

class NightVissionController : public engine::Component {
 public:
  static constexpr const char* kNormalShader = "Mobile/Bumped Diffuse";
  static constexpr const char* kNightShader = "Unlit/Transparent Colored";

  engine::Ref<ui::Button> NV_Btn;   // designer-set
  engine::Ref<ui::Image> NV_Image;  // the gauge: 1 full, 0 empty
  std::vector<std::shared_ptr<media::Material>> AnimalMaterials;  // the looks night vision changes
  float NV_ResetTime = 10;  // seconds from empty to full
  float NV_Time = 5;        // seconds a full gauge lasts
  bool resetNV = false;     // recharging
  bool NV_Active = false;   // night vision is on
  std::shared_ptr<media::Shader> shaderOld;  // the normal look
  std::shared_ptr<media::Shader> shaderNew;  // the night-vision look
  std::string normalShaderName = kNormalShader;
  std::string nightShaderName = kNightShader;

  // true: switch night vision on (what the button calls); false: back to the normal look and
  // start recharging.
  void ActivateNV(bool state);

  void onStart() override;
  void onUpdate() override;

  static void bind(engine::TypeBuilder<NightVissionController>& t);

 private:
  std::shared_ptr<media::Shader> shaderNamed(const std::string& name);
  void applyLook(const std::shared_ptr<media::Shader>& shader);
  void setButtonInteractable(bool interactable);
  // The held gun sees as far as it reaches while night vision is on (Weapon::nightVision).
  void seeInTheDark(bool on);
  // Whether the button is there and locked (the gauge moves only then).
  bool buttonLocked() const;
  // The share of the gauge `seconds` for a full gauge make up this frame.
  float share(float seconds) const;
};

}  // namespace sniper
