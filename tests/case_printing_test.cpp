// Every parameterised case prints as words when it fails: gtest prints a value it has no
// printer for as raw bytes ("24-byte object <EA-07 ...>") or as addresses, which tell a reader
// nothing. A case type gets a PrintTo (support/case_printer.h for cases with a `name`).
#include <gtest/gtest.h>

#include <string>

namespace {

TEST(ParameterisedCases, PrintAsWordsNotBytes) {
  const ::testing::UnitTest& all = *::testing::UnitTest::GetInstance();
  for (int s = 0; s < all.total_test_suite_count(); ++s) {
    const ::testing::TestSuite& suite = *all.GetTestSuite(s);
    for (int t = 0; t < suite.total_test_count(); ++t) {
      const ::testing::TestInfo& test = *suite.GetTestInfo(t);
      const std::string printed = test.value_param() ? test.value_param() : "";
      EXPECT_EQ(printed.find("-byte object <"), std::string::npos) << suite.name() << "." << test.name() << ": " << printed;
      EXPECT_EQ(printed.find(" pointing to "), std::string::npos) << suite.name() << "." << test.name() << ": " << printed;
    }
  }
}

}  // namespace
