/*
 * Tests an address by its length, bytes and scheme, and records it if it passes. openUrl leaves
 * the whole decision to openable, so a refused address reaches the log but not openedUrls_.
 */
#include "platform/engine/device.h"

#include <algorithm>
#include <cctype>

namespace sniper::engine {

namespace {

bool startsWithNoCase(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() &&
         std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
           return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
         });
}

}  // namespace

bool Device::openable(std::string_view url) {
  if (url.empty() || url.size() > kMaxUrlBytes) return false;
  // Blanks and control characters have no place in an address and hide tricks from the eye.
  if (std::any_of(url.begin(), url.end(), [](char c) { return static_cast<unsigned char>(c) <= ' ' || c == 0x7f; }))
    return false;
  for (std::string_view scheme : {"https://", "http://", "market://"})
    if (startsWithNoCase(url, scheme) && url.size() > scheme.size()) return true;
  return false;
}

bool Device::openUrl(std::string url) {
  if (!openable(url)) {
    std::string shown = url.substr(0, 200);
    for (char& c : shown)
      if (static_cast<unsigned char>(c) < ' ') c = '?';
    log_.warning("refused to open the address \"" + shown + "\": only https, http and market addresses are opened");
    return false;
  }
  // Logged before the move below, which leaves url without a dependable value.
  log_.info("opened " + url);
  openedUrls_.push_back(std::move(url));
  return true;
}

}  // namespace sniper::engine
