// Materials: tiling and offset per property.
#include <gtest/gtest.h>

#include "platform/engine/runtime.h"
#include "platform/media/material.h"

namespace sniper::media {
namespace {

using engine::Vec2;

TEST(MaterialTiling, TilingAndOffsetDefaultPerPropertyAndChangeSeparately) {
  Material m("Strip");
  EXPECT_EQ(m.textureScale(Material::kMainTex), Vec2(1, 1));
  EXPECT_EQ(m.textureOffset(Material::kMainTex), Vec2(0, 0));
  m.setTextureScale(Material::kMainTex, Vec2(19, 1));
  EXPECT_EQ(m.textureScale(Material::kMainTex), Vec2(19, 1));
  EXPECT_EQ(m.textureScale("_BumpMap"), Vec2(1, 1));
  EXPECT_EQ(m.texture(Material::kMainTex), nullptr);  // tiling alone sets no texture
  EXPECT_EQ(m.textureOffset(Material::kMainTex), Vec2(0, 0));
}

}  // namespace
}  // namespace sniper::media
