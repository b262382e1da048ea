// The log cannot be forged or leak: a value cannot start a line of its own, a password in an
// address is never written, and a huge value is cut.
#include "platform/engine/log.h"
#include "support/case_printer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace sniper::engine {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

using ::sniper::testing::PrintTo;  // cases print as their names

struct EscapeCase {
  const char* name;
  std::string written;
  std::string kept;
};

class LogEscape : public ::testing::TestWithParam<EscapeCase> {};

TEST_P(LogEscape, KeepsTheLineAsOneLineOfValidText) {
  Log log(LogLevel::Error);
  log.info(GetParam().written);
  EXPECT_EQ(log.lines().back().text, GetParam().kept);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, LogEscape,
    ::testing::Values(
        EscapeCase{"plain_text_and_utf8_stay", "Kill 1/3: Taxi at 80 m \xe2\x80\x94 ok", "Kill 1/3: Taxi at 80 m \xe2\x80\x94 ok"},
        EscapeCase{"crlf_cannot_start_a_forged_line", "name: a\r\n[error] forged", "name: a\\r\\n[error] forged"},
        EscapeCase{"escape_sequences_cannot_reach_the_terminal", "x\x1b[2Jy", "x\\x1b[2Jy"},
        EscapeCase{"a_stray_continuation_byte", "a\x80z", "a\\x80z"},
        EscapeCase{"a_cut_sequence_at_the_end", "a\xe2\x80", "a\\xe2\\x80"},
        EscapeCase{"an_overlong_slash", "a\xc0\xafz", "a\\xc0\\xafz"},
        EscapeCase{"a_surrogate", "a\xed\xa0\x80z", "a\\xed\\xa0\\x80z"},
        EscapeCase{"a_password_in_an_address", "GET http://user:secret@host:8000/a?b=c failed",
                   "GET http://user:(redacted)@host:8000/a?b=c failed"},
        EscapeCase{"a_user_without_password_and_a_port_stay", "https://user@host/ http://host:80/x",
                   "https://user@host/ http://host:80/x"},
        EscapeCase{"every_address_of_a_line", "'ftp://a:b@c' and 'http://d:e@f'", "'ftp://a:(redacted)@c' and 'http://d:(redacted)@f'"}),
    [](const ::testing::TestParamInfo<EscapeCase>& info) { return std::string(info.param.name); });

TEST(Log, ALongLineIsCutWithItsLength) {
  Log log(LogLevel::Error);
  log.info(std::string(900'000, 'x'));
  EXPECT_LT(log.lines().back().text.size(), Log::kMaxLineBytes + 64);
  EXPECT_THAT(log.lines().back().text, HasSubstr("(900000 bytes in all)"));
}

TEST(Log, TheListenerSeesTheLineAsKept) {
  Log log(LogLevel::Error);
  std::string heard;
  log.setListener([&](const LogLine& line) { heard = line.text; });
  log.warning("http://admin:hunter2@example.org/\n");
  EXPECT_EQ(heard, "http://admin:(redacted)@example.org/\\n");
}

TEST(Printable, CutsAValueToAFewHundredBytesAndNeverKeepsItsPassword) {
  const std::string value = "http://user:" + std::string(1000, 's') + "@host/" + std::string(1000, 'p');
  const std::string shown = printable(value);
  EXPECT_LT(shown.size(), Log::kMaxValueBytes + 64);
  EXPECT_THAT(shown, Not(HasSubstr("ss")));
  EXPECT_THAT(shown, HasSubstr("bytes in all"));
  // A cut inside a character leaves none of its bytes.
  const std::string accents(Log::kMaxValueBytes + 1, 'a');
  EXPECT_THAT(printable(std::string(Log::kMaxValueBytes - 1, 'a') + "\xc3\xa9" + accents), Not(HasSubstr("\\x")));
}

}  // namespace
}  // namespace sniper::engine
