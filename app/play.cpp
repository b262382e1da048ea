#include "play.h"

#include <chrono>
#include <cmath>
#include <iomanip>
#include <ostream>
#include <thread>

#include "platform/engine/content.h"
#include "platform/engine/runtime.h"
#include "platform/net/http_client.h"
#include "played_ads.h"
#include "store_start.h"

namespace sniper::app {

namespace {

void printSummary(engine::Runtime& rt, int64_t frames, std::ostream& out) {
  out << "played " << frames << " frames (" << std::fixed << std::setprecision(2) << rt.time().realtime()
      << " s on the game's clock, " << rt.time().time() << " s of game time); scene '" << rt.sceneName()
      << "', time scale " << rt.time().timeScale() << "\n";
  if (const size_t running = rt.service<net::HttpClient>().running())
    out << running << (running == 1 ? " download was still running and was" : " downloads were still running and were")
        << " cut off (a longer --seconds lets them finish)\n";
}

}  // namespace

namespace {

int play(const PlayOptions& options, std::ostream& out, std::ostream& err) {
  engine::Runtime rt({.contentDir = options.contentDir, .dataDir = options.dataDir,
                      .saveProgress = options.saveProgress, .seed = options.seed, .echo = engine::LogLevel::Error,
                      .settings = options.settings});
  rt.log().setListener([&](const engine::LogLine& line) {
    // A line written during a frame is stamped with the moment that frame ends.
    const double at = rt.time().realtime() + (rt.time().inFrame() ? rt.time().frameTime() : 0);
    // Each line as it happens, also into a pipe (a watcher, a test waiting for the game).
    out << "[" << std::fixed << std::setprecision(2) << at << " s] " << line.text << std::endl;
  });
  if (!openStoreAtStart(rt, err)) return kExitStoreUnavailable;
  if (adsPlayed(rt, false)) playAds(rt);
  const auto frames = static_cast<int64_t>(std::ceil(options.seconds / rt.time().frameTime()));
  int64_t played = 0;
  try {
    rt.loadSceneNow(rt.content().firstScene());
    // Frames run as fast as they can, but keep step with the clock while a download is on the
    // wire, so that a local configuration server gets its turn within the seconds played;
    // in real time every frame keeps step with it.
    auto& http = rt.service<net::HttpClient>();
    const auto frame = std::chrono::duration_cast<std::chrono::steady_clock::duration>(
        std::chrono::duration<double>(rt.time().frameTime()));
    auto due = std::chrono::steady_clock::now();
    for (; played < frames; ++played) {
      due += frame;
      rt.step();
      if (options.realTime || http.running() > 0) std::this_thread::sleep_until(due);
      if (!options.realTime) due = std::max(due, std::chrono::steady_clock::now());
    }
  } catch (const engine::StopRequested& stop) {
    printSummary(rt, played + 1, out);  // the frame under way finished
    return stoppedBy(stop, rt, err);
  }
  printSummary(rt, played, out);
  return finishSaving(rt, kExitSuccess, err);
}

}  // namespace

int playContent(const PlayOptions& options, std::ostream& out, std::ostream& err) {
  return runPlaying([&] { return play(options, out, err); }, err);
}

}  // namespace sniper::app
