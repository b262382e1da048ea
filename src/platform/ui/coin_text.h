#pragma once
// CoinText: keeps the Text on its object showing the coins held, so a balance on screen
// follows every claim, reward and purchase the frame it happens, whoever made it.
#include <cstdint>
#include <optional>

#include "platform/engine/registry.h"

namespace sniper::ui {

class CoinText : public engine::Component {
 public:
  static void bind(engine::TypeBuilder<CoinText>&) {}

  void onUpdate() override;

 private:
  std::optional<uint64_t> read_;  // the wallet's revision when the balance was last read
};

}  // namespace sniper::ui
