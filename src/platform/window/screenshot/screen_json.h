#pragma once
// What a screenshot shows, as data beside its picture (NAME.json):
//   {"scene": S, "size": [w, h],
//    "widgets": [{"path": P, "kind": K, "rect": [x, y, w, h], "text": T, "icon": I}],
//    "objects": [{"path": P, "model": M, "colour": [r, g, b], "rect": [x, y, w, h]}]}
// Widgets in drawing order, their rects in design units from the top-left corner; objects are
// what the world's drawing reports of the objects in view, their rects in pixels.
#include <filesystem>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/ui/layout.h"

namespace sniper::window {

// One object of the world as drawn.
struct DrawnObject {
  std::string path;
  std::string model;       // its model's name, or its primitive's
  glm::u8vec3 colour{0};   // its main colour
  ui::Box rect;            // on screen, in pixels
};

struct ScreenRecord {
  std::string scene;
  int width = 0, height = 0;  // pixels
  std::vector<ui::Widget> widgets;
  std::vector<DrawnObject> objects;
};

std::string screenJson(const ScreenRecord& record);
// Writes screenJson(record) to `file`. Throws std::runtime_error naming the file on failure.
void writeScreenJson(const std::filesystem::path& file, const ScreenRecord& record);

}  // namespace sniper::window
