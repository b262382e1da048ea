#include "platform/ui/image.h"

#include <algorithm>
#include <cmath>

namespace sniper::ui {

void Image::bind(engine::TypeBuilder<Image>& t) {
  t.field("sprite", &Image::sprite_).field("fillAmount", &Image::fillAmount_);
}

float Image::clampFill(float amount) { return std::isnan(amount) ? 0.0f : std::clamp(amount, 0.0f, 1.0f); }

}  // namespace sniper::ui

SNIPER_REGISTER_COMPONENT_AS(sniper::ui::Image, "Image")
