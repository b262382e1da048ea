#pragma once
// The mission scene of tests/fixtures/mission, launched as the front end would launch it: the
// mission's keys are written to the store, then "GamePlay" loads. A test can also load the
// scene with its QuestManager's fields edited first.
#include <gtest/gtest.h>
#include <yaml-cpp/yaml.h>

#include <climits>
#include <filesystem>
#include <functional>
#include <string>

#include "support/scene_queries.h"
#include "ads/ads_sequence.h"
#include "mission/quest_manager.h"
#include "platform/engine/runtime.h"
#include "platform/engine/scene_loader.h"
#include "platform/kits/player_controller.h"
#include "platform/store/coin_wallet.h"
#include "platform/store/progress_store.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "state/progress_keys.h"
#include "support/temp_dir.h"

namespace sniper::testing {

inline std::filesystem::path missionFixture() { return std::filesystem::path(SNIPER_SOURCE_DIR) / "tests/fixtures/mission"; }

// What the front end writes before the mission scene loads.
struct Launch {
  LevelType kind = LevelType::MainStory;
  int number = 0;
  int points = 300;
  int gunKind = 0;  // stored 0-based: weapon number gunKind + 1
  int gunLevel = 0;
  bool tutorialDone = true;
  std::string briefing = "Briefing";
};

class MissionTest : public ::testing::Test {
 public:
  TempDir dir_;
  engine::Runtime rt_{{.contentDir = missionFixture(), .dataDir = dir_.path()}};

  void writeLaunch(const Launch& l) {
    auto& store = rt_.store();
    if (l.tutorialDone) store.setInt(keys::Tutorial, 1);
    store.setInt(keys::LevelType, static_cast<int>(l.kind));
    store.setInt(keys::CurrentLevel, l.number);
    store.setInt(keys::Points, l.points);
    store.setInt(keys::P_Type, l.gunKind);
    store.setInt(keys::P_Level, l.gunLevel);
    store.setString(keys::Info, l.briefing);
  }

  // Writes the launch keys and loads the mission scene.
  void launch(const Launch& l = {}) {
    writeLaunch(l);
    rt_.loadSceneNow(std::string(scenes::GamePlay));
    rt_.step();
  }

  // The same with the controller's fields edited in the scene text first.
  void launchEdited(const Launch& l, const std::function<void(YAML::Node controller)>& edit) {
    writeLaunch(l);
    YAML::Node doc = YAML::LoadFile((missionFixture() / "scenes/GamePlay.yaml").string());
    edit(doc["objects"][0]["components"][0]);
    for (auto& root : engine::SceneLoader(rt_).buildFrom(doc, "GamePlay.yaml")) rt_.addRoot(std::move(root));
    rt_.step();
  }

  // Launches and confirms the briefing (after the cut scene, when there is one).
  void play(const Launch& l = {}) {
    launch(l);
    if (qm().inCutScene) advance(1.05);
    press("/PopUps/InstructionPanel/OkBtn");
    rt_.step();
  }

  QuestManager& qm() { return *QuestManager::ins(rt_); }

  engine::GameObject& object(const std::string& path) { return testing::objectAt(rt_, path); }
  bool active(const std::string& path) { return testing::activeAt(rt_, path); }
  std::string text(const std::string& path) { return object(path).getComponent<ui::Text>()->text(); }
  ui::Button& button(const std::string& path) { return *object(path).getComponent<ui::Button>(); }
  bool press(const std::string& path) { return button(path).click(); }
  kits::PlayerController& player() { return *object("/Player/FPS Player").getComponent<kits::PlayerController>(); }

  int coins() { return rt_.wallet().balance(); }
  int stored(std::string_view key, int fallback = 0) { return rt_.store().getInt(key, fallback); }
  double timeScale() { return rt_.time().timeScale(); }

  // Runs frames until `seconds` of scaled time have passed, or until the game stops time
  // (an offer or the pause menu sets the time scale to 0).
  void advance(double seconds) {
    const double end = rt_.time().time() + seconds - 1e-9;
    while (rt_.time().time() < end && timeScale() > 0) rt_.step();
  }

  // Plays the countdown of the fixture's 90-second mission down to its end.
  void runOutOfTime() {
    advance(88.9);
    rt_.runFrames(10);
  }

  // The completion event of a rewarded video watched to the end.
  void finishVideo() { AdsSequence::onRewardedVideoAdCompletedEvent(rt_).raise(); }
};

}  // namespace sniper::testing
