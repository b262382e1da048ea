#pragma once
// PictureTextures: the OpenGL textures the interface draws its pictures from. A picture is a
// texture holding pixels (a downloaded promotion picture) or, for a sprite whose texture holds
// none (the content's named sprites), the theme's picture file for that sprite's name. Each
// texture is uploaded once, on first use, and let go when its picture is gone. Needs the
// window's OpenGL context; throws ThemeError when a theme picture cannot be read.
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "platform/media/texture.h"

namespace sniper::window {

struct PictureTexture {
  unsigned id = 0;  // OpenGL texture name; 0 none
  uint32_t width = 0, height = 0;
};

class PictureTextures {
 public:
  // Reads the theme's pictures: sprite name to PNG or JPEG file.
  explicit PictureTextures(const std::map<std::string, std::filesystem::path>& themePictures);
  ~PictureTextures();
  PictureTextures(const PictureTextures&) = delete;
  PictureTextures& operator=(const PictureTextures&) = delete;

  // What to draw for a sprite named `sprite` showing `texture` (null or without pixels: the
  // theme's picture of that name); {} for nothing.
  PictureTexture find(const std::string& sprite, const std::shared_ptr<media::Texture>& texture);
  // Lets go of the textures of pictures nobody holds any more.
  void prune();

 private:
  struct Uploaded {
    std::weak_ptr<media::Texture> picture;
    PictureTexture texture;
  };
  std::map<const media::Texture*, Uploaded> uploaded_;
  std::map<std::string, PictureTexture> theme_;
};

}  // namespace sniper::window
