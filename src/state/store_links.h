#pragma once
// The addresses the menus open, which are settings (settings.yaml, SNIPER_<KEY>, --set).
#include <string>

#include "platform/engine/runtime.h"

namespace sniper::links {

// The rating page; empty unless set, and an empty address opens nothing.
inline std::string ratingPage(const engine::Runtime& rt) { return rt.settings().text("rating_url"); }
// The publisher's page of games in the app store ("more games").
inline std::string publisherPage(const engine::Runtime& rt) {
  return rt.settings().text("publisher_url");
}

}  // namespace sniper::links
