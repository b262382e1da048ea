#pragma once
// VolumeIcon: keeps the Button on its object showing `off` while the master volume is 0 and
// `on` otherwise, so a sound switch tells the truth on every screen and after every scene
// change, whichever switch turned the sound off.
#include <memory>

#include "platform/engine/registry.h"
#include "platform/media/sprite.h"

namespace sniper::ui {

class VolumeIcon : public engine::Component {
 public:
  static void bind(engine::TypeBuilder<VolumeIcon>& t);

  void onUpdate() override;

 private:
  std::shared_ptr<media::Sprite> off_;
  std::shared_ptr<media::Sprite> on_;
};

}  // namespace sniper::ui
