#pragma once
// Reads YAML text with libyaml's event parser, several times faster than yaml-cpp's own reader,
// into the yaml-cpp node tree the rest of the engine reads, with the same marks (for messages),
// tags and nulls as yaml-cpp's reader gives.
#include <yaml-cpp/yaml.h>

#include <optional>
#include <string_view>

namespace sniper::engine {

// The first document of `text`, or nullopt when libyaml refuses the text (the caller then asks
// yaml-cpp, whose messages designers see).
std::optional<YAML::Node> parseYamlEvents(std::string_view text);

}  // namespace sniper::engine
