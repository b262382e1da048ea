// The feed's script steps: mistakes are named, the waits fail when the downloads do not end,
// and a script that ends while a download hangs still ends.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "script_runner.h"
#include "support/http_server.h"
#include "support/temp_dir.h"

namespace sniper::app {
namespace {

const std::filesystem::path kContent = std::filesystem::path(SNIPER_SOURCE_DIR) / "content";

class FeedStepsTest : public ::testing::Test {
 protected:
  // Puts the given steps under a fixed header, runs the script and returns the exit code with the
  // error text; normal output is dropped. Calls within one test reuse the same script file and
  // data folder.
  std::pair<int, std::string> run(const std::string& steps, engine::Settings::Overrides settings = {}) {
    const auto file = dir_.path() / "script.yaml";
    std::ofstream(file) << "content: " << kContent.string() << "\nstart: MainMenu\nsteps:\n" << steps;
    std::ostringstream out, err;
    ScriptOptions options;
    options.dataDir = dir_.path() / "data";
    options.settings = std::move(settings);
    const int code = runScript(file, options, out, err);
    return {code, err.str()};
  }
  testing::TempDir dir_;
};

TEST_F(FeedStepsTest, MistakesAreNamed) {
  // Each pair holds the steps and a part of the message they must cause. Port 70000 is above
  // 65535, the highest there is, and in the last pair it is the second http step that fails.
  const std::pair<const char*, const char*> cases[] = {
      {"  - reachability: wifi\n", "reachability: expected none, carrier or lan"},
      {"  - wait_config: soon\n", "wait_config needs a number of seconds"},
      {"  - wait_pictures: -1\n", "wait_pictures needs a number of seconds"},
      {"  - http: ads\n", "http needs a map"},
      {"  - http: { serve: no-such-folder }\n", "http: no folder"},
      {"  - http: { serve: ads, port: 70000 }\n", "a port from 0"},
      {"  - http: { serve: ads, bind: 0.0.0.0 }\n", "unknown key 'bind'"},
      {"  - http: { serve: ads }\n  - http: { serve: ads }\n", "serves a folder already"},
  };
  for (const auto& [steps, message] : cases) {
    const auto [code, err] = run(steps);
    EXPECT_EQ(code, 1) << steps;
    EXPECT_NE(err.find(message), std::string::npos) << err;
  }
}

TEST_F(FeedStepsTest, WaitingForAHangingServerFailsAndTheScriptStillEnds) {
  testing::LocalHttpServer server;
  const auto [code, err] =
      run("  - wait_config: 0.3\n", {{"config_base_url", server.url("/hang/")}, {"http_timeout_s", "600"}});
  EXPECT_EQ(code, 1);
  EXPECT_NE(err.find("expected a configuration pass to end, found it still running"), std::string::npos) << err;
}

TEST_F(FeedStepsTest, WaitingForAFeedThatIsNotThereFails) {
  // Writes its own script because run() is tied to the default content and its MainMenu start.
  // Here no pass ever begins, and the message must differ from the one for a pass still running.
  const auto file = dir_.path() / "script.yaml";
  std::ofstream(file) << "content: " << (std::filesystem::path(SNIPER_SOURCE_DIR) / "tests/fixtures/ads").string()
                      << "\nsteps:\n  - wait_config: 0.1\n";
  std::ostringstream out, err;
  ScriptOptions options;
  options.dataDir = dir_.path() / "data";
  EXPECT_EQ(runScript(file, options, out, err), 1);
  EXPECT_NE(err.str().find("expected a configuration pass to end, found none started"), std::string::npos) << err.str();
}

TEST_F(FeedStepsTest, WaitPicturesEndsAtOnceWithNothingToDownload) {
  // A limit of 0 seconds leaves no time for a download, so the step passes only when none is
  // pending.
  const auto [code, err] = run("  - wait_pictures: 0\n  - expect: { opened_urls: [] }\n");
  EXPECT_EQ(code, 0) << err;
}

}  // namespace
}  // namespace sniper::app
