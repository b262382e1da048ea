// Settings: the content's settings.yaml, the environment and the command line, strongest last;
// every value of every layer is checked against the settings table when the settings are made,
// and a bad one is a clear error naming the key and where the value came from.
#include "platform/engine/settings.h"
#include "support/case_printer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>


namespace sniper::engine {
namespace {

using ::testing::HasSubstr;
using ::testing::ThrowsMessage;

// Gives each test a folder of its own for settings.yaml and undoes what the test did to the
// environment.
class SettingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The running test's name is part of the path, so two tests of this suite do not write to the
    // same file.
    dir_ = std::filesystem::temp_directory_path() /
           ("sniper-settings-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override {
    // The environment belongs to the whole process. Left set, the variable would override the file
    // in every later test that runs in it.
    unsetenv("SNIPER_HTTP_TIMEOUT_S");
    std::filesystem::remove_all(dir_);
  }
  // Replaces the settings file with the given text, so a second call in one test drops what the
  // first wrote.
  std::filesystem::path write(const std::string& text) {
    const auto file = dir_ / "settings.yaml";
    // The stream is a temporary that is closed at the end of this statement, so the text is on
    // disk before the path is returned.
    std::ofstream(file) << text;
    return file;
  }
  std::filesystem::path dir_;
};

TEST_F(SettingsTest, EachLayerOverridesTheOneBelow) {
  const auto file = write("http_timeout_s: 30\npackage_id: kept\n");
  EXPECT_EQ(Settings(file, {}).number("http_timeout_s"), 30);
  // The last argument allows an existing value to be replaced. From here on the file still says
  // 30, but 40 is read.
  setenv("SNIPER_HTTP_TIMEOUT_S", "40", 1);
  EXPECT_EQ(Settings(file, {}).number("http_timeout_s"), 40);
  // The variable is still set to 40, so reading 50 shows that the command line beats both layers
  // below it.
  EXPECT_EQ(Settings(file, {{"http_timeout_s", "50"}}).number("http_timeout_s"), 50);
  // The layers are merged key by key: overriding one key leaves the file's other values in force.
  EXPECT_EQ(Settings(file, {}).text("package_id"), "kept");
}

TEST_F(SettingsTest, AKeyGivenNowhereTakesItsDefaultFromTheTable) {
  // The file does not exist. That is no error; it is the same as a file that sets nothing.
  const Settings s(dir_ / "none.yaml", {});
  EXPECT_EQ(s.number("http_timeout_s"), 15);
  EXPECT_EQ(s.wholeNumber("config_max_bytes"), 1 << 20);
  EXPECT_EQ(s.text("reachability"), "lan");
  EXPECT_EQ(s.text("rating_url"), "");
  // An empty result from checkSetting means the value fits. Defaults go through the same check as
  // given values, so a row whose default breaks its own range is caught here.
  for (const SettingRow& row : settingsTable())
    EXPECT_EQ(checkSetting(row, row.fallback), "") << row.name << "'s default does not fit its own range";
}

// Each source of a bad value: the error names the key and the source, and comes when the
// settings are made, not when a component first reads the key.
TEST_F(SettingsTest, ABadValueIsRefusedAtStartNamingTheKeyAndItsSource) {
  // The bad value is on the second line, and the valid line above it shows that the reported line
  // belongs to the key and not to the file as a whole.
  const auto file = write("package_id: sniper\nhttp_timeout_s: 9000\n");
  // The lambda does nothing but construct the settings. No value is read, so the error has to come
  // from the constructor.
  EXPECT_THAT([&] { Settings(file, {}); },
              ThrowsMessage<SettingsError>(AllOf(HasSubstr("settings.yaml:2"), HasSubstr("'http_timeout_s'"),
                                                 HasSubstr("from 0.01 to 3600"), HasSubstr("found '9000'"))));
  setenv("SNIPER_HTTP_TIMEOUT_S", "soon", 1);
  EXPECT_THAT([&] { Settings({}, {}); },
              ThrowsMessage<SettingsError>(AllOf(HasSubstr("SNIPER_HTTP_TIMEOUT_S"), HasSubstr("'http_timeout_s'"))));
  // All layers are checked, so if the variable stayed set, its bad value could be the one reported
  // in place of the next case's.
  unsetenv("SNIPER_HTTP_TIMEOUT_S");
  // Number parsers commonly accept nan, and it compares false with both ends of a range, so it
  // needs to be refused on purpose.
  EXPECT_THAT([&] { Settings({}, {{"http_timeout_s", "nan"}}); },
              ThrowsMessage<SettingsError>(HasSubstr("--set http_timeout_s")));
}

using ::sniper::testing::PrintTo;  // cases print as their names

// One value for one key, and whether the settings accept it. The name becomes part of the test's
// name, so it has to be unique and made of letters, digits and underscores.
struct ValueCase {
  const char* name;
  const char* key;
  // A string object, not a literal pointer, so that a case can build its value, as the 129-letter
  // identifier does.
  std::string value;
  bool taken;
};

class SettingValueTest : public ::testing::TestWithParam<ValueCase> {};

// Values are given as command line overrides, with no file, so no folder is needed. A refusal must
// name the key.
TEST_P(SettingValueTest, IsTakenOrRefused) {
  const ValueCase& c = GetParam();
  if (c.taken) {
    EXPECT_NO_THROW(Settings({}, {{c.key, c.value}}));
  } else {
    EXPECT_THAT([&] { Settings({}, {{c.key, c.value}}); }, ThrowsMessage<SettingsError>(HasSubstr(c.key)));
  }
}

// Range ends are included: 0.01 is taken and 0.001 is not. 1073741825 is 2^30 + 1, and the twenty
// nines exceed 64 bits, so that value must be refused rather than wrap round to something in
// range. An empty text is fine for an address but not for a number. The two kinds of address
// differ: a download takes http and https, while a link may also use the store's scheme.
INSTANTIATE_TEST_SUITE_P(
    Values, SettingValueTest,
    ::testing::Values(ValueCase{"number_at_its_lower_end", "http_timeout_s", "0.01", true},
                      ValueCase{"number_below_its_range", "http_timeout_s", "0.001", false},
                      ValueCase{"number_infinite", "http_timeout_s", "inf", false},
                      ValueCase{"number_with_a_tail", "http_timeout_s", "15s", false},
                      ValueCase{"number_empty", "http_timeout_s", "", false},
                      ValueCase{"whole_number", "config_max_bytes", "2048", true},
                      ValueCase{"whole_number_given_a_fraction", "config_max_bytes", "1.5", false},
                      ValueCase{"whole_number_above_its_range", "picture_max_pixels", "1073741825", false},
                      ValueCase{"whole_number_beyond_64_bits", "picture_max_bytes", "99999999999999999999", false},
                      ValueCase{"choice", "reachability", "none", true},
                      ValueCase{"choice_outside_its_list", "reachability", "wifi", false},
                      ValueCase{"download_address_https", "config_base_url", "https://ads.example.org/", true},
                      ValueCase{"download_address_empty", "config_base_url", "", true},
                      ValueCase{"download_address_ftp", "config_base_url", "ftp://ads.example.org/", false},
                      ValueCase{"download_address_file", "config_base_url", "file:///etc/passwd", false},
                      ValueCase{"download_address_scheme_alone", "config_base_url", "http://", false},
                      ValueCase{"download_address_with_a_line_break", "config_base_url", "http://a/\r\nX: 1", false},
                      ValueCase{"link_to_the_store", "rating_url", "market://details?id=x", true},
                      ValueCase{"link_to_a_script", "publisher_url", "javascript:alert(1)", false},
                      ValueCase{"identifier", "package_id", "com.sniper-game_2", true},
                      ValueCase{"identifier_leaving_its_folder", "package_id", "../../secret", false},
                      ValueCase{"identifier_too_long", "package_id", std::string(129, 'a'), false},
                      ValueCase{"name_with_a_line_break", "window_speed_up_call", "Go\nFaster", false}),
    [](const ::testing::TestParamInfo<ValueCase>& info) { return std::string(info.param.name); });

TEST_F(SettingsTest, AnUnknownKeyIsAnErrorNamingTheClosestKnownKey) {
  // The start of a key is not accepted as a short form, even when just one key fits; it is refused
  // with that key as a suggestion.
  EXPECT_THAT([&] { Settings({}, {{"http_timeout", "5"}}); },
              ThrowsMessage<SettingsError>(AllOf(HasSubstr("--set"), HasSubstr("unknown setting 'http_timeout'"),
                                                 HasSubstr("did you mean 'http_timeout_s'"))));
  // Two swapped letters are close enough for the suggestion to find rating_url. The error gives
  // the line of the misspelt key.
  EXPECT_THAT([&] { Settings(write("package_id: a\nrating_ulr: https://x/\n"), {}); },
              ThrowsMessage<SettingsError>(AllOf(HasSubstr("settings.yaml:2"), HasSubstr("'rating_url'"))));
  // Changing a value after construction goes through the same lookup, so a misspelt key cannot be
  // stored there either.
  Settings s;
  EXPECT_THROW(s.set("no_such_setting", "1"), SettingsError);
}

TEST_F(SettingsTest, SetChecksItsValueAsTheCommandLineDoes) {
  Settings s;
  s.set("config_base_url", "http://127.0.0.1:8000/");
  EXPECT_EQ(s.text("config_base_url"), "http://127.0.0.1:8000/");
  // The first address, plain http to the local machine, was taken. This one fails on its scheme,
  // and the message says which schemes are allowed.
  EXPECT_THAT([&] { s.set("config_base_url", "gopher://x/"); },
              ThrowsMessage<SettingsError>(HasSubstr("an http or https address")));
}

TEST_F(SettingsTest, AHugeValueIsCutInTheMessage) {
  const std::string huge(900'000, 'x');
  try {
    // The value is refused for its length. Quoted in full, it would make the error message nearly
    // a megabyte long.
    Settings({}, {{"package_id", huge}});
    FAIL() << "no error";
  } catch (const SettingsError& e) {
    EXPECT_LT(std::string_view(e.what()).size(), 1000u);
    // The message still gives the real size, so a reader can tell that the value shown was cut.
    EXPECT_THAT(e.what(), HasSubstr("900000 bytes in all"));
  }
}

TEST_F(SettingsTest, AFileThatIsNoMapOfPlainValuesIsRefused) {
  // Three shapes are refused below besides broken YAML: a list in place of the map, a list as a
  // value, and the same key twice, where picking one of the two would hide the mistake.
  EXPECT_THROW(Settings(write("[1, 2]\n"), {}), SettingsError);
  EXPECT_THAT([&] { Settings(write("package_id: a\nrating_url: [1]\n"), {}); },
              ThrowsMessage<SettingsError>(HasSubstr("settings.yaml:2")));
  EXPECT_THAT([&] { Settings(write("package_id: a\npackage_id: b\n"), {}); },
              ThrowsMessage<SettingsError>(HasSubstr("twice")));
  // A text that cannot be parsed must also arrive as a SettingsError, so callers have one type to
  // catch.
  EXPECT_THROW(Settings(write("package_id: [a\n"), {}), SettingsError);
}

TEST(SettingsTable, RangesReadAsWritten) {
  // One row of each kind: a number, a whole number and a choice. The wording is also what an error
  // shows, as in "from 0.01 to 3600" above, so changing it affects both.
  EXPECT_EQ(describeRange(*findSetting("http_timeout_s")), "0.01 to 3600");
  EXPECT_EQ(describeRange(*findSetting("config_max_bytes")), "a whole number from 1 to 1073741824");
  EXPECT_EQ(describeRange(*findSetting("reachability")), "`lan`, `carrier` or `none`");
}

// The documentation's table is the code's: a key added, or a default or range changed, without
// the documentation following fails here.
TEST(SettingsTable, TheDocumentationHoldsTheTable) {
  // The path starts from the source folder set by the build, so the test does not depend on the
  // directory it is run from. If the file cannot be opened, the text stays empty and the
  // comparison fails.
  std::ifstream doc(std::filesystem::path(SNIPER_SOURCE_DIR) / "docs" / "settings.md");
  std::stringstream text;
  text << doc.rdbuf();
  // The table must appear in the document word for word. On failure the expected table is printed,
  // ready to be pasted in.
  EXPECT_THAT(text.str(), HasSubstr(settingsMarkdown())) << "docs/settings.md should hold:\n" << settingsMarkdown();
}

}  // namespace
}  // namespace sniper::engine
