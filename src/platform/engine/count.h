#pragma once
// Count: a designer-set whole number that cannot be negative (coins, points). A negative
// value in a scene file is a load error at its line and object path, instead of a balance
// that a later payment takes below zero. Reads and converts like the int it holds.
#include <climits>

#include "platform/engine/registry.h"

namespace sniper::engine {

struct Count {
  int value = 0;
  constexpr Count(int v = 0) : value(v) {}  // implicit: code uses it as a plain number
  constexpr operator int() const { return value; }
};

template <>
struct FieldTraits<Count> {
  static std::string name() { return "count"; }
  static void read(const YAML::Node& n, LoadContext& ctx, Count& v) {
    const long long value = readInteger(n, ctx, LLONG_MIN, INT_MAX);
    if (value < 0) ctx.fail(n, "expected a count of 0 or more, found " + n.Scalar());
    v = Count(static_cast<int>(value));
  }
  static YAML::Node write(Count v) { return YAML::Node(v.value); }
};

}  // namespace sniper::engine
