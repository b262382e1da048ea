// The ad configuration feed and the promotion pictures: applying a configuration document of
// about 4 KB, decoding a 512 x 512 promotion picture, and a frame while a download is on the
// wire (it should cost what a frame without one costs).
#include <benchmark/benchmark.h>

#include <string>

#include "ads/ads_sequence.h"
#include "ads/load_rewarded.h"
#include "ads/reader.h"
#include "platform/engine/runtime.h"
#include "platform/net/http_client.h"
#include "platform/net/picture.h"
#include "platform/net/xml_document.h"
#include "support/http_server.h"
#include "support/pictures.h"
#include "support/temp_dir.h"

namespace sniper {
namespace {

// A document of about 4 KB: one IDs element with long lists and a long comment.
std::string configDocument() {
  std::string list;
  for (int i = 0; i < 40; ++i) list += std::string(i ? "," : "") + (i % 2 ? "UNITYADS" : "ADMOBINTERSTITIAL");
  std::string doc = "<?xml version=\"1.0\"?>\n<Ads>\n  <IDs MainMenu=\"" + list + "\" OnSuccess=\"" + list +
                    "\" OnFailure=\"" + list + "\" LoadingScene1=\"" + list +
                    "\" onReward=\"ADMOBREWARDEDVIDEO,UNITYADSREWARDEDVIDEO\" onNative=\"AdmobNative\"";
  const char* ids[] = {"AdmobInterstitialAdUnitID", "AdmobRewardedVideoAdUnitID", "AdmobBannerAdUnitID",
                       "AdmobNativeAdUnitID", "ApplovinID", "UnityadsAppID", "StartappApplicationId",
                       "FacebookInterstitialUnitId", "FacebookRewardedUnitId", "FacebookNativeId", "FacebookBannerId",
                       "ChartboostAppID", "ChartboostAppSignature"};
  for (const char* id : ids) doc += std::string("\n    ") + id + "=\"ca-app-pub-0000000000000000/0000000000\"";
  doc += "/>\n";
  while (doc.size() < 4000) doc += "  <!-- padding to a realistic size, as a server's document has comments -->\n";
  return doc + "</Ads>\n";
}

struct FeedRuntime {
  testing::TempDir dir;
  engine::Runtime rt{{.dataDir = dir.path()}};
  Reader& reader;
  FeedRuntime()
      : reader((rt.createObject("AdsManager").addComponent<AdsSequence>(),
                rt.createObject("ConfigReader").addComponent<Reader>())) {
    rt.step();
  }
};

void BM_ParseConfigDocument(benchmark::State& state) {
  const std::string doc = configDocument();
  std::string error;
  for (auto _ : state) benchmark::DoNotOptimize(net::parseXml(doc, error));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * doc.size()));
}
BENCHMARK(BM_ParseConfigDocument);

// The whole of what the document does, its 15 durable store writes included.
void BM_ApplyConfigDocument(benchmark::State& state) {
  FeedRuntime feed;
  const std::string doc = configDocument();
  for (auto _ : state) feed.reader.configureFrom(doc, "bench");
  state.counters["bytes"] = static_cast<double>(doc.size());
}
BENCHMARK(BM_ApplyConfigDocument)->Unit(benchmark::kMicrosecond);

void BM_DecodePicture(benchmark::State& state) {
  const net::Picture original = testing::gradient(512, 512);
  const std::string file = state.range(0) ? testing::jpegFile(original) : testing::pngFile(original);
  std::string error;
  for (auto _ : state) benchmark::DoNotOptimize(net::decodePicture(
      {reinterpret_cast<const uint8_t*>(file.data()), file.size()}, net::PictureLimits{}, error));
  state.SetLabel(state.range(0) ? "jpeg 512x512" : "png 512x512");
}
BENCHMARK(BM_DecodePicture)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_EncodePng(benchmark::State& state) {
  const net::Picture picture = testing::gradient(512, 512);
  std::string error;
  for (auto _ : state) benchmark::DoNotOptimize(net::encodePng(picture, error));
}
BENCHMARK(BM_EncodePng)->Unit(benchmark::kMicrosecond);

// A frame of 200 ticking components, with (1) or without (0) a download hanging on the wire.
void BM_FrameDuringDownload(benchmark::State& state) {
  testing::LocalHttpServer server;
  testing::TempDir dir;
  engine::Runtime rt({.dataDir = dir.path()});
  for (int i = 0; i < 200; ++i) rt.createObject("Refresh" + std::to_string(i)).addComponent<LoadRewarded>();
  std::shared_ptr<const net::Download> download;
  if (state.range(0)) download = rt.service<net::HttpClient>().get(server.url("/hang"), {.totalTimeout = 3600});
  for (auto _ : state) rt.step();
  state.SetLabel(state.range(0) ? "download hanging" : "no download");
}
BENCHMARK(BM_FrameDuringDownload)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace sniper
