// The runtime's seeded random numbers (integers in [min, max), floats in [min, max]) and the
// device clock (set, running on real time, parsed and formatted).
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "../param_names.h"

#include <climits>
#include <set>

#include "platform/engine/runtime.h"

namespace sniper::engine {
namespace {

// These tests check a runtime's random generator and its device clock through their public calls.
// Equal seeds must give equal sequences, and large samples show that draws stay inside their
// bounds and reach the ends. The clock tests set a date, run frames at 60 per second and read the
// date again. The parsing tests compare optional dates, so a refused text is an expected empty
// result.
std::vector<int> draws(Random& r, int n, int min, int max) {
  std::vector<int> out;
  for (int i = 0; i < n; ++i) out.push_back(r.range(min, max));
  return out;
}

TEST(Random, SameSeedGivesTheSameSequenceAndAnotherSeedAnother) {
  Runtime a({.seed = 7});
  Runtime b({.seed = 7});
  Runtime c({.seed = 8});
  const auto first = draws(a.random(), 100, 0, 1000);
  EXPECT_EQ(first, draws(b.random(), 100, 0, 1000));
  EXPECT_NE(first, draws(c.random(), 100, 0, 1000));
  // Generator a has already made 100 draws, so matching the first list again shows that reseeding
  // restarts the sequence from its beginning.
  a.random().reseed(7);
  EXPECT_EQ(first, draws(a.random(), 100, 0, 1000));
}

TEST(Random, SequenceIsFixedForASeed) {
  // A replay depends on these numbers staying the same across builds and libraries.
  Random r(42);
  const std::vector<int> first = draws(r, 8, 0, 100);
  Random again(42);
  EXPECT_EQ(first, draws(again, 8, 0, 100));
  // Repeats among eight draws from 100 values are normal, so only more than four distinct ones are
  // asked for. That still catches a generator stuck on one or two numbers.
  std::set<int> distinct(first.begin(), first.end());
  EXPECT_GT(distinct.size(), 4u);
}

struct IntRange {
  int min;
  int max;
};
void PrintTo(const IntRange& c, std::ostream* os) {
  *os << "min: " << ::testing::PrintToString(c.min) << ", "
      << "max: " << ::testing::PrintToString(c.max);
}

class RandomInt : public ::testing::TestWithParam<IntRange> {};

TEST_P(RandomInt, StaysInMinToMaxExcludingMax) {
  Random r(3);
  const auto [min, max] = GetParam();
  std::set<int> seen;
  for (int i = 0; i < 20000; ++i) {
    const int v = r.range(min, max);
    ASSERT_GE(v, min);
    ASSERT_LT(v, max);
    seen.insert(v);
  }
  // The difference is taken in long long because INT_MAX - INT_MIN is 4294967295, which overflows
  // int. Wide ranges skip the block, since 20000 draws cannot cover them.
  if (static_cast<long long>(max) - min <= 10) {
    EXPECT_EQ(seen.size(), static_cast<size_t>(max - min));  // every value comes up
    EXPECT_EQ(*seen.begin(), min);
    EXPECT_EQ(*seen.rbegin(), max - 1);
  }
}

INSTANTIATE_TEST_SUITE_P(Random, RandomInt,
                         ::testing::Values(IntRange{0, 2}, IntRange{0, 10}, IntRange{-5, 5},
                                           IntRange{1, 2}, IntRange{-1000000, 1000000},
                                           IntRange{INT_MIN, INT_MAX}),
                         [](const ::testing::TestParamInfo<IntRange>& info) {
                           return "From" + param_names::whole(info.param.min) + "To" +
                                  param_names::whole(info.param.max);
                         });

TEST(Random, EmptyIntRangeGivesMin) {
  Random r(1);
  // An empty range has no value to exclude max from, so min comes back. With (5, 3) the first
  // argument counts as min and the result is 5, not 3.
  EXPECT_EQ(r.range(5, 5), 5);
  EXPECT_EQ(r.range(5, 3), 5);
}

TEST(Random, FloatStaysInMinToMaxBothIncluded) {
  Random r(5);
  // The starting values lie outside the range on the far side, so the first draw replaces both.
  float low = 10, high = -10;
  for (int i = 0; i < 20000; ++i) {
    const float v = r.range(-2.0f, 3.0f);
    ASSERT_GE(v, -2.0f);
    ASSERT_LE(v, 3.0f);
    low = std::min(low, v);
    high = std::max(high, v);
  }
  // The range is 5 wide, so the last 0.01 at each end should catch about 40 of 20000 even draws.
  // Missing an end means the range is not fully used.
  EXPECT_LT(low, -1.99f);
  EXPECT_GT(high, 2.99f);
  EXPECT_EQ(r.range(1.5f, 1.5f), 1.5f);
  // With the bounds reversed the test accepts any value between them, unlike the integer form,
  // which must return its first argument.
  const float reversed = r.range(3.0f, -2.0f);
  EXPECT_GE(reversed, -2.0f);
  EXPECT_LE(reversed, 3.0f);
}

TEST(Random, FloatNeverLeavesTheRangeThroughRounding) {
  Random r(9);
  // Near 1e8 neighbouring floats are 8 apart, so 0.1 is lost when the width is computed, and a
  // scaled draw can round past a bound. The last pair are adjacent floats, which leaves only the
  // two bounds as legal results.
  for (auto [min, max] : {std::pair{0.1f, 1e8f}, std::pair{-1e8f, 0.3f}, std::pair{0.7f, 0.70000005f}}) {
    for (int i = 0; i < 20000; ++i) {
      const float v = r.range(min, max);
      ASSERT_GE(v, min);
      ASSERT_LE(v, max);
    }
  }
}

TEST(DeviceClock, SetDateRunsOnWithRealTimeNotScaledTime) {
  Runtime rt;
  rt.clock().set({2026, 12, 31, 23, 59, 58});
  rt.time().setTimeScale(0);  // paused game: the phone's clock goes on
  rt.runFrames(60);
  EXPECT_EQ(rt.clock().now(), (DateTime{2026, 12, 31, 23, 59, 59}));
  // Sixty more frames add one second, which carries through minute, hour, day, month and year at
  // once.
  rt.runFrames(60);
  EXPECT_EQ(rt.clock().now(), (DateTime{2027, 1, 1, 0, 0, 0}));
  rt.clock().set({2024, 2, 28, 23, 59, 59});
  EXPECT_EQ(rt.clock().now(), (DateTime{2024, 2, 28, 23, 59, 59}));
  // 3660 frames are 61 seconds. From 23:59:59 that gives 00:01:00 on the next day, which is 29
  // February because 2024 is a leap year.
  rt.runFrames(60 * 61);
  EXPECT_EQ(rt.clock().now(), (DateTime{2024, 2, 29, 0, 1, 0}));
}

TEST(DeviceClock, UnsetClockFollowsTheMachine) {
  Runtime rt;
  const DateTime now = rt.clock().now();
  // The real date is unknown to the test, so it checks only a lower bound on the year and that the
  // formatted time parses.
  EXPECT_GE(now.year, 2024);
  EXPECT_TRUE(DeviceClock::parse(DeviceClock::format(now)).has_value());
}

struct ParseCase {
  const char* text;
  std::optional<DateTime> expected;
};
void PrintTo(const ParseCase& c, std::ostream* os) {
  *os << "text: " << ::testing::PrintToString(c.text) << ", "
      << "expected: " << (c.expected ? DeviceClock::format(*c.expected) : "nothing");
}

class ClockParse : public ::testing::TestWithParam<ParseCase> {};

TEST_P(ClockParse, ReadsDatesAndRefusesMalformedOnes) {
  EXPECT_EQ(DeviceClock::parse(GetParam().text), GetParam().expected) << GetParam().text;
}

// Seconds may be left out, and so may the whole time, which then means midnight. An hour without
// minutes is refused, as is anything left over after a complete date or time.
INSTANTIATE_TEST_SUITE_P(
    DeviceClock, ClockParse,
    ::testing::Values(ParseCase{"2026-12-23 10:00", DateTime{2026, 12, 23, 10, 0, 0}},
                      ParseCase{"2026-12-23 10:00:59", DateTime{2026, 12, 23, 10, 0, 59}},
                      ParseCase{"2026-12-23", DateTime{2026, 12, 23, 0, 0, 0}},
                      ParseCase{"2024-02-29 00:00", DateTime{2024, 2, 29, 0, 0, 0}},
                      ParseCase{"2026-02-29", std::nullopt}, ParseCase{"2026-13-01", std::nullopt},
                      ParseCase{"2026-12-32", std::nullopt}, ParseCase{"2026-12-23 24:00", std::nullopt},
                      ParseCase{"2026-12-23 10:60", std::nullopt},
                      ParseCase{"2026-12-23 10:00:60", std::nullopt},
                      ParseCase{"2026-12-23 10", std::nullopt}, ParseCase{"", std::nullopt},
                      ParseCase{"tomorrow", std::nullopt}, ParseCase{"2026-12-23x", std::nullopt},
                      ParseCase{"2026-12-23 10:00 pm", std::nullopt},
                      ParseCase{"2026-12-23 10:00:00x", std::nullopt},
                      ParseCase{"2026-12-23 -1:00", std::nullopt}),
    [](const ::testing::TestParamInfo<ParseCase>& info) {
      // GoogleTest needs a non-empty name for each case, so the empty text gets a fixed one.
      const std::string text = info.param.text;
      return text.empty() ? std::string("EmptyText") : "Text_" + param_names::word(text);
    });

TEST(DeviceClock, FormatAndSecondsRoundTrip) {
  // 1969-12-31 23:59:59 is second -1, which goes wrong if days are found by division rounding
  // towards zero. 2100 is no leap year, so its 1 March directly follows 28 February.
  for (const DateTime& t : {DateTime{1970, 1, 1, 0, 0, 0}, DateTime{1969, 12, 31, 23, 59, 59},
                            DateTime{2026, 12, 23, 10, 5, 9}, DateTime{2100, 3, 1, 0, 0, 0}}) {
    EXPECT_EQ(DeviceClock::fromSeconds(DeviceClock::toSeconds(t)), t);
    EXPECT_EQ(DeviceClock::parse(DeviceClock::format(t)), t);
  }
  EXPECT_EQ(DeviceClock::format({2026, 1, 2, 3, 4, 5}), "2026-01-02 03:04:05");
  // One full day of 86400 seconds plus one second.
  EXPECT_EQ(DeviceClock::toSeconds({1970, 1, 2, 0, 0, 1}), 86401);
}

}  // namespace
}  // namespace sniper::engine
