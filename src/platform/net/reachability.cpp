/*
 * Turns the word in a setting into a reachability value, read once when the state is built.
 */
#include "platform/net/reachability.h"

#include "platform/engine/runtime.h"

namespace sniper::net {

// Matches the exact lower-case word: "LAN" or an empty word gives nothing.
std::optional<Reachability> reachabilityNamed(std::string_view word) {
  if (word == "lan") return Reachability::ReachableViaLocalAreaNetwork;
  if (word == "carrier") return Reachability::ReachableViaCarrierDataNetwork;
  if (word == "none") return Reachability::NotReachable;
  return std::nullopt;
}

NetworkState::NetworkState(engine::Runtime& rt)
    : reachability_(*reachabilityNamed(rt.settings().text("reachability"))) {}

}  // namespace sniper::net
