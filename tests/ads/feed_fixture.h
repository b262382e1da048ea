#pragma once
// A runtime with the mediation, a configuration reader and a promotion popup, pointed at a
// real HTTP server on 127.0.0.1 with small time-outs and caps. The server serves the
// configuration document at /AdsXML/game.xml.
#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <memory>
#include <string>
#include <thread>

#include "ads/ads_sequence.h"
#include "ads/pass_counter.h"
#include "ads/promo_image.h"
#include "ads/reader.h"
#include "platform/engine/runtime.h"
#include "platform/store/progress_store.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "support/http_server.h"
#include "support/temp_dir.h"

namespace sniper::testing {

class FeedFixture : public ::testing::Test {
 protected:
  static inline const std::string kDocument = "/AdsXML/game.xml";

  // Settings the tests may change before start().
  engine::Settings::Overrides settings() {
    return {{"config_base_url", server.url("/")}, {"package_id", "game"},    {"http_connect_timeout_s", "0.5"},
            {"http_timeout_s", "0.5"},            {"config_max_bytes", "8192"}, {"picture_max_bytes", "200000"},
            {"picture_max_pixels", "250000"}};
  }

  // Makes the runtime and its objects (no frame yet). `withPopup` false leaves the popup out;
  // `saveProgress` false makes a game that saves nothing (--no-save).
  void start(engine::Settings::Overrides overrides, bool withPopup = true, bool saveProgress = true) {
    rt = std::make_unique<engine::Runtime>(engine::RuntimeConfig{
        .dataDir = dir.path() / "data", .saveProgress = saveProgress, .settings = std::move(overrides)});
    ads = &rt->createObject("AdsManager").addComponent<AdsSequence>();
    if (withPopup) {
      auto& promo = rt->createObject("Promo");
      popup = &promo.addComponent<Promo_Image>();
      auto& picture = rt->createObject("Picture", &promo);
      image = &picture.addComponent<ui::Image>();
      picture.addComponent<ui::Button>();
      popup->promoImage = engine::refTo(*image);
    }
    reader = &rt->createObject("ConfigReader").addComponent<Reader>();
  }
  void start() { start(settings()); }

  // Runs frames until the configuration pass and every picture download have ended (at most
  // ten seconds of real time, pacing frames a little so the network gets its turn).
  bool settle() {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    do {
      rt->step();
      ++frames;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    } while ((busy() || configPasses().started == 0) && std::chrono::steady_clock::now() < end);
    return !busy();
  }
  bool busy() { return configPasses().running() || rt->service<Passes<Promo_Image>>().running(); }
  PassCounter& configPasses() { return rt->service<Passes<Reader>>(); }

  store::ProgressStore& store() { return rt->store(); }
  bool logged(std::string_view text) const { return rt->log().contains(text); }
  bool loggedLine(std::string_view text) const {
    for (const auto& line : rt->log().lines())
      if (line.text == text) return true;
    return false;
  }
  template <class E>
  std::vector<int> codes(const std::vector<E>& list) const {
    std::vector<int> out;
    for (E code : list) out.push_back(static_cast<int>(code));
    return out;
  }
  std::vector<int> interstitials(int slot) const { return codes(ads->scenesArray[slot].interstialScene.interstitialAndVideoDetails); }
  std::vector<int> rewarded() const { return codes(ads->scenesArray[3].rewardedScene.RewardedVideoDetails); }
  std::vector<int> natives() const { return codes(ads->scenesArray[3].nativeAdScene.NativeDetails); }

  LocalHttpServer server;
  TempDir dir;
  std::unique_ptr<engine::Runtime> rt;
  AdsSequence* ads = nullptr;
  Promo_Image* popup = nullptr;
  ui::Image* image = nullptr;
  Reader* reader = nullptr;
  int frames = 0;
};

// A configuration element with every attribute; `changed` replaces values, `drop` names an
// attribute to leave out.
inline std::string idsElement(const std::map<std::string, std::string>& changed = {}, const std::string& drop = "") {
  const std::pair<const char*, const char*> attributes[] = {
      {"storeLink", "store://a,store://b"},
      {"imgLinks", "http://127.0.0.1:1/a.png,http://127.0.0.1:1/b.png"},
      {"MainMenu", "ADMOBINTERSTITIAL,UNITYADS"},
      {"OnSuccess", ""},
      {"OnFailure", "ADMOBINTERSTITIAL, UNITYADS"},
      {"LoadingScene1", "APPLOVININTERSTITIAL,CHARTBOOST,EMPTY"},
      {"onReward", "ADMOBREWARDEDVIDEO,ADMOBREWARDEDVIDE0"},
      {"onNative", "AdmobNative"},
      {"AdmobInterstitialAdUnitID", "int-unit"},
      {"AdmobRewardedVideoAdUnitID", "rew-unit"},
      {"AdmobBannerAdUnitID", "banner-unit"},
      {"AdmobNativeAdUnitID", "native-unit"},
      {"ApplovinID", "applovin-key"},
      {"UnityadsAppID", "unity-game"},
      {"StartappApplicationId", "startapp-id"},
      {"FacebookInterstitialUnitId", "fb-int"},
      {"FacebookRewardedUnitId", "fb-rew"},
      {"FacebookNativeId", "fb-native"},
      {"FacebookBannerId", "fb-banner"},
      {"ChartboostAppID", "cb-app"},
      {"ChartboostAppSignature", "cb-secret-signature"},
  };
  std::string out = "  <IDs";
  for (const auto& [name, value] : attributes) {
    if (drop == name) continue;
    const auto it = changed.find(name);
    out += std::string("\n    ") + name + "=\"" + (it == changed.end() ? value : it->second) + "\"";
  }
  return out + "/>\n";
}

inline std::string document(const std::string& body) { return "<?xml version=\"1.0\"?>\n<Ads>\n" + body + "</Ads>\n"; }

}  // namespace sniper::testing
