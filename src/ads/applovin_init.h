#pragma once
// ApplovinInit: the mediation's AppLovin interstitial. The SDK's events go to the mediation's
// scene object by name; the game handles none of them.
#include <memory>
#include <string>

namespace sniper::engine {
class Runtime;
}

namespace sniper {

class ApplovinInit {
 public:
  // `listenerObject`: the name of the mediation's scene object.
  ApplovinInit(engine::Runtime& rt, std::string listenerObject);

  // Sets the SDK key, starts the SDK, names the event listener and preloads an interstitial.
  void initialize(std::string id);
  // Shows the preloaded interstitial (true); false when none is preloaded.
  bool ShowInterstitial();

 private:
  engine::Runtime& rt_;
  std::string listenerObject_;
};

}  // namespace sniper
