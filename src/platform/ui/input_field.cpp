/*
 * Edits the UTF-8 string of the Text on the same object and keeps no copy of it: typing and
 * backspacing each read the whole string, change it and hand it back through setText. The helpers
 * tell lead bytes from continuation bytes, so edits and the limit work in whole characters.
 */
#include "platform/ui/input_field.h"

#include "platform/ui/bindings.h"
#include "platform/ui/text.h"

namespace sniper::ui {

namespace {

bool continuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// The length of the UTF-8 sequence starting with `lead`, or 0 for a byte that cannot start one.
size_t sequenceLength(unsigned char lead) {
  if (lead < 0x80) return 1;
  // C0 and C1 could only begin overlong forms, and bytes above F4 only code points past U+10FFFF,
  // so they get 0, as continuation bytes do.
  if (lead >= 0xC2 && lead <= 0xDF) return 2;
  if (lead >= 0xE0 && lead <= 0xEF) return 3;
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  return 0;
}

}  // namespace

size_t utf8Length(std::string_view s) {
  size_t n = 0;
  for (unsigned char c : s) n += continuation(c) ? 0 : 1;
  return n;
}

void InputField::bind(engine::TypeBuilder<InputField>& t) {
  using Self = InputField;
  t.field(SNIPER_M_(characterLimit)).field(SNIPER_M_(interactable)).field(SNIPER_M_(onEndEdit));
}

Text* InputField::text() const { return getComponent<Text>(); }

bool InputField::type(std::string_view utf8) {
  Text* field = text();
  if (!field || !interactable_ || !isActiveAndEnabled()) return false;
  std::string s = field->text();
  size_t length = utf8Length(s);
  bool typed = false;
  // A negative limit counts as 0, so nothing is typed.
  for (size_t i = 0; i < utf8.size() && length < size_t(std::max(characterLimit_, 0));) {
    const size_t n = sequenceLength(static_cast<unsigned char>(utf8[i]));
    bool whole = n > 0 && i + n <= utf8.size();
    for (size_t k = 1; whole && k < n; ++k) whole = continuation(static_cast<unsigned char>(utf8[i + k]));
    const bool control = n == 1 && static_cast<unsigned char>(utf8[i]) < 0x20;
    if (whole && !control) {
      s.append(utf8.substr(i, n));
      ++length;
      typed = true;
    }
    // After a broken sequence only one byte is skipped, so a valid character right behind it is
    // still found.
    i += whole ? n : 1;
  }
  if (typed) field->setText(std::move(s));
  return typed;
}

bool InputField::backspace() {
  Text* field = text();
  if (!field || !interactable_ || field->text().empty()) return false;
  std::string s = field->text();
  // For "aé" (3 bytes) `end` goes from 2 to 1, and the erase leaves "a".
  size_t end = s.size() - 1;
  while (end > 0 && continuation(static_cast<unsigned char>(s[end]))) --end;
  s.erase(end);
  field->setText(std::move(s));
  return true;
}

void InputField::confirm() {
  if (isActiveAndEnabled()) callBindings(*this, "onEndEdit", onEndEdit_);
}

}  // namespace sniper::ui

SNIPER_REGISTER_COMPONENT_AS(sniper::ui::InputField, "InputField")
