#pragma once
// InterfacePainter: draws the interface's layout (ui::Layout) as a phone game's: flat panels,
// rounded buttons that darken while pressed and grey out while they take no press, captions
// and texts centred in their rects in the theme's TrueType font (shrunk to fit, wrapped at the
// rect's width; on a dark band where they stand straight on the world), bars for images' fill
// amounts, pictures (an image's fills its rect, a button's sprite is an icon before its
// caption), sliders with a knob, text fields with a caret.
// A cross hair marks the screen's centre while in play, a lit dot the scope's centre (its
// drawn cross hair is dark, lost against the night). Draws between GlWindow::beginUi() and
// endUi(); the font is loaded into Dear ImGui's atlas on construction.
#include <string>

#include "platform/ui/layout.h"
#include "platform/window/interface/picture_textures.h"
#include "platform/window/interface/theme.h"

struct ImFont;

namespace sniper::window {

struct InterfaceState {
  std::string pressed;  // the widget held down
  std::string focused;  // the text field typed into
  bool caret = true;    // the focused field's caret is shown (it blinks)
  bool crossHair = false;
  bool scopeDot = false;  // the player looks through the scope: its centre is lit
};

class InterfacePainter {
 public:
  // Needs Dear ImGui's context, before its first frame, and the window's OpenGL context.
  // Throws ThemeError when the font or a picture cannot be read.
  explicit InterfacePainter(Theme theme);

  // Draws `layout` on a window whose pixels per design unit are `scale`.
  void draw(const ui::Layout& layout, float scale, const InterfaceState& state);
  // Draws `message` on a dark band across the top of a screen of `screen` design units.
  void drawNotice(const std::string& message, engine::Vec2 screen, float scale) const;

 private:
  void drawWidget(const ui::Widget& w, float scale, const InterfaceState& state);
  void drawButton(const ui::Widget& w, float radius, float size, float scale, const InterfaceState& state);
  // Draws `w`'s picture in `box`, keeping its shape: whole, or (`cover`) filling the box and
  // cut to it. False when it has none.
  bool drawPicture(const ui::Widget& w, const ui::Box& box, float scale, float radius, bool cover = false);
  void drawText(const std::string& text, const ui::Box& box, float size, float scale, unsigned colour,
                bool backdrop = false, ui::TextAlignment align = ui::TextAlignment::Center) const;

  Theme theme_;
  ImFont* font_ = nullptr;
  PictureTextures pictures_;
};

// Where a button's icon stands, before its caption.
ui::Box iconBox(const ui::Box& button);
// Where a button's caption stands while its picture is drawn: beside its icon, or on a band
// across the foot of a picture that fills it.
ui::Box captionBox(const ui::Widget& button);

}  // namespace sniper::window
