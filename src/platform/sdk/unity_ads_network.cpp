/*
 * Works out readiness from a placement's own setting or the general one, and plays a video as a
 * flag that blocks every placement until a posted task clears it and reports the result.
 */
#include "platform/sdk/unity_ads_network.h"

#include "platform/engine/runtime.h"
#include "platform/sdk/ad_journal.h"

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
}  // namespace

UnityAdsNetwork::UnityAdsNetwork(engine::Runtime& rt) : rt_(rt), journal_(rt.service<AdJournal>()) {}

void UnityAdsNetwork::record(std::string call, const std::optional<std::string>& placement) {
  journal_.record("UnityAds", std::move(call), placement.value_or(""));
}

void UnityAdsNetwork::initialize(std::string gameId) {
  journal_.record("UnityAds", "initialize", gameId);
  // Tested before the move below, which leaves gameId with unspecified contents.
  initialized_ = !gameId.empty();
  gameId_ = std::move(gameId);
}

bool UnityAdsNetwork::readyNow(const std::optional<std::string>& placement) const {
  if (!initialized_ || showing_) return false;
  auto it = placementReady_.find(placement.value_or(std::string(kDefaultPlacement)));
  return it == placementReady_.end() ? ready_ : it->second;
}

bool UnityAdsNetwork::isReady(const std::optional<std::string>& placement) {
  record("isReady", placement);
  return readyNow(placement);
}

void UnityAdsNetwork::show(const std::optional<std::string>& placement, ResultHandler onResult) {
  record("show", placement);
  const bool ready = readyNow(placement);
  // The result is fixed at the request, so a setOutcome call made before the task runs affects
  // later videos only.
  const ShowResult result = ready ? resultOf(outcome_) : ShowResult::Failed;
  // A second show during a video finds ready false; the "or" keeps the first video's flag up, and
  // the second task reports Failed without clearing it.
  showing_ = showing_ || ready;
  rt_.post([this, ready, result, onResult = std::move(onResult)] {
    // Cleared before the handler runs, so the handler can show another video straight away.
    if (ready) showing_ = false;
    if (onResult) onResult(result);
  });
}

void UnityAdsNetwork::setReady(bool ready) { ready_ = ready; }

void UnityAdsNetwork::setReady(const std::string& placement, bool ready) { placementReady_[placement] = ready; }

}  // namespace sniper::sdk
