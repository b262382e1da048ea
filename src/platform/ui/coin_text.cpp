#include "platform/ui/coin_text.h"

#include <string>

#include "platform/engine/runtime.h"
#include "platform/store/coin_wallet.h"
#include "platform/ui/text.h"

namespace sniper::ui {

void CoinText::onUpdate() {
  // The balance is read again only after a write to the store: an idle screen costs nothing.
  const uint64_t revision = runtime().wallet().revision();
  if (read_ == revision) return;
  Text* text = getComponent<Text>();
  if (!text) return;
  read_ = revision;
  std::string shown = std::to_string(runtime().wallet().balance());
  if (text->text() != shown) text->setText(std::move(shown));
}

}  // namespace sniper::ui

SNIPER_REGISTER_COMPONENT_AS(sniper::ui::CoinText, "CoinText")
