// The ad feed's downloads are bounded: each entry into the main menu starts a configuration
// pass and a picture pass, and a scene change ends those of the scene it leaves, so a slow
// server never holds more than one pass's connection, however often the player comes back.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

#include "platform/engine/runtime.h"
#include "platform/net/http_client.h"
#include "support/http_server.h"
#include "support/temp_dir.h"
#include "support/case_printer.h"

namespace sniper {
namespace {

using ::sniper::testing::PrintTo;  // cases print as their names

struct SlowCase {
  const char* name;
  bool pictures;  // the configuration arrives and its pictures trickle; else the configuration trickles
};

class FeedBounds : public ::testing::TestWithParam<SlowCase> {
 protected:
  // The content's configuration, its pictures at the server's trickling address.
  std::string document() const {
    std::ifstream in(std::filesystem::path(SNIPER_SOURCE_DIR) / "content/ads/AdsXML/sniper.xml");
    std::stringstream text;
    text << in.rdbuf();
    std::string doc = text.str();
    const std::string from = "imgLinks=\"";
    doc.replace(doc.find(from) + from.size(), doc.find('"', doc.find(from) + from.size()) - doc.find(from) - from.size(),
                "/trickle/a.png,/trickle/b.png,/trickle/c.png");
    return doc;
  }
  // Frames (paced a little, so the network gets its turn) until `done` or two seconds pass.
  template <class Done>
  bool playUntil(engine::Runtime& rt, Done done) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    while (!done()) {
      if (std::chrono::steady_clock::now() > end) return false;
      rt.step();
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
  }

  testing::LocalHttpServer server;
  testing::TempDir dir;
};

TEST_P(FeedBounds, TwentySceneChangesLeaveAtMostOnePassOnTheWire) {
  server.put("/AdsXML/sniper.xml", document());
  const std::string base = server.url(GetParam().pictures ? "/" : "/trickle/");
  engine::Runtime rt({.contentDir = std::filesystem::path(SNIPER_SOURCE_DIR) / "content",
                      .dataDir = dir.path(),
                      .echo = engine::LogLevel::Error,
                      .settings = {{"config_base_url", base}, {"http_timeout_s", "60"}}});
  rt.openStore();
  auto& http = rt.service<net::HttpClient>();
  int most = 0;
  for (int entry = 0; entry < 20; ++entry) {
    rt.loadSceneNow("MainMenu");
    ASSERT_TRUE(playUntil(rt, [&] { return server.open() >= 1; })) << "entry " << entry << ": no slow download began";
    most = std::max(most, server.open());
    rt.loadSceneNow("LevelSelection");
    // The time-out is a minute: only cancelling ends them this soon.
    ASSERT_TRUE(playUntil(rt, [&] { return http.running() == 0 && server.open() == 0; }))
        << "entry " << entry << ": the scene change left " << http.running() << " downloads and " << server.open()
        << " connections behind";
  }
  EXPECT_EQ(most, 1);
}

INSTANTIATE_TEST_SUITE_P(Feed, FeedBounds,
                         ::testing::Values(SlowCase{"SlowConfiguration", false}, SlowCase{"SlowPictures", true}),
                         [](const ::testing::TestParamInfo<SlowCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace sniper
