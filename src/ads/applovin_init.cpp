/*
 * Thin front for the AppLovin SDK service of the runtime: initialize must come first, since it
 * preloads the interstitial that ShowInterstitial later spends.
 */
#include "ads/applovin_init.h"

#include "platform/engine/runtime.h"
#include "platform/sdk/applovin_network.h"

namespace sniper {

ApplovinInit::ApplovinInit(engine::Runtime& rt, std::string listenerObject)
    : rt_(rt), listenerObject_(std::move(listenerObject)) {}

void ApplovinInit::initialize(std::string id) {
  auto& sdk = rt_.service<sdk::AppLovinNetwork>();
  sdk.setSdkKey(std::move(id));
  sdk.initialize();
  sdk.setEventListener(listenerObject_);
  sdk.preloadInterstitial();
}

bool ApplovinInit::ShowInterstitial() {
  auto& sdk = rt_.service<sdk::AppLovinNetwork>();
  // False here lets the caller's waterfall try its next network.
  if (!sdk.hasPreloadedInterstitial()) return false;
  sdk.showInterstitial();
  return true;
}

}  // namespace sniper
