#pragma once
// Enumerations declared with their names in one table: the enum and the names the scene reader,
// the script runner and `sniper types` use come from the same list.
//
//   SNIPER_ENUM(NPCType, Any, Innocent, Gangster)            // codes 0, 1, 2
//   SNIPER_ENUM_FROM(AdsPlacement, None, -1, MainMenu, ...)  // codes -1, 0, 1, ...
//
// Each defines `enum class Name`, `constexpr auto enumNames(Name)`, an array of
// { code, "name" } pairs in declaration order, and `enumTypeName(Name)`, the enum's own name,
// both found by argument-dependent lookup.
#include <array>
#include <cstddef>
#include <string_view>
#include <utility>

namespace sniper::engine {

using EnumName = std::pair<int, std::string_view>;

constexpr std::size_t countEnumNames(std::string_view list) {
  std::size_t n = 1;
  for (char c : list) n += c == ',' ? 1 : 0;
  return n;
}

constexpr bool isEnumBlank(char c) { return c == ' ' || c == '\n' || c == '\t'; }

// Splits "A, B, C" into { first, "A" }, { first + 1, "B" }, ...
template <std::size_t N>
constexpr std::array<EnumName, N> splitEnumNames(std::string_view list, int first) {
  std::array<EnumName, N> out{};
  std::size_t begin = 0;
  for (std::size_t i = 0; i < N; ++i) {
    std::size_t end = list.find(',', begin);
    if (end == std::string_view::npos) end = list.size();
    std::size_t a = begin, b = end;
    while (a < b && isEnumBlank(list[a])) ++a;
    while (b > a && isEnumBlank(list[b - 1])) --b;
    out[i] = {first + static_cast<int>(i), list.substr(a, b - a)};
    begin = end + 1;
  }
  return out;
}

}  // namespace sniper::engine

#define SNIPER_ENUM(Name, ...) SNIPER_ENUM_FROM_(Name, 0, __VA_ARGS__)
// The first enumerator and its code, then the rest, each one more.
#define SNIPER_ENUM_FROM(Name, First, code, ...)                                            \
  enum class Name { First = code, __VA_ARGS__ };                                            \
  constexpr std::string_view enumTypeName(Name) { return #Name; }                           \
  constexpr auto enumNames(Name) {                                                          \
    return ::sniper::engine::splitEnumNames<::sniper::engine::countEnumNames(#First ", " #__VA_ARGS__)>( \
        #First ", " #__VA_ARGS__, code);                                                    \
  }
#define SNIPER_ENUM_FROM_(Name, code, ...)                                                  \
  enum class Name { __VA_ARGS__ };                                                          \
  constexpr std::string_view enumTypeName(Name) { return #Name; }                           \
  constexpr auto enumNames(Name) {                                                          \
    return ::sniper::engine::splitEnumNames<::sniper::engine::countEnumNames(#__VA_ARGS__)>(#__VA_ARGS__, code); \
  }
