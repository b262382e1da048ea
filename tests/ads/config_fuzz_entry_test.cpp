// The fuzzing entry points take any bytes: documents good and broken, pictures real and not.
#include "ads/config_fuzz_entry.h"

#include <gtest/gtest.h>

#include "ads/feed_fixture.h"
#include "platform/net/picture.h"
#include "support/pictures.h"

namespace sniper::testing {
namespace {

int feed(const std::string& bytes) { return fuzzAdConfig(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()); }
int picture(const std::string& bytes) {
  return net::fuzzPicture(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
}

TEST(FuzzEntries, AnyBytesAreTaken) {
  // The length 3 is needed because the text starts with a zero byte; without it the string would
  // end there and repeat the empty case.
  for (const std::string& doc : {document(idsElement()), document(idsElement({}, "onReward")), std::string("<IDs"),
                                 std::string("\0\xff<", 3), std::string()})
    EXPECT_EQ(feed(doc), 0);
  const std::string png = pngFile(gradient(9, 9));
  // A PNG's signature and header chunk take 33 bytes, so 30 cuts inside the header's checksum,
  // before any pixel data.
  for (const std::string& file : {png, png.substr(0, 30), jpegFile(gradient(9, 9)), pngClaiming(20000, 20000),
                                  std::string("GIF89a")})
    EXPECT_EQ(picture(file), 0);
}

}  // namespace
}  // namespace sniper::testing
