#include "demo.h"

#include <iomanip>
#include <ostream>
#include <sstream>
#include <stdexcept>

#include "autopilot.h"
#include "campaign.h"
#include "platform/engine/runtime.h"
#include "platform/store/coin_wallet.h"
#include "platform/store/progress_store.h"

namespace sniper::app {

namespace {

constexpr int kAttempts = 3;                 // plays of one mission before the demo gives up
constexpr double kMostSecondsPerScene = 60;  // of real time for a screen to move on

enum Kind { MainStory = 0, DailyMissions = 1, TrainingLevels = 2 };
constexpr const char* kKindNames[] = {"main story", "daily missions", "training"};
constexpr const char* kProgressKeys[] = {"MainStory", "DailyMissions", "TrainingLevels"};

class Demo {
 public:
  Demo(engine::Runtime& rt, std::ostream& out)
      : rt_(rt), out_(out), pilot_(rt, [this](const std::string& line) { say("  " + line); }) {}

  void play(std::optional<int> storyMissions) {
    say("a first start: " + std::to_string(rt_.wallet().balance()) + " coins, no guns, no progress");
    // The tutorial's last press marks it done; the mission scene then starts missions at once.
    rt_.store().setInt("Tutorial", 1);
    say("tutorial: done");
    const int story = std::min<int>(storyMissions.value_or(static_cast<int>(kMainStory.size())),
                                    static_cast<int>(kMainStory.size()));
    for (int n = 0; n < story; ++n) {
      const MissionOffer& offer = kMainStory.at(static_cast<size_t>(n));
      equip(offer);
      playMission(MainStory, n, offer);
    }
    playNext(DailyMissions, kDaily);
    playNext(TrainingLevels, kTraining);
  }

  void playAlone(Kind kind, int number) {
    const MissionOffer& offer = kind == MainStory ? kMainStory.at(static_cast<size_t>(number))
                                : kind == DailyMissions ? kDaily.at(static_cast<size_t>(number))
                                                        : kTraining.at(static_cast<size_t>(number));
    rt_.store().setInt("Tutorial", 1);
    rt_.store().setInt("P_Type", offer.gunKind);
    rt_.store().setInt("P_Level", offer.gunLevel);
    playMission(kind, number, offer);
  }

  void printTable() const {
    out_ << "\n";
    row("missions completed", "");
    for (int kind = 0; kind < 3; ++kind) row(std::string("  ") + kKindNames[kind], std::to_string(completed_[kind]));
    row("missions failed", std::to_string(failed_));
    row("coins earned", std::to_string(earned_));
    row("coins spent on guns", std::to_string(spent_));
    row("coins", std::to_string(rt_.wallet().balance()));
    row("guns owned", ownedGuns());
    std::ostringstream seconds;
    seconds << std::fixed << std::setprecision(1) << rt_.time().time();
    row("game time", seconds.str() + " s");
  }

 private:
  void say(const std::string& line) {
    out_ << "[" << std::fixed << std::setprecision(1) << std::setw(7) << rt_.time().time() << " s] " << line << "\n";
  }

  void row(const std::string& what, const std::string& value) const {
    out_ << std::left << std::setw(24) << what << std::right << std::setw(32) << value << "\n";
  }

  std::string ownedGuns() const {
    std::string list;
    int count = 0;
    for (int kind = 0; kind < 3; ++kind)
      for (int level = 0; level < 3; ++level)
        if (rt_.store().getInt(gunKey(kind, level)) == 1) {
          list += (count++ ? ", " : "") + gunKey(kind, level);
        }
    return std::to_string(count) + (count ? " (" + list + ")" : "");
  }

  bool owns(int kind, int level) const { return rt_.store().getInt(gunKey(kind, level)) == 1; }

  // The shop: buys the variant the mission requires unless a better one of its kind is owned,
  // then carries the best owned variant of that kind.
  void equip(const MissionOffer& offer) {
    int level = -1;
    for (int l = offer.gunLevel; l < 3; ++l)
      if (owns(offer.gunKind, l)) level = l;
    if (level < 0) {
      level = offer.gunLevel;
      const int price = kGunPrices[offer.gunKind][level];
      if (rt_.wallet().balance() < price)
        throw std::runtime_error("cannot afford the " + gunKey(offer.gunKind, level) + " (" + std::to_string(price) +
                                 " coins, " + std::to_string(rt_.wallet().balance()) + " held)");
      rt_.wallet().add(-price);
      rt_.store().setInt(gunKey(offer.gunKind, level), 1);
      spent_ += price;
      say(price == 0 ? "gun shop: takes the " + gunKey(offer.gunKind, level) + ", free with the game"
                     : "gun bought: " + gunKey(offer.gunKind, level) + " for " + std::to_string(price) +
                           " coins (balance " + std::to_string(rt_.wallet().balance()) + ")");
    }
    rt_.store().setInt("P_Type", offer.gunKind);
    rt_.store().setInt("P_Level", level);
  }

  // What level selection writes before it opens the mission: the mission, its reward, and
  // the gun (the required one for the story, the mission's own gun for the other kinds).
  void launch(Kind kind, int number, const MissionOffer& offer) {
    say(std::string("level selection: ") + kKindNames[kind] + " mission " + std::to_string(number + 1) + ", " +
        std::to_string(offer.reward) + " coins");
    rt_.store().setInt("LevelType", kind);
    rt_.store().setInt("CurrentLevel", number);
    rt_.store().setString("Info", offer.briefing);
    rt_.store().setInt("Points", offer.reward);
    if (kind == MainStory) {
      rt_.store().setInt("G_Type", offer.gunKind);
      rt_.store().setInt("G_Lvl", offer.gunLevel);
    } else {
      rt_.store().setInt("P_Type", offer.gunKind);
      rt_.store().setInt("P_Level", offer.gunLevel);
    }
    rt_.loadScene("Loading");
    waitForScene("GamePlay");
  }

  void waitForScene(const std::string& name) {
    const double start = rt_.time().realtime();
    while (rt_.sceneName() != name) {
      if (rt_.time().realtime() - start > kMostSecondsPerScene)
        throw std::runtime_error("the game did not reach " + name + " (still on " + rt_.sceneName() + ")");
      step();
    }
  }

  void step() {
    rt_.step();
    if (rt_.sceneName() != scene_) {
      scene_ = rt_.sceneName();
      say("screen: " + scene_);
    }
  }

  // The mission the kind's progress has reached (the first again after the last).
  template <size_t N>
  void playNext(Kind kind, const std::array<MissionOffer, N>& offers) {
    const int number = rt_.store().getInt(kProgressKeys[kind]) % static_cast<int>(N);
    playMission(kind, number, offers.at(static_cast<size_t>(number)));
  }

  void playMission(Kind kind, int number, const MissionOffer& offer) {
    launch(kind, number, offer);
    for (int attempt = 1;; ++attempt) {
      const MissionResult result = pilot_.playMission();
      earned_ += result.coinsPaid;
      if (result.outcome == MissionOutcome::Completed) {
        ++completed_[kind];
        waitForSceneChange();
        return;
      }
      ++failed_;
      if (attempt == kAttempts)
        throw std::runtime_error(std::string(kKindNames[kind]) + " mission " + std::to_string(number + 1) +
                                 " failed " + std::to_string(kAttempts) + " times");
      step();  // the retry reloads the mission scene
    }
  }

  void waitForSceneChange() {
    const std::string from = rt_.sceneName();
    const double start = rt_.time().realtime();
    while (rt_.sceneName() == from) {
      if (rt_.time().realtime() - start > kMostSecondsPerScene) throw std::runtime_error("the game stayed on " + from);
      step();
    }
  }

  engine::Runtime& rt_;
  std::ostream& out_;
  Autopilot pilot_;
  std::string scene_;
  int completed_[3] = {0, 0, 0};
  int failed_ = 0;
  int earned_ = 0;
  int spent_ = 0;
};

}  // namespace

void playOneMission(engine::Runtime& rt, int kind, int number, std::ostream& out) {
  if (kind < MainStory || kind > TrainingLevels) throw std::invalid_argument("no mission kind " + std::to_string(kind));
  Demo(rt, out).playAlone(static_cast<Kind>(kind), number);
}

int runDemo(const DemoOptions& options, std::ostream& out, std::ostream& err) {
  try {
    engine::Runtime rt({.contentDir = options.contentDir, .dataDir = options.dataDir, .seed = options.seed,
                        .echo = engine::LogLevel::Error, .settings = options.settings});
    Demo demo(rt, out);
    try {
      demo.play(options.missions);
    } catch (const std::exception& e) {
      demo.printTable();
      err << "the demo stopped: " << e.what() << "\n";
      return 1;
    }
    demo.printTable();
    return 0;
  } catch (const std::exception& e) {
    err << e.what() << "\n";
    return 1;
  }
}

}  // namespace sniper::app
