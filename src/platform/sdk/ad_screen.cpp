/*
 * Holds shown ads in a first-in, first-out queue whose front entry is the one playing, with one
 * clock that belongs to that entry. The view's frame updates drive advance, and ended and mayLeave
 * compare the clock with the front ad's rules. A permitted leave removes the front ad, restarts
 * the clock and reports the outcome.
 */
#include "platform/sdk/ad_screen.h"

#include "platform/engine/runtime.h"
#include "platform/sdk/ad_screen_view.h"

namespace sniper::sdk {

void AdScreen::turnOn() {
  if (on_) return;
  on_ = true;
  AdScreenView::open(rt_);
}

void AdScreen::play(AdRules rules, AdEnded ended) {
  if (queue_.empty()) played_ = 0;
  queue_.push_back({std::move(rules), std::move(ended)});
}

bool AdScreen::ended() const { return playing() && played_ + kAdTimeSlack >= playing()->seconds; }

bool AdScreen::mayLeave() const {
  const AdRules* ad = playing();
  return ad && (ended() || (ad->leaveAfter && played_ + kAdTimeSlack >= *ad->leaveAfter));
}

void AdScreen::advance(double seconds) {
  if (playing()) played_ += seconds;
}

void AdScreen::leave() {
  if (!mayLeave()) return;
  Waiting left = std::move(queue_.front());
  const VideoOutcome outcome =
      ended() ? VideoOutcome::Finished : left.rules.rewarded ? VideoOutcome::ClosedEarly : VideoOutcome::Skipped;
  // The queue and clock are already on the next ad when the callback runs, so a callback may call
  // play itself.
  queue_.pop_front();
  played_ = 0;
  rt_.log().info("ad screen: " + left.rules.title + " " + std::string(videoOutcomeName(outcome)));
  if (left.ended) left.ended(outcome);
}

}  // namespace sniper::sdk
