/*
 * Turns the game's requests into journal entries, state changes on ad objects and notices to their
 * listeners. Loads and notices are posted to the runtime with weak pointers, so an ad nobody holds
 * any more is skipped when its turn comes. The per-format supply is read when a load resolves and
 * when an ad is shown. A shown ad reaches report either directly or, with the ad screen on,
 * through the callback given to AdScreen::play.
 */
#include "platform/sdk/admob_network.h"

#include "platform/engine/runtime.h"
#include "platform/sdk/ad_journal.h"
#include "platform/sdk/ad_screen.h"

namespace sniper::sdk {

namespace {
constexpr const char* kNoFill = "No fill";
constexpr const char* kInvalidAdUnit = "Invalid ad unit id";

// How AdMob plays its ads on the ad screen: an interstitial may be skipped after 3 seconds; a
// rewarded video may be closed at any time, and earns only once it has played to the end.
AdRules rules(AdmobFormat format) {
  if (format == AdmobFormat::Rewarded) return {"AdMob rewarded video", 8, 0.0, true};
  return {"AdMob interstitial", 5, 3.0, false};
}

// Gives the journal's wording, such as "280x50 at 10,20" or "smart at top".
std::string describe(BannerSize size, BannerPosition position) {
  const std::string what = size.smart ? "smart" : std::to_string(size.width) + "x" + std::to_string(size.height);
  const std::string where = position.anchor == BannerAnchor::Top
                                ? "top"
                                : std::to_string(position.x) + "," + std::to_string(position.y);
  return what + " at " + where;
}
}  // namespace

std::string_view networkName(AdmobFormat format) {
  switch (format) {
    case AdmobFormat::Interstitial: return "AdmobInterstitial";
    case AdmobFormat::Rewarded: return "AdmobRewarded";
    case AdmobFormat::Banner: return "AdmobBanner";
  }
  return "Admob";
}

// ---- AdmobAd ----

AdmobAd::AdmobAd(AdmobNetwork& network, AdmobFormat format, std::string adUnitId)
    : network_(network), format_(format), adUnitId_(std::move(adUnitId)) {}

bool AdmobAd::isLoaded() {
  record("isLoaded");
  // False while a load is under way, and again once showLoaded has used the ad up.
  return loaded() && !destroyed_;
}

void AdmobAd::record(std::string call, std::string detail) const {
  network_.journal().record(std::string(networkName(format_)), std::move(call), std::move(detail));
}

void AdmobAd::startLoad(AdmobRequest request) {
  // Recorded before the destroyed check, so the journal also shows requests that have no effect.
  record("load", adUnitId_);
  if (destroyed_) return;
  lastRequest_ = std::move(request);
  state_ = State::Loading;
  // Each load takes a new number, and finishLoad ignores any other. After two loads in a row the
  // numbers are 1 and 2, so the first callback returns quietly and the listener hears one answer.
  const uint64_t generation = ++generation_;
  std::weak_ptr<AdmobAd> self = weak_from_this();
  network_.runtime().post([self, generation] {
    if (auto ad = self.lock()) ad->finishLoad(generation);
  });
}

void AdmobAd::finishLoad(uint64_t generation) {
  if (destroyed_ || generation != generation_) return;
  // The supply is read now, not when load was called, so a change made in between decides the
  // result. An empty ad unit fails whatever the supply.
  if (adUnitId_.empty() || !network_.loadsSucceed(format_)) {
    state_ = State::Idle;
    deliver({AdmobNoticeKind::FailedToLoad, adUnitId_.empty() ? kInvalidAdUnit : kNoFill});
    return;
  }
  state_ = State::Loaded;
  deliver({AdmobNoticeKind::Loaded, {}});
}

void AdmobAd::makeReady(bool ready) {
  // A load under way is left alone here; it fails by itself because setReady has already turned
  // the supply off.
  if (!ready) {
    if (state_ == State::Loaded) state_ = State::Idle;
    return;
  }
  // An object never asked to load stays empty. One whose ad was shown or whose load failed keeps
  // its last request, so it is filled again.
  if (destroyed_ || !lastRequest_ || adUnitId_.empty() || state_ == State::Loaded) return;
  state_ = State::Loaded;
  ++generation_;  // a load still on its way is answered by this
  post(AdmobNoticeKind::Loaded);
}

void AdmobAd::showLoaded() {
  record("show");
  if (!loaded() || destroyed_) return;
  state_ = State::Idle;  // a shown ad is used up
  AdScreen& screen = network_.runtime().service<AdScreen>();
  const VideoOutcome outcome = network_.outcome(format_);
  // With the ad screen off, a Failed outcome uses up the ad without any notice. With it on, the
  // chosen outcome is not used, since the player's way of leaving decides.
  if (!screen.on() && outcome == VideoOutcome::Failed) return;
  showing_ = true;
  post(AdmobNoticeKind::Opening);
  if (!screen.on()) return report(outcome);
  std::weak_ptr<AdmobAd> self = weak_from_this();
  // The callback may wait behind other ads, so it holds the object weakly; if the object is gone
  // by then, the outcome is dropped.
  screen.play(rules(format_), [self](VideoOutcome left) {
    if (auto ad = self.lock()) ad->report(left);
  });
}

void AdmobAd::report(VideoOutcome outcome) {
  if (format_ == AdmobFormat::Rewarded && watchedToTheEnd(outcome)) post(AdmobNoticeKind::Rewarded);
  if (outcome == VideoOutcome::Clicked) post(AdmobNoticeKind::LeftApplication);
  // Posted last, after any reward or click notice, because delivering Closed is what ends
  // showing().
  post(AdmobNoticeKind::Closed);
}

void AdmobAd::post(AdmobNoticeKind kind, std::string message) {
  std::weak_ptr<AdmobAd> self = weak_from_this();
  network_.runtime().post([self, notice = AdmobNotice{kind, std::move(message)}] {
    if (auto ad = self.lock()) ad->deliver(notice);
  });
}

void AdmobAd::deliver(const AdmobNotice& notice) {
  // Done before the early return, so an ad that was destroyed or has no listener still stops
  // counting as showing.
  if (notice.kind == AdmobNoticeKind::Closed) showing_ = false;
  if (destroyed_ || !listener_) return;
  // A copy: the listener may replace itself while it runs.
  AdmobListener listener = listener_;
  listener(notice);
}

// ---- formats ----

void AdmobInterstitial::load(AdmobRequest request) { startLoad(std::move(request)); }
void AdmobInterstitial::show() { showLoaded(); }
void AdmobInterstitial::destroy() {
  record("destroy");
  // Only a flag is set. Callbacks already posted still run, and finishLoad and deliver turn them
  // away.
  markDestroyed();
}

void AdmobRewardedVideo::load(AdmobRequest request, std::string adUnitId) {
  // The unit must be in place first, since startLoad records it and finishLoad checks it.
  setAdUnit(std::move(adUnitId));
  startLoad(std::move(request));
}
void AdmobRewardedVideo::show() { showLoaded(); }

BannerView::BannerView(AdmobNetwork& network, std::string adUnitId, BannerSize size, BannerPosition position)
    : AdmobAd(network, AdmobFormat::Banner, std::move(adUnitId)), size_(size), position_(position) {}

void BannerView::load(AdmobRequest request) { startLoad(std::move(request)); }
void BannerView::hide() {
  record("hide");
  // Nothing clears this flag, so a later load does not bring the banner back.
  hidden_ = true;
}
void BannerView::destroy() {
  record("destroy");
  markDestroyed();
}

// ---- AdmobNetwork ----

AdmobNetwork::AdmobNetwork(engine::Runtime& rt)
    : rt_(rt),
      journal_(rt.service<AdJournal>()),
      rewarded_(std::make_shared<AdmobRewardedVideo>(*this, AdmobFormat::Rewarded, "")) {
  // Tracked like the others so that setReady reaches it. It starts without an ad unit and gets one
  // with each load.
  track(rewarded_);
}

void AdmobNetwork::track(const std::shared_ptr<AdmobAd>& ad) {
  // Clearing out expired entries on each addition keeps the list from growing with every ad the
  // game has dropped.
  std::erase_if(ads_, [](const std::weak_ptr<AdmobAd>& w) { return w.expired(); });
  ads_.push_back(ad);
}

std::shared_ptr<AdmobInterstitial> AdmobNetwork::createInterstitial(std::string adUnitId) {
  journal_.record("AdmobInterstitial", "create", adUnitId);
  auto ad = std::make_shared<AdmobInterstitial>(*this, AdmobFormat::Interstitial, std::move(adUnitId));
  track(ad);
  return ad;
}

std::shared_ptr<BannerView> AdmobNetwork::createBanner(std::string adUnitId, BannerSize size,
                                                       BannerPosition position) {
  journal_.record("AdmobBanner", "create", adUnitId + ", " + describe(size, position));
  auto banner = std::make_shared<BannerView>(*this, std::move(adUnitId), size, position);
  track(banner);
  return banner;
}

void AdmobNetwork::setReady(AdmobFormat format, bool ready) {
  // Set before the loop so that loads still under way resolve by the new value. The loop runs no
  // listener, because makeReady only posts its notice, so ads_ cannot change during the walk.
  supply(format).fill = ready;
  for (const auto& weak : ads_)
    if (auto ad = weak.lock(); ad && ad->format() == format) ad->makeReady(ready);
}

void AdmobNetwork::setLoadsSucceed(AdmobFormat format, bool succeed) { supply(format).fill = succeed; }

// Includes banners that are hidden or not yet loaded; callers that draw them check visible().
// Expired entries and other formats give a null cast and are passed over.
std::vector<std::shared_ptr<BannerView>> AdmobNetwork::banners() const {
  std::vector<std::shared_ptr<BannerView>> out;
  for (const auto& weak : ads_)
    if (auto banner = std::dynamic_pointer_cast<BannerView>(weak.lock()); banner && !banner->destroyed())
      out.push_back(banner);
  return out;
}

}  // namespace sniper::sdk
