/*
 * Keeps OpenGL textures with two lifetimes. Theme pictures are uploaded in the constructor and
 * stay until destruction; a media::Texture is uploaded when find() first meets it, filed under its
 * address with a weak_ptr that tells when it has died. find() prefers a texture's own pixels to
 * the theme's picture, and prune() deletes the expired entries.
 */
#include "platform/window/interface/picture_textures.h"

#include <fstream>
#include <iterator>
#include <vector>

#include <epoxy/gl.h>

#include "platform/net/picture.h"
#include "platform/window/interface/theme.h"

namespace sniper::window {

namespace {

PictureTexture upload(uint32_t width, uint32_t height, const std::vector<uint8_t>& rgba) {
  PictureTexture t{0, width, height};
  glGenTextures(1, &t.id);
  glBindTexture(GL_TEXTURE_2D, t.id);
  // No mipmaps are uploaded, and OpenGL's default minifying filter needs them; without this line
  // the texture would be incomplete.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  // Rows are packed tightly: a 3-pixel row is 12 bytes, which a leftover alignment of 8 would read
  // as 16.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, GLsizei(width), GLsizei(height), 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
  glBindTexture(GL_TEXTURE_2D, 0);
  return t;
}

void release(PictureTexture& t) {
  if (t.id) glDeleteTextures(1, &t.id);
  t.id = 0;
}

bool holdsPixels(const media::Texture& t) {
  // Guards upload(), where OpenGL reads width x height x 4 bytes whatever the vector holds. The
  // product is widened to size_t before multiplying, so it does not wrap at 32 bits.
  return t.width() > 0 && t.height() > 0 && t.pixels().size() == size_t(t.width()) * t.height() * 4;
}

net::Picture readPicture(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // A file that did not open has its fail bit set without end-of-file, and is caught here before
  // decoding.
  if (!in.good() && !in.eof()) throw ThemeError("cannot read the picture " + file.string());
  std::string error;
  auto picture = net::decodePicture(bytes, net::PictureLimits{.maxSide = 2048, .maxPixels = 4u << 20}, error);
  if (!picture) throw ThemeError("the picture " + file.string() + ": " + error);
  return std::move(*picture);
}

}  // namespace

PictureTextures::PictureTextures(const std::map<std::string, std::filesystem::path>& themePictures) {
  for (const auto& [sprite, file] : themePictures) {
    const net::Picture p = readPicture(file);
    theme_[sprite] = upload(p.width, p.height, p.rgba);
  }
}

PictureTextures::~PictureTextures() {
  for (auto& [key, u] : uploaded_) release(u.texture);
  for (auto& [name, t] : theme_) release(t);
}

PictureTexture PictureTextures::find(const std::string& sprite, const std::shared_ptr<media::Texture>& texture) {
  if (texture && holdsPixels(*texture)) {
    auto it = uploaded_.find(texture.get());
    if (it != uploaded_.end() && it->second.picture.lock() != texture) {  // a new picture at a freed one's address
      release(it->second.texture);
      uploaded_.erase(it);
      it = uploaded_.end();
    }
    if (it == uploaded_.end())
      it = uploaded_.emplace(texture.get(), Uploaded{texture, upload(texture->width(), texture->height(), texture->pixels())}).first;
    return it->second.texture;
  }
  const auto it = theme_.find(sprite);
  return it != theme_.end() ? it->second : PictureTexture{};
}

void PictureTextures::prune() {
  for (auto it = uploaded_.begin(); it != uploaded_.end();) {
    if (it->second.picture.expired()) {
      release(it->second.texture);
      // erase() returns the next entry, as the erased iterator can no longer be advanced.
      it = uploaded_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace sniper::window
