// The countdown text and the target names of the mission screen.
#include "mission/mission_texts.h"

#include <gtest/gtest.h>

#include "state/progress_keys.h"
#include "support/case_printer.h"

namespace sniper {
namespace {

// Checks countdownText and targetName against tables of cases, where each row runs as a test of
// its own. A row's test name is built from its data, so it must be unique within its suite and use
// only characters that GoogleTest accepts. One separate test covers a time near the largest float.
struct CountdownCase {
  float seconds;
  const char* text;
};
// GoogleTest finds this by argument-dependent lookup and prints the fields instead of raw bytes
// when a case fails.
void PrintTo(const CountdownCase& c, std::ostream* os) {
  *os << "seconds: " << ::testing::PrintToString(c.seconds) << ", "
      << "text: " << ::testing::PrintToString(c.text);
}

class Countdown : public ::testing::TestWithParam<CountdownCase> {};

TEST_P(Countdown, ShowsMinutesAndSeconds) { EXPECT_EQ(countdownText(GetParam().seconds), GetParam().text); }

// Fractions are dropped, not rounded: 59.99 gives "00:59". Seconds are padded to two digits, while
// minutes simply get a "0" in front, so 600 s is 10 minutes and prints as "010:00".
INSTANTIATE_TEST_SUITE_P(Times, Countdown,
                         ::testing::Values(CountdownCase{90, "01:30"}, CountdownCase{65, "01:05"},
                                           CountdownCase{5, "00:05"}, CountdownCase{125, "02:05"},
                                           CountdownCase{59.99f, "00:59"}, CountdownCase{600, "010:00"},
                                           CountdownCase{0.5f, "00:00"}),
    [](const ::testing::TestParamInfo<CountdownCase>& info) {
      std::string name = "Shows";
      // The colon is not allowed in a test name, so only digits are kept: "01:30" becomes
      // Shows0130.
      for (const char* c = info.param.text; *c != 0; ++c)
        if (*c >= '0' && *c <= '9') name += *c;
      return name;
    });

TEST(CountdownText, TheLargestTimeStillPrintsWholeNumbers) {
  // Close to the largest float. The minutes alone, about 5.7e36, have 37 digits, far beyond any
  // built-in integer, and must appear without exponent, sign or decimal point.
  const std::string text = countdownText(3.4e38f);
  EXPECT_EQ(text.front(), '0');
  EXPECT_EQ(text.find_first_not_of("0123456789:"), std::string::npos);
  EXPECT_GT(text.size(), 30u);
}

using ::sniper::testing::PrintTo;  // cases print as their names

struct TargetCase {
  LevelType kind;
  int number;
  std::string_view name;
};

class TargetNames : public ::testing::TestWithParam<TargetCase> {};

TEST_P(TargetNames, NameTheMissionsTarget) {
  // The kind is passed as a plain int, so values outside the enum, such as 7, can be tried too.
  EXPECT_EQ(targetName(static_cast<int>(GetParam().kind), GetParam().number), GetParam().name);
}

// The main story rows test both ends: 31 still has a name, while 32 and -1 fall back to "Target",
// as does an unknown kind.
INSTANTIATE_TEST_SUITE_P(
    Missions, TargetNames,
    ::testing::Values(TargetCase{LevelType::MainStory, 0, "White Sedan"}, TargetCase{LevelType::MainStory, 9, "Bombed Vehicles"},
                      TargetCase{LevelType::MainStory, 13, "Vehicles"}, TargetCase{LevelType::MainStory, 31, "The Boss"}, TargetCase{LevelType::MainStory, 32, "Target"},
                      TargetCase{LevelType::MainStory, -1, "Target"}, TargetCase{LevelType::DailyMissions, 0, "Supercar"},
                      TargetCase{LevelType::DailyMissions, 6, "Bus"}, TargetCase{LevelType::DailyMissions, 9, "Target"},
                      TargetCase{LevelType::TrainingLevels, 0, "Target"}, TargetCase{static_cast<LevelType>(7), 0, "Target"}),
    [](const ::testing::TestParamInfo<TargetCase>& info) {
      // The kind prefix keeps equal numbers apart, and a minus sign is spelled out: main story -1
      // becomes MainStoryMinus1.
      return (info.param.kind == LevelType::MainStory ? std::string("MainStory") : info.param.kind == LevelType::DailyMissions ? std::string("Daily") : info.param.kind == LevelType::TrainingLevels ? std::string("Training") : std::string("UnknownKind")) + (info.param.number < 0 ? "Minus" + std::to_string(-info.param.number) : std::to_string(info.param.number));
    });

}  // namespace
}  // namespace sniper
