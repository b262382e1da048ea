// The command line: each command's help lists its own exit codes, values the options refuse,
// and settings from every source checked before the game starts.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "support/run_sniper.h"
#include "support/temp_dir.h"

namespace {

using ::testing::HasSubstr;
using ::testing::Not;
using sniper::testing::runSniper;

struct HelpCase {
  const char* command;
  std::vector<const char*> listed;      // exit codes this command can end with
  std::vector<const char*> notListed;   // and some it cannot
};
void PrintTo(const HelpCase& c, std::ostream* os) { *os << c.command; }

class CommandHelp : public ::testing::TestWithParam<HelpCase> {};

TEST_P(CommandHelp, ListsItsOwnExitCodes) {
  const auto outcome = runSniper(std::string(GetParam().command) + " --help");
  EXPECT_EQ(outcome.code, 0);
  const std::string codes = outcome.output.substr(std::min(outcome.output.find("Exit codes:"), outcome.output.size()));
  ASSERT_FALSE(codes.empty()) << outcome.output;
  for (const char* code : GetParam().listed) EXPECT_THAT(codes, HasSubstr(code)) << codes;
  for (const char* code : GetParam().notListed) EXPECT_THAT(codes, Not(HasSubstr(code))) << codes;
}

INSTANTIATE_TEST_SUITE_P(
    Commands, CommandHelp,
    ::testing::Values(HelpCase{"run", {"  0  every step passed", "  1  a step failed", "  2 ", "  3 ", "  4 ", "130, 143"}, {}},
                      HelpCase{"play", {"  0  played", "  2 ", "  3 ", "  4 ", "130, 143"}, {"step"}},
                      HelpCase{"demo", {"  0  every mission", "  1  the demo", "  3 ", "  4 ", "130, 143"}, {"step"}},
                      HelpCase{"check", {"  0 ", "  1  mistakes"}, {"  3 ", "  4 ", "130"}},
                      HelpCase{"monkey", {"  0 ", "  1  a check broke", "130, 143"}, {"  3 ", "  4 "}},
                      HelpCase{"types", {"  0 ", "  2 "}, {"  1 ", "  3 "}}),
    [](const ::testing::TestParamInfo<HelpCase>& info) { return std::string(info.param.command); });

TEST(CommandLine, ANegativeSeedIsRefused) {
  for (const char* command : {"play --seconds 0", "demo --missions 0", "monkey --frames 1"}) {
    const auto outcome = runSniper(std::string(command) + " --seed -1 2>&1");
    EXPECT_EQ(outcome.code, 2) << command << "\n" << outcome.output;
    EXPECT_THAT(outcome.output, HasSubstr("--seed")) << command;
  }
}

// A bad value from each source stops the command before any scene, naming the key and the
// source; nothing is played.
TEST(CommandLine, ABadSettingFromAnySourceStopsTheGameBeforeAnyScene) {
  sniper::testing::TempDir dir;
  const auto content = dir.path() / "content";
  std::filesystem::copy(std::filesystem::path(SNIPER_SOURCE_DIR) / "tests/fixtures/runner", content,
                        std::filesystem::copy_options::recursive);
  std::ofstream(content / "settings.yaml") << "# the settings\nconfig_max_bytes: 1.5\n";
  std::ofstream(dir.path() / "script.yaml") << "content: " << content.string() << "\nsteps: [frames: 1]\n";
  const std::string play = "play --seconds 1 --no-save --content '" + content.string() + "'";
  struct Source {
    std::string command;
    std::string named;
    const char* environment = nullptr;  // NAME=VALUE for this command only
  };
  const Source sources[] = {
      {play, "settings.yaml:2: setting 'config_max_bytes' must be a whole number from 1 to 1073741824, found '1.5'"},
      {"demo --missions 0", "SNIPER_PICTURE_MAX_PIXELS: setting 'picture_max_pixels'", "SNIPER_PICTURE_MAX_PIXELS=2.5"},
      {"run '" + (dir.path() / "script.yaml").string() + "' --set config_base_url=ftp://x/",
       "--set config_base_url: setting 'config_base_url' must be empty, or an http or https address"},
      {"play --set http_timeout_s=0", "from 0.01 to 3600"},
      {"play --set http_timout_s=5", "unknown setting 'http_timout_s' (did you mean 'http_timeout_s'?)"},
  };
  for (const Source& source : sources) {
    std::string name;
    if (source.environment) {
      const std::string pair = source.environment;
      name = pair.substr(0, pair.find('='));
      ::setenv(name.c_str(), pair.substr(pair.find('=') + 1).c_str(), 1);
    }
    const auto outcome = runSniper(source.command + " 2>&1");
    if (!name.empty()) ::unsetenv(name.c_str());
    EXPECT_EQ(outcome.code, 2) << source.command << "\n" << outcome.output;
    EXPECT_THAT(outcome.output, HasSubstr(source.named)) << source.command;
    EXPECT_THAT(outcome.output, Not(HasSubstr("loaded"))) << source.command;
  }
}

// What the game prints comes from outside too: the configuration server's address with its
// password, and a package name that tries to start a line of its own.
TEST(CommandLine, TheLogNeverShowsAPasswordNorLetsAValueStartALine) {
  const auto outcome = runSniper(
      "play --seconds 0.5 --no-save --set 'config_base_url=http://user:secret@127.0.0.1:9/' 2>&1");
  EXPECT_EQ(outcome.code, 0) << outcome.output;
  EXPECT_THAT(outcome.output, HasSubstr("http://user:(redacted)@127.0.0.1:9/"));
  EXPECT_THAT(outcome.output, Not(HasSubstr("secret")));
  const auto forged = runSniper("play --seconds 0 --no-save --set \"package_id=$(printf 'a\\r\\n[error] forged')\" 2>&1");
  EXPECT_EQ(forged.code, 2);
  EXPECT_THAT(forged.output, HasSubstr("a\\r\\n[error] forged"));
  EXPECT_THAT(forged.output, Not(HasSubstr("\n[error]")));
}

}  // namespace
