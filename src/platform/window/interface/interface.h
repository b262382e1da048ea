#pragma once
// The runtime's user-interface model drawn with Dear ImGui, between beginUi() and
// endUi() of a GlWindow.
//
// The screen's interface is every active widget (Button, Text, Image, Slider, or a bare Rect:
// a block of its size) with no collider, renderer or camera on it or above it (those belong to
// the world). A panel is an active child of a root object that has children of its own and
// holds widgets: one Dear ImGui window titled with its name, its widgets inside in scene
// order; other widgets right under a root share a window named after the root. Where a panel carries a Rect, that is its size; where its local position is set,
// that is its top-left corner; both in screen units of a 1280 x 720 screen, scaled to the
// window. Otherwise the panels of the first root with widgets run down the left edge (the
// in-play controls) and those of later roots stack in the middle (pop-ups, menus).
//
// Buttons are labelled with their object's name and pressed through Button::click, the path a
// script's `press` takes; images show their fill amount as a bar; sliders drag through
// Slider::setValue. The coin balance stands in the top-right corner.
#include <string>
#include <vector>

#include "platform/engine/runtime.h"

namespace sniper::window {

// Where a button was drawn, in pixels from the top-left corner.
struct DrawnButton {
  std::string path;  // the button's object
  float left = 0, top = 0, right = 0, bottom = 0;
};

// Draws the interface on a `width` x `height` screen; clicks and drags reach the game only
// when `takesInput` (a script's run only shows it). Returns the buttons drawn.
std::vector<DrawnButton> drawInterface(engine::Runtime& rt, int width, int height, bool takesInput);

}  // namespace sniper::window
