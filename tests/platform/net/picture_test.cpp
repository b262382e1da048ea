// Decoding and encoding pictures from outside the program: real files come back pixel for
// pixel, and files that lie about their size, end early or are no pictures are refused.
#include "platform/net/picture.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "support/pictures.h"

namespace sniper::net {
namespace {

// Hands the string's bytes to decodePicture as a view without copying them. Tests that leave out
// the limits get the defaults of PictureLimits.
std::optional<Picture> decode(const std::string& file, std::string& error, PictureLimits limits = {}) {
  return decodePicture({reinterpret_cast<const uint8_t*>(file.data()), file.size()}, limits, error);
}

TEST(Picture, APngComesBackPixelForPixel) {
  const Picture original = testing::gradient(33, 17);
  std::string error;
  // PNG is lossless, so all 33 x 17 x 4 = 2244 bytes can be compared exactly.
  const auto back = decode(testing::pngFile(original), error);
  ASSERT_TRUE(back) << error;
  EXPECT_EQ(back->width, 33u);
  EXPECT_EQ(back->height, 17u);
  EXPECT_EQ(back->rgba, original.rgba);
}

TEST(Picture, AJpegDecodesToItsSizeInOpaquePixels) {
  std::string error;
  const auto back = decode(testing::jpegFile(testing::gradient(40, 24)), error);
  ASSERT_TRUE(back) << error;
  EXPECT_EQ(back->width, 40u);
  EXPECT_EQ(back->height, 24u);
  // JPEG is lossy, so the colours are not compared, only the size: 40 x 24 pixels of 4 bytes are
  // 3840. JPEG has no alpha, so the fourth byte of a pixel must be filled in as 255.
  ASSERT_EQ(back->rgba.size(), 40u * 24 * 4);
  EXPECT_EQ(back->rgba[3], 255);
}

TEST(Picture, BadFilesAreRefusedWithAReason) {
  const std::string png = testing::pngFile(testing::gradient(64, 64));
  const std::string jpeg = testing::jpegFile(testing::gradient(64, 64));
  // The error text tells how far a file got: over the limit by its declared size, recognised as
  // PNG or JPEG but broken, or not recognised at all.
  const struct {
    const char* name;
    std::string file;
    const char* error;
  } cases[] = {
      {"png declaring 20000 x 20000", testing::pngClaiming(20000, 20000), "over the limit"},
      {"png declaring 5000 x 5000 (too many pixels)", testing::pngClaiming(5000, 5000), "over the limit"},
      {"png declaring 0 x 4", testing::pngClaiming(0, 4), "PNG"},
      {"jpeg declaring 20000 x 20000", testing::jpegClaiming(20000, 20000), "over the limit"},
      {"truncated png", png.substr(0, png.size() / 2), "PNG"},
      {"truncated jpeg", jpeg.substr(0, jpeg.size() / 2), "JPEG"},
      {"png signature alone", png.substr(0, 8), "PNG"},
      {"text", "<html>not found</html>", "not a PNG or JPEG picture"},
      {"empty", "", "not a PNG or JPEG picture"},
  };
  for (const auto& c : cases) {
    std::string error;
    // 4u << 20 is 4194304 pixels. 5000 x 5000 keeps within maxSide but makes 25000000 pixels, so
    // only the pixel limit can refuse it.
    EXPECT_FALSE(decode(c.file, error, {.maxSide = 16384, .maxPixels = 4u << 20})) << c.name;
    EXPECT_NE(error.find(c.error), std::string::npos) << c.name << ": " << error;
  }
}

TEST(Picture, DamagedImageDataIsRefusedEvenWhenEveryRowDecodes) {
  // The pixels themselves are intact in these files. What is wrong is a check value after them, so
  // a decoder that stopped at the last row would accept all three.
  const struct {
    const char* name;
    std::string file;
  } cases[] = {
      {"a bad checksum on the last IDAT chunk", testing::pngWithImageData([](std::string&) {}, true)},
      {"the zlib stream cut before its Adler-32", testing::pngWithImageData([](std::string& d) { d.resize(d.size() - 4); })},
      {"a wrong Adler-32", testing::pngWithImageData([](std::string& d) { d.back() = static_cast<char>(d.back() ^ 1); })},
  };
  for (const auto& c : cases) {
    std::string error;
    EXPECT_FALSE(decode(c.file, error)) << c.name;
    EXPECT_NE(error.find("damaged PNG"), std::string::npos) << c.name << ": " << error;
  }
  std::string error;
  // The same builder without damage must pass, or the refusals above could come from the way the
  // file is built.
  EXPECT_TRUE(decode(testing::pngWithImageData([](std::string&) {}), error)) << "the same file undamaged: " << error;
}

TEST(Picture, ACmykJpegIsRefusedForItsColourModel) {
  std::string error;
  EXPECT_FALSE(decode(testing::jpegFile(testing::gradient(16, 16), TJPF_CMYK, 0), error));
  EXPECT_NE(error.find("colour model (CMYK) is not supported"), std::string::npos) << error;
}

TEST(Picture, AProgressiveJpegOfHundredsOfScansIsRefused) {
  std::string error;
  // Progressive files as such are accepted; it is the number of scans that gets one refused, at a
  // limit somewhere between 127 and 631.
  EXPECT_TRUE(decode(testing::jpegFile(testing::gradient(16, 16), TJPF_RGBA, TJFLAG_PROGRESSIVE), error)) << error;
  EXPECT_TRUE(decode(testing::jpegWithManyScans(2), error)) << "127 scans: " << error;
  EXPECT_FALSE(decode(testing::jpegWithManyScans(10), error)) << "631 scans";
  EXPECT_NE(error.find("damaged JPEG"), std::string::npos) << error;
}

TEST(Picture, ThePixelLimitIsTheSettingsOwn) {
  std::string error;
  const std::string file = testing::pngFile(testing::gradient(20, 20));
  // 20 x 20 is 400 pixels, so a picture exactly at both limits passes. Lowering either one by 1 is
  // enough to refuse it.
  EXPECT_TRUE(decode(file, error, {.maxSide = 20, .maxPixels = 400}));
  EXPECT_FALSE(decode(file, error, {.maxSide = 20, .maxPixels = 399}));
  EXPECT_FALSE(decode(file, error, {.maxSide = 19, .maxPixels = 400}));
}

TEST(Picture, EncodingRefusesPixelsThatDoNotMatchTheSize) {
  std::string error;
  // 2 x 2 pixels need 16 bytes, and 15 is one short.
  EXPECT_FALSE(encodePng({.width = 2, .height = 2, .rgba = std::vector<uint8_t>(15)}, error));
  // Here no bytes match a size of 0 x 0, so the empty picture has to be refused for its size.
  EXPECT_FALSE(encodePng({}, error));
}

}  // namespace
}  // namespace sniper::net
