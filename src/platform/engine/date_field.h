#pragma once
// A local date and time as a field: written and read as "YYYY-MM-DD HH:MM:SS" (or "YYYY-MM-DD").
#include "platform/engine/device_clock.h"
#include "platform/engine/registry.h"

namespace sniper::engine {

template <>
struct FieldTraits<DateTime> {
  static std::string name() { return "date"; }
  static void read(const YAML::Node& n, LoadContext& ctx, DateTime& v) {
    std::string text;
    FieldTraits<std::string>::read(n, ctx, text);
    const auto parsed = DeviceClock::parse(text);
    if (!parsed) ctx.fail(n, "expected a date \"YYYY-MM-DD HH:MM:SS\", found " + describe(n));
    v = *parsed;
  }
  static YAML::Node write(const DateTime& v) { return YAML::Node(DeviceClock::format(v)); }
};

}  // namespace sniper::engine
