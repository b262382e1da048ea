#pragma once
// How a parameterised test prints its case when it fails ("where GetParam() = ..."): a case
// with a `name` prints as that name, where gtest would print a struct it knows no printer for
// as raw bytes. A test file brings it in beside its cases with `using ::sniper::testing::PrintTo;`.
#include <concepts>
#include <ostream>
#include <string_view>

namespace sniper::testing {

template <class Case>
  requires requires(const Case& c) {
    { c.name } -> std::convertible_to<std::string_view>;
  }
void PrintTo(const Case& c, std::ostream* os) {
  *os << std::string_view(c.name);
}

}  // namespace sniper::testing
