// Helpers that turn parameter values into readable test case names
// (letters, digits and underscores only).
#pragma once

#include <cctype>
#include <cstdio>
#include <string>

namespace param_names {

// Keeps letters and digits, turns everything else into '_'.
inline std::string word(const std::string& text) {
  std::string out;
  for (char c : text) out += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
  return out;
}

// -2.5 -> "Minus2_5"
inline std::string number(double v) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.10g", v);
  std::string out;
  for (const char* p = buf; *p; ++p) {
    if (*p == '-') {
      out += "Minus";
    } else if (std::isalnum(static_cast<unsigned char>(*p))) {
      out += *p;
    } else {
      out += '_';
    }
  }
  return out;
}

// -5 -> "Minus5"
inline std::string whole(long long v) {
  return v < 0 ? "Minus" + std::to_string(-(v + 1) + 1ULL) : std::to_string(v);
}

}  // namespace param_names
