// The hooks that screens carry: buttons that ask for interstitials and rewarded videos, the
// rewarded refresh and availability, and panels that show the promotion picture and a banner.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "ads/ad.h"
#include "ads/ad_available.h"
#include "ads/ads_fixture.h"
#include "ads/destroy_native_banner.h"
#include "ads/load_rewarded.h"
#include "ads/promo_image.h"
#include "ads/rewarded_ad.h"
#include "ads/show_native_banner.h"
#include "platform/engine/engine_fixture.h"
#include "platform/store/progress_store.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"

namespace sniper::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Fixture for the hooks that scene objects carry. Each test builds an object with a hook, drops
// the requests made so far with `forgetRequests`, then presses or toggles something and checks
// exactly which requests followed.
class AdTriggersTest : public AdsFixture {
 protected:
  // The Button goes on before the hook, because a hook looks for it while it is being added; in
  // the other order it would find none and only log.
  template <class Hook>
  Hook& button(const std::string& name) {
    auto& obj = rt.createObject(name);
    buttons[name] = &obj.addComponent<ui::Button>();
    return obj.addComponent<Hook>();
  }
  // A popup whose picture object is a child, past its first frame.
  Promo_Image& popup() {
    auto& obj = rt.createObject("Promo");
    auto& promo = obj.addComponent<Promo_Image>();
    // The picture is linked before the step, so the popup's first frame already finds it.
    promo.promoImage = engine::refTo(rt.createObject("Picture", &obj).addComponent<ui::Image>());
    rt.step();
    return promo;
  }
  // Borrowed pointers to components owned by the runtime's objects, so an entry may be used only
  // while its object lives. Reusing a name replaces the entry.
  std::map<std::string, ui::Button*> buttons;
};

TEST_F(AdTriggersTest, AnInterstitialButtonAsksItsSlotAtEachPress) {
  configure();
  ads.InspectorInterstitialAdsInit({"UNITYADS", "APPLOVININTERSTITIAL"}, 1);
  // The slot number is set after the hook was added, and the press still goes to slot 1, so it is
  // read at the press.
  button<Ad>("Next").argu = 1;
  forgetRequests();
  buttons["Next"]->click();
  EXPECT_THAT(requests(), ElementsAre("UnityAds.isReady", "AppLovin.hasPreloadedInterstitial"));
  buttons["Next"]->click();  // the rotation: one past the position tried last, so from 0
  EXPECT_THAT(requests(), ElementsAre("UnityAds.isReady", "AppLovin.hasPreloadedInterstitial"));
  // With no internet the press must stop before the waterfall, so not even a readiness question is
  // recorded.
  ads.NoInternet = true;
  buttons["Next"]->click();
  EXPECT_THAT(requests(), IsEmpty());
}

// The menu's Play hides the menu as it is pressed, which lets the hook go of the button: the
// press still asks for the interstitial, as the hook was listening when it came.
TEST_F(AdTriggersTest, AButtonHidingItsOwnPanelStillAsksForItsInterstitial) {
  configure();
  ads.InspectorInterstitialAdsInit({"UNITYADS"}, 0);
  addScene(rt, R"(
objects:
  - name: Menu
    children:
      - name: PlayBtn
        components:
          - { type: Button, onClick: [{ target: /Menu, call: SetActive, arg: false }] }
          - { type: Ad, argu: 0 }
)");
  forgetRequests();
  rt.findByPath("/Menu/PlayBtn")->getComponent<ui::Button>()->click();
  // Shows that the button's own action did run, so the request below came although the hook's
  // object was already inactive.
  EXPECT_FALSE(rt.findByPath("/Menu")->activeSelf());
  EXPECT_THAT(requests(), ElementsAre("UnityAds.isReady"));
}

// No slot number is set here: the hook's default is slot 0, where the list is.
TEST_F(AdTriggersTest, AnInterstitialButtonHiddenLosesItsListener) {
  configure();
  ads.InspectorInterstitialAdsInit({"UNITYADS"}, 0);
  button<Ad>("Menu");
  buttons["Menu"]->gameObject().setActive(false);
  buttons["Menu"]->gameObject().setActive(true);
  forgetRequests();
  buttons["Menu"]->click();
  EXPECT_THAT(requests(), ElementsAre("UnityAds.isReady"));  // one listener, not two
}

TEST_F(AdTriggersTest, ARewardedButtonShownAgainStillMakesOneRequestPerPress) {
  configure();
  ads.InspectorRewardAdsInit({"UNITYADSREWARDEDVIDEO"}, 3);
  button<Rewarded_ad>("Watch").argu = 3;
  // If hiding did not remove the listener, three rounds would leave four of them, and one press
  // would make four requests.
  for (int i = 0; i < 3; ++i) {
    buttons["Watch"]->gameObject().setActive(false);
    buttons["Watch"]->gameObject().setActive(true);
  }
  forgetRequests();
  buttons["Watch"]->click();
  EXPECT_THAT(requests(), ElementsAre("UnityAds.isReady(rewardedVideo)"));
  // Disabling only the hook, with the button still active, must silence it too.
  buttons["Watch"]->getComponent<Rewarded_ad>()->setEnabled(false);
  buttons["Watch"]->click();
  EXPECT_THAT(requests(), IsEmpty());
}

TEST_F(AdTriggersTest, TheRefreshComesEveryFiveSecondsOfGameTime) {
  configure();
  auto& refresh = rt.createObject("Refresh").addComponent<LoadRewarded>();
  EXPECT_EQ(refresh.interval, 10);
  rt.step();
  forgetRequests();
  // At 60 frames a second the refresh is due near frame 300: 290 frames stay silent, and the next
  // 20 cross that point.
  for (int i = 0; i < 5 * 60 - 10; ++i) rt.step();
  EXPECT_THAT(requests(), IsEmpty());
  for (int i = 0; i < 20; ++i) rt.step();
  EXPECT_THAT(requests(), ElementsAre("UnityAds.isReady", "AdmobRewarded.isLoaded", "AdmobRewarded.load(rew-unit)",
                                      "AdmobRewarded.isLoaded"));
  // The wait counts scaled time, so at scale 0 even 600 frames, ten seconds of play, bring no
  // refresh.
  rt.time().setTimeScale(0);
  for (int i = 0; i < 600; ++i) rt.step();
  EXPECT_THAT(requests(), IsEmpty());
}

TEST_F(AdTriggersTest, ARewardedButtonIsPressableOnlyWhileAVideoIsLoaded) {
  configure();
  rt.createObject("Refresh").addComponent<LoadRewarded>();
  button<adAvailable>("Watch");
  rt.step();
  EXPECT_FALSE(buttons["Watch"]->interactable());
  // A ready network does not enable the button by itself: a refresh must first copy the state into
  // the availability flags. The 360 frames below are enough for one refresh.
  unity().setReady(true);
  for (int i = 0; i < 6 * 60; ++i) rt.step();
  EXPECT_TRUE(buttons["Watch"]->interactable());
}

// No video is loaded here, which online would disable the button; offline the hook leaves it as it
// was created.
TEST_F(AdTriggersTest, OfflineTheRewardedButtonKeepsItsState) {
  ads.NoInternet = true;
  button<adAvailable>("Watch");
  rt.step();
  EXPECT_TRUE(buttons["Watch"]->interactable());
}

TEST_F(AdTriggersTest, ABannerPanelShowsTheTopBannerWhileActiveAndRemovesBoth) {
  rt.store().setString("ID_2", "banner-unit");
  popup();
  auto& panel = rt.createObject("Panel");
  // The panel is inactive while the hook is added, so the banner kind is in place before the hook
  // is first enabled.
  panel.setActive(false);
  panel.addComponent<ShowNativeBanner>().BanerArgue = 1;
  forgetRequests();
  panel.setActive(true);
  EXPECT_THAT(requests(), ElementsAre("AdmobBanner.create(banner-unit, smart at top)", "AdmobBanner.load(banner-unit)"));
  panel.setActive(false);
  EXPECT_THAT(requests(), ElementsAre("AdmobBanner.hide", "AdmobBanner.destroy"));
}

// The banner hook works through the popup's shared instance, and with no popup created yet it must
// ask for nothing.
TEST_F(AdTriggersTest, ABannerPanelBeforeAnyPopupShowsNoBanner) {
  auto& panel = rt.createObject("Panel");
  panel.setActive(false);
  panel.addComponent<ShowNativeBanner>();
  forgetRequests();
  panel.setActive(true);
  EXPECT_THAT(requests(), IsEmpty());
}

TEST_F(AdTriggersTest, ABannerGoesWithItsPanelAfterThePopupsSceneEnded) {
  Promo_Image& promo = popup();
  rt.destroy(promo.gameObject());  // the popup's scene is over; its shared instance stays
  rt.step();
  auto& panel = rt.createObject("Panel");
  panel.setActive(false);
  panel.addComponent<ShowNativeBanner>();
  panel.setActive(true);
  forgetRequests();
  // The missing picture is logged, but it must not stop the removal of the banner, which would
  // otherwise outlive its panel.
  panel.setActive(false);
  EXPECT_THAT(requests(), ElementsAre("AdmobBanner.hide", "AdmobBanner.destroy"));
  EXPECT_TRUE(rt.log().contains("the picture object no longer exists"));
}

TEST_F(AdTriggersTest, TheCloseButtonRemovesTheBanners) {
  // A banner must exist first, so that the press has something to hide and destroy.
  ads.ShowBannerAds(0);
  button<DestroyNativeBanner>("Close");
  forgetRequests();
  buttons["Close"]->click();
  EXPECT_THAT(requests(), ElementsAre("AdmobBanner.hide", "AdmobBanner.destroy"));
}

TEST_F(AdTriggersTest, AHookWithoutAButtonSaysSo) {
  // The message is expected straight after adding the hook, with no frame in between.
  rt.createObject("Lonely").addComponent<Ad>();
  EXPECT_TRUE(rt.log().contains("Ad on /Lonely: there is no Button on its object"));
}

}  // namespace
}  // namespace sniper::testing
