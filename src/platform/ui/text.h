#pragma once
// Text: a text field on the screen (a countdown, a counter, a briefing, a button's caption).
// `fontSize` is the height of its letters in design units; 0 takes the interface's usual size.
#include <string>

#include "platform/engine/component.h"
#include "platform/engine/registry.h"

namespace sniper::ui {

class Text : public engine::Component {
 public:
  static void bind(engine::TypeBuilder<Text>& t) {
    using Self = Text;
    t.field(SNIPER_M_(text)).field(SNIPER_M_(fontSize));
  }

  const std::string& text() const { return text_; }
  void setText(std::string text) { text_ = std::move(text); }
  float fontSize() const { return fontSize_; }

 private:
  std::string text_;
  float fontSize_ = 0;
};

}  // namespace sniper::ui
