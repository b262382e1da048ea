#include "platform/ui/coin_text.h"

#include <string>

#include "platform/engine/runtime.h"
#include "platform/store/coin_wallet.h"
#include "platform/ui/text.h"

namespace sniper::ui {

void CoinText::onUpdate() {
  Text* text = getComponent<Text>();
  if (!text) return;
  std::string shown = std::to_string(runtime().wallet().balance());
  if (text->text() != shown) text->setText(std::move(shown));
}

}  // namespace sniper::ui

SNIPER_REGISTER_COMPONENT_AS(sniper::ui::CoinText, "CoinText")
