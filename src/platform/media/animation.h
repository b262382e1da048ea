#pragma once
// Animation: an object's simple animation player, which plays one named animation state at a
// time (a tray sliding in, a model holding a pose). Game code stops it by disabling it.
#include <string>
#include <string_view>

#include "platform/engine/component.h"
#include "platform/engine/registry.h"

namespace sniper::media {

class Animation : public engine::Component {
 public:
  static void bind(engine::TypeBuilder<Animation>&) {}

  // Plays `state`; playing the state already current goes on with it.
  void play(std::string_view state) { state_ = state; }
  // The state played last, or "" before the first play.
  const std::string& stateName() const { return state_; }

 private:
  std::string state_;
};

}  // namespace sniper::media
