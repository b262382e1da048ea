#pragma once
// Text: a text field on the screen (a countdown, a counter, a briefing, a button's caption).
// `fontSize` is the height of its letters in design units; 0 takes the interface's usual size.
// `alignment` sets its lines against the left or right edge of its rect or, by default, in
// its middle: a label set right beside its value set left reads as one line ("Coins: 100").
#include <string>

#include "platform/engine/component.h"
#include "platform/engine/named_enum.h"
#include "platform/engine/registry.h"

namespace sniper::ui {

SNIPER_ENUM(TextAlignment, Center, Left, Right)

class Text : public engine::Component {
 public:
  static void bind(engine::TypeBuilder<Text>& t) {
    using Self = Text;
    t.field(SNIPER_M_(text)).field(SNIPER_M_(fontSize)).field(SNIPER_M_(alignment));
  }

  const std::string& text() const { return text_; }
  void setText(std::string text) { text_ = std::move(text); }
  float fontSize() const { return fontSize_; }
  void setFontSize(float size) { fontSize_ = size; }
  TextAlignment alignment() const { return alignment_; }

 private:
  std::string text_;
  float fontSize_ = 0;
  TextAlignment alignment_ = TextAlignment::Center;
};

}  // namespace sniper::ui
