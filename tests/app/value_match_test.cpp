// How scripts compare expected values with the game's: every form can fail, and malformed
// forms are refused with a message naming what was found.
#include "value_match.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace sniper::app {
namespace {

// One row of the table below. Both sides are kept as YAML source and parsed in the test body, so a
// row can set "3" against "3.0" or a list against a text exactly as a script would spell them.
struct Comparison {
  // Becomes the last part of the gtest case name, so it has to be unique in the table and made of
  // letters, digits and underscores.
  const char* name;
  const char* expected;  // YAML
  const char* actual;    // YAML
  // The two sides are not interchangeable: an expected map may leave out keys that the actual map
  // has, while a key that the actual map lacks is a mismatch.
  bool same;
};

// gtest also uses this operator to print the parameter itself. It must stay in the namespace of
// Comparison to be found by argument-dependent lookup; without it the struct would print as raw
// bytes.
std::ostream& operator<<(std::ostream& out, const Comparison& c) {
  return out << c.expected << " against " << c.actual;
}

class SameValue : public ::testing::TestWithParam<Comparison> {};

TEST_P(SameValue, MatchesOnlyWhatItShould) {
  const Comparison& c = GetParam();
  EXPECT_EQ(sameValue(YAML::Load(c.expected), YAML::Load(c.actual)), c.same) << c;
}

// Whole numbers compare exactly: 2147483647 and 2147483646 would become equal if both were rounded
// to float. Fractions get a small tolerance, which takes a difference of 0.00001 at 0.5 but not
// one of 0.01. For vectors, `within` limits the straight-line distance and not each component:
// [0.5, 0.5, 0.5] is about 0.87 from the origin and matches within 1, while [1, 1, 0] is about
// 1.41 away and fails, although no component differs by more than 1.
INSTANTIATE_TEST_SUITE_P(
    Values, SameValue,
    ::testing::Values(
        Comparison{"EqualWholeNumbers", "3", "3", true},
        Comparison{"WholeNumbersDifferingByOne", "100000", "100001", false},
        Comparison{"LargeWholeNumbersAreExact", "2147483647", "2147483646", false},
        Comparison{"AFractionWithinItsTolerance", "0.5", "0.50001", true},
        Comparison{"AFractionBeyondItsTolerance", "0.5", "0.51", false},
        Comparison{"AWholeNumberAgainstItsFloat", "3", "3.0", true},
        Comparison{"NanMatchesNothing", ".nan", ".nan", false},
        Comparison{"NanAgainstANumber", ".nan", "0", false},
        Comparison{"InfinityMatchesInfinity", ".inf", ".inf", true},
        Comparison{"TextsExactly", "Taxi", "Taxi", true},
        Comparison{"TextsDiffer", "Taxi", "Taxi 2", false},
        Comparison{"NullMatchesNull", "~", "~", true},
        Comparison{"NullAgainstAText", "~", "Taxi", false},
        Comparison{"ATextAgainstNull", "Taxi", "~", false},
        Comparison{"AShorterListIsNoPrefixMatch", "[1, 2]", "[1, 2, 3]", false},
        Comparison{"ALongerList", "[1, 2, 3, 4]", "[1, 2, 3]", false},
        Comparison{"EqualLists", "[1, [2, a]]", "[1, [2, a]]", true},
        Comparison{"AnEmptyListAgainstOneItem", "[]", "[1]", false},
        Comparison{"AListAgainstAText", "[1]", "1", false},
        Comparison{"AMapAgainstANumber", "{ a: 1 }", "1", false},
        Comparison{"AMapChecksTheKeysItNames", "{ a: 1 }", "{ a: 1, b: 2 }", true},
        Comparison{"AMapWithAWrongValue", "{ a: 1 }", "{ a: 2, b: 2 }", false},
        Comparison{"AMapWithAKeyTheValueLacks", "{ c: 1 }", "{ a: 1 }", false},
        Comparison{"AnEmptyMapOnlyMatchesAnEmptyMap", "{}", "{ a: 1 }", false},
        Comparison{"NearANumber", "{ near: 10, within: 0.5 }", "10.4", true},
        Comparison{"NotNearANumber", "{ near: 10, within: 0.5 }", "10.6", false},
        Comparison{"NearAText", "{ near: 10, within: 0.5 }", "ten", false},
        Comparison{"NearAVector", "{ near: [0, 0, 0], within: 1 }", "[0.5, 0.5, 0.5]", true},
        Comparison{"NotNearAVector", "{ near: [0, 0, 0], within: 1 }", "[1, 1, 0]", false},
        Comparison{"NearAVectorOfAnotherLength", "{ near: [0, 0], within: 1 }", "[0, 0, 0]", false}),
    [](const ::testing::TestParamInfo<Comparison>& info) { return std::string(info.param.name); });

// The instantiated cases above register as Values/SameValue, so this plain test forms a separate
// suite despite the shared name.
TEST(SameValue, AMalformedNearFormIsRefused) {
  for (const char* form : {"{ near: 1, within: .inf }", "{ near: 1, within: -1 }", "{ near: 1, within: far }",
                           "{ near: one, within: 1 }", "{ near: [1, x], within: 1 }"}) {
    try {
      sameValue(YAML::Load(form), YAML::Load("[1, 2]"));
      // Reached only when sameValue returns instead of throwing. The failure is non-fatal, so the
      // remaining forms are still tried.
      ADD_FAILURE() << form << " was taken";
    } catch (const StepFailed& e) {
      EXPECT_NE(std::string(e.what()).find("near"), std::string::npos) << e.what();
    }
  }
}

TEST(NumberMatches, PlainAndNearForms) {
  EXPECT_TRUE(numberMatches(YAML::Load("5"), 5, 0, "coins"));
  EXPECT_FALSE(numberMatches(YAML::Load("5"), 6, 0, "coins"));
  // The distance is exactly 1, so the `within` limit is inclusive.
  EXPECT_TRUE(numberMatches(YAML::Load("{ near: 5, within: 1 }"), 6, 0, "coins"));
  // NaN on either side is a mismatch, even with 1e9 as the third argument where the plain cases
  // pass 0.
  EXPECT_FALSE(numberMatches(YAML::Load(".nan"), 5, 1e9, "coins"));
  EXPECT_FALSE(numberMatches(YAML::Load("5"), std::nan(""), 1e9, "coins"));
}

TEST(NumberMatches, RefusesWhatIsNoNumberNamingWhatWasFound) {
  const struct {
    const char* want;
    const char* message;
  } cases[] = {
      {"{ near: 5, within: .inf }", "coins needs { near: number, within: finite distance }, found {near: 5, within: .inf}"},
      {"{ near: 5, within: -1 }", "finite distance"},
      {"[5]", "coins needs a number or { near: number, within: distance }, found [5]"},
      {"lots", "found \"lots\""},
      {"~", "found nothing"},
  };
  // Messages are searched for as substrings, so a row can pin the whole wording or just the part
  // that matters to it. The "coins" argument is the label that the full messages start with.
  for (const auto& c : cases) {
    try {
      numberMatches(YAML::Load(c.want), 5, 0, "coins");
      ADD_FAILURE() << c.want << " was taken";
    } catch (const StepFailed& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
  }
}

// 1e39 is finite as a double but beyond the largest float, about 3.4e38, so it has to be refused
// before narrowing. vector3 applies the same limit to its components and also insists on three of
// them.
TEST(Numbers, AFloatMustHoldTheNumber) {
  EXPECT_EQ(floatNumber(YAML::Load("2.5"), "x"), 2.5f);
  EXPECT_THROW(floatNumber(YAML::Load("1e39"), "x"), StepFailed);
  EXPECT_THROW(floatNumber(YAML::Load("-1e39"), "x"), StepFailed);
  EXPECT_THROW(floatNumber(YAML::Load(".inf"), "x"), StepFailed);
  EXPECT_THROW(finiteNumber(YAML::Load(".nan"), "x"), StepFailed);
  EXPECT_EQ(vector3(YAML::Load("[1, 2, 3]"), "at"), engine::Vec3(1, 2, 3));
  EXPECT_THROW(vector3(YAML::Load("[1e39, 0, 0]"), "at"), StepFailed);
  EXPECT_THROW(vector3(YAML::Load("[1, 2]"), "at"), StepFailed);
}

// Signs, leading blanks and trailing characters are listed because common number parsers accept
// them. 99999999999 does not fit in 32 bits and must give no index, not a wrapped one.
TEST(ListIndex, DigitsOnly) {
  EXPECT_EQ(listIndex("0"), 0u);
  EXPECT_EQ(listIndex("12"), 12u);
  for (const char* bad : {"", "1abc", "-1", "+1", " 1", "1.0", "99999999999"}) EXPECT_EQ(listIndex(bad), std::nullopt) << bad;
}

TEST(Decimal, WholeNumbersInDecimalDigits) {
  // Leading zeros do not switch to octal, where 0042 would be 34.
  EXPECT_EQ(decimal(YAML::Load("0042")), 42);
  EXPECT_EQ(decimal(YAML::Load("-7")), -7);
  // The quoted "12" is refused because quotes make it text in YAML, even though its characters are
  // digits.
  for (const char* other : {"0x10", "1.5", "\"12\"", "ten", "[1]", "~"}) EXPECT_EQ(decimal(YAML::Load(other)), std::nullopt) << other;
}

TEST(Utf8, WellFormedOnly) {
  EXPECT_TRUE(validUtf8("Taxi"));
  EXPECT_TRUE(validUtf8("Caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x8E\xAF"));
  // Covers a byte that cannot occur in UTF-8, sequences cut short, an overlong form, a surrogate
  // and a code point past U+10FFFF. A check of lead and continuation bytes alone would let the
  // last three kinds through.
  for (const char* bad : {"\xFF", "a\xC3", "\xC0\xAF", "\xED\xA0\x80", "\xF4\x90\x80\x80", "\xE2\x82"})
    EXPECT_FALSE(validUtf8(bad)) << show(YAML::Node(std::string(bad)));
}

TEST(Show, QuotesTextsAndEscapesWhatIsNotPrintable) {
  EXPECT_EQ(show(YAML::Node("Taxi")), "\"Taxi\"");
  // Escapes are two uppercase hex digits, for the newline as well, which keeps a shown value on
  // one line. Well-formed non-ASCII text, as in the next check, passes through unescaped.
  EXPECT_EQ(show(YAML::Node(std::string("a\xFF\nb"))), "\"a\\xFF\\x0Ab\"");
  EXPECT_EQ(show(YAML::Node("Caf\xC3\xA9")), "\"Caf\xC3\xA9\"");
  EXPECT_EQ(show(YAML::Node()), "nothing");
  EXPECT_EQ(show(YAML::Load("[1, {a: 2}]")), "[1, {a: 2}]");
}

}  // namespace
}  // namespace sniper::app
