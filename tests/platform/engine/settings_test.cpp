// Settings: the content's settings.yaml, the environment and the command line, strongest last;
// a malformed file or value is a clear error naming where it came from.
#include "platform/engine/settings.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "platform/engine/load_context.h"

namespace sniper::engine {
namespace {

using ::testing::HasSubstr;

// Each test gets a folder named after itself, so tests of this fixture that run at the same time
// do not overwrite each other's file.
class SettingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() /
           ("sniper-settings-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override {
    // The environment belongs to the whole process, so a value left set would reach later tests.
    // This runs even if the test failed.
    unsetenv("SNIPER_TEST_LAYERED_KEY");
    std::filesystem::remove_all(dir_);
  }
  std::filesystem::path write(const std::string& text) {
    const auto file = dir_ / "settings.yaml";
    // The unnamed stream closes at the end of the statement, so the text is on disk before the
    // path is returned.
    std::ofstream(file) << text;
    return file;
  }
  std::filesystem::path dir_;
};

TEST_F(SettingsTest, EachLayerOverridesTheOneBelow) {
  const auto file = write("test_layered_key: from-file\nother: kept\n");
  EXPECT_EQ(Settings(file, {}).text("test_layered_key"), "from-file");
  // The variable is the key in capitals with SNIPER_ in front. The last argument replaces a value
  // that is already set.
  setenv("SNIPER_TEST_LAYERED_KEY", "from-env", 1);
  EXPECT_EQ(Settings(file, {}).text("test_layered_key"), "from-env");
  EXPECT_EQ(Settings(file, {{"test_layered_key", "from-command-line"}}).text("test_layered_key"), "from-command-line");
  EXPECT_EQ(Settings(file, {}).text("other"), "kept");
  EXPECT_EQ(Settings(file, {}).text("absent", "fallback"), "fallback");
}

// A path to a file that does not exist is no error; the caller's default of 15 applies.
TEST_F(SettingsTest, AMissingFileLeavesTheDefaults) {
  const Settings s(dir_ / "none.yaml", {});
  EXPECT_EQ(s.number("http_timeout_s", 15, 0, 60), 15);
}

TEST_F(SettingsTest, ANumberOutOfRangeNamesTheKeyTheRangeAndTheLine) {
  const auto file = write("a: 1\nhttp_timeout_s: 900\n");
  try {
    (void)Settings(file, {}).number("http_timeout_s", 15, 0, 60);
    FAIL() << "no error";
  } catch (const LoadError& e) {
    EXPECT_THAT(e.what(), HasSubstr("settings.yaml:2"));
    EXPECT_THAT(e.what(), HasSubstr("http_timeout_s"));
    EXPECT_THAT(e.what(), HasSubstr("from 0"));
  }
  // Comparisons with NaN are false, so a plain test for below 0 or above 60 would let it through;
  // it must be refused too.
  EXPECT_THROW((void)Settings(file, {{"http_timeout_s", "nan"}}).number("http_timeout_s", 15, 0, 60), LoadError);
}

TEST_F(SettingsTest, AChoiceOutsideItsListIsRefused) {
  // An empty path means no settings file, so the value can come only from the command-line list.
  const Settings s({}, {{"reachability", "wifi"}});
  EXPECT_THAT([&] { (void)s.choice("reachability", "lan", {"lan", "carrier", "none"}); },
              ::testing::ThrowsMessage<LoadError>(HasSubstr("lan, carrier, none")));
}

TEST_F(SettingsTest, AFileThatIsNoMapOfPlainValuesIsRefused) {
  EXPECT_THROW(Settings(write("[1, 2]\n"), {}), LoadError);
  EXPECT_THAT([&] { Settings(write("a: 1\nb: [1]\n"), {}); },
              ::testing::ThrowsMessage<LoadError>(HasSubstr("settings.yaml:2")));
  EXPECT_THAT([&] { Settings(write("a: 1\na: 2\n"), {}); }, ::testing::ThrowsMessage<LoadError>(HasSubstr("twice")));
}

}  // namespace
}  // namespace sniper::engine
