#include "play.h"

#include <chrono>
#include <cmath>
#include <thread>
#include <iomanip>
#include <ostream>

#include "platform/engine/content.h"
#include "platform/engine/runtime.h"
#include "platform/net/http_client.h"
#include "store_start.h"

namespace sniper::app {

int playContent(const PlayOptions& options, std::ostream& out, std::ostream& err) {
  try {
    engine::Runtime rt({.contentDir = options.contentDir, .dataDir = options.dataDir,
                        .saveProgress = options.saveProgress, .seed = options.seed, .echo = engine::LogLevel::Error,
                        .settings = options.settings});
    rt.log().setListener([&](const engine::LogLine& line) {
      // A line written during a frame is stamped with the moment that frame ends.
      const double at = rt.time().realtime() + (rt.time().inFrame() ? rt.time().frameTime() : 0);
      out << "[" << std::fixed << std::setprecision(2) << at << " s] " << line.text << "\n";
    });
    if (!openStoreAtStart(rt, err)) return kStoreUnavailable;
    rt.loadSceneNow(rt.content().firstScene());
    const auto frames = static_cast<int>(std::ceil(options.seconds / rt.time().frameTime()));
    // Frames run as fast as they can, but keep step with the clock while a download is on the
    // wire, so that a local configuration server gets its turn within the seconds played.
    auto& http = rt.service<net::HttpClient>();
    const auto frame = std::chrono::duration<double>(rt.time().frameTime());
    for (int i = 0; i < frames; ++i) {
      const auto due = std::chrono::steady_clock::now() + frame;
      rt.step();
      if (http.running() > 0) std::this_thread::sleep_until(due);
    }
    out << "played " << frames << " frames; scene '" << rt.sceneName() << "', time scale " << rt.time().timeScale()
        << "\n";
    return 0;
  } catch (const engine::SettingsError& e) {
    err << e.what() << "\n";
    return 2;
  } catch (const std::exception& e) {
    err << e.what() << "\n";
    return 1;
  }
}

}  // namespace sniper::app
