/*
 * Turns a laid-out interface into Dear ImGui draw commands on the foreground list. draw() first
 * drops dead textures, then paints the widgets in layout order, each over those before it, and the
 * centre marks last. drawWidget picks shapes by kind and leaves buttons to drawButton; words from
 * both end in drawText, where fitText has chosen their size and line breaks. Boxes stay in design
 * units until corner() and farCorner() multiply them by the scale. A pressed or focused widget is
 * recognised by comparing its object's path with InterfaceState.
 */
#include "platform/window/interface/interface_painter.h"

#include <algorithm>
#include <vector>

#include <imgui.h>

#include "platform/window/interface/text_fit.h"

namespace sniper::window {

namespace {

constexpr float kPadding = kTextPadding;
unsigned packed(glm::u8vec4 c) { return IM_COL32(c.x, c.y, c.z, c.w); }

// A tile on a panel: the panel's colour, lightened.
glm::u8vec4 lighter(glm::u8vec4 c) {
  // The sum is an int, so 240 + 28 = 268 stops at 255 instead of wrapping round to a dark 12.
  const auto up = [](unsigned char v) { return static_cast<unsigned char>(std::min(255, v + 28)); };
  // Alpha is raised to at least 240, so a tile stays nearly solid even on a see-through panel.
  return {up(c.x), up(c.y), up(c.z), std::max<unsigned char>(c.w, 240)};
}

ImVec2 corner(const ui::Box& b, float scale) { return {b.x * scale, b.y * scale}; }
ImVec2 farCorner(const ui::Box& b, float scale) { return {(b.x + b.w) * scale, (b.y + b.h) * scale}; }

}  // namespace

// pictures_ is built from theme_, not from the parameter, which has been moved from by then; this
// relies on theme_ being declared before pictures_.
InterfacePainter::InterfacePainter(Theme theme) : theme_(std::move(theme)), pictures_(theme_.pictures) {
  font_ = addInterfaceFont(theme_.font);
  if (!font_) throw ThemeError("cannot read the font " + theme_.font.string());
}

void InterfacePainter::draw(const ui::Layout& layout, float scale, const InterfaceState& state) {
  // Dear ImGui only records here and renders later, so expired textures are deleted before this
  // frame's commands name any.
  pictures_.prune();
  for (const ui::Widget& w : layout.widgets()) drawWidget(w, scale, state);
  ImDrawList* list = ImGui::GetForegroundDrawList();
  const ImVec2 c(layout.screen().x * scale / 2, layout.screen().y * scale / 2);
  if (state.scopeDot) {  // ringed in black, to stand out on a bright sky as well
    const float r = std::max(3.0f, 3.5f * scale);
    // The black disc goes first and is at least a pixel wider, so a rim is left: at scale 1 the
    // radii are 4.5 and 3.5, at scale 0.5 they are 4 and 3.
    list->AddCircleFilled(c, r + std::max(1.0f, scale), IM_COL32(0, 0, 0, 200));
    list->AddCircleFilled(c, r, packed(theme_.scopeDot));
  }
  if (!state.crossHair) return;
  // At scale 1 each arm runs from 4 to 14 pixels off the centre, leaving a clear gap round the
  // middle dot.
  const float arm = 14 * scale, gap = 4 * scale, thick = std::max(1.5f, 2 * scale);
  const unsigned col = packed(theme_.crossHair);
  list->AddLine({c.x - arm, c.y}, {c.x - gap, c.y}, col, thick);
  list->AddLine({c.x + gap, c.y}, {c.x + arm, c.y}, col, thick);
  list->AddLine({c.x, c.y - arm}, {c.x, c.y - gap}, col, thick);
  list->AddLine({c.x, c.y + gap}, {c.x, c.y + arm}, col, thick);
  list->AddCircleFilled(c, std::max(1.5f, 1.5f * scale), col);
}

void InterfacePainter::drawNotice(const std::string& message, engine::Vec2 screen, float scale) const {
  const ui::Box band{0, 0, screen.x, 160};
  ImGui::GetForegroundDrawList()->AddRectFilled(corner(band, scale), farCorner(band, scale), IM_COL32(120, 20, 20, 235));
  drawText(message, band, theme_.textSize * 0.8f, scale, packed(theme_.text));
}

bool InterfacePainter::drawPicture(const ui::Widget& w, const ui::Box& box, float scale, float radius, bool cover) {
  const PictureTexture t = pictures_.find(w.icon, w.picture);
  // The size test also keeps the divisions below from meeting a zero fit. A button no taller than
  // 16 units has no room for an icon: iconBox gives it a side of zero or less, and it is refused
  // here.
  if (!t.id || box.w <= 0 || box.h <= 0) return false;
  const ImTextureID id = reinterpret_cast<ImTextureID>(static_cast<intptr_t>(t.id));
  ImDrawList* list = ImGui::GetForegroundDrawList();
  const float across = box.w / float(t.width), down = box.h / float(t.height);
  if (cover) {  // fills the box, cutting what runs over from both sides
    // The larger ratio covers both sides. A 200 x 100 picture in a 100 x 100 box has ratios 0.5
    // and 1, so fit is 1 and cut.x is 0.25: the middle half of its width shows at full height.
    const float fit = std::max(across, down);
    const ImVec2 cut((1 - across / fit) / 2, (1 - down / fit) / 2);
    list->AddImageRounded(id, corner(box, scale), farCorner(box, scale), cut, {1 - cut.x, 1 - cut.y}, IM_COL32_WHITE, radius);
    return true;
  }
  // The smaller ratio keeps everything in view: the same 200 x 100 picture in a 100 x 100 box
  // becomes 100 x 50, set 25 units down.
  const float fit = std::min(across, down);  // the whole picture, in the box's middle
  const ui::Box at{box.x + (box.w - t.width * fit) / 2, box.y + (box.h - t.height * fit) / 2, t.width * fit, t.height * fit};
  list->AddImageRounded(id, corner(at, scale), farCorner(at, scale), {0, 0}, {1, 1}, IM_COL32_WHITE, radius);
  return true;
}

void InterfacePainter::drawWidget(const ui::Widget& w, float scale, const InterfaceState& state) {
  if (w.rect.w <= 0 || w.rect.h <= 0) return;
  ImDrawList* list = ImGui::GetForegroundDrawList();
  const ImVec2 from = corner(w.rect, scale), to = farCorner(w.rect, scale);
  // Capped at half the height, so a low widget gets round ends at most.
  const float radius = std::min(theme_.cornerRadius * scale, (to.y - from.y) / 2);
  const float size = w.fontSize > 0 ? w.fontSize : theme_.textSize;
  const std::string path = w.object->path();
  switch (w.kind) {
    case ui::WidgetKind::Panel:
      // The shade spans the whole display and dims what was painted so far; widgets later in the
      // layout stay bright, so the order of the layout matters.
      if (w.popUp) list->AddRectFilled({0, 0}, ImGui::GetIO().DisplaySize, packed(theme_.shade));  // what is beneath steps back
      list->AddRectFilled(from, to, packed(w.panels > 0 ? lighter(theme_.panel) : theme_.panel), radius);
      break;
    case ui::WidgetKind::Button:
      drawButton(w, radius, size, scale, state);
      break;
    case ui::WidgetKind::Text:
      drawText(w.text, w.rect, size, scale, packed(theme_.text), w.panels == 0, w.align);
      break;
    case ui::WidgetKind::Image:
      // Both conditions count: an image with an icon but a fill below 1 is drawn as a bar instead.
      if (!w.icon.empty() && w.fill >= 1) {  // a picture, else a tile in its place
        if (!drawPicture(w, w.rect, scale, radius / 2)) list->AddRectFilled(from, to, packed(lighter(theme_.panel)), radius / 2);
        break;
      }
      list->AddRectFilled(from, to, packed(theme_.track), radius / 2);
      list->AddRectFilled(from, {from.x + (to.x - from.x) * w.fill, to.y}, packed(theme_.bar), radius / 2);
      drawText(w.text, w.rect, size, scale, packed(theme_.text));
      break;
    case ui::WidgetKind::Slider: {
      const float mid = (from.y + to.y) / 2, thick = std::max(4.0f, 8 * scale);
      list->AddRectFilled({from.x, mid - thick / 2}, {to.x, mid + thick / 2}, packed(theme_.track), thick / 2);
      // Clamped so that the knob stays on its track: from 100 to 300 pixels, a fill of 0.25 puts
      // it at 150.
      const float knobX = from.x + (to.x - from.x) * std::clamp(w.fill, 0.0f, 1.0f);
      list->AddRectFilled({from.x, mid - thick / 2}, {knobX, mid + thick / 2}, packed(theme_.bar), thick / 2);
      list->AddCircleFilled({knobX, mid}, (to.y - from.y) / 2.5f, packed(w.live ? theme_.button : theme_.buttonOff));
      break;
    }
    case ui::WidgetKind::Input: {
      list->AddRectFilled(from, to, packed(theme_.field), radius / 2);
      const bool focused = path == state.focused;
      if (focused) list->AddRect(from, to, packed(theme_.button), radius / 2, 0, std::max(2.0f, 3 * scale));
      // The caret is a character of the string being fitted, so it counts towards the line's
      // width, and a focused empty field still shows it.
      drawText(w.text + (focused && state.caret ? "|" : ""), w.rect, size, scale, packed(theme_.fieldText));
      break;
    }
  }
}

ui::Box iconBox(const ui::Box& button) {
  // A button 60 units high gets a 44-unit square, 12 in from the left and 8 from the top.
  const float side = button.h - 2 * kPadding;
  return {button.x + kPadding * 1.5f, button.y + kPadding, side, side};
}

ui::Box captionBox(const ui::Widget& button) {
  const ui::Box& r = button.rect;
  if (button.pictureFills) return {r.x, r.y + r.h * 0.68f, r.w, r.h * 0.32f};
  // The icon's left margin plus its side, so the caption starts at the icon's right edge: 12 + 44
  // = 56 for a height of 60. drawText adds its own padding after that.
  const float used = r.h - 2 * kPadding + kPadding * 1.5f;
  return {r.x + used, r.y, r.w - used, r.h};
}

void InterfacePainter::drawButton(const ui::Widget& w, float radius, float size, float scale, const InterfaceState& state) {
  ImDrawList* list = ImGui::GetForegroundDrawList();
  const ImVec2 from = corner(w.rect, scale), to = farCorner(w.rect, scale);
  const std::string path = w.object->path();
  // The order settles overlaps: a button that is not live looks off even when pressed or selected,
  // and pressed wins over selected.
  const glm::u8vec4 face = !w.live                ? theme_.buttonOff
                           : path == state.pressed ? theme_.buttonPressed
                           : w.selected            ? theme_.buttonSelected
                                                   : theme_.button;
  if (w.selected) {  // the chosen one of its row: ringed
    const float ring = 4 * scale;
    // The ring reaches 3 units further down to take in the lip below the face.
    list->AddRect({from.x - ring, from.y - ring}, {to.x + ring, to.y + ring + 3 * scale}, packed(theme_.buttonText),
                  radius + ring, 0, std::max(2.0f, 3 * scale));
  }
  // A thin darker lip under the face: the button stands up until it is pressed.
  if (path != state.pressed) list->AddRectFilled({from.x, from.y + 3 * scale}, {to.x, to.y + 3 * scale}, packed(theme_.buttonPressed), radius);
  // Painted after the lip, which is the same shape 3 units lower, so only a strip of the lip shows
  // at the foot.
  list->AddRectFilled(from, to, packed(face), radius);
  if (w.fill < 1) {  // a gauge on the button (night vision's charge)
    // The gauge is 4 units high and inset by the radius at both ends, clear of the rounded
    // corners.
    const float y = to.y - 6 * scale;
    list->AddRectFilled({from.x + radius, y}, {from.x + radius + (to.x - from.x - 2 * radius) * w.fill, to.y - 2 * scale}, packed(theme_.bar));
  }
  ui::Box words = w.rect;
  // drawPicture both paints and reports; when it returns false the words keep the whole rect.
  if (w.pictureFills && drawPicture(w, w.rect, scale, radius, true)) {
    // A picture button (the promotion): its words on a band across its foot.
    words = captionBox(w);
    if (!w.text.empty()) list->AddRectFilled(corner(words, scale), to, packed(theme_.track), radius, ImDrawFlags_RoundCornersBottom);
  } else if (!w.pictureFills && drawPicture(w, iconBox(w.rect), scale, 0)) {
    words = captionBox(w);  // the sound switch shows whether sound is on
  }
  drawText(w.text, words, size, scale, packed(theme_.buttonText), false, w.align);
}

void InterfacePainter::drawText(const std::string& text, const ui::Box& box, float size, float scale, unsigned colour,
                                bool backdrop, ui::TextAlignment align) const {
  if (text.empty()) return;
  const FittedText fit = fitText(font_, text, box, size, scale);
  const float px = fit.pixels;
  const std::vector<std::string>& lines = fit.lines;
  const std::vector<float>& widths = fit.widths;
  const float pad = kPadding * scale;
  // Where a line of `w` pixels starts.
  const auto lineX = [&](float w) {
    switch (align) {
      case ui::TextAlignment::Left: return box.x * scale + pad;
      case ui::TextAlignment::Right: return (box.x + box.w) * scale - pad - w;
      case ui::TextAlignment::Center: break;
    }
    return (box.x + box.w / 2) * scale - w / 2;
  };
  ImDrawList* list = ImGui::GetForegroundDrawList();
  // The block of lines is centred on the box's middle: two 20-pixel lines in a box from 0 to 100
  // at scale 1 start at 30.
  float y = (box.y + box.h / 2) * scale - float(lines.size()) * px / 2;
  if (backdrop && !widths.empty()) {
    // Words straight on the world stand on a dark band, to read on a bright sky as on the ground.
    const float widest = *std::max_element(widths.begin(), widths.end());
    // Under each alignment the widest line starts furthest left, so a band from there covers the
    // shorter lines too.
    const float x = lineX(widest);
    list->AddRectFilled({x - pad, y - pad / 2}, {x + widest + pad, y + float(lines.size()) * px + pad / 2}, packed(theme_.track),
                        pad);
  }
  for (std::size_t i = 0; i < lines.size(); ++i) {
    list->AddText(font_, px, {lineX(widths[i]), y}, colour, lines[i].c_str());
    y += px;
  }
}

}  // namespace sniper::window
