/*
 * Reads the expected values of a script and compares them with actual ones, both held as YAML
 * nodes. sameValue walks the two trees together and hands `near` forms to nearMatches and plain
 * scalars to sameScalar, while numberMatches serves callers that already hold a number. A
 * malformed expectation throws StepFailed, whereas an actual value of the wrong shape is just a
 * mismatch. Number parsing goes through decodeNumber or decimal, which both refuse quoted scalars,
 * so text and numbers stay apart in each comparison.
 */
#include "value_match.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>

namespace sniper::app {

namespace {

// Scalars the way a message quotes them: printable UTF-8 as it is, anything else as \xNN.
std::string quotedScalar(std::string_view text) {
  std::string out = "\"";
  for (size_t i = 0; i < text.size();) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    // Zero means no valid character starts here yet. A byte from 0x80 up tries 2, 3, then 4 bytes
    // until validUtf8 accepts the slice, so E2 82 AC is taken whole at length 3.
    size_t length = c < 0x80 ? 1 : 0;
    if (c >= 0x80)
      for (size_t n = 2; n <= 4 && length == 0; ++n)
        if (i + n <= text.size() && validUtf8(text.substr(i, n))) length = n;
    // A bad byte is escaped alone and the scan moves on by one, so valid text right after it still
    // shows as it is.
    if (length == 0 || (length == 1 && (c < 0x20 || c == 0x7f))) {
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\x%02X", static_cast<unsigned>(c));
      out += buf;
      ++i;
      continue;
    }
    if (c == '"' || c == '\\') out += '\\';
    out.append(text.substr(i, length));
    i += length;
  }
  return out + "\"";
}

bool absent(const YAML::Node& v) { return !v.IsDefined() || v.IsNull(); }

// Exactly these two keys make the form; a map with a third key is compared as an ordinary map.
bool isNearForm(const YAML::Node& v) { return v.IsMap() && v.size() == 2 && v["near"] && v["within"]; }

bool decodeNumber(const YAML::Node& v, double& out) {
  // yaml-cpp tags a quoted scalar "!", so "5" in quotes is a text here and not the number 5.
  return v.IsDefined() && v.IsScalar() && v.Tag() != "!" && YAML::convert<double>::decode(v, out);
}

// The distance of a `near` form: a finite number of at least 0.
double withinOf(const YAML::Node& form) {
  double within = 0;
  if (!decodeNumber(form["within"], within) || !std::isfinite(within) || within < 0)
    throw StepFailed("{ near: ..., within: d } needs a finite distance d of at least 0, found " + show(form["within"]));
  return within;
}

// What the script wrote wrongly throws; what the game holds wrongly returns false. An actual list
// of another length or with a non-number in it is therefore a mismatch and not a malformed step.
bool nearMatches(const YAML::Node& form, const YAML::Node& actual) {
  const double within = withinOf(form);
  const YAML::Node near = form["near"];
  double a = 0;
  if (near.IsScalar()) {
    if (!decodeNumber(near, a)) throw StepFailed("{ near: x, within: d } needs a number x, found " + show(near));
    double got = 0;
    return decodeNumber(actual, got) && std::abs(got - a) <= within;
  }
  if (!near.IsSequence() || near.size() == 0)
    throw StepFailed("{ near: ..., within: d } needs a number or a list of numbers, found " + show(near));
  if (!actual.IsSequence() || actual.size() != near.size()) return false;
  double squared = 0;
  for (size_t i = 0; i < near.size(); ++i) {
    double got = 0;
    if (!decodeNumber(near[i], a)) throw StepFailed("{ near: [...], within: d } needs numbers, found " + show(near));
    if (!decodeNumber(actual[i], got)) return false;
    squared += (got - a) * (got - a);
  }
  // The bound is on the straight-line distance and not on each element: near [0, 0, 0] against [3,
  // 4, 0] gives a squared sum of 25, so it matches from a `within` of 5 upward.
  return std::sqrt(squared) <= within;  // false for NaN
}

bool sameScalar(const YAML::Node& expected, const YAML::Node& actual) {
  // Whole numbers must be settled before the tolerance below: 100000 and 100001 differ by 1, which
  // the relative bound of 10 would let through.
  const std::optional<long long> wantWhole = decimal(expected), gotWhole = decimal(actual);
  if (wantWhole && gotWhole) return *wantWhole == *gotWhole;
  double a = 0, b = 0;
  // The equality test comes first because equal infinities have a NaN difference. The bound grows
  // with the expected value: 0.5 allows 0.0001, and 2000.5 allows about 0.2.
  if (decodeNumber(expected, a) && decodeNumber(actual, b))
    return a == b || std::abs(a - b) <= 1e-4 * std::max(1.0, std::abs(a));  // NaN matches nothing
  return expected.Scalar() == actual.Scalar();
}

}  // namespace

std::string show(const YAML::Node& value) {
  if (absent(value)) return "nothing";
  if (value.IsScalar()) return quotedScalar(value.Scalar());
  YAML::Emitter e;
  e << YAML::Flow << value;
  return e.c_str();
}

// Order matters: absent values are settled before any shape is tested, and the `near` form is
// tried before the map case, which would otherwise look for keys called "near" and "within" in the
// actual value.
bool sameValue(const YAML::Node& expected, const YAML::Node& actual) {
  if (absent(expected)) return absent(actual);
  if (absent(actual)) return false;
  if (isNearForm(expected)) return nearMatches(expected, actual);
  if (expected.IsScalar()) return actual.IsScalar() && sameScalar(expected, actual);
  if (expected.IsSequence()) {
    if (!actual.IsSequence() || expected.size() != actual.size()) return false;
    for (size_t i = 0; i < expected.size(); ++i)
      if (!sameValue(expected[i], actual[i])) return false;
    return true;
  }
  if (!expected.IsMap() || !actual.IsMap()) return false;
  // Without this line an empty expected map would match any map, since the loop below would check
  // nothing.
  if (expected.size() == 0) return actual.size() == 0;
  const YAML::Node& held = actual;  // a const lookup adds no key
  for (const auto& kv : expected)
    if (!kv.first.IsScalar() || !sameValue(kv.second, held[kv.first.Scalar()])) return false;
  return true;
}

// For a `near` form the script's own distance replaces the caller's `tolerance`, which then plays
// no part.
bool numberMatches(const YAML::Node& want, double got, double tolerance, const std::string& what) {
  double expected = 0;
  if (isNearForm(want)) {
    // Caught and thrown again so that the message names `what`, which withinOf does not know.
    try {
      tolerance = withinOf(want);
    } catch (const StepFailed&) {
      throw StepFailed(what + " needs { near: number, within: finite distance }, found " + show(want));
    }
    if (!decodeNumber(want["near"], expected))
      throw StepFailed(what + " needs { near: number, within: finite distance }, found " + show(want));
  } else if (!decodeNumber(want, expected)) {
    throw StepFailed(what + " needs a number or { near: number, within: distance }, found " + show(want));
  }
  return got == expected || std::abs(got - expected) <= tolerance;  // false for NaN on either side
}

double finiteNumber(const YAML::Node& value, const std::string& what) {
  double d = 0;
  if (!decodeNumber(value, d) || !std::isfinite(d)) throw StepFailed(what + " needs a number, found " + show(value));
  return d;
}

float floatNumber(const YAML::Node& value, const std::string& what) {
  const double d = finiteNumber(value, what);
  // Checked while still a double, because converting a value outside the float range is undefined.
  if (std::abs(d) > std::numeric_limits<float>::max())
    throw StepFailed(what + " needs a number from -3.4e38 to 3.4e38, found " + show(value));
  return static_cast<float>(d);
}

engine::Vec3 vector3(const YAML::Node& value, const std::string& what) {
  if (!value.IsDefined() || !value.IsSequence() || value.size() != 3) throw StepFailed(what + " needs [x, y, z], found " + show(value));
  engine::Vec3 out{0};
  for (int i = 0; i < 3; ++i) out[i] = floatNumber(value[static_cast<size_t>(i)], what);
  return out;
}

std::optional<size_t> listIndex(std::string_view digits) {
  // Nine digits at most keep the value at or below 999999999, which fits even a 32-bit size_t, so
  // the parse cannot overflow.
  if (digits.empty() || digits.size() > 9 || digits.find_first_not_of("0123456789") != std::string_view::npos)
    return std::nullopt;
  size_t n = 0;
  std::from_chars(digits.data(), digits.data() + digits.size(), n);
  return n;
}

std::optional<long long> decimal(const YAML::Node& value) {
  if (!value.IsDefined() || !value.IsScalar() || value.Tag() == "!") return std::nullopt;
  const std::string& s = value.Scalar();
  // The sign is skipped here and applied at the end because from_chars accepts no leading '+'.
  const size_t sign = !s.empty() && (s[0] == '-' || s[0] == '+') ? 1 : 0;
  if (s.size() == sign || s.find_first_not_of("0123456789", sign) != std::string::npos) return std::nullopt;
  // Any 18 digits fit a long long, whose largest value has 19, so the parse below cannot overflow.
  if (s.size() - sign > 18) return s[0] == '-' ? std::numeric_limits<long long>::min() : std::numeric_limits<long long>::max();
  long long n = 0;
  std::from_chars(s.data() + sign, s.data() + s.size(), n);
  return s[0] == '-' ? -n : n;
}

bool validUtf8(std::string_view text) {
  for (size_t i = 0; i < text.size();) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    const size_t length = c < 0x80 ? 1 : (c & 0xE0) == 0xC0 ? 2 : (c & 0xF0) == 0xE0 ? 3 : (c & 0xF8) == 0xF0 ? 4 : 0;
    if (length == 0) return false;
    // Keeps the lead byte's payload bits: the mask is 0x7F, 0x1F, 0x0F or 0x07 for lengths 1 to 4.
    // E2 82 AC starts as 0x2, becomes 0x82 and ends as 0x20AC.
    uint32_t point = c & (0xFFu >> (length == 1 ? 1 : length + 1));
    if (i + length > text.size()) return false;
    for (size_t k = 1; k < length; ++k) {
      const unsigned char next = static_cast<unsigned char>(text[i + k]);
      if ((next & 0xC0) != 0x80) return false;
      point = (point << 6) | (next & 0x3F);
    }
    // Overlong forms, UTF-16 surrogates and points beyond Unicode are not UTF-8.
    static constexpr uint32_t kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
    // C0 80, for example, decodes to 0, below the 0x80 that two bytes must reach, and is refused.
    if (point < kLeast[length] || (point >= 0xD800 && point <= 0xDFFF) || point > 0x10FFFF) return false;
    i += length;
  }
  return true;
}

}  // namespace sniper::app
