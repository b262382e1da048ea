/*
 * Keeps the state of a single interstitial and journals each request before acting on it. A
 * preload is answered by a task posted to the runtime, and showing uses up what that task left. A
 * generation counter, shared by preloads and the readiness control, decides which posted answer
 * still counts.
 */
#include "platform/sdk/applovin_network.h"

#include "platform/engine/runtime.h"
#include "platform/sdk/ad_journal.h"
#include "platform/sdk/ad_screen.h"

namespace sniper::sdk {

AppLovinNetwork::AppLovinNetwork(engine::Runtime& rt) : rt_(rt), journal_(rt.service<AdJournal>()) {}

void AppLovinNetwork::setSdkKey(std::string key) {
  journal_.record("AppLovin", "setSdkKey", key);
  sdkKey_ = std::move(key);
}

void AppLovinNetwork::initialize() {
  journal_.record("AppLovin", "initialize");
  initialized_ = !sdkKey_.empty();
}

void AppLovinNetwork::setEventListener(std::string objectName) {
  journal_.record("AppLovin", "setEventListener", objectName);
  eventListener_ = std::move(objectName);
}

void AppLovinNetwork::preloadInterstitial() {
  journal_.record("AppLovin", "preloadInterstitial");
  const uint64_t generation = ++generation_;
  rt_.post([this, generation] {
    // Key and fill state are read when the task runs, not when it was requested. Two preloads in a
    // row take generations 1 and 2; the first task finds 1 != 2 and changes nothing.
    if (generation == generation_) preloaded_ = initialized_ && fill_;
  });
}

bool AppLovinNetwork::hasPreloadedInterstitial() {
  journal_.record("AppLovin", "hasPreloadedInterstitial");
  return preloaded_;
}

void AppLovinNetwork::showInterstitial() {
  journal_.record("AppLovin", "showInterstitial");
  if (!preloaded_) return;
  // Used up even when the ad screen is off, so a second call returns early without counting.
  preloaded_ = false;
  ++shown_;
  // The SDK reports nothing the game hears; on the ad screen it may be skipped after 3 seconds.
  if (AdScreen& screen = rt_.service<AdScreen>(); screen.on()) screen.play({"AppLovin interstitial", 5, 3.0, false}, {});
}

void AppLovinNetwork::setReady(bool ready) {
  fill_ = ready;
  preloaded_ = ready && initialized_;
  ++generation_;  // a preload still on its way is answered by this
}

}  // namespace sniper::sdk
