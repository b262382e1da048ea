#pragma once
// JSON text for the lines the program writes (script events, analytics records).
#include <string>
#include <string_view>

namespace sniper::engine {

// `text` as a quoted JSON string, with quotes, backslashes and control characters escaped.
std::string jsonQuoted(std::string_view text);

}  // namespace sniper::engine
