#pragma once
// AdScreen: where the stand-in networks play the ads they show, one per runtime
// (`rt.service<sdk::AdScreen>()`).
//
// Off (the default), a shown ad ends at once with the outcome a test or script chose for its
// network (see video_outcome.h). Turned on, the ads are watched as on a phone: each shown ad
// covers the screen, one after another, with its countdown and a button to leave it once its
// network allows; how the player leaves it is its outcome. The reward of a rewarded video comes
// only with its end. Loaded banners stand on the screen too. What is drawn is interface objects
// of the screen's own (AdScreenView, the root "AdScreen", kept over every scene), so a person
// in the window and a script's clicks press its buttons through the same hit test.
//
// The countdown runs on real time: an offer panel that stops the game's clock does not stop the
// video it offers.
#include <deque>
#include <functional>
#include <optional>
#include <string>

#include "platform/sdk/video_outcome.h"

namespace sniper::engine {
class Runtime;
}

namespace sniper::sdk {

// Frame times add up to a hair short of a whole second: within a millisecond of a moment of
// the countdown counts as that moment.
inline constexpr double kAdTimeSlack = 1e-3;

// How a network plays one of its ads.
struct AdRules {
  std::string title;     // what the screen calls it: "AdMob rewarded video"
  double seconds = 5;    // how long the video plays
  // When the player may leave before the end; nothing: only once it has ended.
  std::optional<double> leaveAfter;
  bool rewarded = false;  // leaving before the end forfeits the reward
};

// Hears how the player left the ad: Finished once it had ended, else Skipped (an ad without a
// reward) or ClosedEarly (a rewarded video).
using AdEnded = std::function<void(VideoOutcome)>;

class AdScreen {
 public:
  explicit AdScreen(engine::Runtime& rt) : rt_(rt) {}

  // From now on shown ads play on the screen; puts the screen's objects in the running scene.
  void turnOn();
  bool on() const { return on_; }

  // Plays `rules`' ad after those already waiting; `ended` hears how it was left.
  void play(AdRules rules, AdEnded ended);
  // The ad on the screen now, or null.
  const AdRules* playing() const { return queue_.empty() ? nullptr : &queue_.front().rules; }
  // Real seconds the ad on the screen has played.
  double played() const { return played_; }
  bool ended() const;
  // Whether its network lets the player leave the ad on the screen now.
  bool mayLeave() const;
  // Moves the ad on the screen on by `seconds` of real time.
  void advance(double seconds);
  // The player leaves the ad on the screen (does nothing while they may not); the next one
  // waiting comes on.
  void leave();

 private:
  struct Waiting {
    AdRules rules;
    AdEnded ended;
  };
  engine::Runtime& rt_;
  bool on_ = false;
  std::deque<Waiting> queue_;
  double played_ = 0;
};

}  // namespace sniper::sdk
