// Level selection: browsing within the stored progress, the repairs of progress past the end,
// the daily-mission lock by main-story progress and calendar day, the gun check and launching.
#include "frontend/my_level_selection.h"

#include "frontend/screen_fixture.h"
#include "state/progress_keys.h"
#include "support/case_printer.h"

namespace sniper {
namespace {

using engine::DateTime;

// Main story: 5 missions (the third requires gun kind 2 at level 1 and its kills pay 150);
// daily: 3; training: 2.
constexpr const char* kSelection = R"(
objects:
  - name: Selection
    components:
      - type: MyLevelSelection
        GameLevels:
          - Title: Story
            Type: MainStory
            MaxLevel: 4
            ImageProgressBar: /Canvas/StoryBar
            LevelInfo:
              - { Description_Field: /Desc/S0, Score: 100, ReqGunType: 1, RecGunLevel: 0, ReqGunTypeMsg: "Take the AWP" }
              - { Description_Field: /Desc/S1, Score: 200, ReqGunType: 1, RecGunLevel: 0, ReqGunTypeMsg: "Take the AWP" }
              - { Description_Field: /Desc/S2, Score: 300, KillCoins: 150, ReqGunType: 2, RecGunLevel: 1, ReqGunTypeMsg: "Take the SVD" }
              - { Description_Field: /Desc/S3, Score: 400, ReqGunType: 1, RecGunLevel: 2, ReqGunTypeMsg: "Take the AWP" }
              - { Description_Field: /Desc/S4, Score: 500, ReqGunType: 1, RecGunLevel: 0, ReqGunTypeMsg: "Take the AWP" }
          - Title: Daily
            Type: DailyMissions
            MaxLevel: 2
            ImageProgressBar: /Canvas/DailyBar
            KindBtn: /Canvas/Daily
            LevelInfo:
              - { Description_Field: /Desc/D0, Score: 700, ReqGunType: 2, RecGunLevel: 1 }
              - { Description_Field: /Desc/D1, Score: 800, ReqGunType: 2, RecGunLevel: 2 }
              - { Description_Field: /Desc/D2, Score: 900, ReqGunType: 3, RecGunLevel: 0 }
          - Title: Training
            Type: TrainingLevels
            MaxLevel: 1
            ImageProgressBar: /Canvas/TrainingBar
            LevelInfo:
              - { Description_Field: /Desc/T0, Score: 50, ReqGunType: 3, RecGunLevel: 1 }
              - { Description_Field: /Desc/T1, Score: 60, ReqGunType: 3, RecGunLevel: 2 }
        CurrentScore: /Canvas/Coins
        LevelNo: /Canvas/LevelNo
        TodaysChallenge: /Canvas/Today
        ScoreText: /Canvas/Info/Reward
        KillCoinsText: /Canvas/Info/KillCoins
        SuggestionText: /Canvas/Suggestion/Text
        InsPnl: /Canvas/Info
        nextLvlBtn: /Canvas/Next
        prevLvlBtn: /Canvas/Prev
        SuggestionPanel: /Canvas/Suggestion
        Sug_Type: /Canvas/Suggestion/Type
        Sug_Level: /Canvas/Suggestion/Level
        DailyMissionBtn: /Canvas/Daily
        DailyLockedNote: /Canvas/DailyLocked
        DailyDoneNote: /Canvas/DailyDone
        Unlock_AllLevelTypes_After: 2
        SceneToload: Loading
  - name: Desc
    children:
      - { name: S0, active: false, components: [{ type: Text, text: "Mission one" }] }
      - { name: S1, active: false, components: [{ type: Text, text: "Mission two" }] }
      - { name: S2, active: false, components: [{ type: Text, text: "Mission three" }] }
      - { name: S3, active: false, components: [{ type: Text, text: "Mission four" }] }
      - { name: S4, active: false, components: [{ type: Text, text: "Mission five" }] }
      - { name: D0, active: false, components: [{ type: Text, text: "Daily one" }] }
      - { name: D1, active: false, components: [{ type: Text, text: "Daily two" }] }
      - { name: D2, active: false, components: [{ type: Text, text: "Daily three" }] }
      - { name: T0, active: false, components: [{ type: Text, text: "Training one" }] }
      - { name: T1, active: false, components: [{ type: Text, text: "Training two" }] }
  - name: Canvas
    children:
      - { name: Coins, components: [{ type: Text }] }
      - { name: LevelNo, components: [{ type: Text }] }
      - { name: Today, active: false, components: [{ type: Text, text: "Today's challenge" }] }
      - { name: StoryBar, components: [{ type: Image }] }
      - { name: DailyBar, components: [{ type: Image }] }
      - { name: TrainingBar, components: [{ type: Image }] }
      - name: Info
        children: [{ name: Reward, components: [{ type: Text }] }, { name: KillCoins, components: [{ type: Text }] }]
      - { name: Next }
      - { name: Prev }
      - name: Suggestion
        active: false
        children:
          - { name: Text, components: [{ type: Text }] }
          - { name: Type }
          - { name: Level }
      - { name: Daily, components: [{ type: Button }] }
      - { name: DailyLocked, active: false }
      - { name: DailyDone }
)";

// Kinds are numbered 0 for the story, 1 for daily missions and 2 for training, and levels count
// from 0 while the screen shows them from 1. The designer's ReqGunType also counts from 1, but the
// stored gun kinds count from 0, so a required kind 2 is kept as 1.
class LevelSelectionTest : public testing::ScreenTest {
 public:
  // Progress, clock and carried gun have to be in the store before this call, because the screen
  // takes them up in its first frames.
  void open() {
    build(kSelection);
    rt_.runFrames(15);  // the first frame, then the 0.2 s refresh
  }
  void selection(const std::string& op, const std::string& args = "") { call("/Selection#MyLevelSelection", op, args); }
  // Use this one when the test looks at the texts and buttons afterwards, since the display
  // follows an operation with a delay. The plain selection() is enough for launches and store
  // writes.
  void after(const std::string& op, const std::string& args = "") {
    selection(op, args);
    rt_.runFrames(15);
  }
  MyLevelSelection& screen() { return *object("/Selection").getComponent<MyLevelSelection>(); }
  // Each number is the count of passed missions in that kind and so also the index of the furthest
  // one open: a story progress of 3 opens on "4 / 5". All three keys are written, so kinds that
  // are left out go back to 0.
  void progress(int story, int daily = 0, int training = 0) {
    store().setInt(keys::MainStory, story);
    store().setInt(keys::DailyMissions, daily);
    store().setInt(keys::TrainingLevels, training);
  }
};

TEST_F(LevelSelectionTest, FirstRunSelectsTheFirstStoryMissionWithBothBrowseButtonsHidden) {
  rt_.wallet().set(1234);
  open();
  EXPECT_EQ(text("/Canvas/Coins"), "1234");
  EXPECT_EQ(text("/Canvas/LevelNo"), "1 / 5");
  EXPECT_EQ(text("/Canvas/Info/Reward"), "100");
  EXPECT_TRUE(active("/Canvas/Info"));
  EXPECT_TRUE(active("/Desc/S0"));
  // With no progress the first mission is also the furthest one open, so there is nowhere to
  // browse in either direction. The daily button is closed too, as the story has not passed its
  // threshold.
  EXPECT_FALSE(active("/Canvas/Next"));
  EXPECT_FALSE(active("/Canvas/Prev"));
  EXPECT_FALSE(interactable("/Canvas/Daily"));
  EXPECT_FLOAT_EQ(fill("/Canvas/StoryBar"), 0);
}

TEST_F(LevelSelectionTest, TheInfoPanelWaitsAFifthOfASecond) {
  build(kSelection);
  // Two frames are too few for the panel and fourteen in total are enough, so the test holds the
  // delay between those bounds rather than to an exact frame.
  rt_.runFrames(2);
  EXPECT_FALSE(active("/Canvas/Info"));
  rt_.runFrames(12);
  EXPECT_TRUE(active("/Canvas/Info"));
}

TEST_F(LevelSelectionTest, BrowsingStaysBetweenTheFirstMissionAndTheProgress) {
  progress(3);
  open();
  EXPECT_EQ(text("/Canvas/LevelNo"), "4 / 5");
  EXPECT_FALSE(active("/Canvas/Next"));
  EXPECT_TRUE(active("/Canvas/Prev"));
  // The bar is progress divided by MaxLevel: 3 / 4 gives 0.75, although the list holds five
  // missions.
  EXPECT_FLOAT_EQ(fill("/Canvas/StoryBar"), 0.75f);

  after("NextLevel");  // beyond the progress: nothing changes
  EXPECT_EQ(text("/Canvas/LevelNo"), "4 / 5");
  after("PreviousLevel");
  EXPECT_EQ(text("/Canvas/LevelNo"), "3 / 5");
  // Only one description may be visible, so the old one has to be switched off when the new one
  // comes on.
  EXPECT_FALSE(active("/Desc/S3"));
  EXPECT_TRUE(active("/Desc/S2"));
  EXPECT_TRUE(active("/Canvas/Next"));
  EXPECT_TRUE(active("/Canvas/Prev"));
  after("PreviousLevel");
  after("PreviousLevel");
  EXPECT_EQ(text("/Canvas/LevelNo"), "1 / 5");
  EXPECT_FALSE(active("/Canvas/Prev"));
  EXPECT_TRUE(active("/Canvas/Next"));
  // One step below the first mission: the index must stay at 0 and not become -1.
  after("PreviousLevel");
  EXPECT_EQ(screen().C_Level, 0);
}

TEST_F(LevelSelectionTest, ProgressPastTheLastStoryMissionClampsToIt) {
  // Five is one past the last index 4. The stored value itself is corrected to 4, so the last
  // mission stays playable and the bar is 4 / 4.
  progress(5);
  open();
  EXPECT_EQ(store().getInt(keys::MainStory), 4);
  EXPECT_EQ(text("/Canvas/LevelNo"), "5 / 5");
  EXPECT_FLOAT_EQ(fill("/Canvas/StoryBar"), 1);
}

TEST_F(LevelSelectionTest, TheSelectedKindsButtonIsMarkedAndTheKindsWithoutOneAreLeftAlone) {
  progress(3, 0);
  open();
  const auto* daily = object("/Canvas/Daily").getComponent<ui::Button>();
  EXPECT_FALSE(daily->selected());  // the story opens selected
  after("selectMissionType", "1");
  EXPECT_TRUE(daily->selected());
  // Training has no button of its own, but choosing it must still clear the mark on the daily
  // button.
  after("selectMissionType", "2");
  EXPECT_FALSE(daily->selected());
}

TEST_F(LevelSelectionTest, DailyMissionsWrapAndNeverShowNumberButtonsOrBar) {
  // A daily progress of 3 is past the last index 2. Where the story clamps to its last mission,
  // the daily kind starts again at 0 and stores that.
  progress(3, 3);
  open();
  after("selectMissionType", "1");
  EXPECT_EQ(store().getInt(keys::DailyMissions), 0);
  EXPECT_EQ(screen().C_Level, 0);
  // The challenge line stands in for the level number, and the daily kind's bar is hidden although
  // the scene gives it one.
  EXPECT_TRUE(active("/Canvas/Today"));
  EXPECT_FALSE(active("/Canvas/LevelNo"));
  EXPECT_FALSE(active("/Canvas/Next"));
  EXPECT_FALSE(active("/Canvas/Prev"));
  EXPECT_FALSE(active("/Canvas/DailyBar"));
  EXPECT_TRUE(active("/Desc/D0"));
  EXPECT_FALSE(active("/Desc/S2"));
}

TEST_F(LevelSelectionTest, DailyMissionsOpenOnlyPastTheMainStoryThreshold) {
  rt_.clock().set({2026, 12, 23, 10, 0, 0});
  // Exactly the value of Unlock_AllLevelTypes_After, which is not enough: the story progress must
  // be above 2. No date may be stored while the kind is locked, since the daily cycle has not
  // begun.
  progress(2);
  open();
  EXPECT_FALSE(interactable("/Canvas/Daily"));
  EXPECT_FALSE(store().hasKey(keys::Date));
  EXPECT_TRUE(active("/Canvas/DailyLocked"));  // the greyed button says why
  EXPECT_FALSE(active("/Canvas/DailyDone"));
}

TEST_F(LevelSelectionTest, AnOpenDailyKindRecordsTodayInOneFixedForm) {
  // A single-digit month and day show the zero padding, and one minute before midnight shows that
  // the time is dropped from the stored date. OldDate therefore reads midnight while TodaysDate
  // keeps 23:59.
  rt_.clock().set({2026, 3, 7, 23, 59, 0});
  progress(3);
  open();
  EXPECT_TRUE(interactable("/Canvas/Daily"));
  EXPECT_EQ(store().getString(keys::Date), "2026-03-07");
  EXPECT_EQ(screen().OldDate, (DateTime{2026, 3, 7}));
  EXPECT_EQ(screen().TodaysDate, (DateTime{2026, 3, 7, 23, 59, 0}));
}

using ::sniper::testing::PrintTo;  // cases print as their names

// Pairs the stored date text with the device's date and says whether the daily kind should then be
// open.
struct DailyCase {
  const char* name;
  const char* stored;
  DateTime today;
  bool open;
};

class DailyLockTest : public LevelSelectionTest, public ::testing::WithParamInterface<DailyCase> {};

TEST_P(DailyLockTest, ACompletedDailyMissionWaitsForALaterDay) {
  const DailyCase& c = GetParam();
  rt_.clock().set(c.today);
  progress(3);
  // D_Mission at 1 means that a daily mission has been completed and the kind must wait. A story
  // progress of 3 is past the threshold, so only the date can close the button here.
  store().setInt(keys::D_Mission, 1);
  store().setString(keys::Date, c.stored);
  open();
  EXPECT_EQ(interactable("/Canvas/Daily"), c.open);
  EXPECT_EQ(active("/Canvas/DailyDone"), !c.open);  // "come back tomorrow" only while closed
  EXPECT_FALSE(active("/Canvas/DailyLocked"));
  // Opening consumes the completion flag; while the kind stays closed, both the flag and the
  // stored date must be left untouched, or the wait would be lost or restarted.
  EXPECT_EQ(store().getInt(keys::D_Mission), c.open ? 0 : 1);
  // An opening that clears the flag starts today's cycle.
  EXPECT_EQ(store().getString(keys::Date), c.open ? engine::DeviceClock::format(c.today).substr(0, 10) : c.stored);
  EXPECT_EQ(text("/Canvas/LevelNo"), "4 / 5");           // the screen opens in every case
}

// The calendar day counts, not 24 hours: one minute past midnight is enough. NextYear has a
// smaller month and day than the stored date, so the year must be compared first. A clock set back
// keeps the kind closed, while a date that cannot be read opens it, as otherwise nothing would
// ever unlock it.
INSTANTIATE_TEST_SUITE_P(
    Days, DailyLockTest,
    ::testing::Values(DailyCase{"SameDay", "2026-12-23", {2026, 12, 23, 23, 0, 0}, false},
                      DailyCase{"NextDay", "2026-12-23", {2026, 12, 24, 0, 1, 0}, true},
                      DailyCase{"NextYear", "2026-12-31", {2027, 1, 1, 9, 0, 0}, true},
                      DailyCase{"ClockMovedBack", "2026-12-23", {2026, 12, 20, 9, 0, 0}, false},
                      DailyCase{"UnreadableDate", "23/12/2026", {2026, 12, 23, 9, 0, 0}, true},
                      DailyCase{"EmptyDate", "", {2026, 12, 23, 9, 0, 0}, true}),
    [](const auto& info) { return std::string(info.param.name); });

// One daily mission a day, every day: the one completed on the day after keeps the kind closed
// for the rest of that day.
TEST_F(LevelSelectionTest, ADailyMissionCompletedOnALaterDayClosesTheKindUntilTheNextDay) {
  rt_.clock().set({2026, 12, 24, 8, 0, 0});
  progress(3);
  store().setInt(keys::D_Mission, 1);
  store().setString(keys::Date, "2026-12-23");
  // The 24th is later than the stored 23rd, so this opening clears the flag and stores the 24th.
  // Without that new date, the evening check below would again compare with the 23rd and open the
  // kind a second time.
  open();
  EXPECT_TRUE(interactable("/Canvas/Daily"));
  store().setInt(keys::D_Mission, 1);  // today's daily mission completed
  rt_.clock().set({2026, 12, 24, 22, 0, 0});
  build(kSelection);  // a second opening of the screen that day
  rt_.step();
  EXPECT_EQ(store().getInt(keys::D_Mission), 1);
  EXPECT_EQ(store().getString(keys::Date), "2026-12-24");
  // The next calendar day, though only nine hours after the last opening, so the flag is cleared
  // again.
  rt_.clock().set({2026, 12, 25, 7, 0, 0});
  build(kSelection);
  rt_.step();
  EXPECT_EQ(store().getInt(keys::D_Mission), 0);
}

// The kind uses the stored numbering from 0. The last field names the child of the suggestion
// panel expected on failure and is empty for the cases that pass.
struct GunCase {
  const char* name;
  int kind, level;
  bool passes;
  const char* shown;  // the suggestion content shown when it fails
};

class GunCheckTest : public LevelSelectionTest, public ::testing::WithParamInterface<GunCase> {};

// Mission three requires gun kind 2 (stored 1) at level 1 or above.
TEST_P(GunCheckTest, TheCarriedGunMeetsTheRequirementOrTheSuggestionExplains) {
  const GunCase& c = GetParam();
  progress(2);
  store().setInt(keys::P_Type, c.kind);
  store().setInt(keys::P_Level, c.level);
  open();
  selection("StartLevel");
  // The requirement is recorded whether the check passes or not, because the shop's detour opens
  // on these two keys. ReqGunType 2 becomes 1 here, while the level is stored unchanged.
  EXPECT_EQ(store().getInt(keys::G_Type), 1);
  EXPECT_EQ(store().getInt(keys::G_Lvl), 1);
  EXPECT_EQ(loads("Loading"), c.passes);
  EXPECT_EQ(active("/Canvas/Suggestion"), !c.passes);
  // What follows concerns the suggestion's contents, which matter only after a refusal.
  if (c.passes) return;
  const bool kindMessage = std::string(c.shown) == "Type";
  EXPECT_EQ(active("/Canvas/Suggestion/Type"), kindMessage);
  EXPECT_EQ(active("/Canvas/Suggestion/Level"), !kindMessage);
  // The text field carries the mission's own message for a wrong kind; a level that is too low has
  // its own object and leaves the text hidden.
  EXPECT_EQ(active("/Canvas/Suggestion/Text"), kindMessage);
  if (kindMessage) {
    EXPECT_EQ(text("/Canvas/Suggestion/Text"), "Take the SVD");
  }
}

// Three cases surround the required level 1 with an equal, a higher and a lower one. The last
// shows that kind comes first: level 5 does not make up for the wrong gun.
INSTANTIATE_TEST_SUITE_P(Guns, GunCheckTest,
                         ::testing::Values(GunCase{"RequiredKindAndLevel", 1, 1, true, ""},
                                           GunCase{"RequiredKindHigherLevel", 1, 2, true, ""},
                                           GunCase{"RequiredKindLowerLevel", 1, 0, false, "Level"},
                                           GunCase{"OtherKindHighLevel", 0, 5, false, "Type"}),
                         [](const auto& info) { return std::string(info.param.name); });

// Daily mission one lends the very gun story mission three requires (kind 2, level 1): the
// loan is for that mission only, and the story's check afterwards uses the player's own gun.
TEST_F(LevelSelectionTest, AGunLentByADailyMissionNeverPassesTheStorysGunCheck) {
  progress(3);
  store().setInt(keys::P_Type, 0);
  store().setInt(keys::P_Level, 0);
  open();
  // A single argument may come as a list of one as well as bare, as in the other tests.
  after("selectMissionType", "[1]");
  selection("StartLevel");
  ASSERT_TRUE(loads("Loading"));
  EXPECT_EQ(store().getInt(keys::P_Type), 1);  // what the mission controller hands out
  EXPECT_EQ(store().getInt(keys::P_Level), 1);
  // The old scene is removed and a frame run before the screen opens again, so what carries over
  // is the store, as after a real mission.
  for (const auto& root : rt_.roots()) rt_.destroy(*root);
  rt_.step();
  open();  // back in level selection after the daily mission
  // Progress 3 opens on mission four, so one step back reaches mission three with the requirement
  // of kind 2 at level 1.
  after("PreviousLevel");
  // The loan left P_Type and P_Level at 1 and 1, which would meet this requirement exactly. The
  // refusal proves that the check does not take those lent values for the player's gun.
  selection("StartLevel");
  EXPECT_EQ(store().getInt(keys::LevelType), 1);  // nothing launched since the daily mission
  EXPECT_TRUE(active("/Canvas/Suggestion/Type"));
  EXPECT_EQ(text("/Canvas/Suggestion/Text"), "Take the SVD");
}

TEST_F(LevelSelectionTest, AStoryLaunchKeepsTheCarriedGunAndRecordsTheRequirement) {
  progress(2);
  store().setInt(keys::P_Type, 1);
  // Above the required level 1, so the launch passes and must leave 3 in place instead of writing
  // the requirement over it.
  store().setInt(keys::P_Level, 3);
  open();
  EXPECT_EQ(text("/Canvas/Info/Reward"), "300");  // the mission's own coins, stored as "Points"
  EXPECT_EQ(text("/Canvas/Info/KillCoins"), "+150 for the kills");
  selection("StartLevel");
  EXPECT_EQ(store().getInt(keys::LevelType), 0);
  EXPECT_EQ(store().getInt(keys::CurrentLevel), 2);
  EXPECT_EQ(store().getString(keys::Info), "Mission three");
  // Points holds the mission's 300 alone; adding the 150 for kills here would pay them twice.
  EXPECT_EQ(store().getInt(keys::Points), 300);  // the kills add theirs as they come
  EXPECT_EQ(store().getInt(keys::P_Type), 1);
  EXPECT_EQ(store().getInt(keys::P_Level), 3);
  EXPECT_TRUE(loads("Loading"));
}

TEST_F(LevelSelectionTest, DailyAndTrainingMissionsDictateTheGunWithoutACheck) {
  rt_.clock().set({2026, 12, 23, 10, 0, 0});
  // A training progress of 1 selects the second training mission, which names gun type 3 at level
  // 2, so the launch stores kind 2 and level 2. No gun was stored before, and still no suggestion
  // appears.
  progress(3, 0, 1);
  open();
  after("selectMissionType", "2");
  selection("StartLevel");
  EXPECT_EQ(store().getInt(keys::LevelType), 2);
  EXPECT_EQ(store().getInt(keys::CurrentLevel), 1);
  EXPECT_EQ(store().getInt(keys::P_Type), 2);
  EXPECT_EQ(store().getInt(keys::P_Level), 2);
  EXPECT_FALSE(active("/Canvas/Suggestion"));
  EXPECT_TRUE(loads("Loading"));
}

TEST_F(LevelSelectionTest, TheShopDetourKeepsTheMission) {
  progress(2);
  open();
  // Without the required gun this start is refused, yet it has already recorded the mission, and
  // those values must survive the trip to the shop.
  selection("StartLevel");
  selection("GoToInApp");
  // The main menu scene reads this marker to open on the shop; going to the plain menu further
  // down has to reset it to 0.
  EXPECT_EQ(store().getInt(keys::S_Name), 1);
  EXPECT_EQ(store().getInt(keys::CurrentLevel), 2);
  EXPECT_EQ(store().getString(keys::Info), "Mission three");
  EXPECT_FALSE(active("/Canvas/Suggestion"));
  EXPECT_TRUE(loads("MainMenu"));
  selection("GoToMainMenu");
  EXPECT_EQ(store().getInt(keys::S_Name), 0);
}

TEST_F(LevelSelectionTest, ANegativeStoredProgressCountsAsTheFirstMission) {
  progress(-7);
  open();
  EXPECT_EQ(text("/Canvas/LevelNo"), "1 / 5");
  // The repaired value is written back, so the negative number does not return at the next
  // opening.
  EXPECT_EQ(store().getInt(keys::MainStory), 0);
  EXPECT_TRUE(rt_.log().contains("negative"));
}

TEST_F(LevelSelectionTest, AKindOutsideTheListIsLoggedAndChangesNothing) {
  progress(1);
  open();
  // The list has kinds 0 to 2. The call is logged with its argument, and both the kind and the
  // level on view stay as they were.
  after("selectMissionType", "7");
  EXPECT_TRUE(rt_.log().contains("selectMissionType(7)"));
  EXPECT_EQ(screen().Lvl_Type, 0);
  EXPECT_EQ(text("/Canvas/LevelNo"), "2 / 5");
}

TEST_F(LevelSelectionTest, ShortDesignerListsAreLoggedAndNeverReadPast) {
  // MaxLevel is the last index, so 3 promises four missions while LevelInfo holds one, and the
  // list has a single kind of the three.
  build(R"(
objects:
  - name: Selection
    components:
      - type: MyLevelSelection
        GameLevels:
          - { Type: MainStory, MaxLevel: 3, ImageProgressBar: /Bar, LevelInfo: [{ Score: 10 }] }
        LevelNo: /LevelNo
        SceneToload: Loading
  - { name: Bar, components: [{ type: Image }] }
  - { name: LevelNo, components: [{ type: Text }] }
)");
  // Written after the build but before the first frame, which is still early enough for the screen
  // to pick it up.
  store().setInt(keys::MainStory, 2);
  rt_.runFrames(15);
  EXPECT_TRUE(rt_.log().contains("needs 3"));
  EXPECT_TRUE(rt_.log().contains("LevelInfo has 1 missions; MaxLevel 3 needs 4"));
  // The total comes from MaxLevel + 1 and not from the length of LevelInfo, and progress 2 selects
  // the third mission, for which no entry exists.
  EXPECT_EQ(text("/LevelNo"), "3 / 4");
  selection("StartLevel");
  // With no entry there is no reward, gun or description to record, so the launch is logged and
  // dropped.
  EXPECT_FALSE(loads("Loading"));
  EXPECT_TRUE(rt_.log().contains("has no LevelInfo entry"));
}

class SingleMissionBarTest : public testing::ScreenTest, public ::testing::WithParamInterface<int> {};

// A kind with one mission (MaxLevel 0) shows an empty bar until the mission is passed.
TEST_P(SingleMissionBarTest, FillsOnceTheOnlyMissionIsPassed) {
  store().setInt(keys::MainStory, GetParam());
  build(R"(
objects:
  - name: Selection
    components:
      - type: MyLevelSelection
        GameLevels: [{ Type: MainStory, MaxLevel: 0, ImageProgressBar: /Bar, LevelInfo: [{ Score: 10 }] }]
  - { name: Bar, components: [{ type: Image }] }
)");
  rt_.step();
  EXPECT_FLOAT_EQ(fill("/Bar"), GetParam() > 0 ? 1.0f : 0.0f);
}

// Nothing passed, the only mission passed, and a stored progress far beyond it, which must also
// give exactly 1.
INSTANTIATE_TEST_SUITE_P(Progress, SingleMissionBarTest, ::testing::Values(0, 1, 9),
    [](const ::testing::TestParamInfo<int>& info) { return "Passed" + std::to_string(info.param); });

}  // namespace
}  // namespace sniper
