/*
 * Works on a video object that belongs to the network, so a request fetches that object and loads
 * it rather than creating one. The ad unit is remembered at set-up because every later reload,
 * from a refresh, a failed show or an opening video, needs it again. A reward notice is passed on
 * to the mediation, which raises the event.
 */
#include "ads/admobrewarded_init.h"

#include "ads/admob_init.h"
#include "ads/ads_sequence.h"
#include "ads/rewarded_availability.h"
#include "platform/engine/runtime.h"

namespace sniper {

AdmobrewardedInit::AdmobrewardedInit(engine::Runtime& rt) : rt_(rt) {}

void AdmobrewardedInit::initialize(std::string id) {
  adID = id;
  // Must come before setListener, since this call is what fills `rewarded`.
  Requestrewarded(std::move(id));
  std::weak_ptr<AdmobrewardedInit> self = weak_from_this();
  rewarded->setListener([self](const sdk::AdmobNotice& n) {
    if (auto me = self.lock()) me->onNotice(n);
  });
}

void AdmobrewardedInit::Requestrewarded(std::string adUnitId) {
  rewarded = rt_.service<sdk::AdmobNetwork>().rewardedVideo();
  rewarded->load(standardAdRequest(), std::move(adUnitId));
}

void AdmobrewardedInit::Loadreward() {
  if (!setUp()) return;
  bool& flag = rt_.service<RewardedAvailability>().AdmobRewardLoaded;
  if (!rewarded->isLoaded()) {
    Requestrewarded(*adID);
    flag = false;
  }
  // Asked a second time because the load just started may already have finished; if it has not,
  // the flag stays false until a later refresh finds the video.
  if (rewarded->isLoaded()) flag = true;
}

bool AdmobrewardedInit::ShowAdmob() {
  if (!setUp()) return false;
  if (rewarded->isLoaded()) {
    rewarded->show();
    return true;
  }
  Requestrewarded(*adID);
  return false;
}

void AdmobrewardedInit::onNotice(const sdk::AdmobNotice& n) {
  auto& log = rt_.log();
  switch (n.kind) {
    case sdk::AdmobNoticeKind::Loaded: log.info("HandlerewardedLoaded event received"); break;
    case sdk::AdmobNoticeKind::FailedToLoad:
      log.info("HandlerewardedFailedToLoad event received with message: " + n.message);
      break;
    case sdk::AdmobNoticeKind::Opening:
      log.info("HandlerewardedOpened event received");
      if (adID) Requestrewarded(*adID);
      break;
    case sdk::AdmobNoticeKind::Rewarded:
      // The mediation is looked up when the reward arrives; with none present, no event is raised.
      if (const auto& mediation = AdsSequence::instance(rt_)) mediation->onRewardedVideoAdCompleted();
      break;
    case sdk::AdmobNoticeKind::Closed: log.info("HandlerewardedClosed event received"); break;
    case sdk::AdmobNoticeKind::LeftApplication: log.info("HandlerewardedLeftApplication event received"); break;
  }
}

}  // namespace sniper
