/*
 * Registers the picture component and bounds its fill amount.
 */
#include "platform/ui/image.h"

#include <algorithm>
#include <cmath>

namespace sniper::ui {

void Image::bind(engine::TypeBuilder<Image>& t) {
  using Self = Image;
  t.field(SNIPER_M_(sprite)).field(SNIPER_M_(fillAmount));
}

// NaN is tested first because std::clamp would return it unchanged.
float Image::clampFill(float amount) { return std::isnan(amount) ? 0.0f : std::clamp(amount, 0.0f, 1.0f); }

}  // namespace sniper::ui

SNIPER_REGISTER_COMPONENT_AS(sniper::ui::Image, "Image")
