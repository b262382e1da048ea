#pragma once
// SurfacePictures: the pictures the world's surfaces wear (a gun's camouflage, a wall's
// bricks), as the layers of one OpenGL texture array, so that shapes of every picture still
// share one instanced draw. A picture is read from its texture's file when first drawn and
// scaled to the layers' size, with its smaller copies for the distance; one that cannot be
// read leaves its surfaces in their colour, and says so once.
// Needs a current OpenGL 3.3 context for its whole life.
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include <epoxy/gl.h>

namespace sniper::media {
class Texture;
}

namespace sniper::window {

class SurfacePictures {
 public:
  static constexpr int kSide = 256;   // pixels of a layer's side
  static constexpr int kLayers = 16;  // pictures at most; any more are drawn in their colour

  SurfacePictures();
  ~SurfacePictures();
  SurfacePictures(const SurfacePictures&) = delete;
  SurfacePictures& operator=(const SurfacePictures&) = delete;

  // The layer of `texture`'s picture plus one, or 0 for none (no texture, no file, a file that
  // cannot be read, no layer left).
  int layerOf(const media::Texture* texture);
  // Binds the array to texture unit `unit`.
  void bind(GLenum unit) const;
  // What could not be read since the last call, one line each.
  std::vector<std::string> takeProblems();

 private:
  int upload(const std::filesystem::path& file);

  GLuint array_ = 0;
  std::map<std::filesystem::path, int> layers_;  // by file, so every runtime's texture shares it
  int used_ = 0;
  std::vector<std::string> problems_;
};

// `rgba` (`width` x `height`) scaled to `side` x `side` by averaging the pixels each new one
// covers (or, enlarging, taking the nearest).
std::vector<uint8_t> scaledSquare(const std::vector<uint8_t>& rgba, uint32_t width, uint32_t height, int side);

}  // namespace sniper::window
