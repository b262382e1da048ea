#pragma once
// Integer arithmetic that stops at the int range instead of wrapping: rewards are doubled and
// paid again, and designer numbers can be anything.
#include <algorithm>
#include <climits>

namespace sniper {

constexpr int clampToInt(long long v) { return static_cast<int>(std::clamp<long long>(v, INT_MIN, INT_MAX)); }
constexpr int saturatingAdd(int a, int b) { return clampToInt(static_cast<long long>(a) + b); }
constexpr int saturatingMul(int a, int b) { return clampToInt(static_cast<long long>(a) * b); }

}  // namespace sniper
