#pragma once
// Slider: a value the player drags between a minimum and a maximum (the scope's zoom). The
// value always lies in the range: setting it, or moving the range past it, clamps it. Each
// change of the value runs the calls bound in the scene file (with their own bound arguments),
// then the listeners added by code with the new value.
#include <functional>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/registry.h"
#include "platform/ui/listeners.h"

namespace sniper::ui {

class Slider : public engine::Component {
 public:
  static void bind(engine::TypeBuilder<Slider>& t);

  float minValue() const { return minValue_; }
  void setMinValue(float min);
  float maxValue() const { return maxValue_; }
  void setMaxValue(float max);
  // The value, inside the range (between the two ends, whichever is larger).
  float value() const { return clamped(value_); }
  // Sets the value, clamped into the range. Values that are not numbers are ignored here and
  // by the range setters.
  void setValue(float value);
  // Whether the player may drag it.
  bool interactable() const { return interactable_; }
  void setInteractable(bool interactable) { interactable_ = interactable; }
  const std::vector<engine::Binding>& onValueChanged() const { return onValueChanged_; }

  // Adds a run-time listener, called with the new value after the bound calls.
  void addListener(std::function<void(float)> listener) { listeners_.add(std::move(listener)); }
  // Removes the run-time listeners; the calls bound in the scene file stay.
  void removeAllListeners() { listeners_.clear(); }

 private:
  float clamped(float v) const;
  // Stores `v` clamped and tells the handlers when the value differs from `before`.
  void store(float v, float before);

  float minValue_ = 0;
  float maxValue_ = 1;
  float value_ = 0;
  bool interactable_ = true;
  std::vector<engine::Binding> onValueChanged_;
  Listeners<float> listeners_;
};

}  // namespace sniper::ui
