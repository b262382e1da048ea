#pragma once
// The device's internet reachability, as the phone reports it. Headless it comes from the
// setting `reachability` (`lan`, `carrier` or `none`; default `lan`), and scripts and tests
// change it. One per runtime: `rt.service<net::NetworkState>()`.
#include <optional>
#include <string_view>

namespace sniper::engine {
class Runtime;
}

namespace sniper::net {

enum class Reachability { NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork };

// `lan`, `carrier`, `none` (the setting's words), or nothing for another word.
std::optional<Reachability> reachabilityNamed(std::string_view word);

class NetworkState {
 public:
  // Reads the setting; throws LoadError naming it when it holds another word.
  explicit NetworkState(engine::Runtime& rt);
  Reachability reachability() const { return reachability_; }
  void setReachability(Reachability r) { reachability_ = r; }

 private:
  Reachability reachability_;
};

}  // namespace sniper::net
