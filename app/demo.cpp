#include "demo.h"

#include <fstream>
#include <functional>
#include <iomanip>
#include <ostream>
#include <sstream>
#include <stdexcept>

#include "autopilot.h"
#include "step_driver.h"
#include "data_folder.h"
#include "store_start.h"
#include "frontend/inappurchase.h"
#include "frontend/my_level_selection.h"
#include "platform/engine/content.h"
#include "platform/engine/device_clock.h"
#include "platform/engine/runtime.h"
#include "platform/engine/scene_loader.h"
#include "platform/kits/daily_rewards.h"
#include "platform/store/coin_wallet.h"
#include "platform/store/progress_store.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"

namespace sniper::app {

namespace {

constexpr int kAttempts = 3;                 // plays of one mission before the demo gives up
constexpr double kMostSecondsPerScreen = 60; // of real time for a screen to move on
constexpr const char* kPlayerName = "Autopilot";
constexpr double kRefreshSeconds = 0.25;     // level selection redraws its mission panel in 0.2 s
constexpr const char* kStartDate = "2026-06-01 10:00";  // the device's date at a first start
constexpr int64_t kDay = 24 * 3600;
constexpr const char* kRewardedUnit = "demo-admob-rewarded";  // content/ads/AdsXML/sniper.xml

// The values index the name and button tables below, the mission counts and completed_, and
// playAlone stores them as LevelType, so the order must stay the same in all of these places.
enum Kind { MainStory = 0, DailyMissions = 1, TrainingLevels = 2 };
constexpr const char* kKindNames[] = {"main story", "daily missions", "training"};
constexpr const char* kKindButtons[] = {"/Canvas/Kinds/Story", "/Canvas/Kinds/Daily", "/Canvas/Kinds/Training"};

// What the screens offer, read from their scene files: the gun variants the shop sells (their
// ownership keys) and the number of missions of each kind.
struct Catalogue {
  std::vector<std::string> gunKeys;
  int missions[3] = {0, 0, 0};
};

// Builds the scene and visits its components of type T, those on inactive objects included. The
// objects last only as long as the loop, so f must copy what it wants to keep.
template <class T>
void eachIn(engine::SceneLoader& loader, const std::string& scene, const std::function<void(const T&)>& f) {
  for (const auto& root : loader.build(scene))
    for (const T* c : root->getComponentsInChildren<T>(true)) f(*c);
}

Catalogue readCatalogue(const std::filesystem::path& content) {
  // Built aside, never live: the running game is not disturbed.
  engine::Runtime scratch({.contentDir = content, .echo = engine::LogLevel::Error});
  // The loader works on the scratch runtime, which goes away when this function returns; the
  // catalogue holds plain strings and numbers for that reason.
  engine::SceneLoader loader(scratch);
  Catalogue c;
  eachIn<inappurchase>(loader, "MainMenu", [&](const inappurchase& shop) {
    for (const PlayerShop& kind : shop.PlayerData)
      for (const auto& texture : kind.GunTextures) c.gunKeys.push_back(texture->name());
  });
  eachIn<MyLevelSelection>(loader, "LevelSelection", [&](const MyLevelSelection& selection) {
    // Stops at three kinds or at as many as the screen has; a missing kind keeps its count of 0.
    for (size_t kind = 0; kind < 3 && kind < selection.GameLevels.size(); ++kind)
      c.missions[kind] = static_cast<int>(selection.GameLevels[kind].LevelInfo.size());
  });
  return c;
}

// The default content's front end, screen by screen, driven by the presses a player makes.
class Demo {
 public:
  Demo(engine::Runtime& rt, std::ostream& out, uint64_t seed = 0)
      : rt_(rt),
        out_(out),
        driver_(rt),
        pilot_(driver_, [this](const std::string& line) { say("  " + line); }, seed),
        catalogue_(readCatalogue(rt.content().dir())) {}

  StepDriver& driver() { return driver_; }

  // `goingOn`: the data folder holds an earlier game, which the demo goes on from.
  void play(std::optional<int> storyMissions, const std::optional<std::filesystem::path>& goingOn) {
    if (goingOn)
      say("going on from the game in " + goingOn->string() + ": " + std::to_string(rt_.wallet().balance()) +
          " coins, main story " + std::to_string(rt_.store().getInt("MainStory")));
    else
      say("a first start: " + std::to_string(rt_.wallet().balance()) + " coins, no guns, no progress");
    // No configuration server is set: the mediation runs on the identifiers the phone stored,
    // here the default configuration's rewarded unit.
    YAML::Node ids;
    ids["ID_1"] = kRewardedUnit;
    driver_.act(app::step("store", ids));
    rt_.loadSceneNow(rt_.content().firstScene());
    noteScreen();
    mainMenu();
    const int story = std::min(storyMissions.value_or(catalogue_.missions[MainStory]), catalogue_.missions[MainStory]);
    for (int n = 0; n < story; ++n) playFromLevelSelection(MainStory);
    storyLeft_ = rt_.wallet().balance();
    storyEarned_ = earned_;
    storySpent_ = spent_;
    // One daily mission a day: each later one on the next day, through the main menu.
    for (int n = 0; n < catalogue_.missions[DailyMissions]; ++n) {
      if (n > 0) nextDay();
      if (!playFromLevelSelection(DailyMissions)) break;
    }
    for (int n = 0; n < catalogue_.missions[TrainingLevels]; ++n) playFromLevelSelection(TrainingLevels);
  }

  // One mission launched as level selection launches it, with the gun it asks for.
  void playAlone(Kind kind, int number) {
    rt_.loadSceneNow("LevelSelection");
    const GunRequirements& mission = offer(kind, number);
    rt_.store().setInt("Tutorial", 1);
    rt_.store().setInt("LevelType", kind);
    rt_.store().setInt("CurrentLevel", number);
    rt_.store().setString("Info", textOf(mission.Description_Field.get()));
    rt_.store().setInt("Points", mission.Score);
    rt_.store().setInt("P_Type", mission.ReqGunType - 1);
    rt_.store().setInt("P_Level", mission.RecGunLevel);
    rt_.loadSceneNow("Loading");
    waitForScreen("GamePlay");
    playMission(kind, number);
  }

  // `unsaved`: what the store could not write (empty: every write is on disk).
  void printTable(const std::string& unsaved) const {
    out_ << "\n";
    missionTable();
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
    row("progress", unsaved.empty() ? "saved" : "not saved");
    if (storyEarned_ >= 0) {
      row("story: coins earned", std::to_string(storyEarned_));
      row("story: spent on guns", std::to_string(storySpent_));
      row("story: left at its end", std::to_string(storyLeft_));
    }
  }

  // The recorded run, with its end (stored progress and coins) as the check.
  void writeScript(std::ostream& out, uint64_t seed) {
    YAML::Node header;
    header["content"] = std::filesystem::absolute(rt_.content().dir()).string();
    header["seed"] = seed;
    header["date"] = kStartDate;
    header["start"] = rt_.content().firstScene();
    YAML::Node end;
    for (const char* key : {"MainStory", "DailyMissions", "TrainingLevels"}) end["store"][key] = rt_.store().getInt(key);
    end["coins"] = rt_.wallet().balance();
    end["scene"] = rt_.sceneName();
    driver_.writeScript(out, header, end);
  }

 private:
  void say(const std::string& line) {
    out_ << "[" << std::fixed << std::setprecision(1) << std::setw(7) << rt_.time().time() << " s] " << line << "\n";
  }

  void row(const std::string& what, const std::string& value) const {
    // Pads the label to 24 characters and the value to 32; longer texts are not cut, they push the
    // column out.
    out_ << std::left << std::setw(24) << what << std::right << std::setw(32) << value << "\n";
  }

  // One line per mission played: kind and number, shots, hits, game time and coins paid.
  void missionTable() const {
    out_ << std::left << std::setw(18) << "mission" << std::right << std::setw(8) << "shots" << std::setw(8) << "hits"
         << std::setw(10) << "time" << std::setw(9) << "coins" << "  outcome\n";
    for (const Played& p : played_) {
      std::ostringstream seconds;
      seconds << std::fixed << std::setprecision(1) << p.result.seconds << " s";
      out_ << std::left << std::setw(18) << (std::string(kKindNames[p.kind]) + " " + std::to_string(p.number + 1))
           << std::right << std::setw(8) << p.result.shots << std::setw(8) << p.result.hits << std::setw(10) << seconds.str()
           << std::setw(9) << p.result.coinsPaid << "  "
           << (p.result.outcome == MissionOutcome::Completed ? "completed" : "failed") << "\n";
    }
    storyCurve();
  }

  // The story's curve: its completed missions in three parts, each with its average game time
  // per mission and rounds fired per kill.
  void storyCurve() const {
    std::vector<const MissionResult*> story;
    for (const Played& p : played_)
      if (p.kind == MainStory && p.result.outcome == MissionOutcome::Completed) story.push_back(&p.result);
    if (story.size() < 3) return;
    out_ << "\nthe story's curve:\n";
    for (size_t part = 0; part < 3; ++part) {
      const size_t from = story.size() * part / 3, to = story.size() * (part + 1) / 3;
      double seconds = 0;
      int shots = 0, kills = 0;
      for (size_t i = from; i < to; ++i) {
        seconds += story[i]->seconds;
        shots += story[i]->shots;
        kills += story[i]->kills;
      }
      std::ostringstream line;
      line << std::fixed << std::setprecision(1) << "  missions " << from + 1 << " to " << to << ": " << seconds / double(to - from)
           << " s a mission, " << std::setprecision(2) << double(shots) / std::max(kills, 1) << " shots a kill";
      out_ << line.str() << "\n";
    }
  }

  // ---- the screen ----

  engine::GameObject& object(const std::string& path) const {
    engine::GameObject* obj = rt_.findByPath(path);
    if (!obj) throw std::runtime_error("no " + path + " on the screen " + rt_.sceneName());
    return *obj;
  }
  bool shown(const std::string& path) { return driver_.shown(path); }
  static std::string textOf(const engine::GameObject* obj) {
    const auto* text = obj ? obj->getComponent<ui::Text>() : nullptr;
    return text ? text->text() : "";
  }
  std::string text(const std::string& path) const { return textOf(&object(path)); }
  bool pressable(const std::string& path) { return driver_.pressable(path); }
  void press(const std::string& path) { driver_.press(path); }

  void step() {
    driver_.frame();
    noteScreen();
  }
  void noteScreen() {
    if (rt_.sceneName() == screen_) return;
    screen_ = rt_.sceneName();
    say("screen: " + screen_);
  }
  template <class Done>
  void waitUntil(Done done, const std::string& what) {
    const double start = rt_.time().realtime();
    while (!done()) {
      if (rt_.time().realtime() - start > kMostSecondsPerScreen) throw std::runtime_error("gave up waiting for " + what);
      step();
    }
  }
  void waitForScreen(const std::string& name) {
    waitUntil([&] { return rt_.sceneName() == name; }, "the screen " + name + " (still on " + rt_.sceneName() + ")");
  }
  void waitFor(const std::string& path) {
    waitUntil([&] { return shown(path); }, path + " on " + rt_.sceneName());
  }

  // ---- the main menu ----

  void mainMenu() {
    step();  // the menu shows the balance on its first frame
    say("main menu: " + text("/Canvas/MainPanel/Coins") + " coins");
    claimDailyPrize();
    if (rt_.store().getInt("Started") != 1) {
      // The first name saved goes on to the shop.
      press("/Canvas/MainPanel/NameBtn");
      YAML::Node name;
      name["target"] = "/Canvas/NamePnl/Field#Text";
      name["field"] = "text";
      name["value"] = kPlayerName;
      driver_.act(app::step("set", name));
      press("/Canvas/NamePnl/SaveBtn");
      say(std::string("name entry: ") + kPlayerName);
    } else {
      press("/Canvas/MainPanel/PlayBtn");
      press("/Canvas/ChoosePlayer/Player0Btn");
    }
    shop();
  }

  void claimDailyPrize() {
    press("/Canvas/MainPanel/DailyRewardBtn");
    // The button shows on a day already claimed too (a second demo on the same folder).
    const auto* calendar = rt_.findObjectOfType<kits::DailyRewards>(true);
    if (pressable("/Canvas/DailyReward/ClaimBtn") && calendar && calendar->claimable()) {
      const int before = rt_.wallet().balance();
      press("/Canvas/DailyReward/ClaimBtn");
      const int day = rt_.findObjectOfType<kits::DailyRewards>(true)->dueDay();
      say("daily reward: prize claimed, " + text("/Canvas/DailyReward/RewardPopup/Item") + " (+" +
          std::to_string(rt_.wallet().balance() - before) + " coins, day " + std::to_string(day) + " is next)");
      earned_ += rt_.wallet().balance() - before;
      press("/Canvas/DailyReward/RewardPopup/OkBtn");
    }
    press("/Canvas/DailyReward/CloseBtn");
  }

  // ---- the gun shop ----

  inappurchase& shopController() const {
    auto* shop = rt_.findObjectOfType<inappurchase>();
    if (!shop) throw std::runtime_error("no gun shop on " + rt_.sceneName());
    return *shop;
  }
  // Guns are owned by the name of their texture: the value 1 under that key in the store means
  // bought.
  bool owns(const std::string& key) const { return rt_.store().getInt(key) == 1; }
  static std::string variantKey(const PlayerShop& kind, int level) {
    return kind.GunTextures.at(static_cast<size_t>(level))->name();
  }

  // Shows the gun the last gun check asked for (the first gun on a first visit), buys it when
  // it is not owned, carries the best owned variant of its kind, and plays.
  void shop() {
    waitFor("/Canvas/InApp");
    inappurchase& shop = shopController();
    // Kind and variant are copied before any button is pressed, so the rest of the visit speaks of
    // the same gun whatever the presses change in the shop.
    const int kind = shop.PlayerType;
    const int wanted = shop.PlayerIndex;
    const PlayerShop& gun = shop.PlayerData.at(static_cast<size_t>(kind));
    const std::string name = variantKey(gun, wanted) + " \"" + gun.GunName.at(static_cast<size_t>(wanted)) + "\"";
    if (!owns(variantKey(gun, wanted))) {
      press("/Canvas/InApp/BuyBtn");
      const int before = rt_.wallet().balance();
      press("/Canvas/BuyPnl/ConfirmBtn");
      // The ownership key decides whether the purchase went through, since a click that is
      // accepted does not prove that the coins sufficed.
      if (!owns(variantKey(gun, wanted)))
        throw std::runtime_error("cannot afford the " + name + " (" + text("/Canvas/InApp/Price") + " coins, " +
                                 std::to_string(before) + " held)");
      // Counts what really left the wallet instead of reading the price on the screen.
      spent_ += before - rt_.wallet().balance();
      say("gun shop: bought the " + name + " for " + std::to_string(before - rt_.wallet().balance()) +
          " coins (balance " + std::to_string(rt_.wallet().balance()) + ")");
    } else {
      say("gun shop: the " + name + ", " + text("/Canvas/InApp/Price"));
    }
    // Looks upward from the wanted variant and keeps the highest one owned: with 0 wanted and 0
    // and 2 owned, it carries 2. Lower variants are not considered, as they may not satisfy the
    // mission.
    int best = wanted;
    for (int level = wanted + 1; level < static_cast<int>(gun.GunTextures.size()); ++level)
      if (owns(variantKey(gun, level))) best = level;
    if (best != wanted) {
      press(std::string(gun.skinBtns->path()) + "/Skin" + std::to_string(best));
      say("gun shop: carries the better " + variantKey(gun, best) + " instead");
    }
    press("/Canvas/InApp/PlayBtn");
    // Waits just for the menu to be left, because play can lead to level selection or straight to
    // a mission.
    waitUntil([&] { return rt_.sceneName() != "MainMenu"; }, "the shop's play");
  }

  // ---- level selection ----

  const GunRequirements& offer(Kind kind, int number) const {
    auto* selection = rt_.findObjectOfType<MyLevelSelection>();
    if (!selection) throw std::runtime_error("no level selection on " + rt_.sceneName());
    return selection->GameLevels.at(static_cast<size_t>(kind)).LevelInfo.at(static_cast<size_t>(number));
  }
  // Returns false when the kind is not open.
  bool playFromLevelSelection(Kind kind) {
    waitForScreen("LevelSelection");
    waitFor("/Canvas/InsPnl");  // the screen opens on the main story
    if (kind != MainStory) {
      if (!pressable(kKindButtons[kind])) {
        say("level selection: the " + std::string(kKindNames[kind]) + " are not open yet");
        return false;
      }
      press(kKindButtons[kind]);
      const double pressed = rt_.time().time();
      waitUntil([&] { return rt_.time().time() - pressed >= kRefreshSeconds && shown("/Canvas/InsPnl"); },
                "the missions of the " + std::string(kKindNames[kind]));
    }
    const std::string number = kind == DailyMissions ? "today's challenge" : text("/Canvas/InsPnl/LevelNo");
    const std::string kills = text("/Canvas/InsPnl/KillCoins");  // "+180 for the kills", or nothing
    say("level selection: " + std::string(kKindNames[kind]) + " " + number + ", " + text("/Canvas/InsPnl/Reward") +
        " coins" + (kills.empty() ? "" : " " + kills));
    press("/Canvas/InsPnl/PlayBtn");
    if (shown("/Canvas/SuggestionPanel")) {
      // The panel names a wrong kind; a level too low has a picture of its own, in words here.
      auto* selection = rt_.findObjectOfType<MyLevelSelection>();
      const GunRequirements& mission = offer(kind, selection->C_Level);
      say("level selection: " +
          (shown("/Canvas/SuggestionPanel/WrongKind") ? text("/Canvas/SuggestionPanel/Message") : mission.ReqGunLevelMsg) +
          " Off to the gun shop.");
      press("/Canvas/SuggestionPanel/ShopBtn");
      waitForScreen("MainMenu");
      shop();
    }
    waitForScreen("GamePlay");
    if (shown("/Canvas/TutorialPnl")) tutorial();
    playMission(kind, rt_.store().getInt("CurrentLevel"));
    return true;
  }

  // The next day on the device, and back to level selection through the main menu (the
  // daily kind opens again on its first opening of a later day).
  void nextDay() {
    const int64_t now = engine::DeviceClock::toSeconds(rt_.clock().now());
    const std::string date = engine::DeviceClock::format(engine::DeviceClock::fromSeconds(now + kDay)).substr(0, 16);
    say("a day later: " + date);
    driver_.act(app::step("date", date));
    press("/Canvas/BackBtn");
    waitForScreen("MainMenu");
    mainMenu();
  }

  // ---- the mission scene ----

  void tutorial() {
    say("tutorial: a first mission starts with the controls");
    while (rt_.sceneName() == "GamePlay") {
      if (pressable("/Canvas/TutorialPnl/NextBtn")) {
        for (const auto& child : object("/Canvas/TutorialPnl/InfoPnl").children())
          if (child->activeInHierarchy()) say("tutorial: \"" + textOf(child) + "\"");
        press("/Canvas/TutorialPnl/NextBtn");
      }
      step();
    }
    waitForScreen("GamePlay");
  }

  void playMission(Kind kind, int number) {
    for (int attempt = 1;; ++attempt) {
      const MissionResult result = pilot_.playMission();
      played_.push_back({kind, number, result});
      earned_ += result.coinsPaid;
      if (result.outcome == MissionOutcome::Completed) {
        ++completed_[kind];
        waitUntil([&] { return rt_.sceneName() != "GamePlay"; }, "the way out of the mission");
        return;
      }
      ++failed_;
      if (attempt == kAttempts)
        throw std::runtime_error(std::string(kKindNames[kind]) + " mission failed " + std::to_string(kAttempts) + " times");
      step();  // the retry reloads the mission scene
    }
  }

  std::string ownedGuns() const {
    std::string list;
    int count = 0;
    // Goes through the guns in the shop's order and puts a comma before each one but the first,
    // giving for example "2 (AWP 0, SVD 0)". With none owned the result is just "0".
    for (const std::string& key : catalogue_.gunKeys)
      if (owns(key)) list += (count++ ? ", " : "") + key;
    return std::to_string(count) + (count ? " (" + list + ")" : "");
  }

  struct Played {
    Kind kind;
    int number;
    MissionResult result;
  };

  engine::Runtime& rt_;
  std::ostream& out_;
  StepDriver driver_;
  Autopilot pilot_;
  std::vector<Played> played_;
  int storyEarned_ = -1;  // the account when the story ended (-1: it did not)
  int storySpent_ = 0;
  int storyLeft_ = 0;
  Catalogue catalogue_;
  std::string screen_;
  int completed_[3] = {0, 0, 0};
  int failed_ = 0;
  int earned_ = 0;
  int spent_ = 0;
};

}  // namespace

void playOneMission(engine::Runtime& rt, int kind, int number, std::ostream& out) {
  // The kind is checked before the cast because it indexes plain arrays. The mission number is
  // checked by offer.
  if (kind < MainStory || kind > TrainingLevels) throw std::invalid_argument("no mission kind " + std::to_string(kind));
  Demo(rt, out).playAlone(static_cast<Kind>(kind), number);
}

namespace {

int playDemo(const DemoOptions& options, std::ostream& out, std::ostream& err) {
  const DataFolder data(options.dataDir, false, false);
  const bool earlierGame = !data.temporary() && std::filesystem::exists(data.path() / "progress.db");
  engine::Runtime rt({.contentDir = options.contentDir, .dataDir = data.path(), .seed = options.seed,
                      .echo = engine::LogLevel::Error, .settings = options.settings});
  // Before the first line: a folder held by another game is refused, not half played.
  if (!openStoreAtStart(rt, err)) return kExitStoreUnavailable;
  rt.clock().set(*engine::DeviceClock::parse(kStartDate));  // the same seed plays the same days
  Demo demo(rt, out, options.seed);
  try {
    demo.play(options.missions, earlierGame ? std::optional(data.path()) : std::nullopt);
  } catch (const engine::StopRequested& stop) {
    demo.printTable(rt.saveStore());
    return stoppedBy(stop, rt, err);
  } catch (const std::exception& e) {
    demo.printTable(rt.saveStore());
    err << "the demo stopped: " << e.what() << "\n";
    return finishSaving(rt, kExitFailure, err);
  }
  demo.printTable(rt.saveStore());
  if (!options.record.empty()) {
    std::ofstream script(options.record);
    demo.writeScript(script, options.seed);
    if (!script) {
      err << "the demo could not write its script to " << options.record.string() << "\n";
      return finishSaving(rt, kExitFailure, err);
    }
  }
  return finishSaving(rt, kExitSuccess, err);
}

}  // namespace

int runDemo(const DemoOptions& options, std::ostream& out, std::ostream& err) {
  return runPlaying([&] { return playDemo(options, out, err); }, err);
}

}  // namespace sniper::app
