// The device opens only web and store addresses; everything else is refused and logged.
#include "platform/engine/device.h"
#include "support/case_printer.h"

#include <gtest/gtest.h>

namespace sniper::engine {
namespace {

using ::sniper::testing::PrintTo;  // cases print as their names

// One address and the verdict expected for it; name becomes the suffix of the test's name.
struct UrlCase {
  const char* name;
  const char* url;
  bool opens;
};

class DeviceUrlTest : public ::testing::TestWithParam<UrlCase> {};

// Each case gets a fresh Log and Device, so the count is 1 or 0 and a refusal in the log can only
// come from this address.
TEST_P(DeviceUrlTest, OpensOnlyWebAndStoreAddresses) {
  Log log;
  Device device(log);
  EXPECT_EQ(device.openUrl(GetParam().url), GetParam().opens);
  EXPECT_EQ(device.openedUrls().size(), GetParam().opens ? 1u : 0u);
  // The log line is checked both ways: a refusal must leave it, and an opened address must not.
  EXPECT_EQ(log.contains("refused to open"), !GetParam().opens);
}

// The last argument names each case from its name field. GoogleTest accepts only letters, digits
// and underscores there and needs the names to be unique.
INSTANTIATE_TEST_SUITE_P(
    Urls, DeviceUrlTest,
    ::testing::Values(UrlCase{"Https", "https://example.org/page", true},
                      UrlCase{"Http", "http://example.org", true},
                      UrlCase{"Market", "market://details?id=com.example", true},
                      UrlCase{"SchemeInCapitals", "HTTPS://example.org", true},
                      UrlCase{"Empty", "", false},
                      UrlCase{"Javascript", "javascript:alert(1)", false},
                      UrlCase{"File", "file:///etc/passwd", false},
                      UrlCase{"Intent", "intent://scan/#Intent;end", false},
                      UrlCase{"SchemeOnly", "https://", false},
                      UrlCase{"Blank", "https://example.org/a b", false},
                      UrlCase{"ControlCharacter", "https://example.org/\n", false},
                      UrlCase{"SchemeLater", " https://example.org", false}),
    [](const auto& info) { return std::string(info.param.name); });

// The scheme adds 8 bytes to kMaxUrlBytes letters, so the address is 8 bytes over the limit.
TEST(Device, AnOverlongAddressIsRefused) {
  Log log;
  Device device(log);
  EXPECT_FALSE(device.openUrl("https://" + std::string(Device::kMaxUrlBytes, 'a')));
}

}  // namespace
}  // namespace sniper::engine
