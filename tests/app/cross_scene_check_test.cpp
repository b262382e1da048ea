// The content check across scenes: level selection's reach against the mission controller's
// records, the tips and the cut scenes, on a small content folder built per case.
#include <gtest/gtest.h>
#include <gmock/gmock.h>

#include <fstream>
#include <ostream>

#include "check.h"
#include "support/temp_dir.h"
#include "support/case_printer.h"

namespace {

using ::testing::AllOf;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

// A game of two kinds' worth of missions; each case changes one thing.
struct Game {
  std::string maxLevels = "[1, 1, 0]";  // level selection's MaxLevel per kind
  std::string sceneToLoad = "GamePlay";
  int story = 2, daily = 2, training = 1;  // the controller's records per kind
  std::string storyLevels;                 // overrides the main-story records when set
  std::string tips = "[{ levelNo: 0 }, { levelNo: 1 }]";
  std::string cutScenes = "[{ ForLevelType: 1, UseInLevel: 1 }]";
  bool withSelection = true;
  bool selectionEntriesShort = false;  // the main story's LevelInfo one entry short
};

std::string records(int count) {
  std::string out = "[";
  for (int i = 0; i < count; ++i) out += (i ? ", " : "") + std::string("{ Level: /Levels/M") + std::to_string(i) + " }";
  return out + "]";
}

std::string selectionScene(const Game& g) {
  std::string kinds;
  const char* types[] = {"MainStory", "DailyMissions", "TrainingLevels"};
  std::string list = g.maxLevels.substr(1, g.maxLevels.size() - 2);
  for (int k = 0; k < 3; ++k) {
    const size_t comma = list.find(',');
    const std::string maxLevel = list.substr(0, comma);
    std::string entries;  // one LevelInfo entry per mission reached
    const int count = std::stoi(maxLevel) + 1 - (k == 0 && g.selectionEntriesShort ? 1 : 0);
    for (int m = 0; m < count; ++m) entries += m ? ", {}" : "{}";
    kinds += "          - { Type: " + std::string(types[k]) + ", MaxLevel: " + maxLevel + ", LevelInfo: [" + entries + "] }\n";
    list = comma == std::string::npos ? "" : list.substr(comma + 1);
  }
  return "scene: LevelSelection\nobjects:\n  - name: Selection\n    components:\n      - type: MyLevelSelection\n"
         "        SceneToload: " + g.sceneToLoad + "\n        GameLevels:\n" + kinds;
}

std::string missionScene(const Game& g) {
  return "scene: GamePlay\nobjects:\n"
         "  - name: Levels\n    children: [{ name: M0 }, { name: M1 }, { name: M2 }, { name: M3 }]\n"
         "  - name: GameManager\n    components:\n      - type: QuestManager\n"
         "        Levels: " + (g.storyLevels.empty() ? records(g.story) : g.storyLevels) + "\n"
         "        DailyMission: " + records(g.daily) + "\n        Hunt: " + records(g.training) + "\n"
         "        CutScenes: " + g.cutScenes + "\n"
         "  - name: Tips\n    components: [{ type: extraInfoInsideGame, Info: " + g.tips + " }]\n";
}

std::vector<std::string> check(const Game& g) {
  sniper::testing::TempDir dir;
  const auto write = [&](const std::string& file, const std::string& text) {
    std::filesystem::create_directories((dir.path() / file).parent_path());
    std::ofstream(dir.path() / file) << text;
  };
  write("build.yaml", g.withSelection ? "first: LevelSelection\nscenes: [LevelSelection, GamePlay]\n"
                                      : "first: GamePlay\nscenes: [GamePlay]\n");
  if (g.withSelection) write("scenes/LevelSelection.yaml", selectionScene(g));
  write("scenes/GamePlay.yaml", missionScene(g));
  return sniper::app::checkContent(dir.path());
}

TEST(CrossSceneCheck, AGameWhoseScenesAgreeIsClean) { EXPECT_THAT(check(Game{}), ElementsAre()); }

using ::sniper::testing::PrintTo;  // cases print as their names

struct Case {
  const char* name;
  Game game;
  std::vector<const char*> expected;  // parts of the one message expected
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class CrossSceneMistake : public ::testing::TestWithParam<Case> {};

TEST_P(CrossSceneMistake, IsReportedOnceNamingTheFieldAtFault) {
  const Case& c = GetParam();
  const std::vector<std::string> found = check(c.game);
  ASSERT_EQ(found.size(), 1u) << ::testing::PrintToString(found);
  for (const char* part : c.expected) EXPECT_THAT(found[0], HasSubstr(part));
}

Game with(void (*change)(Game&)) {
  Game g;
  change(g);
  return g;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CrossSceneMistake,
    ::testing::Values(
        Case{"AReachableMissionWithoutARecord", with([](Game& g) { g.maxLevels = "[2, 1, 0]"; }),
             {"GamePlay.yaml: /GameManager#QuestManager.Levels: has 2 records", "main-story mission 2 can be launched",
              "LevelSelection.yaml /Selection#MyLevelSelection.GameLevels[0].MaxLevel 2", "empty briefing"}},
        Case{"ARecordWithoutALevel", with([](Game& g) {
               g.storyLevels = "[{ Level: /Levels/M0 }, { EnemyKillInLevel: 3 }]";
               g.tips = "[{ levelNo: 0 }]";  // no tip for the mission that lost its level
             }),
             {"/GameManager#QuestManager.Levels[1].Level: is not set", "main-story mission 1 opens on an empty briefing"}},
        Case{"RecordsBeyondTheLastMissionSelectionReaches", with([](Game& g) { g.story = 4; }),
             {"QuestManager.Levels: main-story missions 2 to 3 can never be launched", "level selection reaches 0 to 1",
              "GameLevels[0].MaxLevel 1"}},
        Case{"ADailyMissionBeyondTheMainStoryList", with([](Game& g) { g.maxLevels = "[1, 2, 0]"; g.daily = 3; }),
             {"QuestManager.DailyMission: daily mission 2 can never complete", "below the 2 records of Levels"}},
        Case{"AReachableMissionWithoutASelectionEntry",
             with([](Game& g) { g.withSelection = true; g.maxLevels = "[1, 1, 0]"; g.selectionEntriesShort = true; }),
             {"LevelSelection.yaml: /Selection#MyLevelSelection.GameLevels[0].LevelInfo: has 1 entry, but MaxLevel 1 reaches mission 1"}},
        Case{"ALaunchSceneOutsideTheBuildList", with([](Game& g) { g.sceneToLoad = "Loadin"; }),
             {"LevelSelection.yaml: /Selection#MyLevelSelection.SceneToload: 'Loadin' is not a scene of the build list"}},
        Case{"TwoTipsForOneMission", with([](Game& g) { g.tips = "[{ levelNo: 1 }, { levelNo: 1 }]"; }),
             {"/Tips#extraInfoInsideGame.Info[1].levelNo: 1 repeats Info[0]'s"}},
        Case{"ATipForAMissionNoKindPlays", with([](Game& g) { g.tips = "[{ levelNo: 0 }, { levelNo: 2 }]"; }),
             {"Info[1].levelNo: 2 is no mission of its kind that can be played"}},
        Case{"ATrainingTipForAMissionOnlyTheStoryHas", with([](Game& g) { g.tips = "[{ levelNo: 1, levelType: 2 }]"; }),
             {"Info[0].levelNo: 1 is no mission of its kind that can be played"}},
        Case{"ACutSceneForAMissionThatCannotBePlayed", with([](Game& g) { g.cutScenes = "[{ ForLevelType: 2, UseInLevel: 1 }]"; }),
             {"QuestManager.CutScenes[0]: is for training mission 1, which cannot be played"}},
        // Without a level selection screen the controller's records are what can be played.
        Case{"ATipBeyondTheRecordsWithoutASelectionScreen",
             with([](Game& g) { g.withSelection = false; g.tips = "[{ levelNo: 3 }]"; }),
             {"Info[0].levelNo: 3 is no mission of its kind that can be played"}}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

TEST(CrossSceneCheck, ListsEveryMismatchInOneRun) {
  Game g;
  g.maxLevels = "[3, 1, 0]";
  g.tips = "[{ levelNo: 9 }]";
  g.cutScenes = "[]";
  const std::vector<std::string> found = check(g);
  EXPECT_THAT(found, ElementsAre(HasSubstr("main-story missions 2 to 3 can be launched"), HasSubstr("Info[0].levelNo: 9")));
}

// A mission's gun is checked against the shop's kinds and variants and the player's weapons.
TEST(CrossSceneCheck, EveryLaunchableMissionsGunIsSoldAndCarried) {
  sniper::testing::TempDir dir;
  const auto write = [&](const std::string& file, const std::string& text) {
    std::filesystem::create_directories((dir.path() / file).parent_path());
    std::ofstream(dir.path() / file) << text;
  };
  write("build.yaml", "first: MainMenu\nscenes: [MainMenu, LevelSelection, GamePlay]\n");
  write("assets.yaml", "textures: [A0, A1, B0]\n");
  write("scenes/MainMenu.yaml",
        "scene: MainMenu\nobjects:\n  - name: Shop\n    components:\n"
        "      - type: inappurchase\n        PlayerData:\n"
        "          - { GunTextures: [A0, A1], GunName: [a, b], Prices: [0, 1], damage: [1, 1], Range: [1, 1], Accuracy: [1, 1] }\n"
        "          - { GunTextures: [B0], GunName: [c], Prices: [0], damage: [1], Range: [1], Accuracy: [1] }\n");
  write("scenes/LevelSelection.yaml",
        "scene: LevelSelection\nobjects:\n  - name: Selection\n    components:\n      - type: MyLevelSelection\n"
        "        SceneToload: GamePlay\n        GameLevels:\n"
        "          - Type: MainStory\n            MaxLevel: 2\n            LevelInfo:\n"
        "              - { ReqGunType: 1, RecGunLevel: 1 }\n"   // sold and carried
        "              - { ReqGunType: 3, RecGunLevel: 0 }\n"   // no such kind
        "              - { ReqGunType: 2, RecGunLevel: 1 }\n"   // no such variant, and not carried
        "          - { Type: DailyMissions, MaxLevel: -1 }\n          - { Type: TrainingLevels, MaxLevel: -1 }\n");
  write("scenes/GamePlay.yaml",
        "scene: GamePlay\nobjects:\n"
        "  - name: Levels\n    children: [{ name: M0 }, { name: M1 }, { name: M2 }]\n"
        "  - name: Player\n    children:\n      - name: Weapons\n"
        "        components: [{ type: WeaponManager, weaponOrder: [/Player/Weapons/Hands, /Player/Weapons/A] }]\n"
        "        children: [{ name: Hands }, { name: A }]\n"
        "  - name: GameManager\n    components:\n      - type: QuestManager\n        Player: /Player\n"
        "        Levels: [{ Level: /Levels/M0 }, { Level: /Levels/M1 }, { Level: /Levels/M2 }]\n");
  EXPECT_THAT(sniper::app::checkContent(dir.path()),
              ElementsAre(AllOf(HasSubstr("GameLevels[0].LevelInfo[1].ReqGunType: 3 is no gun kind"),
                                HasSubstr("MainMenu.yaml /Shop#inappurchase.PlayerData) sells kinds 1 to 2")),
                          HasSubstr("GameLevels[0].LevelInfo[2].RecGunLevel: 1 is no variant of gun kind 2"),
                          AllOf(HasSubstr("GameLevels[0].LevelInfo[2].ReqGunType: 2 has no weapon in the mission scene"),
                                HasSubstr("/Player/Weapons#WeaponManager.weaponOrder has no entry 2"))));
}

// What level selection shows beside a reward as the kills' coins is checked against the
// level: the cheapest required kills of its enemy vehicles' points and gunmen's reward.
TEST(CrossSceneCheck, TheKillsCoinsShownAreWhatTheRequiredKillsPay) {
  sniper::testing::TempDir dir;
  const auto write = [&](const std::string& file, const std::string& text) {
    std::filesystem::create_directories((dir.path() / file).parent_path());
    std::ofstream(dir.path() / file) << text;
  };
  write("build.yaml", "first: LevelSelection\nscenes: [LevelSelection, GamePlay]\n");
  write("scenes/LevelSelection.yaml",
        "scene: LevelSelection\nobjects:\n  - name: Selection\n    components:\n      - type: MyLevelSelection\n"
        "        SceneToload: GamePlay\n        GameLevels:\n"
        "          - Type: MainStory\n            MaxLevel: 2\n            LevelInfo:\n"
        "              - { KillCoins: 130 }\n"  // the two vehicles: right
        "              - { KillCoins: 50 }\n"   // a gunman pays 100
        "              - { }\n"                 // nothing shown: not checked
        "          - { Type: DailyMissions, MaxLevel: -1 }\n          - { Type: TrainingLevels, MaxLevel: -1 }\n");
  const std::string vehicle = "{ type: TargetObject, isVehicle: true, VehicleType: Gangster, PointsGain: ";
  write("scenes/GamePlay.yaml",
        "scene: GamePlay\nobjects:\n  - name: Levels\n    children:\n"
        "      - name: M0\n        children:\n"
        "          - { name: Car, components: [" + vehicle + "90 }] }\n"
        "          - { name: Car 2, components: [" + vehicle + "40 }] }\n"
        "          - { name: Car 3, components: [" + vehicle + "200 }] }\n"
        "      - name: M1\n        children:\n"
        "          - { name: Gunman, components: [{ type: NonPlayerCharacter, faction: 2 }, { type: CharacterDamage }] }\n"
        "      - { name: M2 }\n"
        "  - name: GameManager\n    components:\n      - type: QuestManager\n"
        "        Levels: [{ Level: /Levels/M0, EnemyKillInLevel: 2 }, { Level: /Levels/M1, EnemyKillInLevel: 1 }, { Level: /Levels/M2 }]\n");
  EXPECT_THAT(sniper::app::checkContent(dir.path()),
              ElementsAre(AllOf(HasSubstr("LevelSelection.yaml: /Selection#MyLevelSelection.GameLevels[0].LevelInfo[1].KillCoins: 50"),
                                HasSubstr("the 1 kill /Levels/M1 requires pay 100 at the least"))));
}

}  // namespace
