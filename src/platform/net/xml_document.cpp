/*
 * Parses XML text with pugixml and turns a failure into an error text that names the line.
 */
#include "platform/net/xml_document.h"

#include <algorithm>

namespace sniper::net {

std::shared_ptr<const pugi::xml_document> parseXml(std::string_view text, std::string& error) {
  auto doc = std::make_shared<pugi::xml_document>();
  const pugi::xml_parse_result result =
      doc->load_buffer(text.data(), text.size(), pugi::parse_default, pugi::encoding_auto);
  if (result) return doc;
  const auto offset = static_cast<size_t>(std::max<ptrdiff_t>(result.offset, 0));
  const auto line = 1 + std::count(text.begin(), text.begin() + static_cast<ptrdiff_t>(std::min(offset, text.size())), '\n');
  error = "line " + std::to_string(line) + ": " + result.description();
  return nullptr;
}

}  // namespace sniper::net
