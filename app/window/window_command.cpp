/*
 * Plays the game in a window in one of three ways: a script, a benchmark of the first scene, or
 * interactive play with optional recording and watching. runWindow builds the front and picks the
 * path, and the errors it catches become a line on `err` and exit code 1. ScriptWindow serves both
 * the script path, where the runner calls it, and the plain benchmark, which calls it directly, so
 * both print the same report.
 */
#include "window/window_command.h"

#include <iomanip>
#include <optional>
#include <ostream>

#include "platform/engine/content.h"
#include "platform/engine/runtime.h"
#include "platform/window/window_front.h"
#include "played_ads.h"
#include "script_runner.h"
#include "session_recorder.h"
#include "window/content_watcher.h"

namespace sniper::app {

namespace {

// The script runner's view of the window.
class ScriptWindow : public ScriptFront {
 public:
  // Keeps only a reference to the front, which must outlive this object.
  ScriptWindow(window::WindowFront& front, std::filesystem::path dir) : front_(front), dir_(std::move(dir)) {}
  void show(engine::Runtime& rt) override { front_.show(rt); }
  void screenshot(engine::Runtime& rt, const std::string& name) override {
    std::filesystem::create_directories(dir_);
    front_.saveScreenshot(rt, dir_ / name);
  }
  engine::Vec2 screen() const override { return front_.screen(); }
  // With a frame count, the scene the script reached is benched.
  void finished(engine::Runtime& rt) override {
    if (benchFrames_ > 0) report(front_.bench(rt, benchFrames_), rt);
  }
  // Only stores the settings; the measuring waits for finished(). Until this is called `out_` is
  // null, and the zero frame count keeps finished() from reaching report().
  void bench(int frames, std::ostream& out, int width, int height) {
    benchFrames_ = frames;
    out_ = &out;
    width_ = width;
    height_ = height;
  }
  // Here `t.frames` is a time in seconds, not a count. With 120 frames, 2 s overall and 1.5 s of
  // drawing, it prints 60 frames a second and 80 drawn a second.
  void report(const window::WindowFront::BenchTimes& t, engine::Runtime& rt) const {
    *out_ << benchFrames_ << " frames of '" << rt.sceneName() << "' at " << width_ << " x " << height_ << " in "
          << std::fixed << std::setprecision(2) << t.frames << " s: " << std::setprecision(1) << benchFrames_ / t.frames
          << " frames a second, " << benchFrames_ / t.drawing << " drawn a second\n";
  }

 private:
  window::WindowFront& front_;
  std::filesystem::path dir_;
  int benchFrames_ = 0;
  std::ostream* out_ = nullptr;
  int width_ = 0, height_ = 0;
};

// Vsync follows `interactive`, because waiting for the display's refresh would cap the rates a
// benchmark measures.
window::FrontConfig frontConfig(const WindowOptions& options, bool interactive) {
  const engine::Settings settings(options.contentDir / "settings.yaml", options.settings);
  window::FrontConfig config;
  config.window = {.title = "sniper", .width = options.width, .height = options.height, .vsync = interactive,
                   .fullscreen = options.fullscreen};
  config.nightShader = settings.text("night_vision_shader");
  config.theme = window::loadTheme(options.contentDir / "theme.yaml");
  config.input.nightVisionCall = settings.text("window_night_vision_call");
  config.input.speedUpCall = settings.text("window_speed_up_call");
  config.input.pauseCall = settings.text("window_pause_call");
  config.mouseSensitivity = static_cast<float>(settings.number("window_mouse_sensitivity"));
  if (!options.screenshotDir.empty()) config.screenshotDir = options.screenshotDir;
  return config;
}

// `shown` is a local that `script.front` points to, which holds because runScript is called before
// this function returns.
int playScript(window::WindowFront& front, const WindowOptions& options, std::ostream& out, std::ostream& err) {
  ScriptWindow shown(front, options.screenshotDir.empty() ? std::filesystem::current_path() : options.screenshotDir);
  ScriptOptions script;
  script.contentDir = options.contentDir;
  script.dataDir = options.dataDir;
  script.seed = options.seed;
  script.settings = options.settings;
  script.front = &shown;
  if (options.benchFrames > 0) shown.bench(options.benchFrames, out, options.width, options.height);
  return runScript(options.script, script, out, err);
}

int playContent(window::WindowFront& front, const WindowOptions& options, std::ostream& out) {
  engine::Runtime rt({.contentDir = options.contentDir, .dataDir = options.dataDir, .seed = options.seed.value_or(0),
                      .echo = engine::LogLevel::Warning, .settings = options.settings});
  // A recorded session replays headless, with the steered networks: it is played with them.
  if (adsPlayed(rt, options.benchFrames <= 0 && options.record.empty())) playAds(rt);
  rt.loadSceneNow(rt.content().firstScene());
  if (options.benchFrames <= 0) {
    // The recorder takes the same seed fallback of 0 as the runtime above, so the recorded seed is
    // the one being played. Both optionals live outside the play call because the front and the
    // callback use them throughout it.
    std::optional<SessionRecorder> recorder;
    if (!options.record.empty()) recorder.emplace(rt, options.seed.value_or(0));
    std::optional<ContentWatcher> watcher;
    if (options.watch) watcher.emplace(options.contentDir);
    // The watcher is polled from this callback with the live runtime. After a reload that worked
    // `o.mistake` is empty, and that empty text is passed on too, in place of an earlier mistake.
    front.play(rt, recorder ? &*recorder : nullptr, [&](engine::Runtime& live) {
      if (!watcher) return;
      if (const ContentWatcher::Outcome o = watcher->poll(live); o.changed) front.setNotice(o.mistake);
    });
    if (!recorder) return 0;
    recorder->save(options.record);
    out << "the session is in " << options.record.string() << "; sniper run replays it\n";
    return 0;
  }
  // No script runs here, so finished() is called by hand to start the benchmark, and the empty
  // folder is not used because no screenshot is taken.
  ScriptWindow shown(front, {});
  shown.bench(options.benchFrames, out, options.width, options.height);
  shown.finished(rt);
  return 0;
}

}  // namespace

int runWindow(const WindowOptions& options, std::ostream& out, std::ostream& err) {
  try {
    // A script wins over a plain benchmark: with both options set, playScript runs and the
    // benchmark follows at the script's end. The front is built inside the try, so a failure in
    // the settings, the theme or the window is reported as well.
    const bool interactive = options.script.empty() && options.benchFrames <= 0;
    window::WindowFront front(frontConfig(options, interactive));
    return options.script.empty() ? playContent(front, options, out) : playScript(front, options, out, err);
  } catch (const window::WindowError& e) {
    err << "sniper window: " << e.what() << "\n";
    return 1;
  } catch (const std::exception& e) {
    err << e.what() << "\n";
    return 1;
  }
}

}  // namespace sniper::app
