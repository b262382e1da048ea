#pragma once
// How a script's expected values are read and compared with what the game holds. Every
// expectation goes through these, so each one can fail: a value of the wrong shape, NaN, an
// infinite tolerance or a malformed number is a failed step naming what was found, never a
// silent pass.
#include <yaml-cpp/yaml.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/engine/math.h"

namespace sniper::app {

// A failed step: the runner adds the step number and line.
class StepFailed : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A value as a message shows it: "nothing" for an absent or null value, a quoted text (control
// characters and bytes that are not UTF-8 escaped), or YAML flow for lists and maps.
std::string show(const YAML::Node& value);

// Whether an expected YAML value matches an actual one:
//   - `~` matches only nothing;
//   - whole decimal numbers match exactly; other numbers within 1e-4 (relative above 1); NaN
//     matches nothing;
//   - `{ near: x, within: d }` matches a number within d, or `{ near: [x, y, z], within: d }`
//     a list of numbers within distance d;
//   - other texts match exactly;
//   - a list matches a list of the same length, element by element;
//   - a map matches a map holding each of its keys with a matching value (`{}` only `{}`).
// A malformed `near` form throws StepFailed.
bool sameValue(const YAML::Node& expected, const YAML::Node& actual);

// Whether `got` matches the expected number: a plain number within `tolerance`, or
// `{ near: x, within: d }` within d. NaN matches nothing. Throws StepFailed naming `what` when
// the expectation is not such a number (or its distance is negative or infinite).
bool numberMatches(const YAML::Node& want, double got, double tolerance, const std::string& what);

// A finite number, or StepFailed "<what> needs a number, found ...".
double finiteNumber(const YAML::Node& value, const std::string& what);
// A number a float holds (finite, within the float range), or StepFailed.
float floatNumber(const YAML::Node& value, const std::string& what);
// `[x, y, z]` of float numbers, or StepFailed "<what> needs [x, y, z], found ...".
engine::Vec3 vector3(const YAML::Node& value, const std::string& what);

// The index written between brackets: decimal digits only ("1abc", "-1", "" are none).
std::optional<size_t> listIndex(std::string_view digits);

// A whole number written in decimal digits ("42", "-7", "0042"), or nullopt; a quoted number
// is a text. Beyond 18 digits it answers the extreme of its sign.
std::optional<long long> decimal(const YAML::Node& value);

// Whether `text` is well-formed UTF-8.
bool validUtf8(std::string_view text);

}  // namespace sniper::app
