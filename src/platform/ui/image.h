#pragma once
// Image: a picture on the screen, optionally filled only in part (a gauge, a health bar, a
// stats bar): the fill amount runs from 0 (empty) to 1 (full).
#include <memory>

#include "platform/engine/component.h"
#include "platform/engine/registry.h"
#include "platform/media/sprite.h"

namespace sniper::ui {

class Image : public engine::Component {
 public:
  static void bind(engine::TypeBuilder<Image>& t);

  // The picture shown, or null.
  const std::shared_ptr<media::Sprite>& sprite() const { return sprite_; }
  void setSprite(std::shared_ptr<media::Sprite> sprite) { sprite_ = std::move(sprite); }
  // In [0, 1]: values outside are clamped, and a value that is not a number counts as 0.
  float fillAmount() const { return clampFill(fillAmount_); }
  void setFillAmount(float amount) { fillAmount_ = clampFill(amount); }

 private:
  static float clampFill(float amount);

  std::shared_ptr<media::Sprite> sprite_;
  float fillAmount_ = 1;
};

}  // namespace sniper::ui
