#pragma once
// A loading overlay: restores normal game speed and removes itself seven seconds later.
#include "platform/engine/registry.h"

namespace sniper {

class loadingPanel : public engine::Component {
 public:
  static constexpr double kLifetime = 7;  // seconds of game time, at normal speed

  void onStart() override;

  static void bind(engine::TypeBuilder<loadingPanel>&) {}
};

}  // namespace sniper
