/*
 * Decides whether a placement can show a video and delivers every result through a task posted to
 * the runtime. The result comes from the ad screen when that is on, otherwise from the outcome
 * chosen in advance. One showing flag covers all placements, so while a video is up none of them
 * is ready.
 */
#include "platform/sdk/unity_ads_network.h"

#include "platform/engine/runtime.h"
#include "platform/sdk/ad_journal.h"
#include "platform/sdk/ad_screen.h"

namespace sniper::sdk {

namespace {
ShowResult resultOf(VideoOutcome outcome) {
  switch (outcome) {
    case VideoOutcome::Finished:
    case VideoOutcome::Clicked: return ShowResult::Finished;
    case VideoOutcome::Skipped:
    case VideoOutcome::ClosedEarly: return ShowResult::Skipped;
    case VideoOutcome::Failed: return ShowResult::Failed;
  }
  return ShowResult::Failed;
}

// How Unity Ads plays its videos on the ad screen: the default placement's may be skipped after
// 3 seconds; any other placement is a rewarded one, which plays to its end before it closes.
AdRules rules(const std::optional<std::string>& placement) {
  if (!placement || *placement == UnityAdsNetwork::kDefaultPlacement) return {"Unity Ads video", 5, 3.0, false};
  return {"Unity Ads rewarded video", 8, std::nullopt, true};
}
}  // namespace

UnityAdsNetwork::UnityAdsNetwork(engine::Runtime& rt) : rt_(rt), journal_(rt.service<AdJournal>()) {}

void UnityAdsNetwork::record(std::string call, const std::optional<std::string>& placement) {
  journal_.record("UnityAds", std::move(call), placement.value_or(""));
}

void UnityAdsNetwork::initialize(std::string gameId) {
  journal_.record("UnityAds", "initialize", gameId);
  // Tested before the move below, which leaves gameId unspecified.
  initialized_ = !gameId.empty();
  gameId_ = std::move(gameId);
}

bool UnityAdsNetwork::readyNow(const std::optional<std::string>& placement) const {
  if (!initialized_ || showing_) return false;
  auto it = placementReady_.find(placement.value_or(std::string(kDefaultPlacement)));
  // A placement's own entry wins over the general flag: after setReady("a", false), setReady(true)
  // still leaves "a" not ready.
  return it == placementReady_.end() ? ready_ : it->second;
}

bool UnityAdsNetwork::isReady(const std::optional<std::string>& placement) {
  record("isReady", placement);
  return readyNow(placement);
}

void UnityAdsNetwork::show(const std::optional<std::string>& placement, ResultHandler onResult) {
  record("show", placement);
  const bool ready = readyNow(placement);
  // Readiness is read first, because readyNow() answers false once this flag is set. The "or"
  // keeps the flag for a video already up when this request is refused.
  showing_ = showing_ || ready;
  AdScreen& screen = rt_.service<AdScreen>();
  if (ready && screen.on())
    return screen.play(rules(placement), [this, onResult = std::move(onResult)](VideoOutcome left) {
      finish(true, resultOf(left), onResult);
    });
  // Without the ad screen a ready video ends at once with the preset outcome; a refused one
  // reports Failed.
  finish(ready, ready ? resultOf(outcome_) : ShowResult::Failed, std::move(onResult));
}

void UnityAdsNetwork::finish(bool shown, ShowResult result, ResultHandler onResult) {
  rt_.post([this, shown, result, onResult = std::move(onResult)] {
    // A refused request leaves the flag alone, since another video may still be showing. Clearing
    // it before the handler runs lets the handler show the next video.
    if (shown) showing_ = false;
    if (onResult) onResult(result);
  });
}

void UnityAdsNetwork::setReady(bool ready) { ready_ = ready; }

void UnityAdsNetwork::setReady(const std::string& placement, bool ready) { placementReady_[placement] = ready; }

}  // namespace sniper::sdk
