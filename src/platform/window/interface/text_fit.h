#pragma once
// TextFit: how the interface sets words in a rect. They are wrapped at the rect's width less
// its padding and shrunk in steps until their lines fit its height with no word cut in two,
// but never set under a
// readable size in pixels: a short word in a small rect on a small window is raised to it, and
// words that do not fit even then run over their rect rather than turn into specks (the
// content's own words all fit; a test holds it to that at the window sizes it is played at).
#include <filesystem>
#include <string>
#include <vector>

#include "platform/ui/layout.h"

struct ImFont;

namespace sniper::window {

inline constexpr float kTextPadding = 8;      // design units between a rect's edge and its words
inline constexpr float kReadablePixels = 11;  // the smallest letters set, in pixels

struct FittedText {
  float pixels = 0;                // the letters' height
  std::vector<std::string> lines;  // in order, each as wide as `widths` says
  std::vector<float> widths;
  // Whether the lines fit the rect they were set for, no word cut in two.
  bool fits = true;
};

// Adds the interface's font from the TrueType `file` to Dear ImGui's atlas, with the letters
// and marks the interface sets; null when it cannot be read.
ImFont* addInterfaceFont(const std::filesystem::path& file);

// `text` in `font`, `size` design units high, in `box` on a window of `scale` pixels per unit.
FittedText fitText(ImFont* font, const std::string& text, const ui::Box& box, float size, float scale);

}  // namespace sniper::window
