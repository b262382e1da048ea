#pragma once
// SelfDestruct: removes a whole object some time after being told to: an exploded vehicle, a
// body. The object removed is `root` (the designer's, else this component's own object),
// `delay` seconds of scaled time after destroyNow(); it takes its children with it.
#include "platform/engine/component.h"
#include "platform/engine/registry.h"

namespace sniper::kits {

class SelfDestruct : public engine::Component {
 public:
  static void bind(engine::TypeBuilder<SelfDestruct>& t);

  // The object that goes: the designer's root, else this component's own object.
  engine::GameObject& root() const;
  float delay() const { return delay_; }
  // True once told.
  bool pending() const { return pending_; }

  // Removes the root `delay` seconds from now. Only the first call counts.
  void destroyNow();

 private:
  engine::Ref<engine::GameObject> root_;
  float delay_ = 5;
  bool pending_ = false;
};

}  // namespace sniper::kits
