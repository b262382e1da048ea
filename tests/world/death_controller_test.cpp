// Death handling: what a character's death means to the mission, by its faction and the
// mission being played.
#include "world/death_controller.h"

#include <gtest/gtest.h>

#include "platform/kits/character_damage.h"
#include "platform/kits/non_player_character.h"
#include "platform/ui/text.h"
#include "world_fixture.h"

namespace sniper {
namespace {

using testing::Mission;

constexpr LevelType kStory = LevelType::MainStory;
constexpr LevelType kDaily = LevelType::DailyMissions;
constexpr LevelType kTraining = LevelType::TrainingLevels;

// A character 40 units ahead with a health bar and a head worth four times the damage.
std::string character(int faction, const std::string& death = "{ type: DeathController }") {
  // The text is a fragment of a level's object list, so its six-space indentation has to match
  // what play expects; the multi-line literals keep it by starting at the margin. The death
  // argument replaces the whole controller entry, which lets a test add fields such as
  // DestroyTime. In the tests below factions 2 and 3 count as enemies and faction 1 as friendly.
  return R"(      - name: Thug
        layer: 13
        position: [0, 1, 40]
        components:
          - { type: NonPlayerCharacter, faction: )" +
         std::to_string(faction) + R"( }
          - { type: CharacterDamage, hitPoints: 100 }
          - { type: CapsuleCollider }
          - )" + death + R"(
          - { type: HealthBar1, Health_GO: /Level/Thug/Bar, _healthSlider: /Level/Thug/Bar }
        children:
          - { name: Bar, components: [{ type: Image }] }
          - name: Head
            layer: 13
            position: [0, 1.2, 0]
            components: [{ type: BodyPart, part: Head, damageMultiplier: 4 }, { type: SphereCollider, radius: 0.3 }]
)";
}

// Each test plays a mission holding one character, kills it, advances the clock and compares the
// mission's score, kill count, panels and objects. The death runs from the damage receiver to the
// DeathController and on to the mission, so the tests damage the character rather than call the
// controller, except where no receiver exists. Delayed effects need advance after kill; score and
// kill count are read at once.
class DeathControllerTest : public testing::WorldTest {
 protected:
  kits::CharacterDamage& thug() { return component<kits::CharacterDamage>("/Level/Thug"); }
  // One blow of 1000 is far above the 100 hit points of the usual character, and it goes to the
  // receiver directly, so no body part multiplies it.
  void kill() { thug().applyDamage(1000); }
};

// Counting and completing are separate columns because a death can check progress without adding
// to it: story mission 12 with no kills required completes while its count stays 0.
struct KillCase {
  LevelType kind;
  int number;
  bool tutorial;
  int kills;      // required by the mission
  bool counted;   // the death counts as a kill
  bool completes;
};
// GoogleTest finds this overload by argument-dependent lookup and uses it to show the parameter in
// failure messages, in place of a raw byte dump. It has to stay in the same namespace as the
// struct.
void PrintTo(const KillCase& c, std::ostream* os) {
  *os << "kind: " << progressKey(c.kind) << ", "
      << "number: " << ::testing::PrintToString(c.number) << ", "
      << "tutorial: " << ::testing::PrintToString(c.tutorial) << ", "
      << "kills: " << ::testing::PrintToString(c.kills) << ", "
      << "counted: " << ::testing::PrintToString(c.counted) << ", "
      << "completes: " << ::testing::PrintToString(c.completes);
}

class AnEnemysDeath : public DeathControllerTest, public ::testing::WithParamInterface<KillCase> {};

TEST_P(AnEnemysDeath, PaysAHundredAndCountsAsTheMissionSays) {
  const KillCase c = GetParam();
  play(character(2), {.kind = c.kind, .number = c.number, .kills = c.kills});
  // The panel's active state is what tells a death that the tutorial is running, so it is set
  // after the level is loaded and before the kill.
  object("/Canvas/TutorialPnl").setActive(c.tutorial);
  kill();
  // The mission's score stands at 300 before the death, as the friendly-death test shows, so
  // anything above that is the enemy's reward. It is paid in each of these cases, counted or not.
  EXPECT_EQ(qm().RewardScore, 300 + DeathController::kEnemyReward);
  EXPECT_EQ(qm().enemyDead, c.counted ? 1 : 0);
  EXPECT_FALSE(active("/Level/Thug/Bar"));
  // The outcome is read a little over two seconds later, so a completion that follows the death
  // with a delay has time to show.
  advance(2.1);
  EXPECT_EQ(qm().isCompleted, c.completes);
  // Either panel is accepted as the sign of success, so the test does not depend on which of the
  // two the game picks.
  EXPECT_EQ(active("/Canvas/SuccessPanel") || active("/Canvas/RateUsPanel"), c.completes);
}

// Rows that require 0 kills are the sharp ones: the goal is already met, so any progress check
// would complete the mission. Where such a row expects no completion, as in training or during a
// tutorial, it proves that the check was not made.
INSTANTIATE_TEST_SUITE_P(
    Missions, AnEnemysDeath,
    ::testing::Values(KillCase{kStory, 0, false, 1, true, true}, KillCase{kDaily, 0, false, 1, true, true},
                      // Mission 12's kills come from target objects: the death checks progress only.
                      KillCase{kStory, 12, false, 1, false, false}, KillCase{kStory, 12, false, 0, false, true},
                      // Training deaths and deaths during a tutorial never check progress.
                      KillCase{kTraining, 0, false, 1, false, false}, KillCase{kTraining, 0, false, 0, false, false},
                      KillCase{kStory, 0, true, 0, false, false}, KillCase{kDaily, 0, true, 0, false, false}),
    [](const ::testing::TestParamInfo<KillCase>& info) {
      // Test names must be unique and free of spaces and punctuation, so the parts are run
      // together: story mission 12 with no kills gives MainStory12Needs0, and the story tutorial
      // row gives MainStory0TutorialNeeds0. A new row that differs only in its expected results
      // would clash.
      return (info.param.kind == LevelType::MainStory ? std::string("MainStory") : info.param.kind == LevelType::DailyMissions ? std::string("Daily") : info.param.kind == LevelType::TrainingLevels ? std::string("Training") : std::string("UnknownKind")) + std::to_string(info.param.number) + (info.param.tutorial ? "Tutorial" : "") + "Needs" +
             std::to_string(info.param.kills);
    });

TEST_F(DeathControllerTest, ADailyKillUpdatesTheTargetCounter) {
  // Two kills are required, so the first changes the counter without meeting the goal.
  play(character(3), {.kind = kDaily, .kills = 2});
  EXPECT_EQ(component<ui::Text>("/Canvas/TargetPnl/Count").text(), "0 - 2");
  kill();
  EXPECT_EQ(component<ui::Text>("/Canvas/TargetPnl/Count").text(), "1 - 2");
}

TEST_F(DeathControllerTest, AHeadShotKillsThroughTheBodyPartAndCounts) {
  play(character(2), {.kills = 2});
  // The ray stops at the head's own collider, a child of the character. The body part scales the
  // damage and passes it to the receiver on the parent.
  EXPECT_EQ(shootAt("/Level/Thug/Head"), &object("/Level/Thug/Head"));
  EXPECT_TRUE(thug().dead());  // 40 x 4 >= 100
  EXPECT_EQ(qm().enemyDead, 1);
  EXPECT_EQ(component<ui::Text>("/Canvas/HitText").text(), "Head Shot");
}

// The seconds must agree with the DestroyTime written in the death text, or with the default of 5
// where the text gives none.
struct RemovalCase {
  std::string death;
  double seconds;
};
void PrintTo(const RemovalCase& c, std::ostream* os) {
  *os << "death: " << ::testing::PrintToString(c.death) << ", "
      << "seconds: " << ::testing::PrintToString(c.seconds);
}

class TheBodyOfAKilledEnemy : public DeathControllerTest, public ::testing::WithParamInterface<RemovalCase> {};

TEST_P(TheBodyOfAKilledEnemy, DisappearsAfterDestroyTime) {
  play(character(2, GetParam().death), {.kills = 2});
  kill();
  // Looks 0.05 seconds before and 0.05 after the deadline: for the default, at 4.95 and 5.05.
  advance(GetParam().seconds - 0.05);
  EXPECT_TRUE(exists("/Level/Thug"));
  advance(0.1);
  EXPECT_FALSE(exists("/Level/Thug"));
}

INSTANTIATE_TEST_SUITE_P(Delays, TheBodyOfAKilledEnemy,
                         ::testing::Values(RemovalCase{"{ type: DeathController }", 5},
                                           RemovalCase{"{ type: DeathController, DestroyTime: 2 }", 2}),
    [](const ::testing::TestParamInfo<RemovalCase>& info) {
      // The cast drops fractions, so delays of 2 and 2.5 seconds would produce the same name and
      // be refused as duplicates.
      return "After" + std::to_string(static_cast<int>(info.param.seconds)) + "Seconds";
    });

class AnInnocentVehicle : public DeathControllerTest, public ::testing::WithParamInterface<bool> {};

// The message shows either way; while the tutorial holds the scene nothing fails or pays.
TEST_P(AnInnocentVehicle, FailsTheMissionFiveSecondsAfterItsDeathUnlessTheTutorialRuns) {
  const bool tutorial = GetParam();
  play(character(1, "{ type: DeathController, IsVehicle: true }"), {.kills = 1});
  object("/Canvas/TutorialPnl").setActive(tutorial);
  // Emptying the wallet first makes the coin total equal to what the failure itself pays out.
  rt_.wallet().set(0);
  kill();
  // The buttons go at once, whether or not the tutorial is running.
  EXPECT_FALSE(active("/Canvas/GameBtns"));
  // The checks fall at 0.95, 1.05, 4.95 and 5.05 seconds after the death, so they bracket the
  // message appearing at one second and the failure at five.
  advance(0.95);
  EXPECT_FALSE(active("/Canvas/WrongVehicleDestroyed"));
  advance(0.1);
  EXPECT_TRUE(active("/Canvas/WrongVehicleDestroyed"));
  advance(3.9);
  EXPECT_FALSE(qm().Failed);
  advance(0.1);
  EXPECT_EQ(qm().Failed, !tutorial);
  EXPECT_FALSE(active("/Canvas/WrongVehicleDestroyed"));
  EXPECT_EQ(active("/Canvas/FailurePanel"), !tutorial);
  EXPECT_EQ(coins(), tutorial ? 0 : qm().consolation());
  EXPECT_EQ(qm().RewardScore, 300);
  advance(5.1);  // the wreck goes DestroyTime after the failure
  // By now 10.15 seconds have passed: five to the failure point and the default DestroyTime of
  // five after it. The wreck goes in the tutorial case as well, though nothing failed there.
  EXPECT_FALSE(exists("/Level/Thug"));
}

INSTANTIATE_TEST_SUITE_P(Tutorial, AnInnocentVehicle, ::testing::Bool(),
    [](const ::testing::TestParamInfo<bool>& info) { return std::string(info.param ? "InTutorial" : "InPlay"); });

TEST_F(DeathControllerTest, AFriendlyPersonsDeathChangesNothing) {
  play(character(1), {.kills = 1});
  kill();
  // Six seconds outlast both the five-second removal of an enemy and the five-second failure of a
  // vehicle, so neither can still be pending.
  advance(6);
  EXPECT_EQ(qm().RewardScore, 300);
  EXPECT_EQ(qm().enemyDead, 0);
  EXPECT_FALSE(qm().Failed);
  EXPECT_TRUE(exists("/Level/Thug"));  // the body stays as the kit leaves it
  EXPECT_TRUE(active("/Level/Thug/Bar"));
}

TEST_F(DeathControllerTest, AControllerOnAChildIsFoundAndFindsItsCharacter) {
  play(R"(      - name: Thug
        layer: 13
        position: [0, 1, 40]
        components: [{ type: NonPlayerCharacter }, { type: CharacterDamage, hitPoints: 10 }]
        children:
          - { name: Brain, components: [{ type: DeathController, DestroyTime: 1 }] }
)",
       {.kills = 2});
  kill();
  EXPECT_EQ(qm().enemyDead, 1);
  // CD is not set in the scene, so the controller has found the receiver on its parent by itself.
  EXPECT_EQ(component<DeathController>("/Level/Thug/Brain").CD.get(), &thug());
  advance(1.1);
  EXPECT_FALSE(exists("/Level/Thug"));  // the character's object, not the controller's
}

TEST_F(DeathControllerTest, WithoutADamageReceiverTheDeathIsLoggedNotCounted) {
  play("      - { name: Lone, components: [{ type: DeathController }] }\n", {.kills = 1});
  // With no CharacterDamage in the scene nothing can die and raise the event, so the handler is
  // called by hand.
  component<DeathController>("/Level/Lone").OnDie();
  EXPECT_TRUE(rt_.log().contains("/Level/Lone: DeathController has no CharacterDamage"));
  EXPECT_EQ(qm().enemyDead, 0);
}

}  // namespace
}  // namespace sniper
