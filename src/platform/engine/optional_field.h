#pragma once
// Optional fields: a value that may be absent, written `~` (null) when it is.
#include <optional>

#include "platform/engine/registry.h"

namespace sniper::engine {

template <class T>
struct FieldTraits<std::optional<T>> {
  static std::string name() { return "optional " + FieldTraits<T>::name(); }
  static void read(const YAML::Node& n, LoadContext& ctx, std::optional<T>& v) {
    if (n.IsNull()) {
      v.reset();
      return;
    }
    T value{};
    FieldTraits<T>::read(n, ctx, value);
    v = std::move(value);
  }
  static YAML::Node write(const std::optional<T>& v) { return v ? FieldTraits<T>::write(*v) : YAML::Node(); }
};

}  // namespace sniper::engine
