/*
 * Keeps a slider's value between its ends and reports changes. The setters ignore NaN and share
 * one store step, which calls the scene's bindings, then the listeners, only if the clamped value
 * differs.
 */
#include "platform/ui/slider.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/bindings.h"

namespace sniper::ui {

void Slider::bind(engine::TypeBuilder<Slider>& t) {
  using Self = Slider;
  t.field(SNIPER_M_(minValue))
      .field(SNIPER_M_(maxValue))
      .field(SNIPER_M_(value))
      .field(SNIPER_M_(interactable))
      .field(SNIPER_M_(onValueChanged));
}

// std::clamp needs the lower end first, so ends 5 and 2 are swapped and 7 becomes 5.
float Slider::clamped(float v) const {
  return std::clamp(v, std::min(minValue_, maxValue_), std::max(minValue_, maxValue_));
}

void Slider::store(float v, float before) {
  value_ = clamped(v);
  if (value_ == before) return;
  callBindings(*this, "onValueChanged", onValueChanged_);
  listeners_.call(*this, "onValueChanged", value_);
}

void Slider::setValue(float value) {
  if (!std::isnan(value)) store(value, this->value());
}

void Slider::setMinValue(float min) {
  if (std::isnan(min)) return;
  // Read before the range moves, because value() clamps to the current ends.
  const float before = value();
  minValue_ = min;
  store(value_, before);
}

void Slider::setMaxValue(float max) {
  if (std::isnan(max)) return;
  const float before = value();
  maxValue_ = max;
  store(value_, before);
}

}  // namespace sniper::ui

SNIPER_REGISTER_COMPONENT_AS(sniper::ui::Slider, "Slider")
