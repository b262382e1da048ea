#pragma once
// AdmobNetwork: the stand-in for the AdMob SDK, one per runtime
// (`rt.service<sdk::AdmobNetwork>()`). It serves interstitials, the single shared rewarded
// video and banners, as ad objects the game creates, loads, asks about and shows.
//
// Timing, as with the real network: nothing is answered inside a call except the `isLoaded`
// question. A load resolves in the next frame (loaded, or failed with a message); a shown ad
// reports opening, rewarded, left-application and closed in the next frame; on the ad screen
// (ad_screen.h, when turned on) what follows the opening waits until the player leaves the ad.
// Notifications go to the object's one listener on the main thread (through Runtime::post).
//
// Control surface (tests and scripts), per format: whether loads succeed, whether an ad is
// ready now, what the player does with the ads shown from now on. By default loads fail with
// "No fill", so nothing is ever shown unless a test or script says so. Every request is
// recorded in the runtime's AdJournal under "AdmobInterstitial", "AdmobRewarded" or
// "AdmobBanner".
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/sdk/video_outcome.h"

namespace sniper::engine {
class Runtime;
}

namespace sniper::sdk {

class AdJournal;
class AdmobNetwork;

enum class AdmobFormat { Interstitial, Rewarded, Banner };
// The journal's and the scripts' name of a format: "AdmobInterstitial", "AdmobRewarded", "AdmobBanner".
std::string_view networkName(AdmobFormat format);

// The targeting sent with a load.
struct AdmobRequest {
  std::optional<bool> childDirected;  // unset: the request carries no child-directed tag
  std::vector<std::pair<std::string, std::string>> extras;
  bool operator==(const AdmobRequest&) const = default;
};

enum class AdmobNoticeKind { Loaded, FailedToLoad, Opening, Rewarded, Closed, LeftApplication };
struct AdmobNotice {
  AdmobNoticeKind kind;
  std::string message;  // why a load failed; empty otherwise
};
using AdmobListener = std::function<void(const AdmobNotice&)>;

// One ad object. Made only by AdmobNetwork; shared by whoever holds it.
class AdmobAd : public std::enable_shared_from_this<AdmobAd> {
 public:
  AdmobAd(AdmobNetwork& network, AdmobFormat format, std::string adUnitId);
  virtual ~AdmobAd() = default;
  AdmobAd(const AdmobAd&) = delete;
  AdmobAd& operator=(const AdmobAd&) = delete;

  AdmobFormat format() const { return format_; }
  const std::string& adUnitId() const { return adUnitId_; }
  // Whether an ad is loaded and waiting to be shown. Recorded as "isLoaded".
  bool isLoaded();
  // Sets the one listener of this object's notifications, replacing any earlier one.
  void setListener(AdmobListener listener) { listener_ = std::move(listener); }
  // The targeting of the last load, if there was one.
  const std::optional<AdmobRequest>& lastRequest() const { return lastRequest_; }
  bool destroyed() const { return destroyed_; }
  // While a shown ad is on screen (until its closed notification).
  bool showing() const { return showing_; }

 protected:
  void startLoad(AdmobRequest request);
  // Shows the loaded ad: at once with the outcome chosen for the format, or on the ad screen.
  void showLoaded();
  void markDestroyed() { destroyed_ = true; }
  void setAdUnit(std::string adUnitId) { adUnitId_ = std::move(adUnitId); }
  void record(std::string call, std::string detail = {}) const;
  bool loaded() const { return state_ == State::Loaded; }

 private:
  friend class AdmobNetwork;
  enum class State { Idle, Loading, Loaded };

  void finishLoad(uint64_t generation);
  void makeReady(bool ready);  // the control surface's "ready"
  void post(AdmobNoticeKind kind, std::string message = {});
  void deliver(const AdmobNotice& notice);
  // Posts what follows the opening of a shown ad that ended so.
  void report(VideoOutcome outcome);

  AdmobNetwork& network_;
  AdmobFormat format_;
  std::string adUnitId_;
  State state_ = State::Idle;
  uint64_t generation_ = 0;  // a load resolves only if no later load or control replaced it
  bool showing_ = false;
  bool destroyed_ = false;
  std::optional<AdmobRequest> lastRequest_;
  AdmobListener listener_;
};

class AdmobInterstitial : public AdmobAd {
 public:
  using AdmobAd::AdmobAd;
  // Starts loading an ad for the object's ad unit. Recorded as "load(<unit>)".
  void load(AdmobRequest request);
  // Shows the loaded ad; does nothing when none is loaded. Recorded as "show".
  void show();
  // Ends the object: no more loads or notifications. Recorded as "destroy".
  void destroy();
};

class AdmobRewardedVideo : public AdmobAd {
 public:
  using AdmobAd::AdmobAd;
  // Starts loading a video for `adUnitId`. Recorded as "load(<unit>)".
  void load(AdmobRequest request, std::string adUnitId);
  // Shows the loaded video; does nothing when none is loaded. Recorded as "show".
  void show();
};

// A banner's size in density-independent pixels, or the full-width smart banner.
struct BannerSize {
  int width = 0;
  int height = 0;
  bool smart = false;
  bool operator==(const BannerSize&) const = default;
};
inline constexpr BannerSize kSmartBanner{0, 0, true};

enum class BannerAnchor { Custom, Top };
struct BannerPosition {
  BannerAnchor anchor = BannerAnchor::Custom;
  int x = 0;  // for a custom position
  int y = 0;
  bool operator==(const BannerPosition&) const = default;
};

// A banner: on screen once loaded, until hidden or destroyed.
class BannerView : public AdmobAd {
 public:
  BannerView(AdmobNetwork& network, std::string adUnitId, BannerSize size, BannerPosition position);
  // Starts loading a banner ad. Recorded as "load(<unit>)".
  void load(AdmobRequest request);
  // Takes the banner off the screen. Recorded as "hide".
  void hide();
  // Ends the banner. Recorded as "destroy".
  void destroy();
  // Loaded, not hidden and not destroyed.
  bool visible() const { return loaded() && !hidden_ && !destroyed(); }
  bool hidden() const { return hidden_; }
  BannerSize size() const { return size_; }
  BannerPosition position() const { return position_; }

 private:
  BannerSize size_;
  BannerPosition position_;
  bool hidden_ = false;
};

class AdmobNetwork {
 public:
  explicit AdmobNetwork(engine::Runtime& rt);

  // ---- what the game uses ----
  // A new interstitial object for an ad unit. Recorded as "create(<unit>)".
  std::shared_ptr<AdmobInterstitial> createInterstitial(std::string adUnitId);
  // The single shared rewarded-video object.
  std::shared_ptr<AdmobRewardedVideo> rewardedVideo() const { return rewarded_; }
  // A new banner. Recorded as "create(<unit>, <size> at <position>)".
  std::shared_ptr<BannerView> createBanner(std::string adUnitId, BannerSize size, BannerPosition position);

  // ---- control surface ----
  // Ready: loads succeed from now on, and every object of the format that has been asked to
  // load (and is not destroyed) holds a loaded ad at once. Not ready: loads fail with
  // "No fill" and loaded ads are withdrawn.
  void setReady(AdmobFormat format, bool ready);
  // Whether loads resolving from now on succeed (the loaded ads stay as they are).
  void setLoadsSucceed(AdmobFormat format, bool succeed);
  bool loadsSucceed(AdmobFormat format) const { return supply(format).fill; }
  // What the player does with the ads of this format shown from now on.
  void setOutcome(AdmobFormat format, VideoOutcome outcome) { supply(format).outcome = outcome; }
  VideoOutcome outcome(AdmobFormat format) const { return supply(format).outcome; }
  // The banners not destroyed, oldest first.
  std::vector<std::shared_ptr<BannerView>> banners() const;

  engine::Runtime& runtime() const { return rt_; }
  AdJournal& journal() const { return journal_; }

 private:
  struct Supply {
    bool fill = false;
    VideoOutcome outcome = VideoOutcome::Finished;
  };
  Supply& supply(AdmobFormat f) { return supplies_.at(static_cast<size_t>(f)); }
  const Supply& supply(AdmobFormat f) const { return supplies_.at(static_cast<size_t>(f)); }
  void track(const std::shared_ptr<AdmobAd>& ad);

  engine::Runtime& rt_;
  AdJournal& journal_;
  std::array<Supply, 3> supplies_;
  std::shared_ptr<AdmobRewardedVideo> rewarded_;
  std::vector<std::weak_ptr<AdmobAd>> ads_;  // every object made, for the control surface
};

}  // namespace sniper::sdk
