#include "monkey.h"

#include <yaml-cpp/yaml.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <ostream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "mission/quest_manager.h"
#include "platform/engine/content.h"
#include "platform/engine/registry.h"
#include "platform/engine/runtime.h"
#include "platform/engine/stop_request.h"
#include "platform/engine/transform.h"
#include "platform/store/coin_wallet.h"
#include "platform/store/progress_store.h"
#include "platform/ui/button.h"
#include "script_runner.h"
#include "step_driver.h"
#include "state/progress_keys.h"

namespace sniper::app {

namespace {

// The time scales the game sets: paused, the bullet camera's and the dying player's slow
// motion, normal play and the fast-forward of a cut scene.
constexpr std::array kGameTimeScales = {0.0, 0.07, 0.1, 0.15, 1.0, 1.25};
// The monkey's own changes leave out 0: a game stopped by hand on a screen without buttons
// is no fault of the game's.
constexpr const char* kMonkeyTimeScales[] = {"0.07", "0.1", "0.15", "1", "1.25"};
constexpr double kSoftLockSeconds = 60;
// An action is tried in one frame of 20 on average, so the default 10000 frames give about 500
// tries.
constexpr int kActionOneFrameIn = 20;
// Fixed, so that a run does not depend on the day it is made; the same text goes into the replay
// script. runMonkey dereferences the parsed result untested, so this must stay a date that
// DeviceClock::parse accepts.
constexpr const char* kStartDate = "2026-01-01 12:00";
constexpr const char* kNetworks[] = {"AdmobInterstitial", "AdmobRewarded", "AdmobBanner", "UnityAds", "AppLovin"};
constexpr const char* kOutcomes[] = {"finished", "skipped", "closed", "failed", "clicked"};

// A step only the monkey needs, so its replays run under `sniper run` too.
const bool kSteps = [] {
  registerStep("load", [](ScriptRun& run, const YAML::Node& v) {
    if (!v.IsScalar()) run.fail("load needs a scene name");
    run.runtime().loadScene(v.Scalar());
  });
  return true;
}();

class Monkey {
 public:
  Monkey(engine::Runtime& rt, StepDriver& driver, uint64_t seed)
      : rt_(rt), driver_(driver), random_(seed ^ 0x6d6f6e6b6579ULL) {}

  // One frame: maybe an action, then the frame. Returns what broke, or "".
  std::string frame() {
    if (pick(kActionOneFrameIn) == 0) act();
    driver_.frame();
    return broken();
  }

  // The steps so far, as a script's step list.
  YAML::Node steps() { return driver_.steps(); }
  size_t actions() const { return actions_; }
  size_t sceneLoads() const { return sceneLoads_; }
  // A scene has loaded: what it offers is counted afresh.
  void sceneLoaded() {
    ++sceneLoads_;
    offered_ = false;
    lockedFor_ = 0;
  }

 private:
  // The distribution includes both bounds, hence count - 1. The count must be at least 1, since 0
  // would wrap to the largest size_t; callers test for an empty list first.
  size_t pick(size_t count) { return std::uniform_int_distribution<size_t>(0, count - 1)(random_); }
  double uniform(double low, double high) { return std::uniform_real_distribution<double>(low, high)(random_); }
  template <class T, size_t N>
  const T& pickOf(const T (&list)[N]) {
    return list[pick(N)];
  }

  // Tries a random action; one the game refuses (no gun in hand, no such object) is dropped.
  void act() {
    const YAML::Node action = randomAction();
    if (!action) return;
    if (driver_.tryAct(action)) ++actions_;
  }

  YAML::Node randomAction() {
    // A press has 3 of the 10 values and nearly all of the last one. A scene load needs a further
    // 1 in 40 there, which makes it about one try in 400, or one frame in 8000.
    switch (pick(10)) {
      case 0:
      case 1:
      case 2: return press();
      case 3: return call();
      case 4: return shoot();
      case 5: return step("zoom", std::string(pick(2) ? "in" : "out"));
      case 6: {
        YAML::Node ads;
        ads["network"] = pickOf(kNetworks);
        // A step sets either the network's readiness, true two times in three, or its next
        // outcome, not both.
        if (pick(2)) ads["ready"] = pick(3) != 0;
        else ads["next"] = pickOf(kOutcomes);
        return step("ads", ads);
      }
      case 7: return pick(2) ? dateJump() : step("timescale", std::string(pickOf(kMonkeyTimeScales)));
      case 8: return step("back", true);
      default: {
        const auto& scenes = rt_.content().buildList();
        // Rare, so that a flow of several screens gets played through between jumps.
        return pick(40) == 0 && !scenes.empty() ? step("load", scenes[pick(scenes.size())]) : press();
      }
    }
  }

  // Serves both press(), as its choices, and softLocked(), as the sign that the player can go on;
  // a change here affects the two together.
  std::vector<ui::Button*> pressable() const {
    std::vector<ui::Button*> found;
    for (ui::Button* b : rt_.findObjectsOfType<ui::Button>())
      if (b->interactable() && b->enabled()) found.push_back(b);
    return found;
  }

  YAML::Node press() {
    const std::vector<ui::Button*> buttons = pressable();
    // An empty node is no step, so act() records nothing for it.
    if (buttons.empty()) return {};
    return step("press", buttons[pick(buttons.size())]->gameObject().path());
  }

  // An operation without arguments of a random live component.
  YAML::Node call() {
    std::vector<std::pair<engine::Component*, const engine::OpInfo*>> ops;
    forEachLive([&](engine::GameObject& o) {
      for (const auto& c : o.components())
        if (const engine::TypeInfo* type = engine::Registry::global().find(c->typeName()))
          for (const engine::OpInfo& op : type->ops)
            if (op.argTypes.empty()) ops.emplace_back(c, &op);
    });
    if (ops.empty()) return {};
    const auto& [component, op] = ops[pick(ops.size())];
    YAML::Node call;
    call["target"] = component->gameObject().path() + "#" + std::string(component->typeName());
    call["op"] = op->name;
    return step("call", call);
  }

  YAML::Node shoot() {
    YAML::Node at;
    // About half the shots aim at an active object. The others, and those that find no object, go
    // to a point with whole coordinates from -60 to 60.
    if (pick(2)) {
      std::vector<engine::GameObject*> objects;
      forEachLive([&](engine::GameObject& o) { objects.push_back(&o); });
      if (!objects.empty()) {
        at["target"] = objects[pick(objects.size())]->path();
        return step("shoot", at);
      }
    }
    for (int i = 0; i < 3; ++i) at["at"].push_back(std::round(uniform(-60, 60)));
    return step("shoot", at);
  }

  YAML::Node dateJump() {
    const int64_t now = engine::DeviceClock::toSeconds(rt_.clock().now());
    // The cast drops the fraction towards zero, so -2.7 days becomes -2 and 39.9 becomes 39; a
    // random time within a day is then added. The clock can thus go back by up to about two days
    // as well as forward.
    const int64_t jump = static_cast<int64_t>(uniform(-3, 40)) * 86400 + static_cast<int64_t>(uniform(0, 86400));
    std::string text = engine::DeviceClock::format(engine::DeviceClock::fromSeconds(now + jump));
    return step("date", text.substr(0, 16));  // to the minute, as scripts write it
  }

  template <class F>
  void forEachLive(F&& f) const {
    std::vector<engine::GameObject*> stack;
    for (const auto& root : rt_.roots()) stack.push_back(root);
    while (!stack.empty()) {
      engine::GameObject* o = stack.back();
      stack.pop_back();
      if (o->destroyed() || !o->activeInHierarchy()) continue;
      f(*o);
      for (const auto& child : o->children()) stack.push_back(child);
    }
  }

  // ---- invariants ----

  std::string broken() {
    // The checks run in this order and the first that fails is the one reported.
    if (const int coins = rt_.wallet().balance(); coins < 0) return "the coin balance is " + std::to_string(coins);
    if (std::string progress = progressBeyondLastMission(); !progress.empty()) return progress;
    const double scale = rt_.time().timeScale();
    // Compared exactly, so a new scale set by the game has to be added to kGameTimeScales as the
    // very same value.
    if (std::find(kGameTimeScales.begin(), kGameTimeScales.end(), scale) == kGameTimeScales.end())
      return "the time scale is " + std::to_string(scale) + ", which the game never sets";
    std::string where;
    // Inactive objects are checked too, which forEachLive would pass over. The walk cannot stop
    // early, so where.empty() keeps the first object found.
    forEachAll([&](engine::GameObject& o) {
      const engine::Vec3 p = o.transform().position();
      if (where.empty() && !(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z)))
        where = o.path() + " stands at a position that is not finite";
    });
    if (!where.empty()) return where;
    // softLocked() also advances its count, so it must be called once a frame. The earlier returns
    // cost nothing, as they end the run.
    if (softLocked()) return "nothing could be pressed for a minute on scene '" + rt_.sceneName() + "'";
    return "";
  }

  // Counted in game time, and in real time while the game stands still (only the game stops
  // time). A scene that has offered nothing to press since it loaded is a passing screen (a
  // loading screen) or a bare one, not a lock.
  bool softLocked() {
    if (!pressable().empty()) {
      offered_ = true;
      lockedFor_ = 0;
      return false;
    }
    const double scale = rt_.time().timeScale();
    // At scale 0.1 the 60 seconds take 600 seconds of frames, at 1.25 they take 48, and at 0 they
    // take 60.
    lockedFor_ += rt_.time().frameTime() * (scale > 0 ? scale : 1);
    return offered_ && lockedFor_ > kSoftLockSeconds;
  }

  std::string progressBeyondLastMission() {
    const std::shared_ptr<QuestManager>& qm = QuestManager::ins(rt_);
    // Without a live quest manager there are no mission counts to compare with.
    if (!qm || qm->destroyed()) return "";
    const std::pair<std::string_view, size_t> kinds[] = {{keys::MainStory, qm->Levels.size()},
                                                         {keys::DailyMissions, qm->DailyMission.size()},
                                                         {keys::TrainingLevels, qm->Hunt.size()}};
    for (const auto& [key, missions] : kinds) {
      const int stored = rt_.store().getInt(key);
      // With 10 missions of a kind, a stored 0 to 10 passes, while 11 or -1 is reported.
      if (stored < 0 || static_cast<size_t>(stored) > missions)
        return "the stored " + std::string(key) + " is " + std::to_string(stored) + " with " +
               std::to_string(missions) + " missions of that kind";
    }
    return "";
  }

  template <class F>
  void forEachAll(F&& f) const {
    std::vector<engine::GameObject*> stack;
    for (const auto& root : rt_.roots()) stack.push_back(root);
    while (!stack.empty()) {
      engine::GameObject* o = stack.back();
      stack.pop_back();
      if (o->destroyed()) continue;
      f(*o);
      for (const auto& child : o->children()) stack.push_back(child);
    }
  }

  engine::Runtime& rt_;
  StepDriver& driver_;
  std::mt19937_64 random_;
  size_t actions_ = 0;
  size_t sceneLoads_ = 0;
  bool offered_ = false;  // the scene has had something to press
  double lockedFor_ = 0;
};

}  // namespace

int runMonkey(const MonkeyOptions& options, std::ostream& out, std::ostream& err) {
  (void)kSteps;
  const std::filesystem::path content = std::filesystem::absolute(options.contentDir);
  try {
    engine::Runtime rt({.contentDir = content, .saveProgress = false, .seed = options.seed,
                        .echo = engine::LogLevel::Error, .settings = {}});
    StepDriver driver(rt);
    rt.clock().set(*engine::DeviceClock::parse(kStartDate));
    rt.openStore();
    const std::string start = rt.content().firstScene();
    rt.loadSceneNow(start);
    Monkey monkey(rt, driver, options.seed);
    rt.log().setListener([&monkey](const engine::LogLine& line) {
      if (line.text.starts_with("scene '") && line.text.ends_with("' loaded")) monkey.sceneLoaded();
    });
    const auto summary = [&](int64_t frames) {
      out << "monkey: " << frames << " frames from seed " << options.seed << ", " << monkey.actions() << " actions, "
          << monkey.sceneLoads() << " scene loads, every invariant held; scene '" << rt.sceneName() << "'\n";
    };
    int64_t frame = 1;
    try {
      for (; frame <= options.frames; ++frame) {
        const std::string broken = monkey.frame();
        if (broken.empty()) continue;
        err << "monkey: seed " << options.seed << ", frame " << frame << ": " << broken
            << "; the script below replays it (sniper run FILE --no-save)\n";
        YAML::Emitter script;
        script << YAML::BeginMap << YAML::Key << "content" << YAML::Value << content.string() << YAML::Key << "seed"
               << YAML::Value << options.seed << YAML::Key << "date" << YAML::Value << kStartDate << YAML::Key << "start"
               << YAML::Value << start << YAML::Key << "steps" << YAML::Value << monkey.steps() << YAML::EndMap;
        out << script.c_str() << "\n";
        return 1;
      }
    } catch (const engine::StopRequested&) {
      summary(frame);  // the frame under way finished; the command names the signal
      throw;
    }
    summary(options.frames);
    return 0;
  } catch (const std::exception& e) {
    err << "monkey: " << e.what() << "\n";
    return 2;
  }
}

}  // namespace sniper::app
