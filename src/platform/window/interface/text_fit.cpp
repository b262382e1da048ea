#include "platform/window/interface/text_fit.h"

#include <algorithm>
#include <cctype>
#include <cfloat>

#include <imgui.h>

namespace sniper::window {

namespace {

constexpr float kSmallestShrink = 0.55f;  // of the size asked for
constexpr float kShrinkStep = 0.1f;
constexpr float kAtlasPixels = 48;        // the font's size in the atlas; drawn scaled from it
// The letters of typed names (Latin, Greek, Cyrillic) and the marks the content draws:
// arrows, triangles, checks.
constexpr ImWchar kGlyphs[] = {0x0020, 0x024F, 0x0370, 0x03FF, 0x0400, 0x04FF, 0x2010, 0x205E,
                               0x2190, 0x21FF, 0x25A0, 0x25FF, 0x2713, 0x2717, 0};

bool letter(char c) { return std::isalnum(static_cast<unsigned char>(c)) || (c & 0x80); }

// The lines of `text` wrapped at `width` pixels in `font` of `size` pixels; `split` tells
// whether a word had to be cut in two.
std::vector<std::string> wrapped(ImFont* font, float size, const std::string& text, float width, bool& split) {
  std::vector<std::string> lines;
  split = false;
  const char* at = text.c_str();
  const char* end = at + text.size();
  while (at < end) {
    const char* newline = std::find(at, end, '\n');
    const char* cut = font->CalcWordWrapPositionA(size / font->FontSize, at, newline, std::max(width, 1.0f));
    if (cut == at) cut = std::min(newline, at + 1);  // not even one character fits: take it anyway
    if (cut < end && letter(*cut) && letter(cut[-1])) split = true;
    lines.emplace_back(at, cut);
    at = cut;
    while (at < end && *at == ' ') ++at;
    if (at < end && *at == '\n' && at == newline) ++at;
  }
  return lines;
}

}  // namespace

ImFont* addInterfaceFont(const std::filesystem::path& file) {
  return ImGui::GetIO().Fonts->AddFontFromFileTTF(file.string().c_str(), kAtlasPixels, nullptr, kGlyphs);
}

FittedText fitText(ImFont* font, const std::string& text, const ui::Box& box, float size, float scale) {
  FittedText out;
  if (text.empty()) return out;
  const float width = std::max(1.0f, (box.w - 2 * kTextPadding) * scale);
  const float height = std::max(1.0f, (box.h - kTextPadding) * scale);
  const auto set = [&](float px) {
    out.pixels = px;
    bool split = false;
    out.lines = wrapped(font, px, text, width, split);
    out.widths.clear();
    for (const std::string& line : out.lines) out.widths.push_back(font->CalcTextSizeA(px, FLT_MAX, 0, line.c_str()).x);
    out.fits = !split && float(out.lines.size()) * px <= height &&
               std::all_of(out.widths.begin(), out.widths.end(), [&](float w) { return w <= width + 0.5f; });
  };
  const float asked = std::max(size * scale, kReadablePixels);
  set(asked);
  for (int step = 1; !out.fits && out.pixels > kReadablePixels && step * kShrinkStep <= 1 - kSmallestShrink; ++step)
    set(std::max(asked * (1 - float(step) * kShrinkStep), kReadablePixels));
  return out;
}

}  // namespace sniper::window
