/*
 * Keeps one interstitial object and drives it by its notices: a request creates it and starts a
 * load, and a close loads the same object again for the next show. ShowAdmob never waits for a
 * load; it answers at once so that the caller can go on to another network.
 */
#include "ads/admob_init.h"

#include "platform/engine/runtime.h"

namespace sniper {

sdk::AdmobRequest standardAdRequest() { return {.childDirected = false, .extras = {{"color_bg", "9B30FF"}}}; }

AdmobInit::AdmobInit(engine::Runtime& rt) : rt_(rt) {}

void AdmobInit::initialize(std::string id) { RequestInterstitial(std::move(id)); }

void AdmobInit::RequestInterstitial(std::string adUnitId) {
  // An interstitial left behind would keep reporting to us: end it first.
  if (interstitial) interstitial->destroy();
  interstitial = rt_.service<sdk::AdmobNetwork>().createInterstitial(std::move(adUnitId));
  // The interstitial keeps this listener and this object keeps the interstitial, so a strong
  // pointer here would form a cycle. The object must be owned by a shared_ptr; otherwise the weak
  // pointer is empty and every notice is dropped.
  std::weak_ptr<AdmobInit> self = weak_from_this();
  interstitial->setListener([self](const sdk::AdmobNotice& n) {
    if (auto me = self.lock()) me->onNotice(n);
  });
  // Loaded after the listener is set, so a notice sent during the call is not missed.
  interstitial->load(standardAdRequest());
}

bool AdmobInit::ShowAdmob() {
  if (!interstitial) return false;
  if (interstitial->isLoaded()) {
    interstitial->show();
    return true;
  }
  interstitial->load(standardAdRequest());
  return false;
}

void AdmobInit::onNotice(const sdk::AdmobNotice& n) {
  auto& log = rt_.log();
  switch (n.kind) {
    case sdk::AdmobNoticeKind::Loaded: log.info("HandleInterstitialLoaded event received"); break;
    case sdk::AdmobNoticeKind::FailedToLoad:
      log.info("HandleInterstitialFailedToLoad event received with message: " + n.message);
      break;
    case sdk::AdmobNoticeKind::Opening: log.info("HandleInterstitialOpened event received"); break;
    case sdk::AdmobNoticeKind::Closed:
      log.info("HandleInterstitialClosed event received");
      interstitial->load(standardAdRequest());
      break;
    case sdk::AdmobNoticeKind::LeftApplication: log.info("HandleInterstitialLeftApplication event received"); break;
    case sdk::AdmobNoticeKind::Rewarded: break;  // interstitials earn nothing
  }
}

}  // namespace sniper
