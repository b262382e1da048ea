// What the window makes of a surface's picture before it becomes a layer: scaled to the
// layers' square, averaging what a new pixel covers.
#include "platform/window/world/surface_pictures.h"

#include <gtest/gtest.h>

namespace sniper::window {
namespace {

TEST(SurfacePicturesTest, APictureIsScaledToASquareAveragingWhatEachPixelCovers) {
  // Four pixels across, two down: red, green, blue, white on top; black below.
  const std::vector<uint8_t> wide = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255,
                                     0, 0, 0, 255, 0, 0, 0, 255, 0, 0, 0, 255, 0, 0, 0, 255};
  const std::vector<uint8_t> square = scaledSquare(wide, 4, 2, 2);
  ASSERT_EQ(square.size(), 2u * 2 * 4);
  // Top left: red and green side by side; bottom row: black.
  EXPECT_EQ(std::vector<uint8_t>(square.begin(), square.begin() + 4), (std::vector<uint8_t>{128, 128, 0, 255}));
  EXPECT_EQ(std::vector<uint8_t>(square.begin() + 4, square.begin() + 8), (std::vector<uint8_t>{128, 128, 255, 255}));
  EXPECT_EQ(std::vector<uint8_t>(square.begin() + 8, square.end()), (std::vector<uint8_t>{0, 0, 0, 255, 0, 0, 0, 255}));
  // A single pixel fills a larger square with itself.
  const std::vector<uint8_t> dot = {10, 20, 30, 40};
  const std::vector<uint8_t> filled = scaledSquare(dot, 1, 1, 3);
  for (size_t i = 0; i < filled.size(); i += 4)
    EXPECT_EQ(std::vector<uint8_t>(filled.begin() + i, filled.begin() + i + 4), dot) << "pixel " << i / 4;
}

}  // namespace
}  // namespace sniper::window
