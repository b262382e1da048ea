#pragma once
// InputField: a line of text the player types (the player's name). It edits the Text on its
// own object, so whatever reads that text reads what was typed. Typing appends UTF-8 text up
// to `characterLimit` characters (not bytes); a backspace deletes the last character, never
// half of one. Confirming (Enter) runs the calls bound to `onEndEdit`.
#include <string_view>
#include <vector>

#include "platform/engine/registry.h"

namespace sniper::ui {

class Text;

class InputField : public engine::Component {
 public:
  static void bind(engine::TypeBuilder<InputField>& t);

  int characterLimit() const { return characterLimit_; }
  bool interactable() const { return interactable_; }
  const std::vector<engine::Binding>& onEndEdit() const { return onEndEdit_; }

  // Types `utf8` at the end; characters past the limit, and invalid UTF-8, are left out.
  // Returns whether anything was typed.
  bool type(std::string_view utf8);
  // Deletes the last character; false when there is none.
  bool backspace();
  // Runs the onEndEdit calls.
  void confirm();

 private:
  Text* text() const;

  int characterLimit_ = 16;
  bool interactable_ = true;
  std::vector<engine::Binding> onEndEdit_;
};

// The number of UTF-8 characters in `s` (continuation bytes are not counted).
size_t utf8Length(std::string_view s);

}  // namespace sniper::ui
