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
    v = Count(static_cast<int>(readInteger(n, ctx, 0, INT_MAX)));
  }
  static YAML::Node write(Count v) { return YAML::Node(v.value); }
};

}  // namespace sniper::engine
