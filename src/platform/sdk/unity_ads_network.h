#pragma once
// UnityAdsNetwork: the stand-in for the Unity Ads SDK, one per runtime
// (`rt.service<sdk::UnityAdsNetwork>()`). After initialisation with a game id, each placement
// is ready or not; a shown video reports its result in the next frame, on the main thread (on
// the ad screen, ad_screen.h, the frame after the player leaves it).
//
// Control surface: whether placements are ready (all of them, or one by name) and what the
// player does with the videos shown from now on. By default nothing is ready. Every request is
// recorded in the runtime's AdJournal under "UnityAds"; a question about the default
// placement is recorded without a placement name.
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "platform/sdk/video_outcome.h"

namespace sniper::engine {
class Runtime;
}

namespace sniper::sdk {

class AdJournal;

enum class ShowResult { Finished, Skipped, Failed };

class UnityAdsNetwork {
 public:
  static constexpr std::string_view kDefaultPlacement = "video";
  using ResultHandler = std::function<void(ShowResult)>;

  explicit UnityAdsNetwork(engine::Runtime& rt);

  // ---- what the game uses ----
  // Sets the network up for a game id. Recorded as "initialize(<id>)". An empty id is
  // refused: the network stays uninitialised and nothing is ever ready.
  void initialize(std::string gameId);
  // Whether a video can be shown now in `placement` (nothing: the default placement).
  bool isReady(const std::optional<std::string>& placement = std::nullopt);
  // Shows a video in `placement`; `onResult` hears in the next frame how it ended (Failed at
  // once when the placement was not ready). Recorded as "show(<placement>)".
  void show(const std::optional<std::string>& placement = std::nullopt, ResultHandler onResult = {});

  // ---- control surface ----
  // Every placement ready or not (placements set one by one keep their own setting).
  void setReady(bool ready);
  void setReady(const std::string& placement, bool ready);
  // What the player does with the videos shown from now on.
  void setOutcome(VideoOutcome outcome) { outcome_ = outcome; }

  bool initialized() const { return initialized_; }
  const std::string& gameId() const { return gameId_; }
  bool showing() const { return showing_; }

 private:
  bool readyNow(const std::optional<std::string>& placement) const;
  void record(std::string call, const std::optional<std::string>& placement);
  // Reports `result` in the next frame; a shown video is off the screen then.
  void finish(bool shown, ShowResult result, ResultHandler onResult);

  engine::Runtime& rt_;
  AdJournal& journal_;
  std::string gameId_;
  bool initialized_ = false;
  bool showing_ = false;
  bool ready_ = false;
  std::map<std::string, bool, std::less<>> placementReady_;
  VideoOutcome outcome_ = VideoOutcome::Finished;
};

}  // namespace sniper::sdk
