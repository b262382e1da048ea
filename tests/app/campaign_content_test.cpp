// The default campaign, checked as data: every mission can be completed with the gun level
// selection allows for it (the required variant for the story, the mission's own gun
// otherwise) and the rounds the mission gives (the clip and the spare rounds), and the gun
// shop's stat bars show the guns' real numbers.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "frontend/inappurchase.h"
#include "frontend/my_level_selection.h"
#include "mission/quest_manager.h"
#include "platform/engine/runtime.h"
#include "platform/engine/scene_loader.h"
#include "platform/kits/character_damage.h"
#include "platform/kits/combat_settings.h"
#include "platform/kits/non_player_character.h"
#include "platform/kits/weapon.h"
#include "platform/kits/weapon_manager.h"
#include "world/active_enemy_after_time.h"
#include "world/target_object.h"

namespace sniper {
namespace {

using engine::GameObject;

std::filesystem::path content() { return std::filesystem::path(SNIPER_SOURCE_DIR) / "content"; }

template <class T>
const T& only(const std::vector<engine::ObjectPtr>& roots) {
  for (const auto& root : roots)
    if (const auto* c = root->getComponentInChildren<T>(true)) return *c;
  throw std::runtime_error("no component of the asked type in the scene");
}

// One mission as the level and the mission scene set it up.
struct Mission {
  std::string name;
  LevelType kind;
  int number;
  GameObject* level;
  int kills;
  int spareRounds;
  int gunKind;  // 0-based, as stored
  int gunLevel;
};

class Campaign : public ::testing::Test {
 protected:
  engine::Runtime rt_{{.contentDir = content(), .echo = engine::LogLevel::Error}};
  engine::SceneLoader loader_{rt_};
  std::vector<engine::ObjectPtr> gamePlay_ = loader_.build("GamePlay");
  std::vector<engine::ObjectPtr> selectionScene_ = loader_.build("LevelSelection");
  std::vector<engine::ObjectPtr> mainMenu_ = loader_.build("MainMenu");
  const QuestManager& qm_ = only<QuestManager>(gamePlay_);
  const MyLevelSelection& selection_ = only<MyLevelSelection>(selectionScene_);
  const kits::WeaponManager& weapons_ = only<kits::WeaponManager>(gamePlay_);

  std::vector<Mission> missions() const {
    std::vector<Mission> all;
    const auto add = [&](int kind, const char* label, const auto& records) {
      const auto& offers = selection_.GameLevels.at(static_cast<size_t>(kind)).LevelInfo;
      EXPECT_EQ(records.size(), offers.size()) << label;
      for (size_t n = 0; n < records.size() && n < offers.size(); ++n)
        all.push_back({std::string(label) + " " + std::to_string(n), static_cast<LevelType>(kind), static_cast<int>(n),
                       records[n].Level.get(), records[n].EnemyKillInLevel, records[n].SpareRounds,
                       offers[n].ReqGunType - 1, offers[n].RecGunLevel});
    };
    add(0, "story", qm_.Levels);
    add(1, "daily", qm_.DailyMission);
    add(2, "training", qm_.Hunt);
    return all;
  }

  const kits::Weapon& gun(int kind) const {
    const GameObject* object = weapons_.weaponOrder().at(static_cast<size_t>(kind + 1)).get();
    return *object->getComponent<kits::Weapon>();
  }
};

// The enemy vehicles of `level`: those it switches on as enemies, or set as enemies.
std::vector<const TargetObject*> enemyVehicles(const GameObject& level) {
  std::vector<const GameObject*> listed;
  for (const auto* activator : level.getComponents<ActiveEnemyAfterTime>())
    for (const VehicleInfo& v : activator->Vehicles)
      if (!v.IsInnocent) listed.push_back(v.VehicleGO.get());
  std::vector<const TargetObject*> out;
  for (const TargetObject* t : level.getComponentsInChildren<TargetObject>(true))
    if (t->isVehicle && (t->VehicleType == NPCType::Gangster || std::find(listed.begin(), listed.end(), &t->gameObject()) != listed.end()))
      out.push_back(t);
  return out;
}

// The rounds each kill of `level` takes with `damage` a shot, cheapest first: enemy vehicles,
// armed enemies and range boards.
std::vector<int> roundsPerKill(const GameObject& level, float damage, int friendlyFaction) {
  const auto shots = [&](float hitPoints) { return static_cast<int>(std::ceil(hitPoints / damage)); };
  std::vector<int> rounds;
  for (const TargetObject* t : enemyVehicles(level)) rounds.push_back(shots(t->hitPoints));
  for (const TargetObject* t : level.getComponentsInChildren<TargetObject>(true))
    if (!t->isVehicle && !t->IsHuman) rounds.push_back(shots(t->hitPoints));  // a range board
  for (const kits::CharacterDamage* c : level.getComponentsInChildren<kits::CharacterDamage>(true)) {
    const auto* npc = c->gameObject().getComponent<kits::NonPlayerCharacter>();
    if (npc && npc->faction() != friendlyFaction) rounds.push_back(shots(c->hitPoints()));
  }
  std::sort(rounds.begin(), rounds.end());
  return rounds;
}

TEST_F(Campaign, EveryMissionCanBeCompletedWithItsGunAndTheRoundsItGives) {
  const std::vector<Mission> all = missions();
  ASSERT_GE(all.size(), 40u);
  for (const Mission& m : all) {
    ASSERT_TRUE(m.level) << m.name;
    const kits::Weapon& weapon = gun(m.gunKind);
    const int variant = m.gunLevel + 1;  // a variant multiplies damage and clip (ReadyGun)
    const std::vector<int> perKill = roundsPerKill(*m.level, static_cast<float>(weapon.damage() * variant), kits::combatSettings(rt_).friendlyFaction);
    const int kills = std::max(m.kills, 1);  // a mission of no kills completes at its first board
    ASSERT_GE(static_cast<int>(perKill.size()), kills) << m.name << ": fewer targets than kills";
    int needed = 0;
    for (int k = 0; k < kills; ++k) needed += perKill[static_cast<size_t>(k)];
    const int spare = m.spareRounds >= 0 ? m.spareRounds : weapon.spareRounds();
    EXPECT_GE(weapon.roundsPerClip() * variant + spare, needed) << m.name;
  }
}

// Level selection shows beside each mission's reward what its required kills pay: every
// mission that requires kills says so (that the figure is right is `sniper check`'s, which
// the shipped content passes).
TEST_F(Campaign, EveryMissionWithKillsShowsWhatTheyPay) {
  for (const Mission& m : missions()) {
    const GunRequirements& offer = selection_.GameLevels.at(static_cast<size_t>(m.kind)).LevelInfo.at(static_cast<size_t>(m.number));
    EXPECT_EQ(offer.KillCoins > 0, m.kills > 0) << m.name;
  }
}

TEST_F(Campaign, TheStoryHasThirtyMissionsOrMoreAndTheOtherKindsTheirShare) {
  EXPECT_GE(qm_.Levels.size(), 30u);
  EXPECT_GE(qm_.DailyMission.size(), 14u);
  EXPECT_GE(qm_.Hunt.size(), 5u);
  int nights = 0, windy = 0;
  for (const LevelInfo& m : qm_.Levels) {
    nights += m.Night;
    windy += glm::length(m.Wind) > 0;
  }
  EXPECT_GE(nights, 3);
  EXPECT_GE(windy, 10);
}

// The shop's bars are the guns' real numbers, on a 0 to 100 scale against the strongest
// variant of any gun: damage, zoom (the narrowest field of view), clip and stability.
TEST_F(Campaign, TheShopsStatBarsShowTheGunsRealNumbers) {
  const inappurchase& shop = only<inappurchase>(mainMenu_);
  float topDamage = 0, topClip = 0, topRange = 0;
  for (size_t kind = 0; kind < shop.PlayerData.size(); ++kind) {
    const kits::Weapon& w = gun(static_cast<int>(kind));
    const auto variants = static_cast<float>(shop.PlayerData[kind].GunTextures.size());
    topDamage = std::max(topDamage, static_cast<float>(w.damage()) * variants);
    topClip = std::max(topClip, static_cast<float>(w.roundsPerClip()) * variants);
    topRange = std::max(topRange, w.range() + variants - 1 + 50);  // a variant n adds n + 50
  }
  for (size_t kind = 0; kind < shop.PlayerData.size(); ++kind) {
    const PlayerShop& row = shop.PlayerData[kind];
    const kits::Weapon& w = gun(static_cast<int>(kind));
    for (size_t v = 0; v < row.GunTextures.size(); ++v) {
      const auto n = static_cast<float>(v + 1);
      SCOPED_TRACE(row.GunTextures[v]->name());
      EXPECT_NEAR(row.damage.at(v), std::round(100 * w.damage() * n / topDamage), 1);
      EXPECT_NEAR(row.Clip.at(v), std::round(100 * w.roundsPerClip() * n / topClip), 1);
      EXPECT_NEAR(row.Accuracy.at(v), w.stability(), 1);
      EXPECT_NEAR(row.Range.at(v), std::round(100 * (w.range() + static_cast<float>(v) + 50) / topRange), 1);
      EXPECT_NEAR(row.Zoom.at(v), std::round(100 * (1 - w.zoomLimit() / 20)), 1);
    }
  }
}

// Both suggestions, another kind and too low a level, name the variant as the shop sells it,
// its level and its price: a player sent to the shop knows what to buy and what it costs.
TEST_F(Campaign, TheSuggestionNamesTheGunItsLevelAndItsPriceAsTheShopDoes) {
  const inappurchase& shop = only<inappurchase>(mainMenu_);
  for (const Level& kind : selection_.GameLevels)
    for (const GunRequirements& m : kind.LevelInfo) {
      const PlayerShop& gun = shop.PlayerData.at(static_cast<size_t>(m.ReqGunType - 1));
      const auto level = static_cast<size_t>(m.RecGunLevel);
      const int price = gun.Prices.at(level);
      for (const std::string& words : {m.ReqGunTypeMsg, m.ReqGunLevelMsg}) {
        SCOPED_TRACE(words);
        EXPECT_NE(words.find(" " + gun.GunName.at(level) + " (level " + std::to_string(level) + ")"), std::string::npos);
        EXPECT_NE(words.find(price == 0 ? std::string("free") : std::to_string(price) + " coins"), std::string::npos);
      }
    }
}

// A daily or training mission lends its own gun: its briefing names it as the shop does.
TEST_F(Campaign, ADailyOrTrainingBriefingNamesTheGunItLends) {
  const inappurchase& shop = only<inappurchase>(mainMenu_);
  const char* const kinds[] = {"AWP", "SVD", "Barrett"};  // the shop's kinds, in its order
  ASSERT_EQ(shop.PlayerData.size(), std::size(kinds));
  for (size_t kind = 1; kind < selection_.GameLevels.size(); ++kind)
    for (const GunRequirements& m : selection_.GameLevels[kind].LevelInfo) {
      const auto gun = static_cast<size_t>(m.ReqGunType - 1);
      const std::string lent = std::string(kinds[gun]) + " " + shop.PlayerData.at(gun).GunName.at(static_cast<size_t>(m.RecGunLevel));
      ASSERT_TRUE(m.Description_Field);
      const std::string briefing = m.Description_Field->getComponent<ui::Text>()->text();
      EXPECT_NE(briefing.find("lends you the " + lent + "."), std::string::npos) << briefing;
    }
}

}  // namespace
}  // namespace sniper
