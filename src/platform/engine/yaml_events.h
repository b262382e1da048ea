#pragma once
// Reads YAML text with libyaml's event parser, several times faster than yaml-cpp's own reader,
// into the yaml-cpp node tree the rest of the engine reads, with the tags and nulls yaml-cpp's
// reader gives and the marks (for messages) of the text itself: an empty value is marked where
// its key or anchor is written.
#include <yaml-cpp/yaml.h>

#include <cstddef>
#include <optional>
#include <string_view>

namespace sniper::engine {

// The deepest nesting of lists and maps a text may open. Nesting is refused as soon as it goes
// deeper, so a text of nothing but brackets is refused in its first few hundred bytes.
constexpr size_t kMaxYamlDepth = 200;

// The first document of `text`, after reading the whole stream (a broken text after the first
// document is refused too). An empty or comment-only text is a null document marked at its
// first line. Nullopt when libyaml refuses the text or would read it differently from yaml-cpp
// (the caller then asks yaml-cpp, whose messages designers see). Throws YAML::ParserException,
// marked where it happens, when the text nests deeper than kMaxYamlDepth.
std::optional<YAML::Node> parseYamlEvents(std::string_view text);

}  // namespace sniper::engine
