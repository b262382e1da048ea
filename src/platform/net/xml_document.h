#pragma once
// XML documents from outside the program, read with pugixml into an element tree. Only the
// five predefined entities and character references are expanded; a document's own entity
// declarations are never expanded, so an entity bomb stays the few bytes it was sent as.
#include <pugixml.hpp>

#include <memory>
#include <string>
#include <string_view>

namespace sniper::net {

// The parsed document, or null with `error` set ("line 3: ...") when `text` is not well-formed.
std::shared_ptr<const pugi::xml_document> parseXml(std::string_view text, std::string& error);

}  // namespace sniper::net
