#include "played_ads.h"

#include "platform/engine/content.h"
#include "platform/engine/runtime.h"
#include "platform/sdk/ad_screen.h"
#include "platform/sdk/admob_network.h"
#include "platform/sdk/applovin_network.h"
#include "platform/sdk/unity_ads_network.h"
#include "steps/script_http_server.h"

namespace sniper::app {

namespace {

constexpr const char* kServedFolder = "ads";

void serveConfiguration(engine::Runtime& rt) {
  // A configured address is left as it is, and a runtime without content has no folder to serve.
  if (!rt.settings().text("config_base_url").empty() || !rt.hasContent()) return;
  const std::filesystem::path folder = rt.content().dir() / kServedFolder;
  if (!std::filesystem::is_directory(folder)) {
    rt.log().warning("no ad configuration to serve: the content has no " + std::string(kServedFolder) + "/ folder");
    return;
  }
  std::string why;
  // Port 0 as the argument leaves the choice of port to the server; a result of 0 means failure,
  // with the reason in `why`.
  const int port = rt.service<ScriptHttpServer>().serve(folder, 0, why);
  if (port == 0) {
    rt.log().warning("the ad configuration cannot be served from " + folder.string() + ": " + why);
    return;
  }
  const std::string base = "http://127.0.0.1:" + std::to_string(port) + "/";
  rt.settings().set("config_base_url", base);
  rt.log().info("the ad configuration is served from the content's " + std::string(kServedFolder) + "/ on " + base);
}

void fillEveryNetwork(engine::Runtime& rt) {
  auto& admob = rt.service<sdk::AdmobNetwork>();
  for (const sdk::AdmobFormat format : {sdk::AdmobFormat::Interstitial, sdk::AdmobFormat::Rewarded, sdk::AdmobFormat::Banner})
    admob.setLoadsSucceed(format, true);
  rt.service<sdk::UnityAdsNetwork>().setReady(true);
  rt.service<sdk::AppLovinNetwork>().setLoadsSucceed(true);
}

}  // namespace

bool adsPlayed(const engine::Runtime& rt, bool personPlays) {
  // With `auto` and personPlays false this returns false; any value but `played` and `auto` also
  // leaves the ads off.
  const std::string mode = rt.settings().text("stand_in_ads");
  return mode == "played" || (mode == "auto" && personPlays);
}

void playAds(engine::Runtime& rt) {
  serveConfiguration(rt);
  fillEveryNetwork(rt);
  rt.service<sdk::AdScreen>().turnOn();
}

}  // namespace sniper::app
