// The mission controller on the fixture's mission scene: preparing the launched mission, the
// briefing, cut scene and tutorial, the countdown and counters, and every way a mission ends.
#include "mission/quest_manager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>

#include "mission/mission_fixture.h"
#include "platform/kits/body_part.h"
#include "platform/kits/spline_mover.h"
#include "platform/media/material.h"
#include "platform/media/renderer.h"
#include "platform/sdk/analytics.h"
#include "world/active_enemy_after_time.h"
#include "support/case_printer.h"

namespace sniper {
namespace {

using engine::GameObject;
using testing::Launch;
using testing::MissionTest;
using ::testing::HasSubstr;

constexpr LevelType kStory = LevelType::MainStory;
constexpr LevelType kDaily = LevelType::DailyMissions;
constexpr LevelType kTraining = LevelType::TrainingLevels;

// The mission levels that activeLevels() checks. The tutorial's level is left out on purpose of
// the checks: a first run expects this list to be empty while /Levels/Tutorial is active.
const char* const kLevels[] = {"/Levels/Story 0", "/Levels/Story 1",    "/Levels/Story 2",   "/Levels/Daily 0",
                               "/Levels/Daily 1", "/Levels/Training 0", "/Levels/Training 1"};

// The helpers are public because the case tables further down hold lambdas that receive a
// QuestManagerTest& and drive it from outside the class.
class QuestManagerTest : public MissionTest {
 public:
  // The analytics lines written so far.
  std::vector<std::string> analyticsLines() {
    // The file is read afresh on each call, so a count reflects what has reached the disk by then.
    // A file that cannot be opened yields no lines, and so a count of 0.
    std::vector<std::string> lines;
    std::ifstream in(sdk::analytics(rt_).file());
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }
  size_t analyticsCount(const std::string& fragment) {
    size_t n = 0;
    // The comparison adds 0 or 1, so a line that holds the fragment twice still counts once.
    for (const std::string& l : analyticsLines()) n += l.find(fragment) != std::string::npos;
    return n;
  }
  std::vector<std::string> activeLevels() {
    std::vector<std::string> out;
    for (const char* l : kLevels)
      if (active(l)) out.push_back(l);
    return out;
  }
  // Kills enough for the launched mission.
  void killAll() {
    while (qm().enemyDead < qm().KillsInLevel) qm().AddKill(50);
  }
  // The player dies and the death's slow motion plays out up to the revival offer.
  void dieAndWaitForOffer() {
    // Slow motion ends about 0.6 s after the death and the offer follows about 0.25 s later; the
    // last 0.05 s is slack for whole frames. A failing ASSERT here returns from this helper, not
    // from the calling test, which would carry on without the panel.
    player().kill();
    advance(0.6 + 0.25 + 0.05);
    ASSERT_TRUE(active("/PopUps/RevivePanel"));
  }
};

// ---- start-up ----------------------------------------------------------------------------

TEST_F(QuestManagerTest, FirstRunShowsOnlyTheTutorialPanel) {
  // launch() stops where the mission would wait for the player, while play() also gets past the
  // briefing. The start-up tests use launch() to look at the scene before play begins.
  launch({.tutorialDone = false});
  EXPECT_TRUE(active("/Canvas/TutorialPnl"));
  // The player comes back only with the tutorial, at the tutorial's own level.
  EXPECT_TRUE(active("/Levels/Tutorial"));
  EXPECT_EQ(rt_.findByPath("/Player")->transform().position(), rt_.findByPath("/Levels/Tutorial")->transform().position());
  EXPECT_FALSE(active("/PopUps/InstructionPanel"));
  EXPECT_FALSE(active("/Canvas/TargetPnl"));
  EXPECT_FALSE(active("/Canvas/GameBtns"));
  EXPECT_THAT(activeLevels(), ::testing::IsEmpty());
  EXPECT_FALSE(qm().Level);
}

// Reports that come while the tutorial holds the scene (its board, a stray kill, an innocent)
// neither complete nor fail the mission waiting behind it, and pay nothing.
TEST_F(QuestManagerTest, NothingEndsOrPaysWhileTheTutorialIsShown) {
  launch({.tutorialDone = false});
  // Emptying the wallet first lets the later zero mean that nothing was paid, whatever the fixture
  // started with.
  rt_.wallet().set(0);
  qm().AddKill(100);
  qm().CheckQuestProgress();
  qm().QuestFail(false);
  qm().QuestFail(true);
  // Three seconds outlast the two-second wait between a completion and its success panel, so a
  // completion started by the calls above would have shown by now.
  advance(3);
  EXPECT_EQ(qm().enemyDead, 0);
  EXPECT_FALSE(qm().isCompleted);
  EXPECT_FALSE(qm().Failed);
  EXPECT_FALSE(active("/PopUps/SuccessPanel"));
  EXPECT_FALSE(active("/PopUps/FailurePanel"));
  EXPECT_FALSE(active("/PopUps/RevivePanel"));
  EXPECT_EQ(coins(), 0);
  EXPECT_EQ(stored(keys::MainStory), 0);
  EXPECT_TRUE(active("/Canvas/TutorialPnl"));
}

TEST_F(QuestManagerTest, TestModeSkipsTheTutorialAndPlaysItsOwnMissionFor1500) {
  // The launched values (daily mission 0, 10 points, tutorial not done) differ from the fields set
  // here, so what is read back below must come from the controller's test fields: kind 0, mission
  // 2, 1500 points.
  launchEdited({.kind = kDaily, .number = 0, .points = 10, .tutorialDone = false}, [](YAML::Node c) {
    c["Test"] = true;
    c["MissionType"] = 0;
    c["ForTestLevel"] = 2;
    c["withGun"] = 1;
    c["GunLevel"] = 1;
  });
  EXPECT_EQ(stored(keys::LevelType), 0);
  EXPECT_EQ(stored(keys::CurrentLevel), 2);
  EXPECT_EQ(rt_.store().getString(keys::Info), "Test");
  EXPECT_EQ(stored(keys::Points), 1500);
  EXPECT_EQ(stored(keys::P_Type), 1);
  EXPECT_EQ(stored(keys::P_Level), 1);
  EXPECT_FALSE(active("/Canvas/TutorialPnl"));
  EXPECT_TRUE(active("/PopUps/InstructionPanel"));
  EXPECT_EQ(text("/PopUps/InstructionPanel/Description"), "Test");
  EXPECT_EQ(qm().RewardScore, 1500);
  EXPECT_EQ(qm().pId, 2);
  EXPECT_THAT(activeLevels(), ::testing::ElementsAre("/Levels/Story 2"));
  // The texture name joins the gun and its level: withGun 1 with GunLevel 1 gives the SVD skin the
  // texture SVD 1.
  EXPECT_EQ(rt_.assets().get<media::Material>("SVDSkin")->texture("_MainTexture")->name(), "SVD 1");
}

// One launch and what the fixture's mission record should turn it into. Kills may be 0 for a
// mission that requires none, and a null track means that neither of the fixture's two tracks may
// be on.
struct PreparedCase {
  LevelType kind;
  int number;
  const char* level;
  int kills;
  float time;
  const char* track;  // the track switched on with the level, or null
};
// GoogleTest finds this by argument-dependent lookup when it prints a parameter; without it a
// failing case would be shown as raw bytes.
void PrintTo(const PreparedCase& c, std::ostream* os) {
  *os << "kind: " << progressKey(c.kind) << ", "
      << "number: " << ::testing::PrintToString(c.number) << ", "
      << "level: " << ::testing::PrintToString(c.level) << ", "
      << "kills: " << ::testing::PrintToString(c.kills) << ", "
      << "time: " << ::testing::PrintToString(c.time) << ", "
      << "track: " << ::testing::PrintToString(c.track);
}

// WithParamInterface adds GetParam() to the mission helpers, so a table case can launch and
// inspect a mission just as a plain test does.
class PreparesTheLaunchedMission : public QuestManagerTest, public ::testing::WithParamInterface<PreparedCase> {};

TEST_P(PreparesTheLaunchedMission, PlacesThePlayerAtItsLevelAndShowsTheBriefing) {
  const PreparedCase c = GetParam();
  launch({.kind = c.kind, .number = c.number, .briefing = "Stop them"});
  EXPECT_THAT(activeLevels(), ::testing::ElementsAre(c.level));
  // Both tracks are checked in each case, so a track left on by the wrong mission is caught too.
  // The null test comes first because a string_view must not be built from a null pointer, and the
  // string_view compares text rather than the addresses of two literals.
  for (const char* track : {"/Tracks/Story 0 Road", "/Tracks/Daily 1 Skyway"})
    EXPECT_EQ(active(track), c.track && std::string_view(track) == c.track) << track;
  EXPECT_TRUE(active("/Player"));
  const GameObject& level = object(c.level);
  // A player who rides a vehicle has moved on with it for a frame.
  EXPECT_LT(engine::distance(object("/Player").transform().position(), level.transform().position()), 0.2f);
  // Only the heading is compared, with a small tolerance because the angle is worked out from the
  // rotation.
  EXPECT_NEAR(object("/Player").transform().eulerAngles().y, level.transform().eulerAngles().y, 1e-3);
  EXPECT_EQ(qm().KillsInLevel, c.kills);
  EXPECT_FLOAT_EQ(qm().TimeToComplete, c.time);
  EXPECT_TRUE(active("/PopUps/InstructionPanel"));
  EXPECT_EQ(text("/PopUps/InstructionPanel/Description"), "Stop them");
  EXPECT_FALSE(active("/Canvas/GameBtns"));
  EXPECT_FALSE(active("/Water"));
  EXPECT_FALSE(button("/Canvas/GameBtns/pauseBtn").interactable());
}

// Each row repeats the figures of a fixture mission, so a change to the fixture must be made here
// too. Other tests lean on the same figures: Story 0 needs 2 kills in 90 seconds, Daily 0 needs no
// kills, and Training 0 needs 3.
INSTANTIATE_TEST_SUITE_P(Kinds, PreparesTheLaunchedMission,
                         ::testing::Values(PreparedCase{kStory, 0, "/Levels/Story 0", 2, 90, "/Tracks/Story 0 Road"},
                                           PreparedCase{kStory, 2, "/Levels/Story 2", 1, 125, nullptr},
                                           PreparedCase{kDaily, 0, "/Levels/Daily 0", 0, 60, nullptr},
                                           PreparedCase{kDaily, 1, "/Levels/Daily 1", 2, 45, "/Tracks/Daily 1 Skyway"},
                                           PreparedCase{kTraining, 0, "/Levels/Training 0", 3, 0, nullptr},
                                           PreparedCase{kTraining, 1, "/Levels/Training 1", 1, 30, nullptr}),
    [](const ::testing::TestParamInfo<PreparedCase>& info) {
      // GoogleTest accepts only letters, digits and underscores in these names and needs them to
      // be unique, hence kind and number run together, as in Daily1.
      return (info.param.kind == LevelType::MainStory ? std::string("MainStory") : info.param.kind == LevelType::DailyMissions ? std::string("Daily") : info.param.kind == LevelType::TrainingLevels ? std::string("Training") : std::string("UnknownKind")) + std::to_string(info.param.number);
    });

TEST_F(QuestManagerTest, ATrainingMissionKeepsTheDesignersTrack) {
  // The training rows above expect no track to be on. Here the scene names one itself: the
  // controller must keep that reference, yet not switch the object on.
  launchEdited({.kind = kTraining}, [](YAML::Node c) { c["Track"] = "/Tracks/Story 0 Road"; });
  EXPECT_EQ(qm().Track.get(), &object("/Tracks/Story 0 Road"));
  EXPECT_FALSE(active("/Tracks/Story 0 Road"));
}

TEST_F(QuestManagerTest, ACutScenePlaysBeforeTheBriefingAndTheMissionIsSetUpOnConfirmation) {
  // Story 1 has a cut scene in the fixture. While it plays, neither the player nor the level is in
  // the scene; both arrive with the confirmation, along with the kill count.
  launch({.kind = kStory, .number = 1, .briefing = "Intro"});
  EXPECT_TRUE(qm().inCutScene);
  EXPECT_TRUE(active("/CutScenes/Story 1 Intro"));
  EXPECT_FALSE(active("/Player"));
  EXPECT_THAT(activeLevels(), ::testing::IsEmpty());
  // 0.9 s is too early for the briefing and 0.9 + 0.15 = 1.05 s is late enough, which pins the cut
  // scene's length to about one second.
  advance(0.9);
  EXPECT_FALSE(active("/PopUps/InstructionPanel"));
  advance(0.15);
  EXPECT_TRUE(active("/PopUps/InstructionPanel"));
  EXPECT_EQ(text("/PopUps/InstructionPanel/Description"), "Intro");

  press("/PopUps/InstructionPanel/OkBtn");
  EXPECT_FALSE(active("/CutScenes/Story 1 Intro"));
  EXPECT_TRUE(active("/Player"));
  EXPECT_THAT(activeLevels(), ::testing::ElementsAre("/Levels/Story 1"));
  EXPECT_EQ(qm().KillsInLevel, 1);
  EXPECT_TRUE(active("/Canvas/GameBtns"));
}

// The kind is a plain int so that the table can hold values that name no mission kind, such as 3
// and -1.
struct BadLaunch {
  int kind;
  int number;
};
void PrintTo(const BadLaunch& c, std::ostream* os) {
  *os << "kind: " << ::testing::PrintToString(c.kind) << ", "
      << "number: " << ::testing::PrintToString(c.number);
}

class RefusesAMissionThatIsNotThere : public QuestManagerTest, public ::testing::WithParamInterface<BadLaunch> {};

// Nothing was prepared, so nothing completes or pays either: a progress check (a stray board
// hit) finds no mission to complete.
TEST_P(RefusesAMissionThatIsNotThere, LogsItAndShowsNoBriefing) {
  const BadLaunch c = GetParam();
  launch({.kind = static_cast<LevelType>(c.kind), .number = c.number});
  EXPECT_TRUE(rt_.log().contains("selects no mission record"));
  EXPECT_FALSE(active("/PopUps/InstructionPanel"));
  EXPECT_FALSE(active("/Player"));
  EXPECT_THAT(activeLevels(), ::testing::IsEmpty());
  // A few more frames show that the controls do not come on later by themselves.
  rt_.runFrames(10);
  EXPECT_FALSE(active("/Canvas/GameBtns"));
  rt_.wallet().set(0);
  qm().CheckQuestProgress();
  // Long enough for the two-second completion wait, so a wrongly accepted check would have shown
  // its panel and paid.
  advance(2.1);
  EXPECT_FALSE(qm().isCompleted);
  EXPECT_FALSE(active("/PopUps/SuccessPanel"));
  EXPECT_EQ(coins(), 0);
}

// The first four rows have a valid kind with a number past the end or below zero. The last two use
// mission 0, which exists in the valid kinds, so there it is the kind that is refused.
INSTANTIATE_TEST_SUITE_P(Stored, RefusesAMissionThatIsNotThere,
                         ::testing::Values(BadLaunch{0, 99}, BadLaunch{0, -1}, BadLaunch{1, 99}, BadLaunch{2, 99},
                                           BadLaunch{3, 0}, BadLaunch{-1, 0}),
    [](const ::testing::TestParamInfo<BadLaunch>& info) {
      // A minus sign is not allowed in a test name, so it is spelled out: kind -1 with mission 0
      // becomes KindMinus1Mission0.
      return "Kind" + (info.param.kind < 0 ? "Minus" + std::to_string(-info.param.kind) : std::to_string(info.param.kind)) + "Mission" + (info.param.number < 0 ? "Minus" + std::to_string(-info.param.number) : std::to_string(info.param.number));
    });

TEST_F(QuestManagerTest, TheLevelsDelayedEnemiesWaitForTheStartOfPlay) {
  launch();
  // The component that brings in the level's enemies starts disabled, so its delay cannot run out
  // while the player is still reading the briefing.
  auto* activator = object("/Levels/Story 0").getComponent<ActiveEnemyAfterTime>();
  ASSERT_NE(activator, nullptr);
  EXPECT_FALSE(activator->enabled());
  // Ten seconds at the briefing is well past the enemy's delay of about three seconds; if that
  // clock were already running, the gangster would be here.
  advance(10);
  EXPECT_FALSE(active("/Levels/Story 0/Gangster"));
  press("/PopUps/InstructionPanel/OkBtn");
  EXPECT_TRUE(activator->enabled());
  // 2.9 s after the start is too early and 2.9 + 0.2 = 3.1 s is late enough, so the delay counts
  // from the confirmation.
  advance(2.9);
  EXPECT_FALSE(active("/Levels/Story 0/Gangster"));
  advance(0.2);
  EXPECT_TRUE(active("/Levels/Story 0/Gangster"));
}

TEST_F(QuestManagerTest, AStoredGunOutsideTheWeaponListIsLoggedAndTheMissionStillPlays) {
  // The index stays at 0, whereas a valid stored gun moves it, as the next test shows with kind 0
  // ending at index 1.
  launch({.gunKind = 6});
  EXPECT_TRUE(rt_.log().contains("not in the player's weapon list"));
  EXPECT_TRUE(active("/PopUps/InstructionPanel"));
  EXPECT_EQ(qm().NewWeaponScript->currentIndex(), 0);
}

TEST_F(QuestManagerTest, TheLaunchedGunIsHeldInItsVariant) {
  // Kind 0 sits at index 1 of the weapon list, not 0. The level picks the variant: the default
  // launch holds the same gun with a clip of 5, while level 2 gives 15 rounds and the texture AWP
  // 2.
  launch({.gunKind = 0, .gunLevel = 2});
  const kits::WeaponManager& weapons = *qm().NewWeaponScript;
  EXPECT_EQ(weapons.currentIndex(), 1);
  EXPECT_TRUE(active("/Player/FPS Player/Weapons/AWP"));
  EXPECT_FALSE(active("/Player/FPS Player/Weapons/SVD"));
  const kits::Weapon& awp = *weapons.currentWeapon();
  EXPECT_EQ(awp.damage(), 120);
  EXPECT_EQ(awp.roundsPerClip(), 15);
  EXPECT_EQ(rt_.assets().get<media::Material>("AWPSkin")->texture("_MainTexture")->name(), "AWP 2");
}

// ---- play --------------------------------------------------------------------------------

TEST_F(QuestManagerTest, ConfirmingTheBriefingStartsTheCountdownAndTheTargetCounter) {
  play();
  EXPECT_FALSE(active("/PopUps/InstructionPanel"));
  EXPECT_TRUE(active("/Canvas/TimerPnl"));
  // play() leaves one frame of play behind it, so the 90-second limit is already short by exactly
  // that frame.
  EXPECT_FLOAT_EQ(qm().TimeLeft, 90 - static_cast<float>(rt_.time().frameTime()));
  EXPECT_TRUE(active("/Canvas/TargetPnl"));
  EXPECT_EQ(text("/Canvas/TargetPnl/TargetName"), "White Sedan");
  // Kills so far, then kills required.
  EXPECT_EQ(text("/Canvas/TargetPnl/Count"), "0 - 2");
  EXPECT_TRUE(active("/Canvas/GameBtns"));
  EXPECT_TRUE(button("/Canvas/GameBtns/pauseBtn").interactable());
  EXPECT_TRUE(active("/Water"));
  EXPECT_TRUE(qm().OkPressed);
}

TEST_F(QuestManagerTest, ALimitOf125SecondsShows0205AtTheStart) {
  // StartGame() is called directly so that the text is read before a frame has been counted. 125 s
  // is 2 minutes and 5 seconds; one frame later the whole seconds would read 02:04.
  launch({.kind = kStory, .number = 2});
  qm().StartGame();
  EXPECT_EQ(text("/Canvas/TimerPnl/TimerText"), "02:05");
}

TEST_F(QuestManagerTest, AnUntimedMissionHidesTheCountdownAndNeverRunsOut) {
  play({.kind = kStory, .number = 1});
  EXPECT_FALSE(active("/Canvas/TimerPnl"));
  // 200 s is longer than the longest limit in the fixture's table, 125 s, so a countdown hidden
  // but still running would have ended.
  advance(200);
  EXPECT_FALSE(active("/PopUps/GetTimePnl"));
  EXPECT_FALSE(qm().Failed);
}

TEST_F(QuestManagerTest, AMissionWithoutRequiredKillsHidesTheTargetCounter) {
  play({.kind = kDaily, .number = 0});
  EXPECT_FALSE(active("/Canvas/TargetPnl"));
}

TEST_F(QuestManagerTest, TheCountdownFreezesWhilePausedAndResumesFromTheSameValue) {
  play();
  // 90 - 10.5 leaves 79.5 s, less the frame spent in play(). The display drops the fraction: 79 s
  // is shown as 01:19.
  advance(10.5);
  EXPECT_EQ(text("/Canvas/TimerPnl/TimerText"), "01:19");
  press("/Canvas/GameBtns/pauseBtn");
  EXPECT_TRUE(active("/PopUps/pausePanel"));
  EXPECT_FALSE(active("/Canvas/GameBtns"));
  EXPECT_EQ(timeScale(), 0);
  const float frozen = qm().TimeLeft;
  rt_.runFrames(600);
  EXPECT_FLOAT_EQ(qm().TimeLeft, frozen);
  EXPECT_EQ(text("/Canvas/TimerPnl/TimerText"), "01:19");
  // press() reports whether the button took the press. The pause button sits under the controls,
  // which pausing has switched off, so a second pause cannot be asked for.
  EXPECT_FALSE(press("/Canvas/GameBtns/pauseBtn"));  // hidden with the controls

  press("/PopUps/pausePanel/resumeBtn");
  EXPECT_EQ(timeScale(), 1);
  EXPECT_FALSE(active("/PopUps/pausePanel"));
  EXPECT_TRUE(button("/Canvas/GameBtns/pauseBtn").interactable());
  advance(1);
  // The second is made of whole frames, so the value may miss by about a frame.
  EXPECT_NEAR(qm().TimeLeft, frozen - 1, 0.02);
}

TEST_F(QuestManagerTest, TheCountdownStandsStillWhileTheControlsAreHiddenOrATutorialIsShown) {
  play();
  // The time scale stays at 1 throughout, so what stops the countdown here is the state of the two
  // panels, not stopped time.
  const float stood = qm().TimeLeft;
  object("/Canvas/GameBtns").setActive(false);  // as the bullet camera does, at full speed here
  advance(3);
  EXPECT_FLOAT_EQ(qm().TimeLeft, stood);
  object("/Canvas/GameBtns").setActive(true);
  // The controls are back on at this point, which leaves the tutorial panel as the one thing
  // holding the countdown.
  object("/Canvas/TutorialPnl").setActive(true);
  advance(3);
  EXPECT_FLOAT_EQ(qm().TimeLeft, stood);
  object("/Canvas/TutorialPnl").setActive(false);
  advance(1);
  // Seven seconds went by in total, of which just the last one is counted.
  EXPECT_NEAR(qm().TimeLeft, stood - 1, 0.02);
}

TEST_F(QuestManagerTest, TheBulletDisplayShowsTheHeldGunsClip) {
  play();
  EXPECT_EQ(text("/Canvas/GameBtns/C_Amo"), "5");
  EXPECT_EQ(text("/Canvas/GameBtns/Max_Amo"), "5");
  qm().NewWeaponScript->currentWeapon()->fire();
  // The display is refreshed by a frame, not by the shot itself, so a step must pass before
  // reading it.
  rt_.step();
  EXPECT_EQ(text("/Canvas/GameBtns/C_Amo"), "4");
}

TEST_F(QuestManagerTest, ThePlayerRidesTheFirstChildOfALevelThatCarriesIt) {
  play({.kind = kStory, .number = 2});
  GameObject& tanker = object("/Levels/Story 2/Tanker");
  // Being the tanker's child is what carries the player along; the spline moves the tanker, and
  // the player's world position follows.
  EXPECT_EQ(object("/Player").parent(), &tanker);
  EXPECT_TRUE(tanker.getComponent<kits::SplineMover>()->moving());
  const engine::Vec3 before = object("/Player").transform().position();
  advance(2);
  EXPECT_GT(object("/Player").transform().position().z, before.z + 9);

  killAll();
  // Past the two-second wait the player has been taken off the vehicle and set down at the Story 0
  // level, whichever mission was played. Without the detachment it would go on moving with the
  // tanker.
  advance(2.05);
  EXPECT_EQ(object("/Player").parent(), nullptr);
  EXPECT_EQ(object("/Player").transform().position(), object("/Levels/Story 0").transform().position());
}

TEST_F(QuestManagerTest, AnyOtherMissionLeavesThePlayerWhereTheLevelStands) {
  play({.kind = kStory, .number = 0});
  EXPECT_EQ(object("/Player").parent(), nullptr);
}

// ---- completion --------------------------------------------------------------------------

TEST_F(QuestManagerTest, TheFinalKillCompletesTwoSecondsLaterAndKillsInBetweenArePaid) {
  // The sum to follow is 300 for the mission, 50 + 50 for the required kills and 100 for the one
  // made during the wait: 500. The reward is therefore read when the wait ends, not at the final
  // kill.
  play({.points = 300});
  qm().AddKill(50);
  EXPECT_EQ(text("/Canvas/TargetPnl/Count"), "1 - 2");
  qm().AddKill(50);
  EXPECT_EQ(text("/Canvas/TargetPnl/Count"), "2 - 2");
  EXPECT_TRUE(qm().isCompleted);
  EXPECT_FALSE(active("/Canvas/GameBtns"));
  advance(0.55);
  EXPECT_FALSE(active("/Canvas/TargetPnl"));
  qm().AddKill(100);  // a kill during the wait
  // 0.55 + 1.35 = 1.9 s after the final kill nothing is shown or paid; the next 0.15 s crosses the
  // two-second mark.
  advance(1.35);
  EXPECT_FALSE(active("/PopUps/SuccessPanel"));
  EXPECT_EQ(coins(), 0);
  advance(0.15);
  EXPECT_TRUE(active("/PopUps/SuccessPanel"));
  EXPECT_EQ(coins(), 500);
  EXPECT_EQ(text("/PopUps/SuccessPanel/Score"), "500");
  EXPECT_EQ(stored(keys::MainStory), 1);
  EXPECT_FALSE(button("/Canvas/GameBtns/pauseBtn").interactable());
  // The later kill only records a level-up; the mission is paid once.
  advance(3);
  EXPECT_EQ(coins(), 500);
  // One level-up belongs to the completion and one to the kill during the wait, although the
  // mission pays once.
  EXPECT_EQ(analyticsCount("level_up"), 2u);
}

TEST_F(QuestManagerTest, AFailedMissionNeverCompletes) {
  play();
  qm().QuestFail(false);
  // killAll() loops until enemyDead reaches KillsInLevel, so it depends on kills still being
  // counted after a failure. It must not be called where AddKill() counts nothing, as during the
  // tutorial, because the loop would not end.
  killAll();
  advance(3);
  EXPECT_FALSE(qm().isCompleted);
  EXPECT_FALSE(active("/PopUps/SuccessPanel"));
  EXPECT_EQ(stored(keys::MainStory), 0);
}

TEST_F(QuestManagerTest, AMissionWithoutRequiredKillsCompletesAtTheFirstProgressCheck) {
  play({.kind = kDaily, .number = 0, .points = 200});
  // With no kills required the condition holds from the start, yet five seconds pass without a
  // completion: the controller does not look for itself but waits for a kill or a progress check.
  advance(5);
  EXPECT_FALSE(qm().isCompleted);
  qm().CheckQuestProgress();
  advance(2.05);
  EXPECT_TRUE(active("/PopUps/SuccessPanel"));
  EXPECT_EQ(coins(), 200);
  EXPECT_EQ(stored(keys::D_Mission), 1);
  // Progress is stored as the number of the next mission, so finishing mission 0 writes 1. The
  // separate daily flag is set as well.
  EXPECT_EQ(stored(keys::DailyMissions), 1);
}

struct ListBoundCase {
  int trainingNumber;
  bool completes;
};
void PrintTo(const ListBoundCase& c, std::ostream* os) {
  *os << "trainingNumber: " << ::testing::PrintToString(c.trainingNumber) << ", "
      << "completes: " << ::testing::PrintToString(c.completes);
}

class CompletionNeedsAMainStoryEntry : public QuestManagerTest, public ::testing::WithParamInterface<ListBoundCase> {};

// Every kind is measured against the main-story list, cut to three missions here.
TEST_P(CompletionNeedsAMainStoryEntry, OfTheMissionsNumber) {
  const ListBoundCase c = GetParam();
  // The Levels list keeps its first three entries, and Hunt gets four more copies of its first
  // record so that training missions 2 to 4 can be launched at all. What then decides is the
  // length of Levels alone.
  launchEdited({.kind = kTraining, .number = c.trainingNumber}, [](YAML::Node ctl) {
    YAML::Node story(YAML::NodeType::Sequence);
    for (int i = 0; i < 3; ++i) story.push_back(ctl["Levels"][i]);
    ctl["Levels"] = story;
    for (int i = 0; i < 4; ++i) ctl["Hunt"].push_back(ctl["Hunt"][0]);
  });
  press("/PopUps/InstructionPanel/OkBtn");
  killAll();
  advance(3);
  EXPECT_EQ(active("/PopUps/SuccessPanel"), c.completes);
  EXPECT_EQ(qm().isCompleted, c.completes);
  // Training 2 is below the list length of 3 and stores 2 + 1 = 3. Training 3 and 4 are not, so
  // their progress stays at 0 even with the kills made.
  EXPECT_EQ(stored(keys::TrainingLevels), c.completes ? c.trainingNumber + 1 : 0);
  // The copied record needs three kills: 300 for the mission plus 3 x 50 makes 450.
  EXPECT_EQ(coins(), c.completes ? 300 + 150 : 0);
}

// The rows sit on both sides of the boundary: 2 is the last number with an entry in a list of
// three, 3 the first without.
INSTANTIATE_TEST_SUITE_P(Training, CompletionNeedsAMainStoryEntry,
                         ::testing::Values(ListBoundCase{2, true}, ListBoundCase{3, false}, ListBoundCase{4, false}),
    [](const ::testing::TestParamInfo<ListBoundCase>& info) {
      return "Training" + std::to_string(info.param.trainingNumber);
    });

using ::sniper::testing::PrintTo;  // cases print as their names

// Wins before this one, and whether this one asks for a rating (over the results).
struct RatingCase {
  const char* name;
  int winsBefore;
  int asked;  // "RatingAsked" as stored before the win
  bool rateUs;
};

class EndPanel : public QuestManagerTest, public ::testing::WithParamInterface<RatingCase> {};

TEST_P(EndPanel, ShowsTheResultsAndAsksForARatingOnceAtTheSecondWin) {
  const RatingCase& c = GetParam();
  // Both values are stored before play() so that the win finds them; the win itself then adds one
  // to the count.
  rt_.store().setInt(keys::Wins, c.winsBefore);
  rt_.store().setInt(keys::RatingAsked, c.asked);
  play({.kind = kStory, .number = 1, .points = 300});
  killAll();
  advance(2.05);
  EXPECT_TRUE(active("/PopUps/SuccessPanel"));
  EXPECT_EQ(text("/PopUps/SuccessPanel/Score"), std::to_string(qm().RewardScore));
  EXPECT_EQ(active("/PopUps/RateUsPanel"), c.rateUs);
  EXPECT_EQ(stored(keys::Wins), c.winsBefore + 1);
  // The mark changes to 1 only in a case that asks; otherwise it keeps the value it had.
  EXPECT_EQ(stored(keys::RatingAsked), c.rateUs ? 1 : c.asked);
}

// The rule is at least two wins and not asked yet, rather than exactly the second win: with 5 wins
// before and no request so far, the panel still comes.
INSTANTIATE_TEST_SUITE_P(Wins, EndPanel,
                         ::testing::Values(RatingCase{"FirstWin", 0, 0, false}, RatingCase{"SecondWin", 1, 0, true},
                                           RatingCase{"LaterWinNeverAsked", 5, 0, true},
                                           RatingCase{"LaterWinAlreadyAsked", 2, 1, false}),
                         [](const ::testing::TestParamInfo<RatingCase>& info) { return std::string(info.param.name); });

// A story mission that ends a chapter shows its panel over the results, and the last one the
// story's end; the same numbers of another kind show neither.
struct ChapterCase {
  // Becomes the suffix of the test's name, so it must be unique in the table and free of spaces.
  const char* name;
  LevelType kind;
  int number;
  bool chapterEnd, storyComplete;
};

class ChapterEnd : public QuestManagerTest, public ::testing::WithParamInterface<ChapterCase> {};

TEST_P(ChapterEnd, ShowsItsPanelOverTheResults) {
  const ChapterCase& c = GetParam();
  play({.kind = c.kind, .number = c.number});
  killAll();
  // killAll() does nothing for a mission that requires no kills, so such a row needs a progress
  // check to complete. A mission with kills has been completed by the final one.
  if (qm().KillsInLevel == 0) qm().CheckQuestProgress();
  advance(2.05);
  ASSERT_TRUE(active("/PopUps/SuccessPanel"));
  EXPECT_EQ(active("/PopUps/ChapterEndPanel"), c.chapterEnd);
  EXPECT_EQ(active("/PopUps/StoryCompletePanel"), c.storyComplete);
}

// The last story mission shows the story's end in place of the chapter panel, not both. Daily 1
// shares its number with the story mission that ends a chapter, which shows that the kind matters
// too.
INSTANTIATE_TEST_SUITE_P(Missions, ChapterEnd,
                         ::testing::Values(ChapterCase{"StoryWithinAChapter", kStory, 0, false, false},
                                           ChapterCase{"StoryEndingAChapter", kStory, 1, true, false},
                                           ChapterCase{"LastStoryMission", kStory, 2, false, true},
                                           ChapterCase{"DailyOfTheSameNumber", kDaily, 1, false, false}),
                         [](const ::testing::TestParamInfo<ChapterCase>& info) { return std::string(info.param.name); });

TEST_F(QuestManagerTest, EitherAnswerClosesTheRatingRequestAndLeavesTheResults) {
  for (const char* answer : {"RateBtn", "LaterBtn"}) {
    // Both values are set again for each answer: the first round leaves two wins and a request
    // already made, and with that mark in place the second round would show no panel to answer.
    rt_.store().setInt(keys::Wins, 1);
    rt_.store().setInt(keys::RatingAsked, 0);
    play();
    killAll();
    advance(2.05);
    ASSERT_TRUE(active("/PopUps/RateUsPanel")) << answer;
    press(std::string("/PopUps/RateUsPanel/") + answer);
    EXPECT_FALSE(active("/PopUps/RateUsPanel")) << answer;
    EXPECT_TRUE(active("/PopUps/SuccessPanel")) << answer;
  }
}

TEST_F(QuestManagerTest, CompletingDailyMission3WritesTheDailyFlagAndProgress4) {
  // Daily mission 3 needs a record of its own, hence the copies in DailyMission. Levels grows as
  // well because a mission of any kind completes only if its number has an entry there.
  launchEdited({.kind = kDaily, .number = 3}, [](YAML::Node c) {
    for (int i = 0; i < 3; ++i) c["DailyMission"].push_back(c["DailyMission"][0]);
    for (int i = 0; i < 2; ++i) c["Levels"].push_back(c["Levels"][0]);
  });
  press("/PopUps/InstructionPanel/OkBtn");
  // The copies are of Daily 0, which needs no kills, so a check is enough to complete the mission.
  qm().CheckQuestProgress();
  advance(2.05);
  EXPECT_EQ(stored(keys::D_Mission), 1);
  EXPECT_EQ(stored(keys::DailyMissions), 4);
  EXPECT_EQ(stored(keys::MainStory), 0);
}

TEST_F(QuestManagerTest, ReplayingAnEarlierMissionKeepsTheFurthestProgress) {
  // Completing mission 2 would store 3. The larger value, 9, has to survive.
  rt_.store().setInt(keys::MainStory, 9);
  play({.kind = kStory, .number = 2});
  killAll();
  advance(2.05);
  EXPECT_TRUE(active("/PopUps/SuccessPanel"));
  EXPECT_EQ(stored(keys::MainStory), 9);
}

TEST_F(QuestManagerTest, ADoubledRewardPaysTwiceAndShowsTheDoubledAmountOnce) {
  play({.kind = kDaily, .number = 0, .points = 300});
  qm().CheckQuestProgress();
  advance(2.05);
  EXPECT_EQ(coins(), 300);
  // The press only notes which reward the video is for; the payment comes when the video is
  // finished. It adds the 300 once more, for 600 in the wallet and on the panel, and the button
  // then goes so that the reward cannot be doubled again.
  press("/PopUps/SuccessPanel/DblRwrd");
  EXPECT_EQ(qm().ad, QuestManager::kAdDoubleReward);
  EXPECT_EQ(coins(), 300);  // nothing before the video was watched
  finishVideo();
  EXPECT_EQ(coins(), 600);
  EXPECT_EQ(text("/PopUps/SuccessPanel/Score"), "600");
  EXPECT_FALSE(active("/PopUps/SuccessPanel/DblRwrd"));
}

TEST_F(QuestManagerTest, RewardsSaturateInsteadOfWrapping) {
  play({.kind = kDaily, .number = 0, .points = INT_MAX - 10});
  // INT_MAX - 10 + 100 does not fit in an int, and signed overflow is undefined in C++, so the sum
  // has to stop at INT_MAX. This kill also starts the completion, since the mission requires none.
  qm().AddKill(100);
  EXPECT_EQ(qm().RewardScore, INT_MAX);
  advance(2.05);
  EXPECT_EQ(coins(), INT_MAX);
  // Doubling a full reward meets the limit in both places, the score and the wallet, and each must
  // stay at INT_MAX.
  qm().WatchVideoForReviveAndReward(QuestManager::kAdDoubleReward);
  finishVideo();
  EXPECT_EQ(qm().RewardScore, INT_MAX);
  EXPECT_EQ(coins(), INT_MAX);
  EXPECT_EQ(text("/PopUps/SuccessPanel/Score"), "2147483647");
}

TEST_F(QuestManagerTest, ANegativeStoredRewardPaysNothing) {
  play({.kind = kDaily, .number = 0, .points = -500});
  // The negative reward is reported when the mission is prepared, before any completion. It then
  // counts as 0, so a win takes no coins away.
  EXPECT_TRUE(rt_.log().contains("is negative"));
  qm().CheckQuestProgress();
  advance(2.05);
  EXPECT_EQ(coins(), 0);
}

TEST_F(QuestManagerTest, AVideoFinishedWhileTheControllerIsInactiveIsNotSeen) {
  play({.kind = kDaily, .number = 0, .points = 300});
  qm().CheckQuestProgress();
  advance(2.05);
  qm().WatchVideoForReviveAndReward(QuestManager::kAdDoubleReward);
  // The controller misses what happens while its object is inactive, but its request is not
  // dropped: once the object is active again, the next finished video pays the second 300.
  object("/GameManager").setActive(false);
  finishVideo();
  EXPECT_EQ(coins(), 300);
  object("/GameManager").setActive(true);
  finishVideo();
  EXPECT_EQ(coins(), 600);
}

// ---- time-out ----------------------------------------------------------------------------

TEST_F(QuestManagerTest, TimeRunningOutOffersMoreTimeAndAVideoGives60Seconds) {
  play();
  runOutOfTime();
  // The expired display has spaces around the colon, unlike the running one such as 01:19, so the
  // two texts are not interchangeable.
  EXPECT_EQ(text("/Canvas/TimerPnl/TimerText"), "00 : 00");
  // Exactly zero: the frame that crosses the limit must not leave a negative remainder.
  EXPECT_EQ(qm().TimeLeft, 0);
  EXPECT_TRUE(qm().StopTime);
  EXPECT_TRUE(active("/PopUps/GetTimePnl"));
  EXPECT_FALSE(active("/Canvas/GameBtns"));
  EXPECT_EQ(timeScale(), 0);

  press("/PopUps/GetTimePnl/VideoBtn");
  EXPECT_TRUE(active("/PopUps/GetTimePnl"));  // still offered until the video is watched
  finishVideo();
  EXPECT_FLOAT_EQ(qm().TimeLeft, 60);
  EXPECT_FALSE(qm().StopTime);
  EXPECT_FALSE(active("/PopUps/GetTimePnl"));
  EXPECT_TRUE(active("/Canvas/GameBtns"));
  EXPECT_EQ(timeScale(), 1);
  advance(1.5);
  // 60 - 1.5 leaves 58.5 s, shown without the fraction.
  EXPECT_EQ(text("/Canvas/TimerPnl/TimerText"), "00:58");
}

TEST_F(QuestManagerTest, TimeRunningOutWhileCompletingOffersNoExtraTime) {
  play();
  // About 1.5 s remain, less than the two-second completion wait, so the limit would fall inside
  // the wait. The final kill hides the controls, and the countdown stands still while they are
  // hidden.
  advance(88.5);
  killAll();
  advance(3);
  EXPECT_FALSE(active("/PopUps/GetTimePnl"));
  EXPECT_TRUE(active("/PopUps/SuccessPanel"));
  EXPECT_FALSE(qm().StopTime);
}

TEST_F(QuestManagerTest, TimeRunningOutAfterAFailureOffersNoExtraTime) {
  play();
  qm().QuestFail(false);
  // Longer than the mission's 90 seconds, so a countdown still running after the failure would
  // have opened its offer and stopped time.
  advance(100);
  EXPECT_FALSE(active("/PopUps/GetTimePnl"));
  EXPECT_EQ(coins(), qm().consolation());
}

// ---- the player's death ------------------------------------------------------------------

TEST_F(QuestManagerTest, ThePlayersDeathSlowsTimeThenOffersARevival) {
  play();
  player().kill();
  EXPECT_FALSE(active("/Canvas/GameBtns"));
  EXPECT_DOUBLE_EQ(timeScale(), 0.1);
  EXPECT_TRUE(player().bulletInAction());
  // 0.58 s is still slow and 0.58 + 0.04 = 0.62 s is not, which places the end of slow motion at
  // about 0.6 s. The offer is a separate step that follows within another 0.25 s, and it stops
  // time completely.
  advance(0.58);
  EXPECT_DOUBLE_EQ(timeScale(), 0.1);
  advance(0.04);
  EXPECT_EQ(timeScale(), 1);
  EXPECT_FALSE(player().bulletInAction());
  EXPECT_FALSE(active("/PopUps/RevivePanel"));
  advance(0.25);
  EXPECT_TRUE(active("/PopUps/RevivePanel"));
  EXPECT_EQ(timeScale(), 0);
  // A death is not yet a failure, because the player may still be revived. The analytics line is
  // nevertheless written at this stage, before the answer is known.
  EXPECT_FALSE(qm().Failed);
  EXPECT_EQ(analyticsCount("\"Fail\":\"LevelNo 0\""), 1u);
}

TEST_F(QuestManagerTest, AFailureAskedForWhileTheRevivalIsOfferedEndsTheMission) {
  play();
  dieAndWaitForOffer();
  qm().QuestFail(true);
  EXPECT_TRUE(qm().Failed);
  EXPECT_TRUE(active("/PopUps/FailurePanel"));
  EXPECT_FALSE(active("/PopUps/RevivePanel"));
  // The offer had stopped time, so the failure must set it going again or the scene would stay
  // frozen behind the panel.
  EXPECT_EQ(timeScale(), 1);
  EXPECT_EQ(coins(), qm().consolation());
}

TEST_F(QuestManagerTest, RevivalsAreUnlimitedForCoinsOrAVideo) {
  // A revival costs 1000 coins: 2500 pays for two, leaving 1500 and then 500, and the third has to
  // be refused.
  rt_.wallet().set(2500);
  play();
  for (int expected : {1500, 500}) {
    dieAndWaitForOffer();
    EXPECT_TRUE(button("/PopUps/RevivePanel/CoinsBtn").interactable());
    press("/PopUps/RevivePanel/CoinsBtn");
    EXPECT_EQ(coins(), expected);
    EXPECT_FALSE(player().dead());
    EXPECT_FLOAT_EQ(player().hitPoints(), player().maximumHitPoints());
    EXPECT_FALSE(active("/PopUps/RevivePanel"));
    EXPECT_TRUE(active("/Canvas/GameBtns"));
    EXPECT_TRUE(button("/Canvas/GameBtns/pauseBtn").interactable());
    EXPECT_EQ(timeScale(), 1);
  }
  dieAndWaitForOffer();
  EXPECT_FALSE(button("/PopUps/RevivePanel/CoinsBtn").interactable());  // greyed: 500 coins are not enough
  press("/PopUps/RevivePanel/CoinsBtn");  // the offer stays
  EXPECT_EQ(coins(), 500);
  EXPECT_TRUE(active("/PopUps/RevivePanel"));
  EXPECT_TRUE(player().dead());
  press("/PopUps/RevivePanel/VideoBtn");
  finishVideo();
  // The video grants the revival that the coins could not, and leaves the 500 coins alone.
  EXPECT_FALSE(player().dead());
  EXPECT_EQ(coins(), 500);
  EXPECT_FALSE(qm().Failed);
}

// The player asks for the video, then declines the offer before the video completes.
struct LateVideo {
  const char* name;
  const char* offer;
  // The table is built before any fixture exists, so the steps are stored as functions that get
  // the running test passed in.
  std::function<void(QuestManagerTest&)> openOffer;
  std::function<bool(QuestManagerTest&)> notGranted;  // the revival or the extra time did not come
};

void PrintTo(const LateVideo& c, std::ostream* os) { *os << c.name; }

class ALateVideo : public QuestManagerTest, public ::testing::WithParamInterface<LateVideo> {};

TEST_P(ALateVideo, GrantsNothingOnceTheOfferWasDeclined) {
  const LateVideo& c = GetParam();
  play();
  c.openOffer(*this);
  const std::string offer = c.offer;
  ASSERT_TRUE(active(offer));
  // The order is the point: the video is asked for while the offer is open, the offer is then
  // declined, and only afterwards does the video finish. The mission has failed by that time, so
  // the reward must be dropped.
  press(offer + "/VideoBtn");
  press(offer + "/DeclineBtn");
  ASSERT_TRUE(qm().Failed);
  finishVideo();
  EXPECT_TRUE(active("/PopUps/FailurePanel"));
  EXPECT_FALSE(active(offer));
  EXPECT_FALSE(active("/Canvas/GameBtns"));
  EXPECT_TRUE(c.notGranted(*this));
  EXPECT_EQ(timeScale(), 1);
  EXPECT_EQ(coins(), qm().consolation());
  // Nothing may bring the controls back later either, as a delayed revival would.
  advance(5);
  EXPECT_FALSE(active("/Canvas/GameBtns"));
}

INSTANTIATE_TEST_SUITE_P(
    Offers, ALateVideo,
    ::testing::Values(LateVideo{"Revival", "/PopUps/RevivePanel", [](QuestManagerTest& t) { t.dieAndWaitForOffer(); },
                                [](QuestManagerTest& t) { return t.player().dead(); }},
                      LateVideo{"ExtraTime", "/PopUps/GetTimePnl", [](QuestManagerTest& t) { t.runOutOfTime(); },
                                [](QuestManagerTest& t) { return t.qm().TimeLeft == 0 && t.qm().StopTime; }}),
    [](const ::testing::TestParamInfo<LateVideo>& info) { return std::string(info.param.name); });

TEST_F(QuestManagerTest, ARevivalForCoinsOutsideTheOfferDoesNothing) {
  // 2000 coins cover the price of 1000, so a refusal below cannot be for lack of money.
  rt_.wallet().set(2000);
  play();
  press("/PopUps/RevivePanel/CoinsBtn");  // a button of a hidden panel takes no press
  // Called directly, past the hidden button, to show that the method itself checks for an open
  // offer. It is tried once while the player is alive and once after the offer was declined.
  qm().RevivePlayer(true);
  EXPECT_EQ(coins(), 2000);
  dieAndWaitForOffer();
  press("/PopUps/RevivePanel/DeclineBtn");
  qm().RevivePlayer(true);
  EXPECT_EQ(coins(), 2000 + qm().consolation());
  EXPECT_TRUE(player().dead());
  EXPECT_FALSE(active("/Canvas/GameBtns"));
}

TEST_F(QuestManagerTest, TheCountdownGoesOnFromWhereItStoodAfterARevival) {
  // Exactly the price of one revival, which must be enough.
  rt_.wallet().set(1000);
  play();
  advance(5);
  dieAndWaitForOffer();
  const float stood = qm().TimeLeft;
  press("/PopUps/RevivePanel/CoinsBtn");
  rt_.step();
  // One frame is counted after the revival, measured from the value at the offer; the time spent
  // waiting for an answer costs nothing.
  EXPECT_NEAR(qm().TimeLeft, stood - rt_.time().frameTime(), 1e-4);
}

struct FailureCase {
  const char* name;
  // A plain function pointer is enough here because the steps capture nothing; the unary plus in
  // the table turns each lambda into one.
  void (*end)(QuestManagerTest&);
  const char* reason;
};

class FailurePaysTheConsolation : public QuestManagerTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(FailurePaysTheConsolation, WhateverEndedTheMissionAndSaysWhy) {
  // Starting from 40 shows that the consolation is added to the wallet: 40 + 300 / 10 = 70.
  rt_.wallet().set(40);
  play({.points = 300});
  GetParam().end(*this);
  EXPECT_TRUE(qm().Failed);
  EXPECT_TRUE(active("/PopUps/FailurePanel"));
  // A tenth of the reward: clearly less than a win pays.
  EXPECT_EQ(text("/PopUps/FailurePanel/Score"), "30");
  EXPECT_EQ(text("/PopUps/FailurePanel/Reason"), GetParam().reason);
  EXPECT_EQ(coins(), 40 + 30);
  EXPECT_EQ(timeScale(), 1);
  // The gun falls from the player's hands, its flash switched off.
  const kits::WeaponManager& weapons = *qm().NewWeaponScript;
  EXPECT_TRUE(weapons.droppedOnDeath());
  EXPECT_EQ(weapons.currentWeapon(), nullptr);
  // Once dropped, the gun is no longer under the player or known as the current weapon, so it is
  // looked up at the root of the scene.
  GameObject& awp = object("/AWP");
  EXPECT_TRUE(awp.getComponent<kits::Weapon>()->droppable());
  EXPECT_FALSE(awp.find("Flash")->getComponent<media::Renderer>()->enabled());
}

INSTANTIATE_TEST_SUITE_P(
    Endings, FailurePaysTheConsolation,
    ::testing::Values(
        FailureCase{"InnocentVehicle", +[](QuestManagerTest& t) { t.qm().QuestFail(false); }, "An innocent was hit."},
        FailureCase{"DeclinedRevival",
                    +[](QuestManagerTest& t) {
                      t.player().kill();
                      // The same wait as in dieAndWaitForOffer(), 0.6 + 0.25 + 0.05 s. Without it
                      // the panel is still hidden and its button would take no press.
                      t.advance(0.9);
                      t.press("/PopUps/RevivePanel/DeclineBtn");
                    },
                    "You were taken down."},
        FailureCase{"DeclinedExtraTime",
                    +[](QuestManagerTest& t) {
                      t.runOutOfTime();
                      t.press("/PopUps/GetTimePnl/DeclineBtn");
                    },
                    "Time is up."}),
    [](const ::testing::TestParamInfo<FailureCase>& info) { return std::string(info.param.name); });

TEST_F(QuestManagerTest, LeavingThroughThePausePanelPaysNothing) {
  rt_.wallet().set(40);
  play();
  press("/Canvas/GameBtns/pauseBtn");
  press("/PopUps/pausePanel/HomeBtn");
  // The scene changes at the end of a frame, so the step makes the departure happen before the
  // wallet is read.
  rt_.step();
  EXPECT_EQ(coins(), 40);
}

TEST_F(QuestManagerTest, AFailedMissionPaysItsConsolationOnce) {
  play();
  qm().QuestFail(false);
  qm().QuestFail(false);  // a second innocent vehicle
  qm().QuestFail(true);
  EXPECT_EQ(coins(), qm().consolation());
  EXPECT_FALSE(active("/PopUps/RevivePanel"));
  // The later reports leave no trace in the analytics either, so one failed mission is counted
  // once.
  EXPECT_EQ(analyticsCount("progress"), 1u);
}

TEST_F(QuestManagerTest, AFailureDuringTheCompletionWaitDoesNotUndoTheCompletion) {
  play({.points = 300});
  killAll();
  // The mission counts as won from the final kill, not from the moment the panel appears, so this
  // report is ignored and the win pays 300 + 2 x 50 = 400.
  qm().QuestFail(false);
  advance(2.05);
  EXPECT_TRUE(active("/PopUps/SuccessPanel"));
  EXPECT_FALSE(active("/PopUps/FailurePanel"));
  EXPECT_FALSE(qm().Failed);
  EXPECT_EQ(coins(), 400);
}

TEST_F(QuestManagerTest, ADeathAfterTheMissionEndedOffersNoRevival) {
  rt_.wallet().set(5000);
  play();
  killAll();
  player().kill();
  // The death falls within the completion wait and must not even start the slow motion, which
  // would also delay the success panel.
  EXPECT_EQ(timeScale(), 1);
  advance(3);
  EXPECT_FALSE(active("/PopUps/RevivePanel"));
  EXPECT_TRUE(active("/PopUps/SuccessPanel"));
}

// ---- shop layer, leaving, hit label --------------------------------------------------------

TEST_F(QuestManagerTest, TheShopLayerReplacesTheInterfaceWithoutStoppingTime) {
  play();
  // Unlike the pause panel, the shop leaves the time scale at 1 and switches off the whole
  // interface, pop-ups included, so its own button is the way back.
  press("/Canvas/GameBtns/ShopBtn");
  EXPECT_FALSE(active("/Canvas"));
  EXPECT_FALSE(active("/PopUps"));
  EXPECT_TRUE(active("/Shop"));
  EXPECT_EQ(timeScale(), 1);
  press("/Shop/CloseBtn");
  EXPECT_TRUE(active("/Canvas"));
  EXPECT_TRUE(active("/PopUps"));
  EXPECT_FALSE(active("/Shop"));
}

struct LeaveCase {
  // A pointer to the member function lets one test body call each way out, and also gives the case
  // its name.
  void (QuestManager::*leave)();
  std::string_view scene;
  bool clearsShopFlag;
};
void PrintTo(const LeaveCase& c, std::ostream* os) {
  *os << "scene: " << ::testing::PrintToString(c.scene) << ", "
      << "clearsShopFlag: " << ::testing::PrintToString(c.clearsShopFlag);
}

class Leaving : public QuestManagerTest, public ::testing::WithParamInterface<LeaveCase> {};

TEST_P(Leaving, LoadsItsSceneAtTheEndOfTheFrame) {
  play();
  // A value other than 0 is needed to tell a cleared flag from one that was left alone.
  rt_.store().setInt(keys::S_Name, 1);
  rt_.store().setInt(keys::CurrentQuest, 7);
  press("/Canvas/GameBtns/pauseBtn");
  (qm().*GetParam().leave)();
  rt_.step();
  EXPECT_EQ(rt_.sceneName(), GetParam().scene);
  EXPECT_EQ(stored(keys::S_Name), GetParam().clearsShopFlag ? 0 : 1);
}

// Retrying is the one exit here that stays in the mission scene, and the one that keeps the shop
// flag.
INSTANTIATE_TEST_SUITE_P(Ops, Leaving,
                         ::testing::Values(LeaveCase{&QuestManager::NextQuest, scenes::LevelSelection, true},
                                           LeaveCase{&QuestManager::GotoHome, scenes::MainMenu, true},
                                           LeaveCase{&QuestManager::GotoInApp, scenes::MainMenu, true},
                                           LeaveCase{&QuestManager::RetryQuest, scenes::GamePlay, false}),
    [](const ::testing::TestParamInfo<LeaveCase>& info) {
      const auto leave = info.param.leave;
      return std::string(leave == &QuestManager::NextQuest    ? "NextQuest"
                         : leave == &QuestManager::GotoHome   ? "GotoHome"
                         : leave == &QuestManager::GotoInApp  ? "GotoInApp"
                         : leave == &QuestManager::RetryQuest ? "RetryQuest"
                                                              : "OtherOp");
    });

TEST_F(QuestManagerTest, LeavingRestoresNormalSpeed) {
  play();
  press("/Canvas/GameBtns/pauseBtn");
  qm().GotoHome();
  // Read before any further frame, so it is the call itself that restores the speed, not the scene
  // loaded after it.
  EXPECT_EQ(timeScale(), 1);
}

TEST_F(QuestManagerTest, RetryPlaysTheSameMissionAgainAndResetAlsoClearsTheQuestKey) {
  play({.kind = kStory, .number = 2});
  rt_.store().setInt(keys::CurrentQuest, 7);
  const QuestManager* before = &qm();
  qm().ResetGame();
  rt_.step();
  EXPECT_EQ(stored(keys::CurrentQuest), 0);
  EXPECT_NE(&qm(), before);
  // The mission's selection lives in the store and survives the reload, so a new controller
  // prepares Story 2 again, back at its briefing and with no kills counted.
  EXPECT_THAT(activeLevels(), ::testing::ElementsAre("/Levels/Story 2"));
  EXPECT_TRUE(active("/PopUps/InstructionPanel"));
  EXPECT_EQ(qm().enemyDead, 0);
}

TEST_F(QuestManagerTest, ABodyPartHitShowsItsLabelForTwoSecondsAndANewHitStartsAfresh) {
  play();
  advance(3.1);  // the gangster appears
  auto& head = *object("/Levels/Story 0/Gangster/Head").getComponent<kits::BodyPart>();
  auto& body = *object("/Levels/Story 0/Gangster/Body").getComponent<kits::BodyPart>();
  // A head hit multiplies the damage by four: 40 becomes 160.
  EXPECT_FLOAT_EQ(head.hitByPlayer(40), 160);
  EXPECT_TRUE(active("/Canvas/HitText"));
  EXPECT_EQ(text("/Canvas/HitText"), "Head Shot");
  advance(1.5);
  body.hitByPlayer(40);
  EXPECT_EQ(text("/Canvas/HitText"), "Body Shot");
  // 2.5 s after the head shot, but just 1 s after the body shot. The label is still there because
  // the second hit restarted its two seconds; it goes 2.05 s after that hit.
  advance(1.0);
  EXPECT_TRUE(active("/Canvas/HitText"));
  advance(1.05);
  EXPECT_FALSE(active("/Canvas/HitText"));
}

TEST_F(QuestManagerTest, TheSharedInstanceOutlivesItsSceneAndReportsItsObjectGone) {
  play();
  // The shared pointer keeps the controller alive after its scene is gone. The object it was
  // attached to is not kept, so its fields can still be read while asking for that object throws.
  const std::shared_ptr<QuestManager> old = QuestManager::ins(rt_);
  old->RewardScore = 777;
  old->GotoHome();
  rt_.step();
  ASSERT_EQ(QuestManager::ins(rt_), old);  // nothing in the menu replaced it
  EXPECT_EQ(QuestManager::ins(rt_)->RewardScore, 777);
  EXPECT_THROW(QuestManager::ins(rt_)->gameObject(), engine::MissingReference);
}

// ---- designer fields and run-time state --------------------------------------------------

// The mission's progress is the controller's own: a scene that sets it is refused, naming the
// field; the designer's fields load.
TEST_F(QuestManagerTest, ASceneMaySetDesignerFieldsButNotTheMissionsProgress) {
  for (const char* field : {"enemyDead", "isCompleted", "Failed", "TimeLeft", "StopTime", "OkPressed", "RewardScore"}) {
    // A new runtime for each field, so that a refused load cannot affect the next attempt.
    engine::Runtime rt{{.contentDir = testing::missionFixture(), .dataDir = dir_.path()}};
    YAML::Node doc = YAML::LoadFile((testing::missionFixture() / "scenes/GamePlay.yaml").string());
    // This relies on the controller being the first component of the first object in the fixture's
    // scene; the expected message, which names QuestManager and /GameManager, would reveal a
    // change of order.
    doc["objects"][0]["components"][0][field] = 1;
    try {
      engine::SceneLoader(rt).buildFrom(doc, "GamePlay.yaml");
      // ADD_FAILURE records the problem and goes on, so the remaining fields are still tried,
      // whereas FAIL would leave the test.
      ADD_FAILURE() << field << " loaded";
    } catch (const engine::LoadError& e) {
      EXPECT_THAT(e.what(), HasSubstr(std::string("QuestManager.") + field +
                                      " is run-time state: a scene file may not set it"));
      EXPECT_THAT(e.what(), HasSubstr("GamePlay.yaml"));
      EXPECT_THAT(e.what(), HasSubstr("/GameManager"));
    }
  }
  // The counterpart to the loop: fields meant for the designer are accepted from the scene and
  // keep their value.
  launchEdited({}, [](YAML::Node c) {
    c["SceneToLoad"] = "MainMenu";
    c["Test"] = false;
  });
  EXPECT_EQ(qm().SceneToLoad, "MainMenu");
}

}  // namespace
}  // namespace sniper

namespace sniper {
namespace {

class QuestManagerCoins : public testing::MissionTest {};

TEST_F(QuestManagerCoins, AKillWorthLessThanNothingNeverLowersTheReward) {
  play({.points = 300});
  // The worthless kill adds 0 instead of -5000 but still counts towards the two required, since
  // the next kill completes the mission: 300 + 0 + 50 = 350.
  qm().AddKill(-5000);
  qm().AddKill(50);
  advance(2.1);
  EXPECT_EQ(text("/PopUps/SuccessPanel/Score"), "350");
  EXPECT_EQ(coins(), 350);
}

}  // namespace
}  // namespace sniper
