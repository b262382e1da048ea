#pragma once
// `sniper types [NAME]`: what the registry knows, for a designer writing scenes and a tester
// writing scripts: every component type (or the one named) with its fields (type, default,
// who may set it), its operations with their argument types, and the records and enumerations
// its fields are made of.
#include <iosfwd>
#include <optional>
#include <string>

namespace sniper::app {

// Prints every registered type, or the type, record or enum `name`. Returns 0, or 2 (with a
// message naming the closest names) when nothing has that name.
int printTypes(const std::optional<std::string>& name, std::ostream& out, std::ostream& err);

}  // namespace sniper::app
