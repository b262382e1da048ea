// The script steps of the ad configuration feed and the promotion popup: the device's
// reachability, waits for the background downloads and a local HTTP server for the run.
//
//   - http: { serve: ads }                  # the content's ads/ on 127.0.0.1, as config_base_url
//   - reachability: none                    # before the feed's first frame
//   - wait_config: 5                        # until the configuration pass has ended
//   - wait_pictures: 5                      # until every picture download has ended
#include <chrono>
#include <thread>

#include "ads/pass_counter.h"
#include "ads/promo_image.h"
#include "ads/reader.h"
#include "platform/engine/content.h"
#include "platform/net/reachability.h"
#include "script_runner.h"
#include "steps/script_http_server.h"

namespace sniper::app {

namespace {

double seconds(ScriptRun& run, const YAML::Node& v, const std::string& step) {
  double s = 0;
  if (!v.IsScalar() || !YAML::convert<double>::decode(v, s) || !(s >= 0) || s > 3600)
    run.fail(step + " needs a number of seconds from 0 to 3600, found " + show(v));
  return s;
}

// Advances frames until no pass runs (and, when `needsAPass`, one has started), pacing them at
// the frame rate so that real time in the game keeps step with the clock the downloads run on.
// Fails after `limit` seconds of real time.
void waitFor(ScriptRun& run, double limit, const PassCounter& passes, bool needsAPass, const std::string& what) {
  engine::Runtime& rt = run.runtime();
  const double start = rt.time().realtime();
  const auto frame = std::chrono::duration<double>(rt.time().frameTime());
  while (passes.running() || (needsAPass && passes.started == 0)) {
    if (rt.time().realtime() - start >= limit)
      run.fail("wait " + std::to_string(limit) + " s", what + " to end",
               passes.started == 0 ? "none started" : "it still running");
    const auto due = std::chrono::steady_clock::now() + frame;
    run.frames(1);
    std::this_thread::sleep_until(due);
  }
}

void reachabilityStep(ScriptRun& run, const YAML::Node& v) {
  const auto r = v.IsScalar() ? net::reachabilityNamed(v.Scalar()) : std::nullopt;
  if (!r) run.fail("reachability", "none, carrier or lan", show(v));
  run.runtime().service<net::NetworkState>().setReachability(*r);
}

void waitConfigStep(ScriptRun& run, const YAML::Node& v) {
  const double limit = seconds(run, v, "wait_config");
  waitFor(run, limit, run.runtime().service<Passes<Reader>>(), true, "a configuration pass");
}

void waitPicturesStep(ScriptRun& run, const YAML::Node& v) {
  const double limit = seconds(run, v, "wait_pictures");
  waitFor(run, limit, run.runtime().service<Passes<Promo_Image>>(), false, "the picture downloads");
}

void httpStep(ScriptRun& run, const YAML::Node& v) {
  if (!v.IsMap() || !v["serve"] || !v["serve"].IsScalar())
    run.fail("http needs a map such as { serve: ads } (a folder of the content)");
  for (const auto& kv : v)
    if (kv.first.Scalar() != "serve" && kv.first.Scalar() != "port" && kv.first.Scalar() != "setting")
      run.fail("http: unknown key '" + kv.first.Scalar() + "' (serve, port, setting)");
  engine::Runtime& rt = run.runtime();
  const std::filesystem::path folder = rt.content().dir() / v["serve"].Scalar();
  if (!std::filesystem::is_directory(folder)) run.fail("http: no folder " + folder.string());
  int port = 0;
  if (v["port"] && (!YAML::convert<int>::decode(v["port"], port) || port < 0 || port > 65535))
    run.fail("http's port", "a port from 0 (any free one) to 65535", show(v["port"]));
  const std::string setting = v["setting"] ? v["setting"].Scalar() : "config_base_url";
  auto& server = rt.service<ScriptHttpServer>();
  if (server.running()) run.fail("http: this run serves a folder already");
  std::string why;
  port = server.serve(folder, port, why);
  if (port == 0) run.fail("http: could not serve " + folder.string() + " on 127.0.0.1 (" + why + ")");
  rt.settings().set(setting, "http://127.0.0.1:" + std::to_string(port) + "/");
}

[[maybe_unused]] const bool registered = [] {
  registerStep("reachability", reachabilityStep);
  registerStep("wait_config", waitConfigStep);
  registerStep("wait_pictures", waitPicturesStep);
  registerStep("http", httpStep);
  return true;
}();

}  // namespace

}  // namespace sniper::app
