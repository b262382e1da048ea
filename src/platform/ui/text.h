#pragma once
// Text: a text field on the screen (a countdown, a counter, a briefing).
#include <string>

#include "platform/engine/component.h"
#include "platform/engine/registry.h"

namespace sniper::ui {

class Text : public engine::Component {
 public:
  static void bind(engine::TypeBuilder<Text>& t) { using Self = Text; t.field(SNIPER_M_(text)); }

  const std::string& text() const { return text_; }
  void setText(std::string text) { text_ = std::move(text); }

 private:
  std::string text_;
};

}  // namespace sniper::ui
