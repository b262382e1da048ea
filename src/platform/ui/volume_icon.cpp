/*
 * Polls the device's master volume on each update and gives the Button on the same object the
 * matching sprite, touching it just when that differs from the one shown.
 */
#include "platform/ui/volume_icon.h"

#include "platform/engine/runtime.h"
#include "platform/ui/button.h"

namespace sniper::ui {

void VolumeIcon::bind(engine::TypeBuilder<VolumeIcon>& t) {
  using Self = VolumeIcon;
  t.field(SNIPER_M_(off)).field(SNIPER_M_(on));
}

void VolumeIcon::onUpdate() {
  Button* button = getComponent<Button>();
  if (!button) return;
  const std::shared_ptr<media::Sprite>& shown = runtime().device().masterVolume() > 0 ? on_ : off_;
  if (button->sprite() != shown) button->setSprite(shown);
}

}  // namespace sniper::ui

SNIPER_REGISTER_COMPONENT_AS(sniper::ui::VolumeIcon, "VolumeIcon")
